#pragma once
// The premium-detail window as opened: every amount lies whole inside it, and below the
// standard premium its lines add up to the total: the medical deductible, ARAP, premium
// discount, expense constant, assessment, terrorism and fee lines (less the terms no data
// item shows: loss management, the New Jersey PPAP adjustment and uninsured employers
// fund).
#include <gtest/gtest.h>

#include <QDialog>

#include "WholeText.h"
#include "controls/CurrencyEdit.h"
#include "rating/StateQuoteFactory.h"
#include "rating/TessaronQuote.h"

inline void CheckPremiumDetail(QDialog& d, const TTessaronQuote& quote, const TPremiumAmounts& amounts) {
  qint64 sum = 0;
  int lines = 0;
  for (auto* amount : d.findChildren<TCurrencyEdit*>()) {
    const QRect inDialog(amount->mapTo(&d, QPoint(0, 0)), amount->size());
    EXPECT_TRUE(d.rect().contains(inDialog)) << amount->objectName().toStdString();
    EXPECT_LE(amount->fontMetrics().horizontalAdvance(amount->UnfocusedText()),
              whole_text::lineEditRoom(amount, amount->width()))
        << amount->objectName().toStdString();
    const int item = amount->objectName().mid(9).toInt();  // txtDetailN shows data item N
    if (item == 5 || item == 11 || item == 12 || item == 13 || item == 14 || item == 15 || item == 59 || item >= 130) {
      sum += qint64(amount->Value());
      ++lines;
    }
  }
  EXPECT_GE(lines, 5);
  qint64 missing = 0;
  for (const TPremiumTerm& term : PremiumTermsOf(quote))
    if (QStringList{"LossManagement", "PPAPAdjustment", "UninsuredEmployersFund"}.contains(term.Name))
      missing += term.Amount;
  EXPECT_EQ(sum + missing, amounts.TotalPremium);
  EXPECT_NE(amounts.Assessment + amounts.TerrorismForeign, 0);
}
