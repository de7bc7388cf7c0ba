#pragma once
// A quote header as stored in CUST_LOB: with the address and rated state of the quote.
#include "rating/QuoteInfo.h"

class TCustLOBInfo : public TQuoteInfo {
 public:
  TCustLOBInfo() = default;

  void Clear() override;
  // The address is copied too when the source is a TCustLOBInfo.
  void Assign(const TQuoteInfo& source) override;

  QString Street, City, Zip;
  // Two-letter abbreviation of the rated state; a reopened quote takes its state from it.
  QString State;
};
