// Rating under a decimal-comma C locale (a Qt application's on a German desktop): the rate
// book's tables open and read whole, the inputs typed with a point ("0.90") keep their
// meaning, and the terms and the worksheet are those of the "C" locale.
#include <gtest/gtest.h>

#include "DecimalCommaLocale.h"
#include "RecordingServices.h"
#include "StateQuoteFixture.h"
#include "rating/TessaronQuote.h"

namespace {

class RatingDecimalComma : public StateQuoteFixture {
 protected:
  struct Rated {
    QStringList terms;
    QStringList worksheet;
    bool operator==(const Rated&) const = default;
  };

  // Each golden quote of both states, with decimals in its inputs: its terms and every
  // call that draws its worksheet.
  std::vector<Rated> rateAll() {
    std::vector<Rated> out;
    const std::vector<std::tuple<const char*, qint32, std::vector<std::pair<QString, QString>>>> quotes = {
        {"MA", 1,
         {{"lstPartTwo", "500/500/500"}, {"txtExpMod", "0.90"}, {"txtConstCredit", "5"}, {"lstMedical", "1000"},
          {"txtARAP", "1.05"}, {"txtLossMgmt", "3"}, {"txtFees", "150"}}},
        {"NJ", 6,
         {{"lstPartTwo", "500/500/500"}, {"txtExpMod", "0.95"}, {"txtConstCredit", "10"}, {"chkManagedCare", "1"},
          {"txtPPAPFactor", "1.10"}}}};
    for (const auto& [state, plan, inputs] : quotes) {
      TQuoteRequest r = request(QLatin1String(state), plan);
      r.Payrolls = {cls("5403", 250000), cls("8810", 120000)};
      r.Inputs = inputs;
      RecordingCanvas canvas;
      const TQuoteResult result = RunQuote(r, [&](TQuoteSession& s) { s.Quote().PrintWorksheet(canvas, 800, true); });
      EXPECT_TRUE(result.Rated) << state << " " << result.Error.toStdString();
      Rated rated;
      for (const TPremiumTerm& term : result.Terms) rated.terms << term.Name + QStringLiteral(": ") + QString::number(term.Amount);
      rated.worksheet = canvas.calls;
      out.push_back(rated);
    }
    return out;
  }
};

TEST_F(RatingDecimalComma, TermsAndWorksheetAreThoseOfTheCLocale) {
  const std::vector<Rated> underC = rateAll();
  ASSERT_EQ(underC.size(), 2u);
  EXPECT_EQ(underC[0].terms.last(), QStringLiteral("TotalPremium: 12332"));
  const QString worksheet = underC[0].worksheet.join(QLatin1Char('\n'));
  EXPECT_TRUE(worksheet.contains(QStringLiteral(" 1.05\n")) && worksheet.contains(QStringLiteral("Deposit ($1,234)")))
      << worksheet.toStdString();

  decimal_comma::InDecimalCommaLocale comma;
  ASSERT_EQ(comma.problem(), "");
  const std::vector<Rated> underComma = rateAll();
  ASSERT_EQ(underComma.size(), underC.size());
  for (std::size_t i = 0; i < underC.size(); ++i) {
    EXPECT_EQ(underComma[i].terms, underC[i].terms);
    EXPECT_EQ(underComma[i].worksheet, underC[i].worksheet);
  }
}

}  // namespace
