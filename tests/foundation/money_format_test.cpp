/*
 * Checks the money texts: digits grouped in threes, from text or from an integer, with an optional
 * dollar sign and padding. Text that is not a whole number gives an empty string, not an error.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "foundation/MoneyFormat.h"

TEST(MoneyFormat, GroupThousands) {
  // Outer spaces and a plus sign are dropped, and the minus is not counted as a digit: "-100000"
  // gives "-100,000", not "-,100,000".
  struct Case { const char* text; const char* expected; } cases[] = {
      {"1234567", "1,234,567"}, {" -1234567 ", "-1,234,567"}, {"+1234", "1,234"}, {"123", "123"},
      {"1000", "1,000"},        {"5", "5"},                   {"12a", ""},         {"a", ""},
      {"-", ""},                {"", ""},                     {"1-2", ""},         {"--1", ""},
      {"-100000", "-100,000"},  {"1.5", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GroupThousands(c.text), c.expected) << c.text;
}

TEST(MoneyFormat, IntegersWithCommasAndDollars) {
  struct Case { qint64 value; const char* commas; const char* dollars; } cases[] = {
      {0, "0", "$0"},         {999, "999", "$999"},           {1000, "1,000", "$1,000"},
      {1234, "1,234", "$1,234"}, {-1234, "-1,234", "$-1,234"}, {1234567, "1,234,567", "$1,234,567"},
      {-999, "-999", "$-999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatIntWithCommas(c.value), c.commas) << c.value;
    EXPECT_EQ(FormatDollars(c.value), c.dollars) << c.value;
  }
}

TEST(MoneyFormat, DollarSignStaysInFrontOfThePadding) {
  // The width covers the number with its commas but not the dollar sign: "1,234" has 5 characters,
  // so width 7 adds two spaces. A width that is too small cuts nothing.
  EXPECT_EQ(FormatDollarsPadded(1234, 7), "$  1,234");
  EXPECT_EQ(FormatDollarsPadded(1234, 5), "$1,234");
  EXPECT_EQ(FormatDollarsPadded(1234567, 3), "$1,234,567");
  EXPECT_EQ(FormatDollarsPadded(-5, 4), "$  -5");
}
