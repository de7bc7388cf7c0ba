/*
 * Sorts the rows of a flat tree widget when a heading is clicked. The click passes through
 * ColumnClick(), SetSortedColumn() and ColumnSort(), which picks the direction, to SortRows(),
 * which takes all rows out, orders them by key and puts them back. sortedColumn_ and
 * sortAscending_ carry the choice from one click to the next.
 */
#include "controls/ListViewSorted.h"

#include <QHeaderView>
#include <algorithm>
#include <vector>

#include "foundation/EventGuard.h"
#include "controls/ListSortKey.h"

TListViewSorted::TListViewSorted(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(SelectRows);
  // Qt's own sorting would order the rows by its own comparison and move them as they are added.
  setSortingEnabled(false);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
  header()->setStretchLastSection(false);
  connect(header(), &QHeaderView::sectionClicked, this,
          [this](int column) { GuardEvent([&] { ColumnClick(column); }); });
}

void TListViewSorted::SetViewStyle(TViewStyle style) {
  viewStyle_ = style;
  setHeaderHidden(style != TViewStyle::vsReport);
}

void TListViewSorted::SetColumns(const QStringList& captions, const QList<int>& widths) {
  setColumnCount(int(captions.size()));
  setHeaderLabels(captions);
  // A column is never narrower than its heading needs.
  for (int i = 0; i < widths.size() && i < captions.size(); ++i)
    setColumnWidth(i, std::max(widths[i], header()->sectionSizeHint(i)));
}

// Only widens: a column already wider than its texts keeps its width, and unknown column numbers
// are skipped.
void TListViewSorted::FitColumnsToTexts(std::initializer_list<int> columns) {
  for (int column : columns)
    if (column >= 0 && column < columnCount()) setColumnWidth(column, std::max(columnWidth(column), sizeHintForColumn(column)));
}

QTreeWidgetItem* TListViewSorted::AddRow(const QStringList& texts) {
  // The constructor appends the row to the tree, which owns it. It stays last until the next sort.
  return new QTreeWidgetItem(this, texts);
}

QString TListViewSorted::ColumnText(const QTreeWidgetItem* row, int column) {
  // A row may have fewer cells than the view has columns; a missing one sorts as an empty text,
  // after the numbers.
  return column < row->columnCount() ? row->text(column) : QString();
}

void TListViewSorted::ColumnClick(int column) {
  // The handler runs before the sort and still sees the old order.
  if (OnColumnClick) OnColumnClick(column);
  SetSortedColumn(column);
}

void TListViewSorted::SetSortedColumn(int column) {
  if (column < 0 || column >= columnCount()) return;
  ColumnSort(column);
}

void TListViewSorted::SetSortAscending(bool value) {
  sortAscending_ = value;
  if (viewStyle_ == TViewStyle::vsReport && sortedColumn_ >= 0 && sortedColumn_ < columnCount()) SortRows();
}

void TListViewSorted::ColumnSort(int column) {
  if (viewStyle_ != TViewStyle::vsReport) return;
  // A new column starts ascending and the same one flips: choosing 2, 2, 0 after another column
  // gives 2 ascending, 2 descending, 0 ascending.
  if (column != sortedColumn_) {
    sortAscending_ = true;
    sortedColumn_ = column;
  } else {
    sortAscending_ = !sortAscending_;
  }
  SortRows();
}

void TListViewSorted::SortRows() {
  QTreeWidgetItem* root = invisibleRootItem();
  if (root->childCount() < 2) return;
  // Taking the rows out loses the current row and the selection, so both are noted first and
  // restored at the end.
  QTreeWidgetItem* current = currentItem();
  const QList<QTreeWidgetItem*> selected = selectedItems();
  const QCollator collator = TListSortKey::MakeCollator();
  struct Row {
    TListSortKey key;
    QTreeWidgetItem* item;
  };
  // The tree gives up the rows without deleting them; until addChildren() only this list holds
  // them.
  QList<QTreeWidgetItem*> rows = root->takeChildren();
  std::vector<Row> keyed;
  keyed.reserve(size_t(rows.size()));
  for (QTreeWidgetItem* item : rows) keyed.push_back({TListSortKey(ColumnText(item, sortedColumn_), collator), item});
  const bool ascending = sortAscending_;
  std::stable_sort(keyed.begin(), keyed.end(), [ascending](const Row& a, const Row& b) {
    const int c = a.key.Compare(b.key);
    // Descending swaps the test instead of reversing the result, so rows with equal keys keep
    // their order in both directions.
    return ascending ? c < 0 : c > 0;
  });
  for (qsizetype i = 0; i < rows.size(); ++i) rows[i] = keyed[size_t(i)].item;
  root->addChildren(rows);
  // NoUpdate makes the row current without selecting it.
  if (current) setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
  for (QTreeWidgetItem* item : selected) item->setSelected(true);
}
