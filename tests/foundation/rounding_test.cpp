/*
 * Checks rounding where halves go away from zero, to 32 and 64 bits, to a number of decimals, and
 * up to a multiple. Before rounding to an integer, the value is pushed slightly away from zero, so
 * values just short of a half count as halves. Results that do not fit throw ERoundingError
 * instead of wrapping round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "QStringPrinter.h"
#include "foundation/Rounding.h"

TEST(RoundHalfAway, HalvesGoAwayFromZeroAfterTheSmallNudge) {
  // The nudge is 0.0001: 2.4999 becomes 2.5 and gives 3, while 2.4998 becomes 2.4999 and gives 2.
  struct Case { double value; int expected; } cases[] = {
      {0.5, 1},      {1.5, 2},      {2.5, 3},   {-0.5, -1},    {-2.5, -3},   {2.4, 2},      {-2.4, -2},
      {2.49995, 3},  {2.4998, 2},   {-2.49995, -3}, {-2.4998, -2}, {0.0, 0},  {-0.0001, 0},  {1234.5, 1235},
      // The nudge lands these exactly on a half: they still go away from zero.
      {0.4999, 1},   {2.4999, 3},   {-2.4999, -3}, {4.4999, 5},  {-0.4999, -1},
      {2147483647.4, 2147483647}, {-2147483648.4, std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundHalfAway(c.value), c.expected) << c.value;
}

TEST(RoundHalfAway, ResultOutsideThe32BitRangeIsAnError) {
  // The limit applies to the rounded result: 2147483647.4 still fits, but 2147483647.5 rounds to
  // 2147483648, one too many. Infinity and NaN have no integer result and throw as well.
  for (double v : {2147483647.5, -2147483648.5, 3e9, -1e300, std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(RoundHalfAway(v), ERoundingError) << v;
  }
  try {
    RoundHalfAway(3e9);
    FAIL();
  } catch (const ERoundingError& e) {
    EXPECT_TRUE(e.Message().contains("3000000000")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("32 bits")) << e.Message().toStdString();
  }
}

TEST(RoundHalfAway64, SameRuleWithWideResult) {
  EXPECT_EQ(RoundHalfAway64(3e9 + 0.5), 3000000001LL);
  EXPECT_EQ(RoundHalfAway64(-3e9 - 0.5), -3000000001LL);
  EXPECT_EQ(RoundHalfAway64(2.4999), 3);
  EXPECT_EQ(RoundHalfAway64(-2.4), -2);
  // 1e19 lies above the largest signed 64-bit value, about 9.22e18.
  EXPECT_THROW(RoundHalfAway64(1e19), ERoundingError);
  EXPECT_THROW(RoundHalfAway64(std::nan("")), ERoundingError);
}

TEST(RoundToDecimals, RoundsAtTheGivenDecimal) {
  // 1.005 is stored just below the half but still gives 1.01 here, whereas FloatToFixed2 turns the
  // same value into "1.00". The two are not interchangeable.
  struct Case { double value; int n; double expected; } cases[] = {
      {1.005, 2, 1.01}, {1.004, 2, 1.0},   {-1.005, 2, -1.01}, {2.5, 0, 3.0},
      {123.456, 1, 123.5}, {0.125, 2, 0.13}, {25000000.125, 2, 25000000.13},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.n), c.expected) << c.value << " " << c.n;
  // 18 is the last usable count: 10^18 fits a signed 64-bit integer, 10^19 does not.
  EXPECT_DOUBLE_EQ(RoundToDecimals(0.5, 18), 0.5);
  EXPECT_THROW(RoundToDecimals(0.5, 19), ERoundingError);  // the scale would overflow
}

TEST(RoundUpToMultiple, SmallestMultipleNotBelowTheValue) {
  // The fraction counts: 1000.4 is above 1000 and goes up to 2000. A value already on a multiple
  // stays, as 200 and 0 do.
  struct Case { qint64 m; double value; qint64 expected; } cases[] = {
      {100, 250, 300}, {100, 200, 200}, {100, 0.5, 100}, {100, 0, 0}, {5, 11, 15}, {1000, 1000.4, 2000},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundUpToMultiple(c.m, c.value), c.expected) << c.m << " " << c.value;
  // Zero has no multiples to step through, so it is reported as an error rather than divided by.
  EXPECT_THROW(RoundUpToMultiple(0, 10), ERoundingError);
}
