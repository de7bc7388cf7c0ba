/*
 * Tests how TCBDatabase registers tables, hands out their ids, opens and closes them, and copies
 * their files. The fixture writes two small tables into a temporary folder and creates a database
 * that knows neither, so each test registers what it needs through AddTable and gets an id back.
 * FindTable leads from that id to a holder owned by the database. Failures are checked for their
 * message and also for the state they leave behind.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CBTestTables.h"
#include "TempFolder.h"
#include "foundation/TableHolder.h"
#include "platform/XBaseConnection.h"

using namespace cbtest;

class CBDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // ONE gets tags and therefore an index file, ONE.MDX, while TWO has none; the copying test
    // depends on that difference.
    makeTable(tmp.path(), "ONE.DBF", customerFields(), customerTags());
    makeTable(tmp.path(), "TWO.DBF", customerFields());
  }
  TempFolder tmp;
  // Declared after the folder and so destroyed before it, which lets the database close its tables
  // while their files still exist.
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
};

namespace {

// Registers its own table in the hook that runs during creation, and records whether the database
// already counted as initialised then.
class RegisteringDatabase : public TCBDatabase {
 public:
  explicit RegisteringDatabase(QString folder) : folder_(std::move(folder)) {}
  TCBTable* One = nullptr;
  bool InitialisedWhenRegistering = false;

 protected:
  void RegisterTables() override {
    InitialisedWhenRegistering = Initialised();
    int id = 0;
    // The database owns the table; One merely points at it and is valid only as long as the
    // registration.
    One = &AddTable("ONE.DBF", folder_, id, true);
  }

 private:
  QString folder_;
};

}  // namespace

TEST_F(CBDatabaseTest, RegistrationIdsOnlyGrow) {
  EXPECT_TRUE(db->Initialised());
  EXPECT_EQ(db->TableCounter(), 0);
  int first = 0, second = 0, third = 0;
  TCBTable& one = db->AddTable("ONE.DBF", tmp.path(), first, false);
  db->AddTable("TWO.DBF", tmp.path(), second, true);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(one.TableId, 1);
  EXPECT_FALSE(one.IsOpen());
  EXPECT_EQ(one.Path, tmp.path());
  EXPECT_EQ(one.FileName, "ONE.DBF");

  db->RemoveTable(first);
  TTableHolder* holder = nullptr;
  EXPECT_FALSE(db->FindTable(first, holder));
  // Id 1 was given up by RemoveTable but isn't handed out again: the next registration gets 3, so
  // a stale id can never reach a different table.
  db->AddTable("one.dbf", tmp.path(), third, false);  // names are matched ignoring case
  EXPECT_EQ(third, 3);
  ASSERT_TRUE(db->FindTable(third, holder));
  EXPECT_EQ(&holder->Database(), db.get());
  EXPECT_EQ(holder->Table().TableId, 3);
  db->RemoveTable(99);  // unknown: nothing
  EXPECT_EQ(db->TableCount(), 2);
}

TEST_F(CBDatabaseTest, AMissingTableIsRefusedWithoutUsingAnId) {
  int id = -1;
  try {
    db->AddTable("NONE.DBF", tmp.path(), id, true);
    FAIL();
  } catch (const ECBDBError& e) {
    EXPECT_EQ(e.Message(), "Cannot add table to database that does not exist\r\nTable, " + tmp.path() +
                               "NONE.DBF, not found.");
  }
  // The file is looked for before an id is taken. The counter is still 0 after the refusal, so the
  // next table gets 1.
  EXPECT_EQ(db->TableCounter(), 0);
  EXPECT_EQ(db->TableCount(), 0);
  db->AddTable("ONE.DBF", tmp.path(), id, false);
  EXPECT_EQ(id, 1);
}

TEST_F(CBDatabaseTest, AFileThatIsNotATableStaysRegisteredAndClosed) {
  // The second folder's name holds what the message's pattern would take for a place holder.
  for (const QString& folder : {tmp.path(), tmp.path() + "100%1 files/"}) {
    SCOPED_TRACE(folder.toStdString());
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile junk(folder + "JUNK.DBF");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no table at all, nothing like one");
    junk.close();
    int id = 0;
    try {
      db->AddTable("JUNK.DBF", folder, id, true);
      FAIL();
    } catch (const ECBDBError& e) {
      // The engine's reason follows.
      EXPECT_TRUE(e.Message().startsWith("Error opening table " + folder + "JUNK.DBF - error code: " +
                                         QString::number(xbase::kErrFormat) + "\r\n\r\nCannot open table "))
          << e.Message().toStdString();
    }
    TTableHolder* holder = nullptr;
    // Unlike a missing file, an unreadable one has its id assigned before the opening fails. The
    // caller can use that id to find or remove the entry although AddTable threw.
    ASSERT_TRUE(db->FindTable(id, holder));
    EXPECT_FALSE(holder->Table().IsOpen());
  }
}

TEST_F(CBDatabaseTest, OpenAndCloseTwiceDoNothingMore) {
  int id = 0;
  TCBTable& t = db->AddTable("ONE.DBF", tmp.path(), id, false);
  t.Close();
  t.Open();
  xbase::Table* data = t.Data();
  t.Open();
  // The same engine table after a second Open shows that nothing was reopened, which would have
  // made pointers held by callers invalid.
  EXPECT_EQ(t.Data(), data);
  t.Close();
  t.Close();
  EXPECT_FALSE(t.IsOpen());
  EXPECT_THROW(t.First(), ECBDBError);  // no cursor on a closed table
}

TEST_F(CBDatabaseTest, OpenAllGoesOnPastATableThatFails) {
  int one = 0, two = 0;
  TCBTable& a = db->AddTable("ONE.DBF", tmp.path(), one, false);
  db->AddTable("TWO.DBF", tmp.path(), two, false);
  // Renamed only after registration, because AddTable would refuse a file that isn't there.
  QFile::rename(tmp.file("ONE.DBF"), tmp.file("GONE.DBF"));
  TTableHolder* holder = nullptr;
  db->FindTable(two, holder);
  // The error is raised after the whole pass: ONE fails first, yet TWO, registered after it, is
  // open afterwards.
  EXPECT_THROW(db->OpenAll(), ECBDBError);
  EXPECT_FALSE(a.IsOpen());
  EXPECT_TRUE(holder->Table().IsOpen());
  db->CloseAll();
  EXPECT_FALSE(holder->Table().IsOpen());
}

TEST_F(CBDatabaseTest, ASubclassRegistersItsTablesDuringInit) {
  auto own = TCBDatabase::CreateDatabase<RegisteringDatabase>(tmp.path());
  EXPECT_TRUE(own->InitialisedWhenRegistering);
  ASSERT_NE(own->One, nullptr);
  EXPECT_TRUE(own->One->IsOpen());
  EXPECT_EQ(own->One->TableId, 1);
}

TEST_F(CBDatabaseTest, TheSharedDatabaseIsOneInstance) {
  EXPECT_EQ(&TCBDatabase::GetDatabase(), &TCBDatabase::GetDatabase());
  EXPECT_TRUE(TCBDatabase::GetDatabase().Initialised());
}

TEST_F(CBDatabaseTest, CopiesEveryFileOfTheRegisteredTables) {
  int id = 0;
  db->AddTable("ONE.DBF", tmp.path(), id, true);
  // Registered but left closed, to show that copying covers closed tables too. The id variable is
  // reused as neither id is needed later.
  db->AddTable("TWO.DBF", tmp.path(), id, false);
  ASSERT_TRUE(QDir(tmp.path()).mkdir("backup"));
  db->CopyTablesTo(tmp.path() + "backup/");
  QStringList copied = QDir(tmp.path() + "backup").entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  // The case of the copied names is not fixed, so they are compared in capitals; the sort above
  // already ignores case, so the order holds.
  for (QString& name : copied) name = name.toUpper();
  EXPECT_EQ(copied, QStringList({"ONE.DBF", "ONE.MDX", "TWO.DBF"}));
}

TEST_F(CBDatabaseTest, AccessModeAndErrorCode) {
  EXPECT_EQ(db->GetAccessMode(), 0);
  db->SetAccessMode(1);
  EXPECT_EQ(db->GetAccessMode(), 1);
  db->SetAccessMode(0);
  EXPECT_EQ(db->ErrorCode(), 0);
}
