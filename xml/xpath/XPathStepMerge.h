#pragma once
// The nodes one step finds from each node of its input, gathered into one set in document
// order without duplicates. Merging each context's nodes into the set found so far costs
// the size of that set when they interleave with it (the ancestors of many nodes share the
// root; the namespace nodes of every element come after all found before), so many
// contexts cost the square of the result; gathered and sorted once, they cost n log n.
#include "xml/xpath/XPathResults.h"

namespace xml {

class TdomXPathStepMerge {
 public:
  // result is empty and in document order.
  explicit TdomXPathStepMerge(TdomXPathNodeSetResult& result) : result_(result) {}
  // Adds the nodes found from context, in document order; found is left empty.
  void Add(TdomNode* context, bool namespaceAxis, TdomXPathNodeSetResult& found);
  // Puts the result in document order without duplicates.
  void Finish();

 private:
  // What a context's nodes are: nodes of one document's tree (attributes too), the
  // namespace nodes of the namespace axis (copies that belong to no tree and never repeat,
  // so each context's come after all before, as a merge puts them), or anything else
  // (merged set by set).
  enum class Kind { tree, namespaces, other };
  static Kind KindOf(TdomNode* context, bool namespaceAxis, const TdomDocument*& document);
  void sort();

  TdomXPathNodeSetResult& result_;
  Kind kind_ = Kind::tree;
  const TdomDocument* document_ = nullptr;
  bool unsorted_ = false;
};

}  // namespace xml
