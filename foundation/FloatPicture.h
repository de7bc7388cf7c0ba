#pragma once
// Number text as the edits show and read it: picture formatting with up to three
// sections (positive;negative;zero), the plain fifteen-digit form, and the strict
// text-to-number conversion. Separators come from formatSettings().
#include <QString>

#include "foundation/FormatSettings.h"

// Formats a value by a picture: "0" and "#" digit places, "," anywhere in a section
// turns on thousands grouping, the first "." is the decimal point, text in apostrophes
// or double quotes is literal, anything else is copied. Sections are separated by ";":
// positive;negative;zero. A negative value shown by its own section gets no minus sign
// (the section writes it); one shown by the positive section gets a leading "-". A value
// that rounds to zero at the section's places uses the zero section when there is one.
// Exponent pictures ("E+00") are not supported: "E" is copied as text.
QString FormatFloatPicture(const QString& picture, double value,
                           const FormatSettings& settings = formatSettings());

// The general fifteen-significant-digit form (no grouping, exponent only for very large
// or very small magnitudes), as used when a field has no display picture.
QString FloatToStrGeneral(double value, const FormatSettings& settings = formatSettings());

// Converts a number text: optional blanks, sign, digits, the decimal separator, more
// digits, an exponent ("E" with optional sign and digits), blanks. A lone decimal
// separator reads as 0 so that ".5" can be typed one key at a time. Overflow fails.
bool TryTextToFloat(const QString& text, double& value, const FormatSettings& settings = formatSettings());

// As TryTextToFloat; a text that does not convert raises EConvertError
// "'<text>' is not a valid floating point value".
double TextToFloat(const QString& text, const FormatSettings& settings = formatSettings());
