/*
 * Turns the position and selection texts of scripts into indexes and applies them to a grid of
 * cell texts. FromTexts builds a selection that SelectTableRows carries out, while TableCellText
 * picks one cell with positions read by ParseTablePosition. Script texts count rows and columns
 * from 1, the grid from 0, so each routine converts between the two.
 */
#include "web/browser/TableGrid.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "foundation/TextSplit.h"
#include "web/browser/BrowserBridge.h"

namespace {

int IntegerOr(const QString& text, int fallback) {
  int value = 0;
  return TryStrToInt(text.trimmed(), value) ? value : fallback;
}

[[noreturn]] void IndexError(int index) {
  throw EWebPageError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

}  // namespace

QString NormalizedPageText(const QString& text) { return UpperCaseAZ(TrimControls(text)); }

TRowSelection TRowSelection::FromTexts(const QString& firstRow, const QString& stepAndLimit, const QString& columnList) {
  TRowSelection s;
  // "3" gives index 2; "0" and "-4" both give index 0.
  s.FirstIndex = std::max(1, IntegerOr(firstRow, 1)) - 1;
  // "2,5" means step 2 and at most 5 rows. Without a comma the limit keeps its default.
  if (stepAndLimit.contains(QLatin1Char(','))) {
    s.Step = IntegerOr(TextBefore(stepAndLimit, QStringLiteral(",")), 1);
    s.Limit = IntegerOr(TextAfter(stepAndLimit, QStringLiteral(",")), 999);
  } else {
    s.Step = IntegerOr(stepAndLimit, 1);
  }
  // The step is a divisor in SelectTableRows, so it must never be 0.
  s.Step = std::max(1, s.Step);
  if (!columnList.trimmed().isEmpty()) SetDelimitedText(columnList, QLatin1Char(','), QLatin1Char('"'), s.Columns);
  return s;
}

TTableGrid SelectTableRows(const TTableGrid& table, const TRowSelection& selection) {
  TTableGrid rows;
  for (qsizetype r = selection.FirstIndex; r < table.size(); ++r) {
    // The step counts from the table's start, not from the first row taken: first index 1 with
    // step 3 takes rows 1, 3 and 6.
    if (r != selection.FirstIndex && r % selection.Step != 0) continue;
    // Tested before a row is added, so a limit of 0 or less takes none.
    if (rows.size() >= selection.Limit) break;
    QStringList row;
    const QStringList& cells = table[r];
    // Columns are compared as text and stay in the table's order, whatever the order of the list.
    for (qsizetype c = 0; c < cells.size(); ++c)
      if (selection.Columns.isEmpty() || selection.Columns.contains(QString::number(c + 1))) row << cells[c].trimmed();
    rows << row;
  }
  return rows;
}

int ParseTablePosition(int base, const QString& position) {
  if (!position.contains(QLatin1Char('!'))) return IntegerOr(position, 0);
  int offset = 0;
  QString marker = position;
  if (position.contains(QLatin1Char(','))) {
    offset = IntegerOr(TextAfter(position, QStringLiteral(",")), 0);
    marker = TextBefore(position, QStringLiteral(",")).trimmed();
  }
  if (marker.contains(QLatin1String("!FIRST!"))) return offset;
  // With base 10, "!LAST!,-1" gives 9.
  if (marker.contains(QLatin1String("!LAST!")) || marker.contains(QLatin1String("!ORIGIN!"))) return base + offset;
  return IntegerOr(marker, 0) + offset;
}

QString TableCellText(const TTableGrid& grid, const QString& text, const QString& rowPosition,
                      const QString& columnPosition) {
  if (rowPosition.contains(QLatin1String("!ORIGIN!"))) {
    // Base 0 turns both positions into plain offsets. For a hit at row 2, column 1 (from 0),
    // "!ORIGIN!,1" and "!ORIGIN!,-1" give row 3, column 0.
    const int rowOffset = ParseTablePosition(0, rowPosition);
    const int columnOffset = ParseTablePosition(0, columnPosition);
    const QString wanted = NormalizedPageText(text);
    for (qsizetype r = 0; r < grid.size(); ++r) {
      for (qsizetype c = 0; c < grid[r].size(); ++c) {
        if (!NormalizedPageText(grid[r][c]).contains(wanted)) continue;
        const qsizetype row = r + rowOffset;
        if (row < 0 || row >= grid.size()) IndexError(int(row));
        const qsizetype column = c + columnOffset;
        if (column < 0 || column >= grid[row].size()) IndexError(int(column));
        return grid[row][column];
      }
    }
    return QString();
  }
  const int row = ParseTablePosition(int(grid.size()), rowPosition);
  if (row < 1) return QString();
  if (row > grid.size()) IndexError(row - 1);
  const QStringList& cells = grid[row - 1];
  // "!LAST!" is measured on the chosen row, since rows may differ in length. A column outside the
  // row gives the empty text, whereas a row past the end raises.
  const int column = ParseTablePosition(int(cells.size()), columnPosition);
  if (column < 1 || column > cells.size()) return QString();
  return cells[column - 1];
}
