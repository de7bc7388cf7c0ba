#pragma once
// The pack command's work: repair the headers of a folder's tables, pack each of them,
// then pack the registered tables. Every table registered before is open again
// afterwards (as far as it opens), whatever failed on the way.
#include <QString>
#include <QStringList>

class TCBDatabase;

// Packs every "*.DBF" file of a folder (given with its trailing separator), each
// registered for the time of its pack. A table that fails is reported and unregistered;
// the others are still packed. Returns one message per table not packed.
QStringList PackTablesInFolder(const QString& folder, TCBDatabase& database);

struct TTablePackReport {
  QStringList Repaired;  // files whose header count was rewritten
  QStringList Problems;  // one message per file or table left as it was
};

// Closes the registered tables, repairs and packs the folder's tables, reopens the
// registered tables and packs them (PackAll). When anything was left as it was, one
// warning box lists it.
TTablePackReport RepairAndPackTables(const QString& folder, TCBDatabase& database);
