#pragma once
// The message boxes every window shows. Each one shows the default cursor while the box
// is up (a box raised during a busy phase must not sit under an hourglass), puts the
// previous cursor back afterwards, and doubles every "&" so the dialog shows it instead
// of taking it for an accelerator.
#include <QString>

#include "foundation/Interaction.h"

void ShowInformation(const QString& text);
void ShowError(const QString& text);
void ShowMessageBox(const QString& text, TMsgDlgType type);
// True when the user answers Yes.
bool ConfirmYesNo(const QString& text);
TQuestionAnswer ConfirmYesNoCancel(const QString& text);

// The text as the dialog takes it: every "&" doubled.
QString DialogText(const QString& text);
