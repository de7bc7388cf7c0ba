// libFuzzer target: the bytes loaded with an error handler that answers "go on" to every
// report, as a caller of the library may answer: parsed as a document (models built,
// references resolved, validated, text read and merged), into a fragment, and as both
// subsets of a DTD. Every external entity and subset the text names is the same bytes
// again, so their errors are met too. Every state a report leads into must be one the code can go on from:
// nothing may crash, hang or grow without bound; refused input raises the library's
// exceptions.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "tests/fuzz/XmlFuzzSubsets.h"
#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

namespace {

void LoadDocument(xml::TDomImplementation& implementation, const std::string& text) {
  xml::TXmlToDomParser parser;
  parser.SetDOMImpl(&implementation);
  xml::MemoryByteSource stream(text);
  xml::TdomDocument* document = nullptr;
  try {
    document = parser.ParseStream(&stream);
  } catch (const xml::XmlException&) {
    return;
  }
  try {
    document->buildASModels();
  } catch (const xml::XmlException&) {
  }
  try {
    document->resolveEntityReferences(0);
    document->validateDocument(0);
    document->normalize();
    if (xml::TdomElement* root = document->documentElement()) {
      (void)root->textContent();
      // The same text again, into a fragment of the document.
      xml::TdomDocumentFragment* fragment = document->createDocumentFragment();
      try {
        parser.ParseStringIntoNode(text, u"", u"", fragment);
      } catch (const xml::XmlException&) {
      }
      root->appendChild(fragment);
      root->normalize();
    }
  } catch (const xml::XmlException&) {
  }
  implementation.freeDocument(document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.empty()) return 0;
  xml::TDomImplementation implementation;
  implementation.OnError = [](void*, const xml::TdomError&, bool& go) { go = true; };
  implementation.OnExternalParsedEntity = [&text](void*, const std::u16string&, std::u16string&, std::u16string&,
                                                  std::unique_ptr<std::istream>& stream, xml::TXmlParserAction& action) {
    stream = std::make_unique<std::istringstream>(text);
    action = xml::paOK;
  };
  LoadDocument(implementation, text);
  xml::fuzzing::ReadAsBothSubsets(implementation, text);
  return 0;
}
