#include "rating/RateTableChecks.h"

#include <cmath>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/DbfHeaderRepair.h"
#include "platform/XBaseTable.h"
#include "rating/RateTableTags.h"

namespace {

// The engine reads only the records the file holds; for a rate table the rest are rates
// lost (an interrupted copy), so the quote must not go on without them. The engine writes
// a record before counting it, so a count ahead of the file is never its own doing.
void CheckWholeFile(const QString& path, const QString& fileName) {
  TDbfHeaderFacts facts;
  try {
    facts = ReadDbfHeader(path + fileName);
  } catch (const EDbfHeaderError&) {
    return;  // missing or unreadable: adding or opening the table says so
  }
  if (facts.StoredCount > facts.ComputedCount)
    throw ECBDBError(QStringLiteral("Rate table %1%2 is damaged: its header counts %3 records but the file holds "
                                    "only %4.  Install the rate tables again.")
                         .arg(path, fileName)
                         .arg(facts.StoredCount)
                         .arg(facts.ComputedCount));
}

bool HasTag(TCBTable& table, const QString& name) {
  try {
    table.GetTag(name);
    return true;
  } catch (const ECBDBError&) {
    return false;
  }
}

}  // namespace

TCBTable& AddRateTable(TCBDatabase& database, const QString& fileName, const QString& path, int& tableId) {
  CheckWholeFile(path, fileName);
  const TCBTagList tags = ratetables::TagsOf(fileName);
  TCBTable& table = database.AddTable(fileName, path, tableId, true, tags);
  try {
    // An index of another table (or an older layout) opens cleanly but cannot seek.
    for (const TCBTagInfo& tag : tags)
      if (!HasTag(table, tag.Name)) {
        table.Reindex();
        break;
      }
  } catch (...) {
    database.RemoveTable(tableId);
    throw;
  }
  return table;
}

void CheckRateNumber(TCBTable& table, const QString& field) {
  const QString text = table.GetString(field).trimmed();
  if (text.isEmpty()) return;
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (ok && std::isfinite(value)) return;
  const xbase::Table* data = table.Data();
  throw ECBDBError(QStringLiteral("Field %1 of record %2 in rate table %3 holds \"%4\", which is not a number.  "
                                  "No premium can be calculated from this table.")
                       .arg(field)
                       .arg(data ? data->recNo() : 0)
                       .arg(table.FileName, text));
}

double RateDouble(TCBTable& table, const QString& field) {
  CheckRateNumber(table, field);
  return table.GetDouble(field);
}

int RateInteger(TCBTable& table, const QString& field) {
  CheckRateNumber(table, field);
  return table.GetInteger(field);
}

int RateLong(TCBTable& table, const QString& field) {
  CheckRateNumber(table, field);
  return table.GetLong(field);
}
