#pragma once
// A row of finitems: a value for amounts from Min to Max (both included).
struct TFinanceItem {
  double Min = 0;
  double Max = 0;
  double Value = 0;
};
