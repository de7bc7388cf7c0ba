/*
 * Packs and repairs real table files in a temporary folder and checks both the files and what the
 * user is told. The fixture registers two tables, each with one deleted record, so a successful
 * pack shows as a record count going from 3 to 2. PackTablesInFolder is called with the tables
 * closed, while RepairAndPackTables is called with them open and must leave them open again. A
 * RecordingInteraction set up before the command collects its message boxes, and the returned
 * report gives the details.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "CBTestTables.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "foundation/TablePacking.h"
#include "foundation/TableHolder.h"

using namespace cbtest;

namespace {

// Overwrites the record count in the table header, four bytes at offset 4 with the lowest byte
// first, and leaves the records alone. A count of 9 is stored as 9, 0, 0, 0.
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
  // Each table gets three customers, and the middle one is deleted, so packing has to move a later
  // record up. The tests then look for COOK by its tag to see that the index follows the move.
  void SetUp() override {
    for (const char* file : {"CUSTGNRL.DBF", "CUSTPLAN.DBF"}) {
      makeTable(tmp.path(), file, customerFields(), customerTags());
      int id = 0;
      TCBTable& t = db->AddTable(file, tmp.path(), id, true);
      addCustomer(t, "ADAMS", "A1", 1);
      addCustomer(t, "BAKER", "B2", 2);
      addCustomer(t, "COOK", "C3", 3);
      // Delete acts on the current record, so the seek must succeed first.
      ASSERT_TRUE(t.Seek("BAKER", "NAME_TAG"));
      t.Delete();
      // Puts the deletion on disk, where the pack will read it.
      t.Flush();
    }
  }
  // The ids are those handed out in SetUp: 1 for the first file and 2 for the second.
  TCBTable& table(int id) {
    TTableHolder* holder = nullptr;
    EXPECT_TRUE(db->FindTable(id, holder));
    return holder->Table();
  }
  TempFolder tmp;
  // Declared after tmp, so the database is destroyed while the folder object still exists.
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
};

TEST_F(TablePacking, PacksEveryTableOfTheFolderAndUnregistersThem) {
  db->CloseAll();
  EXPECT_TRUE(PackTablesInFolder(tmp.path(), *db).isEmpty());
  EXPECT_EQ(db->TableCount(), 2);
  // The counter has moved on from 2 to 4 although two tables are registered: packing the two files
  // used an id for each, and these are not given back.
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
  // These bytes form no usable table header, so the command has to report the file and carry on
  // with the others.
  bad.write(QByteArray(40, 'x'));
  bad.close();
  // The command must cope with tables that are open when it starts.
  db->OpenAll();
  EXPECT_TRUE(table(1).IsOpen());

  RecordingInteraction screen;
  const TTablePackReport report = RepairAndPackTables(tmp.path(), *db);
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_EQ(screen.messages[0].type, TMsgDlgType::mtWarning);
  EXPECT_TRUE(screen.messages[0].text.startsWith("Some tables were left as they were:\r\n\r\n"));
  EXPECT_TRUE(screen.messages[0].text.contains("BROKEN.DBF"));
  // The second table was sound, so it is packed without being listed as repaired.
  EXPECT_EQ(report.Repaired, QStringList({tmp.file("CUSTGNRL.DBF")}));
  ASSERT_FALSE(report.Problems.isEmpty());
  // One bad file may give more than one problem, but none may concern the sound tables.
  for (const QString& problem : report.Problems) EXPECT_TRUE(problem.contains("BROKEN.DBF")) << problem.toStdString();
  QFile check(tmp.file("BROKEN.DBF"));
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), QByteArray(40, 'x'));  // left as it was

  EXPECT_TRUE(table(1).IsOpen());
  EXPECT_TRUE(table(2).IsOpen());
  EXPECT_EQ(db->TableCount(), 2);
  // The repair brings the count from 9 back to 3, and the pack then drops the deleted record.
  EXPECT_EQ(table(1).RecordCount(), 2);
  EXPECT_TRUE(table(1).Seek("COOK", "NAME_TAG"));
  EXPECT_EQ(table(2).RecordCount(), 2);
}

// A table the folder must hold that is missing, or stands there as something else, is
// reported with what to do, in the same box as the rest; the tables there are repaired
// and packed all the same.
TEST_F(TablePacking, AMissingTableIsToldWithWhatToDo) {
  ASSERT_TRUE(QDir(tmp.path()).mkdir("FOLDER.DBF"));
  // Opening a FIFO for reading can wait until a writer comes, so a check that simply opened this
  // entry could hang.
  ASSERT_EQ(::mkfifo(QFile::encodeName(tmp.file("PIPE.DBF")).constData(), 0600), 0);
  // The target does not exist, which leaves the link dangling.
  ASSERT_EQ(::symlink("NOWHERE.DBF", QFile::encodeName(tmp.file("LINK.DBF")).constData()), 0);
  const struct {
    const char* table;
    const char* problem;  // empty: the table is there
  } cases[] = {
      {"CUSTGNRL.DBF", ""},
      {"MISSING.DBF", "MISSING.DBF is missing: nothing stored in it can be read or saved.  Put back a copy of it from "
                      "a backup of the folder."},
      {"LINK.DBF", "LINK.DBF cannot be used: it is a link to "},
      {"FOLDER.DBF", "FOLDER.DBF cannot be used: it is a folder, not a regular file.  Nothing stored in it can be "
                     "read or saved: move it away and put back a copy of the table from a backup of the folder."},
      {"PIPE.DBF", "PIPE.DBF cannot be used: it is a FIFO"},
  };
  QStringList required;
  for (const auto& c : cases) required << c.table;
  RecordingInteraction screen;
  const TTablePackReport report = RepairAndPackTables(tmp.path(), *db, required);
  int told = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // For the table that is there, the bare name is searched for and must not turn up in any
    // problem; for the others, the expected wording must.
    const QString wanted = *c.problem ? QLatin1String(c.problem) : QLatin1String(c.table);
    const bool named = std::any_of(report.Problems.begin(), report.Problems.end(),
                                   [&](const QString& p) { return p.contains(wanted); });
    EXPECT_EQ(named, *c.problem != 0) << report.Problems.join("|").toStdString();
    if (*c.problem) {
      ++told;
      EXPECT_TRUE(report.Problems.join("|").contains(QStringLiteral("Table ") + tmp.path()))
          << report.Problems.join("|").toStdString();
    }
  }
  // Four of the five cases have a problem, and the report may hold nothing beyond them.
  EXPECT_EQ(report.Problems.size(), told);
  ASSERT_EQ(screen.messages.size(), 1u);
  EXPECT_TRUE(screen.messages[0].text.contains("PIPE.DBF cannot be used"));
  EXPECT_EQ(table(1).RecordCount(), 2);  // packed all the same
}
