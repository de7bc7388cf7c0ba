#pragma once
// The spin edit's rules as plain functions: its value read from and written to text, the
// clamping, the characters it takes, and which half of the diagonal button a point hits.
#include <QChar>
#include <QString>
#include <QtGlobal>
#include <optional>

enum class TValueType { vtInteger, vtFloat, vtHex };

namespace kit {

// vtFloat: the text as a float; vtHex: "$" + text as an integer; otherwise an integer.
// Text that does not convert gives minValue (its whole part for the integer types).
double SpinValueOfText(const QString& text, TValueType type, double minValue);
// vtInteger: rounded (halves to even) decimal; vtHex: rounded, upper-case hex, at least
// one digit; vtFloat: fixed with the decimals. A whole value beyond the 64-bit integer's
// range is written as the integer's end.
QString SpinTextOfValue(double value, TValueType type, int decimals);
// The whole types hold a 64-bit integer, kept exact (a double keeps 53 bits): the decimal
// text, or for vtHex up to 16 hex digits of its bit pattern ("FFFFFFFFFFFFFFFF" is -1).
std::optional<qint64> SpinWholeOfText(const QString& text, TValueType type);
QString SpinTextOfWhole(qint64 value, TValueType type);
// The text after one step of `increment` (a down step passes it negative), clamped as a
// written value is; a whole type steps in integers and stays at the integer's end rather
// than wrap past it.
QString SpinStepText(const QString& text, TValueType type, double increment, double minValue, double maxValue,
                     int decimals);
// With equal bounds nothing is clamped.
double ClampSpinValue(double value, double minValue, double maxValue);
// Whole types round the increment, and 0 becomes 1.
double SpinIncrementFor(TValueType type, double increment);
// Whether typing c into text is allowed (control characters always, except backspace
// when the editor is disabled).
bool SpinCharAllowed(QChar c, const QString& text, TValueType type, bool editorEnabled, QChar decimalSeparator);
// The upper half of a w x h button is the area on or above the diagonal from the
// bottom-left to the top-right corner: x * h + y * w <= w * h.
bool SpinUpperHalf(int x, int y, int w, int h);

}  // namespace kit
