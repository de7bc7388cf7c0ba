#pragma once
// The pack command's work: repair the headers of a folder's tables, pack each of them,
// then pack the registered tables. Every table registered before is open again
// afterwards (as far as it opens), whatever failed on the way.
#include <QString>
#include <QStringList>
#include <functional>

class TCBDatabase;

// Packs every "*.DBF" file of a folder (given with its trailing separator), each
// registered for the time of its pack, but those passOver names (full names). Each pack
// rebuilds the table's index from its records, whether or not a record was removed. A table
// that fails is reported and unregistered; the others are still packed. Returns one
// message per table not packed; with held given, a table another copy of the program has
// open goes there (its full name) instead. The full names of the tables packed go to
// packed, when given.
QStringList PackTablesInFolder(const QString& folder, TCBDatabase& database, const QStringList& passOver = {},
                               QStringList* packed = nullptr, QStringList* held = nullptr);

struct TTablePackReport {
  QStringList Repaired;   // files whose header count was rewritten
  QStringList Packed;     // the tables packed, the folder's and the registered ones (full names, each once)
  QStringList NotPacked;  // tables other than the required ones that another copy of the program had open,
                          // left as they were (full names): no problem of the folder's
  QStringList Problems;   // one message per file or table left as it was, or missing
  QStringList Findings;   // what the caller's own check found wrong in the repaired tables
};

// "Table F is missing: ..." or "Table F cannot be used: it is a folder ...", naming what
// to do; empty when the folder's file of that name opens as a regular file.
QString MissingTableProblem(const QString& folder, const QString& fileName);

// Closes the registered tables, repairs and packs the folder's tables, reopens the
// registered tables and packs those the folder's pack did not pack or find held (PackAll). A table whose header the repair left as
// it was is reported once and not packed. A table another copy of the program has open is
// left unpacked: a problem when it is one of requiredTables in the folder, else only
// named (NotPacked). Each of requiredTables (file names) that the
// folder lacks, or holds as something other than a file, is reported with what to do;
// checkAfter gives the caller's own findings on the repaired tables (each paragraph a
// sentence of its own). When anything was left as it was (NotPacked too), or found, one
// warning box lists it.
TTablePackReport RepairAndPackTables(const QString& folder, TCBDatabase& database,
                                     const QStringList& requiredTables = {},
                                     const std::function<QStringList()>& checkAfter = {});
