#pragma once
// The columns of the owner-drawn list view, in order. Forms list them as caption,
// alignment, width, sort kind and resizable flag per column, e.g.
// ('Class:', 'Left', '272', 'Both', True, 'Rate:', 'Left', '44', 'Both', True).
#include <QVariantList>
#include <functional>
#include <vector>

#include "controls/PZColumnItem.h"

class TPZColumns {
 public:
  void Add(const QString& caption, TPZColumnAlignment alignment, bool resizable, TPZSortKind sortKind, int width);
  void Clear();
  int Count() const { return int(items_.size()); }
  const TPZColumnItem& Item(int index) const { return items_.at(size_t(index)); }
  void SetWidth(int index, int width);
  // Case-insensitive (ASCII); -1 when absent.
  int IndexOf(const QString& caption) const;
  // Left offset of column index (sum of widths + 1 before it) and the total width.
  int LeftOf(int index) const;
  int TotalWidth() const { return LeftOf(Count()); }

  // The form's list: five entries per column. Reading clears first; an alignment other
  // than "Left" reads as Right, an unknown sort kind as None.
  void ReadFormList(const QVariantList& list);
  QVariantList FormList() const;

  // Told after every change (the view repaints and resizes its scroll bar).
  std::function<void()> OnChanged;
  // Told by Clear (the view resets its sorted column and direction).
  std::function<void()> OnCleared;

 private:
  void Changed() {
    if (OnChanged) OnChanged();
  }
  std::vector<TPZColumnItem> items_;
};
