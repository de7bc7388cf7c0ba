// Out-of-range and repeated rating inputs through the window-free runner (rate-quote's
// path): an input a field handler refuses, resets or changes stops the quote with the
// handler's message and no total; no negative total passes for a quote; an amount too
// large to rate names its class or input.
#include <gtest/gtest.h>

#include "StateQuoteFixture.h"
#include "rating/MATessaronQuote.h"
#include "rating/QuoteInputs.h"

namespace {

using TInputs = std::vector<std::pair<QString, QString>>;

// The value stays text, so entries such as "1e300", "nan" or an empty string reach the input
// handling just as they were typed.
std::pair<QString, QString> in(const char* name, const char* value) {
  return {QLatin1String(name), QLatin1String(value)};
}

}  // namespace

class HostileInputs : public StateQuoteFixture {
 protected:
  // Rates one plan 1 quote from start to end. An empty payroll list stands for the default pair,
  // 5403 at 250,000 and 8810 at 120,000, so this helper cannot rate a quote without payroll. The
  // employee list has no such default and stays empty when left out.
  TQuoteResult rate(const char* state, const TInputs& inputs, std::vector<TClassAmount> payrolls = {},
                    std::vector<TClassAmount> employees = {}) {
    TQuoteRequest r = request(QLatin1String(state), 1);
    r.Payrolls = payrolls.empty() ? std::vector<TClassAmount>{cls("5403", 250000), cls("8810", 120000)} : payrolls;
    r.Employees = std::move(employees);
    r.Inputs = inputs;
    return RunQuote(r);
  }
};

TEST_F(HostileInputs, AnInputNotTakenAsGivenStopsTheQuoteWithTheHandlersMessage) {
  struct Case {
    const char* state;
    TInputs inputs;
    const char* error;
  };
  // The order of inputs within a case matters. txtExpMod 0.9 followed by 9 is refused for the 9,
  // although the first value was good. In New Jersey txtConstCredit takes no input by itself, but
  // after txtExpMod 0.9 the same 150 gets as far as the range check and fails with a different
  // message.
  const std::vector<Case> cases = {
      {"MA", {in("txtConstCredit", "150")}, "Construction Credit must be between 0 and 100 percent"},
      {"MA", {in("txtConstCredit", "1e300")}, "Construction Credit must be between 0 and 100 percent"},
      {"MA", {in("txtLossMgmt", "500")}, "Loss Management must be between 0 and 100 percent"},
      {"MA", {in("txtLossMgmt", "-500")}, "Loss Management must be between 0 and 100 percent"},
      {"MA", {in("txtExpMod", "9")}, "Experience Mod must be less than 2.5000"},
      {"MA", {in("txtExpMod", "1e300")}, "Experience Mod must be less than 2.5000"},
      {"MA", {in("txtExpMod", "0")}, "Experience Mod must be greater than 0.3000"},
      {"MA", {in("txtExpMod", "-0.5")}, "Experience Mod must be greater than 0.3000"},
      // Reset to 1.00: the same size as -1, but not the value given.
      {"MA", {in("txtExpMod", "-1")}, "Experience Mod must be greater than 0.3000"},
      {"NJ", {in("txtExpMod", "-1")}, "Experience Mod must be greater than 0.3000"},
      {"NJ", {in("txtPPAPFactor", "-1")},
       "The PPAP must be between 1.00 and 1.99.  It has been reset to 1.00 (no adjustment)"},
      {"MA", {in("txtExpMod", "")}, "Experience Mod must be greater than 0.3000"},
      {"MA", {in("txtExpMod", "0.9"), in("txtExpMod", "9")}, "Experience Mod must be less than 2.5000"},
      {"MA", {in("txtExpMod", "inf")}, "'inf' is not a valid floating point value"},
      {"MA", {in("txtExpMod", "nan")}, "'nan' is not a valid floating point value"},
      {"MA", {in("txtARAP", "-2")}, "ARAP Factor cannot be negative (0 means none)"},
      {"MA", {in("txtARAP", "1000000")}, "ARAP Factor of 1000000 gives an amount too large to rate"},
      // Merit and experience modification exclude each other: the merit asked for is gone.
      {"MA", {in("lstMerit", "2"), in("txtExpMod", "0.9")}, "lstMerit=2 was changed by a later input: 0 instead"},
      {"NJ", {in("txtConstCredit", "150")}, "txtConstCredit takes no input on this quote"},
      {"NJ", {in("txtExpMod", "0.9"), in("txtConstCredit", "150")},
       "Construction Credit must be between 0 and 100 percent"},
      {"NJ", {in("txtPPAPFactor", "1e9")},
       "The PPAP must be between 1.00 and 1.99.  It has been reset to 1.00 (no adjustment)"},
      {"NJ", {in("txtManagedCare", "1.5")}, "Value cannot be greater than 1.00"},
  };
  for (const Case& c : cases) {
    // The label shows only the last input, so cases that end alike, such as the two New Jersey
    // ones ending in txtConstCredit=150, carry the same label.
    SCOPED_TRACE(std::string(c.state) + " " + c.inputs.back().first.toStdString() + "=" +
                 c.inputs.back().second.toStdString());
    const TQuoteResult result = rate(c.state, c.inputs);
    EXPECT_FALSE(result.Rated);
    // This flag separates a refused input from a quote whose inputs were taken but whose total
    // failed, as in ATotalBelowZeroIsNotAQuote.
    EXPECT_TRUE(result.InputRefused);
    EXPECT_TRUE(result.Terms.empty());
    EXPECT_EQ(result.Error, QLatin1String(c.error));
  }
}

TEST_F(HostileInputs, SignsAndDecimalsAreTheOnlyChangesTaken) {
  // txtConstCredit is given twice and both values are in range, so the repeat is no refusal. A
  // credit of 5 is held as -5, and that change of sign must not count as a changed input. For loss
  // management -3 passes where -500 is refused, because the size is what has to stay within 100.
  const TQuoteResult result = rate("MA", {in("txtConstCredit", "5"), in("txtLossMgmt", "-3"), in("txtExpMod", "0.905"),
                                          in("txtFees", "-150"), in("txtConstCredit", "100")});
  ASSERT_TRUE(result.Rated) << result.Error.toStdString();
  EXPECT_FALSE(result.InputRefused);
  const auto terms = termMap(result.Terms);
  EXPECT_EQ(terms.at("Fees"), 150);  // fees are never a credit
  EXPECT_GE(terms.at("TotalPremium"), 0);
  expectTermsAddUp(QStringLiteral("MA"), terms);
}

TEST_F(HostileInputs, ATotalBelowZeroIsNotAQuote) {
  // A full construction credit with half the premium off again for managed care.
  const TQuoteResult result =
      rate("NJ", {in("txtExpMod", "0.9"), in("txtConstCredit", "100"), in("txtManagedCare", "0.5")});
  EXPECT_FALSE(result.Rated);
  // Each of the three inputs is acceptable alone, so nothing is refused; the failure shows only
  // once the total is known.
  EXPECT_FALSE(result.InputRefused);
  EXPECT_TRUE(result.Terms.empty());
  // Only the start and the end of the message are compared, which leaves the amount itself free to
  // follow the rate book.
  EXPECT_TRUE(result.Error.startsWith("The credits and adjustments take the premium below $0 (-$"))
      << result.Error.toStdString();
  EXPECT_TRUE(result.Error.endsWith(").  Quote is invalid")) << result.Error.toStdString();
}

TEST_F(HostileInputs, RepeatedClassesAndAmountsTooLargeAreNamed) {
  // The amounts differ (100,000 and 200,000), yet the class is refused rather than summed or
  // overwritten by the later entry.
  const TQuoteResult twice = rate("MA", {}, {cls("5403", 100000), cls("5403", 200000)});
  EXPECT_TRUE(twice.InputRefused);
  EXPECT_EQ(twice.Error, QStringLiteral("Class 5403 is given twice"));
  // Payroll and head count of one class are two entries, not a repeat.
  const TQuoteResult both = rate("MA", {}, {cls("5403", 100000)}, {cls("5403", 3)});
  // Only the absence of a refusal is checked here; whether the quote rates is left open.
  EXPECT_FALSE(both.InputRefused) << both.Error.toStdString();

  // 2147483647 is the largest 32-bit signed number, so the count itself still fits and it is the
  // premium worked out from it that does not.
  const TQuoteResult heads = rate("MA", {}, {cls("8810", 1000)}, {cls("0908", 2147483647)});
  EXPECT_FALSE(heads.Rated);
  EXPECT_EQ(heads.Error, QStringLiteral("Class 0908 with 2,147,483,647 employees gives a premium too large to rate"));
  const TQuoteResult fees = rate("MA", {in("txtFees", "1e300")});
  EXPECT_EQ(fees.Error, QStringLiteral("Fees of 1e+300 is too large an amount to rate"));
}

// On the window the agent sees the message and finds the field as it was before typing.
TEST_F(HostileInputs, ARefusedCreditGoesBackToWhatTheFieldHeld) {
  TQuoteRequest r = request(QStringLiteral("MA"), 1);
  r.Payrolls = {cls("5403", 250000)};
  // Unlike rate(), a session stays open between inputs, so the field and the total can be looked
  // at after a refusal.
  TQuoteSession session(r);
  session.ApplyInput(QStringLiteral("txtConstCredit"), QStringLiteral("5"));
  // Taken after the accepted 5, so a later match shows that the refused value left nothing behind
  // in the premium.
  const qint32 total = session.Quote().Amounts().TotalPremium;
  // One value lies past 100 and the other past -100, so the limit is tried on both signs.
  for (const char* typed : {"150", "-101"}) {
    SCOPED_TRACE(typed);
    session.ApplyInput(QStringLiteral("txtConstCredit"), QLatin1String(typed));
    EXPECT_EQ(session.Messages().last(), QStringLiteral("Construction Credit must be between 0 and 100 percent"));
    // -5 is the accepted 5 in its held form. A field that was reset to 0, or kept 150, would fail
    // here.
    EXPECT_DOUBLE_EQ(session.Quote().Inputs().ControlByName(QStringLiteral("txtConstCredit"))->Value(), -5);
    EXPECT_EQ(session.Quote().Amounts().TotalPremium, total);
  }
  session.ApplyInput(QStringLiteral("txtARAP"), QStringLiteral("1.05"));
  session.ApplyInput(QStringLiteral("txtARAP"), QStringLiteral("-2"));
  // 1.05 was put in just before, so finding it again shows a return to the previous value and not
  // to a fixed default.
  EXPECT_DOUBLE_EQ(session.Quote().Inputs().ControlByName(QStringLiteral("txtARAP"))->Value(), 1.05);
}
