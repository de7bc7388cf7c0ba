/*
 * A line edit laid over the form's current field, passing what is typed to the model and the
 * viewer. Attach binds it to a field, the key handlers decide what reaches the line edit, and
 * TextEdited applies the result. InChange is set while the editor's text is being replaced, so
 * that TextEdited ignores changes made by the code itself. Handlers run inside GuardEvent.
 */
#include "output/forms/FormFieldEdit.h"

#include <QKeyEvent>

#include "foundation/EventGuard.h"
#include "output/forms/FieldEditLogic.h"
#include "output/forms/FormModel.h"
#include "output/forms/FormViewer.h"
#include "output/print/PainterCanvas.h"

TFormFieldEdit::TFormFieldEdit(TTVKFormViewer& viewer) : QLineEdit(viewer.viewport()), viewer_(viewer) {
  setFrame(false);
  setFocusPolicy(Qt::ClickFocus);
  // Keeps the editor out of sight until PlaceEditor puts it over a field.
  move(-1000, -1000);
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { GuardEvent([&] { TextEdited(text); }); });
}

void TFormFieldEdit::Attach(TFormField* field) {
  // The old field is reported while it is still attached; the new one is reported last, once its
  // text is shown.
  if (field_ && OnExitField) OnExitField(this, field_);
  field_ = field;
  if (!field) {
    hide();
    return;
  }
  viewer_.PlaceEditor();
  ShowFieldText(true);
  show();
  if (OnEnterField) OnEnterField(this, field);
}

void TFormFieldEdit::ShowFieldText(bool selectWhole) {
  if (!field_) return;
  InChange = true;
  const int caret = cursorPosition();
  setText(field_->NameView ? field_->Name() : field_->Value);
  if (selectWhole) selectAll();
  else setCursorPosition(qMin(caret, int(text().size())));
  InChange = false;
}

// Caught here because QWidget's own event handling uses Tab to move the focus before keyPressEvent
// would see it.
bool TFormFieldEdit::event(QEvent* event) {
  // Tab belongs to the form: it moves between its fields.
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      bool handled = false;
      GuardEvent([&] { handled = viewer_.HandleKey(key); });
      if (handled) return true;
    }
  }
  return QLineEdit::event(event);
}

void TFormFieldEdit::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  GuardEvent([&] {
    switch (event->key()) {
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_F2:
      case Qt::Key_F8:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        handled = viewer_.HandleKey(event);
        return;
      default: break;
    }
    const QString text = event->text();
    if (!field_ || text.size() != 1) return;
    const QChar c = text[0];
    // Control codes such as Backspace (8) bypass the filter, so editing keys still reach the line
    // edit.
    if (c.unicode() < 32 || c.unicode() > 127) return;
    if (field_->IsCheckLike() && !field_->NameView) {
      // Space or a letter sets or clears the box; nothing is typed.
      handled = true;
      // The key already counts as handled, so a read-only box swallows it instead of showing it as
      // text.
      if (field_->IsReadOnly() || viewer_.Printing()) return;
      if (c == QLatin1Char(' ') || c.isLetter()) {
        viewer_.SetValue(*field_, field_->Value.isEmpty() ? QStringLiteral("X") : QString());
        // The value was set in the model, not typed, so the editor has to fetch it.
        ShowFieldText(true);
        viewer_.PlaceEditor();
        if (viewer_.OnModifyField) viewer_.OnModifyField(&viewer_, field_);
      }
      return;
    }
    if (!FilterAccepts(field_->Filter, c)) handled = true;
  });
  if (!handled) QLineEdit::keyPressEvent(event);
}

void TFormFieldEdit::TextEdited(const QString& text) {
  if (InChange || !field_) return;
  InChange = true;
  TFormField& field = *field_;
  TPainterCanvas canvas;
  TFormDrawContext context;
  SetFieldFont(canvas, field, context);
  // Counts as FieldCharLimit does, but on the proposed text, because the field still holds its old
  // value at this point.
  const auto fits = [&](const QString& value) {
    int used = 0, count = 0;
    for (const QChar c : value) {
      used += canvas.TextWidth(QString(c));
      if (used > field.Bounds.width()) break;
      ++count;
    }
    return count;
  };
  const TEditorChange change = ApplyEditorText(viewer_.Model(), field, text, cursorPosition(), fits);
  // The text is replaced only when it was altered, since setText moves the caret to the end and it
  // must be put back.
  if (change.Text != text) {
    setText(change.Text);
    setCursorPosition(change.Caret);
  }
  viewer_.viewport()->update();
  InChange = false;
  if (change.Modified && viewer_.OnModifyField) {
    viewer_.OnModifyField(&viewer_, &field);
    // The handler may have set another value, so the text is fetched again with the caret kept.
    // InChange is already cleared, which lets the handler cause further edits.
    ShowFieldText(false);
  }
  // Last, because it can move the editor to another field.
  if (change.Advance) viewer_.SelectNextField(true);
}

void TFormFieldEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A popup such as the context menu takes the focus only for a while, so the editor stays
  // visible. On other losses it is hidden but keeps its field.
  if (event->reason() == Qt::PopupFocusReason) return;
  hide();
  viewer_.viewport()->update();
}

void TFormFieldEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  // A click on the editor counts as a click on its field.
  if (event->button() == Qt::LeftButton && field_ && field_->IsCheckLike()) {
    GuardEvent([this] { viewer_.ClickField(*field_); });
  }
}
