/*
 * Finds the user's item by scanning in list order, passing over items that are not
 * TSelectableKeyItem.
 */
#include "rating/SelectableItemsList.h"

TKeyItem* TSelectableItemsList::GetSelected() const {
  if (Count() == 0) return nullptr;
  for (int i = 0; i < Count(); ++i) {
    auto* item = dynamic_cast<TSelectableKeyItem*>(GetItem(i));
    if (item && item->Selected) return item;
  }
  return GetItem(0);
}
