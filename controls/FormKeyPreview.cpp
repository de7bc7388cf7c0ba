/*
 * Key presses are caught by an event filter on the whole application, before any widget handles
 * them. The filter lets through only those sent to the focused widget of its own form. DialogKey
 * gets the first try with Enter and Escape, and OnKeyDown sees what DialogKey leaves. A press that
 * either of them uses up never reaches the widget.
 */
#include "controls/FormKeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "foundation/EventGuard.h"
#include "controls/GradientButton.h"
#include "controls/WinKeyCode.h"

TFormKeyPreview::TFormKeyPreview(QWidget* form) : QObject(form), form_(form) {
  setObjectName(QStringLiteral("kitFormKeyPreview"));
  // Keys go straight to the focused child, so a filter on the form alone would miss them.
  qApp->installEventFilter(this);
}

TFormKeyPreview* TFormKeyPreview::Find(const QWidget* form) {
  if (!form) return nullptr;
  // Direct children only, so that the preview of a form nested in this one is not taken for its
  // own.
  return form->findChild<TFormKeyPreview*>(QStringLiteral("kitFormKeyPreview"), Qt::FindDirectChildrenOnly);
}

TFormKeyPreview* TFormKeyPreview::For(QWidget* form) {
  if (auto* existing = Find(form)) return existing;
  return new TFormKeyPreview(form);
}

bool TFormKeyPreview::Inside(const QWidget* w) const {
  return form_ && w && (w == form_ || form_->isAncestorOf(w));
}

bool TFormKeyPreview::DialogKey(QWidget* form, int key, Qt::KeyboardModifiers shift) {
  if (key != kit::VK_RETURN && key != kit::VK_ESCAPE) return false;
  auto usable = [](QAbstractButton* b) { return b->isVisible() && b->isEnabled(); };
  QWidget* focused = form->focusWidget();
  if (key == kit::VK_RETURN && shift == Qt::NoModifier) {
    if (auto* button = qobject_cast<QPushButton*>(focused); button && usable(button)) {
      button->click();
      return true;
    }
  }
  const auto buttons = form->findChildren<TGradientButton*>();
  for (TGradientButton* b : buttons) {
    // findChildren also descends into pop-up windows owned by the form; the window test leaves
    // their buttons out.
    if (!usable(b) || b->window() != form->window()) continue;
    if (key == kit::VK_ESCAPE && shift == Qt::NoModifier && b->Cancel()) {
      b->click();
      return true;
    }
  }
  if (key == kit::VK_RETURN) {
    for (TGradientButton* b : buttons) {
      if (usable(b) && b->window() == form->window() && b->Default()) {
        b->click();
        return true;
      }
    }
  }
  return false;
}

bool TFormKeyPreview::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !form_) return false;
  auto* w = qobject_cast<QWidget*>(watched);
  if (!Inside(w)) return false;
  // Each key once: where it is first delivered, the focused control of the form.
  QWidget* target = form_->focusWidget() ? form_->focusWidget() : form_.data();
  // An ignored key press travels up through the parents and passes this filter again at each one;
  // those later deliveries stop here.
  if (w != target) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  int key = kit::WinKeyCode(*e);
  const Qt::KeyboardModifiers shift = kit::ShiftState(e->modifiers());
  bool swallowed = false;
  GuardEvent([&] {
    if (DialogKey(form_, key, shift)) {
      swallowed = true;
      return;
    }
    if (OnKeyDown) OnKeyDown(w, key, shift);
    swallowed = key == 0;
  });
  return swallowed;
}
