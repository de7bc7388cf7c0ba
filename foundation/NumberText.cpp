/*
 * Parses and checks integer text, and formats floating-point values with a fixed number of
 * decimals. The integer functions share one parser that reports failure by its result, and the
 * throwing variants are built on it; the plain text checks scan characters and do not look at the
 * range. Formatting splits a value into decimal digits and a power of ten, rounds those digits as
 * text once, and then lays them out in plain or exponent form.
 */
#include "foundation/NumberText.h"

#include <algorithm>
#include <limits>

#include "foundation/CharSet.h"
#include "foundation/Exception.h"
#include "foundation/FormatSettings.h"
#include "platform/NumberChars.h"

namespace {

int hexValue(QChar c) {
  if (IsAsciiDigit(c)) return c.unicode() - '0';
  const char16_t l = c.toLower().unicode();
  if (l >= u'a' && l <= u'f') return l - u'a' + 10;
  return -1;
}

// Significant decimal digits of |value| (no leading zeros) and the power of ten of the
// first digit: 123.4 gives "1234" and 2.
struct Digits {
  QString digits;
  int exponent = 0;
};

Digits decimalDigits(double value) {
  char buffer[64];
  // The sign is removed first so that it cannot end up among the digits. "1.234e+02" then splits
  // into "1234" and 2.
  const char* end = platform::writeScientific(buffer, buffer + sizeof buffer, value < 0 ? -value : value, 16);
  const QString text = QString::fromLatin1(buffer, end - buffer);
  const int e = int(text.indexOf(QLatin1Char('e')));
  Digits d;
  d.digits = text.left(e).remove(QLatin1Char('.'));
  d.exponent = text.mid(e + 1).toInt();
  return d;
}

// Keeps `count` digits, rounding the rest half away from zero; may carry into a new
// leading digit (exponent + 1).
void roundDigits(Digits& d, int count) {
  if (count >= d.digits.size()) return;
  // Here even the first digit lies more than one place beyond the last one kept, so nothing
  // remains and the value counts as zero.
  if (count < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[count] >= QLatin1Char('5');
  d.digits.truncate(count);
  if (!up) return;
  int i = count - 1;
  while (i >= 0 && d.digits[i] == QLatin1Char('9')) d.digits[i--] = QLatin1Char('0');
  if (i >= 0) {
    d.digits[i] = QChar(d.digits[i].unicode() + 1);
  } else {
    // Every kept digit was a 9, or none was kept. 9.96 to two digits turns "99" into "100" with
    // exponent 1; 0.007 to two decimals keeps no digit and becomes "1" with exponent -2, which is
    // 0.01.
    d.digits.prepend(QLatin1Char('1'));
    ++d.exponent;
  }
}

constexpr int kFixedPrecision = 7;
}  // namespace

// Accepts leading blanks, one sign and a "$" or "0x" prefix for hexadecimal; trailing blanks are
// refused. On failure value is left untouched.
bool TryStrToInt(const QString& text, int& value) {
  int i = 0;
  const int n = int(text.size());
  while (i < n && text[i] == QLatin1Char(' ')) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) negative = text[i++] == QLatin1Char('-');
  int base = 10;
  if (i < n && text[i] == QLatin1Char('$')) {
    base = 16;
    ++i;
  } else if (i + 1 < n && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
    base = 16;
    i += 2;
  }
  // A blank text, a lone sign or a lone prefix has no digits and is no number.
  if (i >= n) return false;
  qint64 magnitude = 0;
  for (; i < n; ++i) {
    const int digit = base == 16 ? hexValue(text[i]) : (IsAsciiDigit(text[i]) ? text[i].unicode() - '0' : -1);
    if (digit < 0) return false;
    magnitude = magnitude * base + digit;
    // Checking after each digit keeps the 64-bit magnitude from overflowing on long input. One
    // more than the largest int is let through because -2147483648 needs it; the test after the
    // loop refuses it without a minus.
    if (magnitude > qint64(std::numeric_limits<int>::max()) + 1) return false;
  }
  const qint64 v = negative ? -magnitude : magnitude;
  if (v > std::numeric_limits<int>::max()) return false;
  value = int(v);
  return true;
}

int StrToInt(const QString& text) {
  int v = 0;
  if (!TryStrToInt(text, v)) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return v;
}

int StrToIntOrZero(const QString& text) {
  // Trimming also lets trailing blanks pass, which StrToInt alone refuses. Text that is neither
  // blank nor a number still throws.
  const QString t = text.trimmed();
  return t.isEmpty() ? 0 : StrToInt(t);
}

bool IsValidInteger(const QString& text) {
  int v = 0;
  return TryStrToInt(text, v);
}

// Only digits after an optional minus pass, with no blanks, plus or prefix. Size is not checked,
// so "99999999999" passes here but fails in TryStrToInt.
bool IsIntegerText(const QString& text) {
  bool digit = false;
  for (int i = 0; i < text.size(); ++i) {
    if (IsAsciiDigit(text[i])) digit = true;
    else if (!(i == 0 && text[i] == QLatin1Char('-'))) return false;
  }
  return digit;
}

// The decimal mark is always ".", whatever the format settings say. "5." and ".5" pass; "." alone
// does not.
bool IsNumberText(const QString& text) {
  bool digit = false;
  bool point = false;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (IsAsciiDigit(c)) digit = true;
    else if (c == QLatin1Char('.') && !point) point = true;
    else if (!(i == 0 && c == QLatin1Char('-'))) return false;
  }
  return digit;
}

// At most seven significant digits survive, so 1234567.89 with two decimals gives "1234568.00".
QString FloatToFixed(double value, int decimals) {
  const FormatSettings& fs = formatSettings();
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  Digits d = decimalDigits(value);
  const bool negative = value < 0;
  if (value == 0) d.digits.clear();
  // One rounding, at whichever comes first: the seventh digit or the last decimal.
  roundDigits(d, std::min(kFixedPrecision, d.exponent + 1 + decimals));
  while (d.digits.endsWith(QLatin1Char('0'))) d.digits.chop(1);
  // The value was zero or was rounded away. The result carries no sign: -0.001 with two decimals
  // gives "0.00".
  if (d.digits.isEmpty()) {
    d.exponent = 0;
    QString zero = QStringLiteral("0");
    if (decimals > 0) zero += fs.DecimalSeparator + QString(decimals, QLatin1Char('0'));
    return zero;
  }
  QString out = negative ? QStringLiteral("-") : QString();
  // Tested after rounding, since a carry can add a digit. More than seven integer digits switch to
  // exponent form, which ignores the decimals asked for: 12345678 gives "1.234568E7".
  if (d.exponent + 1 > kFixedPrecision) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += fs.DecimalSeparator + d.digits.mid(1);
    return (out + QLatin1Char('E') + QString::number(d.exponent)).trimmed();
  }
  if (d.exponent < 0) {
    out += QLatin1Char('0');
  } else {
    out += d.digits.left(d.exponent + 1);
    // Puts back the integer zeros chopped above: 1200 is held as "12" with exponent 3 and needs
    // two.
    out += QString(std::max(0, d.exponent + 1 - int(d.digits.size())), QLatin1Char('0'));
  }
  if (decimals > 0) {
    // Below 1 the zeros between the point and the first digit are rebuilt: 0.05 is "5" with
    // exponent -2, so one zero goes in front.
    QString fraction = d.exponent < 0 ? QString(-d.exponent - 1, QLatin1Char('0')) + d.digits
                                      : d.digits.mid(d.exponent + 1);
    out += fs.DecimalSeparator + fraction.leftJustified(decimals, QLatin1Char('0'), true);
  }
  return out.trimmed();
}

QString FloatToFixed2(double value) { return FloatToFixed(value, 2); }

QString BoolToYesNo(bool flag) { return flag ? QStringLiteral("Yes") : QStringLiteral("No"); }

// Only the first character decides, in either case; a leading blank makes it false, which the
// trimmed variant avoids.
bool IsYes(const QString& text) { return !text.isEmpty() && text[0].toUpper() == QLatin1Char('Y'); }

bool IsYesTrimmed(const QString& text) { return IsYes(text.trimmed()); }
