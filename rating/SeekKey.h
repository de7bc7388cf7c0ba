#pragma once
// Seek keys of the rate tables: parts padded with blanks to their widths and joined.
// A part longer than its width is kept whole.
#include <QString>

#include "foundation/StringUtils.h"  // TrimControls

// The integer's decimal text padded on the right.
QString KeyPart(int value, int width);
// The number padded on the left (a STR() column of the tag).
QString KeyPartRight(int value, int width);
// The text without blanks and control characters at both ends, padded on the right.
QString KeyText(const QString& text, int width);
// The trimmed text as an integer; 0 when it is not one. Never for a stored number or id,
// which TCBTable::ReadWhole reads or refuses.
int IntOrZero(const QString& text);
