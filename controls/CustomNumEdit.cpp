/*
 * Holds a number both as edit text and as value_, the latest reading of that text. Value() reads
 * the text again on each call, while SetValue and SetText work out value and text together and
 * pass them to ShowContent. Focus switches the display: focusInEvent sets editing_ and shows the
 * plain number, and a successful focusOutEvent reads the text, clears editing_ and lets paintEvent
 * draw the formatted value. While formatting_ is set, Change neither regroups nor announces the
 * text.
 */
#include "controls/CustomNumEdit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "controls/Beep.h"
#include "foundation/EventGuard.h"
#include "controls/FlagScope.h"
#include "controls/RangeError.h"
#include "foundation/FloatPicture.h"

TCustomNumEdit::TCustomNumEdit(QWidget* parent) : TCustomComboEdit(parent) {
  // A virtual call would not reach a derived class from this constructor, so a class with its own
  // format has to set it itself.
  displayFormat_ = TCustomNumEdit::ClassDisplayFormat();
  // The edit is left-aligned while typing; alignment_ applies to the painted text and reaches the
  // edit only with formatOnEditing_.
  SetEditAlignment(TAlignment::taLeftJustify);
  SetDefaultNumGlyphs(2);
  RefreshEditText();
  SetGlyphKind(TGlyphKind::gkDefault);
  SetButtonWidth(20);
}

QPixmap TCustomNumEdit::DefaultBitmap() const {
  // Two images (up, disabled) of a small calculator.
  QImage image(24, 12, QImage::Format_RGB32);
  image.fill(qRgb(255, 0, 255));
  for (int cell = 0; cell < 2; ++cell) {
    const QRgb ink = cell == 0 ? qRgb(0, 0, 0) : qRgb(128, 128, 128);
    const int x0 = cell * 12 + 2;
    for (int x = 0; x < 8; ++x) {
      image.setPixel(x0 + x, 1, ink);
      image.setPixel(x0 + x, 10, ink);
    }
    for (int y = 1; y < 11; ++y) {
      image.setPixel(x0, y, ink);
      image.setPixel(x0 + 7, y, ink);
    }
    // Six key dots in two rows of three, two pixels apart: key 4 lands at x0 + 4, row 7.
    for (int key = 0; key < 6; ++key) image.setPixel(x0 + 2 + (key % 3) * 2, 5 + (key / 3) * 2, ink);
  }
  return QPixmap::fromImage(image);
}

double TCustomNumEdit::Value() const {
  try {
    ReadValueFromText();
  } catch (const Exception&) {
    // The failed reading replaces value_ too, so a later RefreshEditText shows MinValue and not
    // the earlier number.
    value_ = range_.MinValue;
  }
  return value_;
}

void TCustomNumEdit::SetValue(double value) {
  ShowContent(NumEditContentOfValue(value, Shape()));
}

void TCustomNumEdit::SetText(const QString& value) {
  // The conversion runs before ShowContent, so if it throws, both value_ and the text are still as
  // they were.
  ShowContent(NumEditContentOfText(value, Shape()));
}

void TCustomNumEdit::ShowContent(const TNumEditContent& content) {
  value_ = content.Value;
  SetEditText(content.Text);
  update();
}

void TCustomNumEdit::SetMinValue(double value) {
  if (value == range_.MinValue) return;
  range_.MinValue = value;
  // The new bound is already in place, so Value() reads the text clamped to it: with text "5" and
  // a new minimum of 10 the field goes to 10.
  SetValue(Value());
}

void TCustomNumEdit::SetMaxValue(double value) {
  if (value == range_.MaxValue) return;
  range_.MaxValue = value;
  SetValue(Value());
}

void TCustomNumEdit::SetDecimalPlaces(unsigned value) {
  if (value == decimalPlaces_) return;
  decimalPlaces_ = value;
  RefreshEditText();
  update();
}

void TCustomNumEdit::SetDisplayFormat(const QString& value) {
  if (value == displayFormat_) return;
  displayFormat_ = value;
  update();
  RefreshEditText();
}

void TCustomNumEdit::SetZeroEmpty(bool value) {
  if (value == zeroEmpty_) return;
  zeroEmpty_ = value;
  RefreshEditText();
}

void TCustomNumEdit::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  if (formatOnEditing_) SetEditAlignment(value);
  update();
}

void TCustomNumEdit::SetBeepOnError(bool value) {
  if (value == beepOnError_) return;
  beepOnError_ = value;
  UpdatePopupSettings();
}

void TCustomNumEdit::SetFormatOnEditing(bool value) {
  if (value == formatOnEditing_) return;
  formatOnEditing_ = value;
  SetEditAlignment(value ? alignment_ : TAlignment::taLeftJustify);
  if (value && editing_) {
    RegroupEditText();
  } else if (editing_) {
    try {
      // RefreshEditText rebuilds from value_, so the typed text has to be read first or the digits
      // typed since the last reading would be lost.
      ReadValueFromText();
    } catch (const Exception&) {
      // the text stays as typed; the value keeps its last good reading
      return;
    }
    RefreshEditText();
  }
}

void TCustomNumEdit::Clear() { SetText(QString()); }

void TCustomNumEdit::Reset() {
  // The text is not read here, so whatever was typed since the last reading is dropped.
  RefreshEditText();
  if (DirectInput()) selectAll();
}

void TCustomNumEdit::SetEditText(const QString& s) { QLineEdit::setText(s); }

void TCustomNumEdit::RefreshEditText() { SetEditText(EditTextOf(value_, decimalPlaces_, zeroEmpty_)); }

bool TCustomNumEdit::AcceptsChar(QChar c) const {
  // A typed character replaces the selection, so the check starts there: with "23" selected in
  // "1234", start is 1 and length is 2.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? int(selectedText().size()) : 0;
  // The leading :: is needed because the member function hides the free function of the same name.
  return ::AcceptsChar(text(), start, length, c, decimalPlaces_, range_);
}

void TCustomNumEdit::ReadValueFromText() const { value_ = ValueOfText(text(), range_); }

void TCustomNumEdit::CheckRangeOnExit() const {
  if (!checkOnExit_) return;
  // Convert without clamping, as a clamped value could never be out of range. 150 in a range of 0
  // to 100 clamps to 100, differs from what was typed, and is refused with rangeMessage_ when
  // there is one.
  const double typed = TextToFloat(NormalizeNumberText(text()));
  if (!rangeMessage_.isEmpty() && ClampValue(typed, range_) != typed) throw ERangeError(rangeMessage_);
  CheckValueInRange(typed, range_, decimalPlaces_);
}

void TCustomNumEdit::RegroupEditText() {
  if (!formatOnEditing_) return;
  // Without the guard, the text set below would come back through Change and start regrouping
  // again.
  FlagScope guard(formatting_);
  const QString old = text();
  const int caret = hasSelectedText() ? selectionStart() : cursorPosition();
  // A lone minus is the start of a negative number and is left for the user to finish.
  if (old.isEmpty() || old == QLatin1String("-")) return;
  // Thousands are grouped only when the display format contains a comma.
  const TRegroupedText regrouped = RegroupText(old, caret, displayFormat_.contains(QLatin1Char(',')));
  SetEditText(regrouped.text);
  if (hasFocus()) setCursorPosition(qBound(0, regrouped.caret, int(regrouped.text.size())));
}

void TCustomNumEdit::Change() {
  if (formatting_) return;
  // Regrouping comes before the announcement, so listeners find the text already grouped.
  if (formatOnEditing_ && editing_) RegroupEditText();
  TCustomComboEdit::Change();
}

void TCustomNumEdit::Beep() const {
  if (beepOnError_) kit::Beep();
}

void TCustomNumEdit::DoPaste() {
  const QString saved = text();
  TCustomComboEdit::DoPaste();
  try {
    // The pasted result is judged as a whole, and one that does not convert is undone completely.
    // A number outside the range converts, so its text stays while value_ is clamped.
    ReadValueFromText();
  } catch (const Exception&) {
    SetEditText(saved);
    SelectAll();
    TakeFocus(Qt::OtherFocusReason);
    Beep();
  }
}

void TCustomNumEdit::keyPressEvent(QKeyEvent* e) {
  const QString typed = e->text();
  const bool plainChar = typed.size() == 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (plainChar && !PopupVisible() && !isReadOnly()) {
    const QChar c = typed[0];
    // Keys such as Backspace, Enter and Delete also carry a one-character text; these control
    // codes go on to the base.
    if (c.unicode() >= 32 && c.unicode() != 127) {
      const QChar mapped = MapTypedSeparator(c);
      // Starts as false so that a check that ends without an answer rejects the character.
      bool accepted = false;
      GuardEvent([&] { accepted = AcceptsChar(mapped); });
      if (!accepted) {
        Beep();
        e->accept();
        return;
      }
      if (mapped != c) {
        // The event still carries the original character, so the mapped one is inserted by hand
        // and the base never sees the key.
        if (RoomForInput() >= 1) insert(QString(mapped));
        e->accept();
        return;
      }
    }
  }
  // Noted before the base runs, since the base may close the pop-up with this same key.
  const bool escape = e->key() == Qt::Key_Escape && !PopupVisible();
  TCustomComboEdit::keyPressEvent(e);
  if (escape) GuardEvent([this] { Reset(); });  // the key still reaches the window's cancel button
}

void TCustomNumEdit::focusInEvent(QFocusEvent* e) {
  GuardEvent([this] {
    // editing_ is still set when the focus returns after a refused exit or a switch of windows;
    // the text must then stay as typed.
    if (!editing_) {
      editing_ = true;
      {
        FlagScope guard(formatting_);
        RefreshEditText();
      }
      if (formatOnEditing_) RegroupEditText();
    }
  });
  TCustomComboEdit::focusInEvent(e);
  update();
}

void TCustomNumEdit::focusOutEvent(QFocusEvent* e) {
  // Leaving the window or opening a menu is no exit from the field.
  if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) {
    TCustomComboEdit::focusOutEvent(e);
    return;
  }
  std::exception_ptr error;
  try {
    // The range check must come before the reading, which clamps silently and would hide a value
    // out of range.
    CheckRangeOnExit();
    ReadValueFromText();
  } catch (...) {
    error = std::current_exception();
  }
  TCustomComboEdit::focusOutEvent(e);
  if (error) {
    // The field keeps its text, selected, and the focus.
    SelectAll();
    RefuseExit(error, [this] { SelectAll(); });
    return;
  }
  GuardEvent([this] {
    editing_ = false;
    {
      FlagScope guard(formatting_);
      RefreshEditText();
    }
    // Brings the start of a long text back into view.
    setCursorPosition(0);
    update();
    if (OnExit) OnExit();
  });
}

void TCustomNumEdit::paintEvent(QPaintEvent* e) {
  GuardPaint("CustomNumEdit - Paint", [this, e] {
    // Tests editing_ and not the focus, so the typed text stays visible while another window is
    // active.
    if (editing_) {
      TCustomComboEdit::paintEvent(e);
      return;
    }
    QPainter painter(this);
    PaintCustomText(painter, UnfocusedText(), alignment_);
  });
}

void TCustomNumEdit::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::FontChange) update();
  TCustomComboEdit::changeEvent(e);
}
