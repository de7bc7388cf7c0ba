/*
 * Keeps a DOM tree together with what depends on its nodes: iterators, walkers, element lists, an
 * id index and the DTD models. Nodes made by the plain factories have no parent until they are
 * inserted, and the insert methods check the document's own child rules before handing over to
 * TdomNode. Changes come back through the notification methods, which pass them to handlers and to
 * the objects that point at nodes. buildASModels reads the DTD subsets into asModels_, and
 * validateDocument resolves entities, validates the children and then checks id references,
 * filling the id index that getElementById reads.
 */
#include "xml/dom/DomDocument.h"

#include <algorithm>
#include <ios>
#include <system_error>

#include "xml/dom/DomImplementation.h"
#include "xml/dom/DomEntityResolver.h"
#include "xml/dom/DomFragments.h"
#include "xml/dom/DomNameRules.h"
#include "xml/dom/DomOperationParser.h"
#include "xml/dom/DomTraversal.h"
#include "xml/text/CharRules.h"
#include "xml/text/UriSyntax.h"
#include "xml/text/WideText.h"

namespace xml {

TdomDocument::TdomDocument(TDomImplementation* implementation, TdomDocumentType* documentType)
    : TdomNode(nullptr), asModels_(this), asModelsNS_(this), implementation_(implementation) {
  setAllowedChildTypes({ntElement_Node, ntProcessing_Instruction_Node, ntComment_Node, ntDocument_Fragment_Node,
                        ntDocument_Type_Decl_Node});
  // A document type must be unattached, come from this same non-null implementation and still be
  // in its list. It is attached only after these checks, so a refused one is left as it was.
  if (documentType) {
    if (documentType->document() || !implementation || documentType->implementation() != implementation ||
        implementation->documentTypes()->indexOf(documentType) < 0)
      throw EWrong_Document_Err(u"Wrong document error.");
    documentType->attachDocument(this);
    doctype_ = documentType;
  }
}

// The order matters: iterators, walkers and lists go first because they refer to nodes, and the
// nodes are freed only after the models are cleared. The document type is not freed here, only
// told that it has no document any more.
TdomDocument::~TdomDocument() {
  freeTraversalAndLists();
  asModels_.clearModels();
  asModelsNS_.clearModels();
  if (doctype_) doctype_->attachDocument(nullptr);
  // Set before any node is freed; the text, CDATA and comment factories read it and then announce
  // nothing.
  beingFreed_ = true;
  pool_.close();
  FreeOwnedObjects();
  // Its children were its own nodes and are gone with them.
  ForgetTree();
}

// The document owns its iterators and walkers, so pointers that callers still hold to them are
// dead after this call.
void TdomDocument::freeTraversalAndLists() {
  iterators_.clear();
  walkers_.clear();
  elementLists_.clear();
}

// Iterators and walkers go before the children, so none is left pointing into the cleared tree.
// The attached doctype_ stays, and models have to be built again.
void TdomDocument::Clear() {
  freeTraversalAndLists();
  asModels_.clearModels();
  asModelsNS_.clearModels();
  clearIdIndex();
  TdomNode::Clear();
  touchTree();
}

// Only the root element's text counts; comments and processing instructions beside it add nothing,
// and a document without a root gives an empty string.
std::u16string TdomDocument::xPathStringValue() const {
  TdomElement* element = documentElement();
  return element ? element->textContent() : std::u16string();
}

// Child rules.

void TdomDocument::checkDocumentChild(TdomNode* newChild, int position, TdomNode* oldChild) const {
  // Keeps three rules: at most one element, at most one declaration, and the declaration before
  // the element. With oldChild the new node takes that child's place and position is not read;
  // without it the node goes in at index position, where the child count means the end. Other node
  // types pass.
  TdomElement* element = documentElement();
  TdomDocumentTypeDecl* decl = doctypeDecl();
  int elementAt = element ? IndexOfChild(element) : -1;
  int declAt = decl ? IndexOfChild(decl) : -1;
  auto refuse = [] { throw EHierarchy_Request_Err(u"Hierarchy request error."); };
  if (newChild->nodeType() == ntElement_Node) {
    if (oldChild) {
      if (element && element != oldChild) refuse();
      // For example, with a comment at 0 and the declaration at 1, replacing the comment by an
      // element is refused (1 > 0), as the element would stand before the declaration.
      if (decl && declAt > IndexOfChild(oldChild)) refuse();
    } else {
      if (element) refuse();
      // An insert at position pushes the declaration there, and all after it, one place back. With
      // the declaration at 1, an element is refused at positions 0 and 1 and allowed at 2.
      if (decl && declAt >= position) refuse();
    }
  } else if (newChild->nodeType() == ntDocument_Type_Decl_Node) {
    if (oldChild) {
      if (decl && decl != oldChild) refuse();
      if (element && elementAt < IndexOfChild(oldChild)) refuse();
    } else {
      // The mirror case: with the element at 0, a declaration may go in at position 0, ahead of
      // it, but not at 1.
      if (element && elementAt < position) refuse();
      if (decl) refuse();
    }
  }
}

namespace {

// The children a fragment would bring may not break the document's rules between them:
// at most one element and one declaration, the declaration first.
void CheckFragmentChildren(const TdomNode* document, TdomNode* fragment, bool hasElement, bool hasDecl) {
  // The two flags come in saying what the document already holds, so one pass counts the
  // document's children and the fragment's together.
  for (TCustomOwnedNode* c : fragment->ChildNodes()) {
    auto* child = static_cast<TdomNode*>(c);
    document->checkTypeAllowed(child);
    if (child->nodeType() == ntElement_Node) {
      if (hasElement) throw EHierarchy_Request_Err(u"Hierarchy request error.");
      hasElement = true;
    } else if (child->nodeType() == ntDocument_Type_Decl_Node) {
      // hasElement is tested too because the declaration must come first: a fragment holding an
      // element and then a declaration is refused at its second child.
      if (hasDecl || hasElement) throw EHierarchy_Request_Err(u"Hierarchy request error.");
      hasDecl = true;
    }
  }
}

}  // namespace

TdomNode* TdomDocument::appendChild(TdomNode* newChild) {
  if (!newChild) throw ENot_Supported_Err(u"Not supported error.");
  if (IsFragment(newChild)) {
    // Each child is then checked against the document as it grows.
    CheckFragmentChildren(this, newChild, documentElement() != nullptr, doctypeDecl() != nullptr);
    // Nothing is inserted during this loop, so the children are all checked against the same
    // document and position; the order among themselves was settled by CheckFragmentChildren. A
    // refusal here leaves the tree unchanged.
    for (TCustomOwnedNode* c : newChild->ChildNodes())
      checkDocumentChild(static_cast<TdomNode*>(c), GetChildCount(), nullptr);
  } else {
    checkDocumentChild(newChild, GetChildCount(), nullptr);
  }
  return TdomNode::appendChild(newChild);
}

TdomNode* TdomDocument::insertBefore(TdomNode* newChild, TdomNode* refChild) {
  if (!newChild) throw ENot_Supported_Err(u"Not supported error.");
  // A null refChild, or one that is not a child of this document, is checked as an append;
  // TdomNode::insertBefore still receives refChild as given.
  int position = refChild && refChild->parentNode() == this ? IndexOfChild(refChild) : GetChildCount();
  if (IsFragment(newChild)) {
    CheckFragmentChildren(this, newChild, documentElement() != nullptr, doctypeDecl() != nullptr);
    for (TCustomOwnedNode* c : newChild->ChildNodes()) checkDocumentChild(static_cast<TdomNode*>(c), position, nullptr);
  } else {
    checkDocumentChild(newChild, position, nullptr);
  }
  return TdomNode::insertBefore(newChild, refChild);
}

TdomNode* TdomDocument::replaceChild(TdomNode* newChild, TdomNode* oldChild) {
  if (!newChild || !oldChild) throw ENot_Supported_Err(u"Not supported error.");
  if (IsFragment(newChild)) {
    TdomElement* element = documentElement();
    TdomDocumentTypeDecl* decl = doctypeDecl();
    // The child being replaced does not count, so a fragment with one element may take the root
    // element's place, while a second element beside a remaining root is refused.
    CheckFragmentChildren(this, newChild, element && element != oldChild, decl && decl != oldChild);
  } else {
    // The 0 is never read, since a non-null oldChild selects the replacement checks.
    checkDocumentChild(newChild, 0, oldChild);
  }
  return TdomNode::replaceChild(newChild, oldChild);
}

bool TdomDocument::resolveEntityReferences(int option) {
  TdomElement* element = documentElement();
  // Without a root element there is nothing to resolve, which counts as success.
  return element ? element->resolveEntityReferences(option) : true;
}

bool TdomDocument::validateIdRefs() {
  TdomElement* element = documentElement();
  return element ? element->validateIdRefs() : true;
}

// Factories.

TdomEntity* TdomDocument::createEntity(const std::u16string& name, const std::u16string& publicId,
                                       const std::u16string& systemId, const std::u16string& notationName) {
  return make<TdomEntity>(this, name, publicId, systemId, notationName);
}

TdomNotation* TdomDocument::createNotation(const std::u16string& name, const std::u16string& publicId,
                                           const std::u16string& systemId) {
  return make<TdomNotation>(this, name, publicId, systemId);
}

TdomAttr* TdomDocument::createAttribute(const std::u16string& name) {
  // The empty namespace and false select the plain form; createAttributeNS passes its namespace
  // and true.
  auto* attribute = make<TdomAttr>(this, u"", name, false);
  // importNode copies only an element's specified attributes, so without this flag a created
  // attribute would be lost when its element is imported.
  attribute->setSpecified(true);
  return attribute;
}

TdomAttr* TdomDocument::createAttribute(TdomCheckedName name, const std::u16string& value) {
  auto* attribute = make<TdomAttr>(this, name, value);
  attribute->setSpecified(true);
  return attribute;
}

TdomAttr* TdomDocument::createAttributeNS(const std::u16string& namespaceURI, const std::u16string& qualifiedName) {
  auto* attribute = make<TdomAttr>(this, namespaceURI, qualifiedName, true);
  attribute->setSpecified(true);
  return attribute;
}

TdomCDATASection* TdomDocument::createCDATASection(const std::u16string& data) {
  // Made with its text, then announced as setData would.
  auto* node = make<TdomCDATASection>(this, data);
  // This sets modified_ and calls the handlers although the node has no parent yet, so a handler
  // must not expect to find it in the tree.
  if (!beingFreed_) characterDataModified(node);
  return node;
}

TdomComment* TdomDocument::createComment(const std::u16string& data) {
  // Made with its text, then announced as setData would.
  auto* node = make<TdomComment>(this, data);
  if (!beingFreed_) characterDataModified(node);
  return node;
}

TdomDocumentFragment* TdomDocument::createDocumentFragment() { return make<TdomDocumentFragment>(this); }

TdomDocumentTypeDecl* TdomDocument::createDocumentTypeDecl(const std::u16string& name, const std::u16string& publicId,
                                                           const std::u16string& systemId,
                                                           const std::u16string& internalSubset) {
  return make<TdomDocumentTypeDecl>(this, name, publicId, systemId, internalSubset);
}

TdomElement* TdomDocument::createElement(const std::u16string& tagName) {
  return make<TdomElement>(this, u"", tagName, false);
}

TdomElement* TdomDocument::createElement(TdomCheckedName tagName) { return make<TdomElement>(this, tagName); }

TdomElement* TdomDocument::createElementNS(const std::u16string& namespaceURI, const std::u16string& qualifiedName) {
  return make<TdomElement>(this, namespaceURI, qualifiedName, true);
}

TdomEntityReference* TdomDocument::createEntityReference(const std::u16string& name) {
  return make<TdomEntityReference>(this, name);
}

TdomProcessingInstruction* TdomDocument::createProcessingInstruction(const std::u16string& target,
                                                                     const std::u16string& data) {
  auto* node = make<TdomProcessingInstruction>(this, target);
  node->setData(data);
  return node;
}

TdomText* TdomDocument::createTextNode(const std::u16string& data) {
  // Made with its text, then announced as setData would.
  auto* node = make<TdomText>(this, data);
  if (!beingFreed_) characterDataModified(node);
  return node;
}

TdomNode* TdomDocument::createDocumentElement(const std::u16string& tagName) {
  // Both checks come before createElement, so a refusal leaves no unattached element behind in the
  // document.
  if (!IsXmlName(tagName)) throw EInvalid_Character_Err(u"Invalid character error.");
  if (documentElement()) throw EHierarchy_Request_Err(u"Hierarchy request error.");
  return appendChild(createElement(tagName));
}

TdomNode* TdomDocument::createDocumentElementNS(const std::u16string& namespaceURI,
                                                const std::u16string& qualifiedName) {
  std::u16string prefix, localName;
  // Called for its checks alone; prefix and localName are outputs that are not used afterwards.
  CheckQualifiedName(namespaceURI, qualifiedName, prefix, localName);
  if (documentElement()) throw EHierarchy_Request_Err(u"Hierarchy request error.");
  return appendChild(createElementNS(namespaceURI, qualifiedName));
}

// Queries.

TdomDocumentTypeDecl* TdomDocument::doctypeDecl() const {
  // Searches the children on each call. The node found here is separate from doctype_, the
  // document type attached by the constructor.
  for (TCustomOwnedNode* c : ChildNodes())
    if (static_cast<TdomNode*>(c)->nodeType() == ntDocument_Type_Decl_Node) return static_cast<TdomDocumentTypeDecl*>(c);
  return nullptr;
}

TdomElement* TdomDocument::documentElement() const {
  for (TCustomOwnedNode* c : ChildNodes())
    if (static_cast<TdomNode*>(c)->nodeType() == ntElement_Node) return static_cast<TdomElement*>(c);
  return nullptr;
}

// The list is kept in elementLists_, which Clear and the destructor empty, so a caller must not
// use the pointer beyond either.
TdomNodeList* TdomDocument::getElementsByTagName(const std::u16string& name) { return elementLists_.byName(this, name); }

TdomNodeList* TdomDocument::getElementsByTagNameNS(const std::u16string& namespaceURI,
                                                   const std::u16string& localName) {
  return elementLists_.byNamespace(this, namespaceURI, localName);
}

// Two maps work together: idIndex_ leads from value to attribute, idEntries_ from attribute to its
// place in idIndex_. The stored iterators must survive later inserts and other erases, so idIndex_
// needs a container that guarantees this, as std::map does.
bool TdomDocument::addIdValue(const std::u16string& value, TdomAttr* attribute) {
  auto [it, added] = idIndex_.try_emplace(value, attribute);
  // The value is taken, so its first holder keeps it and the caller learns of the duplicate. The
  // same attribute with the same value also gets false.
  if (!added) return false;
  // An attribute indexed again (validated twice without a clear) keeps only its newest value.
  auto [entry, first] = idEntries_.try_emplace(attribute, it);
  // For example, an attribute indexed as "a1" and later as "b2" loses "a1", and its entry then
  // points to "b2".
  if (!first) {
    idIndex_.erase(entry->second);
    entry->second = it;
  }
  return true;
}

// Finds only values registered through addIdValue. validateDocument empties the index when it
// starts and again when it fails, so after a failed validation a lookup gives null.
TdomElement* TdomDocument::getElementById(const std::u16string& id) const {
  auto it = idIndex_.find(id);
  return it == idIndex_.end() ? nullptr : it->second->ownerElement();
}

void TdomDocument::setDocumentURI(const std::u16string& uri) {
  if (!IsUriReference(uri)) throw ESyntax_Err(u"Syntax error.");
  documentURI_ = uri;
}

// Notifications.

void TdomDocument::attrModified(TdomNode* modifiedNode, TdomAttrChange attrChange, TdomAttr* relatedAttr) {
  // touchTree is not called here or in characterDataModified, as neither adds or removes a tree
  // node. The document's own handler runs before the implementation's.
  modified_ = true;
  if (OnAttrModified) OnAttrModified(this, modifiedNode, attrChange, relatedAttr);
  if (implementation_) implementation_->doAttrModified(modifiedNode, attrChange, relatedAttr);
}

void TdomDocument::characterDataModified(TdomNode* node) {
  modified_ = true;
  if (OnCharacterDataModified) OnCharacterDataModified(this, node);
  if (implementation_) implementation_->doCharacterDataModified(node);
}

// Announced while the children are still there, so handlers can look at them. They run before the
// loops below, so a handler that creates an iterator does not disturb the iteration. The true
// passed to the walkers tells clearing apart from nodeFreeing, which passes false.
void TdomDocument::nodeClearing(TdomNode* node) {
  modified_ = true;
  touchTree();
  if (OnNodeClearing) OnNodeClearing(this, node);
  if (implementation_) implementation_->doNodeClearing(node);
  for (auto& iterator : iterators_)
    if (!iterator->isDetached()) iterator->handleNodeEvent(node, TdomNodeIterator::clearingChildren);
  for (auto& walker : walkers_) walker->handleNodeFreeing(node, true);
}

void TdomDocument::nodeInserted(TdomNode* node) {
  modified_ = true;
  touchTree();
  if (OnNodeInserted) OnNodeInserted(this, node);
  if (implementation_) implementation_->doNodeInserted(node);
}

// Iterators are told before the node leaves, while its surroundings can still be read. Walkers are
// not told of a removal, only of clearing and freeing.
void TdomDocument::nodeRemoving(TdomNode* node) {
  modified_ = true;
  touchTree();
  if (OnNodeRemoving) OnNodeRemoving(this, node);
  if (implementation_) implementation_->doNodeRemoving(node);
  for (auto& iterator : iterators_)
    if (!iterator->isDetached()) iterator->handleNodeEvent(node, TdomNodeIterator::removing);
}

void TdomDocument::nodeFreeing(TdomNode* node) {
  touchTree();
  // Only the address counts: the node is half destroyed already.
  if (!idEntries_.empty()) {
    // idEntries_ leads to the index entry by address, without reading the attribute's value. If
    // the entry stayed, getElementById would call ownerElement on a freed attribute. The idIndex_
    // entry is erased first because its iterator is stored in the other map's entry.
    if (auto entry = idEntries_.find(node); entry != idEntries_.end()) {
      idIndex_.erase(entry->second);
      idEntries_.erase(entry);
    }
  }
  for (auto& iterator : iterators_)
    if (!iterator->isDetached()) iterator->handleNodeFreeing(node);
  for (auto& walker : walkers_) walker->handleNodeFreeing(node, false);
}

// Traversal objects.

TdomNodeIterator* TdomDocument::createNodeIterator(TdomNode* root, TdomWhatToShow whatToShow, TdomNodeFilter* filter,
                                                   bool entityReferenceExpansion) {
  // The document owns the iterator and the caller gets a plain pointer. Held by unique_ptr, the
  // iterator keeps its address when the vector grows; it lives until it is detached and
  // clearInvalidNodeIterators runs, or until Clear or the destructor.
  iterators_.push_back(std::make_unique<TdomNodeIterator>(root, whatToShow, filter, entityReferenceExpansion));
  return iterators_.back().get();
}

TdomTreeWalker* TdomDocument::createTreeWalker(TdomNode* root, TdomWhatToShow whatToShow, TdomNodeFilter* filter,
                                               bool entityReferenceExpansion) {
  walkers_.push_back(std::make_unique<TdomTreeWalker>(root, whatToShow, filter, entityReferenceExpansion));
  return walkers_.back().get();
}

// A null walker is ignored, and one this document does not own is refused and left alone. Only the
// variable passed in is set to null; other copies of the pointer are left dangling.
void TdomDocument::freeTreeWalker(TdomTreeWalker*& walker) {
  if (!walker) return;
  auto it = std::find_if(walkers_.begin(), walkers_.end(), [&](auto& w) { return w.get() == walker; });
  if (it == walkers_.end()) throw EWrong_Document_Err(u"Wrong document error.");
  walkers_.erase(it);
  walker = nullptr;
}

void TdomDocument::clearInvalidNodeIterators() {
  // Frees only detached iterators; pointers to those end here, and the others keep their order.
  iterators_.erase(std::remove_if(iterators_.begin(), iterators_.end(), [](auto& i) { return i->isDetached(); }),
                   iterators_.end());
}

// Copies.

TdomNode* TdomDocument::importNode(TdomNode* node, bool deep) {
  // Builds the copy with this document's factories and returns it without a parent; the source is
  // only read. deep matters just for the kinds that reach the copy loop at the end: elements,
  // entities and fragments.
  if (!node) throw ENot_Supported_Err(u"Not supported error.");
  TdomNode* copy = nullptr;
  bool copyChildren = deep;
  switch (node->nodeType()) {
    case ntElement_Node: {
      auto* source = static_cast<TdomElement*>(node);
      TdomElement* element = source->isNamespaceAware() ? createElementNS(source->namespaceURI(), source->nodeName())
                                                        : createElement(source->nodeName());
      copy = element;
      TdomNamedNodeMap* attributes = source->attributes();
      for (int i = 0; i < attributes->length(); ++i) {
        auto* attribute = static_cast<TdomAttr*>(attributes->item(i));
        // Attributes are copied even when deep is false, but one that was not specified is left
        // out.
        if (!attribute->specified()) continue;
        auto* attributeCopy = static_cast<TdomAttr*>(importNode(attribute, true));
        if (source->isNamespaceAware()) element->setAttributeNodeNS(attributeCopy);
        else element->setAttributeNode(attributeCopy);
      }
      break;
    }
    case ntAttribute_Node: {
      auto* source = static_cast<TdomAttr*>(node);
      TdomAttr* attribute = source->isNamespaceAware() ? createAttributeNS(source->namespaceURI(), source->nodeName())
                                                       : createAttribute(source->nodeName());
      attribute->setNodeValue(source->nodeValue());
      // The factory has already set the flag to true, so the source's own flag is put back. It
      // makes a difference when an unspecified attribute is imported directly, as the element case
      // skips those.
      attribute->setSpecified(source->specified());
      return attribute;
    }
    case ntText_Node: return createTextNode(node->nodeValue());
    case ntCDATA_Section_Node: return createCDATASection(node->nodeValue());
    case ntComment_Node: return createComment(node->nodeValue());
    case ntEntity_Reference_Node: {
      TdomEntityReference* reference = createEntityReference(node->nodeName());
      // A copy's text is read where the original stands.
      auto* source = static_cast<TdomEntityReference*>(node);
      if (source->placed()) reference->setPlace(source->file(), source->textStart());
      // The content comes from expand rather than from copying the source's children, so deep has
      // no effect. The place has to be set before it.
      reference->expand();
      return reference;
    }
    case ntEntity_Node: {
      auto* source = static_cast<TdomEntity*>(node);
      copy = createEntity(source->nodeName(), source->publicId(), source->systemId(), source->notationName());
      break;
    }
    case ntProcessing_Instruction_Node: return createProcessingInstruction(node->nodeName(), node->nodeValue());
    case ntNotation_Node: {
      auto* source = static_cast<TdomNotation*>(node);
      return createNotation(source->nodeName(), source->publicId(), source->systemId());
    }
    case ntDocument_Fragment_Node: copy = createDocumentFragment(); break;
    default: throw ENot_Supported_Err(u"Not supported error.");
  }
  // Children are always copied deep, whatever their kind, and go through the copy's appendChild,
  // so its child rules apply to them.
  if (copyChildren)
    for (TCustomOwnedNode* child : node->ChildNodes()) copy->appendChild(importNode(static_cast<TdomNode*>(child), true));
  return copy;
}

// Abstract-schema models and validation.

bool TdomDocument::buildASModels() {
  // Models are built once; a second call needs them cleared first. This includes a call that
  // failed after adding a model, since the model stays in the list.
  if (asModels_.length() > 0) throw EInvalid_State_Err(u"Invalid state error.");
  TdomDocumentTypeDecl* decl = doctypeDecl();
  if (!decl) return true;
  // One parser for both subsets: it keeps the internal subset's parameter entities.
  TdomOperationParser parser(implementation_);
  TdomParserServices* services = nullptr;
  if (!decl->internalSubset().empty()) {
    if (!(services = parser.get())) throw EParserException(u"Parser error.");
    TdomASModel* model = implementation_->createASModel();
    // Added before parsing, so the model is already in the document's list if the parser throws.
    asModels_.addModel(model);
    services->parseSubset(decl->internalSubset(), sourceURI, model, decl->internalSubsetStart());
  }
  if (decl->publicId().empty() && decl->systemId().empty()) return true;
  // Starts as failure, so a document without an implementation to open the resource reports the
  // external subset as not found.
  TXmlParserAction action = paFail;
  std::unique_ptr<std::istream> stream;
  if (implementation_) stream = implementation_->openExternalResource(sourceURI, decl->publicId(), decl->systemId(), action);
  if (action == paFail) {
    sendErrorReport(ET_EXTERNAL_SUBSET_NOT_FOUND, this);
    return false;
  }
  // No stream, but an action other than paFail: the external subset is passed over and this counts
  // as success.
  if (!stream) return true;
  if (!(services = parser.get())) throw EParserException(u"Parser error.");
  // A file that is there but cannot be read (no permission, a folder) is no subset: said
  // so, with the reason, rather than read as an empty one or left to raise a stream error.
  auto unreadable = [&](const std::u16string& reason) {
    sendErrorReport(ET_EXTERNAL_SUBSET_NOT_FOUND, this, decl->systemId() + u" cannot be read: " + reason);
    return false;
  };
  if (!stream->good()) return unreadable(u"it could not be opened");
  TdomASModel* model = implementation_->createASModel();
  model->location = decl->systemId();
  asModels_.addModel(model);
  try {
    // The last argument tells the parser whether an internal subset was read before this one.
    services->parseExternalSubset(*stream, decl->systemId(), model, !decl->internalSubset().empty());
  } catch (const std::ios_base::failure& e) {
    return unreadable(e.code() == std::errc::is_a_directory ? u"not a regular file"
                                                            : Utf8ToUtf16(e.code().message()));
  }
  if (stream->bad()) return unreadable(u"reading failed");
  return true;
}

// Apart from a missing root, a failed step does not end the run, so one call can report several
// problems. Entities are resolved before the children are validated, so that validation meets
// their content.
bool TdomDocument::validateDocument(int option) {
  bool result = true;
  TdomElement* element = documentElement();
  if (!element) {
    sendErrorReport(ET_ROOT_NOT_FOUND, this);
    return false;
  }
  TdomEntityResolver resolver(this);
  if (!resolver.resolveChildren(element, option)) {
    sendErrorReport(ET_UNRESOLVABLE_ENTITY_REFERENCE, this, resolver.unresolvedNames());
    result = false;
  }
  TdomDocumentTypeDecl* decl = doctypeDecl();
  if (decl && decl->name() != element->nodeName()) {
    sendErrorReport(ET_WRONG_ROOT_ELEMENT_TYPE, element);
    result = false;
  }
  // Ids left from an earlier run would make addIdValue report the same values as duplicates.
  clearIdIndex();
  // Loops over a copy of the child list, so a change to the list during validate cannot break the
  // iteration.
  for (TCustomOwnedNode* child : std::vector<TCustomOwnedNode*>(ChildNodes()))
    if (!static_cast<TdomNode*>(child)->validate()) result = false;
  // Waits until the children are validated, as a reference may stand before the element whose id
  // it names. It is skipped after an earlier failure.
  if (result && !validateIdRefs()) result = false;
  // A failed run leaves no half-filled index behind for getElementById.
  if (!result) clearIdIndex();
  return result;
}

}  // namespace xml
