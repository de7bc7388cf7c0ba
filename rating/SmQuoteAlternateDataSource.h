#pragma once
// The data source a quote hands to its definitions (TSmDefinitions::AlternateDataSource):
// it holds the quote, which answers what the definitions do not hold themselves.
#include "foundation/SmAlternateDataSource.h"

class TQuote;

class TsmQuoteAlternateDataSource : public IsmAlternateDataSource {
 public:
  explicit TsmQuoteAlternateDataSource(TQuote& quote) : Quote(quote) {}

  TQuote& Quote;
};
