#include "rating/RateTableChecks.h"

#include <QStringList>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "rating/RateTableFields.h"
#include "rating/RateTableNames.h"
#include "rating/RateTableTags.h"

namespace {

bool HasTag(TCBTable& table, const QString& name) {
  try {
    table.GetTag(name);
    return true;
  } catch (const ECBDBError&) {
    return false;
  }
}

// The engine reads only the records the file holds and its header counts, and none of a
// table whose header disagrees with itself; for a rate table the rest are rates lost (an
// interrupted copy, a header another program wrote), so the quote must not go on without them.
void CheckWholeFile(TCBTable& table) {
  const QString damage = table.DamageText();
  if (damage.isEmpty()) return;
  throw ECBDBError(QStringLiteral("Rate table %1 is damaged: %2.  Install the rate tables again.")
                       .arg(table.ShownName(), damage));
}

// The key columns that hold text, not a number.
bool TextKey(const QString& fileName, const QString& field) {
  return (fileName.compare(ratetables::WCCLASS, Qt::CaseInsensitive) == 0 &&
          field.compare(QLatin1String("C_carid"), Qt::CaseInsensitive) == 0) ||
         fileName.compare(ratetables::USRCLASS, Qt::CaseInsensitive) == 0;
}

// Every other key column holds an id, a whole number: a row whose id is not one (text,
// NUL bytes, a blank) has a key no seek of the program finds, and would be passed over
// without a word. Only the keys are looked at; a suspect row is read through the one
// reader of stored numbers, which refuses it naming field, record and table. A number
// column under STR() (tierprem's File_No, an input's Index) puts the engine's reading of
// its text into the key, which hides what the text holds (" 1x" reads as 1): such a
// column is read through the one reader in every record.
void CheckKeys(TCBTable& table, const TCBTagList& tags) {
  struct TPart {
    QString field;
    int from = 0, width = 0;
  };
  QStringList numbers;
  for (const TCBTagInfo& tag : tags) {
    std::vector<TPart> ids;
    int at = 0;
    for (QString part : tag.Expression.split(QLatin1Char('+'))) {
      part = part.trimmed();
      if (part.startsWith(QLatin1String("STR("), Qt::CaseInsensitive)) {
        const QString field = part.mid(4).section(QLatin1Char(','), 0, 0).trimmed();
        if (!numbers.contains(field, Qt::CaseInsensitive)) numbers << field;
        at += part.section(QLatin1Char(','), 1, 1).section(QLatin1Char(')'), 0, 0).toInt();
        continue;
      }
      const int width = table.FieldWidth(part);
      if (!TextKey(table.FileName, part)) ids.push_back({part, at, width});
      at += width;
    }
    std::vector<long> suspects;
    table.ForEachKey(tag.Name, [&](std::string_view key, long recno) {
      for (const TPart& id : ids)
        if (!TCBTable::PlainlyAnId(key.substr(std::size_t(id.from), std::size_t(id.width)))) {
          suspects.push_back(recno);
          return;
        }
    });
    // (An id of 0, or one written "+1" or "1.00", is a number still.)
    for (long recno : suspects) {
      if (!table.Go(recno) || table.Deleted()) continue;
      for (const TPart& id : ids) table.ReadWhole(id.field, false);
    }
  }
  if (numbers.isEmpty()) return;
  table.SelectTag(QString());
  for (table.First(); !table.Eof(); table.Next())
    if (!table.Deleted())
      for (const QString& field : numbers) table.ReadWhole(field, false);
}

}  // namespace

TCBTable& AddRateTable(TCBDatabase& database, const QString& fileName, const QString& path, int& tableId) {
  const TCBTagList tags = ratetables::TagsOf(fileName);
  TCBTable& table = database.AddTable(fileName, path, tableId, true, tags, ratetables::FieldsOf(fileName));
  try {
    CheckWholeFile(table);
    // An index of another table (or an older layout) opens cleanly but cannot seek.
    for (const TCBTagInfo& tag : tags)
      if (!HasTag(table, tag.Name)) {
        table.Reindex();
        break;
      }
    CheckKeys(table, tags);
  } catch (...) {
    database.RemoveTable(tableId);
    throw;
  }
  return table;
}
