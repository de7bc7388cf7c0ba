#include "controls/ModalRunner.h"

#include <QDialog>

namespace kit {

namespace {
std::function<int(QDialog&)>& modalRunner() {
  static std::function<int(QDialog&)> runner;
  return runner;
}
}  // namespace

int RunModal(QDialog& dialog) { return modalRunner() ? modalRunner()(dialog) : dialog.exec(); }

std::function<int(QDialog&)> SetModalRunner(std::function<int(QDialog&)> runner) {
  std::function<int(QDialog&)> previous = std::move(modalRunner());
  modalRunner() = std::move(runner);
  return previous;
}

}  // namespace kit
