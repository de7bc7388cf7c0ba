// A table whose file holds fewer records than its header counts: read as it is, never
// written, until the pack command's header repair accepts the loss. Texts that would
// split a stored row are told.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "CBTestTables.h"
#include "RecordingInteraction.h"
#include "TempFolder.h"
#include "foundation/TablePacking.h"

using namespace cbtest;

namespace {

// Gives the whole file, or an empty array if it cannot be opened.
QByteArray bytesOf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Every test starts with a header that counts five records over a file that holds three whole
// ones, and with the table open.
class CBTableShortFile : public ::testing::Test {
 protected:
  void SetUp() override {
    makeTable(tmp.path(), "CUST.DBF", customerFields(), customerTags());
    int id = 0;
    t = &db->AddTable("CUST.DBF", tmp.path(), id, true);
    for (const char* name : {"ADAMS", "BAKER", "COOK", "DAVIS", "EVANS"}) addCustomer(*t, name, "A1");
    t->Close();
    // An interrupted copy: the last record and a half are gone, with the end-of-file byte.
    QFile f(tmp.file("CUST.DBF"));
    // The field widths and the one-byte deletion mark add up to 40. Cutting 1 + 40 + 20 bytes
    // takes the end-of-file byte, all of EVANS and half of DAVIS, so records 1 to 3 stay whole.
    const qint64 record = 10 + 4 + 6 + 10 + 1 + 8 + 1;
    ASSERT_TRUE(f.resize(f.size() - 1 - record - record / 2));
    // Opening succeeds in spite of the shortfall; the refusal comes with the first attempt to
    // write.
    t->Open();
  }

  TempFolder tmp;
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
  TCBTable* t = nullptr;
};

TEST_F(CBTableShortFile, EveryWriteIsRefusedNamingTheMissingRecordsAndTheRepair) {
  EXPECT_EQ(names(*t), QStringList({"ADAMS", "BAKER", "COOK"}));
  EXPECT_EQ(t->RecordsMissing(), 2u);
  EXPECT_EQ(t->MissingRecordsText(), QStringLiteral("records 4 to 5 are missing"));
  const QString message = QStringLiteral(
                              "Table %1CUST.DBF is damaged: its header counts 5 records but the file holds only 3 "
                              "(records 4 to 5 are missing).  Nothing is written to it until Pack and Reindex Data "
                              "(Utilities menu) repairs its header, which keeps the 3 records the file holds; the "
                              "missing ones cannot be recovered.")
                              .arg(tmp.path());
  EXPECT_EQ(t->DamagedMessage(), message);
  const QByteArray before = bytesOf(tmp.file("CUST.DBF"));

  // The label goes into the trace, so a failure in the shared loop below names the operation that
  // caused it.
  const std::vector<std::pair<const char*, std::function<void()>>> writes = {
      {"Append", [&] { t->Append(); }},
      {"PutString", [&] { t->PutString("NAME", "CHANGED"); }},
      {"PutInteger", [&] { t->PutInteger("NUM", 7); }},
      {"Delete", [&] { t->Delete(); }},
      {"Recall", [&] { t->Recall(); }},
      {"Zap", [&] { t->Zap(); }},
      {"Pack", [&] { t->Pack(); }},
      {"PackAll", [&] { db->PackAll(); }},
  };
  for (const auto& [what, write] : writes) {
    SCOPED_TRACE(what);
    // Kept outside the try: reading is still allowed, and an error raised by the move must not
    // pass for a refused write.
    t->First();
    try {
      write();
      ADD_FAILURE() << "not refused";
    } catch (const ECBDBError& e) {
      EXPECT_TRUE(e.Message().contains(message)) << e.Message().toStdString();
    }
    // Flushing comes before the comparison so that a change left waiting in the record buffer
    // would reach the file and be noticed.
    t->Flush();
    EXPECT_EQ(bytesOf(tmp.file("CUST.DBF")), before);
  }
  EXPECT_EQ(names(*t), QStringList({"ADAMS", "BAKER", "COOK"}));
}

TEST_F(CBTableShortFile, ThePackCommandsRepairAcceptsTheLossAndWritingGoesOn) {
  RecordingInteraction screen;
  const TTablePackReport report = RepairAndPackTables(tmp.path(), *db);
  EXPECT_TRUE(report.Problems.isEmpty()) << report.Problems.join("\n").toStdString();
  ASSERT_TRUE(t->IsOpen());
  EXPECT_EQ(t->RecordsMissing(), 0u);
  EXPECT_TRUE(t->DamagedMessage().isEmpty());
  addCustomer(*t, "FISHER", "F6");
  // The repaired header counts three records, so FISHER becomes record 4 and the remaining half of
  // DAVIS does not show up as a record.
  EXPECT_EQ(names(*t), QStringList({"ADAMS", "BAKER", "COOK", "FISHER"}));
}

TEST_F(CBTableShortFile, ATextHoldingAControlCharacterIsNamedWithItsField) {
  // DEL is tried as well because it is 127, so a test for codes below the blank would let it
  // through.
  for (const char* text : {"AB\r\nCD", "TAB\tX", "BELL\x07", "DEL\x7f"}) {
    SCOPED_TRACE(text);
    try {
      t->CheckText("NAME", QString::fromLatin1(text));
      ADD_FAILURE() << "taken";
    } catch (const ECBDBError& e) {
      EXPECT_TRUE(e.Message().startsWith("Field NAME of table CUST.DBF cannot hold \"")) << e.Message().toStdString();
    }
  }
  // Accented letters and the euro sign are not control characters and must pass.
  EXPECT_NO_THROW(t->CheckText("NAME", QStringLiteral("Zoë € & Co")));
}

// NAME holds 10 characters: an eleventh would be cut, so the text is refused whole.
TEST_F(CBTableShortFile, ATextLongerThanItsFieldIsNamedWithItsWidth) {
  EXPECT_EQ(t->FieldWidth("name"), 10);
  // The width counts characters, not bytes: this text has exactly 10 characters but takes 13 bytes
  // in UTF-8. The full stop added below makes it 11.
  EXPECT_NO_THROW(t->CheckText("NAME", QStringLiteral("Zoë € & Co")));
  try {
    t->CheckText("NAME", QStringLiteral("Zoë € & Co."));
    ADD_FAILURE() << "taken";
  } catch (const ECBDBError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Field NAME of table CUST.DBF holds 10 characters; \"Zoë € & Co.\" has 11 and "
                                          "would be cut."));
  }
  // An unknown field raises an error instead of giving a width that a caller might go on to use.
  EXPECT_THROW(t->FieldWidth("NOSUCH"), ECBDBError);
}
