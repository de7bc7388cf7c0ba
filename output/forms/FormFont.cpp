/*
 * Turns the heights the forms give into pixel-sized fonts, and measures and places text by its
 * cell. Measuring and drawing both take ascent plus descent as the cell, so a width, a height and
 * a position agree when they use the same font.
 */
#include "output/forms/FormFont.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <cmath>

namespace {

// Cell height per pixel of em size, measured once per family and style.
double CellRatio(const QFont& probe) {
  static QHash<QString, double> ratios;
  const QString key = probe.family() + QLatin1Char('/') + QString::number(probe.bold()) + QString::number(probe.italic());
  auto it = ratios.constFind(key);
  if (it != ratios.constEnd()) return *it;
  QFont big(probe);
  big.setPixelSize(1000);
  // Measured at 1000 pixels so that rounding hardly affects the ratio.
  const QFontMetricsF metrics(big);
  const double ratio = metrics.height() > 0 ? (metrics.ascent() + metrics.descent()) / 1000.0 : 1.0;
  ratios.insert(key, ratio);
  return ratio;
}

}  // namespace

QFont FormFont(const QString& family, int height, bool bold, bool italic, bool underline) {
  QFont font(family);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  // With a cell ratio of 1.15, height 115 gives 100 pixels; height -100 gives 100 pixels directly.
  // Height 0 is raised to 1, as a pixel size must be positive.
  const double em = height >= 0 ? height / CellRatio(font) : -height;
  font.setPixelSize(qMax(1, int(std::lround(em))));
  return font;
}

double FormTextWidth(const QFont& font, const QString& text) { return QFontMetricsF(font).horizontalAdvance(text); }

double FormTextHeight(const QFont& font) {
  const QFontMetricsF metrics(font);
  return metrics.ascent() + metrics.descent();
}

void FormTextOut(QPainter& painter, const QPointF& topLeft, const QString& text) {
  const QFontMetricsF metrics(painter.font());
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}
