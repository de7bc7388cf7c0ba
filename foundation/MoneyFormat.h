#pragma once
// Whole-dollar amounts as the quote windows and printouts show them.
#include <QString>
#include <QtGlobal>

// The trimmed text with a comma before every group of three digits: "-1234567" gives
// "-1,234,567", "+1234" gives "1,234". Anything but digits after an optional leading
// sign (or a lone sign) gives "".
QString GroupThousands(const QString& text);
// 1234567 -> "1,234,567", -1234 -> "-1,234".
QString FormatIntWithCommas(qint64 value);
// 1234 -> "$1,234", -1234 -> "$-1,234".
QString FormatDollars(qint64 value);
// The grouped amount blank-padded on the left to the width, the dollar sign in front
// of the blanks: (1234, 7) -> "$  1,234".
QString FormatDollarsPadded(qint64 value, int width);
