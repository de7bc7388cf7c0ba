/*
 * Keeps a number as the text of a line edit: the text is the only store, so Value() parses it on
 * each call and SetValue() clamps, formats and writes it back. Arrow keys and both kinds of button
 * end in Step(), while typed characters are filtered one by one and may stand out of bounds until
 * focusOutEvent() puts them right. changing_ mutes the textChanged handler during a step, which
 * then calls OnChange itself. The button is a child laid over the edit, so ResizeButton() must
 * also reserve its width in the text margins.
 */
#include "controls/KitSpinEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>

#include "controls/Beep.h"
#include "foundation/EventGuard.h"
#include "controls/FlagScope.h"
#include "controls/KitSpinButton.h"
#include "controls/KitUpDown.h"
#include "foundation/FormatSettings.h"

TKitSpinEdit::TKitSpinEdit(QWidget* parent) : QLineEdit(parent) {
  setText(QStringLiteral("0"));
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!changing_ && OnChange) GuardEvent([this] { OnChange(); });
  });
  RecreateButton();
}

// From here on a change of text no longer reaches OnChange.
TKitSpinEdit::~TKitSpinEdit() { changing_ = true; }

void TKitSpinEdit::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  setAlignment(ToQtAlignment(value) | Qt::AlignVCenter);
}

double TKitSpinEdit::Value() const { return kit::SpinValueOfText(text(), valueType_, minValue_); }

void TKitSpinEdit::SetValue(double value) {
  // changing_ is left alone here, so a value set from code also fires OnChange when the text
  // really changes.
  setText(kit::SpinTextOfValue(kit::ClampSpinValue(value, minValue_, maxValue_), valueType_, decimal_));
}

void TKitSpinEdit::SetDecimal(int value) {
  if (value == decimal_) return;
  decimal_ = value;
  // Writes the value again under the new setting. Digits the new text does not show are lost, as
  // no other copy of the number exists.
  SetValue(Value());
}

void TKitSpinEdit::SetValueType(TValueType value) {
  if (value == valueType_) return;
  // Between the whole types the integer goes over exactly.
  const bool wholeToWhole = valueType_ != TValueType::vtFloat && value != TValueType::vtFloat;
  // This and Value() must read the text before valueType_ changes, while it is still in the old
  // type's form. The detour through double would round large integers: 9007199254740993 comes back
  // as 9007199254740992.
  const std::optional<qint64> whole = wholeToWhole ? kit::SpinWholeOfText(text(), valueType_) : std::nullopt;
  const double current = Value();
  valueType_ = value;
  // Only a whole number already within the bounds is carried over exactly; one outside them is
  // clamped by SetValue().
  if (whole && kit::ClampSpinValue(double(*whole), minValue_, maxValue_) == double(*whole))
    setText(kit::SpinTextOfWhole(*whole, valueType_));
  else
    SetValue(current);
  increment_ = kit::SpinIncrementFor(valueType_, increment_);
}

void TKitSpinEdit::SetArrowKeys(bool value) {
  arrowKeys_ = value;
  ResizeButton();
}

void TKitSpinEdit::SetButtonKind(TSpinButtonKind value) {
  if (value == buttonKind_) return;
  buttonKind_ = value;
  RecreateButton();
}

void TKitSpinEdit::RecreateButton() {
  // button_ is a child of the holder and is deleted with it. The pointers are cleared because
  // ResizeButton() and changeEvent() tell by them which kind of button exists.
  delete buttonHolder_;
  buttonHolder_ = nullptr;
  button_ = nullptr;
  delete upDown_;
  upDown_ = nullptr;
  if (buttonKind_ == TSpinButtonKind::bkDiagonal) {
    buttonHolder_ = new QWidget(this);
    buttonHolder_->setCursor(Qt::ArrowCursor);
    button_ = new TKitSpinButton(buttonHolder_);
    button_->SetFocusControl(this);
    button_->OnTopClick = [this] { UpClick(); };
    button_->OnBottomClick = [this] { DownClick(); };
    buttonHolder_->show();
  } else {
    upDown_ = new TKitUpDown(this);
    upDown_->setCursor(Qt::ArrowCursor);
    upDown_->OnClick = [this](bool up) {
      // The arrow buttons take no focus themselves, so a click on them moves it to the edit,
      // provided the edit can be reached by Tab.
      if ((focusPolicy() & Qt::TabFocus) && isEnabled() && !hasFocus()) setFocus(Qt::MouseFocusReason);
      up ? UpClick() : DownClick();
    };
    upDown_->show();
  }
  ResizeButton();
}

void TKitSpinEdit::ResizeButton() {
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  int buttonWidth = 0;
  if (button_) {
    // The diagonal button is a square as high as the inside of the frame. With height 24, width
    // 100 and frame 2 the side is 20 and, left to right, x is 78; the text then keeps a right
    // margin of 22.
    const int side = qMax(1, height() - 2 * frame);
    const int x = layoutDirection() == Qt::RightToLeft ? frame : width() - side - frame;
    buttonHolder_->setGeometry(x, frame, side, side);
    button_->setGeometry(0, 0, side, side);
    buttonWidth = side;
  } else if (upDown_) {
    const int w = qMin(15, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this));
    const int x = layoutDirection() == Qt::RightToLeft ? frame : width() - w - frame;
    upDown_->setGeometry(x, frame, w, height() - 2 * frame);
    buttonWidth = w;
  }
  if (layoutDirection() == Qt::RightToLeft)
    setTextMargins(buttonWidth + 1, 0, 0, 0);
  else
    setTextMargins(0, 0, buttonWidth + 2, 0);
}

int TKitSpinEdit::MinimumHeight() const {
  // The smaller of the two font heights counts: 16 and 20 give 16 + 5 = 21.
  const int charHeight = qMin(QFontMetrics(QApplication::font()).height(), fontMetrics().height());
  return charHeight + 4 + 1;
}

void TKitSpinEdit::Step(double delta, const std::function<void()>& after) {
  if (isReadOnly()) {
    kit::Beep();
    return;
  }
  const QString before = text();
  {
    // setText() clears the modified flag, so the handler is muted until setModified(true) has run;
    // OnChange then sees the edit as modified.
    FlagScope changing(changing_);
    setText(kit::SpinStepText(text(), valueType_, delta, minValue_, maxValue_, decimal_));
  }
  // A step that leaves the text as it was, as can happen at a bound, fires no OnChange, but the
  // click handler below still runs.
  if (text() != before) {
    setModified(true);
    if (OnChange) OnChange();
  }
  if (after) after();
}

void TKitSpinEdit::UpClick() { Step(increment_, OnTopClick); }
void TKitSpinEdit::DownClick() { Step(-increment_, OnBottomClick); }

void TKitSpinEdit::keyPressEvent(QKeyEvent* e) {
  GuardEvent([&] {
    // Shift is not among these, so Shift with an arrow steps too.
    const bool modifiersFree = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (arrowKeys_ && modifiersFree && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
      e->key() == Qt::Key_Up ? UpClick() : DownClick();
      e->accept();
      return;
    }
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut)) {
      // Cut and paste bypass the character check below, so they are stopped here when editing is
      // off. Pasted text that does not convert or is out of bounds is replaced on leaving the
      // field.
      if (!editorEnabled_ || isReadOnly()) {
        e->accept();
        return;
      }
      QLineEdit::keyPressEvent(e);
      return;
    }
    const QString typed = e->text();
    if (typed.size() == 1 && modifiersFree) {
      const QChar c = typed[0];
      // Enter and Escape also carry a one-character text, but they are commands and must reach the
      // base class without a beep.
      const bool enterOrEscape = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape;
      if (!enterOrEscape && !kit::SpinCharAllowed(c, text(), valueType_, editorEnabled_,
                                                  formatSettings().DecimalSeparator)) {
        kit::Beep();
        e->accept();
        return;
      }
    }
    QLineEdit::keyPressEvent(e);
  });
}

void TKitSpinEdit::inputMethodEvent(QInputMethodEvent* e) {
  if (!editorEnabled_ || isReadOnly()) {
    e->ignore();
    return;
  }
  // One refused character drops the whole commit, so no part of it enters the text.
  for (const QChar c : e->commitString()) {
    if (!kit::SpinCharAllowed(c, text(), valueType_, editorEnabled_, formatSettings().DecimalSeparator)) {
      kit::Beep();
      e->ignore();
      return;
    }
  }
  QLineEdit::inputMethodEvent(e);
}

void TKitSpinEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);
  // With the left button down the focus comes from a click, which places the cursor itself.
  if (autoSelect_ && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void TKitSpinEdit::focusOutEvent(QFocusEvent* e) {
  QLineEdit::focusOutEvent(e);
  // Switching windows or opening a popup does not count as leaving the field: OnExit and the
  // correction wait.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return;
  GuardEvent([this] {
    if (OnExit) OnExit();
    // Out of bounds, or not a number at all ("-"): the text shows the value it reads as.
    const double v = Value();
    // Value() gives minValue_ for unreadable text, which looks like a real minimum; parsing again
    // with NaN as the fallback tells them apart. With bounds 1 and 10, "-" becomes 1 and "25"
    // becomes 10.
    const bool converts = !qIsNaN(kit::SpinValueOfText(text(), valueType_, qQNaN()));
    if (!converts || kit::ClampSpinValue(v, minValue_, maxValue_) != v) SetValue(v);
  });
}

void TKitSpinEdit::resizeEvent(QResizeEvent* e) {
  if (height() < MinimumHeight()) {
    // This resize brings a new resizeEvent(), which does the layout at the corrected height.
    resize(width(), MinimumHeight());
    return;
  }
  QLineEdit::resizeEvent(e);
  ResizeButton();
}

void TKitSpinEdit::changeEvent(QEvent* e) {
  QLineEdit::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    if (buttonHolder_) buttonHolder_->setEnabled(isEnabled());
    if (upDown_) upDown_->setEnabled(isEnabled());
  }
  if (e->type() == QEvent::FontChange || e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::StyleChange)
    ResizeButton();
}
