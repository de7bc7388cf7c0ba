#pragma once
// What a node's evaluateTo* ask of XPath. The xpath folder defines these functions
// (xml/xpath/XPathNodeEvaluation.cpp), so the DOM below it needs none of its headers.
#include <string>

namespace xml {

class TdomNode;

// Each evaluates the expression with the node as its context; XPath errors pass on.
bool EvaluateXPathToBoolean(TdomNode* context, const std::u16string& expression);
double EvaluateXPathToNumber(TdomNode* context, const std::u16string& expression);
// The first node of the result; none for an XPath namespace node, which the result frees.
TdomNode* EvaluateXPathToNode(TdomNode* context, const std::u16string& expression);
std::u16string EvaluateXPathToWideString(TdomNode* context, const std::u16string& expression);

}  // namespace xml
