/*
 * Draws text, shapes and images through a QPainter while keeping the font, pen and brush as plain
 * values on the canvas. Those values are turned into Qt objects at the moment of drawing, so
 * changing them costs nothing until then. Measuring text needs no painter and works on a canvas
 * that has none; drawing calls then do nothing.
 */
#include "output/print/PainterCanvas.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPen>
#include <cmath>
#include <cstdlib>

// Multiplies in 64 bits and rounds halves away from zero: 5 * 1 / 2 gives 3 and -5 * 1 / 2 gives
// -3. A zero divisor returns -1 instead of dividing.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

namespace {

QFont BaseFont(const TFont& font, int pixels) {
  QFont qfont(font.Name);
  // Qt rejects pixel sizes of zero or less, so tiny fonts are held at one pixel.
  qfont.setPixelSize(qMax(1, pixels));
  qfont.setBold(font.Style.testFlag(TFontStyle::fsBold));
  qfont.setItalic(font.Style.testFlag(TFontStyle::fsItalic));
  qfont.setUnderline(font.Style.testFlag(TFontStyle::fsUnderline));
  qfont.setStrikeOut(font.Style.testFlag(TFontStyle::fsStrikeOut));
  // Unhinted outlines keep widths proportional to the size, on every device alike.
  qfont.setHintingPreference(QFont::PreferNoHinting);
  // Without kerning, a character's advance does not depend on its neighbour.
  qfont.setKerning(false);
  return qfont;
}

}  // namespace

// Rebuilds the Qt font only when Font differs from the one last converted. The reference points at
// the cached member, so a later call after a font change alters what it refers to.
const QFont& TPainterCanvas::QtFont() {
  if (fontValid_ && fontKey_ == Font) return qfont_;
  int height = Font.Height;
  // A height of zero stands for 10 points: at 600 pixels per inch, 6000 / 72 rounds to 83, and the
  // minus sign marks it as an em size rather than a cell height.
  if (height == 0) height = -MulDiv(10, Font.PixelsPerInch, 72);
  if (height < 0) {
    qfont_ = BaseFont(Font, -height);
  } else {
    // A positive height is the whole cell: scale the em so that ascent + descent fit it.
    const QFont probe = BaseFont(Font, height);
    const QFontMetricsF metrics(probe);
    const double cell = metrics.ascent() + metrics.descent();
    // If a probe of 100 pixels has a cell of 125, the em becomes 100 * 100 / 125 = 80, whose cell
    // is about the 100 asked for.
    qfont_ = BaseFont(Font, cell > 0 ? int(std::lround(height * height / cell)) : height);
  }
  fontKey_ = Font;
  fontValid_ = true;
  return qfont_;
}

TTextMetric TPainterCanvas::TextMetrics() {
  const QFont& font = QtFont();
  const QFontMetrics metrics(font);
  TTextMetric tm;
  tm.Ascent = metrics.ascent();
  tm.Descent = metrics.descent();
  tm.Height = tm.Ascent + tm.Descent;
  // The part of the cell beyond the em size, held at zero for fonts whose ascent and descent add
  // up to less.
  tm.InternalLeading = qMax(0, tm.Height - font.pixelSize());
  tm.ExternalLeading = qMax(0, metrics.leading());
  tm.AveCharWidth = metrics.averageCharWidth();
  return tm;
}

int TPainterCanvas::TextWidth(const QString& text) {
  // Sums fractional advances and rounds once, so rounding errors do not grow with the length of
  // the text.
  return int(std::lround(QFontMetricsF(QtFont()).horizontalAdvance(text)));
}

int TPainterCanvas::TextHeight(const QString&) {
  const QFontMetrics metrics(QtFont());
  return metrics.ascent() + metrics.descent();
}

void TPainterCanvas::TextOut(int x, int y, const QString& text) {
  if (!painter_ || text.isEmpty()) return;
  const QFont& font = QtFont();
  const QFontMetrics metrics(font);
  if (Brush.Style == TBrushStyle::bsSolid)
    painter_->fillRect(QRect(x, y, TextWidth(text), metrics.ascent() + metrics.descent()), Brush.Color);
  painter_->setFont(font);
  painter_->setPen(QPen(Font.Color));
  // Callers give the top of the text cell but Qt draws from the baseline, hence the ascent: y 100
  // with an ascent of 75 draws at 175.
  painter_->drawText(QPoint(x, y + metrics.ascent()), text);
}

// Needed before each outline, because TextOut leaves the painter's pen in the font colour.
void TPainterCanvas::ApplyPen() {
  QPen pen(Pen.Color);
  pen.setWidth(Pen.Width);
  pen.setStyle(Pen.Style);
  pen.setCapStyle(Qt::SquareCap);
  pen.setJoinStyle(Qt::MiterJoin);
  painter_->setPen(pen);
}

void TPainterCanvas::ApplyBrush() {
  if (Brush.Style == TBrushStyle::bsClear)
    painter_->setBrush(Qt::NoBrush);
  else
    painter_->setBrush(Brush.Color);
}

void TPainterCanvas::LineTo(int x, int y) {
  if (painter_) {
    ApplyPen();
    painter_->drawLine(penPos_, QPoint(x, y));
  }
  // The position advances even without a painter, so a chain of LineTo calls stays connected.
  penPos_ = QPoint(x, y);
}

void TPainterCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (!painter_) return;
  ApplyPen();
  ApplyBrush();
  painter_->drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void TPainterCanvas::Ellipse(int left, int top, int right, int bottom) {
  if (!painter_) return;
  ApplyPen();
  ApplyBrush();
  painter_->drawEllipse(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void TPainterCanvas::FillRect(const QRect& rect) {
  if (painter_ && Brush.Style == TBrushStyle::bsSolid) painter_->fillRect(rect, Brush.Color);
}

void TPainterCanvas::StretchDraw(const QRect& rect, const QImage& image) {
  if (painter_) painter_->drawImage(rect, image);
}

// Maps the logical window onto the device viewport: with both origins at 0, a window 1000 wide on
// a viewport 500 wide puts x 200 at device x 100.
void TPainterCanvas::SetMapping(QPoint windowOrg, QSize windowExt, QPoint viewportOrg, QSize viewportExt) {
  if (!painter_) return;
  painter_->setViewTransformEnabled(true);
  painter_->setWindow(QRect(windowOrg, windowExt));
  painter_->setViewport(QRect(viewportOrg, viewportExt));
}

void TPainterCanvas::ResetMapping() {
  // Only switches the transform off; the painter keeps the window and viewport values.
  if (painter_) painter_->setViewTransformEnabled(false);
}
