// libFuzzer target: the input read by the DTD-to-AS parser as an external and as an
// internal subset (references resolved), then the declarations checked. Nothing may
// crash, hang or grow without bound; refused input raises the library's exceptions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/XmlFuzzSubsets.h"
#include "xml/Xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.empty()) return 0;
  xml::TDomImplementation implementation;
  xml::TdomDocument* document = implementation.createEmptyDocument(u"file:///fuzz.xml");
  const auto [external, internal] = xml::fuzzing::ReadAsBothSubsets(implementation, text);
  try {
    document->asModels()->addModel(internal);
    document->asModels()->addModel(external);
    document->asModels()->validateDeclarations();
    for (int i = 0; i < internal->entityDecls().length(); ++i) {
      std::u16string replacement;
      document->asModels()->getReplacementText(internal->entityDecl(i)->name(), replacement);
    }
  } catch (const xml::XmlException&) {
  }
  return 0;
}
