#pragma once
// Parses the text of an XPath 1.0 expression into its syntax tree, owns the tree's nodes
// and evaluates the root at the expression's context node.
#include <cstdint>
#include <string>

#include "xml/text/OwnedObject.h"
#include "xml/xpath/XPathResults.h"
#include "xml/xpath/XPathTokenizer.h"

namespace xml {

class TdomNode;
class TdomXPathExpr;
class TdomXPathSyntaxNode;
class TXPathExpression;

// Elements, attributes, text, processing instructions, comments, documents and XPath
// namespace nodes.
bool XPathAcceptsContextNode(const TdomNode* node);

class TdomXPathSyntaxTree : public TCustomOwnedObject {
 public:
  explicit TdomXPathSyntaxTree(TXPathExpression* owner);
  // Frees every node; the tree is no longer prepared.
  void Clear() override;
  // A node for a token kind (none for the end and invalid kinds).
  TdomXPathSyntaxNode* CreateSyntaxNode(TdomXPathTokenKind kind, const std::u16string& value);
  // The owner's context node (none without owner).
  TdomNode* ContextNode() const;
  bool IsPrepared() const { return root_ != nullptr; }
  // "No valid XPath expression prepared." when not prepared; "Not supported error." for a
  // context node XPath cannot start from.
  TdomXPathResultPtr Evaluate();
  // False, without a message, for a text that does not parse or nests deeper than
  // kMaxNestingDepth.
  bool Prepare(const std::u16string& expression);

  TXPathExpression* expression() const { return owner_; }
  TdomXPathExpr* root() const { return root_; }
  // Changes with every evaluation, so prefixes are resolved once per evaluation.
  std::uint64_t evaluationId() const { return evaluationId_; }
  // The expression's context node's namespace lookup; a non-empty prefix without a URI raises
  // "Namespace URI of prefix '%S' not found.".
  std::u16string ResolvePrefix(const std::u16string& prefix) const;

 private:
  TXPathExpression* owner_;
  TdomXPathExpr* root_ = nullptr;
  std::uint64_t evaluationId_ = 0;
};

}  // namespace xml
