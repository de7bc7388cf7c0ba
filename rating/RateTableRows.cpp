/*
 * Walks the rows of one key and calls back for each; the callback gets no argument and reads from
 * the table's cursor.
 */
#include "rating/RateTableRows.h"

#include "foundation/CBTable.h"
#include "rating/SeekKey.h"

void ReadKeyedRows(TCBTable& table, const QString& key, const QString& tag, const std::function<void()>& read) {
  for (bool found = table.Seek(key, tag); found && !table.Eof(); found = table.SeekNext(key)) read();
}

void ReadConsecutiveRows(TCBTable& table, const QString& key, const QString& tag, const std::function<void()>& read,
                         const std::function<bool()>& sameKey) {
  // A failed seek leaves the cursor on another key's row: read nothing then.
  if (!table.Seek(key, tag)) return;
  // The first row is read without asking sameKey, because the seek has already matched it.
  do {
    read();
    table.Next();
  } while (!table.Eof() && sameKey());
}

bool IdColumnIs(TCBTable& table, const QString& field, qint32 value) { return table.ReadWhole(field, false) == value; }
