#pragma once
// Document-order numbers of a document's nodes, handed out in one walk and refreshed after
// the tree changes, so comparing two positions never scans sibling lists.
#include <cstdint>

namespace xml {

class TdomDocument;
class TdomNode;

// What a node keeps of the last numbering that reached it.
struct TdomTreeOrderMark {
  std::uint64_t generation = 0;
  // The node's number, and the last number in its subtree (attributes count as part of it).
  std::uint64_t number = 0, last = 0;
};

class TdomTreeOrder {
 public:
  // Numbers the document's tree again unless the numbering is current for both nodes.
  void refresh(const TdomDocument* document, const TdomNode* a, const TdomNode* b);

 private:
  void renumber(const TdomDocument* document);
  std::uint64_t generation_ = 0;
  std::uint64_t numberedStamp_ = ~std::uint64_t{0};
};

}  // namespace xml
