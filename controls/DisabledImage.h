#pragma once
// Greyed ("disabled") images: the shape of an image drawn in a shadow colour, with a
// highlight one pixel right and down, as disabled buttons and glyphs show.
#include <QColor>
#include <QImage>
#include <QList>

class QPainter;

namespace kit {

// The shape is every pixel whose colour is not the outline colour (and that is not fully
// transparent). The result, of the bitmap's size, is filled with the back colour (which
// may be transparent), then the shape is painted in the highlight colour shifted by one
// pixel right and down when drawHighlight, then in the shadow colour in place.
QImage CreateDisabledBitmapEx(const QImage& bitmap, const QColor& outlineColor, const QColor& backColor,
                              const QColor& highlightColor, const QColor& shadowColor, bool drawHighlight);
// With the button face, light and shadow colours of the application's palette.
QImage CreateDisabledBitmap(const QImage& bitmap, const QColor& outlineColor);
// Draws image index of the list greyed at (x, y); the shape is the image's opaque pixels.
// The painter's state is left as it was. An index outside the list draws nothing.
void ImageListDrawDisabled(const QList<QImage>& images, QPainter& canvas, int x, int y, int index,
                           const QColor& highlightColor, const QColor& greyColor, bool drawHighlight);

}  // namespace kit
