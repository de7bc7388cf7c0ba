#include "controls/CalendarGlyphs.h"

#include <QImage>
#include <cstdlib>

namespace kit {

QPixmap CalendarNavGlyph(int steps) {
  const int count = std::abs(steps);
  const bool forward = steps > 0;
  // A free column on the left and a free row at the bottom: the button takes the
  // bottom-left pixel's colour as the see-through one.
  QImage image(4 * count + 2, 8, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int t = 0; t < count; ++t)
    for (int col = 0; col < 4; ++col) {
      const int x = 1 + t * 4 + (forward ? col : 3 - col);
      for (int y = col; y < 7 - col; ++y) image.setPixel(x, y, qRgb(0, 0, 0));
    }
  return QPixmap::fromImage(image);
}

}  // namespace kit
