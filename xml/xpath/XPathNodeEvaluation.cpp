/*
 * Evaluates an XPath text at a node in one call. Each function builds a temporary expression,
 * reads one value from it and lets it go, so no state stays behind and errors raised on the way
 * reach the caller.
 */
#include "xml/dom/DomNodeEvaluation.h"

#include "xml/dom/DomNode.h"
#include "xml/xpath/XPathExpression.h"

namespace xml {

namespace {

// A temporary expression at the node, evaluated.
struct EvaluatedAt {
  EvaluatedAt(TdomNode* node, const std::u16string& text) {
    expression.SetExpression(text);
    expression.SetContextNode(node);
    expression.Evaluate();
  }
  TXPathExpression expression;
};

}  // namespace

bool EvaluateXPathToBoolean(TdomNode* context, const std::u16string& expression) {
  return EvaluatedAt(context, expression).expression.ResultAsBoolean();
}

double EvaluateXPathToNumber(TdomNode* context, const std::u16string& expression) {
  return EvaluatedAt(context, expression).expression.ResultAsNumber();
}

TdomNode* EvaluateXPathToNode(TdomNode* context, const std::u16string& expression) {
  // Kept in a named variable because the result owns its namespace nodes: the type of the node is
  // read below while it still exists.
  EvaluatedAt evaluated(context, expression);
  TdomNode* node = evaluated.expression.ResultNode(0);
  // A namespace node belongs to the result, freed with the expression.
  return node && node->nodeType() == ntXPath_Namespace_Node ? nullptr : node;
}

std::u16string EvaluateXPathToWideString(TdomNode* context, const std::u16string& expression) {
  return EvaluatedAt(context, expression).expression.ResultAsString();
}

}  // namespace xml
