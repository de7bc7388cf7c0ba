// Golden quotes of both states rated from the demonstration rate book, worked by hand.
// Every case is dated 08/01/2026 (rate set 2, class set 2).
//
// Massachusetts plan 1 (rate set 2): deviated plan (carrier rates 5% below state rates),
// ASSESSMENT 0.0392 of (manual + experience + merit), expense constant 160 / 250 / 340
// below 200 / below 1,000 / above, LOSS_C_CUT 500, Terror 4.000 cents per $100 of payroll,
// MinPremTyp 2, discount type 2 with bands 10,000 at 0, 190,000 at 0.091, ...
// New Jersey plan 1: ASSESSMENT 0.0324 of (manual + Part Two + experience), expense
// constant 240, Misc_Fact1 (UEF) 0.0055, Misc_Fact2 25, Misc_Fact3 35, typed terrorism
// rates 0.02 and 0.01 (2 and 1 cents), discount type 3 ("Table Y" default: 0 up to 5,000).
// New Jersey plan 6: flat assessment 25, expense constant 260, UEF 0.0055, Terror 2 and
// Terror_Dom 1, MinPremTyp 3, discount type 4 ("Table Y": 5,000 at 0, 95,000 at 0.051, ...),
// managed care check box at -0.05 for 2026 (date tier).
#include <gtest/gtest.h>

#include "StateQuoteFixture.h"

namespace {

struct GoldenCase {
  const char* title;
  const char* state;
  qint32 plan;
  std::vector<TClassAmount> payrolls;
  std::vector<TClassAmount> employees;
  std::vector<std::pair<QString, QString>> inputs;
  std::vector<std::pair<const char*, qint32>> terms;  // every term, in order
};

std::pair<QString, QString> in(const char* name, const char* value) {
  return {QLatin1String(name), QLatin1String(value)};
}
TClassAmount cls(const char* code, qint32 amount) { return {QLatin1String(code), QString(), amount}; }

const std::vector<GoldenCase>& goldenCases() {
  static const std::vector<GoldenCase> cases = {
      // Pass 1, state rates: 5403 250,000 x 5.40% = 13,500; 8810 120,000 x 0.12% = 144;
      //   manual 13,644; Part Two 13,644 x 0.022 = 300.17 -> 300; unmodified 13,944;
      //   experience 13,944 x 0.90 = 12,549.6 -> 12,550, -1,394; assessment
      //   (13,644 - 1,394) x 0.0392 = 480.2 -> 480, kept for pass 2.
      // Pass 2, carrier rates: 5403 x 5.13% = 12,825; 8810 x 0.11% = 132; manual 12,957;
      //   Part Two 12,957 x 0.022 = 285.05 -> 285; unmodified 13,242; experience
      //   13,242 x 0.90 = 11,917.8 -> 11,918, -1,324; modified 11,918; expense constant 340;
      //   balance 435 - 11,633 - 340 - 60 < 1: none; construction credit -5% of 11,918 =
      //   -595.9 -> -596, standard 11,322; medical 1,000: 11,322 x -0.018 = -203.8 -> -204;
      //   ARAP 1.05 on 11,118 = 11,673.9 -> 11,674, +556; loss management -3% of 11,322 =
      //   -339.66 -> -340; discount band 1 0, band 2 1,322 x -0.091 = -120.3 -> -120;
      //   subtotal 11,322 + 556 - 340 + 340 - 204 - 120 = 11,554; assessment of pass 1 480;
      //   terrorism 370,000 / 100 = 3,700 x 0.04 = 148; total 12,182 + fees 150 = 12,332.
      {"MA every input",
       "MA",
       1,
       {cls("5403", 250000), cls("8810", 120000)},
       {},
       {in("lstPartTwo", "500/500/500"), in("txtExpMod", "0.90"), in("txtConstCredit", "5"),
        in("lstMedical", "1000"), in("txtARAP", "1.05"), in("txtLossMgmt", "3"), in("txtFees", "150")},
       {{"ManualPremium", 12957}, {"PartTwoPremium", 285}, {"PartTwoBalance", 0}, {"UnmodifiedPremium", 13242},
        {"MeritAdjustment", 0}, {"ExpModAmount", -1324}, {"ModifiedPremium", 11918}, {"MinimumPremium", 435},
        {"ExpenseConstant", 340}, {"BalanceToMinimum", 0}, {"LossConstantAmount", 0},
        {"ConstructionCreditAmount", -596}, {"StandardPremium", 11322}, {"MedicalDeductible", -204},
        {"ARAPAmount", 556}, {"LossManagement", -340}, {"PremiumDiscount", -120}, {"Subtotal", 11554},
        {"Assessment", 480}, {"TerrorismForeign", 148}, {"Fees", 150}, {"TotalPremium", 12332}}},
      // Pass 1: 2,000 x 5.40% = 108; Part Two 2.4 -> least charge 50; modified 158 (< 200:
      //   expense constant 160); balance 435 - 108 - 160 - 60 = 107: minimum; assessment
      //   108 x 0.0392 = 4.23 -> 4, kept.
      // Pass 2: 2,000 x 5.13% = 102.6 -> 103; Part Two 50; modified 153; balance
      //   435 - 103 - 160 - 60 = 112: minimum; loss constant 60; Part Two moves onto the
      //   minimum: 435 x 0.022 = 9.6 -> least charge 50; unmodified and modified 103 + 50 =
      //   153; standard 435 - 160 + 50 = 325; terrorism 20 x 0.04 = 0.8 -> 1;
      //   total 325 + 160 + 4 + 1 = 490.
      {"MA at the minimum with Part Two",
       "MA",
       1,
       {cls("5403", 2000)},
       {},
       {in("lstPartTwo", "500/500/500")},
       {{"ManualPremium", 103}, {"PartTwoPremium", 0}, {"PartTwoBalance", 50}, {"UnmodifiedPremium", 153},
        {"MeritAdjustment", 0}, {"ExpModAmount", 0}, {"ModifiedPremium", 153}, {"MinimumPremium", 435},
        {"ExpenseConstant", 160}, {"BalanceToMinimum", 112}, {"LossConstantAmount", 60},
        {"ConstructionCreditAmount", 0}, {"StandardPremium", 325}, {"MedicalDeductible", 0}, {"ARAPAmount", 0},
        {"LossManagement", 0}, {"PremiumDiscount", 0}, {"Subtotal", 325}, {"Assessment", 4},
        {"TerrorismForeign", 1}, {"Fees", 0}, {"TotalPremium", 490}}},
      // Deviated plan: pass 1 at state rates 5,400 + 240 = 5,640, assessment
      //   5,640 x 0.0392 = 221.09 -> 221. Pass 2 at carrier rates 5,130 + 220 = 5,350
      //   (whose own assessment would be 210); expense constant 340; no discount below
      //   10,000; subtotal 5,690; terrorism 3,000 x 0.04 = 120; total 5,690 + 221 + 120.
      {"MA deviated plan",
       "MA",
       1,
       {cls("5403", 100000), cls("8810", 200000)},
       {},
       {},
       {{"ManualPremium", 5350}, {"PartTwoPremium", 0}, {"PartTwoBalance", 0}, {"UnmodifiedPremium", 5350},
        {"MeritAdjustment", 0}, {"ExpModAmount", 0}, {"ModifiedPremium", 5350}, {"MinimumPremium", 435},
        {"ExpenseConstant", 340}, {"BalanceToMinimum", 0}, {"LossConstantAmount", 0},
        {"ConstructionCreditAmount", 0}, {"StandardPremium", 5350}, {"MedicalDeductible", 0}, {"ARAPAmount", 0},
        {"LossManagement", 0}, {"PremiumDiscount", 0}, {"Subtotal", 5690}, {"Assessment", 221},
        {"TerrorismForeign", 120}, {"Fees", 0}, {"TotalPremium", 6031}}},
      // Roofing (loss constant 150, minimum 609): pass 1 3,400 x 12.36% = 420.24 -> 420,
      //   assessment 16.46 -> 16. Pass 2 3,400 x 11.74% = 399.16 -> 399; expense constant
      //   250; balance 609 - 399 - 250 - 150 < 1; 399 + 150 passes LOSS_C_CUT 500: loss
      //   constant 101, standard 500; subtotal 750; terrorism 34 x 0.04 = 1.36 -> 1; total 767.
      {"MA loss constant up to the cut",
       "MA",
       1,
       {cls("5551", 3400)},
       {},
       {},
       {{"ManualPremium", 399}, {"PartTwoPremium", 0}, {"PartTwoBalance", 0}, {"UnmodifiedPremium", 399},
        {"MeritAdjustment", 0}, {"ExpModAmount", 0}, {"ModifiedPremium", 399}, {"MinimumPremium", 609},
        {"ExpenseConstant", 250}, {"BalanceToMinimum", 0}, {"LossConstantAmount", 101},
        {"ConstructionCreditAmount", 0}, {"StandardPremium", 500}, {"MedicalDeductible", 0}, {"ARAPAmount", 0},
        {"LossManagement", 0}, {"PremiumDiscount", 0}, {"Subtotal", 750}, {"Assessment", 16},
        {"TerrorismForeign", 1}, {"Fees", 0}, {"TotalPremium", 767}}},
      // Photographer (loss constant 10, minimum 315): pass 1 40,000 x 0.60% = 240,
      //   assessment 9.41 -> 9. Pass 2 40,000 x 0.57% = 228; expense constant 250; the whole
      //   loss constant fits: standard 238; subtotal 488; terrorism 400 x 0.04 = 16; total 513.
      {"MA whole loss constant",
       "MA",
       1,
       {cls("4361", 40000)},
       {},
       {},
       {{"ManualPremium", 228}, {"PartTwoPremium", 0}, {"PartTwoBalance", 0}, {"UnmodifiedPremium", 228},
        {"MeritAdjustment", 0}, {"ExpModAmount", 0}, {"ModifiedPremium", 228}, {"MinimumPremium", 315},
        {"ExpenseConstant", 250}, {"BalanceToMinimum", 0}, {"LossConstantAmount", 10},
        {"ConstructionCreditAmount", 0}, {"StandardPremium", 238}, {"MedicalDeductible", 0}, {"ARAPAmount", 0},
        {"LossManagement", 0}, {"PremiumDiscount", 0}, {"Subtotal", 488}, {"Assessment", 9},
        {"TerrorismForeign", 16}, {"Fees", 0}, {"TotalPremium", 513}}},
      // Plan 6: 5403 150,000 x 11.81% = 17,715; 8810 80,000 x 0.22% = 176; manual 17,891;
      //   Part Two 17,891 x 0.02 = 357.8 -> 358; unmodified 18,249; experience 0.95:
      //   17,336.55 -> 17,337, -912; construction credit -10% of 17,337 = -1,733.7 -> -1,734;
      //   managed care -0.05 x 17,337 = -866.85 -> -867; minimum 0 (type 3, payroll of the
      //   top class not below 500); standard 17,337 - 1,734 - 867 = 14,736; PPAP 1.10:
      //   16,209.6 -> 16,210, +1,474; discount Table Y: 9,736 x -0.051 = -496.5 -> -497;
      //   subtotal 14,736 - 497 + 260 + 1,474 = 15,973; terrorism 2,300 x 0.02 = 46 and
      //   2,300 x 0.01 = 23; UEF 14,736 x 0.0055 = 81.05 -> 81; flat assessment 25;
      //   total 15,973 + 25 + 81 + 46 + 23 = 16,148.
      {"NJ managed care, PPAP and construction credit",
       "NJ",
       6,
       {cls("5403", 150000), cls("8810", 80000)},
       {},
       {in("lstPartTwo", "500/500/500"), in("txtExpMod", "0.95"), in("txtConstCredit", "10"),
        in("chkManagedCare", "1"), in("txtPPAPFactor", "1.10")},
       {{"ManualPremium", 17891}, {"PartTwoPremium", 358}, {"UnmodifiedPremium", 18249}, {"ExpModAmount", -912},
        {"ModifiedPremium", 17337}, {"ConstructionCreditAmount", -1734}, {"ManagedCareCredit", -867},
        {"MinimumPremium", 0}, {"ExpenseConstant", 260}, {"BalanceToMinimum", 0}, {"StandardPremium", 14736},
        {"PPAPAdjustment", 1474}, {"PremiumDiscount", -497}, {"Subtotal", 15973}, {"TerrorismForeign", 46},
        {"TerrorismDomestic", 23}, {"UninsuredEmployersFund", 81}, {"Assessment", 25}, {"Fees", 0},
        {"TotalPremium", 16148}}},
      // Domestic workers only: 3 x 272.95 = 818.85 -> 819; a paid Part Two choice is the
      //   flat 25; expense constant Misc_Fact3 35; minimum 323 - 819 - 35 < 1; standard 844;
      //   Table Y takes nothing up to 5,000; UEF 844 x 0.0055 = 4.64 -> 5; assessment
      //   (819 + 25) x 0.0324 = 27.35 -> 27; per-capita payroll pays no terrorism;
      //   total 879 + 27 + 5 = 911.
      {"NJ domestic workers only",
       "NJ",
       1,
       {},
       {cls("0913", 3)},
       {in("lstPartTwo", "500/500/500")},
       {{"ManualPremium", 819}, {"PartTwoPremium", 25}, {"UnmodifiedPremium", 844}, {"ExpModAmount", 0},
        {"ModifiedPremium", 844}, {"ConstructionCreditAmount", 0}, {"ManagedCareCredit", 0}, {"MinimumPremium", 323},
        {"ExpenseConstant", 35}, {"BalanceToMinimum", 0}, {"StandardPremium", 844}, {"PPAPAdjustment", 0},
        {"PremiumDiscount", 0}, {"Subtotal", 879}, {"TerrorismForeign", 0}, {"TerrorismDomestic", 0},
        {"UninsuredEmployersFund", 5}, {"Assessment", 27}, {"Fees", 0}, {"TotalPremium", 911}}},
      // The same without a paid Part Two choice: no flat charge; standard 819; subtotal 854;
      //   UEF 4.50 -> 5; assessment 26.54 -> 27; total 886.
      {"NJ domestic workers only, basic limits",
       "NJ",
       1,
       {},
       {cls("0913", 3)},
       {},
       {{"ManualPremium", 819}, {"PartTwoPremium", 0}, {"UnmodifiedPremium", 819}, {"ExpModAmount", 0},
        {"ModifiedPremium", 819}, {"ConstructionCreditAmount", 0}, {"ManagedCareCredit", 0}, {"MinimumPremium", 323},
        {"ExpenseConstant", 35}, {"BalanceToMinimum", 0}, {"StandardPremium", 819}, {"PPAPAdjustment", 0},
        {"PremiumDiscount", 0}, {"Subtotal", 854}, {"TerrorismForeign", 0}, {"TerrorismDomestic", 0},
        {"UninsuredEmployersFund", 5}, {"Assessment", 27}, {"Fees", 0}, {"TotalPremium", 886}}},
      // Plan 1 at the minimum: 3,000 x 11.81% = 354.3 -> 354; experience 0.90: 318.6 -> 319,
      //   -35; the credits (-10%: -32, managed care 0.95: -16) are not given on a minimum;
      //   balance 604 - 354 - 240 = 10; standard 604 - 240 + 0 - 35 = 329; PPAP 1.05:
      //   345.45 -> 345, +16; subtotal 329 + 240 + 16 = 585; terrorism 30 x 0.02 = 0.6 -> 1
      //   and 30 x 0.01 = 0.3 -> 0; UEF 329 x 0.0055 = 1.81 -> 2; assessment
      //   (354 - 35) x 0.0324 = 10.34 -> 10; total 585 + 10 + 2 + 1 = 598.
      {"NJ at the minimum",
       "NJ",
       1,
       {cls("5403", 3000)},
       {},
       {in("txtExpMod", "0.90"), in("txtConstCredit", "10"), in("txtManagedCare", "0.95"),
        in("txtPPAPFactor", "1.05")},
       {{"ManualPremium", 354}, {"PartTwoPremium", 0}, {"UnmodifiedPremium", 354}, {"ExpModAmount", -35},
        {"ModifiedPremium", 319}, {"ConstructionCreditAmount", 0}, {"ManagedCareCredit", 0}, {"MinimumPremium", 604},
        {"ExpenseConstant", 240}, {"BalanceToMinimum", 10}, {"StandardPremium", 329}, {"PPAPAdjustment", 16},
        {"PremiumDiscount", 0}, {"Subtotal", 585}, {"TerrorismForeign", 1}, {"TerrorismDomestic", 0},
        {"UninsuredEmployersFund", 2}, {"Assessment", 10}, {"Fees", 0}, {"TotalPremium", 598}}},
  };
  return cases;
}

}  // namespace

class StatePremiumGolden : public StateQuoteFixture {};

TEST_F(StatePremiumGolden, QuotesWorkedByHand) {
  for (const GoldenCase& c : goldenCases()) {
    SCOPED_TRACE(c.title);
    TQuoteRequest r = request(QLatin1String(c.state), c.plan);
    r.Payrolls = c.payrolls;
    r.Employees = c.employees;
    r.Inputs = c.inputs;
    const TQuoteResult result = RunQuote(r);
    ASSERT_TRUE(result.Rated) << result.Error.toStdString();
    EXPECT_TRUE(result.Messages.isEmpty()) << result.Messages.join(QLatin1Char('|')).toStdString();
    std::vector<std::pair<QString, qint32>> actual, expected;
    for (const TPremiumTerm& t : result.Terms) actual.emplace_back(t.Name, t.Amount);
    for (const auto& [name, amount] : c.terms) expected.emplace_back(QLatin1String(name), amount);
    EXPECT_EQ(actual, expected);
    expectTermsAddUp(QLatin1String(c.state), termMap(result.Terms));
  }
}
