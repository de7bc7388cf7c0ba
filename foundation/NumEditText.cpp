/*
 * Converts between the text and the value of a numeric field so that both agree. Text is
 * normalized, converted and clamped; the value is then formatted to the field's decimals and that
 * text is read back, which makes the stored value the rounded one. Writing a text is thus reading
 * it and then writing the value.
 */
#include "foundation/NumEditText.h"

#include "foundation/FloatPicture.h"

double ClampValue(double v, const TNumRange& r) {
  if (r.MaxValue == r.MinValue) return v;
  if (r.MaxValue > r.MinValue) {
    if (v < r.MinValue) return r.MinValue;
    if (v > r.MaxValue) return r.MaxValue;
    return v;
  }
  // From here on the bounds are reversed. With MinValue 5 and MaxValue 0 only the lower bound
  // holds: 3 becomes 5 and 100 stays.
  if (r.MaxValue == 0) return v < r.MinValue ? r.MinValue : v;
  // With MinValue 0 and MaxValue -5 only the upper bound holds: -3 becomes -5.
  if (r.MinValue == 0) return v > r.MaxValue ? r.MaxValue : v;
  return v;
}

QString NormalizeNumberText(const QString& s, const FormatSettings& fs) {
  int b = 0;
  int e = s.size();
  while (b < e && s[b] == QLatin1Char(' ')) ++b;
  while (e > b && s[e - 1] == QLatin1Char(' ')) --e;
  QString r = s.mid(b, e - b);
  // If both separators were the same character, removing it would also lose the decimal point.
  if (fs.DecimalSeparator != fs.ThousandSeparator) r.remove(fs.ThousandSeparator);
  for (const QChar sep : {QLatin1Char('.'), QLatin1Char(',')}) {
    if (fs.DecimalSeparator != sep && fs.ThousandSeparator != sep) r.replace(sep, fs.DecimalSeparator);
  }
  if (r.isEmpty()) return QStringLiteral("0");
  if (r == QLatin1String("-")) return QStringLiteral("-0");
  return r;
}

double ValueOfText(const QString& text, const TNumRange& range, const FormatSettings& fs) {
  return ClampValue(TextToFloat(NormalizeNumberText(text, fs), fs), range);
}

QString EditTextOf(double value, unsigned decimalPlaces, bool zeroEmpty, const FormatSettings& fs) {
  if (value == 0 && zeroEmpty) return QString();
  QString picture = QStringLiteral("0");
  // "#" marks an optional decimal, so two places give the picture "0.##".
  if (decimalPlaces > 0) picture += QLatin1Char('.') + QString(int(decimalPlaces), QLatin1Char('#'));
  return FormatFloatPicture(picture, value, fs);
}

bool WithinDecimalPlaces(const QString& normalized, unsigned decimalPlaces, const FormatSettings& fs) {
  const int point = normalized.indexOf(fs.DecimalSeparator);
  if (point < 0) return true;
  // Decimals stop at an exponent mark; the mark itself is not a decimal.
  int end = normalized.indexOf(QLatin1Char('E'), point, Qt::CaseInsensitive);
  if (end < 0) end = normalized.size();
  // For "1.25E3" the point is at 1 and the mark at 4, which leaves 4 - 1 - 1 = 2 decimals.
  return end - point - 1 <= int(decimalPlaces);
}

TNumEditContent NumEditContentOfValue(double value, const TNumEditShape& shape, const FormatSettings& fs) {
  TNumEditContent content;
  content.Text = EditTextOf(ClampValue(value, shape.Range), shape.DecimalPlaces, shape.ZeroEmpty, fs);
  content.Value = ValueOfText(content.Text, shape.Range, fs);
  return content;
}

TNumEditContent NumEditContentOfText(const QString& text, const TNumEditShape& shape, const FormatSettings& fs) {
  return NumEditContentOfValue(ValueOfText(text, shape.Range, fs), shape, fs);
}
