#pragma once
// Graphics helpers of the XP-style combo box: banded gradient fills, darkening a colour,
// greyscale pictures and tiling.
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>

class QPainter;

enum class TFillDirection {
  fdTopToBottom, fdBottomToTop, fdLeftToRight, fdRightToLeft, fdVerticalFromCenter, fdHorizFromCenter, fdXP
};

namespace XPGraphUtil {

// Fills rect with colors bands from start to end: b = max(2, min(colors, extent)) bands
// 0..b-1, each extent / b thick, band i at start + i * (end - start) / (b - 1) per channel
// (clamped); what extent % b leaves at the far edge gets the last colour. Fewer than 2
// colours fill with start. From-centre directions run start-end-start; fdXP is a plain
// top-to-bottom gradient. Nothing is drawn outside rect.
void GradientFill(QPainter& painter, const QRect& rect, const QColor& start, int colors, TFillDirection direction,
                  const QColor& end);

// Each channel less amount, kept within 0..255 (a negative amount lightens).
QColor Darken(const QColor& color, int amount);

// Each pixel's channels set to their average (sum / 3).
QImage Greyscale(const QImage& image);

// Copies the picture at every multiple of its size from rect's top-left, clipped to rect.
void Tile(QPainter& painter, const QRect& rect, const QPixmap& picture);

}  // namespace XPGraphUtil
