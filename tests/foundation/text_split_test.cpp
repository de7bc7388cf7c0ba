/*
 * Checks the different rules by which text is cut into parts, mainly on how each treats empty
 * parts, blanks and a delimiter at the end. The splitting helpers fill a list passed in by the
 * caller: SplitToStrings appends to it, while SetDelimitedText replaces what it held. The word and
 * field helpers take a number counted from 1 and return a single part.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "foundation/TextSplit.h"

TEST(TextSplit, SplitToStringsKeepsEmptyAndLastParts) {
  struct Case { const char* text; const char* delimiter; QStringList expected; } cases[] = {
      {"a,,b", ",", {"a", "", "b"}}, {"abc", ",", {"abc"}}, {"a,b,", ",", {"a", "b", ""}},
      {"a::b", "::", {"a", "b"}},    {"", ",", {""}},
  };
  for (const auto& c : cases) {
    QStringList list{"existing"};
    SplitToStrings(c.text, c.delimiter, list);
    EXPECT_EQ(list, QStringList{"existing"} + c.expected) << c.text;
  }
}

// The first rule trims each part, the second only what remains after a cut. In "a, b ,c" the rest
// becomes "b ,c", and the next cut leaves "b " with its blank. The second rule also stops once the
// rest is empty, so "a," gives no empty last part. A bar separates even when the set does not name
// it.
TEST(TextSplit, SplitByCharSetBothTrimmingRules) {
  struct Case { const char* text; const char16_t* set; QStringList trimmedParts, trimRest; } cases[] = {
      {"a, b ,c", u",", {"a", "b", "c"}, {"a", "b ", "c"}},
      {" a|b", u"", {"a", "b"}, {" a", "b"}},
      {"a,,b", u",", {"a", "", "b"}, {"a", "", "b"}},
      {"a, ,b", u",", {"a", "", "b"}, {"a", "", "b"}},
      {"a,", u",", {"a", ""}, {"a"}},
      {"a; ", u";", {"a", ""}, {"a"}},
      {"", u",", {}, {}},
      {"a;b|c", u";", {"a", "b", "c"}, {"a", "b", "c"}},
      {"x\t;\ty", u";", {"x", "y"}, {"x\t", "y"}},
  };
  for (const auto& c : cases) {
    QStringList plain, rest;
    SplitByCharSet(c.text, CharSetOf(c.set), plain);
    SplitByCharSetTrimRest(c.text, CharSetOf(c.set), rest);
    EXPECT_EQ(plain, c.trimmedParts) << c.text;
    EXPECT_EQ(rest, c.trimRest) << c.text;
  }
}

// A run of delimiters counts as one gap, so the second word starts at position 9, after two commas
// and a blank. Position 0 means there is no such word.
TEST(TextSplit, WordsSkipEmptyRuns) {
  const TCharSet delimiters = CharSetOf(u" ,");
  const QString text = "  one,, two three";
  struct Case { int n; int position; const char* word; } cases[] = {
      {1, 3, "one"}, {2, 9, "two"}, {3, 13, "three"}, {4, 0, ""}, {0, 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WordPosition(c.n, text, delimiters), c.position) << c.n;
    EXPECT_EQ(ExtractWord(c.n, text, delimiters), c.word) << c.n;
  }
  EXPECT_EQ(ExtractWord(1, "", delimiters), "");
}

// Here each delimiter ends a field, so "a,,b" has an empty second one. A number outside the text
// also gives empty text, and the result alone does not tell the two apart.
TEST(TextSplit, DelimitedFieldsKeepEmptyOnes) {
  const TCharSet comma = CharSetOf(u",");
  struct Case { const char* text; int n; const char* field; } cases[] = {
      {"a,,b", 1, "a"}, {"a,,b", 2, ""}, {"a,,b", 3, "b"}, {"a,,b", 4, ""}, {",x", 1, ""},
      {",x", 2, "x"},   {"", 1, ""},     {"abc", 1, "abc"}, {"a,b", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractDelimited(c.n, c.text, comma), c.field) << c.text << " " << c.n;
}

TEST(TextSplit, MembershipIgnoresCase) {
  const QStringList list{"Alpha", "BETA", "A very long entry that is cut"};
  EXPECT_TRUE(IsTextInArray("alpha", list));
  EXPECT_TRUE(IsTextInArray("beta", list));
  EXPECT_FALSE(IsTextInArray("gamma", list));
  // The probe is exactly the first 20 characters of the third entry.
  EXPECT_TRUE(IsTextInArray("a very long entry th", list));  // entries hold 20 characters
  EXPECT_TRUE(StringsContainsText(list, "ALPHA"));
  // A whole entry has to match, not just its beginning.
  EXPECT_FALSE(StringsContainsText(list, "alph"));
}

TEST(TextSplit, DelimitedTextRule) {
  struct Case { const char* text; char delimiter; QStringList expected; } cases[] = {
      {"1,3", ',', {"1", "3"}},
      {"a,,b", ',', {"a", "", "b"}},
      {"a, ,b", ',', {"a", "", "b"}},        // a blank after a delimiter is skipped
      {"a b", ',', {"a", "b"}},              // blanks outside quotes separate
      {"\"a b\",c", ',', {"a b", "c"}},
      {"\"say \"\"hi\"\"\"", ',', {"say \"hi\""}},
      {"a,", ',', {"a", ""}},                // a trailing delimiter keeps its empty field
      {"  2 , 4 ", ',', {"2", "4"}},
      {"", ',', {}},
      {"x|y||z", '|', {"x", "y", "", "z"}},
      {"x\ny", '|', {"x", "y"}},             // a control character ends a field
  };
  for (const auto& c : cases) {
    // The old entry must be gone afterwards, even when the text is empty.
    QStringList list{"old"};
    SetDelimitedText(c.text, QLatin1Char(c.delimiter), QLatin1Char('"'), list);
    EXPECT_EQ(list, c.expected) << c.text;
  }
}
