/*
 * Declares the script commands with codes 220 to 224, which inherit one Execute that succeeds at
 * once. What sets them apart is the text they show, their code and, for two of them, settings that
 * are saved with the script. The macro's executor hands these codes to Execute, so no variable
 * changes through them.
 */
#pragma once
// The IMacros commands: kept in scripts with their elements and descriptions, but no
// outside browser-automation product is driven, so their actions do nothing.
#include "web/macro/MacroCommand.h"

class TMacroIMacrosCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  // Returning true reports the command as carried out; ExecuteCommand hands this result on
  // unchanged, and false there stands for a code it does not know.
  bool Execute() override { return true; }
};

class TMacroIMacrosInitCommand : public TMacroIMacrosCommand {
 public:
  using TMacroIMacrosCommand::TMacroIMacrosCommand;
  QString GetTypeName() const override { return QStringLiteral("IMacros - Init"); }
  QString GetCaption() const override { return QStringLiteral("IMacros - Initialize"); }
  int GetCommandCode() const override { return 220; }
};

class TMacroIMacrosPlayCommand : public TMacroIMacrosCommand {
 public:
  using TMacroIMacrosCommand::TMacroIMacrosCommand;
  QString GetTypeName() const override { return QStringLiteral("IMacros - Play"); }
  QString GetCaption() const override { return QStringLiteral("IMacros - Play..."); }
  QString GetDescription() const override;
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 221; }
  // A new command passes both lists; one read from a file takes the flags from it.
  void SetDefaults() override { PassDataInVars = PassDataOutVars = true; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  // Both flags start false and SetDefaults turns them on, so a command that is only constructed
  // differs from one set up as new.
  bool PassDataInVars = false;
  bool PassDataOutVars = false;
  QString ScriptName;
};

class TMacroIMacrosGetVarsCommand : public TMacroIMacrosCommand {
 public:
  using TMacroIMacrosCommand::TMacroIMacrosCommand;
  // The type name and the caption differ here, so one cannot stand in for the other.
  QString GetTypeName() const override { return QStringLiteral("IMacros - Add Vars To DataOut"); }
  QString GetCaption() const override { return QStringLiteral("IMacros - Get Vars"); }
  int GetCommandCode() const override { return 222; }
};

class TMacroIMacrosCloseCommand : public TMacroIMacrosCommand {
 public:
  using TMacroIMacrosCommand::TMacroIMacrosCommand;
  QString GetTypeName() const override { return QStringLiteral("IMacros - Close"); }
  QString GetCaption() const override { return QStringLiteral("IMacros - Close"); }
  int GetCommandCode() const override { return 223; }
};

class TMacroIMacrosValueToVarCommand : public TMacroIMacrosCommand {
 public:
  using TMacroIMacrosCommand::TMacroIMacrosCommand;
  QString GetTypeName() const override { return QStringLiteral("IMacros - Value to Var"); }
  QString GetCaption() const override { return QStringLiteral("IMacros - Value to Var"); }
  QString GetDescription() const override {
    // Shows both names as stored, with no substitution: total and sum give Put IMacroVar "total"
    // into Var: sum.
    return QStringLiteral("Put IMacroVar \"") + IMacrosVarName + QStringLiteral("\" into Var: ") + VarName;
  }
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 224; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString VarName;
  QString IMacrosVarName;
};
