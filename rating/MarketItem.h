#pragma once
#include <QString>

// One entry of a quote header's market details.
struct TMarketItem {
  int ID = 0;
  QString Text;
};
