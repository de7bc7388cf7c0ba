/*
 * Loads an option's codes and decimal value from an element, after a reset, and copies them
 * between options field by field.
 */
#include "web/acord/AcordOption.h"

#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordOption::Clear() {
  OptionTypeCd.clear();
  OptionCd.clear();
  OptionValue = 0;
  OptionDescCd.clear();
  OptionValueDesc.clear();
}

void AcordOption::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  OptionTypeCd = Text(element, "OptionTypeCd");
  OptionCd = Text(element, "OptionCd");
  OptionDescCd = Text(element, "OptionDescCd");
  OptionValueDesc = Text(element, "OptionValueDesc");
  // A text that is not numeric leaves the 0 from Clear; "2.50" becomes 2.5.
  GuardedDecimal(Text(element, "OptionValue"), OptionValue);
}

void AcordOption::CopyFrom(const AcordOption& source) {
  OptionTypeCd = source.OptionTypeCd;
  OptionCd = source.OptionCd;
  OptionValue = source.OptionValue;
  OptionDescCd = source.OptionDescCd;
  OptionValueDesc = source.OptionValueDesc;
}
