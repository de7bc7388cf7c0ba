/*
 * Keeps items sorted by key in list_ and looks them up with a temporary probe that carries only
 * the key.
 */
#include "foundation/KeyItemsList.h"

TKeyItemsList::TKeyItemsList() : list_(CompareKeyItems) {}

TKeyItemsList::~TKeyItemsList() {
  if (OwnsItems) FreeItems();
}

void TKeyItemsList::Add(TKeyItem* item) {
  if (item->Key == 0 && AutoKey) item->Key = NextFreeKey();
  list_.Add(item);
}

void TKeyItemsList::Delete(int key) {
  TKeyItem probe(key);
  if (!list_.Find(&probe)) return;
  const int index = list_.LastFound();
  TKeyItem* item = list_.Items(index);
  // The slot goes before the item is freed, so the list never holds a dangling pointer.
  list_.Delete(index);
  list_.Pack();
  if (OwnsItems) delete item;
}

TKeyItem* TKeyItemsList::FindKey(int key) {
  TKeyItem probe(key);
  return list_.Find(&probe) ? list_.FoundItem() : nullptr;
}

void TKeyItemsList::Clear() {
  if (OwnsItems) FreeItems();
  list_.Clear();
}

int TKeyItemsList::NextFreeKey() const {
  int candidate = 1;
  // Relies on ascending order: keys 1, 2, 4 give 3, and keys below 1 are passed over.
  for (const TKeyItem* item : list_) {
    if (item->Key > candidate) break;
    if (item->Key == candidate) ++candidate;
  }
  return candidate;
}

void TKeyItemsList::FreeItems() {
  for (TKeyItem* item : list_) delete item;
  list_.Clear();
}
