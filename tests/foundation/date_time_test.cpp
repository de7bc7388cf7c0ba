/*
 * Pins down TDateTime as a count of days with the time as a fraction, and the conversions between
 * that number, calendar parts and text. Impossible dates must raise EConvertError, or give false
 * from TryStrToDate.
 */
#include <gtest/gtest.h>

#include "foundation/DateTime.h"
#include "foundation/Exception.h"
#include "foundation/FormatSettings.h"

TEST(DateValue, DaysSinceDecember30_1899) {
  // Day 0 is 30 December 1899, so 31 December is 1 and 1 January 1900 is 2; earlier dates are
  // negative.
  struct Case { int y, m, d; double serial; } cases[] = {
      {1899, 12, 30, 0}, {1900, 1, 1, 2}, {2000, 2, 29, 36585}, {2026, 12, 12, 46368}, {1, 1, 1, -693593}};
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    int y, m, d;
    DecodeDate(c.serial, y, m, d);
    // Folding the parts into one number, such as 20000229, lets a single comparison cover all
    // three.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d);
  }
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 12)), 7);  // a Saturday
}

TEST(DateValue, TextInTheShortDateFormat) {
  EXPECT_EQ(DateToStr(EncodeDate(2024, 3, 4)), "03/04/2024");
  // Minutes are written nn, because mm stands for the month.
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", EncodeDate(2024, 3, 4) + EncodeTime(13, 5, 9, 7)),
            "2024-03-04 13:05:09.007");
  EXPECT_EQ(FormatDateTime("mmmm d, yyyy", EncodeDate(2024, 3, 4)), "March 4, 2024");
  EXPECT_EQ(StrToDate("3/4/2024"), EncodeDate(2024, 3, 4));
  EXPECT_EQ(StrToDate("03/04/0005"), EncodeDate(5, 3, 4));
  TDateTime d;
  for (const char* bad : {"", "13/01/2024", "02/30/2024", "1/2/3/4", "a/b/c", "-1/2/2024"})
    EXPECT_FALSE(TryStrToDate(bad, d)) << bad;
  EXPECT_THROW(StrToDate("x"), EConvertError);
}
