/*
 * Checks two lookups against known pairs: a state name to its two-letter code, whatever the letter
 * case, and a number from 0 to 10 to a display name. Unknown input is no error: the first gives
 * two spaces, the second "Unknown".
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "foundation/LookupTables.h"

TEST(LookupTables, StateNameToCode) {
  // Names match whole and untrimmed, so the prefix "New" and " Texas" with its leading space both
  // miss.
  struct Case { const char* name; const char* code; } cases[] = {
      {"new jersey", "NJ"}, {"Puerto Rico", "  "}, {"ALABAMA", "AL"}, {"Wyoming", "WY"}, {"District of Columbia", "DC"},
      {"Massachusetts", "MA"}, {"", "  "}, {"New", "  "}, {" Texas", "  "},
  };
  for (const auto& c : cases) EXPECT_EQ(StateNameToCode(c.name), c.code) << c.name;
}

TEST(LookupTables, LobName) {
  const char* names[] = {"Homeowners",    "Workers Compensation", "Personal Auto", "Businessowners",
                         "Dwelling Fire", "Artisans",             "VB MA Auto",    "MA Auto",
                         "None",          "Commercial Umbrella",  "Umbrella"};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(LobName(i), names[i]) << i;
  EXPECT_EQ(LobName(-1), "Unknown");
  EXPECT_EQ(LobName(11), "Unknown");
}
