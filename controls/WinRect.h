#pragma once
// Rectangles as the controls describe them: Right and Bottom lie just outside the
// rectangle, so width = Right - Left. QRect's right() and bottom() are inside it
// (right() = left() + width() - 1), so never build one with QRect(l, t, r, b)-style corners.
#include <QRect>

namespace kit {

struct WinRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

inline QRect toQRect(int left, int top, int right, int bottom) {
  return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

inline QRect toQRect(const WinRect& r) { return toQRect(r.Left, r.Top, r.Right, r.Bottom); }

inline WinRect toWinRect(const QRect& r) {
  return WinRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

inline int WidthOf(const WinRect& r) { return r.Right - r.Left; }
inline int HeightOf(const WinRect& r) { return r.Bottom - r.Top; }

}  // namespace kit
