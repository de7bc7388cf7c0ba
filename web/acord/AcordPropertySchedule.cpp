/*
 * Reads a scheduled item's flags, whole amounts and codes after a reset, some of them from below
 * its coverage.
 */
#include "web/acord/AcordPropertySchedule.h"

#include "web/acord/AcordValueRules.h"

using namespace acord;

void AcordPropertySchedule::Clear() {
  IsSummary = false;
  InVault = false;
  ItemValue = 0;
  Limit = 0;
  Premium = 0;
  PropertyClassCd.clear();
  CoverageCd.clear();
  OptionCd.clear();
}

void AcordPropertySchedule::Read(TtvkXMLNode* element) {
  Clear();
  if (!element) return;
  // These five conversions give false or 0 for an empty text and raise EConvertError for one that
  // is not a number, which ends the read before the codes are set.
  IsSummary = Indicator(Text(element, "IsSummaryInd"));
  InVault = Indicator(Text(element, "PropertyScheduleModifications/InVaultInd"));
  ItemValue = WholeNumber(Text(element, "ItemValueAmt/Amt"));
  Limit = WholeNumber(Text(element, "Limit/FormatCurrencyAmt/Amt"));
  Premium = WholeNumber(Text(element, "Coverage/CurrentTermAmt/Amt"));
  PropertyClassCd = Text(element, "PropertyClassCd");
  CoverageCd = Text(element, "Coverage/CoverageCd");
  OptionCd = Text(element, "Coverage/Option/OptionCd");
}
