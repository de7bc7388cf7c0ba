#pragma once
// Quotes of the state classes rated through the window-free runner on a copy of the
// demonstration rate book (whose tables a test may replace), dated 08/01/2026: rate set 2
// and class set 2 in both states.
#include <QFile>
#include <QString>
#include <map>

#include "QStringPrinter.h"
#include "RateBookFixture.h"
#include "RecordingInteraction.h"
#include "foundation/DateTime.h"
#include "rating/QuoteRunner.h"

class StateQuoteFixture : public RateBookFixture {
 protected:
  TQuoteRequest request(const QString& state, qint32 plan) const {
    TQuoteRequest r;
    r.DataFolder = dataFolder();
    r.State = state;
    r.PlanID = plan;
    r.EffectiveDate = EncodeDate(2026, 8, 1);
    return r;
  }
  static TClassAmount cls(const char* code, qint32 amount) { return {QLatin1String(code), QString(), amount}; }

  static std::map<QString, qint32> termMap(const TPremiumTerms& terms) {
    std::map<QString, qint32> out;
    for (const TPremiumTerm& t : terms) out[t.Name] = t.Amount;
    return out;
  }

  // The source text of a demonstration table with lines changed or added.
  static QString sourceTable(const QString& name) {
    QFile file(QStringLiteral(KELVOR_RATEBOOK_SOURCE "/") + name + QStringLiteral(".csv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
  }

  // The printed terms add up, step by step, to the total.
  static void expectTermsAddUp(const QString& state, const std::map<QString, qint32>& t) {
    const auto v = [&](const char* name) { return t.at(QLatin1String(name)); };
    if (state == QStringLiteral("MA")) {
      EXPECT_EQ(v("UnmodifiedPremium"), v("ManualPremium") + v("PartTwoPremium") + v("PartTwoBalance"));
      EXPECT_EQ(v("ModifiedPremium"), v("UnmodifiedPremium") + v("MeritAdjustment") + v("ExpModAmount"));
      EXPECT_EQ(v("StandardPremium"),
                v("ModifiedPremium") + v("BalanceToMinimum") + v("LossConstantAmount") + v("ConstructionCreditAmount"));
      EXPECT_EQ(v("TotalPremium"), v("StandardPremium") + v("MedicalDeductible") + v("ARAPAmount") +
                                       v("LossManagement") + v("PremiumDiscount") + v("ExpenseConstant") +
                                       v("Assessment") + v("TerrorismForeign") + v("Fees"));
    } else {
      EXPECT_EQ(v("UnmodifiedPremium"), v("ManualPremium") + v("PartTwoPremium"));
      EXPECT_EQ(v("ModifiedPremium"), v("UnmodifiedPremium") + v("ExpModAmount"));
      EXPECT_EQ(v("StandardPremium"), v("ModifiedPremium") + v("ConstructionCreditAmount") + v("ManagedCareCredit") +
                                          v("BalanceToMinimum"));
      EXPECT_EQ(v("TotalPremium"), v("StandardPremium") + v("PPAPAdjustment") + v("PremiumDiscount") +
                                       v("ExpenseConstant") + v("TerrorismForeign") + v("TerrorismDomestic") +
                                       v("UninsuredEmployersFund") + v("Assessment") + v("Fees"));
    }
  }

  RecordingInteraction interaction;
};
