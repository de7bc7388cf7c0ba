#pragma once
// The month calendar's arithmetic: where the first of a month sits in the 7 x 7 grid,
// which day a cell shows, and the month and year steps with their clipped days.
#include <QString>

#include "controls/DateUtil.h"
#include "foundation/DateTime.h"

namespace kit {

// The day number shown in column 0 of the first day row: 1 minus the column of the 1st,
// between -5 and 1.
int MonthOffset(int year, int month, TDayOfWeekName startOfWeek);
// The day of a cell of rows 1 to 6, or 0 when the cell lies outside the month.
int CellDay(int year, int month, int offset, int column, int row);
// The cell (column, row) of a day.
void DayCell(int day, int offset, int& column, int& row);
// One month back or forward, the day clipped to the new month's length.
TDateTime PrevMonthDate(TDateTime date);
TDateTime NextMonthDate(TDateTime date);
// One year back or forward; 29 February becomes the 28th first.
TDateTime PrevYearDate(TDateTime date);
TDateTime NextYearDate(TDateTime date);
// "MMMM, YYYY": "July, 2026".
QString CalendarTitle(TDateTime date);

}  // namespace kit
