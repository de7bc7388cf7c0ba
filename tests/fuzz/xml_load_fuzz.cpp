// Loads any bytes as the program loads a file: parse, models, references resolved, text
// read. Malformed input must end in the library's exceptions, never in a crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  xml::TDomImplementation implementation;
  xml::TXmlToDomParser parser;
  parser.SetDOMImpl(&implementation);
  xml::MemoryByteSource stream(std::string(reinterpret_cast<const char*>(data), size));
  try {
    xml::TdomDocument* document = parser.ParseStream(&stream);
    try {
      document->buildASModels();
    } catch (const xml::XmlException&) {
    }
    document->resolveEntityReferences(0);
    if (xml::TdomElement* root = document->documentElement()) (void)root->textContent();
  } catch (const xml::XmlException&) {
  }
  return 0;
}
