#pragma once
// The entry point for XPath: holds one expression's text and context node, prepares the
// text once per change, evaluates on demand and keeps the last result for reading.
#include <memory>
#include <string>

#include "xml/dom/DomImplementation.h"
#include "xml/xpath/XPathResults.h"
#include "xml/xpath/XPathSyntaxTree.h"

namespace xml {

class TXPathExpression : public TDomBaseComponent {
 public:
  explicit TXPathExpression(TDomBaseComponent* owner = nullptr);
  ~TXPathExpression() override;

  TdomNode* ContextNode() const { return contextNode_; }
  // None, or an element, attribute, text, processing instruction, comment, document or XPath
  // namespace node ("Not supported error." for others, the context unchanged).
  virtual void SetContextNode(TdomNode* node);
  const std::u16string& Expression() const { return expression_; }
  // Another text clears the prepared tree; the same text changes nothing.
  virtual void SetExpression(const std::u16string& text);
  // A new result of the type (XPATH_BOOLEAN_TYPE ...) made from the current one; the caller
  // owns it. Another type raises "Not supported error.".
  virtual TdomXPathResultPtr ResultAs(int resultType) const;
  // Frees the current result, prepares and evaluates; false when the text does not prepare.
  // Evaluation errors pass to the caller and leave no result.
  virtual bool Evaluate();
  virtual bool HasNodes() const;
  virtual bool Prepare();
  virtual bool ResultReverseOrder() const;
  virtual bool ResultAsBoolean() const;
  virtual double ResultAsNumber() const;
  virtual std::u16string ResultAsString() const;
  // None out of range and for results that are no node-set.
  virtual TdomNode* ResultNode(int index) const;
  virtual int ResultLength() const;

  enum class State { unknown, prepared, failed };
  State state() const { return state_; }
  const TdomXPathCustomResult* result() const { return result_.get(); }

 private:
  TdomNode* contextNode_ = nullptr;
  State state_ = State::unknown;
  std::u16string expression_;
  TdomXPathSyntaxTree syntaxTree_{this};
  TdomXPathResultPtr result_;
};

}  // namespace xml
