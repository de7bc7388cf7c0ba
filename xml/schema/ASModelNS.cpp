/*
 * Builds, looks up and frees the namespace-aware declarations of a model: elements with their
 * attributes and content models, entities and notations. Names are checked in the constructors, so
 * a declaration with a bad name never reaches a map. A model keeps its declarations in maps
 * searched by namespace URI and local name, and because the maps do not free their items, the
 * removing and clearing methods and the destructors here do. A collection holds no declarations
 * itself; it asks its attached models in order. A model must therefore leave its collections
 * before its declarations are freed.
 */
#include "xml/schema/ASModelNS.h"

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideText.h"

namespace xml {

namespace {
// The base constructor accepts a wholly empty name, which content models need. The declaration
// constructors call this to refuse it for themselves.
void CheckLocalName(const std::u16string& localName) {
  if (localName.empty()) throw EInvalid_Character_Err(u"Invalid character error.");
}
}  // namespace

// The order of the checks decides which error is thrown: a bad local name gives
// EInvalid_Character_Err before any prefix or namespace is looked at.
TdomASObjectNS::TdomASObjectNS(TdomASModelNS* ownerModel, int objectKind, const std::u16string& localName,
                               const std::u16string& prefix, const std::u16string& namespaceURI)
    : TdomCustomASObject(ownerModel, objectKind, true), ownerModel_(ownerModel), localName_(localName),
      namespaceURI_(namespaceURI), prefix_(prefix) {
  // Content models have no name and pass three empty strings, so this case skips the name rules.
  if (localName.empty() && prefix.empty() && namespaceURI.empty()) return;
  if (!IsXmlNCName(localName)) throw EInvalid_Character_Err(u"Invalid character error.");
  // A prefix needs a namespace: prefix "a" with an empty URI is refused, while an empty prefix
  // with a URI passes.
  if (!prefix.empty() && (namespaceURI.empty() || !IsXmlNCName(prefix))) throw ENamespace_Err(u"Namespace error.");
  // xmlns is reserved both as a prefix and as a whole unprefixed name, so either use must come
  // with its own namespace.
  if ((prefix == u"xmlns" || localName == u"xmlns") && namespaceURI != kXmlnsNamespace)
    throw ENamespace_Err(u"Namespace error.");
  if (prefix == u"xml" && namespaceURI != kXmlNamespace) throw ENamespace_Err(u"Namespace error.");
}

TdomASContentModelNS::TdomASContentModelNS(TdomASElementDeclNS* owner, int listOperator)
    : TdomASObjectNS(owner->ownerModel(), AS_CONTENT_MODEL, u"", u"", u""), listOperator_(listOperator),
      owner_(owner) {
  // Operators run from 0 to AS_SEQUENCE. Throwing here means the object never comes into being.
  if (listOperator < 0 || listOperator > AS_SEQUENCE) throw ENot_Supported_Err(u"Not supported error.");
}

// With operator 0 a limit may be only 0 or 1; with another operator any value from 0 up passes. So
// 2 throws for operator 0 and is accepted for operator 1.
void TdomASContentModelNS::checkOccurs(int value, int listOperator) {
  if (value < 0 || (value >= 2 && listOperator == 0)) throw ENot_Supported_Err(u"Not supported error.");
}

void TdomASContentModelNS::setMinOccurs(int value) {
  // Checked before the store, so a refused value leaves the old limit in place.
  checkOccurs(value, listOperator_);
  minOccurs_ = value;
}

void TdomASContentModelNS::setMaxOccurs(int value) {
  checkOccurs(value, listOperator_);
  maxOccurs_ = value;
}

TdomASAttributeDeclNS::TdomASAttributeDeclNS(TdomASElementDeclNS* owner, const std::u16string& localName,
                                             const std::u16string& prefix, const std::u16string& namespaceURI)
    : TdomASObjectNS(owner->ownerModel(), AS_ATTRIBUTE_DECLARATION, localName, prefix, namespaceURI), owner_(owner) {
  CheckLocalName(localName);
}

TdomASElementDeclNS::TdomASElementDeclNS(TdomASModelNS* model, int contentType, const std::u16string& localName,
                                         const std::u16string& prefix, const std::u16string& namespaceURI)
    : TdomASObjectNS(model, AS_ELEMENT_DECLARATION, localName, prefix, namespaceURI), attributes_(model) {
  CheckLocalName(localName);
  setContentType(contentType);
}

TdomASElementDeclNS::~TdomASElementDeclNS() {
  // The map only refers to the attribute declarations; the element owns them and must free them
  // here.
  for (int i = 0; i < attributes_.length(); ++i) delete attributes_.item(i);
}

TdomASContentModelNS* TdomASElementDeclNS::createContentModel(int listOperator) {
  // A refused listOperator throws while the argument is being built, before adopt is called, so
  // content_ is left as it was.
  return content_.adopt(new TdomASContentModelNS(this, listOperator));
}

// Returns false and sets decl to the existing declaration if there is one. The prefix plays no
// part in the lookup, so the same URI and local name under another prefix is a duplicate, and the
// first prefix stays.
bool TdomASElementDeclNS::addAttributeDecl(const std::u16string& namespaceURI, const std::u16string& prefix,
                                           const std::u16string& localName, TdomASAttributeDeclNS*& decl) {
  if ((decl = getAttributeDecl(namespaceURI, localName))) return false;
  // If the constructor throws, decl is still null from the lookup above and the map is unchanged.
  decl = new TdomASAttributeDeclNS(this, localName, prefix, namespaceURI);
  attributes_.setNamedItemNS(decl);
  return true;
}

TdomASAttributeDeclNS* TdomASElementDeclNS::getAttributeDecl(const std::u16string& namespaceURI,
                                                             const std::u16string& localName) const {
  // The cast relies on attributes_ holding nothing but TdomASAttributeDeclNS objects, the kind
  // addAttributeDecl puts in.
  return static_cast<TdomASAttributeDeclNS*>(attributes_.getNamedItemNS(namespaceURI, localName));
}

bool TdomASElementDeclNS::removeAttributeDecl(const std::u16string& namespaceURI, const std::u16string& localName) {
  if (!getAttributeDecl(namespaceURI, localName)) return false;
  // Taking the item out of the map does not free it, so it is deleted here; pointers handed out
  // earlier become invalid.
  delete attributes_.removeNamedItemNS(namespaceURI, localName);
  return true;
}

TdomASEntityDeclNS::TdomASEntityDeclNS(TdomASModelNS* model, const std::u16string& localName,
                                       const std::u16string& prefix, const std::u16string& namespaceURI,
                                       const std::u16string& value, std::u16string publicId, std::u16string systemId,
                                       std::u16string notationName)
    : TdomASObjectNS(model, AS_ENTITY_DECLARATION, localName, prefix, namespaceURI),
      notationName_(std::move(notationName)), publicId_(std::move(publicId)), systemId_(std::move(systemId)) {
  CheckLocalName(localName);
  // Only an internal entity without a notation keeps value and starts as well-formed. For the
  // others value is dropped and the state keeps its initial setting. The members are tested
  // because the notationName parameter has already been moved from.
  if (!isExternal() && notationName_.empty()) {
    literalValue_ = value;
    entityState_ = AS_WELL_FORMED;
  }
}

TdomASNotationDeclNS::TdomASNotationDeclNS(TdomASModelNS* model, const std::u16string& localName,
                                           const std::u16string& prefix, const std::u16string& namespaceURI,
                                           std::u16string publicId, std::u16string systemId)
    : TdomASObjectNS(model, AS_NOTATION_DECLARATION, localName, prefix, namespaceURI),
      publicId_(std::move(publicId)), systemId_(std::move(systemId)) {
  CheckLocalName(localName);
  // Tests the members, since the parameters were emptied by the moves above.
  if (!IsXmlPubidChars(publicId_) || !IsXmlSystemChars(systemId_))
    throw EInvalid_Character_Err(u"Invalid character error.");
}

TdomASModelNS::TdomASModelNS(TDomImplementation* implementation) : TdomCustomASModel(implementation, true) {}

TdomASModelNS::~TdomASModelNS() { clearModel(); }

// Frees the declarations while the map can still list them; clearing the map first would lose the
// only pointers to them.
void TdomASModelNS::freeAll(TdomASNamedObjectMapNS& map) {
  for (int i = 0; i < map.length(); ++i) delete map.item(i);
  map.clear();
}

// Shared by the three remove methods. Returns false when nothing has that name; otherwise the
// declaration is destroyed, not just detached.
bool TdomASModelNS::removeFrom(TdomASNamedObjectMapNS& map, const std::u16string& namespaceURI,
                               const std::u16string& localName) {
  if (!map.getNamedItemNS(namespaceURI, localName)) return false;
  delete map.removeNamedItemNS(namespaceURI, localName);
  return true;
}

// Detaches the model first, so no collection can find a declaration that is being freed. The loop
// relies on removeModel taking the collection out of collections_, as TdomASModelList::remove
// does; without that it would not end.
void TdomASModelNS::clearModel() {
  while (!collections_.empty()) collections_.back()->removeModel(this);
  // Deleting an element also frees its attribute declarations, through the element's destructor.
  freeAll(elements_);
  freeAll(entities_);
  freeAll(notations_);
}

TdomASElementDeclNS* TdomASModelNS::getElementDecl(const std::u16string& namespaceURI,
                                                   const std::u16string& localName) const {
  // The cast holds as long as elements_ is filled with element declarations alone, as
  // addElementDecl does; the entity and notation lookups depend on the same rule for their maps.
  return static_cast<TdomASElementDeclNS*>(elements_.getNamedItemNS(namespaceURI, localName));
}

TdomASEntityDeclNS* TdomASModelNS::getEntityDecl(const std::u16string& namespaceURI,
                                                 const std::u16string& localName) const {
  return static_cast<TdomASEntityDeclNS*>(entities_.getNamedItemNS(namespaceURI, localName));
}

TdomASNotationDeclNS* TdomASModelNS::getNotationDecl(const std::u16string& namespaceURI,
                                                     const std::u16string& localName) const {
  return static_cast<TdomASNotationDeclNS*>(notations_.getNamedItemNS(namespaceURI, localName));
}

bool TdomASModelNS::removeElementDecl(const std::u16string& namespaceURI, const std::u16string& localName) {
  return removeFrom(elements_, namespaceURI, localName);
}

bool TdomASModelNS::removeEntityDecl(const std::u16string& namespaceURI, const std::u16string& localName) {
  return removeFrom(entities_, namespaceURI, localName);
}

bool TdomASModelNS::removeNotationDecl(const std::u16string& namespaceURI, const std::u16string& localName) {
  return removeFrom(notations_, namespaceURI, localName);
}

// Looks for duplicates in this model only. Another model in the same collection may declare the
// same name, and the collection's lookup then settles which one counts.
bool TdomASModelNS::addElementDecl(const std::u16string& namespaceURI, const std::u16string& prefix,
                                   const std::u16string& localName, int contentType, TdomASElementDeclNS*& decl) {
  if ((decl = getElementDecl(namespaceURI, localName))) return false;
  decl = new TdomASElementDeclNS(this, contentType, localName, prefix, namespaceURI);
  elements_.setNamedItemNS(decl);
  return true;
}

bool TdomASModelNS::addEntityDecl(const std::u16string& namespaceURI, const std::u16string& prefix,
                                  const std::u16string& localName, const std::u16string& value,
                                  const std::u16string& publicId, const std::u16string& systemId,
                                  const std::u16string& notationName, TdomASEntityDeclNS*& decl) {
  // An existing entity is handed back untouched: the value, identifiers and notation name passed
  // in are ignored.
  if ((decl = getEntityDecl(namespaceURI, localName))) return false;
  decl = new TdomASEntityDeclNS(this, localName, prefix, namespaceURI, value, publicId, systemId, notationName);
  entities_.setNamedItemNS(decl);
  return true;
}

bool TdomASModelNS::addNotationDecl(const std::u16string& namespaceURI, const std::u16string& prefix,
                                    const std::u16string& localName, const std::u16string& publicId,
                                    const std::u16string& systemId, TdomASNotationDeclNS*& decl) {
  if ((decl = getNotationDecl(namespaceURI, localName))) return false;
  decl = new TdomASNotationDeclNS(this, localName, prefix, namespaceURI, publicId, systemId);
  notations_.setNamedItemNS(decl);
  return true;
}

TdomASElementDeclNS* TdomASModelCollectionNS::getElementDecl(const std::u16string& namespaceURI,
                                                             const std::u16string& localName) const {
  // The first model with a match wins and null means none has one. If two attached models declare
  // the same element, the one earlier in the list hides the other.
  return models_.first([&](TdomASModelNS* model) { return model->getElementDecl(namespaceURI, localName); });
}

TdomASEntityDeclNS* TdomASModelCollectionNS::getEntityDecl(const std::u16string& namespaceURI,
                                                           const std::u16string& localName) const {
  return models_.first([&](TdomASModelNS* model) { return model->getEntityDecl(namespaceURI, localName); });
}

TdomASNotationDeclNS* TdomASModelCollectionNS::getNotationDecl(const std::u16string& namespaceURI,
                                                               const std::u16string& localName) const {
  // Follows the same model order as the element and entity lookups, so inserting a model at a
  // lower index can change which notation is found.
  return models_.first([&](TdomASModelNS* model) { return model->getNotationDecl(namespaceURI, localName); });
}

}  // namespace xml
