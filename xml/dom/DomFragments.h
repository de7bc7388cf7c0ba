#pragma once
// What the DOM's insertions ask of the node they are handed: a document fragment brings
// its children in its place.
#include "xml/dom/DomNode.h"

namespace xml {

inline bool IsFragment(const TdomNode* node) { return node && node->nodeType() == ntDocument_Fragment_Node; }

}  // namespace xml
