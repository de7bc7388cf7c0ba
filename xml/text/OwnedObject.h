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
    if (owned_) FreeAllOwned();
  }

 private:
  void FreeAllOwned();
  void Compact() const;

  // Objects that left are marked null and swept out lazily, so freeing many objects of
  // one owner never searches its list. Most objects own nothing: the list is made with
  // the first owned object.
  struct OwnedList {
    std::vector<TCustomOwnedObject*> objects;
    std::size_t holes = 0;
  };
  mutable std::unique_ptr<OwnedList> owned_;
  TCustomOwnedObject* owner_;
  mutable std::uint32_t indexInOwner_ = 0;
};

}  // namespace xml
