// Faults of the state premium orders that the quotes do not repeat: each case shows the
// sound result.
#include <gtest/gtest.h>

#include "StateQuoteFixture.h"
#include "rating/MATessaronQuote.h"
#include "rating/ModelInputControl.h"
#include "rating/NJTessaronQuote.h"
#include "rating/QuoteError.h"
#include "rating/QuoteInputs.h"
#include "rating/StateQuoteFactory.h"

class StateQuoteMends : public StateQuoteFixture {
 protected:
  // Replaces lines of a demonstration table's source and adds rows after its last one.
  void patchTable(const QString& name, const std::vector<std::pair<QString, QString>>& replacements,
                  const QStringList& added = {}) {
    QString text = sourceTable(name);
    for (const auto& [from, to] : replacements) {
      ASSERT_TRUE(text.contains(from)) << from.toStdString();
      text.replace(from, to);
    }
    if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
    for (const QString& row : added) text += row + QLatin1Char('\n');
    replaceTable(name, text);
  }
  std::unique_ptr<TQuoteSession> open(const char* state, qint32 plan, std::vector<TClassAmount> payrolls) {
    TQuoteRequest r = request(QLatin1String(state), plan);
    r.Payrolls = std::move(payrolls);
    return std::make_unique<TQuoteSession>(r);
  }
  static std::vector<std::pair<QString, qint32>> premiumLines(TTessaronQuote& quote) {
    TWorksheetLines lines;
    quote.AddPremiumLines(lines);
    std::vector<std::pair<QString, qint32>> out;
    for (const TWorksheetLine& line : lines) out.emplace_back(line.Label, line.Amount);
    return out;
  }
  static const TWorksheetLine* line(const TWorksheetLines& lines, const char* label) {
    for (const TWorksheetLine& l : lines)
      if (l.Label == QLatin1String(label)) return &l;
    return nullptr;
  }
};

// Deviated plan: the state-rate pass reaches the minimum, the carrier-rate pass (rates
// 20% above the state's here) does not. The carrier pass keeps its Part Two charge.
// Pass 1: 2,500 x 5.40% = 135; Part Two least charge 50; modified 185 (expense constant
//   160); balance 435 - 135 - 160 - 60 = 80: minimum; assessment 135 x 0.0392 = 5.29 -> 5.
// Pass 2: 2,500 x 6.48% = 162; Part Two 3.6 -> least charge 50; modified 212 (expense
//   constant 250); balance 435 - 162 - 250 - 60 < 1; loss constant 60 fits under 500:
//   standard 272; subtotal 522; terrorism 25 x 0.04 = 1; total 522 + 5 + 1 = 528.
TEST_F(StateQuoteMends, DeviatedPlanJudgesTheMinimumPerPass) {
  auto s = open("MA", 1, {cls("5403", 2500)});
  TTessaronClass* carpentry = s->Quote().FindAvailableClass(QStringLiteral("5403"), QString());
  ASSERT_NE(carpentry, nullptr);
  carpentry->SetDeviation(1.2);
  s->ApplyInput(QStringLiteral("lstPartTwo"), QStringLiteral("500/500/500"));
  const auto terms = termMap(s->Quote().PremiumTerms());
  EXPECT_EQ(terms.at(QStringLiteral("ManualPremium")), 162);
  EXPECT_EQ(terms.at(QStringLiteral("PartTwoPremium")), 50);
  EXPECT_EQ(terms.at(QStringLiteral("PartTwoBalance")), 0);
  EXPECT_EQ(terms.at(QStringLiteral("ModifiedPremium")), 212);
  EXPECT_EQ(terms.at(QStringLiteral("BalanceToMinimum")), 0);
  EXPECT_EQ(terms.at(QStringLiteral("LossConstantAmount")), 60);
  EXPECT_EQ(terms.at(QStringLiteral("StandardPremium")), 272);
  EXPECT_EQ(terms.at(QStringLiteral("Assessment")), 5);
  EXPECT_EQ(terms.at(QStringLiteral("TotalPremium")), 528);
  expectTermsAddUp(QStringLiteral("MA"), terms);
}

// A Massachusetts plan whose terrorism rate is typed (negative in the table) binds the
// edit: the charge uses the typed rate, and a rate typed negative is made positive.
TEST_F(StateQuoteMends, MassachusettsBindsTheTerrorismEdit) {
  patchTable(QStringLiteral("WCPREM"),
             {{QStringLiteral("1,13,2,T,-5.000,5000,0.03920,T,340,250,160,0,200,1000,500,T,1,0.00000,0.00000,0.00000,"
                              "40,160,4.000,0.000"),
               QStringLiteral("1,13,2,T,-5.000,5000,0.03920,T,340,250,160,0,200,1000,500,T,1,0.00000,0.00000,0.00000,"
                              "40,160,-4.000,0.000")}});
  patchTable(QStringLiteral("WCINPUTS"), {},
             {QStringLiteral("13,2,1,19,T,0.00,txtTerrorism,6,164,260,21,80,9,6,0.00,2,T,T,F,F,0.0000,10")});
  auto s = open("MA", 1, {cls("5403", 100000), cls("8810", 200000)});  // 3,000 hundreds of payroll
  auto& q = dynamic_cast<TMATessaronQuote&>(s->Quote());
  ASSERT_NE(q.Inputs().Bound().txtTerrorism, nullptr);
  EXPECT_DOUBLE_EQ(q.Inputs().Bound().txtTerrorism->Value(), 0.04);
  EXPECT_EQ(q.Amounts().TerrorismForeign, 120);
  s->ApplyInput(QStringLiteral("txtTerrorism"), QStringLiteral("-0.05"));
  EXPECT_DOUBLE_EQ(q.Inputs().Bound().txtTerrorism->Value(), 0.05);
  EXPECT_EQ(q.Amounts().TerrorismForeign, 150);
  EXPECT_EQ(q.Amounts().TotalPremium, 5690 + 221 + 150);
}

// PPAP: an adjustment of exactly 1 dollar is printed; none of 0 is not.
// 5403 100,000 x 11.81% = 11,810; PPAP 1.0001: 11,811.18 -> 11,811, +1.
TEST_F(StateQuoteMends, NewJerseyShowsEveryPPAPAdjustmentButNone) {
  auto s = open("NJ", 1, {cls("5403", 100000)});
  auto& q = dynamic_cast<TNJTessaronQuote&>(s->Quote());
  // Four decimals, so that the factor can give an adjustment of one dollar.
  dynamic_cast<TModelInputControl&>(*q.Inputs().ControlByName(QStringLiteral("txtPPAPFactor"))).DecimalPlaces = 4;
  for (const auto& [typed, amount] : std::vector<std::pair<const char*, qint32>>{{"1.0001", 1}, {"1.00", 0}}) {
    SCOPED_TRACE(typed);
    s->ApplyInput(QStringLiteral("txtPPAPFactor"), QLatin1String(typed));
    EXPECT_EQ(q.StateAmounts().PPAPAdjustment, amount);
    const bool shown = amount != 0;
    TWorksheetLines lines;
    q.AddPremiumLines(lines);
    const TWorksheetLine* ppap = line(lines, "PPAP Adjustment:");
    EXPECT_EQ(ppap != nullptr, shown);
    if (ppap) {
      EXPECT_EQ(ppap->Amount, 1);
    }
    lines.clear();
    q.AddRatingFactorLines(lines);
    EXPECT_EQ(line(lines, "PPAP Factor:") != nullptr, shown);
    QStringList fields;
    q.FillAcordPremiumFields(&fields);
    EXPECT_EQ(fields.contains(QStringLiteral("Premium9,1")), shown);
    EXPECT_EQ(fields.contains(QStringLiteral("OtherCov2,PPAP Adjustment")), shown);
    fields.clear();
    q.FillAcordStateFields(&fields);
    EXPECT_EQ(fields.contains(QStringLiteral("Premium6,1")), shown);
    EXPECT_EQ(q.GetDataItemValue(150), QString::number(amount));
  }
}

// At the minimum the credits are not given: the worksheet shows no managed-care credit and
// a construction credit of 0, and its lines add up to the standard premium.
TEST_F(StateQuoteMends, NewJerseyMinimumGivesNoCredits) {
  auto s = open("NJ", 1, {cls("5403", 3000)});
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"txtExpMod", "0.90"}, {"txtConstCredit", "10"}, {"txtManagedCare", "0.95"}})
    s->ApplyInput(QLatin1String(name), QLatin1String(value));
  auto& q = dynamic_cast<TNJTessaronQuote&>(s->Quote());
  ASSERT_GT(q.Amounts().BalanceToMinimum, 0);
  using Line = std::pair<QString, qint32>;
  EXPECT_EQ(premiumLines(q), (std::vector<Line>{{QStringLiteral("Total Manual Premium:"), 354},
                                                {QStringLiteral("Unmodified Premium:"), 354},
                                                {QStringLiteral("Experience Modification:"), -35},
                                                {QStringLiteral("Total Modified Premium:"), 319},
                                                {QStringLiteral("Construction Credit:"), 0},
                                                {QStringLiteral("Amount Required to Balance to Min:"), 10},
                                                {QStringLiteral("Total Estimated Standard Premium:"), 329},
                                                {QStringLiteral("Expense Constant:"), 240},
                                                {QStringLiteral("Terrorism Charge:"), 1},
                                                {QStringLiteral("Uninsured Employers Fund:"), 2},
                                                {QStringLiteral("Second Injury Fund:"), 10},
                                                {QStringLiteral("Total Estimated Annual Premium:"), 582}}));
  QStringList fields;
  q.FillAcordStateFields(&fields);
  EXPECT_FALSE(fields.contains(QStringLiteral("ExtraD1,Construction")));
  EXPECT_FALSE(fields.contains(QStringLiteral("ExtraD2,Managed Care")));
}

// Fees typed on a New Jersey plan that has fees are charged, printed and put on the form,
// so the printed terms still add up to the total.
// 5403 100,000: standard 11,810; Table Y 3% = -354.3 -> -354; subtotal 11,696; assessment
// 11,810 x 0.0324 = 382.6 -> 383; UEF 64.96 -> 65; terrorism 20 and 10; total 12,174.
TEST_F(StateQuoteMends, NewJerseyChargesTheFeesOfAPlanWithFees) {
  patchTable(QStringLiteral("WCPLAN"), {{QStringLiteral("0.3000,2.5000,F,A,,F,F,T,F,F,T,0,,"),
                                         QStringLiteral("0.3000,2.5000,F,A,,F,F,T,T,F,T,0,,")}});
  patchTable(QStringLiteral("WCINPUTS"), {},
             {QStringLiteral("15,2,1,20,T,0.00,txtFees,7,164,260,21,80,10,10,,2,T,T,F,F,0.0000,11")});
  auto s = open("NJ", 1, {cls("5403", 100000)});
  auto& q = dynamic_cast<TNJTessaronQuote&>(s->Quote());
  ASSERT_NE(q.Inputs().Bound().txtFees, nullptr);
  EXPECT_EQ(q.Amounts().TotalPremium, 12174);
  s->ApplyInput(QStringLiteral("txtFees"), QStringLiteral("75"));
  EXPECT_EQ(q.Amounts().Fees, 75);
  EXPECT_EQ(q.Amounts().TotalPremium, 12249);
  const auto lines = premiumLines(q);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], (std::pair<QString, qint32>(QStringLiteral("Fees:"), 75)));
  QStringList fields;
  q.FillAcordPremiumFields(&fields);
  EXPECT_TRUE(fields.contains(QStringLiteral("AddCov4,Fees: $75")));
  const auto terms = q.PremiumTerms();
  EXPECT_EQ(terms[terms.size() - 2].Name, QStringLiteral("Fees"));
  EXPECT_EQ(terms[terms.size() - 2].Amount, 75);
  expectTermsAddUp(QStringLiteral("NJ"), termMap(terms));
  auto& edit = dynamic_cast<TModelInputControl&>(*q.Inputs().Bound().txtFees);
  edit.Enter();
  EXPECT_EQ(edit.SelLength(), int(edit.Text().size()));
}

// The same input row on a plan without fees is not bound and not charged.
TEST_F(StateQuoteMends, NewJerseyPlanWithoutFeesTakesNone) {
  patchTable(QStringLiteral("WCINPUTS"), {},
             {QStringLiteral("15,2,1,20,T,0.00,txtFees,7,164,260,21,80,10,10,,2,T,T,F,F,0.0000,11")});
  auto s = open("NJ", 1, {cls("5403", 100000)});
  EXPECT_EQ(s->Quote().Inputs().Bound().txtFees, nullptr);
  EXPECT_THROW(s->ApplyInput(QStringLiteral("txtFees"), QStringLiteral("75")), EQuoteError);
  EXPECT_EQ(s->Quote().Amounts().TotalPremium, 12174);
}

// A premium-discount schedule of upper bounds (type 3, New Jersey plan 1): the row taken
// is the one of the smallest bound not below the premium, so that the schedule's rows in
// any order give the same discount. (Graduated bands, types 2 and 4, are walked in the
// order they are listed: that order is their meaning.)
TEST_F(StateQuoteMends, AnUpperBoundScheduleTakesItsRowWhateverTheOrder) {
  const QStringList rows = {"1,15,1,5000.00,0.00,0.0000", "1,15,1,100000.00,0.00,5.0000",
                            "1,15,1,500000.00,0.00,7.5000", "1,15,1,99999999.00,0.00,10.0000"};
  const auto rate = [this](qint32 payroll) {
    TQuoteRequest r = request(QStringLiteral("NJ"), 1);
    r.Payrolls = {cls("5403", payroll)};
    const TQuoteResult result = RunQuote(r);
    EXPECT_TRUE(result.Rated) << result.Error.toStdString();
    return termMap(result.Terms);
  };
  // Standard premiums in the first, second, third and last rows.
  const qint32 payrolls[] = {20000, 300000, 1000000, 5000000};
  std::vector<std::map<QString, qint32>> listed;
  for (qint32 payroll : payrolls) listed.push_back(rate(payroll));
  EXPECT_EQ(listed[0].at("PremiumDiscount"), 0);
  for (size_t i = 1; i < listed.size(); ++i) ASSERT_LT(listed[i].at("PremiumDiscount"), 0) << payrolls[i];
  QStringList reversed = rows;
  std::reverse(reversed.begin(), reversed.end());
  for (const QStringList& order : {reversed, QStringList{rows[2], rows[0], rows[3], rows[1]}}) {
    QString text = sourceTable(QStringLiteral("PREMDISC"));
    text.replace(rows.join(QLatin1Char('\n')), order.join(QLatin1Char('\n')));
    ASSERT_NE(text, sourceTable(QStringLiteral("PREMDISC")));
    replaceTable(QStringLiteral("PREMDISC"), text);
    for (size_t i = 0; i < std::size(payrolls); ++i) EXPECT_EQ(rate(payrolls[i]), listed[i]) << payrolls[i];
  }
}
