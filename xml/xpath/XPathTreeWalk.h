#pragma once
// A walk in document order below a node, without a node iterator (which would stay
// registered with the document).
#include "xml/dom/DomNodes.h"

namespace xml {

// The node after `node` in document order within the subtree of `root`, or nullptr.
inline TdomNode* NextInSubtree(TdomNode* node, const TdomNode* root) {
  if (TdomNode* child = node->firstChild()) return child;
  while (node != root) {
    if (TdomNode* next = node->nextSibling()) return next;
    node = node->parentNode();
  }
  return nullptr;
}

}  // namespace xml
