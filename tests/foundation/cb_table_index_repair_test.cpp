/*
 * Opens tables whose index file is garbage or gone and checks what becomes of the data and the
 * index. The fixture leaves a sound three-record table on disk; a test spoils its index and then
 * opens the table through a fresh database. The outcome turns on two things: whether the tags are
 * known, by declaration or from an earlier open in the same run, and whether another process holds
 * the table. Damage has to be done while the test has the table closed, so that the next open
 * meets it.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "CBTestTables.h"
#include "QStringPrinter.h"
#include "OtherProcess.h"
#include "TempFolder.h"
#include "foundation/TableHolder.h"
#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

using namespace cbtest;

// Named, not anonymous: the tests derive from the fixture at file scope.
namespace cb_table_index_repair_test {

enum class TDamage { Garbage, Missing };

// Another copy of the program holding a table open (index or not) until destroyed.
class THeldElsewhere : public OtherProcess {
 public:
  explicit THeldElsewhere(const QString& fullName)
      : OtherProcess([fullName] {
          // Left open on purpose: the child holds the table until it exits.
          auto* connection = new xbase::Connection;
          // release() gives up ownership of the opened table, so returning from the lambda does
          // not close it. A null pointer turns into false, which reports a failed open.
          return connection->open(fullName).release() != nullptr;
        }) {}
};

// Records go in as CARTER, ABLE, BAKER, which is not the order of their names, so a listing shows
// at once whether a tag or the record order is in force.
class CBTableIndexRepair : public ::testing::Test {
 protected:
  void SetUp() override {
    makeTable(tmp.path(), "CUST.DBF", customerFields(), customerTags());
    // The database is local to the setup and is gone before a test body starts, so no test has to
    // close it before damaging the index.
    auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true);
    addCustomer(t, "CARTER", "B");
    addCustomer(t, "ABLE", "A");
    addCustomer(t, "BAKER", "A");
  }

  QString mdx() const { return tmp.path() + "CUST.mdx"; }

  // The old index is removed in both cases; Garbage then puts 3000 equal bytes in its place.
  // ASSERT_TRUE returns from this helper alone, so a failed open marks the test as failed without
  // stopping it.
  void damage(TDamage how) {
    QFile::remove(mdx());
    if (how == TDamage::Missing) return;
    QFile file(mdx());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3000, '\x5a'));
  }

  // An unreadable or absent file gives an empty array, so a comparison with the saved garbage also
  // fails if the index was deleted.
  QByteArray mdxBytes() const {
    QFile file(mdx());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  TempFolder tmp;
};

}  // namespace cb_table_index_repair_test
using cb_table_index_repair_test::CBTableIndexRepair;
using cb_table_index_repair_test::TDamage;
using cb_table_index_repair_test::THeldElsewhere;

// Runs four rounds, two kinds of damage times two sources of the tags. Each round spoils the index
// again after the previous round had it rebuilt.
TEST_F(CBTableIndexRepair, DamagedOrMissingIndexIsRebuiltFromTheKnownTags) {
  for (TDamage how : {TDamage::Garbage, TDamage::Missing}) {
    for (bool declared : {true, false}) {
      SCOPED_TRACE(testing::Message() << "missing " << (how == TDamage::Missing) << " declared " << declared);
      auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
      int id = 0;
      TCBTable* t = nullptr;
      if (declared) {
        damage(how);
        t = &db->AddTable("CUST.DBF", tmp.path(), id, true, customerTags());
      } else {
        // Known from the index it had when this run last opened it.
        t = &db->AddTable("CUST.DBF", tmp.path(), id, true);
        t->Close();
        damage(how);
        t->Open();
      }
      ASSERT_TRUE(t->IsOpen());
      EXPECT_EQ(t->Data()->indexProblem(), QString());
      EXPECT_EQ(names(*t), QStringList({"CARTER", "ABLE", "BAKER"}));
      EXPECT_TRUE(t->Seek("BAKER", "NAME_TAG"));
      EXPECT_EQ(t->GetString("CODE").trimmed(), QString("A"));
      t->SelectTag("CODE_NAME");
      EXPECT_EQ(names(*t), QStringList({"ABLE", "BAKER", "CARTER"}));
      EXPECT_EQ(db->GetAccessMode(), 0);

      // The index file itself is sound again for any later open.
      xbase::Connection other;
      auto raw = other.open(tmp.path() + "CUST.DBF");
      ASSERT_TRUE(raw);
      EXPECT_EQ(raw->indexProblem(), QString());
      EXPECT_NE(raw->tag("CODE_NAME"), nullptr);
    }
  }
}

TEST_F(CBTableIndexRepair, DamagedIndexOfATableWithoutKnownTagsIsRefusedByName) {
  damage(TDamage::Garbage);
  const QByteArray garbage = mdxBytes();
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  try {
    db->AddTable("CUST.DBF", tmp.path(), id, true);
    FAIL() << "a table without its tags was opened";
  } catch (const ECBDBError& e) {
    EXPECT_TRUE(e.Message().contains(tmp.path() + "CUST.DBF")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("its tags are not known")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("CUST.mdx was not used")) << e.Message().toStdString();
  }
  ASSERT_EQ(db->TableCount(), 1);  // registered, but closed
  TTableHolder* holder = nullptr;
  // AddTable raised before it could return a reference, but it had already set id, and that is how
  // the holder is found.
  ASSERT_TRUE(db->FindTable(id, holder));
  EXPECT_EQ(mdxBytes(), garbage);
  EXPECT_EQ(db->ErrorCode(), 0);
}

TEST_F(CBTableIndexRepair, MissingIndexOfATableWithoutKnownTagsOpensInRecordOrder) {
  // Nothing says this table ever had tags: a plain table is a sound one.
  damage(TDamage::Missing);
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true);
  EXPECT_EQ(names(t), QStringList({"CARTER", "ABLE", "BAKER"}));
  EXPECT_FALSE(QFile::exists(mdx()));
}

TEST_F(CBTableIndexRepair, RebuildRefusedWhileTheTableIsHeldElsewhereLeavesItClosed) {
  damage(TDamage::Garbage);
  const QByteArray garbage = mdxBytes();
  THeldElsewhere other(tmp.path() + "CUST.DBF");
  // The child must have the table open before the parent tries, or the rebuild could succeed and
  // the test would prove nothing.
  ASSERT_TRUE(other.Holding());

  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  try {
    db->AddTable("CUST.DBF", tmp.path(), id, true, customerTags());
    FAIL() << "the damaged index was used";
  } catch (const ECBDBError& e) {
    EXPECT_TRUE(e.Message().contains(tmp.path() + "CUST.DBF")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("was not rebuilt")) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("CUST.mdx was not used")) << e.Message().toStdString();
  }
  EXPECT_EQ(mdxBytes(), garbage);
  // The refused rebuild must leave the connection as it was: access mode 0, and autoOpen(1)
  // answering 1.
  EXPECT_EQ(db->GetAccessMode(), 0);
  EXPECT_EQ(db->Handle().autoOpen(1), 1);

  // Once the other holder lets go, the next open mends it.
  other.LetGo();
  TTableHolder* holder = nullptr;
  ASSERT_TRUE(db->FindTable(id, holder));
  TCBTable& t = holder->Table();
  EXPECT_FALSE(t.IsOpen());
  t.Open();
  EXPECT_TRUE(t.Seek("ABLE", "NAME_TAG"));
}

TEST_F(CBTableIndexRepair, HealthyIndexIsNeverRebuilt) {
  // Declared with one tag while the file has two: a sound index is kept as it is.
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, true, {customerTags().front()});
  // The key is shorter than the tag's own, so the seek stops at the first record with code A:
  // ABLE, ahead of BAKER.
  EXPECT_TRUE(t.Seek("A", "CODE_NAME"));
  EXPECT_EQ(t.GetString("NAME").trimmed(), QString("ABLE"));
}

TEST_F(CBTableIndexRepair, DamagedIndexMetInsideAnExclusivePhaseKeepsThePhase) {
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  // Registered without opening (the false), so the damage below is first met when BeginExclusive
  // opens the table.
  TCBTable& t = db->AddTable("CUST.DBF", tmp.path(), id, false, customerTags());
  damage(TDamage::Garbage);
  t.BeginExclusive();
  EXPECT_EQ(db->GetAccessMode(), 1);
  // The seek works on the rebuilt index while the mode is still 1; the rebuild must not end the
  // phase, which is left to EndExclusive.
  EXPECT_TRUE(t.Seek("CARTER", "NAME_TAG"));
  t.EndExclusive();
  EXPECT_EQ(db->GetAccessMode(), 0);
}
