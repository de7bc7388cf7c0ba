/*
 * Gives an edit's number a fixed sign or selects its leading text; the sign comes out the same
 * however often the field is left.
 */
#include "rating/InputHandlers.h"

#include <QtMath>

#include "rating/InputControl.h"
#include "rating/QuoteInputs.h"
#include "rating/TessaronQuote.h"

void SelectLeadingText(TInputControl& edit) { edit.SelectText(0, 30); }

void MakeValueNegative(TInputControl& edit) {
  const double magnitude = qAbs(edit.Value());
  // No "-0" for an empty credit.
  TQuoteInputs::SetEditValue(edit, magnitude == 0 ? 0.0 : -magnitude);
}

void MakeValuePositive(TInputControl& edit) { TQuoteInputs::SetEditValue(edit, qAbs(edit.Value())); }
