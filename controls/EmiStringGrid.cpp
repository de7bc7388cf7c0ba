/*
 * Builds a string grid with fixed rows and columns, titles and per-cell colours on top of
 * QTableWidget. Titles are ordinary cell texts in column 0 and row 0, so they share storage with
 * the cells. Keyboard, mouse and MoveTo all ask CanSelect before the current cell moves. Painting
 * arrives through the delegate and ends in PaintCell. The methods here mostly take the column
 * first, whereas Qt takes the row first.
 */
#include "controls/EmiStringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "controls/EmiGridDelegate.h"
#include "foundation/EventGuard.h"

TEmiStringGrid::TEmiStringGrid(QWidget* parent) : QTableWidget(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectItems);
  // setItemDelegate does not take ownership; the delegate is freed because the grid is its parent.
  setItemDelegate(new TEmiGridDelegate(*this));
  setGridStyle(Qt::SolidLine);
  SetEditing(false);
  SetColCount(5);
  SetRowCount(5);
  // A cell editor is a child of the grid, so opening one moves the focus without leaving.
  // Comparing old and new widget against the whole subtree makes OnExit run only on a real
  // departure.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    const bool wasInside = old && (old == this || isAncestorOf(old));
    const bool isInside = now && (now == this || isAncestorOf(now));
    if (wasInside && !isInside && OnExit) GuardEvent(OnExit);
  });
}

// Cells get their item on first use, and the table owns it from setItem on.
QTableWidgetItem* TEmiStringGrid::ItemAt(int col, int row) {
  QTableWidgetItem* it = item(row, col);
  if (!it) {
    it = new QTableWidgetItem;
    setItem(row, col, it);
  }
  return it;
}

// Fixed cells are enabled but can be neither selected nor edited. Flags live in each item, so this
// must run again whenever the counts, the fixed area or the editing mode change; it also creates
// every missing item.
void TEmiStringGrid::ItemFlags() {
  for (int r = 0; r < rowCount(); ++r)
    for (int c = 0; c < columnCount(); ++c) {
      QTableWidgetItem* it = ItemAt(c, r);
      Qt::ItemFlags f = Qt::ItemIsEnabled;
      if (!IsFixed(c, r)) f |= Qt::ItemIsSelectable | (editing_ ? Qt::ItemIsEditable : Qt::NoItemFlags);
      it->setFlags(f);
    }
}

void TEmiStringGrid::SetColCount(int value) {
  setColumnCount(value);
  // All columns return to the default width, including those already there, so individual widths
  // must be set after the count.
  for (int c = 0; c < value; ++c) setColumnWidth(c, defaultColWidth_);
  ItemFlags();
  // Moves the current cell out of the fixed columns, or gives the grid one when there is none
  // (column -1). It needs a free cell in both directions; while there are no rows yet, SetRowCount
  // does this instead.
  if (currentColumn() < fixedCols_ && value > fixedCols_ && rowCount() > fixedRows_) setCurrentCell(fixedRows_, fixedCols_);
}

void TEmiStringGrid::SetRowCount(int value) {
  setRowCount(value);
  for (int r = 0; r < value; ++r) setRowHeight(r, defaultRowHeight_);
  ItemFlags();
  if (currentRow() < fixedRows_ && value > fixedRows_ && columnCount() > fixedCols_) setCurrentCell(fixedRows_, fixedCols_);
}

void TEmiStringGrid::SetFixedCols(int value) {
  fixedCols_ = value;
  ItemFlags();
  viewport()->update();
}

void TEmiStringGrid::SetFixedRows(int value) {
  fixedRows_ = value;
  ItemFlags();
  viewport()->update();
}

void TEmiStringGrid::SetDefaultColWidth(int value) {
  defaultColWidth_ = value;
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, value);
}

void TEmiStringGrid::SetDefaultRowHeight(int value) {
  defaultRowHeight_ = value;
  for (int r = 0; r < rowCount(); ++r) setRowHeight(r, value);
}

void TEmiStringGrid::SetEditing(bool value) {
  editing_ = value;
  setEditTriggers(value ? (DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked) : NoEditTriggers);
  ItemFlags();
}

void TEmiStringGrid::SetDefaultDrawing(bool value) {
  defaultDrawing_ = value;
  viewport()->update();
}

QString TEmiStringGrid::Cells(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  // Reading does not create an item: a cell without one is simply empty.
  return it ? it->text() : QString();
}

void TEmiStringGrid::SetCells(int col, int row, const QString& text) { ItemAt(col, row)->setText(text); }

void* TEmiStringGrid::Objects(int col, int row) const {
  const QTableWidgetItem* it = item(row, col);
  // The pointer travels as an integer in the item's user data, and a cell that never had one gives
  // null. The grid never deletes the object, so its lifetime is the caller's concern.
  return it ? reinterpret_cast<void*>(it->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

void TEmiStringGrid::SetObjects(int col, int row, void* object) {
  ItemAt(col, row)->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

bool TEmiStringGrid::CanSelect(int col, int row) {
  // Range and fixed area are checked first, so OnSelectCell is asked only about free cells that
  // exist.
  if (col < fixedCols_ || row < fixedRows_ || col >= columnCount() || row >= rowCount()) return false;
  bool can = true;
  // can starts true, so the move is allowed unless a handler objects.
  if (OnSelectCell) GuardEvent([&] { OnSelectCell(col, row, can); });
  return can;
}

bool TEmiStringGrid::MoveTo(int col, int row) {
  // Staying on the current cell counts as success and does not ask the handler.
  if (col == Col() && row == Row()) return true;
  if (!CanSelect(col, row)) return false;
  setCurrentCell(row, col);
  return true;
}

QModelIndex TEmiStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
  if (!next.isValid() || next == current) return next;
  // A refused step leaves the cursor where it was; no further cell is tried beyond the refused
  // one.
  return CanSelect(next.column(), next.row()) ? next : current;
}

void TEmiStringGrid::mousePressEvent(QMouseEvent* e) {
  const QModelIndex at = indexAt(e->position().toPoint());
  // A refused press never reaches the base class, which would move the current cell. The grid
  // still takes the focus, as a click would normally give it.
  if (at.isValid() && at != currentIndex() && !CanSelect(at.column(), at.row())) {
    setFocus(Qt::MouseFocusReason);
    return;
  }
  QTableWidget::mousePressEvent(e);
}

void TEmiStringGrid::SetRowTitles(const QStringList& titles) {
  rowTitles_ = titles;
  if (columnCount() >= 1) {
    // Rows beyond the list are blanked: with 5 rows and 2 titles, rows 2 to 4 lose their text in
    // column 0. The list is kept as well, so that Loaded can write it again.
    for (int r = 0; r < rowCount(); ++r) SetCells(0, r, r < titles.size() ? titles[r] : QString());
  }
  viewport()->update();
}

void TEmiStringGrid::SetColTitles(const QStringList& titles) {
  colTitles_ = titles;
  if (rowCount() >= 1) {
    // Overwrites the whole of row 0, including the corner cell that SetRowTitles also writes; the
    // later call wins there.
    for (int c = 0; c < columnCount(); ++c) SetCells(c, 0, c < titles.size() ? titles[c] : QString());
  }
  viewport()->update();
}

void TEmiStringGrid::Loaded() {
  // Column titles first, so that a grid with row titles only keeps its first row title.
  SetColTitles(colTitles_);
  SetRowTitles(rowTitles_);
}

void TEmiStringGrid::SetDefaultCellsAlignment(TCellAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  // Wrapping goes together with top alignment only, so choosing another alignment switches it off.
  // SetDefaultMultiLineCells keeps the same rule from the other side by moving the alignment to
  // the top.
  multiLine_ = multiLine_ && IsTopAlignment(value);
  viewport()->update();
}

void TEmiStringGrid::SetDefaultMultiLineCells(bool value) {
  if (value == multiLine_) return;
  multiLine_ = value;
  if (value) alignment_ = TopAlignmentOf(alignment_);
  viewport()->update();
}

void TEmiStringGrid::PaintCell(QPainter& painter, const QRect& rect, int row, int col, TGridDrawState state) {
  if (!defaultDrawing_) {
    QStyleOptionViewItem option;
    option.rect = rect;
    option.palette = palette();
    option.font = font();
    // This option has no selected or focus state, so the cell is drawn plain; OnDrawCell then
    // paints over it and gets the state to show.
    QStyledItemDelegate().paint(&painter, option, model()->index(row, col));
    if (OnDrawCell) OnDrawCell(col, row, rect, state);
    return;
  }
  TCellAlignment a = alignment_;
  bool wrap = multiLine_;
  QBrush brush(palette().color(QPalette::Base));
  QColor textColor = palette().color(QPalette::Text);
  // Fixed wins over selected. A selected cell that also has the focus keeps the normal colours and
  // is marked by the dotted frame below instead.
  if (state.testFlag(TGridDrawStateFlag::gdFixed)) {
    brush = palette().color(QPalette::Button);
    textColor = palette().color(QPalette::ButtonText);
  } else if (state.testFlag(TGridDrawStateFlag::gdSelected) && !state.testFlag(TGridDrawStateFlag::gdFocused)) {
    brush = palette().color(QPalette::Highlight);
    textColor = palette().color(QPalette::HighlightedText);
  }
  QFont cellFont = font();
  // The painter is shared with the other cells, so pen and font must not leak out of this one.
  painter.save();
  painter.setPen(textColor);
  // This handler takes the row first, unlike OnDrawCell, which takes the column first.
  if (OnGetCellColor) OnGetCellColor(row, col, state, a, wrap, brush, cellFont, textColor);
  // The pen is set again because the handler may have changed the text colour.
  painter.setPen(textColor);
  // Applies the top-alignment rule once more, to whatever alignment and wrapping the handler left.
  wrap = wrap && IsTopAlignment(a);
  painter.fillRect(rect, brush);
  painter.setFont(cellFont);
  // Leaves a margin of 2 pixels on each side: a 64 by 20 cell has 60 by 16 for its text.
  const QRect inner = rect.adjusted(2, 2, -2, -2);
  painter.drawText(inner, ToQtAlignment(a) | (wrap ? Qt::TextWordWrap : Qt::TextSingleLine), Cells(col, row));
  if (state.testFlag(TGridDrawStateFlag::gdFocused)) {
    QPen pen(textColor);
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    // drawRect puts its right and bottom lines one pixel beyond the given size, so the frame is
    // shrunk by one to stay inside the cell.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
  }
  painter.restore();
}
