/*
 * Deletes the items a container owns, through one routine shared by clearing and destruction.
 */
#include "foundation/TvkContainer.h"

#include <unordered_set>

TtvkContainer::~TtvkContainer() { FreeItems(); }

void TtvkContainer::Clear() { FreeItems(); }

void TtvkContainer::FreeItems() {
  std::unordered_set<TtvkObject*> freed;
  for (TtvkObject* item : Items)
    if (item && freed.insert(item).second) delete item;
  Items.Clear();
}
