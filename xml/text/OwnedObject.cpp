#include "xml/text/OwnedObject.h"

#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

TCustomOwnedObject::TCustomOwnedObject(TCustomOwnedObject* owner) : owner_(owner) {
  if (owner_) {
    indexInOwner_ = owner_->ownedObjects_.size();
    owner_->ownedObjects_.push_back(this);
  }
}

TCustomOwnedObject::~TCustomOwnedObject() {
  FreeOwnedObjects();
  if (owner_) {
    owner_->ownedObjects_[indexInOwner_] = nullptr;
    ++owner_->holes_;
    if (owner_->holes_ == owner_->ownedObjects_.size()) {
      owner_->ownedObjects_.clear();
      owner_->ownedObjects_.shrink_to_fit();
      owner_->holes_ = 0;
    } else if (owner_->holes_ > 32 && owner_->holes_ * 2 > owner_->ownedObjects_.size()) {
      owner_->Compact();
    }
  }
}

void TCustomOwnedObject::FreeOwnedObjects() {
  while (!ownedObjects_.empty()) {
    TCustomOwnedObject* object = ownedObjects_.back();
    ownedObjects_.pop_back();
    if (!object) {
      --holes_;
      continue;
    }
    object->owner_ = nullptr;
    delete object;
  }
  ownedObjects_.shrink_to_fit();
  holes_ = 0;
}

void TCustomOwnedObject::Clear() { FreeOwnedObjects(); }

void TCustomOwnedObject::Compact() const {
  if (holes_ == 0) return;
  std::size_t to = 0;
  for (TCustomOwnedObject* object : ownedObjects_) {
    if (!object) continue;
    object->indexInOwner_ = to;
    ownedObjects_[to++] = object;
  }
  ownedObjects_.resize(to);
  holes_ = 0;
}

TCustomOwnedObject* TCustomOwnedObject::GetOwnedObject(int index) const {
  Compact();
  if (index < 0 || static_cast<std::size_t>(index) >= ownedObjects_.size())
    throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
  return ownedObjects_[static_cast<std::size_t>(index)];
}

int TCustomOwnedObject::GetOwnedObjectCount() const { return static_cast<int>(ownedObjects_.size() - holes_); }

}  // namespace xml
