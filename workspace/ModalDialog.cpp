#include "workspace/ModalDialog.h"

#include "controls/ModalRunner.h"

// The controls' own dialogs go through the same runner, so one answer script serves both.
int ShowModal(QDialog& dialog) { return kit::RunModal(dialog); }
