/*
 * Paints banded gradients and tiled pictures, and derives darker colours and grey pictures.
 * GradientFill turns a direction into one or two calls of linearFill, which takes the colour of
 * each band from bandColor. Reversed directions swap the two colours, and from-centre directions
 * split the rectangle into halves that mirror each other.
 */
#include "controls/XPGraphUtil.h"

#include <QPainter>
#include <algorithm>

namespace XPGraphUtil {

namespace {

// Rounds a * b / c to the nearest whole number; the product is formed in double, so it can't
// overflow an int.
int mulDiv(int a, int b, int c) { return c == 0 ? -1 : int(std::lround(double(a) * b / c)); }

// Moves each channel in equal steps: from 100 to 200 over 5 bands, band 1 gets 100 + 1 * 100 / 4 =
// 125. Needs at least 2 bands, which linearFill ensures.
QColor bandColor(const QColor& first, const QColor& last, int i, int bands) {
  auto channel = [&](int f, int l) { return std::clamp(f + mulDiv(i, l - f, bands - 1), 0, 255); };
  return QColor(channel(first.red(), last.red()), channel(first.green(), last.green()),
                channel(first.blue(), last.blue()));
}

// One run from first to last along the rectangle's height (vertical) or width.
void linearFill(QPainter& p, const QRect& r, const QColor& first, const QColor& last, int colors, bool vertical) {
  const int extent = vertical ? r.height() : r.width();
  if (extent <= 0) return;
  // Two bands at least, so that bands - 1 isn't 0. For an extent of 1 the thickness is 0, the
  // bands paint nothing and the strip below covers the pixel.
  const int bands = std::max(2, std::min(colors, extent));
  const int thickness = extent / bands;
  for (int i = 0; i < bands; ++i) {
    const QRect band = vertical ? QRect(r.left(), r.top() + i * thickness, r.width(), thickness)
                                : QRect(r.left() + i * thickness, r.top(), thickness, r.height());
    p.fillRect(band, bandColor(first, last, i, bands));
  }
  const int rest = extent % bands;
  // Whole-number thickness leaves a gap at the far edge: 103 pixels in 10 bands make bands of 10
  // and a strip of 3.
  if (rest != 0) {
    const QRect strip = vertical ? QRect(r.left(), r.bottom() - rest + 1, r.width(), rest)
                                 : QRect(r.right() - rest + 1, r.top(), rest, r.height());
    p.fillRect(strip, last);
  }
}

}  // namespace

void GradientFill(QPainter& painter, const QRect& rect, const QColor& start, int colors, TFillDirection direction,
                  const QColor& end) {
  if (rect.isEmpty()) return;
  if (colors < 2) {
    painter.fillRect(rect, start);
    return;
  }
  switch (direction) {
    case TFillDirection::fdTopToBottom:
    case TFillDirection::fdXP: linearFill(painter, rect, start, end, colors, true); break;
    case TFillDirection::fdBottomToTop: linearFill(painter, rect, end, start, colors, true); break;
    case TFillDirection::fdLeftToRight: linearFill(painter, rect, start, end, colors, false); break;
    case TFillDirection::fdRightToLeft: linearFill(painter, rect, end, start, colors, false); break;
    case TFillDirection::fdVerticalFromCenter: {
      // An odd height gives the extra row to the lower half: 15 splits into 7 and 8. At height 1
      // the upper half is empty and linearFill skips it.
      const int half = rect.height() / 2;
      linearFill(painter, QRect(rect.left(), rect.top(), rect.width(), half), start, end, colors, true);
      linearFill(painter, QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half), end, start, colors,
                 true);
      break;
    }
    case TFillDirection::fdHorizFromCenter: {
      const int half = rect.width() / 2;
      linearFill(painter, QRect(rect.left(), rect.top(), half, rect.height()), start, end, colors, false);
      linearFill(painter, QRect(rect.left() + half, rect.top(), rect.width() - half, rect.height()), end, start, colors,
                 false);
      break;
    }
  }
}

QColor Darken(const QColor& color, int amount) {
  return QColor(std::clamp(color.red() - amount, 0, 255), std::clamp(color.green() - amount, 0, 255),
                std::clamp(color.blue() - amount, 0, 255));
}

QImage Greyscale(const QImage& image) {
  QImage out = image.convertToFormat(QImage::Format_RGB888);
  for (int y = 0; y < out.height(); ++y) {
    // Rows are padded to 4 bytes, so each start comes from scanLine: 5 pixels use 15 of 16 bytes.
    uchar* line = out.scanLine(y);
    for (int x = 0; x < out.width(); ++x) {
      uchar* px = line + 3 * x;
      // Whole-number division drops the fraction: 10, 20 and 25 give 18.
      const uchar avg = uchar((px[0] + px[1] + px[2]) / 3);
      px[0] = px[1] = px[2] = avg;
    }
  }
  return out;
}

void Tile(QPainter& painter, const QRect& rect, const QPixmap& picture) {
  // A picture of zero width or height would give a loop a step of 0, and it would never end.
  if (picture.width() == 0 || picture.height() == 0 || rect.isEmpty()) return;
  painter.save();
  // Intersecting keeps a clip the caller has set. Pictures at the far edges are cut: 16-pixel
  // pictures in a width of 40 start at 0, 16 and 32, the last showing 8 pixels.
  painter.setClipRect(rect, Qt::IntersectClip);
  for (int y = rect.top(); y <= rect.bottom(); y += picture.height())
    for (int x = rect.left(); x <= rect.right(); x += picture.width()) painter.drawPixmap(x, y, picture);
  painter.restore();
}

}  // namespace XPGraphUtil
