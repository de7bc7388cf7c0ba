#pragma once
// Rounding of premiums and money amounts. Every amount the rating engine shows or
// stores is rounded with RoundHalfAway.
#include <QtGlobal>

#include "foundation/Exception.h"

// A value whose rounded result does not fit the result type (or is not a number).
class ERoundingError : public Exception {
 public:
  using Exception::Exception;
};

// The magnitude plus 0.0001, rounded to the nearest whole number, halves away from
// zero, with the sign put back: 2.5 -> 3, -2.5 -> -3, 2.49995 -> 3, 2.4998 -> 2.
// Raises ERoundingError when the result is outside the 32-bit range.
qint32 RoundHalfAway(double value);
// Pair of RoundHalfAway: the same rule with a 64-bit result.
qint64 RoundHalfAway64(double value);
// RoundHalfAway(value * 10^n) / 10^n, rounded with the 64-bit width so that amounts
// above 21 million keep their cents. More than 18 decimals raises ERoundingError.
double RoundToDecimals(double value, int decimals);
// The smallest multiple of `multiple` not below the value (for positive values):
// q = value / multiple truncated; the value when multiple * q equals it, otherwise
// multiple * (q + 1). Raises ERoundingError for a multiple of 0.
qint64 RoundUpToMultiple(qint64 multiple, double value);
