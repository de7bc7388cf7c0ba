/*
 * Checks reading numbers from text, testing whether text is a number, writing fixed decimals, and
 * small yes/no choices. Blank text reads as zero, but other text that is no integer throws
 * EConvertError. The three number checks accept different sets of text, so one cannot replace
 * another.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "foundation/Exception.h"
#include "foundation/NumberText.h"

TEST(NumberText, StrToIntOrZero) {
  // A dollar sign marks hexadecimal: "$1F" is 1 * 16 + 15 = 31. The smallest int is written as a
  // subtraction because 2147483648 alone does not fit an int.
  struct Case { const char* text; int expected; } cases[] = {
      {"", 0}, {"   ", 0}, {" 42 ", 42}, {"-7", -7}, {"+7", 7}, {"$1F", 31}, {"-2147483648", -2147483647 - 1},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntOrZero(c.text), c.expected) << c.text;
  for (const char* bad : {"abc", "1.5", "2147483648", "12x", "-"}) EXPECT_THROW(StrToIntOrZero(bad), EConvertError) << bad;
  try {
    StrToIntOrZero(" abc ");
    FAIL();
  } catch (const EConvertError& e) {
    // The message quotes the text after trimming, without the spaces that were passed in.
    EXPECT_EQ(e.Message(), "'abc' is not a valid integer value");
  }
}

TEST(NumberText, IntegerAndNumberChecks) {
  // IsValidInteger takes a leading space and "0x10" but refuses a trailing space. IsIntegerText
  // wants just digits after an optional minus. IsNumberText also allows one decimal point, with or
  // without digits before it, but a point alone fails.
  struct Case { const char* text; bool validInteger, integerText, numberText; } cases[] = {
      {"123", true, true, true},    {"-123", true, true, true},  {"", false, false, false},
      {"-", false, false, false},   {"1-2", false, false, false}, {" 12", true, false, false},
      {"12 ", false, false, false}, {"1.5", false, false, true},  {"-1.5", false, false, true},
      {".5", false, false, true},   {"1.5.2", false, false, false}, {".", false, false, false},
      {"1,5", false, false, false}, {"0x10", true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidInteger(c.text), c.validInteger) << c.text;
    EXPECT_EQ(IsIntegerText(c.text), c.integerText) << c.text;
    EXPECT_EQ(IsNumberText(c.text), c.numberText) << c.text;
  }
}

TEST(NumberText, FloatToFixedKeepsSevenSignificantDigits) {
  // Seven significant digits come first, then the decimals: 123456.789 becomes 123456.8 and is
  // filled up to "123456.80". 12345678.9 has eight digits before the point, so it turns into
  // exponent form. A negative value that rounds to zero loses its minus.
  struct Case { double value; int decimals; const char* expected; } cases[] = {
      {1234.5678, 2, "1234.57"},   {123456.789, 2, "123456.80"}, {0.125, 2, "0.13"},  {-1.5, 0, "-2"},
      {0, 2, "0.00"},              {0.001, 2, "0.00"},           {-0.001, 2, "0.00"}, {100, 2, "100.00"},
      {0.05, 2, "0.05"},           {2.5, 0, "3"},                {-12.345, 1, "-12.3"}, {1234567, 0, "1234567"},
      {12345678.9, 2, "1.234568E7"},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatToFixed(c.value, c.decimals), c.expected) << c.value;
  // 1.005 is stored just below the half, so it does not round up.
  EXPECT_EQ(FloatToFixed2(1.005), "1.00");
  EXPECT_EQ(FloatToFixed2(1.0051), "1.01");
}

TEST(NumberText, ChoicesAndYes) {
  EXPECT_EQ(IIFStr(true, "a", "b"), "a");
  EXPECT_EQ(IIFStr(false, "a", "b"), "b");
  EXPECT_EQ(IIFInt(false, 1, 2), 2);
  EXPECT_EQ(BoolToYesNo(true), "Yes");
  EXPECT_EQ(BoolToYesNo(false), "No");
  // A leading space makes IsYes fail; only IsYesTrimmed ignores it.
  struct Case { const char* text; bool yes, yesTrimmed; } cases[] = {
      {"yes", true, true}, {"Y", true, true}, {" yes", false, true}, {"no", false, false}, {"", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsYes(c.text), c.yes) << c.text;
    EXPECT_EQ(IsYesTrimmed(c.text), c.yesTrimmed) << c.text;
  }
}
