/*
 * Extends the customer's clearing and assignment to the quote headers, which are copied so that
 * two clients share none.
 */
#include "rating/TvkRatingClient.h"

#include <memory>

#include "foundation/SortedList.h"

void TTvkRatingClient::Clear() {
  TCustInfo::Clear();
  Quotes.Clear();
}

void TTvkRatingClient::Assign(const TCustInfo& source) {
  if (&source == this) return;
  TCustInfo::Assign(source);
  auto* client = dynamic_cast<const TTvkRatingClient*>(&source);
  // A plain customer as source leaves the present quotes in place.
  if (!client) return;
  Quotes.Clear();
  for (int i = 0; i < client->Quotes.Count(); ++i) {
    auto copy = std::make_unique<TQuoteInfo>();
    copy->Assign(*client->Quote(i));
    try {
      Quotes.Add(copy.get());
      // Released only once Add has succeeded; if it raises, the unique_ptr still frees the copy.
      copy.release();
    } catch (const ESortedListError&) {
      // A second header with the same number: the copy is dropped.
    }
  }
}
