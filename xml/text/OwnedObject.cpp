#include "xml/text/OwnedObject.h"

#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

TCustomOwnedObject::TCustomOwnedObject(TCustomOwnedObject* owner) : owner_(owner) {
  if (owner_) {
    if (!owner_->owned_) owner_->owned_ = std::make_unique<OwnedList>();
    indexInOwner_ = static_cast<std::uint32_t>(owner_->owned_->objects.size());
    owner_->owned_->objects.push_back(this);
  }
}

TCustomOwnedObject::~TCustomOwnedObject() {
  FreeOwnedObjects();
  // An object its owner frees has left the owner's list already.
  if (owner_ && owner_->owned_ && indexInOwner_ < owner_->owned_->objects.size() &&
      owner_->owned_->objects[indexInOwner_] == this) {
    OwnedList& list = *owner_->owned_;
    list.objects[indexInOwner_] = nullptr;
    ++list.holes;
    if (list.holes == list.objects.size()) {
      owner_->owned_.reset();
    } else if (list.holes > 32 && list.holes * 2 > list.objects.size()) {
      owner_->Compact();
    }
  }
}

void TCustomOwnedObject::FreeAllOwned() {
  while (owned_ && !owned_->objects.empty()) {
    TCustomOwnedObject* object = owned_->objects.back();
    owned_->objects.pop_back();
    if (!object) {
      --owned_->holes;
      continue;
    }
    // The object keeps its owner while it goes, so that it can still reach it.
    delete object;
  }
  owned_.reset();
}

void TCustomOwnedObject::Clear() { FreeOwnedObjects(); }

void TCustomOwnedObject::Compact() const {
  if (!owned_ || owned_->holes == 0) return;
  std::vector<TCustomOwnedObject*>& objects = owned_->objects;
  std::size_t to = 0;
  for (TCustomOwnedObject* object : objects) {
    if (!object) continue;
    object->indexInOwner_ = static_cast<std::uint32_t>(to);
    objects[to++] = object;
  }
  objects.resize(to);
  owned_->holes = 0;
}

TCustomOwnedObject* TCustomOwnedObject::GetOwnedObject(int index) const {
  Compact();
  if (index < 0 || !owned_ || static_cast<std::size_t>(index) >= owned_->objects.size())
    throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
  return owned_->objects[static_cast<std::size_t>(index)];
}

int TCustomOwnedObject::GetOwnedObjectCount() const {
  return owned_ ? static_cast<int>(owned_->objects.size() - owned_->holes) : 0;
}

}  // namespace xml
