/*
 * Builds, searches and frees a DTD's declarations. A TdomASModel makes them through its add
 * methods, keeps them in one map for each kind and deletes them in clearModel; an element
 * declaration in turn frees its attributes and content models, an entity declaration its pieces.
 * An internal entity's value goes through setValue on construction, which test-parses it and
 * splits it into pieces, while an external one waits for resolveEntity to load its text and send
 * it the same way. A collection puts each lookup to its models and takes the first answer.
 */
#include "xml/schema/ASModel.h"

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomExceptions.h"
#include "xml/dom/DomImplementation.h"
#include "xml/dom/DomNameRules.h"
#include "xml/dom/DomOperationParser.h"
#include "xml/schema/ExternalText.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideText.h"

namespace xml {

TdomASObject::TdomASObject(TdomASModel* ownerModel, int objectKind, std::u16string name)
    : TdomCustomASObject(ownerModel, objectKind, false), ownerModel_(ownerModel), name_(std::move(name)) {}

TdomASAttributeDecl::TdomASAttributeDecl(TdomASElementDecl* ownerElementDecl, const std::u16string& name)
    : TdomASObject(ownerElementDecl->ownerModel(), AS_ATTRIBUTE_DECLARATION, name), owner_(ownerElementDecl) {
  // Throws before the declaration reaches the owner's map, so a bad name leaves the owner
  // unchanged.
  CheckXmlName(name);
}

TdomASElementDecl::TdomASElementDecl(TdomASModel* model, int contentType, const std::u16string& name)
    : TdomASObject(model, AS_ELEMENT_DECLARATION, name), attributes_(model) {
  CheckXmlName(name);
  // Goes through the setter so that the operators allowed for the type are set with it. The
  // content starts as a placeholder, so this first call is accepted.
  setContentType(contentType);
}

TdomASElementDecl::~TdomASElementDecl() { clear(); }

TdomASContentModel* TdomASElementDecl::createContentModel(int listOperator, const std::u16string& name) {
  return content_.adopt(new TdomASContentModel(this, listOperator, name));
}

void TdomASElementDecl::clear() {
  content_.clear();
  // The map keeps its length while the objects are deleted by index, and is emptied only
  // afterwards.
  for (int i = 0; i < attributes_.length(); ++i) delete attributes_.item(i);
  attributes_.clear();
}

TdomASContentModel::TdomASContentModel(TdomASElementDecl* ownerElementDecl, int listOperator,
                                       const std::u16string& name)
    : TdomASObject(ownerElementDecl->ownerModel(), AS_CONTENT_MODEL,
                   listOperator == AS_NAME ? name : std::u16string()),
      listOperator_(listOperator), owner_(ownerElementDecl) {
  // createContentModel adopts the model only once this constructor has returned, so a refused
  // operator leaves nothing on the declaration's list.
  if (listOperator < AS_CHOICE || listOperator > AS_SEQUENCE) throw ENot_Supported_Err(u"Not supported error.");
}

bool TdomASElementDecl::addAttributeDecl(const std::u16string& name, TdomASAttributeDecl*& decl) {
  // The lookup also sets decl: to the existing declaration on a false answer, and to null if the
  // constructor below then throws.
  if ((decl = getAttributeDecl(name))) return false;
  decl = new TdomASAttributeDecl(this, name);
  attributes_.setNamedItem(decl);
  return true;
}

TdomASAttributeDecl* TdomASElementDecl::getAttributeDecl(const std::u16string& name) const {
  return static_cast<TdomASAttributeDecl*>(attributes_.getNamedItem(name));
}

bool TdomASElementDecl::removeAttributeDecl(const std::u16string& name) {
  if (!attributes_.getNamedItem(name)) return false;
  delete attributes_.removeNamedItem(name);
  return true;
}

TdomASEntityModel::TdomASEntityModel(TdomASEntityDecl* owner, std::u16string text, int pieceKind)
    : TdomASObject(owner->ownerModel(), AS_ENTITY_MODEL, u""), text_(std::move(text)), pieceKind_(pieceKind),
      owner_(owner) {}

TdomASEntityDecl::TdomASEntityDecl(TdomASModel* model, const std::u16string& name, std::u16string literalValue,
                                   std::u16string publicId, std::u16string systemId, std::u16string notationName)
    : TdomASObject(model, AS_ENTITY_DECLARATION, name), notationName_(std::move(notationName)),
      publicId_(std::move(publicId)), systemId_(std::move(systemId)) {
  CheckXmlName(name);
  if (!isExternal()) setValue(literalValue);
}

TdomASEntityDecl::~TdomASEntityDecl() { clearPieces(); }

TdomASEntityModel* TdomASEntityDecl::addPiece(const std::u16string& text, int pieceKind) {
  auto* piece = new TdomASEntityModel(this, text, pieceKind);
  pieces_.appendASObject(piece);
  return piece;
}

void TdomASEntityDecl::clearPieces() {
  for (TdomCustomASObject* piece : pieces_.items()) delete piece;
  pieces_.clear();
}

void TdomASEntityDecl::setValue(const std::u16string& value, const std::u16string& file, const TTextStart& start) {
  literalValue_ = value;
  // Only a failed parse changes this. An empty value, or one for which there is no parser, counts
  // as well-formed without a check.
  entityState_ = AS_WELL_FORMED;
  TDomImplementation* implementation = ownerModel() ? ownerModel()->implementation() : nullptr;
  TdomOperationParser parser(implementation);
  TdomParserServices* services = value.empty() ? nullptr : parser.get();
  if (services) {
    // The value must parse as content: into an element of a scratch document.
    TdomDocument* scratch = implementation->createDocument(u"dummy", nullptr);
    // A parse error is turned into the state and goes no further, so the scratch document is still
    // freed and the caller must look at entityState.
    try {
      services->parseEntityText(value, scratch->documentElement(), file, start);
    } catch (const XmlException&) {
      entityState_ = AS_MALFORMED;
    }
    implementation->freeDocument(scratch);
  }
  // The old pieces go in either case: a malformed value keeps its literal text but has no pieces.
  clearPieces();
  if (entityState_ == AS_WELL_FORMED) splitValue();
}

// Cuts the value at each "&" and keeps the order: "a&b;c&#65;" gives text "a", entity reference
// "b", text "c" and character "A". An entity reference is stored by name and not expanded here.
void TdomASEntityDecl::splitValue() {
  const std::u16string& value = literalValue_;
  std::u16string run;
  auto flush = [&] {
    if (!run.empty()) addPiece(run, AS_TEXT_PIECE);
    run.clear();
  };
  for (std::size_t i = 0; i < value.size();) {
    if (value[i] != u'&') {
      run += value[i++];
      continue;
    }
    // Text gathered so far must become a piece before the reference does, or the order would be
    // lost; an empty run adds none.
    flush();
    if (i + 1 < value.size() && value[i + 1] != u'#') {
      std::size_t end = value.find(u';', i + 1);
      // Without a ";" the rest of the value is taken as the name: "&ab" gives "ab" and ends the
      // loop. An unchecked value can get here in that form.
      std::size_t stop = end == std::u16string::npos ? value.size() : end;
      addPiece(value.substr(i + 1, stop - i - 1), AS_ENTITYREF_PIECE);
      i = stop == value.size() ? stop : stop + 1;
      continue;
    }
    if (i + 1 >= value.size()) {  // a lone "&" at the end
      ++i;
      continue;
    }
    // "&#" and a decimal or "&#x" and a hexadecimal number.
    std::size_t j = i + 2;
    // Only a lower-case "x" marks a hexadecimal number, as in XML, though its digits may be in
    // either case.
    bool hex = j < value.size() && value[j] == u'x';
    if (hex) ++j;
    std::uint32_t code = 0;
    std::size_t digits = 0;
    bool tooBig = false;
    for (; j < value.size(); ++j, ++digits) {
      char16_t u = value[j];
      int digit = u >= u'0' && u <= u'9' ? u - u'0'
                  : hex && u >= u'a' && u <= u'f' ? u - u'a' + 10
                  : hex && u >= u'A' && u <= u'F' ? u - u'A' + 10
                                                  : -1;
      if (digit < 0) break;
      code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
      // Pinning the code just above the Unicode range keeps the next step within 32 bits (0x110000
      // * 16 + 15 fits). Without it a long row of digits could wrap round to a valid character;
      // tooBig remembers the overflow.
      if (code > 0x10FFFF) tooBig = true, code = 0x110000;
    }
    // Needs at least one digit and the closing ";". "&#x41;" gives 4, then 4 * 16 + 1 = 65, "A";
    // "&#;" has no digit and leaves "#;" as text.
    if (digits > 0 && j < value.size() && value[j] == u';' && !tooBig) {
      std::u16string character;
      AppendCodePoint(character, static_cast<std::int32_t>(code));
      addPiece(character, AS_CHARREF_PIECE);
      i = j + 1;
    } else {
      ++i;  // the "&" is dropped, what follows is text
    }
  }
  flush();
}

bool TdomASEntityDecl::resolveEntity() {
  // True means settled, not usable: a malformed entity answers true as well.
  if (entityState_ != AS_UNRESOLVED) return true;
  if (!isExternal() || !isParsed()) return false;
  TDomImplementation* implementation = ownerModel() ? ownerModel()->implementation() : nullptr;
  std::u16string text;
  TExternalTextResult result = TExternalTextResult::notFound;
  try {
    result = ReadExternalText(implementation, ownerModel()->location, publicId_, systemId_, text);
  } catch (const XmlException&) {
    // A reader that throws settles the state for good, so later calls do not read again. A result
    // other than ok leaves the entity unresolved, and the next call tries once more.
    entityState_ = AS_MALFORMED;
    return true;
  }
  if (result != TExternalTextResult::ok) return false;
  setValue(text);
  return true;
}

TdomASNotationDecl::TdomASNotationDecl(TdomASModel* model, const std::u16string& name, std::u16string publicId,
                                       std::u16string systemId)
    : TdomASObject(model, AS_NOTATION_DECLARATION, name), publicId_(std::move(publicId)),
      systemId_(std::move(systemId)) {
  CheckXmlName(name);
  // Tests the members because the parameters were moved from in the initializer list.
  if (!IsXmlPubidChars(publicId_) || !IsXmlSystemChars(systemId_))
    throw EInvalid_Character_Err(u"Invalid character error.");
}

TdomASModel::~TdomASModel() { clearModel(); }

void TdomASModel::freeAll(TdomASNamedObjectMap& map) {
  for (int i = 0; i < map.length(); ++i) delete map.item(i);
  map.clear();
}

// The declaration is deleted, so pointers to it handed out earlier must not be used after a true
// answer.
bool TdomASModel::removeFrom(TdomASNamedObjectMap& map, const std::u16string& name) {
  if (!map.getNamedItem(name)) return false;
  delete map.removeNamedItem(name);
  return true;
}

// Leaves the collections first, so that none can look up a declaration being freed. The loop ends
// only because removeModel also takes the collection off collections_. Afterwards the model is
// empty but can be filled again.
void TdomASModel::clearModel() {
  while (!collections_.empty()) collections_.back()->removeModel(this);
  freeAll(elements_);
  freeAll(entities_);
  freeAll(notations_);
}

bool TdomASModel::addElementDecl(const std::u16string& name, int contentType, TdomASElementDecl*& decl) {
  if ((decl = getElementDecl(name))) {
    // A placeholder lets attributes be declared before their element: it is made with type 5, and
    // a later call with type 4, say, fills in the same object, keeping its attributes and any
    // pointers to it.
    if (decl->contentType() != AS_UNKNOWN_CONTENTTYPE) return false;
    decl->setContentType(contentType);
    return true;
  }
  decl = new TdomASElementDecl(this, contentType, name);
  elements_.setNamedItem(decl);
  return true;
}

bool TdomASModel::addEntityDecl(const std::u16string& name, const std::u16string& value,
                                const std::u16string& publicId, const std::u16string& systemId,
                                const std::u16string& notationName, TdomASEntityDecl*& decl) {
  if ((decl = getEntityDecl(name))) return false;
  // The constructor may throw on a bad name; the map is then untouched and decl is null.
  decl = new TdomASEntityDecl(this, name, value, publicId, systemId, notationName);
  entities_.setNamedItem(decl);
  return true;
}

bool TdomASModel::addNotationDecl(const std::u16string& name, const std::u16string& publicId,
                                  const std::u16string& systemId, TdomASNotationDecl*& decl) {
  if ((decl = getNotationDecl(name))) return false;
  decl = new TdomASNotationDecl(this, name, publicId, systemId);
  notations_.setNamedItem(decl);
  return true;
}

TdomASAttributeDecl* TdomASModel::findAttributeDecl(const std::u16string& elementName,
                                                    const std::u16string& attrName) const {
  TdomASElementDecl* element = getElementDecl(elementName);
  // Null covers both an undeclared element and an undeclared attribute.
  return element ? element->getAttributeDecl(attrName) : nullptr;
}

TDomImplementation* DocumentImplementation(const TdomDocument* document) { return document->domImplementation(); }

TdomASAttributeDecl* TdomASModelCollection::findAttributeDecl(const std::u16string& elementName,
                                                              const std::u16string& attrName) const {
  // The search goes on past a model that declares the element but lacks the attribute, so
  // attributes of one element may come from several models.
  return models_.first([&](TdomASModel* model) { return model->findAttributeDecl(elementName, attrName); });
}

TdomASElementDecl* TdomASModelCollection::getElementDecl(const std::u16string& name) const {
  return models_.first([&](TdomASModel* model) { return model->getElementDecl(name); });
}

TdomASEntityDecl* TdomASModelCollection::getEntityDecl(const std::u16string& name) const {
  return models_.first([&](TdomASModel* model) { return model->getEntityDecl(name); });
}

TdomASNotationDecl* TdomASModelCollection::getNotationDecl(const std::u16string& name) const {
  return models_.first([&](TdomASModel* model) { return model->getNotationDecl(name); });
}

bool TdomASModelCollection::getEntityValue(const std::u16string& name, std::u16string& value) const {
  TdomASEntityDecl* decl = getEntityDecl(name);
  // An external entity not yet loaded gives true with an empty value, so the result, not the text,
  // tells whether the name is declared.
  value = decl ? decl->literalValue() : std::u16string();
  return decl != nullptr;
}

}  // namespace xml
