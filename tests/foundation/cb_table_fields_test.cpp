#include <gtest/gtest.h>

#include <QFile>

#include "CBTestTables.h"
#include "TempFolder.h"
#include "platform/XBaseCodes.h"

using namespace cbtest;

class CBTableFields : public ::testing::Test {
 protected:
  void SetUp() override {
    makeTable(tmp.path(), "CUST.DBF", customerFields(), customerTags());
    int id = 0;
    t = &db->AddTable("CUST.DBF", tmp.path(), id, true);
    t->Append();
  }
  // Closes and reopens, so that values are read back from the file.
  void reread() {
    t->Flush();
    t->Close();
    t->Open();
    t->First();
  }
  TempFolder tmp;
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
  TCBTable* t = nullptr;
};

TEST_F(CBTableFields, TypedValuesComeBackAsWritten) {
  t->PutString("NAME", "AB");
  t->PutInteger("NUM", -4217);
  t->PutDouble("AMOUNT", 1234.56);
  t->PutBoolean("ACTIVE", true);
  t->PutDate("SINCE", EncodeDate(2009, 3, 1));
  reread();
  EXPECT_EQ(t->GetString("NAME"), "AB        ");  // the whole field, trailing blanks kept
  EXPECT_EQ(t->GetInteger("NUM"), -4217);
  EXPECT_EQ(t->GetLong("num"), -4217);  // field names in any case
  EXPECT_DOUBLE_EQ(t->GetDouble("AMOUNT"), 1234.56);
  EXPECT_EQ(t->GetString("AMOUNT"), "   1234.56");
  EXPECT_TRUE(t->GetBoolean("ACTIVE"));
  EXPECT_EQ(t->GetString("ACTIVE"), "T");
  EXPECT_EQ(t->GetString("SINCE"), "20090301");  // stored CCYYMMDD
  EXPECT_EQ(t->GetDateText("SINCE"), "03/01/2009");
  EXPECT_EQ(t->GetDate("SINCE"), EncodeDate(2009, 3, 1));

  t->PutBoolean("ACTIVE", false);
  t->PutLong("NUM", 12);
  t->PutDouble("AMOUNT", -0.5);
  reread();
  EXPECT_FALSE(t->GetBoolean("ACTIVE"));
  EXPECT_EQ(t->GetString("ACTIVE"), "F");
  EXPECT_EQ(t->GetInteger("NUM"), 12);
  EXPECT_DOUBLE_EQ(t->GetDouble("AMOUNT"), -0.5);
}

TEST_F(CBTableFields, TextIsWindows1252InTheFile) {
  t->PutString("NAME", QString::fromUtf8("Café €5"));
  reread();
  EXPECT_EQ(t->GetString("NAME"), QString::fromUtf8("Café €5   "));
  t->Close();
  QFile f(tmp.file("CUST.DBF"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.contains(QByteArray("Caf\xE9 \x80" "5")));
}

TEST_F(CBTableFields, TheEmptyDateIsStoredBlank) {
  t->PutDate("SINCE", EncodeDate(2020, 12, 31));
  t->PutDate("SINCE", NullDate);
  reread();
  EXPECT_EQ(t->GetString("SINCE"), "        ");
  EXPECT_EQ(t->GetDateText("SINCE"), "");
  EXPECT_EQ(t->GetDate("SINCE"), NullDate);
}

TEST_F(CBTableFields, DatesKeepTheirDayWhateverTheDateSettings) {
  struct Case { int y, m, d; const char* text; const char* stored; } cases[] = {
      {2009, 3, 1, "03/01/2009", "20090301"},
      {1999, 12, 31, "12/31/1999", "19991231"},
      {2024, 2, 29, "02/29/2024", "20240229"},
      {1900, 1, 1, "01/01/1900", "19000101"},
  };
  for (const auto& c : cases) {
    t->PutDate("SINCE", EncodeDate(c.y, c.m, c.d) + 0.75);  // a time of day is dropped
    EXPECT_EQ(t->GetString("SINCE"), c.stored);
    EXPECT_EQ(t->GetDateText("SINCE"), c.text);
    EXPECT_EQ(t->GetDate("SINCE"), EncodeDate(c.y, c.m, c.d));
  }
}

TEST_F(CBTableFields, AnUnreadableStoredDateGivesTheEmptyDate) {
  t->PutString("SINCE", "2009AB01");
  EXPECT_EQ(t->GetDate("SINCE"), NullDate);
}

TEST_F(CBTableFields, UnknownFieldsAreReportedInTheLayersWords) {
  try {
    t->GetString("NOPE");
    FAIL();
  } catch (const ECBDBError& e) {
    EXPECT_EQ(e.Message(), "Field \"NOPE\" not found in CUST.DBF.");
  }
  const QString reading = "Error reading field NOPE in table CUST.DBF\r\n\r\nDbxKit Error Code = ";
  const QString writing = "Error writing field NOPE in table CUST.DBF\r\n\r\nDbxKit Error Code = ";
  struct Case { const char* what; std::function<void()> call; QString prefix; } cases[] = {
      {"GetInteger", [&] { t->GetInteger("NOPE"); }, reading},
      {"GetLong", [&] { t->GetLong("NOPE"); }, reading},
      {"GetDouble", [&] { t->GetDouble("NOPE"); }, reading},
      {"GetBoolean", [&] { t->GetBoolean("NOPE"); }, reading},
      {"GetDateText", [&] { t->GetDateText("NOPE"); }, reading},
      {"GetDate", [&] { t->GetDate("NOPE"); }, reading},
      {"PutString", [&] { t->PutString("NOPE", "x"); }, writing},
      {"PutInteger", [&] { t->PutInteger("NOPE", 1); }, writing},
      {"PutLong", [&] { t->PutLong("NOPE", 1); }, writing},
      {"PutDouble", [&] { t->PutDouble("NOPE", 1); }, writing},
      {"PutBoolean", [&] { t->PutBoolean("NOPE", true); }, writing},
      {"PutDate", [&] { t->PutDate("NOPE", EncodeDate(2009, 3, 1)); }, writing},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what;
    } catch (const ECBDBError& e) {
      EXPECT_TRUE(e.Message().startsWith(c.prefix + "-")) << c.what << ": " << e.Message().toStdString();
      bool ok = false;
      EXPECT_LT(e.Message().mid(c.prefix.size()).toInt(&ok), 0) << c.what;
      EXPECT_TRUE(ok) << c.what;
    }
  }
  try {
    t->GetInteger("NOPE");
  } catch (const ECBDBError& e) {
    EXPECT_EQ(e.Message(), reading + QString::number(xbase::kErrFieldName));
  }
  // An error once reported does not linger into the next call.
  t->PutString("NAME", "OK");
  EXPECT_EQ(t->GetString("NAME").trimmed(), "OK");
}

TEST_F(CBTableFields, AValueTheFieldCannotHoldIsRefused) {
  t->PutInteger("NUM", 42);
  EXPECT_THROW(t->PutInteger("NUM", 12345678), ECBDBError);  // 8 digits in a 6-wide field
  EXPECT_EQ(t->GetInteger("NUM"), 42);
}
