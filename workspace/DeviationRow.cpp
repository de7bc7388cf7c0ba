/*
 * Keeps the deviation and the manual rate of a grid row in step, the edited column deciding which
 * one is derived.
 */
#include "workspace/DeviationRow.h"

#include "foundation/Rounding.h"

bool ReadDeviationCell(const QString& text, const QString& filledText, double& value) {
  // Unchanged fill text passes even if it is no deviation number, but it must still convert below.
  if (!IsDeviationNumber(text) && (text.isEmpty() || text != filledText)) return false;
  bool ok = false;
  value = text.toDouble(&ok);
  return ok;
}

QString PlainNumberText(double value) { return QString::number(value, 'g', 15); }

TDeviationRowTexts RecalcRow(int column, const QString& text, double stateRate, TDeviationRowTexts row) {
  if (column < kDeviationColumn || !IsDeviationNumber(text)) return row;
  // The other column is computed from this rounded value. At a state rate of 4, a deviation of
  // 1.25 gives 5.00.
  const double value = RoundToDecimals(text.toDouble(), 2);
  const auto fixed = [](double v) { return QString::number(v, 'f', 2); };
  if (column == kDeviationColumn) {
    row.Deviation = fixed(value);
    row.ManualRate = fixed(stateRate * value);
  } else {
    row.ManualRate = fixed(value);
    // No state rate, nothing to divide by: the deviation stays.
    if (stateRate != 0) row.Deviation = fixed(value / stateRate);
  }
  return row;
}
