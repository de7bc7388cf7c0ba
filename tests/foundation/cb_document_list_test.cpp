/*
 * Tests TCBDocumentListDB, which keeps the documents of one owner and type as rows of a shared
 * table. The fixture builds that table with its two index tags, opens it through a database and
 * lends it to the list. Rows are planted straight into the table or added through the list, then
 * read back with LoadList. Further tests cover deletion, values that are no numbers and writes
 * that fail.
 */
#include <gtest/gtest.h>

#include "CBTestTables.h"
#include "TempFolder.h"
#include "foundation/CBDocumentListDB.h"
#include "platform/XBaseTesting.h"

using namespace cbtest;

class CBDocumentList : public ::testing::Test {
 protected:
  void SetUp() override {
    // The parts of the key are character fields of six, so the first tag has keys of 18 characters
    // and the second, with INDEX added, keys of 24.
    TCBTagInfo idTag{"ID_TAG", "ID_ONE+ID_TWO+TYPE", "", false, false};
    TCBTagInfo idIndex{"ID_INDEX", "ID_ONE+ID_TWO+TYPE+INDEX", "", false, false};
    makeTable(tmp.path(), "WCDOCS.DBF",
              {{"ID_ONE", 'C', 6, 0},
               {"ID_TWO", 'C', 6, 0},
               {"TYPE", 'C', 6, 0},
               {"INDEX", 'C', 6, 0},
               {"NAME", 'C', 40, 0},
               {"PATH", 'C', 60, 0},
               {"TITLE", 'C', 40, 0},
               {"REQOPTION", 'N', 3, 0}},
              {idTag, idIndex});
    int id = 0;
    table = &db->AddTable("WCDOCS.DBF", tmp.path(), id, true);
    // The list borrows the table, which belongs to the database.
    list.Table = table;
  }
  // The switch for failing writes lies outside the fixture. Resetting it here covers a test that
  // stops early, and happens before the database member closes its tables.
  void TearDown() override { xbase::testing::StopFailingWrites(); }
  // Writes past the list on purpose, so that tests can plant indexes the list would not choose
  // itself, such as 999 or a gap in the numbering.
  void addRow(int one, int two, int type, int index, const QString& name, const QString& path, int req = 0) {
    table->Append();
    table->PutString("ID_One", QString::number(one));
    table->PutString("ID_Two", QString::number(two));
    table->PutString("Type", QString::number(type));
    table->PutString("Index", QString::number(index));
    table->PutString("Name", name);
    table->PutString("Path", path);
    table->PutInteger("ReqOption", req);
    table->Flush();
  }
  // Gives an empty list for a missing result as well, so a test that must tell the two apart
  // checks has_value itself.
  static QStringList names(const std::optional<QList<TDocument>>& docs) {
    QStringList out;
    if (docs)
      for (const TDocument& d : *docs) out << d.Name;
    return out;
  }

  TempFolder tmp;
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
  TCBTable* table = nullptr;
  // The numbers 13, 7 and 1 are the first id, the second id and the type; addRow takes them in the
  // same order.
  TCBDocumentListDB list{"", "", "C:\\Data\\docs\\", 13, 7, 1};
};

TEST_F(CBDocumentList, ListsTheOwnersDocumentsOfTheType) {
  // Each row that must not be listed differs in a single point: type 2, index 999, second id 8 or
  // first id 1. The last also guards against taking 1 for the start of 13.
  addRow(13, 7, 1, 2, "Second", "second.pdf", 1);
  addRow(13, 7, 2, 1, "Other type", "x.pdf");
  addRow(13, 7, 1, 999, "Marker", "none");
  addRow(13, 8, 1, 1, "Other owner", "y.pdf");
  addRow(13, 7, 1, 1, "First", "\\\\server\\docs\\first.pdf", 0);
  addRow(1, 7, 1, 1, "Another plan", "z.pdf");

  const auto docs = list.LoadList();
  ASSERT_TRUE(docs.has_value());
  EXPECT_EQ(names(docs), QStringList({"Second", "First"}));  // store order, 999 passed over
  EXPECT_EQ((*docs)[1].Path, "\\\\server\\docs\\first.pdf");  // a path with "\" stays
  EXPECT_EQ((*docs)[0].Path, "C:\\Data\\docs\\second.pdf");   // a bare name goes into the folder
  EXPECT_EQ((*docs)[0].Index, 2);
  EXPECT_EQ((*docs)[0].ReqOption, 1);
}

TEST_F(CBDocumentList, ATypeWithoutDocumentsGivesNoList) {
  EXPECT_FALSE(list.LoadList().has_value());
  addRow(13, 7, 1, 999, "Marker", "none");
  // A marker row alone counts as no documents: the result is absent, not an empty list.
  EXPECT_FALSE(list.LoadList().has_value());
}

TEST_F(CBDocumentList, AddedDocumentsAreFoundAgainAndNumberedOnwards) {
  list.AddDocument("Notice", "notice.pdf");
  // AddDocument leaves the table on the new record, so its fields can be read without a search.
  EXPECT_EQ(table->GetString("Title").trimmed(), "Notice");
  EXPECT_EQ(table->GetString("Type").trimmed(), "1");
  auto docs = list.LoadList();
  ASSERT_TRUE(docs.has_value());
  ASSERT_EQ(docs->size(), 1);
  EXPECT_EQ((*docs)[0].Index, 1);
  EXPECT_EQ((*docs)[0].Name, "Notice");
  EXPECT_EQ((*docs)[0].Path, "C:\\Data\\docs\\notice.pdf");

  addRow(13, 7, 1, 5, "Fifth", "fifth.pdf");
  list.AddDocument("After", "D:\\after.pdf");
  docs = list.LoadList();
  EXPECT_EQ(names(docs), QStringList({"Notice", "Fifth", "After"}));
  // Numbering goes on from index 5 to 6; counting the two existing documents would have given 3.
  EXPECT_EQ(docs->last().Index, 6);
}

TEST_F(CBDocumentList, DeletingMarksTheDocumentSoItIsNoLongerListed) {
  list.AddDocument("One", "one.pdf");
  list.AddDocument("Two", "two.pdf");
  auto docs = list.LoadList();
  ASSERT_TRUE(docs.has_value());
  list.DeleteDocuments((*docs)[0]);
  EXPECT_EQ(names(list.LoadList()), QStringList({"Two"}));
  EXPECT_EQ(table->RecordCount(), 2);  // marked; it goes with the next pack
  TDocument missing;
  // Index 42 is not in the table, so the deletion must find nothing and leave the other rows
  // alone.
  missing.Index = 42;
  list.DeleteDocuments(missing);  // nothing to delete: nothing happens
  EXPECT_EQ(names(list.LoadList()), QStringList({"Two"}));
}

// Neither read as 0 nor passed over: the list is refused naming field, record and table.
TEST_F(CBDocumentList, AnIndexOrOptionThatIsNoNumberIsRefusedNamingItsField) {
  addRow(13, 7, 1, 1, "First", "a.pdf");
  const struct {
    const char* field;
    QByteArray text;
    const char* shown;
  } cases[] = {{"Index", "abc", "abc"},          {"Index", "X1", "X1"},
               {"Index", "1x", "1x"},            {"Index", QByteArray(6, '\0'), "\u2400\u2400\u2400\u2400\u2400\u2400"},
               {"Index", "", ""},                {"ReqOption", "X1", "X1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field + std::string(" ") + c.shown);
    table->First();
    // Both fields are reset before the case's text goes in, so a bad value from the previous round
    // can't be the one reported.
    table->PutString("Index", "1");
    table->PutString("ReqOption", "");
    // Written as text even into the numeric ReqOption, which is how "X1" gets there. Six zero
    // bytes must show in the message as six visible symbols, and a blank index is refused rather
    // than taken as 0.
    table->PutString(c.field, QString::fromLatin1(c.text));
    table->Flush();
    try {
      list.LoadList();
      FAIL() << "read";
    } catch (const ECBDBError& e) {
      EXPECT_TRUE(e.Message().startsWith(
          QStringLiteral("Field %1 of record 1 in table WCDOCS.DBF holds \"%2\"").arg(c.field, QString::fromUtf8(c.shown))))
          << e.Message().toStdString();
    }
  }
}

TEST_F(CBDocumentList, AFailedSaveIsReported) {
  list.AddDocument("Kept", "kept.pdf");
  // With 0 the very next write fails, so the addition below can't reach the file.
  xbase::testing::FailWritesAfter(0);
  EXPECT_THROW(list.AddDocument("Lost", "lost.pdf"), ECBDBError);
  // Reading still works while writes fail, so the deletion gets a real document and fails only at
  // saving.
  auto docs = list.LoadList();
  EXPECT_THROW(list.DeleteDocuments((*docs)[0]), ECBDBError);
  xbase::testing::StopFailingWrites();
  // Reopening reads the file afresh. "Kept" alone must come back: the added row was not stored,
  // and neither was the deletion mark.
  table->Close();
  table->Open();
  EXPECT_EQ(names(list.LoadList()), QStringList({"Kept"}));
}
