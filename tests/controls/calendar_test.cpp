/*
 * Checks the calendar from its date arithmetic up to the dialog that asks for a date. The first
 * tests call the free functions for month layout and date steps and need no application; the next
 * ones drive a TKitCalendar by setters, keys and clicks. The dialog test swaps the modal runner
 * for lambdas that work the dialog and return its result, so no event loop waits for a user. The
 * runner outlasts the test, which therefore puts the saved one back at its end.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "WidgetTestApp.h"
#include "controls/CalendarRules.h"
#include "controls/KitCalendar.h"
#include "controls/KitTimerSpeedButton.h"
#include "controls/ModalRunner.h"
#include "controls/SelectDateDlg.h"

using namespace kit;

TEST(KitCalendar, WhereTheFirstOfTheMonthSits) {
  const struct {
    int year, month;
    TDayOfWeekName start;
    int offset, column;
  } cases[] = {
      {2026, 6, Mon, 1, 0},   // June 2026 starts on a Monday
      {2026, 2, Mon, -5, 6},  // February 2026 starts on a Sunday: last column
      {2026, 2, Sun, 1, 0},   {2026, 7, Mon, -1, 2},  // July 2026 starts on a Wednesday
      {2026, 8, Sat, 1, 0},   {2026, 8, Sun, -5, 6},
  };
  for (const auto& c : cases) {
    // The offset is the day number that column 0 of row 1 would hold, so it is 1 minus the column
    // of the 1st: July 2026 with a Monday start has its 1st in column 2, which gives -1.
    const int offset = MonthOffset(c.year, c.month, c.start);
    EXPECT_EQ(offset, c.offset) << c.year << "-" << c.month;
    int column, row;
    DayCell(1, offset, column, row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(CellDay(c.year, c.month, offset, c.column, 1), 1);
  }
  // A cell's day is offset + column + 7 * (row - 1), and 0 when that falls outside the month:
  // column 5 of row 5 gives -5 + 5 + 28 = 28, while column 6 gives 29, which February 2026 lacks.
  EXPECT_EQ(CellDay(2026, 2, -5, 5, 1), 0);   // before the 1st
  EXPECT_EQ(CellDay(2026, 2, -5, 5, 5), 28);  // the last day
  EXPECT_EQ(CellDay(2026, 2, -5, 6, 5), 0);   // after it
}

TEST(KitCalendar, MonthAndYearStepsClipTheDay) {
  const struct {
    TDateTime (*step)(TDateTime);
    int y, m, d, ey, em, ed;
  } cases[] = {
      {NextMonthDate, 2024, 1, 31, 2024, 2, 29}, {NextMonthDate, 2025, 1, 31, 2025, 2, 28},
      {PrevMonthDate, 2024, 3, 31, 2024, 2, 29}, {PrevMonthDate, 2025, 3, 31, 2025, 2, 28},
      {NextMonthDate, 2025, 12, 15, 2026, 1, 15}, {PrevMonthDate, 2026, 1, 15, 2025, 12, 15},
      {NextYearDate, 2024, 2, 29, 2025, 2, 28},  {PrevYearDate, 2024, 2, 29, 2023, 2, 28},
      {NextYearDate, 2026, 7, 4, 2027, 7, 4},
  };
  for (const auto& c : cases) EXPECT_EQ(c.step(EncodeDate(c.y, c.m, c.d)), EncodeDate(c.ey, c.em, c.ed)) << c.y << c.m << c.d;
  EXPECT_EQ(CalendarTitle(EncodeDate(2026, 7, 4)), "July, 2026");
}

TEST(KitCalendar, ElementsOverTheirMaximumAreIgnored) {
  KIT_REQUIRE_WIDGETS();
  TKitCalendar calendar;
  int changes = 0;
  calendar.OnChange = [&] { ++changes; };
  calendar.SetCalendarDate(EncodeDate(2024, 1, 31));
  calendar.SetMonth(13);
  calendar.SetDay(32);
  calendar.SetDay(0);
  EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2024, 1, 31));
  // Only the first assignment counted: the refused month and days raise no event.
  EXPECT_EQ(changes, 1);
  calendar.SetMonth(2);  // the day is clipped
  EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2024, 2, 29));
  calendar.SetYear(2025);
  EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2025, 2, 28));
  EXPECT_FALSE(calendar.UseCurrentDate());
  calendar.SetMonth(2);  // unchanged: no event
  EXPECT_EQ(changes, 3);
}

TEST(KitCalendar, GridCellsAndKeys) {
  KIT_REQUIRE_WIDGETS();
  TKitCalendar calendar;
  calendar.SetCalendarDate(EncodeDate(2026, 6, 30));
  EXPECT_EQ(calendar.CellText(0, 0), "Mon");
  EXPECT_EQ(calendar.CellText(6, 0), "Sun");
  EXPECT_EQ(calendar.CellText(0, 1), "1");
  sendKey(&calendar, Qt::Key_Right);  // the last day: on to the 1st of July
  EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2026, 7, 1));
  // 1 July 2026 is a Wednesday, which is column 2 in a week that starts on Monday.
  EXPECT_EQ(calendar.SelectedColumn(), 2);
  sendKey(&calendar, Qt::Key_Minus, "-", Qt::KeypadModifier);
  EXPECT_EQ(calendar.CalendarDate(), EncodeDate(2026, 6, 30));
  sendKey(&calendar, Qt::Key_T, "t");
  EXPECT_EQ(calendar.CalendarDate(), Date());
  calendar.SetStartOfWeek(Sun);
  EXPECT_EQ(calendar.CellText(0, 0), "Sun");
  calendar.resize(210, 140);
  calendar.SetCalendarDate(EncodeDate(2026, 6, 10));
  const QRect cell = calendar.CellRect(1, 2);  // Sunday start: Monday 8 June
  clickWidget(&calendar, cell.center());
  EXPECT_EQ(calendar.Day(), 8);
  calendar.SetReadOnly(true);
  clickWidget(&calendar, calendar.CellRect(2, 2).center());
  EXPECT_EQ(calendar.Day(), 8);
}

TEST(SelectDateDlg, ConfirmsThePickedDateAndKeepsItOnCancel) {
  KIT_REQUIRE_WIDGETS();
  QString title;
  const auto saved = SetModalRunner([&](QDialog& d) {
    auto& dialog = static_cast<TSelectDateDlg&>(d);
    // Read before the keys move the calendar, so it still shows the month of the date passed in.
    title = dialog.Title()->text();
    EXPECT_EQ(dialog.windowTitle(), "Effective Date");
    EXPECT_EQ(dialog.Button(0)->toolTip(), "Back a year");
    EXPECT_EQ(dialog.Button(1)->toolTip(), "Previous Month");  // an empty hint keeps its own
    // From 4 July the keys lead to 4 August, 4 September and then 5 September, the date SelectDate
    // must hand back.
    sendKey(dialog.Calendar(), Qt::Key_PageDown);  // next month
    sendKey(&dialog, Qt::Key_Tab);                 // next month again
    sendKey(dialog.Calendar(), Qt::Key_Right);
    return int(QDialog::Accepted);
  });
  TDateTime date = EncodeDate(2026, 7, 4);
  EXPECT_TRUE(TSelectDateDlg::SelectDate(date, "Effective Date", Mon, DayBit(Sun), Qt::red, {"Back a year", ""}));
  EXPECT_EQ(title, "July, 2026");
  EXPECT_EQ(date, EncodeDate(2026, 9, 5));

  SetModalRunner([](QDialog& d) {
    sendKey(&d, Qt::Key_Escape);
    return d.result();
  });
  // The rejected result leaves date as the first call set it.
  EXPECT_FALSE(TSelectDateDlg::SelectDate(date, "", Mon, 0, Qt::red, {}));
  EXPECT_EQ(date, EncodeDate(2026, 9, 5));

  SetModalRunner([](QDialog& d) {
    auto& dialog = static_cast<TSelectDateDlg&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Select a Date");
    EXPECT_EQ(dialog.Calendar()->CalendarDate(), Date());  // no date: today
    dialog.OkButton()->click();
    return d.result();
  });
  date = NullDate;
  EXPECT_TRUE(TSelectDateDlg::SelectDate(date, "", Mon, 0, Qt::red, {}));
  EXPECT_EQ(date, Date());
  SetModalRunner(saved);
}
