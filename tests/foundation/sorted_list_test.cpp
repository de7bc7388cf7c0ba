/*
 * Exercises a sorted list of pointers against plain ints, on both sides of the 128-item size at
 * which its search changes method. IntList owns the ints and gives the list a compare function
 * that counts its calls, so a test can tell a scan from a binary search by the number of compares.
 * FillEvens loads even values, which leaves each odd number as a gap to probe. The later tests
 * cover refused and allowed duplicates, a missing compare function, the error texts, and the plain
 * pointer list with its null entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/SortedList.h"

namespace {

// Items are ints owned by the fixture; the compare function counts its calls so the
// search mode shows.
struct IntList {
  // The compare function captures this, so an IntList must stay where it was built: a copy or move
  // would leave the list calling into the old object. That is why FillEvens takes it by reference.
  explicit IntList(bool allowDuplicates = false)
      : list([this](const int* probe, const int* item) {
          ++compares;
          // Compares instead of subtracting, which could overflow for ints far apart.
          return *probe < *item ? -1 : (*probe > *item ? 1 : 0);
        }) {
    list.AllowDuplicates = allowDuplicates;
  }
  // Makes an int without listing it, so a test can keep its address and add it later. The
  // unique_ptr keeps that address valid when the vector grows.
  int* Make(int value) {
    store.push_back(std::make_unique<int>(value));
    return store.back().get();
  }
  int Add(int value) { return list.Add(Make(value)); }
  std::vector<int> Values() const {
    std::vector<int> values;
    for (const int* item : list) values.push_back(*item);
    return values;
  }
  int compares = 0;
  // Declared before list, so the ints outlive the list that points at them.
  std::vector<std::unique_ptr<int>> store;
  TSortedList<int> list;
};

// The even values 2 .. 2n, added in a scrambled order.
void FillEvens(IntList& l, int n) {
  // The scramble is the same on every run. With n = 0 the swap loop has no pass, so the modulus by
  // the size is never taken with zero.
  std::vector<int> values;
  for (int i = 1; i <= n; ++i) values.push_back(2 * i);
  for (size_t i = 0; i < values.size(); ++i) std::swap(values[i], values[(i * 7919) % values.size()]);
  for (int v : values) l.Add(v);
}

}  // namespace

TEST(SortedList, FindsAndPlacesOnBothSidesOfTheBinaryThreshold) {
  for (int n : {0, 1, 2, 127, 128, 129, 300}) {
    SCOPED_TRACE(n);
    IntList l;
    FillEvens(l, n);
    ASSERT_EQ(l.list.Count(), n);
    auto values = l.Values();
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));

    // Runs from below the first item to above the last, so each item and each gap is probed.
    for (int probe = 0; probe <= 2 * n + 1; ++probe) {
      int position;
      int copy = probe;
      bool found = l.list.Search(&copy, position);
      EXPECT_EQ(found, probe % 2 == 0 && probe > 0) << probe;
      // Equal item, or the last item sorting before the probe.
      int expected = probe % 2 == 0 ? probe / 2 - 1 : (probe - 1) / 2 - 1;
      // For a probe of 4 the item is at 4 / 2 - 1 = 1; for 5 the last smaller item is again 4, at
      // (5 - 1) / 2 - 1 = 1. Probes 0 and 1 give -1, since nothing sorts before them.
      EXPECT_EQ(position, expected) << probe;
      int before = l.list.LastFound();
      EXPECT_EQ(l.list.Find(&copy), found);
      // A hit records its index, while a miss must leave the earlier one standing.
      EXPECT_EQ(l.list.LastFound(), found ? expected : before) << probe;
      if (found) {
        EXPECT_EQ(*l.list.FoundItem(), probe);
      }
    }
  }
}

TEST(SortedList, SwitchesToBinarySearchAt128Items) {
  struct Case { int n; bool binary; } cases[] = {{127, false}, {128, true}, {129, true}};
  for (const auto& c : cases) {
    IntList l;
    FillEvens(l, c.n);
    int last = 2 * c.n;
    // Filling the list has already run the compare function, so the count starts afresh here.
    l.compares = 0;
    EXPECT_TRUE(l.list.Find(&last));
    EXPECT_EQ(l.list.LastFound(), c.n - 1);
    // The greatest item is the worst case for a scan from the front: 127 items take exactly 127
    // compares. Halving 129 items takes about 8 steps, so a limit of 10 clearly tells the two
    // modes apart.
    if (c.binary)
      EXPECT_LE(l.compares, 10) << c.n;
    else
      EXPECT_EQ(l.compares, c.n) << c.n;
  }
}

// The three adds also grow the list across the threshold: starting from 127, they meet 127, 128
// and 129 items.
TEST(SortedList, AddsAtTheEndsOfALargeList) {
  for (int n : {127, 128, 129}) {
    IntList l;
    FillEvens(l, n);
    EXPECT_EQ(l.Add(-5), 0) << n;
    // The list already holds n + 1 items once -5 is in, so the new last index is n + 1.
    EXPECT_EQ(l.Add(10000), n + 1) << n;
    // The list now begins -5, 2, 4, so 3 belongs at index 2.
    EXPECT_EQ(l.Add(3), 2) << n;
    auto values = l.Values();
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.front(), -5);
    EXPECT_EQ(values.back(), 10000);
  }
}

TEST(SortedList, RefusesDuplicatesUnlessAllowed) {
  for (int n : {1, 127, 128, 129}) {
    SCOPED_TRACE(n);
    IntList refusing;
    FillEvens(refusing, n);
    auto before = refusing.Values();
    // A try block is used so that the code and text of the exception can be checked, not just its
    // type.
    try {
      refusing.Add(2);
      ADD_FAILURE() << "duplicate accepted";
    } catch (const ESortedListError& e) {
      EXPECT_EQ(e.ErrorCode(), ESortedListError::Duplicate);
      EXPECT_EQ(e.Message(), "Inserting item that already exists in sorted list.");
    }
    // A refusal must leave the list as it was; the refused int stays in store, owned but not
    // listed.
    EXPECT_EQ(refusing.Values(), before);

    IntList allowing(true);
    FillEvens(allowing, n);
    int* first = allowing.list.Items(0);
    // Both have the value 2 but addresses of their own, so comparing pointers shows the order
    // among equal items.
    int* second = allowing.Make(2);
    int* third = allowing.Make(2);
    allowing.list.Add(second);
    allowing.list.Add(third);
    ASSERT_EQ(allowing.list.Count(), n + 2);
    // Equal items stay in the order they were added, in either search mode.
    EXPECT_EQ(allowing.list.Items(0), first);
    EXPECT_EQ(allowing.list.Items(1), second);
    EXPECT_EQ(allowing.list.Items(2), third);
    int probe = 2;
    // Only the value is checked, so which of the three equal items is found stays open.
    EXPECT_TRUE(allowing.list.Find(&probe));
    EXPECT_EQ(*allowing.list.FoundItem(), 2);
  }
}

TEST(SortedList, EmptyListAndLastFound) {
  IntList l;
  EXPECT_EQ(l.list.LastFound(), -1);
  int probe = 4;
  EXPECT_FALSE(l.list.Find(&probe));
  EXPECT_EQ(l.list.LastFound(), -1);
  EXPECT_THROW(l.list.FoundItem(), EListError);
  l.Add(4);
  l.Add(8);
  probe = 8;
  EXPECT_TRUE(l.list.Find(&probe));
  EXPECT_EQ(l.list.LastFound(), 1);
  probe = 5;
  // 5 falls between the two items; the miss keeps index 1 from the search for 8.
  EXPECT_FALSE(l.list.Find(&probe));
  EXPECT_EQ(l.list.LastFound(), 1);
}

TEST(SortedList, WithoutCompareFunction) {
  IntList l;
  l.Add(1);
  l.list.Compare = nullptr;
  int probe = 1;
  try {
    l.list.Find(&probe);
    ADD_FAILURE();
  } catch (const ESortedListError& e) {
    EXPECT_EQ(e.ErrorCode(), ESortedListError::NoCompare);
    EXPECT_EQ(e.Message(), "Compare function not assigned for sorted list.");
  }
  // Add needs the compare function to place an item, so it must throw before listing the address
  // of this local variable.
  EXPECT_THROW(l.list.Add(&probe), ESortedListError);
  EXPECT_EQ(l.list.Count(), 1);
}

TEST(SortedList, ErrorMessages) {
  struct Case { int code; const char* message; } cases[] = {
      {0, "Compare function not assigned for sorted list."},
      {1, "Sorted list index is out of bounds."},
      {2, "Inserting item that already exists in sorted list."},
      {3, "An unknown sort list error has occurred"},
      {-1, "An unknown sort list error has occurred"},
  };
  for (const auto& c : cases) {
    // Codes outside 0 to 2, negative ones included, share one general text, yet ErrorCode still
    // returns the number given.
    ESortedListError e(c.code);
    EXPECT_EQ(e.Message(), c.message) << c.code;
    EXPECT_STREQ(e.what(), c.message);
    EXPECT_EQ(e.ErrorCode(), c.code);
  }
}

TEST(PointerList, IndexErrorsAndPack) {
  // The items are addresses of local variables, so this test relies on the list not deleting what
  // it holds.
  TList<int> list;
  int a = 1, b = 2;
  list.Add(&a);
  list.Add(nullptr);
  list.Add(&b);
  list.Insert(0, nullptr);
  EXPECT_EQ(list.Count(), 4);
  // The entries are null, a, null, b; packing closes the gaps and keeps the order, leaving a at 0
  // and b at 1.
  list.Pack();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[0], &a);
  EXPECT_EQ(list.IndexOf(&b), 1);
  EXPECT_EQ(list.IndexOf(nullptr), -1);
  try {
    list.Items(2);
    ADD_FAILURE();
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (2)");
  }
  EXPECT_THROW(list.Delete(-1), EListError);
  // With two items left, 3 is past even the position just after the last one.
  EXPECT_THROW(list.Insert(3, &a), EListError);
  list.Delete(0);
  EXPECT_EQ(list.First(), &b);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}
