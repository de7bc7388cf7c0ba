#pragma once
// Numbers in and out of text, and the small text choices (Yes/No, one of two).
#include <QString>

// The framework's integer conversion: leading blanks, an optional sign, then decimal
// digits or a hexadecimal number after "$" or "0x"; nothing after; 32-bit range.
bool TryStrToInt(const QString& text, int& value);
// Raises EConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString& text);

// The trimmed text converted; 0 for an empty text (any other non-integer raises).
int StrToIntOrZero(const QString& text);
bool IsValidInteger(const QString& text);
// Digits only, the first character may be "-"; at least one digit.
bool IsIntegerText(const QString& text);
// Digits and at most one ".", the first character may be "-"; at least one digit.
bool IsNumberText(const QString& text);

// Fixed-point text with 7 significant digits and the given decimals, trimmed; a value
// with more than 7 whole digits comes out in scientific form ("1.234568E7").
QString FloatToFixed(double value, int decimals);
QString FloatToFixed2(double value);

inline QString IIFStr(bool flag, const QString& a, const QString& b) { return flag ? a : b; }
inline int IIFInt(bool flag, int a, int b) { return flag ? a : b; }
QString BoolToYesNo(bool flag);
// The first character, upper-cased, is "Y"; the text is not trimmed (" yes" is false).
bool IsYes(const QString& text);
// Pair of IsYes: the text is trimmed first (" yes" is true).
bool IsYesTrimmed(const QString& text);
