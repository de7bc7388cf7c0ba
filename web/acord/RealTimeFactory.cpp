/*
 * Picks the rating class from the line-of-business code and returns it with its reader already set
 * up.
 */
#include "web/acord/RealTimeFactory.h"

#include "foundation/Exception.h"

std::unique_ptr<TRealTimeRate> TRealTimeFactory::CreateRealTimeRate(const QString& lobCode,
                                                                    const QString& companyCode) {
  std::unique_ptr<TRealTimeRate> rate;
  if (lobCode == QLatin1String("HOME"))
    rate.reset(new THomeRealTimeRate(lobCode, companyCode));
  else if (lobCode == QLatin1String("AUTOP"))
    rate.reset(new TAutoRealTimeRate(lobCode, companyCode));
  else
    throw Exception(QStringLiteral("Unknown LOB Code on TRealTime.AddMessageDetailAggregates"));
  // Initialise calls virtual methods that the subclass overrides, so it has to run on the finished
  // object and not from a base constructor. Until it has run, the object has neither a reader nor
  // a line aggregate.
  rate->Initialise();
  return rate;
}
