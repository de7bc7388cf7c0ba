#pragma once
// Every dialog of the workspace is shown modally through here (exec in the program), so
// that tests answer each one by its object name instead of by timers.
class QDialog;

// Shows the dialog modally and answers its result code.
int ShowModal(QDialog& dialog);
