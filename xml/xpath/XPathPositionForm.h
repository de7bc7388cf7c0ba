#pragma once
// How a predicate that only compares position() with numbers and last() decides:
// "[3]", "[last() - 1]", "[position() > last() - 2]", "[last() div 2 >= position()]",
// "[position() > 1 and position() < last()]", "[last() > 3]". The positions such a
// predicate keeps are one range, found once per node-set from its size, instead of
// evaluating the predicate (and last() in it) again for every node.
#include <utility>
#include <vector>

namespace xml {

class TdomNode;
class TdomXPathSyntaxNode;

class TdomXPathPositionForm {
 public:
  // Reads a predicate's expression; any other form leaves the form unknown.
  explicit TdomXPathPositionForm(TdomXPathSyntaxNode* expression);
  bool known() const { return !terms_.empty(); }
  // Whether the range depends on the set's size.
  bool usesLast() const { return usesLast_; }
  // The positions from..to (none when to < from) that a known form keeps of a set of size
  // nodes (size >= 1); its numbers are evaluated once, at the set's first node.
  void Range(TdomNode* first, int size, int& from, int& to) const;

 private:
  enum class Comparison { equal, notEqual, below, atMost, above, atLeast };
  // A comparison of the position with a number, or of two numbers (which keeps all or none).
  struct Term {
    bool withPosition;
    Comparison comparison;
    TdomXPathSyntaxNode* a;
    TdomXPathSyntaxNode* b;
  };
  bool AddComparison(TdomXPathSyntaxNode* node);
  // A number made of numbers, last(), arithmetic, unary minus, floor(), ceiling() and round().
  bool IsNumber(TdomXPathSyntaxNode* node);
  std::vector<Term> terms_;
  bool usesLast_ = false;
  // Without last() the numbers are the same for every node-set: found once.
  mutable std::vector<std::pair<double, double>> constants_;
};

}  // namespace xml
