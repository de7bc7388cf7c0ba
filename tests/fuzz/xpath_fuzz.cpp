// Prepares and evaluates any text as an XPath expression on a fixed document of a few
// nodes, with a variable handler. A text that does not parse or does not evaluate must end
// in the library's exceptions, never in a crash or hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "xml/Xml.h"
#include "xml/xpath/XPathExpression.h"

namespace {

// r(a('1'), b id="k" xmlns:p="urn:p", #c)
struct FixedDocument {
  FixedDocument() {
    document = implementation.createEmptyDocument(u"");
    xml::TdomElement* r = document->createElement(u"r");
    document->appendChild(r);
    xml::TdomElement* a = document->createElement(u"a");
    r->appendChild(a);
    a->appendChild(document->createTextNode(u"1"));
    xml::TdomElement* b = document->createElement(u"b");
    r->appendChild(b);
    b->setAttribute(u"id", u"k");
    b->setAttribute(u"xmlns:p", u"urn:p");
    r->appendChild(document->createComment(u"c"));
    implementation.OnRequestXPathVariable = [this](xml::TXPathExpression*, const std::u16string&,
                                                   const std::u16string& name, xml::TdomXPathResultPtr& value) {
      if (name == u"n") {
        auto set = std::make_unique<xml::TdomXPathNodeSetResult>();
        set->Add(document->documentElement());
        value = std::move(set);
      } else if (name == u"s") {
        value = std::make_unique<xml::TdomXPathStringResult>(u"k");
      } else {
        value = std::make_unique<xml::TdomXPathNumberResult>(2);
      }
    };
  }
  xml::TDomImplementation implementation;
  xml::TdomDocument* document;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FixedDocument fixed;
  std::u16string text;
  for (std::size_t i = 0; i < size; ++i) text += static_cast<char16_t>(data[i]);
  xml::TXPathExpression expression;
  expression.SetExpression(text);
  for (xml::TdomNode* context : {static_cast<xml::TdomNode*>(fixed.document),
                                 static_cast<xml::TdomNode*>(fixed.document->documentElement()->lastChild())}) {
    try {
      expression.SetContextNode(context);
      if (expression.Evaluate()) {
        (void)expression.ResultAsString();
        for (int i = 0; i < expression.ResultLength(); ++i) (void)expression.ResultNode(i)->xPathStringValue();
      }
    } catch (const xml::XmlException&) {
    }
  }
  return 0;
}
