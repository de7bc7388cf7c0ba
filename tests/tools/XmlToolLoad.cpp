/*
 * Loads an XML file for the tools and turns each way of failing into printed lines and a null
 * result. LoadToolDocument first connects the error handler and the parser to the implementation,
 * then parses, builds the models and, if asked, resolves entity references.
 */
#include "tests/tools/XmlToolLoad.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <vector>

#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

using namespace xml;

namespace {

// Walks the tree depth first, so names come in document order, each once however often it is
// referenced.
void CollectEntityReferences(TdomNode* node, std::vector<std::u16string>& names) {
  for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) {
    if (child->nodeType() == ntEntity_Reference_Node &&
        std::find(names.begin(), names.end(), child->nodeName()) == names.end())
      names.push_back(child->nodeName());
    CollectEntityReferences(child, names);
  }
}

}  // namespace

void PrintToolLine(const std::u16string& text) { std::cout << Utf16ToUtf8(text) << '\n'; }

TdomDocument* LoadToolDocument(TDomImplementation& implementation, TXmlToDomParser& parser, const std::string& file,
                               bool resolve) {
  // The handler is set before parsing so that errors from every later step are printed as they
  // occur.
  implementation.OnError = [](void*, const TdomError& error, bool&) { PrintToolLine(error.GetMessage()); };
  parser.SetDOMImpl(&implementation);
  try {
    TdomDocument* document = parser.ParseFile(Utf8ToUtf16(file));
    document->buildASModels();
    if (resolve && !document->resolveEntityReferences(0)) {
      // The references that could not be replaced are still in the tree.
      std::vector<std::u16string> names;
      CollectEntityReferences(document, names);
      std::u16string detail;
      // The names a and b give the detail "&a;, &b;".
      for (const std::u16string& name : names) detail += (detail.empty() ? u"&" : u", &") + name + u";";
      TdomError error(ET_UNRESOLVABLE_ENTITY_REFERENCE, -1, -1, -1, -1, document->sourceURI, nullptr, nullptr,
                      nullptr, detail);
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
