/*
 * Exercises moving through a table by its tags and the operations that rewrite the table or its
 * index. A seek selects a tag, and SeekNext and Next then follow that tag until another is
 * selected. Pack, Zap, Reindex and CreateIndex are checked for the state they leave as well as
 * their result: open or closed, access mode, and tags that still find records. Reindex depends on
 * known tags, which come from the index at opening or from a declaration.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "CBTestTables.h"
#include "TempFolder.h"
#include "platform/XBaseConnection.h"

using namespace cbtest;

// NUM repeats the position at which a record was added, so a number is enough to tell which record
// a seek hit, even where codes are shared.
class CBTableOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    makeTable(tmp.path(), "CUST.DBF", customerFields(), customerTags());
    int id = 0;
    t = &db->AddTable("CUST.DBF", tmp.path(), id, true);
    // Natural order differs from every tag's order.
    addCustomer(*t, "SMITH", "B2", 1);
    addCustomer(*t, "ADAMS", "A1", 2);
    addCustomer(*t, "SMYTHE", "B2", 3);
    addCustomer(*t, "BAKER", "A1", 4);
    addCustomer(*t, "SMALL", "C3", 5);
  }
  // Pads to the ten characters of NAME, which makes the seek exact: "BAKER" is sought with five
  // blanks after it, not as a prefix.
  static QString nameKey(const QString& name) { return name.leftJustified(10, ' '); }

  // Declared before the database because members are destroyed in reverse order: the database goes
  // first, the folder after it.
  TempFolder tmp;
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
  TCBTable* t = nullptr;
};

TEST_F(CBTableOrder, SeekFindsExactAndPartialKeys) {
  EXPECT_TRUE(t->Seek(nameKey("BAKER"), "NAME_TAG"));
  EXPECT_EQ(t->GetInteger("NUM"), 4);
  // An empty tag name keeps the tag of the previous seek, here NAME_TAG.
  EXPECT_TRUE(t->Seek("SMY", ""));  // a shorter key: records that begin with it
  EXPECT_EQ(t->GetString("NAME").trimmed(), "SMYTHE");
  EXPECT_FALSE(t->Seek(nameKey("JONES"), "NAME_TAG"));
  EXPECT_FALSE(t->Seek(nameKey("ZZZ"), "NAME_TAG"));
  // CODE fills four characters, so two blanks stand between B2 and the name. The name part is what
  // tells SMYTHE from SMITH, which has the same code.
  EXPECT_TRUE(t->Seek("B2  SMYTHE", "code_name"));  // tag names in any case
  EXPECT_EQ(t->GetInteger("NUM"), 3);
}

TEST_F(CBTableOrder, SeekNextWalksEveryMatchInTagOrder) {
  QStringList found;
  for (bool ok = t->Seek("SM", "NAME_TAG"); ok; ok = t->SeekNext("SM")) found << t->GetString("NAME").trimmed();
  EXPECT_EQ(found, QStringList({"SMALL", "SMITH", "SMYTHE"}));

  QList<int> nums;
  for (bool ok = t->Seek("A1", "CODE_NAME"); ok; ok = t->SeekNext("A1")) nums << t->GetInteger("NUM");
  EXPECT_EQ(nums, QList<int>({2, 4}));  // ADAMS, BAKER
}

TEST_F(CBTableOrder, NextFollowsTheTagOfTheLastSeek) {
  ASSERT_TRUE(t->Seek(nameKey("BAKER"), "NAME_TAG"));
  QStringList rest;
  // The walk starts at the record the seek found, so ADAMS, which sorts before BAKER, is not in
  // the list.
  for (; !t->Eof(); t->Next()) rest << t->GetString("NAME").trimmed();
  EXPECT_EQ(rest, QStringList({"BAKER", "SMALL", "SMITH", "SMYTHE"}));
  // For SelectTag an empty name means record order, whereas for Seek it means the tag already
  // selected.
  t->SelectTag("");
  EXPECT_EQ(names(*t), QStringList({"SMITH", "ADAMS", "SMYTHE", "BAKER", "SMALL"}));
  EXPECT_EQ(t->RecordCount(), 5);
  EXPECT_FALSE(t->IsEmpty());
}

TEST_F(CBTableOrder, AnUnknownTagIsReportedWithTheTable) {
  const QString expected = "Tag \"NO_TAG\" not found in table " + tmp.path() + "CUST.DBF.";
  // The explicit std::function gives the three lambdas one common type, without which the braced
  // list could not be deduced.
  for (auto call : {std::function<void()>([&] { t->GetTag("NO_TAG"); }),
                    std::function<void()>([&] { t->SelectTag("NO_TAG"); }),
                    std::function<void()>([&] { t->Seek("X", "NO_TAG"); })}) {
    try {
      call();
      // FAIL would leave the test at once; ADD_FAILURE lets the remaining calls be tried.
      ADD_FAILURE();
    } catch (const ECBDBError& e) {
      EXPECT_EQ(e.Message(), expected);
    }
  }
}

TEST_F(CBTableOrder, DeleteMarksAndPackRemovesKeepingTagsUsable) {
  ASSERT_TRUE(t->Seek(nameKey("SMITH"), "NAME_TAG"));
  t->Delete();
  EXPECT_TRUE(t->Deleted());
  t->Recall();
  EXPECT_FALSE(t->Deleted());
  t->Delete();
  t->Flush();
  ASSERT_TRUE(t->Seek(nameKey("ADAMS"), "NAME_TAG"));
  t->Delete();
  t->Flush();
  EXPECT_EQ(t->RecordCount(), 5);  // marked, still there

  db->SetAccessMode(0);
  t->Pack();
  EXPECT_TRUE(t->IsOpen());
  EXPECT_EQ(db->GetAccessMode(), 0);
  // Of SMITH, ADAMS, SMYTHE, BAKER, SMALL the first two were marked, so SMYTHE becomes record 1.
  EXPECT_EQ(t->RecordCount(), 3);
  EXPECT_EQ(t->GetString("NAME").trimmed(), "SMYTHE");  // on the first record
  EXPECT_FALSE(t->Seek(nameKey("SMITH"), "NAME_TAG"));
  EXPECT_TRUE(t->Seek(nameKey("SMALL"), "NAME_TAG"));
  EXPECT_EQ(t->GetInteger("NUM"), 5);

  t->Close();
  t->Pack();  // closed: nothing
  EXPECT_FALSE(t->IsOpen());
}

TEST_F(CBTableOrder, ZapEmptiesTheTableAndItsTags) {
  t->Zap();
  EXPECT_TRUE(t->IsEmpty());
  EXPECT_TRUE(t->Eof());
  // "S" matched three names before the zap, so a miss shows that the tag was emptied along with
  // the records.
  EXPECT_FALSE(t->Seek("S", "NAME_TAG"));
  addCustomer(*t, "NEW", "Z9", 9);
  EXPECT_TRUE(t->Seek(nameKey("NEW"), "NAME_TAG"));
  EXPECT_TRUE(t->Seek("Z9", "CODE_NAME"));
  EXPECT_EQ(t->RecordCount(), 1);
}

TEST_F(CBTableOrder, ReindexRebuildsTheKnownTagsOfAMissingIndex) {
  EXPECT_EQ(t->KnownTags().size(), 2u);  // read from the index when it opened
  t->Close();
  // The index may carry either spelling where file names are case-sensitive; the assertion fails
  // if neither file could be removed.
  ASSERT_TRUE(QFile::remove(tmp.file("CUST.MDX")) || QFile::remove(tmp.file("CUST.mdx")));
  t->Reindex();
  EXPECT_TRUE(t->IsOpen());
  EXPECT_EQ(db->GetAccessMode(), 0);
  EXPECT_TRUE(t->Seek(nameKey("BAKER"), "NAME_TAG"));
  EXPECT_TRUE(t->Seek("B2  SMITH", "CODE_NAME"));
}

TEST_F(CBTableOrder, ReindexRebuildsADamagedIndex) {
  t->Close();
  QFile mdx(tmp.file("CUST.MDX"));
  if (!mdx.exists()) mdx.setFileName(tmp.file("CUST.mdx"));
  ASSERT_TRUE(mdx.open(QIODevice::WriteOnly | QIODevice::Truncate));
  mdx.write("garbage where the index was");
  mdx.close();
  t->Reindex();
  EXPECT_TRUE(t->Seek(nameKey("SMYTHE"), "NAME_TAG"));
  EXPECT_EQ(t->GetInteger("NUM"), 3);
}

TEST_F(CBTableOrder, ReindexOfATableWithUnknownTagsTouchesNothing) {
  makeTable(tmp.path(), "BARE.DBF", customerFields());
  int id = 0;
  TCBTable& bare = db->AddTable("BARE.DBF", tmp.path(), id, true);
  try {
    bare.Reindex();
    FAIL();
  } catch (const ECBDBError& e) {
    EXPECT_EQ(e.Message(), "Cannot rebuild the index of table " + tmp.path() + "BARE.DBF: its tags are not known.");
  }
  EXPECT_TRUE(bare.IsOpen());
  // Tags the program declares are the ones rebuilt.
  TCBTagInfo byNum;
  byNum.Name = "NUM_TAG";
  byNum.Expression = "STR(NUM,6)";
  // STR(NUM,6) right-justifies the number in six characters, so 7 has to be sought as five blanks
  // and a 7.
  bare.DeclareTags({byNum});
  addCustomer(bare, "X", "X", 7);
  bare.Reindex();
  EXPECT_TRUE(bare.Seek("     7", "NUM_TAG"));
}

TEST_F(CBTableOrder, CreateIndexKeepsOpenOrClosedAndLeavesSharedMode) {
  db->SetAccessMode(1);
  t->CreateIndex(customerTags());
  EXPECT_TRUE(t->IsOpen());
  // The mode was 1 before the call: CreateIndex ends in shared mode and does not put the earlier
  // mode back.
  EXPECT_EQ(db->GetAccessMode(), 0);
  EXPECT_EQ(db->Handle().autoOpen(1), 1);
  t->Close();
  t->CreateIndex(customerTags());
  // A closed table stays closed here, while Reindex leaves a table open that it found closed.
  EXPECT_FALSE(t->IsOpen());
  t->Open();
  EXPECT_TRUE(t->Seek(nameKey("ADAMS"), "NAME_TAG"));
}

TEST_F(CBTableOrder, ARefusedIndexRaisesAndRestoresTheConnection) {
  TCBTagInfo bad;
  bad.Name = "BAD";
  bad.Expression = "NO_SUCH_FIELD";
  EXPECT_THROW(t->CreateIndex({bad}), ECBDBError);
  EXPECT_EQ(db->GetAccessMode(), 0);
  EXPECT_EQ(db->Handle().autoOpen(1), 1);
  EXPECT_TRUE(t->IsOpen());
  // The known tags still rebuild it.
  t->Reindex();
  // The refused tag has not displaced the known ones, otherwise NAME_TAG would be gone after the
  // rebuild.
  EXPECT_TRUE(t->Seek(nameKey("ADAMS"), "NAME_TAG"));
}

TEST_F(CBTableOrder, TagsDeclaredAtRegistrationRebuildADamagedIndexInANewRun) {
  t->Close();
  QFile mdx(tmp.file("CUST.MDX"));
  if (!mdx.exists()) mdx.setFileName(tmp.file("CUST.mdx"));
  ASSERT_TRUE(mdx.open(QIODevice::WriteOnly | QIODevice::Truncate));
  mdx.write("garbage");
  mdx.close();
  auto nextRun = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  // The new database has not seen this index in a sound state, so the declaration is its one
  // source for the tags.
  TCBTable& again = nextRun->AddTable("CUST.DBF", tmp.path(), id, true, customerTags());
  EXPECT_EQ(again.KnownTags(), customerTags());
  again.Reindex();
  EXPECT_TRUE(again.Seek(nameKey("SMALL"), "NAME_TAG"));
  EXPECT_EQ(again.GetInteger("NUM"), 5);
}
