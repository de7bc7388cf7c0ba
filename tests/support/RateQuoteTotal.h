#pragma once
// What rate-quote gives for what a quote window shows: the window-free rating of the
// quote's state, plan, date and classes (with their payroll and employees as the quote
// holds them) and of the inputs named, typed as given. The total, or nothing when the
// quote has no premium (the window shows "N/A").
#include <gtest/gtest.h>

#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/StateTable.h"
#include "rating/QuoteRunner.h"
#include "rating/TessaronQuote.h"

inline std::optional<qint32> RateQuoteTotal(const QString& dataFolder, TTessaronQuote& quote,
                                            const std::vector<std::pair<QString, QString>>& inputs = {}) {
  TQuoteRequest request;
  request.DataFolder = dataFolder;
  request.State = StateIDToAbbrev(quote.StateID());
  request.PlanID = quote.PlanID();
  request.EffectiveDate = quote.EffectiveDate();
  request.ForwardMessages = false;
  TActiveClassList& active = quote.GetActiveClasses();
  for (int i = 0; i < active.Count(); ++i) {
    request.Payrolls.push_back({active[i]->Code.trimmed(), active[i]->SubCode, active[i]->GetPayroll()});
    request.Employees.push_back({active[i]->Code.trimmed(), active[i]->SubCode, active[i]->Employees});
  }
  request.Inputs = inputs;
  const TQuoteResult result = RunQuote(request);
  EXPECT_FALSE(result.InputRefused) << result.Error.toStdString();
  if (!result.Rated) return std::nullopt;
  return result.Terms.back().Amount;
}

// The total a quote window's total field shows; nothing for "N/A".
inline std::optional<qint32> ShownTotal(const QString& text) {
  QString digits = text;
  digits.remove(QLatin1Char('$')).remove(QLatin1Char(','));
  bool ok = false;
  const qint32 total = digits.toInt(&ok);
  if (!ok) {
    EXPECT_EQ(text, QStringLiteral("N/A"));
    return std::nullopt;
  }
  return total;
}
