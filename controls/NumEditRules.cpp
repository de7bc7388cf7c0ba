/*
 * Checks, groups and formats number text for the numeric edits, with no state of its own:
 * separators and currency settings come in through FormatSettings. While typing, AcceptsChar tries
 * the character on a copy of the text, and RegroupText puts the separators back and moves the
 * caret. Both run NormalizeNumberText first, since IsNumberText and GroupThousands work on text
 * without grouping.
 */
#include "controls/NumEditRules.h"

#include "foundation/FloatPicture.h"
#include "controls/RangeError.h"

double CheckValueInRange(double v, const TNumRange& range, unsigned decimalPlaces, const FormatSettings& fs) {
  const double result = ClampValue(v, range);
  if (result != v) {
    auto bound = [&](double b) {
      // QString::number writes a point whatever the locale, so it is swapped for the field's
      // separator: 1.5 at two decimals reads 1,50 where that is a comma.
      return QString::number(b, 'f', int(decimalPlaces)).replace(QLatin1Char('.'), fs.DecimalSeparator);
    };
    throw ERangeError(QStringLiteral("Value must be between %1 and %2").arg(bound(range.MinValue), bound(range.MaxValue)));
  }
  return result;
}

bool IsNumberText(const QString& s, double& value, const FormatSettings& fs) {
  for (const QChar c : s) {
    const bool ok = c == QLatin1Char('+') || c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                    c == QLatin1Char('E') || c == QLatin1Char('e') || c == fs.DecimalSeparator;
    if (!ok) return false;
  }
  return TryTextToFloat(s.left(63), value, fs);
}

QString GroupThousands(const QString& s, bool group, const FormatSettings& fs) {
  int start = 0;
  if (!s.isEmpty() && (s[0] == QLatin1Char('+') || s[0] == QLatin1Char('-'))) start = 1;
  int end = s.indexOf(fs.DecimalSeparator, start);
  if (end < 0) end = s.size();
  const int exp = s.indexOf(QLatin1Char('E'), start, Qt::CaseInsensitive);
  if (exp >= 0 && exp < end) end = exp;
  QString result = s.mid(end);
  int count = 0;
  // Walks from the last integer digit to the left; -1234567.89 becomes -1,234,567.89, and the test
  // i > start keeps -123 from becoming -,123.
  for (int i = end - 1; i >= start; --i) {
    result.prepend(s[i]);
    ++count;
    if (group && count % 3 == 0 && i > start) result.prepend(fs.ThousandSeparator);
  }
  return s.left(start) + result;
}

QString DisplayTextOf(double value, const QString& displayFormat, const FormatSettings& fs) {
  if (displayFormat.isEmpty()) return FloatToStrGeneral(value, fs);
  return FormatFloatPicture(displayFormat, value, fs);
}

QString CurrencyDisplayFormat(const FormatSettings& fs) {
  QString picture = QStringLiteral(",0.") + QString(qMax(0, fs.CurrencyDecimals), QLatin1Char('0'));
  QString symbol;
  for (const QChar c : fs.CurrencyString) {
    // Quoted, so that the picture takes a comma or point inside the symbol as plain text: Fr.
    // becomes Fr'.'.
    if (c == QLatin1Char(',') || c == QLatin1Char('.'))
      symbol += QLatin1Char('\'') + c + QLatin1Char('\'');
    else
      symbol += c;
  }
  if (!symbol.isEmpty()) {
    switch (fs.CurrencyFormat) {
      case 0: picture = symbol + picture; break;
      case 1: picture = picture + symbol; break;
      case 2: picture = symbol + QLatin1Char(' ') + picture; break;
      case 3: picture = picture + QLatin1Char(' ') + symbol; break;
      default: break;
    }
  }
  // The minus goes before the whole picture, symbol included: $ with format 0 and two decimals
  // gives $,0.00;-$,0.00.
  return picture + QStringLiteral(";-") + picture;
}

QChar MapTypedSeparator(QChar c, const FormatSettings& fs) {
  if ((c == QLatin1Char(',') || c == QLatin1Char('.')) && c != fs.ThousandSeparator) return fs.DecimalSeparator;
  return c;
}

bool AcceptsChar(const QString& text, int selStart, int selLength, QChar c, unsigned decimalPlaces,
                 const TNumRange& range, const FormatSettings& fs) {
  selStart = qBound(0, selStart, int(text.size()));
  selLength = qBound(0, selLength, int(text.size()) - selStart);
  QString s = text;
  s.replace(selStart, selLength, QString(c));
  s = NormalizeNumberText(s, fs);
  if (!WithinDecimalPlaces(s, decimalPlaces, fs)) return false;
  double value = 0;
  if (!IsNumberText(s, value, fs)) return false;
  // -5 is refused for 0 to 100 but not for -10 to 100; a range of 0 to 0 refuses no sign.
  if (value < 0 && range.MinValue >= 0 && range.MaxValue > 0) return false;
  return true;
}

TRegroupedText RegroupText(const QString& text, int caret, bool group, const FormatSettings& fs) {
  if (text.isEmpty() || text == QLatin1String("-")) return {text, caret};
  const QString s = GroupThousands(NormalizeNumberText(text, fs), group, fs);
  // Shifting by the change in length keeps the caret's distance from the end: 1234 with the caret
  // at 4 becomes 1,234 with it at 5.
  return {s, qMax(0, caret + int(s.size() - text.size()))};
}
