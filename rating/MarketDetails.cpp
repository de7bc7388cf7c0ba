/*
 * Keeps each item in its own allocation, so a pointer from Item survives later additions and ends
 * only with Clear, Assign or the object itself.
 */
#include "rating/MarketDetails.h"

const TMarketItem* TMarketDetails::Item(TMarketList list, int index) const {
  const auto& items = lists_[list];
  if (index < 0 || index >= int(items.size())) return nullptr;
  return items[size_t(index)].get();
}

void TMarketDetails::Add(TMarketList list, int id, const QString& text) {
  lists_[list].push_back(std::make_unique<TMarketItem>(TMarketItem{id, text}));
}

void TMarketDetails::Clear() {
  for (auto& items : lists_) items.clear();
}

void TMarketDetails::Assign(const TMarketDetails& source) {
  // Without this, Clear would empty the source before it is copied.
  if (&source == this) return;
  Values = source.Values;
  Clear();
  for (int list = 0; list < 2; ++list)
    for (const auto& item : source.lists_[size_t(list)]) lists_[size_t(list)].push_back(std::make_unique<TMarketItem>(*item));
}
