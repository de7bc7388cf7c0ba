/*
 * Evaluates an XPath expression and offers its result in converted forms. New text discards the
 * syntax tree; Evaluate prepares the tree again when needed, runs it and stores result_, which the
 * Result methods read. With no result stored they answer with defaults such as false, NaN, an
 * empty string or null.
 */
#include "xml/xpath/XPathExpression.h"

#include <limits>

#include "xml/dom/DomExceptions.h"

namespace xml {

TXPathExpression::TXPathExpression(TDomBaseComponent* owner) : TDomBaseComponent(owner) {}

TXPathExpression::~TXPathExpression() = default;

// Null is accepted and clears the context; a refused node leaves the old one in place.
void TXPathExpression::SetContextNode(TdomNode* node) {
  if (node && !XPathAcceptsContextNode(node)) throw ENot_Supported_Err(u"Not supported error.");
  contextNode_ = node;
}

void TXPathExpression::SetExpression(const std::u16string& text) {
  // The same text again keeps the prepared tree. After new text, result_ still holds the old
  // outcome until the next Evaluate.
  if (text == expression_) return;
  expression_ = text;
  syntaxTree_.Clear();
  state_ = State::unknown;
}

TdomXPathResultPtr TXPathExpression::ResultAs(int resultType) const {
  switch (resultType) {
    case XPATH_NODE_SET_TYPE: {
      auto set = std::make_unique<TdomXPathNodeSetResult>();
      // A result of another type gives an empty set, as nothing converts to nodes; the other cases
      // do convert.
      if (result_ && result_->ResultType() == XPATH_NODE_SET_TYPE)
        set->Assign(static_cast<const TdomXPathNodeSetResult&>(*result_));
      return set;
    }
    case XPATH_BOOLEAN_TYPE: return std::make_unique<TdomXPathBooleanResult>(ResultAsBoolean());
    case XPATH_NUMBER_TYPE: return std::make_unique<TdomXPathNumberResult>(ResultAsNumber());
    case XPATH_STRING_TYPE: return std::make_unique<TdomXPathStringResult>(ResultAsString());
    default: throw ENot_Supported_Err(u"Not supported error.");
  }
}

bool TXPathExpression::Evaluate() {
  // Dropped first, so a failed preparation leaves no result of an earlier run.
  result_.reset();
  if (!Prepare()) return false;
  result_ = syntaxTree_.Evaluate();
  return true;
}

bool TXPathExpression::HasNodes() const { return result_ && result_->Length() > 0; }

bool TXPathExpression::Prepare() {
  // A failure is remembered too: the text is not tried again until SetExpression brings a
  // different one.
  if (state_ == State::unknown) state_ = syntaxTree_.Prepare(expression_) ? State::prepared : State::failed;
  return state_ == State::prepared;
}

bool TXPathExpression::ResultReverseOrder() const { return result_ && result_->GetReverseOrder(); }

bool TXPathExpression::ResultAsBoolean() const { return result_ && result_->AsBoolean(); }

double TXPathExpression::ResultAsNumber() const {
  return result_ ? result_->AsNumber() : std::numeric_limits<double>::quiet_NaN();
}

std::u16string TXPathExpression::ResultAsString() const { return result_ ? result_->AsString() : std::u16string(); }

TdomNode* TXPathExpression::ResultNode(int index) const { return result_ ? result_->Item(index) : nullptr; }

int TXPathExpression::ResultLength() const { return result_ ? result_->Length() : 0; }

}  // namespace xml
