/*
 * Does the arithmetic of a month grid with columns from 0 and rows from 1, and steps dates by
 * month or year. MonthOffset gives the value CellDay and DayCell need to convert between cells and
 * days.
 */
#include "controls/CalendarRules.h"

#include "foundation/DateText.h"

namespace kit {

int MonthOffset(int year, int month, TDayOfWeekName startOfWeek) {
  const int w = DayOfWeek(EncodeDate(year, month, 1));  // 1 Sunday .. 7 Saturday
  const int offset = 2 - ((w - int(startOfWeek) + 7) % 7);
  // Keeps day 1 in row 1. With startOfWeek 0 and w 7 the offset would be 2, putting day 1 at
  // column -1; -5 puts it at column 6.
  return offset == 2 ? -5 : offset;
}

int CellDay(int year, int month, int offset, int column, int row) {
  const int day = offset + column + (row - 1) * 7;
  return day >= 1 && day <= DaysPerMonth(year, month) ? day : 0;
}

void DayCell(int day, int offset, int& column, int& row) {
  // Inverse of CellDay: day 31 at offset -5 gives 36, so column 1, row 6.
  column = (day - offset) % 7;
  row = (day - offset) / 7 + 1;
}

namespace {
// Caps the day at the month's length: 31 March steps back to 28 or 29 February.
TDateTime withDay(int year, int month, int day) { return EncodeDate(year, month, qMin(day, DaysPerMonth(year, month))); }
}  // namespace

TDateTime PrevMonthDate(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  int py, pm, pd;
  // The day before the 1st lies in the previous month, so January rolls into December of the year
  // before.
  DecodeDate(EncodeDate(y, m, 1) - 1, py, pm, pd);
  return withDay(py, pm, d);
}

TDateTime NextMonthDate(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  int ny, nm, nd;
  DecodeDate(EncodeDate(y, m, DaysPerMonth(y, m)) + 1, ny, nm, nd);
  return withDay(ny, nm, d);
}

// The program's one year step: 29 February gives 28 February.
TDateTime PrevYearDate(TDateTime date) { return AddYearsToDate(date, -1); }

TDateTime NextYearDate(TDateTime date) { return AddYearsToDate(date, 1); }

QString CalendarTitle(TDateTime date) {
  int y, m, d;
  DecodeDate(date, y, m, d);
  return dateLocale().LongMonthNames.value(m - 1) + QStringLiteral(", ") + QString::number(y).rightJustified(4, QLatin1Char('0'));
}

}  // namespace kit
