#pragma once
// A report list whose header click sorts the rows by that column, and a second click on
// the same column reverses them. Rows added later are not sorted: only a header click or
// setting SortedColumn or SortAscending sorts. Column 0 is the row's caption, column N its
// sub-item N - 1 (a missing one reads as empty).
#include <QTreeWidget>
#include <functional>
#include <initializer_list>

enum class TViewStyle { vsIcon, vsSmallIcon, vsList, vsReport };
enum class TSortType { stNone, stData, stText, stBoth };

class TListViewSorted : public QTreeWidget {
  Q_OBJECT

 public:
  explicit TListViewSorted(QWidget* parent = nullptr);

  int SortedColumn() const { return sortedColumn_; }
  // A column out of range (-1 included) changes nothing.
  void SetSortedColumn(int column);
  bool SortAscending() const { return sortAscending_; }
  // Stores the direction and sorts the sorted column that way.
  void SetSortAscending(bool value);
  bool SortAtShow() const { return sortAtShow_; }
  void SetSortAtShow(bool value) { sortAtShow_ = value; }
  TViewStyle ViewStyle() const { return viewStyle_; }
  void SetViewStyle(TViewStyle style);
  TSortType SortType() const { return sortType_; }
  void SetSortType(TSortType value) { sortType_ = value; }
  bool ReadOnly() const { return editTriggers() == NoEditTriggers; }
  void SetReadOnly(bool value) { setEditTriggers(value ? NoEditTriggers : (DoubleClicked | EditKeyPressed)); }
  bool RowSelect() const { return true; }

  // Sets the headers ('Class:' ...) and their widths.
  void SetColumns(const QStringList& captions, const QList<int>& widths = {});
  // Widens each named column (never narrows it) so that every row's text in it shows whole.
  void FitColumnsToTexts(std::initializer_list<int> columns);
  // Adds a row: its caption, then its sub-items.
  QTreeWidgetItem* AddRow(const QStringList& texts);
  // The text of column n of a row.
  static QString ColumnText(const QTreeWidgetItem* row, int column);

  // The header-click handling: OnColumnClick, then the sort by that column.
  void ColumnClick(int column);

  std::function<void(int column)> OnColumnClick;

 private:
  void ColumnSort(int column);
  void SortRows();

  int sortedColumn_ = -1;
  bool sortAscending_ = true;
  bool sortAtShow_ = false;
  TViewStyle viewStyle_ = TViewStyle::vsReport;
  TSortType sortType_ = TSortType::stNone;
};
