#include "tests/tools/XmlToolLoad.h"

#include <exception>
#include <iostream>

#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

using namespace xml;

void PrintToolLine(const std::u16string& text) { std::cout << Utf16ToUtf8(text) << '\n'; }

std::u16string QuotedToolText(const std::u16string& text) {
  std::u16string out = u"\"";
  for (char16_t u : text) {
    switch (u) {
      case u'"':
        out += u"\\\"";
        break;
      case u'\\':
        out += u"\\\\";
        break;
      case u'\n':
        out += u"\\n";
        break;
      case u'\r':
        out += u"\\r";
        break;
      case u'\t':
        out += u"\\t";
        break;
      default:
        if (u < 0x20) {
          static const char16_t digits[] = u"0123456789ABCDEF";
          out += u"\\u00";
          out += digits[u >> 4];
          out += digits[u & 15];
        } else {
          out += u;
        }
    }
  }
  return out + u"\"";
}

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
