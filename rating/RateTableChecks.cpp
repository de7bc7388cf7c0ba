#include "rating/RateTableChecks.h"

#include <algorithm>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "platform/XBaseTable.h"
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

// The engine reads only the records the file holds; for a rate table the rest are rates
// lost (an interrupted copy), so the quote must not go on without them. The engine writes
// a record before counting it, so a count ahead of the file is never its own doing.
void CheckWholeFile(TCBTable& table) {
  xbase::Table* data = table.Data();
  const std::uint32_t missing = data ? data->recordsMissing() : 0;
  if (missing == 0) return;
  const long held = std::max(0L, data->recCount());
  throw ECBDBError(QStringLiteral("Rate table %1%2 is damaged: its header counts %3 records but the file holds "
                                  "only %4.  Install the rate tables again.")
                       .arg(table.Path, table.FileName)
                       .arg(held + long(missing))
                       .arg(held));
}

}  // namespace

TCBTable& AddRateTable(TCBDatabase& database, const QString& fileName, const QString& path, int& tableId) {
  const TCBTagList tags = ratetables::TagsOf(fileName);
  TCBTable& table = database.AddTable(fileName, path, tableId, true, tags);
  try {
    table.StrictNumbers = true;
    CheckWholeFile(table);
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
