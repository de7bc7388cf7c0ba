/*
 * Copies the plan's permissions into a plain value that keeps no link to the quote, so it must be
 * taken again after the plan changes.
 */
#include "workspace/QuoteCommandState.h"

#include "rating/TessaronQuote.h"

TQuoteCommandState QuoteCommandStateOf(const TTessaronQuote* quote) {
  TQuoteCommandState s;
  if (!quote) return s;
  const TTessaronPlanProfile& plan = quote->PlanProfile();
  s.QuotePresent = true;
  s.CanSave = plan.Can_Save;
  s.CanExport = plan.Can_Export;
  s.AcordAllowed = !plan.ONLY_WKSHT;
  s.HasFinance = plan.HAS_FINANC;
  s.WebTitle = plan.Web_Title.trimmed();
  return s;
}
