#include "rating/RateTableChecks.h"

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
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
  const QString shortText = table.ShortFileText();
  if (shortText.isEmpty()) return;
  throw ECBDBError(QStringLiteral("Rate table %1%2 is damaged: %3.  Install the rate tables again.")
                       .arg(table.Path, table.FileName, shortText));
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
