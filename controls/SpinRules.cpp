#include "controls/SpinRules.h"

#include <cmath>

namespace kit {

namespace {
double roundHalfEven(double v) { return std::nearbyint(v); }  // the default rounding mode
}  // namespace

double SpinValueOfText(const QString& text, TValueType type, double minValue) {
  bool ok = false;
  const QString t = text.trimmed();
  switch (type) {
    case TValueType::vtFloat: {
      const double v = t.toDouble(&ok);
      return ok ? v : minValue;
    }
    case TValueType::vtHex: {
      const qlonglong v = t.toLongLong(&ok, 16);
      return ok && !t.startsWith(QLatin1Char('-')) && !t.startsWith(QLatin1Char('+')) ? double(v) : std::trunc(minValue);
    }
    case TValueType::vtInteger: {
      const qlonglong v = t.toLongLong(&ok, 10);
      return ok ? double(v) : std::trunc(minValue);
    }
  }
  return minValue;
}

QString SpinTextOfValue(double value, TValueType type, int decimals) {
  switch (type) {
    case TValueType::vtInteger: return QString::number(qlonglong(roundHalfEven(value)));
    case TValueType::vtHex: {
      const qlonglong v = qlonglong(roundHalfEven(value));
      return v < 0 ? QStringLiteral("-") + QString::number(-v, 16).toUpper() : QString::number(v, 16).toUpper();
    }
    case TValueType::vtFloat: return QString::number(value, 'f', decimals);
  }
  return QString();
}

double ClampSpinValue(double value, double minValue, double maxValue) {
  if (minValue == maxValue) return value;
  if (value < minValue) return minValue;
  if (value > maxValue) return maxValue;
  return value;
}

double SpinIncrementFor(TValueType type, double increment) {
  if (type == TValueType::vtFloat) return increment;
  const double whole = roundHalfEven(increment);
  return whole == 0 ? 1 : whole;
}

bool SpinCharAllowed(QChar c, const QString& text, TValueType type, bool editorEnabled, QChar decimalSeparator) {
  if (c.unicode() < 32) return editorEnabled || c.unicode() != 8;
  if (!editorEnabled) return false;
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

bool SpinUpperHalf(int x, int y, int w, int h) { return qint64(x) * h + qint64(y) * w <= qint64(w) * h; }

}  // namespace kit
