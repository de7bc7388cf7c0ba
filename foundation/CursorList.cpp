/*
 * Starts a stack with one cursor and empties it front first.
 */
#include "foundation/CursorList.h"

TCursorList::TCursorList(TScreenCursor cursor) : stack_(std::make_unique<TCursorStack>()) { stack_->Push(cursor); }

TCursorList::~TCursorList() {
  while (stack_->Count() > 0) stack_->Pop(0);
}
