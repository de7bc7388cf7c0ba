/*
 * Checks a list that keeps its items sorted by key, hands out free keys and may own what it holds.
 * Items go in through Add and are read back by position, while FindKey and Delete go by key. The
 * ownership test counts destructor calls to show which of the list and the caller frees an item.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "foundation/KeyItemsList.h"

namespace {

// Counts how many of its kind were freed.
struct TrackedItem : TKeyItem {
  explicit TrackedItem(int key, int& freed) : TKeyItem(key), freed_(freed) {}
  ~TrackedItem() override { ++freed_; }
  // Refers to the test's own counter, which must therefore outlive each item.
  int& freed_;
};

std::vector<int> Keys(const TKeyItemsList& list) {
  std::vector<int> keys;
  for (int i = 0; i < list.Count(); ++i) keys.push_back(list.GetItem(i)->Key);
  return keys;
}

}  // namespace

TEST(KeyItemsList, SmallestFreeKey) {
  // The answer is the smallest key from 1 up that is not in use. Zero and negative keys do not
  // count: {-4, 0, 1, 2} gives 3 and {-1} gives 1.
  struct Case { std::vector<int> keys; int next; } cases[] = {
      {{}, 1},           {{1, 2, 3}, 4}, {{1, 3}, 2},         {{2, 3}, 1},
      {{1, 2, 4}, 3},    {{3, 1, 2}, 4}, {{-4, 0, 1, 2}, 3}, {{-1}, 1},
      {{1, 2, 3, 5, 6}, 4},
  };
  for (const auto& c : cases) {
    TKeyItemsList list;
    for (int key : c.keys) list.Add(new TKeyItem(key));
    EXPECT_EQ(list.NextFreeKey(), c.next) << ::testing::PrintToString(c.keys);
  }
}

TEST(KeyItemsList, KeepsKeyOrder) {
  TKeyItemsList list;
  for (int key : {5, -2, 9, 1}) list.Add(new TKeyItem(key));
  EXPECT_EQ(Keys(list), (std::vector<int>{-2, 1, 5, 9}));
  ASSERT_NE(list.FindKey(5), nullptr);
  EXPECT_EQ(list.FindKey(5)->Key, 5);
  EXPECT_EQ(list.FindKey(6), nullptr);
  // Four items take positions 0 to 3, so 4 is the first one out of range.
  EXPECT_THROW(list.GetItem(4), EListError);
  EXPECT_THROW(list.GetItem(-1), EListError);
}

TEST(KeyItemsList, AutoKeyFillsTheGaps) {
  TKeyItemsList list;
  list.AutoKey = true;
  for (int i = 0; i < 3; ++i) list.Add(new TKeyItem);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3}));
  // Delete takes a key and not a position: position 2 would have removed key 3. The gap it leaves
  // is filled by the next item without a key.
  list.Delete(2);
  auto* item = new TKeyItem;
  list.Add(item);
  EXPECT_EQ(item->Key, 2);
  list.Add(new TKeyItem(7));  // an item that has a key keeps it
  list.Add(new TKeyItem);
  EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 3, 4, 7}));
}

TEST(KeyItemsList, KeyZeroWithoutAutoKeyIsKept) {
  TKeyItemsList list;
  list.Add(new TKeyItem);
  EXPECT_EQ(Keys(list), std::vector<int>{0});
  TKeyItem second;
  try {
    list.Add(&second);
    ADD_FAILURE();
  } catch (const ESortedListError& e) {
    EXPECT_EQ(e.Message(), "Inserting item that already exists in sorted list.");
  }
  EXPECT_EQ(list.Count(), 1);
  // A refused item stays the caller's (here on the stack): the list must not free it.
}

TEST(KeyItemsList, OwnershipOnDeleteClearAndDestruction) {
  for (bool owns : {true, false}) {
    SCOPED_TRACE(owns);
    // Declared outside the block, as the list's destructor still frees items that count here.
    int freed = 0;
    std::vector<TrackedItem*> items;
    {
      TKeyItemsList list;
      list.OwnsItems = owns;
      for (int key : {1, 2, 3, 4, 5}) {
        items.push_back(new TrackedItem(key, freed));
        list.Add(items.back());
      }
      list.Delete(3);
      EXPECT_EQ(Keys(list), (std::vector<int>{1, 2, 4, 5}));
      EXPECT_EQ(freed, owns ? 1 : 0);
      list.Delete(42);  // not there: nothing happens
      EXPECT_EQ(list.Count(), 4);
      EXPECT_EQ(freed, owns ? 1 : 0);
      list.Clear();
      EXPECT_EQ(list.Count(), 0);
      EXPECT_EQ(freed, owns ? 5 : 0);
      // Clear left the list empty, so a sixth item is added for the destructor to free, or to
      // leave alone.
      items.push_back(new TrackedItem(8, freed));
      list.Add(items.back());
    }
    EXPECT_EQ(freed, owns ? 6 : 0);
    // A list that does not own its items has freed none of them, so all six pointers are still
    // valid and are the test's to delete.
    if (!owns)
      for (TrackedItem* item : items) delete item;
    EXPECT_EQ(freed, 6);
  }
}
