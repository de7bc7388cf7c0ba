#pragma once
// A container that owns what it holds: its items are freed when it is cleared or freed.
#include "foundation/List.h"

// Anything a container can own.
class TtvkObject {
 public:
  virtual ~TtvkObject() = default;
};

class TtvkContainer : public TtvkObject {
 public:
  TtvkContainer() = default;
  TtvkContainer(const TtvkContainer&) = delete;
  TtvkContainer& operator=(const TtvkContainer&) = delete;
  ~TtvkContainer() override;

  // The container takes the item over.
  void Add(TtvkObject* item) { Items.Add(item); }
  int Count() const { return Items.Count(); }
  // Frees every item (an item listed twice only once; empty slots are passed over), then
  // empties the list.
  virtual void Clear();

  TList<TtvkObject> Items;

 protected:
  void FreeItems();
};
