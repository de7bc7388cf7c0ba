/*
 * Keeps declaration objects in order as raw pointers and finds them again by identity, by name, or
 * by namespace URI and local name. The plain named map stores each object twice, in a vector for
 * order and in a hash map for lookup, and the two must change together; the namespace-aware map
 * has the vector only and searches it from the front. Removing, replacing or clearing never
 * deletes an object, so its lifetime stays the caller's concern.
 */
#include "xml/schema/ASObjectList.h"

#include <algorithm>

#include "xml/dom/DomExceptions.h"
#include "xml/schema/ASModelNS.h"
#include "xml/text/WideText.h"

namespace xml {

TdomCustomASObject* TdomASObjectList::appendASObject(TdomCustomASObject* object) {
  items_.push_back(object);
  return object;
}

void TdomASObjectList::Delete(int index) {
  if (index < 0 || index >= length()) throw EListError(u"List index out of bounds (" + IntToWide(index) + u")");
  items_.erase(items_.begin() + index);
}

int TdomASObjectList::indexOf(const TdomCustomASObject* object) const {
  auto it = std::find(items_.begin(), items_.end(), object);
  return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

// A reference object that is not in the list counts like none, so the new object goes to the end.
void TdomASObjectList::insertBefore(TdomCustomASObject* newObject, const TdomCustomASObject* refObject) {
  int index = refObject ? indexOf(refObject) : -1;
  if (index < 0) items_.push_back(newObject);
  else items_.insert(items_.begin() + index, newObject);
}

// Drops every occurrence, as the list allows duplicates, and gives object back even when it was
// not there.
TdomCustomASObject* TdomASObjectList::removeASObject(TdomCustomASObject* object) {
  items_.erase(std::remove(items_.begin(), items_.end(), object), items_.end());
  return object;
}

TdomCustomASObject* TdomASObjectList::item(int index) const {
  return index < 0 || index >= length() ? nullptr : items_[static_cast<std::size_t>(index)];
}

TdomCustomASObject* TdomASNamedObjectMap::removeNamedItem(const std::u16string& name) {
  auto found = byName_.find(name);
  if (found == byName_.end()) throw ENot_Found_Err(u"Not found error.");
  TdomCustomASObject* object = found->second;
  byName_.erase(found);
  // byName_ and items_ hold the same objects, so the search succeeds. The pointer was saved above
  // because erasing from byName_ ends the iterator found.
  items_.erase(std::find(items_.begin(), items_.end(), object));
  return object;
}

// The old entry is removed first, so the new object goes to the end and not into the old place: in
// a map of a, b, c a new b gives a, c, b.
TdomCustomASObject* TdomASNamedObjectMap::setNamedItem(TdomCustomASObject* object) {
  TdomCustomASObject* replaced = getNamedItem(object->name());
  if (replaced) removeNamedItem(object->name());
  items_.push_back(object);
  byName_[object->name()] = object;
  return replaced;
}

void TdomASNamedObjectMap::clear() {
  items_.clear();
  byName_.clear();
}

TdomCustomASObject* TdomASNamedObjectMap::getNamedItem(const std::u16string& name) const {
  auto found = byName_.find(name);
  return found == byName_.end() ? nullptr : found->second;
}

TdomCustomASObject* TdomASNamedObjectMap::item(int index) const {
  return index < 0 || index >= length() ? nullptr : items_[static_cast<std::size_t>(index)];
}

TdomASNamedObjectMapNS::TdomASNamedObjectMapNS(TdomCustomASModel* ownerModel) : owner_(ownerModel) {
  if (!ownerModel) throw ENot_Supported_Err(u"Not supported error.");
}

int TdomASNamedObjectMapNS::indexOfNS(const std::u16string& namespaceURI, const std::u16string& localName) const {
  // setNamedItemNS keeps the keys unique, so the first match is the only one. The cost grows with
  // the number of entries.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->namespaceURI() == namespaceURI && items_[i]->localName() == localName) return static_cast<int>(i);
  return -1;
}

TdomASObjectNS* TdomASNamedObjectMapNS::removeNamedItemNS(const std::u16string& namespaceURI,
                                                          const std::u16string& localName) {
  int index = indexOfNS(namespaceURI, localName);
  if (index < 0) throw ENot_Found_Err(u"Node not found error.");
  TdomASObjectNS* object = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  return object;
}

TdomASObjectNS* TdomASNamedObjectMapNS::setNamedItemNS(TdomASObjectNS* object) {
  int index = indexOfNS(object->namespaceURI(), object->localName());
  TdomASObjectNS* replaced = index < 0 ? nullptr : items_[static_cast<std::size_t>(index)];
  if (index >= 0) items_.erase(items_.begin() + index);
  // Goes to the end as in the plain map; setting the same object again moves it there and returns
  // it as the replaced one.
  items_.push_back(object);
  return replaced;
}

TdomASObjectNS* TdomASNamedObjectMapNS::getNamedItemNS(const std::u16string& namespaceURI,
                                                       const std::u16string& localName) const {
  int index = indexOfNS(namespaceURI, localName);
  return index < 0 ? nullptr : items_[static_cast<std::size_t>(index)];
}

TdomASObjectNS* TdomASNamedObjectMapNS::item(int index) const {
  return index < 0 || index >= length() ? nullptr : items_[static_cast<std::size_t>(index)];
}

}  // namespace xml
