/*
 * Converts element texts to numbers, dates and comparable codes. The guarded functions test the
 * text before they convert, so a caller's default survives a mismatch; WholeNumber has no such
 * test and raises instead.
 */
#include "web/acord/AcordValueRules.h"

#include <cmath>
#include <limits>

#include "foundation/Exception.h"
#include "foundation/FloatPicture.h"
#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"
#include "web/xmldoc/XMLDate.h"

namespace acord {
namespace {

int NearestWhole(double value, const QString& text) {
  const double rounded = std::nearbyint(value);  // the default mode sends halves to even
  // The range test is negated so that NaN, which fails both comparisons, is refused too. It must
  // come before the cast, which is undefined for values outside int.
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return int(rounded);
}

}  // namespace

QString DateValue(const QString& text) { return text.isEmpty() ? text : XMLDateToText(text); }

void GuardedAmount(const QString& text, int& field) {
  if (IsNumberText(text)) field = NearestWhole(text.toDouble(), text);
}

void GuardedDecimal(const QString& text, double& field) {
  if (IsNumberText(text)) field = text.toDouble();
}

void GuardedInteger(const QString& text, int& field) {
  if (IsIntegerText(text)) field = StrToInt(text);
}

void GuardedId(const QString& text, int& field) {
  if (IsNumberText(text)) field = StrToInt(text);
}

int WholeNumber(const QString& text) { return text.isEmpty() ? 0 : NearestWhole(TextToFloat(text), text); }

bool SameCode(const QString& a, const QString& b) { return UpperCaseAZ(a) == UpperCaseAZ(b); }

}  // namespace acord
