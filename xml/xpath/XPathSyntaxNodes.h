#pragma once
// The syntax tree of an XPath expression: one small class per grammar construct, each
// evaluating its children. Every node is owned by its syntax tree.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "xml/dom/DomNode.h"
#include "xml/text/OwnedObject.h"
#include "xml/xpath/XPathPositionForm.h"
#include "xml/xpath/XPathResults.h"

namespace xml {

class TdomXPathSyntaxTree;

class TdomXPathSyntaxNode : public TCustomOwnedObject {
 public:
  TdomXPathSyntaxNode(TdomXPathSyntaxTree* tree, std::u16string value);
  TdomXPathSyntaxTree* GetSyntaxTree() const { return tree_; }
  TdomXPathSyntaxNode* left() const { return left_; }
  TdomXPathSyntaxNode* right() const { return right_; }
  void setLeft(TdomXPathSyntaxNode* node) { left_ = node; }
  void setRight(TdomXPathSyntaxNode* node) { right_ = node; }
  const std::u16string& value() const { return value_; }
  // Expression nodes give a new result the caller owns; other nodes raise "XPath type error.".
  virtual TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size);
  // Whether the node only hands on its left child's value.
  virtual bool PassesThrough() const { return false; }

 protected:
  // Evaluates an expression child; a missing one is a type error.
  static TdomXPathResultPtr EvaluateChild(TdomXPathSyntaxNode* child, TdomNode* contextNode, int position, int size);
  // Evaluates an expression child that must give a node-set ("XPath type error." otherwise).
  static std::unique_ptr<TdomXPathNodeSetResult> EvaluateNodeSet(TdomXPathSyntaxNode* child, TdomNode* contextNode,
                                                                 int position, int size);

 private:
  TdomXPathSyntaxTree* tree_;
  TdomXPathSyntaxNode* left_ = nullptr;
  TdomXPathSyntaxNode* right_ = nullptr;
  std::u16string value_;
};

[[noreturn]] void RaiseXPathTypeError();
std::unique_ptr<TdomXPathNodeSetResult> AsNodeSet(TdomXPathResultPtr result);

// A node with one child passes that child's value through unchanged.
class TdomXPathPassThrough : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
  bool PassesThrough() const override { return true; }
};

// Operator tokens kept in the tree (the unary minus keeps its "-").
class TdomXPathMinusOperator : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
};

class TdomXPathExpr : public TdomXPathPassThrough {
 public:
  using TdomXPathPassThrough::TdomXPathPassThrough;
};

class TdomXPathOrExpr : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
  bool PassesThrough() const override { return right() == nullptr; }
};

class TdomXPathAndExpr : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
  bool PassesThrough() const override { return right() == nullptr; }
};

// The binary operator levels: alone (no right child) a node passes its left child's value.
class TdomXPathBinaryExpr : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
  bool PassesThrough() const override { return right() == nullptr; }

 protected:
  virtual TdomXPathResultPtr Combine(TdomXPathResultPtr a, TdomXPathResultPtr b) = 0;
};

class TdomXPathEqualityExpr : public TdomXPathBinaryExpr {
 public:
  using TdomXPathBinaryExpr::TdomXPathBinaryExpr;

 protected:
  TdomXPathResultPtr Combine(TdomXPathResultPtr a, TdomXPathResultPtr b) override;
  virtual bool equalMeansTrue() const = 0;
};
class TdomXPathIsEqualExpr : public TdomXPathEqualityExpr {
 public:
  using TdomXPathEqualityExpr::TdomXPathEqualityExpr;

 protected:
  bool equalMeansTrue() const override { return true; }
};
class TdomXPathIsNotEqualExpr : public TdomXPathEqualityExpr {
 public:
  using TdomXPathEqualityExpr::TdomXPathEqualityExpr;

 protected:
  bool equalMeansTrue() const override { return false; }
};

class TdomXPathRelationalExpr : public TdomXPathBinaryExpr {
 public:
  using TdomXPathBinaryExpr::TdomXPathBinaryExpr;

 protected:
  TdomXPathResultPtr Combine(TdomXPathResultPtr a, TdomXPathResultPtr b) override;
  virtual bool holds(double a, double b) const = 0;
  virtual bool holds(int ordinal) const = 0;
};
#define XPATH_RELATIONAL(Name, op)                                                     \
  class Name : public TdomXPathRelationalExpr {                                        \
   public:                                                                             \
    using TdomXPathRelationalExpr::TdomXPathRelationalExpr;                            \
                                                                                       \
   protected:                                                                          \
    bool holds(double a, double b) const override { return a op b; }                   \
    bool holds(int ordinal) const override { return ordinal op 0; }                    \
  };
XPATH_RELATIONAL(TdomXPathLessThanExpr, <)
XPATH_RELATIONAL(TdomXPathLessThanOrEqualExpr, <=)
XPATH_RELATIONAL(TdomXPathGreaterThanExpr, >)
XPATH_RELATIONAL(TdomXPathGreaterThanOrEqualExpr, >=)
#undef XPATH_RELATIONAL

// Arithmetic on numbers; a fault (division by zero, overflow, an invalid operation, a
// quotient outside 64 bits) gives NaN.
class TdomXPathArithmeticExpr : public TdomXPathBinaryExpr {
 public:
  using TdomXPathBinaryExpr::TdomXPathBinaryExpr;

 protected:
  TdomXPathResultPtr Combine(TdomXPathResultPtr a, TdomXPathResultPtr b) override;
  virtual double apply(double a, double b) const = 0;
};
class TdomXPathAdditiveExpr : public TdomXPathArithmeticExpr {
 public:
  using TdomXPathArithmeticExpr::TdomXPathArithmeticExpr;
};
class TdomXPathPlusExpr : public TdomXPathAdditiveExpr {
 public:
  using TdomXPathAdditiveExpr::TdomXPathAdditiveExpr;

 protected:
  double apply(double a, double b) const override { return a + b; }
};
class TdomXPathMinusExpr : public TdomXPathAdditiveExpr {
 public:
  using TdomXPathAdditiveExpr::TdomXPathAdditiveExpr;

 protected:
  double apply(double a, double b) const override { return a - b; }
};
class TdomXPathMultiplicativeExpr : public TdomXPathArithmeticExpr {
 public:
  using TdomXPathArithmeticExpr::TdomXPathArithmeticExpr;
};
class TdomXPathMultiplyExpr : public TdomXPathMultiplicativeExpr {
 public:
  using TdomXPathMultiplicativeExpr::TdomXPathMultiplicativeExpr;

 protected:
  double apply(double a, double b) const override { return a * b; }
};
class TdomXPathDivExpr : public TdomXPathMultiplicativeExpr {
 public:
  using TdomXPathMultiplicativeExpr::TdomXPathMultiplicativeExpr;

 protected:
  double apply(double a, double b) const override;
};
class TdomXPathModExpr : public TdomXPathMultiplicativeExpr {
 public:
  using TdomXPathMultiplicativeExpr::TdomXPathMultiplicativeExpr;

 protected:
  double apply(double a, double b) const override;
};

// Guards one arithmetic result: NaN or an infinity from finite operands becomes NaN.
double XPathCheckedResult(double result, double a, double b);

class TdomXPathUnaryExpr : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
  bool PassesThrough() const override { return right() == nullptr; }
};

class TdomXPathUnionExpr : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
};

// Marks a path that starts at the root.
class TdomXPathAbsoluteLocationPath : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
};

class TdomXPathStep;

class TdomXPathPathExpr : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  void AddStep(TdomXPathStep* step);
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;

 private:
  enum class Start { unchecked, filter, absolute, relative };
  Start start_ = Start::unchecked;
};

class TdomXPathFilterExpr : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
};

class TdomXPathPrimaryExpr : public TdomXPathPassThrough {
 public:
  using TdomXPathPassThrough::TdomXPathPassThrough;
};

class TdomXPathLiteral : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
};

class TdomXPathNumber : public TdomXPathSyntaxNode {
 public:
  TdomXPathNumber(TdomXPathSyntaxTree* tree, std::u16string value);
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
  double number() const { return number_; }

 private:
  double number_;
};

class TdomXPathVariableReference : public TdomXPathSyntaxNode {
 public:
  TdomXPathVariableReference(TdomXPathSyntaxTree* tree, std::u16string value);
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;

 private:
  std::u16string prefix_, localName_;
};

class TdomXPathFunctionCall;
using TdomXPathCoreFunction = TdomXPathResultPtr (*)(TdomXPathFunctionCall& call, TdomNode* contextNode, int position,
                                                     int size);

class TdomXPathFunctionCall : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  const std::u16string& GetFunctionName() const { return functionName_; }
  // Binds one of the 27 core functions when the name is one without prefix.
  void SetFunctionName(const std::u16string& name);
  TdomXPathResultPtr Evaluate(TdomNode* contextNode, int position, int size) override;
  std::vector<TdomXPathSyntaxNode*>& arguments() { return arguments_; }
  const std::vector<TdomXPathSyntaxNode*>& arguments() const { return arguments_; }
  bool isCoreFunction() const { return core_ != nullptr; }

 private:
  std::u16string functionName_, prefix_, localName_;
  TdomXPathCoreFunction core_ = nullptr;
  std::vector<TdomXPathSyntaxNode*> arguments_;
};

// Left: the axis; right: the next step.
class TdomXPathStep : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  void AddStep(TdomXPathStep* step);
  std::unique_ptr<TdomXPathNodeSetResult> Evaluate(std::unique_ptr<TdomXPathNodeSetResult> nodeSet);
  // The same from a single node, without a set to start from.
  std::unique_ptr<TdomXPathNodeSetResult> EvaluateFrom(TdomNode* node);
};

class TdomXPathContextSet;

// Left: the node test; right: the first predicate.
class TdomXPathCustomAxisName : public TdomXPathSyntaxNode {
 public:
  TdomXPathCustomAxisName(TdomXPathSyntaxTree* tree, bool reverseOrder, TdomNodeType principalType)
      : TdomXPathSyntaxNode(tree, {}), reverseOrder_(reverseOrder), principalType_(principalType) {}
  bool reverseOrder() const { return reverseOrder_; }
  TdomNodeType principalType() const { return principalType_; }
  // The axis's nodes from node, nearest first, appended to out (whose order flag is the
  // axis's).
  virtual void AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const = 0;
  // What AxisNodesFromAll made.
  enum class Gathered { unsupported, ordered, unordered };
  // Every node of the axis from any of contexts, each once, into the empty out (in
  // document order): ordered when out is then in order (in reverse order when its flag
  // says so), unordered when it must still be sorted. The namespace axis, whose nodes are
  // copies made for each context, has no such form.
  virtual Gathered AxisNodesFromAll(const TdomXPathContextSet&, TdomXPathNodeSetResult&) const {
    return Gathered::unsupported;
  }
  // Whether the axis can hand its nodes over one at a time (WalkAxis), so that a walk
  // may stop early; the other axes only deliver them all (AxisNodes).
  virtual bool walks() const { return false; }
  // Hands the axis's nodes from node to visit, nearest first, until visit answers false.
  using Visit = std::function<bool(TdomNode*)>;
  virtual void WalkAxis(TdomNode*, const Visit&) const {}
  std::unique_ptr<TdomXPathNodeSetResult> Evaluate(std::unique_ptr<TdomXPathNodeSetResult> nodeSet);
  std::unique_ptr<TdomXPathNodeSetResult> EvaluateFrom(TdomNode* node);

 private:
  void checkChildren();
  // The axis's nodes from node that pass the test and the predicates, into the empty out.
  void Collect(TdomNode* node, TdomXPathNodeSetResult& out);
  // The step from every node of contexts at once, when no predicate asks for positions:
  // a node then passes or fails whichever context it was found from.
  std::unique_ptr<TdomXPathNodeSetResult> CollectFromAll(const TdomXPathContextSet& contexts);
  bool reverseOrder_;
  TdomNodeType principalType_;
  bool childrenChecked_ = false;
  // Whether no predicate's value depends on the context position or size.
  bool positionFree_ = false;
};

#define XPATH_AXIS(Name, reverse, principal)                                          \
  class Name : public TdomXPathCustomAxisName {                                       \
   public:                                                                            \
    explicit Name(TdomXPathSyntaxTree* tree) : TdomXPathCustomAxisName(tree, reverse, principal) {} \
    void AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const override;      \
    Gathered AxisNodesFromAll(const TdomXPathContextSet& contexts, TdomXPathNodeSetResult& out) const override; \
  };
// The axes that walk their nodes one at a time.
#define XPATH_WALKING_AXIS(Name, reverse)                                             \
  class Name : public TdomXPathCustomAxisName {                                       \
   public:                                                                            \
    explicit Name(TdomXPathSyntaxTree* tree) : TdomXPathCustomAxisName(tree, reverse, ntElement_Node) {} \
    void AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const override;      \
    Gathered AxisNodesFromAll(const TdomXPathContextSet& contexts, TdomXPathNodeSetResult& out) const override; \
    bool walks() const override { return true; }                                     \
    void WalkAxis(TdomNode* node, const Visit& visit) const override;                \
  };
XPATH_AXIS(TdomXPathAxisNameAncestor, true, ntElement_Node)
XPATH_AXIS(TdomXPathAxisNameAncestorOrSelf, true, ntElement_Node)
XPATH_AXIS(TdomXPathAxisNameAttribute, false, ntAttribute_Node)
XPATH_AXIS(TdomXPathAxisNameChild, false, ntElement_Node)
XPATH_AXIS(TdomXPathAxisNameDescendant, false, ntElement_Node)
XPATH_AXIS(TdomXPathAxisNameDescendantOrSelf, false, ntElement_Node)
XPATH_WALKING_AXIS(TdomXPathAxisNameFollowing, false)
XPATH_WALKING_AXIS(TdomXPathAxisNameFollowingSibling, false)
XPATH_AXIS(TdomXPathAxisNameParent, false, ntElement_Node)
XPATH_WALKING_AXIS(TdomXPathAxisNamePreceding, true)
XPATH_WALKING_AXIS(TdomXPathAxisNamePrecedingSibling, true)
XPATH_AXIS(TdomXPathAxisNameSelf, false, ntElement_Node)
#undef XPATH_AXIS
#undef XPATH_WALKING_AXIS

class TdomXPathAxisNameNamespace : public TdomXPathCustomAxisName {
 public:
  explicit TdomXPathAxisNameNamespace(TdomXPathSyntaxTree* tree)
      : TdomXPathCustomAxisName(tree, false, ntXPath_Namespace_Node) {}
  void AxisNodes(TdomNode* node, TdomXPathNodeSetResult& out) const override;
};

// Node tests filter a set in place.
class TdomXPathNodeTest : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  virtual void Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType principalType);
  // The test that decides: a leaf test itself, the wrapper the test it holds ("XPath type
  // error." when it holds none).
  virtual TdomXPathNodeTest* Decider();
  // Whether one node passes, as Filter would decide (asked of the Decider).
  virtual bool Matches(TdomNode*, TdomNodeType) { return true; }
};

class TdomXPathNameTest : public TdomXPathNodeTest {
 public:
  TdomXPathNameTest(TdomXPathSyntaxTree* tree, std::u16string value);
  void Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType principalType) override;
  TdomXPathNodeTest* Decider() override { return this; }
  bool Matches(TdomNode* node, TdomNodeType principalType) override;

 private:
  const std::u16string& namespaceURI();
  // The namespace URI the name asks for, none for "*" (an unknown prefix raises).
  const std::u16string* wantedURI();
  bool passes(TdomNode* node, TdomNodeType principalType, const std::u16string* uri) const;
  std::u16string prefix_, localName_;
  std::u16string resolvedURI_;
  std::uint64_t resolvedFor_ = 0;
  // "*" and "p:*", settled once.
  bool anyName_ = false, anyLocalName_ = false;
};

class TdomXPathNodeTypeComment : public TdomXPathNodeTest {
 public:
  using TdomXPathNodeTest::TdomXPathNodeTest;
  void Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType) override;
  TdomXPathNodeTest* Decider() override { return this; }
  bool Matches(TdomNode* node, TdomNodeType) override;
};
class TdomXPathNodeTypeText : public TdomXPathNodeTest {
 public:
  using TdomXPathNodeTest::TdomXPathNodeTest;
  void Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType) override;
  TdomXPathNodeTest* Decider() override { return this; }
  bool Matches(TdomNode* node, TdomNodeType) override;
};
// Left: the target literal, or none.
class TdomXPathNodeTypePI : public TdomXPathNodeTest {
 public:
  using TdomXPathNodeTest::TdomXPathNodeTest;
  void Filter(TdomXPathNodeSetResult& nodeSet, TdomNodeType) override;
  // Checks the child once: a child of another class is a type error.
  TdomXPathNodeTest* Decider() override;
  bool Matches(TdomNode* node, TdomNodeType) override;
};
class TdomXPathNodeTypeNode : public TdomXPathNodeTest {
 public:
  using TdomXPathNodeTest::TdomXPathNodeTest;
  void Filter(TdomXPathNodeSetResult&, TdomNodeType) override {}
  TdomXPathNodeTest* Decider() override { return this; }
};

// Left: the expression; right: the next predicate.
class TdomXPathPredicate : public TdomXPathSyntaxNode {
 public:
  using TdomXPathSyntaxNode::TdomXPathSyntaxNode;
  void Filter(TdomXPathNodeSetResult& nodeSet) { FilterFrom(this, nodeSet); }
  // Filters by first and each predicate after it in turn.
  static void FilterFrom(TdomXPathSyntaxNode* first, TdomXPathNodeSetResult& nodeSet);
  // How the predicate depends on the position, read once.
  const TdomXPathPositionForm& PositionForm();

 private:
  std::optional<TdomXPathPositionForm> positionForm_;
};

// Whether a predicate's value cannot depend on the context position or size: its
// expression gives a boolean or a node-set and uses neither position(), last(), variables
// nor extension functions. "descendant-or-self::node()/child::x[p]" is then
// "descendant::x[p]".
bool IsXPathPositionFree(TdomXPathSyntaxNode* expression);

}  // namespace xml
