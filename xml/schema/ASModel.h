#pragma once
// The in-memory form of a DTD's declarations: models hold element, entity and notation
// declarations; a document reaches them through its model collection.
#include <memory>
#include <string>
#include <vector>

#include "xml/schema/ASElementContent.h"
#include "xml/schema/ASModelList.h"
#include "xml/schema/ASObjectList.h"
#include "xml/text/TextStart.h"

namespace xml {

class TDomImplementation;
class TdomDocument;
class TdomASModel;
class TdomASModelCollection;

enum TdomASContentType : int { AS_EMPTY_CONTENTTYPE = 1, AS_ANY_CONTENTTYPE = 2, AS_MIXED_CONTENTTYPE = 3,
                               AS_ELEMENT_CONTENTTYPE = 4, AS_UNKNOWN_CONTENTTYPE = 5,
                               // Mixed content whose elements keep their order; no parse makes it and
                               // validation refuses it.
                               AS_STRICT_MIXED_CONTENTTYPE = 6 };
enum TdomASAttrType : int { AS_STRING_DATATYPE = 0, AS_NOTATION_DATATYPE = 1, AS_ID_DATATYPE = 2, AS_IDREF_DATATYPE = 3,
                            AS_IDREFS_DATATYPE = 4, AS_ENTITY_DATATYPE = 5, AS_ENTITIES_DATATYPE = 6,
                            AS_NMTOKEN_DATATYPE = 7, AS_NMTOKENS_DATATYPE = 8 };
enum TdomASDefaultType : int { AS_DEFAULT = 0, AS_FIXED = 1, AS_IMPLIED = 2, AS_REQUIRED = 3 };

// The base of the plain models: the implementation that made it, and the location
// external entities are resolved against.
class TdomCustomASModel {
 public:
  TdomCustomASModel(TDomImplementation* implementation, bool namespaceAware)
      : implementation_(implementation), namespaceAware_(namespaceAware) {}
  virtual ~TdomCustomASModel() = default;
  TdomCustomASModel(const TdomCustomASModel&) = delete;
  TdomCustomASModel& operator=(const TdomCustomASModel&) = delete;
  TDomImplementation* implementation() const { return implementation_; }
  bool isNamespaceAware() const { return namespaceAware_; }
  std::u16string location;

 private:
  TDomImplementation* implementation_;
  bool namespaceAware_;
};

class TdomASObject : public TdomCustomASObject {
 public:
  TdomASObject(TdomASModel* ownerModel, int objectKind, std::u16string name);
  std::u16string name() const override { return name_; }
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
// Match modes: the particle must match, or it may be skipped.
enum TdomASMatchMode : int { AS_MATCH_REQUIRED = 0, AS_MATCH_OPTIONAL = 1 };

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
  // The model it hangs under as a sub-model; none at the top.
  TdomASContentModel* parentModel() const { return parentModel_; }
  void setParentModel(TdomASContentModel* parent) { parentModel_ = parent; }
  TdomASElementDecl* ownerElementDecl() const { return owner_; }
  const TdomASObjectList& subModels() const { return subModels_; }
  TdomASContentModel* subModel(int index) const { return static_cast<TdomASContentModel*>(subModels_.item(index)); }
  // "Content model in use error." for a model that hangs elsewhere already.
  void appendsubModel(TdomASContentModel* cm) { insertsubModel(cm, subModels_.length()); }
  void insertsubModel(TdomASContentModel* cm, int index) { InsertSubModel(this, subModels_, cm, index); }
  // "Node not found error." when cm is not a sub-model.
  void removesubModel(TdomASContentModel* cm) { RemoveSubModel(subModels_, cm); }

  // Matching against the names of an element's child elements from position on; a
  // success moves position past what matched. Two alternatives that take the same child
  // set ambiguous, and the match fails.
  bool matchWithOccurrence(const std::vector<std::u16string>& children, int& position, bool& ambiguous) const;
  bool matchByOperator(const std::vector<std::u16string>& children, int& position, bool& ambiguous, int mode) const;
  bool matchChoice(const std::vector<std::u16string>& children, int& position, bool& ambiguous, int mode) const;
  bool matchSequence(const std::vector<std::u16string>& children, int& position, bool& ambiguous, int mode) const;
  bool matchElement(const std::vector<std::u16string>& children, int& position, bool& ambiguous, int mode) const;

 private:
  int listOperator_;
  bool inUse_ = false;
  TdomASContentModel* parentModel_ = nullptr;
  TdomASElementDecl* owner_;
  TdomASObjectList subModels_{this};
};

// True when the whole list of child names matches the model; ambiguous tells a failure
// by two alternatives taking the same child.
bool MatchContentModel(const TdomASContentModel* model, const std::vector<std::u16string>& children, bool& ambiguous);

class TdomASElementDecl : public TdomASObject {
 public:
  TdomASElementDecl(TdomASModel* model, int contentType, const std::u16string& name);
  ~TdomASElementDecl() override;
  int contentType() const { return content_.contentType(); }
  // Operators a content model may carry: {0, 1, 3} for ANY, MIXED and ELEMENTS, none else.
  bool allowsOperator(int listOperator) const { return content_.allowsOperator(listOperator); }
  TdomASContentModel* createContentModel(int listOperator, const std::u16string& name);
  TdomASContentModel* contentModel() const { return content_.contentModel(); }
  // Returns the previous content model, no longer in use (not freed).
  TdomASContentModel* setContentModel(TdomASContentModel* cm) {
    return content_.setContentModel(cm, customOwnerModel());
  }
  // Frees cm and its sub-models, depth first ("Content model in use error." while in use).
  void freeContentModel(TdomASContentModel*& cm) { content_.freeContentModel(cm); }
  // Frees every attribute declaration and every content model made here.
  void clear();
  // Only a placeholder (content type 5) takes a content type ("No modification allowed error.").
  void setContentType(int type) { content_.setContentType(type); }
  // False and the existing declaration when the name is declared already.
  bool addAttributeDecl(const std::u16string& name, TdomASAttributeDecl*& decl);
  TdomASAttributeDecl* getAttributeDecl(const std::u16string& name) const;
  bool removeAttributeDecl(const std::u16string& name);
  const TdomASNamedObjectMap& attributeDecls() const { return attributes_; }
  TdomASAttributeDecl* attributeDecl(int index) const {
    return static_cast<TdomASAttributeDecl*>(attributes_.item(index));
  }
  const TdomASObjectList& ownedContentModels() const { return content_.owned(); }

 private:
  TdomASNamedObjectMap attributes_;
  TdomASElementContent<TdomASContentModel> content_{this};
};

enum TdomEntityState : int { AS_UNRESOLVED = 0, AS_MALFORMED = 1, AS_WELL_FORMED = 2 };
enum TdomPieceKind : int { AS_TEXT_PIECE = 0, AS_CHARREF_PIECE = 1, AS_ENTITYREF_PIECE = 2 };

class TdomASEntityDecl;

// One piece of an entity value: literal text, a referenced character, or an entity name.
class TdomASEntityModel : public TdomASObject {
 public:
  TdomASEntityModel(TdomASEntityDecl* owner, std::u16string text, int pieceKind);
  const std::u16string& text() const { return text_; }
  int pieceKind() const { return pieceKind_; }
  TdomASEntityDecl* ownerEntityDecl() const { return owner_; }

 private:
  std::u16string text_;
  int pieceKind_;
  TdomASEntityDecl* owner_;
};

class TdomASEntityDecl : public TdomASObject {
 public:
  // External declarations (an identifier or a notation given) keep no literal value and
  // start unresolved; an internal one's value is checked and split at once.
  TdomASEntityDecl(TdomASModel* model, const std::u16string& name, std::u16string literalValue,
                   std::u16string publicId, std::u16string systemId, std::u16string notationName);
  ~TdomASEntityDecl() override;
  bool isExternal() const { return !publicId_.empty() || !systemId_.empty() || !notationName_.empty(); }
  bool isParsed() const { return notationName_.empty(); }
  const std::u16string& literalValue() const { return literalValue_; }
  const std::u16string& publicId() const { return publicId_; }
  const std::u16string& systemId() const { return systemId_; }
  const std::u16string& notationName() const { return notationName_; }
  int entityState() const { return entityState_; }
  // Stores the value, checks that it parses as content (state 2, else 1) and splits it. The
  // check's errors name the file where the literal stands, counted from start there.
  void setValue(const std::u16string& value, const std::u16string& file = {}, const TTextStart& start = {});
  TdomASEntityModel* addPiece(const std::u16string& text, int pieceKind);
  void clearPieces();
  const TdomASObjectList& pieces() const { return pieces_; }
  TdomASEntityModel* piece(int index) const { return static_cast<TdomASEntityModel*>(pieces_.item(index)); }
  // Loads an external parsed entity's text once through the implementation; true when the
  // state is settled.
  bool resolveEntity();

 private:
  void splitValue();
  TdomASObjectList pieces_{this};
  std::u16string notationName_, publicId_, literalValue_, systemId_;
  int entityState_ = AS_UNRESOLVED;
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

class TdomASModel : public TdomCustomASModel {
 public:
  explicit TdomASModel(TDomImplementation* implementation) : TdomCustomASModel(implementation, false) {}
  // Leaves every collection that holds it.
  ~TdomASModel() override;

  // Leaves every collection (last first), then frees the declarations.
  void clearModel();
  // A placeholder (content type 5) takes its type once; a second declaration answers false.
  bool addElementDecl(const std::u16string& name, int contentType, TdomASElementDecl*& decl);
  // The first declaration binds: a second one answers false and the first.
  bool addEntityDecl(const std::u16string& name, const std::u16string& value, const std::u16string& publicId,
                     const std::u16string& systemId, const std::u16string& notationName, TdomASEntityDecl*& decl);
  bool addNotationDecl(const std::u16string& name, const std::u16string& publicId, const std::u16string& systemId,
                       TdomASNotationDecl*& decl);
  TdomASElementDecl* getElementDecl(const std::u16string& name) const {
    return static_cast<TdomASElementDecl*>(elements_.getNamedItem(name));
  }
  TdomASEntityDecl* getEntityDecl(const std::u16string& name) const {
    return static_cast<TdomASEntityDecl*>(entities_.getNamedItem(name));
  }
  TdomASNotationDecl* getNotationDecl(const std::u16string& name) const {
    return static_cast<TdomASNotationDecl*>(notations_.getNamedItem(name));
  }
  TdomASAttributeDecl* findAttributeDecl(const std::u16string& elementName, const std::u16string& attrName) const;
  bool removeElementDecl(const std::u16string& name) { return removeFrom(elements_, name); }
  bool removeEntityDecl(const std::u16string& name) { return removeFrom(entities_, name); }
  bool removeNotationDecl(const std::u16string& name) { return removeFrom(notations_, name); }
  const TdomASNamedObjectMap& elementDecls() const { return elements_; }
  const TdomASNamedObjectMap& entityDecls() const { return entities_; }
  const TdomASNamedObjectMap& notationDecls() const { return notations_; }
  TdomASElementDecl* elementDecl(int index) const { return static_cast<TdomASElementDecl*>(elements_.item(index)); }
  TdomASEntityDecl* entityDecl(int index) const { return static_cast<TdomASEntityDecl*>(entities_.item(index)); }
  TdomASNotationDecl* notationDecl(int index) const {
    return static_cast<TdomASNotationDecl*>(notations_.item(index));
  }
  // The collections that hold this model.
  const std::vector<TdomASModelCollection*>& collections() const { return collections_; }

 private:
  template <class, class>
  friend class TdomASModelList;
  static bool removeFrom(TdomASNamedObjectMap& map, const std::u16string& name);
  static void freeAll(TdomASNamedObjectMap& map);
  TdomASNamedObjectMap elements_{this}, entities_{this}, notations_{this};
  std::vector<TdomASModelCollection*> collections_;
};

// The models a document attaches, without owning them; lookups take the first answer.
class TdomASModelCollection {
 public:
  explicit TdomASModelCollection(TdomDocument* ownerDocument) : models_(this, ownerDocument) {}
  ~TdomASModelCollection() { clearModels(); }
  TdomASModelCollection(const TdomASModelCollection&) = delete;
  TdomASModelCollection& operator=(const TdomASModelCollection&) = delete;

  TdomDocument* ownerDocument() const { return models_.owner(); }
  // Refuses none ("Not supported error."), a model of another implementation ("Wrong DOM
  // implementation error.") and a model held already ("Inuse ASModel error.").
  int addModel(TdomASModel* model) {
    models_.insert(length(), model);
    return length() - 1;
  }
  void insertModel(int index, TdomASModel* model) { models_.insert(index, model); }
  void removeModel(TdomASModel* model) { models_.remove(model); }
  void clearModels() { models_.clear(); }
  int length() const { return models_.length(); }
  // "List index out of bounds (%d)" outside the list.
  TdomASModel* item(int index) const { return models_.item(index); }
  TdomASAttributeDecl* findAttributeDecl(const std::u16string& elementName, const std::u16string& attrName) const;
  TdomASElementDecl* getElementDecl(const std::u16string& name) const;
  TdomASEntityDecl* getEntityDecl(const std::u16string& name) const;
  TdomASNotationDecl* getNotationDecl(const std::u16string& name) const;
  bool getEntityValue(const std::u16string& name, std::u16string& value) const;

  // The checks over the attached models.
  // Reports an error through the owner document's implementation; true means go on.
  bool reportError(int errorType, TdomASObject* relatedObject) const;
  // The full replacement text of a general entity, nested references expanded
  // (EInvalid_Access_Err for a circular, unparsed, external or unusable one, or past the
  // limits; ENot_Found_Err for an undeclared one).
  void getReplacementText(const std::u16string& name, std::u16string& text) const;
  // Normalizes a declaration's default value; errorType 0 when it could.
  void normalizeAttrDefault(const TdomASAttributeDecl* decl, int& errorType, std::u16string& value) const;
  bool refersToCircularReference(const TdomASEntityDecl* decl, bool ignoreUndeclared) const;
  bool refersToExternalEntity(const TdomASEntityDecl* decl, bool ignoreUndeclared) const;
  bool refersToUnparsedEntity(const TdomASEntityDecl* decl, bool ignoreUndeclared) const;
  bool refersToMalformedEntity(const TdomASEntityDecl* decl, bool ignoreUndeclared) const;
  bool refersToLtInReplacementText(const TdomASEntityDecl* decl, bool ignoreUndeclared) const;
  // Selector 0 circular, 1 external, 2 unparsed, 3 malformed, 4 "<" in the replacement text.
  // Each entity's answer is remembered for the walk; past the depth or size limits the
  // answer is true, as for a circular reference.
  bool refersToXyz(const TdomASEntityDecl* decl, bool ignoreUndeclared, int selector,
                   std::vector<std::u16string>& visited) const;
  // Mixed content, unparsed entities' notations and attribute declarations; true when
  // nothing was reported.
  bool validateDeclarations() const;

 private:
  // False when a report asked to stop; ok turns false at any report.
  bool validateAttributes(const TdomASElementDecl* element, bool& ok) const;
  TdomASModelList<TdomASModel, TdomASModelCollection> models_;
};

}  // namespace xml
