/*
 * Builds the DBF table and MDX index of each parsed table through the xBase engine and then checks
 * the result by reading it back. writeRateBook creates the folder and calls writeTable per table,
 * which removes old files, creates the table, appends the rows, builds the index, closes and hands
 * over to checkWritten. The order matters: the index is built over the finished rows, and the
 * check opens the files afresh. An exception ends the run, with tables written before it left in
 * place.
 */
#include "RateBookWriter.h"

#include <QDir>
#include <QFileInfo>

#include "platform/XBaseConnection.h"
#include "platform/XBaseTable.h"

namespace ratebook {

namespace {

[[noreturn]] void fail(const TableSource& table, int line, const QString& message) {
  if (line > 0) throw ERateBookSource(QStringLiteral("%1, line %2: %3").arg(table.filePath).arg(line).arg(message));
  throw ERateBookSource(QStringLiteral("%1: %2").arg(table.filePath, message));
}

// A table left from an earlier build may be spelled differently; the program would find
// either, so both go.
void removeOldFiles(const QString& folder, const QString& tableName) {
  QDir dir(folder);
  for (const QFileInfo& info : dir.entryInfoList(QDir::Files)) {
    // The whole base name has to match, so clearing RATES removes rates.Mdx but leaves RATES2.dbf.
    const QString suffix = info.suffix().toLower();
    if (info.completeBaseName().compare(tableName, Qt::CaseInsensitive) == 0 &&
        (suffix == QLatin1String("dbf") || suffix == QLatin1String("mdx") || suffix == QLatin1String("dbt")))
      QFile::remove(info.absoluteFilePath());
  }
}

void checkWritten(const TableSource& table, const QString& path) {
  xbase::Connection connection;
  const std::unique_ptr<xbase::Table> t = connection.open(path);
  if (!t) fail(table, 0, QStringLiteral("the written table does not open again: ") + connection.errorMessage());
  if (!t->indexProblem().isEmpty()) fail(table, 0, QStringLiteral("the written index is unusable: ") + t->indexProblem());
  if (t->recCount() != table.rows.size())
    fail(table, 0, QStringLiteral("%1 rows written, %2 read back").arg(table.rows.size()).arg(t->recCount()));
  for (const TagSpec& spec : table.tags) {
    xbase::Tag* tag = t->tag(spec.name);
    if (!tag) fail(table, spec.line, QStringLiteral("tag %1 is missing from the written index").arg(spec.name));
    t->selectTag(tag);
    long walked = 0;
    // Walks the table in the tag's order; a count below the row total shows rows that the index
    // does not reach.
    for (int rc = t->top(); rc == xbase::kSuccess && !t->eof(); rc = t->skip(1)) ++walked;
    if (walked != table.rows.size())
      fail(table, spec.line, QStringLiteral("tag %1 orders %2 of %3 rows").arg(spec.name).arg(walked).arg(table.rows.size()));
  }
  t->close();
}

}  // namespace

void writeTable(const TableSource& table, const QString& folder) {
  removeOldFiles(folder, table.tableName);
  const QString path = QDir(folder).filePath(table.dbfFileName());

  std::vector<xbase::FieldSpec> fields;
  // Fields are created in column order, so fieldAt(c) below belongs to the value at c.
  for (const ColumnSpec& c : table.columns) fields.push_back({c.name, c.type, c.width, c.decimals});
  QString error;
  if (xbase::createTable(path, fields, &error) < 0) fail(table, 1, error);

  xbase::Connection connection;
  connection.accessMode(xbase::kAccessExclusive);  // building the index needs the table to itself
  const std::unique_ptr<xbase::Table> t = connection.open(path);
  if (!t) fail(table, 0, connection.errorMessage());

  for (const SourceRow& row : table.rows) {
    if (t->appendBlank() < 0) fail(table, row.line, connection.errorMessage());
    for (int c = 0; c < row.values.size(); ++c) {
      if (row.values[c].isEmpty()) continue;  // a blank record is blank already
      xbase::Field* field = t->fieldAt(c);
      if (field->assign(row.values[c]) < 0)
        fail(table, row.line, QStringLiteral("column %1: %2").arg(table.columns[c].name, connection.errorMessage()));
      // A cut value does not count as a failed assign, so it is tested separately.
      if (field->lastAssignCut())
        fail(table, row.line, QStringLiteral("column %1: \"%2\" was cut").arg(table.columns[c].name, row.values[c]));
    }
  }
  // Flushing here reports a write error as its own, not as an index failure.
  if (t->flush() < 0) fail(table, 0, connection.errorMessage());

  std::vector<xbase::TagInfo> tags;
  for (const TagSpec& tag : table.tags) tags.push_back({tag.name, tag.expression, QString(), 0, 0});
  if (!tags.empty() && t->createIndex(tags) < 0) {
    // Name the tag line when the message names the tag.
    int line = table.tags.first().line;
    // If several tag names occur in the message the last one wins; without a match the line of the
    // first tag stands.
    for (const TagSpec& tag : table.tags)
      if (connection.errorMessage().contains(tag.name, Qt::CaseInsensitive)) line = tag.line;
    fail(table, line, QStringLiteral("the index cannot be built: ") + connection.errorMessage());
  }
  // The exclusive opening must end before checkWritten opens the same file.
  if (t->close() < 0) fail(table, 0, connection.errorMessage());
  checkWritten(table, path);
}

void writeRateBook(const QList<TableSource>& tables, const QString& folder) {
  if (!QDir().mkpath(folder)) throw ERateBookSource(QStringLiteral("%1: the folder cannot be created").arg(folder));
  for (const TableSource& table : tables) writeTable(table, folder);
}

}  // namespace ratebook
