/*
 * Cuts one cell out of an image or picture; both overloads get the rectangle from cellOf, so they
 * number cells alike.
 */
#include "controls/BitmapCell.h"

#include <QPainter>
#include <QPicture>

namespace kit {

namespace {

struct Cell {
  QRect rect;
};

Cell cellOf(QSize sourceSize, int columns, int rows, int index) {
  // The clamps also prevent division by zero. Integer division leaves spare pixels unused: 50 wide
  // in 4 columns gives cells of 12. With 3 columns, index 5 is column 2, row 1.
  if (columns < 1) columns = 1;
  if (rows < 1) rows = 1;
  if (index < 0) index = 0;
  const int width = sourceSize.width() / columns;
  const int height = sourceSize.height() / rows;
  return Cell{QRect((index % columns) * width, (index / columns) * height, width, height)};
}

}  // namespace

void AssignBitmapCell(const QImage& source, QImage& dest, int columns, int rows, int index) {
  const Cell cell = cellOf(source.size(), columns, rows, index);
  // QImage::copy fills any part outside the source (an index past the last cell) with 0.
  dest = source.copy(cell.rect);
}

void AssignBitmapCell(const QPicture& source, QImage& dest, int columns, int rows, int index) {
  const QRect bounds = source.boundingRect();
  const Cell cell = cellOf(bounds.size(), columns, rows, index);
  dest = QImage(cell.rect.size(), QImage::Format_ARGB32_Premultiplied);
  dest.fill(QColor(192, 192, 192));
  if (dest.isNull()) return;
  QPainter painter(&dest);
  // A picture's bounding rectangle need not start at 0,0, so its own offset is removed too.
  painter.translate(-cell.rect.topLeft() - bounds.topLeft());
  painter.drawPicture(0, 0, source);
}

}  // namespace kit
