#include "tests/tools/XmlToolLoad.h"

#include <exception>
#include <iostream>

#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

using namespace xml;

void PrintToolLine(const std::u16string& text) { std::cout << Utf16ToUtf8(text) << '\n'; }

TdomDocument* LoadToolDocument(TDomImplementation& implementation, TXmlToDomParser& parser, const std::string& file,
                               bool resolve) {
  implementation.OnError = [](void*, const TdomError& error, bool&) { PrintToolLine(error.GetMessage()); };
  parser.SetDOMImpl(&implementation);
  try {
    TdomDocument* document = parser.ParseFile(Utf8ToUtf16(file));
    document->buildASModels();
    if (resolve && !document->resolveEntityReferences(0)) {
      TdomError error(ET_UNRESOLVABLE_ENTITY_REFERENCE, -1, -1, -1, -1, u"", nullptr, nullptr, nullptr, u"");
      PrintToolLine(error.GetMessage());
      return nullptr;
    }
    return document;
  } catch (const XmlException& e) {
    PrintToolLine(e.Message());
  } catch (const std::exception& e) {
    std::cout << e.what() << '\n';
  }
  return nullptr;
}
