/*
 * Checks when a quote counts as paid in full and what down payment it shows otherwise. Both tests
 * fill WCDOWN with their own rows, build a Massachusetts quote over them, then write the total
 * premium straight into its amounts, so no calculation runs. The answer is read back from that
 * premium, the plan's minimum and percentage, and the table row.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "QuoteFixture.h"
#include "QuoteTestAccess.h"

namespace {

const QString kDownHeader = QStringLiteral(
    "ID1:C:6:0,ID2:C:6:0,Low:N:12:2,High:N:12:2,Percent:N:6:2,Installs:N:3:0,InstFee:N:8:2,InstIntrvl:N:4:0\n"
    "#tag ID ID1+ID2\n");

class QuoteDownPayment : public QuoteFixture {
 protected:
  std::unique_ptr<TTestQuote> quoteWithRows(const QString& rows) {
    replaceTable(QStringLiteral("WCDOWN"), kDownHeader + rows);
    auto quote = makeQuote(QStringLiteral("MA"), 1, EncodeDate(2026, 12, 1));
    // Rows in these tests begin with 1, the key ID checked here; another ID would leave them
    // unmatched.
    EXPECT_EQ(quote->GetPlanKeyID(TPlanKey::DownPayment), 1);
    EXPECT_EQ(quote->GetPlanKeyState(TPlanKey::DownPayment), MA);
    return quote;
  }
};

TEST_F(QuoteDownPayment, NoRowForThePremiumUsesTheMinimumDown) {
  auto quote = quoteWithRows(QString());
  quote->PlanProfile().Min_Down = 500;
  quote->SetDownPaymentPercent(25);
  EXPECT_DOUBLE_EQ(quote->PlanProfile().Down, 25);

  TQuoteTestAccess::Amounts(*quote).TotalPremium = 499;
  EXPECT_TRUE(quote->IsPaidInFull());
  EXPECT_EQ(quote->GetDownPaymentText(), QStringLiteral("N/A"));
  EXPECT_DOUBLE_EQ(quote->GetDownPaymentPercent(), -1);

  // The minimum itself is enough: 499 is paid in full, while 500 gives 25% of 500 = 125.
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 500;
  EXPECT_FALSE(quote->IsPaidInFull());
  EXPECT_EQ(quote->GetDownPaymentText(), QStringLiteral("125"));
  EXPECT_DOUBLE_EQ(quote->GetDownPaymentPercent(), 25);

  // 250.25 rounds to whole dollars.
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 1001;
  EXPECT_EQ(quote->GetDownPaymentText(), QStringLiteral("250"));
}

TEST_F(QuoteDownPayment, FullPercentRowWinsOverTheMinimum) {
  auto quote = quoteWithRows(QStringLiteral("1,13,0,999,100,0,0,0\n"
                                            "1,13,1000,99999,40,9,0,12\n"));
  // With no minimum, only the 100 percent row for 0 to 999 can make 998 paid in full.
  quote->PlanProfile().Min_Down = 0;
  quote->SetDownPaymentPercent(20);
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 998;
  EXPECT_TRUE(quote->IsPaidInFull());
  EXPECT_EQ(quote->GetDownPaymentText(), QStringLiteral("N/A"));
  // Down is the plan's percentage, not the row's 40.
  TQuoteTestAccess::Amounts(*quote).TotalPremium = 6000;
  EXPECT_FALSE(quote->IsPaidInFull());
  EXPECT_EQ(quote->GetDownPaymentText(), QStringLiteral("1200"));
  EXPECT_DOUBLE_EQ(quote->GetDownPaymentPercent(), 20);
  // The new percentage shows at once: 35% of 6000 = 2100.
  quote->SetDownPaymentPercent(35);
  EXPECT_EQ(quote->GetDownPaymentText(), QStringLiteral("2100"));
}

}  // namespace
