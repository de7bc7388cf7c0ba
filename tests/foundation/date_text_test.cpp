/*
 * Checks the date helpers on typed text, on dates as a table stores them, and on TDateTime values.
 * Most tests walk a table of cases and print the input of a row that fails. Expected values are
 * built with EncodeDate, so a result is compared as a day number, or as text where the printed
 * date is what matters. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "foundation/DateText.h"
#include "foundation/DateTime.h"

TEST(DateText, EmptyAndValidDates) {
  // Empty and valid are separate answers: zeros or blanks between the slashes are empty but not
  // valid, while 02/30/2024 and abc are neither.
  struct Case { const char* text; bool empty, valid; } cases[] = {
      {"00/00/0000", true, false}, {"", true, false},          {"  /  /    ", true, false},
      {"02/29/2024", false, true}, {"02/30/2024", false, false}, {"abc", false, false},
      {"3/4/2005", false, true},   {"00/00/0001", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsEmptyDate(c.text), c.empty) << c.text;
    EXPECT_EQ(IsValidDate(c.text), c.valid) << c.text;
  }
}

TEST(DateText, PartsAndStoredDates) {
  QString month, day, year;
  SplitDateParts("03/04/2005", month, day, year);
  EXPECT_EQ(month, "03");
  EXPECT_EQ(day, "04");
  EXPECT_EQ(year, "2005");
  EXPECT_EQ(DateSeparatorSet(), TCharSet{QLatin1Char('/')});

  // The first eight characters are read as year, month and day and anything after them is ignored;
  // seven characters give an empty text.
  EXPECT_EQ(DbfDateToText("20240304"), "03/04/2024");
  EXPECT_EQ(DbfDateToText("20240304xx"), "03/04/2024");
  EXPECT_EQ(DbfDateToText("2024030"), "");
}

TEST(DateText, AddYearsKeepsDayAndMonth) {
  EXPECT_EQ(AddYearsToDate(EncodeDate(2024, 3, 4), 2), EncodeDate(2026, 3, 4));
  EXPECT_EQ(AddYearsToDate(EncodeDate(2024, 3, 4), -1), EncodeDate(2023, 3, 4));
  EXPECT_EQ(AddYearsToDate(EncodeDate(2024, 2, 29), 4), EncodeDate(2028, 2, 29));
  // No 29 February that year: 28 February, forward and back, the time of day kept.
  EXPECT_EQ(AddYearsToDate(EncodeDate(2024, 2, 29), 1), EncodeDate(2025, 2, 28));
  EXPECT_EQ(AddYearsToDate(EncodeDate(2028, 2, 29), -1), EncodeDate(2027, 2, 28));
  EXPECT_EQ(AddYearsToDate(EncodeDate(2028, 2, 29) + 0.25, 1), EncodeDate(2029, 2, 28) + 0.25);
  // A year outside the calendar: the date unchanged, nothing raised.
  EXPECT_EQ(AddYearsToDate(EncodeDate(9999, 2, 28), 1), EncodeDate(9999, 2, 28));
  const TDateTime noon = EncodeDate(2024, 3, 4) + 0.5;
  EXPECT_EQ(AddYearsToDate(noon, 1), EncodeDate(2025, 3, 4) + 0.5);
}

TEST(DateText, FixTwoDigitYear) {
  // The century turns at 40: year 39 becomes 2039 and year 40 becomes 1940. The rows for 1850,
  // 1900, 2024 and NullDate must come back unchanged.
  struct Case { TDateTime date; TDateTime expected; } cases[] = {
      {EncodeDate(5, 3, 4), EncodeDate(2005, 3, 4)},   {EncodeDate(99, 3, 4), EncodeDate(1999, 3, 4)},
      {EncodeDate(39, 1, 1), EncodeDate(2039, 1, 1)},  {EncodeDate(40, 12, 31), EncodeDate(1940, 12, 31)},
      {EncodeDate(2024, 3, 4), EncodeDate(2024, 3, 4)}, {EncodeDate(1900, 1, 1), EncodeDate(1900, 1, 1)},
      {NullDate, NullDate},                            {EncodeDate(1850, 6, 1), EncodeDate(1850, 6, 1)},
      {EncodeDate(96, 2, 29), EncodeDate(1996, 2, 29)},
  };
  for (const auto& c : cases) {
    // FixTwoDigitYear changes its argument in place, so it gets a copy and c.date still holds the
    // input for the failure message.
    TDateTime d = c.date;
    FixTwoDigitYear(d);
    EXPECT_EQ(DateToStr(d), DateToStr(c.expected)) << DateToStr(c.date).toStdString();
  }
  // StrToDate takes 0005 literally as the year 5, which FixTwoDigitYear then moves to 2005.
  TDateTime typed = StrToDate("3/4/0005");
  FixTwoDigitYear(typed);
  EXPECT_EQ(DateToStr(typed), "03/04/2005");
}
