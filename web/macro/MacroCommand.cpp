/*
 * Holds what all macro commands share: copying, the helpers for reading and writing elements, and
 * the storage of the base fields. A derived class calls the base SaveToXML or LoadFromXML first
 * and then handles its own elements with the helpers. Base elements fall back to a default when
 * missing, whereas the ExternalDataID field is left as it was.
 */
#include "web/macro/MacroCommand.h"

#include "foundation/Exception.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "web/xmldoc/TvkXMLNode.h"

namespace {

// A base element: its trimmed text when the Command has it (possibly ""), else the default.
QString readWithDefault(TtvkXMLNode& node, const QString& name, const QString& fallback) {
  // The flag separates a missing element from an empty one: a missing Enabled becomes "TRUE", but
  // an empty one stays "" and so reads as disabled.
  bool found = false;
  const QString text = node.GetNodeText(name, found);
  return found ? text : fallback;
}

}  // namespace

std::unique_ptr<TMacroCommand> TMacroCommand::Clone() const {
  // Only the factory sets copier_, so a command constructed directly ends here.
  if (!copier_) throw Exception(QStringLiteral("The command \"%1\" cannot be copied.").arg(GetTypeName()));
  // The copier knows the concrete class, which the base does not. The copy constructor takes along
  // the owner, the run flags such as Done, and copier_ itself, so a copy can be cloned again.
  return copier_(*this);
}

void TMacroCommand::ReadTexts(TtvkXMLNode& node, TTextFields fields) {
  // Every listed field is overwritten, even when its element is missing, so earlier values do not
  // survive a load.
  for (const auto& [name, field] : fields) *field = node.GetNodeText(QString::fromLatin1(name));
}

void TMacroCommand::WriteTexts(TtvkXMLNode& node, TConstTextFields fields) {
  for (const auto& [name, field] : fields) node.SetNodeText(QString::fromLatin1(name), *field);
}

QString TMacroCommand::ReadText(TtvkXMLNode& node, const QString& name) { return node.GetNodeText(name); }

bool TMacroCommand::ReadYes(TtvkXMLNode& node, const QString& name) {
  const QString text = node.GetNodeText(name);
  // Only the first letter counts: "Yes" and "y" are true, while "TRUE" and "1" are false.
  return text.startsWith(QLatin1Char('Y')) || text.startsWith(QLatin1Char('y'));
}

void TMacroCommand::WriteYes(TtvkXMLNode& node, const QString& name, bool value) {
  node.SetNodeText(name, value ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QString TMacroCommand::GetCaption() const {
  return CommandType == 1 ? QStringLiteral("Empty Command") : QString();
}

void TMacroCommand::SaveToXML(TtvkXMLNode& node) const {
  node.SetNodeText(QStringLiteral("ID"), QString::number(ID));
  node.SetNodeText(QStringLiteral("Key"), QString::number(Key));
  node.SetNodeText(QStringLiteral("CommandType"), QString::number(CommandType));
  // The class's own code, taken through the virtual call. LoadFromXML does not read it back; it
  // restores only CommandType.
  node.SetNodeText(QStringLiteral("ObjectType"), QString::number(GetCommandCode()));
  node.SetNodeText(QStringLiteral("Enabled"), Enabled ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
  node.SetNodeText(QStringLiteral("ExternalDataID"), TrimControls(ExternalData.ExternalDataID));
  node.SetNodeText(QStringLiteral("ExternalDataIteration"), QString::number(ExternalData.Iteration));
  node.SetNodeText(QStringLiteral("ExternalDataDescription"), ExternalData.Description);
  node.SetNodeText(QStringLiteral("ExternalDataTopic"), TrimControls(ExternalData.Topic));
  node.SetNodeText(QStringLiteral("ExternalDataOptions"), TrimControls(ExternalData.Options));
  node.SetNodeText(QStringLiteral("ExternalDataPassword"), ExternalData.Password ? QStringLiteral("1") : QStringLiteral("0"));
  node.SetNodeText(QStringLiteral("ExternalDataAlways"), ExternalData.Always ? QStringLiteral("1") : QStringLiteral("0"));
}

void TMacroCommand::LoadFromXML(TtvkXMLNode& node) {
  const QString zero = QStringLiteral("0");
  ID = StrToIntOrZero(readWithDefault(node, QStringLiteral("ID"), zero));
  Key = StrToIntOrZero(readWithDefault(node, QStringLiteral("Key"), zero));
  // Replaces the code the factory stamped, and a missing element makes it 0.
  CommandType = StrToIntOrZero(readWithDefault(node, QStringLiteral("CommandType"), zero));
  // The match is exact and case-sensitive, so any text other than "TRUE" disables the command.
  Enabled = readWithDefault(node, QStringLiteral("Enabled"), QStringLiteral("TRUE")) == QLatin1String("TRUE");
  if (TtvkXMLNode* id = node.FindChild(QStringLiteral("ExternalDataID"))) {
    // CDATA wins over plain text when the element has it.
    ExternalData.ExternalDataID = TrimControls(id->HasCDATA() ? id->GetCDATA() : id->GetText());
    // The node found by FindChild has to be handed back once its text is taken; id must not be
    // used after this.
    node.ReleaseNode(id);
  }
  ExternalData.Iteration = StrToIntOrZero(readWithDefault(node, QStringLiteral("ExternalDataIteration"), zero));
  ExternalData.Description = readWithDefault(node, QStringLiteral("ExternalDataDescription"), QString());
  ExternalData.Topic = readWithDefault(node, QStringLiteral("ExternalDataTopic"), QString());
  ExternalData.Options = readWithDefault(node, QStringLiteral("ExternalDataOptions"), QString());
  ExternalData.Password = StrToIntOrZero(readWithDefault(node, QStringLiteral("ExternalDataPassword"), zero)) != 0;
  ExternalData.Always = StrToIntOrZero(readWithDefault(node, QStringLiteral("ExternalDataAlways"), zero)) != 0;
  // A stored "0" means no value for the ID and the topic, so both become empty. This must follow
  // the reads above; Description and Options keep a "0" as text.
  if (ExternalData.ExternalDataID == zero) ExternalData.ExternalDataID.clear();
  if (ExternalData.Topic == zero) ExternalData.Topic.clear();
}
