/*
 * Checks the rules behind a numeric edit field: limiting values, turning text into numbers and
 * back, formatting by picture strings, and deciding whether a typed character may go in. These are
 * free functions that take a FormatSettings wherever separators matter, so no widget is needed and
 * two locales can be compared side by side. Normalizing comes first in reading: it trims the text
 * and drops thousands separators, and conversion then judges what remains.
 */
#include <gtest/gtest.h>

#include "foundation/FloatPicture.h"
#include "controls/NumEditRules.h"
#include "controls/RangeError.h"
#include "foundation/Exception.h"

namespace {

// Default settings: point for decimals, comma for thousands.
FormatSettings us() { return FormatSettings{}; }

// The two separators exchanged, which catches code that assumes the point is the decimal mark.
FormatSettings european() {
  FormatSettings fs;
  fs.DecimalSeparator = QLatin1Char(',');
  fs.ThousandSeparator = QLatin1Char('.');
  return fs;
}

}  // namespace

// When min is above max, a zero on one side means that side is open: {5, 0} raises 3 to 5 but lets
// 1000 through, and {0, -10} lowers -3 to -10.
TEST(NumEditClamp, BoundsByTheirRelation) {
  struct Case { double min, max, in, out; } cases[] = {
      {0, 0, -5, -5},        {0, 0, 1e9, 1e9},     // equal bounds: none applies
      {0, 100, 150, 100},    {0, 100, -1, 0},       {0, 100, 42, 42},
      {5, 0, 3, 5},          {5, 0, 1000, 1000},    // only the lower bound
      {0, -10, -3, -10},     {0, -10, -20, -20},    // only the upper bound
      {5, 2, 0, 0},          {5, 2, 9, 9},          // inverted, neither 0: no bound
  };
  for (const auto& c : cases) EXPECT_EQ(ClampValue(c.in, {c.min, c.max}), c.out) << c.min << ".." << c.max << " " << c.in;
}

TEST(NumEditClamp, RangeErrorShowsBoundsAtTheFieldsPlaces) {
  try {
    // Throws where ClampValue would return 100. The third argument sets the decimals used for the
    // bounds in the message.
    CheckValueInRange(150, {0, 100}, 2);
    FAIL() << "no error";
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), "Value must be between 0.00 and 100.00");
  }
  EXPECT_EQ(CheckValueInRange(50, {0, 100}, 2), 50);
  EXPECT_EQ(CheckValueInRange(-7, {0, 0}, 0), -7);
}

// Normalizing does not validate: "$5" passes through it unchanged and is refused only by the
// conversion. Empty text and a lone minus are completed with a zero, so a half-typed field still
// has a value.
TEST(NumEditText, NormalizeAndConvert) {
  struct Case { const char* in; const char* normalized; } cases[] = {
      {"", "0"}, {"-", "-0"}, {"  12 ", "12"}, {"1,234.50", "1234.50"}, {" - ", "-0"}, {"$5", "$5"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizeNumberText(c.in, us()), c.normalized) << c.in;
  EXPECT_EQ(NormalizeNumberText("1.234,5", european()), "1234,5");
  EXPECT_EQ(ValueOfText("1,234.50", {}, us()), 1234.5);
  EXPECT_EQ(ValueOfText("", {}, us()), 0);
  EXPECT_EQ(ValueOfText("-", {}, us()), 0);
  // An out-of-range number is silently clamped here, with no error raised.
  EXPECT_EQ(ValueOfText("150", {0, 100}, us()), 100);
  try {
    ValueOfText("$5", {}, us());
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'$5' is not a valid floating point value");
  }
  double v = 0;
  // "1e999" is well formed but too large for a double, and counts as a failure.
  for (const char* bad : {"1E", "1..2", "+", "1-", "E5", "1e999"}) EXPECT_FALSE(TryTextToFloat(bad, v, us())) << bad;
  for (const char* good : {".5", "-.5", "1.", "1e3", " 7 "}) EXPECT_TRUE(TryTextToFloat(good, v, us())) << good;
}

TEST(NumEditText, GroupThousandsKeepsSignFractionAndExponent) {
  EXPECT_EQ(GroupThousands("-1234567.891", true, us()), "-1,234,567.891");
  EXPECT_EQ(GroupThousands("123", true, us()), "123");
  EXPECT_EQ(GroupThousands("+1000", true, us()), "+1,000");
  // Only the integer part is grouped; exponent digits stay as they are.
  EXPECT_EQ(GroupThousands("1234e5", true, us()), "1,234e5");
  EXPECT_EQ(GroupThousands("1234567", false, us()), "1234567");
  // The caret stands at the end, position 8. Regrouping adds one comma to its left, so it moves to
  // 9 and stays behind the same digit.
  const TRegroupedText r = RegroupText("1,234567", 8, true, us());
  EXPECT_EQ(r.text, "1,234,567");
  EXPECT_EQ(r.caret, 9);
}

// Halves round away from zero, so -2.5 gives "-3". 1.005 gives "1.01" although the double lies
// slightly below it. -0.004 rounds to "0" without a minus, and is not blanked by zeroEmpty because
// the value itself is not zero. Trailing zeros and grouping are left out.
TEST(NumEditText, EditTextWhileFocused) {
  struct Case { double value; unsigned places; bool zeroEmpty; const char* text; } cases[] = {
      {0, 2, true, ""},          {0, 2, false, "0"},       {1234.567, 2, true, "1234.57"},
      {1234.5, 2, true, "1234.5"}, {1234.5, 0, true, "1235"}, {-0.004, 2, true, "0"},
      {1.005, 2, true, "1.01"},  {-2.5, 0, true, "-3"},    {0.25, 4, true, "0.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(EditTextOf(c.value, c.places, c.zeroEmpty, us()), c.text) << c.value;
  EXPECT_EQ(EditTextOf(1234.5, 2, true, european()), "1234,5");
}

// Sections are for positive, negative and zero values. The choice looks at the rounded result:
// 0.001 at two places uses the zero section and shows "none", and -0.4 at no places shows "0"
// without a minus. Digits beyond the placeholders are kept, as in 123456 under "0".
TEST(NumEditText, DisplayTextThroughThreeSectionPicture) {
  struct Case { const char* picture; double value; const char* text; } cases[] = {
      {"$,0;-$,0", 1234.567, "$1,235"},
      {"$,0;-$,0", -1234.4, "-$1,234"},
      {"$,0;-$,0", 0, "$0"},
      {"$,0.00;-$,0.00", 1234567.891, "$1,234,567.89"},
      {"$,0.00;($,0.00);'none'", -12.5, "($12.50)"},
      {"$,0.00;($,0.00);'none'", 0, "none"},
      {"$,0.00;($,0.00);'none'", 0.001, "none"},
      {"$,0.00;;'none'", -3, "-$3.00"},      // empty negative section: the positive one with a minus
      {",0.##", 1000, "1,000"},
      {",0.##", 0.5, "0.5"},
      {"#.##", 0.5, ".5"},
      {"0.000;-,0.000", -1234.5, "-1,234.500"},
      {",0.0000;-,0.0000", 0.12345, "0.1235"},
      {"0;-0", -0.4, "0"},
      {"000", 7, "007"},
      {"0", 123456, "123456"},
      {"0.00 'USD'", 3, "3.00 USD"},
      {"#,##0.00", 1234567.891, "1,234,567.89"},
      {"0.00", 0.005, "0.01"},
      {"#", 0, ""},
      {"0.00", 999.999, "1000.00"},
      {",0", 1e15, "1,000,000,000,000,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayTextOf(c.value, c.picture, us()), c.text) << c.picture << " " << c.value;
  EXPECT_EQ(DisplayTextOf(1234.5, "", us()), "1234.5");
  // Pictures are written with comma and point in every locale; the settings decide which
  // characters appear.
  EXPECT_EQ(DisplayTextOf(1234567.25, ",0.00", european()), "1.234.567,25");
}

TEST(NumEditText, CurrencyPictureFromLocale) {
  FormatSettings fs = us();
  EXPECT_EQ(CurrencyDisplayFormat(fs), "$,0.00;-$,0.00");
  EXPECT_EQ(DisplayTextOf(-1234.5, CurrencyDisplayFormat(fs), fs), "-$1,234.50");
  fs.CurrencyString = "kr.";
  fs.CurrencyFormat = 3;
  // The point in "kr." is quoted, since a bare one in a picture would be read as the decimal
  // point.
  EXPECT_EQ(CurrencyDisplayFormat(fs), ",0.00 kr'.';-,0.00 kr'.'");
  EXPECT_EQ(DisplayTextOf(5, CurrencyDisplayFormat(fs), fs), "5.00 kr.");
  // With this value the picture carries no currency text at all.
  fs.CurrencyFormat = 9;
  EXPECT_EQ(CurrencyDisplayFormat(fs), ",0.00;-,0.00");
}

// The character is judged by the text it would produce, with the selection replaced. With limits 0
// and 100 a lone "-" still reads as zero and is accepted, while "-5" falls below the minimum and
// is refused. "12" with "-" typed at position 1 would become "1-2", which is no number.
TEST(NumEditKeys, TypedTextStaysANumberWithinRangeAndDecimals) {
  struct Case {
    const char* text; int selStart; int selLength; char c; unsigned places; double min, max; bool accepted;
  } cases[] = {
      {"", 0, 0, '5', 2, 0, 0, true},
      {"", 0, 0, '-', 2, 0, 100, true},       // minus zero is not below 0
      {"-", 1, 0, '5', 2, 0, 100, false},     // -5 is
      {"-", 1, 0, '5', 2, 0, 0, true},
      {"", 0, 0, '-', 2, -10, 100, true},
      {"1.23", 4, 0, '4', 2, 0, 0, false},    // third decimal
      {"1.2", 3, 0, '4', 2, 0, 0, true},
      {"12", 2, 0, '.', 0, 0, 0, true},       // the point itself with no places
      {"12.", 3, 0, '5', 0, 0, 0, false},
      {"1.23", 0, 4, '9', 2, 0, 0, true},     // typing over the selection
      {"1.23", 1, 0, '.', 2, 0, 0, false},
      {"12", 2, 0, 'a', 2, 0, 0, false},
      {"12", 2, 0, '$', 2, 0, 0, false},
      {"12", 2, 0, 'E', 2, 0, 0, false},      // a bare exponent mark does not convert
      {"12", 1, 0, '-', 2, 0, 0, false},
      {"", 0, 0, '.', 2, 0, 0, true},
      {"1,234", 5, 0, '5', 2, 0, 0, true},    // grouped text still reads
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcceptsChar(c.text, c.selStart, c.selLength, QLatin1Char(c.c), c.places, {c.min, c.max}, us()), c.accepted)
        << "'" << c.text << "' + '" << c.c << "' at " << c.selStart;
  }
}

TEST(NumEditKeys, SeparatorKeysUnderBothLocales) {
  EXPECT_EQ(MapTypedSeparator('.', us()), '.');
  EXPECT_EQ(MapTypedSeparator(',', us()), ',');  // the thousands separator stays itself
  EXPECT_EQ(MapTypedSeparator('.', european()), '.');
  EXPECT_EQ(MapTypedSeparator(',', european()), ',');
  FormatSettings swiss;
  swiss.DecimalSeparator = '.';
  swiss.ThousandSeparator = '\'';
  // The comma is neither separator in these settings, so it is taken as the decimal point.
  EXPECT_EQ(MapTypedSeparator(',', swiss), '.');
  // Under "," decimals a typed "." is a thousands separator that normalizing drops.
  EXPECT_TRUE(AcceptsChar("12", 2, 0, '.', 2, {}, european()));
  EXPECT_EQ(ValueOfText("12.345,5", {}, european()), 12345.5);
  // Here the comma is the decimal mark, so "1,234" would have three places and is refused,
  // although under the other settings it reads as a grouped integer.
  EXPECT_FALSE(AcceptsChar("1,23", 4, 0, '4', 2, {}, european()));
}
