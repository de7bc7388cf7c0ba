/*
 * Makes, registers and frees documents, document types and schema models, and passes document
 * events, errors and requests for outside content to optional handlers. Underneath lies a
 * component base: an owner deletes its components, and components that watch each other are told
 * when one goes. The factories enter what they make into lists, and the free methods accept just
 * what those lists hold, so an object made here must be released here or left to clear().
 * Documents point to their type, their models and the implementation itself, and this decides the
 * order of release.
 */
#include "xml/dom/DomImplementation.h"

#include <algorithm>

#include "xml/XmlLimits.h"
#include "xml/dom/DomNameRules.h"
#include "xml/text/CharRules.h"
#include "xml/text/WideStr.h"

namespace xml {

TDomBaseComponent::TDomBaseComponent(TDomBaseComponent* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

TDomBaseComponent::~TDomBaseComponent() {
  // Each watcher is unlinked on both sides before it is called, so componentFreed may change the
  // lists without meeting this link again. The derived part of this object is already destroyed by
  // now, so the pointer handed over serves to recognise the object, not to use it.
  while (!watchers_.empty()) {
    TDomBaseComponent* watcher = watchers_.back();
    watchers_.pop_back();
    auto& theirs = watcher->watchers_;
    theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
    watcher->componentFreed(this);
  }
  while (!components_.empty()) {
    TDomBaseComponent* component = components_.back();
    components_.pop_back();
    // Cleared first, so that the component's destructor does not call back into the list being
    // emptied here.
    component->owner_ = nullptr;
    delete component;
  }
  if (owner_) owner_->freeNotification(this);
}

void TDomBaseComponent::addFreeNotification(TDomBaseComponent* component) {
  if (!component || component == this) return;
  if (std::find(watchers_.begin(), watchers_.end(), component) == watchers_.end()) watchers_.push_back(component);
  // Both sides watch, so that neither keeps a pointer to the other once it is gone.
  if (std::find(component->watchers_.begin(), component->watchers_.end(), this) == component->watchers_.end())
    component->watchers_.push_back(this);
}

void TDomBaseComponent::removeFreeNotification(TDomBaseComponent* component) {
  if (!component) return;
  watchers_.erase(std::remove(watchers_.begin(), watchers_.end(), component), watchers_.end());
  auto& theirs = component->watchers_;
  theirs.erase(std::remove(theirs.begin(), theirs.end(), this), theirs.end());
}

// Takes a component that is being freed out of its owner's list; the owner's destructor would
// otherwise delete it a second time.
void TDomBaseComponent::freeNotification(TDomBaseComponent* component) {
  components_.erase(std::remove(components_.begin(), components_.end(), component), components_.end());
}

TDomImplementation::TDomImplementation(TDomBaseComponent* owner) : TDomBaseComponent(owner) {}

// Documents keep a pointer to the implementation, so they are freed here, while it is still whole;
// the base destructor deals with the owned components afterwards.
TDomImplementation::~TDomImplementation() { clear(); }

void TDomImplementation::doAttrModified(TdomNode* modifiedNode, TdomAttrChange attrChange, TdomAttr* relatedAttr) {
  if (OnAttrModified) OnAttrModified(this, modifiedNode, attrChange, relatedAttr);
}

void TDomImplementation::doCharacterDataModified(TdomNode* node) {
  if (OnCharacterDataModified) OnCharacterDataModified(this, node);
}

void TDomImplementation::doError(void* sender, const TdomError& error, bool& go) {
  // The default is to go on unless the error is fatal. The handler gets this answer by reference
  // and may overturn it either way.
  go = error.GetSeverity() != DOM_SEVERITY_FATAL_ERROR;
  if (OnError) OnError(sender, error, go);
}

void TDomImplementation::doExternalParsedEntity(const std::u16string& parentSystemId, std::u16string& publicId,
                                                std::u16string& systemId, std::unique_ptr<std::istream>& stream,
                                                TXmlParserAction& action) {
  if (!OnExternalParsedEntity) return;
  // A handler that keeps answering paRetry would hang the program.
  for (int calls = 1;; ++calls) {
    // What the handler changes in the ids, the stream and the action carries over into the next
    // call. With a limit of 3, the third paRetry drops the stream and becomes paFail.
    OnExternalParsedEntity(this, parentSystemId, publicId, systemId, stream, action);
    if (action != paRetry) return;
    if (calls >= kMaxExternalEntityRetries) {
      stream.reset();
      action = paFail;
      return;
    }
  }
}

void TDomImplementation::doNodeClearing(TdomNode* node) {
  if (OnNodeClearing) OnNodeClearing(this, node);
}

void TDomImplementation::doNodeInserted(TdomNode* node) {
  if (OnNodeInserted) OnNodeInserted(this, node);
}

void TDomImplementation::doNodeRemoving(TdomNode* node) {
  if (OnNodeRemoving) OnNodeRemoving(this, node);
}

void TDomImplementation::doRequestXPathFunctionResult(const std::u16string& namespaceUri,
                                                      const std::u16string& localName, TdomNode* contextNode,
                                                      int contextPosition, int contextSize,
                                                      const std::vector<TdomXPathSyntaxNode*>& arguments,
                                                      std::unique_ptr<TdomXPathCustomResult>& value) {
  if (OnRequestXPathFunctionResult)
    OnRequestXPathFunctionResult(namespaceUri, localName, contextNode, contextPosition, contextSize, arguments, value);
}

void TDomImplementation::doRequestXPathVariable(TXPathExpression* sender, const std::u16string& namespaceURI,
                                                const std::u16string& localName,
                                                std::unique_ptr<TdomXPathCustomResult>& value) {
  if (OnRequestXPathVariable) OnRequestXPathVariable(sender, namespaceURI, localName, value);
}

std::unique_ptr<std::istream> TDomImplementation::openExternalResource(const std::u16string& base,
                                                                       const std::u16string& publicId,
                                                                       const std::u16string& systemId,
                                                                       TXmlParserAction& action) {
  std::unique_ptr<std::istream> stream;
  // The handler may rewrite these copies without touching the caller's ids. With no handler set,
  // action stays paFail and the result is null, so a caller must test the stream before reading.
  std::u16string pub = publicId, sys = systemId;
  action = paFail;
  doExternalParsedEntity(base, pub, sys, stream, action);
  if (action == paFail) stream.reset();
  return stream;
}

bool TDomImplementation::handleError(void* sender, const TdomError* error) {
  if (!error) throw ENot_Supported_Err(u"Not supported error.");
  bool go = true;
  doError(sender, *error, go);
  return go;
}

bool TDomImplementation::hasFeature(const std::u16string& feature, const std::u16string& version) const {
  // Upper and lower case count alike. For TRAVERSAL the answer is true with version 2.0 but false
  // with 1.0 or an empty version, where XML alone is known.
  if (version.empty() || version == u"1.0") return EqualIgnoringAsciiCase(feature, u"XML");
  if (version == u"2.0")
    return EqualIgnoringAsciiCase(feature, u"XML") || EqualIgnoringAsciiCase(feature, u"VIEWS") ||
           EqualIgnoringAsciiCase(feature, u"TRAVERSAL");
  return false;
}

// Factories.

// Every document made here is registered, so that it is freed with the implementation.
TdomDocument* TDomImplementation::adopt(TdomDocument* document) {
  // createDocument and its relatives adopt a document that createDocumentInstance has adopted
  // already. A second entry would make clear() delete it twice. The search runs from the back,
  // where a new document stands.
  if (std::find(documentList_.rbegin(), documentList_.rend(), document) == documentList_.rend())
    documentList_.push_back(document);
  return document;
}

TdomDocument* TDomImplementation::createDocumentInstance() { return adopt(new TdomDocument(this, nullptr)); }

TdomDocument* TDomImplementation::createDocumentInstance(TdomDocumentType* doctype) {
  return adopt(new TdomDocument(this, doctype));
}

TdomDocument* TDomImplementation::createDocumentInstanceNS(const std::u16string&, const std::u16string&,
                                                           TdomDocumentType* doctype) {
  return adopt(new TdomDocument(this, doctype));
}

TdomDocument* TDomImplementation::createEmptyDocument(const std::u16string& uri) {
  TdomDocument* document = adopt(createDocumentInstance());
  // This is the base that the entity resolver hands to openExternalResource for the document's
  // external entities.
  document->sourceURI = uri;
  return document;
}

TdomDocument* TDomImplementation::createDocument(const std::u16string& qualifiedName, TdomDocumentType* doctype) {
  if (!IsXmlName(qualifiedName)) throw EInvalid_Character_Err(u"Invalid character error.");
  // Registered at once, so that a later refusal still leaves it to be freed here.
  TdomDocument* document = adopt(createDocumentInstance(doctype));
  document->createDocumentElement(qualifiedName);
  return document;
}

TdomDocument* TDomImplementation::createDocumentNS(const std::u16string& namespaceURI,
                                                   const std::u16string& qualifiedName, TdomDocumentType* doctype) {
  // The type must be unattached and stand in this implementation's list. Type and name are both
  // checked before anything is made, so a refusal at this stage leaves no document behind.
  if (doctype && (doctype->document() || documentTypes()->indexOf(doctype) < 0))
    throw EWrong_Document_Err(u"Wrong document error.");
  std::u16string prefix, localName;
  CheckQualifiedName(namespaceURI, qualifiedName, prefix, localName);
  TdomDocument* document = adopt(createDocumentInstanceNS(namespaceURI, qualifiedName, doctype));
  document->createDocumentElementNS(namespaceURI, qualifiedName);
  return document;
}

TdomDocumentType* TDomImplementation::createDocumentType(const std::u16string& qualifiedName,
                                                         const std::u16string& publicId,
                                                         const std::u16string& systemId) {
  // The order picks the error: 1a is no name at all and gives the character error, while a:b:c is
  // a name but not a qualified one and gives the namespace error.
  if (!IsXmlName(qualifiedName)) throw EInvalid_Character_Err(u"Invalid character error.");
  if (!IsXmlQName(qualifiedName)) throw ENamespace_Err(u"Namespace error.");
  auto* doctype = new TdomDocumentType(this, qualifiedName, publicId, systemId);
  documentTypeList_.push_back(doctype);
  return doctype;
}

TdomASModel* TDomImplementation::createASModel() {
  // The list owns the model and the caller gets a plain pointer. It survives growth of the list,
  // which moves the owning pointers and not the models, and ends with freeASModel,
  // freeUnusedASModels or clear().
  asModels_.push_back(std::make_unique<TdomASModel>(this));
  return asModels_.back().get();
}

TdomASModelNS* TDomImplementation::createASModelNS() {
  asModelsNS_.push_back(std::make_unique<TdomASModelNS>(this));
  return asModelsNS_.back().get();
}

TdomCMObject* TDomImplementation::createCMObject() {
  contentModels_.push_back(std::make_unique<TdomCMObject>(this));
  return contentModels_.back().get();
}

// Release.

void TDomImplementation::freeDocument(TdomDocument*& document) {
  if (!document) return;
  auto it = std::find(documentList_.begin(), documentList_.end(), document);
  if (it == documentList_.end()) throw ENot_Found_Err(u"Document not found error.");
  documentList_.erase(it);
  // Read while the document still exists. The type can be freed only after the document is gone,
  // because freeDocumentType refuses one that is still attached; a null type is passed over there.
  TdomDocumentType* doctype = document->doctype();
  delete document;
  document = nullptr;
  freeDocumentType(doctype);
}

void TDomImplementation::freeDocumentType(TdomDocumentType*& doctype) {
  if (!doctype) return;
  // The address is looked up before the type is touched, so a pointer that is not in the list is
  // refused without being followed.
  auto it = std::find(documentTypeList_.begin(), documentTypeList_.end(), doctype);
  if (it == documentTypeList_.end()) throw ENot_Found_Err(u"DocumentType not found error.");
  if (doctype->document()) throw EInuse_Err(u"Inuse DocumentType error.");
  documentTypeList_.erase(it);
  delete doctype;
  doctype = nullptr;
}

void TDomImplementation::freeASModel(TdomASModel*& model) {
  if (!model) return;
  auto it = std::find_if(asModels_.begin(), asModels_.end(), [&](auto& m) { return m.get() == model; });
  if (it == asModels_.end()) throw ENot_Found_Err(u"ASModel not found error.");
  asModels_.erase(it);
  model = nullptr;
}

void TDomImplementation::freeASModelNS(TdomASModelNS*& model) {
  if (!model) return;
  auto it = std::find_if(asModelsNS_.begin(), asModelsNS_.end(), [&](auto& m) { return m.get() == model; });
  if (it == asModelsNS_.end()) throw ENot_Found_Err(u"ASModel not found error.");
  asModelsNS_.erase(it);
  model = nullptr;
}

void TDomImplementation::freeCMObject(TdomCMObject*& object) {
  if (!object) return;
  auto it = std::find_if(contentModels_.begin(), contentModels_.end(), [&](auto& m) { return m.get() == object; });
  if (it == contentModels_.end()) throw ENot_Found_Err(u"Content model not found error.");
  contentModels_.erase(it);
  object = nullptr;
}

void TDomImplementation::freeUnusedASModelsNS() {
  // Runs from the back so that an erase does not shift the entries still to be visited. With
  // models 0 and 2 unused out of three, 2 goes, 1 is kept, and 0 is still found at its place.
  for (std::size_t i = asModelsNS_.size(); i-- > 0;)
    if (asModelsNS_[i]->collections().empty())
      asModelsNS_.erase(asModelsNS_.begin() + static_cast<std::ptrdiff_t>(i));
}

void TDomImplementation::freeUnusedASModels() {
  for (std::size_t i = asModels_.size(); i-- > 0;)
    if (asModels_[i]->collections().empty()) asModels_.erase(asModels_.begin() + static_cast<std::ptrdiff_t>(i));
}

void TDomImplementation::clear() {
  // Documents go first, since they hold pointers to their types and collections of models; the
  // types and the models follow once no document here can reach them. The lists end up empty, so a
  // second call, such as the destructor's after an explicit one, finds nothing to free.
  for (TCustomOwnedNode* document : documentList_) {
    static_cast<TdomDocument*>(document)->Clear();
    delete document;
  }
  documentList_.clear();
  for (TCustomOwnedNode* doctype : documentTypeList_) delete doctype;
  documentTypeList_.clear();
  contentModels_.clear();
  asModels_.clear();
  asModelsNS_.clear();
}

}  // namespace xml
