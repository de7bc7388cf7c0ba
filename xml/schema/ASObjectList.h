#pragma once
// The base of every abstract-schema object, and the lists and named maps that hold them
// without owning them.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace xml {

enum TdomASObjectKind : int { AS_ATTRIBUTE_DECLARATION = 1, AS_CONTENT_MODEL = 2, AS_ELEMENT_DECLARATION = 3,
                              AS_ENTITY_DECLARATION = 4, AS_ENTITY_MODEL = 5, AS_NOTATION_DECLARATION = 6 };

class TdomCustomASModel;

class TdomCustomASObject {
 public:
  TdomCustomASObject(TdomCustomASModel* ownerModel, int objectKind, bool namespaceAware)
      : namespaceAware_(namespaceAware), objectKind_(objectKind), ownerModel_(ownerModel) {}
  virtual ~TdomCustomASObject() = default;
  TdomCustomASObject(const TdomCustomASObject&) = delete;
  TdomCustomASObject& operator=(const TdomCustomASObject&) = delete;
  virtual std::u16string name() const = 0;
  bool isNamespaceAware() const { return namespaceAware_; }
  int objectKind() const { return objectKind_; }
  TdomCustomASModel* customOwnerModel() const { return ownerModel_; }

 private:
  bool namespaceAware_;
  int objectKind_;
  TdomCustomASModel* ownerModel_;
};

// An ordered list of objects; destroying it frees the list only.
class TdomASObjectList {
 public:
  explicit TdomASObjectList(void* owner = nullptr) : owner_(owner) {}
  TdomCustomASObject* appendASObject(TdomCustomASObject* object);
  // "List index out of bounds (%d)" outside 0..length-1.
  void Delete(int index);
  int indexOf(const TdomCustomASObject* object) const;
  // Appends when refObject is none.
  void insertBefore(TdomCustomASObject* newObject, const TdomCustomASObject* refObject);
  int length() const { return static_cast<int>(items_.size()); }
  TdomCustomASObject* removeASObject(TdomCustomASObject* object);
  // None outside 0..length-1.
  TdomCustomASObject* item(int index) const;
  void clear() { items_.clear(); }
  void* owner() const { return owner_; }
  const std::vector<TdomCustomASObject*>& items() const { return items_; }

 private:
  std::vector<TdomCustomASObject*> items_;
  void* owner_;
};

// Objects keyed by their name, in the order they were set; never frees them.
class TdomASNamedObjectMap {
 public:
  explicit TdomASNamedObjectMap(TdomCustomASModel* ownerModel = nullptr) : owner_(ownerModel) {}
  int length() const { return static_cast<int>(items_.size()); }
  // "Not found error." when absent.
  TdomCustomASObject* removeNamedItem(const std::u16string& name);
  // Returns the object of the same name it replaced, or none.
  TdomCustomASObject* setNamedItem(TdomCustomASObject* object);
  void clear();
  TdomCustomASObject* getNamedItem(const std::u16string& name) const;
  TdomCustomASObject* item(int index) const;
  TdomCustomASModel* ownerModel() const { return owner_; }

 private:
  std::vector<TdomCustomASObject*> items_;
  std::unordered_map<std::u16string, TdomCustomASObject*> byName_;
  TdomCustomASModel* owner_;
};

class TdomASObjectNS;

// The namespace-aware twin, keyed by namespace URI and local name.
class TdomASNamedObjectMapNS {
 public:
  // "Not supported error." without an owner.
  explicit TdomASNamedObjectMapNS(TdomCustomASModel* ownerModel);
  int length() const { return static_cast<int>(items_.size()); }
  // "Node not found error." when absent.
  TdomASObjectNS* removeNamedItemNS(const std::u16string& namespaceURI, const std::u16string& localName);
  TdomASObjectNS* setNamedItemNS(TdomASObjectNS* object);
  void clear() { items_.clear(); }
  TdomASObjectNS* getNamedItemNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomASObjectNS* item(int index) const;
  TdomCustomASModel* ownerModel() const { return owner_; }

 private:
  int indexOfNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  std::vector<TdomASObjectNS*> items_;
  TdomCustomASModel* owner_;
};

}  // namespace xml
