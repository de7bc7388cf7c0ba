#pragma once
// The rules of the numeric edits, free of any window: what the user may type and which
// text is shown while not editing. What a written text or value leaves in the field
// (clamping, the edit text and its decimals) is shared with the rating inputs without a
// window: foundation/NumEditText.h.
#include <QString>

#include "foundation/FormatSettings.h"
#include "foundation/NumEditText.h"

// The picture of a plain numeric edit when nothing else is set.
inline const QString kNumEditDisplayFormat = QStringLiteral(",0.##");

// As ClampValue, but a value outside raises ERangeError
// "Value must be between <min> and <max>" with both bounds shown at decimalPlaces.
double CheckValueInRange(double v, const TNumRange& range, unsigned decimalPlaces,
                         const FormatSettings& fs = formatSettings());

// True when s holds only signs, digits, "E"/"e" and the decimal separator and its first
// 63 characters convert; value receives the number.
bool IsNumberText(const QString& s, double& value, const FormatSettings& fs = formatSettings());

// Inserts thousands separators into the integer digits of a normalized number text
// (sign, fraction and exponent kept); without grouping the text comes back unchanged.
QString GroupThousands(const QString& s, bool group, const FormatSettings& fs = formatSettings());

// The text shown while the field has no focus: the value through the display picture,
// or the general number form when the picture is empty.
QString DisplayTextOf(double value, const QString& displayFormat, const FormatSettings& fs = formatSettings());

// The picture a money field takes from the locale's currency settings: the symbol
// placed by CurrencyFormat, ",0." and CurrencyDecimals zeros, and a minus section.
QString CurrencyDisplayFormat(const FormatSettings& fs = formatSettings());

// A typed "," or "." that is not the thousands separator stands for the decimal separator.
QChar MapTypedSeparator(QChar c, const FormatSettings& fs = formatSettings());

// Whether typing c over the selection [selStart, selStart + selLength) of text leaves a
// text that is still a number within the decimals and sign the field allows.
bool AcceptsChar(const QString& text, int selStart, int selLength, QChar c, unsigned decimalPlaces,
                 const TNumRange& range, const FormatSettings& fs = formatSettings());

// The edit text regrouped while typing with the caret kept after the same digit.
struct TRegroupedText {
  QString text;
  int caret = 0;
};
TRegroupedText RegroupText(const QString& text, int caret, bool group, const FormatSettings& fs = formatSettings());
