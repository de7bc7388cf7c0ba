#include "rating/TierBasedPremium.h"

#include "foundation/CBTable.h"

void TTierBasedPremium::LoadFromTable(TCBTable& table) {
  FromText = table.GetString(QStringLiteral("From")).trimmed();
  ToText = table.GetString(QStringLiteral("To")).trimmed();
  AsValue = table.GetBoolean(QStringLiteral("AsValue"));
  TierValue = table.GetDouble(QStringLiteral("Value"));
}

bool TTierBasedPremium::Matches(double amount, TDateTime date) const {
  if (DateRange) {
    TDateTime from = 0;
    TDateTime to = 0;
    if (!TryStrToDate(FromText, from) || !TryStrToDate(ToText, to)) return false;
    return from <= date && date <= to;
  }
  bool fromOk = false;
  bool toOk = false;
  const double from = FromText.toDouble(&fromOk);
  const double to = ToText.toDouble(&toOk);
  return fromOk && toOk && from <= amount && amount <= to;
}

const TTierBasedPremium* FindTier(const TTierList& list, double amount, TDateTime date) {
  for (const auto& tier : list)
    if (tier && tier->Matches(amount, date)) return tier.get();
  return nullptr;
}
