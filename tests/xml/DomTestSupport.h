/*
 * Lets DOM tests run with a tiny parser and a document that is ready to use. The fixture hands the
 * parser and an error handler to the implementation and then creates the document. A test passes
 * subset text to the fixture's declare, which attaches a document type and builds the models; the
 * parser turns each line into a declaration there. Entity text becomes child nodes of the node it
 * is parsed for, and errors reported by the implementation collect in a list the test can compare.
 */
#pragma once
// A DOM implementation with a small stand-in parser for the DOM's tests: entity text is
// read as text and "&name;" references; a subset is read line by line as "name=value"
// (internal entity), "name@system" (external parsed entity), "name!notation" (unparsed
// entity), "element:name" (element declaration) or "id:element/attribute" (an ID
// attribute); anything else raises the parser's exception.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/xml/XmlTestText.h"
#include "xml/Xml.h"

namespace xml::testing {

class FakeParserServices : public TdomParserServices {
 public:
  // Plain characters and character references gather in run, which becomes a text node only before
  // an entity reference or at the end. So "a&#66;&x;c" gives the text "aB", a reference to x and
  // the text "c". An ampersand without a later semicolon raises the exception.
  void parseEntityText(const std::u16string& text, TdomNode* parent, const std::u16string&, const TTextStart&) override {
    ++entityParses;
    TdomDocument* document = parent->ownerDocument();
    std::u16string run;
    for (std::size_t i = 0; i < text.size();) {
      if (text[i] != u'&') {
        run += text[i++];
        continue;
      }
      std::size_t end = text.find(u';', i);
      if (end == std::u16string::npos) throw EParserException(u"Parser error.");
      if (text[i + 1] == u'#') {
        // The whole reference is passed on, ampersand and semicolon included, while an entity
        // reference below is created from the bare name.
        run += XmlCharRefToStr(text.substr(i, end - i + 1));
        i = end + 1;
        continue;
      }
      if (!run.empty()) parent->appendChild(document->createTextNode(run));
      run.clear();
      parent->appendChild(document->createEntityReference(text.substr(i + 1, end - i - 1)));
      i = end + 1;
    }
    if (!run.empty()) parent->appendChild(document->createTextNode(run));
  }

  void parseSubset(const std::u16string& text, const std::u16string&, TdomASModel* model, const TTextStart&) override {
    std::u16string line;
    // The loop goes one step past the end so that a last line without a line break is declared
    // too. Empty lines are skipped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
      if (i < text.size() && text[i] != u'\n') {
        line += text[i];
        continue;
      }
      if (!line.empty()) declare(line, model);
      line.clear();
    }
  }

  void parseExternalSubset(std::istream& stream, const std::u16string& systemId, TdomASModel* model,
                           bool) override {
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    parseSubset(Utf8ToUtf16(bytes), systemId, model, {});
  }

  // Counted on entry, so a parse that ends in an exception is included.
  int entityParses = 0;

 private:
  static void declare(const std::u16string& line, TdomASModel* model) {
    TdomASEntityDecl* entity = nullptr;
    TdomASElementDecl* element = nullptr;
    // The order of the tests decides: prefixes first, then the equals sign, the at sign and the
    // exclamation mark. So "a=x@y" is an internal entity with the value "x@y", not an external
    // one.
    if (line.rfind(u"element:", 0) == 0) {
      model->addElementDecl(line.substr(8), AS_ANY_CONTENTTYPE, element);
    } else if (line.rfind(u"id:", 0) == 0) {
      std::size_t slash = line.find(u'/');
      model->addElementDecl(line.substr(3, slash - 3), AS_ANY_CONTENTTYPE, element);
      // No new declaration comes back when the element was declared by an earlier line, so the
      // existing one is fetched and the attribute added to it.
      if (!element) element = model->getElementDecl(line.substr(3, slash - 3));
      TdomASAttributeDecl* attribute = nullptr;
      element->addAttributeDecl(line.substr(slash + 1), attribute);
      attribute->attrType = AS_ID_DATATYPE;
    } else if (std::size_t eq = line.find(u'='); eq != std::u16string::npos) {
      model->addEntityDecl(line.substr(0, eq), line.substr(eq + 1), u"", u"", u"", entity);
    } else if (std::size_t at = line.find(u'@'); at != std::u16string::npos) {
      model->addEntityDecl(line.substr(0, at), u"", u"", line.substr(at + 1), u"", entity);
    } else if (std::size_t bang = line.find(u'!'); bang != std::u16string::npos) {
      // "pic!gif" declares pic with the notation gif; the system identifier is the same for all
      // unparsed entities.
      model->addEntityDecl(line.substr(0, bang), u"", u"", u"x.bin", line.substr(bang + 1), entity);
    } else {
      throw EParserException(u"Parser error.");
    }
  }
};

// A document of an implementation that records the errors it reports.
class DomFixture : public ::testing::Test {
 protected:
  DomFixture() {
    implementation.setParserServices(&parser);
    // Set before the document is created, so errors from that step are recorded too. The handler
    // leaves go as it was given.
    implementation.OnError = [this](void*, const TdomError& error, bool& go) {
      errors.push_back({error.ErrorType(), Utf16ToUtf8(error.Code())});
    };
    doc = implementation.createEmptyDocument(u"file:///doc.xml");
  }

  // A document type declaration with this subset, and its models built.
  void declare(const std::u16string& subset) {
    // The document type has to be attached before the models are built, as they are built from its
    // subset.
    doc->appendChild(doc->createDocumentTypeDecl(u"root", u"", u"", subset));
    ASSERT_TRUE(doc->buildASModels());
  }

  // Without a parent the element belongs to the document but is not placed in its tree.
  TdomElement* element(const std::u16string& name, TdomNode* parent = nullptr) {
    TdomElement* e = doc->createElement(name);
    if (parent) parent->appendChild(e);
    return e;
  }

  struct Reported {
    int type;
    std::string detail;
    // Lets a test compare the whole list of errors in one expectation.
    bool operator==(const Reported&) const = default;
  };

  // Declared before the implementation, which is given its address, so it is destroyed after it.
  FakeParserServices parser;
  TDomImplementation implementation;
  TdomDocument* doc = nullptr;
  std::vector<Reported> errors;
};

}  // namespace xml::testing
