#pragma once
// Running the controls' own modal dialogs (file, folder and date dialogs). One replaceable
// function, so tests answer a dialog by working it directly instead of by timers.
#include <functional>

class QDialog;

namespace kit {

// Shows the dialog modally through the installed function (QDialog::exec by default) and
// answers its result code.
int RunModal(QDialog& dialog);
// Installs a function (an empty one puts back exec); answers the previous one.
std::function<int(QDialog&)> SetModalRunner(std::function<int(QDialog&)> runner);

}  // namespace kit
