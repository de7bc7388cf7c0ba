#pragma once
// The context nodes of a step from many nodes, when every one of them is a node of one
// document's tree (attributes too): in document order, each once, with their places in
// that order. An axis then finds what all of them reach from the few that reach the most
// (the following nodes of the earliest-ending context hold those of every other), so the
// step never lists a node twice.
#include <cstdint>
#include <optional>
#include <vector>

#include "xml/dom/DomTreeOrder.h"

namespace xml {

class TdomDocument;
class TdomNode;
class TdomXPathNodeSetResult;

class TdomXPathContextSet {
 public:
  // None when a node of set is an XPath namespace node, lies in an attribute's value, or
  // is not in the tree of the document the first node belongs to.
  static std::optional<TdomXPathContextSet> Of(const TdomXPathNodeSetResult& set);
  // The document of a node of its tree (attributes too, not what an attribute's value
  // holds), else none.
  static const TdomDocument* TreeDocumentOf(TdomNode* node);

  const TdomDocument& Document() const { return *document_; }
  // In document order, each once.
  const std::vector<TdomNode*>& Nodes() const { return nodes_; }
  // A context's place: its number in document order and the last number below it (an
  // element's attributes count as below it, before its children).
  const TdomTreeOrderMark& MarkOf(const TdomNode* node) const { return order_->markOf(node); }

 private:
  TdomXPathContextSet(const TdomDocument* document, const TdomTreeOrder* order) : document_(document), order_(order) {}
  const TdomDocument* document_;
  const TdomTreeOrder* order_;
  std::vector<TdomNode*> nodes_;
};

}  // namespace xml
