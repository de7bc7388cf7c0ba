/*
 * Drives a DTD handler by direct calls, with no parser involved, and checks what it reports.
 * Findings travel from the handler through the reader to the implementation's error callback,
 * which stores their numbers in a list. Calls made outside the right subset raise an exception
 * instead of being recorded. The handler keeps state between calls, so the order of calls matters
 * in both tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"
#include "xml/parser/XmlCustomReader.h"
#include "xml/parser/XmlWFTestDTDHandler.h"

using namespace xml;

// Named, not anonymous: the tests derive from its fixtures at file scope.
namespace wf_dtd_handler_test {

// A DTD test handler fed by hand, its findings recorded through a reader that goes on.
class WFTestDTD : public ::testing::Test {
 protected:
  WFTestDTD() {
    reader.SetDOMImpl(&implementation);
    implementation.OnError = [this](void*, const TdomError& e, bool& go) {
      found.push_back(e.ErrorType());
      // Asks for processing to continue, so a call can report a finding and still return true.
      go = true;
    };
  }
  // Declared before the reader, which is given its address, so it is destroyed after the reader.
  TDomImplementation implementation;
  TXmlCustomReader reader;
  TXmlWFTestDTDHandler handler;
  std::vector<int> found;
};

}  // namespace wf_dtd_handler_test
using wf_dtd_handler_test::WFTestDTD;

TEST_F(WFTestDTD, SubsetsFrameTheDeclarations) {
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, handler.ElementTypeDeclaration(&reader, nullptr, u"a", u"EMPTY")),
            "Internal Parser Exception");
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, handler.EndIntDtd(&reader, nullptr)), "Internal Parser Exception");
  EXPECT_TRUE(handler.StartIntDtd(&reader, nullptr));
  // An external subset may not start while the internal one is open.
  EXPECT_EQ(XML_MESSAGE_OF(EParserException, handler.StartExtDtd(&reader, nullptr, u"", u"", u"")),
            "Internal Parser Exception");
  // An attribute list left open is reported when the subset ends.
  EXPECT_TRUE(handler.StartAttListDeclaration(&reader, nullptr, u"a"));
  EXPECT_TRUE(handler.EndIntDtd(&reader, nullptr));
  EXPECT_EQ(found, std::vector<int>{ET_INVALID_ATTRIBUTE_DECL});
  // Resets the handler only; the list of findings keeps its earlier entry, which is why the last
  // check looks at back().
  handler.Reset();
  EXPECT_TRUE(handler.StartExtDtd(&reader, nullptr, u"", u"1.0", u"UTF-8"));
  EXPECT_TRUE(handler.EndExtDtd(&reader, nullptr));
  // The space in "1 0" makes the version number invalid.
  EXPECT_TRUE(handler.StartExtDtd(&reader, nullptr, u"", u"1 0", u""));
  EXPECT_EQ(found.back(), ET_INVALID_TEXT_DECL);
}

TEST_F(WFTestDTD, EachDeclarationIsTested) {
  handler.StartIntDtd(&reader, nullptr);
  // Rows share one handler and must stay in this order; type 0 means no finding. The list for "1a"
  // is reported but still opened, so starting "a" straight after it is reported as well, and the
  // later end call then closes a list without complaint. Among the entities, "&x" fails for want
  // of a semicolon while "&amp;%p;" passes.
  struct Case {
    std::function<void()> send;
    int type;
  } cases[] = {
      {[&] { handler.AttributeDefinition(&reader, nullptr, u"x", u"CDATA", u"", u"#IMPLIED", u""); }, 66},
      {[&] { handler.EndAttListDeclaration(&reader, nullptr); }, 66},
      {[&] { handler.StartAttListDeclaration(&reader, nullptr, u"1a"); }, 66},
      {[&] { handler.StartAttListDeclaration(&reader, nullptr, u"a"); }, 66},
      {[&] { handler.AttributeDefinition(&reader, nullptr, u"1x", u"CDATA", u"", u"#IMPLIED", u""); }, 66},
      {[&] { handler.EndAttListDeclaration(&reader, nullptr); }, 0},
      {[&] { handler.ElementTypeDeclaration(&reader, nullptr, u"1a", u"EMPTY"); }, 69},
      {[&] { handler.EntityDeclaration(&reader, nullptr, u"1e", u"v", u"", u"", u""); }, 70},
      {[&] { handler.EntityDeclaration(&reader, nullptr, u"e", u"", u"{", u"s", u""); }, 70},
      {[&] { handler.ParameterEntityDeclaration(&reader, nullptr, u"p", u"&x", u"", u""); }, 70},
      {[&] { handler.EntityDeclaration(&reader, nullptr, u"e", u"&amp;%p;", u"", u"", u""); }, 0},
      {[&] { handler.NotationDeclaration(&reader, nullptr, u"n", u"{", u""); }, 71},
      {[&] { handler.NotationDeclaration(&reader, nullptr, u"n", u"-//A", u"s"); }, 0},
      {[&] { handler.ParameterEntityRef(&reader, nullptr, u"1p"); }, 47},
      {[&] { handler.DtdComment(&reader, nullptr, u"a--b"); }, 45},
      {[&] { handler.DtdComment(&reader, nullptr, u"a\x01"); }, 43},
      {[&] { handler.DtdProcessingInstruction(&reader, nullptr, u"xml", u"d"); }, 48},
      {[&] { handler.DtdProcessingInstruction(&reader, nullptr, u"p", u"a?>b"); }, 48},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Emptied for each row, so the comparison demands exactly one finding from that call, or none.
    found.clear();
    c.send();
    EXPECT_EQ(found, c.type ? std::vector<int>{c.type} : std::vector<int>{}) << index++;
  }
}
