#pragma once
// A row of PREMDISC: one band of a premium-discount schedule.
#include <QtGlobal>
#include <vector>

struct TPremiumDiscountItem {
  qint32 ID3 = 0;  // schedule number
  double Value1 = 0;
  double Value2 = 0;
  double Discount = 0;
};

// A plan's schedule bands in table order.
using TPremiumDiscountList = std::vector<TPremiumDiscountItem>;
