// The check-box tier markers resolved against the demonstration rate book's PREMIUMS
// and tierprem rows (New Jersey plan 6, managed care, item 7; amount tiers item 20).
#include <gtest/gtest.h>

#include "InputSets.h"
#include "rating/ModelInputControl.h"
#include "rating/TierMarker.h"

using namespace inputsets;

namespace {

// Each test starts with the managed-care check box freshly loaded from the rate book, its value
// still a marker. SetupTierMarker then turns that marker into a tier list or a plain factor.
class TierMarkers : public RateBookFixture {
 protected:
  void SetUp() override {
    RateBookFixture::SetUp();
    open();
    loadSet(controls, *database, &owner, NJ, 1);
    care = controls.GetCheckBoxByName(QStringLiteral("chkManagedCare"));
    ASSERT_NE(care, nullptr);
  }
  TControlSpec& spec() { return *controls.FindSpecByControl(care); }
  // Uses one plan number both for the plan itself and for its key pair; the test with viaKey sets
  // them apart.
  TTierSource source(qint32 plan, TDateTime date, int rateSet = 1) {
    return TTierSource{*book, plan, NJ, TPlanStateIds{plan, NJ}, rateSet, date};
  }

  // Declared before the controls, which are loaded with its address, so it outlives them.
  TModelControlOwner owner;
  TControlInterface controls;
  TInputControl* care = nullptr;
};

// The date given to GetItemFactor picks the tier, not the one used at setup. For 2027 the factor
// is -0.05, so 20,000 gives -1,000; 2031 lies outside the tiers and gives 0 with missed set.
TEST_F(TierMarkers, DateTiersOfThePlanGiveTheFactorOfTheEffectiveDate) {
  EXPECT_EQ(SetupTierMarker(controls, care, source(6, EncodeDate(2025, 3, 1))), TTierSetup::TierList);
  ASSERT_NE(spec().TierList, nullptr);
  EXPECT_EQ(spec().TierList->size(), 2u);
  bool missed = true;
  EXPECT_DOUBLE_EQ(controls.GetItemFactor(care, 0, EncodeDate(2025, 3, 1), &missed), -0.04);
  EXPECT_FALSE(missed);
  EXPECT_DOUBLE_EQ(controls.GetItemFactor(care, 0, EncodeDate(2026, 1, 1)), -0.05);
  EXPECT_EQ(controls.ApplyItemFactor(care, 20000, EncodeDate(2027, 5, 5)), -1000);
  EXPECT_EQ(controls.ApplyItemFactor(care, 20000, EncodeDate(2031, 1, 1), &missed), 0);
  EXPECT_TRUE(missed);
}

TEST_F(TierMarkers, TheSingleValueOfTheRateSet) {
  struct Case {
    int rateSet;
    double factor;
  };
  for (const Case& c : {Case{1, -0.04}, Case{2, -0.05}}) {
    // Setup overwrites the marker with the factor found, so it has to be put back before the next
    // rate set.
    spec().Value = TierMarkerSimpleValue;
    spec().TierList.reset();
    EXPECT_EQ(SetupTierMarker(controls, care, source(6, EncodeDate(2025, 3, 1), c.rateSet)), TTierSetup::SimpleValue);
    EXPECT_DOUBLE_EQ(spec().Value, c.factor);
    EXPECT_EQ(spec().TierList, nullptr);
  }
}

TEST_F(TierMarkers, TiersOfThePlanKeyByDateOrAmount) {
  spec().Value = TierMarkerKeyDates;
  // Plan 99 with a key pair of plan 6: the tiers are found through the key pair.
  TTierSource viaKey{*book, 99, NJ, TPlanStateIds{6, NJ}, 1, EncodeDate(2026, 2, 1)};
  EXPECT_EQ(SetupTierMarker(controls, care, viaKey), TTierSetup::TierList);
  EXPECT_DOUBLE_EQ(controls.GetItemFactor(care, 0, EncodeDate(2026, 2, 1)), -0.05);

  // Clears the date tiers, so the list checked next is the one for amounts.
  spec().TierList.reset();
  spec().Value = TierMarkerKeyAmounts;
  spec().Index = 20;
  EXPECT_EQ(SetupTierMarker(controls, care, viaKey), TTierSetup::TierList);
  struct Case {
    double amount;
    double factor;
  };
  // A tier starts at its own amount: 9,999 still gives 0, while 10,000 gives -0.02.
  for (const Case& c : {Case{0, 0}, Case{9999, 0}, Case{10000, -0.02}, Case{99999, -0.02}, Case{100000, -0.03}})
    EXPECT_DOUBLE_EQ(controls.GetItemFactor(care, c.amount, NullDate), c.factor) << c.amount;
  // The whole amount takes the factor of its tier: 150,000 x -0.03 = -4,500.
  EXPECT_EQ(controls.ApplyItemFactor(care, 150000, NullDate), -4500);
}

TEST_F(TierMarkers, AMarkerWithoutTiersLeavesNoFactor) {
  // Plan 1 has no tier rows: the marker must not be taken for the factor itself.
  EXPECT_EQ(SetupTierMarker(controls, care, source(1, EncodeDate(2025, 3, 1))), TTierSetup::Missing);
  // The marker is replaced by 0, so applying the factor changes nothing.
  EXPECT_DOUBLE_EQ(spec().Value, 0);
  EXPECT_EQ(controls.ApplyItemFactor(care, 20000, EncodeDate(2025, 3, 1)), 0);
}

TEST_F(TierMarkers, AnyOtherValueIsTheFactor) {
  spec().Value = -0.03;
  EXPECT_EQ(SetupTierMarker(controls, care, source(6, EncodeDate(2025, 3, 1))), TTierSetup::Kept);
  EXPECT_DOUBLE_EQ(spec().Value, -0.03);
  EXPECT_EQ(controls.ApplyItemFactor(care, 10000, NullDate), -300);
  // This control was not added to the set, and setup leaves it alone.
  TModelInputControl stranger(TInputKind::CheckBox, QStringLiteral("chkOther"));
  EXPECT_EQ(SetupTierMarker(controls, &stranger, source(6, NullDate)), TTierSetup::Kept);
}

}  // namespace
