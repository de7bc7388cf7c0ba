#pragma once
// The rate book's text form: one CSV file per table (data/ratebook/README.md describes it).
// Reading checks every value against its column, so a malformed file stops the build with
// the file and line named instead of producing a table that rates wrongly.
#include <QList>
#include <QString>
#include <QStringList>

#include "foundation/Exception.h"

namespace ratebook {

// A malformed source file; the message names the file and line.
class ERateBookSource : public Exception {
 public:
  using Exception::Exception;
};

struct ColumnSpec {
  QString name;
  char type = 'C';  // C, N, F, L or D
  int width = 0;
  int decimals = 0;
};

struct TagSpec {
  QString name;
  QString expression;
  int line = 0;  // line of the file that names the tag
};

struct SourceRow {
  int line = 0;         // line of the file the row came from
  QStringList values;   // one per column, checked and in stored form (see normalizeValue)
};

struct TableSource {
  QString tableName;  // file name without extension, as spelled in the file name
  QString filePath;
  QList<ColumnSpec> columns;
  QList<TagSpec> tags;
  QList<SourceRow> rows;

  // The table file name the program opens: upper-case names take ".DBF", others ".dbf".
  QString dbfFileName() const;
  int columnIndex(const QString& name) const;  // -1 when none (compared without case)
};

// Parses one table from its text; `fileName` is used for the table name and in messages.
TableSource parseTableSource(const QString& fileName, const QString& text);
// Reads and parses one CSV file.
TableSource readTableSource(const QString& filePath);
// Every *.csv of a folder, in file-name order. A folder without any is an error.
QList<TableSource> readRateBookSources(const QString& folder);

// Checks a value against its column and gives its stored form: a character value as
// written; a number with exactly the column's decimals; a logical as "T", "F" or "";
// a date (written yyyy-mm-dd) as CCYYMMDD or "". Throws ERateBookSource on a bad value
// (the message says what is wrong, without file and line).
QString normalizeValue(const ColumnSpec& column, const QString& value);

}  // namespace ratebook
