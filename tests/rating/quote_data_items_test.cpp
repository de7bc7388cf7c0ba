/*
 * Checks the numbered text items that a quote supplies for filling printed documents.
 * GetDataItemText takes an item number and an argument, which matters for the items that pick a
 * class by position, and returns text even where nothing applies. The fixture supplies an agency
 * through a global source and builds a calculated quote; tests then compare tables of expected
 * texts or derive them from the quote's own amounts. Several tests write amounts directly to reach
 * rare cases, and a new calculation replaces such values.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "QuoteStoreFixture.h"
#include "QuoteTestAccess.h"
#include "RecordingServices.h"
#include "foundation/AgencyInformation.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteDataItems.h"
#include "rating/QuoteFormSession.h"
#include "rating/QuoteInputs.h"

namespace {

// One expected text. The argument is 0 for items that do not use it.
struct ItemCase {
  int item;
  int argument;
  const char* text;
};

class QuoteDataItems : public QuoteStoreFixture {
 protected:
  void SetUp() override {
    QuoteStoreFixture::SetUp();
    agency.Name = "Kelvor Agency";
    agency.Attn = "Pat Doe";
    agency.Street = "1 Main St";
    agency.City = "Boston";
    agency.State = "MA";
    agency.Zip = "02110";
    agency.Phone = "617-555-0100";
    agency.Fax = "617-555-0101";
    agency.ProducerID = "P-77";
    // The source is global and hands out the address of a fixture member. It is asked at the time
    // of use, so a test may replace it before building its quote.
    SetDataItemAgencySource([this] { return &agency; });
  }
  void TearDown() override {
    // The stored function holds this fixture's address and would outlive it, so it is cleared
    // before the fixture is destroyed.
    SetDataItemAgencySource({});
    QuoteStoreFixture::TearDown();
  }

  // A quote on March 5, 2026 (today is December 12, 2026) with the clerical class and
  // one "If Any" class.
  TTessaronQuote& fixedQuote(const QString& state) {
    // The quote is returned by reference and belongs to the store fixture, so callers must not
    // delete it.
    TTessaronQuote& quote = newQuote(state);
    add(quote, "8810", 2500000, 4);
    add(quote, state == "MA" ? "0005" : quote.AvailableClasses()->front()->Code, 0, 2);
    // The surrounding spaces are deliberate: item 50 must come out trimmed.
    quote.Customer().SetWorkPhone(" 978-555-0199 ");
    quote.CalculatePremium();
    return quote;
  }

  // Goes on after a mismatch and names the item and argument, so one run shows all wrong entries
  // of a table. An expected "" also matches a null QString, since the two compare equal.
  void check(TTessaronQuote& quote, const std::vector<ItemCase>& cases) {
    for (const ItemCase& c : cases)
      EXPECT_EQ(quote.GetDataItemText(c.item, c.argument), QString::fromUtf8(c.text))
          << "item " << c.item << " argument " << c.argument;
  }

  TAgencyInformation agency;
};

// Items common to both states: dates, agency, customer, header, the class at an index.
const std::vector<ItemCase> kCommon = {
    {31, 0, "12/12/26"},
    {37, 0, "03/05/26"},
    {38, 0, "03/05/27"},
    {39, 0, "03/05"},
    {51, 0, "04/05/2026"},
    {52, 0, "5"},
    {53, 0, "March"},
    {54, 0, "03/05/26"},
    {55, 0, "03/05/27"},
    {56, 0, "March, 2026"},
    {145, 0, "03/05/2026"},
    {25, 0, "Kelvor Agency"},
    {26, 0, "Pat Doe"},
    {27, 0, "1 Main St"},
    {28, 0, "Boston, MA 02110"},
    {29, 0, "617-555-0100"},
    {30, 0, "P-77"},
    {58, 0, "617-555-0101"},
    {61, 0, "1 Main St   Boston, MA 02110"},
    {120, 0, "Boston"},
    {121, 0, "MA"},
    {122, 0, "02110"},
    {44, 0, "Harbor Nursery Inc"},
    {45, 0, "Ann Lee"},
    {46, 0, "12 Elm Street"},
    {50, 0, "978-555-0199"},
    {110, 0, "Salem"},
    {112, 0, "01970"},
    {133, 0, "Ann"},
    {134, 0, "Lee"},
    {102, 0, "40 Pier Road"},
    {103, 0, "Salem"},
    {105, 0, "01970"},
    {139, 0, "No"},
    {140, 0, ""},
    {49, 0, "0"},
    {68, 0, "0"},
    {135, 0, ""},
    {136, 3, ""},
    {137, -1, ""},
    {0, 0, ""},
    {35, 0, ""},
    {74, 0, ""},
    {99, 0, ""},
    {106, 0, ""},
    {119, 0, ""},
    {129, 0, ""},
    {146, 0, ""},
    {-1, 0, ""},
    {41, 0, "100"},
    {42, 0, "500"},
    {43, 0, "100"},
    {34, 0, "100/500/100"},
    {19, 0, "0.000"},
};

// Runs the same table for both states, then checks the items whose text depends on the state or on
// the calculated amounts. Without a form window the dates carry two-digit years.
TEST_F(QuoteDataItems, EachStateGivesItsItemsWithoutAFormWindow) {
  for (const char* state : {"MA", "NJ"}) {
    SCOPED_TRACE(state);
    TTessaronQuote& quote = fixedQuote(state);
    ASSERT_GT(quote.Amounts().TotalPremium, 0);
    check(quote, kCommon);
    EXPECT_EQ(quote.GetDataItemText(100, 0), QStringLiteral("40 Pier Road   Salem, ") + state + QStringLiteral("  01970"));
    EXPECT_EQ(quote.GetDataItemText(104, 0), state);
    EXPECT_EQ(quote.GetDataItemText(40, 0), state);
    EXPECT_EQ(quote.GetDataItemText(47, 0), QStringLiteral("Salem, ") + state + QStringLiteral(" 01970"));
    // The 37 characters of the text are padded on the left to 65, which puts 28 spaces before it.
    EXPECT_EQ(quote.GetDataItemText(48, 0), QStringLiteral("DEMONSTRATION RATES - NOT FILED RATES").rightJustified(65));
    // Guards the next check: a premium small enough to be paid in full would give "N/A" and leave
    // the percentage untested.
    ASSERT_FALSE(quote.DownPaySchedule()->IsPaidInFull(quote.Amounts().TotalPremium, quote.PlanProfile().Min_Down));
    EXPECT_EQ(quote.GetDataItemText(24, 0),
              QString::number(
                  qint64(std::floor(0.01 * quote.PlanProfile().Down * quote.Amounts().TotalPremium + 0.5001))));
    // A total of 10 falls under the plan's smallest down payment, so no instalment amount is
    // offered.
    TQuoteTestAccess::Amounts(quote).TotalPremium = 10;
    EXPECT_EQ(quote.GetDataItemText(24, 0), "N/A");
    // Brings back the real amounts after the total was overwritten; the comparisons below need a
    // consistent set.
    quote.CalculatePremium();

    // Amounts as plain integers.
    const TPremiumAmounts& a = quote.Amounts();
    const std::vector<std::pair<int, qint32>> amounts = {
        {1, a.ManualPremium},        {2, a.PartTwoPremium},      {3, a.UnmodifiedPremium},
        {5, a.MedicalDeductible},    {6, a.MeritAdjustment},     {7, a.ExpModAmount},
        {9, a.ModifiedPremium},      {10, a.BalanceToMinimum},   {11, a.StandardPremium},
        {12, a.ARAPAmount},          {13, a.PremiumDiscount},    {14, a.ExpenseConstant},
        {16, a.TotalPremium},        {17, a.LossConstantAmount}, {18, a.ConstructionCreditAmount},
        {23, a.MinimumPremium},      {57, a.PartTwoBalance},     {59, a.Fees},
        {101, a.Subtotal},           {130, a.TerrorismForeign},  {132, a.TerrorismDomestic}};
    for (const auto& [item, value] : amounts) EXPECT_EQ(quote.GetDataItemText(item, 0), QString::number(value)) << item;
    // Unlike the amounts above, which print "0", an assessment of 0 gives an empty text.
    EXPECT_EQ(quote.GetDataItemText(15, 0), a.Assessment == 0 ? QString() : QString::number(a.Assessment));

    // The clerical class is on the quote; sales and drivers are not.
    const TTessaronClass& clerical = *quote.FindAvailableClass("8810", QString());
    check(quote, {{70, 0, "4"}, {71, 0, "2500000"}, {80, 0, ""}, {83, 0, ""}, {90, 0, ""}, {93, 0, ""}});
    EXPECT_EQ(quote.GetDataItemText(72, 0), QString::number(clerical.CarrierRate, 'f', 2));
    EXPECT_EQ(quote.GetDataItemText(73, 0), QString::number(clerical.GetPremium()));

    // The classes by index, in the quote's order.
    for (int index = 1; index <= quote.GetActiveClasses().Count(); ++index) {
      const TTessaronClass& item = *quote.GetActiveClasses()[index - 1];
      EXPECT_EQ(quote.GetDataItemText(135, index), item.Code);
      EXPECT_EQ(quote.GetDataItemText(136, index), item.GetPayroll() == 0 ? "Y" : "N");
      EXPECT_EQ(quote.GetDataItemText(137, index), QString::number(item.GetPayroll()));
      EXPECT_EQ(quote.GetDataItemText(138, index), QString::number(item.Employees));
    }
  }
}

// An attached form changes items 31, 37 and 38 to four-digit years, while item 54 keeps two
// digits. The identifier is padded to 90 instead of 65.
TEST_F(QuoteDataItems, AFormWindowGivesFourDigitYearsAndTheWiderIdentifier) {
  TTessaronQuote& quote = fixedQuote("MA");
  RecordingAcordForm form;
  quote.FormSession().SetAcordForm(&form);
  check(quote, {{31, 0, "12/12/2026"}, {37, 0, "03/05/2026"}, {38, 0, "03/05/2027"}, {54, 0, "03/05/26"}});
  EXPECT_EQ(quote.GetDataItemText(48, 0), QStringLiteral("DEMONSTRATION RATES - NOT FILED RATES").rightJustified(90));
  // Detaches the local form, which the quote would otherwise outlive, and the blank identifier is
  // then tested without a form.
  quote.FormSession().SetAcordForm(nullptr);
  quote.PlanProfile().ACORD_IDNT = "  ";
  EXPECT_EQ(quote.GetDataItemText(48, 0), "DO_NOT_ADD");
}

TEST_F(QuoteDataItems, ControlItemsFollowTheInputsAndTheDashRule) {
  TTessaronQuote& quote = fixedQuote("MA");
  setText(quote, "txtExpMod", " 1.10 ");
  setText(quote, "txtARAP", "0.00");
  quote.CalculatePremium();
  // With a modification amount of 0, item 62 would not show that a real number is passed through.
  ASSERT_NE(quote.Amounts().ExpModAmount, 0);
  check(quote, {{21, 0, "1.1"}, {63, 0, "1.1"}, {65, 0, "-"}, {22, 0, ""}});
  EXPECT_EQ(quote.GetDataItemText(62, 0), QString::number(quote.Amounts().ExpModAmount));

  // Construction credit: "0" when empty; a Massachusetts quote rounds it, halves to even
  // (on a field of one decimal: the demonstration's whole-number field holds no halves).
  dynamic_cast<TModelInputControl&>(*quote.Inputs().Bound().txtConstCredit).DecimalPlaces = 1;
  // Halves go to the even neighbour: -2.5 becomes -2 but -3.5 becomes -4. This differs from the
  // rounding of premiums, where halves move away from zero.
  for (const auto& [typed, expected] :
       std::vector<std::pair<const char*, const char*>>{{"", "0"}, {"-2.5", "-2"}, {"-3.5", "-4"}, {"-1.4", "-1"}}) {
    quote.Inputs().Bound().txtConstCredit->SetText(typed);
    EXPECT_EQ(quote.GetDataItemText(143, 0), expected) << typed;
  }
  // The factor is shown as a percentage with one decimal; 0.0392 would appear as 3.9.
  EXPECT_EQ(quote.GetDataItemText(66, 0), QString::number(quote.Factors()->ASSESSMENT * 100, 'f', 1));
  // The rate is divided by 100 and written in its shortest form, so 0.001 turns into "1E-5". A
  // negative rate is passed through here, though it never yields a negative charge.
  for (const auto& [terror, expected] :
       std::vector<std::pair<double, const char*>>{{2, "0.02"}, {0, "0"}, {0.001, "1E-5"}, {-1.5, "-0.015"}}) {
    quote.Factors()->Terror = terror;
    EXPECT_EQ(quote.GetDataItemText(131, 0), expected) << terror;
  }
}

// The three lists are absent in New Jersey. Items read from them must give an empty text or a
// dash, so each needs a check for a null control.
TEST_F(QuoteDataItems, NewJerseyWithoutMassachusettsControlsGivesEmptyTexts) {
  TTessaronQuote& quote = fixedQuote("NJ");
  ASSERT_EQ(quote.Inputs().Bound().lstMerit, nullptr);
  ASSERT_EQ(quote.Inputs().Bound().lstMedical, nullptr);
  ASSERT_EQ(quote.Inputs().Bound().lstBenefits, nullptr);
  check(quote, {{142, 0, ""}, {144, 0, ""}, {20, 0, ""}, {64, 0, "-"}, {69, 0, "-"}});
  for (int item = -2; item <= 150; ++item) quote.GetDataItemText(item, 1);  // nothing may crash
}

TEST_F(QuoteDataItems, BeforeTheFirstCalculationAmountsAreZeroAndNoAssessmentIsEmpty) {
  TTessaronQuote& quote = newQuote("MA");
  check(quote, {{1, 0, "0"}, {16, 0, "0"}, {15, 0, ""}, {135, 1, ""}});
  add(quote, "8810", 100000);
  // Class 1 has payroll and gives "N"; there is no class 2, so the text is empty. No calculation
  // is needed for class items.
  check(quote, {{136, 1, "N"}, {136, 2, ""}});
  quote.CalculatePremium();
  TQuoteTestAccess::Amounts(quote).Assessment = 0;
  EXPECT_EQ(quote.GetDataItemText(15, 0), "");
  TQuoteTestAccess::Amounts(quote).Assessment = 37;
  EXPECT_EQ(quote.GetDataItemText(15, 0), "37");
}

// The item is the quote's own down-payment text, also once the schedule is gone.
TEST_F(QuoteDataItems, TheDownPaymentItemIsTheQuotesDownPaymentText) {
  TTessaronQuote& quote = fixedQuote("MA");
  // Without the schedule the text must still follow from the plan's percentage and the total,
  // rounded with halves away from zero.
  TQuoteTestAccess::DropDownPaySchedule(quote);
  ASSERT_FALSE(quote.IsPaidInFull());
  EXPECT_EQ(quote.GetDataItemText(24, 0),
            QString::number(RoundHalfAway(0.01 * quote.PlanProfile().Down * quote.Amounts().TotalPremium)));
  TQuoteTestAccess::Amounts(quote).TotalPremium = 10;
  EXPECT_EQ(quote.GetDataItemText(24, 0), "N/A");
}

TEST_F(QuoteDataItems, WithoutAnAgencyTheAgencyItemsAreEmpty) {
  // This source exists but returns null, which is a different case from having no source. The
  // separators of the address items remain, so item 28 is a comma and two spaces around empty
  // parts.
  SetDataItemAgencySource([]() -> const TAgencyInformation* { return nullptr; });
  TTessaronQuote& quote = fixedQuote("MA");
  check(quote, {{25, 0, ""}, {28, 0, ",  "}, {61, 0, "   ,  "}});
}

}  // namespace
