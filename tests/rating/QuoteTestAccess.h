#pragma once
// Sets a quote's premium amounts directly, for the cases about what reads them (terms,
// down payment, form fields and data items) without a calculation to arrive at them.
#include "rating/DownPaySchedule.h"
#include "rating/MATessaronQuote.h"
#include "rating/NJTessaronQuote.h"
#include "rating/QuoteInputs.h"
#include "rating/TessaronQuote.h"

struct TQuoteTestAccess {
  static TPremiumAmounts& Amounts(TTessaronQuote& quote) { return quote; }
  // Rebinds one of the quote's inputs.
  static TInputControl*& lstPremiumDiscount(TTessaronQuote& quote) { return quote.inputs_->Bound().lstPremiumDiscount; }
  static TInputControl*& txtTerrorism(TTessaronQuote& quote) { return quote.inputs_->Bound().txtTerrorism; }
  static TInputControl*& txtConstCredit(TTessaronQuote& quote) { return quote.inputs_->Bound().txtConstCredit; }
  // Puts the quote on another plan, or gives it other services, without making it again.
  static qint32& PlanID(TTessaronQuote& quote) { return quote.planID_; }
  static TQuoteContext& Context(TTessaronQuote& quote) { return quote.context_; }
  static void DropDownPaySchedule(TTessaronQuote& quote) { quote.downPaySchedule_.reset(); }
  // The managed-care controls a New Jersey plan bound (none where it has no such control).
  static TInputControl* chkManagedCare(const TNJTessaronQuote& quote) { return quote.chkManagedCare; }
  static TInputControl* txtManagedCare(const TNJTessaronQuote& quote) { return quote.txtManagedCare; }
  // The loss-management control a Massachusetts quote bound.
  static TInputControl* txtLossMgmt(const TMATessaronQuote& quote) { return quote.txtLossMgmt; }
};
