/*
 * Shows one month as a grid and derives the selected cell from date_. Clicks and keys that move
 * the day end either in ChangeElement, which replaces one part of the date, or in SetCalendarDate,
 * which replaces it whole; both then run UpdateLayout and raise OnChange. UpdateLayout has to
 * follow a change of date_ or startOfWeek_, because painting and clicks rely on the stored
 * offset_, column_ and row_.
 */
#include "controls/KitCalendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/CalendarRules.h"
#include "foundation/EventGuard.h"

TKitCalendar::TKitCalendar(QWidget* parent) : QWidget(parent), date_(Date()) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  resize(187, 106);
  UpdateLayout();
}

int TKitCalendar::Year() const {
  int y, m, d;
  DecodeDate(date_, y, m, d);
  return y;
}
int TKitCalendar::Month() const {
  int y, m, d;
  DecodeDate(date_, y, m, d);
  return m;
}
int TKitCalendar::Day() const {
  int y, m, d;
  DecodeDate(date_, y, m, d);
  return d;
}

void TKitCalendar::Change() {
  if (OnChange) OnChange();
}

void TKitCalendar::SetCalendarDate(TDateTime value) {
  // Drops the time of day, so another time on the selected day is no change and raises no
  // OnChange.
  value = int(value);
  if (value == date_) return;
  date_ = value;
  UpdateLayout();
  Change();
}

// Element 1 is the year, 2 the month, any other the day. A new year or month cuts the day to the
// month's length, so EncodeDate gets a day that exists: 31 January with month 2 becomes 28 or 29
// February. A refused or unchanged value returns before useCurrentDate_ is cleared.
void TKitCalendar::ChangeElement(int element, int value) {
  if (value < 1) return;
  int y, m, d;
  DecodeDate(date_, y, m, d);
  switch (element) {
    case 1:
      if (value == y || value > 9999) return;
      y = value;
      d = qMin(d, kit::DaysPerMonth(y, m));
      break;
    case 2:
      if (value == m || value > 12) return;
      m = value;
      d = qMin(d, kit::DaysPerMonth(y, m));
      break;
    default:
      if (value == d || value > kit::DaysPerMonth(y, m)) return;
      d = value;
  }
  date_ = EncodeDate(y, m, d);
  useCurrentDate_ = false;
  UpdateLayout();
  Change();
}

void TKitCalendar::SetStartOfWeek(kit::TDayOfWeekName value) {
  if (value == startOfWeek_) return;
  startOfWeek_ = value;
  UpdateLayout();
}

void TKitCalendar::SetUseCurrentDate(bool value) {
  if (value == useCurrentDate_) return;
  useCurrentDate_ = value;
  // Switching on moves to today without raising OnChange; switching off keeps the date as it is.
  if (value) {
    date_ = Date();
    UpdateLayout();
  }
}

void TKitCalendar::SetWeekends(TDaysOfWeek value) {
  if (value == weekends_) return;
  weekends_ = value;
  UpdateLayout();
}

void TKitCalendar::SetWeekendColor(const QColor& value) {
  weekendColor_ = value;
  update();
}

void TKitCalendar::UpdateLayout() {
  offset_ = kit::MonthOffset(Year(), Month(), startOfWeek_);
  kit::DayCell(Day(), offset_, column_, row_);
  update();
}

QString TKitCalendar::CellText(int column, int row) const {
  // The column is shifted by the first day of the week and wrapped: with a first day numbered 1,
  // column 6 gives (1 + 6) % 7 = 0, Sunday.
  if (row == 0) return kit::dateLocale().ShortDayNames.value((int(startOfWeek_) + column) % 7);
  // A result of 0 means the cell lies outside the month and stays blank.
  const int day = kit::CellDay(Year(), Month(), offset_, column, row);
  return day ? QString::number(day) : QString();
}

QRect TKitCalendar::CellRect(int column, int row) const {
  // Whole pixels only: at 187 x 106 a cell is 26 x 15, which leaves 5 pixels at the right and 1 at
  // the bottom outside the grid.
  const int w = width() / 7, h = height() / 7;
  return QRect(column * w, row * h, w, h);
}

bool TKitCalendar::CellAt(const QPoint& pos, int& column, int& row) const {
  // The minimum of 1 prevents a division by zero in a widget under 7 pixels wide or high. The sign
  // of the position is tested separately below, since -3 / 26 is 0 and would pass for the first
  // column.
  const int w = qMax(1, width() / 7), h = qMax(1, height() / 7);
  column = pos.x() / w;
  row = pos.y() / h;
  return pos.x() >= 0 && pos.y() >= 0 && column < 7 && row < 7;
}

TDateTime TKitCalendar::kit_PrevMonth() const { return kit::PrevMonthDate(date_); }
TDateTime TKitCalendar::kit_NextMonth() const { return kit::NextMonthDate(date_); }
TDateTime TKitCalendar::kit_PrevYear() const { return kit::PrevYearDate(date_); }
TDateTime TKitCalendar::kit_NextYear() const { return kit::NextYearDate(date_); }

void TKitCalendar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.color(backgroundRole()));
  for (int row = 0; row < 7; ++row) {
    for (int column = 0; column < 7; ++column) {
      const QRect r = CellRect(column, row);
      const bool selected = row == row_ && column == column_ && row > 0;
      if (selected) p.fillRect(r, pal.color(QPalette::Highlight));
      // Uses the same shift as CellText, so the colour follows the weekday when the week starts on
      // another day; it applies to the day name too.
      const bool weekend = weekends_ & (1u << ((int(startOfWeek_) + column) % 7));
      QColor text = pal.color(QPalette::WindowText);
      if (selected)
        text = pal.color(QPalette::HighlightedText);
      else if (weekend)
        text = weekendColor_;
      p.setPen(text);
      p.drawText(r, Qt::AlignCenter, CellText(column, row));
      // Runs after the text, so an override paints over it.
      DrawCellExtra(p, column, row, r);
    }
  }
  // The line under the day names.
  p.setPen(pal.color(QPalette::Dark));
  const int y = CellRect(0, 1).top() - 1;
  p.drawLine(0, y, width(), y);
}

void TKitCalendar::mousePressEvent(QMouseEvent* e) {
  GuardEvent([&] {
    int column, row;
    // CellAt has to come before the row test, because it fills in row. Row 0 holds the day names
    // and can't be picked.
    if (e->button() != Qt::LeftButton || readOnly_ || !CellAt(e->position().toPoint(), column, row) || row < 1) return;
    const int day = kit::CellDay(Year(), Month(), offset_, column, row);
    if (day) SetDay(day);
  });
}

bool TKitCalendar::HandleKey(QKeyEvent* e) {
  // The keypad modifier isn't refused here, since minus and plus count only with it.
  if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) return false;
  const bool keypad = e->modifiers() & Qt::KeypadModifier;
  const int days = kit::DaysPerMonth(Year(), Month());
  switch (e->key()) {
    case Qt::Key_Left:
      // On the 1st, SetDay(0) would be ignored, so the whole date steps back instead and crosses
      // into the previous month. Key_Right does the same at the month's end.
      Day() > 1 ? SetDay(Day() - 1) : SetCalendarDate(date_ - 1);
      return true;
    case Qt::Key_Right:
      Day() < days ? SetDay(Day() + 1) : SetCalendarDate(date_ + 1);
      return true;
    case Qt::Key_Minus:
      if (!keypad) return false;
      Day() > 1 ? SetDay(Day() - 1) : SetCalendarDate(date_ - 1);
      return true;
    case Qt::Key_Plus:
      if (!keypad) return false;
      Day() < days ? SetDay(Day() + 1) : SetCalendarDate(date_ + 1);
      return true;
    case Qt::Key_Up:
      // Up and Down stay inside the month: on day 5 Up changes nothing, but the key still counts
      // as taken.
      if (Day() > 7) SetDay(Day() - 7);
      return true;
    case Qt::Key_Down:
      if (Day() + 7 <= days) SetDay(Day() + 7);
      return true;
    case Qt::Key_Home:
      SetDay(1);
      return true;
    case Qt::Key_End:
      SetDay(days);
      return true;
    default: return false;
  }
}

bool TKitCalendar::HandleChar(const QString& text) {
  if (text != QLatin1String("t") && text != QLatin1String("T")) return false;
  SetCalendarDate(Date());
  return true;
}

void TKitCalendar::keyPressEvent(QKeyEvent* e) {
  bool taken = false;
  GuardEvent([&] { taken = HandleKey(e) || HandleChar(e->text()); });
  // An untaken key goes to the base class, whose default handling ignores it and lets the parent
  // widget have it.
  if (taken)
    e->accept();
  else
    QWidget::keyPressEvent(e);
}
