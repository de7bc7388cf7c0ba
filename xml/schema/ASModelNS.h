/*
 * Declares a tree of schema declarations: a model holds element, entity and notation declarations
 * in three maps, an element holds its attribute declarations and a content model, and content
 * models nest through sub-model lists. Lookups go by namespace URI and local name, so two prefixes
 * bound to one URI reach the same declaration. Links upward, such as ownerModel(), owner() and
 * parentModel(), are raw pointers, and the object lists and named maps free nothing when they are
 * destroyed. A collection groups models in order, and a model carries a list of collections in
 * turn.
 */
#pragma once
// The namespace-aware twins of the abstract-schema classes: declarations keyed by
// namespace URI and local name. No parse fills them; they are built through this API.
#include <string>
#include <vector>

#include "xml/schema/ASModel.h"

namespace xml {

class TdomASModelNS;
class TdomASModelCollectionNS;

// Gives a declaration its name in three parts and keeps the model under its namespace-aware type,
// so callers of ownerModel() need no cast from the base's customOwnerModel().
class TdomASObjectNS : public TdomCustomASObject {
 public:
  // When any part is given: an NCName local name, a prefix only with a namespace URI and
  // an NCName, "xmlns" and "xml" only with their reserved namespace names.
  TdomASObjectNS(TdomASModelNS* ownerModel, int objectKind, const std::u16string& localName,
                 const std::u16string& prefix, const std::u16string& namespaceURI);
  // prefix ":" localName, or localName alone.
  std::u16string name() const override { return prefix_.empty() ? localName_ : prefix_ + u":" + localName_; }
  // Together with namespaceURI() this is the key that TdomASNamedObjectMapNS compares; prefix()
  // takes no part, so p:item and q:item with one URI count as the same name.
  const std::u16string& localName() const { return localName_; }
  const std::u16string& namespaceURI() const { return namespaceURI_; }
  const std::u16string& prefix() const { return prefix_; }
  TdomASModelNS* ownerModel() const { return ownerModel_; }

 private:
  TdomASModelNS* ownerModel_;
  // These have no setters. A map looks for duplicates only when an object is set, so a name
  // changed afterwards could leave two entries with the same key.
  std::u16string localName_, namespaceURI_, prefix_;
};

class TdomASElementDeclNS;

// A node of the content model tree. parentModel() looks up and subModels() looks down; the two
// sides are stored separately, so both must change together.
class TdomASContentModelNS : public TdomASObjectNS {
 public:
  // Operators 0 to 3; names carry no qualified name.
  TdomASContentModelNS(TdomASElementDeclNS* owner, int listOperator);
  std::u16string name() const override { return {}; }
  int listOperator() const { return listOperator_; }
  int minOccurs() const { return minOccurs_; }
  int maxOccurs() const { return maxOccurs_; }
  // A negative value, or 2 and more with operator 0: "Not supported error.".
  void setMinOccurs(int value);
  void setMaxOccurs(int value);
  bool inUse() const { return inUse_; }
  void setInUse(bool value) { inUse_ = value; }
  // The model it hangs under as a sub-model; none at the top.
  TdomASContentModelNS* parentModel() const { return parentModel_; }
  // Changes the back pointer alone and leaves the sub-model lists of the old and new parent as
  // they are.
  void setParentModel(TdomASContentModelNS* parent) { parentModel_ = parent; }
  TdomASElementDeclNS* owner() const { return owner_; }
  const TdomASObjectList& subModels() const { return subModels_; }
  void appendsubModel(TdomASContentModelNS* cm) { insertsubModel(cm, subModels_.length()); }
  void insertsubModel(TdomASContentModelNS* cm, int index) { InsertSubModel(this, subModels_, cm, index); }
  void removesubModel(TdomASContentModelNS* cm) { RemoveSubModel(subModels_, cm); }

 private:
  static void checkOccurs(int value, int listOperator);
  int listOperator_;
  bool inUse_ = false;
  TdomASContentModelNS* parentModel_ = nullptr;
  int minOccurs_ = 1, maxOccurs_ = 1;
  TdomASElementDeclNS* owner_;
  // The list gets this model as its owner and holds bare pointers. The class declares no
  // destructor, so deleting a model does not delete its sub-models.
  TdomASObjectList subModels_{this};
};

class TdomASAttributeDeclNS : public TdomASObjectNS {
 public:
  // The local name must not be empty.
  TdomASAttributeDeclNS(TdomASElementDeclNS* owner, const std::u16string& localName, const std::u16string& prefix,
                        const std::u16string& namespaceURI);
  // Plain public fields, so callers keep attrType, defaultType, defaultValue and enumeration
  // consistent with one another. A new declaration starts as an implied string attribute.
  int attrType = AS_STRING_DATATYPE;
  std::u16string defaultValue;
  int defaultType = AS_IMPLIED;
  std::vector<std::u16string> enumeration;
  TdomASElementDeclNS* ownerElementDecl() const { return owner_; }

 private:
  TdomASElementDeclNS* owner_;
};

// Splits its work between attributes_, a map of attribute declarations, and content_, which keeps
// the content type together with the content model and answers which operators are allowed.
class TdomASElementDeclNS : public TdomASObjectNS {
 public:
  TdomASElementDeclNS(TdomASModelNS* model, int contentType, const std::u16string& localName,
                      const std::u16string& prefix, const std::u16string& namespaceURI);
  ~TdomASElementDeclNS() override;
  int contentType() const { return content_.contentType(); }
  bool allowsOperator(int listOperator) const { return content_.allowsOperator(listOperator); }
  void setContentType(int type) { content_.setContentType(type); }
  TdomASContentModelNS* createContentModel(int listOperator);
  TdomASContentModelNS* contentModel() const { return content_.contentModel(); }
  TdomASContentModelNS* setContentModel(TdomASContentModelNS* cm) {
    return content_.setContentModel(cm, customOwnerModel());
  }
  void freeContentModel(TdomASContentModelNS*& cm) { content_.freeContentModel(cm); }
  // The order here is URI, prefix, local name, while the constructors take local name, prefix,
  // URI. All three are strings, so the compiler does not notice a swap. The add methods of the
  // model use the same order as this one.
  bool addAttributeDecl(const std::u16string& namespaceURI, const std::u16string& prefix,
                        const std::u16string& localName, TdomASAttributeDeclNS*& decl);
  TdomASAttributeDeclNS* getAttributeDecl(const std::u16string& namespaceURI, const std::u16string& localName) const;
  bool removeAttributeDecl(const std::u16string& namespaceURI, const std::u16string& localName);
  const TdomASNamedObjectMapNS& attributeDecls() const { return attributes_; }

 private:
  // The map throws ENot_Supported_Err for a null owner and has no default constructor, so the
  // constructor of this class has to give it a model.
  TdomASNamedObjectMapNS attributes_;
  TdomASElementContent<TdomASContentModelNS> content_{this};
};

// Tells the kinds of entity apart by which strings are filled, not by stored flags. With system ID
// "logo.gif" and notation "gif" it is external and unparsed; with both IDs and the notation empty
// it is internal and parsed.
class TdomASEntityDeclNS : public TdomASObjectNS {
 public:
  // An external declaration keeps no literal value and starts unresolved.
  TdomASEntityDeclNS(TdomASModelNS* model, const std::u16string& localName, const std::u16string& prefix,
                     const std::u16string& namespaceURI, const std::u16string& value, std::u16string publicId,
                     std::u16string systemId, std::u16string notationName);
  bool isExternal() const { return !publicId_.empty() || !systemId_.empty(); }
  bool isParsed() const { return notationName_.empty(); }
  const std::u16string& literalValue() const { return literalValue_; }
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }
  const std::u16string& notationName() const { return notationName_; }
  int entityState() const { return entityState_; }

 private:
  std::u16string notationName_, publicId_, literalValue_, systemId_;
  int entityState_ = AS_UNRESOLVED;
};

class TdomASNotationDeclNS : public TdomASObjectNS {
 public:
  TdomASNotationDeclNS(TdomASModelNS* model, const std::u16string& localName, const std::u16string& prefix,
                       const std::u16string& namespaceURI, std::u16string publicId, std::u16string systemId);
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }

 private:
  std::u16string publicId_, systemId_;
};

// Elements, entities and notations sit in separate maps, so one URI and local name can be used
// once in each without a clash.
class TdomASModelNS : public TdomCustomASModel {
 public:
  explicit TdomASModelNS(TDomImplementation* implementation);
  ~TdomASModelNS() override;
  void clearModel();
  TdomASElementDeclNS* getElementDecl(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomASEntityDeclNS* getEntityDecl(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomASNotationDeclNS* getNotationDecl(const std::u16string& namespaceURI, const std::u16string& localName) const;
  bool removeElementDecl(const std::u16string& namespaceURI, const std::u16string& localName);
  bool removeEntityDecl(const std::u16string& namespaceURI, const std::u16string& localName);
  bool removeNotationDecl(const std::u16string& namespaceURI, const std::u16string& localName);
  // Each answers false and the existing declaration when one of that name exists.
  bool addElementDecl(const std::u16string& namespaceURI, const std::u16string& prefix,
                      const std::u16string& localName, int contentType, TdomASElementDeclNS*& decl);
  bool addEntityDecl(const std::u16string& namespaceURI, const std::u16string& prefix, const std::u16string& localName,
                     const std::u16string& value, const std::u16string& publicId, const std::u16string& systemId,
                     const std::u16string& notationName, TdomASEntityDeclNS*& decl);
  bool addNotationDecl(const std::u16string& namespaceURI, const std::u16string& prefix,
                       const std::u16string& localName, const std::u16string& publicId,
                       const std::u16string& systemId, TdomASNotationDeclNS*& decl);
  const TdomASNamedObjectMapNS& elementDecls() const { return elements_; }
  const TdomASNamedObjectMapNS& entityDecls() const { return entities_; }
  const TdomASNamedObjectMapNS& notationDecls() const { return notations_; }
  const std::vector<TdomASModelCollectionNS*>& collections() const { return collections_; }

 private:
  // collections() gives out a const reference, so the list template needs friendship to write
  // collections_.
  template <class, class>
  friend class TdomASModelList;
  static bool removeFrom(TdomASNamedObjectMapNS& map, const std::u16string& namespaceURI,
                         const std::u16string& localName);
  // Clearing a map only drops its pointers, so deleting the declarations is a separate job.
  static void freeAll(TdomASNamedObjectMapNS& map);
  TdomASNamedObjectMapNS elements_{this}, entities_{this}, notations_{this};
  std::vector<TdomASModelCollectionNS*> collections_;
};

// A copy would hold models whose collections() do not name it, hence the deleted copy operations.
class TdomASModelCollectionNS {
 public:
  explicit TdomASModelCollectionNS(TdomDocument* ownerDocument) : models_(this, ownerDocument) {}
  // Models keep raw pointers to collections, so the list is emptied before this object disappears.
  ~TdomASModelCollectionNS() { clearModels(); }
  TdomASModelCollectionNS(const TdomASModelCollectionNS&) = delete;
  TdomASModelCollectionNS& operator=(const TdomASModelCollectionNS&) = delete;
  TdomDocument* ownerDocument() const { return models_.owner(); }
  // The checks and messages of the plain collection.
  int addModel(TdomASModelNS* model) {
    // The index is read after the insertion: with two models the new one goes in at 2, the length
    // becomes 3 and the answer is 2.
    models_.insert(length(), model);
    return length() - 1;
  }
  void insertModel(int index, TdomASModelNS* model) { models_.insert(index, model); }
  void removeModel(TdomASModelNS* model) { models_.remove(model); }
  void clearModels() { models_.clear(); }
  int length() const { return models_.length(); }
  TdomASModelNS* item(int index) const { return models_.item(index); }
  TdomASElementDeclNS* getElementDecl(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomASEntityDeclNS* getEntityDecl(const std::u16string& namespaceURI, const std::u16string& localName) const;
  TdomASNotationDeclNS* getNotationDecl(const std::u16string& namespaceURI, const std::u16string& localName) const;

 private:
  TdomASModelList<TdomASModelNS, TdomASModelCollectionNS> models_;
};

}  // namespace xml
