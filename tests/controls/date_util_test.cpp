/*
 * Tests date arithmetic, the widening of two-digit years, and the reading of dates from text by a
 * picture such as MM/DD/YYYY. Reading goes in two stages: the picture's letters say where the
 * parts stand in the text, and if that fails the numbers are read freely, in the picture's order.
 * The free reading also depends on process-wide format and locale settings, so tests that touch
 * them use a fixture that saves and restores them. Most checks are tables, where a new case is one
 * more line.
 */
#include "controls/DateUtil.h"

#include <gtest/gtest.h>

#include <QDate>
#include <limits>

#include "foundation/Exception.h"
#include "foundation/FormatSettings.h"

namespace {

// Every test starts from the US settings and leaves them as it found them.
class DateUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // formatSettings() and dateLocale() give access to shared objects, so copies are taken before
    // the first write. FarEast is not set here; a test that depends on it has to set it.
    savedFormat_ = formatSettings();
    savedLocale_ = kit::dateLocale();
    formatSettings().DateSeparator = QLatin1Char('/');
    formatSettings().ShortDateFormat = QStringLiteral("mm/dd/yyyy");
  }
  // Runs after a failed ASSERT as well, which a restore at the end of a test body would not.
  void TearDown() override {
    formatSettings() = savedFormat_;
    kit::dateLocale() = savedLocale_;
  }

 private:
  FormatSettings savedFormat_;
  kit::DateLocale savedLocale_;
};

// Gives a whole day. Times are added as fractions of a day, so + 0.5 is noon and + 0.75 is 18:00.
TDateTime ymd(int y, int m, int d) { return EncodeDate(y, m, d); }

TEST(DateCalendar, LeapYearsAndMonthLengths) {
  // Century years are leap years when they divide by 400: 2000 is one, 1900 and 2100 are not.
  EXPECT_FALSE(kit::IsLeapYear(1900));
  EXPECT_TRUE(kit::IsLeapYear(2000));
  EXPECT_TRUE(kit::IsLeapYear(2024));
  EXPECT_FALSE(kit::IsLeapYear(2100));
  EXPECT_FALSE(kit::IsLeapYear(2026));
  EXPECT_EQ(kit::DaysPerMonth(2024, 2), 29);
  EXPECT_EQ(kit::DaysPerMonth(2023, 2), 28);
  EXPECT_EQ(kit::DaysPerMonth(2023, 4), 30);
  EXPECT_EQ(kit::DaysPerMonth(2023, 12), 31);
  // The time part must not push the day on: 0.75 of 4 July is still the 4th.
  EXPECT_EQ(kit::ExtractDay(ymd(2026, 7, 4) + 0.75), 4);
}

struct ShiftCase {
  // The starting date, followed by the shift in days, months and years, and then the expected
  // date.
  int y, m, d;
  int days, months, years;
  int ey, em, ed;
};

class DateShift : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(DateShift, ShiftsAndKeepsTime) {
  const ShiftCase c = GetParam();
  const TDateTime time = EncodeTime(15, 30, 0, 0);
  const TDateTime result = kit::IncDate(ymd(c.y, c.m, c.d) + time, c.days, c.months, c.years);
  // The same time is added to both sides, so a shift that dropped or rounded the time would fail
  // here.
  EXPECT_DOUBLE_EQ(result, ymd(c.ey, c.em, c.ed) + time);
}

// A day that the target month does not have is cut to that month's last day and does not run over
// into the next. For 31 March 2024 and -13 months, one year and one month back is February 2023,
// so 31 becomes 28. With +13 months, 31 January 2024 becomes 28 February 2025 in the same way.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateShift,
    ::testing::Values(ShiftCase{2024, 1, 31, 0, 1, 0, 2024, 2, 29},     // leap February
                      ShiftCase{2023, 1, 31, 0, 1, 0, 2023, 2, 28},     // common February
                      ShiftCase{2024, 1, 31, 0, -1, 0, 2023, 12, 31},   // back across the year
                      ShiftCase{2024, 1, 31, 0, 13, 0, 2025, 2, 28},    // a year and a month
                      ShiftCase{2024, 3, 31, 0, -13, 0, 2023, 2, 28},   // negative remainder
                      ShiftCase{2024, 12, 15, 0, 1, 0, 2025, 1, 15},    // December + 1
                      ShiftCase{2024, 5, 31, 0, -24, 0, 2022, 5, 31},   // whole years of months
                      ShiftCase{2024, 2, 29, 0, 0, 1, 2025, 2, 28},     // leap day, one year on
                      ShiftCase{2024, 2, 29, 0, 0, 4, 2028, 2, 29},     // to the next leap year
                      ShiftCase{2024, 2, 29, 0, 0, -100, 1924, 2, 29},  // back a century
                      ShiftCase{2024, 1, 31, 1, 1, 0, 2024, 3, 1},      // clipped first, then days
                      ShiftCase{2024, 2, 28, 1, 0, 0, 2024, 2, 29},     // days across a leap month end
                      ShiftCase{2023, 12, 31, 1, 0, 0, 2024, 1, 1},
                      ShiftCase{2024, 3, 1, -1, 0, 0, 2024, 2, 29},
                      ShiftCase{2026, 6, 15, 0, 0, 0, 2026, 6, 15}));

// Both short forms cut the day just as IncDate does: 31 January plus a month is 28 February, and a
// leap day plus a year is 28 February too.
TEST(DateCalendar, IncMonthAndIncYearAreIncDate) {
  const TDateTime d = ymd(2026, 1, 31);
  EXPECT_DOUBLE_EQ(kit::IncMonth(d, 1), ymd(2026, 2, 28));
  EXPECT_DOUBLE_EQ(kit::IncYear(d, 1), ymd(2027, 1, 31));
  EXPECT_DOUBLE_EQ(kit::IncYear(ymd(2024, 2, 29), 1), ymd(2025, 2, 28));
}

// Dates run from year 1 to year 9999. A shift that leaves this range, or starts from a value that
// is no date, raises instead of returning a wrong day.
TEST(DateCalendar, ShiftOutOfYearRangeRaises) {
  EXPECT_THROW(kit::IncYear(ymd(9999, 6, 1), 1), EConvertError);
  EXPECT_THROW(kit::IncMonth(ymd(1, 1, 1), -1), EConvertError);
  EXPECT_THROW(kit::IncMonth(1e300, 1), EConvertError);
  EXPECT_THROW(kit::IncDate(std::numeric_limits<double>::quiet_NaN(), 1, 0, 0), EConvertError);
  // ExtractDay does not raise for a value that is no date. It answers 0, which is no day of a
  // month, so callers can test for it.
  EXPECT_EQ(kit::ExtractDay(1e300), 0);
}

struct ValidCase {
  int y, m, d;
  bool valid;
};

class ValidDateParts : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidDateParts, Checks) {
  const ValidCase c = GetParam();
  EXPECT_EQ(kit::IsValidDate(c.y, c.m, c.d), c.valid);
}

// Both ends of the year range are covered: 1 and 9999 pass, 0 and 10000 fail. A part that is too
// large is refused and not carried over, so 31 April does not become 1 May.
INSTANTIATE_TEST_SUITE_P(Cases, ValidDateParts,
                         ::testing::Values(ValidCase{2024, 2, 29, true}, ValidCase{2023, 2, 29, false},
                                           ValidCase{1900, 2, 29, false}, ValidCase{2000, 2, 29, true},
                                           ValidCase{2026, 4, 30, true}, ValidCase{2026, 4, 31, false},
                                           ValidCase{2026, 13, 1, false}, ValidCase{2026, 0, 1, false},
                                           ValidCase{2026, 1, 0, false}, ValidCase{0, 1, 1, false},
                                           ValidCase{1, 1, 1, true}, ValidCase{9999, 12, 31, true},
                                           ValidCase{10000, 1, 1, false}, ValidCase{-1, 1, 1, false}));

TEST(DateCalendar, ValidDateOfValues) {
  EXPECT_TRUE(kit::ValidDate(ymd(2026, 7, 4) + 0.5));
  EXPECT_TRUE(kit::ValidDate(NullDate));  // 12/30/1899 is a date like any other
  EXPECT_TRUE(kit::ValidDate(ymd(1, 1, 1)));
  EXPECT_TRUE(kit::ValidDate(ymd(9999, 12, 31)));
  // One day before the first date and one day after the last, so a limit that is off by one shows
  // up.
  EXPECT_FALSE(kit::ValidDate(ymd(1, 1, 1) - 1));
  EXPECT_FALSE(kit::ValidDate(ymd(9999, 12, 31) + 1));
  EXPECT_FALSE(kit::ValidDate(1e300));
  EXPECT_FALSE(kit::ValidDate(-1e300));
  // Comparisons with NaN are false, so a check that just asks "too small or too large?" would let
  // it through.
  EXPECT_FALSE(kit::ValidDate(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(kit::ValidDate(std::numeric_limits<double>::infinity()));
}

struct YearCase {
  // The current year is passed in, which keeps these cases independent of the clock.
  int year, current, expected;
};

class TwoDigitYear : public ::testing::TestWithParam<YearCase> {};

TEST_P(TwoDigitYear, FallsInWindow) {
  const YearCase c = GetParam();
  EXPECT_EQ(kit::ExpandYear(c.year, c.current), c.expected);
}

// Two-digit years fall into the hundred years from 60 before the current year to 39 after it. For
// 2026 that is 1966 to 2065, so 66 gives 1966 and 65 gives 2065; for 2000 it is 1940 to 2039.
// Values of 100 and more are taken as full years and stay as they are.
INSTANTIATE_TEST_SUITE_P(Cases, TwoDigitYear,
                         ::testing::Values(YearCase{66, 2026, 1966}, YearCase{99, 2026, 1999},
                                           YearCase{0, 2026, 2000}, YearCase{26, 2026, 2026},
                                           YearCase{65, 2026, 2065}, YearCase{65, 2027, 2065},
                                           YearCase{66, 2027, 2066},  // window moves with the clock
                                           YearCase{40, 2000, 1940}, YearCase{39, 2000, 2039},
                                           YearCase{100, 2026, 100}, YearCase{1999, 2026, 1999},
                                           YearCase{-1, 2026, -1}));  // unreadable stays unreadable

TEST(DateCalendar, ExpandYearUsesTheClock) {
  // The form with one argument takes its window from CurrentYear, so the two calls must agree
  // whatever year it is.
  EXPECT_EQ(kit::ExpandYear(5), kit::ExpandYear(5, kit::CurrentYear()));
  EXPECT_EQ(kit::CurrentYear(), QDate::currentDate().year());
}

struct OrderCase {
  const char* format;
  kit::TDateOrder order;
};

class DateOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(DateOrder, FirstLetterDecides) {
  EXPECT_EQ(kit::GetDateOrder(QString::fromLatin1(GetParam().format)), GetParam().order);
}

// The first day, month or year letter of the picture decides, in upper or lower case, and e counts
// as a year letter. Leading blanks are passed over. A picture without such a letter, like "hh:nn"
// or an empty one, falls back to day, month, year.
INSTANTIATE_TEST_SUITE_P(Cases, DateOrder,
                         ::testing::Values(OrderCase{"mm/dd/yyyy", kit::doMDY}, OrderCase{"dd.MM.yyyy", kit::doDMY},
                                           OrderCase{"yyyy-mm-dd", kit::doYMD}, OrderCase{"ee/mm/dd", kit::doYMD},
                                           OrderCase{"  M/d", kit::doMDY}, OrderCase{"", kit::doDMY},
                                           OrderCase{"///", kit::doDMY}, OrderCase{"hh:nn", kit::doDMY}));

struct ParseCase {
  const char* format;
  const char* text;
  bool ok;
  int y, m, d;  // y 0: this year
};

// DateUtilTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface. TestWithParam would bring in a second Test base.
class ParseByFormat : public DateUtilTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseByFormat, Reads) {
  const ParseCase c = GetParam();
  // A start value that no case expects, so a call that reports success without writing a date is
  // noticed.
  TDateTime date = -1;
  const bool ok = kit::InternalStrToDate(QString::fromLatin1(c.format), QString::fromLatin1(c.text), date);
  // Stops here on a mismatch, because the date means nothing when the reading failed.
  ASSERT_EQ(ok, c.ok) << c.text;
  if (ok) {
    // The current year is filled in when the test runs, so the table needs no fixed year for texts
    // without one.
    EXPECT_DOUBLE_EQ(date, ymd(c.y == 0 ? kit::CurrentYear() : c.y, c.m, c.d)) << c.text;
  }
}

// "7/4/2026" shows the two stages: under MM/DD/YYYY the month places hold "7/", which is no
// number, so the picture fails and the free reading takes 7, 4 and 2026 in the picture's order.
// The free reading is no way round the calendar: 2/30/2024 and month 13 fail in both stages. Text
// left over after the date, like the x in "7/4/2026x", makes it fail too, while a trailing blank
// or separator is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseByFormat,
    ::testing::Values(
        // Picture parse.
        ParseCase{"MM/DD/YYYY", "07/04/2026", true, 2026, 7, 4},
        ParseCase{"mm/dd/yyyy", "12/31/1999", true, 1999, 12, 31},
        ParseCase{"MM/DD/YYYY", "07/04/26", true, 2026, 7, 4},   // shorter text: two-digit year
        ParseCase{"MM/DD/YY", "07/04/70", true, 1970, 7, 4},
        ParseCase{"DD/MM/YYYY", "04/07/2026", true, 2026, 7, 4},
        ParseCase{"YYYY/MM/DD", "2026/07/04", true, 2026, 7, 4},
        ParseCase{"MM/DD/YYYY", "02/29/2024", true, 2024, 2, 29},
        ParseCase{"dd-mmm-yyyy", "15-Jan-2026", true, 2026, 1, 15},
        ParseCase{"dd-mmm-yyyy", "15-DEC-2026", true, 2026, 12, 15},
        // Free-form parse after the picture fails.
        ParseCase{"MM/DD/YYYY", "7/4/2026", true, 2026, 7, 4},
        ParseCase{"MM/DD/YYYY", "7/4/26", true, 2026, 7, 4},
        ParseCase{"MM/DD/YYYY", "7/4", true, 0, 7, 4},  // no year: this year
        ParseCase{"MM/DD/YYYY", "07/04", true, 0, 7, 4},  // empty picture year is not 1999
        ParseCase{"MM/DD/YYYY", " 7 / 4 / 2026", true, 2026, 7, 4},
        ParseCase{"MM/DD/YYYY", "7/4/2026/", true, 2026, 7, 4},
        ParseCase{"MM/DD/YYYY", "07/04/2026 ", true, 2026, 7, 4},  // longer than the picture
        ParseCase{"DD/MM/YYYY", "4/7/2026", true, 2026, 7, 4},
        ParseCase{"YYYY/MM/DD", "2026/7/4", true, 2026, 7, 4},
        // Failures.
        ParseCase{"MM/DD/YYYY", "7/4/2026x", false, 0, 0, 0},
        ParseCase{"MM/DD/YYYY", "13/1/2026", false, 0, 0, 0},
        ParseCase{"MM/DD/YYYY", "7-4-2026", false, 0, 0, 0},
        ParseCase{"MM/DD/YYYY", "12/31/99999", false, 0, 0, 0},
        ParseCase{"MM/DD/YYYY", "2/30/2024", false, 0, 0, 0},
        ParseCase{"MM/DD/YYYY", "7/4/", false, 0, 0, 0},
        ParseCase{"MM/DD/YYYY", "abc", false, 0, 0, 0},
        ParseCase{"MM/DD/YYYY", "07/04/    ", false, 0, 0, 0},  // blank year is not this century
        ParseCase{"MM/DD/YYYY", "07/04/____", false, 0, 0, 0},
        ParseCase{"dd-mmm-yyyy", "15-Foo-2026", false, 0, 0, 0}));

// ScanDate's free-form reading from a start position under the date settings.
struct ScanCase {
  const char* text;
  // Gives just the order of the parts; the separator and the era prefix come from the settings
  // below.
  const char* picture;
  // Positions count from 1: in "on: 7/4/2026" the 7 stands at 5.
  int start;
  char separator;
  // The short date format of the settings, which may differ from the picture. It decides whether
  // an era prefix or a trailing day name is expected.
  const char* shortFormat;
  bool farEast;
  bool ok;
  int y, m, d;  // y 0: this year
  int end;      // the position after the date; 0: not checked
};

class ScanDateCases : public DateUtilTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScanDateCases, Reads) {
  const ScanCase c = GetParam();
  // ScanDate reads these shared settings, so they have to be in place before the call. TearDown
  // puts back the earlier ones.
  formatSettings().DateSeparator = QLatin1Char(c.separator);
  formatSettings().ShortDateFormat = QString::fromLatin1(c.shortFormat);
  kit::dateLocale().FarEast = c.farEast;
  // pos goes in as the start and comes out just behind the date: "7/4" read from 1 ends at 4.
  int pos = c.start, y = 0, m = 0, d = 0;
  ASSERT_EQ(kit::ScanDate(QString::fromLatin1(c.text), QString::fromLatin1(c.picture), pos, y, m, d), c.ok) << c.text;
  // After a failed reading the position and the parts are not checked, so callers should not count
  // on them.
  if (!c.ok) return;
  EXPECT_EQ(y, c.y == 0 ? kit::CurrentYear() : c.y) << c.text;
  EXPECT_EQ(m, c.m) << c.text;
  EXPECT_EQ(d, c.d) << c.text;
  if (c.end) {
    EXPECT_EQ(pos, c.end) << c.text;
  }
}

// The last two cases differ in the Far East flag alone, so that flag decides whether " Sat" is
// passed over or spoils the reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanDateCases,
    ::testing::Values(
        // Two numbers mean this year, month and day in the picture's order (year first:
        // month, then day).
        ScanCase{"7/4", "mm/dd/yyyy", 1, '/', "mm/dd/yyyy", false, true, 0, 7, 4, 4},
        ScanCase{"4/7", "dd/mm/yyyy", 1, '/', "mm/dd/yyyy", false, true, 0, 7, 4, 0},
        ScanCase{"7/4", "yyyy/mm/dd", 1, '/', "mm/dd/yyyy", false, true, 0, 7, 4, 0},
        // The numbers are parted by the settings' date separator.
        ScanCase{"7-4-2026", "mm/dd/yyyy", 1, '-', "mm/dd/yyyy", false, true, 2026, 7, 4, 0},
        ScanCase{"7/4/2026", "mm/dd/yyyy", 1, '-', "mm/dd/yyyy", false, false, 0, 0, 0, 0},
        // From a position inside the text.
        ScanCase{"on: 7/4/2026", "mm/dd/yyyy", 5, '/', "mm/dd/yyyy", false, true, 2026, 7, 4, 0},
        // An era prefix of the short format is skipped.
        ScanCase{"AD 7/4/2026", "mm/dd/yyyy", 1, '/', "gg mm/dd/yyyy", false, true, 2026, 7, 4, 0},
        // The Far East settings ignore a trailing day name and time; others do not.
        ScanCase{"7/4/2026 Sat", "mm/dd/yyyy", 1, '/', "mm/dd/yyyy ddd", true, true, 2026, 7, 4, 0},
        ScanCase{"7/4/2026 Sat", "mm/dd/yyyy", 1, '/', "mm/dd/yyyy ddd", false, false, 0, 0, 0, 0}));

TEST(DateNames, MonthFromName) {
  // The second argument says how many characters to compare, and the comparison ignores case.
  // Short and long month names both match.
  EXPECT_EQ(kit::MonthFromName(QStringLiteral("Jan"), 3), 1);
  EXPECT_EQ(kit::MonthFromName(QStringLiteral("ju"), 2), 6);  // first match wins
  EXPECT_EQ(kit::MonthFromName(QStringLiteral("jul"), 3), 7);
  EXPECT_EQ(kit::MonthFromName(QStringLiteral("SEPTEMBER"), 9), 9);
  EXPECT_EQ(kit::MonthFromName(QStringLiteral("Janu"), 3), 1);  // only the length given counts
  // Eight characters are more than "January" has, so nothing matches. 0 stands for no month.
  EXPECT_EQ(kit::MonthFromName(QStringLiteral("Januaryx"), 8), 0);
  EXPECT_EQ(kit::MonthFromName(QStringLiteral("xyz"), 3), 0);
  // A length of 0 would fit the start of every name, so it has to give 0 and not January.
  EXPECT_EQ(kit::MonthFromName(QStringLiteral("Jan"), 0), 0);
}

struct MaskCase {
  const char* format;
  const char* text;
  char letter;
  // count is how many of the letters must stand together in the format. def is returned when the
  // format has no such run or the text is longer than the format; blank is returned when the
  // field's places are empty or cannot be read.
  int count, def, blank;
  int expected;
};

class ExtractMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(ExtractMaskTest, ReadsField) {
  const MaskCase c = GetParam();
  EXPECT_EQ(kit::ExtractMask(QString::fromLatin1(c.format), QString::fromLatin1(c.text), QLatin1Char(c.letter),
                             c.count, c.def, c.blank),
            c.expected);
}

// The pair def and blank lets a caller tell "not asked for" from "not filled in". A run of three m
// in MM/DD/YYYY gives def, 0, because the format has just two. The text "07/04" gives blank, -1,
// for the year and not the default 1999. With three m the field is read as a month name, so Jan
// gives 1 and Qqq gives blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractMaskTest,
    ::testing::Values(MaskCase{"MM/DD/YYYY", "07/04/2026", 'm', 1, 0, -1, 7},
                      MaskCase{"MM/DD/YYYY", "07/04/2026", 'd', 1, 1, -1, 4},
                      MaskCase{"MM/DD/YYYY", "07/04/2026", 'y', 1, 1999, -1, 2026},
                      MaskCase{"MM/DD/YYYY", "07/04/2026", 'm', 3, 0, -1, 0},     // no "MMM": default
                      MaskCase{"MM/DD/YYYY", " 7/ 4/2026", 'm', 1, 0, -1, 7},     // blanks dropped
                      MaskCase{"MM/DD/YYYY", "  /04/2026", 'm', 1, 0, -1, -1},    // all blank
                      MaskCase{"MM/DD/YYYY", "7/4/2026", 'm', 1, 0, -1, -1},      // "7/" is no number
                      MaskCase{"MM/DD/YYYY", "07/04/2026 ", 'm', 1, 0, -1, 0},    // longer: default
                      MaskCase{"MM/DD/YYYY", "07/04", 'y', 1, 1999, -1, -1},       // year beyond the text: blank
                      MaskCase{"MM/DD/YYYY", "07/04/2", 'y', 1, 1999, -1, 2},
                      MaskCase{"dd-mmm-yyyy", "15-Jan-2026", 'm', 3, 0, -1, 1},
                      MaskCase{"dd-mmm-yyyy", "15-Qqq-2026", 'm', 3, 0, -1, -1}));

TEST_F(DateUtilTest, StrToDateFmtRaisesWithMessage) {
  EXPECT_DOUBLE_EQ(kit::StrToDateFmt(QStringLiteral("MM/DD/YYYY"), QStringLiteral("07/04/2026")), ymd(2026, 7, 4));
  // An empty text is no error: it reads as NullDate, and just a text that cannot be read raises.
  EXPECT_DOUBLE_EQ(kit::StrToDateFmt(QStringLiteral("MM/DD/YYYY"), QString()), NullDate);
  try {
    kit::StrToDateFmt(QStringLiteral("MM/DD/YYYY"), QStringLiteral("abc"));
    // Reached when the call above did not raise, which would otherwise pass unnoticed.
    FAIL() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("''abc'' is not a valid date"));
  }
}

TEST_F(DateUtilTest, StrToDateFmtDefGivesWholeDaysOfDefault) {
  // The default carries a time of 18:00 on purpose, to show that the result is cut to the whole
  // day.
  const TDateTime def = ymd(2020, 5, 6) + 0.75;
  EXPECT_DOUBLE_EQ(kit::StrToDateFmtDef(QStringLiteral("MM/DD/YYYY"), QStringLiteral("abc"), def), ymd(2020, 5, 6));
  EXPECT_DOUBLE_EQ(kit::StrToDateFmtDef(QStringLiteral("MM/DD/YYYY"), QStringLiteral("7/4/2026"), def),
                   ymd(2026, 7, 4));
  // The default is for unreadable text. An empty text gives NullDate even though a default was
  // passed.
  EXPECT_DOUBLE_EQ(kit::StrToDateFmtDef(QStringLiteral("MM/DD/YYYY"), QString(), def), NullDate);
}

struct DefaultFormatCase {
  // Just the order of this format matters: "dd.mm.yyyy" still gives DD/MM/YYYY with slashes.
  const char* shortDateFormat;
  const char* four;
  const char* two;
  // The mask has a 9 for each digit, and the blank character passed in stands after the last
  // semicolon.
  const char* fourMask;
};

class DefaultFormats : public DateUtilTest, public ::testing::WithParamInterface<DefaultFormatCase> {};

TEST_P(DefaultFormats, FollowTheShortDateOrder) {
  const DefaultFormatCase c = GetParam();
  formatSettings().ShortDateFormat = QString::fromLatin1(c.shortDateFormat);
  EXPECT_EQ(kit::DefDateFormat(true), QString::fromLatin1(c.four));
  EXPECT_EQ(kit::DefDateFormat(false), QString::fromLatin1(c.two));
  EXPECT_EQ(kit::DefDateMask(QLatin1Char('_'), true), QString::fromLatin1(c.fourMask));
  // With two-digit years the three parts are equally wide, so the mask is the same for each order
  // and needs no column in the table.
  EXPECT_EQ(kit::DefDateMask(QLatin1Char(' '), false), QStringLiteral("!99/99/99;1; "));
}

// With the year first, the four nines move to the front of the mask. An empty short format gives
// day, month, year, as in the order table above.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultFormats,
                         ::testing::Values(DefaultFormatCase{"mm/dd/yyyy", "MM/DD/YYYY", "MM/DD/YY", "!99/99/9999;1;_"},
                                           DefaultFormatCase{"dd.mm.yyyy", "DD/MM/YYYY", "DD/MM/YY", "!99/99/9999;1;_"},
                                           DefaultFormatCase{"yyyy-mm-dd", "YYYY/MM/DD", "YY/MM/DD", "!9999/99/99;1;_"},
                                           DefaultFormatCase{"", "DD/MM/YYYY", "DD/MM/YY", "!99/99/9999;1;_"}));

TEST_F(DateUtilTest, DefaultFormatRoundTrip) {
  // What the date edit shows in its default format reads back to the same date.
  const TDateTime d = ymd(2026, 2, 28);
  const QString shown = FormatDateTime(kit::DefDateFormat(true), d);
  EXPECT_EQ(shown, QStringLiteral("02/28/2026"));
  EXPECT_DOUBLE_EQ(kit::StrToDateFmt(kit::DefDateFormat(true), shown), d);
  const QString shortShown = FormatDateTime(kit::DefDateFormat(false), d);
  EXPECT_EQ(shortShown, QStringLiteral("02/28/26"));
  // The two-digit text holds no century, so the way back goes through the year window. It works
  // for dates inside that window; 02/28/1926 would be shown as the same text and come back as
  // 2026.
  EXPECT_DOUBLE_EQ(kit::StrToDateFmt(kit::DefDateFormat(false), shortShown), d);
}

// Looks at the flag as it stands without a fixture, so a test that changes it has to restore it.
TEST(DateFlags, FourDigitYearDefaultFromShortFormat) {
  // The default short date format "mm/dd/yyyy" holds four year letters.
  EXPECT_TRUE(kit::DefaultFourDigitYear);
}

}  // namespace
