#include "rating/TierBasedPremium.h"

#include "foundation/CBTable.h"

void TTierBasedPremium::LoadFromTable(TCBTable& table) {
  FromText = table.GetString(QStringLiteral("From")).trimmed();
  ToText = table.GetString(QStringLiteral("To")).trimmed();
  AsValue = table.GetBoolean(QStringLiteral("AsValue"));
  TierValue = table.GetDouble(QStringLiteral("Value"));
}
