/*
 * Drives chains of XML handlers by hand and checks what travels along them: events and resets go
 * down, and the boolean answers come back up. A recorder at the end of a chain notes what arrives
 * and can refuse text. Further tests cover callbacks that alter an event on its way, the decision
 * whether an error stops the work, and what becomes of a reference when the component it points to
 * is destroyed. No document is parsed; the tests call the handlers directly, often with a null
 * reader and locator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"
#include "xml/parser/XmlCustomContentHandler.h"
#include "xml/parser/XmlCustomDTDHandler.h"
#include "xml/parser/XmlCustomReader.h"
#include "xml/parser/XmlStandardHandler.h"

using namespace xml;

namespace {

// The end of a chain that records what reaches it.
class Recorder : public TXmlStandardHandler {
 public:
  // Notes the tag name and the number of attributes, as in "r/1", and leaves the answer to the
  // base class.
  bool StartElement(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& tagName,
                    const TUtilsNameValueList& attributes) override {
    seen.push_back(Utf16ToUtf8(tagName) + "/" + std::to_string(attributes.Count()));
    return TXmlStandardHandler::StartElement(reader, locator, tagName, attributes);
  }
  // Answers by itself without calling the base class, so a test can make the end of the chain
  // refuse.
  bool PCDATA(TXmlCustomReader* reader, TdomLocator* locator, const std::u16string& data) override {
    seen.push_back(Utf16ToUtf8(data));
    return answer;
  }
  void Reset() override {
    // Counts first and then calls the base class, so that its own reset work still takes place.
    ++resets;
    TXmlStandardHandler::Reset();
  }
  std::vector<std::string> seen;
  bool answer = true;
  int resets = 0;
};

}  // namespace

TEST(HandlerChain, ForwardsToTheEndAndTheLastHandlerAcceptsEverything) {
  TXmlStandardHandler first, middle;
  Recorder last;
  first.SetNextHandler(&middle);
  middle.SetNextHandler(&last);
  TUtilsNameValueList attributes;
  attributes.Add(u"a", u"1");
  EXPECT_TRUE(first.StartElement(nullptr, nullptr, u"r", attributes));
  last.answer = false;
  // The refusal comes from the third handler and has to pass back through two others unchanged.
  EXPECT_FALSE(first.PCDATA(nullptr, nullptr, u"x"));
  EXPECT_EQ(last.seen, (std::vector<std::string>{"r/1", "x"}));

  // With no next handler set, an event ends here and counts as accepted.
  TXmlStandardHandler alone;
  EXPECT_TRUE(alone.Comment(nullptr, nullptr, u"c"));
  EXPECT_TRUE(alone.EntityDeclaration(nullptr, nullptr, u"e", u"v", u"", u"", u""));
  EXPECT_TRUE(alone.StartDocument(nullptr, nullptr, u"1.0", u"", TdomStandalone::STANDALONE_UNSPECIFIED));
}

TEST(HandlerChain, CallbacksMayChangeTheTextsThatGoOn) {
  TXmlStandardHandler first;
  Recorder last;
  first.SetNextHandler(&last);
  std::string callbackSaw;
  // The tag name arrives as a changeable reference to the handler's own copy. The next handler
  // sees "changed", while the caller's string, checked below, remains "r".
  first.OnStartElement = [&](TXmlCustomHandler* sender, TXmlCustomReader*, TdomLocator*, std::u16string& tagName,
                             const TUtilsNameValueList&) {
    EXPECT_EQ(sender, &first);
    callbackSaw = Utf16ToUtf8(tagName);
    tagName = u"changed";
  };
  const std::u16string name = u"r";
  EXPECT_TRUE(first.StartElement(nullptr, nullptr, name, TUtilsNameValueList()));
  EXPECT_EQ(callbackSaw, "r");
  EXPECT_EQ(name, u"r");
  EXPECT_EQ(last.seen, (std::vector<std::string>{"changed/0"}));

  std::u16string standalone;
  first.OnStartDocument = [&](TXmlCustomHandler*, TXmlCustomReader*, TdomLocator*, std::u16string& version,
                              std::u16string&, TdomStandalone& sd) {
    // Despite its name, this variable keeps the version text that the callback received.
    standalone = version;
    sd = TdomStandalone::STANDALONE_YES;
  };
  EXPECT_TRUE(first.StartDocument(nullptr, nullptr, u"1.0", u"UTF-8", TdomStandalone::STANDALONE_NO));
  EXPECT_EQ(standalone, u"1.0");
}

// With neither reader nor implementation to ask, severity alone decides: warnings and errors let
// the work go on, fatal errors answer false.
TEST(HandlerChain, ErrorsWithoutAReaderStopOnlyWhenFatal) {
  TXmlStandardHandler handler;
  struct Case {
    TdomErrorType type;
    bool go;
  } cases[] = {{ET_NONE, true},
               {ET_REQUIRED_ATTRIBUTE_NOT_FOUND, true},
               {ET_WRONG_ROOT_ELEMENT_TYPE, true},
               {ET_ATTRIBUTE_VALUE_REFERS_TO_EXTERNAL_ENTITY, false},
               {ET_NOT_IN_ROOT, false},
               {ET_ENCODING_NOT_SUPPORTED, false}};
  for (const Case& c : cases) EXPECT_EQ(handler.SendErrorNotification(nullptr, c.type, u"", nullptr), c.go) << c.type;
}

TEST(HandlerChain, ReaderReportsThroughItsImplementationAndResetsTheChainOnAStop) {
  TDomImplementation implementation;
  TXmlCustomReader reader;
  TXmlStandardHandler first;
  Recorder last;
  first.SetNextHandler(&last);
  reader.SetNextHandler(&first);
  std::vector<std::string> told;
  // The reader's own callback only listens. It has no flag to set, and it hears of an error
  // whether or not an implementation is attached.
  reader.OnError = [&](void*, const TdomError& error) { told.push_back(Utf16ToUtf8(error.Code())); };

  // Without an implementation the severity decides.
  EXPECT_TRUE(first.SendErrorNotification(&reader, ET_DOUBLE_ATTDEF, u"w", nullptr));
  EXPECT_EQ(last.resets, 0);
  EXPECT_FALSE(first.SendErrorNotification(&reader, ET_NOT_IN_ROOT, u"f", nullptr));
  // A stop resets the chain, and the reset reaches the last handler. The warning before it left
  // the count at 0.
  EXPECT_EQ(last.resets, 1);

  // With one, its handler answers.
  reader.SetDOMImpl(&implementation);
  // The implementation's answer outranks the severity: here a fatal error goes on, and below a
  // mere warning stops.
  implementation.OnError = [](void*, const TdomError&, bool& go) { go = true; };
  EXPECT_TRUE(first.SendErrorNotification(&reader, ET_NOT_IN_ROOT, u"g", nullptr));
  implementation.OnError = [](void*, const TdomError&, bool& go) { go = false; };
  EXPECT_FALSE(first.SendErrorNotification(&reader, ET_DOUBLE_ATTDEF, u"h", nullptr));
  // Only the stops "f" and "h" reset the chain; "g" was allowed to go on.
  EXPECT_EQ(last.resets, 2);
  EXPECT_EQ(told, (std::vector<std::string>{"w", "f", "g", "h"}));
}

TEST(HandlerChain, ReferencesToFreedComponentsBecomeNull) {
  TXmlCustomReader reader;
  TXmlStandardHandler first;
  auto next = std::make_unique<TXmlStandardHandler>();
  auto implementation = std::make_unique<TDomImplementation>();
  first.SetNextHandler(next.get());
  reader.SetNextHandler(&first);
  reader.SetDOMImpl(implementation.get());
  // Both targets die while others still point to them. Those pointers must be cleared, or the
  // event sent below would go to a destroyed handler.
  next.reset();
  implementation.reset();
  EXPECT_EQ(first.NextHandler(), nullptr);
  EXPECT_EQ(reader.DOMImpl(), nullptr);
  EXPECT_TRUE(first.PCDATA(nullptr, nullptr, u"x"));
  // A reference given up is not told any more, and the other side may go first.
  auto later = std::make_unique<TXmlStandardHandler>();
  {
    TXmlStandardHandler shortLived;
    shortLived.SetNextHandler(later.get());
  }
  // The handler that referred to this one is already gone. Had it not withdrawn its reference,
  // this destruction would try to notify a dead object, so the check is that nothing goes wrong
  // here.
  later.reset();
}

TEST(HandlerChain, ParameterEntitiesAndResetTravelDownTheChain) {
  TXmlStandardHandler first;
  Recorder last;
  first.SetNextHandler(&last);
  // Starts with a stale value to show that an unresolved entity clears the text and does not
  // merely leave it alone.
  std::u16string text = u"stale";
  TdomErrorType type = ET_NONE;
  EXPECT_TRUE(first.ResolveParameterEntity(u"p", text, type));
  EXPECT_EQ(text, u"");
  EXPECT_EQ(type, ET_UNRESOLVABLE_PARAMETER_ENTITY_REFERENCE);
  first.Reset();
  EXPECT_EQ(last.resets, 1);
}

TEST(HandlerChain, HandlersRefuseEventsOfTheOtherKind) {
  TXmlCustomContentHandler content;
  TXmlCustomDTDHandler dtd;
  EXPECT_TRUE(content.PCDATA(nullptr, nullptr, u"x"));
  EXPECT_TRUE(dtd.StartIntDtd(nullptr, nullptr));
  // Returns "none" when nothing is thrown, so a handler that quietly accepts a foreign event fails
  // the comparison.
  auto message = [](auto call) {
    try {
      call();
    } catch (const EParserException& e) {
      return Utf16ToUtf8(e.Message());
    }
    return std::string("none");
  };
  EXPECT_EQ(message([&] { content.StartIntDtd(nullptr, nullptr); }), "Parser error.");
  EXPECT_EQ(message([&] { content.ElementTypeDeclaration(nullptr, nullptr, u"a", u"EMPTY"); }), "Parser error.");
  EXPECT_EQ(message([&] { dtd.PCDATA(nullptr, nullptr, u"x"); }), "Parser error.");
  EXPECT_EQ(message([&] { dtd.EndDocument(nullptr, nullptr); }), "Parser error.");
}
