/*
 * Evaluates a parsed XPath expression by walking its syntax nodes. Operators, function calls and
 * primaries return one result object each, and a location path passes a node-set from step to
 * step. In each step an axis lists nodes around the input nodes, a node test drops those of the
 * wrong kind or name, and predicates filter the rest by position or truth. An axis has three ways
 * to do this: from one node, from the whole input set at once, or node by node with a merge,
 * chosen by whether the predicates count positions. Long chains of operators, steps and predicates
 * are followed in loops instead of recursion.
 */
#include "xml/xpath/XPathSyntaxNodes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_set>

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomImplementation.h"
#include "xml/dom/DomNodes.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideStr.h"
#include "xml/xpath/XPathContextSet.h"
#include "xml/xpath/XPathFunctionLibrary.h"
#include "xml/xpath/XPathStepMerge.h"
#include "xml/xpath/XPathTreeWalk.h"
#include "xml/xpath/XPathSyntaxTree.h"

namespace xml {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An entity reference counts as text here, so it joins a run with the text and CDATA nodes beside
// it and passes the text() test.
bool IsTextLike(const TdomNode* node) {
  TdomNodeType type = node->nodeType();
  return type == ntText_Node || type == ntCDATA_Section_Node || type == ntEntity_Reference_Node;
}

// Nodes that stand in the tree for XPath: elements, text-like nodes, processing
// instructions and comments.
bool IsTreeNode(const TdomNode* node) {
  // The document, attributes and namespace nodes are not among these. Code that needs a place in
  // the tree for an attribute or namespace node goes through its owner element instead, see
  // TreeAnchor.
  TdomNodeType type = node->nodeType();
  return type == ntElement_Node || IsTextLike(node) || type == ntProcessing_Instruction_Node ||
         type == ntComment_Node;
}

// Of a run of adjacent text-like siblings only the first stands for the run.
bool IsRunHead(const TdomNode* node) {
  if (!IsTextLike(node)) return true;
  // Looking one sibling back is enough. In the sibling list text, CDATA, comment, text, the first
  // text, the comment and the last text are heads, while the CDATA section belongs to the run
  // before it.
  TdomNode* previous = node->previousSibling();
  return !previous || !IsTextLike(previous);
}

// The parent as XPath sees it: an attribute or namespace node has its owner element as parent
// although it is not a child of that element. The document and node types outside the XPath tree
// have none, which ends every climb that starts here.
TdomNode* XPathParent(TdomNode* node) {
  switch (node->nodeType()) {
    case ntAttribute_Node:
      return static_cast<TdomAttr*>(node)->ownerElement();
    case ntXPath_Namespace_Node:
      return static_cast<TdomXPathNamespace*>(node)->ownerElement();
    default:
      return IsTreeNode(node) ? node->parentNode() : nullptr;
  }
}

// The element an attribute or namespace node belongs to, else the node itself when it
// stands in the tree, else none.
TdomNode* TreeAnchor(TdomNode* node) {
  TdomNodeType type = node->nodeType();
  // Callers compare the result with the node they passed in: a different node means they started
  // at an attribute or namespace node, whose element's descendants still come after it.
  if (type == ntAttribute_Node || type == ntXPath_Namespace_Node) return XPathParent(node);
  return IsTreeNode(node) ? node : nullptr;
}

using Visit = TdomXPathCustomAxisName::Visit;

// Root (with withSelf) and the nodes below it that XPath shows, in document order, each
// text-like run by its first node; false when visit stopped the walk.
bool WalkForward(TdomNode* root, bool withSelf, const Visit& visit) {
  // A root inside a run is passed over itself, but the walk still goes on to the nodes below it.
  if (withSelf && IsRunHead(root) && !visit(root)) return false;
  for (TdomNode* node = root->firstChild(); node; node = NextInSubtree(node, root))
    if (IsTreeNode(node) && IsRunHead(node) && !visit(node)) return false;
  return true;
}

// The same nodes with root itself in reverse document order: the last node below root
// first, root last.
bool WalkBackward(TdomNode* root, const Visit& visit) {
  // In reverse document order a node comes after everything below it, so entering a subtree means
  // going down its last children to the end.
  auto deepestLast = [](TdomNode* node) {
    while (TdomNode* last = node->lastChild()) node = last;
    return node;
  };
  TdomNode* node = deepestLast(root);
  // For a root a with children b and c, where c holds d, the visits are d, c, b, a. From d there
  // is no previous sibling, so the walk goes up to c; from c it goes to b, then up to a. The test
  // for root comes before the look at previousSibling, which keeps the walk from leaving the
  // subtree.
  for (;;) {
    if ((node == root || IsTreeNode(node)) && IsRunHead(node) && !visit(node)) return false;
    if (node == root) return true;
    if (TdomNode* previous = node->previousSibling()) node = deepestLast(previous);
    else node = node->parentNode();
  }
}

bool IsNodeSet(const TdomXPathCustomResult& result) { return result.ResultType() == XPATH_NODE_SET_TYPE; }

}  // namespace

void RaiseXPathTypeError() { throw EXPath_Type_Err(u"XPath type error."); }

std::unique_ptr<TdomXPathNodeSetResult> AsNodeSet(TdomXPathResultPtr result) {
  // The type is checked before release, so when the error is raised the result is still owned by
  // the parameter and is freed.
  if (!result || !IsNodeSet(*result)) RaiseXPathTypeError();
  return std::unique_ptr<TdomXPathNodeSetResult>(static_cast<TdomXPathNodeSetResult*>(result.release()));
}

TdomXPathSyntaxNode::TdomXPathSyntaxNode(TdomXPathSyntaxTree* tree, std::u16string value)
    : TCustomOwnedObject(tree), tree_(tree), value_(std::move(value)) {}

// A syntax node class that does not override this has no value of its own, and evaluating it is a
// type error.
TdomXPathResultPtr TdomXPathSyntaxNode::Evaluate(TdomNode*, int, int) { RaiseXPathTypeError(); }

// The common way down to an operand. It turns a missing child or a missing result into a type
// error, so callers use the returned pointer without testing it.
TdomXPathResultPtr TdomXPathSyntaxNode::EvaluateChild(TdomXPathSyntaxNode* child, TdomNode* contextNode, int position,
                                                      int size) {
  if (!child) RaiseXPathTypeError();
  // Wrappers that only hand a value on are passed over in a loop.
  while (child->PassesThrough() && child->left()) child = child->left();
  TdomXPathResultPtr result = child->Evaluate(contextNode, position, size);
  if (!result) RaiseXPathTypeError();
  return result;
}

std::unique_ptr<TdomXPathNodeSetResult> TdomXPathSyntaxNode::EvaluateNodeSet(TdomXPathSyntaxNode* child,
                                                                             TdomNode* contextNode, int position,
                                                                             int size) {
  // For places where just a node-set will do; a boolean, number or string raises the type error.
  return AsNodeSet(EvaluateChild(child, contextNode, position, size));
}

TdomXPathResultPtr TdomXPathPassThrough::Evaluate(TdomNode* contextNode, int position, int size) {
  return EvaluateChild(left(), contextNode, position, size);
}

// Logic.

namespace {

// A chain "a or b or c" hangs to the left: its operands after the first, last first, and
// the first operand, found in a loop so that no walk of the chain recurses once per operator.
template <class Chain>
TdomXPathSyntaxNode* UnwindChain(TdomXPathSyntaxNode* top, std::vector<TdomXPathSyntaxNode*>& laterOperands) {
  // For "a or b or c", parsed as ((a or b) or c), laterOperands becomes c, b and the return value
  // is a; callers read the list backwards to get source order. The loop also stops at a Chain node
  // without a right operand, which is a mere wrapper and is returned as the first operand.
  TdomXPathSyntaxNode* node = top;
  while (dynamic_cast<Chain*>(node) && node->right()) {
    laterOperands.push_back(node->right());
    node = node->left();
  }
  return node;
}

// "or" (stopAt true) and "and" (stopAt false): the operands in order, converted to booleans,
// until one gives stopAt.
template <class Chain>
TdomXPathResultPtr EvaluateLogicalChain(TdomXPathSyntaxNode* top, bool stopAt, TdomNode* contextNode, int position,
                                        int size, TdomXPathResultPtr (*evaluate)(TdomXPathSyntaxNode*, TdomNode*, int,
                                                                                 int)) {
  std::vector<TdomXPathSyntaxNode*> later;
  TdomXPathSyntaxNode* first = UnwindChain<Chain>(top, later);
  TdomXPathResultPtr value = XPathConvertToBoolean(evaluate(first, contextNode, position, size));
  // The reverse iteration restores source order. The test on value comes before each evaluation,
  // so in "a or b or c" a true a means that b and c are not evaluated, nor can they raise an
  // error.
  for (auto it = later.rbegin(); it != later.rend() && value->AsBoolean() != stopAt; ++it)
    value = XPathConvertToBoolean(evaluate(*it, contextNode, position, size));
  return value;
}

}  // namespace

TdomXPathResultPtr TdomXPathOrExpr::Evaluate(TdomNode* contextNode, int position, int size) {
  // With one operand this node is a wrapper and the value keeps its type. Converting it to a
  // boolean here would turn a predicate such as [2] from a position into a plain true.
  if (!right()) return EvaluateChild(left(), contextNode, position, size);
  return EvaluateLogicalChain<TdomXPathOrExpr>(this, true, contextNode, position, size, &EvaluateChild);
}

TdomXPathResultPtr TdomXPathAndExpr::Evaluate(TdomNode* contextNode, int position, int size) {
  // As for "or", a lone operand goes through unconverted.
  if (!right()) return EvaluateChild(left(), contextNode, position, size);
  return EvaluateLogicalChain<TdomXPathAndExpr>(this, false, contextNode, position, size, &EvaluateChild);
}

TdomXPathResultPtr TdomXPathBinaryExpr::Evaluate(TdomNode* contextNode, int position, int size) {
  if (!right()) return EvaluateChild(left(), contextNode, position, size);
  // "1 + 1 + ... + 1" hangs to the left: walk its operators in a loop, not one call each.
  std::vector<TdomXPathBinaryExpr*> operators{this};
  // For "8 - 3 - 2" the list becomes the outer minus, then the inner one, and first ends at 8.
  // Going through the list backwards computes 8 - 3 = 5 and then 5 - 2 = 3. The cast is to the
  // common base, so a chain may mix operators, each applying its own Combine.
  TdomXPathSyntaxNode* first = left();
  while (auto* next = dynamic_cast<TdomXPathBinaryExpr*>(first)) {
    if (!next->right()) break;
    operators.push_back(next);
    first = next->left();
  }
  // The innermost left operand is evaluated first and the right operands follow from left to
  // right. None is skipped, since these operators need both sides.
  TdomXPathResultPtr value = EvaluateChild(first, contextNode, position, size);
  for (auto it = operators.rbegin(); it != operators.rend(); ++it)
    value = (*it)->Combine(std::move(value), EvaluateChild((*it)->right(), contextNode, position, size));
  return value;
}

// Comparisons.

TdomXPathResultPtr TdomXPathEqualityExpr::Combine(TdomXPathResultPtr a, TdomXPathResultPtr b) {
  // Equality does not depend on the order of its operands, so after the swap a lone node-set is in
  // a and the code below handles that side alone.
  if (IsNodeSet(*b) && !IsNodeSet(*a)) std::swap(a, b);
  const bool wantEqual = equalMeansTrue();
  bool outcome = false;
  if (IsNodeSet(*a)) {
    // A comparison with node-sets holds when some pair satisfies it, so "=" and "!=" are not
    // opposites. Over an empty set there is no pair and both give false.
    const auto& left = static_cast<TdomXPathNodeSetResult&>(*a).Nodes();
    if (IsNodeSet(*b)) {
      const auto& right = static_cast<TdomXPathNodeSetResult&>(*b).Nodes();
      if (!left.empty() && !right.empty()) {
        // Hashing one side's string values makes the cost grow with the sum of the two sizes
        // instead of their product.
        std::unordered_set<std::u16string> rightValues;
        for (TdomNode* node : right) rightValues.insert(node->xPathStringValue());
        if (wantEqual) {
          for (TdomNode* node : left)
            if (rightValues.count(node->xPathStringValue())) {
              outcome = true;
              break;
            }
        } else {
          // Some pair differs unless every value of both sets is one and the same.
          for (TdomNode* node : left) rightValues.insert(node->xPathStringValue());
          // With both sets non-empty, two distinct values anywhere guarantee a differing pair. The
          // values {x, y} against {x} give 2 and so true, through the pair y and x; {x} against
          // {x} gives 1 and so false.
          outcome = rightValues.size() > 1;
        }
      }
    } else {
      // A number or boolean is compared by its text.
      std::u16string text = b->AsString();
      // One node that fits decides. Nodes with the values "1" and "2" compared with the string "1"
      // satisfy "=" through the first node and "!=" through the second.
      for (TdomNode* node : left)
        if ((node->xPathStringValue() == text) == wantEqual) {
          outcome = true;
          break;
        }
    }
  } else if (a->ResultType() == XPATH_BOOLEAN_TYPE || b->ResultType() == XPATH_BOOLEAN_TYPE) {
    // Booleans are tested for before numbers, and strings come last. So true() = 'x' compares true
    // with the boolean value of the non-empty string, which is true, and holds.
    outcome = (a->AsBoolean() == b->AsBoolean()) == wantEqual;
  } else if (a->ResultType() == XPATH_NUMBER_TYPE || b->ResultType() == XPATH_NUMBER_TYPE) {
    // If either side is NaN, "=" gives false and "!=" gives true, as IEEE comparison has it.
    outcome = wantEqual ? a->AsNumber() == b->AsNumber() : a->AsNumber() != b->AsNumber();
  } else {
    outcome = (a->AsString() == b->AsString()) == wantEqual;
  }
  return std::make_unique<TdomXPathBooleanResult>(outcome);
}

// Unlike equality, the operands are not swapped here, since "<" and ">" depend on which side a
// value stands on.
TdomXPathResultPtr TdomXPathRelationalExpr::Combine(TdomXPathResultPtr a, TdomXPathResultPtr b) {
  bool outcome = false;
  auto sign = [](int compared) { return compared < 0 ? -1 : compared > 0 ? 1 : 0; };
  if (IsNodeSet(*a) || IsNodeSet(*b)) {
    std::vector<std::u16string> left, right;
    // Brings both operands to the same shape: a node-set gives the string value of each node,
    // anything else a list of one. An empty node-set gives an empty list, hence no pair and a
    // false outcome.
    auto values = [](const TdomXPathCustomResult& result, std::vector<std::u16string>& out) {
      if (IsNodeSet(result)) {
        for (TdomNode* node : static_cast<const TdomXPathNodeSetResult&>(result).Nodes())
          out.push_back(node->xPathStringValue());
      } else {
        out.push_back(result.AsString());
      }
    };
    values(*a, left);
    values(*b, right);
    for (const auto& x : left) {
      for (const auto& y : right)
        if (holds(sign(CompareWideStrOrdinal(x, y)))) {
          outcome = true;
          break;
        }
      if (outcome) break;
    }
  } else {
    // Without a node-set on either side both operands are compared as numbers, strings and
    // booleans included.
    outcome = holds(a->AsNumber(), b->AsNumber());
  }
  return std::make_unique<TdomXPathBooleanResult>(outcome);
}

// Arithmetic.

double XPathCheckedResult(double result, double a, double b) {
  // An infinity that arises from finite operands is an overflow and becomes NaN: 1e308 * 10 gives
  // NaN. With an infinite operand the infinity is kept, so infinity + 1 stays infinite.
  if (std::isnan(result)) return kNaN;
  if (std::isinf(result) && std::isfinite(a) && std::isfinite(b)) return kNaN;
  return result;
}

TdomXPathResultPtr TdomXPathArithmeticExpr::Combine(TdomXPathResultPtr a, TdomXPathResultPtr b) {
  double x = a->AsNumber(), y = b->AsNumber();
  return std::make_unique<TdomXPathNumberResult>(XPathCheckedResult(apply(x, y), x, y));
}

// Division by zero gives NaN for any dividend, and a negative zero compares equal to 0 as well.
// The test must come first, because a / b would give an infinity for a non-zero dividend.
double TdomXPathDivExpr::apply(double a, double b) const { return b == 0 ? kNaN : a / b; }

double TdomXPathModExpr::apply(double a, double b) const {
  if (b == 0) return kNaN;
  // The quotient is cut towards zero, so the result takes the sign of the dividend. For 5 mod 2 it
  // is 2.5, cut to 2, and 5 - 2 * 2 = 1; for -5 mod 2 it is -2.5, cut to -2, and -5 + 4 = -1.
  // Converting a double outside the integer's range is undefined in C++, hence the range check
  // before the cast.
  double quotient = a / b;
  // The truncated quotient must fit a 64-bit integer.
  if (!std::isfinite(quotient) || std::fabs(quotient) >= 9223372036854775808.0) return kNaN;
  return a - b * static_cast<double>(static_cast<std::int64_t>(quotient));
}

TdomXPathResultPtr TdomXPathUnaryExpr::Evaluate(TdomNode* contextNode, int position, int size) {
  // Without a right child there is no operator: the left child is the operand and its value keeps
  // its type. With one, the left child must be the minus sign and the right child is the operand.
  if (!right()) return EvaluateChild(left(), contextNode, position, size);
  if (!dynamic_cast<TdomXPathMinusOperator*>(left())) RaiseXPathTypeError();
  double value = EvaluateChild(right(), contextNode, position, size)->AsNumber();
  return std::make_unique<TdomXPathNumberResult>(-value);
}

// Node-sets.

TdomXPathResultPtr TdomXPathUnionExpr::Evaluate(TdomNode* contextNode, int position, int size) {
  if (!right()) {
    TdomXPathResultPtr result = EvaluateChild(left(), contextNode, position, size);
    // The lone operand need not be a node-set. For the other result types this call does nothing,
    // so no type check is needed.
    result->SetReverseOrder(false);
    return result;
  }
  // "a | b | c" hangs to the left: the operands are merged in a loop.
  std::vector<TdomXPathSyntaxNode*> later;
  TdomXPathSyntaxNode* firstOperand = UnwindChain<TdomXPathUnionExpr>(this, later);
  // Here each operand must be a node-set. "a | 1" raises the type error when its turn comes in the
  // loop.
  std::unique_ptr<TdomXPathNodeSetResult> merged = EvaluateNodeSet(firstOperand, contextNode, position, size);
  merged->SetReverseOrder(false);
  for (auto it = later.rbegin(); it != later.rend(); ++it) {
    std::unique_ptr<TdomXPathNodeSetResult> next = EvaluateNodeSet(*it, contextNode, position, size);
    // The nodes gathered so far go into the set just evaluated, which then becomes the gathered
    // set. Merge drops repeats, so "a | a" lists each node once.
    next->Merge(*merged);
    merged = std::move(next);
  }
  return merged;
}

// The path holds its first step on the right. Further steps are hung behind that one, so the steps
// form a chain in source order.
void TdomXPathPathExpr::AddStep(TdomXPathStep* step) {
  if (!right()) {
    setRight(step);
    return;
  }
  static_cast<TdomXPathStep*>(right())->AddStep(step);
}

TdomXPathResultPtr TdomXPathPathExpr::Evaluate(TdomNode* contextNode, int position, int size) {
  // The kinds of both children are checked on the first evaluation and remembered in start_. When
  // a check fails start_ stays unchecked, so the next evaluation raises the error again.
  if (start_ == Start::unchecked) {
    if (right() && !dynamic_cast<TdomXPathStep*>(right())) RaiseXPathTypeError();
    if (dynamic_cast<TdomXPathFilterExpr*>(left())) start_ = Start::filter;
    else if (dynamic_cast<TdomXPathAbsoluteLocationPath*>(left())) start_ = Start::absolute;
    else if (!left()) start_ = Start::relative;
    else RaiseXPathTypeError();
  }
  // The unchecked cast relies on the test above. It gives null for a path without steps, which
  // each case below handles.
  auto* firstStep = static_cast<TdomXPathStep*>(right());
  switch (start_) {
    case Start::filter: {
      // A path that is just a filter expression passes on a value of any type, such as the number
      // in "1 + 2". As soon as a step follows, as in "f(x)/a", the value must be a node-set.
      TdomXPathResultPtr result = EvaluateChild(left(), contextNode, position, size);
      if (!firstStep) return result;
      return firstStep->Evaluate(AsNodeSet(std::move(result)));
    }
    case Start::absolute: {
      if (!contextNode) RaiseXPathTypeError();
      // An absolute path starts at the document even when the context node lies deep inside it. A
      // node that belongs to no document has no root to start from, which is a type error.
      TdomNode* root = contextNode->nodeType() == ntDocument_Node ? contextNode : contextNode->ownerDocument();
      if (!root) RaiseXPathTypeError();
      if (firstStep) return firstStep->EvaluateFrom(root);
      // A bare "/" selects the document itself.
      auto start = std::make_unique<TdomXPathNodeSetResult>();
      start->Add(root);
      return start;
    }
    default:
      if (!contextNode || !firstStep) RaiseXPathTypeError();
      return firstStep->EvaluateFrom(contextNode);
  }
}

TdomXPathResultPtr TdomXPathFilterExpr::Evaluate(TdomNode* contextNode, int position, int size) {
  if (!right()) return EvaluateChild(left(), contextNode, position, size);
  // "(x)[1][2][3]" hangs to the left: its predicates are applied in a loop.
  std::vector<TdomXPathSyntaxNode*> predicates;
  // For "(x)[1][2]" the list holds [2] and then [1]. The list is checked as a whole before
  // anything is evaluated, so a wrong child raises the error before x is computed.
  TdomXPathSyntaxNode* filtered = UnwindChain<TdomXPathFilterExpr>(this, predicates);
  for (TdomXPathSyntaxNode* predicate : predicates)
    if (!dynamic_cast<TdomXPathPredicate*>(predicate)) RaiseXPathTypeError();
  std::unique_ptr<TdomXPathNodeSetResult> nodes = EvaluateNodeSet(filtered, contextNode, position, size);
  for (auto it = predicates.rbegin(); it != predicates.rend(); ++it) {
    // Predicates on a parenthesised expression count in document order whatever axis the nodes
    // came from: (preceding::a)[1] is the first such a in the document, where preceding::a[1] is
    // the nearest one.
    nodes->SetReverseOrder(false);
    static_cast<TdomXPathPredicate*>(*it)->Filter(*nodes);
  }
  return nodes;
}

// Primary expressions.

TdomXPathResultPtr TdomXPathLiteral::Evaluate(TdomNode*, int, int) {
  return std::make_unique<TdomXPathStringResult>(value());
}

// The text is converted once here, not on each evaluation. The parameter has been moved from by
// then, so the conversion must read the stored text through this->value().
TdomXPathNumber::TdomXPathNumber(TdomXPathSyntaxTree* tree, std::u16string value)
    : TdomXPathSyntaxNode(tree, std::move(value)), number_(XPathStringToNumber(this->value())) {}

TdomXPathResultPtr TdomXPathNumber::Evaluate(TdomNode*, int, int) {
  return std::make_unique<TdomXPathNumberResult>(number_);
}

namespace {

void SplitQualifiedName(const std::u16string& name, std::u16string& prefix, std::u16string& localName) {
  // Splits at the first colon: "p:a" gives p and a, while "a" gives an empty prefix and a.
  std::size_t colon = name.find(u':');
  if (colon == std::u16string::npos) {
    prefix.clear();
    localName = name;
  } else {
    prefix = name.substr(0, colon);
    localName = name.substr(colon + 1);
  }
}

// The implementation asked for variables and extension functions: the one of the document
// the expression's context node belongs to (a document answers for itself).
TDomImplementation* ImplementationFor(TdomNode* expressionContext, TdomNode* contextNode) {
  // The expression's own context node goes before the node being evaluated. Without any node or
  // document there is no implementation, and the callers then report the variable or function as
  // unresolved.
  TdomNode* node = expressionContext ? expressionContext : contextNode;
  TdomDocument* document = node ? node->referenceDocument() : nullptr;
  return document ? document->domImplementation() : nullptr;
}

}  // namespace

TdomXPathVariableReference::TdomXPathVariableReference(TdomXPathSyntaxTree* tree, std::u16string value)
    : TdomXPathSyntaxNode(tree, std::move(value)) {
  SplitQualifiedName(this->value(), prefix_, localName_);
}

TdomXPathResultPtr TdomXPathVariableReference::Evaluate(TdomNode* contextNode, int, int) {
  TdomXPathSyntaxTree* tree = GetSyntaxTree();
  std::u16string namespaceURI = tree->ResolvePrefix(prefix_);
  TdomXPathResultPtr value;
  // The handler answers by filling value. If it leaves it null, or there is no implementation to
  // ask, the exception below reports the missing binding.
  if (TDomImplementation* implementation = ImplementationFor(tree->ContextNode(), contextNode))
    implementation->doRequestXPathVariable(tree->expression(), namespaceURI, localName_, value);
  if (!value) throw EXPath_Exception(u"No binding for variable $" + this->value() + u" provided.");
  return value;
}

void TdomXPathFunctionCall::SetFunctionName(const std::u16string& name) {
  functionName_ = name;
  SplitQualifiedName(name, prefix_, localName_);
  // Looking the name up once here spares a search per call. A prefixed name is not looked up, so
  // "p:count" goes to the handler; so does an unprefixed name that the library does not know.
  core_ = prefix_.empty() ? FindXPathCoreFunction(localName_) : nullptr;
}

TdomXPathResultPtr TdomXPathFunctionCall::Evaluate(TdomNode* contextNode, int position, int size) {
  // A core function is called directly, so a handler cannot replace one. It receives this node and
  // fetches its arguments from it.
  if (core_) return core_(*this, contextNode, position, size);
  TdomXPathSyntaxTree* tree = GetSyntaxTree();
  // The handler receives the unevaluated argument nodes along with the context node, position and
  // size, so its result may depend on the position. IsXPathPositionFree has to allow for that.
  std::u16string namespaceURI = tree->ResolvePrefix(prefix_);
  TdomXPathResultPtr value;
  if (TDomImplementation* implementation = ImplementationFor(tree->ContextNode(), contextNode))
    implementation->doRequestXPathFunctionResult(namespaceURI, localName_, contextNode, position, size, arguments_,
                                                 value);
  if (!value) throw EXPath_Exception(u"Unknown function name.");
  return value;
}

// Steps and axes.

void TdomXPathStep::AddStep(TdomXPathStep* step) {
  // Steps are linked through their right child, while the left child holds the axis. The new step
  // goes behind the last one.
  TdomXPathStep* last = this;
  while (auto* next = static_cast<TdomXPathStep*>(last->right())) last = next;
  last->setRight(step);
}

std::unique_ptr<TdomXPathNodeSetResult> TdomXPathStep::Evaluate(std::unique_ptr<TdomXPathNodeSetResult> nodeSet) {
  if (!nodeSet) RaiseXPathTypeError();
  // For "a/b/c" the set of a nodes becomes the input of b, and the result of that the input of c.
  // The loop ends once a set is empty, since later steps could add nothing.
  for (TdomXPathSyntaxNode* step = this; step && nodeSet->Length() > 0; step = step->right()) {
    if (!dynamic_cast<TdomXPathStep*>(step)) RaiseXPathTypeError();
    auto* axis = dynamic_cast<TdomXPathCustomAxisName*>(step->left());
    if (!axis) RaiseXPathTypeError();
    nodeSet = axis->Evaluate(std::move(nodeSet));
  }
  return nodeSet;
}

// The first step from a single node needs no input set. The steps after it take the resulting set
// through Evaluate.
std::unique_ptr<TdomXPathNodeSetResult> TdomXPathStep::EvaluateFrom(TdomNode* node) {
  auto* axis = dynamic_cast<TdomXPathCustomAxisName*>(left());
  if (!axis) RaiseXPathTypeError();
  std::unique_ptr<TdomXPathNodeSetResult> nodeSet = axis->EvaluateFrom(node);
  if (!right() || nodeSet->Length() == 0) return nodeSet;
  auto* next = dynamic_cast<TdomXPathStep*>(right());
  if (!next) RaiseXPathTypeError();
  return next->Evaluate(std::move(nodeSet));
}

void TdomXPathCustomAxisName::checkChildren() {
  // Runs its checks once. The flag is set at the very end, so a failed check raises its error
  // again on the next evaluation. Collect and CollectFromAll cast the children without testing
  // them and rely on this call having come first.
  if (childrenChecked_) return;
  if (!dynamic_cast<TdomXPathNodeTest*>(left())) RaiseXPathTypeError();
  if (right() && !dynamic_cast<TdomXPathPredicate*>(right())) RaiseXPathTypeError();
  // One predicate that may depend on positions is enough to rule out the way that takes the whole
  // input at once. An axis without predicates counts as free of them.
  positionFree_ = true;
  for (TdomXPathSyntaxNode* p = right(); p && positionFree_; p = p->right())
    positionFree_ = dynamic_cast<TdomXPathPredicate*>(p) && IsXPathPositionFree(p->left());
  childrenChecked_ = true;
}

// Appends what one context node contributes, in the order of the axis. The set must be empty on
// entry with its direction already set: the filters work on the whole set, and some axes lay out
// their nodes by that direction.
void TdomXPathCustomAxisName::Collect(TdomNode* node, TdomXPathNodeSetResult& out) {
  auto* test = static_cast<TdomXPathNodeTest*>(left());
  auto* first = static_cast<TdomXPathPredicate*>(right());
  if (first && walks()) {
    // A first predicate that keeps the positions up to a number, whatever the axis's size,
    // need not be asked node by node: the walk stops after the last instead of listing the
    // whole axis. (A range counted from last() lists the axis, whose size it needs, and is
    // found once in FilterFrom.)
    const TdomXPathPositionForm& form = first->PositionForm();
    constexpr int kUnbounded = std::numeric_limits<int>::max();
    // The size is not known yet, so the range is asked for with an unbounded one. If the upper end
    // stays unbounded, stopping early is not possible and the general way below is taken.
    int from = 0, to = kUnbounded;
    if (form.known() && !form.usesLast()) form.Range(node, kUnbounded, from, to);
    if (to < kUnbounded) {
      TdomXPathNodeTest* decider = test->Decider();
      // Counts the nodes that pass the node test, since positions count among those alone. For the
      // range 3 to 3 the first two matches raise seen to 1 and 2 and are left out, the third is
      // added, and 3 < 3 is false, which stops the walk. An empty range skips the walk.
      int seen = 0;
      if (from <= to)
        WalkAxis(node, [&](TdomNode* n) {
          if (!decider->Matches(n, principalType_)) return true;
          if (++seen >= from) out.AddTreeNode(n);
          return seen < to;
        });
      // The walk has already applied the first predicate, so filtering goes on with the second,
      // whose positions start again at 1 among the nodes kept.
      if (first->right()) TdomXPathPredicate::FilterFrom(first->right(), out);
      return;
    }
  }
  // The order matters: the node test must run before the predicates, or a[2] would count nodes
  // that are not a.
  AxisNodes(node, out);
  test->Filter(out, principalType_);
  if (first) TdomXPathPredicate::FilterFrom(first, out);
}

std::unique_ptr<TdomXPathNodeSetResult> TdomXPathCustomAxisName::EvaluateFrom(TdomNode* node) {
  checkChildren();
  auto result = std::make_unique<TdomXPathNodeSetResult>();
  // Set before anything is collected, so that a reverse axis lists its nodes nearest first and
  // position 1 is the nearest node.
  result->SetReverseOrder(reverseOrder_);
  Collect(node, *result);
  return result;
}

std::unique_ptr<TdomXPathNodeSetResult> TdomXPathCustomAxisName::CollectFromAll(const TdomXPathContextSet& contexts) {
  auto result = std::make_unique<TdomXPathNodeSetResult>();
  const Gathered gathered = AxisNodesFromAll(contexts, *result);
  // A null result tells Evaluate that this axis cannot take the whole input at once, and it falls
  // back to going node by node.
  if (gathered == Gathered::unsupported) return nullptr;
  static_cast<TdomXPathNodeTest*>(left())->Filter(*result, principalType_);
  // The predicates run once over the nodes of all contexts together, before any sorting. That is
  // sound just because Evaluate comes here solely when no predicate depends on positions.
  if (right()) TdomXPathPredicate::FilterFrom(right(), *result);
  if (gathered == Gathered::unordered) result->SortInDocumentOrder(contexts.Document());
  // Sorting leaves the list in document order, so for a reverse axis this call turns it round. A
  // list that the axis already built in reverse has the flag set and is left as it is.
  result->SetReverseOrder(reverseOrder_);
  return result;
}

std::unique_ptr<TdomXPathNodeSetResult> TdomXPathCustomAxisName::Evaluate(
    std::unique_ptr<TdomXPathNodeSetResult> nodeSet) {
  if (!nodeSet) RaiseXPathTypeError();
  // One input node needs neither merging nor removal of duplicates.
  if (nodeSet->Length() == 1) return EvaluateFrom(nodeSet->Item(0));
  checkChildren();
  // "a/b[c]" can test all b nodes together, but "a/b[2]" needs the second b of each a. When the
  // context set cannot be made, or the axis does not support it, the loop below does the work.
  if (positionFree_ && nodeSet->Length() > 1)
    if (std::optional<TdomXPathContextSet> contexts = TdomXPathContextSet::Of(*nodeSet))
      if (auto result = CollectFromAll(*contexts)) return result;
  // Predicates that count positions count them in each context node's axis: the nodes are
  // found node by node. The input is taken in document order and the result built in
  // document order, so that the nodes of each input node, coming mostly after those
  // before, are appended; the rest are put in their places once at the end. A reverse axis
  // turns the set round.
  auto result = std::make_unique<TdomXPathNodeSetResult>();
  const std::vector<TdomNode*>& nodes = nodeSet->Nodes();
  // A reversed input is read from its end instead of being turned round, which gives document
  // order either way.
  const bool backwards = nodeSet->GetReverseOrder();
  // One working set serves every input node.
  TdomXPathNodeSetResult found;
  TdomXPathStepMerge merge(*result);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    TdomNode* context = nodes[backwards ? nodes.size() - 1 - i : i];
    found.Clear();
    // The direction is set while the set is empty, so no nodes are moved. After Collect it is
    // switched back, which reverses the nodes found, because the merge expects each context's
    // nodes in document order.
    found.SetReverseOrder(reverseOrder_);
    Collect(context, found);
    found.SetReverseOrder(false);
    merge.Add(context, principalType_ == ntXPath_Namespace_Node, found);
  }
  // The merge may have left the set unsorted, so Finish must run before the set is turned round
  // for a reverse axis.
  merge.Finish();
  result->SetReverseOrder(reverseOrder_);
  return result;
}

namespace {

using Gathered = TdomXPathCustomAxisName::Gathered;

// The nodes below node, in the set's order; an attribute's value is no tree of XPath's.
void AddDescendants(TdomNode* node, TdomXPathNodeSetResult& out) {
  TdomNodeType type = node->nodeType();
  if (type == ntAttribute_Node || type == ntXPath_Namespace_Node) return;
  // A reversed set needs the children from last to first. AddSubtree turns each subtree by the
  // same flag, so the whole list comes out in one direction.
  if (!out.GetReverseOrder()) {
    for (TdomNode* child = node->firstChild(); child; child = child->nextSibling()) out.AddSubtree(child);
  } else {
    for (TdomNode* child = node->lastChild(); child; child = child->previousSibling()) out.AddSubtree(child);
  }
}

// Each context's parent-side nodes (its parent, or the chain of its ancestors) once: a
// node met again was added with all above it (from a context met before), so the climb
// stops there.
Gathered AddAncestors(const TdomXPathContextSet& contexts, bool withSelf, bool wholeChain,
                      TdomXPathNodeSetResult& out) {
  // If b and c are both children of a, b brings in a and everything above it; the climb from c
  // finds a already there and stops at once. For the parent axis the climb ends after one node,
  // and a shared parent is still added just once.
  std::unordered_set<TdomNode*> added;
  for (TdomNode* context : contexts.Nodes()) {
    if (withSelf && added.insert(context).second) out.Add(context);
    for (TdomNode* n = XPathParent(context); n && added.insert(n).second; n = n->parentNode()) {
      out.AddTreeNode(n);
      if (!wholeChain) break;
    }
  }
  // Each chain runs upwards and the chains follow one another, so the caller has to sort.
  return Gathered::unordered;
}

// The descendants (and, withSelf, the nodes themselves) of every context. A context below
// one taken before finds nothing new but itself when it is not shown below (an attribute),
// so only the outermost contexts are walked, their subtrees in document order one after
// the other.
Gathered AddDescendantsOfAll(const TdomXPathContextSet& contexts, bool withSelf, TdomXPathNodeSetResult& out) {
  // Relies on the contexts coming in document order and on marks that give each node's number and
  // the last number in its subtree. If an outer context has number 2 and last 9, a later one with
  // number 5 lies inside it and its descendants are already listed.
  Gathered gathered = Gathered::ordered;
  bool covering = false;
  std::uint64_t coveredTo = 0;
  for (TdomNode* context : contexts.Nodes()) {
    const TdomTreeOrderMark& mark = contexts.MarkOf(context);
    if (covering && mark.number <= coveredTo) {
      // A tree node inside a walked subtree has been added with it. An attribute has not, so it is
      // added here, after nodes that follow it in the document, which is why the result then needs
      // sorting.
      if (!withSelf || IsTreeNode(context)) continue;
      out.Add(context);
      gathered = Gathered::unordered;
      continue;
    }
    if (withSelf) out.Add(context);
    AddDescendants(context, out);
    covering = true;
    coveredTo = mark.last;
  }
  return gathered;
}

}  // namespace

void TdomXPathAxisNameAncestor::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  // Lists from the nearest ancestor up to the document. Just the first move needs XPathParent, for
  // attributes and namespace nodes; from an element on, parentNode is enough.
  for (TdomNode* n = XPathParent(node); n; n = n->parentNode()) out.AddTreeNode(n);
}

Gathered TdomXPathAxisNameAncestor::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                     TdomXPathNodeSetResult& out) const {
  return AddAncestors(contexts, false, true, out);
}

void TdomXPathAxisNameAncestorOrSelf::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  // The node itself comes first, so on this axis it has position 1 and its parent position 2.
  out.Add(node);
  for (TdomNode* n = XPathParent(node); n; n = n->parentNode()) out.AddTreeNode(n);
}

Gathered TdomXPathAxisNameAncestorOrSelf::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                           TdomXPathNodeSetResult& out) const {
  return AddAncestors(contexts, true, true, out);
}

void TdomXPathAxisNameAttribute::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  if (node->nodeType() != ntElement_Node) return;
  TdomNamedNodeMap* map = node->attributes();
  for (int i = 0, n = map->length(); i < n; ++i) {
    auto* attribute = static_cast<TdomAttr*>(map->item(i));
    // The other declaration kinds are namespace declarations, which the namespace axis reads;
    // XPath does not show them as attributes.
    if (attribute->declarationKind() == 2) out.AddTreeNode(attribute);
  }
}

// An element's attributes come right after it, before anything below it: in context order.
Gathered TdomXPathAxisNameAttribute::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                      TdomXPathNodeSetResult& out) const {
  for (TdomNode* context : contexts.Nodes()) AxisNodes(context, out);
  return Gathered::ordered;
}

void TdomXPathAxisNameChild::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  TdomNodeType type = node->nodeType();
  if (type == ntAttribute_Node || type == ntXPath_Namespace_Node) return;
  for (TdomNode* child = node->firstChild(); child; child = child->nextSibling())
    if (IsTreeNode(child)) out.AddTreeNode(child);
}

// Each node has one parent: the children of distinct contexts never repeat, and they come
// in document order unless a context lies below another (whose later children follow it).
Gathered TdomXPathAxisNameChild::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                  TdomXPathNodeSetResult& out) const {
  Gathered gathered = Gathered::ordered;
  std::uint64_t coveredTo = 0;
  for (TdomNode* context : contexts.Nodes()) {
    const TdomTreeOrderMark& mark = contexts.MarkOf(context);
    // If a has the children b and c, and both a and b are contexts, the list is b, c and then the
    // children of b, which belong before c. The number of b lies within the range of a, which
    // reveals this. While nothing has been added there is no order to break.
    if (out.Length() > 0 && mark.number <= coveredTo) gathered = Gathered::unordered;
    // A nested context ends no later than the one around it, so the larger end must be kept;
    // otherwise a later context inside the outer one would be missed.
    coveredTo = std::max(coveredTo, mark.last);
    AxisNodes(context, out);
  }
  return gathered;
}

void TdomXPathAxisNameDescendant::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  AddDescendants(node, out);
}

Gathered TdomXPathAxisNameDescendant::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                       TdomXPathNodeSetResult& out) const {
  return AddDescendantsOfAll(contexts, false, out);
}

void TdomXPathAxisNameDescendantOrSelf::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  // The node itself goes in first, which is its place in document order.
  out.Add(node);
  AddDescendants(node, out);
}

Gathered TdomXPathAxisNameDescendantOrSelf::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                             TdomXPathNodeSetResult& out) const {
  return AddDescendantsOfAll(contexts, true, out);
}

// Gives the same nodes in the same order as AxisNodes, but one at a time so that the visitor can
// stop it. Collect picks one or the other by the form of the predicate, so the two must be changed
// together.
void TdomXPathAxisNameFollowing::WalkAxis(TdomNode* node, const Visit& visit) const {
  TdomNode* start = TreeAnchor(node);
  if (!start) return;
  // After an attribute or namespace node come its element's descendants.
  if (start != node && !WalkForward(start, false, visit)) return;
  for (TdomNode* n = start; n; n = n->parentNode())
    for (TdomNode* sibling = n->nextSibling(); sibling; sibling = sibling->nextSibling())
      if (IsTreeNode(sibling) && !WalkForward(sibling, true, visit)) return;
}

void TdomXPathAxisNameFollowing::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  TdomNode* start = TreeAnchor(node);
  if (!start) return;
  // Remembers where this call's nodes begin, so that the clean-up at the end leaves earlier
  // entries of the set alone.
  const auto from = static_cast<std::size_t>(out.Length());
  // After an attribute or namespace node come its element's descendants.
  if (start != node) AddDescendants(start, out);
  // The siblings after the node come first, then those after its parent, and so on upwards. That
  // is document order, and the ancestors themselves are left out because just their siblings are
  // taken.
  for (TdomNode* n = start; n; n = n->parentNode())
    for (TdomNode* sibling = n->nextSibling(); sibling; sibling = sibling->nextSibling())
      if (IsTreeNode(sibling)) out.AddSubtree(sibling);
  // AddSubtree brings in every text-like node, so the ones that do not head their run are dropped
  // afterwards. IsRunHead looks at the tree and not at this list, so removing entries does not
  // change the answer for later ones.
  out.KeepIf(IsRunHead, from);
}

// The following nodes of a context are all the nodes after its subtree (after an
// attribute, after the attribute itself): those of the context whose subtree ends first
// hold those of every other.
Gathered TdomXPathAxisNameFollowing::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                      TdomXPathNodeSetResult& out) const {
  TdomNode* widest = nullptr;
  std::uint64_t widestEnd = 0;
  for (TdomNode* context : contexts.Nodes()) {
    if (!TreeAnchor(context)) continue;
    const TdomTreeOrderMark& mark = contexts.MarkOf(context);
    // With contexts whose subtrees end at 7 and 4, the second is chosen: the nodes after 4 include
    // those after 7. An attribute ends at its own number, because the descendants of its element
    // follow it.
    const std::uint64_t end = context->nodeType() == ntAttribute_Node ? mark.number : mark.last;
    if (!widest || end < widestEnd) {
      widest = context;
      widestEnd = end;
    }
  }
  if (widest) AxisNodes(widest, out);
  return Gathered::ordered;
}

void TdomXPathAxisNameFollowingSibling::WalkAxis(TdomNode* node, const Visit& visit) const {
  // Attributes, namespace nodes and the document have no siblings in XPath.
  if (!IsTreeNode(node)) return;
  for (TdomNode* sibling = node->nextSibling(); sibling; sibling = sibling->nextSibling())
    if (IsTreeNode(sibling) && IsRunHead(sibling) && !visit(sibling)) return;
}

void TdomXPathAxisNameFollowingSibling::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  if (!IsTreeNode(node)) return;
  for (TdomNode* sibling = node->nextSibling(); sibling; sibling = sibling->nextSibling())
    if (IsTreeNode(sibling) && IsRunHead(sibling)) out.AddTreeNode(sibling);
}

// The following siblings of a parent's first context hold those of its later ones;
// distinct parents have distinct children.
Gathered TdomXPathAxisNameFollowingSibling::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                             TdomXPathNodeSetResult& out) const {
  std::unordered_set<TdomNode*> parents;
  // The contexts come in document order, so the first one met under a parent is the one with the
  // most following siblings. Later ones under the same parent are skipped.
  for (TdomNode* context : contexts.Nodes())
    if (IsTreeNode(context) && parents.insert(context->parentNode()).second) AxisNodes(context, out);
  // The sibling lists of different parents can interleave when one parent lies inside another's
  // subtree, so with more than one parent the result is sorted.
  return parents.size() > 1 ? Gathered::unordered : Gathered::ordered;
}

void TdomXPathAxisNameNamespace::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  if (node->nodeType() != ntElement_Node) return;
  // emplace leaves an existing entry alone. As the climb goes from the node outwards, the nearest
  // declaration of a prefix wins: p bound to u1 on the element and to u2 on its parent gives u1.
  // The two entries put in first cannot be replaced for the same reason.
  std::map<std::u16string, std::u16string> bindings{{u"xml", kXmlNamespace}, {u"xmlns", kXmlnsNamespace}};
  for (TdomNode* e = node; e && e->nodeType() == ntElement_Node; e = e->parentNode()) {
    TdomNamedNodeMap* map = e->attributes();
    for (int i = 0, n = map->length(); i < n; ++i) {
      // A default declaration binds the empty prefix. For a prefixed one the first six characters,
      // "xmlns:", are cut off, so "xmlns:p" binds p.
      auto* attribute = static_cast<TdomAttr*>(map->item(i));
      if (attribute->declarationKind() == 0) bindings.emplace(u"", attribute->value());
      else if (attribute->declarationKind() == 1) bindings.emplace(attribute->name().substr(6), attribute->value());
    }
  }
  // A binding no namespace node can carry ("xmlns:p=''", which XML 1.0 namespaces do not
  // allow) fails the evaluation with "Namespace error." rather than dropping out unseen.
  for (const auto& [prefix, uri] : bindings) out.AddXPathNamespace(static_cast<TdomElement*>(node), uri, prefix);
}

void TdomXPathAxisNameParent::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  if (TdomNode* parent = XPathParent(node)) out.AddTreeNode(parent);
}

Gathered TdomXPathAxisNameParent::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                   TdomXPathNodeSetResult& out) const {
  return AddAncestors(contexts, false, false, out);
}

void TdomXPathAxisNamePreceding::WalkAxis(TdomNode* node, const Visit& visit) const {
  TdomNode* start = TreeAnchor(node);
  if (!start) return;
  // Just the siblings of the node and of its ancestors are entered, so the ancestors themselves
  // stay out, as this axis requires. The nearest node comes first, matching AxisNodes.
  for (TdomNode* n = start; n; n = n->parentNode())
    for (TdomNode* sibling = n->previousSibling(); sibling; sibling = sibling->previousSibling())
      if (IsTreeNode(sibling) && !WalkBackward(sibling, visit)) return;
}

void TdomXPathAxisNamePreceding::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  TdomNode* start = TreeAnchor(node);
  if (!start) return;
  // The set must already be marked as reversed: AddSubtree then appends each subtree backwards,
  // which fits the siblings being taken from the nearest outwards.
  const auto from = static_cast<std::size_t>(out.Length());
  // Nearest first: each previous sibling's subtree backwards (the set's order is the axis's).
  for (TdomNode* n = start; n; n = n->parentNode())
    for (TdomNode* sibling = n->previousSibling(); sibling; sibling = sibling->previousSibling())
      if (IsTreeNode(sibling)) out.AddSubtree(sibling);
  out.KeepIf(IsRunHead, from);
}

// The preceding nodes of a context are all the nodes before it but its ancestors: those
// of the last context hold those of every other.
Gathered TdomXPathAxisNamePreceding::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                      TdomXPathNodeSetResult& out) const {
  // CollectFromAll hands over a set in document order, so the direction is set here, while the set
  // is still empty.
  out.SetReverseOrder(true);
  const std::vector<TdomNode*>& nodes = contexts.Nodes();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (TreeAnchor(*it)) {
      AxisNodes(*it, out);
      break;
    }
  return Gathered::ordered;
}

void TdomXPathAxisNamePrecedingSibling::WalkAxis(TdomNode* node, const Visit& visit) const {
  if (!IsTreeNode(node)) return;
  for (TdomNode* sibling = node->previousSibling(); sibling; sibling = sibling->previousSibling())
    if (IsTreeNode(sibling) && IsRunHead(sibling) && !visit(sibling)) return;
}

void TdomXPathAxisNamePrecedingSibling::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const {
  if (!IsTreeNode(node)) return;
  for (TdomNode* sibling = node->previousSibling(); sibling; sibling = sibling->previousSibling())
    if (IsTreeNode(sibling) && IsRunHead(sibling)) out.AddTreeNode(sibling);
}

// The preceding siblings of a parent's last context hold those of its earlier ones.
Gathered TdomXPathAxisNamePrecedingSibling::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                             TdomXPathNodeSetResult& out) const {
  out.SetReverseOrder(true);  // each parent's nearest first
  std::unordered_set<TdomNode*> parents;
  const std::vector<TdomNode*>& nodes = contexts.Nodes();
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (IsTreeNode(*it) && parents.insert((*it)->parentNode()).second) AxisNodes(*it, out);
  // With one parent the list is nearest first, which is already the order wanted. With several it
  // must be sorted, and clearing the flag first lets the SetReverseOrder at the end of
  // CollectFromAll turn the sorted list round.
  if (parents.size() <= 1) return Gathered::ordered;
  out.SetReverseOrder(false);
  return Gathered::unordered;
}

void TdomXPathAxisNameSelf::AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const { out.Add(node); }

Gathered TdomXPathAxisNameSelf::AxisNodesFromAll(const TdomXPathContextSet& contexts,
                                                 TdomXPathNodeSetResult& out) const {
  for (TdomNode* context : contexts.Nodes()) out.Add(context);
  return Gathered::ordered;
}

// Node tests.

void TdomXPathNodeTest::Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType principalType) {
  // The base class acts as a wrapper: the actual test is its left child, and a missing or
  // unsuitable child is a type error.
  auto* test = dynamic_cast<TdomXPathNodeTest*>(left());
  if (!test) RaiseXPathTypeError();
  test->Filter(nodeSet, principalType);
}

// Finds the test behind any wrappers once, so that a walk can call its Matches for each node
// directly.
TdomXPathNodeTest* TdomXPathNodeTest::Decider() {
  auto* test = dynamic_cast<TdomXPathNodeTest*>(left());
  if (!test) RaiseXPathTypeError();
  return test->Decider();
}

TdomXPathNameTest::TdomXPathNameTest(TdomXPathSyntaxTree* tree, std::u16string value)
    : TdomXPathNodeTest(tree, std::move(value)) {
  SplitQualifiedName(this->value(), prefix_, localName_);
  // "*" sets both flags, while "p:*" sets just the first, since its namespace still has to match.
  anyLocalName_ = localName_ == u"*";
  anyName_ = anyLocalName_ && prefix_.empty();
}

const std::u16string& TdomXPathNameTest::namespaceURI() {
  TdomXPathSyntaxTree* tree = GetSyntaxTree();
  // The prefix is resolved once per evaluation, not once per node, and again in the next
  // evaluation. The id is stored after the lookup, so a lookup that throws leaves no stale entry
  // marked as current.
  if (resolvedFor_ != tree->evaluationId()) {
    resolvedURI_ = tree->ResolvePrefix(prefix_);
    resolvedFor_ = tree->evaluationId();
  }
  return resolvedURI_;
}

const std::u16string* TdomXPathNameTest::wantedURI() {
  // Null stands for "any name" and skips the prefix lookup altogether.
  return anyName_ ? nullptr : &namespaceURI();
}

bool TdomXPathNameTest::passes(TdomNode* node, TdomNodeType principalType, const std::u16string* uri) const {
  // The principal type is that of the axis, so where it is the element type "*" selects elements
  // and leaves text and comments out.
  if (node->nodeType() != principalType) return false;
  if (!uri) return true;
  // Reached for "p:*", where the namespace alone decides.
  if (anyLocalName_) return XPathNamespaceURI(node) == *uri;
  // A node made without namespaces answers to its name whatever default namespace holds.
  if (!node->isNamespaceAware() && principalType != ntXPath_Namespace_Node)
    return prefix_.empty() && node->nodeName() == localName_;
  return XPathLocalName(node) == localName_ && XPathNamespaceURI(node) == *uri;
}

void TdomXPathNameTest::Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType principalType) {
  // An empty set is left before the prefix is resolved, as no node needs it.
  if (nodeSet.Length() == 0) return;
  const std::u16string* uri = wantedURI();
  nodeSet.KeepIf([&](TdomNode* node) { return passes(node, principalType, uri); });
}

bool TdomXPathNameTest::Matches(TdomNode* node, TdomNodeType principalType) {
  // The test for a single node during a walk. It gives the same answer as Filter, and the stored
  // URI keeps the repeated call cheap.
  return passes(node, principalType, wantedURI());
}

void TdomXPathNodeTypeComment::Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType) {
  nodeSet.KeepIf([](TdomNode* node) { return node->nodeType() == ntComment_Node; });
}

bool TdomXPathNodeTypeComment::Matches(TdomNode* node, TdomNodeType) { return node->nodeType() == ntComment_Node; }

void TdomXPathNodeTypeText::Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType) {
  nodeSet.KeepIf([](TdomNode* node) { return IsTextLike(node); });
}

bool TdomXPathNodeTypeText::Matches(TdomNode* node, TdomNodeType) { return IsTextLike(node); }

void TdomXPathNodeTypePI::Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType principalType) {
  // Called for its check alone: it raises the type error if the argument is not a literal, before
  // any node is looked at.
  Decider();
  nodeSet.KeepIf([&](TdomNode* node) { return Matches(node, principalType); });
}

TdomXPathNodeTest* TdomXPathNodeTypePI::Decider() {
  if (left() && !dynamic_cast<TdomXPathLiteral*>(left())) RaiseXPathTypeError();
  return this;
}

bool TdomXPathNodeTypePI::Matches(TdomNode* node, TdomNodeType) {
  // Without an argument every processing instruction passes; with one, its node name must equal
  // the literal.
  return node->nodeType() == ntProcessing_Instruction_Node && (!left() || node->nodeName() == left()->value());
}

namespace {

// A walk over the whole subtree with a list of nodes still to see, not a call per level:
// chains of operators, steps and predicates may be far longer than any nesting.
bool UsesPositionOrHandlers(TdomXPathSyntaxNode* expression) {
  std::vector<TdomXPathSyntaxNode*> pending{expression};
  while (!pending.empty()) {
    TdomXPathSyntaxNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    // A variable's value comes from a handler, so it may turn out to be a number, which a
    // predicate would compare with the position.
    if (dynamic_cast<TdomXPathVariableReference*>(node)) return true;
    if (auto* call = dynamic_cast<TdomXPathFunctionCall*>(node)) {
      // position() or last() inside a nested predicate also counts, although it refers to the
      // inner axis. That errs on the careful side: the step is then evaluated node by node, with
      // the same result.
      if (!call->isCoreFunction() || call->GetFunctionName() == u"position" || call->GetFunctionName() == u"last")
        return true;
      // Arguments are held apart from the left and right children, so they must be queued
      // separately.
      pending.insert(pending.end(), call->arguments().begin(), call->arguments().end());
    }
    // Missing children are queued too and dropped by the null test above.
    pending.push_back(node->left());
    pending.push_back(node->right());
  }
  return false;
}

// Tells whether the value surely is not a number, since a numeric predicate value is compared with
// the position. "[x = 2]" and "[x]" give true, "[3]" and "[count(x)]" false. When in doubt the
// answer is false, which costs speed but not correctness.
bool GivesBooleanOrNodeSet(TdomXPathSyntaxNode* node) {
  static const std::u16string kBooleanFunctions[] = {u"not", u"true", u"false", u"boolean",
                                                     u"starts-with", u"contains", u"lang"};
  while (node) {
    if (dynamic_cast<TdomXPathOrExpr*>(node) || dynamic_cast<TdomXPathAndExpr*>(node) ||
        dynamic_cast<TdomXPathEqualityExpr*>(node) || dynamic_cast<TdomXPathRelationalExpr*>(node)) {
      // With both operands present the operator yields a boolean. With one it is a wrapper, and
      // the loop goes on to its left child.
      if (node->right()) return true;
    } else if (dynamic_cast<TdomXPathUnionExpr*>(node) || dynamic_cast<TdomXPathFilterExpr*>(node)) {
      if (node->right()) return true;
    } else if (dynamic_cast<TdomXPathPathExpr*>(node)) {
      // A path with steps, a relative path or a bare "/" yields a node-set. What remains is a
      // filter expression without steps, whose own content decides.
      if (node->right() || !node->left() || dynamic_cast<TdomXPathAbsoluteLocationPath*>(node->left())) return true;
    } else if (auto* call = dynamic_cast<TdomXPathFunctionCall*>(node)) {
      for (const auto& name : kBooleanFunctions)
        if (call->isCoreFunction() && call->GetFunctionName() == name) return true;
      // Other functions may return a number, and those that return strings are not told apart from
      // them.
      return false;
    } else if (dynamic_cast<TdomXPathLiteral*>(node)) {
      // A string is judged by whether it is empty, not by position.
      return true;
    } else if (!dynamic_cast<TdomXPathPassThrough*>(node) && !dynamic_cast<TdomXPathArithmeticExpr*>(node) &&
               !dynamic_cast<TdomXPathUnaryExpr*>(node)) {
      return false;
    }
    if (node->right()) return false;  // arithmetic or a unary minus: a number
    node = node->left();
  }
  return false;
}

}  // namespace

bool IsXPathPositionFree(TdomXPathSyntaxNode* expression) {
  // Both conditions are needed: "[position() = 2]" yields a boolean yet depends on the position,
  // and "[3]" calls no function yet is a position.
  return GivesBooleanOrNodeSet(expression) && !UsesPositionOrHandlers(expression);
}

const TdomXPathPositionForm& TdomXPathPredicate::PositionForm() {
  // The expression is analysed on first use and the outcome kept, since one predicate is applied
  // to many node lists.
  if (!positionForm_) positionForm_.emplace(left());
  return *positionForm_;
}

void TdomXPathPredicate::FilterFrom(TdomXPathSyntaxNode* first, TdomXPathNodeSetResult& nodeSet) {
  for (TdomXPathSyntaxNode* p = first; p; p = p->right()) {
    auto* predicate = dynamic_cast<TdomXPathPredicate*>(p);
    if (!predicate) RaiseXPathTypeError();
    // Taken afresh for each predicate: in x[a][2] the 2 counts among the nodes that [a] has kept,
    // and last() means their number.
    const int size = nodeSet.Length();
    if (size == 0) break;
    int position = 0;
    const TdomXPathPositionForm& form = predicate->PositionForm();
    if (form.known()) {
      // The kept positions are found once from the set's size.
      int from = 0, to = 0;
      // With five nodes and a range of 2 to 3, the counter runs from 1 to 5 and the second and
      // third node stay. This relies on KeepIf asking about the nodes in list order.
      form.Range(nodeSet.Item(0), size, from, to);
      nodeSet.KeepIf([&](TdomNode*) {
        ++position;
        return position >= from && position <= to;
      });
      continue;
    }
    // The answers are gathered first and the nodes removed afterwards. The evaluations thus see
    // the list at its full size, and one that throws leaves it unchanged.
    std::vector<char> keep(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) {
      TdomXPathResultPtr result = EvaluateChild(p->left(), nodeSet.Item(i), i + 1, size);
      // A number keeps the node whose position equals it, so 2.5 or NaN keeps none. Any other type
      // is taken as a boolean.
      keep[static_cast<std::size_t>(i)] =
          result->ResultType() == XPATH_NUMBER_TYPE ? result->AsNumber() == i + 1 : result->AsBoolean();
    }
    nodeSet.KeepIf([&](TdomNode*) { return keep[static_cast<std::size_t>(position++)] != 0; });
  }
}

}  // namespace xml
