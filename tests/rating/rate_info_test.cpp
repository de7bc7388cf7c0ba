/*
 * Checks a newly created rate info, whose two lists exist while ClericalClass and Factors are
 * still null, and the rule by which a list picks its current item.
 */
#include <gtest/gtest.h>

#include "rating/BasicRateInfo.h"

namespace {

TEST(BasicRateInfo, CreatesItsListsEmpty) {
  auto info = TBasicRateInfo::Create<TBasicWCRateInfo>();
  ASSERT_NE(info->Locations, nullptr);
  ASSERT_NE(info->Risks, nullptr);
  EXPECT_EQ(info->GetStateCount(), 1);
  EXPECT_EQ(info->ClericalClass, nullptr);
  EXPECT_EQ(info->Factors, nullptr);
}

TEST(SelectableItemsList, SelectedItemElseTheFirst) {
  TLocationList locations;
  EXPECT_EQ(locations.GetSelected(), nullptr);
  auto* first = new TSelectableKeyItem(1);
  auto* second = new TSelectableKeyItem(2);
  locations.Add(first);
  locations.Add(second);
  EXPECT_EQ(locations.GetSelected(), first);
  // The flag on the item is enough; the list itself is not told.
  second->Selected = true;
  EXPECT_EQ(locations.GetSelected(), second);
}

}  // namespace
