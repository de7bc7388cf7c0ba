/*
 * Shows a month calendar under a title bar with step buttons and offers the chosen date through
 * GetValue. The buttons and the page keys step the calendar, whose change callback rewrites the
 * title; releasing the mouse on a day ends the pop-up through CloseUp(true). The window does not
 * take the focus, so key presses have to be handed in through PopupKeyDown and PopupKeyPress. Call
 * SetOptions before SetValue when the value is a text, since the year format used to read it is
 * set there.
 */
#include "controls/PopupCalendar.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

#include "controls/CalendarGlyphs.h"
#include "controls/CalendarRules.h"
#include "foundation/EventGuard.h"
#include "controls/KitTimerSpeedButton.h"
#include "controls/LocCalendar.h"
#include "foundation/FormatSettings.h"

TPopupCalendar::TPopupCalendar(QWidget* editor) : TPopupWindow(editor), fourDigitYear_(kit::DefaultFourDigitYear) {
  resize(187, 124);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  auto* titlePanel = new QWidget(this);
  titlePanel->setGeometry(2, 2, width() - 4, 18);
  const int tw = titlePanel->width();
  const int steps[4] = {-2, -1, 1, 2};
  const int xs[4] = {-1, 12, tw - 26, tw - 13};
  const char* hints[4] = {"Previous Year", "Previous Month", "Next Month", "Next Year"};
  for (int i = 0; i < 4; ++i) {
    buttons_[i] = new TKitTimerSpeedButton(titlePanel);
    buttons_[i]->setGeometry(xs[i] + 1, 1, 14, 14);
    buttons_[i]->SetGlyph(kit::CalendarNavGlyph(steps[i]));
    buttons_[i]->setToolTip(QString::fromLatin1(hints[i]));
  }
  title_ = new QLabel(titlePanel);
  // With a panel 183 wide the title gets 183 - 58 = 125 pixels, from x 29 to just before 154,
  // clear of the buttons on both sides.
  title_->setGeometry(29, 1, tw - 58, 14);
  title_->setAlignment(Qt::AlignCenter);
  title_->installEventFilter(this);
  calendar_ = new TLocCalendar(this);
  calendar_->setGeometry(2, 20, width() - 4, height() - 22);
  calendar_->OnChange = [this] { UpdateTitle(); };
  calendar_->OnDayReleased = [this] { CloseUp(true); };
  buttons_[0]->OnClick = [this] { calendar_->PrevYear(); };
  buttons_[1]->OnClick = [this] { calendar_->PrevMonth(); };
  buttons_[2]->OnClick = [this] { calendar_->NextMonth(); };
  buttons_[3]->OnClick = [this] { calendar_->NextYear(); };
  UpdateTitle();
}

void TPopupCalendar::UpdateTitle() { title_->setText(kit::CalendarTitle(calendar_->CalendarDate())); }

QVariant TPopupCalendar::GetValue() const { return QVariant(calendar_->CalendarDate()); }

// Starts from today and replaces it only with a usable date, so the calendar is not given NullDate
// from here.
void TPopupCalendar::SetValue(const QVariant& value) {
  TDateTime date = Date();
  if (value.isValid() && !value.isNull()) {
    if (value.typeId() == QMetaType::Double) {
      if (kit::ValidDate(value.toDouble()) && value.toDouble() != NullDate) date = value.toDouble();
    } else {
      QString text = value.toString();
      // A text may hold nothing but its separators: with "/" as the separator, "  /  /  " trims to
      // nothing here and today stays.
      text.remove(formatSettings().DateSeparator);
      if (!text.trimmed().isEmpty())
        date = kit::StrToDateFmtDef(kit::DefDateFormat(fourDigitYear_), value.toString(), Date());
      if (date == NullDate) date = Date();
    }
  }
  calendar_->SetCalendarDate(date);
  UpdateTitle();
}

void TPopupCalendar::SetOptions(kit::TDayOfWeekName startOfWeek, TDaysOfWeek weekends, const QColor& weekendColor,
                                const QStringList& hints, bool fourDigitYear) {
  calendar_->SetStartOfWeek(startOfWeek);
  calendar_->SetWeekends(weekends);
  calendar_->SetWeekendColor(weekendColor);
  for (int i = 0; i < 4 && i < hints.size(); ++i)
    if (!hints.at(i).isEmpty()) buttons_[i]->setToolTip(hints.at(i));
  fourDigitYear_ = fourDigitYear;
}

bool TPopupCalendar::PopupKeyDown(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  if (e->key() == Qt::Key_PageUp) {
    ctrl ? calendar_->PrevYear() : calendar_->PrevMonth();
    return true;
  }
  if (e->key() == Qt::Key_PageDown) {
    ctrl ? calendar_->NextYear() : calendar_->NextMonth();
    return true;
  }
  // The page keys are dealt with above, so the calendar does not get them from here.
  return calendar_->HandleKey(e);
}

bool TPopupCalendar::PopupKeyPress(const QString& text) { return calendar_->HandleChar(text); }

// Only a release on a day closes this pop-up (the calendar reports it).
void TPopupCalendar::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

// A double-click on the title goes back to today and leaves the pop-up open; returning true keeps
// the event from the label itself.
bool TPopupCalendar::eventFilter(QObject* watched, QEvent* e) {
  if (watched == title_ && e->type() == QEvent::MouseButtonDblClick) {
    GuardEvent([this] { calendar_->SetCalendarDate(Date()); });
    return true;
  }
  return TPopupWindow::eventFilter(watched, e);
}
