#pragma once
// An owned object with an ordered list of children, parent and sibling links, guarded by
// hierarchy, ownership and read-only checks, with hooks around every change.
#include <memory>
#include <vector>

#include "xml/text/OwnedObject.h"
#include "xml/text/XmlException.h"

namespace xml {

XML_EXCEPTION(EHierarchyRequestError, EListError)
XML_EXCEPTION(ENoModificationAllowedError, EListError)
XML_EXCEPTION(ENotAssignedError, EListError)
XML_EXCEPTION(ENotFoundError, EListError)
XML_EXCEPTION(EWrongOwnerError, EListError)

// What a node's user keeps about its children (a view of them), made when first asked
// and freed with the node: it lives beside the list by position, which few nodes have.
class TOwnedChildrenAttachment {
 public:
  virtual ~TOwnedChildrenAttachment() = default;
};

enum class TOwnedNodeError { hierarchyRequest, noModificationAllowed, notAssigned, notFound, wrongOwner };

class TCustomOwnedNode : public TCustomOwnedObject {
 public:
  explicit TCustomOwnedNode(TCustomOwnedObject* owner = nullptr) : TCustomOwnedObject(owner) {}
  // Leaves the parent, then frees the children, then the owned objects.
  ~TCustomOwnedNode() override;

  void Clear() override;
  virtual TCustomOwnedNode* AppendChild(TCustomOwnedNode* newChild);
  // AppendChild for a node just made, with no parent and no children of its own, so that
  // only the owner and read-only checks can refuse it.
  void AppendNewChild(TCustomOwnedNode* newChild);
  virtual int GetChildCount() const { return childCount_; }
  virtual TCustomOwnedNode* GetFirstChild() const { return firstChild_; }
  virtual TCustomOwnedNode* GetLastChild() const { return lastChild_; }
  virtual TCustomOwnedNode* GetNextSibling() const { return nextSibling_; }
  virtual TCustomOwnedNode* GetParentNode() const { return parentNode_; }
  virtual TCustomOwnedNode* GetPreviousSibling() const { return previousSibling_; }
  virtual bool GetIsReadonly() const { return isReadonly_; }
  virtual bool HasAsAncestor(const TCustomOwnedNode* node) const;
  // The rule of every insertion: a node may not go into itself or below itself.
  bool IsSelfOrBelow(const TCustomOwnedNode* node) const { return node == this || HasAsAncestor(node); }
  virtual bool HasChildNodes() const { return firstChild_ != nullptr; }
  virtual int IndexOfChild(const TCustomOwnedNode* node) const;
  virtual TCustomOwnedNode* InsertBefore(TCustomOwnedNode* newChild, TCustomOwnedNode* refChild);
  [[noreturn]] virtual void RaiseException(TOwnedNodeError error) const;
  virtual TCustomOwnedNode* RemoveChild(TCustomOwnedNode* oldChild);
  virtual TCustomOwnedNode* ReplaceChild(TCustomOwnedNode* newChild, TCustomOwnedNode* oldChild);
  virtual void SetIsReadonly(bool value) { isReadonly_ = value; }

  // The children in order, for access by position. The children are linked through their
  // sibling links; this list is made from them when asked and made again after a change,
  // so building a tree allocates nothing per parent. A change of the children leaves a
  // list handed out before it out of date until ChildNodes is asked again.
  const std::vector<TCustomOwnedNode*>& ChildNodes() const;
  // None until one is set.
  TOwnedChildrenAttachment* ChildrenAttachment() const {
    ChildIndex* index = childIndex();
    return index ? index->attachment.get() : nullptr;
  }

 protected:
  // Drops every link to parent, siblings and children without touching them: for a node
  // going with all the nodes it links to, which drop theirs in turn.
  void ForgetTree() {
    parentNode_ = previousSibling_ = nextSibling_ = firstChild_ = lastChild_ = nullptr;
    childCount_ = 0;
    SetSide(nullptr);
  }
  void SetChildrenAttachment(std::unique_ptr<TOwnedChildrenAttachment> attachment);
  virtual void DoAfterAddition(TCustomOwnedNode* node) {}
  virtual void DoAfterClearing() {}
  virtual void DoAfterRemoval(TCustomOwnedNode* node) {}
  virtual void DoBeforeAddition(TCustomOwnedNode* node) {}
  virtual void DoBeforeClearing() {}
  virtual void DoBeforeRemoval(TCustomOwnedNode* node) {}

 private:
  void CheckNewChild(TCustomOwnedNode* newChild) const;
  // Takes the node out of its present parent, with that parent's removal hooks.
  static void DetachFromParent(TCustomOwnedNode* node);
  void Unlink(TCustomOwnedNode* child);
  // Links child in before next (at the end for none).
  void LinkBefore(TCustomOwnedNode* child, TCustomOwnedNode* next);
  TCustomOwnedNode* ChildAt(int index) const;
  void FreeChildren() {
    if (lastChild_) FreeAllChildren();
  }
  void FreeAllChildren();
  void ChildrenChanged() {
    if (ChildIndex* index = childIndex()) index->current = false;
  }

  // First, so that it fills the space the base class leaves after its last field.
  int childCount_ = 0;
  // Kept beside the node (TCustomOwnedObject::Side) when first asked.
  struct ChildIndex : TSide {
    std::vector<TCustomOwnedNode*> nodes;
    bool current = false;
    std::unique_ptr<TOwnedChildrenAttachment> attachment;
  };
  ChildIndex* childIndex() const { return static_cast<ChildIndex*>(Side()); }
  ChildIndex& makeChildIndex() const;
  TCustomOwnedNode* firstChild_ = nullptr;
  TCustomOwnedNode* lastChild_ = nullptr;
  TCustomOwnedNode* nextSibling_ = nullptr;
  TCustomOwnedNode* parentNode_ = nullptr;
  TCustomOwnedNode* previousSibling_ = nullptr;
  bool isReadonly_ = false;
};

}  // namespace xml
