/*
 * Recognizes predicates that test the position against numbers and turns them into a range of
 * positions. The constructor strips wrapper nodes with ValueNode, splits the expression at each
 * "and" and stores one term per comparison, or no term at all if one does not fit. Range then
 * evaluates the numbers of the terms and narrows 1..size term by term. The terms point into the
 * syntax tree, which must therefore outlive the form.
 */
#include "xml/xpath/XPathPositionForm.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "xml/xpath/XPathSyntaxNodes.h"

namespace xml {

namespace {

// The node below node that gives its value, passing over the nodes with one operand,
// which hand its value on unchanged.
TdomXPathSyntaxNode* ValueNode(TdomXPathSyntaxNode* node) {
  // A node with a right operand computes something of its own, so the descent ends there. A path
  // is passed over only on top of a filter, where it adds no step; the result is null if the chain
  // ends without a node.
  while (node && !node->right()) {
    bool handsOn = node->PassesThrough() || dynamic_cast<TdomXPathUnionExpr*>(node) ||
                   dynamic_cast<TdomXPathFilterExpr*>(node) ||
                   (dynamic_cast<TdomXPathPathExpr*>(node) && dynamic_cast<TdomXPathFilterExpr*>(node->left()));
    if (!handsOn) return node;
    node = node->left();
  }
  return node;
}

bool IsCoreCall(TdomXPathSyntaxNode* node, std::u16string_view name) {
  auto* call = dynamic_cast<TdomXPathFunctionCall*>(ValueNode(node));
  return call && call->isCoreFunction() && call->GetFunctionName() == name && call->arguments().empty();
}

double NumberAt(TdomXPathSyntaxNode* node, TdomNode* contextNode, int size) {
  while (node->PassesThrough() && node->left()) node = node->left();
  TdomXPathResultPtr result = node->Evaluate(contextNode, 1, size);
  if (!result) RaiseXPathTypeError();
  return result->AsNumber();
}

}  // namespace

TdomXPathPositionForm::TdomXPathPositionForm(TdomXPathSyntaxNode* expression) {
  TdomXPathSyntaxNode* node = ValueNode(expression);
  if (!node) return;
  // A number alone keeps the position equal to it.
  if (IsNumber(node)) {
    terms_.push_back({true, Comparison::equal, node, nullptr});
    return;
  }
  // "p and q and r" hangs to the left; each operand must be a comparison of the form.
  std::vector<TdomXPathSyntaxNode*> operands;
  // Collects right operands on the way down: for "p and q and r" they come as r, q, p. The order
  // does not matter, since Range intersects the terms.
  while (dynamic_cast<TdomXPathAndExpr*>(node) && node->right()) {
    operands.push_back(node->right());
    node = ValueNode(node->left());
  }
  operands.push_back(node);
  for (TdomXPathSyntaxNode* operand : operands)
    if (!AddComparison(ValueNode(operand))) {
      // One operand of another kind spoils the whole form, because the range of the others alone
      // would keep too many positions.
      terms_.clear();
      return;
    }
}

bool TdomXPathPositionForm::AddComparison(TdomXPathSyntaxNode* node) {
  if (!node || !node->right()) return false;
  Comparison comparison;
  if (dynamic_cast<TdomXPathIsEqualExpr*>(node)) comparison = Comparison::equal;
  else if (dynamic_cast<TdomXPathIsNotEqualExpr*>(node)) comparison = Comparison::notEqual;
  else if (dynamic_cast<TdomXPathLessThanExpr*>(node)) comparison = Comparison::below;
  else if (dynamic_cast<TdomXPathLessThanOrEqualExpr*>(node)) comparison = Comparison::atMost;
  else if (dynamic_cast<TdomXPathGreaterThanExpr*>(node)) comparison = Comparison::above;
  else if (dynamic_cast<TdomXPathGreaterThanOrEqualExpr*>(node)) comparison = Comparison::atLeast;
  else return false;
  const bool positionLeft = IsCoreCall(node->left(), u"position");
  const bool positionRight = IsCoreCall(node->right(), u"position");
  if (positionLeft != positionRight) {
    // "position() != k" keeps two ranges: it is asked node by node.
    if (comparison == Comparison::notEqual || !IsNumber(positionLeft ? node->right() : node->left())) return false;
    if (positionRight) {
      // "k < position()" is "position() > k".
      switch (comparison) {
        case Comparison::below: comparison = Comparison::above; break;
        case Comparison::atMost: comparison = Comparison::atLeast; break;
        case Comparison::above: comparison = Comparison::below; break;
        case Comparison::atLeast: comparison = Comparison::atMost; break;
        default: break;
      }
    }
    terms_.push_back({true, comparison, positionLeft ? node->right() : node->left(), nullptr});
    return true;
  }
  // Neither side or both sides are position() here. A pair of numbers passes and later keeps all
  // positions or none; "position() = position()" does not.
  if (positionLeft || !IsNumber(node->left()) || !IsNumber(node->right())) return false;
  terms_.push_back({false, comparison, node->left(), node->right()});
  return true;
}

// A list of nodes still to see rather than a call per level: "last() - 1 - 1 - ..." may be
// far longer than any nesting.
bool TdomXPathPositionForm::IsNumber(TdomXPathSyntaxNode* root) {
  // Kept local until the whole tree has passed, so that a rejected operand does not mark the form
  // as depending on the size.
  bool last = false;
  std::vector<TdomXPathSyntaxNode*> pending{root};
  while (!pending.empty()) {
    TdomXPathSyntaxNode* node = ValueNode(pending.back());
    pending.pop_back();
    if (!node) return false;
    if (dynamic_cast<TdomXPathNumber*>(node)) continue;
    if (auto* call = dynamic_cast<TdomXPathFunctionCall*>(node)) {
      const std::u16string& name = call->GetFunctionName();
      const auto& arguments = call->arguments();
      if (!call->isCoreFunction()) return false;
      if (name == u"last" && arguments.empty()) {
        last = true;
      } else if ((name == u"floor" || name == u"ceiling" || name == u"round") && arguments.size() == 1) {
        pending.push_back(arguments.front());
      } else {
        return false;
      }
    } else if (dynamic_cast<TdomXPathArithmeticExpr*>(node)) {
      pending.push_back(node->left());
      pending.push_back(node->right());
    } else if (dynamic_cast<TdomXPathUnaryExpr*>(node) && dynamic_cast<TdomXPathMinusOperator*>(node->left())) {
      pending.push_back(node->right());
    } else {
      return false;
    }
  }
  usesLast_ = usesLast_ || last;
  return true;
}

// For [position() > last() - 2] and size 5 the number is 3, so low becomes 4, high stays 5 and
// positions 4 to 5 are kept.
void TdomXPathPositionForm::Range(TdomNode* first, int size, int& from, int& to) const {
  std::vector<std::pair<double, double>> found;
  if (usesLast_ || constants_.empty())
    for (const Term& term : terms_)
      found.emplace_back(NumberAt(term.a, first, size), term.b ? NumberAt(term.b, first, size) : 0.0);
  // Cached just when no term uses last(); otherwise the numbers change with the size and are found
  // anew on each call.
  if (!usesLast_ && constants_.empty()) constants_ = found;
  const std::vector<std::pair<double, double>>& numbers = usesLast_ ? found : constants_;
  double low = 1, high = size;
  for (std::size_t i = 0; i < terms_.size(); ++i) {
    const Term& term = terms_[i];
    const double k = numbers[i].first;
    if (!term.withPosition) {
      const double other = numbers[i].second;
      bool holds = false;
      switch (term.comparison) {
        case Comparison::equal: holds = k == other; break;
        case Comparison::notEqual: holds = k != other; break;
        case Comparison::below: holds = k < other; break;
        case Comparison::atMost: holds = k <= other; break;
        case Comparison::above: holds = k > other; break;
        case Comparison::atLeast: holds = k >= other; break;
      }
      // Empties the range for good: later terms can lower high and raise low but never the
      // reverse, and low starts at 1.
      if (!holds) high = 0;
      continue;
    }
    // A position is a whole number: NaN keeps none, a fraction is equal to none.
    if (std::isnan(k)) {
      high = 0;
      continue;
    }
    switch (term.comparison) {
      case Comparison::equal:
        if (k != std::floor(k)) high = 0;
        low = std::max(low, k);
        high = std::min(high, k);
        break;
      // Rounds towards the positions that satisfy the test: below 3 gives ceil(3) - 1 = 2, and
      // below 2.5 gives 3 - 1 = 2 as well. The next three cases follow the same idea, so above 2.5
      // gives 2 + 1 = 3.
      case Comparison::below: high = std::min(high, std::ceil(k) - 1); break;
      case Comparison::atMost: high = std::min(high, std::floor(k)); break;
      case Comparison::above: low = std::max(low, std::floor(k) + 1); break;
      case Comparison::atLeast: low = std::max(low, std::ceil(k)); break;
      case Comparison::notEqual: break;
    }
  }
  // Past this test both bounds lie within 1..size, even when a number was infinite, so the casts
  // to int below fit.
  if (!(low <= high)) {
    from = 1;
    to = 0;
    return;
  }
  from = static_cast<int>(low);
  to = static_cast<int>(high);
}

}  // namespace xml
