/*
 * Gives the browser commands their display texts, their editable parameter and their XML form, and
 * starts the page seek before a step runs. Saving and loading run in layers: a class first calls
 * its parent's SaveToXML or LoadFromXML, then handles its own nodes, so both directions must use
 * the same node names and the same parent. The descriptions depend on CommandType for elements and
 * on ScrapeType for scrapes. Nothing here touches the page; values are kept as the script has them
 * and are resolved when the step executes.
 */
#include "web/webmacro/WebMacroCommands.h"

#include "foundation/NumberText.h"
#include "web/webmacro/WebMacro.h"
#include "web/xmldoc/TvkXMLNode.h"

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace

// The name follows CommandType, not the class, and is empty for other types. SaveToXML writes it
// as UserAction, but LoadFromXML does not read that node, so it never decides what a loaded
// command does.
QString TWebMacroCommand::GetTypeName() const {
  switch (CommandType) {
    case 200: return QStringLiteral("Element_Modifed");
    case 201: return QStringLiteral("Element_Clicked");
    case 202: return QStringLiteral("Link_Performed");
    default: return QString();
  }
}

QString TWebMacroCommand::GetCaption() const {
  switch (CommandType) {
    case 200: return QStringLiteral("Provide a value to a text box or list");
    case 201: return QStringLiteral("Click an item on the Web Page");
    case 202: return QStringLiteral("Navigate to a different web location");
    default: return TMacroCommand::GetCaption();
  }
}

// Seeking needs a TWebMacro as owner, since it holds the timers; under another owner the command
// is returned with no seek begun. Calling this again while the seek is still running is harmless,
// because StartSeek keeps to one unfinished timer per command.
TMacroCommand* TWebMacroCommand::Prepare() {
  if (auto* macro = dynamic_cast<TWebMacro*>(Owner())) macro->StartSeek(*this);
  return this;
}

void TWebMacroCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("FrameIndex"), QString::number(FrameIndex));
  node.SetNodeText(QStringLiteral("OtherInfo"), OtherInfo);
  node.SetNodeText(QStringLiteral("UserAction"), GetTypeName());
}

void TWebMacroCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  const QString frame = ReadText(node, QStringLiteral("FrameIndex"));
  // An empty text means no frame was given and yields -1, the same value SetDefaults sets, so that
  // it stays distinct from frame 0.
  FrameIndex = frame.isEmpty() ? -1 : StrToIntOrZero(frame);
  OtherInfo = ReadText(node, QStringLiteral("OtherInfo"));
}

// A data field takes precedence over the fixed Value, as it does when the step runs. With
// CommandType 200, Name city and field ID Town the text is: Set a Text Box (city) to Data from
// Field "Town"; without the ID it quotes Value instead.
QString TWebElementMacroCommand::GetDescription() const {
  const QString id = ExternalData.ExternalDataID.trimmed();
  switch (CommandType) {
    case 200:
      if (!id.isEmpty()) return QStringLiteral("Set a Text Box (") + Name + QStringLiteral(") to Data from Field ") + Quoted(id);
      return QStringLiteral("Set a Text Box (") + Name + QStringLiteral(") to ") + Quoted(Value);
    case 201:
      // The submit test comes before the list test, and both ignore case and outer spaces.
      if (ElementType.trimmed().toUpper() == QLatin1String("SUBMIT"))
        return QStringLiteral("Click a Submit Button labeled ") + Quoted(Value);
      if (Tagname.trimmed().toUpper() == QLatin1String("SELECT")) {
        if (!id.isEmpty()) return QStringLiteral("Set a List Box (") + Name + QStringLiteral(") to Data from Field ") + Quoted(id);
        return QStringLiteral("Set (or focus) a List to ") + Quoted(Value);
      }
      return QStringLiteral("Click on a Control (") + ElementType + QStringLiteral(") named ") + Quoted(Name);
    case 202:
      return Link;
    default:
      return QString();
  }
}

QString TWebElementMacroCommand::GetParameter() const {
  // A bound field is represented by its ID, since its data is known only during the run. A click
  // (201) has no parameter and gives an empty text.
  if (CommandType == 200) return ExternalData.ExternalDataID.isEmpty() ? Value : ExternalData.ExternalDataID;
  if (CommandType == 202) return Link;
  return QString();
}

int TWebElementMacroCommand::EditKind() const {
  if (!HasSettings()) return 0;
  // The conditional applies to the whole && expression: 2 is for clicks on anything but a SELECT,
  // 1 for text boxes, list choices and links, and 0, returned above, for types without settings.
  return CommandType == 201 && Tagname.trimmed().toUpper() != QLatin1String("SELECT") ? 2 : 1;
}

void TWebScrapeCommand::SetParameter(const QString& text) {
  // Only the first star separates: "a*b*c" gives "a" and "b*c". Without a star both conditions
  // receive the whole text.
  FirstCondition = text.contains(QLatin1Char('*')) ? text.section(QLatin1Char('*'), 0, 0) : text;
  SecondCondition = text.contains(QLatin1Char('*')) ? text.section(QLatin1Char('*'), 1) : text;
}

void TWebElementMacroCommand::SetParameter(const QString& text) {
  if (CommandType == 200) Value = text;
  if (CommandType == 202) Link = text;
}

void TWebElementMacroCommand::SaveToXML(TtvkXMLNode& node) const {
  TWebMacroCommand::SaveToXML(node);
  // Pairs each node name with the member it stores. LoadFromXML has the same list with writable
  // pointers; a field added to only one of them would be lost between saving and loading.
  const std::pair<const char*, const QString*> texts[] = {
      {"Tagname", &Tagname}, {"ElementID", &ElementID}, {"ElementIndex", &ElementIndex}, {"ClassName", &ClassName},
      {"ElementType", &ElementType}, {"Name", &Name}, {"Value", &Value}, {"Link", &Link}, {"Title", &Title}, {"Src", &Src}};
  for (const auto& [name, value] : texts) node.SetNodeText(QString::fromLatin1(name), *value);
  node.SetNodeText(QStringLiteral("Length"), QString::number(Length));
}

void TWebElementMacroCommand::LoadFromXML(TtvkXMLNode& node) {
  TWebMacroCommand::LoadFromXML(node);
  const std::pair<const char*, QString*> texts[] = {
      {"Tagname", &Tagname}, {"ElementID", &ElementID}, {"ElementIndex", &ElementIndex}, {"ClassName", &ClassName},
      {"ElementType", &ElementType}, {"Name", &Name}, {"Value", &Value}, {"Link", &Link}, {"Title", &Title}, {"Src", &Src}};
  for (const auto& [name, value] : texts) *value = ReadText(node, QString::fromLatin1(name));
  int length = 0;
  // Text that is not a number counts as 0, which tells ExecuteElement to leave the input text at
  // its own length.
  Length = TryStrToInt(ReadText(node, QStringLiteral("Length")), length) ? length : 0;
}

QString TWebScrapeCommand::GetDescription() const {
  const QString start = ValueName + QStringLiteral(" = ");
  switch (ScrapeType) {
    case 0: return start + QStringLiteral("Value between ") + Quoted(FirstCondition) + QStringLiteral(" and ") + Quoted(SecondCondition);
    case 1: return start + QStringLiteral("All Rows from a table containing ") + Quoted(FirstCondition);
    case 2:
      // With ValueName Price and the conditions Total, 2 and 3 this reads: Price = Cell (2/3) from
      // a table containing "Total".
      return start + QStringLiteral("Cell (") + SecondCondition + QLatin1Char('/') + ThirdCondition +
             QStringLiteral(") from a table containing ") + Quoted(FirstCondition);
    case 3: return start + QStringLiteral("Boolean (1/0) if the Page contains ") + Quoted(FirstCondition);
    case 4: return start + QStringLiteral("Inner Text of table containing ") + Quoted(FirstCondition);
    case 5:
      // With no attribute named, the description shows "value" in its place.
      return start + QStringLiteral("Attribute ") + Quoted(SecondCondition.isEmpty() ? QStringLiteral("value") : SecondCondition) +
             QStringLiteral(" from control ") + Quoted(FirstCondition);
    case 6:
      return start + QStringLiteral("Rows from Cell (") + SecondCondition + QLatin1Char('/') + ThirdCondition +
             QStringLiteral(") from a table containing ") + Quoted(FirstCondition);
    case 7: return start + QStringLiteral("Pick Row from a table containing ") + Quoted(FirstCondition);
    default: return start;
  }
}

void TWebScrapeCommand::SaveToXML(TtvkXMLNode& node) const {
  TWebMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("ScrapeType"), QString::number(ScrapeType));
  const std::pair<const char*, const QString*> texts[] = {
      {"FirstCondition", &FirstCondition}, {"SecondCondition", &SecondCondition}, {"ThirdCondition", &ThirdCondition},
      {"FourthCondition", &FourthCondition}, {"BooleanCondition", &BooleanCondition}, {"ValueName", &ValueName},
      {"Formatting", &Formatting}};
  for (const auto& [name, value] : texts) node.SetNodeText(QString::fromLatin1(name), *value);
  node.SetNodeText(QStringLiteral("Required"), Required ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void TWebScrapeCommand::LoadFromXML(TtvkXMLNode& node) {
  TWebMacroCommand::LoadFromXML(node);
  int type = 0;
  // The range test must precede the cast to eight bits: 263 would otherwise wrap to 7 and turn
  // into a valid but different scrape. Out of range or unreadable, the type becomes 0.
  ScrapeType = TryStrToInt(ReadText(node, QStringLiteral("ScrapeType")), type) && type >= 0 && type <= 255 ? quint8(type) : 0;
  const std::pair<const char*, QString*> texts[] = {
      {"FirstCondition", &FirstCondition}, {"SecondCondition", &SecondCondition}, {"ThirdCondition", &ThirdCondition},
      {"FourthCondition", &FourthCondition}, {"BooleanCondition", &BooleanCondition}, {"ValueName", &ValueName},
      {"Formatting", &Formatting}};
  for (const auto& [name, value] : texts) *value = ReadText(node, QString::fromLatin1(name));
  // Only the exact text FALSE clears the flag; an empty text or "false" in small letters leaves it
  // true, in line with the member's default.
  Required = ReadText(node, QStringLiteral("Required")) != QLatin1String("FALSE");
}

QString TWebNavigateToURLCommand::GetDescription() const { return QStringLiteral("Navigate to ") + Quoted(Address); }

void TWebNavigateToURLCommand::SaveToXML(TtvkXMLNode& node) const {
  TWebMacroCommand::SaveToXML(node);
  // The address is stored as written, so one beginning "/" stays relative in the script and
  // follows whatever server is set when the step runs.
  node.SetNodeText(QStringLiteral("Address"), Address);
}

void TWebNavigateToURLCommand::LoadFromXML(TtvkXMLNode& node) {
  TWebMacroCommand::LoadFromXML(node);
  Address = ReadText(node, QStringLiteral("Address"));
}

QString TWebSubmitFormCommand::GetDescription() const { return QStringLiteral("Submit a form named ") + Quoted(FormName); }

void TWebSubmitFormCommand::SaveToXML(TtvkXMLNode& node) const {
  TWebMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("FormName"), FormName);
}

void TWebSubmitFormCommand::LoadFromXML(TtvkXMLNode& node) {
  TWebMacroCommand::LoadFromXML(node);
  FormName = ReadText(node, QStringLiteral("FormName"));
}

void TWebRestartOnFrameMacroCommand::SaveToXML(TtvkXMLNode& node) const {
  // This class derives directly from TMacroCommand, so the FrameIndex, OtherInfo and UserAction
  // nodes of TWebMacroCommand are not written here.
  TMacroCommand::SaveToXML(node);
  node.SetNodeText(QStringLiteral("FrameName"), FrameName);
}

void TWebRestartOnFrameMacroCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  FrameName = ReadText(node, QStringLiteral("FrameName"));
}
