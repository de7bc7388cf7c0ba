/*
 * Keeps the rows, selection, focus, scroll position and sort order of the list, without painting.
 * Edits go straight into the row vector, keep the focus index and selection count in step, and
 * report through Changed, CountChanged or RowChanged. Content and order edits also clear sorted_,
 * which lets a later SortRequest sort again instead of returning early as unchanged. Keyboard
 * input becomes a target row and a mode for SelectRow, which updates the selection and then
 * scrolls the focused row into view.
 */
#include "controls/PZListModel.h"

#include <algorithm>
#include <utility>

#include "controls/PZQuickSort.h"
#include "controls/WinKeyCode.h"

TPZListModel::TPZListModel() {
  columns_.OnCleared = [this] {
    sortedColumn_ = 0;
    sortedDirection_ = TPZListViewSortedDir::sdAscending;
  };
  columns_.OnChanged = [this] { Changed(); };
}

int TPZListModel::Add(const QString& text) {
  rows_.push_back(TPZListItem{text});
  sorted_ = false;
  CountChanged();
  Changed();
  return Count() - 1;
}

void TPZListModel::Insert(int index, const QString& text) {
  // Clamping turns an out-of-range index into an insert at the front or the end, so no position is
  // rejected.
  index = std::clamp(index, 0, Count());
  rows_.insert(rows_.begin() + index, TPZListItem{text});
  // A row inserted at or above the focused one pushes it down, so the index moves along to stay on
  // the same row.
  if (index <= itemIndex_) ++itemIndex_;
  sorted_ = false;
  CountChanged();
  Changed();
}

void TPZListModel::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  if (rows_[size_t(index)].Selected) --selectedCount_;
  rows_.erase(rows_.begin() + index);
  // Deleting at or above the focus moves it up by one: with focus 3, deleting row 3 leaves 2. With
  // focus 0, deleting row 0 leaves -1, no focus.
  if (itemIndex_ >= index) itemIndex_ = std::max(-1, itemIndex_ - 1);
  sorted_ = false;
  // Fewer rows may put the old top row past the last valid one; setting it again clamps it.
  SetTopRow(topRow_);
  CountChanged();
  Changed();
}

void TPZListModel::Clear() {
  rows_.clear();
  selectedCount_ = 0;
  itemIndex_ = -1;
  anchor_ = 0;
  topRow_ = 0;
  sorted_ = false;
  CountChanged();
  Changed();
}

void TPZListModel::Exchange(int a, int b) {
  // at() throws on a bad index, before the focus is touched.
  std::swap(rows_.at(size_t(a)), rows_.at(size_t(b)));
  if (itemIndex_ == a)
    itemIndex_ = b;
  else if (itemIndex_ == b)
    itemIndex_ = a;
  sorted_ = false;
  Changed();
}

void TPZListModel::Move(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= Count() || to >= Count()) return;
  TPZListItem item = std::move(rows_[size_t(from)]);
  rows_.erase(rows_.begin() + from);
  rows_.insert(rows_.begin() + to, std::move(item));
  if (itemIndex_ == from) itemIndex_ = to;
  sorted_ = false;
  Changed();
}

void TPZListModel::SetText(int row, const QString& text) {
  rows_.at(size_t(row)).Text = text;
  sorted_ = false;
  RowChanged(row);
}

void TPZListModel::SetObject(int row, void* object) {
  rows_.at(size_t(row)).Object = object;
  sorted_ = false;
  RowChanged(row);
}

void TPZListModel::SetSelected(int row, bool value) {
  TPZListItem& item = rows_.at(size_t(row));
  // Leaving early when nothing changes keeps selectedCount_ equal to the number of selected rows.
  if (item.Selected == value) return;
  item.Selected = value;
  selectedCount_ += value ? 1 : -1;
  RowChanged(row);
}

void TPZListModel::SetImageIndex(int row, int value) {
  rows_.at(size_t(row)).ImageIndex = value;
  RowChanged(row);
}

void TPZListModel::SetFlag(int row, bool value) {
  rows_.at(size_t(row)).Flag = value;
  RowChanged(row);
}

// Walks the tabs to the wanted column: for "a\tb\tc" and column 1, start becomes 2 and end 3,
// giving "b". A row with too few tabs yields an empty view. The result points into rowText, so
// that text must outlive it.
QStringView TPZListModel::ColumnText(QStringView rowText, int column) {
  qsizetype start = 0;
  for (int c = 0; c < column; ++c) {
    const qsizetype tab = rowText.indexOf(QLatin1Char('\t'), start);
    if (tab < 0) return {};
    start = tab + 1;
  }
  const qsizetype end = rowText.indexOf(QLatin1Char('\t'), start);
  // A length of -1 takes the rest of the text, as the last column has no closing tab.
  return rowText.mid(start, end < 0 ? -1 : end - start);
}

void TPZListModel::AssignColumns(const TPZColumns& columns) {
  const QString sortedCaption =
      sortedColumn_ >= 0 && sortedColumn_ < columns_.Count() ? columns_.Item(sortedColumn_).Caption : QString();
  // The callbacks are held across the assignment because they tie the columns to this model; the
  // ones in the source list must not replace them.
  auto onChanged = columns_.OnChanged;
  auto onCleared = columns_.OnCleared;
  columns_ = columns;
  columns_.OnChanged = onChanged;
  columns_.OnCleared = onCleared;
  // The sort column is found again by caption, since its position may differ in the new list; a
  // caption that is gone falls back to column 0.
  sortedColumn_ = std::max(0, columns_.IndexOf(sortedCaption));
  const bool wasSorted = sorted_;
  sorted_ = false;  // forces the sort below to count as a change
  SortRequest(wasSorted, sortedColumn_, sortedDirection_);
  Changed();
}

void TPZListModel::SetItemIndex(int index) {
  if (index < -1 || index >= Count()) return;
  SelectRow(index, TPZSelectMode::Single);
}

void TPZListModel::DeselectAll() {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].Selected) {
      rows_[i].Selected = false;
      RowChanged(int(i));
    }
  selectedCount_ = 0;
}

// Row -1 clears selection and focus in any mode but None. Focus, Range and Toggle do nothing
// unless multiSelect_ is set.
void TPZListModel::SelectRow(int row, TPZSelectMode mode) {
  if (rows_.empty() || mode == TPZSelectMode::None) return;
  row = std::clamp(row, -1, Count() - 1);
  if (row == -1) {
    DeselectAll();
    itemIndex_ = -1;
    anchor_ = 0;
    Changed();
    return;
  }
  const bool isMulti = mode == TPZSelectMode::Focus || mode == TPZSelectMode::Range || mode == TPZSelectMode::Toggle;
  if (isMulti && !multiSelect_) return;
  const int oldIndex = itemIndex_;
  const bool alreadyFocused = row == itemIndex_ && rows_[size_t(row)].Selected;
  switch (mode) {
    case TPZSelectMode::Focus:
      itemIndex_ = anchor_ = row;
      break;
    case TPZSelectMode::Single:
    case TPZSelectMode::Collapse:
      // Single on the row already focused and selected leaves other selected rows alone; Collapse
      // always reduces the selection to this row.
      if (mode == TPZSelectMode::Single && alreadyFocused) break;
      DeselectAll();
      SetSelected(row, true);
      itemIndex_ = anchor_ = row;
      break;
    case TPZSelectMode::Range: {
      if (alreadyFocused) break;
      // The anchor stays put here, so repeated ranges pivot on it: with anchor 2, going to row 5
      // selects 2 to 5, then going to row 3 leaves 2 to 3.
      const int lo = std::min(row, anchor_), hi = std::max(row, anchor_);
      for (int i = 0; i < Count(); ++i) SetSelected(i, i >= lo && i <= hi);
      itemIndex_ = row;
      break;
    }
    case TPZSelectMode::Toggle:
      SetSelected(row, !rows_[size_t(row)].Selected);
      itemIndex_ = anchor_ = row;
      break;
    case TPZSelectMode::None: break;
  }
  if (oldIndex >= 0 && oldIndex < Count()) RowChanged(oldIndex);
  RowChanged(itemIndex_);
  ScrollIntoView();
}

void TPZListModel::ScrollIntoView() {
  if (itemIndex_ < 0) return;
  if (itemIndex_ < topRow_)
    SetTopRow(itemIndex_);
  else if (itemIndex_ > topRow_ + visibleRows_ - 1)
    SetTopRow(itemIndex_ - visibleRows_ + 1);
}

void TPZListModel::SetTopRow(int row) {
  // With 20 rows and 5 visible the top row is at most 15. The inner max keeps the upper bound from
  // going negative when all rows fit.
  const int clamped = std::clamp(row, 0, std::max(0, Count() - visibleRows_));
  if (clamped == topRow_) return;
  topRow_ = clamped;
  if (OnTopRowChanged) OnTopRowChanged();
}

void TPZListModel::SetVisibleRows(int rows) {
  // At least one row counts as visible, so paging by this value always moves.
  visibleRows_ = std::max(1, rows);
  SetTopRow(topRow_);
}

void TPZListModel::SortRequest(bool sorted, int column, TPZListViewSortedDir direction) {
  if (columns_.Count() == 0) return;
  bool changed = false;
  if (column >= 0 && column < columns_.Count() && column != sortedColumn_ &&
      columns_.Item(column).SortKind != TPZSortKind::None) {
    sortedColumn_ = column;
    changed = true;
  }
  const TPZSortKind kind = columns_.Item(std::clamp(sortedColumn_, 0, columns_.Count() - 1)).SortKind;
  // These two tests fit the direction to what the column allows. For kind None both apply in turn,
  // so the result is always ascending.
  if (direction == TPZListViewSortedDir::sdAscending && (kind == TPZSortKind::None || kind == TPZSortKind::Descending))
    direction = TPZListViewSortedDir::sdDescending;
  if (direction == TPZListViewSortedDir::sdDescending && (kind == TPZSortKind::None || kind == TPZSortKind::Ascending))
    direction = TPZListViewSortedDir::sdAscending;
  if (direction != sortedDirection_) {
    sortedDirection_ = direction;
    changed = true;
  }
  if (sorted && kind == TPZSortKind::None) sorted = false;
  if (sorted != sorted_) {
    sorted_ = sorted;
    changed = true;
  }
  // Repeating the current state does not sort again.
  if (!changed) return;
  if (sorted_) {
    SortRows();
    // Set again because a compare or swap callback that edits rows through the model clears it
    // during the sort.
    sorted_ = true;
  }
  Changed();
}

int TPZListModel::CompareRows(int a, int b) const {
  int result;
  if (OnCompareItems) {
    result = OnCompareItems(a, b, sortedColumn_);
  } else {
    const int c = CellText(a, sortedColumn_).compare(CellText(b, sortedColumn_), Qt::CaseSensitive);
    result = c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  // Negating the result reverses the order for OnCompareItems too, so that callback always
  // compares as if ascending.
  return sortedDirection_ == TPZListViewSortedDir::sdDescending ? -result : result;
}

void TPZListModel::SwapRows(int a, int b) {
  std::swap(rows_[size_t(a)], rows_[size_t(b)]);
  // The focus follows its row through the sort, and OnSwapItems runs once the rows have already
  // changed places.
  if (itemIndex_ == a)
    itemIndex_ = b;
  else if (itemIndex_ == b)
    itemIndex_ = a;
  if (OnSwapItems) OnSwapItems(a, b);
}

void TPZListModel::SortRows() {
  if (rows_.size() < 2) return;
  PZQuickSort(
      rows_.size(), [this](size_t a, size_t b) { return CompareRows(int(a), int(b)); },
      [this](size_t a, size_t b) { SwapRows(int(a), int(b)); });
}

bool TPZListModel::KeyDown(int key, Qt::KeyboardModifiers shift) {
  TPZSelectMode mode = TPZSelectMode::None;
  // Modifiers must match exactly; a combination such as Ctrl+Shift leaves None, and SelectRow then
  // ignores the key.
  if (shift == Qt::NoModifier)
    mode = TPZSelectMode::Single;
  else if (shift == Qt::ControlModifier)
    mode = TPZSelectMode::Focus;
  else if (shift == Qt::ShiftModifier)
    mode = TPZSelectMode::Range;
  if (key == kit::VK_SPACE && mode != TPZSelectMode::None) {
    SelectRow(itemIndex_, TPZSelectMode::Toggle);
    return true;
  }
  int target;
  switch (key) {
    case kit::VK_UP: target = itemIndex_ - 1; break;
    case kit::VK_DOWN: target = itemIndex_ + 1; break;
    case kit::VK_PRIOR: target = itemIndex_ - visibleRows_; break;
    case kit::VK_NEXT: target = itemIndex_ + visibleRows_; break;
    case kit::VK_HOME: target = 0; break;
    case kit::VK_END: target = Count() - 1; break;
    case kit::VK_LEFT:
    case kit::VK_RIGHT:
      if (shift == Qt::NoModifier && OnHorizontalStep) OnHorizontalStep(key == kit::VK_LEFT ? -8 : 8);
      return false;
    default: return false;
  }
  if (rows_.empty()) return false;
  const int before = itemIndex_;
  // Clamping stops movement at the ends: from row 3 of 8 with 10 visible, page down aims at 13 and
  // lands on 7.
  SelectRow(std::clamp(target, 0, Count() - 1), mode);
  // True only when the focus moved, so pressing up on the first row returns false.
  return itemIndex_ != before;
}
