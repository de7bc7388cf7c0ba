/*
 * Builds the parts of index keys and reads padded numbers back: at width 3, KeyPart turns 12 into
 * "12 " and KeyPartRight into " 12".
 */
#include "rating/SeekKey.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"

QString KeyPart(int value, int width) { return PadRight(width, QString::number(value)); }

QString KeyPartRight(int value, int width) { return PadLeft(width, QString::number(value)); }

QString KeyText(const QString& text, int width) { return PadRight(width, TrimControls(text)); }

int IntOrZero(const QString& text) {
  int value = 0;
  return TryStrToInt(TrimControls(text), value) ? value : 0;
}
