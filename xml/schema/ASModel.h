#pragma once
// The in-memory form of a DTD's declarations: models hold element, entity and notation
// declarations; a document reaches them through its model collection.
#include <memory>
#include <string>
#include <vector>

namespace xml {

class TDomImplementation;
class TdomDocument;
class TdomASModel;
class TdomASModelCollection;

enum TdomASContentType : int { AS_EMPTY_CONTENTTYPE = 1, AS_ANY_CONTENTTYPE = 2, AS_MIXED_CONTENTTYPE = 3,
                               AS_ELEMENT_CONTENTTYPE = 4, AS_UNKNOWN_CONTENTTYPE = 5 };
enum TdomASAttrType : int { AS_STRING_DATATYPE = 0, AS_NOTATION_DATATYPE = 1, AS_ID_DATATYPE = 2, AS_IDREF_DATATYPE = 3,
                            AS_IDREFS_DATATYPE = 4, AS_ENTITY_DATATYPE = 5, AS_ENTITIES_DATATYPE = 6,
                            AS_NMTOKEN_DATATYPE = 7, AS_NMTOKENS_DATATYPE = 8 };
enum TdomASDefaultType : int { AS_DEFAULT = 0, AS_FIXED = 1, AS_IMPLIED = 2, AS_REQUIRED = 3 };

class TdomASObject {
 public:
  TdomASObject(TdomASModel* ownerModel, std::u16string name) : ownerModel_(ownerModel), name_(std::move(name)) {}
  virtual ~TdomASObject() = default;
  TdomASObject(const TdomASObject&) = delete;
  TdomASObject& operator=(const TdomASObject&) = delete;
  virtual std::u16string name() const { return name_; }
  TdomASModel* ownerModel() const { return ownerModel_; }

 private:
  TdomASModel* ownerModel_;
  std::u16string name_;
};

class TdomASElementDecl;

class TdomASAttributeDecl : public TdomASObject {
 public:
  // The name must be an XML name ("Invalid character error.").
  TdomASAttributeDecl(TdomASElementDecl* ownerElementDecl, const std::u16string& name);
  int attrType = AS_STRING_DATATYPE;
  std::u16string defaultValue;
  int defaultType = AS_IMPLIED;
  std::vector<std::u16string> enumeration;
  TdomASElementDecl* ownerElementDecl() const { return owner_; }

 private:
  TdomASElementDecl* owner_;
};

enum TdomASListOperator : int { AS_CHOICE = 1, AS_NAME = 2, AS_SEQUENCE = 3 };
enum TdomASOccurrence : int { AS_ONCE = 0, AS_OPTIONAL = 1, AS_ONE_OR_MORE = 2, AS_ZERO_OR_MORE = 3 };

// A particle of an element's content: a choice, a sequence or an element name, with its
// occurrence. It may hang under one parent only ("in use").
class TdomASContentModel : public TdomASObject {
 public:
  // Operator 0 is refused ("Not supported error."); the name is kept for names only.
  TdomASContentModel(TdomASElementDecl* ownerElementDecl, int listOperator, const std::u16string& name);
  int listOperator() const { return listOperator_; }
  int occurrence = AS_ONCE;
  bool inUse() const { return inUse_; }
  void setInUse(bool value) { inUse_ = value; }
  TdomASElementDecl* ownerElementDecl() const { return owner_; }
  const std::vector<TdomASContentModel*>& subModels() const { return subModels_; }
  // "Content model in use error." for a model that hangs elsewhere already.
  void appendsubModel(TdomASContentModel* cm) { insertsubModel(cm, static_cast<int>(subModels_.size())); }
  void insertsubModel(TdomASContentModel* cm, int index);
  // "Node not found error." when cm is not a sub-model.
  void removesubModel(TdomASContentModel* cm);

 private:
  int listOperator_;
  bool inUse_ = false;
  TdomASElementDecl* owner_;
  std::vector<TdomASContentModel*> subModels_;
};

class TdomASElementDecl : public TdomASObject {
 public:
  TdomASElementDecl(TdomASModel* model, int contentType, const std::u16string& name);
  int contentType() const { return contentType_; }
  // Operators a content model may carry: {0, 1, 3} for ANY, MIXED and ELEMENTS, none else.
  bool allowsOperator(int listOperator) const { return (allowedOperators_ >> listOperator) & 1u; }
  TdomASContentModel* createContentModel(int listOperator, const std::u16string& name);
  TdomASContentModel* contentModel() const { return contentModel_; }
  // Returns the previous content model, no longer in use (not freed).
  TdomASContentModel* setContentModel(TdomASContentModel* cm);
  // Frees cm and its sub-models, depth first ("Content model in use error." while in use).
  void freeContentModel(TdomASContentModel*& cm);
  // Frees every attribute declaration and every content model made here.
  void clear();
  // Only a placeholder (content type 5) takes a content type ("No modification allowed error.").
  void setContentType(int type);
  // False and the existing declaration when the name is declared already.
  bool addAttributeDecl(const std::u16string& name, TdomASAttributeDecl*& decl);
  TdomASAttributeDecl* getAttributeDecl(const std::u16string& name) const;
  bool removeAttributeDecl(const std::u16string& name);
  const std::vector<std::unique_ptr<TdomASAttributeDecl>>& attributeDecls() const { return attributes_; }

 private:
  int contentType_ = AS_UNKNOWN_CONTENTTYPE;
  unsigned allowedOperators_ = 0;
  std::vector<std::unique_ptr<TdomASAttributeDecl>> attributes_;
  TdomASContentModel* contentModel_ = nullptr;
  std::vector<std::unique_ptr<TdomASContentModel>> ownedModels_;
};

class TdomASEntityDecl : public TdomASObject {
 public:
  // External declarations (an identifier or a notation given) keep no literal value.
  TdomASEntityDecl(TdomASModel* model, const std::u16string& name, std::u16string literalValue,
                   std::u16string publicId, std::u16string systemId, std::u16string notationName);
  bool isExternal() const { return !publicId_.empty() || !systemId_.empty() || !notationName_.empty(); }
  bool isParsed() const { return notationName_.empty(); }
  const std::u16string& literalValue() const { return literalValue_; }
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }
  const std::u16string& notationName() const { return notationName_; }

 private:
  std::u16string literalValue_, publicId_, systemId_, notationName_;
};

class TdomASNotationDecl : public TdomASObject {
 public:
  // Name an XML name, public id of public-id characters, system id a system literal.
  TdomASNotationDecl(TdomASModel* model, const std::u16string& name, std::u16string publicId, std::u16string systemId);
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }

 private:
  std::u16string publicId_, systemId_;
};

// Declarations keyed by name, in declaration order; the model owns them.
template <class T>
class TdomASDeclMap {
 public:
  T* get(const std::u16string& name) const {
    for (auto& item : items_)
      if (item->name() == name) return item.get();
    return nullptr;
  }
  T* add(std::unique_ptr<T> item) { items_.push_back(std::move(item)); return items_.back().get(); }
  bool remove(const std::u16string& name) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if ((*it)->name() == name) { items_.erase(it); return true; }
    return false;
  }
  int length() const { return static_cast<int>(items_.size()); }
  T* item(int index) const {
    return index < 0 || index >= length() ? nullptr : items_[static_cast<std::size_t>(index)].get();
  }
  void clear() { items_.clear(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

class TdomASModel {
 public:
  explicit TdomASModel(TDomImplementation* implementation) : implementation_(implementation) {}
  // Leaves every collection that holds it.
  virtual ~TdomASModel();
  TdomASModel(const TdomASModel&) = delete;
  TdomASModel& operator=(const TdomASModel&) = delete;

  TDomImplementation* implementation() const { return implementation_; }
  std::u16string location;
  // Leaves every collection (last first), then frees the declarations.
  void clearModel();
  // A placeholder (content type 5) takes its type once; a second declaration answers false.
  bool addElementDecl(const std::u16string& name, int contentType, TdomASElementDecl*& decl);
  // The first declaration binds: a second one answers false and the first.
  bool addEntityDecl(const std::u16string& name, const std::u16string& value, const std::u16string& publicId,
                     const std::u16string& systemId, const std::u16string& notationName, TdomASEntityDecl*& decl);
  bool addNotationDecl(const std::u16string& name, const std::u16string& publicId, const std::u16string& systemId,
                       TdomASNotationDecl*& decl);
  TdomASElementDecl* getElementDecl(const std::u16string& name) const { return elements_.get(name); }
  TdomASEntityDecl* getEntityDecl(const std::u16string& name) const { return entities_.get(name); }
  TdomASNotationDecl* getNotationDecl(const std::u16string& name) const { return notations_.get(name); }
  TdomASAttributeDecl* findAttributeDecl(const std::u16string& elementName, const std::u16string& attrName) const;
  bool removeElementDecl(const std::u16string& name) { return elements_.remove(name); }
  bool removeEntityDecl(const std::u16string& name) { return entities_.remove(name); }
  bool removeNotationDecl(const std::u16string& name) { return notations_.remove(name); }
  const TdomASDeclMap<TdomASElementDecl>& elementDecls() const { return elements_; }
  const TdomASDeclMap<TdomASEntityDecl>& entityDecls() const { return entities_; }
  const TdomASDeclMap<TdomASNotationDecl>& notationDecls() const { return notations_; }
  // The collections that hold this model.
  const std::vector<TdomASModelCollection*>& collections() const { return collections_; }

 private:
  friend class TdomASModelCollection;
  TDomImplementation* implementation_;
  TdomASDeclMap<TdomASElementDecl> elements_;
  TdomASDeclMap<TdomASEntityDecl> entities_;
  TdomASDeclMap<TdomASNotationDecl> notations_;
  std::vector<TdomASModelCollection*> collections_;
};

// The models a document attaches, without owning them; lookups take the first answer.
class TdomASModelCollection {
 public:
  explicit TdomASModelCollection(TdomDocument* ownerDocument) : owner_(ownerDocument) {}
  ~TdomASModelCollection() { clearModels(); }
  TdomASModelCollection(const TdomASModelCollection&) = delete;
  TdomASModelCollection& operator=(const TdomASModelCollection&) = delete;

  TdomDocument* ownerDocument() const { return owner_; }
  // Refuses none ("Not supported error."), a model of another implementation ("Wrong DOM
  // implementation error.") and a model held already ("Inuse ASModel error.").
  void addModel(TdomASModel* model);
  void insertModel(int index, TdomASModel* model);
  void removeModel(TdomASModel* model);
  void clearModels();
  int length() const { return static_cast<int>(models_.size()); }
  // "List index out of bounds (%d)" outside the list.
  TdomASModel* item(int index) const;
  TdomASAttributeDecl* findAttributeDecl(const std::u16string& elementName, const std::u16string& attrName) const;
  TdomASElementDecl* getElementDecl(const std::u16string& name) const;
  TdomASEntityDecl* getEntityDecl(const std::u16string& name) const;
  TdomASNotationDecl* getNotationDecl(const std::u16string& name) const;
  bool getEntityValue(const std::u16string& name, std::u16string& value) const;

 private:
  void checkNew(TdomASModel* model) const;
  TdomDocument* owner_;
  std::vector<TdomASModel*> models_;
};

}  // namespace xml
