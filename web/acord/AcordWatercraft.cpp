/*
 * Reads a watercraft's type, measures, amounts and codes after a reset; a null element leaves
 * zeros and empty texts.
 */
#include "web/acord/AcordWatercraft.h"

#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordWatercraft::Clear() {
  WaterUnitTypeCd.clear();
  CoverageCd.clear();
  Length = 0;
  Horsepower = 0;
  CostNew = 0;
  Limit = 0;
  Premium = 0;
  PropulsionTypeCd.clear();
  OptionCd.clear();
}

void AcordWatercraft::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  WaterUnitTypeCd = Text(element, "WaterUnitTypeCd");
  // A length of "18.5" becomes 18 and "19.5" becomes 20. An empty text gives 0, while one that is
  // not a number raises and leaves the codes read further down empty.
  Length = WholeNumber(Text(element, "Length/NumUnits"));
  Horsepower = WholeNumber(Text(element, "Horsepower/NumUnits"));
  Limit = WholeNumber(Text(element, "Coverage/Limit/FormatCurrencyAmt/Amt"));
  CostNew = WholeNumber(Text(element, "CostNewAmt/Amt"));
  Premium = WholeNumber(Text(element, "Coverage/CurrentTermAmt/Amt"));
  PropulsionTypeCd = Text(element, "PropulsionTypeCd");
  CoverageCd = Text(element, "Coverage/CoverageCd");
  OptionCd = Text(element, "Coverage/Option/OptionCd");
}
