#pragma once
// The premium-detail window as opened: every amount lies whole inside it; every line shows
// a premium term of the quote (the data item it names is the term's), each term that
// changes the total has its line with its amount; and the lines add up, those above the
// standard premium to the standard premium and all the changing ones to the total. Nothing
// is added in from outside the window.
#include <gtest/gtest.h>

#include <QDialog>
#include <map>
#include <vector>

#include "WholeText.h"
#include "controls/CurrencyEdit.h"
#include "rating/QuoteDataItems.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronQuote.h"

inline void CheckPremiumDetail(QDialog& d, const TTessaronQuote& quote, const TPremiumAmounts& amounts) {
  struct Line {
    QString term;
    qint64 amount;
    int top;
  };
  std::vector<Line> lines;
  for (auto* amount : d.findChildren<TCurrencyEdit*>()) {
    const QRect inDialog(amount->mapTo(&d, QPoint(0, 0)), amount->size());
    EXPECT_TRUE(d.rect().contains(inDialog)) << amount->objectName().toStdString();
    EXPECT_LE(amount->fontMetrics().horizontalAdvance(amount->UnfocusedText()),
              whole_text::lineEditRoom(amount, amount->width()))
        << amount->objectName().toStdString();
    const int item = amount->objectName().mid(9).toInt();  // txtDetailN shows data item N
    const TQuoteDataItems::TEntry* entry = TQuoteDataItems::Find(item);
    ASSERT_NE(entry, nullptr) << amount->objectName().toStdString();
    lines.push_back({QString::fromLatin1(entry->Name), qint64(amount->Value()), inDialog.top()});
  }
  std::map<QString, TPremiumTerm> terms;
  for (const TPremiumTerm& term : quote.PremiumTerms()) terms[term.Name] = term;
  const auto lineOf = [&](const QString& name) -> const Line* {
    for (const Line& line : lines)
      if (line.term == name) return &line;
    return nullptr;
  };

  // Every line is a term of the quote; every term that changes the total has its line.
  for (const Line& line : lines) EXPECT_TRUE(terms.count(line.term)) << "a line that is no term: " << line.term.toStdString();
  for (const auto& [name, term] : terms) {
    if (term.Role != TTermRole::Addend) continue;
    const Line* line = lineOf(name);
    EXPECT_NE(line, nullptr) << "no line for " << name.toStdString() << " (" << term.Amount << ")";
    if (line) {
      EXPECT_EQ(line->amount, term.Amount) << name.toStdString();
    }
  }

  // The lines add up as the agent reads them.
  const Line* standard = lineOf(QStringLiteral("StandardPremium"));
  const Line* total = lineOf(QStringLiteral("TotalPremium"));
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(total, nullptr);
  qint64 aboveStandard = 0, all = 0;
  for (const Line& line : lines) {
    const auto term = terms.find(line.term);
    if (term == terms.end() || term->second.Role != TTermRole::Addend) continue;
    all += line.amount;
    if (line.top < standard->top) aboveStandard += line.amount;
  }
  EXPECT_EQ(aboveStandard, standard->amount) << "the lines above the standard premium";
  EXPECT_EQ(all, total->amount) << "every line";
  EXPECT_EQ(total->amount, amounts.TotalPremium);
}
