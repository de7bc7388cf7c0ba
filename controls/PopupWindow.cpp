/*
 * Sets up a frameless tool window that shows without activation and turns a left-button release
 * into CloseUp, which leaves the hiding to the OnCloseUp handler.
 */
#include "controls/PopupWindow.h"

#include <QMouseEvent>

#include "foundation/EventGuard.h"

TPopupWindow::TPopupWindow(QWidget* editor)
    : QFrame(editor, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint),
      editor_(editor) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  hide();
}

void TPopupWindow::CloseUp(bool accept) {
  if (OnCloseUp) OnCloseUp(accept);
}

void TPopupWindow::ShowAt(const QPoint& screenPos) {
  move(screenPos);
  show();
  raise();
}

void TPopupWindow::HidePopup() { hide(); }

void TPopupWindow::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  // Qt keeps sending mouse events to the widget that was pressed, so the release can come from
  // outside the window and then counts as a cancel.
  const bool inside = rect().contains(e->position().toPoint());
  GuardEvent([&] { CloseUp(inside); });
}
