#pragma once
// DOM Level 2 traversal: a tree walker that moves a current node around a subtree, and a
// node iterator that steps through a subtree in document order. Both see only the nodes
// their node-type mask and filter accept.
#include "xml/dom/DomNode.h"

namespace xml {

enum TdomFilterResult { filter_accept = 0, filter_reject = 1, filter_skip = 2 };

class TdomNodeFilter {
 public:
  virtual ~TdomNodeFilter() = default;
  virtual TdomFilterResult acceptNode(TdomNode* node) = 0;
};

class TdomTreeWalker {
 public:
  // A nil root: "Not supported error.".
  TdomTreeWalker(TdomNode* root, TdomWhatToShow whatToShow, TdomNodeFilter* filter, bool expandEntityReferences);
  virtual ~TdomTreeWalker() = default;
  TdomTreeWalker(const TdomTreeWalker&) = delete;
  TdomTreeWalker& operator=(const TdomTreeWalker&) = delete;

  void setCurrentNode(TdomNode* node);
  void setExpandEntityReferences(bool value) { expandEntityReferences_ = value; }
  void setFilter(TdomNodeFilter* filter) { filter_ = filter; }
  void setRoot(TdomNode* node);
  void setWhatToShow(TdomWhatToShow value) { whatToShow_ = value; }
  TdomNode* currentNode() const { return currentNode_; }
  TdomNode* root() const { return root_; }
  bool expandEntityReferences() const { return expandEntityReferences_; }

  TdomNode* parentNode() { return move(getParentNode(currentNode_)); }
  TdomNode* firstChild() { return move(getFirstChild(currentNode_)); }
  TdomNode* lastChild() { return move(getLastChild(currentNode_)); }
  TdomNode* previousSibling() { return move(getPreviousSibling(currentNode_)); }
  TdomNode* nextSibling() { return move(getNextSibling(currentNode_)); }
  TdomNode* nextNode() { return move(getNextNode(currentNode_)); }
  TdomNode* previousNode() { return move(getPreviousNode(currentNode_)); }

  // node is being freed (or only its children, childrenOnly): a current node inside moves to
  // the nearest survivor within the root; a root inside leaves the walker on nothing, so
  // every move answers nil.
  void handleNodeFreeing(TdomNode* node, bool childrenOnly);

 protected:
  virtual TdomNode* getFirstChild(TdomNode* n);
  virtual TdomNode* getLastChild(TdomNode* n);
  virtual TdomNode* getNextNode(TdomNode* n);
  virtual TdomNode* getNextSibling(TdomNode* n);
  virtual TdomNode* getParentNode(TdomNode* n);
  virtual TdomNode* getPreviousNode(TdomNode* n);
  virtual TdomNode* getPreviousSibling(TdomNode* n);

 private:
  TdomFilterResult visibility(TdomNode* n) const;
  TdomNode* move(TdomNode* n) {
    if (n) currentNode_ = n;
    return n;
  }
  TdomNode* currentNode_;
  bool expandEntityReferences_;
  TdomNodeFilter* filter_;
  TdomNode* root_;
  TdomWhatToShow whatToShow_;
};

class TdomNodeIterator {
 public:
  enum EventKind { clearingChildren = 0, removing = 1 };
  TdomNodeIterator(TdomNode* root, TdomWhatToShow whatToShow, TdomNodeFilter* filter, bool expandEntityReferences);
  virtual ~TdomNodeIterator() = default;
  TdomNodeIterator(const TdomNodeIterator&) = delete;
  TdomNodeIterator& operator=(const TdomNodeIterator&) = delete;

  // Keeps the iterator usable across a clearing of node's children or node's removal.
  virtual void handleNodeEvent(TdomNode* node, EventKind kind);
  // node is being freed: as for a removal, and a root inside it detaches the iterator.
  void handleNodeFreeing(TdomNode* node);
  virtual TdomNode* findNextNode(TdomNode* node) const;
  virtual TdomNode* findPreviousNode(TdomNode* node) const;
  virtual void detach();
  // A detached iterator: "Invalid state error.".
  virtual TdomNode* nextNode();
  virtual TdomNode* previousNode();

  TdomNode* root() const { return root_; }
  TdomNode* referenceNode() const { return referenceNode_; }
  bool pointerBeforeReferenceNode() const { return !positionAfter_; }
  bool isDetached() const { return detached_; }

 private:
  bool accepted(TdomNode* n) const;
  bool inRoot(TdomNode* n) const { return n == root_ || n->hasAsAncestor(root_); }
  TdomNode* root_;
  TdomNode* referenceNode_;
  bool positionAfter_ = false;
  TdomWhatToShow whatToShow_;
  bool expandEntityReferences_;
  TdomNodeFilter* filter_;
  bool detached_ = false;
};

}  // namespace xml
