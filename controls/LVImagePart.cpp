/*
 * Draws a row's picture in column 0 and moves the left edge of rect past it, so what is drawn next
 * starts beside it. Draw() and Width() must use the same padding of 6.
 */
#include "controls/LVImagePart.h"

#include <QPainter>

#include "controls/PZListView.h"

const QPixmap* TLVImagePart::ImageOf(int row) const {
  const int index = view_.Items().ImageIndex(row);
  const QList<QPixmap>& images = view_.Images();
  if (index >= 0 && index < images.size()) return &images[index];
  if (!view_.ItemImage().isNull()) return &view_.ItemImage();
  return nullptr;
}

void TLVImagePart::Draw(QPainter& painter, int row, int column, TPZDrawState, QRect& rect) {
  if (column != 0) return;
  const QPixmap* image = ImageOf(row);
  if (!image) return;
  // Centred by height: a 16 pixel image in a 20 pixel row starts 2 pixels down.
  painter.drawPixmap(rect.left() + 3, rect.top() + (rect.height() - image->height()) / 2, *image);
  rect.setLeft(rect.left() + image->width() + 6);
}

int TLVImagePart::Width(int row, int column) {
  if (column != 0) return 0;
  const QPixmap* image = ImageOf(row);
  return image ? image->width() + 6 : 0;
}
