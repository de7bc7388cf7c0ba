#include "foundation/Rounding.h"

#include <cmath>
#include <limits>

namespace {
// The rounded value as a double (exact whole number), before any range check.
double roundedWhole(double value) {
  const double magnitude = std::fabs(value) + 0.0001;
  // std::round takes an exact half away from zero.
  const double whole = std::round(magnitude);
  return value < 0 ? -whole : whole;
}

ERoundingError outOfRange(double value, const char* width) {
  return ERoundingError(QStringLiteral("Cannot round %1 to a whole number: the result does not fit in %2 bits")
                            .arg(value, 0, 'g', 17)
                            .arg(QLatin1String(width)));
}
}  // namespace

qint32 RoundHalfAway(double value) {
  const double r = roundedWhole(value);
  if (!(r >= double(std::numeric_limits<qint32>::min()) && r <= double(std::numeric_limits<qint32>::max())))
    throw outOfRange(value, "32");
  return static_cast<qint32>(r);
}

qint64 RoundHalfAway64(double value) {
  const double r = roundedWhole(value);
  // 2^63 is the first double past the top of the range.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) throw outOfRange(value, "64");
  return static_cast<qint64>(r);
}

double RoundToDecimals(double value, int decimals) {
  // 10^19 does not fit the 64-bit scale; no amount of the program has that many decimals.
  if (decimals > 18)
    throw ERoundingError(QStringLiteral("Cannot round %1 to %2 decimals").arg(value, 0, 'g', 17).arg(decimals));
  qint64 scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return double(RoundHalfAway64(value * double(scale))) / double(scale);
}

qint64 RoundUpToMultiple(qint64 multiple, double value) {
  if (multiple == 0) throw ERoundingError(QStringLiteral("Cannot round %1 up to a multiple of 0").arg(value));
  const double q = std::trunc(value / double(multiple));
  if (double(multiple) * q == value) return RoundHalfAway64(value);
  return RoundHalfAway64(double(multiple) * (q + 1));
}
