/*
 * Answers lookups from two constant arrays, one searched by name and the other read by position.
 * Neither lookup reports an error: an unknown key gives a fixed filler text, so callers have to
 * recognise that text if they need to tell a miss from a hit.
 */
#include "foundation/LookupTables.h"

#include <iterator>

namespace {
struct State {
  const char* name;
  const char* code;
};

const State kLookupStates[] = {
    {"Alabama", "AL"},        {"Alaska", "AK"},         {"Arizona", "AZ"},
    {"Arkansas", "AR"},       {"California", "CA"},     {"Colorado", "CO"},
    {"Connecticut", "CT"},    {"Delaware", "DE"},       {"District of Columbia", "DC"},
    {"Florida", "FL"},        {"Georgia", "GA"},        {"Hawaii", "HI"},
    {"Idaho", "ID"},          {"Illinois", "IL"},       {"Indiana", "IN"},
    {"Iowa", "IA"},           {"Kansas", "KS"},         {"Kentucky", "KY"},
    {"Louisiana", "LA"},      {"Maine", "ME"},          {"Maryland", "MD"},
    {"Massachusetts", "MA"},  {"Michigan", "MI"},       {"Minnesota", "MN"},
    {"Mississippi", "MS"},    {"Missouri", "MO"},       {"Montana", "MT"},
    {"Nebraska", "NE"},       {"Nevada", "NV"},         {"New Hampshire", "NH"},
    {"New Jersey", "NJ"},     {"New Mexico", "NM"},     {"New York", "NY"},
    {"North Carolina", "NC"}, {"North Dakota", "ND"},   {"Ohio", "OH"},
    {"Oklahoma", "OK"},       {"Oregon", "OR"},         {"Pennsylvania", "PA"},
    {"Rhode Island", "RI"},   {"South Carolina", "SC"}, {"South Dakota", "SD"},
    {"Tennessee", "TN"},      {"Texas", "TX"},          {"Utah", "UT"},
    {"Vermont", "VT"},        {"Virginia", "VA"},       {"Washington", "WA"},
    {"West Virginia", "WV"},  {"Wisconsin", "WI"},      {"Wyoming", "WY"},
};
// Stops the build when a row is lost or added by mistake: 50 states and the District of Columbia
// make 51.
static_assert(std::size(kLookupStates) == 51);

// The position in this array is the index callers pass, so 2 gives "Personal Auto". Inserting or
// reordering names would change the meaning of the indexes behind them.
const char* const kLobNames[] = {"Homeowners",    "Workers Compensation", "Personal Auto", "Businessowners",
                                 "Dwelling Fire", "Artisans",             "VB MA Auto",    "MA Auto",
                                 "None",          "Commercial Umbrella",  "Umbrella"};
}  // namespace

QString StateNameToCode(const QString& name) {
  // The whole name must match and nothing is trimmed: "texas" gives "TX", but "Texas " with a
  // blank behind it does not match.
  for (const State& state : kLookupStates)
    if (name.compare(QLatin1String(state.name), Qt::CaseInsensitive) == 0) return QLatin1String(state.code);
  return QStringLiteral("  ");
}

QString LobName(int index) {
  // The upper bound follows the array's size, so a name added at the end becomes reachable without
  // a change here.
  if (index < 0 || index >= int(std::size(kLobNames))) return QStringLiteral("Unknown");
  return QLatin1String(kLobNames[index]);
}
