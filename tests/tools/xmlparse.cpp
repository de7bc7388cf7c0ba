// Loads an XML file as the program does (parse, models, optionally references resolved)
// and prints the error records, then the document's outline, then with --dtd its
// models. Exit 0 after a load, 1 when the load failed, 2 for a wrong command line.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "tests/tools/XmlParseModels.h"
#include "tests/tools/XmlToolLoad.h"
#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"
#include "xml/schema/ASModelText.h"

namespace {

using namespace xml;

void Line(const std::u16string& text) { PrintToolLine(text); }

// Prints the node on one line, indented two spaces per level, then its children one level deeper,
// so the outline comes out in document order. The recursion goes as deep as the document nests.
void Outline(TdomNode* node, int level) {
  std::u16string line(static_cast<std::size_t>(level) * 2, u' ');
  switch (node->nodeType()) {
    case ntElement_Node: {
      line += u"<" + node->nodeName();
      // The attribute map may be null, so it is tested before the loop.
      if (TdomNamedNodeMap* attributes = node->attributes())
        for (int i = 0; i < attributes->length(); ++i) {
          TdomNode* a = attributes->item(i);
          line += u" " + a->nodeName() + u"=" + QuotedText(a->nodeValue());
        }
      line += u">";
      break;
    }
    case ntText_Node:
      line += u"#text " + QuotedText(node->nodeValue());
      break;
    case ntCDATA_Section_Node:
      line += u"#cdata-section " + QuotedText(node->nodeValue());
      break;
    case ntComment_Node:
      line += u"#comment " + QuotedText(node->nodeValue());
      break;
    // Only the reference itself is written here; child nodes it may hold follow one level deeper
    // through the loop at the end.
    case ntEntity_Reference_Node:
      line += u"&" + node->nodeName() + u";";
      break;
    case ntProcessing_Instruction_Node:
      line += u"<?" + node->nodeName() + u" " + QuotedText(node->nodeValue()) + u"?>";
      break;
    case ntDocument_Type_Decl_Node: {
      // The cast relies on the node type just matched by the case.
      auto* decl = static_cast<TdomDocumentTypeDecl*>(node);
      line += u"<!DOCTYPE " + decl->name() + u" " + QuotedText(decl->publicId()) + u" " + QuotedText(decl->systemId()) + u" " +
              QuotedText(decl->internalSubset()) + u">";
      break;
    }
    default:
      line += node->nodeName();
      break;
  }
  Line(line);
  for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) Outline(child, level + 1);
}

// Returns the exit code: 1 when no document was loaded or printing threw, otherwise 0. The
// implementation is declared before the parser and so is destroyed after it.
int Run(const std::string& file, bool dtd, bool resolve) {
  TDomImplementation implementation;
  TXmlToDomParser parser;
  TdomDocument* document = LoadToolDocument(implementation, parser, file, resolve);
  if (!document) return 1;
  // Covers the printing only, not the load above. Lines already written stay on the output,
  // followed by the exception's message.
  try {
    Line(u"#document");
    // Starts at level 1, so top-level nodes are indented two spaces under "#document".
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
  // Options count only before the last argument, which has to be the file. With "a.xml --dtd" the
  // name is not last, so the command line is wrong; a lone "--dtd" is last but starts with "--",
  // so it is wrong too.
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
