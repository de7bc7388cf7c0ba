/*
 * Passes messages and questions on to the object Interaction() returns, after escaping the text
 * and switching the cursor.
 */
#include "foundation/MessageBoxes.h"

QString DialogText(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return out;
}

void ShowMessageBox(const QString& text, TMsgDlgType type) {
  // The scope has to be a named local: it lives until the function returns, so it spans the dialog
  // call.
  TCursorScope cursor(TScreenCursor::crDefault);
  Interaction().ShowMessage(DialogText(text), type);
}

void ShowInformation(const QString& text) { ShowMessageBox(text, TMsgDlgType::mtInformation); }

void ShowError(const QString& text) { ShowMessageBox(text, TMsgDlgType::mtError); }

bool ConfirmYesNo(const QString& text) {
  TCursorScope cursor(TScreenCursor::crDefault);
  return Interaction().AskYesNo(DialogText(text));
}

TQuestionAnswer ConfirmYesNoCancel(const QString& text) {
  TCursorScope cursor(TScreenCursor::crDefault);
  return Interaction().AskYesNoCancel(DialogText(text));
}
