#pragma once
// A string grid with title lists for the first column and the first row, a default
// alignment and word wrapping for every cell, and OnGetCellColor, through which the owner
// sets each cell's brush, font, alignment and wrapping just before it is drawn. Fixed rows
// and columns (one each by default) are not editable; the current cell is, when Editing.
#include <QBrush>
#include <QFont>
#include <QTableWidget>
#include <functional>

#include "controls/CellAlignment.h"

enum class TGridDrawStateFlag { gdSelected = 1, gdFocused = 2, gdFixed = 4 };
using TGridDrawState = QFlags<TGridDrawStateFlag>;

class TEmiStringGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TEmiStringGrid(QWidget* parent = nullptr);

  int ColCount() const { return columnCount(); }
  void SetColCount(int value);
  int RowCount() const { return rowCount(); }
  void SetRowCount(int value);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int value);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int value);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int value);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int value);
  int ColWidths(int col) const { return columnWidth(col); }
  void SetColWidths(int col, int width) { setColumnWidth(col, width); }
  bool Editing() const { return editing_; }
  void SetEditing(bool value);
  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool value);

  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);
  void* Objects(int col, int row) const;
  void SetObjects(int col, int row, void* object);

  int Row() const { return currentRow(); }
  int Col() const { return currentColumn(); }
  // Moving the current cell asks OnSelectCell first; a refusal keeps it where it is.
  void SetRow(int row) { MoveTo(Col(), row); }
  void SetCol(int col) { MoveTo(col, Row()); }
  bool MoveTo(int col, int row);

  const QStringList& RowTitles() const { return rowTitles_; }
  void SetRowTitles(const QStringList& titles);
  const QStringList& ColTitles() const { return colTitles_; }
  void SetColTitles(const QStringList& titles);
  // After the form's properties are read: the titles are copied in again.
  void Loaded();

  TCellAlignment DefaultCellsAlignment() const { return alignment_; }
  void SetDefaultCellsAlignment(TCellAlignment value);
  bool DefaultMultiLineCells() const { return multiLine_; }
  void SetDefaultMultiLineCells(bool value);

  bool IsFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }
  // Draws one cell as the grid does (the delegate and tests call it).
  void PaintCell(QPainter& painter, const QRect& rect, int row, int col, TGridDrawState state);

  // The brush, font and font colour of the cell may be changed.
  std::function<void(int row, int col, TGridDrawState, TCellAlignment&, bool& multiLine, QBrush&, QFont&, QColor&)>
      OnGetCellColor;
  std::function<void(int col, int row, const QRect&, TGridDrawState)> OnDrawCell;
  std::function<void(QChar& key)> OnKeyPress;
  std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
  std::function<void()> OnExit;

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void ItemFlags();
  bool CanSelect(int col, int row);
  QTableWidgetItem* ItemAt(int col, int row);

  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  bool editing_ = false;
  bool defaultDrawing_ = true;
  QStringList rowTitles_;
  QStringList colTitles_;
  TCellAlignment alignment_ = TCellAlignment::caTopLeft;
  bool multiLine_ = false;
  bool exiting_ = false;
};
