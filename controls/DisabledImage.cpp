/*
 * Reduces an image to its shape and paints that shape in flat colours to make it look disabled.
 * The bitmap functions return a new image on a filled ground, while the list function paints
 * straight onto the caller's canvas. Both go through paintGreyed, which builds one stencil per
 * colour.
 */
#include "controls/DisabledImage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace kit {

namespace {

// The shape painted in one colour on a transparent ground. With an outline colour, pixels
// of that colour are left out; without, only the image's transparent pixels are.
QImage stencil(const QImage& image, const QColor* outline, const QColor& color) {
  // Monochrome and indexed images are read through their colour table like any other.
  const QImage source = image.convertToFormat(QImage::Format_ARGB32);
  QImage out(source.size(), QImage::Format_ARGB32);
  // A new QImage has uninitialised pixels, and the loop below writes only those of the shape.
  out.fill(Qt::transparent);
  const QRgb paint = color.rgba();
  // The mask drops alpha, so the outline is matched by its red, green and blue alone. The 0 used
  // without an outline is never compared, so black pixels stay in the shape.
  const QRgb skip = outline ? (outline->rgb() & RGB_MASK) : 0;
  for (int y = 0; y < source.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < source.width(); ++x) {
      const QRgb px = in[x];
      // Only alpha 0 is left out: a pixel of alpha 1 is painted as strongly as an opaque one, so
      // soft edges become hard.
      if (qAlpha(px) == 0) continue;
      if (outline && (px & RGB_MASK) == skip) continue;
      line[x] = paint;
    }
  }
  return out;
}

void paintGreyed(QPainter& painter, const QImage& image, const QColor* outline, int x, int y,
                 const QColor& highlight, const QColor& shadow, bool drawHighlight) {
  // The highlight goes first so that the shadow covers the overlap. A single pixel at (3, 3) gives
  // a highlight at (4, 4) and a shadow at (3, 3).
  if (drawHighlight) painter.drawImage(x + 1, y + 1, stencil(image, outline, highlight));
  painter.drawImage(x, y, stencil(image, outline, shadow));
}

QPalette applicationPalette() {
  // Without an application object there is no application palette to ask for, so a default one
  // stands in.
  return QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
}

}  // namespace

QImage CreateDisabledBitmapEx(const QImage& bitmap, const QColor& outlineColor, const QColor& backColor,
                              const QColor& highlightColor, const QColor& shadowColor, bool drawHighlight) {
  QImage result(bitmap.size(), QImage::Format_ARGB32);
  // An empty bitmap gives a null result, on which a QPainter could not begin.
  if (result.isNull()) return result;
  result.fill(backColor);
  QPainter painter(&result);
  // The result is no larger than the bitmap, so the highlight of its last column and row is cut
  // off.
  paintGreyed(painter, bitmap, &outlineColor, 0, 0, highlightColor, shadowColor, drawHighlight);
  return result;
}

QImage CreateDisabledBitmap(const QImage& bitmap, const QColor& outlineColor) {
  const QPalette palette = applicationPalette();
  return CreateDisabledBitmapEx(bitmap, outlineColor, palette.color(QPalette::Button), palette.color(QPalette::Light),
                                palette.color(QPalette::Dark), true);
}

void ImageListDrawDisabled(const QList<QImage>& images, QPainter& canvas, int x, int y, int index,
                           const QColor& highlightColor, const QColor& greyColor, bool drawHighlight) {
  if (index < 0 || index >= images.size()) return;
  canvas.save();
  // No outline colour is passed, so only transparency shapes the image. The highlight may reach
  // one pixel past its right and bottom edges.
  paintGreyed(canvas, images.at(index), nullptr, x, y, highlightColor, greyColor, drawHighlight);
  canvas.restore();
}

}  // namespace kit
