#include "controls/ShortenString.h"

#include <QPainter>

namespace kit {

QString ShortenString(const QString& text, const QFontMetrics& metrics, int maxWidth) {
  QString result = text;
  // The first try keeps all but two characters; each further try cuts one more.
  for (qsizetype keep = text.size() - 2; keep >= -1 && metrics.horizontalAdvance(result) > maxWidth; --keep)
    result = text.left(keep < 0 ? 0 : keep) + QStringLiteral("...");
  return result;
}

QString ShortenString(const QString& text, const QPainter& canvas, int maxWidth) {
  return ShortenString(text, canvas.fontMetrics(), maxWidth);
}

}  // namespace kit
