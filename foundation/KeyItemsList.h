#pragma once
// A list of key items in ascending key order, owning them unless told otherwise, that can
// hand out the smallest positive key not yet in use.
#include "foundation/KeyItem.h"
#include "foundation/SortedList.h"

class TKeyItemsList {
 public:
  TKeyItemsList();
  TKeyItemsList(const TKeyItemsList&) = delete;
  TKeyItemsList& operator=(const TKeyItemsList&) = delete;
  virtual ~TKeyItemsList();

  // When true, Add gives an item whose Key is 0 the next free key.
  bool AutoKey = false;
  // When true, the list frees its items on Delete, Clear and destruction.
  bool OwnsItems = true;

  // Raises ESortedListError when an item with the same key is there; the item then stays
  // the caller's.
  virtual void Add(TKeyItem* item);
  // Removes (and, when owning, frees) the item with that key; an unknown key is no error.
  virtual void Delete(int key);

  int Count() const { return list_.Count(); }
  // Raises EListError for an index outside 0 .. Count - 1.
  TKeyItem* GetItem(int index) const { return list_.Items(index); }
  // The item with that key, or null.
  TKeyItem* FindKey(int key);
  void Clear();
  int NextFreeKey() const;

  TSortedList<TKeyItem>& List() { return list_; }
  const TSortedList<TKeyItem>& List() const { return list_; }

 private:
  void FreeItems();

  TSortedList<TKeyItem> list_;
};
