/*
 * Turns a quote's rating into display texts and a starting percent. The amounts and the down
 * payment are read only after CalculatePremium has succeeded.
 */
#include "workspace/PremiumDisplay.h"

#include <QtGlobal>

#include "foundation/Exception.h"
#include "foundation/MessageBoxes.h"
#include "foundation/MoneyFormat.h"
#include "foundation/Rounding.h"
#include "rating/TessaronQuote.h"

TPremiumTexts RatePremiumTexts(TTessaronQuote& quote) {
  TPremiumTexts texts;
  try {
    if (!quote.CalculatePremium() || quote.Amounts().TotalPremium == 0) return texts;
    // Filled apart from texts, so an exception after Total is set still returns "N/A" in both
    // fields.
    TPremiumTexts shown;
    shown.Total = FormatDollars(quote.Amounts().TotalPremium);
    if (quote.IsPaidInFull()) {
      shown.DownPay = quote.GetDownPaymentText();
    } else {
      // The down-payment text is parsed as a whole number: "3704" at 30 percent gives "$3,704
      // (30%)".
      shown.DownPay = FormatDollars(quote.GetDownPaymentText().trimmed().toLongLong()) + QStringLiteral("  (") +
                      QString::number(quote.GetDownPaymentPercent(), 'f', 0) + QStringLiteral("%)");
    }
    return shown;
  } catch (const Exception& e) {
    ShowInformation(e.Message());
  } catch (const std::exception& e) {
    ShowInformation(QString::fromLocal8Bit(e.what()));
  }
  return texts;
}

int DownPayDialogPercent(const TTessaronQuote& quote) {
  const double percent = quote.IsPaidInFull() ? quote.PlanProfile().Down : quote.GetDownPaymentPercent();
  try {
    // The inner bound comes before rounding and the conversion to int, so an extreme percent
    // cannot overflow; 130.0 becomes 100.
    return qBound(0, int(RoundHalfAway(qBound(0.0, percent, 100.0))), 100);
  } catch (const Exception&) {
    return 0;
  }
}
