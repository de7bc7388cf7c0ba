#pragma once
// The rules of the owner-drawn list view without its window: the rows (as a string list
// whose texts hold the column texts joined by tabs), ItemIndex and the selection with its
// five modes, the sort request and the row sort, the keyboard, and the top row. The view
// paints what this holds and is told of changes through the On... callbacks.
#include <QString>
#include <QStringView>
#include <functional>
#include <vector>

#include "controls/PZColumns.h"
#include "controls/PZListItem.h"

enum class TPZSelectMode { None = 0, Focus = 1, Single = 2, Range = 3, Toggle = 4, Collapse = 5 };

class TPZListModel {
 public:
  TPZListModel();

  // Rows. Every change marks the list not Sorted.
  int Count() const { return int(rows_.size()); }
  int Add(const QString& text);
  void Insert(int index, const QString& text);
  void Delete(int index);
  void Clear();
  void Exchange(int a, int b);
  void Move(int from, int to);
  const QString& Text(int row) const { return rows_.at(size_t(row)).Text; }
  void SetText(int row, const QString& text);
  void* Object(int row) const { return rows_.at(size_t(row)).Object; }
  void SetObject(int row, void* object);
  bool Selected(int row) const { return rows_.at(size_t(row)).Selected; }
  void SetSelected(int row, bool value);
  int ImageIndex(int row) const { return rows_.at(size_t(row)).ImageIndex; }
  void SetImageIndex(int row, int value);
  bool Flag(int row) const { return rows_.at(size_t(row)).Flag; }
  void SetFlag(int row, bool value);
  int SelectedCount() const { return selectedCount_; }
  // Bulk filling: reserve room for rows about to be added.
  void Reserve(int rows) { rows_.reserve(size_t(rows)); }

  // The text between the column-th and the next tab; empty when the row has fewer.
  static QStringView ColumnText(QStringView rowText, int column);
  QStringView CellText(int row, int column) const { return ColumnText(Text(row), column); }

  TPZColumns& Columns() { return columns_; }
  const TPZColumns& Columns() const { return columns_; }
  // Replaces the columns, keeping the sorted column by its caption, and sorts again.
  void AssignColumns(const TPZColumns& columns);

  int ItemIndex() const { return itemIndex_; }
  // -1 .. last row selects (mode Single); other values are ignored.
  void SetItemIndex(int index);
  int Anchor() const { return anchor_; }
  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool value) { multiSelect_ = value; }
  void SelectRow(int row, TPZSelectMode mode);

  bool Sorted() const { return sorted_; }
  void SetSorted(bool value) { SortRequest(value, sortedColumn_, sortedDirection_); }
  int SortedColumn() const { return sortedColumn_; }
  void SetSortedColumn(int value) { SortRequest(sorted_, value, sortedDirection_); }
  TPZListViewSortedDir SortedDirection() const { return sortedDirection_; }
  void SetSortedDirection(TPZListViewSortedDir value) { SortRequest(sorted_, sortedColumn_, value); }
  void SortRequest(bool sorted, int column, TPZListViewSortedDir direction);
  // Sorts the rows by the sorted column now.
  void SortRows();
  int CompareRows(int a, int b) const;
  void SwapRows(int a, int b);

  int TopRow() const { return topRow_; }
  // Clamped to 0 .. Count - VisibleRows.
  void SetTopRow(int row);
  int VisibleRows() const { return visibleRows_; }
  void SetVisibleRows(int rows);

  // A key press (Windows key code, Shift/Ctrl/Alt); true when the click event is due.
  // Left and Right come back through OnHorizontalStep.
  bool KeyDown(int key, Qt::KeyboardModifiers shift);

  std::function<int(int, int, int)> OnCompareItems;
  std::function<void(int, int)> OnSwapItems;
  std::function<void()> OnChanged;             // repaint all
  std::function<void(int)> OnRowChanged;       // repaint one row
  std::function<void()> OnRowCountChanged;     // row count changed: scroll range
  std::function<void()> OnTopRowChanged;
  std::function<void(int)> OnHorizontalStep;   // pixels

 private:
  void Changed() const {
    if (OnChanged) OnChanged();
  }
  void RowChanged(int row) const {
    if (OnRowChanged) OnRowChanged(row);
  }
  void CountChanged() const {
    if (OnRowCountChanged) OnRowCountChanged();
  }
  void DeselectAll();
  void ScrollIntoView();

  std::vector<TPZListItem> rows_;
  TPZColumns columns_;
  int selectedCount_ = 0;
  int itemIndex_ = -1;
  int anchor_ = 0;
  bool multiSelect_ = false;
  bool sorted_ = false;
  int sortedColumn_ = 0;
  TPZListViewSortedDir sortedDirection_ = TPZListViewSortedDir::sdAscending;
  int topRow_ = 0;
  int visibleRows_ = 1;
};
