// Loads an XML file as the program does (parse, models, optionally references resolved)
// and prints the error records, then the document's outline, then with --dtd its
// models. Exit 0 after a load, 1 when the load failed, 2 for a wrong command line.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "tests/tools/XmlParseModels.h"
#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"

namespace {

using namespace xml;

void Line(const std::u16string& text) { std::cout << Utf16ToUtf8(text) << '\n'; }

std::u16string Quoted(const std::u16string& text) {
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

void Outline(TdomNode* node, int level) {
  std::u16string line(static_cast<std::size_t>(level) * 2, u' ');
  switch (node->nodeType()) {
    case ntElement_Node: {
      line += u"<" + node->nodeName();
      if (TdomNamedNodeMap* attributes = node->attributes())
        for (int i = 0; i < attributes->length(); ++i) {
          TdomNode* a = attributes->item(i);
          line += u" " + a->nodeName() + u"=" + Quoted(a->nodeValue());
        }
      line += u">";
      break;
    }
    case ntText_Node:
      line += u"#text " + Quoted(node->nodeValue());
      break;
    case ntCDATA_Section_Node:
      line += u"#cdata-section " + Quoted(node->nodeValue());
      break;
    case ntComment_Node:
      line += u"#comment " + Quoted(node->nodeValue());
      break;
    case ntEntity_Reference_Node:
      line += u"&" + node->nodeName() + u";";
      break;
    case ntProcessing_Instruction_Node:
      line += u"<?" + node->nodeName() + u" " + Quoted(node->nodeValue()) + u"?>";
      break;
    case ntDocument_Type_Decl_Node: {
      auto* decl = static_cast<TdomDocumentTypeDecl*>(node);
      line += u"<!DOCTYPE " + decl->name() + u" " + Quoted(decl->publicId()) + u" " + Quoted(decl->systemId()) + u" " +
              Quoted(decl->internalSubset()) + u">";
      break;
    }
    default:
      line += node->nodeName();
      break;
  }
  Line(line);
  for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) Outline(child, level + 1);
}

int Run(const std::string& file, bool dtd, bool resolve) {
  TDomImplementation implementation;
  implementation.OnError = [](void*, const TdomError& error, bool&) { Line(error.GetMessage()); };
  TXmlToDomParser parser;
  parser.SetDOMImpl(&implementation);
  try {
    TdomDocument* document = parser.ParseFile(Utf8ToUtf16(file));
    document->buildASModels();
    if (resolve && !document->resolveEntityReferences(0)) {
      TdomError error(ET_UNRESOLVABLE_ENTITY_REFERENCE, -1, -1, -1, -1, u"", nullptr, nullptr, nullptr, u"");
      Line(error.GetMessage());
      return 1;
    }
    Line(u"#document");
    for (TdomNode* child = document->firstChild(); child; child = child->nextSibling()) Outline(child, 1);
    if (dtd) WriteModels(std::cout, document);
    return 0;
  } catch (const XmlException& e) {
    Line(e.Message());
  } catch (const std::exception& e) {
    std::cout << e.what() << '\n';
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  bool dtd = false, resolve = false;
  std::string file;
  bool wrong = argc < 2;
  for (int i = 1; i < argc && !wrong; ++i) {
    std::string arg = argv[i];
    if (arg == "--dtd" && i < argc - 1)
      dtd = true;
    else if (arg == "--resolve" && i < argc - 1)
      resolve = true;
    else if (i == argc - 1 && !arg.empty() && arg.rfind("--", 0) != 0)
      file = arg;
    else
      wrong = true;
  }
  if (wrong) {
    std::cerr << "usage: xmlparse [--dtd] [--resolve] FILE\n";
    return 2;
  }
  int code = Run(file, dtd, resolve);
  std::cout.flush();
  return code;
}
