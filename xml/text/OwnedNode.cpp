/*
 * Keeps a tree of nodes whose children form a doubly linked list, with Unlink and LinkBefore as
 * the two places that splice it. The public changes first check their arguments, then run the
 * hooks around the splice, so a refused change leaves the tree as it was. A node that already has
 * a parent is moved, not copied. Access by position uses a vector built from the links on demand
 * and marked out of date by each splice.
 */
#include "xml/text/OwnedNode.h"

namespace xml {

TCustomOwnedNode::~TCustomOwnedNode() {
  // Unlink is called directly, so the parent's removal hooks do not run for a node being
  // destroyed.
  if (parentNode_) parentNode_->Unlink(this);
  FreeChildren();
  FreeOwnedObjects();
}

void TCustomOwnedNode::FreeAllChildren() {
  // Frees from the last child backwards. Unlinking first leaves the child without a parent, so its
  // destructor does not unlink it a second time.
  while (TCustomOwnedNode* child = lastChild_) {
    Unlink(child);
    delete child;
  }
}

void TCustomOwnedNode::Clear() {
  // The check comes before the hook, so a read-only node is refused with nothing changed. The
  // children are then deleted without removal hooks; only the clearing hooks see it.
  if (isReadonly_) RaiseException(TOwnedNodeError::noModificationAllowed);
  DoBeforeClearing();
  FreeChildren();
  FreeOwnedObjects();
  DoAfterClearing();
}

void TCustomOwnedNode::RaiseException(TOwnedNodeError error) const {
  switch (error) {
    case TOwnedNodeError::hierarchyRequest: throw EHierarchyRequestError(u"Hierarchy Request Error");
    case TOwnedNodeError::noModificationAllowed: throw ENoModificationAllowedError(u"No Modification Allowed Error");
    case TOwnedNodeError::notAssigned: throw ENotAssignedError(u"Parameter Node Not Assigned Error");
    case TOwnedNodeError::notFound: throw ENotFoundError(u"Node Not Found Error.");
    case TOwnedNodeError::wrongOwner: throw EWrongOwnerError(u"Wrong Owner Error");
  }
  // Reached only by a value outside the enumeration; the function must not return.
  throw EListError(u"TCustomOwnedNode");
}

TCustomOwnedNode::ChildIndex& TCustomOwnedNode::makeChildIndex() const {
  if (ChildIndex* index = childIndex()) return *index;
  auto index = std::make_unique<ChildIndex>();
  // The reference is taken before the move, which empties the pointer but leaves the object where
  // it is.
  ChildIndex& made = *index;
  SetSide(std::move(index));
  return made;
}

const std::vector<TCustomOwnedNode*>& TCustomOwnedNode::ChildNodes() const {
  ChildIndex& index = makeChildIndex();
  if (!index.current) {
    std::vector<TCustomOwnedNode*>& nodes = index.nodes;
    // Clearing keeps the vector's storage, so a rebuild with no more children than before need not
    // allocate.
    nodes.clear();
    nodes.reserve(static_cast<std::size_t>(childCount_));
    for (TCustomOwnedNode* child = firstChild_; child; child = child->nextSibling_) nodes.push_back(child);
    index.current = true;
  }
  return index.nodes;
}

void TCustomOwnedNode::SetChildrenAttachment(std::unique_ptr<TOwnedChildrenAttachment> attachment) {
  makeChildIndex().attachment = std::move(attachment);
}

TCustomOwnedNode* TCustomOwnedNode::ChildAt(int index) const {
  if (index < 0 || index >= childCount_) return nullptr;
  // The last child is known from its link, so asking for it does not build the vector.
  if (index == childCount_ - 1) return lastChild_;
  return ChildNodes()[static_cast<std::size_t>(index)];
}

void TCustomOwnedNode::CheckNewChild(TCustomOwnedNode* newChild) const {
  if (!newChild) RaiseException(TOwnedNodeError::notAssigned);
  // The new child must share this node's owner or be owned by this node itself.
  if (newChild->Owner() != Owner() && newChild->Owner() != this) RaiseException(TOwnedNodeError::wrongOwner);
  // A node without children is nobody's ancestor: the climb is needed only for a subtree.
  if (newChild->firstChild_ ? IsSelfOrBelow(newChild) : newChild == this)
    RaiseException(TOwnedNodeError::hierarchyRequest);
  if (isReadonly_) RaiseException(TOwnedNodeError::noModificationAllowed);
  // Moving a node also changes its present parent, so that parent must be writable too.
  if (newChild->parentNode_ && newChild->parentNode_->GetIsReadonly())
    RaiseException(TOwnedNodeError::noModificationAllowed);
}

bool TCustomOwnedNode::HasAsAncestor(const TCustomOwnedNode* node) const {
  // The climb starts at the parent, so a node is not its own ancestor; IsSelfOrBelow adds that
  // case.
  for (const TCustomOwnedNode* p = parentNode_; p; p = p->parentNode_)
    if (p == node) return true;
  return false;
}

int TCustomOwnedNode::IndexOfChild(const TCustomOwnedNode* node) const {
  // A node under another parent is answered here without a search.
  if (!node || node->parentNode_ != this) return -1;
  if (node == lastChild_) return childCount_ - 1;
  const std::vector<TCustomOwnedNode*>& nodes = ChildNodes();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i] == node) return static_cast<int>(i);
  return -1;
}

// The child must be in this node's list. Its own links are cleared last, because the steps above
// read them to join its neighbours. The node is not deleted.
void TCustomOwnedNode::Unlink(TCustomOwnedNode* child) {
  if (child->previousSibling_) child->previousSibling_->nextSibling_ = child->nextSibling_;
  else firstChild_ = child->nextSibling_;
  if (child->nextSibling_) child->nextSibling_->previousSibling_ = child->previousSibling_;
  else lastChild_ = child->previousSibling_;
  --childCount_;
  ChildrenChanged();
  child->parentNode_ = nullptr;
  child->previousSibling_ = nullptr;
  child->nextSibling_ = nullptr;
}

// The child must already be out of any list, as its old links are overwritten. With children A, C
// and next C, previous is A and the order becomes A, B, C.
void TCustomOwnedNode::LinkBefore(TCustomOwnedNode* child, TCustomOwnedNode* next) {
  TCustomOwnedNode* previous = next ? next->previousSibling_ : lastChild_;
  child->parentNode_ = this;
  child->previousSibling_ = previous;
  child->nextSibling_ = next;
  if (previous) previous->nextSibling_ = child;
  else firstChild_ = child;
  if (next) next->previousSibling_ = child;
  else lastChild_ = child;
  ++childCount_;
  ChildrenChanged();
}

void TCustomOwnedNode::DetachFromParent(TCustomOwnedNode* node) {
  // Kept in a local because Unlink clears the node's parent link before the last hook runs.
  TCustomOwnedNode* parent = node->parentNode_;
  if (!parent) return;
  parent->DoBeforeRemoval(node);
  parent->Unlink(node);
  parent->DoAfterRemoval(node);
}

TCustomOwnedNode* TCustomOwnedNode::AppendChild(TCustomOwnedNode* newChild) {
  CheckNewChild(newChild);
  DoBeforeAddition(newChild);
  // A node that is already a child here moves to the end: appending A to A, B, C gives B, C, A.
  DetachFromParent(newChild);
  LinkBefore(newChild, nullptr);
  DoAfterAddition(newChild);
  return newChild;
}

void TCustomOwnedNode::AppendNewChild(TCustomOwnedNode* newChild) {
  if (!newChild) RaiseException(TOwnedNodeError::notAssigned);
  // A node that is not fresh takes the full path, with its ancestor check and detachment. Past
  // this point neither is needed: the node has no parent to leave and no children that could
  // include this one.
  if (newChild->parentNode_ || newChild->firstChild_ || newChild == this) {
    AppendChild(newChild);
    return;
  }
  if (newChild->Owner() != Owner() && newChild->Owner() != this) RaiseException(TOwnedNodeError::wrongOwner);
  if (isReadonly_) RaiseException(TOwnedNodeError::noModificationAllowed);
  DoBeforeAddition(newChild);
  LinkBefore(newChild, nullptr);
  DoAfterAddition(newChild);
}

TCustomOwnedNode* TCustomOwnedNode::InsertBefore(TCustomOwnedNode* newChild, TCustomOwnedNode* refChild) {
  CheckNewChild(newChild);
  // A node cannot mark its own place, since it is detached before it is linked in.
  if (refChild == newChild) RaiseException(TOwnedNodeError::hierarchyRequest);
  if (refChild && refChild->parentNode_ != this) RaiseException(TOwnedNodeError::notFound);
  DoBeforeAddition(newChild);
  DetachFromParent(newChild);
  // The hooks may have moved the reference node: it counts only while it is still a child.
  LinkBefore(newChild, refChild && refChild->parentNode_ == this ? refChild : nullptr);
  DoAfterAddition(newChild);
  return newChild;
}

TCustomOwnedNode* TCustomOwnedNode::RemoveChild(TCustomOwnedNode* oldChild) {
  if (!oldChild) RaiseException(TOwnedNodeError::notAssigned);
  if (isReadonly_) RaiseException(TOwnedNodeError::noModificationAllowed);
  if (oldChild->parentNode_ != this) RaiseException(TOwnedNodeError::notFound);
  DoBeforeRemoval(oldChild);
  Unlink(oldChild);
  DoAfterRemoval(oldChild);
  return oldChild;
}

TCustomOwnedNode* TCustomOwnedNode::ReplaceChild(TCustomOwnedNode* newChild, TCustomOwnedNode* oldChild) {
  if (!newChild || !oldChild) RaiseException(TOwnedNodeError::notAssigned);
  CheckNewChild(newChild);
  if (oldChild->parentNode_ != this) RaiseException(TOwnedNodeError::notFound);
  // Replacing a child by itself passes the checks but runs no hooks and changes no links.
  if (newChild == oldChild) return oldChild;
  // Detaching comes before the next sibling is read, as the new child may be that sibling.
  // Replacing A by B in A, B, C first leaves A, C, so next is C and the result is B, C.
  DetachFromParent(newChild);
  // The new child takes the old one's place by its link: a position would make the list
  // of children again.
  TCustomOwnedNode* next = oldChild->nextSibling_;
  DoBeforeRemoval(oldChild);
  Unlink(oldChild);
  DoAfterRemoval(oldChild);
  DoBeforeAddition(newChild);
  LinkBefore(newChild, next);
  DoAfterAddition(newChild);
  // The replaced node is handed back without a parent and is not deleted here.
  return oldChild;
}

}  // namespace xml
