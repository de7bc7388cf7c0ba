#pragma once
// What a numeric edit holds after code writes its text or value: the rule the currency
// edit of the windows follows, kept here so that the rating inputs without a window keep
// the very same text and value. The number is shown with at most DecimalPlaces decimals
// (the last kept one rounded half away from zero) and Value reads that shown text back,
// so 0.75 written to a one-decimal field is 0.8 on a window and without one alike.
#include <QString>

#include "foundation/FormatSettings.h"

// The bounds of a numeric field. Equal bounds (both 0 by default) mean no bound; with
// MaxValue < MinValue a 0 on one side means "only the other bound".
struct TNumRange {
  double MinValue = 0;
  double MaxValue = 0;
};

// The value within the range (no error).
double ClampValue(double v, const TNumRange& range);

// Typed or assigned text made convertible: blanks trimmed, thousands separators dropped
// (when they differ from the decimal separator), a "." or "," that is neither separator
// turned into the decimal separator, "" read as "0" and "-" as "-0".
QString NormalizeNumberText(const QString& s, const FormatSettings& fs = formatSettings());

// The value of a text: NormalizeNumberText, converted (EConvertError when it does not),
// then clamped.
double ValueOfText(const QString& text, const TNumRange& range, const FormatSettings& fs = formatSettings());

// The text shown while the field has the focus: empty for zero with zeroEmpty, else the
// plain number with at most decimalPlaces decimals, trailing zeros dropped.
QString EditTextOf(double value, unsigned decimalPlaces, bool zeroEmpty,
                   const FormatSettings& fs = formatSettings());

// Whether a normalized number text has no more decimals than the field allows (the
// decimals stop at an exponent mark): a further typed decimal is refused.
bool WithinDecimalPlaces(const QString& normalized, unsigned decimalPlaces, const FormatSettings& fs = formatSettings());

// The shape of a numeric field: its decimals, whether zero shows as nothing, its bounds.
struct TNumEditShape {
  unsigned DecimalPlaces = 2;
  bool ZeroEmpty = true;
  TNumRange Range;
};

// The edit text of a numeric field and the Value read back from it.
struct TNumEditContent {
  QString Text;
  double Value = 0;
};

// A value written: clamped, shown by EditTextOf and read back.
TNumEditContent NumEditContentOfValue(double value, const TNumEditShape& shape,
                                      const FormatSettings& fs = formatSettings());
// A text written: read by ValueOfText (EConvertError when it is no number), then as a
// value written.
TNumEditContent NumEditContentOfText(const QString& text, const TNumEditShape& shape,
                                     const FormatSettings& fs = formatSettings());
