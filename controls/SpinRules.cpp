/*
 * Converts, steps, clamps and filters a spin edit's text without keeping any state. SpinStepText
 * ties the parts together: it reads the text, adds the increment, applies the bounds and writes
 * the result back as text. Float values take that path as doubles, while the whole types stay in
 * 64-bit integers throughout and saturate at the ends of the range. Text that cannot be read is
 * replaced by the minimum before the step is added.
 */
#include "controls/SpinRules.h"

#include <cmath>
#include <limits>

namespace kit {

namespace {
double roundHalfEven(double v) { return std::nearbyint(v); }  // the default rounding mode

constexpr qint64 kWholeMax = std::numeric_limits<qint64>::max();
constexpr qint64 kWholeMin = std::numeric_limits<qint64>::min();
// 2^63, the first double above the 64-bit range.
constexpr double kTwoTo63 = 9223372036854775808.0;

// A whole double as the 64-bit integer, the ends for values beyond them (0 for NaN).
qint64 saturated(double whole) {
  if (std::isnan(whole)) return 0;
  // The largest qint64 has no exact double, so the upper test is against 2^63 itself, the first
  // value whose cast would be undefined. -2^63 is exact and fits, hence the strict comparison
  // below.
  if (whole >= kTwoTo63) return kWholeMax;
  if (whole < -kTwoTo63) return kWholeMin;
  return qint64(whole);
}

// A sum overflows only when both operands have the same sign, so the sign of b alone tells which
// end was passed.
qint64 saturatedAdd(qint64 a, qint64 b) {
  qint64 sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? kWholeMax : kWholeMin;
}

// Compares the integer with the double exactly: -1, 0 or 1.
int compareWhole(qint64 n, double d) {
  if (d >= kTwoTo63) return -1;
  if (d < -kTwoTo63) return 1;
  // The two tests above keep the floor within qint64, so the cast is defined. When n equals the
  // floor, a fraction left in d makes d the larger: 2 against 2.5 gives -1.
  const qint64 floor = qint64(std::floor(d));
  if (n != floor) return n < floor ? -1 : 1;
  return std::floor(d) == d ? 0 : -1;
}

// value + step, rounded with halves to even as a written value is, in integers.
qint64 steppedWhole(qint64 value, double step) {
  if (std::isnan(step)) return value;
  const double whole = std::trunc(step);
  const double fraction = step - whole;
  qint64 result = saturatedAdd(value, saturated(whole));
  const double magnitude = std::fabs(fraction);
  const qint64 away = fraction > 0 ? 1 : -1;
  // The whole part is already added, so only the fraction decides. A half moves an odd result on
  // to the even neighbour: 3 + 0.5 gives 4, 3 - 0.5 gives 2, and 2 + 0.5 stays 2.
  if (magnitude > 0.5 || (magnitude == 0.5 && result % 2 != 0)) result = saturatedAdd(result, away);
  return result;
}
}  // namespace

std::optional<qint64> SpinWholeOfText(const QString& text, TValueType type) {
  const QString t = text.trimmed();
  bool ok = false;
  if (type == TValueType::vtHex) {
    // "$" and the text: hex digits only, no sign.
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) return std::nullopt;
    const qulonglong bits = t.toULongLong(&ok, 16);
    return ok ? std::optional<qint64>(qint64(bits)) : std::nullopt;
  }
  const qlonglong v = t.toLongLong(&ok, 10);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString SpinTextOfWhole(qint64 value, TValueType type) {
  // The unsigned cast writes a negative value as its bit pattern, without the minus sign that
  // SpinWholeOfText refuses for hex.
  if (type == TValueType::vtHex) return QString::number(qulonglong(value), 16).toUpper();
  return QString::number(value);
}

double SpinValueOfText(const QString& text, TValueType type, double minValue) {
  bool ok = false;
  const QString t = text.trimmed();
  switch (type) {
    case TValueType::vtFloat: {
      const double v = t.toDouble(&ok);
      return ok ? v : minValue;
    }
    case TValueType::vtHex:
    case TValueType::vtInteger: {
      const std::optional<qint64> v = SpinWholeOfText(t, type);
      return v ? double(*v) : std::trunc(minValue);
    }
  }
  return minValue;
}

QString SpinTextOfValue(double value, TValueType type, int decimals) {
  switch (type) {
    case TValueType::vtInteger:
    // Rounding comes before saturating because the cast would otherwise cut the fraction: 25.5
    // becomes 26, written "26" or "1A".
    case TValueType::vtHex: return SpinTextOfWhole(saturated(roundHalfEven(value)), type);
    case TValueType::vtFloat: return QString::number(value, 'f', decimals);
  }
  return QString();
}

QString SpinStepText(const QString& text, TValueType type, double increment, double minValue, double maxValue,
                     int decimals) {
  if (type == TValueType::vtFloat)
    return SpinTextOfValue(ClampSpinValue(SpinValueOfText(text, type, minValue) + increment, minValue, maxValue), type,
                           decimals);
  const std::optional<qint64> current = SpinWholeOfText(text, type);
  // Unreadable text still takes the step: with a minimum of 5 and an increment of 1, "abc" gives
  // "6" if the bounds allow it.
  const qint64 stepped = steppedWhole(current ? *current : saturated(std::trunc(minValue)), increment);
  if (minValue != maxValue) {
    // Bounds may carry fractions, so they are compared exactly and rounded only when written: with
    // a maximum of 10.4, a step to 11 gives "10".
    if (compareWhole(stepped, minValue) < 0) return SpinTextOfValue(minValue, type, decimals);
    if (compareWhole(stepped, maxValue) > 0) return SpinTextOfValue(maxValue, type, decimals);
  }
  return SpinTextOfWhole(stepped, type);
}

double ClampSpinValue(double value, double minValue, double maxValue) {
  if (minValue == maxValue) return value;
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

double SpinIncrementFor(TValueType type, double increment) {
  if (type == TValueType::vtFloat) return increment;
  // An increment of 0.5 rounds to 0 and so becomes 1, while 1.5 becomes 2.
  const double whole = roundHalfEven(increment);
  return whole == 0 ? 1 : whole;
}

bool SpinCharAllowed(QChar c, const QString& text, TValueType type, bool editorEnabled, QChar decimalSeparator) {
  if (c.unicode() < 32) return editorEnabled || c.unicode() != 8;
  if (!editorEnabled) return false;
  // Only the character is judged, not its place: "1-2" can be typed, but it does not convert and
  // later reads as the minimum.
  if (c == QLatin1Char('+') || c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return true;
  if (type == TValueType::vtFloat) {
    if (c == decimalSeparator && !text.contains(decimalSeparator)) return true;
    if ((c == QLatin1Char('e') || c == QLatin1Char('E')) && !text.toUpper().contains(QLatin1Char('E'))) return true;
  }
  if (type == TValueType::vtHex) {
    const QChar u = c.toUpper();
    if (u >= QLatin1Char('A') && u <= QLatin1Char('F')) return true;
  }
  return false;
}

// The products are taken in 64 bits so that large sizes cannot overflow int. For a 20 x 10 button,
// (10, 5) gives 200 <= 200 and is upper; (11, 5) gives 210 and is lower.
bool SpinUpperHalf(int x, int y, int w, int h) { return qint64(x) * h + qint64(y) * w <= qint64(w) * h; }

}  // namespace kit
