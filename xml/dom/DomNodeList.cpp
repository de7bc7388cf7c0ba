/*
 * Answers the DOM's list and map queries over nodes kept elsewhere, and implements one sorted map
 * that owns its nodes. Plain and child lists read a live vector at each call, while the element
 * lists walk the start node's subtree and keep the matches until the document's tree stamp moves.
 * Attribute-style maps check mode, writability and the new item first, then change the shared
 * vector through internalAdd and internalRemove, which raise a version number. Lookups in a long
 * map go through a hash index that is trusted only while its version equals the map's.
 */
#include "xml/dom/DomNodeList.h"

#include <algorithm>
#include <iterator>

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomNodes.h"
#include "xml/text/WideText.h"

namespace xml {

int TdomNodeList::length() const { return list_ ? static_cast<int>(list_->size()) : 0; }

int TdomNodeList::indexOf(const TdomNode* node) const {
  if (!list_) return -1;
  auto it = std::find(list_->begin(), list_->end(), static_cast<const TCustomOwnedNode*>(node));
  return it == list_->end() ? -1 : static_cast<int>(it - list_->begin());
}

TdomNode* TdomNodeList::item(int index) const {
  // The bound check also covers a list without a vector: its length is 0, so the vector is not
  // read through a null pointer.
  if (index < 0 || index >= length()) return nullptr;
  return static_cast<TdomNode*>((*list_)[static_cast<std::size_t>(index)]);
}

int TdomChildNodeList::length() const { return parent_->GetChildCount(); }

int TdomChildNodeList::indexOf(const TdomNode* node) const {
  const std::vector<TCustomOwnedNode*>& children = parent_->ChildNodes();
  auto it = std::find(children.begin(), children.end(), static_cast<const TCustomOwnedNode*>(node));
  return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

TdomNode* TdomChildNodeList::item(int index) const {
  if (index < 0 || index >= length()) return nullptr;
  return static_cast<TdomNode*>(parent_->ChildNodes()[static_cast<std::size_t>(index)]);
}

TdomElementsNodeListBase::TdomElementsNodeListBase(TdomNode* startNode) : TdomNodeList(nullptr), startNode_(startNode) {}

// Returns the kept vector itself, so the reference shows the new content after a later call
// rebuilds it. Length, index and item all read through here and so agree on one state of the tree.
const std::vector<TdomNode*>& TdomElementsNodeListBase::matchesNow() const {
  if (!startNode_) {
    cache_.clear();
    return cache_;
  }
  TdomDocument* document = startNode_->referenceDocument();
  std::uint64_t stamp = document ? document->treeStamp() : 0;
  // Without a document there is no stamp to compare, so the walk is repeated at each call. With
  // one, an equal stamp means the tree has not changed since the last walk.
  if (document && stamp == stamp_) return cache_;
  cache_.clear();
  // Stays inside the start node's subtree, even when the start node has no children.
  TCustomOwnedNode* node = startNode_->GetFirstChild();
  while (node) {
    auto* dom = static_cast<TdomNode*>(node);
    // Children of a matching element are still visited, so nested matches are listed too, each
    // after its ancestor.
    if (dom->nodeType() == ntElement_Node && matches(dom)) cache_.push_back(dom);
    // Document order without recursion: go down first, then right, then up. For a start node S
    // with children A and B, where A holds A1, the visits are A, A1, B; from B the climb reaches S
    // and the walk ends, so siblings of S are not entered.
    if (node->GetFirstChild()) {
      node = node->GetFirstChild();
      continue;
    }
    while (node && node != startNode_ && !node->GetNextSibling()) node = node->GetParentNode();
    node = node && node != startNode_ ? node->GetNextSibling() : nullptr;
  }
  stamp_ = stamp;
  return cache_;
}

int TdomElementsNodeListBase::length() const { return static_cast<int>(matchesNow().size()); }

int TdomElementsNodeListBase::indexOf(const TdomNode* node) const {
  const auto& matches = matchesNow();
  auto it = std::find(matches.begin(), matches.end(), node);
  return it == matches.end() ? -1 : static_cast<int>(it - matches.begin());
}

TdomNode* TdomElementsNodeListBase::item(int index) const {
  const auto& matches = matchesNow();
  if (index < 0 || index >= static_cast<int>(matches.size())) return nullptr;
  return matches[static_cast<std::size_t>(index)];
}

bool TdomElementsNodeList::matches(const TdomNode* node) const {
  // The star matches any element name; otherwise the comparison is exact, with case and any prefix
  // included.
  return queryName_ == u"*" || node->nodeName() == queryName_;
}

bool TdomElementsNodeListNS::matches(const TdomNode* node) const {
  // Each half has its own star: a star URI with local name "p" takes every "p" element whatever
  // its namespace.
  return (namespaceURI_ == u"*" || node->namespaceURI() == namespaceURI_) &&
         (localName_ == u"*" || node->localName() == localName_);
}

TdomElementListCache::Lists& TdomElementListCache::lists() {
  if (!lists_) lists_ = std::make_unique<Lists>();
  return *lists_;
}

// The same query gives the same list object again. The cache owns it, so the pointer is good until
// clear() or the end of the cache; later queries may grow the vector, but that moves only the
// owning pointers, not the lists.
TdomNodeList* TdomElementListCache::byName(TdomNode* startNode, const std::u16string& name) {
  auto& named = lists().byName;
  for (auto& list : named)
    if (list->queryName() == name) return list.get();
  named.push_back(std::make_unique<TdomElementsNodeList>(name, startNode));
  return named.back().get();
}

TdomNodeList* TdomElementListCache::byNamespace(TdomNode* startNode, const std::u16string& namespaceURI,
                                                const std::u16string& localName) {
  auto& named = lists().byNamespace;
  for (auto& list : named)
    if (list->queryNamespaceURI() == namespaceURI && list->queryLocalName() == localName) return list.get();
  named.push_back(std::make_unique<TdomElementsNodeListNS>(namespaceURI, localName, startNode));
  return named.back().get();
}

TdomNamedNodeMap::TdomNamedNodeMap(TdomNode* owner, bool namespaceAware, std::uint16_t allowedTypes,
                                   std::vector<TCustomOwnedNode*>* list)
    : TdomNodeList(list), items_(list), allowedTypes_(allowedTypes), namespaceAware_(namespaceAware), owner_(owner) {}

// Attributes take part in the tree's order numbers.
void TdomNamedNodeMap::touchOwnerTree() const {
  // Only an element's map holds attributes that count in the tree order. A document that is being
  // freed is left alone.
  if (!owner_ || owner_->nodeType() != ntElement_Node) return;
  TdomDocument* document = owner_->ownerDocument();
  if (document && !document->isBeingFreed()) document->touchTree();
}

// The owner's present setting wins over the one given at construction, which serves only a map
// without an owner.
bool TdomNamedNodeMap::namespaceAware() const { return owner_ ? owner_->isNamespaceAware() : namespaceAware_; }

void TdomNamedNodeMap::checkMode(bool nsForm) const {
  // The plain methods work only on a map that is not namespace-aware, the NS methods only on one
  // that is.
  if (namespaceAware() != nsForm) throw ENamespace_Err(u"Namespace error.");
}

void TdomNamedNodeMap::checkWritable() const {
  if (owner_ && owner_->GetIsReadonly()) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
}

// The order matters: the null check comes before the first use of the node, and the type check
// before the cast to an attribute.
void TdomNamedNodeMap::checkNewItem(TdomNode* node) const {
  checkWritable();
  if (!node) throw ENot_Supported_Err(u"Not supported error.");
  if (owner_ && node->referenceDocument() != owner_->referenceDocument())
    throw EWrong_Document_Err(u"Wrong document error.");
  // One bit per node type: an attribute, type 2, needs bit value 4 in the mask.
  if (!(allowedTypes_ & (1u << node->nodeType()))) throw EHierarchy_Request_Err(u"Hierarchy request error.");
  if (node->parentNode()) throw EInuse_Err(u"Inuse node error.");
  if (node->nodeType() == ntAttribute_Node) {
    TdomNamedNodeMap* map = static_cast<TdomAttr*>(node)->ownerMap();
    // An attribute already in this same map passes, so setting it again is harmless; replaceWith
    // then changes nothing.
    if (map && map != this) throw EInuse_Err(u"Inuse attribute error.");
  }
}

namespace {

// Namespace URI and local name as one key.
std::u16string NamespaceKey(const std::u16string& namespaceURI, const std::u16string& localName) {
  // The line break keeps the two parts apart: without it "ab" with "c" and "a" with "bc" would
  // give the same key.
  return namespaceURI + u'\n' + localName;
}

// Below this many items a scan is quicker than keeping an index.
constexpr std::size_t kIndexedMapSize = 8;

}  // namespace

// Makes no checks of its own; the set methods run checkNewItem first. Duplicate names are not
// refused here either.
void TdomNamedNodeMap::internalAdd(TdomNode* node) {
  touchOwnerTree();
  // A current index takes the new item in, so that adding item after item never builds it again.
  bool indexCurrent = index_ && index_->version == version_;
  ++version_;
  // An element with attributes seldom has one only: room for a few at once.
  if (items_->capacity() == 0) items_->reserve(4);
  items_->push_back(node);
  if (indexCurrent) {
    // emplace leaves an existing key alone, so for duplicates the index keeps the earliest item,
    // the same one a scan would find.
    index_->byName.emplace(node->nodeName(), node);
    index_->byNamespace.emplace(NamespaceKey(node->namespaceURI(), node->localName()), node);
    // Carries the index along with the map: if both stood at 5, both now stand at 6. An index that
    // was already behind stays behind and is rebuilt at the next long lookup.
    index_->version = version_;
  }
  if (node->nodeType() == ntAttribute_Node) static_cast<TdomAttr*>(node)->setOwnerMap(this);
}

void TdomNamedNodeMap::internalRemove(TdomNode* node) {
  touchOwnerTree();
  // Makes the index stale at once, so its pointer to the removed node is not handed out: findByKey
  // compares versions before it reads the index.
  ++version_;
  // Sought from the end: an element frees its attributes last first, and each find from
  // the front would make freeing many of them quadratic.
  auto it = std::find(items_->rbegin(), items_->rend(), static_cast<TCustomOwnedNode*>(node));
  // A reverse iterator's base() is one place past its element, hence the step. In a, b, c with b
  // found, it.base() points at c and next(it).base() at b, which is the one to erase.
  if (it != items_->rend()) items_->erase(std::next(it).base());
  if (node->nodeType() == ntAttribute_Node) static_cast<TdomAttr*>(node)->setOwnerMap(nullptr);
}

TdomNode* TdomNamedNodeMap::removeItem(TdomNode* node) {
  checkWritable();
  if (indexOf(node) < 0) throw ENot_Found_Err(u"Node not found error.");
  internalRemove(node);
  return node;
}

// A null namespaceURI pointer asks for a lookup by node name; a pointer to an empty string is
// still a namespace lookup. The scan for up to 7 items and the index from 8 on must give the same
// answer.
TdomNode* TdomNamedNodeMap::findByKey(const std::u16string& name, const std::u16string* namespaceURI) const {
  if (items_->size() < kIndexedMapSize) {
    for (TCustomOwnedNode* item : *items_) {
      auto* node = static_cast<TdomNode*>(item);
      if (namespaceURI) {
        if (node->namespaceURI() == *namespaceURI && node->localName() == name) return node;
      } else if (node->nodeType() == ntAttribute_Node ? static_cast<TdomAttr*>(node)->attributeName() == name
                                                      : node->nodeName() == name) {
        // An attribute's name is compared where it is kept, without a copy.
        return node;
      }
    }
    return nullptr;
  }
  if (!index_) index_ = std::make_unique<NameIndex>();
  // A new index starts with the highest version value while the map counts up from 0, so the first
  // lookup always fills it.
  if (index_->version != version_) {
    index_->byName.clear();
    index_->byNamespace.clear();
    for (TCustomOwnedNode* item : *items_) {
      auto* node = static_cast<TdomNode*>(item);
      index_->byName.emplace(node->nodeName(), node);
      index_->byNamespace.emplace(NamespaceKey(node->namespaceURI(), node->localName()), node);
    }
    index_->version = version_;
  }
  const auto& index = namespaceURI ? index_->byNamespace : index_->byName;
  auto found = index.find(namespaceURI ? NamespaceKey(*namespaceURI, name) : name);
  return found == index.end() ? nullptr : found->second;
}

TdomNode* TdomNamedNodeMap::getNamedItem(const std::u16string& name) const {
  checkMode(false);
  return findByKey(name, nullptr);
}

TdomNode* TdomNamedNodeMap::getNamedItemNS(const std::u16string& namespaceURI, const std::u16string& localName) const {
  checkMode(true);
  return findByKey(localName, &namespaceURI);
}

TdomNode* TdomNamedNodeMap::removeNamedItem(const std::u16string& name) {
  checkMode(false);
  checkWritable();
  TdomNode* node = getNamedItem(name);
  if (!node) throw ENot_Found_Err(u"Node not found error.");
  internalRemove(node);
  return node;
}

TdomNode* TdomNamedNodeMap::removeNamedItemNS(const std::u16string& namespaceURI, const std::u16string& localName) {
  checkMode(true);
  checkWritable();
  TdomNode* node = getNamedItemNS(namespaceURI, localName);
  if (!node) throw ENot_Found_Err(u"Node not found error.");
  internalRemove(node);
  return node;
}

// Returns the displaced node, still alive, or none if nothing was displaced or the node was
// already there. The new node goes to the end of the list, not into the old one's place. After a
// removal the index is stale, so internalAdd does not extend it.
TdomNode* TdomNamedNodeMap::replaceWith(TdomNode* node, TdomNode* existing) {
  if (existing == node) return nullptr;
  if (existing) internalRemove(existing);
  internalAdd(node);
  return existing;
}

TdomNode* TdomNamedNodeMap::setNamedItem(TdomNode* node) {
  checkMode(false);
  checkNewItem(node);
  return replaceWith(node, getNamedItem(node->nodeName()));
}

TdomNode* TdomNamedNodeMap::setNamedItemNS(TdomNode* node) {
  checkMode(true);
  checkNewItem(node);
  return replaceWith(node, getNamedItemNS(node->namespaceURI(), node->localName()));
}

namespace {
bool NameLess(const std::pair<std::u16string, TdomNode*>& entry, const std::u16string& name) {
  return entry.first < name;
}
}  // namespace

TdomNode* TdomOwnerNamedNodeMap::item(int index) const {
  return index < 0 || index >= count() ? nullptr : items_[static_cast<std::size_t>(index)].second;
}

// Both refusals come before the insert, so after an exception the list is unchanged and the node
// has not been taken over. The name is copied as the sort key and does not follow a later change
// of the node's name.
void TdomOwnerNamedNodeMap::add(TdomNode* node) {
  if (!node || !nodeClass_(node)) throw EHierarchy_Request_Err(u"Hierarchy request error.");
  std::u16string name = node->nodeName();
  auto it = std::lower_bound(items_.begin(), items_.end(), name, NameLess);
  if (it != items_.end() && it->first == name) throw EStringListError(u"String list does not allow duplicates");
  items_.insert(it, {name, node});
}

void TdomOwnerNamedNodeMap::clear() {
  // The entries are moved out before any node is deleted, so a destructor that reaches back into
  // this map finds it empty rather than half freed.
  auto items = std::move(items_);
  items_.clear();
  for (auto& entry : items) delete entry.second;
}

void TdomOwnerNamedNodeMap::Delete(int index) {
  if (index < 0 || index >= count()) throw EStringListError(u"List index out of bounds (" + IntToWide(index) + u")");
  TdomNode* node = items_[static_cast<std::size_t>(index)].second;
  // The entry leaves the list before the node is freed, so the list at no time holds a pointer to
  // a deleted node.
  items_.erase(items_.begin() + index);
  delete node;
}

// Ownership passes to the caller, who must now free the node.
TdomNode* TdomOwnerNamedNodeMap::extract(TdomNode* node) {
  int index = indexOf(node);
  if (index < 0) throw EStringListError(u"Item not found");
  items_.erase(items_.begin() + index);
  return node;
}

// An absent name gives index -1, which item() turns into none.
TdomNode* TdomOwnerNamedNodeMap::getNamedItem(const std::u16string& name) const { return item(indexOfName(name)); }

int TdomOwnerNamedNodeMap::indexOf(const TdomNode* node) const {
  // The list is sorted by name, not by address, so a node is sought one by one.
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].second == node) return static_cast<int>(i);
  return -1;
}

int TdomOwnerNamedNodeMap::indexOfName(const std::u16string& name) const {
  // lower_bound gives the first entry not below the name, which may be another name: with "a" and
  // "c" stored, "b" lands on "c". The equality test turns that into -1.
  auto it = std::lower_bound(items_.begin(), items_.end(), name, NameLess);
  return it != items_.end() && it->first == name ? static_cast<int>(it - items_.begin()) : -1;
}

// Returns the place the node had, or -1 with nothing freed. After any other result the caller's
// pointer is dead.
int TdomOwnerNamedNodeMap::removeAndFree(TdomNode* node) {
  int index = indexOf(node);
  if (index >= 0) Delete(index);
  return index;
}

int TdomOwnerNamedNodeMap::removeAndFreeByName(const std::u16string& name) {
  int index = indexOfName(name);
  if (index >= 0) Delete(index);
  return index;
}

}  // namespace xml
