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

// The engine reads only the records the file holds and its header counts; for a rate
// table the rest are rates lost (an interrupted copy, a header another program wrote), so
// the quote must not go on without them.
void CheckWholeFile(TCBTable& table) {
  const QString countText = table.HeaderCountText();
  if (countText.isEmpty()) return;
  throw ECBDBError(QStringLiteral("Rate table %1 is damaged: %2.  Install the rate tables again.")
                       .arg(table.ShownName(), countText));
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
