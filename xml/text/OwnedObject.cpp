/*
 * Objects form an ownership tree: the constructor appends the new object to its owner's list and
 * notes its slot, and the destructor frees what the object owns, then nulls that slot. Nulled
 * slots are counted as holes until Compact closes them up and renumbers the objects that move.
 * List, hole count and side object share one record, made on first need and dropped once the list
 * is empty and no side object is kept.
 */
#include "xml/text/OwnedObject.h"

#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

void TCustomOwnedObject::TOwnedList::push_back(TCustomOwnedObject* object) {
  if (blocks_.empty() || blocks_.back().size() == kBlock) {
    blocks_.emplace_back();
    if (blocks_.size() > 1) blocks_.back().reserve(kBlock);
  }
  blocks_.back().push_back(object);
  ++size_;
}

void TCustomOwnedObject::TOwnedList::pop_back() {
  blocks_.back().pop_back();
  if (blocks_.back().empty()) blocks_.pop_back();
  --size_;
}

void TCustomOwnedObject::TOwnedList::truncate(std::size_t count) {
  if (count >= size_) return;
  // Rounds up to whole blocks: keeping 600 objects leaves 2 blocks, the last cut to 600 - 512 =
  // 88.
  blocks_.resize((count + kBlock - 1) / kBlock);
  if (!blocks_.empty()) blocks_.back().resize(count - (blocks_.size() - 1) * kBlock);
  size_ = count;
}

TCustomOwnedObject::TCustomOwnedObject(TCustomOwnedObject* owner) : owner_(owner) {
  if (owner_) {
    if (!owner_->rare_) owner_->rare_ = std::make_unique<Rare>();
    indexInOwner_ = static_cast<std::uint32_t>(owner_->rare_->owned.size());
    owner_->rare_->owned.push_back(this);
  }
}

TCustomOwnedObject::~TCustomOwnedObject() {
  FreeOwnedObjects();
  // An object its owner frees has left the owner's list already.
  if (owner_ && owner_->rare_ && indexInOwner_ < owner_->rare_->owned.size() &&
      owner_->rare_->owned[indexInOwner_] == this) {
    Rare& rare = *owner_->rare_;
    rare.owned[indexInOwner_] = nullptr;
    ++rare.holes;
    if (rare.holes == rare.owned.size()) {
      rare.owned.truncate(0);
      rare.holes = 0;
      // This can destroy the record that rare refers to, so nothing may use rare after it.
      owner_->DropRareIfEmpty();
    } else if (rare.holes > 32 && rare.holes * 2 > rare.owned.size()) {
      owner_->Compact();
    }
  }
}

void TCustomOwnedObject::SetSide(std::unique_ptr<TSide> side) const {
  if (!side && !rare_) return;
  if (!rare_) rare_ = std::make_unique<Rare>();
  rare_->side = std::move(side);
  DropRareIfEmpty();
}

void TCustomOwnedObject::FreeAllOwned() {
  // The record is looked up afresh on each turn, since a destructor that frees a sibling leaves a
  // hole or drops the record.
  while (rare_ && !rare_->owned.empty()) {
    TCustomOwnedObject* object = rare_->owned.back();
    rare_->owned.pop_back();
    if (!object) {
      --rare_->holes;
      continue;
    }
    // The object keeps its owner while it goes, so that it can still reach it.
    delete object;
  }
  if (rare_) rare_->holes = 0;
  DropRareIfEmpty();
}

void TCustomOwnedObject::Clear() { FreeOwnedObjects(); }

void TCustomOwnedObject::Compact() const {
  if (!rare_ || rare_->holes == 0) return;
  TOwnedList& objects = rare_->owned;
  std::size_t to = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    TCustomOwnedObject* object = objects[i];
    if (!object) continue;
    // The destructor finds its slot by this number, so it must follow the move.
    object->indexInOwner_ = static_cast<std::uint32_t>(to);
    objects[to++] = object;
  }
  objects.truncate(to);
  rare_->holes = 0;
}

TCustomOwnedObject* TCustomOwnedObject::GetOwnedObject(int index) const {
  Compact();
  if (index < 0 || !rare_ || static_cast<std::size_t>(index) >= rare_->owned.size())
    throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
  return rare_->owned[static_cast<std::size_t>(index)];
}

int TCustomOwnedObject::GetOwnedObjectCount() const {
  return rare_ ? static_cast<int>(rare_->owned.size() - rare_->holes) : 0;
}

}  // namespace xml
