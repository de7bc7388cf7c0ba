#pragma once
// The base of records kept in a TKeyItemsList: an integer key, unique within its list.

class TKeyItem {
 public:
  TKeyItem() = default;
  explicit TKeyItem(int key) : Key(key) {}
  virtual ~TKeyItem() = default;

  int Key = 0;
};

// Orders two key items by Key: -1, 0 or 1.
inline int CompareKeyItems(const TKeyItem* a, const TKeyItem* b) {
  return a->Key < b->Key ? -1 : (a->Key > b->Key ? 1 : 0);
}
