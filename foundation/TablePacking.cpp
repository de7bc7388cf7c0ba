#include "foundation/TablePacking.h"

#include <QFileInfo>

#include "foundation/CBDatabase.h"
#include "foundation/CBTable.h"
#include "foundation/DbfHeaderRepair.h"
#include "foundation/Interaction.h"

QStringList PackTablesInFolder(const QString& folder, TCBDatabase& database) {
  QStringList problems;
  for (const QString& file : DbfFilesInFolder(folder)) {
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

TTablePackReport RepairAndPackTables(const QString& folder, TCBDatabase& database) {
  TTablePackReport report;
  auto keep = [&report](const Exception& e) { report.Problems << e.Message(); };
  try {
    database.CloseAll();
  } catch (const ECBDBError& e) {
    keep(e);
  }
  try {
    const TDbfHeaderRepairReport repair = FixDbfHeadersInFolder(folder);
    report.Repaired = repair.Repaired;
    report.Problems << repair.Problems;
    report.Problems << PackTablesInFolder(folder, database);
  } catch (const Exception& e) {
    keep(e);
  }
  try {
    database.OpenAll();
  } catch (const ECBDBError& e) {
    keep(e);
  }
  try {
    for (const QString& table : database.PackAll())
      report.Problems << QStringLiteral("Table %1 is in use by another copy of the program and was not packed.").arg(table);
  } catch (const ECBDBError& e) {
    keep(e);
  }
  if (!report.Problems.isEmpty()) {
    QString text = QStringLiteral("Some tables were left as they were:\r\n\r\n") + report.Problems.join(QStringLiteral("\r\n\r\n"));
    Interaction().ShowMessage(text.replace(QLatin1Char('&'), QStringLiteral("&&")), TMsgDlgType::mtWarning);
  }
  return report;
}
