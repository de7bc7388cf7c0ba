/*
 * Repairs and packs the tables of a folder and gathers what went wrong into one report and one
 * warning box. The database's tables are closed first, then headers are repaired, the folder's
 * files packed, the registered tables reopened and the remaining ones packed. The stages have
 * their own error handling, so a database error in one is recorded and the next still runs. Lists
 * of passed-over, packed and held tables travel from stage to stage so that no table is tried
 * twice.
 */
#include "foundation/TablePacking.h"

#include <QFileInfo>
#include <algorithm>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/DbfHeaderRepair.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

QStringList PackTablesInFolder(const QString& folder, TCBDatabase& database, const QStringList& passOver,
                               QStringList* packed, QStringList* held) {
  QStringList problems;
  for (const QString& file : DbfFilesInFolder(folder)) {
    if (passOver.contains(file)) continue;
    int tableId = 0;
    // Caught per file, so a database error in one table is noted and the loop goes on; other
    // exception types leave the function.
    try {
      TCBTable& table = database.AddTable(QFileInfo(file).fileName(), folder, tableId, true);
      const bool done = database.PackTableUnlessHeld(table);
      table.Close();
      if (done && packed) *packed << file;
      if (!done && held) *held << file;
      // A held table is reported once: in held when the caller gave that list, otherwise as a
      // problem text.
      if (!done && !held) problems << TCBDatabase::NotPackedMessage(file);
    } catch (const ECBDBError& e) {
      problems << e.Message();
    }
    // Placed after the catch so that a table registered before a failure is removed too; an id
    // still 0 means there is nothing to remove.
    if (tableId) database.RemoveTable(tableId);
  }
  return problems;
}

namespace {

QString canonical(const QString& file) { return QFileInfo(platform::resolveCaseInsensitive(file)).canonicalFilePath(); }

// Whether the file is one of the tables (file names) in the folder.
bool oneOf(const QString& file, const QString& folder, const QStringList& tables) {
  // Canonical paths are compared because the same table may be written with other letter case,
  // through a link or with a relative part.
  const QString path = canonical(file);
  return std::any_of(tables.begin(), tables.end(), [&](const QString& table) { return canonical(folder + table) == path; });
}

}  // namespace

QString MissingTableProblem(const QString& folder, const QString& fileName) {
  // Folder and name are joined as they stand, so the folder must end with a separator.
  const platform::RegularFile opened = platform::openRegularFile(platform::resolveCaseInsensitive(folder + fileName));
  if (opened) return QString();
  const QString shown = platform::shownPath(folder + fileName);
  if (opened.Missing())
    return QStringLiteral("Table %1 is missing: nothing stored in it can be read or saved.  Put back a copy of it "
                          "from a backup of the folder.")
        .arg(shown);
  return QStringLiteral("Table %1 cannot be used: %2.  Nothing stored in it can be read or saved: move it away and "
                        "put back a copy of the table from a backup of the folder.")
      .arg(shown, opened.Reason());
}

TTablePackReport RepairAndPackTables(const QString& folder, TCBDatabase& database, const QStringList& requiredTables,
                                     const std::function<QStringList()>& checkAfter) {
  TTablePackReport report;
  auto keep = [&report](const Exception& e) { report.Problems << e.Message(); };
  for (const QString& name : requiredTables) {
    const QString problem = MissingTableProblem(folder, name);
    if (!problem.isEmpty()) report.Problems << problem;
  }
  try {
    database.CloseAll();
  } catch (const ECBDBError& e) {
    keep(e);
  }
  // A table whose header the repair cannot vouch for is told once, and not packed.
  QStringList left, held;
  try {
    const TDbfHeaderRepairReport repair = FixDbfHeadersInFolder(folder);
    report.Repaired = repair.Repaired;
    report.Problems << repair.Problems;
    left = repair.Left;
    report.Problems << PackTablesInFolder(folder, database, left, &report.Packed, &held);
  } catch (const Exception& e) {
    keep(e);
  }
  try {
    // In its own try, so the tables closed above are reopened even when repair or packing failed.
    database.OpenAll();
  } catch (const ECBDBError& e) {
    keep(e);
  }
  // A registered table of the folder that was packed above, or found held there, is not
  // packed, nor waited for, a second time.
  try {
    // The argument joins tables the repair left, those already packed and those found held; the
    // tables PackAll returns are added to held.
    held << database.PackAll(left + report.Packed + held, &report.Packed);
  } catch (const ECBDBError& e) {
    keep(e);
  }
  for (const QString& table : held) {
    // A held table the caller requires counts as a problem; another one is listed in NotPacked.
    if (oneOf(table, folder, requiredTables))
      report.Problems << TCBDatabase::NotPackedMessage(table);
    else
      report.NotPacked << table;
  }
  if (checkAfter) {
    try {
      // Runs after OpenAll, so the check can use the reopened tables; its failure becomes a
      // finding and the report is still returned.
      report.Findings = checkAfter();
    } catch (const Exception& e) {
      report.Findings << e.Message();
    }
  }
  // asWere is a copy: the not-packed messages reach the box without entering report.Problems. One
  // problem and one held optional table give one heading with two paragraphs, followed by the
  // findings.
  QStringList shown, asWere = report.Problems;
  for (const QString& table : report.NotPacked) asWere << TCBDatabase::NotPackedMessage(table);
  if (!asWere.isEmpty())
    shown << QStringLiteral("Some tables were left as they were:\r\n\r\n") + asWere.join(QStringLiteral("\r\n\r\n"));
  shown << report.Findings;
  if (!shown.isEmpty()) ShowMessageBox(shown.join(QStringLiteral("\r\n\r\n")), TMsgDlgType::mtWarning);
  return report;
}
