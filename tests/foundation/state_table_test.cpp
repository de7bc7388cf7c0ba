/*
 * Checks the lookups between state ids and two-letter abbreviations against one table of rows,
 * read in both directions, and then what each lookup returns when nothing matches.
 */
#include <gtest/gtest.h>

#include "QStringPrinter.h"
#include "foundation/StateTable.h"

namespace {
// The ids are not continuous: 4 to 7 have no state, and the last test relies on that gap.
const std::pair<int, const char*> kRows[] = {
    {1, "PA"},  {2, "SC"},  {3, "NC"},  {8, "SD"},  {9, "TN"},  {10, "MI"}, {11, "RI"}, {12, "AL"}, {13, "MA"},
    {14, "NY"}, {15, "NJ"}, {16, "FL"}, {17, "GA"}, {18, "MD"}, {19, "OK"}, {20, "LA"}, {21, "AR"}, {22, "VA"},
    {23, "KY"}, {24, "WI"}, {25, "DE"}, {26, "CT"}, {27, "TX"}, {28, "NH"}, {29, "KS"}, {30, "IN"},
};
}  // namespace

TEST(StateTable, EveryRowBothWays) {
  for (const auto& [id, abbrev] : kRows) {
    EXPECT_EQ(StateAbbrevToID(QString::fromLatin1(abbrev)), id) << abbrev;
    EXPECT_EQ(StateIDToAbbrev(id), QString::fromLatin1(abbrev)) << id;
  }
}

TEST(StateTable, AbbreviationsAreTrimmedAndUpperCased) {
  EXPECT_EQ(StateAbbrevToID(" ma "), 13);
  EXPECT_EQ(StateAbbrevToID("nJ"), 15);
  // Only outer blanks are dropped and the whole text must match, so neither "M A" nor "MAS" passes
  // for MA; 0 stands for not found.
  for (const char* unknown : {"", "  ", "XX", "M A", "MAS"}) EXPECT_EQ(StateAbbrevToID(unknown), 0) << unknown;
}

TEST(StateTable, IdsThatNameNoStateGiveEmptyText) {
  for (int id : {0, 4, 5, 6, 7, 31, -1}) EXPECT_EQ(StateIDToAbbrev(id), QString()) << id;
}
