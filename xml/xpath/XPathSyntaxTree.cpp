/*
 * Turns XPath text into a tree of syntax nodes and evaluates that tree against the owner's context
 * node. Prepare clears the old tree, runs a Parser over the text and stores the root; Evaluate
 * needs that root and throws without one. The parser looks one token ahead and descends from
 * expressions through operators, unary minus and unions to paths, steps and primaries, while
 * predicates, parentheses and function arguments lead back to expressions. Nodes hang together by
 * left and right links, whose meaning depends on the node class, and function calls also keep an
 * argument list. A syntax error leaves the descent as ParseFailed, which Prepare reports as false.
 */
#include "xml/xpath/XPathSyntaxTree.h"

#include "xml/XmlLimits.h"
#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomNodes.h"
#include "xml/xpath/XPathExpression.h"
#include "xml/xpath/XPathSyntaxNodes.h"

namespace xml {

namespace {

// Carries no detail, because Prepare only needs to know that the text was refused.
struct ParseFailed {};

// The range test relies on the node type tokens being declared next to each other in the enum,
// from comment to node. parseNodeTest relies on the same order.
bool IsStepStart(TdomXPathTokenKind kind) {
  return kind == XPATH_NAME_TEST_TOKEN || (kind >= XPATH_NODE_TYPE_COMMENT_TOKEN && kind <= XPATH_NODE_TYPE_NODE_TOKEN) ||
         IsXPathAxisToken(kind) || kind == XPATH_COMMERCIAL_AT_TOKEN || kind == XPATH_SINGLE_DOT_TOKEN ||
         kind == XPATH_DOUBLE_DOT_TOKEN;
}

bool IsFilterStart(TdomXPathTokenKind kind) {
  return kind == XPATH_LITERAL_TOKEN || kind == XPATH_NUMBER_TOKEN || kind == XPATH_VARIABLE_REFERENCE_TOKEN ||
         kind == XPATH_FUNCTION_NAME_TOKEN || kind == XPATH_LEFT_PARENTHESIS_TOKEN;
}

// The binary operator levels, loosest first.
enum Level { orLevel, andLevel, equalityLevel, relationalLevel, additiveLevel, multiplicativeLevel };

// The relational case is a range test too, so the four comparison tokens must stay adjacent in the
// enum, from less-than to greater-than-or-equal.
bool IsOperatorOf(Level level, TdomXPathTokenKind kind) {
  switch (level) {
    case orLevel: return kind == XPATH_OR_OPERATOR_TOKEN;
    case andLevel: return kind == XPATH_AND_OPERATOR_TOKEN;
    case equalityLevel: return kind == XPATH_IS_EQUAL_OPERATOR_TOKEN || kind == XPATH_IS_NOT_EQUAL_OPERATOR_TOKEN;
    case relationalLevel:
      return kind >= XPATH_LESS_THAN_OPERATOR_TOKEN && kind <= XPATH_GREATER_THAN_OR_EQUAL_OPERATOR_TOKEN;
    case additiveLevel: return kind == XPATH_PLUS_OPERATOR_TOKEN || kind == XPATH_MINUS_OPERATOR_TOKEN;
    case multiplicativeLevel:
      return kind == XPATH_MULTIPLY_OPERATOR_TOKEN || kind == XPATH_DIV_OPERATOR_TOKEN ||
             kind == XPATH_MOD_OPERATOR_TOKEN;
  }
  return false;
}

// A recursive-descent parser over the tokenizer, building the tree's node classes.
class Parser {
 public:
  // The advance() in the body loads the first token, so each parse method can assume that kind_
  // already holds the token it has to decide on.
  Parser(TdomXPathSyntaxTree& tree, const std::u16string& text) : tree_(tree), tokens_(text, u"1.0") { advance(); }

  TdomXPathExpr* parse() {
    TdomXPathExpr* root = parseExpr();
    if (kind_ != XPATH_END_OF_TEXT_TOKEN) throw ParseFailed();
    return root;
  }

 private:
  // The node makers stay out of line: inlined into the recursive calls their temporaries
  // would widen every stack frame of a deeply nested text.
  template <typename T, typename... Args>
  [[gnu::noinline]] T* make(Args&&... args) {
    // The tree is passed to every node as its first argument. Nothing in the parser deletes a
    // node, not even when parsing fails halfway; Prepare then calls Clear on the tree.
    return new T(&tree_, std::forward<Args>(args)...);
  }
  template <typename T>
  [[gnu::noinline]] T* wrap(TdomXPathSyntaxNode* left, TdomXPathSyntaxNode* right = nullptr) {
    T* node = make<T>(std::u16string());
    node->setLeft(left);
    node->setRight(right);
    return node;
  }

  void advance() {
    // On the first call kind_ is still XPATH_INVALID_TOKEN, so previous_ keeps that value exactly
    // while the first token of the text is current. parseUnion uses this to recognise the start.
    previous_ = kind_;
    int position = 0;
    tokens_.Read(kind_, value_, position);
  }
  void expect(TdomXPathTokenKind kind) {
    if (kind_ != kind) throw ParseFailed();
    advance();
  }

  // Sub-expressions (parentheses, predicates, arguments, unary minus) nest at most
  // kMaxNestingDepth deep.
  struct Nested {
    // The limit has one added because the outermost parseExpr also takes a level. If the
    // constructor throws, its destructor does not run and depth_ stays one too high, which does
    // not matter since the exception ends the whole parse.
    explicit Nested(int& depth) : depth_(depth) {
      if (++depth_ > kMaxNestingDepth + 1) throw ParseFailed();
    }
    ~Nested() { --depth_; }
    int& depth_;
  };

  TdomXPathExpr* parseExpr() {
    Nested nested(depth_);
    return wrap<TdomXPathExpr>(parseOrExpr());
  }

  // The binary levels in a loop rather than a call per level, so that a nested
  // sub-expression costs the stack only a few calls: each operand is wrapped up level by
  // level until an operator of that level follows (its left operand then waits) or a
  // waiting operator of that level takes it as its right operand.
  TdomXPathSyntaxNode* parseOrExpr() {
    struct Waiting {
      int level;
      TdomXPathSyntaxNode* left;
      TdomXPathTokenKind op;
    };
    // Levels in this stack rise strictly from bottom to top, since an operator is pushed only
    // after waiting entries of its own and tighter levels have been combined. It therefore holds
    // at most one entry per level, and looking at the back is enough.
    std::vector<Waiting> waiting;
    TdomXPathSyntaxNode* node = parseUnary();
    // One above the tightest level, so the first pass of the loop handles multiplicativeLevel.
    // Every new operand starts here again.
    int level = multiplicativeLevel + 1;
    for (;;) {
      int up = level - 1;
      if (!waiting.empty() && waiting.back().level == up) {
        // The combined node becomes the left operand if another operator of the same level
        // follows, which makes the operators left-associative: "8 - 3 - 2" is built as (8 - 3) -
        // 2.
        node = combine(waiting.back().op, waiting.back().left, node);
        waiting.pop_back();
      } else {
        node = wrapAlone(static_cast<Level>(up), node);
      }
      level = up;
      if (IsOperatorOf(static_cast<Level>(level), kind_)) {
        waiting.push_back({level, node, kind_});
        advance();
        node = parseUnary();
        level = multiplicativeLevel + 1;
        continue;
      }
      // Nothing can still be waiting here, because an entry at orLevel was combined earlier in
      // this same pass.
      if (level == orLevel) return node;
    }
  }

  // Gives a node its level's wrapper when no operator applies there. The class merely stands for
  // the level, for example TdomXPathPlusExpr for additive; the null right link shows that there is
  // no second operand.
  [[gnu::noinline]] TdomXPathSyntaxNode* wrapAlone(Level level, TdomXPathSyntaxNode* node) {
    switch (level) {
      case orLevel: return wrap<TdomXPathOrExpr>(node);
      case andLevel: return wrap<TdomXPathAndExpr>(node);
      case equalityLevel: return wrap<TdomXPathIsEqualExpr>(node);
      case relationalLevel: return wrap<TdomXPathLessThanExpr>(node);
      case additiveLevel: return wrap<TdomXPathPlusExpr>(node);
      case multiplicativeLevel: return wrap<TdomXPathMultiplyExpr>(node);
    }
    throw ParseFailed();
  }

  [[gnu::noinline]] TdomXPathSyntaxNode* combine(TdomXPathTokenKind op, TdomXPathSyntaxNode* a,
                                                 TdomXPathSyntaxNode* b) {
    switch (op) {
      case XPATH_OR_OPERATOR_TOKEN: return wrap<TdomXPathOrExpr>(a, b);
      case XPATH_AND_OPERATOR_TOKEN: return wrap<TdomXPathAndExpr>(a, b);
      case XPATH_IS_EQUAL_OPERATOR_TOKEN: return wrap<TdomXPathIsEqualExpr>(a, b);
      case XPATH_IS_NOT_EQUAL_OPERATOR_TOKEN: return wrap<TdomXPathIsNotEqualExpr>(a, b);
      case XPATH_LESS_THAN_OPERATOR_TOKEN: return wrap<TdomXPathLessThanExpr>(a, b);
      case XPATH_LESS_THAN_OR_EQUAL_OPERATOR_TOKEN: return wrap<TdomXPathLessThanOrEqualExpr>(a, b);
      case XPATH_GREATER_THAN_OPERATOR_TOKEN: return wrap<TdomXPathGreaterThanExpr>(a, b);
      case XPATH_GREATER_THAN_OR_EQUAL_OPERATOR_TOKEN: return wrap<TdomXPathGreaterThanOrEqualExpr>(a, b);
      case XPATH_PLUS_OPERATOR_TOKEN: return wrap<TdomXPathPlusExpr>(a, b);
      case XPATH_MINUS_OPERATOR_TOKEN: return wrap<TdomXPathMinusExpr>(a, b);
      case XPATH_MULTIPLY_OPERATOR_TOKEN: return wrap<TdomXPathMultiplyExpr>(a, b);
      case XPATH_DIV_OPERATOR_TOKEN: return wrap<TdomXPathDivExpr>(a, b);
      case XPATH_MOD_OPERATOR_TOKEN: return wrap<TdomXPathModExpr>(a, b);
      default: throw ParseFailed();
    }
  }

  // A plain operand goes into the left link alone; with a minus, the left link holds the minus
  // node and the right link the operand. The sign covers a whole union but no binary operator, so
  // "-a|b" negates the union while "-a * b" multiplies the negated a. Each sign of "--1" recurses
  // and counts towards the nesting limit.
  TdomXPathSyntaxNode* parseUnary() {
    if (kind_ != XPATH_MINUS_OPERATOR_TOKEN) return wrap<TdomXPathUnaryExpr>(parseUnion());
    Nested nested(depth_);
    auto* minus = make<TdomXPathMinusOperator>(std::u16string());
    advance();
    return wrap<TdomXPathUnaryExpr>(minus, parseUnary());
  }

  TdomXPathSyntaxNode* parseUnion() {
    // An absolute path stands only at the start of the text or after "|".
    bool atStart = previous_ == XPATH_INVALID_TOKEN;
    // The first path may be absolute only if it opens the text, so "/a" parses but "(/a)" and "1 +
    // /a" fail, as previous_ is then another token.
    TdomXPathSyntaxNode* node = wrap<TdomXPathUnionExpr>(parsePath(atStart));
    while (kind_ == XPATH_SHEFFER_STROKE_OPERATOR_TOKEN) {
      advance();
      // Grows to the left: "a|b|c" becomes a union of the union a|b with c.
      node = wrap<TdomXPathUnionExpr>(node, parsePath(true));
    }
    return node;
  }

  // The left link tells where the path begins: an absolute location path node, a filter
  // expression, or nothing set for a relative path. The right link holds the first step, if there
  // is one.
  TdomXPathPathExpr* parsePath(bool absoluteAllowed) {
    auto* path = make<TdomXPathPathExpr>(std::u16string());
    if (kind_ == XPATH_SLASH_OPERATOR_TOKEN) {
      if (!absoluteAllowed) throw ParseFailed();
      advance();
      path->setLeft(make<TdomXPathAbsoluteLocationPath>(std::u16string()));
      // A lone "/" is a complete path, but only before the end of the text or "|". Any other token
      // that cannot start a step is an error.
      if (IsStepStart(kind_)) parseSteps(path);
      else if (kind_ != XPATH_END_OF_TEXT_TOKEN && kind_ != XPATH_SHEFFER_STROKE_OPERATOR_TOKEN) throw ParseFailed();
    } else if (IsFilterStart(kind_)) {
      path->setLeft(parseFilter());
      if (kind_ == XPATH_SLASH_OPERATOR_TOKEN) {
        advance();
        parseSteps(path);
      }
    } else if (IsStepStart(kind_)) {
      parseSteps(path);
    } else {
      throw ParseFailed();
    }
    return path;
  }

  // Links the steps in a chain through their right links: for "a/b/c" the path points to a, a to b
  // and b to c. The chain must be complete before fusing, which looks at pairs of neighbours.
  void parseSteps(TdomXPathPathExpr* path) {
    TdomXPathStep* last = parseStep();
    path->setRight(last);
    while (kind_ == XPATH_SLASH_OPERATOR_TOKEN) {
      advance();
      TdomXPathStep* step = parseStep();
      last->setRight(step);
      last = step;
    }
    fuseDescendantSteps(static_cast<TdomXPathStep*>(path->right()));
  }

  // "descendant-or-self::node()/child::x[p]" with predicates that ignore the context
  // position becomes "descendant::x[p]": the same nodes without a child walk from every
  // node below.
  void fuseDescendantSteps(TdomXPathStep* step) {
    for (; step; step = static_cast<TdomXPathStep*>(step->right())) {
      auto* next = static_cast<TdomXPathStep*>(step->right());
      // A step's left link is its axis node, whose left link is the node test and whose right link
      // is the first predicate. The first step must have no predicates and accept any node,
      // otherwise dropping it would lose a condition.
      if (!next || !dynamic_cast<TdomXPathAxisNameDescendantOrSelf*>(step->left()) || step->left()->right() ||
          !dynamic_cast<TdomXPathNodeTypeNode*>(step->left()->left()->left()) ||
          !dynamic_cast<TdomXPathAxisNameChild*>(next->left()))
        continue;
      // Position matters because "child::x[1]" selects the first x under each parent, whereas
      // "descendant::x[1]" selects only the first of all descendants. One position-dependent
      // predicate is enough to keep both steps.
      bool positionFree = true;
      for (TdomXPathSyntaxNode* p = next->left()->right(); p && positionFree; p = p->right())
        positionFree = IsXPathPositionFree(p->left());
      if (!positionFree) continue;
      // The new axis takes over the child step's test and predicates, and the current step then
      // bypasses the child step. The loop goes on with the step after it.
      TdomXPathSyntaxNode* descendant = tree_.CreateSyntaxNode(XPATH_AXIS_NAME_DESCENDANT_TOKEN, {});
      descendant->setLeft(next->left()->left());
      descendant->setRight(next->left()->right());
      step->setLeft(descendant);
      step->setRight(next->right());
    }
  }

  TdomXPathStep* parseStep() {
    // Builds "." as self::node() and ".." as parent::node(). It returns before the predicate loop,
    // so in ".[1]" the bracket is left unread and the parse fails.
    if (kind_ == XPATH_SINGLE_DOT_TOKEN || kind_ == XPATH_DOUBLE_DOT_TOKEN) {
      TdomXPathSyntaxNode* axis = tree_.CreateSyntaxNode(
          kind_ == XPATH_SINGLE_DOT_TOKEN ? XPATH_AXIS_NAME_SELF_TOKEN : XPATH_AXIS_NAME_PARENT_TOKEN, {});
      advance();
      axis->setLeft(wrap<TdomXPathNodeTest>(make<TdomXPathNodeTypeNode>(std::u16string())));
      return wrap<TdomXPathStep>(axis);
    }
    TdomXPathTokenKind axisKind = XPATH_AXIS_NAME_CHILD_TOKEN;
    if (IsXPathAxisToken(kind_)) {
      axisKind = kind_;
      advance();
      expect(XPATH_DOUBLE_COLON_TOKEN);
    } else if (kind_ == XPATH_COMMERCIAL_AT_TOKEN) {
      axisKind = XPATH_AXIS_NAME_ATTRIBUTE_TOKEN;
      advance();
    }
    TdomXPathSyntaxNode* axis = tree_.CreateSyntaxNode(axisKind, {});
    axis->setLeft(parseNodeTest());
    TdomXPathSyntaxNode* lastPredicate = nullptr;
    while (kind_ == XPATH_LEFT_SQUARE_BRACKET_TOKEN) {
      TdomXPathSyntaxNode* predicate = parsePredicate();
      // Predicates are chained in text order: for "x[a][b]" the axis points to [a] and [a] points
      // to [b].
      if (lastPredicate) lastPredicate->setRight(predicate);
      else axis->setRight(predicate);
      lastPredicate = predicate;
    }
    return wrap<TdomXPathStep>(axis);
  }

  TdomXPathNodeTest* parseNodeTest() {
    TdomXPathTokenKind kind = kind_;
    if (kind == XPATH_NAME_TEST_TOKEN) {
      // The node has to be made before advance(), which overwrites value_ with the next token's
      // text.
      TdomXPathSyntaxNode* test = tree_.CreateSyntaxNode(kind, value_);
      advance();
      return wrap<TdomXPathNodeTest>(test);
    }
    if (kind < XPATH_NODE_TYPE_COMMENT_TOKEN || kind > XPATH_NODE_TYPE_NODE_TOKEN) throw ParseFailed();
    TdomXPathSyntaxNode* type = tree_.CreateSyntaxNode(kind, {});
    advance();
    expect(XPATH_LEFT_PARENTHESIS_TOKEN);
    // Only a processing-instruction test may hold a literal between its parentheses. For the other
    // node types the literal fails at the expected closing parenthesis.
    if (kind == XPATH_NODE_TYPE_PI_TOKEN && kind_ == XPATH_LITERAL_TOKEN) {
      type->setLeft(tree_.CreateSyntaxNode(kind_, value_));
      advance();
    }
    expect(XPATH_RIGHT_PARENTHESIS_TOKEN);
    return wrap<TdomXPathNodeTest>(type);
  }

  TdomXPathSyntaxNode* parsePredicate() {
    expect(XPATH_LEFT_SQUARE_BRACKET_TOKEN);
    TdomXPathExpr* expr = parseExpr();
    expect(XPATH_RIGHT_SQUARE_BRACKET_TOKEN);
    return wrap<TdomXPathPredicate>(expr);
  }

  // Unlike the chained predicates of a step, these nest: "(a)[1][2]" becomes a filter with [2]
  // whose left link is the filter with [1].
  TdomXPathSyntaxNode* parseFilter() {
    TdomXPathSyntaxNode* filter = wrap<TdomXPathFilterExpr>(parsePrimary());
    while (kind_ == XPATH_LEFT_SQUARE_BRACKET_TOKEN) filter = wrap<TdomXPathFilterExpr>(filter, parsePredicate());
    return filter;
  }

  TdomXPathSyntaxNode* parsePrimary() {
    TdomXPathSyntaxNode* inner = nullptr;
    switch (kind_) {
      case XPATH_LITERAL_TOKEN:
      case XPATH_NUMBER_TOKEN:
      case XPATH_VARIABLE_REFERENCE_TOKEN:
        inner = tree_.CreateSyntaxNode(kind_, value_);
        advance();
        break;
      case XPATH_LEFT_PARENTHESIS_TOKEN:
        advance();
        inner = parseExpr();
        expect(XPATH_RIGHT_PARENTHESIS_TOKEN);
        break;
      case XPATH_FUNCTION_NAME_TOKEN: {
        // Copied because reading the parenthesis and the arguments replaces value_ before the name
        // is used.
        std::u16string name = value_;
        advance();
        expect(XPATH_LEFT_PARENTHESIS_TOKEN);
        auto* call = make<TdomXPathFunctionCall>(std::u16string());
        if (kind_ != XPATH_RIGHT_PARENTHESIS_TOKEN) {
          call->arguments().push_back(parseExpr());
          while (kind_ == XPATH_COMMA_TOKEN) {
            advance();
            // An argument is required after each comma, so "f(a,)" fails when parseExpr meets the
            // closing parenthesis.
            call->arguments().push_back(parseExpr());
          }
        }
        expect(XPATH_RIGHT_PARENTHESIS_TOKEN);
        call->SetFunctionName(name);
        inner = call;
        break;
      }
      default:
        throw ParseFailed();
    }
    return wrap<TdomXPathPrimaryExpr>(inner);
  }

  TdomXPathSyntaxTree& tree_;
  TdomXPathTokenizer tokens_;
  TdomXPathTokenKind kind_ = XPATH_INVALID_TOKEN;
  TdomXPathTokenKind previous_ = XPATH_INVALID_TOKEN;
  std::u16string value_;
  int depth_ = 0;
};

}  // namespace

// The owner is kept in owner_ and not handed to the base class. It may be null, in which case
// ContextNode returns null.
TdomXPathSyntaxTree::TdomXPathSyntaxTree(TXPathExpression* owner) : TCustomOwnedObject(nullptr), owner_(owner) {}

// Resetting root_ makes a later Evaluate throw until Prepare succeeds again.
void TdomXPathSyntaxTree::Clear() {
  root_ = nullptr;
  TCustomOwnedObject::Clear();
}

// Axis nodes take no text, so value is ignored for them. The end and invalid tokens give a null
// pointer, which a caller must check for if it can pass those kinds.
TdomXPathSyntaxNode* TdomXPathSyntaxTree::CreateSyntaxNode(TdomXPathTokenKind kind, const std::u16string& value) {
  switch (kind) {
    case XPATH_NAME_TEST_TOKEN: return new TdomXPathNameTest(this, value);
    case XPATH_NODE_TYPE_COMMENT_TOKEN: return new TdomXPathNodeTypeComment(this, value);
    case XPATH_NODE_TYPE_TEXT_TOKEN: return new TdomXPathNodeTypeText(this, value);
    case XPATH_NODE_TYPE_PI_TOKEN: return new TdomXPathNodeTypePI(this, value);
    case XPATH_NODE_TYPE_NODE_TOKEN: return new TdomXPathNodeTypeNode(this, value);
    case XPATH_MINUS_OPERATOR_TOKEN: return new TdomXPathMinusOperator(this, value);
    case XPATH_AXIS_NAME_ANCESTOR_TOKEN: return new TdomXPathAxisNameAncestor(this);
    case XPATH_AXIS_NAME_ANCESTOR_OR_SELF_TOKEN: return new TdomXPathAxisNameAncestorOrSelf(this);
    case XPATH_AXIS_NAME_ATTRIBUTE_TOKEN: return new TdomXPathAxisNameAttribute(this);
    case XPATH_AXIS_NAME_CHILD_TOKEN: return new TdomXPathAxisNameChild(this);
    case XPATH_AXIS_NAME_DESCENDANT_TOKEN: return new TdomXPathAxisNameDescendant(this);
    case XPATH_AXIS_NAME_DESCENDANT_OR_SELF_TOKEN: return new TdomXPathAxisNameDescendantOrSelf(this);
    case XPATH_AXIS_NAME_FOLLOWING_TOKEN: return new TdomXPathAxisNameFollowing(this);
    case XPATH_AXIS_NAME_FOLLOWING_SIBLING_TOKEN: return new TdomXPathAxisNameFollowingSibling(this);
    case XPATH_AXIS_NAME_NAMESPACE_TOKEN: return new TdomXPathAxisNameNamespace(this);
    case XPATH_AXIS_NAME_PARENT_TOKEN: return new TdomXPathAxisNameParent(this);
    case XPATH_AXIS_NAME_PRECEDING_TOKEN: return new TdomXPathAxisNamePreceding(this);
    case XPATH_AXIS_NAME_PRECEDING_SIBLING_TOKEN: return new TdomXPathAxisNamePrecedingSibling(this);
    case XPATH_AXIS_NAME_SELF_TOKEN: return new TdomXPathAxisNameSelf(this);
    case XPATH_LITERAL_TOKEN: return new TdomXPathLiteral(this, value);
    case XPATH_NUMBER_TOKEN: return new TdomXPathNumber(this, value);
    case XPATH_VARIABLE_REFERENCE_TOKEN: return new TdomXPathVariableReference(this, value);
    case XPATH_FUNCTION_NAME_TOKEN: {
      auto* call = new TdomXPathFunctionCall(this, {});
      call->SetFunctionName(value);
      return call;
    }
    case XPATH_END_OF_TEXT_TOKEN:
    case XPATH_INVALID_TOKEN:
      return nullptr;
    default:
      // Punctuation and operators carry no meaning of their own in the tree.
      return new TdomXPathSyntaxNode(this, value);
  }
}

TdomNode* TdomXPathSyntaxTree::ContextNode() const { return owner_ ? owner_->ContextNode() : nullptr; }

// With a context node the lookup is left entirely to that node; without one, only "xml" and
// "xmlns" are known. An empty prefix may resolve to an empty URI, but any other prefix without a
// URI throws.
std::u16string TdomXPathSyntaxTree::ResolvePrefix(const std::u16string& prefix) const {
  TdomNode* context = ContextNode();
  std::u16string uri;
  if (context) uri = context->lookupNamespaceURI(prefix);
  else if (prefix == u"xml") uri = kXmlNamespace;
  else if (prefix == u"xmlns") uri = kXmlnsNamespace;
  if (!prefix.empty() && uri.empty())
    throw ENamespace_Err(u"Namespace URI of prefix '" + prefix + u"' not found.");
  return uri;
}

// The node must not be null; Evaluate checks that first.
bool XPathAcceptsContextNode(const TdomNode* node) {
  switch (node->nodeType()) {
    case ntElement_Node:
    case ntAttribute_Node:
    case ntText_Node:
    case ntProcessing_Instruction_Node:
    case ntComment_Node:
    case ntDocument_Node:
    case ntXPath_Namespace_Node:
      return true;
    default:
      return false;
  }
}

TdomXPathResultPtr TdomXPathSyntaxTree::Evaluate() {
  TdomNode* context = ContextNode();
  // A missing context node is let through, so an expression can be evaluated without a document
  // node, and the tree then receives null.
  if (context && !XPathAcceptsContextNode(context)) throw ENot_Supported_Err(u"Not supported error.");
  if (!root_) throw EXPath_Invalid_Expression_Err(u"No valid XPath expression prepared.");
  // Raised before the tree runs, so the id differs from that of the preceding evaluation.
  ++evaluationId_;
  // The context node counts as a list of its own, at position 1 of 1.
  return root_->Evaluate(context, 1, 1);
}

// The earlier expression is gone even if the new text is refused. Only ParseFailed becomes false;
// other exceptions reach the caller, with root_ still null because it is assigned only after
// parse() returns.
bool TdomXPathSyntaxTree::Prepare(const std::u16string& expression) {
  Clear();
  try {
    Parser parser(*this, expression);
    root_ = parser.parse();
    return true;
  } catch (const ParseFailed&) {
    // Drops the nodes built before the error, so a failed parse leaves no partial tree.
    Clear();
    return false;
  }
}

}  // namespace xml
