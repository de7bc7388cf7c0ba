#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <new>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/XmlLoadShapes.h"
#include "tests/xml/NestedInputs.h"
#include "tests/xml/XmlParseSupport.h"
#include "tests/xml/XmlTestText.h"
#include "xml/parser/XmlDocBuilder.h"
#include "xml/parser/XmlStandardDocReader.h"
#include "xml/parser/XmlWFTestContentHandler.h"

using namespace xml;
using xml::testing::Lines;
using xml::testing::ParseFixture;
using xml::testing::U8;

namespace {

// The children of node as "type:name=value" items.
std::vector<std::string> Children(TdomNode* node) {
  std::vector<std::string> out;
  for (TdomNode* c = node->firstChild(); c; c = c->nextSibling())
    out.push_back(std::to_string(c->nodeType()) + ":" + U8(c->nodeName()) + "=" + U8(c->nodeValue()));
  return out;
}

}  // namespace

class XmlParser : public ParseFixture {};

TEST_F(XmlParser, BuildsTheDocumentTheFileDescribes) {
  TdomDocument* doc = Parse(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\n<!DOCTYPE r>\n"
      "<r a=\"1&amp;2\">x &amp; y<!--c--><?p d?><![CDATA[<]]><e/></r>\n");
  ASSERT_NE(doc, nullptr) << failure;
  EXPECT_EQ(Children(doc), (Lines{"13:r=", "1:r="}));
  EXPECT_EQ(Children(doc->documentElement()),
            (Lines{"3:#text=x ", "5:amp=", "3:#text= y", "8:#comment=c", "7:p=d", "4:#cdata-section=<", "1:e="}));
  EXPECT_EQ(U8(doc->documentElement()->getAttribute(u"a")), "1&amp;2");
  EXPECT_EQ(U8(doc->xmlEncoding), "ISO-8859-1");
  EXPECT_EQ(doc->standalone, TdomStandalone::STANDALONE_YES);
  EXPECT_TRUE(types.empty());
  EXPECT_EQ(implementation.documents()->length(), 1);
  implementation.freeDocument(doc);
}

TEST_F(XmlParser, BuilderOptions) {
  parser.SetKeepEntityRefs(false);
  parser.SetKeepCDATASections(false);
  parser.SetKeepComments(false);
  TdomDocument* doc = Parse("<r>a &amp; b<![CDATA[c]]><!--x-->&lt;&e;</r>");
  ASSERT_NE(doc, nullptr) << failure;
  EXPECT_EQ(Children(doc->documentElement()), (Lines{"3:#text=a & bc<", "5:e="}));
}

TEST_F(XmlParser, WellFormednessErrorsAndTheirMessages) {
  struct Case {
    std::string text;
    int type;
    std::string tail;
  } cases[] = {
      {"<a/><b/>", 39, "-- Double root element: b"},
      {"x<r/>", 59, "-- Character(s) outside the root element: x"},
      {"<r>", 54, "-- Missing end-tag: r"},
      {" ", 60, "-- Root element not found."},
      {"<r><!--a--b--></r>", 45, "-- Invalid comment: a--b"},
      {"<r><!--a---></r>", 45, "-- Invalid comment: a-"},
      {"<r/><!DOCTYPE r>", 64, "-- Wrong order: r"},
      {"<!DOCTYPE r><!DOCTYPE r><r/>", 65, "-- Double document type declaration (DTD): r"},
      {"<r a='<'/>", 41, "-- Invalid attribute value: <"},
      {"<r a='&'/>", 41, "-- Invalid attribute value: &"},
      {"<r a='&1;'/>", 47, "-- Invalid entity name: 1"},
      {"<r a='b' c='&amp;d<'/>", 41, "-- Invalid attribute value: &amp;d<"},
      {"<r a='\t&#0;&1;'/>", 44, "-- Invalid character reference: #0"},
      {"<r a='\x7F&#65;\xEE\x80\x80&1;'/>", 47, "-- Invalid entity name: 1"},
      {"<1r/>", 46, "-- Invalid element name: 1r"},
      {"<r 1a='x'/>", 40, "-- Invalid attribute name: 1a"},
      {"<r></s>", 57, "-- End-tag without start-tag: s"},
      {"<r><?xml x?></r>", 48, "-- Invalid processing instruction: xml"},
      {"<r><![CDATA[x]]></r><![CDATA[y]]>", 59, "-- Character(s) outside the root element: y"},
      {"<r>&1;</r>", 47, "-- Invalid entity name: 1"},
      {"<?xml version=\"1.0\" encoding=\"x y\"?><r/>", 52, "-- Invalid XML declaration."},
      {"<?xml version=\"1.0\" encoding=\"nowhere-9\"?><r/>", 78, "-- Encoding not supported: nowhere-9"},
      {"<!DOCTYPE r SYSTEM \"a\x01\"><r/>", 43, ""},
      {"<!DOCTYPE r PUBLIC \"{\" \"s\"><r/>", 68, "-- Invalid doctype declaration: <!DOCTYPE r PUBLIC \"{\" \"s\">"},
      // A character no message can show stands as its code.
      {std::string("<r>\0</r>", 8), ET_INVALID_CHARACTER, "-- Invalid character: U+0000"},
      {"<r>\xEF\xBF\xBE</r>", ET_INVALID_CHARACTER, "-- Invalid character: U+FFFE"},
      // UTF-16 without its byte-order mark, either byte order.
      {std::string("<\0r\0/\0>\0", 8), ET_INVALID_CHARACTER, "-- Invalid character: U+0000 (a UTF-16 document needs its byte-order mark)"},
      {std::string("\0<\0r\0/\0>", 8), ET_INVALID_CHARACTER, "-- Invalid character: U+0000 (a UTF-16 document needs its byte-order mark)"},
      // A document that ends inside markup: error 43 with the markup it ended in.
      {"<r a=\"x", ET_INVALID_CHARACTER, "-- Invalid character: <r a=\"x"},
      {"<r><!-- x", ET_INVALID_CHARACTER, "-- Invalid character: <!-- x"},
      // Bytes that do not decode, from the first character on.
      {"\xEF\xBB", ET_INVALID_CHARACTER, "-- Invalid character: Invalid UTF-8 sequence at position 2"},
      {"\xC3(<r/>", ET_INVALID_CHARACTER, "-- Invalid character: Invalid UTF-8 sequence at position 1"},
      {"<r>\xC3(</r>", ET_INVALID_CHARACTER, "-- Invalid character: Invalid UTF-8 sequence at position 4"},
      {"<!DOCTYPE r [<![INCLUDE[<!ELEMENT r EMPTY>]]>]><r/>", ET_UNKNOWN_DECL_TYPE,
       "-- Unknown declaration type: <![ (conditional sections belong to the external subset, not the internal "
       "subset)"},
  };
  for (const Case& c : cases) {
    types.clear();
    messages.clear();
    EXPECT_EQ(Parse(c.text), nullptr) << c.text;
    EXPECT_EQ(failure, "Parser error.") << c.text;
    ASSERT_FALSE(types.empty()) << c.text;
    EXPECT_EQ(types.front(), c.type) << c.text << " " << messages.front();
    EXPECT_TRUE(messages.front().ends_with(c.tail)) << messages.front();
    EXPECT_EQ(implementation.documents()->length(), 0) << c.text;
  }
  // White space around the root is no text of the document.
  TdomDocument* doc = Parse("\n  <r> </r>\n\t");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Children(doc), Lines{"1:r="});
  EXPECT_EQ(Children(doc->documentElement()), Lines{"3:#text= "});
}

TEST_F(XmlParser, MessagesNameTheFileAndItsPosition) {
  std::string path = std::string(KELVOR_BINARY_DIR) + "/xml_parser_test_u.xml";
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fputs("<a/>\n<b/>", f);
  std::fclose(f);
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, parser.ParseFile(Utf8ToUtf16(path))), "Parser error.");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].starts_with("FATAL ERROR: in document " + path + " in line 2, ")) << messages[0];
  // Bytes that do not decode are placed in the same frame, the first character's too.
  for (const auto& [bytes, where] : {std::pair<std::string, std::string>{"\xEF\xBB", "in line 1, position 1"},
                                     {"<a>\n\xEF\xBB</a>", "in line 2, position 1"}}) {
    f = std::fopen(path.c_str(), "wb");
    std::fputs(bytes.c_str(), f);
    std::fclose(f);
    messages.clear();
    EXPECT_EQ(XML_MESSAGE_OF(EParserException, parser.ParseFile(Utf8ToUtf16(path))), "Parser error.");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].starts_with("FATAL ERROR: in document " + path + " " + where +
                                        " -- Invalid character: Invalid UTF-8 sequence at position "))
        << messages[0];
  }
  std::remove(path.c_str());
  // A file that cannot be opened (or a folder) raises the stream's own exception.
  EXPECT_EQ(XML_MESSAGE_OF(EStreamError, parser.ParseFile(Utf8ToUtf16(path))),
            "Cannot open file \"" + path + "\": No such file or directory");
  EXPECT_EQ(XML_MESSAGE_OF(EStreamError, parser.ParseFile(Utf8ToUtf16(KELVOR_BINARY_DIR))),
            "Cannot open file \"" + std::string(KELVOR_BINARY_DIR) + "\": Is a directory");
  EXPECT_EQ(implementation.documents()->length(), 0);
}

TEST_F(XmlParser, ChecksItsArgumentsInOrderBeforeReading) {
  TXmlToDomParser unbound;
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, unbound.ParseStream(nullptr)), "DOMImplementation not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, unbound.ParseFile(u"")), "DOMImplementation not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, parser.ParseStream(nullptr)), "Stream not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, parser.ParseFile(u"")), "Filename not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, parser.ParseString("")), "Empty string.");
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, parser.ParseWideString(u"")), "Empty string.");
  EXPECT_EQ(XML_MESSAGE_OF(EAccessViolation, parser.ParseSourceCode(nullptr)), "TXmlSourceCode not specified.");
  EXPECT_EQ(XML_MESSAGE_OF(ENot_Supported_Err, parser.SetBufferSize(1023)), "BufferSize must not be less than 1024.");
  EXPECT_EQ(parser.BufferSize(), 4096);
  parser.SetBufferSize(1024);
  EXPECT_EQ(parser.BufferSize(), 1024);
  EXPECT_NE(Parse("<r>" + std::string(5000, 'x') + "</r>"), nullptr);
}

TEST_F(XmlParser, MalformedDeclarationLeavesNoDocument) {
  EXPECT_EQ(Parse("<?xml version='1.0' standalone='maybe'?><r/>"), nullptr);
  EXPECT_EQ(failure, "Parser error.");
  EXPECT_EQ(types, std::vector<int>{52});
  EXPECT_EQ(messages[0], "FATAL ERROR: in document   -- Invalid XML declaration.");
  EXPECT_EQ(implementation.documents()->length(), 0);
  // A text declaration (no version) belongs to external entities, not documents.
  EXPECT_EQ(Parse("<?xml encoding='UTF-8'?><r/>"), nullptr);
}

TEST_F(XmlParser, WideStringsCarryOneMark) {
  TdomDocument* doc = parser.ParseWideString(u"\uFEFF<r>\u20AC</r>");
  EXPECT_EQ(Children(doc->documentElement()), Lines{"3:#text=\xE2\x82\xAC"});
  doc = parser.ParseWideString(u"<r>\uFEFF</r>");
  EXPECT_EQ(Children(doc->documentElement()), Lines{"3:#text=\xEF\xBB\xBF"});
}

TEST_F(XmlParser, MendWideStringTakesTheUsualEncodingDeclaration) {
  TdomDocument* doc = parser.ParseWideString(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>\u0142</r>");
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Children(doc->documentElement()), Lines{"3:#text=\xC5\x82"});
  EXPECT_TRUE(types.empty());
  // The name still has to be a name.
  EXPECT_THROW(parser.ParseWideString(u"<?xml version=\"1.0\" encoding=\"U F\"?><r/>"), EParserException);
}

// An instruction whose target begins with "xml" may open a document; only "<?xml" and no
// further name character opens the declaration.
TEST_F(XmlParser, StylesheetInstructionAtTheStartIsAnInstruction) {
  for (const char* text : {"<?xml-stylesheet type='text/xsl' href='a.xsl'?><r/>",
                           "<?xml version='1.0'?><?xml-stylesheet type='text/xsl' href='a.xsl'?><r/>"}) {
    TdomDocument* doc = Parse(text);
    ASSERT_NE(doc, nullptr) << text << ": " << failure;
    EXPECT_EQ(Children(doc), (Lines{"7:xml-stylesheet=type='text/xsl' href='a.xsl'", "1:r="})) << text;
    EXPECT_TRUE(types.empty()) << text;
  }
}

TEST_F(XmlParser, MendSourceCodeKeepsEveryCharacter) {
  TXmlSourceCode code;
  code.Add(u"<r>\u0142\u20AC");
  code.Add(u"\U0001F600</r>");
  TdomDocument* doc = parser.ParseSourceCode(&code);
  EXPECT_EQ(Children(doc->documentElement()), Lines{"3:#text=\xC5\x82\xE2\x82\xAC\xF0\x9F\x98\x80"});
  TdomDocumentFragment* fragment = doc->createDocumentFragment();
  parser.ParseSourceCodeIntoNode(&code, u"", u"", fragment);
  EXPECT_EQ(Children(fragment), Lines{"1:r="});
  delete fragment;
}

TEST_F(XmlParser, MendBusyParserRefusesAndTheOuterDocumentStays) {
  std::string inner;
  parser.DocBuilder()->OnComment = [&](auto*, auto*, auto*, std::u16string&) {
    inner = XML_MESSAGE_OF(EParserException, parser.ParseString("<x/>"));
    TdomDocumentFragment* fragment = nullptr;
    inner += "|" + XML_MESSAGE_OF(EParserException, parser.ParseStringIntoNode("<y/>", u"", u"", fragment));
  };
  TdomDocument* doc = Parse("<r><a/><!--c--><b/></r>");
  EXPECT_EQ(inner, "Internal Parser error.|Internal Parser error.");
  ASSERT_NE(doc, nullptr) << failure;
  EXPECT_EQ(Children(doc->documentElement()), (Lines{"1:a=", "8:#comment=c", "1:b="}));
  EXPECT_EQ(implementation.documents()->length(), 1);
}

// Every way a parse can end, each followed by parses that must succeed: a parser that
// failed once refused every later parse with "Internal Parser Exception".
TEST_F(XmlParser, MendAParserThatFailedParsesAgain) {
  struct Case {
    const char* way;
    std::function<void(TXmlToDomParser&, TdomDocument* into)> fail;
  } cases[] = {
      {"a report that says stop", [](TXmlToDomParser& p, TdomDocument*) { p.ParseString("<r><a></r>"); }},
      {"a report before the reader runs", [](TXmlToDomParser& p, TdomDocument*) { p.ParseString("<?xml x?><r/>"); }},
      {"a report inside a parse into a node",
       [](TXmlToDomParser& p, TdomDocument* into) {
         p.ParseStringIntoNode("<a><b>", u"", u"", into->documentElement());
       }},
      {"a DOM exception",
       [](TXmlToDomParser& p, TdomDocument* into) {
         into->removeChild(into->documentElement());
         p.ParseStringIntoNode("<a/><b/>", u"", u"", into);
       }},
      {"a callback that throws",
       [](TXmlToDomParser& p, TdomDocument*) {
         p.DocBuilder()->OnStartElement = [](auto*, auto*, auto*, std::u16string& name, auto&) {
           if (name == u"b") throw std::runtime_error("callback");
         };
         p.ParseString("<r><a><b/></a></r>");
       }},
      {"an error handler that throws",
       [](TXmlToDomParser& p, TdomDocument*) {
         p.DOMImpl()->OnError = [](void*, const TdomError&, bool&) { throw std::runtime_error("handler"); };
         p.ParseString("<r><a x='1' x='2'/></r>");
       }},
      {"the allocator refusing",
       [](TXmlToDomParser& p, TdomDocument*) {
         p.DocBuilder()->OnEndElement = [](auto*, auto*, auto*, std::u16string&) { throw std::bad_alloc(); };
         p.ParseString("<r xmlns:p='u'><a>t</a></r>");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    TDomImplementation own;
    TXmlToDomParser fresh;
    fresh.SetDOMImpl(&own);
    TdomDocument* into = fresh.ParseString("<r/>");
    EXPECT_ANY_THROW(c.fail(fresh, into));
    fresh.DocBuilder()->OnStartElement = nullptr;
    fresh.DocBuilder()->OnEndElement = nullptr;
    own.OnError = nullptr;
    EXPECT_EQ(own.documents()->length(), 1);  // no partial document stays behind
    TdomDocument* again = nullptr;
    EXPECT_NO_THROW(again = fresh.ParseString("<!DOCTYPE r><r><a>x &amp; y</a></r>"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Children(again->documentElement()->firstChild()), (Lines{"3:#text=x ", "5:amp=", "3:#text= y"}));
    TdomDocumentFragment* fragment = again->createDocumentFragment();
    EXPECT_NO_THROW(fresh.ParseStringIntoNode("<b/>t<c/>", u"", u"", fragment));
    EXPECT_EQ(Children(fragment), (Lines{"1:b=", "3:#text=t", "1:c="}));
    delete fragment;
  }
}

// The allocator's refusal met wherever it comes in a large parse, in a child process with
// little address space; with the space given back, the same parser parses again. (The
// sanitizer check leaves it out by name: there an allocation past the space ends the
// process instead of raising std::bad_alloc.)
TEST(XmlParserMemory, MendAParserRefusedMemoryParsesAgain) {
  xml::testing::ChildOutcome outcome = xml::testing::RunInChild("short of memory", [] {
    TDomImplementation implementation;
    TXmlToDomParser parser;
    parser.SetDOMImpl(&implementation);
    std::string text = "<r>";
    while (text.size() < 16 * 1024 * 1024) text += "<p a='1'>x &amp; y<q/></p>";
    text += "</r>";
    std::string answer;
    rlimit space{};
    getrlimit(RLIMIT_AS, &space);
    rlimit little = space;
    little.rlim_cur = 400L * 1024 * 1024;
    setrlimit(RLIMIT_AS, &little);
    try {
      TdomDocument* document = parser.ParseString(text);
      implementation.freeDocument(document);
      answer = "loaded in little space";
    } catch (const std::bad_alloc&) {
      answer = "refused";
    }
    setrlimit(RLIMIT_AS, &space);
    TdomDocument* again = parser.ParseString("<r><a/></r>");
    answer += again && again->documentElement()->firstChild() ? ", parsed again" : ", not parsed again";
    return answer + ", " + std::to_string(implementation.documents()->length()) + " document";
  });
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.answer, "refused, parsed again, 1 document");
}

TEST_F(XmlParser, MendTextOutsideTheRootIsReportedNotRaised) {
  for (const char* text : {"<r/><![CDATA[x]]>", "<r/>&amp;", "<![CDATA[x]]><r/>", "&e;<r/>", "<r/>x"}) {
    types.clear();
    EXPECT_EQ(Parse(text), nullptr) << text;
    EXPECT_EQ(failure, "Parser error.") << text;
    EXPECT_EQ(types, std::vector<int>{ET_NOT_IN_ROOT}) << text;
  }
}

TEST_F(XmlParser, MendNullCharacterReferenceInAttributeValue) {
  for (const char* text : {"<r a='&#0;'/>", "<r a='&#x0;'/>", "<r a='x&#xD800;'/>", "<r a='&#;'/>"}) {
    types.clear();
    EXPECT_EQ(Parse(text), nullptr) << text;
    EXPECT_EQ(types, std::vector<int>{ET_INVALID_CHARREF}) << text;
  }
  EXPECT_NE(Parse("<r a='&#65;&#x42;&amp;'/>"), nullptr);
}

// A decoding fault was placed one or two characters before the bytes that fail.
TEST_F(XmlParser, MendDecodingFaultsStandWhereTheBadBytesAre) {
  struct Case {
    std::string text, where;
  } cases[] = {
      {"<r>\nab\xFF</r>", "in line 2, position 3"},
      {"<r>\n\xFF</r>", "in line 2, position 1"},
      {"<r>\r\xFF</r>", "in line 2, position 1"},
      {"<r>a\r\n\xFF</r>", "in line 2, position 1"},
      {"<r>ab\xC3\xA9\xFF</r>", "in line 1, position 7"},
      {"<r><![CDATA[x\xC3\x28]]></r>", "in line 1, position 14"},
  };
  for (const Case& c : cases) {
    messages.clear();
    EXPECT_EQ(Parse(c.text), nullptr) << c.text;
    ASSERT_EQ(messages.size(), 1u) << c.text;
    EXPECT_NE(messages[0].find(" " + c.where + " -- Invalid character: Invalid UTF-8 sequence at position "),
              std::string::npos)
        << messages[0];
  }
}

TEST_F(XmlParser, NestingLimitCountsFromWhereTheParseBuilds) {
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  EXPECT_NE(Parse(nested(kMaxNestingDepth)), nullptr) << failure;
  EXPECT_TRUE(types.empty());
  EXPECT_EQ(Parse(nested(kMaxNestingDepth + 1)), nullptr);
  ASSERT_EQ(types, std::vector<int>{ET_INVALID_ELEMENT_NAME});
  EXPECT_TRUE(messages[0].ends_with("-- Invalid element name: the document nests elements deeper than 1024 levels"))
      << messages[0];

  // Into an element at depth 2, two levels fewer fit.
  TdomDocument* doc = Parse("<r><s/></r>");
  TdomNode* s = doc->documentElement()->firstChild();
  types.clear();
  EXPECT_NO_THROW(parser.ParseStringIntoNode(nested(kMaxNestingDepth - 2), u"", u"", s));
  EXPECT_THROW(parser.ParseStringIntoNode(nested(kMaxNestingDepth - 1), u"", u"", s), EParserException);
  EXPECT_EQ(types, std::vector<int>{ET_INVALID_ELEMENT_NAME});
}

// A handler may answer "go on" to any report. A stray end tag then popped an empty element
// stack ("</r>" crashed, "<r></r></r>" corrupted the heap), and only a tag's first faulty
// attribute was heard of. Each fault is now reported, the tree holds what the text gave,
// and past the nesting limit the parse ends whatever the answer.
TEST_F(XmlParser, MendAHandlerThatGoesOnHearsOfEveryFault) {
  GoOnAfterEveryReport();
  // The tree as "name(children)" items, attributes as name=value.
  std::function<std::string(TdomNode*)> outline = [&](TdomNode* node) {
    std::string text;
    for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) {
      text += U8(child->nodeName());
      if (TdomNamedNodeMap* attributes = child->attributes())
        for (int i = 0; i < attributes->length(); ++i)
          text += " " + U8(attributes->item(i)->nodeName()) + "=" + U8(attributes->item(i)->nodeValue());
      if (child->hasChildNodes()) text += "(" + outline(child) + ")";
      text += ";";
    }
    return text;
  };
  struct Case {
    std::string text;
    std::vector<int> types;  // the handler and the builder each report an end tag without start tag
    std::string tree;
  } cases[] = {
      {"</r>", {ET_MISSING_START_TAG, ET_MISSING_START_TAG, ET_ROOT_NOT_FOUND}, ""},
      {"<r></r></r>", {ET_MISSING_START_TAG, ET_MISSING_START_TAG}, "r;"},
      {"<r/></x></r>", {ET_MISSING_START_TAG, ET_MISSING_START_TAG, ET_MISSING_START_TAG, ET_MISSING_START_TAG}, "r;"},
      {"<a><b></a></b>", {ET_MISSING_START_TAG, ET_MISSING_START_TAG, ET_MISSING_END_TAG}, "a(b;);"},
      {"<a><b></b></a></b></a>",
       {ET_MISSING_START_TAG, ET_MISSING_START_TAG, ET_MISSING_START_TAG, ET_MISSING_START_TAG}, "a(b;);"},
      {"<r a='<' b='&' c='<'/>", {ET_INVALID_ATTRIBUTE_VALUE, ET_INVALID_ATTRIBUTE_VALUE, ET_INVALID_ATTRIBUTE_VALUE},
       "r a=< b=& c=<;"},
      {"<r a='&1;' b='ok' c='&#0;' d='x&y'/>",
       {ET_INVALID_ENTITY_NAME, ET_INVALID_CHARREF, ET_INVALID_ATTRIBUTE_VALUE}, "r a=&1; b=ok c=&#0; d=x&y;"},
  };
  for (const Case& c : cases) {
    types.clear();
    messages.clear();
    TdomDocument* doc = Parse(c.text);
    ASSERT_NE(doc, nullptr) << c.text << ": " << failure;
    EXPECT_EQ(types, c.types) << c.text;
    EXPECT_EQ(outline(doc), c.tree) << c.text;
    implementation.freeDocument(doc);
  }
  types.clear();
  messages.clear();
  ASSERT_NE(Parse("<r a='<' b='&' c='<'/>"), nullptr);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TRUE(messages[0].ends_with("-- Invalid attribute value: <")) << messages[0];
  EXPECT_TRUE(messages[1].ends_with("-- Invalid attribute value: &")) << messages[1];
  EXPECT_TRUE(messages[2].ends_with("-- Invalid attribute value: <")) << messages[2];

  // One element past the nesting limit ends the parse: the tree's walks rely on the limit.
  std::string deep;
  for (int i = 0; i <= kMaxNestingDepth; ++i) deep += "<a>";
  types.clear();
  EXPECT_EQ(Parse(deep), nullptr);
  EXPECT_EQ(failure, "Parser error.");
  EXPECT_EQ(types, std::vector<int>{ET_INVALID_ELEMENT_NAME});
}

// The internal subset is read as a text of its own once the document is built; its errors
// were placed by lines counted from the "[" and, on the declaration's own line, by columns
// short of the "<!DOCTYPE r [" before it.
TEST_F(XmlParser, MendInternalSubsetErrorsNameTheDocumentsLines) {
  GoOnAfterEveryReport();
  const std::string text =
      "<?xml version='1.0'?>\n"
      "<!-- two lines\n"
      "     of comment -->\n"
      "\n"
      "<!DOCTYPE r [<!NOTATION n>\n"
      "  <!ELEMENT r ANY>\n"
      "  <!ATTLIST r b> <!ENTITY>\n"
      "]>\n"
      "<r/>\n";
  TdomDocument* doc = Parse(text);
  ASSERT_NE(doc, nullptr) << failure;
  EXPECT_TRUE(types.empty());
  doc->sourceURI = u"doc.xml";
  doc->buildASModels();
  EXPECT_EQ(messages, (Lines{
                          "FATAL ERROR: in document doc.xml in line 5, between position 14 and 26 -- "
                          "Invalid notation declaration: <!NOTATION n>",
                          "FATAL ERROR: in document doc.xml in line 7, between position 3 and 16 -- "
                          "Invalid attribute declaration.",
                          "FATAL ERROR: in document doc.xml in line 7, between position 18 and 26 -- "
                          "Invalid entity declaration: <!ENTITY>",
                      }));
  implementation.freeDocument(doc);

  // A subset that stands at the very start keeps line 1 and the columns after its "[".
  types.clear();
  messages.clear();
  doc = Parse("<!DOCTYPE r[<!NOTATION n>]><r/>");
  ASSERT_NE(doc, nullptr) << failure;
  doc->sourceURI = u"doc.xml";
  doc->buildASModels();
  EXPECT_EQ(messages, Lines{"FATAL ERROR: in document doc.xml in line 1, between position 13 and 25 -- "
                            "Invalid notation declaration: <!NOTATION n>"});
}

TEST_F(XmlParser, EntityTextNestsNoDeeperThanTheLimit) {
  auto nested = [](int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    text += inner;
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
  };
  for (int extra : {23, 24}) {
    types.clear();
    // The reference stands at depth 1001; its text opens extra levels below it.
    TdomDocument* doc = Parse(nested(1000, "&e;"));
    ASSERT_NE(doc, nullptr) << failure;
    TdomASModel* model = implementation.createASModel();
    doc->asModels()->addModel(model);
    TdomASEntityDecl* decl = nullptr;
    std::string text = nested(extra, "x");
    model->addEntityDecl(u"e", Utf8ToUtf16(text), u"", u"", u"", decl);
    EXPECT_EQ(doc->resolveEntityReferences(0), extra == 23) << extra;
    EXPECT_EQ(types, extra == 23 ? std::vector<int>{} : std::vector<int>{ET_INVALID_ELEMENT_NAME}) << extra;
    implementation.freeDocument(doc);
  }
}

// Each bomb is refused by name, before the expansion it asks for; none is called recursive
// unless it is.
TEST_F(XmlParser, MendExpansionBlowUpsStopAtTheLimits) {
  struct Case {
    std::string name, content;
    std::vector<std::pair<std::u16string, std::u16string>> entities;
    std::string message;
  } cases[] = {
      {"laughs", "<r>&l9;</r>", {},
       "-- Unresolvable entity reference: &l9; expands to more than 10 times the document (past 10000000 units)"},
      {"quadratic", "<r>", {{u"a", std::u16string(10000, u'x')}},
       "-- Unresolvable entity reference: &a; expands to more than 10 times the document (past 10000000 units)"},
      // In a document of about 1 MB: each reference brings 100 times its own text.
      {"quadratic in a large document", "<r>", {{u"a", std::u16string(300, u'x')}},
       "-- Unresolvable entity reference: &a; expands to more than 10 times the document (past "},
      {"self", "<r>&s;</r>", {{u"s", u"<b>&s;</b>"}}, "-- Recursive reference found: &s;"},
  };
  cases[0].entities.push_back({u"l0", u"lol"});
  for (int i = 1; i <= 9; ++i) {
    std::u16string value;
    for (int k = 0; k < 10; ++k) value += u"&l" + IntToWide(i - 1) + u";";
    cases[0].entities.push_back({u"l" + IntToWide(i), value});
  }
  // Twice the floor of expansion: each reference brings 10,000 units.
  for (int i = 0; i < 2000; ++i) cases[1].content += "&a;";
  cases[1].content += "</r>";
  for (int i = 0; i < 350'000; ++i) cases[2].content += "&a;";
  cases[2].content += "</r>";
  for (const Case& c : cases) {
    types.clear();
    messages.clear();
    TdomDocument* doc = Parse(c.content);
    ASSERT_NE(doc, nullptr) << c.name << failure;
    EXPECT_EQ(doc->sourceSize, static_cast<std::int64_t>(c.content.size())) << c.name;
    TdomASModel* model = implementation.createASModel();
    doc->asModels()->addModel(model);
    for (const auto& [name, value] : c.entities) {
      TdomASEntityDecl* decl = nullptr;
      model->addEntityDecl(name, value, u"", u"", u"", decl);
    }
    EXPECT_FALSE(doc->resolveEntityReferences(0)) << c.name;
    ASSERT_FALSE(messages.empty()) << c.name;
    EXPECT_NE(messages[0].find(c.message), std::string::npos) << messages[0];
    implementation.freeDocument(doc);
  }
}

// A document of the shape agencies load, 40 MB with a declared entity named in each of its
// 440,000 items: its expansion is a small part of its own size, and it loads whole.
TEST(XmlLargeDocuments, MendAnHonestDocumentLoadsWhateverItsSize) {
  xml::testing::ChildOutcome outcome = xml::testing::RunInChild("40 MB", [] {
    TDomImplementation implementation;
    std::vector<int> types;
    implementation.OnError = [&](void*, const TdomError& error, bool&) { types.push_back(error.ErrorType()); };
    TXmlToDomParser parser;
    parser.SetDOMImpl(&implementation);
    const std::string text =
        xml_load_shapes::ShapeText(xml_load_shapes::Shape::internalSubset, 40u * 1024 * 1024);
    TdomDocument* document = parser.ParseString(text);
    std::string answer = document->buildASModels() && document->resolveEntityReferences(0) ? "loaded" : "refused";
    TdomNode* last = document->documentElement()->lastChild();
    while (last && last->nodeType() != ntElement_Node) last = last->previousSibling();
    return answer + ", " + xml::testing::ErrorTypesText(types) + ", " +
           (last ? Utf16ToUtf8(last->childNodes()->item(1)->textContent()) : std::string());
  });
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.answer, "loaded, errors, " + std::string(xml_load_shapes::kCompanyText));
}

TEST_F(XmlParser, FragmentsTakeTextDeclarationsAndSeveralElements) {
  TdomDocument* doc = Parse("<r/>");
  TdomDocumentFragment* fragment = doc->createDocumentFragment();
  parser.ParseStringIntoNode("<?xml encoding='UTF-8'?><a/>t<b/>", u"", u"", fragment);
  EXPECT_EQ(Children(fragment), (Lines{"1:a=", "3:#text=t", "1:b="}));
  EXPECT_THROW(parser.ParseStringIntoNode("<a>", u"", u"", fragment), EParserException);
  delete fragment;
}

TEST_F(XmlParser, EntityReferencesExpandThroughTheParser) {
  TdomDocument* doc = Parse("<r>&e;</r>");
  TdomASModel* model = implementation.createASModel();
  doc->asModels()->addModel(model);
  TdomASEntityDecl* decl = nullptr;
  model->addEntityDecl(u"e", u"<b>x &amp; y</b>", u"", u"", u"", decl);
  ASSERT_TRUE(doc->resolveEntityReferences(0));
  TdomNode* b = doc->documentElement()->firstChild();
  EXPECT_EQ(U8(b->nodeName()), "b");
  EXPECT_EQ(U8(b->textContent()), "x & y");
}

// Building models and expanding entities make a parser of their own: they worked only
// while the first parser bound to the implementation lived.
TEST(XmlParserServices, MendOperationsWorkWhateverParsersCameAndWent) {
  const std::string text = "<!DOCTYPE r [<!ENTITY e '<b>x &amp; y</b>'>]><r>&e;</r>";
  auto check = [](TdomDocument* doc) {
    ASSERT_TRUE(doc->buildASModels());
    ASSERT_NE(doc->asModels()->getEntityDecl(u"e"), nullptr);
    EXPECT_TRUE(doc->asModels()->getEntityDecl(u"e")->isParsed());
    ASSERT_TRUE(doc->resolveEntityReferences(0));
    TdomNode* b = doc->documentElement()->firstChild();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(U8(b->nodeName()), "b");
    EXPECT_EQ(U8(b->textContent()), "x & y");
  };
  {
    SCOPED_TRACE("the first of two parsers freed");
    TDomImplementation implementation;
    auto first = std::make_unique<TXmlToDomParser>();
    first->SetDOMImpl(&implementation);
    TXmlToDomParser second;
    second.SetDOMImpl(&implementation);
    first.reset();
    check(second.ParseString(text));
  }
  {
    SCOPED_TRACE("a document made without any parser");
    TDomImplementation implementation;
    TdomDocument* doc = implementation.createEmptyDocument(u"file:///made.xml");
    doc->appendChild(doc->createDocumentTypeDecl(u"r", u"", u"", u"<!ENTITY e '<b>x &amp; y</b>'>"));
    doc->appendChild(doc->createElement(u"r"))->appendChild(doc->createEntityReference(u"e"));
    check(doc);
  }
}

TEST_F(XmlParser, BuilderReportsNamespaceErrors) {
  TXmlDocBuilder builder;
  builder.BuildNamespaceTree = true;
  TdomDocument* doc = implementation.createEmptyDocument(u"");
  builder.SetReferenceNode(doc);
  EXPECT_FALSE(builder.StartElement(nullptr, nullptr, u"p:a", TUtilsNameValueList()));
  EXPECT_TRUE(builder.StartPrefixMapping(nullptr, nullptr, u"p", u"urn:p"));
  EXPECT_TRUE(builder.StartElement(nullptr, nullptr, u"p:a", TUtilsNameValueList()));
  EXPECT_EQ(U8(doc->documentElement()->namespaceURI()), "urn:p");
  // An inner declaration of a prefix hides the outer one until it ends.
  EXPECT_TRUE(builder.StartPrefixMapping(nullptr, nullptr, u"p", u"urn:inner"));
  TUtilsNameValueList attributes;
  attributes.Add(u"p:x", u"1");
  EXPECT_TRUE(builder.StartElement(nullptr, nullptr, u"p:b", attributes));
  TdomElement* inner = static_cast<TdomElement*>(doc->documentElement()->lastChild());
  EXPECT_EQ(U8(inner->namespaceURI()), "urn:inner");
  EXPECT_EQ(U8(inner->getAttributeNS(u"urn:inner", u"x")), "1");
  EXPECT_TRUE(builder.EndElement(nullptr, nullptr, u"p:b"));
  EXPECT_TRUE(builder.EndPrefixMapping(nullptr, nullptr, u"p"));
  EXPECT_TRUE(builder.StartElement(nullptr, nullptr, u"p:c", TUtilsNameValueList()));
  EXPECT_EQ(U8(doc->documentElement()->lastChild()->namespaceURI()), "urn:p");
  EXPECT_FALSE(builder.EndPrefixMapping(nullptr, nullptr, u"q"));
  EXPECT_FALSE(builder.EndElement(nullptr, nullptr, u"b"));
  // A prefix that is no name, "xmlns" bound to another URI, and a URI no attribute value
  // can hold are refused, and bind nothing.
  EXPECT_FALSE(builder.StartPrefixMapping(nullptr, nullptr, u"1q", u"urn:q"));
  EXPECT_FALSE(builder.StartPrefixMapping(nullptr, nullptr, u"xmlns", u"urn:q"));
  EXPECT_FALSE(builder.StartPrefixMapping(nullptr, nullptr, u"q", u"a<b"));
  EXPECT_FALSE(builder.StartElement(nullptr, nullptr, u"q:d", TUtilsNameValueList()));
  // Through a reader each is reported with its type.
  TXmlDocBuilder reporting;
  reporting.BuildNamespaceTree = true;
  reporting.SetReferenceNode(implementation.createEmptyDocument(u""));
  TXmlStandardDocReader reader;
  reader.SetDOMImpl(&implementation);
  types.clear();
  EXPECT_FALSE(reporting.StartPrefixMapping(&reader, nullptr, u"1q", u"urn:q"));
  EXPECT_FALSE(reporting.StartPrefixMapping(&reader, nullptr, u"q", u"a<b"));
  EXPECT_EQ(types, (std::vector<int>{ET_INVALID_PREFIX, ET_INVALID_NAMESPACE_URI}));
}

TEST_F(XmlParser, AnAttributeNameGivenTwiceIsFoundAmongFewOrMany) {
  // Many names share a bit of the tag's name set: only equal names may count as doubles.
  std::string many;
  for (int k = 0; k < 150; ++k) many += " a" + std::to_string(k) + "='" + std::to_string(k) + "'";
  struct Case {
    std::string text;
    std::string tail;
  } cases[] = {
      {"<r a='1' b='2' a='3'/>", "-- Double attribute name in one element: a"},
      {"<r" + many + " a77='x'/>", "-- Double attribute name in one element: a77"},
      {"<r" + many + " a0=''/>", "-- Double attribute name in one element: a0"},
  };
  for (const Case& c : cases) {
    types.clear();
    messages.clear();
    EXPECT_EQ(Parse(c.text), nullptr) << c.tail;
    ASSERT_FALSE(types.empty()) << c.tail;
    EXPECT_EQ(types.front(), ET_DOUBLE_ATTRIBUTE_NAME);
    EXPECT_TRUE(messages.front().ends_with(c.tail)) << messages.front();
  }
  TdomDocument* doc = Parse("<r" + many + "/>");
  ASSERT_NE(doc, nullptr) << failure;
  TdomElement* root = doc->documentElement();
  EXPECT_EQ(root->attributes()->length(), 150);
  EXPECT_EQ(U8(root->getAttribute(u"a149")), "149");
  EXPECT_EQ(U8(root->getAttribute(u"a0")), "0");

  // A chain without the reader's test: the well-formedness handler refuses the double, and
  // the builder alone lets the last value stand, as setAttribute would.
  TUtilsNameValueList twice;
  twice.Add(u"a", u"1");
  twice.Add(u"b", u"2");
  twice.Add(u"a", u"3");
  TXmlWFTestContentHandler test;
  ASSERT_TRUE(test.StartDocument(nullptr, nullptr, u"", u"", TdomStandalone::STANDALONE_UNSPECIFIED));
  EXPECT_FALSE(test.StartElement(nullptr, nullptr, u"r", twice));
  TXmlDocBuilder builder;
  TdomDocument* built = implementation.createEmptyDocument(u"");
  builder.SetReferenceNode(built);
  ASSERT_TRUE(builder.StartElement(nullptr, nullptr, u"r", twice));
  TdomElement* element = built->documentElement();
  EXPECT_EQ(element->attributes()->length(), 2);
  EXPECT_EQ(U8(element->getAttribute(u"a")), "3");
  EXPECT_EQ(U8(element->getAttribute(u"b")), "2");

  // The same among many names, where each keeps its names in a hash set.
  TUtilsNameValueList manyTwice;
  for (int k = 0; k < 150; ++k) manyTwice.Add(u"a" + IntToWide(k), IntToWide(k));
  manyTwice.Add(u"a77", u"again");
  EXPECT_FALSE(test.StartElement(nullptr, nullptr, u"r", manyTwice));
  TdomDocument* builtMany = implementation.createEmptyDocument(u"");
  builder.SetReferenceNode(builtMany);
  ASSERT_TRUE(builder.StartElement(nullptr, nullptr, u"r", manyTwice));
  element = builtMany->documentElement();
  EXPECT_EQ(element->attributes()->length(), 150);
  EXPECT_EQ(U8(element->getAttribute(u"a77")), "again");
  EXPECT_EQ(U8(element->getAttribute(u"a149")), "149");
}

// No count of attributes is refused: 100,000 on one element load, each found by name, and
// a name given twice among them is still the error it is (the bench measures that the
// cost stays linear).
TEST_F(XmlParser, AnElementCarriesAnyNumberOfAttributes) {
  constexpr int kCount = 100'000;
  std::string text = "<r";
  for (int k = 0; k < kCount; ++k) text += " a" + std::to_string(k) + "='" + std::to_string(k) + "'";
  TdomDocument* doc = Parse(text + "/>");
  ASSERT_NE(doc, nullptr) << failure;
  TdomElement* root = doc->documentElement();
  EXPECT_EQ(root->attributes()->length(), kCount);
  EXPECT_EQ(U8(root->getAttribute(u"a0")), "0");
  EXPECT_EQ(U8(root->getAttribute(u"a54321")), "54321");
  EXPECT_EQ(U8(root->getAttribute(u"a99999")), "99999");
  types.clear();
  EXPECT_EQ(Parse(text + " a77777='again'/>"), nullptr);
  EXPECT_EQ(types, std::vector<int>{ET_DOUBLE_ATTRIBUTE_NAME});
}

// Elements and attributes get namespace URIs only when asked (the builder builds the
// namespace tree from the reader's prefix mappings); by default a prefixed name is a name
// like any other.
TEST_F(XmlParser, NamespaceUrisOnlyWhenAsked) {
  const std::string text = "<p:r xmlns:p='urn:x' p:a='1'><p:e/></p:r>";
  EXPECT_FALSE(parser.DocBuilder()->BuildNamespaceTree);
  EXPECT_FALSE(parser.Reader()->PrefixMapping);
  TdomDocument* doc = Parse(text);
  ASSERT_NE(doc, nullptr) << failure;
  TdomElement* root = doc->documentElement();
  EXPECT_EQ(U8(root->nodeName()), "p:r");
  EXPECT_EQ(U8(root->namespaceURI()), "");
  EXPECT_EQ(U8(root->getAttribute(u"xmlns:p")), "urn:x");
  EXPECT_EQ(U8(root->getAttribute(u"p:a")), "1");
  EXPECT_EQ(U8(root->firstChild()->namespaceURI()), "");

  parser.DocBuilder()->BuildNamespaceTree = true;
  parser.Reader()->PrefixMapping = true;
  doc = Parse(text);
  ASSERT_NE(doc, nullptr) << failure;
  root = doc->documentElement();
  EXPECT_EQ(U8(root->namespaceURI()), "urn:x");
  EXPECT_EQ(U8(root->localName()), "r");
  EXPECT_EQ(U8(root->getAttributeNS(u"urn:x", u"a")), "1");
  EXPECT_EQ(U8(root->firstChild()->namespaceURI()), "urn:x");
}

// Documents of about 1 MB nested as deep as their syntax allows, each loaded as the
// program loads a file (parse, models, references resolved) in a child process whose
// peak memory is measured.
TEST(NestedGroupsInDocuments, DeepDocumentsAreRefusedInLinearMemory) {
  using xml::testing::ChildOutcome;
  using xml::testing::NestedText;
  struct Case {
    const char* name;
    std::function<std::u16string()> text;
    std::string expected;
  } cases[] = {
      {"elements", [] { return NestedText(u"<a>", u"", u"</a>"); }, "refused, errors 46"},
      {"elements in an entity's replacement text",
       [] { return u"<!DOCTYPE r [<!ENTITY e '" + NestedText(u"<a>", u"", u"</a>") + u"'>]><r>&e;</r>"; },
       "loaded, errors 46 4 46"},
      {"content groups in the internal subset",
       [] { return u"<!DOCTYPE r [<!ELEMENT r " + NestedText(u"(", u"a", u")") + u">]><r/>"; },
       "loaded, errors 69"},
  };
  for (const Case& c : cases) {
    ChildOutcome outcome = xml::testing::RunInChild(c.name, [&] {
      TDomImplementation implementation;
      std::vector<int> types;
      implementation.OnError = [&](void*, const TdomError& error, bool&) { types.push_back(error.ErrorType()); };
      TXmlToDomParser parser;
      parser.SetDOMImpl(&implementation);
      std::string outcome = "refused";
      try {
        if (TdomDocument* document = parser.ParseString(Utf16ToUtf8(c.text()))) {
          outcome = "loaded";
          document->buildASModels();
          document->resolveEntityReferences(0);
        }
      } catch (const EParserException&) {
      }
      return outcome + ", " + xml::testing::ErrorTypesText(types);
    });
    EXPECT_TRUE(outcome.exited) << c.name;
    EXPECT_EQ(outcome.answer, c.expected) << c.name;
    EXPECT_LT(outcome.peakKb, xml::testing::kNestedPeakLimitKb) << c.name;
  }
}

// Every error is placed in the file it stands in, on that file's own line and column,
// whether the text is a document's internal subset, an external subset, an external
// parameter entity, a conditional section or an external parsed entity, on its first line
// and on a later one; the text of an internal entity, which has no file, is placed where
// its reference stands (a general entity's is also checked where its literal stands).
TEST_F(XmlParser, EveryErrorNamesItsOwnFilesLineAndColumn) {
  struct Case {
    const char* source;
    std::string document;
    std::map<std::u16string, std::string> files;
    Lines places;  // "file:line:column" of each report
  } cases[] = {
      {"the internal subset",
       "<?xml version='1.0'?>\n<!-- c -->\n<!DOCTYPE r [<!NOTATION n>\n  <!ATTLIST r b>\n]>\n<r/>\n",
       {},
       {"doc.xml:3:14", "doc.xml:4:3"}},
      {"the external subset",
       "<!DOCTYPE r SYSTEM 'ext.dtd'>\n<r/>\n",
       {{u"ext.dtd", "<!NOTATION n>\n\n  <!ATTLIST r b>\n"}},
       {"ext.dtd:1:1", "ext.dtd:3:3"}},
      {"an external parameter entity",
       "<!DOCTYPE r SYSTEM 'ext.dtd'>\n<r/>\n",
       {{u"ext.dtd", "<!NOTATION m SYSTEM 'm'>\n<!ENTITY % pe SYSTEM 'pe.ent'>\n%pe;\n"},
        {u"pe.ent", "<!ENTITY>\n <!ELEMENT>\n"}},
       {"pe.ent:1:1", "pe.ent:2:2"}},
      {"an external parameter entity declared in the internal subset",
       "<!DOCTYPE r SYSTEM 'ext.dtd' [<!ENTITY % pe SYSTEM 'pe.ent'>]>\n<r/>\n",
       {{u"ext.dtd", "\n%pe;\n"}, {u"pe.ent", "<!ENTITY>\n <!ELEMENT>\n"}},
       {"pe.ent:1:1", "pe.ent:2:2"}},
      {"an internal parameter entity, at its reference",
       "\n<!DOCTYPE r [<!ENTITY % ipe '<!ELEMENT>'> %ipe;\n   %ipe;]>\n<r/>\n",
       {},
       {"doc.xml:2:43", "doc.xml:3:4"}},
      {"a conditional section",
       "<!DOCTYPE r SYSTEM 'ext.dtd'>\n<r/>\n",
       {{u"ext.dtd", "<![INCLUDE[<!NOTATION n>\n  <!ENTITY> <![ INCLUDE [\n\t<!ELEMENT>]]>]]>\n"}},
       {"ext.dtd:1:12", "ext.dtd:2:3", "ext.dtd:3:2"}},
      {"an external parsed entity",
       "<!DOCTYPE r [\n<!ENTITY e SYSTEM 'e.ent'>]>\n<r>&e;</r>\n",
       {{u"e.ent", "<c d='<'/>\n\n  <c d='<'/>"}},
       {"e.ent:1:1", "e.ent:3:3"}},
      // An internal general entity's text is checked where its literal stands, then read
      // where each reference stands (the well-formedness handler and the builder both
      // report a stray end tag).
      {"an internal general entity, at its literal and its reference",
       "<!DOCTYPE r [\n<!ENTITY e '<a></b>\n <c></d>'>]>\n<r>\n  &e;</r>\n",
       {},
       {"doc.xml:2:16", "doc.xml:2:16", "doc.xml:3:5", "doc.xml:3:5", "doc.xml:3:5", "doc.xml:5:6", "doc.xml:5:6",
        "doc.xml:6:5", "doc.xml:6:5", "doc.xml:6:5"}},
      {"an internal general entity in an attribute value, at its literal",
       "<!DOCTYPE r [\n<!ENTITY e 'x<y'>]>\n<r>\n <s a='&e;'/></r>\n",
       {},
       {"doc.xml:2:14"}},
      {"an internal general entity referred to from an external parsed entity",
       "<!DOCTYPE r [\n<!ENTITY e SYSTEM 'e.ent'>\n<!ENTITY i '<a></b>'>]>\n<r>&e;</r>\n",
       {{u"e.ent", "<c/>\n  &i;"}},
       {"doc.xml:3:16", "doc.xml:3:16", "doc.xml:3:16", "e.ent:2:6", "e.ent:2:6", "e.ent:2:6"}},
      {"an internal general entity within another",
       "<!DOCTYPE r [\n<!ENTITY i '\n<a></b>'>\n<!ENTITY o '<c/>&i;'>]>\n<r>\n &o;</r>\n",
       {},
       {"doc.xml:3:4", "doc.xml:3:4", "doc.xml:3:4", "doc.xml:7:4", "doc.xml:7:4", "doc.xml:7:4"}},
  };
  GoOnAfterEveryReport();
  const std::map<std::u16string, std::string>* files = nullptr;
  implementation.OnExternalParsedEntity = [&](void*, const std::u16string&, std::u16string&, std::u16string& systemId,
                                              std::unique_ptr<std::istream>& stream, TXmlParserAction& action) {
    stream = std::make_unique<std::istringstream>(files->at(systemId.substr(systemId.rfind(u'/') + 1)));
    action = paOK;
  };
  // The places reported since the last call.
  auto reported = [&] {
    Lines places;
    for (const std::string& message : messages) {
      std::smatch at;
      if (std::regex_search(message, at, std::regex("in document (\\S*) in line (\\d+), between position (\\d+)")))
        places.push_back(at[1].str() + ":" + at[2].str() + ":" + at[3].str());
      else
        places.push_back(message);
    }
    messages.clear();
    return places;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    files = &c.files;
    TdomDocument* doc = Parse(c.document);
    ASSERT_NE(doc, nullptr) << failure;
    ASSERT_TRUE(messages.empty()) << messages[0];
    doc->sourceURI = u"doc.xml";
    doc->buildASModels();
    doc->resolveEntityReferences(0);
    EXPECT_EQ(reported(), c.places);
    implementation.freeDocument(doc);
  }
  // A copy of a reference reads its entity's text where the original stands.
  TdomDocument* doc = Parse("<!DOCTYPE r [<!ENTITY e '</b>'>]>\n<r>\n &e;</r>\n");
  ASSERT_NE(doc, nullptr) << failure;
  doc->sourceURI = u"doc.xml";
  doc->buildASModels();
  reported();
  doc->documentElement()->cloneNode(true);
  EXPECT_EQ(reported(), (Lines{"doc.xml:3:2", "doc.xml:3:2"}));
  implementation.freeDocument(doc);
}
