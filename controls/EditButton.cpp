/*
 * Coordinates the button's press and click with the editor's pop-up. The press comes first and
 * records in noAction_ whether it found the pop-up open; the click then reads and clears that
 * flag.
 */
#include "controls/EditButton.h"

#include <QPainter>

#include "controls/CustomComboEdit.h"

TEditButton::TEditButton(TCustomComboEdit* editor, QWidget* parent) : TKitSpeedButton(parent), editor_(editor) {}

void TEditButton::Click() {
  if (noAction_) {
    noAction_ = false;
    return;
  }
  TKitSpeedButton::Click();
}

void TEditButton::LeftButtonDown(const QPoint& pos) {
  // Set anew on every press, so a flag left by a press that had no click does not swallow a later
  // one.
  noAction_ = editor_->Popup() && editor_->PopupVisible();
  if (editor_->PopupVisible()) {
    editor_->PopupCloseUp(true);
  } else if ((editor_->focusPolicy() & Qt::TabFocus) && editor_->isEnabled() && !editor_->hasFocus()) {
    editor_->setFocus(Qt::MouseFocusReason);
  }
  TKitSpeedButton::LeftButtonDown(pos);
}

void TEditButton::PaintButton(QPainter& p) {
  TKitSpeedButton::PaintButton(p);
  // The two edge lines belong to the raised look only.
  if (State() == TButtonState::bsDown || State() == TButtonState::bsExclusive) return;
  p.setPen(palette().color(QPalette::Button));
  p.drawLine(0, 0, 0, height() - 1);
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(1, 1, 1, height() - 2);
}
