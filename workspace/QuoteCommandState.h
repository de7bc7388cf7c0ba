#pragma once
// What the main window's quote commands may do for the quote of the active quote window,
// from its plan: save, export, the insurance form, the finance agreement and the web link.
#include <QString>

class TTessaronQuote;

struct TQuoteCommandState {
  bool QuotePresent = false;
  bool CanSave = false;       // Can_Save
  bool CanExport = false;     // Can_Export
  bool AcordAllowed = false;  // not ONLY_WKSHT
  bool HasFinance = false;    // HAS_FINANC
  QString WebTitle;           // Web_Title; empty: no web link
  bool WebShown() const { return !WebTitle.trimmed().isEmpty(); }
};

// All false for no quote.
TQuoteCommandState QuoteCommandStateOf(const TTessaronQuote* quote);
