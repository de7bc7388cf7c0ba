#include "xml/xpath/XPathStepMerge.h"

#include "xml/dom/DomDocument.h"
#include "xml/dom/DomNodes.h"

namespace xml {

TdomXPathStepMerge::Kind TdomXPathStepMerge::KindOf(TdomNode* context, bool namespaceAxis,
                                                    const TdomDocument*& document) {
  if (namespaceAxis) return Kind::namespaces;
  // From an XPath namespace node the self axes bring its copy beside tree nodes.
  if (context->nodeType() == ntXPath_Namespace_Node) return Kind::other;
  TdomNode* top = context->nodeType() == ntAttribute_Node ? static_cast<TdomAttr*>(context)->ownerElement() : context;
  // A node inside an attribute's value climbs to the attribute, not to a document.
  while (top && top->parentNode()) top = top->parentNode();
  if (!top || top->nodeType() != ntDocument_Node) return Kind::other;
  document = static_cast<const TdomDocument*>(top);
  return Kind::tree;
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
    // Most contexts' nodes come after all found before: then the set stays in order.
    if (kind == Kind::tree && !unsorted_ &&
        !result_.Nodes().back()->compareTreePosition(found.Item(0)).test(Tree_Position_Following))
      unsorted_ = true;
    result_.Absorb(found);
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
}

}  // namespace xml
