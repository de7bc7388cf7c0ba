/*
 * Checks string helpers that test for blanks, replace, delete, repeat and split text, with tables
 * feeding the replacement and word tests. Positions in the text count from 1, and 0 means that no
 * such word exists. The splitting helpers differ on neighbouring delimiters: WordPosition and
 * ExtractWord skip the whole run, while ExtractSubstr returns an empty piece between them.
 */
#include "controls/StrUtils.h"

#include <gtest/gtest.h>

namespace {

using kit::charSet;

// A text is empty when it has no character outside the given set. A null string therefore passes
// even with an empty set, and a tab fails when only the space is listed.
TEST(StrUtils, IsEmptyStr) {
  EXPECT_TRUE(kit::IsEmptyStr(QString(), charSet(u" ")));
  EXPECT_TRUE(kit::IsEmptyStr(QString(), kit::TCharSet()));
  EXPECT_TRUE(kit::IsEmptyStr(QStringLiteral("  _ _"), charSet(u" _")));
  EXPECT_FALSE(kit::IsEmptyStr(QStringLiteral(" x "), charSet(u" ")));
  EXPECT_FALSE(kit::IsEmptyStr(QStringLiteral("\t"), charSet(u" ")));
}

struct ReplaceCase {
  const char* text;
  const char* search;
  const char* replacement;
  const char* expected;
};

class ReplaceStrTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceStrTest, Replaces) {
  const ReplaceCase c = GetParam();
  EXPECT_EQ(kit::ReplaceStr(QString::fromLatin1(c.text), QString::fromLatin1(c.search),
                            QString::fromLatin1(c.replacement)),
            QString::fromLatin1(c.expected));
}

// The scan runs from left to right without overlap: in "aaa" the first two letters become "b" and
// the single "a" left over no longer matches, giving "ba". An empty search text leaves the input
// as it is.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceStrTest,
                         ::testing::Values(ReplaceCase{"aaa", "aa", "b", "ba"},
                                           ReplaceCase{"a,b,c", ",", ", ", "a, b, c"},
                                           // The replacement holds the search text: not scanned again.
                                           ReplaceCase{"xax", "a", "aa", "xaax"},
                                           ReplaceCase{"abc", "", "z", "abc"},
                                           ReplaceCase{"abc", "d", "z", "abc"},
                                           ReplaceCase{"", "a", "b", ""},
                                           ReplaceCase{"$1,234", ",", "", "$1234"}));

// DelBSpace trims the front, DelESpace the end and DelBESpace both; none of them touches the space
// between the letters.
TEST(StrUtils, DelCharsAndSpaces) {
  EXPECT_EQ(kit::DelChars(QStringLiteral("1,234,567"), QLatin1Char(',')), QStringLiteral("1234567"));
  EXPECT_EQ(kit::DelChars(QStringLiteral("abc"), QLatin1Char('x')), QStringLiteral("abc"));
  EXPECT_EQ(kit::DelBSpace(QStringLiteral("  a b  ")), QStringLiteral("a b  "));
  EXPECT_EQ(kit::DelESpace(QStringLiteral("  a b  ")), QStringLiteral("  a b"));
  EXPECT_EQ(kit::DelBESpace(QStringLiteral("  a b  ")), QStringLiteral("a b"));
  EXPECT_EQ(kit::DelBESpace(QStringLiteral("    ")), QString());
  // Only the space character is blank.
  EXPECT_EQ(kit::DelBESpace(QStringLiteral("\t a \t")), QStringLiteral("\t a \t"));
}

// A count of zero or below gives an empty string, so callers may pass a computed length that went
// negative.
TEST(StrUtils, MakeStr) {
  EXPECT_EQ(kit::MakeStr(QLatin1Char('*'), 3), QStringLiteral("***"));
  EXPECT_EQ(kit::MakeStr(QLatin1Char('*'), 1), QStringLiteral("*"));
  EXPECT_EQ(kit::MakeStr(QLatin1Char('*'), 0), QString());
  EXPECT_EQ(kit::MakeStr(QLatin1Char('*'), -1), QString());
}

struct WordCase {
  const char* text;
  const char* delims;
  int n;
  int position;
  const char* word;
};

class WordTest : public ::testing::TestWithParam<WordCase> {};

// Both functions get the same input, so the position and the word have to agree: where the
// position is 0, the word is empty.
TEST_P(WordTest, FindsWord) {
  const WordCase c = GetParam();
  const QString text = QString::fromLatin1(c.text);
  const kit::TCharSet delims = charSet(QString::fromLatin1(c.delims));
  EXPECT_EQ(kit::WordPosition(c.n, text, delims), c.position);
  EXPECT_EQ(kit::ExtractWord(c.n, text, delims), QString::fromLatin1(c.word));
}

// In ",a,,b," the leading comma is skipped and word 1 starts at 2; the two commas form one gap, so
// word 2 starts at 5. Words count from 1, so asking for word 0 finds nothing.
INSTANTIATE_TEST_SUITE_P(Cases, WordTest,
                         ::testing::Values(WordCase{",a,,b,", ",", 1, 2, "a"},
                                           WordCase{",a,,b,", ",", 2, 5, "b"},
                                           WordCase{",a,,b,", ",", 3, 0, ""},
                                           WordCase{"one two  three", " ", 3, 10, "three"},
                                           WordCase{"one two;three", " ;", 2, 5, "two"},
                                           WordCase{"one", " ", 1, 1, "one"},
                                           WordCase{"", " ", 1, 0, ""},
                                           WordCase{",,,", ",", 1, 0, ""},
                                           WordCase{"a b", " ", 0, 0, ""}));

// The position is read and moved past the piece and its delimiter: "a" at 1 leaves it at 3. After
// "c" it is 6, one past the end, and a further call returns nothing and leaves it there.
TEST(StrUtils, ExtractSubstrWalksPieces) {
  const QString text = QStringLiteral("a;b;c");
  const kit::TCharSet semi = charSet(u";");
  int pos = 1;
  EXPECT_EQ(kit::ExtractSubstr(text, pos, semi), QStringLiteral("a"));
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(kit::ExtractSubstr(text, pos, semi), QStringLiteral("b"));
  EXPECT_EQ(pos, 5);
  EXPECT_EQ(kit::ExtractSubstr(text, pos, semi), QStringLiteral("c"));
  EXPECT_EQ(pos, 6);
  EXPECT_EQ(kit::ExtractSubstr(text, pos, semi), QString());
  EXPECT_EQ(pos, 6);
}

// An empty piece does not mean the end: each leading delimiter yields one and moves the position
// by 1. A loop has to test the position against the length instead.
TEST(StrUtils, ExtractSubstrEmptyPieces) {
  const QString text = QStringLiteral(";;x");
  const kit::TCharSet semi = charSet(u";");
  int pos = 1;
  EXPECT_EQ(kit::ExtractSubstr(text, pos, semi), QString());
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(kit::ExtractSubstr(text, pos, semi), QString());
  EXPECT_EQ(pos, 3);
  EXPECT_EQ(kit::ExtractSubstr(text, pos, semi), QStringLiteral("x"));
  EXPECT_EQ(pos, 4);
}

}  // namespace
