#pragma once
// The screen cursors the application information keeps: created holding the cursor that was
// current at the time, emptied from the front when destroyed.
#include <memory>

#include "foundation/CursorStack.h"

class TCursorList {
 public:
  explicit TCursorList(TScreenCursor cursor);
  ~TCursorList();
  TCursorList(const TCursorList&) = delete;
  TCursorList& operator=(const TCursorList&) = delete;

  TCursorStack& Stack() { return *stack_; }
  const TCursorStack& Stack() const { return *stack_; }

 private:
  std::unique_ptr<TCursorStack> stack_;
};
