#pragma once
// Sets a quote's premium amounts directly, for the cases about what reads them (terms,
// down payment, form fields and data items) without a calculation to arrive at them.
#include "rating/TessaronQuote.h"

struct TQuoteTestAccess {
  static TPremiumAmounts& Amounts(TTessaronQuote& quote) { return quote; }
  static void DropDownPaySchedule(TTessaronQuote& quote) { quote.downPaySchedule_.reset(); }
};
