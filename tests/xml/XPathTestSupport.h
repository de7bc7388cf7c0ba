#pragma once
// XPath over documents the tests build through the DOM: a result read as one line
// ("number 2", "string \"a\"", "boolean true", "nodes a @id 'text' #comment ?pi ns:p /")
// or the message of the error it raised.
#include <string>

#include "tests/xml/DomTestSupport.h"
#include "xml/xpath/XPathExpression.h"
#include "xml/xpath/XPathSyntaxNodes.h"

namespace xml::testing {

inline std::string DescribeNode(TdomNode* node) {
  switch (node->nodeType()) {
    case ntAttribute_Node: return "@" + U8(node->nodeName());
    case ntText_Node:
    case ntCDATA_Section_Node: return "'" + U8(node->nodeValue()) + "'";
    case ntComment_Node: return "#" + U8(node->nodeValue());
    case ntProcessing_Instruction_Node: return "?" + U8(node->nodeName());
    case ntXPath_Namespace_Node: return "ns:" + U8(node->prefix());
    case ntDocument_Node: return "/";
    default: return U8(node->nodeName());
  }
}

inline std::string Describe(const TXPathExpression& expression) {
  const TdomXPathCustomResult* result = expression.result();
  if (!result) return "no result";
  switch (result->ResultType()) {
    case XPATH_BOOLEAN_TYPE: return result->AsBoolean() ? "boolean true" : "boolean false";
    case XPATH_NUMBER_TYPE: return "number " + U8(result->AsString());
    case XPATH_STRING_TYPE: return "string \"" + U8(result->AsString()) + "\"";
    default: break;
  }
  std::string text = "nodes";
  for (int i = 0; i < result->Length(); ++i) text += " " + DescribeNode(result->Item(i));
  return text;
}

// The result of text at context, or the message it raised ("not prepared" when it does not parse).
inline std::string Evaluate(TdomNode* context, const std::u16string& text) {
  TXPathExpression expression;
  try {
    expression.SetExpression(text);
    expression.SetContextNode(context);
    if (!expression.Evaluate()) return "not prepared";
  } catch (const XmlException& e) {
    return e.what();
  }
  return Describe(expression);
}

// Whether text prepares.
inline bool Prepares(const std::u16string& text) {
  TXPathExpression expression;
  expression.SetExpression(text);
  return expression.Prepare();
}

}  // namespace xml::testing
