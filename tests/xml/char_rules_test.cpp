/*
 * Checks the character classes, string productions, references, name splitting, white space
 * helpers, declaration parsers and XPath number functions of the xml library. The larger tests are
 * tables: a row pairs an input with its expected answer, and a loop runs the rows. Refusals are
 * checked by exception type or, where the wording matters, by the text XML_MESSAGE_OF yields. The
 * tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"
#include "xml/text/CharClassRanges.h"

using namespace xml;

namespace {

struct ClassCase {
  const char* name;
  const charclass::CodeRange* ranges;
  std::size_t count;
  bool (*test)(std::uint32_t);
};

}  // namespace

// Both ends of every range of the generated tables, and the code points just outside
// them, answer as the table says.
TEST(CharRules, EveryRangeBoundaryOfTheClasses) {
  const ClassCase cases[] = {
      {"BaseChar", charclass::kBaseChar, charclass::kBaseCharCount, IsXmlBaseChar},
      {"Ideographic", charclass::kIdeographic, charclass::kIdeographicCount, IsXmlIdeographic},
      {"CombiningChar", charclass::kCombiningChar, charclass::kCombiningCharCount, IsXmlCombiningChar},
      {"Digit", charclass::kDigit, charclass::kDigitCount, IsXmlDigit},
      {"Extender", charclass::kExtender, charclass::kExtenderCount, IsXmlExtender},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < c.count; ++i) {
      const auto& r = c.ranges[i];
      EXPECT_TRUE(c.test(r.first)) << std::hex << r.first;
      EXPECT_TRUE(c.test(r.last)) << std::hex << r.last;
      // Two neighbouring entries may touch, as 0x41-0x5A followed by 0x5B-0x60 would. The code
      // point below the second then belongs to the first, so the check for an outside answer has
      // to be skipped. Looking at direct neighbours is enough only while the table is in ascending
      // order.
      bool joinedBelow = i > 0 && c.ranges[i - 1].last + 1 == r.first;
      bool joinedAbove = i + 1 < c.count && c.ranges[i + 1].first == r.last + 1;
      if (!joinedBelow) {
        EXPECT_FALSE(c.test(r.first - 1)) << std::hex << r.first - 1;
      }
      if (!joinedAbove) {
        EXPECT_FALSE(c.test(r.last + 1)) << std::hex << r.last + 1;
      }
      EXPECT_TRUE(IsXmlNameChar(r.first));
    }
  }
  // Counts of the Recommendation's productions, so a lost line shows.
  EXPECT_EQ(charclass::kBaseCharCount, 202u);
  EXPECT_EQ(charclass::kCombiningCharCount, 95u);
  EXPECT_EQ(charclass::kDigitCount, 15u);
  EXPECT_EQ(charclass::kExtenderCount, 11u);
}

// The rows sit on edges: 0xD7FF and 0xE000 enclose the surrogates, 0xFFFD and 0x10000 the two
// excluded code points. 0x9FA6 follows the last ideograph, 0x9FA5, so it is a character but no
// letter. An underscore or colon may start a name and still is no letter.
TEST(CharRules, CodePointClasses) {
  struct Case {
    std::uint32_t c;
    bool isChar, letter, nameChar;
  } cases[] = {
      {0x9, true, false, false},     {0x8, false, false, false},    {0x20, true, false, false},
      {0xD7FF, true, false, false},  {0xD800, false, false, false}, {0xE000, true, false, false},
      {0xFFFD, true, false, false},  {0xFFFE, false, false, false}, {0x10000, true, false, false},
      {0x10FFFF, true, false, false}, {0x110000, false, false, false}, {'A', true, true, true},
      {'_', true, false, true},      {':', true, false, true},      {'-', true, false, true},
      {'0', true, false, true},      {0x4E00, true, true, true},    {0x9FA6, true, false, false},
      {0x3007, true, true, true},    {0x00B7, true, false, true},   {0x0300, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(IsXmlChar(c.c), c.isChar);
    EXPECT_EQ(IsXmlLetter(c.c), c.letter);
    EXPECT_EQ(IsXmlNameChar(c.c), c.nameChar);
  }
  EXPECT_TRUE(IsXmlWChar(0xD800));  // units: pairs are judged by the string checks
  EXPECT_FALSE(IsXmlWChar(0xFFFE));
  EXPECT_TRUE(IsXmlWhiteSpaceOrNull(0));
  EXPECT_FALSE(IsXmlWhiteSpace(0));
  EXPECT_TRUE(IsXmlPubidChar(u'%'));
  EXPECT_FALSE(IsXmlPubidChar(u'"'));
  EXPECT_FALSE(IsXmlNCNameChar(u':'));
  // 0xC0 is a letter, but version numbers take ASCII letters only, so the general letter class
  // would be too wide here.
  EXPECT_FALSE(IsXmlVersionNumChar(0xC0));
}

// A text passes only if the whole of it matches the production. A processing instruction target is
// refused for the bare letters xml in either case but not for a longer name, and system characters
// may not hold both kinds of quote, since none would be left to enclose them.
TEST(CharRules, StringChecks) {
  struct Case {
    bool (*check)(std::u16string_view);
    std::u16string text;
    bool expected;
  } cases[] = {
      {IsXmlName, u":a", true},
      {IsXmlNCName, u":a", false},
      {IsXmlName, u"1a", false},
      {IsXmlName, u"", false},
      {IsXmlName, u"a" + std::u16string(100000, u'b'), true},
      {IsXmlName, std::u16string(u"a\0b", 3), false},  // NUL is no name character
      {IsXmlName, u"a\u00B7\u0300-.9", true},
      {IsXmlQName, u"a:b:c", false},
      {IsXmlQName, u"a:b", true},
      {IsXmlQName, u"ab", true},
      {IsXmlPITarget, u"XmL", false},
      {IsXmlPITarget, u"xml-stylesheet", true},
      {IsXmlCharRef, u"&#x;", false},
      {IsXmlCharRef, u"&#;", false},
      {IsXmlCharRef, u"&#x1F600;", true},
      {IsXmlCharRef, u"&#65;", true},
      {IsXmlCharRef, u"&#6a;", false},
      {IsXmlEntityRef, u"&amp;", true},
      {IsXmlPEReference, u"%pe;", true},
      {IsXmlNames, u"a b", true},
      {IsXmlNames, u"a  b", false},
      {IsXmlNmtokens, u"1 2", true},
      {IsXmlNmtokens, u" 1", false},
      {IsXmlChars, u"", true},
      {IsXmlChars, std::u16string{0xD83D, 0xDE00}, true},
      {IsXmlChars, std::u16string{0xDE00}, false},
      {IsXmlChars, std::u16string{0xD83D, u'a'}, false},
      {IsXmlS, u"", false},
      {IsXmlS, u" \t", true},
      {IsXmlSystemChars, u"a\"b'", false},
      {IsXmlEntityValueChars, u"a&amp;b", true},
      {IsXmlEntityValueChars, u"a&b", false},
      {IsXmlAttValue, u"'a&lt;b'", true},
      {IsXmlAttValue, u"'a<b'", false},
      {IsXmlAttValue, u"'a\"b'", true},
      {IsXmlAttValue, u"'a'b'", false},
      {IsXmlSystemLiteral, u"\"x'y\"", true},
      {IsXmlCData, u"a]]>b", false},
      {IsXmlCharData, u"a&b", false},
      {IsXmlVersionNum, u"1.0", true},
      {IsXmlEncName, u"UTF-8", true},
      {IsXmlEncName, u"8BIT", false},
      {IsXmlTokenizedType, u"NMTOKENS", true},
      {IsXmlStringType, u"CDATA", true},
      {IsXmlPrefixedAttName, u"xmlns:a", true},
      {IsXmlPrefixedAttName, u"xmlns:", false},
      {IsXmlDefaultAttName, u"xmlns", true},
      {IsXmlPubidChars, u"-//W3C//DTD", true},
  };
  for (const auto& c : cases) {
    // Twenty units keep the long name out of the failure output. Rows with lone surrogates pass
    // through here too, so Utf16ToUtf8 must take them without throwing.
    SCOPED_TRACE(Utf16ToUtf8(c.text.substr(0, 20)));
    EXPECT_EQ(c.check(c.text), c.expected);
  }
}

TEST(CharRules, CharacterReferences) {
  // Above 0xFFFF one reference gives two units: 0x1F600 - 0x10000 is 0xF600, whose upper ten bits
  // 0x3D make 0xD83D and whose lower ten 0x200 make 0xDE00.
  EXPECT_EQ(XmlCharRefToStr(u"&#x1F600;"), (std::u16string{0xD83D, 0xDE00}));
  EXPECT_EQ(XmlCharRefToInt(u"&#65;"), 65u);
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, XmlCharRefToInt(u"&#xD800;")), "&#xD800; is not a valid XmlCharRef value.");
  // 1114112 is 0x110000, one past the last code point, which the final check accepts.
  EXPECT_THROW(XmlCharRefToInt(u"&#1114112;"), EConvertError);
  EXPECT_THROW(XmlCharRefToInt(u"&#xFFFE;"), EConvertError);
  EXPECT_THROW(XmlCharRefToInt(u"&#8;"), EConvertError);
  EXPECT_EQ(XmlCharRefToInt(u"&#x10FFFF;"), 0x10FFFFu);
}

// 4294967361 is 2^32 + 65: read through 32 bits it would wrap to "A".
TEST(CharRules, MendCharacterReferencePastTheLastPlaneDoesNotWrap) {
  EXPECT_THROW(XmlCharRefToInt(u"&#4294967361;"), EConvertError);
  EXPECT_THROW(XmlCharRefToInt(u"&#x100000041;"), EConvertError);
  EXPECT_THROW(XmlResolveCharRefs(u"&#4294967361;"), EConvertError);
}

TEST(CharRules, ResolvingCharacterReferences) {
  // Named references stay as written; only &#65; is replaced.
  EXPECT_EQ(XmlResolveCharRefs(u"a&amp;b&#65;"), u"a&amp;bA");
  EXPECT_EQ(XmlResolveCharRefs(u"\uFEFFx"), u"\uFEFFx");
  struct Case {
    std::u16string text;
    const char* message;
  } cases[] = {
      {std::u16string{0xDC00}, "WideString must not start with a UTF-16 low surrogate."},
      {std::u16string{u'a', 0xD800}, "WideString must not end with a UTF-16 high surrogate."},
      {std::u16string{0xD800, u'a'},
       "WideString contains an UTF-16 high surrogate without its corresponding low surrogate."},
      {std::u16string{u'a', 0x1}, "WideString contains an invalid character."},
      {u"a&b", "WideString contains an '&' without a ';'."},
      {u"a&1;", "WideString contains an invalid reference &1;."},
  };
  // The message depends on where the lone surrogate stands: first, last or before another unit. In
  // a&1; the semicolon is there, but 1 cannot start a name, hence a different message than for
  // a&b.
  for (const auto& c : cases) EXPECT_EQ(XML_MESSAGE_OF(EConvertError, XmlResolveCharRefs(c.text)), c.message);
}

TEST(CharRules, QualifiedNames) {
  EXPECT_EQ(XmlExtractPrefix(u"a:b"), u"a");
  EXPECT_EQ(XmlExtractLocalName(u"a:b"), u"b");
  EXPECT_EQ(XmlExtractPrefix(u"b"), u"");
  EXPECT_EQ(XmlExtractLocalName(u"b"), u"b");
  EXPECT_EQ(XML_MESSAGE_OF(EInvalid_Character_Err, XmlExtractLocalName(u"a:b:c")), "Invalid character error.");
  EXPECT_THROW(XmlExtractPrefix(u":b"), EInvalid_Character_Err);
  std::u16string prefix = u"keep", local = u"keep";
  // Reports a bad name by returning false where the two functions above throw.
  EXPECT_FALSE(XmlExtractPrefixAndLocalName(u"1:b", prefix, local));
  EXPECT_TRUE(XmlExtractPrefixAndLocalName(u"x:y", prefix, local));
  // A leftover keep in either string would show here.
  EXPECT_EQ(prefix + local, u"xy");
}

TEST(CharRules, WhiteSpaceAndPieces) {
  EXPECT_EQ(NormalizeWhiteSpace(u"\ta  b\n"), u"a b");
  // The length 6 carries the null into the string. Normalizing stops there, so the c behind it is
  // lost.
  EXPECT_EQ(NormalizeWhiteSpace(std::u16string(u"a b\0 c", 6)), u"a b");
  // Takes off spaces only, so the tab stays, unlike in the next line.
  EXPECT_EQ(TrimSpace(u" \ta "), u"\ta");
  EXPECT_EQ(TrimWhiteSpace(u" \ta \n"), u"a");
  EXPECT_EQ(TrimWhiteSpaceLeft(u" \ta "), u"a ");
  std::u16string head, tail;
  XmlSplitFirstWord(u"head \t tail more \n", head, tail);
  EXPECT_EQ(head, u"head");
  EXPECT_EQ(tail, u"tail more");
  EXPECT_EQ(XmlEscapeQuotes(u"a\"b'c"), u"a&#34;b&#39;c");
  EXPECT_TRUE(IsSubLanguage(u"en-US", u"EN"));
  EXPECT_TRUE(IsSubLanguage(u"de", u"DE"));
  EXPECT_FALSE(IsSubLanguage(u"en", u"en-US"));
  EXPECT_FALSE(IsSubLanguage(u"enx", u"en"));
}

TEST(CharRules, DeclarationText) {
  std::u16string literal, rest;
  // Starts as true, as quote starts as 0, so the first call has to write both.
  bool error = true;
  char16_t quote = 0;
  XmlAnalyseQuotedLiteral(u"  'abc' rest", literal, rest, error, quote);
  EXPECT_FALSE(error);
  EXPECT_EQ(literal, u"abc");
  EXPECT_EQ(rest, u"rest");
  EXPECT_EQ(quote, u'\'');
  XmlAnalyseQuotedLiteral(u"'abc'rest", literal, rest, error, quote);
  EXPECT_TRUE(error);
  XmlAnalyseQuotedLiteral(u"'abc", literal, rest, error, quote);
  EXPECT_TRUE(error);
  // Without a closing quote the mark is reset, not left at the apostrophe of an earlier call.
  EXPECT_EQ(quote, 0);

  std::u16string value, system, pub, notation;
  XmlAnalyseEntityDef(u" 'x&amp;y' ", value, system, pub, notation, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(value, u"x&amp;y");
  // The text gives the public identifier first, but the parameters take system before pub.
  XmlAnalyseEntityDef(u"PUBLIC '-//A//B' 'b.dtd' NDATA gif", value, system, pub, notation, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(pub, u"-//A//B");
  EXPECT_EQ(system, u"b.dtd");
  EXPECT_EQ(notation, u"gif");
  XmlAnalyseEntityDef(u"SYSTEM 'a.xml' NDATA", value, system, pub, notation, error);
  EXPECT_TRUE(error);
  XmlAnalyseEntityDef(u"'a&b'", value, system, pub, notation, error);
  EXPECT_TRUE(error);
  XmlAnalyseNotationDecl(u"PUBLIC '-//A//B'", system, pub, error);
  EXPECT_FALSE(error);
  // A public identifier alone is enough for a notation. The strings are reused between calls, so
  // system must be emptied.
  EXPECT_EQ(system, u"");
  XmlAnalyseNotationDecl(u"SYSTEM", system, pub, error);
  EXPECT_TRUE(error);

  std::u16string inner;
  XmlAnalyseInternalSubset(u" [<!ENTITY a 'b'>] ", inner, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(inner, u"<!ENTITY a 'b'>");
  XmlAnalyseContentSpec(u"( a | b )", inner, error);
  EXPECT_FALSE(error);
  EXPECT_EQ(inner, u"a | b");
  XmlAnalyseContentSpec(u"a", inner, error);
  EXPECT_TRUE(error);
}

TEST(CharRules, WritesRawUnits) {
  std::ostringstream out;
  WriteWideStrings(out, {u"a", u"\u20AC"});
  // Low byte first and no byte order mark: 0x20AC becomes AC 20. The length 4 keeps the null in
  // the expected string.
  EXPECT_EQ(out.str(), std::string("a\0\xAC\x20", 4));
}

TEST(CharRules, XPathNumbers) {
  // Negative zero equals zero under EXPECT_EQ, so the sign needs its own check.
  EXPECT_TRUE(std::signbit(XPathRound(-0.5)));
  EXPECT_EQ(XPathRound(-0.5), 0.0);
  // Halves go towards positive infinity: 2.5 gives 3, and -2.5 gives -2, not -3.
  EXPECT_EQ(XPathRound(2.5), 3.0);
  EXPECT_EQ(XPathRound(-2.5), -2.0);
  EXPECT_TRUE(std::signbit(XPathRound(-0.2)));
  EXPECT_TRUE(IsNaN(XPathRound(std::nan(""))));
  EXPECT_TRUE(IsInfinite(XPathRound(-INFINITY)));
  EXPECT_EQ(Sign(-0.0), 0);
  EXPECT_EQ(Sign(-3), -1);
  EXPECT_EQ(XPathStringToNumber(u" 12 "), 12.0);
  EXPECT_EQ(XPathStringToNumber(u"-.5"), -0.5);
  EXPECT_EQ(XPathStringToNumber(u"3.25"), 3.25);
  // A number here is an optional minus, then digits, and a point only with digits after it; a plus
  // sign, an exponent or a space after the minus gives NaN.
  for (const char16_t* nan : {u"12.", u"1.2.3", u"", u"  ", u"-", u"+1", u"1e3", u"- 1"})
    EXPECT_TRUE(IsNaN(XPathStringToNumber(nan))) << Utf16ToUtf8(nan);
}

// Through a 32-bit floor, values beyond its range came out wrong; the largest double
// below one half rounded up once 0.5 was added.
TEST(CharRules, MendXPathRoundWorksInDouble) {
  EXPECT_EQ(XPathRound(std::nextafter(0.5, 0.0)), 0.0);
  EXPECT_EQ(XPathRound(1e12 + 0.5), 1e12 + 1);
  EXPECT_EQ(XPathRound(-3e10 - 0.5), -3e10);
  // 2^53 + 1 has no double of its own, so both literals become 2^53, which must come back
  // unchanged.
  EXPECT_EQ(XPathRound(9007199254740993.0), 9007199254740993.0);
  EXPECT_EQ(XPathRound(4294967296.4), 4294967296.0);
}
