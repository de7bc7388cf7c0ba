#include "xml/text/OwnedNode.h"

#include <algorithm>

namespace xml {

TCustomOwnedNode::~TCustomOwnedNode() {
  if (parentNode_) parentNode_->Unlink(this);
  FreeChildren();
  FreeOwnedObjects();
}

void TCustomOwnedNode::FreeChildren() {
  while (!childNodes_.empty()) {
    TCustomOwnedNode* child = childNodes_.back();
    Unlink(child);
    delete child;
  }
}

void TCustomOwnedNode::Clear() {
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
  throw EListError(u"TCustomOwnedNode");
}

void TCustomOwnedNode::CheckNewChild(TCustomOwnedNode* newChild) const {
  if (!newChild) RaiseException(TOwnedNodeError::notAssigned);
  if (newChild->Owner() != Owner() && newChild->Owner() != this) RaiseException(TOwnedNodeError::wrongOwner);
  // A node without children is nobody's ancestor: the climb is needed only for a subtree.
  if (newChild == this || (!newChild->childNodes_.empty() && HasAsAncestor(newChild)))
    RaiseException(TOwnedNodeError::hierarchyRequest);
  if (isReadonly_) RaiseException(TOwnedNodeError::noModificationAllowed);
  if (newChild->parentNode_ && newChild->parentNode_->GetIsReadonly())
    RaiseException(TOwnedNodeError::noModificationAllowed);
}

bool TCustomOwnedNode::HasAsAncestor(const TCustomOwnedNode* node) const {
  for (const TCustomOwnedNode* p = parentNode_; p; p = p->parentNode_)
    if (p == node) return true;
  return false;
}

int TCustomOwnedNode::IndexOfChild(const TCustomOwnedNode* node) const {
  if (!node || node->parentNode_ != this) return -1;
  auto it = std::find(childNodes_.begin(), childNodes_.end(), node);
  return it == childNodes_.end() ? -1 : static_cast<int>(it - childNodes_.begin());
}

void TCustomOwnedNode::Unlink(TCustomOwnedNode* child) {
  auto it = std::find(childNodes_.rbegin(), childNodes_.rend(), child);
  if (it != childNodes_.rend()) childNodes_.erase(std::next(it).base());
  if (child->previousSibling_) child->previousSibling_->nextSibling_ = child->nextSibling_;
  if (child->nextSibling_) child->nextSibling_->previousSibling_ = child->previousSibling_;
  child->parentNode_ = nullptr;
  child->previousSibling_ = nullptr;
  child->nextSibling_ = nullptr;
}

void TCustomOwnedNode::Link(TCustomOwnedNode* child, int index) {
  TCustomOwnedNode* next = index < GetChildCount() ? childNodes_[static_cast<std::size_t>(index)] : nullptr;
  TCustomOwnedNode* previous = index > 0 ? childNodes_[static_cast<std::size_t>(index) - 1] : nullptr;
  childNodes_.insert(childNodes_.begin() + index, child);
  child->parentNode_ = this;
  child->previousSibling_ = previous;
  child->nextSibling_ = next;
  if (previous) previous->nextSibling_ = child;
  if (next) next->previousSibling_ = child;
}

void TCustomOwnedNode::DetachFromParent(TCustomOwnedNode* node) {
  TCustomOwnedNode* parent = node->parentNode_;
  if (!parent) return;
  parent->DoBeforeRemoval(node);
  parent->Unlink(node);
  parent->DoAfterRemoval(node);
}

TCustomOwnedNode* TCustomOwnedNode::AppendChild(TCustomOwnedNode* newChild) {
  CheckNewChild(newChild);
  DoBeforeAddition(newChild);
  DetachFromParent(newChild);
  Link(newChild, GetChildCount());
  DoAfterAddition(newChild);
  return newChild;
}

void TCustomOwnedNode::AppendNewChild(TCustomOwnedNode* newChild) {
  if (!newChild) RaiseException(TOwnedNodeError::notAssigned);
  if (newChild->parentNode_ || !newChild->childNodes_.empty() || newChild == this) {
    AppendChild(newChild);
    return;
  }
  if (newChild->Owner() != Owner() && newChild->Owner() != this) RaiseException(TOwnedNodeError::wrongOwner);
  if (isReadonly_) RaiseException(TOwnedNodeError::noModificationAllowed);
  DoBeforeAddition(newChild);
  TCustomOwnedNode* previous = childNodes_.empty() ? nullptr : childNodes_.back();
  // Room for a few at once: a parsed element seldom has one child only, and growing one
  // by one would move the list at 1, 2 and 4 children.
  if (childNodes_.capacity() == 0) childNodes_.reserve(4);
  childNodes_.push_back(newChild);
  newChild->parentNode_ = this;
  newChild->previousSibling_ = previous;
  if (previous) previous->nextSibling_ = newChild;
  DoAfterAddition(newChild);
}

TCustomOwnedNode* TCustomOwnedNode::InsertBefore(TCustomOwnedNode* newChild, TCustomOwnedNode* refChild) {
  CheckNewChild(newChild);
  if (refChild == newChild) RaiseException(TOwnedNodeError::hierarchyRequest);
  if (refChild && refChild->parentNode_ != this) RaiseException(TOwnedNodeError::notFound);
  DoBeforeAddition(newChild);
  DetachFromParent(newChild);
  Link(newChild, refChild ? IndexOfChild(refChild) : GetChildCount());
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
  if (newChild == oldChild) return oldChild;
  DetachFromParent(newChild);
  int index = IndexOfChild(oldChild);
  DoBeforeRemoval(oldChild);
  Unlink(oldChild);
  DoAfterRemoval(oldChild);
  DoBeforeAddition(newChild);
  Link(newChild, index);
  DoAfterAddition(newChild);
  return oldChild;
}

}  // namespace xml
