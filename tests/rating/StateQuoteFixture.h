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

  RecordingInteraction interaction;
};
