/*
 * Builds the refusal text from the reference, the amplification limit and the allowance, leaving
 * the spent count untouched.
 */
#include "xml/dom/EntityExpansionBudget.h"

#include "xml/text/WideText.h"

namespace xml {

std::u16string TEntityExpansionBudget::refusal(const std::u16string& reference) const {
  return reference + u" expands to more than " + IntToWide(kMaxEntityAmplification) + u" times the document (past " +
         IntToWide(allowance_) + u" units)";
}

}  // namespace xml
