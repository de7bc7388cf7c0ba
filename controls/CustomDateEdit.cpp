/*
 * Edits a date as masked text: the text is the only store of the date, which GetDate parses
 * through dateFormat_ and SetDate writes back. ApplyDateMask derives the format and the input mask
 * together, so it reads the date first and rewrites it afterwards. The month calendar is either an
 * attached pop-up or a modal dialog, and a null popupCalendar_ is what selects the dialog. A
 * pop-up pick comes in through AcceptPopup and AcceptValue, a dialog pick through ButtonClick.
 * While formatting_ is set, Change announces nothing.
 */
#include "controls/CustomDateEdit.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "controls/EditButton.h"
#include "controls/EditMask.h"
#include "controls/MaskedCaret.h"
#include "foundation/EventGuard.h"
#include "controls/FlagScope.h"
#include "controls/PopupCalendar.h"
#include "controls/ResStr.h"
#include "controls/SelectDateDlg.h"
#include "foundation/FormatSettings.h"

namespace {

// "DEDITBMP": two glyphs (enabled, disabled) of a small calendar page.
QPixmap dateGlyphs() {
  QImage image(32, 15, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  for (int g = 0; g < 2; ++g) {
    const QColor ink = g == 0 ? QColor(0, 0, 0) : QColor(128, 128, 128);
    const int x = g * 16 + 1;
    p.fillRect(x, 1, 13, 12, Qt::white);
    p.fillRect(x, 1, 13, 3, g == 0 ? QColor(128, 0, 0) : QColor(160, 160, 160));
    p.setPen(ink);
    // The one-pixel outline reaches one pixel past the given width and height, so 12 by 11 frames
    // exactly the 13 by 12 area filled above.
    p.drawRect(x, 1, 12, 11);
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 4; ++col) p.drawPoint(x + 2 + col * 3, 6 + row * 2);
  }
  return QPixmap::fromImage(image);
}

}  // namespace

// popupColor_ must be set before SetCalendarStyle, which hands it to the new calendar. No input
// mask is set here; that waits for a call of ApplyDateMask, as TDateEdit makes in its constructor.
TCustomDateEdit::TCustomDateEdit(QWidget* parent) : TCustomComboEdit(parent) {
  dialogTitle_ = kit::ResStr(QStringLiteral("Select a Date"));
  popupColor_ = palette().color(QPalette::Button);
  SetDefaultNumGlyphs(2);
  UpdateFormat();
  SetCalendarStyle(TCalendarStyle::csPopup);
  SetGlyphKind(TGlyphKind::gkDefault);
  TMaskedCaret::Install(*this);
}

TCustomDateEdit::~TCustomDateEdit() {
  // Detach the calendar from the base before deleting it, so that the base is not left with a
  // pointer to a dead object.
  SetPopup(nullptr);
  delete popupCalendar_;
}

QPixmap TCustomDateEdit::DefaultBitmap() const {
  static const QPixmap glyphs = dateGlyphs();
  return glyphs;
}

bool TCustomDateEdit::FourDigitYear() const {
  switch (yearDigits_) {
    case TYearDigits::dyFour: return true;
    case TYearDigits::dyTwo: return false;
    default: return kit::DefaultFourDigitYear;
  }
}

// Ten characters is the longest format DefDateFormat builds, as in "MM/DD/YYYY".
void TCustomDateEdit::UpdateFormat() { dateFormat_ = kit::DefDateFormat(FourDigitYear()).left(10); }

bool TCustomDateEdit::TextIsEmpty() const {
  // displayText keeps the mask's blanks and separators, while text() drops the blanks. An
  // untouched field such as "  /  /    " therefore counts as empty.
  for (const QChar c : displayText())
    if (c != QLatin1Char(' ') && c != blanksChar_ && c != formatSettings().DateSeparator) return false;
  return true;
}

TDateTime TCustomDateEdit::GetDate() const {
  // The fallback serves both an empty field and a text that does not parse, so a half-typed date
  // also reads as today when defaultToday_ is set.
  const TDateTime fallback = defaultToday_ ? Date() : NullDate;
  if (TextIsEmpty()) return fallback;
  return kit::StrToDateFmtDef(dateFormat_, displayText(), fallback);
}

TDateTime TCustomDateEdit::StepBase() const {
  TDateTime date = NullDate;
  // InternalStrToDate reports success with NullDate for an empty string, so emptiness is tested
  // separately. Now() carries a time of day, which keyPressEvent cuts off with int().
  if (TextIsEmpty() || !kit::InternalStrToDate(dateFormat_, displayText(), date) || !kit::ValidDate(date)) return Now();
  return date;
}

void TCustomDateEdit::SetDate(TDateTime date) {
  if (!kit::ValidDate(date) || date == NullDate) date = defaultToday_ ? Date() : NullDate;
  const TDateTime before = GetDate();
  setText(date == NullDate ? QString() : FormatDateTime(dateFormat_, date));
  // setText clears Qt's modified flag, so it is set afterwards. Both sides are dates read from the
  // text, so rewriting the same day in another layout does not count as a change.
  setModified(GetDate() != before);
}

void TCustomDateEdit::ApplyDate(TDateTime date) {
  SetDate(date);
  SelectAll();
}

void TCustomDateEdit::ApplyDateMask() {
  // Read the date while dateFormat_ still describes the text; UpdateFormat may change the order of
  // day, month and year. A text that is no date is not carried over: the field ends up empty, or
  // with today under defaultToday_.
  const TDateTime date = GetDate();
  const QString oldFormat = dateFormat_;
  UpdateFormat();
  const QString mask = QtInputMask(kit::DefDateMask(blanksChar_, FourDigitYear()));
  // The format is compared as well because different formats can share a mask: MM/DD/YYYY and
  // DD/MM/YYYY both use 99/99/9999.
  if (inputMask() != mask || oldFormat != dateFormat_) {
    setInputMask(QString());
    setInputMask(mask);
  }
  SendCalendarSettings();
  SetDate(date);
}

void TCustomDateEdit::SetBlanksChar(QChar value) {
  // Folding control characters comes before the comparison, so setting a tab on a field that
  // already uses a space changes nothing.
  if (value.unicode() < 32) value = QLatin1Char(' ');
  if (value == blanksChar_) return;
  blanksChar_ = value;
  ApplyDateMask();
}

void TCustomDateEdit::SetYearDigits(TYearDigits value) {
  if (value == yearDigits_) return;
  yearDigits_ = value;
  ApplyDateMask();
}

void TCustomDateEdit::SetCalendarHints(const QStringList& value) {
  calendarHints_ = value.mid(0, 4);
  SendCalendarSettings();
}

void TCustomDateEdit::SetStartOfWeek(kit::TDayOfWeekName value) {
  if (value == startOfWeek_) return;
  startOfWeek_ = value;
  SendCalendarSettings();
}

void TCustomDateEdit::SetWeekends(TDaysOfWeek value) {
  if (value == weekends_) return;
  weekends_ = value;
  SendCalendarSettings();
}

void TCustomDateEdit::SetWeekendColor(const QColor& value) {
  if (value == weekendColor_) return;
  weekendColor_ = value;
  SendCalendarSettings();
}

// Passes all the calendar options in one call and does nothing in dialog style, where ButtonClick
// hands over the current values each time it opens the dialog. The setters can thus call it
// without checking the style.
void TCustomDateEdit::SendCalendarSettings() {
  if (popupCalendar_)
    popupCalendar_->SetOptions(startOfWeek_, weekends_, weekendColor_, calendarHints_, FourDigitYear());
}

TCalendarStyle TCustomDateEdit::CalendarStyle() const {
  return popupCalendar_ ? TCalendarStyle::csPopup : TCalendarStyle::csDialog;
}

TPopupCalendar* TCustomDateEdit::PopupCalendar() const { return popupCalendar_; }

void TCustomDateEdit::SetCalendarStyle(TCalendarStyle value) {
  if (value == CalendarStyle() && (value == TCalendarStyle::csDialog || popupCalendar_)) return;
  if (value == TCalendarStyle::csPopup) {
    // popupCalendar_ must be assigned before the colour and the settings are sent, since both
    // calls skip a null calendar.
    popupCalendar_ = new TPopupCalendar(this);
    popupCalendar_->setLayoutDirection(layoutDirection());
    SetPopup(popupCalendar_);
    SetPopupColor(popupColor_);
    SendCalendarSettings();
  } else {
    SetPopup(nullptr);
    delete popupCalendar_;
    popupCalendar_ = nullptr;
  }
}

QColor TCustomDateEdit::PopupColor() const {
  return popupCalendar_ ? popupCalendar_->palette().color(QPalette::Button) : popupColor_;
}

void TCustomDateEdit::SetPopupColor(const QColor& value) {
  // The colour is kept even without a calendar, so that a later switch to the pop-up style can
  // apply it.
  popupColor_ = value;
  if (popupCalendar_) {
    QPalette pal = popupCalendar_->palette();
    pal.setColor(QPalette::Button, value);
    pal.setColor(QPalette::Window, value);
    popupCalendar_->setPalette(pal);
  }
}

void TCustomDateEdit::SetPopupValue(const QVariant& value) {
  if (!popupCalendar_) return;
  // The argument only decides whether there is a date at all; the date shown is parsed from the
  // field's text, with today standing in for a text that does not parse.
  if (!value.isValid() || value.isNull() || TextIsEmpty()) {
    popupCalendar_->SetValue(QVariant());
    return;
  }
  popupCalendar_->SetValue(QVariant(kit::StrToDateFmtDef(dateFormat_, displayText(), Date())));
}

bool TCustomDateEdit::AcceptPopup(QVariant& value) {
  if (!OnAcceptDate) return true;
  TDateTime date = value.isValid() && !value.isNull() ? value.toDouble() : NullDate;
  bool accept = true;
  OnAcceptDate(date, accept);
  // The handler may have changed the date, so it is written back for AcceptValue. On refusal the
  // value stays as it was.
  if (accept) value = QVariant(date);
  return accept;
}

void TCustomDateEdit::AcceptValue(const QVariant& value) {
  {
    // The text the pick writes is announced once, below, however the pop-up's closing
    // went (an accept handler that lets events run may close it while it is accepted).
    FlagScope quiet(formatting_);
    SetDate(value.isValid() && !value.isNull() ? value.toDouble() : NullDate);
  }
  UpdatePopupVisible();
  // SetDate leaves the flag set only if the date changed, so picking the day already shown
  // announces nothing.
  if (isModified()) TCustomComboEdit::Change();
}

void TCustomDateEdit::Change() {
  if (!formatting_) TCustomComboEdit::Change();
}

void TCustomDateEdit::ButtonClick() {
  TCustomComboEdit::ButtonClick();
  // With a pop-up attached the base call above is all there is to do; the rest runs the modal
  // dialog.
  if (popupCalendar_ || (ReadOnly() && !ButtonAlwaysEnabled())) return;
  TDateTime date = GetDate();
  const bool picked = TSelectDateDlg::SelectDate(date, dialogTitle_, startOfWeek_, weekends_, weekendColor_, calendarHints_);
  TakeFocus(Qt::OtherFocusReason);
  if (!picked) return;
  bool accept = true;
  if (OnAcceptDate) OnAcceptDate(date, accept);
  if (!accept) return;
  SetDate(date);
  // The accept handler may have moved the focus elsewhere, hence the test before selecting.
  if (hasFocus()) SelectAll();
}

bool TCustomDateEdit::PopupKeyDown(QKeyEvent* e) {
  if (!popupCalendar_) return false;
  switch (e->key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      popupCalendar_->PopupKeyDown(e);
      return true;
    default: break;
  }
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  // The keypad's plus and minus also produce the text "+" and "-", so they must be caught before
  // the text test below to reach the calendar as key events.
  if (keypad && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus)) {
    popupCalendar_->PopupKeyDown(e);
    return true;
  }
  const QString t = e->text();
  if (t == QLatin1String("+") || t == QLatin1String("-") || t == QLatin1String("t") || t == QLatin1String("T")) {
    popupCalendar_->PopupKeyPress(t);
    return true;
  }
  return false;
}

void TCustomDateEdit::keyPressEvent(QKeyEvent* e) {
  if (!PopupVisible() && DirectInput() && !isReadOnly()) {
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    const bool shifts = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    bool taken = false;
    GuardEvent([&] {
      if (keypad && !shifts && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Minus)) {
        // int() drops the time that StepBase can bring along, so the step lands on a whole day:
        // 45000.6 with plus gives 45001.
        ApplyDate(int(StepBase()) + (e->key() == Qt::Key_Plus ? 1 : -1));
        taken = true;
      } else if (e->text() == QLatin1String("+") || e->text() == QLatin1String("-")) {
        taken = true;  // never typed into the date
      } else if (e->text() == QLatin1String("t") || e->text() == QLatin1String("T")) {
        ApplyDate(Date());
        taken = true;
      }
    });
    if (taken) {
      e->accept();
      return;
    }
  }
  TCustomComboEdit::keyPressEvent(e);
}

void TCustomDateEdit::focusOutEvent(QFocusEvent* e) {
  // Leaving the window or opening a menu is no exit from the field.
  if (!checkOnExit_ || e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason ||
      TextIsEmpty()) {
    TCustomComboEdit::focusOutEvent(e);
    if (OnExit) GuardEvent([this] { OnExit(); });
    return;
  }
  std::exception_ptr error;
  // The strict parser is used because GetDate would hide a bad text behind its fallback. A good
  // text is rewritten in full form without an announcement: "1 /5 /2024" becomes "01/05/2024"
  // under MM/DD/YYYY. An error is held until the base has handled the focus change, and OnExit is
  // then not called.
  try {
    FlagScope guard(formatting_);
    SetDate(kit::StrToDateFmt(dateFormat_, displayText()));
  } catch (...) {
    error = std::current_exception();
  }
  TCustomComboEdit::focusOutEvent(e);
  if (error) {
    // The field keeps its text and the focus.
    RefuseExit(error);
    return;
  }
  if (OnExit) GuardEvent([this] { OnExit(); });
}

void TCustomDateEdit::changeEvent(QEvent* e) {
  TCustomComboEdit::changeEvent(e);
  // The format and mask derive from formatSettings, so they are worked out again after the base
  // has handled the locale change.
  if (e->type() == QEvent::LocaleChange) GuardEvent([this] { ApplyDateMask(); });
}
