#pragma once
// One column of the owner-drawn list view: caption, alignment, width (at least 16 pixels),
// which sort directions it allows, and whether the user may resize it.
#include <QString>
#include <algorithm>

enum class TPZColumnAlignment { Left, Right };
enum class TPZSortKind { None, Ascending, Descending, Both };
enum class TPZListViewSortedDir { sdAscending, sdDescending };

struct TPZColumnItem {
  static constexpr int MinWidth = 16;

  QString Caption;
  TPZColumnAlignment Alignment = TPZColumnAlignment::Left;
  int Width = 64;
  TPZSortKind SortKind = TPZSortKind::None;
  bool Resizable = true;

  void SetWidth(int width) { Width = std::max(MinWidth, width); }
};
