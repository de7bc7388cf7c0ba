#pragma once
// Makes the real-time rating object of a line of business, ready to read.
#include <QString>
#include <memory>

#include "web/acord/RealTimeRate.h"

class TRealTimeFactory {
 public:
  // "HOME" or "AUTOP" exactly; any other code raises Exception "Unknown LOB Code on
  // TRealTime.AddMessageDetailAggregates".
  static std::unique_ptr<TRealTimeRate> CreateRealTimeRate(const QString& lobCode, const QString& companyCode);
};
