#pragma once
// The rules of one row of the "Class Deviations" grid: a deviation (column 2) and the
// manual rate it gives (column 3), each computed from the other.
#include <QString>

#include "rating/ClassEntryChecks.h"

inline constexpr int kDeviationColumn = 2;
inline constexpr int kManualRateColumn = 3;

// A cell's number: a deviation number, or the very text the grid was filled with (a
// stored deviation keeps its decimals, whatever its notation). False for anything else.
bool ReadDeviationCell(const QString& text, const QString& filledText, double& value);
// A plain number as the grid is filled with: up to 15 significant digits.
QString PlainNumberText(double value);

struct TDeviationRowTexts {
  QString Deviation;   // column 2
  QString ManualRate;  // column 3
};
// Recomputes the row from the edited column's text: the value rounded to 2 decimals goes
// back into it with 2 decimals, and the other column gets state rate x deviation or
// manual rate / state rate with 2 decimals. A text that is not a number leaves the row as
// it is; so does a manual rate on a state rate of 0 for the deviation.
TDeviationRowTexts RecalcRow(int column, const QString& text, double stateRate, TDeviationRowTexts row);
