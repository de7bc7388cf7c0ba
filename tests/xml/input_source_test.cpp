/*
 * Feeds byte strings held in memory to the input sources and checks the decoded code points,
 * positions and faults. Bytes pass from a stream through a block buffer into a decoder. The cursor
 * starts before the first character, so Next has to be called once before there is anything to
 * read. The XML source also reads a leading declaration during construction, which settles the
 * encoding before the first Next. Many tests use tiny blocks, so that sequences and line ends are
 * cut by the buffer. The last ones compare taking whole runs of text with stepping character by
 * character.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"

using namespace xml;

namespace {

// Works on single 16-bit units and does not check pairs, so tests can write lone surrogates. The
// letter "a" becomes 61 00 in little-endian order and 00 61 in big-endian.
std::string Utf16(std::u16string_view text, bool littleEndian) {
  std::string bytes;
  for (char16_t u : text) {
    char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
    bytes += littleEndian ? lo : hi;
    bytes += littleEndian ? hi : lo;
  }
  return bytes;
}

// The code points an input source yields from its cursor to the end.
std::vector<std::int32_t> Drain(TUtilsInputSource& source) {
  std::vector<std::int32_t> out;
  // Moves before it reads, so the character under the cursor on entry is not part of the result.
  // After a declaration that character is its closing ">".
  for (source.Next(); !source.Eof(); source.Next()) out.push_back(source.CurrentCodePoint());
  return out;
}

// Keeps a stream and the source reading from it together. The stream must be declared first: the
// source takes its address during construction, and members are destroyed in reverse order, so the
// source goes while its stream still exists.
struct Xml {
  explicit Xml(std::string bytes, int bufferSize = 4096) : stream(std::move(bytes)), source(&stream, bufferSize, 4, u"", u"t.xml") {}
  MemoryByteSource stream;
  TXmlInputSource source;
};

// Decodes everything and returns the fault's message, or an empty string if there was none.
// Construction lies inside the try as well, so a scheme refused there is caught too. Blocks of 3
// bytes force longer sequences across a refill.
std::string Decodes(std::string bytes, TEncodingScheme scheme) {
  MemoryByteSource stream(std::move(bytes));
  try {
    TUtilsInputSource source(&stream, scheme, 3, 1);
    Drain(source);
  } catch (const EConvertError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

TEST(InputSource, ByteOrderMarks) {
  struct Case {
    std::string bytes;
    TByteOrderMark mark;
    // Without a mark the scheme stays at the default handed to the constructor, UTF-8 here.
    int scheme;
  } cases[] = {
      {"\xEF\xBB\xBF<a/>", TByteOrderMark::utf8, etUTF8},
      {std::string("\xFF\xFE<\0", 4), TByteOrderMark::utf16LE, etUTF16LE},
      {std::string("\xFE\xFF\0<", 4), TByteOrderMark::utf16BE, etUTF16BE},
      {"<a/>", TByteOrderMark::none, etUTF8},
  };
  for (const auto& c : cases) {
    MemoryByteSource stream(c.bytes);
    TUtilsAutoDetectInputSource source(&stream, etUTF8, 4096, 1);
    EXPECT_EQ(source.ByteOrderMark(), c.mark);
    EXPECT_EQ(source.Encoding(), c.scheme);
    if (c.mark != TByteOrderMark::none) {
      source.Next();
      EXPECT_EQ(source.CurrentCodePoint(), u'<');
      EXPECT_EQ(source.GetLineNumber(), 1);
      EXPECT_EQ(source.GetColumnNumber(), 1);
    }
  }
  EXPECT_EQ(XML_MESSAGE_OF(EStreamError, TUtilsAutoDetectInputSource(nullptr, etUTF8, 16, 1)), "Stream not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(EStreamError, TUtilsInputSource(nullptr, etUTF8, 16, 1)), "Stream not specified.");
}

// Positions are byte offsets from 0. A wrong byte is reported at its own offset, as in C3 followed
// by "(", which gives 1. An overlong form is judged once it is complete, so after "ab" the three
// bytes at 2 to 4 give 4. Input that breaks off reports its own length.
TEST(InputSource, Utf8FaultsWithPositions) {
  struct Case {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"\xC0\x80", "Invalid UTF-8 sequence at position 1"},          // overlong NUL
      {"ab\xE0\x80\x80", "Invalid UTF-8 sequence at position 4"},    // overlong three-byte form
      {"\xF0\x80\x80\x80", "Invalid UTF-8 sequence at position 3"},  // overlong four-byte form
      {"\xE2\x82", "Invalid UTF-8 sequence at position 2"},          // cut short: just past the last byte
      {"a\x80", "Invalid UTF-8 sequence at position 1"},             // a continuation byte leading
      {"\xC3(", "Invalid UTF-8 sequence at position 1"},             // no continuation
      {"\xFE", "Invalid UTF-8 sequence at position 0"},
      {"\xF8\x88\x80\x80\x80", "Invalid UTF-8 sequence at position 0"},      // five bytes
      {"\xFC\x84\x80\x80\x80\x80", "Invalid UTF-8 sequence at position 0"},  // six bytes
      {"\xF4\x90\x80\x80", "Invalid UTF-8 sequence at position 3"},          // above U+10FFFF
      {"\xF4\x8F\xBF\xBF\xE2\x82\xAC", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Decodes(c.bytes, etUTF8), c.message) << c.bytes;
}

// A bad unit is reported at its second byte: after "a" in bytes 0 and 1, a lone DC00 in bytes 2
// and 3 gives 3. A high surrogate is faulted at the unit that fails to complete it, or at the
// input's length if nothing follows. UCS-2 knows no pairs, so there the surrogate itself is the
// fault. Windows-1252 names the byte's value instead of a position.
TEST(InputSource, Utf16AndUcs2FaultsWithPositions) {
  struct Case {
    std::string bytes;
    TEncodingScheme scheme;
    const char* message;
  } cases[] = {
      {Utf16(u"a\U0001F600", true), etUTF16LE, ""},
      {Utf16(u"a\U0001F600", false), etUTF16BE, ""},
      {Utf16(std::u16string{u'a', 0xDC00}, true), etUTF16LE, "Invalid UTF-16LE sequence at position 3"},
      {Utf16(std::u16string{0xD800, u'a'}, false), etUTF16BE, "Invalid UTF-16BE sequence at position 3"},
      {Utf16(std::u16string{u'a', 0xD800}, true), etUTF16LE, "Invalid UTF-16LE sequence at position 4"},
      {Utf16(u"ab", true) + "c", etUTF16LE, "Invalid UTF-16LE sequence at position 5"},
      {Utf16(u"a", false) + "c", etUTF16BE, "Invalid UTF-16BE sequence at position 3"},
      {Utf16(std::u16string{u'a', 0xD800}, true), etISO10646UCS2, "Invalid ISO-10646-UCS-2 encoding at position 3"},
      {Utf16(u"ab", true) + "c", etISO10646UCS2, "Invalid ISO-10646-UCS-2 encoding at position 5"},
      {"\x81", etWindows1252, "Invalid Windows-1252 sequence of code point 129"},
      {"a", etUnknown, "Encoding scheme not supported."},
  };
  for (const auto& c : cases) EXPECT_EQ(Decodes(c.bytes, c.scheme), c.message) << int(c.scheme);
}

TEST(InputSource, SurrogatePairIsOneCodePointAndOneColumn) {
  // The character is stored as the two units D83D DE00, yet it moves the column by one, so "b"
  // stands at 2.
  MemoryByteSource stream(Utf16(u"\U0001F600b", true));
  TUtilsInputSource source(&stream, etUTF16LE, 4096, 1);
  source.Next();
  EXPECT_EQ(source.CurrentCodePoint(), 0x1F600);
  EXPECT_EQ(source.GetColumnNumber(), 1);
  source.Next();
  EXPECT_EQ(source.GetColumnNumber(), 2);
}

TEST(InputSource, LineEndsAndColumns) {
  MemoryByteSource stream("a\r\nb\rc\nd\r\r\ne\r");
  // Blocks of two bytes let a CR LF pair fall across a refill, where it must still count as one
  // line end.
  TUtilsInputSource source(&stream, etUTF8, 2, 1);
  // CR LF, a lone CR and a lone LF each become a single 10. The run CR CR LF gives two, since only
  // its last two bytes belong together.
  std::vector<std::int32_t> expected = {'a', 10, 'b', 10, 'c', 10, 'd', 10, 10, 'e', 10};
  std::vector<std::int32_t> lines;
  std::vector<std::int32_t> got;
  for (source.Next(); !source.Eof(); source.Next()) {
    got.push_back(source.CurrentCodePoint());
    lines.push_back(source.GetLineNumber());
  }
  EXPECT_EQ(got, expected);
  EXPECT_EQ(lines, (std::vector<std::int32_t>{1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 7}));

  MemoryByteSource tabs("a\tb\nc");
  TUtilsInputSource tabbed(&tabs, etUTF8, 4096, 1);
  tabbed.Match(u"a\tb");
  // The letter "a" is at column 1 and the tab carries the column to 5, which puts "b" at 6.
  EXPECT_EQ(tabbed.GetColumnNumber(), 6);
  tabbed.Next();
  EXPECT_EQ(tabbed.GetColumnNumber(), 0);  // a line feed stands at column 0 of the line it opens
  EXPECT_EQ(tabbed.GetLineNumber(), 2);
  tabbed.Next();
  EXPECT_EQ(tabbed.GetColumnNumber(), 1);
}

TEST(InputSource, MatchSkipResetAndText) {
  MemoryByteSource stream("  \t<ab>");
  TUtilsInputSource source(&stream, etUTF8, 3, 1);
  EXPECT_TRUE(source.Match(u""));
  EXPECT_EQ(source.CurrentCodePoint(), kStartOfText);
  // Stops on the first character outside the set, which becomes the current one; it is not passed
  // over.
  source.SkipNext(kXmlWhiteSpaceChars);
  EXPECT_EQ(source.CurrentCodePoint(), u'<');
  EXPECT_FALSE(source.Match(u"ax"));
  EXPECT_EQ(source.CurrentCodePoint(), u'b');  // what was consumed stays consumed
  // Returns the whole text from the start although the cursor is in the middle and the block holds
  // only 3 bytes. The cursor and its neighbour must be back in place afterwards, as the next two
  // lines check.
  EXPECT_EQ(source.GetText(), u"  \t<ab>");
  EXPECT_EQ(source.CurrentCodePoint(), u'b');
  EXPECT_EQ(source.PreviousCodePoint(), u'a');
  source.Next();
  EXPECT_EQ(source.CurrentCodePoint(), u'>');
  source.Next();
  // One step more than needed: Next at the end of the input has to stay there harmlessly.
  source.Next();
  EXPECT_TRUE(source.Eof());
  source.Reset();
  EXPECT_EQ(source.CurrentCodePoint(), kStartOfText);
  EXPECT_EQ(Drain(source).size(), 7u);
}

// A request larger than the block bypasses the buffer; the stream is left at the
// logical position when the reader goes.
TEST(InputSource, ReaderLeavesTheStreamAtTheLogicalPosition) {
  MemoryByteSource stream("0123456789abcdef");
  {
    TUtilsCustomReader reader(&stream, 4);
    char bytes[8];
    ASSERT_TRUE(reader.ReadBytes(bytes, 2));
    EXPECT_EQ(std::string(bytes, 2), "01");
    EXPECT_EQ(reader.GetPosition(), 2);
    // Two bytes are still in the buffer and four more come from the stream, so the order across
    // the border matters.
    ASSERT_TRUE(reader.ReadBytes(bytes, 6));
    EXPECT_EQ(std::string(bytes, 6), "234567");
    ASSERT_TRUE(reader.ReadBytes(bytes, 1));
    // The position is 9 and only 7 bytes remain, so a request for 8 fails.
    EXPECT_FALSE(reader.ReadBytes(bytes, 8));
    reader.SetPosition(14);
    EXPECT_TRUE(reader.ReadBytes(bytes, 1));
  }
  // The last read took one byte at 14, so the logical position is 15, even if the reader had
  // fetched further ahead into its block.
  EXPECT_EQ(stream.Position(), 15);
}

// The kind follows from the parts present. A version without an encoding can only be an XML
// declaration, an encoding without a version only a text declaration, and both together may be
// either; standalone also marks an XML declaration. Values accepted before a fault are kept, as
// with the version when the closing "?>" never comes, while a refused value such as '1x' or
// 'maybe' leaves its field empty or unspecified.
TEST(InputSource, Declarations) {
  struct Case {
    std::string text;
    TdomDeclarationType type;
    bool malformed;
    const char16_t* version;
    const char16_t* encoding;
    TdomStandalone standalone;
  } cases[] = {
      {"<?xml version='1.0'?><a/>", DT_XML_DECLARATION, false, u"1.0", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<?xml encoding=\"UTF-8\"?>x", DT_TEXT_DECLARATION, false, u"", u"UTF-8", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<?xml version=\"1.0\"encoding='ISO-8859-1' standalone='yes' ?>", DT_XML_OR_TEXT_DECLARATION, false, u"1.0",
       u"ISO-8859-1", TdomStandalone::STANDALONE_YES},
      {"<?xml\n version = '1.0' standalone=\"no\"?>", DT_XML_DECLARATION, false, u"1.0", u"",
       TdomStandalone::STANDALONE_NO},
      {"<?xml ?>", DT_TEXT_DECLARATION, true, u"", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<?xml version='1.0' standalone='maybe'?>", DT_XML_DECLARATION, true, u"1.0", u"",
       TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<?xml version='1.0'", DT_XML_DECLARATION, true, u"1.0", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<?xml version='1.0' ?", DT_XML_DECLARATION, true, u"1.0", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<?xml version=''?>", DT_XML_OR_TEXT_DECLARATION, true, u"", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<?xml encoding='1x'?>", DT_TEXT_DECLARATION, true, u"", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<?xml?>", DT_XML_OR_TEXT_DECLARATION, true, u"", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"<a/>", DT_UNSPECIFIED, false, u"", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
      {"", DT_UNSPECIFIED, false, u"", u"", TdomStandalone::STANDALONE_UNSPECIFIED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Xml x(c.text);
    EXPECT_EQ(x.source.DeclType(), c.type);
    EXPECT_EQ(x.source.HasMalformedDecl(), c.malformed);
    EXPECT_EQ(x.source.XmlVersion(), c.version);
    EXPECT_EQ(x.source.XmlEncoding(), c.encoding);
    EXPECT_EQ(x.source.XmlStandalone(), c.standalone);
    EXPECT_EQ(x.source.SystemId(), u"t.xml");
  }
}

TEST(InputSource, TextAfterTheDeclaration) {
  Xml x("<?xml version='1.0'?>\n<a/>");
  EXPECT_EQ(x.source.CurrentCodePoint(), u'>');
  // The declaration is 21 characters long and the cursor rests on its last one.
  EXPECT_EQ(x.source.GetColumnNumber(), 21);
  EXPECT_EQ(Drain(x.source), (std::vector<std::int32_t>{10, '<', 'a', '/', '>'}));
  // The text begins after the declaration, and the reset below returns to that same place, not to
  // the start of the stream.
  EXPECT_EQ(x.source.GetText(), u"\n<a/>");
  x.source.Reset();
  x.source.Next();
  EXPECT_EQ(x.source.CurrentCodePoint(), 10);
}

// When the declared name contradicts the mark, or is unknown, the source flags it and goes on with
// the scheme it already had. A name that fits is adopted, so a little-endian mark with
// ISO-10646-UCS-2 switches to that scheme. This flag is separate from the one for malformed
// declarations, which stays false throughout.
TEST(InputSource, DeclaredEncodingAgainstTheMark) {
  struct Case {
    std::string bytes;
    bool invalid;
    int scheme;
  } cases[] = {
      {"\xFF\xFE" + Utf16(u"<?xml encoding='UTF-16BE'?>", true), true, etUTF16LE},
      {"\xFF\xFE" + Utf16(u"<?xml encoding='UTF-16'?>", true), false, etUTF16LE},
      {"\xFF\xFE" + Utf16(u"<?xml encoding='ISO-10646-UCS-2'?>", true), false, etISO10646UCS2},
      {"\xEF\xBB\xBF<?xml encoding='ISO-8859-1'?>", true, etUTF8},
      {"<?xml encoding='bogus'?>", true, etUTF8},
      {"<?xml encoding='windows-1252'?>", false, etWindows1252},
  };
  for (const auto& c : cases) {
    Xml x(c.bytes);
    EXPECT_FALSE(x.source.HasMalformedDecl());
    EXPECT_EQ(x.source.InvalidEncoding(), c.invalid) << Utf16ToUtf8(x.source.XmlEncoding());
    EXPECT_EQ(x.source.Encoding(), c.scheme) << Utf16ToUtf8(x.source.XmlEncoding());
  }
}

// A real U+009C was taken for the end of input and the rest of the file was lost.
TEST(InputSource, MendC1ControlsAreCharactersNotMarks) {
  Xml x("<a>\xC2\x9C\xC2\x98<b/></a>");
  std::vector<std::int32_t> text = Drain(x.source);
  // Three characters for the start tag, two controls, four for the empty element and four for the
  // end tag.
  ASSERT_EQ(text.size(), 13u);
  EXPECT_EQ(text[3], 0x9C);
  EXPECT_EQ(text[4], 0x98);
  EXPECT_EQ(text.back(), u'>');
}

TEST(InputSource, MendUtf16DeclaredWithABigEndianMarkIsValid) {
  Xml x("\xFE\xFF" + Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>", false));
  EXPECT_FALSE(x.source.InvalidEncoding());
  EXPECT_FALSE(x.source.HasMalformedDecl());
  // The plain name UTF-16 leaves the byte order open, so the mark decides it.
  EXPECT_EQ(x.source.Encoding(), etUTF16BE);
  EXPECT_EQ(Drain(x.source), (std::vector<std::int32_t>{'<', 'a', '/', '>'}));
}

// The code point right after "?>" was decoded in the scheme in force before the
// declaration named its own.
TEST(InputSource, MendCodePointAfterTheDeclarationUsesTheDeclaredEncoding) {
  // In UTF-8 the byte E9 opens a three-byte sequence and "t" cannot continue it. Decoding even one
  // character too early in the old scheme would therefore raise a fault here.
  Xml x("<?xml version='1.0' encoding='ISO-8859-1'?>\xE9t\xE9");
  EXPECT_FALSE(x.source.HasMalformedDecl());
  EXPECT_EQ(Drain(x.source), (std::vector<std::int32_t>{0xE9, 't', 0xE9}));
  EXPECT_EQ(x.source.GetText(), u"\u00E9t\u00E9");
}

// The declaration could only be read because its characters are single bytes, so a 16-bit name
// cannot be true and UTF-8 stays in force.
TEST(InputSource, MendSixteenBitEncodingWithoutASixteenBitMarkIsInvalid) {
  for (const char* name : {"UTF-16", "UTF-16LE", "UTF-16BE", "ISO-10646-UCS-2"}) {
    Xml x(std::string("<?xml version='1.0' encoding='") + name + "'?><a/>");
    EXPECT_TRUE(x.source.InvalidEncoding()) << name;
    EXPECT_EQ(x.source.Encoding(), etUTF8) << name;
  }
}

TEST(InputSource, MendUtf8OfFiveOrSixBytesIsRefused) {
  EXPECT_EQ(Decodes("<a>\xF8\x88\x80\x80\x80</a>", etUTF8), "Invalid UTF-8 sequence at position 3");
  EXPECT_EQ(Decodes("\xFD\xBF\xBF\xBF\xBF\xBF", etUTF8), "Invalid UTF-8 sequence at position 0");
  // Four bytes are still read as one sequence and refused for their value, hence offset 3 and not
  // 0 as for the longer forms.
  EXPECT_EQ(Decodes("\xF7\xBF\xBF\xBF", etUTF8), "Invalid UTF-8 sequence at position 3");
}

TEST(InputSource, MendOddTrailingByteIsAFault) {
  EXPECT_EQ(Decodes(Utf16(u"<a/>", true) + "x", etUTF16LE), "Invalid UTF-16LE sequence at position 9");
  Xml x("\xFF\xFE" + Utf16(u"<a/>", true) + "x");
  // Offsets count from the start of the stream: 2 bytes of mark, 8 of text and the stray one make
  // 11.
  EXPECT_EQ(XML_MESSAGE_OF(EConvertError, Drain(x.source)), "Invalid UTF-16LE sequence at position 11");
}

TEST(InputSource, MendStylesheetInstructionIsNoDeclaration) {
  Xml x("<?xml-stylesheet href='a.xsl'?><a/>");
  EXPECT_EQ(x.source.DeclType(), DT_UNSPECIFIED);
  EXPECT_FALSE(x.source.HasMalformedDecl());
  x.source.Next();
  // Recognising the target takes several characters of reading ahead. None of them may be lost, so
  // the first "<" must still come next, at column 1.
  EXPECT_EQ(x.source.CurrentCodePoint(), u'<');
  EXPECT_EQ(x.source.GetColumnNumber(), 1);
}

TEST(InputSource, BlockSizesDoNotChangeTheText) {
  std::string text = "<?xml version='1.0' encoding='UTF-8'?>\r\n<r>\xE2\x82\xAC\xF0\x9F\x98\x80\tx</r>";
  std::vector<std::int32_t> reference;
  // A block of 1 byte splits each multi-byte character and the CR LF; the largest holds the whole
  // input. The result of the first size serves as the reference for the others.
  for (int size : {1, 2, 3, 7, 4096}) {
    Xml x(text, size);
    std::vector<std::int32_t> got = Drain(x.source);
    if (reference.empty()) reference = got;
    EXPECT_EQ(got, reference) << size;
  }
  // The declaration is left out and CR LF counts once: 1 line feed, 3 for the start tag, 4
  // characters of content and 4 for the end tag.
  EXPECT_EQ(reference.size(), 12u);
}

// Takes runs with takeRun and steps a second cursor by Next beside it: both must stand on
// the same characters, neighbours, line and column after each run, and raise alike at an
// undecodable sequence. Answers the longest run.
template <class TakeRun>
std::size_t CompareRunsWithSteps(const std::string& text, int bufferSize, TakeRun takeRun) {
  // Each source gets its own stream, because reading moves the stream's position.
  MemoryByteSource stepStream(text), runStream(text);
  TUtilsInputSource stepped(&stepStream, etUTF8, bufferSize, 1), run(&runStream, etUTF8, bufferSize, 1);
  // Both cursors now stand on the first character, which is in neither text; a run starts with the
  // character after the cursor.
  stepped.Next();
  run.Next();
  std::u16string taken, steppedText;
  std::size_t longest = 0;
  while (!run.Eof()) {
    const std::size_t before = taken.size();
    std::size_t count = takeRun(run, taken);
    longest = std::max(longest, count);
    // The reader judges characters one by one outside runs only.
    EXPECT_TRUE(IsXmlChars(std::u16string_view(taken).substr(before))) << bufferSize;
    // The count returned by the run must equal the number of Next calls needed to get as far. A
    // count of 0 is allowed and simply leaves the next character to the step below.
    for (std::size_t k = 0; k < count; ++k) {
      stepped.Next();
      AppendCodePoint(steppedText, stepped.CurrentCodePoint());
    }
    EXPECT_EQ(taken, steppedText) << bufferSize;
    EXPECT_EQ(run.CurrentCodePoint(), stepped.CurrentCodePoint()) << bufferSize;
    EXPECT_EQ(run.PreviousCodePoint(), stepped.PreviousCodePoint()) << bufferSize;
    EXPECT_EQ(run.NextCodePoint(), stepped.NextCodePoint()) << bufferSize;
    EXPECT_EQ(run.GetLineNumber(), stepped.GetLineNumber()) << bufferSize;
    EXPECT_EQ(run.GetColumnNumber(), stepped.GetColumnNumber()) << bufferSize;
    // Once the two have parted, further rounds would only repeat the same failure.
    if (taken != steppedText || run.CurrentCodePoint() != stepped.CurrentCodePoint()) break;
    std::u16string runError, stepError;
    try {
      // Takes the character that ended the run, on both sides. This is where an undecodable
      // sequence has to show, and the messages must agree, including the position in them.
      run.Next();
    } catch (const EConvertError& e) {
      runError = e.Message();
    }
    try {
      stepped.Next();
    } catch (const EConvertError& e) {
      stepError = e.Message();
    }
    EXPECT_EQ(runError, stepError) << bufferSize;
    if (!runError.empty() || run.Eof()) break;
    AppendCodePoint(taken, run.CurrentCodePoint());
    AppendCodePoint(steppedText, stepped.CurrentCodePoint());
  }
  // Also catches one side reaching the end before the other.
  EXPECT_EQ(run.Eof(), stepped.Eof());
  return longest;
}

// A run taken at once leaves the cursor, its neighbours, line and column exactly where
// Next one by one leaves them, across tabs, line ends, CR LF, non-ASCII text and buffer ends.
TEST(InputSource, PlainRunStepsAsNextDoes) {
  const std::string text = "ab\tc\nd  e\r\nfg\xC3\xA9h ij<k>l" + std::string(50, 'm') + "\n\tn";
  auto plain = [](char16_t u) { return u != u'<' && u != u'>'; };
  for (int bufferSize : {3, 7, 4096}) {
    std::size_t longest = CompareRunsWithSteps(
        text, bufferSize, [&](TUtilsInputSource& source, std::u16string& out) { return source.AppendPlainRun(out, plain); });
    if (bufferSize == 4096) {
      // A run method that always took nothing would pass the comparison, since Next would do all
      // the work. The stretch of 50 equal letters rules that out, but only with a large block, as
      // a buffer's end cuts runs short.
      EXPECT_GT(longest, 40u);
    }
  }
}

// Text runs take characters of two and three bytes too, and leave to Next what it decodes
// itself: four-byte characters, encoded surrogates, U+FFFE, carriage returns, sequences cut
// by the buffer's end and bytes that are no UTF-8.
TEST(InputSource, TextRunStepsAsNextDoes) {
  const std::string text =
      "Gro\xC3\x9F & S\xC3\xB6hne \xE2\x82\xAC\t<\xF0\x9F\x98\x80>\xC2\x80\xDF\xBF\xE0\xA0\x80\r\n"
      "\xED\x9F\xBF\xED\xA0\x80x\xEE\x80\x80\xEF\xBF\xBD\xEF\xBF\xBEy\xEF\xBF\xBFz\n" +
      std::string(20, 'm') + "\xC3\xA4\xC3\xA4\xC3\xA4\xE2\x82\xAC\xE2\x82\xAC" + std::string(20, 'n');
  auto plain = [](char16_t u) { return u != u'<' && u != u'>'; };
  auto takeRun = [&](TUtilsInputSource& source, std::u16string& out) { return source.AppendTextRun(out, plain); };
  for (int bufferSize : {1, 2, 3, 7, 4096}) {
    std::size_t longest = CompareRunsWithSteps(text, bufferSize, takeRun);
    if (bufferSize == 4096) {
      // The tail from the 20 "m" to the 20 "n" is 45 characters, counting each two-byte or
      // three-byte one once. A longer run must also have taken something before it, so it passed
      // the line feed and did not break at non-ASCII text.
      EXPECT_GT(longest, 45u);
    }
  }
  // Some literals are split before "c" because a hex escape would otherwise swallow that letter as
  // a further digit.
  for (const std::string bad : {"ab\xC3(cd", "ab\xE2\x82(", "ab\xE0\x80\x80" "c", "ab\xC0\xAF" "c", "ab\x80" "c", "ab\xC3"}) {
    // The run length does not matter here. What counts is the check inside the helper that both
    // ways raise the same message, with the bad sequence inside one block or cut by its end.
    for (int bufferSize : {2, 4096}) CompareRunsWithSteps(bad, bufferSize, takeRun);
  }
}
