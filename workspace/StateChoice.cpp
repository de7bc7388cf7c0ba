#include "workspace/StateChoice.h"

#include "foundation/CBTable.h"
#include "foundation/StateTable.h"
#include "platform/IniFile.h"

namespace {

int numberOrZero(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

int ActiveStateFromAbout(const QString& dataFolder) {
  const platform::IniFile about(dataFolder + QStringLiteral("About.ini"));
  return StateAbbrevToID(about.ReadString(QStringLiteral("Detail"), QStringLiteral("Active_State"), QString()));
}

std::vector<TStatePlan> StatePlansOf(TCBTable& planTable, int brokerId, bool allCompanies) {
  std::vector<TStatePlan> plans;
  for (planTable.First(); !planTable.Eof(); planTable.Next()) {
    if (!allCompanies && !planTable.GetBoolean(QStringLiteral("Active"))) continue;
    if (numberOrZero(planTable.GetString(QStringLiteral("Broker_ID"))) != brokerId) continue;
    plans.push_back({planTable.GetString(QStringLiteral("State_Name")).trimmed(),
                     numberOrZero(planTable.GetString(QStringLiteral("State_ID")))});
  }
  return plans;
}
