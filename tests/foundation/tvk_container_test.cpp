/*
 * Checks who frees what in the containers by counting destructor calls. Tracked objects are handed
 * to a container, and the count is read after Clear or after the inner block has destroyed the
 * container. An object listed twice must still be freed once.
 */
#include <gtest/gtest.h>

#include "foundation/ImportInfo.h"
#include "foundation/SmDefinitions.h"

namespace {

// The counter is held by reference, so it has to outlive the container; the tests declare it
// outside the inner block.
struct Tracked : TtvkObject {
  explicit Tracked(int& freed) : freed_(freed) {}
  ~Tracked() override { ++freed_; }
  int& freed_;
};

}  // namespace

TEST(TvkContainer, FreesItsItemsPassingOverEmptySlots) {
  int freed = 0;
  {
    TtvkContainer container;
    container.Add(new Tracked(freed));
    container.Add(nullptr);
    container.Add(new Tracked(freed));
    EXPECT_EQ(container.Count(), 3);
    container.Clear();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(container.Count(), 0);
    auto* twice = new Tracked(freed);
    container.Add(twice);
    container.Add(twice);
    container.Add(new Tracked(freed));
  }
  // Two were freed by Clear; leaving the block adds one for the object listed twice and one for
  // the last.
  EXPECT_EQ(freed, 4);
}

TEST(ImportInfo, RootListedTwiceAndFreedOnce) {
  int freed = 0;
  {
    TImportInfo info;
    ASSERT_NE(info.Root, nullptr);
    EXPECT_EQ(info.Root->Name, "CategoryTree");
    EXPECT_EQ(info.Root->Index, 0);
    EXPECT_EQ(info.Root->Parent, &info);
    ASSERT_EQ(info.Count(), 2);
    EXPECT_EQ(info.Items[0], info.Root);
    EXPECT_EQ(info.Items[1], info.Root);

    auto* first = new TImportInfoCategory("First", info.Root);
    auto* second = new TImportInfoCategory("Second", info.Root);
    EXPECT_EQ(first->Index, 1);
    EXPECT_EQ(second->Index, 2);
    EXPECT_EQ(second->Parent, info.Root);
    EXPECT_EQ(second->Tag, 0);
    first->ItemsList.Add(new Tracked(freed));
    info.Root->ItemsList.Add(new Tracked(freed));

    info.Clear();  // empties the tree, keeps the root
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(info.Root->Count(), 0);
    EXPECT_EQ(info.Count(), 2);
    auto* again = new TImportInfoCategory("Again", info.Root);
    // The tree must still take items after Clear; this one is freed with info and brings the count
    // to 3.
    again->ItemsList.Add(new Tracked(freed));
  }
  EXPECT_EQ(freed, 3);
}

TEST(Definitions, CreatedEmpty) {
  TSmDefinitions definitions;
  EXPECT_EQ(definitions.Version, 5);
  EXPECT_TRUE(definitions.Definitions.isEmpty());
  EXPECT_EQ(definitions.Fields.Count(), 0);
  EXPECT_EQ(definitions.AlternateDataSource, nullptr);
  int freed = 0;
  {
    TSmDefinitions owning;
    // One object goes into Fields and one into the definitions themselves, so 2 shows that both
    // lists free their items.
    owning.Fields.Add(new Tracked(freed));
    owning.Add(new Tracked(freed));
  }
  EXPECT_EQ(freed, 2);
}
