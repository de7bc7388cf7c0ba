#pragma once
// One numbered payroll entry of a multi-entry class.
#include <QtGlobal>

struct TTessaronPayrollItem {
  qint32 Payroll = 0;
  qint32 Premium = 0;  // entries are not rated one by one
  qint32 Index = 0;    // 1-based
};
