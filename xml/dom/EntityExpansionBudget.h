#pragma once
// What the entity expansions of one operation may bring, counted against the size of the
// document they stand in (the rule and its reason are in xml/XmlLimits.h).
#include <cstdint>
#include <string>

#include "xml/XmlLimits.h"

namespace xml {

class TEntityExpansionBudget {
 public:
  explicit TEntityExpansionBudget(std::int64_t documentSize)
      : allowance_(EntityExpansionAllowance(documentSize)) {}

  std::int64_t allowance() const { return allowance_; }
  // True, and the units counted, when they stay within the allowance with what came before.
  bool admit(std::int64_t units) {
    if (units > allowance_ - spent_) return false;
    spent_ += units;
    return true;
  }
  // The detail of a refusal naming the reference ("&co;", "%p;").
  std::u16string refusal(const std::u16string& reference) const;

 private:
  std::int64_t allowance_;
  std::int64_t spent_ = 0;
};

}  // namespace xml
