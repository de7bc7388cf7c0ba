/*
 * Cuts an XML date text into year, month and day by fixed positions and reorders them for display;
 * a text of the wrong shape throws before any output is assigned.
 */
#include "web/xmldoc/XMLDate.h"

#include "web/xmldoc/TvkXMLDocException.h"

void SplitXMLDate(const QString& text, QString& year, QString& month, QString& day) {
  QString date;
  if (text.size() == 10)
    date = text;
  else if (text.size() >= 11 && text[10] == QLatin1Char('T'))
    date = text.left(10);
  else
    throw EtvkXMLUtilsError(QStringLiteral("Invalid XML Date length for %1").arg(text));
  // Both branches above leave ten characters, so positions 4 and 7 exist.
  if (date[4] != QLatin1Char('-') || date[7] != QLatin1Char('-'))
    throw EtvkXMLUtilsError(QStringLiteral("Invalid XML Date format for %1").arg(text));
  year = date.left(4);
  month = date.mid(5, 2);
  day = date.mid(8, 2);
}

QString XMLDateToText(const QString& text) {
  QString year, month, day;
  SplitXMLDate(text, year, month, day);
  return QStringLiteral("%1/%2/%3").arg(month, day, year);
}
