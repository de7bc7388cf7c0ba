/*
 * Decides how each document row starts and collects from the quote what the print choice offers.
 */
#include "workspace/PrintOptions.h"

#include "rating/TessaronQuote.h"
#include "rating/TessaronRateBook.h"

TDocumentRowState VerifyOptions(int kind, bool acordChosen, bool hasConstructionCredit) {
  // Without the ACORD form only kind 0 can be ticked; the others are locked and unticked.
  if (!acordChosen) return {false, kind == 0};
  if (kind == 1) return {true, false};
  // Locked either way: the credit class decides, not the agent.
  if (kind == 2) return {hasConstructionCredit, false};
  return {false, true};
}

TPrintTypeSetup PrintTypeSetupOf(TTessaronQuote& quote) {
  TPrintTypeSetup setup;
  quote.RateBook()->LoadDocumentList(quote.GetPlanKeyID(6), quote.GetPlanKeyState(6), setup.Documents);
  setup.PoolApp = quote.PlanProfile().Pool_App != 0;
  setup.PoolName = quote.PlanProfile().Pool_Name.trimmed();
  setup.HasFinance = quote.HasFinance();
  setup.HasConstructionCredit = quote.HasConstructionCreditClass();
  return setup;
}
