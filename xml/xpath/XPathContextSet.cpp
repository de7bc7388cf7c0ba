#include "xml/xpath/XPathContextSet.h"

#include <algorithm>

#include "xml/dom/DomDocument.h"
#include "xml/xpath/XPathResults.h"

namespace xml {

namespace {

// Text (or what an entity reference holds) in an attribute's value.
bool InAttributeValue(const TdomNode* node) {
  for (const TdomNode* parent = node->parentNode(); parent; parent = parent->parentNode()) {
    if (parent->nodeType() == ntAttribute_Node) return true;
    if (parent->nodeType() != ntEntity_Reference_Node) return false;
  }
  return false;
}

}  // namespace

const TdomDocument* TdomXPathContextSet::TreeDocumentOf(TdomNode* node) {
  if (node->nodeType() == ntXPath_Namespace_Node || InAttributeValue(node)) return nullptr;
  const TdomDocument* document = node->referenceDocument();
  if (!document) return nullptr;
  // The numbering holds every node of the document's tree, and only those.
  return document->refreshTreeOrder().findMark(node) ? document : nullptr;
}

std::optional<TdomXPathContextSet> TdomXPathContextSet::Of(const TdomXPathNodeSetResult& set) {
  if (set.Length() == 0) return std::nullopt;
  const TdomDocument* document = TreeDocumentOf(set.Item(0));
  if (!document) return std::nullopt;
  TdomXPathContextSet contexts(document, &document->refreshTreeOrder());
  struct Placed {
    std::uint64_t number;
    TdomNode* node;
  };
  std::vector<Placed> placed;
  placed.reserve(static_cast<std::size_t>(set.Length()));
  for (TdomNode* node : set.Nodes()) {
    const TdomTreeOrderMark* mark = contexts.order_->findMark(node);
    if (!mark || node->nodeType() == ntXPath_Namespace_Node || InAttributeValue(node)) return std::nullopt;
    placed.push_back({mark->number, node});
  }
  // A step's input is in one order or the other; a function's (id()) may be in any.
  auto before = [](const Placed& a, const Placed& b) { return a.number < b.number; };
  if (std::is_sorted(placed.rbegin(), placed.rend(), before)) std::reverse(placed.begin(), placed.end());
  else if (!std::is_sorted(placed.begin(), placed.end(), before)) std::sort(placed.begin(), placed.end(), before);
  contexts.nodes_.reserve(placed.size());
  for (const Placed& p : placed)
    if (contexts.nodes_.empty() || contexts.nodes_.back() != p.node) contexts.nodes_.push_back(p.node);
  return contexts;
}

}  // namespace xml
