#pragma once
// The memory discipline of the library's object graphs: an object may own others and
// frees them when it is freed or cleared.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace xml {

class TCustomOwnedObject {
 public:
  // With an owner, registers itself in the owner's list.
  explicit TCustomOwnedObject(TCustomOwnedObject* owner = nullptr);
  // Frees all owned objects, then leaves the owner's list.
  virtual ~TCustomOwnedObject();
  TCustomOwnedObject(const TCustomOwnedObject&) = delete;
  TCustomOwnedObject& operator=(const TCustomOwnedObject&) = delete;

  // Frees every owned object, last first, each taken off the list first (its Owner stays
  // this object while it goes).
  virtual void Clear();
  // An index outside the list raises EListError "List index out of bounds (%d)".
  TCustomOwnedObject* GetOwnedObject(int index) const;
  int GetOwnedObjectCount() const;
  TCustomOwnedObject* Owner() const { return owner_; }

 protected:
  void FreeOwnedObjects() {
    // Most objects own nothing: the test stays inline.
    if (rare_ && !rare_->owned.empty()) FreeAllOwned();
  }
  // What a subclass keeps beside the object now and then (a node's children by position):
  // it shares the one pointer the object gives to what few objects have.
  class TSide {
   public:
    virtual ~TSide() = default;
  };
  TSide* Side() const { return rare_ ? rare_->side.get() : nullptr; }
  void SetSide(std::unique_ptr<TSide> side) const;

 private:
  void FreeAllOwned();
  void Compact() const;
  // The owned objects in blocks, so that a list of millions (a document's nodes) grows
  // without copying itself: the first block grows as a vector does, then each holds
  // kBlock objects.
  class TOwnedList {
   public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    TCustomOwnedObject*& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
    TCustomOwnedObject* back() const { return blocks_.back().back(); }
    void push_back(TCustomOwnedObject* object);
    void pop_back();
    // Keeps the first count objects.
    void truncate(std::size_t count);

   private:
    static constexpr std::size_t kBlock = 512;
    std::vector<std::vector<TCustomOwnedObject*>> blocks_;
    std::size_t size_ = 0;
  };
  // Objects that left are marked null and swept out lazily, so freeing many objects of
  // one owner never searches its list. Most objects own nothing and keep nothing beside:
  // both are made when first needed.
  struct Rare {
    TOwnedList owned;
    std::size_t holes = 0;
    std::unique_ptr<TSide> side;
  };
  void DropRareIfEmpty() const {
    if (rare_ && rare_->owned.empty() && !rare_->side) rare_.reset();
  }
  mutable std::unique_ptr<Rare> rare_;
  TCustomOwnedObject* owner_;
  mutable std::uint32_t indexInOwner_ = 0;
};

}  // namespace xml
