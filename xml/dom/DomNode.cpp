/*
 * Gives the nodes of a document tree their common behaviour on top of the owned-node base class,
 * which does the linking. The DOM-style calls that add or replace children check child types and
 * unpack fragments first, then hand over to the capitalised base methods. The Do... hooks pass
 * tree changes on to the document unless it is being freed. A node lives either in its document's
 * pool or on the heap, and its grain count decides how its document is found and how its memory is
 * given back. Comparison, element search and normalizing are built on the same parent, child and
 * sibling links.
 */
#include "xml/dom/DomNode.h"

#include <utility>
#include <vector>

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomFragments.h"
#include "xml/dom/DomImplementation.h"
#include "xml/dom/DomNodeEvaluation.h"
#include "xml/dom/DomNodePool.h"
#include "xml/dom/DomNodes.h"
#include "xml/text/UriAnalyzer.h"
#include "xml/text/WideStr.h"
#include "xml/text/WideText.h"

namespace xml {

const std::u16string kXmlNamespace = u"http://www.w3.org/XML/1998/namespace";
const std::u16string kXmlnsNamespace = u"http://www.w3.org/2000/xmlns/";

TdomWhatToShow NodeTypes(std::initializer_list<int> types) {
  TdomWhatToShow set;
  for (int t : types) set.set(static_cast<std::size_t>(t));
  return set;
}

TdomTreePosition TreePosition(std::initializer_list<TdomTreePositionFlag> flags) {
  TdomTreePosition set;
  for (auto f : flags) set.set(static_cast<std::size_t>(f));
  return set;
}

// As a destroying delete this runs while the node is still alive, so it must call the destructor
// itself. The grain count and the pool are read first because the node cannot be asked once it is
// destroyed. Zero grains means heap memory; 3 grains give 3 * kGrain bytes back to the pool.
void TdomNode::operator delete(TdomNode* node, std::destroying_delete_t) {
  if (!node) return;
  std::size_t grains = node->poolGrains_;
  TdomNodePool* pool = grains ? &static_cast<TdomDocument*>(node->Owner())->pool_ : nullptr;
  node->~TdomNode();
  if (pool)
    pool->release(node, grains * TdomNodePool::kGrain);
  else
    ::operator delete(node);
}

// A node its document makes in its pool learns so here, before its value is kept.
TdomNode::TdomNode(TdomDocument* owner)
    : TdomCustomNode(owner) {
  // Taking the pending count also zeroes it. Left in place, it would mark the next node
  // constructed for this document as pooled even if that node came from the heap, and its memory
  // would then be released to the wrong place.
  if (owner) poolGrains_ = std::exchange(owner->pendingPoolGrains_, std::uint8_t{0});
}

TdomNode::TdomNode(TdomDocument* owner, const std::u16string& value)
    : TdomNode(owner) {
  // The delegated constructor has finished by now, so the destructor still runs if this throws. A
  // derived class's override is not reached, since that part of the object does not exist yet.
  setValue(value);
}

TdomNodePool* TdomNode::valuePool() const {
  return inPool() ? &static_cast<TdomDocument*>(Owner())->pool_ : nullptr;
}

// A node in a pool is its document's own: no need to ask the class where its document is.
TdomDocument* TdomNode::documentOf(const TdomNode* node) {
  return node->inPool() ? static_cast<TdomDocument*>(node->Owner()) : node->referenceDocument();
}

TdomDocument* TdomNode::ownerDocument() const { return static_cast<TdomDocument*>(Owner()); }
TdomDocument* TdomNode::referenceDocument() const { return static_cast<TdomDocument*>(Owner()); }

TdomNodeList* TdomNode::childNodes() {
  // The list is made on the first request and attached to the node, which owns it from then on;
  // later calls return the same object.
  if (auto* list = static_cast<TdomChildNodeList*>(ChildrenAttachment())) return list;
  auto list = std::make_unique<TdomChildNodeList>(this);
  TdomChildNodeList* made = list.get();
  SetChildrenAttachment(std::move(list));
  return made;
}

TdomNode::~TdomNode() {
  // The value goes first, while the grain count and the owner still lead to the pool that holds
  // it.
  nodeValue_.release(valuePool());
  // The derived parts are already destroyed here, so for a node outside the pool
  // referenceDocument() is this class's version, which returns the owner.
  TdomDocument* document = documentOf(this);
  if (!document) return;
  // The document frees all its nodes: whatever this node links to goes too, so the tree
  // is not kept in order on the way out.
  if (document->isBeingFreed())
    ForgetTree();
  else
    document->nodeFreeing(this);
}

// Null while the document is being freed, which keeps the three hooks at the end quiet during
// teardown.
TdomDocument* TdomNode::notifiedDocument() const {
  TdomDocument* document = documentOf(this);
  return document && !document->isBeingFreed() ? document : nullptr;
}

// Replaces the whole earlier set. Type t becomes bit t of a 16-bit mask, so types must lie in 0 to
// 15: {1, 3} gives 2 + 8 = 10.
void TdomNode::setAllowedChildTypes(std::initializer_list<int> types) {
  allowedChildTypes_ = 0;
  for (int t : types) allowedChildTypes_ = static_cast<std::uint16_t>(allowedChildTypes_ | (1u << t));
}

// Works down through all levels of children but leaves this node's own flag as it was.
void TdomNode::makeChildrenReadonly() {
  for (TCustomOwnedNode* child : ChildNodes()) {
    child->SetIsReadonly(true);
    static_cast<TdomNode*>(child)->makeChildrenReadonly();
  }
}

// Searches depth first and stops at the first match. This node itself is not tested, only what
// lies below it.
bool TdomNode::hasEntRef(const std::u16string& name) const {
  for (TCustomOwnedNode* c : ChildNodes()) {
    auto* child = static_cast<TdomNode*>(c);
    if (child->nodeType() == ntEntity_Reference_Node && child->nodeName() == name) return true;
    if (child->hasEntRef(name)) return true;
  }
  return false;
}

void TdomNode::checkTypeAllowed(const TdomNode* node) const {
  // Null passes, so callers that go on to link the node leave null to the linking call.
  if (!node) return;
  if (!(allowedChildTypes_ & (1u << node->nodeType())))
    throw EHierarchy_Request_Err(FormatWide(u"Nodes of type %S are not allowed as children of nodes of type %S",
                                            {node->className(), className()}));
}

std::u16string TdomNode::baseURI() const { return {}; }
std::u16string TdomNode::language() const { return {}; }

// Joins the children's text in document order, and a node without children gives an empty string
// here. Comments and processing instructions are left out as children only; the filter does not
// apply to the node the call is made on.
std::u16string TdomNode::textContent() const {
  std::u16string text;
  for (TCustomOwnedNode* c : ChildNodes()) {
    auto* child = static_cast<TdomNode*>(c);
    TdomNodeType type = child->nodeType();
    if (type != ntComment_Node && type != ntProcessing_Instruction_Node) text += child->textContent();
  }
  return text;
}

std::u16string TdomNode::xPathStringValue() const { return {}; }

bool TdomNode::sendErrorReport(TdomErrorType errorType, TdomNode* relatedNode, const std::u16string& code) {
  TdomDocument* document = referenceDocument();
  // The four -1 values and the two null pointers stand for a position that is not known; the
  // related node is what locates the error.
  TdomError error(errorType, -1, -1, -1, -1, document ? document->sourceURI : std::u16string(), nullptr, nullptr,
                  relatedNode, code);
  if (document && document->domImplementation()) return document->domImplementation()->handleError(this, &error);
  // With no implementation to ask, the answer depends on severity alone: true for anything but a
  // fatal error.
  return error.GetSeverity() != DOM_SEVERITY_FATAL_ERROR;
}

void TdomNode::setNodeValue(const std::u16string& value) {
  // The read-only test sits here and not in setValue, which the constructor calls directly.
  if (GetIsReadonly()) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  setValue(value);
}

// Apart from refusing on a read-only node, this version ignores the prefix.
void TdomNode::setPrefix(const std::u16string&) {
  if (GetIsReadonly()) throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
}

bool TdomNode::validate() { throw ENot_Supported_Err(u"Not supported error."); }
bool TdomNode::validateIdRefs() { throw ENot_Supported_Err(u"Not supported error."); }

namespace {

// A fragment's children are checked against this node's rules before any of them moves,
// the rule that nothing goes into itself included: put into itself a fragment would move
// its first child to its own end for ever, and put into a node inside it, it would move
// the children before that node's branch and then refuse.
void CheckFragment(const TdomNode* parent, TdomNode* fragment) {
  // The second comparison admits a parent that is the document itself: it owns the fragment,
  // though the two do not share an owner.
  if (fragment->Owner() != parent->Owner() && fragment->Owner() != parent) throw EWrong_Document_Err(u"Wrong document.");
  if (parent->IsSelfOrBelow(fragment)) throw EHierarchy_Request_Err(u"Hierarchy request error.");
  for (TCustomOwnedNode* child : fragment->ChildNodes()) parent->checkTypeAllowed(static_cast<TdomNode*>(child));
}

}  // namespace

// The fragment's own type is checked as well, so a parent accepts fragments only if its mask
// includes that type. Each append takes the child out of the fragment, which is what ends the
// loop; children a, b, c arrive in that order and the emptied fragment is returned.
TdomNode* TdomNode::appendChild(TdomNode* newChild) {
  checkTypeAllowed(newChild);
  if (IsFragment(newChild)) {
    CheckFragment(this, newChild);
    while (TdomNode* child = newChild->firstChild()) appendChild(child);
    return newChild;
  }
  AppendChild(newChild);
  return newChild;
}

// A shorter way in for element parents. Other parents, null and fragments go through appendChild;
// the rest get the type check here and are linked directly.
void TdomNode::appendNewChild(TdomNode* newChild) {
  // Elements keep the general rules; documents and entities add their own, through appendChild.
  if (nodeType() != ntElement_Node || !newChild) {
    appendChild(newChild);
    return;
  }
  TdomNodeType type = newChild->nodeType();
  // A fragment has to be unpacked into its children, not linked as a child itself.
  if (type == ntDocument_Fragment_Node) {
    appendChild(newChild);
    return;
  }
  // The type asked once: checkTypeAllowed only refuses, so it is asked only to refuse.
  if (!(allowedChildTypes_ & (1u << type))) checkTypeAllowed(newChild);
  AppendNewChild(newChild);
}

// Every child of a fragment goes before the same refChild, which keeps their order: a and b put
// before x give a, b, x.
TdomNode* TdomNode::insertBefore(TdomNode* newChild, TdomNode* refChild) {
  checkTypeAllowed(newChild);
  if (IsFragment(newChild)) {
    CheckFragment(this, newChild);
    // The fragment cannot be its own reference point; this is refused before any child has moved.
    if (newChild == refChild) RaiseException(TOwnedNodeError::hierarchyRequest);
    while (TdomNode* child = newChild->firstChild()) insertBefore(child, refChild);
    return newChild;
  }
  InsertBefore(newChild, refChild);
  return newChild;
}

// The fragment's last child takes oldChild's place and then serves as the fixed point before which
// the others are inserted. Replacing x with a, b, c first gives c, then a, c, then a, b, c. The
// replaced node is returned, not freed.
TdomNode* TdomNode::replaceChild(TdomNode* newChild, TdomNode* oldChild) {
  checkTypeAllowed(newChild);
  if (IsFragment(newChild)) {
    CheckFragment(this, newChild);
    // Both tests on oldChild come before the first move, so a refusal here leaves the fragment and
    // this node as they were.
    if (!oldChild) RaiseException(TOwnedNodeError::notAssigned);
    if (oldChild->parentNode() != this) RaiseException(TOwnedNodeError::notFound);
    TdomNode* last = newChild->lastChild();
    // An empty fragment has nothing to put in the place, so the call comes down to a removal.
    if (!last) return removeChild(oldChild);
    replaceChild(last, oldChild);
    while (TdomNode* child = newChild->firstChild()) insertBefore(child, last);
    return oldChild;
  }
  ReplaceChild(newChild, oldChild);
  return oldChild;
}

// Only unlinks the child; normalize, for one, deletes the node itself afterwards.
TdomNode* TdomNode::removeChild(TdomNode* oldChild) {
  RemoveChild(oldChild);
  return oldChild;
}

// A copy is an import into the node's own document, so a node without a document cannot be cloned.
TdomNode* TdomNode::cloneNode(bool deep) {
  TdomDocument* document = referenceDocument();
  if (!document) throw ENot_Supported_Err(u"Not supported error.");
  return document->importNode(this, deep);
}

// The answer describes where other stands as seen from this node: Preceding means that other comes
// first. Nodes with different roots are disconnected. Under a document root order numbers decide,
// and any other root needs the slower comparison of parent chains.
TdomTreePosition TdomNode::compareTreePosition(TdomNode* other) {
  if (!other) throw ENot_Supported_Err(u"Not supported error.");
  if (other == this) return TreePosition({Tree_Position_Equivalent, Tree_Position_Same_Node});
  auto root = [](TdomNode* node) {
    while (TdomNode* up = node->treeParent()) node = up;
    return node;
  };
  TdomNode* top = root(this);
  if (top != root(other)) return TreePosition({Tree_Position_Disconnected});
  if (top->nodeType() != ntDocument_Node) return compareByChains(other);
  // Within a document: by order numbers, an element's attributes numbered before its children.
  const TdomTreeOrder& order = static_cast<TdomDocument*>(top)->refreshTreeOrder(this, other);
  const TdomTreeOrderMark& mine = order.markOf(this);
  const TdomTreeOrderMark& theirs = order.markOf(other);
  // A node's number and last span its whole subtree. If other has 2 to 9 and this node is 5, then
  // 2 < 5 <= 9 makes other an ancestor. The next test is the same with the roles exchanged.
  if (theirs.number < mine.number && mine.number <= theirs.last)
    return TreePosition({Tree_Position_Ancestor, Tree_Position_Preceding});
  if (mine.number < theirs.number && theirs.number <= mine.last)
    return TreePosition({Tree_Position_Descendant, Tree_Position_Following});
  // Climbs from the node itself, so a node inside an attribute counts as belonging to that
  // attribute.
  auto attributeOf = [](TdomNode* node) -> TdomNode* {
    for (; node; node = node->treeParent())
      if (node->nodeType() == ntAttribute_Node) return node;
    return nullptr;
  };
  TdomNode* myAttribute = attributeOf(this);
  TdomNode* theirAttribute = myAttribute ? attributeOf(other) : nullptr;
  // Different attributes of one element have no order between them, whatever their numbers say.
  // Two nodes within the same attribute do, and go on to the comparison by number.
  if (theirAttribute && theirAttribute != myAttribute &&
      myAttribute->treeParent() == theirAttribute->treeParent())
    return TreePosition({Tree_Position_Equivalent});
  return TreePosition({theirs.number > mine.number ? Tree_Position_Following : Tree_Position_Preceding});
}

// Expects two different nodes with the same root, as compareTreePosition has made sure. Both
// chains run from the root down, and the last entry they share is the nearest common ancestor: r,
// a, b and r, a, c, d share up to a, and the branches b and c are then compared.
TdomTreePosition TdomNode::compareByChains(TdomNode* other) {
  auto chain = [](TdomNode* node) {
    std::vector<TdomNode*> nodes;
    for (TdomNode* n = node; n; n = n->treeParent()) nodes.push_back(n);
    return std::vector<TdomNode*>(nodes.rbegin(), nodes.rend());
  };
  std::vector<TdomNode*> mine = chain(this), theirs = chain(other);
  std::size_t common = 0;
  while (common + 1 < mine.size() && common + 1 < theirs.size() && mine[common + 1] == theirs[common + 1]) ++common;
  TdomNode* ancestor = mine[common];
  // When one node contains the other, the shared part ends at the containing node. Past these two
  // tests both chains have an entry after common, so the reads at common + 1 stay in range.
  if (ancestor == other) return TreePosition({Tree_Position_Ancestor, Tree_Position_Preceding});
  if (ancestor == this) return TreePosition({Tree_Position_Descendant, Tree_Position_Following});
  TdomNode* myBranch = mine[common + 1];
  TdomNode* theirBranch = theirs[common + 1];
  // Attributes come before children, as in the numbered comparison, and two attribute branches
  // have no order between them.
  if (myBranch->nodeType() == ntAttribute_Node)
    return theirBranch->nodeType() == ntAttribute_Node ? TreePosition({Tree_Position_Equivalent})
                                                       : TreePosition({Tree_Position_Following});
  if (theirBranch->nodeType() == ntAttribute_Node) return TreePosition({Tree_Position_Preceding});
  // Whichever branch turns up first among the ancestor's children comes first in the document.
  for (TCustomOwnedNode* child : ancestor->ChildNodes()) {
    if (child == myBranch) return TreePosition({Tree_Position_Following});
    if (child == theirBranch) return TreePosition({Tree_Position_Preceding});
  }
  return TreePosition({Tree_Position_Disconnected});
}

bool TdomNode::evaluateToBoolean(const std::u16string& expression) {
  return EvaluateXPathToBoolean(this, expression);
}

double TdomNode::evaluateToNumber(const std::u16string& expression) {
  return EvaluateXPathToNumber(this, expression);
}

TdomNode* TdomNode::evaluateToNode(const std::u16string& expression) {
  return EvaluateXPathToNode(this, expression);
}

std::u16string TdomNode::evaluateToWideString(const std::u16string& expression) {
  return EvaluateXPathToWideString(this, expression);
}

// Tests start itself, then follows step until a match or null. With name and namespaceURI both
// null any element matches; with name alone nodeName() must be equal; with namespaceURI the name
// is compared to localName() and must not be null.
TdomElement* TdomNode::findElement(TCustomOwnedNode* start, TCustomOwnedNode* (TCustomOwnedNode::*step)() const,
                                   const std::u16string* name, const std::u16string* namespaceURI) const {
  for (TCustomOwnedNode* c = start; c; c = (c->*step)()) {
    auto* node = static_cast<TdomNode*>(c);
    if (node->nodeType() != ntElement_Node) continue;
    if (namespaceURI) {
      if (node->namespaceURI() != *namespaceURI || node->localName() != *name) continue;
    } else if (name && node->nodeName() != *name) {
      continue;
    }
    return static_cast<TdomElement*>(node);
  }
  return nullptr;
}

// Looks at direct children only and does not go down into them.
TdomElement* TdomNode::findFirstChildElement() const {
  return findElement(GetFirstChild(), &TCustomOwnedNode::GetNextSibling, nullptr, nullptr);
}
TdomElement* TdomNode::findLastChildElement() const {
  return findElement(GetLastChild(), &TCustomOwnedNode::GetPreviousSibling, nullptr, nullptr);
}
// Starting at the neighbour keeps this node out of its own result, in the other sibling searches
// too.
TdomElement* TdomNode::findNextSiblingElement() const {
  return findElement(nextSibling(), &TCustomOwnedNode::GetNextSibling, nullptr, nullptr);
}
TdomElement* TdomNode::findPreviousSiblingElement() const {
  return findElement(previousSibling(), &TCustomOwnedNode::GetPreviousSibling, nullptr, nullptr);
}
TdomElement* TdomNode::findParentElement() const {
  return findElement(GetParentNode(), &TCustomOwnedNode::GetParentNode, nullptr, nullptr);
}
TdomElement* TdomNode::findFirstChildElement(const std::u16string& name) const {
  return findElement(GetFirstChild(), &TCustomOwnedNode::GetNextSibling, &name, nullptr);
}
TdomElement* TdomNode::findLastChildElement(const std::u16string& name) const {
  return findElement(GetLastChild(), &TCustomOwnedNode::GetPreviousSibling, &name, nullptr);
}
TdomElement* TdomNode::findNextSiblingElement(const std::u16string& name) const {
  return findElement(nextSibling(), &TCustomOwnedNode::GetNextSibling, &name, nullptr);
}
TdomElement* TdomNode::findPreviousSiblingElement(const std::u16string& name) const {
  return findElement(previousSibling(), &TCustomOwnedNode::GetPreviousSibling, &name, nullptr);
}
// Climbs past parents that do not match, so the result is the nearest ancestor with that name and
// not necessarily the direct parent.
TdomElement* TdomNode::findParentElement(const std::u16string& name) const {
  return findElement(GetParentNode(), &TCustomOwnedNode::GetParentNode, &name, nullptr);
}
TdomElement* TdomNode::findFirstChildElementNS(const std::u16string& ns, const std::u16string& localName) const {
  return findElement(GetFirstChild(), &TCustomOwnedNode::GetNextSibling, &localName, &ns);
}
TdomElement* TdomNode::findLastChildElementNS(const std::u16string& ns, const std::u16string& localName) const {
  return findElement(GetLastChild(), &TCustomOwnedNode::GetPreviousSibling, &localName, &ns);
}
TdomElement* TdomNode::findNextSiblingElementNS(const std::u16string& ns, const std::u16string& localName) const {
  return findElement(nextSibling(), &TCustomOwnedNode::GetNextSibling, &localName, &ns);
}
TdomElement* TdomNode::findPreviousSiblingElementNS(const std::u16string& ns, const std::u16string& localName) const {
  return findElement(previousSibling(), &TCustomOwnedNode::GetPreviousSibling, &localName, &ns);
}
TdomElement* TdomNode::findParentElementNS(const std::u16string& ns, const std::u16string& localName) const {
  return findElement(GetParentNode(), &TCustomOwnedNode::GetParentNode, &localName, &ns);
}

bool TdomNode::hasAttributes() const {
  // The map may be null, which counts as having no attributes.
  TdomNamedNodeMap* map = attributes();
  return map && map->length() > 0;
}

// Knows just the two reserved prefixes and gives an empty string for any other.
std::u16string TdomNode::lookupNamespaceURI(const std::u16string& prefix) const {
  if (prefix == u"xml") return kXmlNamespace;
  if (prefix == u"xmlns") return kXmlnsNamespace;
  return {};
}

namespace {

// Accepts null, so the run loops can test a next sibling that may not exist. A node of any other
// type ends a run.
bool IsTextNode(const TCustomOwnedNode* node) {
  return node && static_cast<const TdomNode*>(node)->nodeType() == ntText_Node;
}

// The nodes from root down in document order, root first; visit may free text children of
// the node it is given, nothing else.
template <class Visit>
void WalkTree(TCustomOwnedNode* root, Visit visit) {
  TCustomOwnedNode* node = root;
  while (node) {
    // The first child is read only after the visit, so text children freed by visit are not
    // stepped on.
    visit(static_cast<TdomNode*>(node));
    if (TCustomOwnedNode* child = node->GetFirstChild()) {
      node = child;
      continue;
    }
    while (node != root && !node->GetNextSibling()) node = node->GetParentNode();
    // Climbing stops at root, which keeps root's own siblings out of the walk. With children a
    // (holding b) and c under r the order is r, a, b, c: from b the walk climbs to a and moves on
    // to c.
    node = node == root ? nullptr : node->GetNextSibling();
  }
}

}  // namespace

// The text of each run of adjacent text nodes in an element is appended to the run's first
// node (as appendData does) and the others are freed. A run whose first node or element is
// read-only cannot merge: that is refused before anything below this node merges, so a
// refused normalize changes nothing.
void TdomNode::normalize() {
  WalkTree(this, [](TdomNode* node) {
    if (node->nodeType() != ntElement_Node) return;
    for (TCustomOwnedNode* child = node->GetFirstChild(); child; child = child->GetNextSibling())
      if (IsTextNode(child) && IsTextNode(child->GetNextSibling()) &&
          (node->GetIsReadonly() || child->GetIsReadonly()))
        throw ENo_Modification_Allowed_Err(u"No modification allowed error.");
  });
  WalkTree(this, [](TdomNode* node) {
    // Text merges only where its direct parent is an element; text directly under another kind of
    // node stays as it is, even when normalize is called on that node.
    if (node->nodeType() != ntElement_Node) return;
    // Each run is joined into its first node at once: joining pair by pair would copy the
    // growing text again for every node.
    for (TCustomOwnedNode* child = node->GetFirstChild(); child; child = child->GetNextSibling()) {
      if (!IsTextNode(child) || !IsTextNode(child->GetNextSibling())) continue;
      // Collects only the text after the run's first node, since that node keeps its own.
      std::u16string joined;
      for (TCustomOwnedNode* n = child->GetNextSibling(); IsTextNode(n); n = n->GetNextSibling())
        joined += static_cast<TdomText*>(n)->data();
      // The next sibling is read afresh each time because the removal has just changed it. The
      // node is unlinked before it is deleted.
      while (IsTextNode(child->GetNextSibling())) {
        auto* next = static_cast<TdomNode*>(child->GetNextSibling());
        node->removeChild(next);
        delete next;
      }
      // For the run "a", "b", "c" joined is "bc", and the first node ends up as "abc".
      static_cast<TdomText*>(child)->appendData(joined);
    }
  });
}

// Nothing is resolved at this level; the argument is ignored and the call reports success.
bool TdomNode::resolveEntityReferences(int) { return true; }

// The feature name ignores ASCII case but the version must match exactly: "xml" with an empty
// version is supported, "XML" with "3.0" is not.
bool TdomNode::isSupported(const std::u16string& feature, const std::u16string& version) const {
  return EqualIgnoringAsciiCase(feature, u"XML") && (version.empty() || version == u"1.0" || version == u"2.0");
}

void TdomNode::DoAfterAddition(TCustomOwnedNode* node) {
  if (TdomDocument* document = notifiedDocument()) document->nodeInserted(static_cast<TdomNode*>(node));
}

// Passes on the node whose children are being cleared, where the other two hooks pass the child
// concerned.
void TdomNode::DoBeforeClearing() {
  if (TdomDocument* document = notifiedDocument()) document->nodeClearing(this);
}

void TdomNode::DoBeforeRemoval(TCustomOwnedNode* node) {
  if (TdomDocument* document = notifiedDocument()) document->nodeRemoving(static_cast<TdomNode*>(node));
}

}  // namespace xml
