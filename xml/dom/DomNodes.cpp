/*
 * Implements the nodes of a document tree, from character data, attributes and elements to entity
 * references, fragments and XPath namespace nodes. Constructors check the names they are given,
 * except those taking a TdomCheckedName, and changes to data and attributes are reported to the
 * document that notifiedDocument returns. An attribute keeps its literal text, and value()
 * resolves it with the document's declarations, which validation consults too. Base URI, language
 * and namespace lookups climb from a node towards the root until one answers. validate() enters ID
 * values in the document, so validateIdRefs() belongs after it has run over the whole tree.
 */
#include "xml/dom/DomNodes.h"

#include <algorithm>

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomEntityResolver.h"
#include "xml/dom/DomImplementation.h"
#include "xml/dom/DomNameRules.h"
#include "xml/text/CharRules.h"
#include "xml/text/UriAnalyzer.h"

namespace xml {

namespace {

// The types allowed below an element, entity, entity reference or fragment, one bit each at the
// position of the type's number. Attributes are not among them, because they live in an element's
// attribute map and not among its children.
constexpr std::uint16_t kContentTypes =
    1u << ntElement_Node | 1u << ntText_Node | 1u << ntCDATA_Section_Node | 1u << ntEntity_Reference_Node |
    1u << ntProcessing_Instruction_Node | 1u << ntComment_Node | 1u << ntDocument_Fragment_Node;

// The climb ends at a node without a parent, which answers with the empty string.
std::u16string ParentBaseURI(const TdomNode* node) {
  return node->parentNode() ? node->parentNode()->baseURI() : std::u16string();
}

std::u16string ParentLanguage(const TdomNode* node) {
  return node->parentNode() ? node->parentNode()->language() : std::u16string();
}

// The node goes because its document frees all its nodes: whatever it links to goes too,
// so no link needs undoing.
bool BeingFreedWithDocument(const TdomNode* node) {
  TdomDocument* document = node->ownerDocument();
  return document && document->isBeingFreed();
}

// A node keeps only a pointer to its name, so the string must outlive the node. It comes from the
// document's table, or from the shared table for a node made without a document.
const std::u16string* InternName(TdomDocument* document, const std::u16string& name) {
  return document ? document->internName(name) : TdomNameTable::internShared(name);
}

// The xml:base or xml:lang attribute of an element, by namespace when it is namespace-aware.
TdomAttr* XmlAttribute(const TdomElement* element, const std::u16string& localName) {
  // Without namespaces the attribute is known only by its name as written, so "base" is looked up
  // as "xml:base".
  return element->isNamespaceAware() ? element->getAttributeNodeNS(kXmlNamespace, localName)
                                     : element->getAttributeNode(u"xml:" + localName);
}

}  // namespace

// Character data.

void TdomCharacterData::checkWritable() const {
  if (GetIsReadonly()) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
}

void TdomCharacterData::setData(const std::u16string& value) {
  setNodeValue(value);
  if (TdomDocument* document = notifiedDocument()) document->characterDataModified(this);
}

std::u16string TdomCharacterData::substringData(int offset, int count) const {
  // An offset equal to the length is allowed and gives an empty string. A count reaching past the
  // end is cut short by substr.
  if (offset < 0 || offset > dataLength() || count < 0) throw EIndex_Size_Err(u"Index size error.");
  return nodeValue_.str().substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

void TdomCharacterData::appendData(const std::u16string& text) {
  checkWritable();
  // In place: text nodes grown piece by piece stay linear.
  appendValue(text);
  if (TdomDocument* document = notifiedDocument()) document->characterDataModified(this);
}

void TdomCharacterData::replaceData(int offset, int count, const std::u16string& text) {
  checkWritable();
  if (offset < 0 || offset > dataLength() || count < 0) throw EIndex_Size_Err(u"Index size error.");
  std::size_t from = static_cast<std::size_t>(offset);
  const std::u16string value = nodeValue_.str();
  // A count past the end means up to the end: in a text of 5 units, offset 3 and count 10 cut 2.
  // The subtraction cannot wrap, because offset was checked against the length above.
  std::size_t cut = std::min(static_cast<std::size_t>(count), value.size() - from);
  // The new value is built whole and set once, so the document hears of one change and not of a
  // removal and an insertion.
  setData(value.substr(0, from) + text + value.substr(from + cut));
}

std::u16string TdomCharacterData::baseURI() const { return ParentBaseURI(this); }
std::u16string TdomCharacterData::language() const { return ParentLanguage(this); }

TdomText* TdomText::splitText(int offset) {
  checkWritable();
  // Splitting at 0 or at the length is allowed; one of the two nodes is then empty.
  if (offset < 0 || offset > dataLength()) throw EIndex_Size_Err(u"Index size error.");
  TdomDocument* document = ownerDocument();
  const std::u16string value = nodeValue_.str();
  const std::u16string rest = value.substr(static_cast<std::size_t>(offset));
  // The tail is of the same kind as this node, and is made before this node is shortened, so that
  // no text is lost if making it throws.
  TdomText* tail = nodeType() == ntCDATA_Section_Node ? document->createCDATASection(rest)
                                                      : document->createTextNode(rest);
  // Splitting "hello" at 2 leaves "he" here and puts "llo" in the tail.
  setData(value.substr(0, static_cast<std::size_t>(offset)));
  // Without a parent the tail joins no tree and is reached only through the returned pointer.
  if (TdomNode* parent = parentNode()) parent->insertBefore(tail, nextSibling());
  return tail;
}

bool TdomText::isWhitespaceInElementContent() const {
  // An empty text passes this loop and is judged by its parent alone.
  for (char16_t u : nodeValue_.str())
    if (!IsXmlWhiteSpace(u)) return false;
  // Text inside entity references counts as content of the nearest node around them that is not a
  // reference itself.
  TdomNode* node = parentNode();
  while (node && node->nodeType() == ntEntity_Reference_Node) node = node->parentNode();
  if (!node || node->nodeType() != ntElement_Node) return false;
  TdomDocument* document = ownerDocument();
  if (!document) return false;
  // The element must be declared with element content. Without a declaration the white space may
  // matter, so the answer is false.
  TdomASElementDecl* decl = document->asModels()->getElementDecl(node->nodeName());
  return decl && decl->contentType() == AS_ELEMENT_CONTENTTYPE;
}

// Returns a reference to one lasting string, so that callers can bind a reference either to the
// names of a node or to this one without a copy.
const std::u16string& TdomNameParts::empty() {
  static const std::u16string none;
  return none;
}

// Attributes.

TdomAttr::TdomAttr(TdomDocument* owner, const std::u16string& namespaceURI, const std::u16string& name,
                   bool namespaceAware)
    : TdomNode(owner) {
  // The prefix and local name are split off into names_, which a node without namespaces never
  // allocates here. Throwing on a bad name leaves nothing behind, since names_ owns its memory.
  if (namespaceAware) {
    names_ = std::make_unique<TdomNameParts>();
    CheckQualifiedName(namespaceURI, name, names_->prefix, names_->localName);
    names_->namespaceURI = namespaceURI;
    setNamespaceAware(true);
  } else {
    CheckXmlName(name);
  }
  name_ = InternName(owner, name);
  setDeclarationKind();
}

// The name counts as checked already, so it is only interned, and names_ stays unset. The value is
// handed to the base constructor, so no change is reported.
TdomAttr::TdomAttr(TdomDocument* owner, TdomCheckedName name, const std::u16string& value)
    : TdomNode(owner, value), name_(InternName(owner, name.name)) {
  setDeclarationKind();
}

// Marks namespace declarations once, so that lookups need not compare names: "xmlns" is kind 0 and
// "xmlns:a" is kind 1. A name such as "xmlnsa" has no colon at position 5 and keeps the initial
// kind.
void TdomAttr::setDeclarationKind() {
  const std::u16string& name = *name_;
  if (name.size() < 5 || name.compare(0, 5, u"xmlns") != 0) return;
  if (name.size() == 5) declarationKind_ = 0;
  else if (name[5] == u':' && IsXmlNCName(std::u16string_view(name).substr(6))) declarationKind_ = 1;
}

TdomAttr::~TdomAttr() {
  // An attribute deleted on its own must leave its map, which would otherwise point to freed
  // memory. When the document frees everything the map goes too and may already be gone, so it is
  // not touched.
  if (!ownerMap_ || BeingFreedWithDocument(this)) return;
  ownerMap_->internalRemove(this);
}

TdomElement* TdomAttr::ownerElement() const {
  // A map can belong to a node that is not an element; the attribute then has no owner element.
  if (!ownerMap_ || !ownerMap_->ownerNode() || ownerMap_->ownerNode()->nodeType() != ntElement_Node) return nullptr;
  return static_cast<TdomElement*>(ownerMap_->ownerNode());
}

TdomNode* TdomAttr::treeParent() const { return ownerElement(); }

std::u16string TdomAttr::baseURI() const {
  TdomElement* element = ownerElement();
  if (!element) return {};
  const std::u16string& namespaceURI = names_ ? names_->namespaceURI : TdomNameParts::empty();
  bool isBase = (namespaceURI == kXmlNamespace && names_->localName == u"base") ||
                (namespaceURI.empty() && *name_ == u"xml:base");
  // The xml:base attribute itself is relative to the base of the element's parent. Asking the
  // element would never end, because TdomElement::baseURI resolves this attribute's value against
  // this method's result.
  if (isBase) return element->parentNode() ? element->parentNode()->baseURI() : std::u16string();
  return element->baseURI();
}

std::u16string TdomAttr::language() const { return ownerElement() ? ownerElement()->language() : std::u16string(); }

std::u16string TdomAttr::lookupNamespaceURI(const std::u16string& prefix) const {
  return ownerElement() ? ownerElement()->lookupNamespaceURI(prefix) : TdomNode::lookupNamespaceURI(prefix);
}

void TdomAttr::setNodeValue(const std::u16string& value) {
  TdomNode::setNodeValue(value);
  // This reaches the document only when the attribute sits on an element. setAttribute relies on
  // that to give a new attribute its value before adding it, without a report of a modification.
  notifyModified();
}

void TdomAttr::notifyModified() {
  if (TdomElement* element = ownerElement()) element->notifyAttrModified(this, AC_MODIFICATION);
}

void TdomAttr::setPrefix(const std::u16string& value) {
  if (!IsXmlName(value)) throw EInvalid_Character_Err(u"Invalid character error.");
  TdomNode::setPrefix(value);
  const std::u16string& namespaceURI = names_ ? names_->namespaceURI : TdomNameParts::empty();
  CheckPrefix(namespaceURI, value);
  // The prefix xmlns is reserved for the namespace of declarations, and the default declaration,
  // named plain "xmlns", can take no prefix at all.
  if (value == u"xmlns" && namespaceURI != kXmlnsNamespace) throw ENamespace_Err(u"Namespace error.");
  if (*name_ == u"xmlns") throw ENamespace_Err(u"Namespace error.");
  if (!names_) names_ = std::make_unique<TdomNameParts>();
  names_->prefix = value;
  name_ = InternName(ownerDocument(), value + u":" + names_->localName);
  // The attribute stays in its map under a new name, so the map has to be told.
  if (ownerMap_) ownerMap_->nameChanged();
}

void TdomAttr::resolveLiteralValue(const std::u16string& literal, std::u16string& text) const {
  TdomDocument* document = ownerDocument();
  ResolveAttributeLiteral(document ? document->asModels() : nullptr, literal, text, 0);
}

// Looked up by the names of the element and the attribute as written, prefixes included. Null for
// an attribute without an element or a document, which callers treat like an undeclared one.
TdomASAttributeDecl* TdomAttr::declarationType() const {
  TdomDocument* document = ownerDocument();
  TdomElement* element = ownerElement();
  if (!document || !element) return nullptr;
  return document->asModels()->findAttributeDecl(element->nodeName(), *name_);
}

void TdomAttr::value(std::u16string& text) const {
  resolveLiteralValue(nodeValue_.str(), text);
  // White space is normalized only for a declared type other than string. An undeclared attribute
  // keeps its resolved text as it is.
  TdomASAttributeDecl* decl = declarationType();
  if (decl && decl->attrType != AS_STRING_DATATYPE) text = NormalizeWhiteSpace(text);
}

// Elements.

TdomElement::TdomElement(TdomDocument* owner, const std::u16string& namespaceURI, const std::u16string& tagName,
                         bool namespaceAware)
    : TdomNode(owner) {
  // Names are split and checked before the element is marked namespace-aware. The mark must be set
  // before the attribute store is first made, because the store's map takes it over at that
  // moment.
  if (namespaceAware) {
    names_ = std::make_unique<TdomNameParts>();
    CheckQualifiedName(namespaceURI, tagName, names_->prefix, names_->localName);
    names_->namespaceURI = namespaceURI;
    setNamespaceAware(true);
  } else {
    CheckXmlName(tagName);
  }
  tagName_ = InternName(owner, tagName);
  setAllowedChildTypes(kContentTypes);
}

TdomElement::TdomElement(TdomDocument* owner, TdomCheckedName tagName)
    : TdomNode(owner), tagName_(InternName(owner, tagName.name)) {
  setAllowedChildTypes(kContentTypes);
}

TdomElement::AttributeStore::AttributeStore(TdomElement* element)
    : map(element, element->isNamespaceAware(), 1u << ntAttribute_Node, &list) {}

// Made at the first need, so that an element without attributes costs no map or list. A const
// method may be the first to need it, hence the cast.
TdomElement::AttributeStore& TdomElement::attributeStore() const {
  if (!attributes_) {
    auto* self = const_cast<TdomElement*>(this);
    TdomDocument* document = ownerDocument();
    // The store comes from the same kind of memory as the element, pool or heap, and the
    // destructor repeats this inPool() test to give it back to the right one.
    void* memory = inPool() ? document->nodePool().allocate(sizeof(AttributeStore)) : ::operator new(sizeof(AttributeStore));
    attributes_ = new (memory) AttributeStore(self);
  }
  return *attributes_;
}

// Lets callers loop over the attributes without making a store for an element that has none.
const std::vector<TCustomOwnedNode*>& TdomElement::attributeList() const {
  static const std::vector<TCustomOwnedNode*> none;
  return attributes_ ? attributes_->list : none;
}

TdomElement::~TdomElement() {
  if (!attributes_) return;
  // The attributes are the document's own: when it frees all its nodes they go in its turn.
  if (!BeingFreedWithDocument(this)) freeAttributes();
  // The store was built by placement new, so its destructor is run by hand before the memory goes
  // back. The size given to the pool must be the one it was allocated with, since it selects the
  // list of free cells.
  attributes_->~AttributeStore();
  if (inPool())
    ownerDocument()->nodePool().release(attributes_, sizeof(AttributeStore));
  else
    ::operator delete(attributes_);
}

void TdomElement::freeAttributes() {
  if (!attributes_) return;
  // Each attribute is taken out of the map before it is deleted, which also shortens the list and
  // so ends the loop. Going from the back spares moving the remaining entries.
  while (!attributes_->list.empty()) {
    auto* attribute = static_cast<TdomAttr*>(attributes_->list.back());
    attributes_->map.internalRemove(attribute);
    delete attribute;
  }
}

void TdomElement::Clear() {
  if (GetIsReadonly()) RaiseException(TOwnedNodeError::noModificationAllowed);
  // Attributes are not children, so the base Clear is not relied on for them.
  freeAttributes();
  TdomNode::Clear();
}

std::u16string TdomElement::baseURI() const {
  TdomAttr* attribute = XmlAttribute(this, u"base");
  // Without an xml:base attribute the element has the base of its parent.
  if (!attribute) return ParentBaseURI(this);
  std::u16string value = attribute->value();
  TUriWideStrAnalyzer analyzer;
  // A value with a scheme is complete and needs no base, so the climb stops here.
  if (analyzer.SetUriReference(value) && analyzer.HasUriScheme()) return value;
  std::u16string resolved;
  // The base for a relative value is that of the element's parent, which the attribute's baseURI
  // returns. If resolving fails, the value is returned as written.
  if (ResolveRelativeUriWideStr(attribute->baseURI(), value, resolved)) return resolved;
  return value;
}

std::u16string TdomElement::language() const {
  // The nearest xml:lang wins, even when its value is empty: an empty value ends the climb.
  if (TdomAttr* attribute = XmlAttribute(this, u"lang")) return attribute->value();
  return ParentLanguage(this);
}

std::u16string TdomElement::lookupNamespaceURI(const std::u16string& prefix) const {
  for (TCustomOwnedNode* item : attributeList()) {
    auto* attribute = static_cast<TdomAttr*>(item);
    // The first 6 units are "xmlns:", so for the prefix "a" the attribute "xmlns:a" matches.
    if (!prefix.empty() && attribute->declarationKind() == 1 && attribute->nodeName().substr(6) == prefix)
      return attribute->nodeValue();
    // An empty prefix asks for the default namespace. A declaration with an empty value is
    // returned too and hides any default declared further up.
    if (prefix.empty() && attribute->declarationKind() == 0) return attribute->nodeValue();
  }
  if (parentNode()) return parentNode()->lookupNamespaceURI(prefix);
  return TdomNode::lookupNamespaceURI(prefix);
}

void TdomElement::setPrefix(const std::u16string& value) {
  if (!IsXmlName(value)) throw EInvalid_Character_Err(u"Invalid character error.");
  TdomNode::setPrefix(value);
  CheckPrefix(names_ ? names_->namespaceURI : TdomNameParts::empty(), value);
  if (!names_) names_ = std::make_unique<TdomNameParts>();
  names_->prefix = value;
  // The name is rebuilt from the new prefix and the local name: prefix "b" on "a:item" gives
  // "b:item".
  tagName_ = InternName(ownerDocument(), value + u":" + names_->localName);
  // No child or attribute changes here, so the document is told of the new name separately.
  if (TdomDocument* document = ownerDocument()) document->touchTree();
}

bool TdomElement::resolveEntityReferences(int option) {
  TdomEntityResolver resolver(ownerDocument());
  return resolver.resolveChildren(this, option);
}

bool TdomElement::validateIdRefs() {
  bool ok = true;
  // A failure does not end the loops, so one run reports every reference without a target among
  // those it visits.
  for (TCustomOwnedNode* item : std::vector<TCustomOwnedNode*>(attributeList()))
    if (!static_cast<TdomAttr*>(item)->validateIdRefs()) ok = false;
  for (TCustomOwnedNode* child : ChildNodes())
    if (static_cast<TdomNode*>(child)->nodeType() == ntElement_Node && !static_cast<TdomNode*>(child)->validateIdRefs())
      ok = false;
  return ok;
}

std::u16string TdomElement::getAttribute(const std::u16string& name) const {
  TdomAttr* attribute = getAttributeNode(name);
  // The literal value, with entity references unresolved; getAttributeValue gives the resolved
  // one. A missing attribute cannot be told from an empty one by the result.
  return attribute ? attribute->nodeValue() : std::u16string();
}

TdomAttr* TdomElement::getAttributeNode(const std::u16string& name) const {
  return static_cast<TdomAttr*>(attributeMap().getNamedItem(name));
}

TdomAttr* TdomElement::getAttributeNodeNS(const std::u16string& namespaceURI, const std::u16string& localName) const {
  return static_cast<TdomAttr*>(attributeMap().getNamedItemNS(namespaceURI, localName));
}

std::u16string TdomElement::getAttributeNS(const std::u16string& namespaceURI, const std::u16string& localName) const {
  TdomAttr* attribute = getAttributeNodeNS(namespaceURI, localName);
  return attribute ? attribute->nodeValue() : std::u16string();
}

namespace {
// Whatever made the literal unresolvable, callers of the getAttributeValue methods see the same
// exception type with one message. A missing attribute gives the empty string.
std::u16string ValueOf(const TdomAttr* attribute) {
  if (!attribute) return {};
  try {
    return attribute->value();
  } catch (const EConvertError&) {
    throw EConvertError(u"Literal attribute value cannot be resolved.");
  }
}
}  // namespace

std::u16string TdomElement::getAttributeValue(const std::u16string& name) const { return ValueOf(getAttributeNode(name)); }

std::u16string TdomElement::getAttributeValueNS(const std::u16string& namespaceURI,
                                                const std::u16string& localName) const {
  return ValueOf(getAttributeNodeNS(namespaceURI, localName));
}

TdomNodeList* TdomElement::getElementsByTagName(const std::u16string& name) { return elementLists_.byName(this, name); }

TdomNodeList* TdomElement::getElementsByTagNameNS(const std::u16string& namespaceURI, const std::u16string& localName) {
  return elementLists_.byNamespace(this, namespaceURI, localName);
}

TdomAttr* TdomElement::removeAttribute(const std::u16string& name) {
  TdomAttr* attribute = getAttributeNode(name);
  if (!attribute) throw ENot_Found_Err(u"Node not found error.");
  return removeAttributeNode(attribute);
}

TdomAttr* TdomElement::removeAttributeNS(const std::u16string& namespaceURI, const std::u16string& localName) {
  TdomAttr* attribute = getAttributeNodeNS(namespaceURI, localName);
  if (!attribute) throw ENot_Found_Err(u"Node not found error.");
  return removeAttributeNode(attribute);
}

// The attribute is taken off but not deleted, so it can be put on an element again. The document
// is told once the map no longer holds it.
TdomAttr* TdomElement::removeAttributeNode(TdomAttr* attribute) {
  attributeMap().removeItem(attribute);
  notifyAttrModified(attribute, AC_REMOVAL);
  return attribute;
}

TdomAttr* TdomElement::setAttribute(const std::u16string& name, const std::u16string& value) {
  if (GetIsReadonly()) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  if (TdomAttr* existing = getAttributeNode(name)) {
    // Reports the modification itself, through the attribute's setNodeValue. Null then tells the
    // caller that no attribute was added.
    existing->setNodeValue(value);
    return nullptr;
  }
  TdomAttr* attribute = ownerDocument()->createAttribute(name);
  // Set while the attribute has no element, so that the document hears of a single addition.
  attribute->setNodeValue(value);
  return addAttribute(attribute);
}

// Makes no search for an attribute of the same name, unlike setAttribute, so the caller has to
// know that the name is new on this element.
TdomAttr* TdomElement::addNewAttribute(TdomCheckedName name, const std::u16string& value) {
  if (GetIsReadonly()) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  // Made with its value: setting it on an attribute of no element tells nobody.
  return addAttribute(ownerDocument()->createAttribute(name, value));
}

TdomAttr* TdomElement::addAttribute(TdomAttr* attribute) {
  attributeMap().internalAdd(attribute);
  notifyAttrModified(attribute, AC_ADDITION);
  return attribute;
}

void TdomElement::reserveAttributes(int count) {
  // A count of zero or less must not make a store, which would cost memory for an element without
  // attributes.
  if (count > 0) attributeStore().list.reserve(static_cast<std::size_t>(count));
}

TdomAttr* TdomElement::setAttributeNS(const std::u16string& namespaceURI, const std::u16string& qualifiedName,
                                      const std::u16string& value) {
  if (GetIsReadonly()) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  std::u16string prefix, localName;
  // The name is checked before anything is looked up or changed, so a bad name leaves the element
  // as it was.
  CheckQualifiedName(namespaceURI, qualifiedName, prefix, localName);
  // The prefix plays no part in the search: setting "b:x" finds an existing "a:x" of the same
  // namespace, renames it and changes its value. A name without a prefix leaves the existing
  // prefix alone.
  if (TdomAttr* existing = getAttributeNodeNS(namespaceURI, localName)) {
    if (!prefix.empty() && prefix != existing->prefix()) existing->setPrefix(prefix);
    existing->setNodeValue(value);
    return nullptr;
  }
  TdomAttr* attribute = ownerDocument()->createAttributeNS(namespaceURI, qualifiedName);
  attribute->setNodeValue(value);
  return addAttribute(attribute);
}

TdomAttr* TdomElement::setAttributeNode(TdomAttr* attribute) {
  // Has to be read before the map takes the attribute, since afterwards it has an owner in any
  // case. An attribute that already sat on an element is not reported as an addition.
  bool hadOwner = attribute && attribute->ownerElement();
  auto* replaced = static_cast<TdomAttr*>(attributeMap().setNamedItem(attribute));
  if (!hadOwner) notifyAttrModified(attribute, AC_ADDITION);
  return replaced;
}

TdomAttr* TdomElement::setAttributeNodeNS(TdomAttr* attribute) {
  bool hadOwner = attribute && attribute->ownerElement();
  auto* replaced = static_cast<TdomAttr*>(attributeMap().setNamedItemNS(attribute));
  if (!hadOwner) notifyAttrModified(attribute, AC_ADDITION);
  return replaced;
}

void TdomElement::notifyAttrModified(TdomAttr* attribute, int attrChange) {
  // notifiedDocument may return null, and then the change is made without a report.
  if (TdomDocument* document = notifiedDocument())
    document->attrModified(this, static_cast<TdomAttrChange>(attrChange), attribute);
}

// Validation against the declarations; content models are matched by the schema checks.

bool TdomElement::validate() {
  TdomDocument* document = ownerDocument();
  bool ok = true;
  // Without a document there are no declarations, so the element is reported as undeclared. Its
  // attributes and children are still validated below.
  TdomASElementDecl* decl = document ? document->asModels()->getElementDecl(*tagName_) : nullptr;
  if (!decl) {
    sendErrorReport(ET_ELEMENT_TYPE_DECL_NOT_FOUND, this, *tagName_);
    ok = false;
  } else {
    if (decl->contentType() == AS_STRICT_MIXED_CONTENTTYPE)
      throw ENot_Supported_Err(u"AS_STRICT_MIXED_CONTENTTYPE is currently not supported by TdomElement.validate.");
    if (!validateContent(decl)) ok = false;
    // Goes through the declared attributes, to find those that are missing or differ from a fixed
    // value. Attributes present but not declared are found by their own validate further down.
    for (int i = 0; i < decl->attributeDecls().length(); ++i) {
      TdomASAttributeDecl* attributeDecl = decl->attributeDecl(i);
      TdomAttr* attribute = getAttributeNode(attributeDecl->name());
      if (!attribute && attributeDecl->defaultType == AS_REQUIRED) {
        sendErrorReport(ET_REQUIRED_ATTRIBUTE_NOT_FOUND, this, attributeDecl->name());
        ok = false;
      } else if (attribute && attributeDecl->defaultType == AS_FIXED &&
                 attribute->value() != attributeDecl->defaultValue) {
        sendErrorReport(ET_FIXED_ATTRIBUTE_MISMATCH, attribute, attributeDecl->name());
        ok = false;
      }
    }
  }
  // Loops over copies of the lists, so that a change to the element during the reports cannot
  // upset the iteration. A failure does not stop the run.
  for (TCustomOwnedNode* item : std::vector<TCustomOwnedNode*>(attributeList()))
    if (!static_cast<TdomAttr*>(item)->validate()) ok = false;
  for (TCustomOwnedNode* c : std::vector<TCustomOwnedNode*>(ChildNodes())) {
    auto* child = static_cast<TdomNode*>(c);
    // Entity references are validated as well, since they can hold elements of their own.
    if (child->nodeType() == ntElement_Node || child->nodeType() == ntEntity_Reference_Node)
      if (!child->validate()) ok = false;
  }
  return ok;
}

namespace {
// The names of the child elements and whether text other than white space occurs, seen
// through entity references.
void CollectContent(const TdomNode* parent, std::vector<std::u16string>& names, bool& text) {
  for (TCustomOwnedNode* c : parent->ChildNodes()) {
    auto* child = static_cast<const TdomNode*>(c);
    switch (child->nodeType()) {
      case ntElement_Node: names.push_back(child->nodeName()); break;
      // The names inside a reference are added in place, so the content model sees them in
      // document order as if the reference were not there.
      case ntEntity_Reference_Node: CollectContent(child, names, text); break;
      // A CDATA section counts as text even when it is empty or holds only white space.
      case ntCDATA_Section_Node: text = true; break;
      case ntText_Node:
        for (char16_t u : child->nodeValue())
          if (!IsXmlWhiteSpace(u)) text = true;
        break;
      default: break;
    }
  }
}
}  // namespace

bool TdomElement::validateContent(const TdomASElementDecl* decl) {
  int type = decl->contentType();
  if (type == AS_EMPTY_CONTENTTYPE) {
    // Any child breaks a declaration of empty content, a comment or processing instruction
    // included.
    if (!hasChildNodes()) return true;
    sendErrorReport(ET_ELEMENT_DECLARED_EMPTY_HAS_CONTENT, this, *tagName_);
    return false;
  }
  // Any other content type sets no limits that are checked here.
  if (type != AS_MIXED_CONTENTTYPE && type != AS_ELEMENT_CONTENTTYPE) return true;
  std::vector<std::u16string> names;
  bool text = false;
  CollectContent(this, names, text);
  bool ambiguous = false;
  // Mixed content without child elements always matches, and its text is not looked at. For
  // element content, text other than white space fails at once and the model is not tried.
  bool matches = type == AS_MIXED_CONTENTTYPE
                     ? names.empty() || MatchContentModel(decl->contentModel(), names, ambiguous)
                     : !text && MatchContentModel(decl->contentModel(), names, ambiguous);
  // An ambiguous model is reported in place of a match or mismatch, because it is the declaration
  // that is at fault and not the content.
  if (ambiguous) {
    sendErrorReport(ET_NONDETERMINISTIC_ELEMENT_CONTENT_MODEL, this, *tagName_);
    return false;
  }
  if (matches) return true;
  sendErrorReport(type == AS_MIXED_CONTENTTYPE ? ET_ELEMENT_WITH_MIXED_CONTENT_MISMATCH
                                               : ET_ELEMENT_WITH_ELEMENT_CONTENT_MISMATCH,
                  this, *tagName_);
  return false;
}

// Removes the attributes not given explicitly, then adds the declared defaults that are missing.
// With keepDeclared, those that still have a declaration stay with their present values, as the
// second loop skips names already there.
void TdomElement::resetDefaultAttributes(bool keepDeclared) {
  if (isNamespaceAware()) throw ENamespace_Err(u"Namespace error.");
  TdomDocument* document = ownerDocument();
  TdomASElementDecl* decl = document ? document->asModels()->getElementDecl(*tagName_) : nullptr;
  // A copy, because removing attributes changes the list itself.
  for (TCustomOwnedNode* item : std::vector<TCustomOwnedNode*>(attributeList())) {
    auto* attribute = static_cast<TdomAttr*>(item);
    if (attribute->specified()) continue;
    if (keepDeclared && decl && decl->getAttributeDecl(attribute->nodeName())) continue;
    removeAttributeNode(attribute);
    // removeAttributeNode only detaches the attribute, so it is deleted here.
    delete attribute;
  }
  if (!decl) return;
  for (int i = 0; i < decl->attributeDecls().length(); ++i) {
    TdomASAttributeDecl* attributeDecl = decl->attributeDecl(i);
    if (attributeDecl->defaultType != AS_DEFAULT && attributeDecl->defaultType != AS_FIXED) continue;
    // A value given explicitly wins over the declared default.
    if (getAttributeNode(attributeDecl->name())) continue;
    TdomAttr* attribute = document->createAttribute(attributeDecl->name());
    attribute->setNodeValue(attributeDecl->defaultValue);
    // Marks it as a default, so that a later reset can tell it from an attribute given explicitly
    // and remove it.
    attribute->setSpecified(false);
    addAttribute(attribute);
  }
}

bool TdomAttr::validate() {
  TdomASAttributeDecl* decl = declarationType();
  if (!decl) {
    sendErrorReport(ET_ATTRIBUTE_DEFINITION_NOT_FOUND, this, *name_);
    return false;
  }
  std::u16string text;
  try {
    // Asked before the value is resolved, so that a reference to an external entity gets its own
    // report. This call can throw EConvertError as well, hence its place inside the try.
    if (refersToExternalEntity()) {
      sendErrorReport(ET_ATTRIBUTE_VALUE_REFERS_TO_EXTERNAL_ENTITY, this, *name_);
      return false;
    }
    text = value();
  } catch (const EConvertError&) {
    sendErrorReport(ET_ATTRIBUTE_TYPE_MISMATCH, this, *name_);
    return false;
  }
  bool fits = true;
  const auto& tokens = decl->enumeration;
  switch (decl->attrType) {
    case AS_ID_DATATYPE:
    case AS_IDREF_DATATYPE:
    case AS_ENTITY_DATATYPE: fits = IsXmlName(text); break;
    case AS_IDREFS_DATATYPE:
    case AS_ENTITIES_DATATYPE: fits = IsXmlNames(text); break;
    case AS_NMTOKEN_DATATYPE:
      // An empty enumeration means that any name token will do; otherwise the value must also be
      // one of those listed.
      fits = IsXmlNmtoken(text) && (tokens.empty() || std::find(tokens.begin(), tokens.end(), text) != tokens.end());
      break;
    case AS_NMTOKENS_DATATYPE: fits = IsXmlNmtokens(text); break;
    // A notation must be listed, so an empty enumeration fits no value.
    case AS_NOTATION_DATATYPE: fits = std::find(tokens.begin(), tokens.end(), text) != tokens.end(); break;
    default: break;
  }
  if (!fits) {
    sendErrorReport(ET_ATTRIBUTE_TYPE_MISMATCH, this, *name_ + u"=\"" + text + u"\"");
    return false;
  }
  // Only a well-formed ID gets this far and is entered in the document, where validateIdRefs can
  // look for the targets of references. The document is not null, as a declaration was found
  // through it.
  if (decl->attrType != AS_ID_DATATYPE) return true;
  if (ownerDocument()->addIdValue(text, this)) return true;
  // A second element with this ID: reported, never raised mid-run.
  sendErrorReport(ET_DUPLICATE_ID_VALUE, this, text);
  return false;
}

// Looks at each entity reference in the literal value and asks the declarations about its entity.
// Selector 1 asks for external entities, any other value for a "<" in the replacement text.
bool TdomAttr::refersTo(int selector) const {
  TdomDocument* document = ownerDocument();
  const TdomASModelCollection* models = document ? document->asModels() : nullptr;
  const std::u16string literal = nodeValue_.str();
  for (std::size_t i = literal.find(u'&'); i != std::u16string::npos; i = literal.find(u'&', i + 1)) {
    std::size_t end = literal.find(u';', i);
    // An "&" without a ";" after it is malformed, and this is tested before character references
    // are skipped.
    if (end == std::u16string::npos) throw EConvertError(u"Malformed literal attribute value.");
    if (i + 1 < literal.size() && literal[i + 1] == u'#') continue;
    // In "a&lt;b" the "&" is at 1 and the ";" at 4, so the name is the 2 units from position 2,
    // "lt".
    std::u16string name = literal.substr(i + 1, end - i - 1);
    TdomASEntityDecl* decl = models ? models->getEntityDecl(name) : nullptr;
    if (!decl) {
      // Predefined entities need no declaration and are passed over. An undeclared name of any
      // other kind cannot be answered for, so it throws.
      if (!IsXmlPredefinedEntityName(name)) throw EConvertError(u"Entity reference cannot be resolved.");
      continue;
    }
    if (selector == 1 ? models->refersToExternalEntity(decl, false) : models->refersToLtInReplacementText(decl, false))
      return true;
  }
  return false;
}

bool TdomAttr::refersToExternalEntity() const { return refersTo(1); }
bool TdomAttr::refersToLtInReplacementText() const { return refersTo(4); }

bool TdomAttr::validateIdRefs() {
  TdomASAttributeDecl* decl = declarationType();
  // An attribute without a declaration has no type, so it cannot hold a reference to check. A
  // found declaration also means that the document is there.
  if (!decl) return true;
  int type = decl->attrType;
  bool idRefs = type == AS_IDREF_DATATYPE || type == AS_IDREFS_DATATYPE;
  bool entities = type == AS_ENTITY_DATATYPE || type == AS_ENTITIES_DATATYPE;
  if (!idRefs && !entities) return true;
  TdomDocument* document = ownerDocument();
  bool ok = true;
  std::u16string rest = NormalizeWhiteSpace(value()), token;
  // Takes one word off the front in each round, so the single and the list types share this loop.
  // Each token without a target is reported.
  while (!rest.empty()) {
    std::u16string tail;
    XmlSplitFirstWord(rest, token, tail);
    rest = tail;
    if (idRefs && !document->getElementById(token)) {
      sendErrorReport(ET_TARGET_ID_VALUE_NOT_FOUND, this, token);
      ok = false;
    } else if (entities) {
      TdomASEntityDecl* entity = document->asModels()->getEntityDecl(token);
      // An entity attribute must name an unparsed entity, so a declared but parsed one is reported
      // as not found.
      if (!entity || entity->isParsed()) {
        sendErrorReport(ET_TARGET_UNPARSED_ENTITY_NOT_FOUND, this, token);
        ok = false;
      }
    }
  }
  return ok;
}

// Processing instructions.

TdomProcessingInstruction::TdomProcessingInstruction(TdomDocument* owner, const std::u16string& target)
    : TdomNode(owner), target_(target) {
  // Throwing here is enough to refuse the node: its members are already built and are destroyed on
  // the way out.
  if (!IsXmlPITarget(target)) throw EInvalid_Character_Err(u"Invalid character error.");
}

std::u16string TdomProcessingInstruction::baseURI() const { return ParentBaseURI(this); }
std::u16string TdomProcessingInstruction::language() const { return ParentLanguage(this); }

void TdomProcessingInstruction::setData(const std::u16string& value) {
  setNodeValue(value);
  // Data set here is reported to the document in the same way as that of text nodes.
  if (TdomDocument* document = notifiedDocument()) document->characterDataModified(this);
}

// Document type declarations and document types.

TdomDocumentTypeDecl::TdomDocumentTypeDecl(TdomDocument* owner, const std::u16string& name,
                                           const std::u16string& publicId, const std::u16string& systemId,
                                           const std::u16string& internalSubset)
    : TdomNode(owner), internalSubset_(internalSubset), name_(name), publicId_(publicId), systemId_(systemId) {
  CheckXmlName(name);
}

std::u16string TdomDocumentTypeDecl::baseURI() const { return ParentBaseURI(this); }

TdomDocumentType::TdomDocumentType(TDomImplementation* implementation, const std::u16string& name,
                                   const std::u16string& publicId, const std::u16string& systemId)
    : TdomNode(nullptr), implementation_(implementation), name_(name), publicId_(publicId), systemId_(systemId) {
  // Made without an owner document, so the type holds its entities and notations in lists of its
  // own, each with a map that admits a single node type.
  entityMap_ = std::make_unique<TdomNamedNodeMap>(this, false, 1u << ntEntity_Node, &entityList_);
  notationMap_ = std::make_unique<TdomNamedNodeMap>(this, false, 1u << ntNotation_Node, &notationList_);
  SetIsReadonly(true);
}

TdomDocumentType::~TdomDocumentType() {
  // The document is told to let go, so that it does not keep a pointer to a deleted type.
  if (document_) document_->detachDocumentType();
}

void TdomDocumentType::setNodeValue(const std::u16string&) {
  throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
}

// Notations and entities.

TdomNotation::TdomNotation(TdomDocument* owner, const std::u16string& name, const std::u16string& publicId,
                           const std::u16string& systemId)
    : TdomNode(owner), name_(name), publicId_(publicId), systemId_(systemId) {
  CheckXmlName(name);
  // Both identifiers are checked for their characters only.
  if (!IsXmlPubidChars(publicId) || !IsXmlSystemChars(systemId))
    throw EInvalid_Character_Err(u"Invalid character error.");
}

std::u16string TdomNotation::baseURI() const {
  // Notations and entities take their base from the document they refer to and not from a parent.
  return referenceDocument() ? referenceDocument()->baseURI() : std::u16string();
}

TdomEntity::TdomEntity(TdomDocument* owner, const std::u16string& name, const std::u16string& publicId,
                       const std::u16string& systemId, const std::u16string& notationName)
    : TdomNode(owner), name_(name), notationName_(notationName), publicId_(publicId), systemId_(systemId) {
  CheckXmlName(name);
  if (!IsXmlPubidChars(publicId) || !IsXmlSystemChars(systemId))
    throw EInvalid_Character_Err(u"Invalid character error.");
  setAllowedChildTypes(kContentTypes);
}

std::u16string TdomEntity::baseURI() const {
  return referenceDocument() ? referenceDocument()->baseURI() : std::u16string();
}

void TdomEntity::checkInternal() const {
  // A public or system identifier makes the entity external. Its content then comes from
  // elsewhere, so the three methods below refuse to change its children before they reach the base
  // class.
  if (!publicId_.empty() || !systemId_.empty())
    throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
}

TdomNode* TdomEntity::appendChild(TdomNode* newChild) {
  checkInternal();
  return TdomNode::appendChild(newChild);
}

TdomNode* TdomEntity::insertBefore(TdomNode* newChild, TdomNode* refChild) {
  checkInternal();
  return TdomNode::insertBefore(newChild, refChild);
}

TdomNode* TdomEntity::replaceChild(TdomNode* newChild, TdomNode* oldChild) {
  checkInternal();
  return TdomNode::replaceChild(newChild, oldChild);
}

// Entity references.

TdomEntityReference::TdomEntityReference(TdomDocument* owner, const std::u16string& name)
    : TdomNode(owner) {
  CheckXmlName(name);
  name_ = InternName(owner, name);
  // Children of these types are allowed although the reference is read-only: they stand for the
  // entity's replacement and are not for callers to edit.
  setAllowedChildTypes(kContentTypes);
  SetIsReadonly(true);
}

std::u16string TdomEntityReference::baseURI() const { return ParentBaseURI(this); }
std::u16string TdomEntityReference::language() const { return ParentLanguage(this); }

std::u16string TdomEntityReference::file() const {
  // Three cases: a recorded file name is returned as it is, an empty one stands for the document's
  // own source, and a reference whose place was never set gives the empty string.
  if (file_ && !file_->empty()) return *file_;
  TdomDocument* document = ownerDocument();
  return file_ && document ? document->sourceURI : std::u16string();
}

void TdomEntityReference::setPlace(const std::u16string& file, const TTextStart& textStart) {
  // Interned, so that the many references of one file share a single string.
  file_ = InternName(ownerDocument(), file);
  textStart_ = textStart;
}

bool TdomEntityReference::expand() {
  // The resolver lives only for this call and works with the declarations of the owner document.
  TdomEntityResolver resolver(ownerDocument());
  return resolver.expand(this);
}

bool TdomEntityReference::resolveEntityReferences(int option) {
  TdomEntityResolver resolver(ownerDocument());
  return resolver.resolveChildren(this, option);
}

bool TdomEntityReference::validate() {
  TdomDocument* document = ownerDocument();
  // Without a document there is nothing to check the name against, so the reference passes.
  if (!document) return true;
  TdomASEntityDecl* decl = document->asModels()->getEntityDecl(*name_);
  // A predefined entity such as "amp" is accepted without a declaration, but a declaration that
  // exists is still checked below.
  if (!decl && !IsXmlPredefinedEntityName(*name_)) {
    sendErrorReport(ET_ENTITY_DECL_NOT_FOUND, this, *name_);
    return false;
  }
  // An unparsed entity has no text to put in place of the reference; it can be named only in an
  // attribute of an entity type.
  if (decl && !decl->isParsed()) {
    sendErrorReport(ET_UNRESOLVABLE_ENTITY_REFERENCE, this, *name_);
    return false;
  }
  bool ok = true;
  // What the reference was expanded to is validated like ordinary content, with nested references
  // followed in turn.
  for (TCustomOwnedNode* child : ChildNodes()) {
    auto* node = static_cast<TdomNode*>(child);
    if (node->nodeType() == ntElement_Node || node->nodeType() == ntEntity_Reference_Node)
      if (!node->validate()) ok = false;
  }
  return ok;
}

// Fragments and XPath namespace nodes.

TdomDocumentFragment::TdomDocumentFragment(TdomDocument* owner) : TdomNode(owner) {
  setAllowedChildTypes(kContentTypes);
}

bool TdomDocumentFragment::resolveEntityReferences(int option) {
  bool ok = true;
  // Loops over a copy, because resolving references can replace children of the fragment.
  for (TCustomOwnedNode* child : std::vector<TCustomOwnedNode*>(ChildNodes()))
    if (!static_cast<TdomNode*>(child)->resolveEntityReferences(option)) ok = false;
  return ok;
}

TdomXPathNamespace::TdomXPathNamespace(TdomElement* ownerElement, const std::u16string& namespaceURI,
                                       const std::u16string& prefix)
    : TdomNode(nullptr), namespaceURI_(namespaceURI), ownerElement_(ownerElement), prefix_(prefix) {
  // An empty prefix stands for the default namespace and may go with an empty URI. Any other
  // prefix needs a URI, and "xmlns" and "xml" accept only the namespaces reserved for them.
  if (!prefix.empty() && !IsXmlNCName(prefix)) throw EInvalid_Character_Err(u"Invalid character error.");
  if (prefix == u"xmlns" && namespaceURI != kXmlnsNamespace) throw ENamespace_Err(u"Namespace error.");
  if (!prefix.empty() && namespaceURI.empty()) throw ENamespace_Err(u"Namespace error.");
  if (prefix == u"xml" && namespaceURI != kXmlNamespace) throw ENamespace_Err(u"Namespace error.");
  SetIsReadonly(true);
}

std::u16string TdomXPathNamespace::language() const {
  return ownerElement_ ? ownerElement_->language() : std::u16string();
}

TdomDocument* TdomXPathNamespace::ownerDocument() const {
  // The node is made without a document of its own, so it answers with that of its element.
  return ownerElement_ ? ownerElement_->referenceDocument() : nullptr;
}

std::u16string TdomXPathNamespace::lookupNamespaceURI(const std::u16string& prefix) const {
  return ownerElement_ ? ownerElement_->lookupNamespaceURI(prefix) : TdomNode::lookupNamespaceURI(prefix);
}

}  // namespace xml
