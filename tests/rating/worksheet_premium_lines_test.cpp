// Each premium line of a state's worksheet printed exactly when its condition holds: every
// case puts one line's condition just on or just off its boundary (a modification of 1.00,
// 0.99 and 1.01, a credit or charge at 0 and at a cent, a list at its default entry and off
// it, an amount of 0 and of a dollar), rated as the agent would type it.
#include <gtest/gtest.h>

#include <optional>

#include "StateQuoteFixture.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteInputs.h"
#include "rating/TessaronQuote.h"

namespace {

// Rates one-class quotes and checks, for one worksheet label at a time, whether the line is
// printed and with what amount. A LineCase holds the payroll, the inputs to type and the expected
// line; check runs each case through a quote session of its own and searches the premium lines for
// the label. The two state tests only supply tables. Payrolls are picked so that the rounded
// premium falls on a chosen side of a limit, so a changed rate, minimum or constant in the rate
// data shifts many rows at once.
struct LineCase {
  const char* title;
  qint32 payroll;
  // Control name and typed text, applied in this order; a control that is not listed keeps the
  // value the session starts with.
  std::vector<std::pair<const char*, const char*>> inputs;
  const char* label;
  std::optional<qint32> amount;  // none: the line is not printed
  const char* code = "5403";     // the one class, carpentry unless named
};

}  // namespace

class WorksheetPremiumLines : public StateQuoteFixture {
 protected:
  // Runs the cases in order. A wrong amount or a missing line is recorded and the next case still
  // runs, but a message from the session fails an ASSERT, which leaves this function and skips the
  // rest of the state's cases.
  void check(const char* state, const std::vector<LineCase>& cases) {
    for (const LineCase& c : cases) {
      SCOPED_TRACE(std::string(state) + ": " + c.title);
      TQuoteRequest r = request(QLatin1String(state), 1);
      r.Payrolls = {cls(c.code, c.payroll)};
      // A new session for each case keeps one case's inputs and decimals out of the next.
      TQuoteSession s(r);
      // The credits take whole percents on the window; two decimals let a cent be typed.
      for (const char* name : {"txtConstCredit", "txtLossMgmt"})
        if (auto* edit = dynamic_cast<TModelInputControl*>(s.Quote().Inputs().ControlByName(QLatin1String(name))))
          edit->DecimalPlaces = 2;
      // Inputs go in only after the decimals were raised, because a field rounds a text as it is
      // written: with no decimals, 0.01 would be stored as 0 and the cent cases would test
      // nothing.
      for (const auto& [name, value] : c.inputs) s.ApplyInput(QLatin1String(name), QLatin1String(value));
      // A message means that the session had something to report about the inputs, so the lines
      // would not show the case as typed.
      ASSERT_TRUE(s.Messages().isEmpty()) << s.Messages().join(QLatin1Char('|')).toStdString();
      TWorksheetLines lines;
      s.Quote().AddPremiumLines(lines);
      std::vector<qint32> found;
      // The whole label must match, so "Terrorism Charge:" does not pick up the foreign or
      // domestic line. Every match is kept, which makes a line printed twice fail as well.
      for (const TWorksheetLine& line : lines)
        if (line.Label == QLatin1String(c.label)) found.push_back(line.Amount);
      // An expected 0 and no expected amount are different claims: the first wants the line
      // printed with 0, the second wants no line at all.
      if (c.amount) {
        EXPECT_EQ(found, std::vector<qint32>{*c.amount}) << c.label;
      } else {
        EXPECT_TRUE(found.empty()) << c.label << " printed";
      }
    }
  }
};

// Carpentry (5403) at 5.13%: a payroll of 100,000 gives a manual premium of 5,130, well
// above the minimum of 435 (less the expense constant and the loss constant of 60).
TEST_F(WorksheetPremiumLines, MassachusettsLinesFollowTheirConditions) {
  // Premiums are rounded to whole dollars, which sets the odd payrolls below. For example, 4,191
  // at 5.13% gives 215, just the minimum of 435 less 160 and 60, so nothing is added; 3,879 gives
  // 199 and needs 16. Likewise 9,747 gives 500 and no loss constant, while 9,727 gives 499 and a
  // constant of 1.
  constexpr qint32 P = 100000;
  // Empty braces in the third place leave the inputs alone; in the last place they mean that the
  // line must be absent. Some lines depend on the amount and others on the input: on a premium of
  // 40, a merit of 1% rounds to 0 and is not printed, but a modification of 0.99 prints its 0. An
  // ARAP of 0 counts as not entered, while 0.01 is a real factor: 5,130 x (0.01 - 1) = -5,079.
  const std::vector<LineCase> cases = {
      {"Part Two at the default", P, {{"lstPartTwo", "100/500/100"}}, "Premium for Inc. Part Two Limits:", {}},
      {"Part Two off the default", P, {{"lstPartTwo", "500/500/500"}}, "Premium for Inc. Part Two Limits:", 113},
      // At the minimum the charge moves onto the balance; the chosen limits still print.
      {"Part Two off the default at the minimum", 2000, {{"lstPartTwo", "500/500/500"}},
       "Premium for Inc. Part Two Limits:", 0},
      {"Part Two balance 0 at the minimum", 2000, {}, "Part Two Balance To Minimum:", {}},
      {"Part Two balance above 0", 2000, {{"lstPartTwo", "500/500/500"}}, "Part Two Balance To Minimum:", 50},
      {"merit 0", P, {{"lstMerit", "0"}}, "Merit Rate Adjustment:", {}},
      {"merit -1", P, {{"lstMerit", "-1"}}, "Merit Rate Adjustment:", -51},
      {"merit 1 of 40 dollars is 0", 780, {{"lstMerit", "1"}}, "Merit Rate Adjustment:", {}},
      {"merit 1 of 103 dollars is 1", 2000, {{"lstMerit", "1"}}, "Merit Rate Adjustment:", 1},
      {"modification 1.00", P, {{"txtExpMod", "1.00"}}, "Experience Modification:", {}},
      {"modification 0.99", P, {{"txtExpMod", "0.99"}}, "Experience Modification:", -51},
      {"modification 1.01", P, {{"txtExpMod", "1.01"}}, "Experience Modification:", 51},
      {"modification 0.99 of 40 dollars", 780, {{"txtExpMod", "0.99"}}, "Experience Modification:", 0},
      {"no balance to the minimum", 4191, {}, "Amount Required to Balance to Min:", {}},
      {"a balance to the minimum", 3879, {}, "Amount Required to Balance to Min:", 16},
      // Clerical (8810) at 0.11%, minimum 303, loss constant 10, expense constant 160.
      {"no balance to the minimum at 133", 120910, {}, "Amount Required to Balance to Min:", {}, "8810"},
      {"a balance to the minimum of 1 at 132", 120000, {}, "Amount Required to Balance to Min:", 1, "8810"},
      {"no loss constant at 500", 9747, {}, "Loss Constant:", {}},
      {"a loss constant of 1 at 499", 9727, {}, "Loss Constant:", 1},
      {"construction credit 0", P, {{"txtConstCredit", "0"}}, "Construction Credit:", {}},
      {"construction credit a cent", P, {{"txtConstCredit", "0.01"}}, "Construction Credit:", -1},
      {"construction credit a cent of 275 dollars", 4191, {{"txtConstCredit", "0.01"}}, "Construction Credit:", 0},
      {"medical deductible at the default", P, {{"lstMedical", "0"}}, "Medical Deductible:", {}},
      {"medical deductible 500", P, {{"lstMedical", "500"}}, "Medical Deductible:", -51},
      {"medical deductible at the minimum", 2000, {{"lstMedical", "1000"}}, "Medical Deductible:", 0},
      {"ARAP 0", P, {{"txtARAP", "0"}}, "ARAP:", {}},
      {"ARAP a cent", P, {{"txtARAP", "0.01"}}, "ARAP:", -5079},
      {"ARAP 1.00", P, {{"txtARAP", "1.00"}}, "ARAP:", 0},
      {"loss management 0", P, {{"txtLossMgmt", "0"}}, "Loss Management:", {}},
      {"loss management a cent", P, {{"txtLossMgmt", "0.01"}}, "Loss Management:", -1},
      {"loss management a cent of 275 dollars", 4191, {{"txtLossMgmt", "0.01"}}, "Loss Management:", {}},
      {"no premium discount at 10,005", 195030, {}, "Premium Discount:", {}},
      {"a premium discount of 1 at 10,006", 195049, {}, "Premium Discount:", -1},
      {"no terrorism charge on 12 hundreds", 1249, {}, "Terrorism Charge:", {}},
      {"a terrorism charge on 13 hundreds", 1250, {}, "Terrorism Charge:", 1},
      {"no foreign charge beside no domestic one", 1250, {}, "Foreign Terrorism Charge:", {}},
      {"no domestic terrorism charge", P, {}, "Domestic Terrorism Charge:", {}},
      {"no assessment", 200, {}, "DIA Assessment:", {}},
      {"an assessment of 1", 234, {}, "DIA Assessment:", 1},
      {"fees 0", P, {{"txtFees", "0"}}, "Fees:", {}},
      {"fees of 49 cents", P, {{"txtFees", "0.49"}}, "Fees:", {}},
      {"fees of 50 cents", P, {{"txtFees", "0.50"}}, "Fees:", 1},
      {"benefits deductible has no line", P, {{"lstBenefits", "500"}}, "Benefits Deductible:", {}},
      {"manual premium", P, {}, "Total Manual Premium:", 5130},
      {"unmodified premium", P, {}, "Unmodified Premium:", 5130},
      {"modified premium", P, {}, "Total Modified Premium:", 5130},
      {"standard premium", P, {}, "Total Estimated Standard Premium:", 5130},
      {"expense constant", P, {}, "Expense Constant:", 340},
      {"annual premium", P, {}, "Total Estimated Annual Premium:", 5722},
  };
  check("MA", cases);
}

// Carpentry (5403) at 11.81%: a payroll of 100,000 gives a manual premium of 11,810; the
// minimum is 604 with an expense constant of 240.
TEST_F(WorksheetPremiumLines, NewJerseyLinesFollowTheirConditions) {
  // The limits work as in Massachusetts with other figures: the minimum of 604 less 240 leaves
  // 364, which a payroll of 3,082 just reaches at 11.81%, while 3,074 gives 363 and a balance of
  // 1.
  constexpr qint32 P = 100000;
  // The premium discount starts with a jump: 42,337 gives 5,000 and no discount, while 42,346
  // gives 5,001 and 150 off, about 3% of the whole. The name of the foreign terrorism line depends
  // on the domestic charge: a payroll of 3,000 is 30 hundreds, so foreign comes to 0.6, rounded to
  // 1, and domestic to 0.3, rounded to 0, and the line is plainly "Terrorism Charge:". At 100,000
  // both are charged, 20 and 10, and each line carries its own name.
  const std::vector<LineCase> cases = {
      {"Part Two at the default", P, {{"lstPartTwo", "100/500/100"}}, "Premium for Inc. Part Two Limits:", {}},
      {"Part Two off the default", P, {{"lstPartTwo", "500/500/500"}}, "Premium for Inc. Part Two Limits:", 236},
      {"modification 1.00", P, {{"txtExpMod", "1.00"}}, "Experience Modification:", {}},
      {"modification 0.99", P, {{"txtExpMod", "0.99"}}, "Experience Modification:", -118},
      {"modification 1.01", P, {{"txtExpMod", "1.01"}}, "Experience Modification:", 118},
      {"modification 0.99 of 15 dollars", 127, {{"txtExpMod", "0.99"}}, "Experience Modification:", 0},
      {"construction credit 0", P, {{"txtExpMod", "0.99"}, {"txtConstCredit", "0"}}, "Construction Credit:", {}},
      {"construction credit a cent", P, {{"txtExpMod", "0.99"}, {"txtConstCredit", "0.01"}}, "Construction Credit:",
       -1},
      {"construction credit a cent of 503 dollars", 4300, {{"txtExpMod", "0.99"}, {"txtConstCredit", "0.01"}},
       "Construction Credit:", 0},
      {"managed care 1.00", P, {{"txtManagedCare", "1.00"}}, "Managed Care Credit:", {}},
      {"managed care 0.99", P, {{"txtManagedCare", "0.99"}}, "Managed Care Credit:", -118},
      {"no balance to the minimum", 3082, {}, "Amount Required to Balance to Min:", {}},
      {"a balance to the minimum of 1", 3074, {}, "Amount Required to Balance to Min:", 1},
      {"PPAP 1.000", P, {{"txtPPAPFactor", "1.000"}}, "PPAP Adjustment:", {}},
      {"PPAP 1.001", P, {{"txtPPAPFactor", "1.001"}}, "PPAP Adjustment:", 12},
      {"no premium discount table", P, {{"lstPremiumDiscount", "None"}}, "Premium Discount:", {}},
      {"no premium discount at 5,000", 42337, {}, "Premium Discount:", {}},
      {"a premium discount at 5,001", 42346, {}, "Premium Discount:", -150},
      {"no terrorism charges", P, {{"txtTerrorism", "0"}, {"txtTerrorismDom", "0"}}, "Terrorism Charge:", {}},
      // Rates of 2 (foreign) and 1 (domestic) per hundred hundreds of payroll.
      {"no foreign charge on 24 hundreds", 2449, {}, "Terrorism Charge:", {}},
      {"a foreign charge of 1 alone on 30 hundreds", 3000, {}, "Terrorism Charge:", 1},
      {"a foreign charge alone", P, {{"txtTerrorismDom", "0"}}, "Terrorism Charge:", 20},
      {"a foreign charge alone is not named foreign", P, {{"txtTerrorismDom", "0"}}, "Foreign Terrorism Charge:",
       {}},
      {"no domestic charge", P, {{"txtTerrorismDom", "0"}}, "Domestic Terrorism Charge:", {}},
      {"a foreign charge beside a domestic one", P, {}, "Foreign Terrorism Charge:", 20},
      {"a domestic charge beside a foreign one", P, {}, "Domestic Terrorism Charge:", 10},
      {"a foreign charge beside a domestic one is named foreign", P, {}, "Terrorism Charge:", {}},
      {"a domestic charge alone", P, {{"txtTerrorism", "0"}}, "Domestic Terrorism Charge:", 10},
      {"no foreign charge beside a domestic one", P, {{"txtTerrorism", "0"}}, "Foreign Terrorism Charge:", {}},
      {"no foreign charge, no plain line", P, {{"txtTerrorism", "0"}}, "Terrorism Charge:", {}},
      {"no assessment", 127, {}, "Second Injury Fund:", {}},
      {"an assessment of 1", 136, {}, "Second Injury Fund:", 1},
      {"no fees", P, {}, "Fees:", {}},
      {"no loss constant line", P, {}, "Loss Constant:", {}},
      {"Uninsured Employers Fund", P, {}, "Uninsured Employers Fund:", 65},
      {"manual premium", P, {}, "Total Manual Premium:", 11810},
      {"unmodified premium", P, {}, "Unmodified Premium:", 11810},
      {"modified premium", P, {}, "Total Modified Premium:", 11810},
      {"standard premium", P, {}, "Total Estimated Standard Premium:", 11810},
      {"expense constant", P, {}, "Expense Constant:", 240},
      {"annual premium", P, {}, "Total Estimated Annual Premium:", 12174},
  };
  check("NJ", cases);
}
