#include <gtest/gtest.h>

#include <cstdlib>

#include "CBTestTables.h"
#include "TempFolder.h"

using namespace cbtest;

TEST(CBDatabaseExit, TablesOfTheSharedDatabaseStillOpenAtExitCloseCleanly) {
  // A fresh process, so that the shared database comes before the engine's first open.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder tmp;
  makeTable(tmp.path(), "CUST.DBF", customerFields());
  EXPECT_EXIT(
      {
        TCBDatabase& shared = TCBDatabase::GetDatabase();
        int id = 0;
        TCBTable& t = shared.AddTable("CUST.DBF", tmp.path(), id, true);
        addCustomer(t, "ADAMS", "A1");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
