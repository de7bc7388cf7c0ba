/*
 * Groups digits by working on text, so a number is first turned into its decimal text and then
 * checked and split like typed input.
 */
#include "foundation/MoneyFormat.h"

#include "foundation/CharSet.h"

QString GroupThousands(const QString& text) {
  QString t = text.trimmed();
  if (t.isEmpty()) return QString();
  const QChar first = t[0];
  const bool sign = first == QLatin1Char('-') || first == QLatin1Char('+');
  if (!sign && !IsAsciiDigit(first)) return QString();
  for (int i = 1; i < t.size(); ++i)
    if (!IsAsciiDigit(t[i])) return QString();
  if (sign) {
    t.remove(0, 1);
    if (t.isEmpty()) return QString();
  }
  QString grouped;
  const int n = int(t.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes where the digits left are a multiple of three: "1234567" gets one at i = 1 and
    // i = 4.
    if (i > 0 && (n - i) % 3 == 0) grouped += QLatin1Char(',');
    grouped += t[i];
  }
  return first == QLatin1Char('-') ? QLatin1Char('-') + grouped : grouped;
}

QString FormatIntWithCommas(qint64 value) { return GroupThousands(QString::number(value)); }

QString FormatDollars(qint64 value) { return QLatin1Char('$') + FormatIntWithCommas(value); }

QString FormatDollarsPadded(qint64 value, int width) {
  // The width covers digits, commas and minus sign, but not the dollar sign.
  return QLatin1Char('$') + FormatIntWithCommas(value).rightJustified(width, QLatin1Char(' '));
}
