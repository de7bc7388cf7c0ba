#pragma once
// A stack of screen cursors, kept in the order they were pushed.
#include <QtGlobal>

#include <vector>

#include "foundation/Interaction.h"

// One entry of the stack.
struct TContained {
  TScreenCursor Cursor = TScreenCursor::crDefault;
};

class TCursorStack {
 public:
  void Push(TScreenCursor cursor);
  // Removes the entry at the index; an index outside the stack raises
  // EApplicationInformationError and leaves the stack as it was.
  void Pop(int index);
  int Count() const { return static_cast<int>(entries_.size()); }
  // The cursor at the index (same bounds rule as Pop).
  TScreenCursor At(int index) const;

 private:
  void checkIndex(int index) const;

  std::vector<TContained> entries_;
};
