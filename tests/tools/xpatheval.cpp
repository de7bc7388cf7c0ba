// Loads an XML file as xmlparse --resolve does and evaluates an XPath expression with the
// document as context node, printing the result: "boolean true", "number 2", "string
// \"…\"" or "node-set N" and a line per node. Exit 0 after an evaluation, 1 when the load,
// the preparation or the evaluation failed, 2 for a wrong command line. With "-" for the
// expression, each line of the standard input is an expression, answered in turn.
#include <iostream>
#include <string>

#include "tests/tools/XmlToolLoad.h"
#include "xml/Xml.h"
#include "xml/parser/XmlToDomParser.h"
#include "xml/schema/ASModelText.h"
#include "xml/xpath/XPathExpression.h"

namespace {

using namespace xml;

const char16_t* KindName(TdomNode* node) {
  switch (node->nodeType()) {
    case ntElement_Node: return u"element";
    case ntAttribute_Node: return u"attribute";
    case ntText_Node: return u"text";
    case ntCDATA_Section_Node: return u"cdata-section";
    case ntEntity_Reference_Node: return u"entity-reference";
    case ntProcessing_Instruction_Node: return u"processing-instruction";
    case ntComment_Node: return u"comment";
    case ntDocument_Node: return u"document";
    case ntXPath_Namespace_Node: return u"namespace";
    default: return u"other";
  }
}

void PrintNode(TdomNode* node) {
  std::u16string line = u"  ";
  line += KindName(node);
  switch (node->nodeType()) {
    case ntEntity_Reference_Node:
      line += u" " + node->nodeName();
      break;
    case ntElement_Node:
    case ntAttribute_Node:
    case ntProcessing_Instruction_Node:
    case ntXPath_Namespace_Node:
      line += u" " + node->expandedName();
      break;
    default:
      break;
  }
  PrintToolLine(line + u" " + QuotedText(node->xPathStringValue()));
}

void PrintResult(const TXPathExpression& expression) {
  const TdomXPathCustomResult* result = expression.result();
  switch (result->ResultType()) {
    case XPATH_BOOLEAN_TYPE:
      PrintToolLine(result->AsBoolean() ? u"boolean true" : u"boolean false");
      break;
    case XPATH_NUMBER_TYPE:
      PrintToolLine(u"number " + result->AsString());
      break;
    case XPATH_STRING_TYPE:
      PrintToolLine(u"string " + QuotedText(result->AsString()));
      break;
    case XPATH_NODE_SET_TYPE:
      PrintToolLine(u"node-set " + IntToWide(result->Length()));
      for (int i = 0; i < result->Length(); ++i) PrintNode(result->Item(i));
      break;
  }
}

// Evaluates text on the loaded document and prints its result or its failure.
bool EvaluateAndPrint(TdomDocument* document, const std::string& text) {
  TXPathExpression expression;
  try {
    expression.SetExpression(Utf8ToUtf16(text));
    expression.SetContextNode(document);
    if (!expression.Evaluate()) {
      PrintToolLine(u"No valid XPath expression prepared.");
      return false;
    }
  } catch (const XmlException& e) {
    PrintToolLine(e.Message());
    return false;
  }
  PrintResult(expression);
  return true;
}

int Run(const std::string& file, const std::string& text) {
  TDomImplementation implementation;
  TXmlToDomParser parser;
  TdomDocument* document = LoadToolDocument(implementation, parser, file, true);
  if (!document) return 1;
  if (text != "-") return EvaluateAndPrint(document, text) ? 0 : 1;
  // One expression per line of the standard input, each answered in turn.
  bool all = true;
  for (std::string line; std::getline(std::cin, line);)
    if (!line.empty()) all = EvaluateAndPrint(document, line) && all;
  return all ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[1]).empty()) {
    std::cerr << "usage: xpatheval FILE EXPR|-\n";
    return 2;
  }
  int code = Run(argv[1], argv[2]);
  std::cout.flush();
  return code;
}
