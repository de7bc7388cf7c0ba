/*
 * Makes file writes fail on purpose and checks that the table layer raises ECBDBError, keeps the
 * stored records and works again afterwards. Each test starts from a fresh two-record table, turns
 * the failure on just before the call under test, and turns it off before looking at what is left.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CBTestTables.h"
#include "TempFolder.h"
#include "platform/XBaseTesting.h"

using namespace cbtest;

class CBTableFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    makeTable(tmp.path(), "CUST.DBF", customerFields(), customerTags());
    int id = 0;
    t = &db->AddTable("CUST.DBF", tmp.path(), id, true);
    addCustomer(*t, "ADAMS", "A1", 1);
    addCustomer(*t, "BAKER", "B2", 2);
    t->First();
  }
  // The switch is not part of the fixture, so a test that ends early, or never turns it off
  // itself, would leave writes failing for the next one.
  void TearDown() override { xbase::testing::StopFailingWrites(); }

  TempFolder tmp;
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
  TCBTable* t = nullptr;
};

// Whatever the write, a failure to save reaches the caller as ECBDBError.
TEST_F(CBTableFaults, AFailedWriteIsNeverReportedAsSuccess) {
  struct Case { const char* what; std::function<void()> before; std::function<void()> failing; } cases[] = {
      {"append", [] {}, [&] { t->Append(); }},
      {"flush of a changed record", [&] { t->PutString("NAME", "CHANGED"); }, [&] { t->Flush(); }},
      {"delete and flush", [] {}, [&] { t->Delete(); t->Flush(); }},
      {"recall and flush", [&] { t->Delete(); t->Flush(); }, [&] { t->Recall(); t->Flush(); }},
      {"moving on from a changed record", [&] { t->PutString("NAME", "CHANGED"); }, [&] { t->Next(); }},
      {"going to the top from a changed record", [&] { t->PutString("NAME", "CHANGED"); }, [&] { t->First(); }},
      {"closing a changed record", [&] { t->PutString("NAME", "CHANGED"); }, [&] { t->Close(); }},
      {"pack", [&] { t->Delete(); t->Flush(); }, [&] { t->Pack(); }},
      {"zap", [] {}, [&] { t->Zap(); }},
      {"index", [] {}, [&] { t->CreateIndex(customerTags()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    t->Open();
    t->First();
    c.before();
    // Set only after before() has run, since some preparations write too: the recall case must
    // first get its deletion saved.
    xbase::testing::FailWritesAfter(0);
    EXPECT_THROW(c.failing(), ECBDBError);
    xbase::testing::StopFailingWrites();
    // All cases share one db, so a mode left changed by a failed call would carry into the next
    // case.
    EXPECT_EQ(db->GetAccessMode(), 0);
    // The table is usable again once writing works.
    t->Open();
    t->First();
    EXPECT_FALSE(t->Eof());
  }
}

TEST_F(CBTableFaults, AFailedAppendLeavesTheCurrentRecordAlone) {
  ASSERT_TRUE(t->Seek("BAKER     ", "NAME_TAG"));
  xbase::testing::FailWritesAfter(0);
  EXPECT_THROW(t->Append(), ECBDBError);
  xbase::testing::StopFailingWrites();
  // Reopening makes the checks below rest on the file rather than on the record in memory; a
  // half-made append would count as a third record.
  t->Close();
  t->Open();
  EXPECT_EQ(t->RecordCount(), 2);
  ASSERT_TRUE(t->Seek("BAKER     ", "NAME_TAG"));
  EXPECT_EQ(t->GetInteger("NUM"), 2);
}

TEST_F(CBTableFaults, TheMessageNamesTheTableAndTheCode) {
  t->PutString("NAME", "CHANGED");
  xbase::testing::FailWritesAfter(0);
  try {
    t->Flush();
    FAIL();
  } catch (const ECBDBError& e) {
    EXPECT_TRUE(e.Message().startsWith("Error saving table " + tmp.path() + "CUST.DBF")) << e.Message().toStdString();
    // Only the minus sign is checked, so any negative code passes.
    EXPECT_TRUE(e.Message().contains("\r\n\r\nDbxKit Error Code = -")) << e.Message().toStdString();
  }
}
