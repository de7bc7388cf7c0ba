#pragma once
// The DOM's live collections: a node's child list, the descendant elements matching a
// name, and the named node maps of attributes, entities and notations.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "xml/text/OwnedNode.h"

namespace xml {

class TdomNode;
class TdomDocument;

class TdomNodeList {
 public:
  // list is read live and not owned (none for the element lists, which walk the tree).
  explicit TdomNodeList(const std::vector<TCustomOwnedNode*>* list) : list_(list) {}
  virtual ~TdomNodeList() = default;
  TdomNodeList(const TdomNodeList&) = delete;
  TdomNodeList& operator=(const TdomNodeList&) = delete;

  virtual int length() const;
  virtual int indexOf(const TdomNode* node) const;
  // None outside 0..length-1.
  virtual TdomNode* item(int index) const;

 protected:
  const std::vector<TCustomOwnedNode*>* list_;
};

// A node's children, read live through the node, which keeps the list.
class TdomChildNodeList : public TdomNodeList, public TOwnedChildrenAttachment {
 public:
  explicit TdomChildNodeList(const TCustomOwnedNode* parent) : TdomNodeList(nullptr), parent_(parent) {}
  int length() const override;
  int indexOf(const TdomNode* node) const override;
  TdomNode* item(int index) const override;

 private:
  const TCustomOwnedNode* parent_;
};

// Descendants of the start node in document order that match; the matches are kept until
// the document's tree changes, so reading them item by item does not walk the tree again.
class TdomElementsNodeListBase : public TdomNodeList {
 public:
  explicit TdomElementsNodeListBase(TdomNode* startNode);
  int length() const override;
  int indexOf(const TdomNode* node) const override;
  TdomNode* item(int index) const override;
  TdomNode* startNode() const { return startNode_; }

 protected:
  virtual bool matches(const TdomNode* node) const = 0;

 private:
  const std::vector<TdomNode*>& matchesNow() const;
  TdomNode* startNode_;
  mutable std::vector<TdomNode*> cache_;
  mutable std::uint64_t stamp_ = ~std::uint64_t{0};
};

class TdomElementsNodeList : public TdomElementsNodeListBase {
 public:
  TdomElementsNodeList(std::u16string queryName, TdomNode* startNode)
      : TdomElementsNodeListBase(startNode), queryName_(std::move(queryName)) {}
  const std::u16string& queryName() const { return queryName_; }

 protected:
  bool matches(const TdomNode* node) const override;

 private:
  std::u16string queryName_;
};

class TdomElementsNodeListNS : public TdomElementsNodeListBase {
 public:
  TdomElementsNodeListNS(std::u16string namespaceURI, std::u16string localName, TdomNode* startNode)
      : TdomElementsNodeListBase(startNode), namespaceURI_(std::move(namespaceURI)), localName_(std::move(localName)) {}
  const std::u16string& queryNamespaceURI() const { return namespaceURI_; }
  const std::u16string& queryLocalName() const { return localName_; }

 protected:
  bool matches(const TdomNode* node) const override;

 private:
  std::u16string namespaceURI_, localName_;
};

// The element lists a node has handed out, one per query, freed with the node.
// Every element has one, few ever ask: the lists are kept apart, made at the first query.
class TdomElementListCache {
 public:
  // startNode is the node that keeps this cache.
  TdomNodeList* byName(TdomNode* startNode, const std::u16string& name);
  TdomNodeList* byNamespace(TdomNode* startNode, const std::u16string& namespaceURI, const std::u16string& localName);
  void clear() { lists_.reset(); }

 private:
  struct Lists {
    std::vector<std::unique_ptr<TdomElementsNodeList>> byName;
    std::vector<std::unique_ptr<TdomElementsNodeListNS>> byNamespace;
  };
  Lists& lists();
  std::unique_ptr<Lists> lists_;
};

// A view over a list its owner node keeps; the nodes stay owned by their document.
class TdomNamedNodeMap : public TdomNodeList {
 public:
  TdomNamedNodeMap(TdomNode* owner, bool namespaceAware, std::uint16_t allowedTypes,
                   std::vector<TCustomOwnedNode*>* list);
  virtual void internalAdd(TdomNode* node);
  virtual void internalRemove(TdomNode* node);
  // "Node not found error." when the node is not in the map.
  virtual TdomNode* removeItem(TdomNode* node);
  virtual TdomNode* getNamedItem(const std::u16string& name) const;
  virtual TdomNode* getNamedItemNS(const std::u16string& namespaceURI, const std::u16string& localName) const;
  virtual TdomNode* removeNamedItem(const std::u16string& name);
  virtual TdomNode* removeNamedItemNS(const std::u16string& namespaceURI, const std::u16string& localName);
  virtual TdomNode* setNamedItem(TdomNode* node);
  virtual TdomNode* setNamedItemNS(TdomNode* node);

  bool namespaceAware() const;
  TdomNode* ownerNode() const { return owner_; }
  // An item's name changed (a new prefix): the name index is built again when next asked.
  void nameChanged() { ++version_; }

 private:
  void checkMode(bool nsForm) const;
  void touchOwnerTree() const;
  void checkWritable() const;
  void checkNewItem(TdomNode* node) const;
  TdomNode* replaceWith(TdomNode* node, TdomNode* existing);
  // The first item of a key (a node name, or namespace URI and local name), through an index
  // built from the list when the list is long.
  TdomNode* findByKey(const std::u16string& name, const std::u16string* namespaceURI) const;
  // The name index of a long list, made when first needed (most maps stay short).
  struct NameIndex {
    std::uint64_t version = ~std::uint64_t{0};
    std::unordered_map<std::u16string, TdomNode*> byName, byNamespace;
  };
  std::vector<TCustomOwnedNode*>* items_;
  std::uint64_t version_ = 0;
  mutable std::unique_ptr<NameIndex> index_;
  std::uint16_t allowedTypes_;
  bool namespaceAware_;
  TdomNode* owner_;
};

// A name-sorted list that owns its nodes, each of one class.
class TdomOwnerNamedNodeMap {
 public:
  using ClassCheck = bool (*)(const TdomNode*);
  explicit TdomOwnerNamedNodeMap(ClassCheck nodeClass) : nodeClass_(nodeClass) {}
  virtual ~TdomOwnerNamedNodeMap() { clear(); }
  TdomOwnerNamedNodeMap(const TdomOwnerNamedNodeMap&) = delete;
  TdomOwnerNamedNodeMap& operator=(const TdomOwnerNamedNodeMap&) = delete;

  int count() const { return static_cast<int>(items_.size()); }
  TdomNode* item(int index) const;
  // A node of another class: "Hierarchy request error."; a name present: the list's refusal.
  void add(TdomNode* node);
  void clear();
  // Frees the node; "List index out of bounds (%d)" outside the list.
  void Delete(int index);
  // Without freeing; "Item not found" when absent.
  TdomNode* extract(TdomNode* node);
  TdomNode* getNamedItem(const std::u16string& name) const;
  bool hasNamedItem(const std::u16string& name) const { return indexOfName(name) >= 0; }
  int indexOf(const TdomNode* node) const;
  int indexOfName(const std::u16string& name) const;
  int removeAndFree(TdomNode* node);
  int removeAndFreeByName(const std::u16string& name);

 private:
  ClassCheck nodeClass_;
  std::vector<std::pair<std::u16string, TdomNode*>> items_;  // sorted by name
};

}  // namespace xml
