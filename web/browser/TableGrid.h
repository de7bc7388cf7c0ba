#pragma once
// An HTML table as a grid of cell texts, and the row, column and cell choices that scripts
// make on it. Plain text work: the page side only hands over the cells' texts.
#include <QList>
#include <QString>
#include <QStringList>

// Rows of cell texts, in the table's order.
using TTableGrid = QList<QStringList>;

// Which rows and columns of a table a script takes.
struct TRowSelection {
  int FirstIndex = 0;      // from 0
  int Step = 1;            // at least 1
  int Limit = 999;         // most rows taken
  QStringList Columns;     // column numbers from 1, as written; empty: all columns

  // From the script's texts: the first row counted from 1 (1 when empty or no integer,
  // or below 1); "step" or "step,limit" (defaults 1 and 999; a step below 1 is 1); the
  // column list cut by the string list's delimited-text rule.
  static TRowSelection FromTexts(const QString& firstRow, const QString& stepAndLimit, const QString& columnList);
};

// The rows taken: the first row, then every row whose index in the whole table is a
// multiple of the step, until the limit; each with the chosen columns' trimmed texts.
TTableGrid SelectTableRows(const TTableGrid& table, const TRowSelection& selection);

// A row or column position: an integer, or "!FIRST!", "!LAST!" or "!ORIGIN!" with an
// optional "," and signed offset (for example "!LAST!,-1").
int ParseTablePosition(int base, const QString& position);

// The text of the table's wanted cell. With "!ORIGIN!" in the row position the positions
// are offsets from the first cell whose text contains the wanted text; otherwise they
// count from 1 ("!LAST!" the last row, or the last cell of its row). A position before
// the grid gives the empty text; one past its end raises the list's index error.
QString TableCellText(const TTableGrid& grid, const QString& text, const QString& rowPosition,
                      const QString& columnPosition);

// Trimmed of characters 0-32 at both ends, a-z upper-cased: how page texts compare.
QString NormalizedPageText(const QString& text);
