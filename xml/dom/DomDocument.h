#pragma once
// The root of a tree and the factory and owner of its nodes: child rules, copies,
// traversal objects, cached element lists, the ID index and the abstract-schema models.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "xml/dom/DomNameTable.h"
#include "xml/dom/DomNodePool.h"
#include "xml/dom/DomNodes.h"
#include "xml/schema/ASModel.h"
#include "xml/schema/ASModelNS.h"
#include "xml/text/XmlInputSource.h"

namespace xml {

class TDomImplementation;
class TdomNodeIterator;
class TdomTreeWalker;
class TdomNodeFilter;

enum TdomAttrChange { AC_ADDITION, AC_MODIFICATION, AC_REMOVAL };

using TdomNotifyNodeEvent = std::function<void(void* sender, TdomNode* node)>;
using TdomAttrModifiedEvent =
    std::function<void(void* sender, TdomNode* modifiedNode, TdomAttrChange attrChange, TdomAttr* relatedAttr)>;

class TdomDocument : public TdomNode {
 public:
  // A document type must be unattached and made by implementation ("Wrong document error.").
  TdomDocument(TDomImplementation* implementation, TdomDocumentType* documentType);
  ~TdomDocument() override;
  const char16_t* className() const override { return u"TdomDocument"; }
  std::u16string nodeName() const override { return u"#document"; }
  TdomNodeType nodeType() const override { return ntDocument_Node; }
  TdomDocument* ownerDocument() const override { return nullptr; }
  TdomDocument* referenceDocument() const override { return const_cast<TdomDocument*>(this); }
  std::u16string baseURI() const override { return documentURI_; }
  std::u16string textContent() const override { return {}; }
  std::u16string xPathStringValue() const override;
  void setNodeValue(const std::u16string&) override {}
  TdomNode* appendChild(TdomNode* newChild) override;
  TdomNode* insertBefore(TdomNode* newChild, TdomNode* refChild) override;
  TdomNode* replaceChild(TdomNode* newChild, TdomNode* oldChild) override;
  bool resolveEntityReferences(int option) override;
  bool validateIdRefs() override;
  void Clear() override;

  TdomEntity* createEntity(const std::u16string& name, const std::u16string& publicId, const std::u16string& systemId,
                           const std::u16string& notationName);
  TdomNotation* createNotation(const std::u16string& name, const std::u16string& publicId,
                               const std::u16string& systemId);
  void attrModified(TdomNode* modifiedNode, TdomAttrChange attrChange, TdomAttr* relatedAttr);
  void characterDataModified(TdomNode* node);
  void nodeClearing(TdomNode* node);
  void nodeInserted(TdomNode* node);
  void nodeRemoving(TdomNode* node);
  // A node of this document is being freed: traversal objects move off it and the ID
  // index lets go of it.
  void nodeFreeing(TdomNode* node);
  TdomDocumentTypeDecl* doctypeDecl() const;
  TdomElement* documentElement() const;
  TdomNode* createDocumentElement(const std::u16string& tagName);
  TdomNode* createDocumentElementNS(const std::u16string& namespaceURI, const std::u16string& qualifiedName);
  void clearInvalidNodeIterators();
  TdomAttr* createAttribute(const std::u16string& name);
  // With a name tested already, and its value.
  TdomAttr* createAttribute(TdomCheckedName name, const std::u16string& value);
  TdomAttr* createAttributeNS(const std::u16string& namespaceURI, const std::u16string& qualifiedName);
  TdomCDATASection* createCDATASection(const std::u16string& data);
  TdomComment* createComment(const std::u16string& data);
  TdomDocumentFragment* createDocumentFragment();
  TdomDocumentTypeDecl* createDocumentTypeDecl(const std::u16string& name, const std::u16string& publicId,
                                               const std::u16string& systemId, const std::u16string& internalSubset);
  TdomElement* createElement(const std::u16string& tagName);
  TdomElement* createElement(TdomCheckedName tagName);
  TdomElement* createElementNS(const std::u16string& namespaceURI, const std::u16string& qualifiedName);
  TdomEntityReference* createEntityReference(const std::u16string& name);
  TdomNodeIterator* createNodeIterator(TdomNode* root, TdomWhatToShow whatToShow, TdomNodeFilter* filter,
                                       bool entityReferenceExpansion);
  TdomProcessingInstruction* createProcessingInstruction(const std::u16string& target, const std::u16string& data);
  TdomText* createTextNode(const std::u16string& data);
  TdomTreeWalker* createTreeWalker(TdomNode* root, TdomWhatToShow whatToShow, TdomNodeFilter* filter,
                                   bool entityReferenceExpansion);
  void freeTreeWalker(TdomTreeWalker*& walker);
  TdomElement* getElementById(const std::u16string& id) const;
  TdomNodeList* getElementsByTagName(const std::u16string& name);
  TdomNodeList* getElementsByTagNameNS(const std::u16string& namespaceURI, const std::u16string& localName);
  TdomNode* importNode(TdomNode* node, bool deep);
  bool buildASModels();
  void setDocumentURI(const std::u16string& uri);
  bool validateDocument(int option);

  TdomASModelCollection* asModels() { return &asModels_; }
  const TdomASModelCollection* asModels() const { return &asModels_; }
  TdomASModelCollectionNS* asModelsNS() { return &asModelsNS_; }
  TDomImplementation* domImplementation() const { return implementation_; }
  // The memory of this document's nodes, for what a node keeps beside itself.
  TdomNodePool& nodePool() { return pool_; }
  // The one copy of a node name this document keeps.
  const std::u16string* internName(const std::u16string& name) { return names_.intern(name); }
  TdomDocumentType* doctype() const { return doctype_; }
  void detachDocumentType() { doctype_ = nullptr; }
  const std::u16string& documentURI() const { return documentURI_; }
  std::u16string sourceURI, xmlEncoding, xmlVersion;
  // The characters of the text the document was read from (0 for one built in memory):
  // what its entity expansions are measured against.
  std::int64_t sourceSize = 0;
  TdomStandalone standalone = TdomStandalone::STANDALONE_UNSPECIFIED;
  bool modified() const { return modified_; }
  void setModified(bool value) { modified_ = value; }
  // Counts every change of the tree's shape; the element lists read it.
  std::uint64_t treeStamp() const { return treeStamp_; }
  void touchTree() { ++treeStamp_; }
  bool isBeingFreed() const { return beingFreed_; }
  // The ID index: value to attribute; a duplicate answers false.
  bool addIdValue(const std::u16string& value, TdomAttr* attribute);
  void clearIdIndex() {
    idIndex_.clear();
    idEntries_.clear();
  }
  const std::vector<std::unique_ptr<TdomNodeIterator>>& nodeIterators() const { return iterators_; }
  // Makes the order numbers of the tree's nodes current for a and b.
  const TdomTreeOrder& refreshTreeOrder(const TdomNode* a, const TdomNode* b) const {
    treeOrder_.refresh(this, a, b);
    return treeOrder_;
  }
  // The same for every node of the tree.
  const TdomTreeOrder& refreshTreeOrder() const {
    treeOrder_.refresh(this);
    return treeOrder_;
  }

  TdomAttrModifiedEvent OnAttrModified;
  TdomNotifyNodeEvent OnCharacterDataModified, OnNodeClearing, OnNodeInserted, OnNodeRemoving;

 private:
  void freeTraversalAndLists();
  void checkDocumentChild(TdomNode* newChild, int position, TdomNode* oldChild) const;
  // A node of this document in its pool, marked so that delete gives the memory back there.
  template <class T, class... Args>
  T* make(Args&&... args) {
    static_assert(sizeof(T) <= TdomNodePool::kLargest);
    // The node's constructor takes the mark (TdomNode's), so that its value goes to the
    // pool too; a constructor that refuses leaves no mark behind and its memory free.
    std::size_t granted = 0;
    void* memory = pool_.allocate(sizeof(T), granted);
    pendingPoolGrains_ = static_cast<std::uint8_t>(granted / TdomNodePool::kGrain);
    try {
      return ::new (memory) T(std::forward<Args>(args)...);
    } catch (...) {
      pendingPoolGrains_ = 0;
      pool_.release(memory, granted);
      throw;
    }
  }
  std::uint8_t pendingPoolGrains_ = 0;
  friend class TdomNode;
  // The memory of the nodes made here; the destructor frees every node before it goes.
  TdomNodePool pool_;
  TdomNameTable names_;
  std::u16string documentURI_;
  TdomASModelCollection asModels_;
  TdomASModelCollectionNS asModelsNS_;
  std::vector<std::unique_ptr<TdomNodeIterator>> iterators_;
  std::vector<std::unique_ptr<TdomTreeWalker>> walkers_;
  TdomElementListCache elementLists_;
  TdomDocumentType* doctype_ = nullptr;
  TDomImplementation* implementation_;
  std::map<std::u16string, TdomAttr*> idIndex_;
  // Where each indexed attribute stands, so that a freed one leaves the index at once.
  std::unordered_map<const TdomNode*, std::map<std::u16string, TdomAttr*>::iterator> idEntries_;
  bool modified_ = false;
  bool beingFreed_ = false;
  std::uint64_t treeStamp_ = 0;
  mutable TdomTreeOrder treeOrder_;
};

}  // namespace xml
