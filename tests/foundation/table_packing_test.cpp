#include <gtest/gtest.h>

#include <QFile>

#include "CBTestTables.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "foundation/TablePacking.h"
#include "foundation/TableHolder.h"

using namespace cbtest;

namespace {

void setStoredCount(const QString& file, std::uint32_t count) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(4);
  const char bytes[4] = {char(count & 0xFF), char(count >> 8 & 0xFF), char(count >> 16 & 0xFF), char(count >> 24)};
  f.write(bytes, 4);
}

}  // namespace

class TablePacking : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"CUSTGNRL.DBF", "CUSTPLAN.DBF"}) {
      makeTable(tmp.path(), file, customerFields(), customerTags());
      int id = 0;
      TCBTable& t = db->AddTable(file, tmp.path(), id, true);
      addCustomer(t, "ADAMS", "A1", 1);
      addCustomer(t, "BAKER", "B2", 2);
      addCustomer(t, "COOK", "C3", 3);
      ASSERT_TRUE(t.Seek("BAKER", "NAME_TAG"));
      t.Delete();
      t.Flush();
    }
  }
  TCBTable& table(int id) {
    TTableHolder* holder = nullptr;
    EXPECT_TRUE(db->FindTable(id, holder));
    return holder->Table();
  }
  TempFolder tmp;
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
};

TEST_F(TablePacking, PacksEveryTableOfTheFolderAndUnregistersThem) {
  db->CloseAll();
  EXPECT_TRUE(PackTablesInFolder(tmp.path(), *db).isEmpty());
  EXPECT_EQ(db->TableCount(), 2);
  EXPECT_EQ(db->TableCounter(), 4);
  db->OpenAll();
  EXPECT_EQ(table(1).RecordCount(), 2);
  EXPECT_EQ(table(2).RecordCount(), 2);
  EXPECT_TRUE(table(1).Seek("COOK", "NAME_TAG"));

  RecordingInteraction screen;
  EXPECT_TRUE(RepairAndPackTables(tmp.path(), *db).Problems.isEmpty());
  EXPECT_TRUE(screen.messages.empty());  // nothing to say
  EXPECT_TRUE(table(1).IsOpen());
}

TEST_F(TablePacking, TheCommandRepairsPacksAndReopensEvenPastABadFile) {
  db->CloseAll();
  setStoredCount(tmp.file("CUSTGNRL.DBF"), 9);  // wrong: the file holds 3
  QFile bad(tmp.file("BROKEN.DBF"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray(40, 'x'));
  bad.close();
  db->OpenAll();
  EXPECT_TRUE(table(1).IsOpen());

  RecordingInteraction screen;
  const TTablePackReport report = RepairAndPackTables(tmp.path(), *db);
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].type, TMsgDlgType::mtWarning);
  EXPECT_TRUE(screen.messages[0].text.startsWith("Some tables were left as they were:\r\n\r\n"));
  EXPECT_TRUE(screen.messages[0].text.contains("BROKEN.DBF"));
  EXPECT_EQ(report.Repaired, QStringList({tmp.file("CUSTGNRL.DBF")}));
  ASSERT_FALSE(report.Problems.isEmpty());
  for (const QString& problem : report.Problems) EXPECT_TRUE(problem.contains("BROKEN.DBF")) << problem.toStdString();
  QFile check(tmp.file("BROKEN.DBF"));
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray(40, 'x'));  // left as it was

  EXPECT_TRUE(table(1).IsOpen());
  EXPECT_TRUE(table(2).IsOpen());
  EXPECT_EQ(db->TableCount(), 2);
  EXPECT_EQ(table(1).RecordCount(), 2);
  EXPECT_TRUE(table(1).Seek("COOK", "NAME_TAG"));
  EXPECT_EQ(table(2).RecordCount(), 2);
}
