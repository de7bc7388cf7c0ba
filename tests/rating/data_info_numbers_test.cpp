/*
 * Gives TDataInfoNumbers a fresh TempFolder for each test or stored case and, where a number was
 * given, reads datainfo.ini back through platform::IniFile, so both the number handed out and the
 * one kept for later are checked. A stored value is written before the counter object is built and
 * the first number is asked for.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <set>

#include "FileBytes.h"
#include "QStringPrinter.h"
#include "TempFolder.h"
#include "platform/IniFile.h"
#include "rating/DataInfoNumbers.h"
#include "rating/QuoteStoreError.h"

namespace {

// The default -99 is a value no test expects, so a missing key fails the comparison.
int stored(const TempFolder& folder, const char* key) {
  return platform::IniFile(folder.path() + "datainfo.ini").ReadInteger("General", key, -99);
}

TEST(DataInfoNumbers, ANewFolderStartsAtOneAndEachKeyCountsOnItsOwn) {
  TempFolder folder;
  TDataInfoNumbers numbers(folder.path());
  EXPECT_EQ(numbers.NextQuoteID(), 1);
  EXPECT_EQ(numbers.NextQuoteID(), 2);
  EXPECT_EQ(numbers.NextCustomerID(), 1);
  EXPECT_EQ(stored(folder, "LastQuoteID"), 2);
  EXPECT_EQ(stored(folder, "LastCustID"), 1);
  EXPECT_TRUE(QFile::exists(folder.path() + "datainfo.lck"));
}

struct StoredCase {
  const char* name;
  const char* text;  // the value under LastQuoteID
  int next;
};

TEST(DataInfoNumbers, AStoredValueThatIsNotALastNumberStartsAgainPastTheNumbersInUse) {
  // With 1 to 5 in use, an unusable value leads to 6, the first free number, while 41 is believed
  // and gives 42.
  const StoredCase cases[] = {
      {"number", "41", 42},
      {"blank", "", 6},
      {"damaged", "4x1", 6},
      {"negative", "-7", 6},
      {"too large for a number", "99999999999", 6},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    writeText(folder.path() + "datainfo.ini", QStringLiteral("[General]\nLastQuoteID=%1\n").arg(c.text));
    TDataInfoNumbers numbers(folder.path());
    // Quotes 1 to 5 are in the tables.
    EXPECT_EQ(numbers.NextQuoteID([](int number) { return number <= 5; }), c.next);
    EXPECT_EQ(stored(folder, "LastQuoteID"), c.next);
  }
}

TEST(DataInfoNumbers, TheLargestNumberIsGivenOnceAndThenAnErrorNotANegativeNumber) {
  TempFolder folder;
  writeText(folder.path() + "datainfo.ini", "[General]\nLastCustID=2147483646\n");
  TDataInfoNumbers numbers(folder.path());
  EXPECT_EQ(numbers.NextCustomerID(), 2147483647);
  EXPECT_THROW(numbers.NextCustomerID(), EQuoteStoreError);
  EXPECT_EQ(stored(folder, "LastCustID"), 2147483647);
}

TEST(DataInfoNumbers, AFileThatCannotBeWrittenIsAnErrorAndNoNumberIsGiven) {
  TempFolder folder;
  // Nothing here creates the subfolder. Construction stands outside EXPECT_THROW, so the error has
  // to come from asking for a number.
  TDataInfoNumbers numbers(folder.path() + "missing/");
  EXPECT_THROW(numbers.NextQuoteID(), EQuoteStoreError);
}

}  // namespace
