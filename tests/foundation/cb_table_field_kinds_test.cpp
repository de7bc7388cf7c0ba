// A table whose fields the program declares: each must be there, of a type that holds
// the kind of value kept in it, or the table is damaged (named, never written); and every
// put stores its value whole or refuses it, naming table, field and value.
#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <functional>
#include <limits>

#include "CBTestTables.h"
#include "DbfFieldBytes.h"
#include "TempFolder.h"

using namespace cbtest;

namespace {

// The fields of customerFields(), as a program keeping them would declare them.
TCBFieldList declared() {
  return {{"NAME", TCBFieldKind::Text},      {"CODE", TCBFieldKind::Text},    {"NUM", TCBFieldKind::Whole},
          {"AMOUNT", TCBFieldKind::Number}, {"ACTIVE", TCBFieldKind::Logical}, {"SINCE", TCBFieldKind::Date}};
}

// The type letters a field of the kind may have.
QByteArray typesOf(TCBFieldKind kind) {
  switch (kind) {
    case TCBFieldKind::Text: return "C";
    case TCBFieldKind::Whole:
    case TCBFieldKind::Number: return "NF";
    case TCBFieldKind::Logical: return "L";
    case TCBFieldKind::Date: return "D";
  }
  return {};
}

}  // namespace

class CBTableFieldKinds : public ::testing::Test {
 protected:
  void SetUp() override {
    makeTable(tmp.path(), "CUST.DBF", customerFields(), customerTags());
    open();
    addCustomer(*t, "ANN", "A1", 7);
    t->Close();
  }
  void open(const TCBFieldList& fields = declared()) {
    if (t) db->RemoveTable(t->TableId);
    int id = 0;
    t = &db->AddTable("CUST.DBF", tmp.path(), id, true, customerTags(), fields);
    t->First();
  }
  // The message of what the call raises; empty when it raises nothing.
  static QString raised(const std::function<void()>& call) {
    try {
      call();
    } catch (const ECBDBError& error) {
      return error.Message();
    }
    return {};
  }

  TempFolder tmp;
  std::unique_ptr<TCBDatabase> db = TCBDatabase::CreateDatabase<TCBDatabase>();
  TCBTable* t = nullptr;
};

// Every declared field, of every type letter that does not hold its kind, and missing.
TEST_F(CBTableFieldKinds, AFieldMissingOrOfAnotherTypeIsDamageNamedAndNeverWritten) {
  const QString file = tmp.file("CUST.DBF");
  const QByteArray sound = readBytes(file);
  for (const TCBFieldInfo& field : declared()) {
    QByteArray changes;  // the other type letters, and 0: missing
    for (const char type : QByteArray("CNFLDM"))
      if (!typesOf(field.Kind).contains(type)) changes += type;
    changes += '\0';
    for (const char type : changes) {
      const bool missing = type == 0;
      SCOPED_TRACE(field.Name.toStdString() + (missing ? " missing" : std::string(" as type ") + type));
      writeBytes(file, sound);
      if (missing)
        renameField(file, field.Name, "OTHER");
      else
        setFieldType(file, field.Name, type);
      const QByteArray damaged = readBytes(file);
      open();
      const QString damage = t->FieldDamage();
      EXPECT_TRUE(damage.contains(missing ? "it has no field " + field.Name : "its field " + field.Name + " holds "))
          << damage.toStdString();
      if (!missing) {
        EXPECT_TRUE(damage.contains(QStringLiteral("(type %1)").arg(QLatin1Char(type)))) << damage.toStdString();
      }
      EXPECT_TRUE(damage.contains(QStringLiteral("where the program keeps ") +
                                  (field.Kind == TCBFieldKind::Text ? "character text (type C)" : "")))
          << damage.toStdString();
      EXPECT_EQ(t->DamageText(), damage);
      const QString message = t->DamagedMessage();
      EXPECT_TRUE(message.startsWith("Table " + t->ShownName() + " is damaged: " + damage + "."))
          << message.toStdString();
      EXPECT_TRUE(message.contains("put back a copy of the table saved before the damage")) << message.toStdString();
      // Nothing is written; what the other fields hold still reads.
      EXPECT_EQ(raised([&] { t->Append(); }), message);
      EXPECT_EQ(raised([&] { t->Delete(); }), message);
      EXPECT_EQ(raised([&] { t->PutString(field.Name == "CODE" ? "NAME" : "CODE", "X"); }), message);
      EXPECT_EQ(raised([&] { t->Zap(); }), message);
      if (missing) {
        EXPECT_EQ(raised([&] { t->GetString(field.Name); }), message);
      }
      if (field.Name != "NAME") {
        EXPECT_EQ(t->GetString("NAME").trimmed(), "ANN");
      }
      t->Close();
      EXPECT_EQ(readBytes(file), damaged);
    }
  }
  // N and F hold the same numbers; a field the program does not use may be anything.
  writeBytes(file, sound);
  setFieldType(file, "AMOUNT", 'F');
  setFieldType(file, "NUM", 'F');
  open({{"NAME", TCBFieldKind::Text}, {"NUM", TCBFieldKind::Whole}, {"AMOUNT", TCBFieldKind::Number}});
  EXPECT_EQ(t->FieldDamage(), "");
  EXPECT_EQ(t->GetInteger("NUM"), 7);
  // Undeclared, nothing is checked.
  setFieldType(file, "NAME", 'N');
  open({});
  EXPECT_EQ(t->FieldDamage(), "");
}

TEST_F(CBTableFieldKinds, EveryProblemOfTheFieldsIsToldAtOnce) {
  setFieldType(tmp.file("CUST.DBF"), "ACTIVE", 'C');
  renameField(tmp.file("CUST.DBF"), "SINCE", "SINCE2");
  open();
  EXPECT_EQ(t->FieldDamage(),
            "its field ACTIVE holds character text (type C), where the program keeps a logical value (type L); it has "
            "no field SINCE, where the program keeps a date (type D)");
}

// A reader or writer reaching past the declaration is a fault of the program, raised
// wherever it runs, so the declaration cannot part from the code that uses the table.
TEST_F(CBTableFieldKinds, AnAccessTheDeclarationDoesNotAllowIsRefused) {
  open({{"NAME", TCBFieldKind::Text}, {"CODE", TCBFieldKind::Text}, {"NUM", TCBFieldKind::Whole},
        {"SINCE", TCBFieldKind::Date}});
  t->Append();
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case refused[] = {
      {"an undeclared field read", [&] { t->GetDouble("AMOUNT"); }},
      {"an undeclared field written", [&] { t->PutBoolean("ACTIVE", true); }},
      {"text read as a flag", [&] { t->GetBoolean("NAME"); }},
      {"a date read as a number", [&] { t->ReadWhole("SINCE", true); }},
      {"text written as a date", [&] { t->PutDate("NAME", EncodeDate(2020, 1, 1)); }},
  };
  for (const Case& c : refused)
    EXPECT_TRUE(raised(c.call).startsWith("The program uses field ")) << c.what;
  // A key keeps its number as text; any field reads and takes its text.
  t->PutInteger("CODE", 12);
  EXPECT_EQ(t->ReadWhole("CODE", false), 12);
  t->PutString("NUM", "1");
  EXPECT_EQ(t->GetString("NUM"), "     1");
}

TEST_F(CBTableFieldKinds, APutStoresItsValueWholeOrRefusesIt) {
  open({});
  t->PutDouble("AMOUNT", 5.5);
  t->PutInteger("NUM", 42);
  t->PutString("NAME", "ANN");
  t->PutString("CODE", "A1");
  struct Case {
    const char* field;
    std::function<void()> put;
    QString value;  // as the message shows it
    QString why;
  };
  const Case refused[] = {
      {"AMOUNT", [&] { t->PutDouble("AMOUNT", 0.125); }, "0.125", "it keeps 2 decimals, and it would be stored as 0.13"},
      {"NUM", [&] { t->PutDouble("NUM", 0.125); }, "0.125", "it keeps 0 decimals, and it would be stored as 0"},
      {"NUM", [&] { t->PutDouble("NUM", -2.5); }, "-2.5", "it keeps 0 decimals"},
      {"NUM", [&] { t->PutInteger("NUM", 1234567); }, "1234567", "it is 6 characters wide"},
      {"NUM", [&] { t->PutLong("NUM", -123456); }, "-123456", "it is 6 characters wide"},
      {"AMOUNT", [&] { t->PutDouble("AMOUNT", 12345678.5); }, "12345678.5", "it is 10 characters wide"},
      {"AMOUNT", [&] { t->PutDouble("AMOUNT", std::numeric_limits<double>::quiet_NaN()); }, "nan", "not a number"},
      {"AMOUNT", [&] { t->PutDouble("AMOUNT", INFINITY); }, "inf", "not a number"},
      {"CODE", [&] { t->PutDouble("CODE", 0.125); }, "0.125", "it is 4 characters wide"},
      {"CODE", [&] { t->PutInteger("CODE", 12345); }, "12345", "it is 4 characters wide"},
      {"NAME", [&] { t->PutString("NAME", "ABCDEFGHIJK"); }, "ABCDEFGHIJK", "holds 10 characters"},
      {"NAME", [&] { t->PutString("NAME", QString::fromUtf8("日本 Corp")); }, QString::fromUtf8("日本 Corp"),
       QString::fromUtf8("the table's code page (Windows-1252) has no 日 本, which would be stored as \"?\"")},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.value.toStdString());
    const QString message = raised(c.put);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Field %1 of table CUST.DBF ").arg(c.field))) << message.toStdString();
    EXPECT_TRUE(message.contains(c.value)) << message.toStdString();
    EXPECT_TRUE(message.contains(c.why)) << message.toStdString();
  }
  // The fields hold what they held.
  t->Flush();
  EXPECT_EQ(t->GetString("AMOUNT"), "      5.50");
  EXPECT_EQ(t->GetInteger("NUM"), 42);
  EXPECT_EQ(t->GetString("NAME").trimmed(), "ANN");
  EXPECT_EQ(t->GetString("CODE").trimmed(), "A1");
  // What fits is stored as it is: a double's binary noise is no decimal, nor are blanks
  // past the end of a text, and a number's text needs no more than the field's decimals.
  t->PutDouble("AMOUNT", 0.1 + 0.2);
  EXPECT_EQ(t->GetString("AMOUNT"), "      0.30");
  t->PutDouble("AMOUNT", -123456.25);
  EXPECT_EQ(t->GetString("AMOUNT"), "-123456.25");
  t->PutDouble("NUM", 999999);
  EXPECT_EQ(t->GetInteger("NUM"), 999999);
  t->PutString("NAME", "ABCDEFGHIJ   ");
  EXPECT_EQ(t->GetString("NAME"), "ABCDEFGHIJ");
  t->PutString("NAME", QString::fromUtf8("Zoë €"));
  EXPECT_EQ(t->GetString("NAME").trimmed(), QString::fromUtf8("Zoë €"));
  t->PutDouble("CODE", 1.5);
  EXPECT_EQ(t->GetString("CODE"), "1.5 ");
}

// The agent's texts are checked before anything is written, by the same rules.
TEST_F(CBTableFieldKinds, CheckTextNamesTheCharactersTheCodePageCannotHold) {
  open();
  const QString message = raised([&] { t->CheckText("NAME", QString::fromUtf8("Łódź ☃")); });
  EXPECT_EQ(message, QString::fromUtf8("Field NAME of table CUST.DBF cannot hold \"Łódź ☃\": the table's code page "
                                       "(Windows-1252) has no Ł ź ☃, which would be stored as \"?\"."));
  EXPECT_TRUE(raised([&] { t->CheckText("NAME", QString::fromUtf8("Łódź?")); }).contains(QString::fromUtf8("has no Ł ź,")));
  EXPECT_EQ(raised([&] { t->CheckText("NAME", QString::fromUtf8("Zoë € & Co")); }), "");
}
