#pragma once
// Set Parameter and Adjust a Variable: a variable of the data-out list gets a value.
#include "web/macro/MacroCommand.h"

class TMacroSetVarCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Set Parameter"); }
  QString GetCaption() const override { return QStringLiteral("Set Parameter Value"); }
  QString GetDescription() const override;
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 209; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;
  // VarName := substituted VarValue, shaped by the flags (trim, blanks to "+", number
  // only, date parts, telephone parts).
  bool Execute() override;

  QString VarName;
  QString VarValue;
  bool Trim = false;
  bool URLEncode = false;
  bool Numeric = false;
  bool MakeDateParts = false;
  bool MakePhoneParts = false;
};

class TMacroAdjustVarCommand : public TMacroSetVarCommand {
 public:
  using TMacroSetVarCommand::TMacroSetVarCommand;
  QString GetTypeName() const override { return QStringLiteral("Adjust a Variable"); }
  QString GetCaption() const override { return QStringLiteral("Adjust a Variable"); }
  QString GetDescription() const override;
  int GetCommandCode() const override { return 210; }
  // VarName := its current number plus substituted VarValue, written with 15 significant
  // digits; a current value that is empty or no number raises.
  bool Execute() override;
};
