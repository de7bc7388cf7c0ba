/*
 * Checks the steps that turn class premiums into a policy total: minimum premium, expense
 * constant, discount, assessment, terrorism charge and maximum checks, then the input bounds and
 * the worksheet lines. SetUp makes a fresh MA quote with loaded factors; a test overwrites the
 * factors, plan profile or amounts that matter, calls a step and compares whole-dollar results.
 * The fixture owns the test classes and the discount list while the quote refers to them, so they
 * must stay alive as long as the quote uses them. Messages and window calls land in recorders that
 * keep adding up until a test clears them.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "QuoteFixture.h"
#include "QuoteTestAccess.h"
#include "RecordingServices.h"
#include "rating/ComboItemData.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteInputs.h"
#include "rating/QuoteWorksheet.h"

namespace {

// Rating date handed to each makeQuote call in these tests, so the rows chosen by date do not
// depend on the day the tests run.
const TDateTime kTermsDate = EncodeDate(2026, 12, 12);

// One class of a test quote. The default of lossConstant lets a row be written with four values,
// as {"5403", 750, 100, 10}, when the loss constant plays no part.
struct TermsClassRow {
  const char* code;
  qint32 minimum;
  qint32 payroll;
  qint32 premium;
  qint32 lossConstant = 0;
};

// A quote of the Massachusetts plan with its factors loaded and test classes of its own.
class PremiumTerms : public QuoteFixture {
 protected:
  void SetUp() override {
    QuoteFixture::SetUp();
    quote = makeQuote(QStringLiteral("MA"), 1, kTermsDate, true);
    // A fatal failure here makes the framework skip the test body, so factors() is not reached
    // with its table unloaded.
    ASSERT_TRUE(quote->LoadRatingFactors());
  }
  void TearDown() override {
    // The quote goes before the base fixture takes down what it set up, and before the classes and
    // the list it may still refer to.
    quote.reset();
    QuoteFixture::TearDown();
  }
  // Gives the quote's own factor table for writing. It dereferences the pointer without a check,
  // so LoadRatingFactors must have succeeded first.
  TTessaronFactors& factors() { return *quote->WCRateInfo().Factors; }
  // Replaces the quote's classes with one per row. The quote sees later changes to the objects in
  // classes, which is how tests switch Special, Employees or HasConstructionCredit after the call.
  // A fatal failure inside ends this helper only, not the calling test.
  void setClasses(const std::vector<TermsClassRow>& rows, quint8 calcType = 1) {
    // The quote lets go of the old classes before the vector destroys them; the other order would
    // leave it with dangling references for a moment.
    quote->ActiveClasses().Clear();
    classes.clear();
    for (const TermsClassRow& row : rows) {
      auto item = std::make_unique<TTessaronClass>(calcType);
      item->Code = QString::fromLatin1(row.code);
      // The running index keeps phrases apart even when two rows share a code: the first row of
      // 5403 becomes "CLASS 54030", the second row of a list ends in 1.
      item->Phrase = QStringLiteral("CLASS ") + item->Code + QString::number(classes.size());
      item->MinimumPremium = row.minimum;
      item->Payroll = row.payroll;
      item->Premium = row.premium;
      item->LossConstant = row.lossConstant;
      ASSERT_TRUE(quote->AddClass(*item));
      classes.push_back(std::move(item));
    }
  }
  // A premium-discount list with one entry choosing the schedule.
  TModelInputControl& scheduleList(int schedule, bool selected = true) {
    // Assigning the new list destroys the one from the earlier call, so a quote that was given the
    // old address must be given the new one before it is used again.
    list = std::make_unique<TModelInputControl>(TInputKind::ComboBox, QStringLiteral("lstPremiumDiscount"));
    auto data = std::make_unique<TComboItemData>();
    data->DataType = 3;
    data->Data1 = schedule;
    list->AddItem(QStringLiteral("Schedule"), std::move(data));
    // An index of -1 leaves the entry in the list but selects nothing, which is a different case
    // from a list that is absent.
    list->SetItemIndex(selected ? 0 : -1);
    return *list;
  }

  std::unique_ptr<TTestQuote> quote;
  std::vector<std::unique_ptr<TTessaronClass>> classes;
  std::unique_ptr<TModelInputControl> list;
};

// Each row sets a minimum premium type and its classes and states the policy minimum expected. In
// type 3 a class of minimum 750 and payroll 300 is averaged with the other one, (750 + 500) / 2 =
// 625, while payroll 600 gives no minimum at all. With 750 and 501 the average 625.5 rounds up to
// 626. In type 2 the codes 8810 and 8742 give way to another class, and when only they are present
// the larger premium decides, not the larger minimum.
TEST_F(PremiumTerms, PolicyMinimumByMinimumPremiumType) {
  struct Case {
    const char* name;
    int type;
    std::vector<TermsClassRow> rows;
    qint32 minimum;
  };
  const std::vector<Case> cases = {
      {"one class", 2, {{"5403", 750, 100, 10}}, 750},
      {"type 3 small top payroll averages", 3, {{"5403", 750, 300, 10}, {"5645", 500, 9000, 10}}, 625},
      {"type 3 top payroll 600 sets none", 3, {{"5403", 750, 600, 10}, {"5645", 500, 9000, 10}}, 0},
      {"type 3 office second is not paired", 3, {{"5403", 750, 300, 10}, {"8810", 500, 9000, 10}}, 750},
      {"type 3 payroll 499 averages", 3, {{"5403", 750, 499, 10}, {"5645", 501, 9000, 10}}, 626},
      {"type 2 exception class yields", 2, {{"8810", 300, 100, 50}, {"5403", 900, 100, 50}}, 900},
      {"type 2 only exceptions: highest premium", 2, {{"8810", 300, 100, 100}, {"8742", 500, 100, 50}}, 300},
      {"type 1 highest minimum", 1, {{"8810", 750, 100, 10}, {"5403", 500, 100, 10}}, 750},
      {"type 1 first of equal minimums", 1, {{"5403", 750, 100, 10}, {"5645", 750, 100, 10}}, 750},
      {"no positive premium: highest of all", 2, {{"8810", 1000, 0, 0}, {"5403", 900, 0, 0}}, 1000},
  };
  // With no expense constant, no loss constant and a premium of 0, the balance has nothing to
  // subtract and must equal the minimum itself.
  factors().EXP_CNT_HI = factors().EXP_CNT_LO = 0;
  factors().EXP_PER_EM = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quote->PlanProfile().MinPremTyp = c.type;
    setClasses(c.rows);
    // The call also stores the minimum in the amounts, so it has to come before the check of
    // MinimumPremium.
    const qint32 balance = quote->GetBalanceToMinimum(0);
    EXPECT_EQ(quote->Amounts().MinimumPremium, c.minimum);
    EXPECT_EQ(balance, c.minimum < 1 ? 0 : c.minimum);
  }
}

// The balance is what the premium lacks after the two constants are counted towards the minimum:
// 1000 - 500 - 160 - 100 = 240. At 740 the minimum is met exactly, at 739 one dollar is missing,
// and at 5000 the result stops at 0 instead of going negative.
TEST_F(PremiumTerms, BalanceLeavesOutExpenseConstantAndLossConstant) {
  // Equal low and high amounts give one expense constant for any premium, so the 160 does not move
  // when the tested premium changes.
  factors().EXP_CNT_HI = factors().EXP_CNT_LO = 160;
  setClasses({{"5403", 1000, 100, 500, 100}});
  EXPECT_EQ(quote->GetBalanceToMinimum(500), 240);
  EXPECT_EQ(quote->Amounts().ExpenseConstant, 160);
  EXPECT_EQ(quote->GetBalanceToMinimum(740), 0);
  EXPECT_EQ(quote->GetBalanceToMinimum(739), 1);
  EXPECT_EQ(quote->GetBalanceToMinimum(5000), 0);
  EXPECT_EQ(quote->Amounts().MinimumPremium, 1000);
}

// The modified premium is compared with two cut-offs, each belonging to the higher step: 199 takes
// the low constant 160, 200 the middle 250 and 1000 the high 340. In NJ the class's loss constant
// is added before comparing, so 189 becomes 199 and stays low, while 990 becomes 1000 and reaches
// the high step.
TEST_F(PremiumTerms, ExpenseConstantByCutOffs) {
  // A per-employee amount of 0 keeps the head count out of the choice, leaving it to the cut-offs.
  factors().EXP_PER_EM = 0;
  factors().EXP_CNT_LO = 160;
  factors().EXP_CNT_MD = 250;
  factors().EXP_CNT_HI = 340;
  factors().EXPLCUTOFF = 200;
  factors().EXPMCUTOFF = 1000;
  setClasses({{"5403", 0, 100, 100, 10}});
  struct Case {
    const char* state;
    qint32 modified;
    qint32 constant;
  };
  for (const Case& c : std::vector<Case>{{"MA", 199, 160},
                                         {"MA", 200, 250},
                                         {"MA", 999, 250},
                                         {"MA", 1000, 340},
                                         {"MA", 195, 160},  // no loss constant added in MA
                                         {"NJ", 190, 250},  // 190 + loss constant 10
                                         {"NJ", 189, 160},
                                         {"NJ", 990, 340}}) {
    SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.modified));
    quote->SetStateAbbrev(QString::fromLatin1(c.state));
    // GetExpenseConstant reads the modified premium from the stored amounts, so the test writes it
    // there directly instead of running a calculation that would replace it.
    TQuoteTestAccess::Amounts(*quote).ModifiedPremium = c.modified;
    EXPECT_EQ(quote->GetExpenseConstant(), c.constant);
  }
  factors().EXP_CNT_LO = 340;
  TQuoteTestAccess::Amounts(*quote).ModifiedPremium = 0;
  EXPECT_EQ(quote->GetExpenseConstant(), 340);  // one amount for every premium
}

// When every class counts heads, the constant is 40 for each employee of both classes. One each
// gives 80 and two each 160; three each gives 240, held to 160 by the cap. A cap of 0 means no
// cap, so 240 stands, yet five each gives 400 and is held to the high constant 340.
TEST_F(PremiumTerms, ExpenseConstantByHeadCount) {
  factors().EXP_PER_EM = 40;
  factors().EXP_CNT_LO = 160;
  factors().EXP_CNT_MD = 250;
  factors().EXP_CNT_HI = 340;
  factors().EXPLCUTOFF = 200;
  factors().EXPMCUTOFF = 1000;
  // Far above the upper cut-off of 1000, so the route by cut-offs would give 340 and the smaller
  // results in the table can only come from the head count.
  TQuoteTestAccess::Amounts(*quote).ModifiedPremium = 5000;
  setClasses({{"0001", 0, 0, 100}, {"0002", 0, 0, 100}});
  for (auto& item : classes) item->Special = 1;
  struct Case {
    qint32 employeesEach;
    qint32 cap;
    qint32 constant;
  };
  for (const Case& c : std::vector<Case>{{1, 160, 80}, {2, 160, 160}, {3, 160, 160}, {3, 0, 240}, {5, 0, 340}}) {
    SCOPED_TRACE(c.employeesEach);
    factors().EPM_MAX = c.cap;
    for (auto& item : classes) item->Employees = c.employeesEach;
    EXPECT_EQ(quote->GetExpenseConstant(), c.constant);
  }
  classes[1]->Special = 0;  // not every class counts heads: the cut-offs decide
  EXPECT_EQ(quote->GetExpenseConstant(), 340);
  factors().EXP_PER_EM = 0;
  classes[1]->Special = 1;
  EXPECT_EQ(quote->GetExpenseConstant(), 340);
}

// The percentage applies only to the part above 5000: 15000 gives 5% of 10000, or -500. At exactly
// 5000 there is no such part. For 5010 the result -0.5 rounds away from zero to -1.
TEST_F(PremiumTerms, PremiumDiscountTypeOneAboveTheMinimum) {
  quote->PlanProfile().PrmDiscTyp = 1;
  factors().PRM_DSC_MN = 5000;
  factors().PRM_DSC_PR = -5;
  for (auto [premium, discount] : std::vector<std::pair<qint32, qint32>>{{4999, 0}, {5000, 0}, {15000, -500}, {5010, -1}})
    EXPECT_EQ(quote->GetPremiumDiscount(premium), discount) << premium;
}

// Each band's second value is its width, not its upper limit. For 120000 the first 5000 earn
// nothing, the next 95000 give 10355 at 10.9% and the last 20000 give 2520 at 12.6%, together
// 12875. For 10000 only 5000 falls in the second band, giving 545.
TEST_F(PremiumTerms, PremiumDiscountGraduatedBands) {
  quote->PlanProfile().PrmDiscTyp = 2;
  // The middle rate is entered as positive on purpose: either sign must lead to a discount, and
  // the row is turned negative in place.
  quote->DiscountRows() = {{1, 5000, 0, 0}, {1, 95000, 0, 0.109}, {1, 9999999, 0, -0.126}};
  EXPECT_EQ(quote->GetPremiumDiscount(120000), -12875);
  EXPECT_EQ(quote->GetPremiumDiscount(3000), 0);
  EXPECT_EQ(quote->GetPremiumDiscount(10000), -545);
  EXPECT_EQ(quote->GetPremiumDiscount(0), 0);
  EXPECT_DOUBLE_EQ(quote->DiscountRows()[1].Discount, -0.109);  // stored negative
  // The demonstration schedule of the plan.
  auto own = makeQuote(QStringLiteral("MA"), 1, kTermsDate);
  ASSERT_TRUE(own->LoadRatingFactors());
  EXPECT_EQ(own->GetPremiumDiscount(20000), -910);
}

// For this plan the rate follows from the schedule selected in the list. With schedule 2, -1500 is
// 3% of the whole 50000 and -42000 is 7% of the whole 600000, with no part left out as in the
// graduated bands.
TEST_F(PremiumTerms, PremiumDiscountScheduleChosenInTheList) {
  auto nj = makeQuote(QStringLiteral("NJ"), 1, kTermsDate);
  ASSERT_TRUE(nj->LoadRatingFactors());
  EXPECT_EQ(nj->GetPremiumDiscount(50000), 0);  // the plan's inputs do not have the list
  // The quote keeps this address. The list belongs to the fixture and therefore outlives the local
  // quote.
  TQuoteTestAccess::lstPremiumDiscount(*nj) = &scheduleList(2);
  EXPECT_EQ(nj->GetPremiumDiscount(50000), -1500);
  EXPECT_EQ(nj->GetPremiumDiscount(5000), 0);
  EXPECT_EQ(nj->GetPremiumDiscount(600000), -42000);
  TQuoteTestAccess::lstPremiumDiscount(*nj) = &scheduleList(1);
  EXPECT_EQ(nj->GetPremiumDiscount(50000), -2500);
  TQuoteTestAccess::lstPremiumDiscount(*nj) = &scheduleList(9);
  EXPECT_EQ(nj->GetPremiumDiscount(50000), 0);  // no such schedule
  TQuoteTestAccess::lstPremiumDiscount(*nj) = &scheduleList(1, false);
  EXPECT_EQ(nj->GetPremiumDiscount(50000), 0);  // nothing selected
}

TEST_F(PremiumTerms, PremiumDiscountBandsOfTheChosenSchedule) {
  auto nj = makeQuote(QStringLiteral("NJ"), 6, kTermsDate);
  ASSERT_TRUE(nj->LoadRatingFactors());
  TQuoteTestAccess::lstPremiumDiscount(*nj) = &scheduleList(1);
  EXPECT_EQ(nj->GetPremiumDiscount(120000), -12875);
  // The rows held by the quote show which schedule they were loaded for; switching the list must
  // replace them, or the second discount would be worked out from the first schedule's bands.
  EXPECT_EQ(nj->DiscountRows().front().ID3, 1);
  TQuoteTestAccess::lstPremiumDiscount(*nj) = &scheduleList(2);
  EXPECT_EQ(nj->GetPremiumDiscount(120000), -6225);
  EXPECT_EQ(nj->DiscountRows().front().ID3, 2);
  // "None" (schedule 0) has no bands: no discount, not the bands of every schedule.
  TQuoteTestAccess::lstPremiumDiscount(*nj) = &scheduleList(0);
  EXPECT_EQ(nj->GetPremiumDiscount(120000), 0);
  EXPECT_TRUE(nj->DiscountRows().empty());
}

TEST_F(PremiumTerms, OtherDiscountTypesGiveNothing) {
  quote->PlanProfile().PrmDiscTyp = 0;
  EXPECT_EQ(quote->GetPremiumDiscount(100000), 0);
  quote->PlanProfile().PrmDiscTyp = 7;
  EXPECT_EQ(quote->GetPremiumDiscount(100000), 0);
}

// ASS_PERCNT chooses between a share of the premium, 10000 * 0.0392 = 392, and a fixed amount, 25
// whatever the premium. The miscellaneous charge multiplies the base by the factor with the given
// number.
TEST_F(PremiumTerms, AssessmentAndMiscellaneousCharges) {
  factors().ASS_PERCNT = true;
  factors().ASSESSMENT = 0.0392;
  EXPECT_EQ(quote->GetAssessment(10000), 392);
  EXPECT_EQ(quote->GetAssessment(12755), 500);  // 499.996
  factors().ASS_PERCNT = false;
  factors().ASSESSMENT = 25;
  EXPECT_EQ(quote->GetAssessment(10000), 25);
  factors().Misc_Fact1 = 0.005;
  factors().Misc_Fact2 = 25;
  factors().Misc_Fact3 = 0.5;
  EXPECT_EQ(quote->GetMiscFactorCharge(1, 10100), 51);  // 50.5 rounds away
  EXPECT_EQ(quote->GetMiscFactorCharge(2, 2), 50);
  // The product -1.5 rounds away from zero to -2, so negative bases mirror positive ones.
  EXPECT_EQ(quote->GetMiscFactorCharge(3, -3), -2);
  // A number other than 1 to 3 has no factor and charges nothing.
  EXPECT_EQ(quote->GetMiscFactorCharge(4, 1000), 0);
}

// The table rate is in hundredths and applies to each 100 of payroll: 1234567 / 100 * 0.02 =
// 246.91, charged as 247. A rate typed in the edit is used as it stands, so 0.03 gives 370.37 and
// a charge of 370.
TEST_F(PremiumTerms, TerrorismCharge) {
  setClasses({{"5403", 0, 1234567, 1}});
  TTessaronClass perHead(2);
  perHead.Code = QStringLiteral("9999");
  perHead.Phrase = QStringLiteral("PER HEAD");
  // This class has calculation type 2 and its payroll must not count. Including it would add
  // another 100 to the expected 247.
  perHead.Payroll = 500000;
  ASSERT_TRUE(quote->AddClass(perHead));
  factors().Terror = 2;
  EXPECT_EQ(quote->GetTerrorismCharge(true), 247);
  factors().Terror_Dom = 0;
  EXPECT_EQ(quote->GetTerrorismCharge(false), 0);

  // A negative table rate: the agent types it.
  factors().Terror = -2;
  EXPECT_EQ(quote->GetTerrorismCharge(true), 0);  // no edit: never a negative charge
  TModelInputControl edit(TInputKind::CurrencyEdit, QStringLiteral("txtTerrorism"));
  edit.SetValue(0.03);
  TQuoteTestAccess::txtTerrorism(*quote) = &edit;
  EXPECT_EQ(quote->GetTerrorismCharge(true), 370);
  edit.SetValue(-0.03);
  EXPECT_EQ(quote->GetTerrorismCharge(true), 0);
  // The quote outlives this local edit and the local class below, so both are detached before they
  // go out of scope.
  TQuoteTestAccess::txtTerrorism(*quote) = nullptr;
  quote->RemoveClass(perHead);
}

// The limit is compared with the total less expense constant and assessment: 1000440 - 340 - 100
// is exactly the allowed 1000000, and one dollar more breaks it. True means the maximum was
// exceeded; the total is then set to 0 and the user is told.
TEST_F(PremiumTerms, TotalMaximum) {
  quote->PlanProfile().MAX_TOTAL = 1000000;
  TQuoteTestAccess::Amounts(*quote).ExpenseConstant = 340;
  TQuoteTestAccess::Amounts(*quote).Assessment = 100;
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 1000440;
  EXPECT_FALSE(quote->CheckTotalMaximum());
  EXPECT_EQ(quote->Amounts().TotalPremium, 1000440);
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 1000441;
  EXPECT_TRUE(quote->CheckTotalMaximum());
  EXPECT_EQ(quote->Amounts().TotalPremium, 0);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Premium cannot be greater than $1,000,000.  Quote is invalid")});
  // A maximum of 0 switches the check off, so even 99999999 passes.
  quote->PlanProfile().MAX_TOTAL = 0;
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 99999999;
  EXPECT_FALSE(quote->CheckTotalMaximum());
}

// The check applies only when a class has the construction credit, the factors allow it and the
// plan has a maximum. The limit itself is still accepted, 500001 is not, and a refusal sets the
// manual premium to 0. Each condition is removed in turn to show that it alone stops the check.
TEST_F(PremiumTerms, ConstructionMaximum) {
  setClasses({{"5403", 0, 1000, 100}});
  factors().CNST_ALLOW = true;
  quote->PlanProfile().MAX_CONST = 500000;
  TQuoteTestAccess::Amounts(*quote).ManualPremium = 400000;
  EXPECT_FALSE(quote->CheckConstructionMaximum(600000));  // no construction class
  classes[0]->HasConstructionCredit = true;
  EXPECT_FALSE(quote->CheckConstructionMaximum(500000));
  EXPECT_TRUE(quote->CheckConstructionMaximum(500001));
  EXPECT_EQ(quote->Amounts().ManualPremium, 0);
  EXPECT_EQ(interaction.texts(),
            QStringList{QStringLiteral("Policies Subject to a Construction Classification cannot be greater than $500000")});
  quote->PlanProfile().MAX_CONST = 0;  // no such maximum
  EXPECT_FALSE(quote->CheckConstructionMaximum(500001));
  quote->PlanProfile().MAX_CONST = 500000;
  factors().CNST_ALLOW = false;
  EXPECT_FALSE(quote->CheckConstructionMaximum(500001));
}

// Fees are part of the total that is checked: 999990 + 5 stays within the limit, 999990 + 15 =
// 1000005 does not. CalculatePremium returns true in both cases, so a caller learns of the refusal
// from the total of 0.
TEST_F(PremiumTerms, MaximumChecksSeeTheFees) {
  TModelControlOwner owner;
  quote->Inputs().Load(&owner);
  ASSERT_NE(quote->Inputs().Bound().txtFees, nullptr);
  setClasses({{"5403", 0, 1000, 999990}});
  quote->PlanProfile().MAX_TOTAL = 1000000;
  quote->Inputs().Bound().txtFees->SetValue(5);
  EXPECT_TRUE(quote->CalculatePremium());
  EXPECT_EQ(quote->Amounts().TotalPremium, 999995);
  quote->Inputs().Bound().txtFees->SetValue(15);
  EXPECT_TRUE(quote->CalculatePremium());
  EXPECT_EQ(quote->Amounts().TotalPremium, 0);
}

// The lower bound is exclusive and the upper one inclusive: 0.30 is refused and 0.3001 accepted,
// 2.5 is accepted and 2.5001 refused. An accepted value still triggers a recalculation, but moves
// no focus.
TEST_F(PremiumTerms, ExperienceModBounds) {
  TModelControlOwner owner;
  quote->Inputs().Load(&owner);
  ASSERT_NE(quote->Inputs().Bound().txtExpMod, nullptr);
  // Four decimals, so that the field can hold a value just inside each bound.
  dynamic_cast<TModelInputControl&>(*quote->Inputs().Bound().txtExpMod).DecimalPlaces = 4;
  setClasses({{"5403", 0, 1000, 100}});
  struct Case {
    double value;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{{0.30, "Experience Mod must be greater than 0.3000"},
                                         {0.3001, nullptr},
                                         {2.5, nullptr},
                                         {2.5001, "Experience Mod must be less than 2.5000"}}) {
    SCOPED_TRACE(c.value);
    // The recorders keep the entries of earlier cases, and the comparisons below expect this
    // case's entries alone.
    interaction.messages.clear();
    window.calls.clear();
    quote->Inputs().Bound().txtExpMod->SetValue(c.value);
    EXPECT_EQ(quote->Inputs().CheckExperienceMod(), c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(interaction.texts(), QStringList{QString::fromLatin1(c.message)});
      EXPECT_DOUBLE_EQ(quote->Inputs().Bound().txtExpMod->Value(), 1.0);
      // Put back, focused, and rated on the value put back.
      EXPECT_EQ(window.calls, (QStringList{QStringLiteral("Focus txtExpMod"), QStringLiteral("Recalculate")}));
    } else {
      EXPECT_TRUE(interaction.messages.empty());
      EXPECT_EQ(window.calls, QStringList{QStringLiteral("Recalculate")});
    }
  }
  // Both bounds broken: the lower bound's text is shown.
  quote->PlanProfile().Max_Ex_Mod = 0.2;
  interaction.messages.clear();
  quote->Inputs().Bound().txtExpMod->SetValue(0.25);
  EXPECT_FALSE(quote->Inputs().CheckExperienceMod());
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Experience Mod must be greater than 0.3000")});
}

// A value above 1 is replaced by 1 with a message, and 0.5 passes without a second message. The
// credit field is disabled and set to "0" while no class has the construction credit, and enabled
// once one has it.
TEST_F(PremiumTerms, ValueAtMostOneAndConstructionCreditControl) {
  TModelInputControl edit(TInputKind::CurrencyEdit, QStringLiteral("txtCredit"));
  edit.SetValue(1.5);
  quote->Inputs().CheckValueAtMostOne(edit);
  EXPECT_DOUBLE_EQ(edit.Value(), 1);
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("Value cannot be greater than 1.00")});
  edit.SetValue(0.5);
  quote->Inputs().CheckValueAtMostOne(edit);
  EXPECT_DOUBLE_EQ(edit.Value(), 0.5);
  EXPECT_EQ(interaction.texts().size(), 1);

  TModelInputControl credit(TInputKind::Edit, QStringLiteral("txtConstCredit"));
  credit.SetText(QStringLiteral("0.10"));
  TQuoteTestAccess::txtConstCredit(*quote) = &credit;
  setClasses({{"5403", 0, 1000, 100}});
  quote->UpdateConstructionCreditControl();
  EXPECT_FALSE(credit.Enabled());
  EXPECT_EQ(credit.Text(), QStringLiteral("0"));
  classes[0]->HasConstructionCredit = true;
  quote->UpdateConstructionCreditControl();
  EXPECT_TRUE(credit.Enabled());
  TQuoteTestAccess::txtConstCredit(*quote) = nullptr;
}

// A control is removed together with its label, and the lists compare the order of removal as
// well. The NJ quote keeps its terrorism edits and has them filled with the table rates, so the
// user starts from 0.02 and 0.01 and not from empty fields.
TEST_F(PremiumTerms, SetupDropsTheControlsThePlanDoesNotUse) {
  quote->SetupDetailControls();  // fees kept; terror rates not typed; no discount list
  EXPECT_EQ(window.calls, (QStringList{QStringLiteral("Remove txtTerrorism"), QStringLiteral("Remove lblTerrorism"),
                                       QStringLiteral("Remove txtTerrorismDom"), QStringLiteral("Remove lblTerrorismDom"),
                                       QStringLiteral("Remove lstPremiumDiscount"),
                                       QStringLiteral("Remove lblPremiumDiscount")}));

  auto nj = makeQuote(QStringLiteral("NJ"), 1, kTermsDate, true);
  TModelControlOwner owner;
  nj->Inputs().Load(&owner);
  ASSERT_NE(nj->Inputs().Bound().txtTerrorism, nullptr);
  ASSERT_NE(nj->Inputs().Bound().lstPremiumDiscount, nullptr);
  // Making and loading the second quote may leave calls in the shared recorder; only those of
  // SetupDetailControls are to be compared.
  window.calls.clear();
  nj->SetupDetailControls();
  EXPECT_EQ(window.calls, (QStringList{QStringLiteral("Remove txtFees"), QStringLiteral("Remove lblFees")}));
  EXPECT_DOUBLE_EQ(nj->Inputs().Bound().txtTerrorism->Value(), 0.02);
  ASSERT_NE(nj->Inputs().Bound().txtTerrorismDom, nullptr);
  EXPECT_DOUBLE_EQ(nj->Inputs().Bound().txtTerrorismDom->Value(), 0.01);
  EXPECT_NE(nj->Inputs().Bound().lstPremiumDiscount, nullptr);
}

// A plan without rating factors leaves the terrorism edits alone (their rates are unknown)
// but still drops the discount list its discount type does not use.
TEST_F(PremiumTerms, SetupWithoutFactorsStillDropsTheDiscountList) {
  auto bare = makeQuote(QStringLiteral("MA"), 1, kTermsDate, true);
  TQuoteTestAccess::PlanID(*bare) = 99;  // no WCPREM row
  window.calls.clear();
  bare->SetupDetailControls();
  EXPECT_EQ(window.calls,
            (QStringList{QStringLiteral("Remove lstPremiumDiscount"), QStringLiteral("Remove lblPremiumDiscount")}));
  EXPECT_EQ(interaction.texts(), QStringList{QStringLiteral("This plan has no rating factors for the effective "
                                                            "date.  No premium can be calculated")});
}

TEST_F(PremiumTerms, WorksheetLines) {
  EXPECT_EQ(WorksheetColumns(1000), (std::vector<int>{30, 300, 550, 600, 680, 760, 840}));
  EXPECT_EQ(WorksheetColumns(850)[0], 26);  // 25.5 rounds away
  EXPECT_EQ(TQuoteWorksheet::SplitPartTwoLimits(QStringLiteral("100/500/100")),
            (QStringList{QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("100")}));
  // The split stops after three parts, so further slashes stay in the last one.
  EXPECT_EQ(TQuoteWorksheet::SplitPartTwoLimits(QStringLiteral("100/500/1/2")),
            (QStringList{QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1/2")}));
  EXPECT_EQ(TQuoteWorksheet::OptionalText(QStringLiteral("  ")), QStringLiteral("-"));
  EXPECT_EQ(TQuoteWorksheet::OptionalText(QStringLiteral(" x ")), QStringLiteral("x"));

  // The table's rows that are shown, in their order, as premium lines.
  TWorksheetLines lines;
  // The third value tells whether a row is shown. Left out, it means shown; an amount of 0 does
  // not hide a row, as the discount line proves.
  TQuoteWorksheet::AddPremiumLines(lines, {{QStringLiteral("Total Manual Premium:"), 1000},
                                           {QStringLiteral("Loss Constant:"), 60, false},
                                           {QStringLiteral("Premium Discount:"), 0, true},
                                           {QStringLiteral("Total Estimated Annual Premium:"), 1405, true}});
  QStringList labels;
  for (const auto& line : lines) labels << line.Label;
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Total Manual Premium:"), QStringLiteral("Premium Discount:"),
                                 QStringLiteral("Total Estimated Annual Premium:")}));
  EXPECT_EQ(lines.front().Amount, 1000);
  EXPECT_EQ(lines.back().Amount, 1405);
  EXPECT_EQ(lines.back().LineKind, TWorksheetLine::Premium);

  lines.clear();
  TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("Class:"), QStringLiteral("8810"));
  EXPECT_EQ(lines[0].LineKind, TWorksheetLine::Criteria);
  EXPECT_EQ(lines[0].Text, QStringLiteral("8810"));
}

// Each character is 10 wide, so 51 letters measure 510 and a 52nd would reach 520, which no longer
// fits. A printed line takes 20 plus a gap of 8, moving y from 100 to 128 and then to 156.
TEST_F(PremiumTerms, WorksheetLinesDrawnOnTheCanvas) {
  quote->Worksheet().SetupWorksheetColumns(1000);
  RecordingCanvas canvas;  // 10 wide, 20 high per character
  EXPECT_EQ(quote->Worksheet().FitTextToColumn(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF"), canvas)
                .size(),
            51);  // below 520
  TWorksheetLines lines;
  TQuoteWorksheet::AddCriteriaLine(lines, QStringLiteral("State:"), QStringLiteral("MA"));
  TQuoteWorksheet::AddPremiumLine(lines, QStringLiteral("Total:"), 1234567);
  int y = 100;
  quote->Worksheet().PrintLines(lines, canvas, nullptr, y);
  EXPECT_EQ(y, 156);
  // Labels start in the first column in bold, criteria text at 300 and the dollar sign at 760. The
  // nine characters of the amount run from 770 to 860.
  EXPECT_EQ(canvas.calls, (QStringList{QStringLiteral("TextOut 30,100 [b]State:"), QStringLiteral("TextOut 300,100 MA"),
                                       QStringLiteral("TextOut 30,128 [b]Total:"), QStringLiteral("TextOut 760,128 $"),
                                       QStringLiteral("TextOut 770,128 1,234,567")}));
  RecordingPrinterOutput printer;
  y = 100;
  // With a printer passed, the lines must advance y by the same amount as on a bare canvas.
  quote->Worksheet().PrintLines(lines, printer.canvas, &printer, y);
  EXPECT_EQ(y, 156);
}

}  // namespace
