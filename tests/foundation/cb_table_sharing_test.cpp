#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>

#include "CBTestTables.h"
#include "OtherProcess.h"
#include "TempFolder.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseFileLock.h"

using namespace cbtest;

namespace {

// Another copy of the program: a child process that holds one table open (shared, or
// exclusively) until told to let go.
class OtherCopy : public OtherProcess {
 public:
  OtherCopy(const QString& folder, const QString& file, bool exclusive)
      : OtherProcess([folder, file, exclusive] {
          // Left open on purpose: the child holds the table until it exits.
          TCBDatabase* db = TCBDatabase::CreateDatabase<TCBDatabase>().release();
          if (exclusive) db->SetAccessMode(1);
          int id = 0;
          db->AddTable(file, folder, id, true);
          return true;
        }) {}
};

// Another copy in the middle of a change that outlasts every lock attempt: the table has
// grown and the copy holds its update lock.
class ChangingCopy : public OtherProcess {
 public:
  explicit ChangingCopy(const QString& table)
      : OtherProcess([table] {
          const int fd = ::open(QFile::encodeName(table).constData(), O_RDWR);
          const char endOfFile = 0x1A;
          return fd >= 0 && ::pwrite(fd, &endOfFile, 1, ::lseek(fd, 0, SEEK_END)) == 1 &&
                 xbase::detail::lockRange(fd, xbase::detail::LockKind::Write, xbase::detail::kUpdateRegion, 1, 1) ==
                     0;
        }) {}
};

}  // namespace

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

TEST_F(CBTableSharing, PackUnderAnotherCopyRaisesAndPutsEverythingBack) {
  OtherCopy other(tmp.path(), "CUST.DBF", false);
  ASSERT_TRUE(other.Holding());
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true);
  EXPECT_THROW(t.Pack(), ECBDBError);
  EXPECT_EQ(db->GetAccessMode(), 0);
  EXPECT_TRUE(t.IsOpen());
  EXPECT_EQ(t.RecordCount(), 2);  // nothing packed under the other copy
  EXPECT_TRUE(t.Seek("BAKER", "NAME_TAG"));

  other.LetGo();
  t.Pack();
  EXPECT_EQ(t.RecordCount(), 1);
}

TEST_F(CBTableSharing, CreateIndexUnderAnotherCopyLeavesTheIndexAndTheConnection) {
  OtherCopy other(tmp.path(), "CUST.DBF", false);
  ASSERT_TRUE(other.Holding());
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
  ASSERT_TRUE(other.Holding());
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
  ASSERT_TRUE(other.Holding());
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

// A move the engine could not make for another copy's lock is a failure, not a result.
TEST_F(CBTableSharing, AMoveBlockedByAnotherCopysLockRaises) {
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  // (Two attempts: the lock of a change is waited for a fifth of a second, not half a minute.)
  db->Handle().setLockAttempts(2);
  int id = 0;
  TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true);
  {
    ChangingCopy other(tmp.file("CUST.DBF"));
    ASSERT_TRUE(other.Holding());
    try {
      t.First();
      FAIL() << "moved under another copy's lock";
    } catch (const ECBDBError& e) {
      EXPECT_TRUE(e.Message().contains("locked by another copy of the program")) << e.Message().toStdString();
    }
  }
  EXPECT_EQ(names(t), QStringList({"ADAMS", "BAKER"}));
}

// A file registered twice is packed once, and one that passOver names not at all.
TEST_F(CBTableSharing, PackAllPacksEachFileOnce) {
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& first = db->AddTable("CUST.DBF", tmp.path(), id, true);
  db->AddTable("CUST.DBF", tmp.path(), id, false);
  db->AddTable("OTHER.DBF", tmp.path(), id, false);
  QStringList packed;
  EXPECT_TRUE(db->PackAll({tmp.path() + "OTHER.DBF"}, &packed).isEmpty());
  EXPECT_EQ(packed, QStringList({tmp.path() + "CUST.DBF"}));
  EXPECT_EQ(first.RecordCount(), 1);
  EXPECT_TRUE(first.Seek("BAKER", "NAME_TAG"));
}
