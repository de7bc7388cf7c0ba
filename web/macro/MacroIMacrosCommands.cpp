/*
 * Builds the settings text of the play command and moves the fields of the play and
 * value-to-variable commands to and from their script nodes. Each save or load runs
 * TMacroCommand's part first, then its own elements, whose names must stay the same in both
 * directions.
 */
#include "web/macro/MacroIMacrosCommands.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "web/xmldoc/TvkXMLNode.h"

QString TMacroIMacrosPlayCommand::GetDescription() const {
  return QStringLiteral("Script [") + ScriptName + QStringLiteral("] InVars: [") + BoolToYesNo(PassDataInVars) +
         QStringLiteral("OutVars: ") + BoolToYesNo(PassDataOutVars) + QLatin1Char(']');
}

void TMacroIMacrosPlayCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  WriteYes(node, QStringLiteral("PassDataInVars"), PassDataInVars);
  WriteYes(node, QStringLiteral("PassDataOutVars"), PassDataOutVars);
  // Trimming applies to the stored text only: the method is const, so ScriptName keeps its value
  // in memory until the next load.
  node.SetNodeText(QStringLiteral("ScriptName"), TrimControls(ScriptName));
}

void TMacroIMacrosPlayCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  PassDataInVars = ReadYes(node, QStringLiteral("PassDataInVars"));
  PassDataOutVars = ReadYes(node, QStringLiteral("PassDataOutVars"));
  ScriptName = ReadText(node, QStringLiteral("ScriptName"));
}

void TMacroIMacrosValueToVarCommand::SaveToXML(TtvkXMLNode& node) const {
  TMacroCommand::SaveToXML(node);
  WriteTexts(node, {{"VarName", &VarName}, {"IMacrosVarName", &IMacrosVarName}});
}

void TMacroIMacrosValueToVarCommand::LoadFromXML(TtvkXMLNode& node) {
  TMacroCommand::LoadFromXML(node);
  ReadTexts(node, {{"VarName", &VarName}, {"IMacrosVarName", &IMacrosVarName}});
}
