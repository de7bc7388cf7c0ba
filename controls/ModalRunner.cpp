#include "controls/ModalRunner.h"

#include <QDialog>
#include <QLayout>

#include "controls/TextFit.h"

namespace kit {

namespace {
std::function<int(QDialog&)>& modalRunner() {
  static std::function<int(QDialog&)> runner;
  return runner;
}
}  // namespace

namespace {
// A window manager elides a caption wider than the title bar: the dialog is made at least
// as wide as its caption needs. (A dialog whose layout fixes its size keeps that size.)
void fitCaption(QDialog& dialog) {
  const int needed = WidthForCaption(dialog);
  QLayout* layout = dialog.layout();
  if (needed == 0 || (layout && layout->sizeConstraint() == QLayout::SetFixedSize)) return;
  if (dialog.minimumWidth() < needed) dialog.setMinimumWidth(needed);
  if (dialog.width() < needed) dialog.resize(needed, dialog.height());
}
}  // namespace

int RunModal(QDialog& dialog) {
  fitCaption(dialog);
  return modalRunner() ? modalRunner()(dialog) : dialog.exec();
}

std::function<int(QDialog&)> SetModalRunner(std::function<int(QDialog&)> runner) {
  std::function<int(QDialog&)> previous = std::move(modalRunner());
  modalRunner() = std::move(runner);
  return previous;
}

}  // namespace kit
