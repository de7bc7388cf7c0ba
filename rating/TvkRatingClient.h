#pragma once
// The quote's customer, with the headers of the customer's quotes.
#include "foundation/KeyItemsList.h"
#include "rating/CustInfo.h"
#include "rating/QuoteInfo.h"

class TTvkRatingClient : public TCustInfo {
 public:
  TTvkRatingClient() = default;

  // Also empties the quote list.
  void Clear() override;
  // From another rating client also replaces the quote list with copies of its headers; a
  // copy whose number is already listed is dropped.
  void Assign(const TCustInfo& source) override;

  // Owns TQuoteInfo items.
  TKeyItemsList Quotes;
  TQuoteInfo* Quote(int index) const { return static_cast<TQuoteInfo*>(Quotes.GetItem(index)); }
};
