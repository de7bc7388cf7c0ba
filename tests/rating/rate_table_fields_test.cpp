// Every rate table the program opens by name, and every field it reads or writes there:
// a field missing, or of a type that does not hold what the program keeps in it, stops
// the opening with the rate-table damage message, naming table and field, with nothing
// left registered.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "DbfFieldBytes.h"
#include "TempFolder.h"
#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "rating/RateTableChecks.h"
#include "rating/RateTableFields.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableTags.h"

namespace {

// A type letter that does not hold the kind.
char otherType(TCBFieldKind kind) { return kind == TCBFieldKind::Text ? 'N' : 'C'; }

// The rate tables of the demonstration rate book (the customer tables aside).
QStringList rateTables() {
  QStringList out;
  const QDir data(QStringLiteral(KELVOR_PROGRAM_DATA));
  for (const QString& file : data.entryList({QStringLiteral("*.dbf")}, QDir::Files))
    if (!ratetables::CustomerTables.contains(file, Qt::CaseInsensitive)) out << file;
  return out;
}

}  // namespace

TEST(RateTableFields, EveryTableTheProgramKnowsDeclaresItsFieldsAndItsKeys) {
  const QStringList tables = rateTables();
  ASSERT_EQ(tables.size(), 21) << "the demonstration rate book is not built";
  for (const QString& table : tables + ratetables::CustomerTables) {
    SCOPED_TRACE(table.toStdString());
    const TCBFieldList fields = ratetables::FieldsOf(table);
    EXPECT_FALSE(fields.empty());
    // Every part of every key is declared, a number where the key reads it through STR().
    for (const TCBTagInfo& tag : ratetables::TagsOf(table))
      for (QString part : tag.Expression.split(QLatin1Char('+'))) {
        const bool number = part.startsWith(QLatin1String("STR("), Qt::CaseInsensitive);
        if (number) part = part.mid(4).section(QLatin1Char(','), 0, 0);
        const auto declared = std::find_if(fields.begin(), fields.end(), [&](const TCBFieldInfo& field) {
          return field.Name.compare(part, Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(declared, fields.end()) << part.toStdString();
        EXPECT_EQ(declared->Kind == TCBFieldKind::Text, !number) << part.toStdString();
      }
  }
  EXPECT_EQ(ratetables::FieldsOf(QStringLiteral("usrclass.DBF")).size(),
            ratetables::FieldsOf(ratetables::USRCLASS).size());
  EXPECT_TRUE(ratetables::FieldsOf(QStringLiteral("NOTATABLE.DBF")).empty());
}

TEST(RateTableFields, AFieldMissingOrOfAnotherKindStopsTheRateTableOpening) {
  const QDir data(QStringLiteral(KELVOR_PROGRAM_DATA));
  int cases = 0;
  for (const QString& table : rateTables()) {
    const QString base = table.section(QLatin1Char('.'), 0, 0);
    for (const TCBFieldInfo& field : ratetables::FieldsOf(table)) {
      for (const bool missing : {false, true}) {
        SCOPED_TRACE((table + QLatin1Char(' ') + field.Name + (missing ? " missing" : " retyped")).toStdString());
        TempFolder folder;
        for (const QString& file : data.entryList({base + QStringLiteral(".*")}, QDir::Files))
          ASSERT_TRUE(QFile::copy(data.filePath(file), folder.path() + file));
        if (missing)
          renameField(folder.path() + table, field.Name, "ZZ_RENAMED");
        else
          setFieldType(folder.path() + table, field.Name, otherType(field.Kind));
        auto database = TCBDatabase::CreateDatabase<TCBDatabase>();
        int id = 0;
        try {
          AddRateTable(*database, table, folder.path(), id);
          ADD_FAILURE() << "opened";
        } catch (const ECBDBError& error) {
          const QString message = error.Message();
          EXPECT_TRUE(message.startsWith(QStringLiteral("Rate table %1%2 is damaged: ").arg(folder.path(), table)))
              << message.toStdString();
          EXPECT_TRUE(message.contains(missing ? QStringLiteral("it has no field ") + field.Name
                                               : QStringLiteral("its field ") + field.Name.toUpper() + " holds "))
              << message.toStdString();
          EXPECT_TRUE(message.endsWith(QStringLiteral(".  Install the rate tables again."))) << message.toStdString();
        }
        EXPECT_EQ(database->TableCount(), 0);
        ++cases;
      }
    }
  }
  EXPECT_GT(cases, 300);
}
