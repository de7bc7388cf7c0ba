/*
 * Swaps the form's key-down handler for a hook that sees every key first. The constructor saves
 * the handler it finds and installs the hook at once, even while Enabled is still false;
 * Deactivate and the destructor put the saved one back. That handler is read only in the
 * constructor, so Install can run again without the hook saving itself and then calling itself
 * without end.
 */
#include "controls/EnterAsTab.h"

#include <QWidget>

#include "controls/WinKeyCode.h"

namespace {

// The next control in tab order after the focused one, within the form's window.
QWidget* nextTabControl(QWidget* form) {
  QWidget* start = form->focusWidget() ? form->focusWidget() : form;
  QWidget* w = start;
  // The focus chain is a ring, so coming back to start means no other control qualifies.
  while ((w = w->nextInFocusChain()) && w != start) {
    if (w->window() != form->window() || !(w == form || form->isAncestorOf(w))) continue;
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
      return w;
  }
  return nullptr;
}

}  // namespace

TEnterAsTab::TEnterAsTab(QWidget* form) : QObject(form), preview_(TFormKeyPreview::For(form)) {
  saved_ = preview_->OnKeyDown;
  Install();
}

TEnterAsTab::~TEnterAsTab() { Restore(); }

void TEnterAsTab::Install() {
  if (!preview_) return;
  preview_->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
    FormKeyDown(sender, key, shift);
  };
  installed_ = true;
}

void TEnterAsTab::Restore() {
  if (preview_) preview_->OnKeyDown = saved_;
  installed_ = false;
}

void TEnterAsTab::Activate() {
  Enabled = true;
  Install();
}

void TEnterAsTab::Deactivate() {
  Enabled = false;
  Restore();
}

void TEnterAsTab::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) {
  if (key == kit::VK_RETURN && Enabled) {
    // Enter is used up even when no control can take the focus.
    key = 0;
    if (preview_ && preview_->Form())
      if (QWidget* next = nextTabControl(preview_->Form())) next->setFocus(Qt::TabFocusReason);
    return;
  }
  if (saved_) saved_(sender, key, shift);
}
