/*
 * Supplies a new quote's state, either from a setting translated to a state id or as a list of
 * plans.
 */
#include "workspace/StateChoice.h"

#include "foundation/CBTable.h"
#include "foundation/StateTable.h"
#include "platform/IniFile.h"

int ActiveStateFromAbout(const QString& dataFolder) {
  // Joined without a separator, so dataFolder must end with one.
  const platform::IniFile about(dataFolder + QStringLiteral("About.ini"));
  return StateAbbrevToID(about.ReadString(QStringLiteral("Detail"), QStringLiteral("Active_State"), QString()));
}

std::vector<TStatePlan> StatePlansOf(TCBTable& planTable, int brokerId, bool allCompanies) {
  std::vector<TStatePlan> plans;
  // Moves the table's own cursor and leaves it at the end.
  for (planTable.First(); !planTable.Eof(); planTable.Next()) {
    // Tested before the numbers are read, so a bad Broker_ID in a skipped inactive row raises
    // nothing.
    if (!allCompanies && !planTable.GetBoolean(QStringLiteral("Active"))) continue;
    if (planTable.ReadWhole(QStringLiteral("Broker_ID"), false) != brokerId) continue;
    plans.push_back({planTable.GetString(QStringLiteral("State_Name")).trimmed(),
                     planTable.ReadWhole(QStringLiteral("State_ID"), false)});
  }
  return plans;
}
