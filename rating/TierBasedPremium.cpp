/*
 * Holds tier bounds as text and compares them as numbers. LoadFromTable fills the texts, FindTier
 * asks the tiers in list order through Matches, and Matches gets the parsed bounds from Bounds(),
 * which keeps them for the next lookup.
 */
#include "rating/TierBasedPremium.h"

#include "foundation/CBTable.h"

void TTierBasedPremium::LoadFromTable(TCBTable& table) {
  for (const QString& field : {QStringLiteral("From"), QStringLiteral("To")}) {
    if (!DateRange) {
      table.ReadNumber(field, false);
      continue;
    }
    TDateTime date = 0;
    if (!TryStrToDate(table.GetString(field).trimmed(), date)) table.RefuseValue(field, QStringLiteral("not a date"));
  }
  FromText = table.GetString(QStringLiteral("From")).trimmed();
  ToText = table.GetString(QStringLiteral("To")).trimmed();
  AsValue = table.GetBoolean(QStringLiteral("AsValue"));
  TierValue = table.GetDouble(QStringLiteral("Value"));
}

const TTierBasedPremium::TBounds& TTierBasedPremium::Bounds() const {
  // The kept bounds carry the texts they were parsed from, so changing FromText, ToText or
  // DateRange is noticed here without any reset call. Unreadable bounds are kept too, with Valid
  // false.
  if (bounds_ && bounds_->DateRange == DateRange && bounds_->FromText == FromText && bounds_->ToText == ToText)
    return *bounds_;
  TBounds bounds{FromText, ToText, DateRange, false, 0, 0};
  if (DateRange) {
    bounds.Valid = TryStrToDate(FromText, bounds.From) && TryStrToDate(ToText, bounds.To);
  } else {
    bool fromOk = false;
    bool toOk = false;
    bounds.From = FromText.toDouble(&fromOk);
    bounds.To = ToText.toDouble(&toOk);
    bounds.Valid = fromOk && toOk;
  }
  bounds_ = std::move(bounds);
  return *bounds_;
}

bool TTierBasedPremium::Matches(double amount, TDateTime date) const {
  const TBounds& bounds = Bounds();
  const double value = DateRange ? date : amount;
  return bounds.Valid && bounds.From <= value && value <= bounds.To;
}

const TTierBasedPremium* FindTier(const TTierList& list, double amount, TDateTime date) {
  // List order decides where tiers touch: with 0 to 1000 followed by 1000 to 2000, an amount of
  // 1000 gets the first.
  for (const auto& tier : list)
    if (tier && tier->Matches(amount, date)) return tier.get();
  return nullptr;
}
