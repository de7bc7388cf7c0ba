#include "foundation/TablePacking.h"

#include <QFileInfo>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/DbfHeaderRepair.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

QStringList PackTablesInFolder(const QString& folder, TCBDatabase& database, const QStringList& passOver) {
  QStringList problems;
  for (const QString& file : DbfFilesInFolder(folder)) {
    if (passOver.contains(file)) continue;
    int tableId = 0;
    try {
      TCBTable& table = database.AddTable(QFileInfo(file).fileName(), folder, tableId, true);
      table.Pack();
      table.Close();
    } catch (const ECBDBError& e) {
      problems << e.Message();
    }
    if (tableId) database.RemoveTable(tableId);
  }
  return problems;
}

QString MissingTableProblem(const QString& folder, const QString& fileName) {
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
  QStringList left;
  try {
    const TDbfHeaderRepairReport repair = FixDbfHeadersInFolder(folder);
    report.Repaired = repair.Repaired;
    report.Problems << repair.Problems;
    left = repair.Left;
    report.Problems << PackTablesInFolder(folder, database, left);
  } catch (const Exception& e) {
    keep(e);
  }
  try {
    database.OpenAll();
  } catch (const ECBDBError& e) {
    keep(e);
  }
  try {
    for (const QString& table : database.PackAll(left)) report.Problems << TCBDatabase::NotPackedMessage(table);
  } catch (const ECBDBError& e) {
    keep(e);
  }
  if (checkAfter) {
    try {
      report.Findings = checkAfter();
    } catch (const Exception& e) {
      report.Findings << e.Message();
    }
  }
  QStringList shown;
  if (!report.Problems.isEmpty())
    shown << QStringLiteral("Some tables were left as they were:\r\n\r\n") + report.Problems.join(QStringLiteral("\r\n\r\n"));
  shown << report.Findings;
  if (!shown.isEmpty()) ShowMessageBox(shown.join(QStringLiteral("\r\n\r\n")), TMsgDlgType::mtWarning);
  return report;
}
