#include "xml/xpath/XPathStepMerge.h"

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomNodes.h"
#include "xml/xpath/XPathContextSet.h"

namespace xml {

TdomXPathStepMerge::Kind TdomXPathStepMerge::KindOf(TdomNode* context, bool namespaceAxis,
                                                    const TdomDocument*& document) {
  if (namespaceAxis) return Kind::namespaces;
  // From an XPath namespace node the self axes bring its copy beside tree nodes; a node
  // inside an attribute's value or outside any document belongs to no document's order.
  document = TdomXPathContextSet::TreeDocumentOf(context);
  return document ? Kind::tree : Kind::other;
}

void TdomXPathStepMerge::Add(TdomNode* context, bool namespaceAxis, TdomXPathNodeSetResult& found) {
  if (found.Length() == 0) return;
  const TdomDocument* document = nullptr;
  const Kind kind = KindOf(context, namespaceAxis, document);
  if (result_.Length() == 0 && kind_ != Kind::other) {
    kind_ = kind;
    document_ = document;
    result_.Absorb(found);
    return;
  }
  if (kind == kind_ && kind != Kind::other && document == document_) {
    if (kind == Kind::tree && !unsorted_ &&
        !result_.Nodes().back()->compareTreePosition(found.Item(0)).test(Tree_Position_Following)) {
      // From here on the set may meet its own nodes again.
      unsorted_ = true;
      marked_.insert(result_.Nodes().begin(), result_.Nodes().end());
    }
    if (!unsorted_ || kind != Kind::tree) {
      result_.Absorb(found);
      return;
    }
    for (TdomNode* node : found.Nodes())
      if (marked_.insert(node).second) result_.AddTreeNode(node);
    found.Clear();
    return;
  }
  // Nodes of another kind or tree: merged into the whole set, which must be in order first.
  sort();
  kind_ = Kind::other;
  result_.Merge(found);
  found.Clear();
}

void TdomXPathStepMerge::Finish() { sort(); }

void TdomXPathStepMerge::sort() {
  if (unsorted_) result_.SortInDocumentOrder(*document_);
  unsorted_ = false;
  marked_.clear();
}

}  // namespace xml
