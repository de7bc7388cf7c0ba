/*
 * Carries out one macro command at a time by switching on its numeric type: blocks and loops go to
 * the macro, some codes to the command's own Execute, and the rest are done here with dialogs,
 * callbacks or helpers. A helper substitutes variables in its input, works out a string and stores
 * it in the macro under the command's target name. SetMacro has to come before the first command,
 * since ExecuteCommand dereferences that pointer at once.
 */
#include "web/macro/MacroInterface.h"

#include "foundation/MessageBoxes.h"
#include "foundation/NameValueLines.h"
#include "foundation/StringUtils.h"
#include "foundation/TextSplit.h"
#include "web/macro/Macro.h"
#include "web/macro/MacroBlockCommands.h"
#include "web/macro/MacroDialogs.h"
#include "web/macro/MacroGeneralCommands.h"
#include "web/macro/ScriptFiles.h"
#include "web/macro/VrelTranslations.h"

namespace {

// Names each file a command passed over in the macro's run (the command then goes on as if
// nothing lay there).
void noteNotRead(TMacro& macro, const TMacroCommand& command, const QStringList& notRead) {
  for (const QString& why : notRead) macro.NoteFileNotRead(command, why);
}

void nameValueFromFile(TMacro& macro, const TMacroNameValueFromFileCommand& command) {
  const QString fileName = macro.Substitute(command.FileName);
  // An empty name names no file (under NameValues it would be the folder itself).
  const QStringList names{fileName, macro.GetScriptsFolder() + QStringLiteral("NameValues\\") + fileName};
  const TScriptDataFile file =
      fileName.isEmpty() ? TScriptDataFile() : ReadScriptDataFile(names, TScriptText::Windows1252);
  noteNotRead(macro, command, file.NotRead);
  QString value;
  if (file.Found) {
    QStringList lines;
    TNameValueLines list(lines);
    list.LoadFromText(file.Bytes);
    value = list.Value(macro.Substitute(command.FieldName));
  }
  // Also reached when no file was found: the variable is then set to an empty value, so it does
  // not keep one from an earlier command.
  macro.SetVariable(command.VarName, value);
}

void translate(TMacro& macro, const TMacroTranslateCommand& command) {
  const QString input = TrimControls(macro.Substitute(command.VarIn));
  QString output;
  TVrelTranslations translations;
  try {
    translations.Translate(command.FileName, command.Topic, input, output, input);
  } catch (...) {
    // The notes are made before the error goes on, because translations and its list end with this
    // function. On this path the target variable is not set.
    noteNotRead(macro, command, translations.FilesNotRead());
    throw;
  }
  noteNotRead(macro, command, translations.FilesNotRead());
  macro.SetVariable(command.Target(), output);
}

void pick(TMacro& macro, const TMacroPickFromDelimtedStringCommand& command) {
  QString delimiter = macro.Substitute(command.Delimiter);
  if (delimiter.isEmpty()) delimiter = QStringLiteral(" ");
  QStringList parts;
  SplitToStrings(macro.Substitute(command.VarIn), delimiter, parts);
  // Stays empty when there are no parts, the dialog returns false or the index is out of range,
  // and is stored all the same. With parts red, green and blue and index 1, the result is 1 if
  // ReturnAsIndex is set, otherwise green.
  QString result;
  if (!parts.isEmpty()) {
    QString caption = macro.Substitute(command.FormCaption);
    if (caption.isEmpty()) caption = QStringLiteral("Select...");
    int index = -1;
    if (MacroDialogs().ShowListSelect(parts, caption, QStringLiteral("Select from the Available Items"), index) &&
        index >= 0 && index < parts.size())
      result = command.ReturnAsIndex ? QString::number(index) : parts[index];
  }
  macro.SetVariable(command.Target(), result);
}

}  // namespace

bool TMacroInterface::ExecuteCommand(TMacroCommand& command) {
  TMacro& macro = *macro_;
  switch (command.CommandType) {
    case 205:
    case 207:
      // A command whose class does not fit its code fails the cast: nothing is done, yet it counts
      // as handled.
      if (auto* block = dynamic_cast<TMacroIfCommand*>(&command)) macro.EnterBlock(*block, block->Evaluate());
      return true;
    case 206:
    case 229:
    case 213:
      return true;
    case 208:
      macro.JumpToOpenLoop();
      return true;
    case 209:
    case 210:
    case 220:
    case 221:
    case 222:
    case 223:
    case 224:
      return command.Execute();
    case 214:
      if (auto* callback = dynamic_cast<TMacroCallbackCommand*>(&command); callback && macro.OnCallback)
        macro.OnCallback(macro, callback->Identifier, macro.DataIn, macro.DataOut);
      return true;
    case 215:
      if (auto* dialog = dynamic_cast<TMacroDialogCommand*>(&command); dialog && !dialog->Caption.isEmpty())
        ShowError(macro.Substitute(dialog->Caption));
      // The stop is requested through the stop reason, not the return value, and also when there
      // was no caption to show.
      macro.SetStopReason(msrRaiseError);
      return true;
    case 216:
      if (auto* dialog = dynamic_cast<TMacroDialogCommand*>(&command); dialog && !dialog->Caption.isEmpty())
        ShowInformation(macro.Substitute(dialog->Caption));
      return true;
    case 217: {
      QStringList noIn, noOut;
      // DataIn and DataOut may be null here; the empty local lists then take their place in the
      // dialog.
      MacroDialogs().ShowMacroVars(macro.DataIn ? *macro.DataIn : noIn, macro.DataOut ? *macro.DataOut : noOut);
      return true;
    }
    case 218:
      if (macro.ProcessMessages) macro.ProcessMessages();
      return true;
    case 226:
      if (auto* c = dynamic_cast<TMacroNameValueFromFileCommand*>(&command)) nameValueFromFile(macro, *c);
      return true;
    case 227:
      if (auto* c = dynamic_cast<TMacroTranslateCommand*>(&command)) translate(macro, *c);
      return true;
    case 228:
      if (auto* c = dynamic_cast<TMacroPickFromDelimtedStringCommand*>(&command)) pick(macro, *c);
      return true;
    default:
      return false;
  }
}
