/*
 * Converts doubles to text, by a picture or in general form, and reads typed numbers back.
 * Formatting works on decimal digits rather than on the double: toDigits produces them, roundTo
 * shortens them, and integerDigits and fractionDigits split them at the point. For a picture,
 * FormatFloatPicture picks a section, shapeOf counts its places, and render walks the same section
 * again to place the digits, so both must read quotes and points alike. Separators come from the
 * FormatSettings passed in.
 */
#include "foundation/FloatPicture.h"

#include <cmath>
#include <vector>

#include "foundation/Exception.h"

namespace {

// A magnitude as decimal digits: 0.d1d2d3... x 10^exponent, at most fifteen significant
// digits (the precision a double carries), no trailing zeros; empty digits mean zero.
struct DecimalDigits {
  QString digits;
  // 1234.5 is held as "12345" with exponent 4, and 0.05 as "5" with exponent -1.
  int exponent = 0;
};

DecimalDigits toDigits(double magnitude) {
  DecimalDigits d;
  if (magnitude == 0 || !std::isfinite(magnitude)) return d;
  // Fifteen digits hide the binary error of a double: 1.005 becomes "1005" here, so roundTo sees a
  // true 5 and gives 1.01 for two decimals.
  const QString s = QString::number(magnitude, 'e', 14);  // d.dddddddddddddde+XX
  const int e = s.indexOf(QLatin1Char('e'));
  d.digits = s.left(1) + s.mid(2, e - 2);
  d.exponent = s.mid(e + 1).toInt() + 1;
  while (d.digits.endsWith(QLatin1Char('0'))) d.digits.chop(1);
  return d;
}

// Rounds half away from zero to the given number of decimals.
void roundTo(DecimalDigits& d, int decimals) {
  const int keep = d.exponent + decimals;
  if (keep >= d.digits.size()) return;
  // Even the first digit lies beyond the place after the last kept one, so the value rounds to
  // zero: 0.004 to one decimal has keep -1.
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[keep] >= QLatin1Char('5');
  d.digits.truncate(keep);
  if (up) {
    int i = d.digits.size() - 1;
    while (i >= 0 && d.digits[i] == QLatin1Char('9')) d.digits[i--] = QLatin1Char('0');
    if (i >= 0) {
      d.digits[i] = QChar(d.digits[i].unicode() + 1);
    } else {
      // Every kept digit was a 9, or none was kept. 9.996 to two decimals turns "999" into "1000"
      // with exponent 2, which is 10; 0.05 to one decimal becomes 0.1.
      d.digits.prepend(QLatin1Char('1'));
      d.exponent++;
    }
  }
  while (d.digits.endsWith(QLatin1Char('0'))) d.digits.chop(1);
  if (d.digits.isEmpty()) d.exponent = 0;
}

QString integerDigits(const DecimalDigits& d) {
  // A value below 1 gives no integer digits, not "0"; the callers decide whether a zero is shown.
  if (d.digits.isEmpty() || d.exponent <= 0) return QString();
  QString s = d.digits.left(d.exponent);
  while (s.size() < d.exponent) s += QLatin1Char('0');
  return s;
}

QString fractionDigits(const DecimalDigits& d) {
  if (d.digits.isEmpty()) return QString();
  if (d.exponent >= 0) return d.digits.mid(d.exponent);
  // A negative exponent counts the zeros between the point and the first digit: "5" with exponent
  // -1 gives "05".
  return QString(-d.exponent, QLatin1Char('0')) + d.digits;
}

// Splits a picture into its sections at ";" outside quotes.
std::vector<QString> splitSections(const QString& picture) {
  // Starts with one section, so even an empty picture has a sections[0]. Quotes stay in the text
  // because shapeOf and render interpret them again.
  std::vector<QString> sections(1);
  QChar quote;
  for (const QChar c : picture) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
    } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char(';')) {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

// The digit places of one section, counted before rendering because digits are aligned from the
// right. For "#,##0.0#" there are 4 integer places with at least 1 digit, and 2 fraction places
// with at least 1.
struct SectionShape {
  int integerPlaces = 0;
  int minIntegerDigits = 0;
  int fractionPlaces = 0;
  int minFractionDigits = 0;
  bool grouping = false;
};

SectionShape shapeOf(const QString& section) {
  SectionShape shape;
  QChar quote;
  bool afterPoint = false;
  int firstZero = -1;
  for (const QChar c : section) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (afterPoint) {
        shape.fractionPlaces++;
        // The last "0" after the point sets the minimum, so a "#" standing before it is filled as
        // well.
        if (c == QLatin1Char('0')) shape.minFractionDigits = shape.fractionPlaces;
      } else {
        if (c == QLatin1Char('0') && firstZero < 0) firstZero = shape.integerPlaces;
        shape.integerPlaces++;
      }
    } else if (c == QLatin1Char('.')) {
      afterPoint = true;
    } else if (c == QLatin1Char(',')) {
      shape.grouping = true;
    }
  }
  // Every place from the first "0" rightwards must be filled, so "0##" asks for three digits.
  if (firstZero >= 0) shape.minIntegerDigits = shape.integerPlaces - firstZero;
  return shape;
}

QString render(const QString& section, const SectionShape& shape, const DecimalDigits& d, bool minus,
               const FormatSettings& fs) {
  QString intDigits = integerDigits(d);
  while (intDigits.size() < shape.minIntegerDigits) intDigits.prepend(QLatin1Char('0'));
  QString frac = fractionDigits(d).left(shape.fractionPlaces);
  while (frac.size() < shape.minFractionDigits) frac += QLatin1Char('0');
  while (frac.size() > shape.minFractionDigits && frac.endsWith(QLatin1Char('0'))) frac.chop(1);

  QString out;
  if (minus) out += QLatin1Char('-');
  const int len = intDigits.size();
  auto emitDigit = [&](int index) {  // index into intDigits
    out += intDigits[index];
    // The separator follows a digit that has a multiple of three digits to its right, wherever the
    // comma stands in the picture.
    const int right = len - 1 - index;
    if (shape.grouping && right > 0 && right % 3 == 0) out += fs.ThousandSeparator;
  };
  bool integerDone = false;
  auto emitAllLeadingDigits = [&](int upTo) {
    for (int i = 0; i < upTo; ++i) emitDigit(i);
  };
  QChar quote;
  bool afterPoint = false;
  bool pointSeen = false;
  int intPlace = 0;
  int fracPlace = 0;
  for (const QChar c : section) {
    if (!quote.isNull()) {
      if (c == quote)
        quote = QChar();
      else
        out += c;
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      quote = c;
    } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && !afterPoint) {
      // Digits beyond the picture's places go out before the first place, so no number is cut:
      // 1234567 under "#,##0" writes "1,23" here and "4,567" through the four places.
      if (intPlace == 0 && len > shape.integerPlaces) emitAllLeadingDigits(len - shape.integerPlaces);
      const int fromRight = shape.integerPlaces - 1 - intPlace;
      // A place to the left of the number's first digit writes nothing; required zeros were
      // already prepended to intDigits.
      if (fromRight < len) emitDigit(len - 1 - fromRight);
      intPlace++;
      if (intPlace == shape.integerPlaces) integerDone = true;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      if (fracPlace < frac.size()) out += frac[fracPlace];
      fracPlace++;
    } else if (c == QLatin1Char('.') && !pointSeen) {
      pointSeen = true;
      afterPoint = true;
      // A picture such as ".00" has no integer place to trigger the digits, so they are written
      // before the point: 12.5 gives "12.50".
      if (!integerDone && shape.integerPlaces == 0) {
        emitAllLeadingDigits(len);
        integerDone = true;
      }
      // Without fraction digits the point is dropped too: 5 under "0.##" gives "5".
      if (!frac.isEmpty()) out += fs.DecimalSeparator;
    } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
      // grouping flag or a second point: not copied
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

QString FormatFloatPicture(const QString& picture, double value, const FormatSettings& fs) {
  if (!std::isfinite(value)) return FloatToStrGeneral(value, fs);
  const std::vector<QString> sections = splitSections(picture);
  const bool negative = value < 0;
  const DecimalDigits exact = toDigits(std::fabs(value));

  DecimalDigits rounded = exact;
  // The section is chosen by the value as the first section would round it, so -0.001 under
  // "0.00;(0.00)" counts as zero, not as negative. An empty second or third section falls back to
  // the first.
  roundTo(rounded, shapeOf(sections[0]).fractionPlaces);

  int index = 0;
  if (rounded.digits.isEmpty()) {
    if (sections.size() > 2 && !sections[2].isEmpty()) index = 2;
  } else if (negative && sections.size() > 1 && !sections[1].isEmpty()) {
    index = 1;
  }
  const SectionShape shape = shapeOf(sections[index]);
  // Rounds again from the exact digits, since the chosen section may have other decimals and
  // rounding twice could shift the result.
  DecimalDigits d = exact;
  roundTo(d, shape.fractionPlaces);
  // Only the first section gets an automatic minus; a negative section carries its own marks, as
  // in "(0.00)". A value rounded to zero gets none.
  const bool minus = index == 0 && negative && !d.digits.isEmpty();
  return render(sections[index], shape, d, minus, fs);
}

QString FloatToStrGeneral(double value, const FormatSettings& fs) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  const DecimalDigits d = toDigits(std::fabs(value));
  if (d.digits.isEmpty()) return QStringLiteral("0");
  QString out = value < 0 ? QStringLiteral("-") : QString();
  // Plain notation covers up to 15 integer digits and down to 0.00001; 1e15 has exponent 16 and
  // gives "1E15", while 0.000001 gives "1E-6".
  if (d.exponent > 15 || d.exponent < -4) {
    out += d.digits.left(1);
    if (d.digits.size() > 1) out += fs.DecimalSeparator + d.digits.mid(1);
    out += QLatin1Char('E') + QString::number(d.exponent - 1);
    return out;
  }
  const QString intPart = integerDigits(d);
  const QString frac = fractionDigits(d);
  out += intPart.isEmpty() ? QStringLiteral("0") : intPart;
  if (!frac.isEmpty()) out += fs.DecimalSeparator + frac;
  return out;
}

bool TryTextToFloat(const QString& text, double& value, const FormatSettings& fs) {
  int i = 0;
  const int n = text.size();
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  QByteArray c;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) c += char(text[i++].unicode());
  int mantissaDigits = 0;
  // isDigit also accepts digits of other scripts, which a cast to char would garble, hence the
  // ASCII limit.
  while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
    c += char(text[i++].unicode());
    ++mantissaDigits;
  }
  bool point = false;
  if (i < n && text[i] == fs.DecimalSeparator) {
    point = true;
    c += '.';
    ++i;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
      c += char(text[i++].unicode());
      ++mantissaDigits;
    }
  }
  // Digits may be missing on one side of the separator, and a separator alone reads as 0.
  if (mantissaDigits == 0 && !point) return false;
  if (mantissaDigits == 0) c += '0';
  if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
    c += 'e';
    ++i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) c += char(text[i++].unicode());
    int expDigits = 0;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
      c += char(text[i++].unicode());
      ++expDigits;
    }
    if (expDigits == 0) return false;
  }
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  // Anything left over fails the whole text, thousand separators included.
  if (i != n) return false;
  bool ok = false;
  const double v = QByteArray(c).toDouble(&ok);
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

double TextToFloat(const QString& text, const FormatSettings& fs) {
  double v = 0;
  if (!TryTextToFloat(text, v, fs))
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return v;
}
