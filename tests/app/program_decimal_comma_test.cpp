// The program started as main starts it under a decimal-comma C locale (a Qt
// application's on a German desktop): it starts, rates an experience modification typed
// as "0.90", shows the program's own US formats, and saves and reopens the quote, each
// as under the "C" locale.
#include <gtest/gtest.h>

#include "DecimalCommaLocale.h"
#include "QStringPrinter.h"
#include "RunningProgram.h"
#include "rating/InputControl.h"
#include "rating/QuoteInputs.h"

namespace {

using ProgramDecimalComma = RunningProgram;

TEST_F(ProgramDecimalComma, StartsRatesSavesAndReopensAsUnderTheCLocale) {
  // The quote window's texts once the classes are on and the modification typed.
  const auto rate = [this] {
    TfrmTessaronDetail& w = quoteWithClasses();
    TInputControl* expMod = w.Quote()->Inputs().ControlByName(QStringLiteral("txtExpMod"));
    if (!expMod || !expMod->Commit(QStringLiteral("0.90"))) return QStringList{QStringLiteral("0.90 not taken")};
    w.ShowPremium();
    return QStringList{w.txtTotalPremium->text(), expMod->Text()};
  };
  start();
  const QStringList underC = rate();
  ASSERT_EQ(underC.size(), 2);
  EXPECT_TRUE(underC[0].startsWith(QLatin1Char('$')) && underC[0].contains(QLatin1Char(','))) << underC[0].toStdString();
  stop();

  decimal_comma::InDecimalCommaLocale comma;
  ASSERT_EQ(comma.problem(), "");
  start();
  EXPECT_EQ(rate(), underC);
  TfrmTessaronDetail& w = *window().ActiveQuoteWindow();
  window().mnuSaveQuote->trigger();
  const qint32 saved = w.Quote()->QuoteID();
  ASSERT_GT(saved, 0);
  closeQuoteWindows();
  TfrmTessaronDetail* reopened = openStoredQuote(saved);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->txtTotalPremium->text(), underC[0]);
  EXPECT_TRUE(interaction->texts().isEmpty()) << interaction->texts().join(QLatin1Char('|')).toStdString();
}

}  // namespace
