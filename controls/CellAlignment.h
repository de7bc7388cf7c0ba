#pragma once
// Where a titled grid puts a cell's text, and the rule that only top-aligned cells wrap.
#include <Qt>

enum class TCellAlignment {
  caTopLeft, caTopCenter, caTopRight, caMiddleLeft, caCenter, caMiddleRight, caBottomLeft, caBottomCenter, caBottomRight
};

inline bool IsTopAlignment(TCellAlignment a) { return int(a) <= int(TCellAlignment::caTopRight); }

// The top alignment of the same column (middle and bottom move up).
inline TCellAlignment TopAlignmentOf(TCellAlignment a) { return TCellAlignment(int(a) % 3); }

inline Qt::Alignment ToQtAlignment(TCellAlignment a) {
  static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return horizontal[int(a) % 3] | vertical[int(a) / 3];
}
