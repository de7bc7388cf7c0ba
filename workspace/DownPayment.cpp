/*
 * Splits a premium into down payment and balance, and raises a down payment to its minimum before
 * adding the surcharge.
 */
#include "workspace/DownPayment.h"

#include "foundation/Rounding.h"

int ClampDownPercent(int percent) { return percent > 100 ? 100 : percent; }

TDownPayment DownPaymentOf(qint32 totalPremium, int percent) {
  const qint64 product = qint64(totalPremium) * percent;
  const qint64 down = RoundHalfAway64(double(product) * 0.01);
  // The balance is the remainder, so both add up: 1001 at 25 percent gives 250 and 751.
  return {down, qint64(totalPremium) - down};
}

TFinanceAmounts FinanceAmountsOf(double down, double surcharge, double minimumDown) {
  TFinanceAmounts amounts;
  amounts.Raised = minimumDown > down;
  amounts.Down = amounts.Raised ? minimumDown : down;
  amounts.Cash = amounts.Down + surcharge;
  return amounts;
}
