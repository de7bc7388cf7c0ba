#pragma once
// The arithmetic of the "Down Payment" and "Financing Options" windows.
#include <QtGlobal>

// A percent above 100 is 100.
int ClampDownPercent(int percent);

struct TDownPayment {
  qint64 Down = 0;
  qint64 Balance = 0;
};
// Down = the premium x percent x 0.01 (a 64-bit product) rounded half away; the balance
// is the rest.
TDownPayment DownPaymentOf(qint32 totalPremium, int percent);

struct TFinanceAmounts {
  double Down = 0;
  bool Raised = false;  // the down payment was below the minimum and became it
  double Cash = 0;      // down payment + surcharge
};
TFinanceAmounts FinanceAmountsOf(double down, double surcharge, double minimumDown);
