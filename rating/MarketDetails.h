#pragma once
// The market details a quote header carries: four numbers and two lists of items.
#include <array>
#include <memory>
#include <vector>

#include "rating/MarketItem.h"

class TMarketDetails {
 public:
  enum TMarketList { mlFirst = 0, mlSecond = 1 };

  TMarketDetails() = default;
  TMarketDetails(const TMarketDetails&) = delete;
  TMarketDetails& operator=(const TMarketDetails&) = delete;

  std::array<int, 4> Values{};

  int Count(TMarketList list) const { return int(lists_[list].size()); }
  // Null for an index outside 0 .. Count - 1.
  const TMarketItem* Item(TMarketList list, int index) const;
  void Add(TMarketList list, int id, const QString& text);
  // Frees the items of both lists.
  void Clear();
  // Copies the numbers and rebuilds both lists from the source's items.
  void Assign(const TMarketDetails& source);

 private:
  std::array<std::vector<std::unique_ptr<TMarketItem>>, 2> lists_;
};
