#include <gtest/gtest.h>

#include <QFile>

#include "CBTestTables.h"
#include "DbfFieldBytes.h"
#include "TempFolder.h"
#include "platform/XBaseCodes.h"
#include "platform/XBaseTable.h"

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

// Every byte a logical field may hold: T t Y y read true, F f N n "?" and a blank false;
// any other byte (an "X", a NUL, a digit) is no logical value, and is refused naming the
// field, the record and the table rather than read as false.
TEST_F(CBTableFields, ALogicalFieldHoldsOnlyTheBytesOfALogicalValue) {
  const QByteArray truths = "TtYy", falsehoods = "FfNn? ";
  xbase::Field* active = t->Data()->field(QStringLiteral("ACTIVE"));
  ASSERT_NE(active, nullptr);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const char c = char(byte);
    ASSERT_EQ(active->assignN(&c, 1), 0);
    if (truths.contains(c) || falsehoods.contains(c)) {
      EXPECT_EQ(t->GetBoolean(QStringLiteral("ACTIVE")), truths.contains(c));
      continue;
    }
    try {
      t->GetBoolean(QStringLiteral("ACTIVE"));
      ADD_FAILURE() << "read as a logical value";
    } catch (const ECBDBError& error) {
      EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Field ACTIVE of record 1 in table CUST.DBF holds \"")))
          << error.Message().toStdString();
      EXPECT_TRUE(error.Message().endsWith(QStringLiteral("which is not a logical value (T, F, Y, N, \"?\" or a blank).")))
          << error.Message().toStdString();
    }
  }
}

// A key the program writes is its number's digits at the start of a text column, or at
// the end of a number column, and nothing else: what a seek of the program finds. Any
// other way of writing the number is refused as a key, though it reads as a number.
TEST_F(CBTableFields, AKeyIsTheNumberAsTheProgramWritesIt) {
  const struct {
    const char* field;
    QByteArray stored;
    qint32 key;         // when taken
    const char* what;   // the refusal's end, when refused
  } cases[] = {
      {"CODE", "7", 7, nullptr},
      {"CODE", "1234", 1234, nullptr},
      {"CODE", "0", 0, nullptr},
      {"CODE", "-3", -3, nullptr},
      {"NUM", "    42", 42, nullptr},
      {"AMOUNT", "      7.00", 7, nullptr},
      {"CODE", " 7", 0, "holds \" 7\", which is not the key 7 as the program writes it."},
      {"CODE", "07", 0, "holds \"07\", which is not the key 7 as the program writes it."},
      {"CODE", "+7", 0, "not the key 7 as the program writes it."},
      {"CODE", "7.0", 0, "not the key 7 as the program writes it."},
      {"CODE", "1x", 0, "holds \"1x\", which is not a whole number."},
      {"CODE", QByteArray(4, '\0'), 0, "which is not a whole number."},
      {"CODE", "", 0, "holds \"\", which is not a number."},
      {"CODE", "1 2", 0, "not a whole number."},
      {"NUM", "42    ", 0, "holds \"42\", which is not the key 42 as the program writes it."},
      {"AMOUNT", "         7", 0, "not the key 7 as the program writes it."},
  };
  t->Flush();
  t->Close();
  const QString file = tmp.path() + QStringLiteral("CUST.DBF");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " \"" + c.stored.toStdString() + "\"");
    // As the file holds it, not as a write would put it.
    putInEveryRecord(file, c.field, c.stored);
    t->Open();
    t->First();
    if (!c.what) {
      EXPECT_EQ(t->ReadKey(QLatin1String(c.field)), c.key);
      t->Close();
      continue;
    }
    try {
      t->ReadKey(QLatin1String(c.field));
      ADD_FAILURE() << "taken as a key";
    } catch (const ECBDBError& error) {
      EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Field %1 of record 1 in table CUST.DBF").arg(c.field)))
          << error.Message().toStdString();
      EXPECT_TRUE(error.Message().endsWith(QLatin1String(c.what))) << error.Message().toStdString();
    }
    t->Close();
  }
}
