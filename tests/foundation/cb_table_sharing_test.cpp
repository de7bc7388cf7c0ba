#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "CBTestTables.h"
#include "TempFolder.h"
#include "platform/XBaseConnection.h"

using namespace cbtest;

namespace {

// Another copy of the program: a child process that holds one table open (shared, or
// exclusively) until told to let go.
class OtherCopy {
 public:
  OtherCopy(const QString& folder, const QString& file, bool exclusive) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      char ok = 'n';
      try {
        auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
        if (exclusive) db->SetAccessMode(1);
        int id = 0;
        db->AddTable(file, folder, id, true);
        ok = 'y';
        (void)!write(ready[1], &ok, 1);
        char c;
        (void)!read(release[0], &c, 1);  // returns when the parent closes its end
      } catch (...) {
        (void)!write(ready[1], &ok, 1);
      }
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    releaseFd_ = release[1];
    char c = 'n';
    holding_ = read(ready[0], &c, 1) == 1 && c == 'y';
    close(ready[0]);
  }
  ~OtherCopy() { letGo(); }
  bool holding() const { return holding_; }
  void letGo() {
    if (releaseFd_ >= 0) close(releaseFd_);
    releaseFd_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int releaseFd_ = -1;
  bool holding_ = false;
};

class CBTableSharing : public ::testing::Test {
 protected:
  void SetUp() override {
    makeTable(tmp.path(), "CUST.DBF", customerFields(), customerTags());
    makeTable(tmp.path(), "OTHER.DBF", customerFields(), customerTags());
    // Filled before any handle of this process is open, so that the child starts clean.
    auto filler = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    for (const char* file : {"CUST.DBF", "OTHER.DBF"}) {
      TCBTable& t = filler->AddTable(file, tmp.path(), id, true);
      addCustomer(t, "ADAMS", "A1", 1);
      addCustomer(t, "BAKER", "B2", 2);
      t.First();
      t.Delete();
      t.Flush();
    }
  }
  TempFolder tmp;
};

}  // namespace

TEST_F(CBTableSharing, PackUnderAnotherCopyRaisesAndPutsEverythingBack) {
  OtherCopy other(tmp.path(), "CUST.DBF", false);
  ASSERT_TRUE(other.holding());
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true);
  EXPECT_THROW(t.Pack(), ECBDBError);
  EXPECT_EQ(db->GetAccessMode(), 0);
  EXPECT_TRUE(t.IsOpen());
  EXPECT_EQ(t.RecordCount(), 2);  // nothing packed under the other copy
  EXPECT_TRUE(t.Seek("BAKER", "NAME_TAG"));

  other.letGo();
  t.Pack();
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(CBTableSharing, CreateIndexUnderAnotherCopyLeavesTheIndexAndTheConnection) {
  OtherCopy other(tmp.path(), "CUST.DBF", false);
  ASSERT_TRUE(other.holding());
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true);
  EXPECT_THROW(t.Reindex(), ECBDBError);
  EXPECT_EQ(db->GetAccessMode(), 0);
  EXPECT_EQ(db->Handle().autoOpen(1), 1);
  EXPECT_TRUE(t.IsOpen());
  EXPECT_TRUE(t.Seek("BAKER", "NAME_TAG"));  // the index is still there
}

TEST_F(CBTableSharing, OpeningATableAnotherCopyHoldsExclusivelyFails) {
  OtherCopy other(tmp.path(), "CUST.DBF", true);
  ASSERT_TRUE(other.holding());
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  try {
    db->AddTable("CUST.DBF", tmp.path(), id, true);
    FAIL();
  } catch (const ECBDBError& e) {
    EXPECT_TRUE(e.Message().startsWith("Error opening table " + tmp.path() + "CUST.DBF - error code: -"));
  }
}

TEST_F(CBTableSharing, PackAllPacksWhatItMayAndNamesWhatAnotherCopyHolds) {
  OtherCopy other(tmp.path(), "OTHER.DBF", false);
  ASSERT_TRUE(other.holding());
  makeTable(tmp.path(), "GONE.DBF", customerFields());
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& cust = db->AddTable("CUST.DBF", tmp.path(), id, true);
  TCBTable& held = db->AddTable("OTHER.DBF", tmp.path(), id, false);
  TCBTable& gone = db->AddTable("GONE.DBF", tmp.path(), id, false);
  QFile::remove(tmp.file("GONE.DBF"));

  const QStringList notPacked = db->PackAll();
  EXPECT_EQ(notPacked, QStringList({tmp.path() + "OTHER.DBF"}));
  EXPECT_TRUE(cust.IsOpen());
  EXPECT_FALSE(held.IsOpen());  // closed before, closed after
  EXPECT_FALSE(gone.IsOpen());
  EXPECT_EQ(db->GetAccessMode(), 0);
  EXPECT_EQ(cust.RecordCount(), 1);
  EXPECT_TRUE(cust.Seek("BAKER", "NAME_TAG"));
  held.Open();
  EXPECT_EQ(held.RecordCount(), 2);
}

TEST_F(CBTableSharing, ThisProgramsOwnHandlesDoNotCountAsOtherUsers) {
  auto rates = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& mine = rates->AddTable("CUST.DBF", tmp.path(), id, true);
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true);
  EXPECT_TRUE(db->PackAll().isEmpty());
  EXPECT_EQ(t.RecordCount(), 1);
  t.Pack();
  EXPECT_EQ(mine.RecordCount(), 1);  // the other handle sees the packed table
  EXPECT_TRUE(mine.Seek("BAKER", "NAME_TAG"));
}
