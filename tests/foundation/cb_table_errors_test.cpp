// The layer's errors say what happened: why a table did not open (not found, permission
// denied, another copy's hold), why a folder's tables cannot be reached or an index not
// rebuilt, and which record holds a number the strict reads refuse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>

#include "AsAnotherUser.h"
#include "CBTestTables.h"
#include "OtherProcess.h"
#include "TempFolder.h"

using namespace cbtest;

namespace {

class CBTableErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    // Others may come into the test's folder; what they find inside is up to each test.
    ::chmod(QFile::encodeName(tmp.path()).constData(), 0755);
    folder = tmp.path();
    makeTable(folder, "CUST.DBF", customerFields(), customerTags());
  }
  void TearDown() override {
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ::chmod(QFile::encodeName(folder + "CUST.DBF").constData(), 0644);
  }
  void setMode(const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0); }

  // What opening the table says (empty when it opens).
  static QString openMessage(const QString& folder) {
    auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    try {
      db->AddTable("CUST.DBF", folder, id, true, customerTags());
      return {};
    } catch (const ECBDBError& e) {
      return e.Message();
    }
  }

  TempFolder tmp;
  QString folder;
};

TEST_F(CBTableErrors, AnOpenThatFailsGivesTheEnginesReason) {
  {
    auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
    int id = 0;
    TCBTable& t = db->AddTable("CUST.DBF", folder, id, false);
    ASSERT_TRUE(QFile::remove(folder + "CUST.DBF"));
    try {
      t.Open();
      FAIL() << "opened a removed table";
    } catch (const ECBDBError& e) {
      EXPECT_TRUE(e.Message().startsWith("Error opening table " + folder + "CUST.DBF - error code: -10\r\n\r\n"))
          << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains("not found")) << e.Message().toStdString();
    }
  }
  makeTable(folder, "CUST.DBF", customerFields(), customerTags());
  {
    OtherProcess packer([this] {
      TCBDatabase* db = TCBDatabase::CreateDatabase<TCBDatabase>().release();  // held until the child exits
      db->SetAccessMode(1);
      int id = 0;
      db->AddTable("CUST.DBF", folder, id, true);
      return true;
    });
    ASSERT_TRUE(packer.Holding());
    const QString message = openMessage(folder);
    EXPECT_TRUE(message.contains(" - error code: -150")) << message.toStdString();
    EXPECT_TRUE(message.contains("Another copy of the program has the table to itself")) << message.toStdString();
  }
  setMode(folder + "CUST.DBF", 0600);
  const QString denied = AsAnotherUser([this] { return openMessage(folder); });
  EXPECT_TRUE(denied.contains(" - error code: -10")) << denied.toStdString();
  EXPECT_TRUE(denied.contains("permission denied")) << denied.toStdString();
}

TEST_F(CBTableErrors, AFolderThatCannotBeReadIsNotCalledMissing) {
  setMode(folder, 0700);
  const QString message = AsAnotherUser([this] { return openMessage(folder); });
  EXPECT_TRUE(message.contains("CUST.DBF, cannot be reached: permission denied")) << message.toStdString();
  EXPECT_FALSE(message.contains("not found")) << message.toStdString();
}

TEST_F(CBTableErrors, AnIndexThatCannotBeRebuiltInAReadOnlyFolderSaysSo) {
  ASSERT_TRUE(QFile::remove(folder + "CUST.mdx"));
  setMode(folder, 0555);
  const QString message = AsAnotherUser([this] { return openMessage(folder); });
  EXPECT_TRUE(message.contains("cannot be used and was not rebuilt: rebuilding it failed.")) << message.toStdString();
  EXPECT_TRUE(message.contains("permission denied")) << message.toStdString();
  EXPECT_FALSE(message.contains("another copy")) << message.toStdString();
}

// Every table's number reads: a whole-number read takes only a whole number, and a
// refusal names the field, record and table and shows every byte of the text.
TEST_F(CBTableErrors, StrictReadsRefuseWhatTheyWouldMisread) {
  auto db = TCBDatabase::CreateDatabase<TCBDatabase>();
  int id = 0;
  TCBTable& t = db->AddTable("CUST.DBF", folder, id, true);
  struct Case {
    QByteArray text;
    int whole;              // GetInteger's answer, when it takes the text
    const char* refusal;    // else the end of its message
  };
  const Case cases[] = {
      {"303", 303, nullptr},        {"-12", -12, nullptr},          {"12.00", 12, nullptr},
      {"", 0, nullptr},             {"3.1e2", 0, "not a whole number."}, {"303.9", 0, "not a whole number."},
      {"9999999999", 0, "too large a number."}, {"12abc", 0, "not a whole number."},
      {QByteArray("1\0", 2), 0, "not a whole number."},
  };
  int record = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    addCustomer(t, "", "X");
    ++record;
    t.PutString("NAME", QString::fromLatin1(c.text));
    t.Flush();
    if (!c.refusal) {
      EXPECT_EQ(t.GetInteger("NAME"), c.whole);
      EXPECT_EQ(t.GetLong("NAME"), c.whole);
      continue;
    }
    try {
      t.GetInteger("NAME");
      FAIL() << "read as a whole number";
    } catch (const ECBDBError& e) {
      const QString shown = QString::fromLatin1(c.text).replace(QChar(0), QChar(0x2400));
      EXPECT_EQ(e.Message(), QStringLiteral("Field NAME of record %1 in table CUST.DBF holds \"%2\", which is %3")
                                 .arg(record)
                                 .arg(shown, c.refusal));
    }
    EXPECT_THROW(t.GetLong("NAME"), ECBDBError);
  }
  // A number that is not whole is still a number for GetDouble; a NUL is shown.
  t.PutString("NAME", "303.9");
  EXPECT_DOUBLE_EQ(t.GetDouble("NAME"), 303.9);
  t.PutString("NAME", QString::fromLatin1(QByteArray("7\0x", 3)));
  try {
    t.GetDouble("NAME");
    FAIL() << "read as a number";
  } catch (const ECBDBError& e) {
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("holds \"7\u2400x\", which is not a number."))) << e.Message().toStdString();
  }
}

}  // namespace
