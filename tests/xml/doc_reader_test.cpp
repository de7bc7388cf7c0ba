/*
 * Parses XML text with TXmlStandardDocReader and checks the events, the errors and the returned
 * result. Read builds a new reader, handler and input source on every call, so one case leaves no
 * parser state to the next. The handler's callbacks turn what they receive into lines of UTF-8
 * text in the order they are called, and the reader's error callback fills a separate list in the
 * same way. The tests compare these lists with literal strings, so the line formats in Read and
 * the expected strings have to change together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"
#include "xml/parser/XmlStandardDocReader.h"
#include "xml/parser/XmlStandardHandler.h"

using namespace xml;
using xml::testing::Lines;
using xml::testing::U8;

namespace {

// Reads text with a reader whose only handler writes each event as one line.
struct Reading {
  std::vector<std::string> events;
  // One line per error: the number of the error type, a space, then the error's code. A reference
  // to character 0 gives "44 0".
  std::vector<std::string> errors;
  bool result = false;
};

std::string Position(const TdomLocator& l) {
  return "@" + std::to_string(l.startLineNumber()) + ":" + std::to_string(l.startColumnNumber()) + "-" +
         std::to_string(l.endLineNumber()) + ":" + std::to_string(l.endColumnNumber());
}

// With positions each event and error ends with its locator's start and end.
Reading Read(const std::string& text, bool fragment = false, bool prefixMapping = false, int bufferSize = 4096,
             bool positions = false) {
  Reading reading;
  TXmlStandardDocReader reader;
  reader.PrefixMapping = prefixMapping;
  TXmlStandardHandler handler;
  // The callbacks below copy this lambda, but it holds reading by reference, so they all write to
  // the one local Reading. The locator is dereferenced only when positions are wanted.
  auto note = [&reading, positions](const TdomLocator* l, std::string line) {
    reading.events.push_back(positions ? line + " " + Position(*l) : line);
  };
  handler.OnPCDATA = [=](auto*, auto*, auto* l, std::u16string& d) { note(l, "text " + U8(d)); };
  handler.OnEntityRef = [=](auto*, auto*, auto* l, std::u16string& d) { note(l, "ref " + U8(d)); };
  handler.OnComment = [=](auto*, auto*, auto* l, std::u16string& d) { note(l, "comment " + U8(d)); };
  handler.OnCDATA = [=](auto*, auto*, auto* l, std::u16string& d) { note(l, "cdata " + U8(d)); };
  handler.OnProcessingInstruction = [=](auto*, auto*, auto* l, std::u16string& t, std::u16string& d) {
    // The bar keeps target and data apart even when both are empty, which gives "pi |".
    note(l, "pi " + U8(t) + "|" + U8(d));
  };
  handler.OnStartElement = [=](auto*, auto*, auto* l, std::u16string& name, const TUtilsNameValueList& a) {
    std::string line = "start " + U8(name);
    // Attributes follow in the list's order, and their values are written as received: a reference
    // inside a value shows up unexpanded.
    for (int i = 0; i < a.Count(); ++i) line += " " + U8(a.Name(i)) + "=" + U8(a.Value(i));
    note(l, line);
  };
  handler.OnEndElement = [=](auto*, auto*, auto* l, std::u16string& name) { note(l, "end " + U8(name)); };
  handler.OnStartPrefixMapping = [=](auto*, auto*, auto* l, std::u16string& p, std::u16string& u) {
    note(l, "map " + U8(p) + "=" + U8(u));
  };
  handler.OnEndPrefixMapping = [=](auto*, auto*, auto* l, std::u16string& p) { note(l, "unmap " + U8(p)); };
  handler.OnDoctype = [=](auto*, auto*, auto* l, std::u16string& n, std::u16string& p, std::u16string& s,
                          std::u16string& d) { note(l, "doctype " + U8(n) + "|" + U8(p) + "|" + U8(s) + "|" + U8(d)); };
  reader.SetNextHandler(&handler);
  // The type is written as a number, so the expected strings depend on the numeric values of the
  // error enum.
  reader.OnError = [&](void*, const TdomError& e) {
    reading.errors.push_back(std::to_string(e.ErrorType()) + " " + U8(e.Code()) +
                             (positions ? " " + Position(e.Locator()) : ""));
  };
  MemoryByteSource bytes(text);
  TXmlInputSource source(&bytes, bufferSize, 4, u"", u"t.xml");
  reading.result = fragment ? reader.ParseDocumentFragment(source) : reader.ParseDocument(source);
  return reading;
}

}  // namespace

// A character reference melts into the text around it, so x, reference 65, y, reference x41 arrive
// as the single run xAyA. An entity reference such as amp splits the text into three events
// instead. In the CDATA case only the last two of the four brackets belong to the end mark, and in
// the DOCTYPE cases brackets inside quotes, comments and instructions do not close the internal
// subset.
TEST(DocReader, TextRunsReferencesAndMarkup) {
  struct Case {
    std::string text;
    Lines events;
  } cases[] = {
      {"<r>a &amp; b</r>", {"start r", "text a ", "ref amp", "text  b", "end r"}},
      {"<r>x&#65;y&#x41;</r>", {"start r", "text xAyA", "end r"}},
      {"<r><!----><!--c--></r>", {"start r", "comment ", "comment c", "end r"}},
      {"<a  x = 'v' y=\"w\"/>", {"start a x=v y=w", "end a"}},
      {"<a x='>'></a  >", {"start a x=>", "end a"}},
      {"<r><![CDATA[<&]]]]><?p  d a?></r>", {"start r", "cdata <&]]", "pi p|d a", "end r"}},
      {"<r>&#x10000;</r>", {"start r", "text \xF0\x90\x80\x80", "end r"}},
      {"<!DOCTYPE r SYSTEM \"a[b]\" [<!-- ] ' --><!ENTITY e \"]>\"><?p ]?>]><r/>",
       {"doctype r||a[b]|<!-- ] ' --><!ENTITY e \"]>\"><?p ]?>", "start r", "end r"}},
      {"<!DOCTYPE r PUBLIC \"-//P\" 's'><r/>", {"doctype r|-//P|s|", "start r", "end r"}},
  };
  for (const Case& c : cases) {
    Reading r = Read(c.text);
    EXPECT_TRUE(r.result) << c.text;
    EXPECT_EQ(r.events, c.events) << c.text;
    EXPECT_EQ(r.errors, Lines{}) << c.text;
  }
}

// What follows the number depends on the error: the attribute's name for 37, 55 and 58, the
// character's number for 44, and the offending source text for 43 and 68.
TEST(DocReader, MalformedInputIsReportedNeverCrashes) {
  struct Case {
    std::string text;
    std::string firstError;
  } cases[] = {
      {"<r>&#0;</r>", "44 0"},
      {"<a x='1'y='2'>", "58 x"},
      {"<a x>", "55 x"},
      {"<a x='1' x='2'>", "37 x"},
      {"<a x='1", "43 <a x='1"},
      {"<r>x &", "43 x &"},
      {"<r>&#65", "43 &#65"},
      {"<?>", "43 <?>"},
      {"<!--->", "43 <!--->"},
      {"<!DOCTYPE r 'x'><r/>", "68 <!DOCTYPE r 'x'>"},
      {"<!DOCTYPE r SYSTEM \"s\" NDATA n><r/>", "68 <!DOCTYPE r SYSTEM \"s\" NDATA n>"},
      {"<!DOCTYPE 1r><r/>", "68 <!DOCTYPE 1r>"},
      {"<!DOCTYPE r [<!ENTITY x 'y'>] junk><r/>", "68 <!DOCTYPE r [<!ENTITY x 'y'>] junk>"},
  };
  for (const Case& c : cases) {
    Reading r = Read(c.text);
    // Stops here on an empty list, because front() below needs at least one error.
    ASSERT_FALSE(r.errors.empty()) << c.text;
    EXPECT_EQ(r.errors.front(), c.firstError) << c.text;
    EXPECT_FALSE(r.result) << c.text;
  }
}

TEST(DocReader, NamespaceDeclarationsBecomePrefixMappings) {
  // Mappings are announced before the element's start and withdrawn after its end, last declared
  // first. The declaration with an empty prefix after the colon makes no mapping and stays a plain
  // attribute.
  Reading r = Read("<a xmlns='u' xmlns:p='v' xmlns:='w'><p:b/></a>", false, true);
  EXPECT_EQ(r.events, (Lines{"map =u", "map p=v", "start a xmlns=u xmlns:p=v xmlns:=w", "start p:b", "end p:b", "end a",
                             "unmap p", "unmap "}));
}

TEST(DocReader, MendContentMayNotHoldTheCDataEnd) {
  Reading r = Read("<r>a]]>b</r>");
  EXPECT_EQ(r.errors, Lines{"43 ]]>"});
  EXPECT_FALSE(r.result);
  // Made by a reference it is plain text.
  EXPECT_TRUE(Read("<r>]]&#62; ]&gt; ]] ></r>").errors.empty());
}

TEST(DocReader, MendUnconvertibleCharacterReferenceFailsTheParse) {
  // These hold no digits or a character that is no digit of their base. They give error 43, while
  // a number that can be read but names no character gives 44, even 99999999999, which does not
  // fit in 32 bits.
  for (const char* text : {"<r>a&#6x5;</r>", "<r>&#;</r>", "<r>&#x;</r>", "<r>&#xG;</r>"}) {
    Reading r = Read(text);
    ASSERT_EQ(r.errors.size(), 1u) << text;
    EXPECT_EQ(r.errors.front().substr(0, 3), "43 ") << text;
    EXPECT_FALSE(r.result) << text;
  }
  // Too large is a number, just not a character.
  EXPECT_EQ(Read("<r>&#99999999999;</r>").errors, Lines{"44 99999999999"});
}

TEST(DocReader, MendDecodingFaultIsReportedWithTheDecodersMessage) {
  // C3 opens a two-byte UTF-8 sequence, and 28 cannot continue it because continuation bytes run
  // from 80 to BF.
  Reading r = Read("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\xC3\x28</r>");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors.front().substr(0, 3), "43 ");
  // The prefix "43 " takes three characters, so more than four means that at least two characters
  // of message follow.
  EXPECT_GT(r.errors.front().size(), 4u);
  EXPECT_FALSE(r.result);
}

TEST(DocReader, MendProcessingInstructionWithoutEndNeverCrashes) {
  for (const char* text : {"<?>", "<r><?></r>", "<!DOCTYPE r [<?>]><r/>"}) {
    Reading r = Read(text);
    EXPECT_FALSE(r.errors.empty()) << text;
    EXPECT_FALSE(r.result) << text;
  }
  // The backslash keeps the two question marks and the bracket from forming a trigraph. With two
  // question marks the instruction can open and close, with nothing in between.
  EXPECT_EQ(Read("<?\?><r/>").events.front(), "pi |");
}

// Markup and text whole in the buffer are read in one go, otherwise step by step: both give
// the same events at the same positions, with tags, sections and references cut anywhere by
// the buffer's end, across line ends, tabs and characters of several bytes.
TEST(DocReader, BufferEdgesChangeNoEventNorPosition) {
  const std::string text =
      "<?xml version=\"1.0\"?>\n<r>\n\t<p id=\"P1\" n='a &amp; b'\n\t   q=\"&lt;>'\" w = 'x\"y'>Gro\xC3\x9F &amp; "
      "S\xC3\xB6hne &#8364;&#x41;\xE2\x82\xAC</p><!-- c\n\t\xC3\xA9 --><![CDATA[x < y\n]]><?pi a\tb?>\r\n"
      "<e\t/><\xC3\xA9 a='1'></\xC3\xA9 ><!---><!----> --><?p ?\?><![CDATA[]]]>\xF0\x9F\x98\x80</r ><x a='\x01'/>";
  const Reading whole = Read(text, false, false, 4096, true);
  // Guards the fixed indexes 3, 6 and 9 below.
  ASSERT_GT(whole.events.size(), 20u);
  // The tab before the tag fills columns 1 to 4, so the tag starts at column 5. On the next line
  // the tab again takes four columns, which puts the closing bracket at column 28.
  EXPECT_EQ(whole.events[3], "start p id=P1 n=a &amp; b q=&lt;>' w=x\"y @3:5-4:28");
  // The literal is split before the A because a hex escape would otherwise swallow it as one more
  // digit. A character of several bytes counts as one column.
  EXPECT_EQ(whole.events[6], "text  S\xC3\xB6hne \xE2\x82\xAC" "A\xE2\x82\xAC @4:39-4:60");
  EXPECT_EQ(whole.events[9], "cdata x < y\n @5:10-6:3");
  // Growing the buffer one step at a time moves its end to other places in the text; the run with
  // 4096, which is larger than the whole text, is the reference.
  for (int bufferSize = 1; bufferSize <= 24; ++bufferSize) {
    const Reading cut = Read(text, false, false, bufferSize, true);
    EXPECT_EQ(cut.events, whole.events) << bufferSize;
    EXPECT_EQ(cut.errors, whole.errors) << bufferSize;
  }
}
