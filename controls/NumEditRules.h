#pragma once
// The rules of the numeric edits, free of any window: what the user may type, how a
// value is clamped, and which text is shown while editing and while not.
#include <QString>

#include "foundation/FormatSettings.h"

// The bounds of a numeric field. Equal bounds (both 0 by default) mean no bound; with
// MaxValue < MinValue a 0 on one side means "only the other bound".
struct TNumRange {
  double MinValue = 0;
  double MaxValue = 0;
};

// The picture of a plain numeric edit when nothing else is set.
inline const QString kNumEditDisplayFormat = QStringLiteral(",0.##");

// The value within the range (no error).
double ClampValue(double v, const TNumRange& range);
// As ClampValue, but a value outside raises ERangeError
// "Value must be between <min> and <max>" with both bounds shown at decimalPlaces.
double CheckValueInRange(double v, const TNumRange& range, unsigned decimalPlaces,
                         const FormatSettings& fs = formatSettings());

// Typed or assigned text made convertible: blanks trimmed, thousands separators dropped
// (when they differ from the decimal separator), a "." or "," that is neither separator
// turned into the decimal separator, "" read as "0" and "-" as "-0".
QString NormalizeNumberText(const QString& s, const FormatSettings& fs = formatSettings());

// True when s holds only signs, digits, "E"/"e" and the decimal separator and its first
// 63 characters convert; value receives the number.
bool IsNumberText(const QString& s, double& value, const FormatSettings& fs = formatSettings());

// Inserts thousands separators into the integer digits of a normalized number text
// (sign, fraction and exponent kept); without grouping the text comes back unchanged.
QString GroupThousands(const QString& s, bool group, const FormatSettings& fs = formatSettings());

// The value of a text: NormalizeNumberText, converted (EConvertError when it does not),
// then clamped.
double ValueOfText(const QString& text, const TNumRange& range, const FormatSettings& fs = formatSettings());

// The text shown while the field has the focus: empty for zero with zeroEmpty, else the
// plain number with at most decimalPlaces decimals, trailing zeros dropped.
QString EditTextOf(double value, unsigned decimalPlaces, bool zeroEmpty,
                   const FormatSettings& fs = formatSettings());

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
