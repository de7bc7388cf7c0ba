/*
 * Moves through a document's nodes in two ways, both hiding what the node-type mask or the filter
 * turns away. The walker's get methods search from a given node without changing the walker, and
 * move() stores a result as current only when there is one. The iterator keeps a reference node
 * and a flag for standing before or after it, and tries candidates in document order until one is
 * accepted or lies outside the root. Both hold plain pointers into the tree, so their handle
 * methods must be called while the affected nodes are still linked.
 */
#include "xml/dom/DomTraversal.h"

namespace xml {

namespace {
bool Within(const TdomNode* node, const TdomNode* top) { return node == top || node->hasAsAncestor(top); }
}  // namespace

// Tree walker.

TdomTreeWalker::TdomTreeWalker(TdomNode* root, TdomWhatToShow whatToShow, TdomNodeFilter* filter,
                               bool expandEntityReferences)
    : currentNode_(root), expandEntityReferences_(expandEntityReferences), filter_(filter), root_(root),
      whatToShow_(whatToShow) {
  if (!root) throw ENot_Supported_Err(u"Not supported error.");
}

void TdomTreeWalker::setCurrentNode(TdomNode* node) {
  if (!node) throw ENot_Supported_Err(u"Not supported error.");
  currentNode_ = node;
}

void TdomTreeWalker::setRoot(TdomNode* node) {
  if (!node) throw ENot_Supported_Err(u"Not supported error.");
  root_ = node;
}

void TdomTreeWalker::handleNodeFreeing(TdomNode* node, bool childrenOnly) {
  if (!root_) return;
  // When only the children go, node itself survives, so a root equal to node stays valid and only
  // a root below it is lost.
  if (childrenOnly ? root_->hasAsAncestor(node) : Within(root_, node)) {
    root_ = nullptr;
    currentNode_ = nullptr;
    return;
  }
  if (!(childrenOnly ? currentNode_->hasAsAncestor(node) : Within(currentNode_, node))) return;
  if (childrenOnly) {
    currentNode_ = node;
    return;
  }
  TdomNode* parent = node->parentNode();
  // The parent is taken without asking the mask or filter. A current node that was set outside the
  // root falls back to the root.
  currentNode_ = parent && Within(parent, root_) ? parent : root_;
}

TdomFilterResult TdomTreeWalker::visibility(TdomNode* n) const {
  // The mask comes first and answers skip, not reject: a hidden type still lets its children show,
  // and the filter is not asked about it.
  if (!whatToShow_.test(static_cast<std::size_t>(n->nodeType()))) return filter_skip;
  return filter_ ? filter_->acceptNode(n) : filter_accept;
}

TdomNode* TdomTreeWalker::getFirstChild(TdomNode* n) {
  if (!n || (n->nodeType() == ntEntity_Reference_Node && !expandEntityReferences_)) return nullptr;
  for (TdomNode* child = n->firstChild(); child; child = child->nextSibling()) {
    TdomFilterResult answer = visibility(child);
    if (answer == filter_accept) return child;
    // A skipped child is replaced by its own first visible descendant, while a rejected one is
    // passed over with its whole subtree.
    if (answer == filter_skip)
      if (TdomNode* inner = getFirstChild(child)) return inner;
  }
  return nullptr;
}

TdomNode* TdomTreeWalker::getLastChild(TdomNode* n) {
  if (!n || (n->nodeType() == ntEntity_Reference_Node && !expandEntityReferences_)) return nullptr;
  for (TdomNode* child = n->lastChild(); child; child = child->previousSibling()) {
    TdomFilterResult answer = visibility(child);
    if (answer == filter_accept) return child;
    if (answer == filter_skip)
      if (TdomNode* inner = getLastChild(child)) return inner;
  }
  return nullptr;
}

TdomNode* TdomTreeWalker::getNextSibling(TdomNode* n) {
  if (!n || n == root_) return nullptr;
  if (TdomNode* s = n->nextSibling()) {
    TdomFilterResult answer = visibility(s);
    if (answer == filter_accept) return s;
    if (answer == filter_skip)
      if (TdomNode* inner = getFirstChild(s)) return inner;
    return getNextSibling(s);
  }
  TdomNode* p = n->parentNode();
  // A parent that is not accepted does not count as a level, so its siblings serve as siblings of
  // n. With a skipped S holding a, followed by b, the next sibling of a is b; were S accepted, the
  // answer would be nil.
  if (p && p != root_ && visibility(p) != filter_accept) return getNextSibling(p);
  return nullptr;
}

TdomNode* TdomTreeWalker::getPreviousSibling(TdomNode* n) {
  if (!n || n == root_) return nullptr;
  if (TdomNode* s = n->previousSibling()) {
    TdomFilterResult answer = visibility(s);
    if (answer == filter_accept) return s;
    if (answer == filter_skip)
      if (TdomNode* inner = getLastChild(s)) return inner;
    return getPreviousSibling(s);
  }
  TdomNode* p = n->parentNode();
  if (p && p != root_ && visibility(p) != filter_accept) return getPreviousSibling(p);
  return nullptr;
}

TdomNode* TdomTreeWalker::getParentNode(TdomNode* n) {
  if (!n || n == root_) return nullptr;
  for (TdomNode* p = n->parentNode(); p; p = p->parentNode()) {
    // Visibility is tested before the root check, so an accepted root can be returned, but the
    // climb never goes above it.
    if (visibility(p) == filter_accept) return p;
    if (p == root_) return nullptr;
  }
  return nullptr;
}

TdomNode* TdomTreeWalker::getNextNode(TdomNode* n) {
  if (!n) return nullptr;
  TdomNode* result = getFirstChild(n);
  if (n == root_ || result) return result;
  result = getNextSibling(n);
  // With nothing below or beside n, each visible ancestor is tried for a next sibling. The climb
  // ends at the root, which has neither sibling nor parent here.
  for (TdomNode* tried = n; !result;) {
    tried = getParentNode(tried);
    if (!tried) return nullptr;
    result = getNextSibling(tried);
  }
  return result;
}

TdomNode* TdomTreeWalker::getPreviousNode(TdomNode* n) {
  if (!n || n == root_) return nullptr;
  TdomNode* s = getPreviousSibling(n);
  if (!s) return getParentNode(n);
  while (TdomNode* last = getLastChild(s)) s = last;
  return s;
}

// Node iterator.

TdomNodeIterator::TdomNodeIterator(TdomNode* root, TdomWhatToShow whatToShow, TdomNodeFilter* filter,
                                   bool expandEntityReferences)
    : root_(root), referenceNode_(root), whatToShow_(whatToShow), expandEntityReferences_(expandEntityReferences),
      filter_(filter) {
  if (!root) throw ENot_Supported_Err(u"Not supported error.");
}

bool TdomNodeIterator::accepted(TdomNode* n) const {
  if (!whatToShow_.test(static_cast<std::size_t>(n->nodeType()))) return false;
  return !filter_ || filter_->acceptNode(n) == filter_accept;
}

TdomNode* TdomNodeIterator::findNextNode(TdomNode* n) const {
  if (!n) return nullptr;
  if (n->hasChildNodes() && (n->nodeType() != ntEntity_Reference_Node || expandEntityReferences_))
    return n->firstChild();
  // The climb does not stop at the root: from the root's last descendant it may return a node
  // beyond it, which the callers discard through inRoot().
  for (TdomNode* a = n; a; a = a->parentNode())
    if (TdomNode* s = a->nextSibling()) return s;
  return nullptr;
}

TdomNode* TdomNodeIterator::findPreviousNode(TdomNode* n) const {
  if (!n) return nullptr;
  TdomNode* s = n->previousSibling();
  if (!s) return n->parentNode();
  // Into the sibling's deepest last descendant, unless entity references stay closed.
  while (s->hasChildNodes() && (s->nodeType() != ntEntity_Reference_Node || expandEntityReferences_))
    s = s->lastChild();
  return s;
}

void TdomNodeIterator::detach() {
  referenceNode_ = nullptr;
  detached_ = true;
}

TdomNode* TdomNodeIterator::nextNode() {
  if (detached_) throw EInvalid_State_Err(u"Invalid state error.");
  bool after = positionAfter_;
  // Standing before the reference node makes that node itself the first candidate, so a new
  // iterator starts by testing its root. After nextNode() returns B, previousNode() returns B
  // again, because only the side changed.
  TdomNode* candidate = after ? findNextNode(referenceNode_) : referenceNode_;
  while (candidate && inRoot(candidate) && !accepted(candidate)) candidate = findNextNode(candidate);
  // Running out leaves the reference and side as they were, so the iterator can still step the
  // other way.
  if (!candidate || !inRoot(candidate)) return nullptr;
  referenceNode_ = candidate;
  positionAfter_ = true;
  return candidate;
}

TdomNode* TdomNodeIterator::previousNode() {
  if (detached_) throw EInvalid_State_Err(u"Invalid state error.");
  TdomNode* candidate = positionAfter_ ? referenceNode_ : findPreviousNode(referenceNode_);
  while (candidate && inRoot(candidate) && !accepted(candidate)) candidate = findPreviousNode(candidate);
  if (!candidate || !inRoot(candidate)) return nullptr;
  referenceNode_ = candidate;
  positionAfter_ = false;
  return candidate;
}

void TdomNodeIterator::handleNodeEvent(TdomNode* node, EventKind kind) {
  if (detached_ || !node) return;
  if (kind == clearingChildren) {
    if (root_->hasAsAncestor(node)) {
      root_ = nullptr;
      detach();
      return;
    }
    if (referenceNode_->hasAsAncestor(node)) {
      referenceNode_ = node;
      positionAfter_ = true;
    }
    return;
  }
  // Removal: only nodes strictly inside the root matter; the reference moves off them.
  if (!node->hasAsAncestor(root_) || !Within(referenceNode_, node)) return;
  // The node before the removed one becomes the reference and the side stays after. With children
  // A and B, both leaves, and B just returned, removing B leaves the iterator after A.
  if (positionAfter_) {
    referenceNode_ = findPreviousNode(node);
    return;
  }
  // Looks for the first node past the whole removed subtree; findNextNode() would not do, as it
  // could step into the children being removed.
  TdomNode* following = nullptr;
  for (TdomNode* a = node; a && a != root_; a = a->parentNode())
    if ((following = a->nextSibling())) break;
  if (following && inRoot(following)) {
    referenceNode_ = following;
  } else if (TdomNode* previous = findPreviousNode(node)) {
    referenceNode_ = previous;
    // Nothing follows inside the root, so the iterator stands after the preceding node instead:
    // nextNode() then finds nothing and previousNode() starts with that node.
    positionAfter_ = true;
  } else {
    detach();
  }
}

void TdomNodeIterator::handleNodeFreeing(TdomNode* node) {
  if (detached_) return;
  if (Within(root_, node)) {
    root_ = nullptr;
    detach();
    return;
  }
  if (node->parentNode()) handleNodeEvent(node, removing);
}

}  // namespace xml
