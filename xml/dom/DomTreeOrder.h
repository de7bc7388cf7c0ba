#pragma once
// Document-order numbers of a document's nodes, handed out in one walk and refreshed after
// the tree changes, so comparing two positions never scans sibling lists. The numbers are
// kept here, not in the nodes: only comparisons need them.
#include <cstdint>
#include <unordered_map>

namespace xml {

class TdomDocument;
class TdomNode;

// What the last numbering gave a node.
struct TdomTreeOrderMark {
  // The node's number, and the last number in its subtree (attributes count as part of it).
  std::uint64_t number = 0, last = 0;
};

class TdomTreeOrder {
 public:
  // Numbers the document's tree again unless the numbering is current for both nodes.
  void refresh(const TdomDocument* document, const TdomNode* a, const TdomNode* b);
  // Numbers the document's tree again unless the numbering is current: then every node of
  // the tree has its mark.
  void refresh(const TdomDocument* document);
  // The mark of a node the last refresh numbered.
  const TdomTreeOrderMark& markOf(const TdomNode* node) const { return marks_.at(node); }
  // The same, none for a node the last refresh did not number.
  const TdomTreeOrderMark* findMark(const TdomNode* node) const {
    auto found = marks_.find(node);
    return found == marks_.end() ? nullptr : &found->second;
  }

 private:
  void renumber(const TdomDocument* document);
  std::unordered_map<const TdomNode*, TdomTreeOrderMark> marks_;
  std::uint64_t numberedStamp_ = ~std::uint64_t{0};
};

}  // namespace xml
