/*
 * Translates between state ids and two-letter abbreviations by scanning one constant table in
 * either direction, so a pair added there serves both lookups.
 */
#include "foundation/StateTable.h"

#include <array>
#include <utility>

namespace {
// The size is part of the type: adding a pair without raising 26 does not compile.
constexpr std::array<std::pair<int, const char*>, 26> kStateIds{{
    {1, "PA"},  {2, "SC"},  {3, "NC"},  {8, "SD"},  {9, "TN"},  {10, "MI"}, {11, "RI"}, {12, "AL"}, {13, "MA"},
    {14, "NY"}, {15, "NJ"}, {16, "FL"}, {17, "GA"}, {18, "MD"}, {19, "OK"}, {20, "LA"}, {21, "AR"}, {22, "VA"},
    {23, "KY"}, {24, "WI"}, {25, "DE"}, {26, "CT"}, {27, "TX"}, {28, "NH"}, {29, "KS"}, {30, "IN"},
}};
}  // namespace

int StateAbbrevToID(const QString& abbreviation) {
  const QString key = abbreviation.trimmed().toUpper();
  for (const auto& [id, abbrev] : kStateIds)
    if (key == QLatin1String(abbrev)) return id;
  return 0;
}

QString StateIDToAbbrev(int id) {
  for (const auto& [stateId, abbrev] : kStateIds)
    if (stateId == id) return QString::fromLatin1(abbrev);
  return {};
}
