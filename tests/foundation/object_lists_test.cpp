/*
 * Checks the helpers that delete the objects behind a list of raw pointers and then empty or
 * delete the list. The items log their ids when destroyed, so the log proves both the deletion and
 * its order.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <utility>
#include <vector>

#include "QStringPrinter.h"
#include "foundation/ObjectLists.h"

namespace {
// Holds the log by reference, so the log must be declared before the items and outlive them.
struct Tracked {
  explicit Tracked(int id, std::vector<int>& log) : id(id), log(log) {}
  ~Tracked() { log.push_back(id); }
  int id;
  std::vector<int>& log;
};
}  // namespace

TEST(ObjectLists, ClearAndFreeDeleteEveryItem) {
  std::vector<int> deleted;
  std::vector<Tracked*> list{new Tracked(1, deleted), nullptr, new Tracked(2, deleted)};
  ClearObjectList(list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(deleted, (std::vector<int>{1, 2}));

  auto* owned = new QList<Tracked*>{new Tracked(3, deleted)};
  FreeObjectList(owned);
  // The caller's pointer is reset to null, which is what makes the second call harmless.
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(deleted.back(), 3);
  FreeObjectList(owned);  // no list: nothing happens
}

TEST(ObjectLists, StringsObjectsFreedLastToFirst) {
  std::vector<int> deleted;
  QList<std::pair<QString, Tracked*>> strings{
      {"a", new Tracked(1, deleted)}, {"b", nullptr}, {"c", new Tracked(3, deleted)}};
  ClearStringsObjects(strings);
  EXPECT_TRUE(strings.isEmpty());
  // The reverse of ClearObjectList, which goes first to last; the null object leaves no entry.
  EXPECT_EQ(deleted, (std::vector<int>{3, 1}));
}
