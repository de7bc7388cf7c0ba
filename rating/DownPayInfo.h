#pragma once
// A row of the down-payment schedule (WCDOWN): the terms for premiums from Low to High.
#include <QtGlobal>

struct TDownPayInfo {
  qint32 PlanKey = 0;
  qint32 StateKey = 0;
  double Percent = 0;
  qint32 Installs = 0;
  qint32 InstIntrvl = 0;  // installments per year
  double InstFee = 0;
  double Low = 0;
  double High = 0;
};
