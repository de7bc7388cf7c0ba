/*
 * Splits a path into its first step and the rest: "/A/B" gives "A" and "B/", while "A" gives "A"
 * and "".
 */
#include "web/xmldoc/TvkXMLPath.h"

void SplitXMLPath(const QString& path, QString& first, QString& rest) {
  QString text = path;
  if (!text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
  if (text.startsWith(QLatin1Char('/'))) text.remove(0, 1);
  const qsizetype slash = text.indexOf(QLatin1Char('/'));
  // Reached for "" and "/" alone, where nothing remains once the leading slash is gone.
  if (slash < 0) {
    first = text;
    rest.clear();
    return;
  }
  first = text.left(slash);
  rest = text.mid(slash + 1);
}
