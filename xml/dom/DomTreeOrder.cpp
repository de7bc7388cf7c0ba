#include "xml/dom/DomTreeOrder.h"

#include "xml/dom/DomDocument.h"

namespace xml {

void TdomTreeOrder::refresh(const TdomDocument* document, const TdomNode* a, const TdomNode* b) {
  // A current numbering covers every node of the tree; a node not numbered then came in
  // by a change, which moved the stamp.
  if (numberedStamp_ == document->treeStamp() && marks_.count(a) && marks_.count(b)) return;
  renumber(document);
}

void TdomTreeOrder::refresh(const TdomDocument* document) {
  if (numberedStamp_ != document->treeStamp()) renumber(document);
}

void TdomTreeOrder::renumber(const TdomDocument* document) {
  marks_.clear();
  numberedStamp_ = document->treeStamp();
  std::uint64_t next = 0;
  // Depth first without recursion: an element's attributes (with their text) come right
  // after it, before its children.
  struct Frame {
    const TdomNode* node;
    const TdomNode* nextChild;
    int nextAttribute;
  };
  std::vector<Frame> stack;
  auto enter = [&](const TdomNode* node) {
    marks_[node].number = next++;
    stack.push_back({node, node->firstChild(), node->nodeType() == ntElement_Node ? 0 : -1});
  };
  enter(document);
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.nextAttribute >= 0) {
      TdomNamedNodeMap* attributes = top.node->attributes();
      if (top.nextAttribute < attributes->length()) {
        enter(attributes->item(top.nextAttribute++));
        continue;
      }
      top.nextAttribute = -1;
    }
    if (const TdomNode* child = top.nextChild) {
      top.nextChild = child->nextSibling();
      enter(child);
      continue;
    }
    marks_[top.node].last = next - 1;
    stack.pop_back();
  }
}

}  // namespace xml
