/*
 * Runs the text helpers over small tables of cases: padding, fixed-size fields, trimming,
 * replacing, cutting at a delimiter and filtering by character set. Where two helpers do the same
 * job with their arguments in another order, one row checks both, so they cannot drift apart. The
 * character set test changes the decimal separator in the shared format settings and must put it
 * back for the tests that run after it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "QStringPrinter.h"
#include "foundation/CharSet.h"
#include "foundation/FormatSettings.h"
#include "foundation/StringUtils.h"

// The width is a minimum: "ABC" padded to 2 stays "ABC" and is not cut. Zero and negative counts
// of spaces give empty text.
TEST(StringUtils, Padding) {
  EXPECT_EQ(Spaces(3), "   ");
  EXPECT_EQ(Spaces(0), "");
  EXPECT_EQ(Spaces(-2), "");
  struct Case { int width; const char* text; const char* right; const char* left; } cases[] = {
      {5, "AB", "AB   ", "   AB"}, {2, "ABC", "ABC", "ABC"}, {3, "ABC", "ABC", "ABC"}, {2, "", "  ", "  "}, {0, "A", "A", "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PadRight(c.width, c.text), c.right) << c.text << " " << c.width;
    EXPECT_EQ(PadRightBlanks(c.text, c.width), c.right);
    EXPECT_EQ(PadLeft(c.width, c.text), c.left);
    EXPECT_EQ(PadLeftBlanks(c.text, c.width), c.left);
  }
  EXPECT_EQ(PadRightWithChar("7", 4, QLatin1Char('0')), "7000");
}

TEST(StringUtils, BlankPaddedFieldNeverWritesPastItsSize) {
  struct Case { const char* text; const char* field; } cases[] = {
      {"ABC", "ABC   "}, {"ABCDEFGHI", "ABCDEF"}, {"", "      "}, {"ABCDEF", "ABCDEF"},
  };
  for (const auto& c : cases) {
    char buffer[8];
    // Filling the buffer with a marker makes a write past the field show up in bytes 6 and 7, a
    // terminating zero included.
    std::memset(buffer, '#', sizeof buffer);
    CopyToBlankPaddedField(buffer, 6, c.text);
    // The field has no terminator, so its length must be given.
    EXPECT_EQ(std::string(buffer, 6), c.field) << c.text;
    EXPECT_EQ(buffer[6], '#') << "guard byte overwritten for " << c.text;
    EXPECT_EQ(buffer[7], '#');
  }
  char one[2] = {'#', '#'};
  // The size counts bytes of the encoded field: this text has three characters in five UTF-8
  // bytes, and its first one fills the field as a single byte.
  CopyToBlankPaddedField(one, 1, QString::fromUtf8("\xc3\xa9t\xc3\xa9"));
  EXPECT_EQ(static_cast<unsigned char>(one[0]), 0xE9);  // Windows-1252
  EXPECT_EQ(one[1], '#');
}

TEST(StringUtils, Trimming) {
  // Only spaces count as blanks here: trimming from the right stops at the tab, and the space
  // before the tab stays too.
  EXPECT_EQ(TrimBlanks("  a b \t "), "a b \t");
  EXPECT_EQ(TrimBlanks("\ta "), "\ta");
  EXPECT_EQ(TrimTrailingBlanks("  a  "), "  a");
  // Outer blanks go first, then a single minus, so one of the two is left.
  EXPECT_EQ(TrimTrailingMinus(" 12-- "), "12-");
  EXPECT_EQ(TrimTrailingMinus("12"), "12");
  EXPECT_EQ(CapitalizeFirst("hELLO wORLD"), "Hello world");
  EXPECT_EQ(CapitalizeFirst(""), "");
  EXPECT_EQ(CapitalizeFirst(QString::fromUtf8("\xc3\x89TE")), QString::fromUtf8("\xc3\x89te"));
}

// Matches are taken from the left without overlapping, so "aaa" with "aa" replaced gives "ba".
// Inserted text is not searched again, or replacing "-" by "--" would not end. An empty search
// text changes nothing.
TEST(StringUtils, ReplaceAllInBothArgumentOrders) {
  struct Case { const char* text; const char* oldText; const char* newText; const char* expected; } cases[] = {
      {"a-b-c", "-", "--", "a--b--c"}, {"aaa", "aa", "b", "ba"}, {"abc", "", "x", "abc"}, {"abc", "x", "y", "abc"},
      {"a.b", ".", "", "ab"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceAll(c.text, c.oldText, c.newText), c.expected) << c.text;
    EXPECT_EQ(ReplaceAllIn(c.newText, c.oldText, c.text), c.expected) << c.text;
  }
}

// The cut is made at the first delimiter. The two families differ when there is none: the plain
// ones return the whole text, the OrEmpty ones an empty text.
TEST(StringUtils, TextAroundADelimiter) {
  struct Case { const char* text; const char* delimiter; const char* after, *afterOrEmpty, *before, *beforeOrEmpty; } cases[] = {
      {"key=value=x", "=", "value=x", "value=x", "key", "key"},
      {"novalue", "=", "novalue", "", "novalue", ""},
      {"a::b", "::", "b", "b", "a", "a"},
      {"=v", "=", "v", "v", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextAfter(c.text, c.delimiter), c.after) << c.text;
    EXPECT_EQ(TextAfterOrEmpty(c.text, c.delimiter), c.afterOrEmpty) << c.text;
    EXPECT_EQ(TextBefore(c.text, c.delimiter), c.before) << c.text;
    EXPECT_EQ(TextBeforeOrEmpty(c.text, c.delimiter), c.beforeOrEmpty) << c.text;
  }
  EXPECT_TRUE(EndsWithChar("abc\\", QLatin1Char('\\')));
  EXPECT_FALSE(EndsWithChar("", QLatin1Char('\\')));
  EXPECT_EQ(EnsureSuffix("c:\\data", "\\"), "c:\\data\\");
  EXPECT_EQ(EnsureSuffix("c:\\data\\", "\\"), "c:\\data\\");
  EXPECT_EQ(EnsureSuffix("report", ".pdf"), "report.pdf");
}

TEST(StringUtils, PCharTextBefore) {
  auto before = PCharTextBefore("name=value", "=");
  ASSERT_TRUE(before);
  EXPECT_STREQ(before.get(), "name");
  auto atStart = PCharTextBefore("=value", "=");
  ASSERT_TRUE(atStart);
  EXPECT_STREQ(atStart.get(), "");
  // A null result means that no delimiter was found, which keeps it apart from the empty text
  // before a leading one.
  EXPECT_FALSE(PCharTextBefore("novalue", "="));
  EXPECT_FALSE(PCharTextBefore(nullptr, "="));
  EXPECT_FALSE(PCharTextBefore("abc", ""));
}

TEST(CharSet, KeepRemoveCount) {
  const TCharSet digits = CharSetOf(u"0123456789");
  EXPECT_EQ(KeepChars("(555) 123-4567", digits), "5551234567");
  EXPECT_EQ(RemoveChars("(555) 123-4567", CharSetOf(u"()- ")), "5551234567");
  // An empty set means no filtering, so KeepChars returns the text whole instead of dropping every
  // character.
  EXPECT_EQ(KeepChars("abc", {}), "abc");
  EXPECT_EQ(RemoveChars("abc", {}), "abc");
  EXPECT_EQ(DigitsOnly("$1,234.56"), "123456");
  // The first decimal separator stays and later ones go, which joins 56 and 7.
  EXPECT_EQ(NumericOnly("$1,234.56.7"), "1234.567");
  EXPECT_TRUE(AllCharsInSet("", digits));
  EXPECT_TRUE(AllCharsInSet("123", digits));
  EXPECT_FALSE(AllCharsInSet("12a", digits));
  EXPECT_EQ(CountCharsInSet("a1b22", digits), 3);

  formatSettings().DecimalSeparator = QLatin1Char(',');
  // With the comma as separator, the point is dropped like any other character and the first comma
  // is kept.
  EXPECT_EQ(NumericOnly("1.234,5,6"), "1234,56");
  formatSettings().DecimalSeparator = QLatin1Char('.');
}
