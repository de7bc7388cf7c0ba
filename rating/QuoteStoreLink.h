#pragma once
// What a quote asks of the quote store (the customer tables).
#include <QtGlobal>

class TTvkRatingClient;
class TTessaronQuote;

class IQuoteStoreLink {
 public:
  virtual ~IQuoteStoreLink() = default;
  // The plan the quote was saved with; the fallback when the store has none.
  virtual qint32 SavedPlanID(qint32 quoteId, qint32 fallback) = 0;
  // Reads the customer whose ID is set (and its quote headers).
  virtual void ReadCustomer(TTvkRatingClient& customer) = 0;
  // Saves the quote; false when it was not saved.
  virtual bool SaveQuote(TTessaronQuote& quote) = 0;
};
