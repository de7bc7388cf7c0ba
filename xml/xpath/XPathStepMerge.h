#pragma once
// The nodes one step finds from each node of its input, one node at a time, gathered into
// one set in document order without duplicates: the way of a step whose predicates ask
// for positions, which count in each context node's axis of its own. Each context's nodes
// are appended while they come after all found before; once one does not, every node
// found is marked, and a node already marked is not added again, so the set never holds
// a node twice (the preceding nodes of many nodes overlap almost wholly). The set is put
// in document order once at the end, which costs n log n where merging set by set would
// cost the square of the result.
#include <unordered_set>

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
  // The nodes in the result, once it is out of order.
  std::unordered_set<TdomNode*> marked_;
};

}  // namespace xml
