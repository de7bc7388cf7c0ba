/*
 * Shortens text to a pixel width by measuring each candidate with its dots attached, one font
 * measurement per dropped character.
 */
#include "controls/PZEllipsis.h"

QString PZEllipsis(const QString& text, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(text) <= width) return text;
  QString s = text;
  const QString dots = QStringLiteral("...");
  while (s.size() > 1 && metrics.horizontalAdvance(s + dots) > width) s.chop(1);
  return metrics.horizontalAdvance(s + dots) <= width ? s + dots : s;
}
