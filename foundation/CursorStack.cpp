/*
 * Keeps cursors in push order, so index 0 is the oldest entry; removal and reading share one
 * bounds check.
 */
#include "foundation/CursorStack.h"

#include "foundation/ApplicationInformationError.h"

void TCursorStack::Push(TScreenCursor cursor) { entries_.push_back(TContained{cursor}); }

void TCursorStack::checkIndex(int index) const {
  if (index < 0 || index >= Count())
    throw EApplicationInformationError(
        QStringLiteral("Cursor stack index out of bounds (%1 of %2 entries)").arg(index).arg(Count()));
}

void TCursorStack::Pop(int index) {
  checkIndex(index);
  // Entries behind the removed one move down, so their indexes drop by one.
  entries_.erase(entries_.begin() + index);
}

TScreenCursor TCursorStack::At(int index) const {
  checkIndex(index);
  return entries_[static_cast<size_t>(index)].Cursor;
}
