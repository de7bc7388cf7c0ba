/*
 * Declares the general commands as data holders that name and describe themselves for display and
 * carry the fields of one script step. Each class answers its own type name and command code, and
 * those with extra fields also override saving and loading. Where only the wording or the code
 * differs, a class derives from the message command and reuses its text and storage. The codes
 * have to agree with the cases of TMacroCommandInterface::CreateCommand.
 */
#pragma once
// The general commands that are no block and no variable assignment: includes, callbacks,
// messages, the variable list, required data, name-value files, translations, picks and
// comments. What they do is the executor's (TMacroInterface).
#include "web/macro/MacroCommand.h"

// Holds only the name of the script to include; nothing here opens or checks it.
class TMacroIncludeScriptCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Include a Script"); }
  QString GetCaption() const override { return QStringLiteral("Include a script"); }
  QString GetDescription() const override { return QStringLiteral("Include the script named: ") + FileName; }
  bool HasSettings() const override { return true; }
  // The factory makes this class for the same number, and SaveToXML writes it as ObjectType, so
  // the two places must change together.
  int GetCommandCode() const override { return 213; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString FileName;  // relative to the scripts folder
};

// Carries one text that is passed on as the callback's identifier. It has no parameter of its own:
// GetParameter stays empty and SetParameter does nothing, as in the base.
class TMacroCallbackCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Callback"); }
  // The caption is the full description, so it changes with Identifier.
  QString GetCaption() const override { return GetDescription(); }
  QString GetDescription() const override {
    return QStringLiteral("Perform Callback using \"") + Identifier + QStringLiteral("\" as the Identifier");
  }
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 214; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString Identifier;
};

// Carries one message text and is the base of the error and comment commands. A change to its
// fields, parameter or storage reaches both of them.
class TMacroDialogCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Show Popup Message"); }
  QString GetCaption() const override { return QStringLiteral("Show Popup Message"); }
  QString GetDescription() const override { return QStringLiteral("Show Message: ") + QuotedCaption(); }
  // The raw text without quotes or placeholder, so that a value read here can be given back to
  // SetParameter unchanged.
  QString GetParameter() const override { return Caption; }
  void SetParameter(const QString& text) override { Caption = text; }
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 216; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString Caption;

 protected:
  // The caption, or "(no message)", in double quotes.
  QString QuotedCaption() const;
};

// Differs from the popup message in its type name, description and code; the text, its parameter
// access and its storage are inherited.
class TMacroErrorCommand : public TMacroDialogCommand {
 public:
  using TMacroDialogCommand::TMacroDialogCommand;
  QString GetTypeName() const override { return QStringLiteral("Raise Error"); }
  QString GetDescription() const override { return QStringLiteral("Raise Error: ") + QuotedCaption(); }
  int GetCommandCode() const override { return 215; }
};

// Reuses the message text as a remark. Since it is made disabled, its Enabled flag is false until
// something sets it; LoadFromXML does so from the file, with true when the element is missing.
class TMacroCommentCommand : public TMacroDialogCommand {
 public:
  using TMacroDialogCommand::TMacroDialogCommand;
  QString GetTypeName() const override { return QStringLiteral("Comment"); }
  // The remark itself, without the quotes and the "(no message)" that the other two message
  // classes show; an empty remark gives an empty caption.
  QString GetCaption() const override { return Caption; }
  QString GetDescription() const override { return Caption; }
  // Closes the inherited parameter access together with SetParameter below: the remark is reached
  // through Caption or the XML, not as a parameter.
  QString GetParameter() const override { return {}; }
  void SetParameter(const QString&) override {}
  int GetCommandCode() const override { return 229; }
  // Comments are made disabled.
  void SetDefaults() override { Enabled = false; }
};

// Has no fields of its own, so the base storage is enough and HasSettings stays false.
class TMacroDisplayVarsCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Show Variable List"); }
  QString GetCaption() const override { return QStringLiteral("Show the Variable List"); }
  int GetCommandCode() const override { return 217; }
};

// Also without fields or settings; its type name and caption are the same text.
class TMacroProcessMessagesCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Application - Process Messages"); }
  QString GetCaption() const override { return QStringLiteral("Application - Process Messages"); }
  int GetCommandCode() const override { return 218; }
};

// Needs no storage code of its own: the variable name lives in the base's ExternalData, which
// TMacroCommand saves and loads.
class TMacroReqDataCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Req Data"); }
  QString GetCaption() const override { return QStringLiteral("Require Data"); }
  QString GetDescription() const override {
    return QStringLiteral("Require Data for Var: ") + ExternalData.ExternalDataID;
  }
  QString GetParameter() const override { return ExternalData.ExternalDataID; }
  // Stored here as given; SaveToXML trims it, so surrounding blanks do not survive a save and
  // load.
  void SetParameter(const QString& text) override { ExternalData.ExternalDataID = text; }
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 225; }
};

// Names a file, a field in it and the variable that is to receive the field's value.
class TMacroNameValueFromFileCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Get Name Value From File"); }
  QString GetCaption() const override { return QStringLiteral("Get Name Value from File"); }
  QString GetDescription() const override {
    // For VarName "City", FieldName "Town" and FileName "a.txt" this reads "Set City [Town] from
    // a.txt".
    return QStringLiteral("Set ") + VarName + QStringLiteral(" [") + FieldName + QStringLiteral("] from ") + FileName;
  }
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 226; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString FileName;
  QString FieldName;
  QString VarName;
};

// Names the input, the output, a file and a topic for one translation. Leaving VarOut empty
// directs the result back to the input variable.
class TMacroTranslateCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Translate"); }
  QString GetCaption() const override { return QStringLiteral("Translate..."); }
  QString GetDescription() const override;
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 227; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;
  // VarOut, or VarIn when VarOut is empty (as written).
  QString Target() const { return VarOut.isEmpty() ? VarIn : VarOut; }

  // Because Target returns this text unchanged, "%NAME%" with an empty VarOut gives "%NAME%",
  // percent signs included, and not the bare name.
  QString VarIn;  // written as a reference: %NAME%
  QString VarOut;
  QString FileName;  // used as written
  QString Topic;
};

// Describes a choice from a text split at Delimiter; the flag decides whether the position or the
// chosen string is the result.
class TMacroPickFromDelimtedStringCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("PickFromDelimitedString"); }
  QString GetCaption() const override { return QStringLiteral("Pick From a Delimited String"); }
  QString GetDescription() const override;
  bool HasSettings() const override { return true; }
  int GetCommandCode() const override { return 228; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;
  // The same fallback as in TMacroTranslateCommand: VarIn "LIST" with an empty VarOut gives
  // "LIST", so the pick replaces the list it came from.
  QString Target() const { return VarOut.isEmpty() ? VarIn : VarOut; }

  QString VarIn;
  QString VarOut;
  QString Delimiter;
  QString FormCaption;
  // Saved as "Yes" or "No"; the description shows it as "Index" or "String".
  bool ReturnAsIndex = false;
};
