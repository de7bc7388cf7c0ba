/*
 * Checks that the cursor stack keeps push order, removes by index and refuses an index outside its
 * range.
 */
#include <gtest/gtest.h>

#include "foundation/ApplicationInformationError.h"
#include "foundation/CursorList.h"

TEST(CursorList, StartsWithTheCursorItWasGivenAndKeepsPushOrder) {
  TCursorList list(TScreenCursor::crHourGlass);
  TCursorStack& stack = list.Stack();
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.At(0), TScreenCursor::crHourGlass);
  stack.Push(TScreenCursor::crArrow);
  stack.Push(TScreenCursor::crAppStart);
  // Pop takes an index, not the top: with three cursors, index 1 removes the middle one and
  // crAppStart moves down to 1.
  stack.Pop(1);
  ASSERT_EQ(stack.Count(), 2);
  EXPECT_EQ(stack.At(0), TScreenCursor::crHourGlass);
  EXPECT_EQ(stack.At(1), TScreenCursor::crAppStart);
}

TEST(CursorList, AnIndexOutsideTheStackIsRefusedAndChangesNothing) {
  TCursorStack stack;
  stack.Push(TScreenCursor::crDefault);
  EXPECT_THROW(stack.Pop(1), EApplicationInformationError);
  EXPECT_THROW(stack.Pop(-1), EApplicationInformationError);
  EXPECT_THROW(stack.At(3), EApplicationInformationError);
  EXPECT_EQ(stack.Count(), 1);
}
