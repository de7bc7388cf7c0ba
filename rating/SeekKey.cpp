#include "rating/SeekKey.h"

#include "foundation/NumberText.h"
#include "foundation/StringUtils.h"

QString KeyPart(int value, int width) { return PadRight(width, QString::number(value)); }

QString KeyPartRight(int value, int width) { return PadLeft(width, QString::number(value)); }

QString TrimControls(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text.at(first).unicode() <= ' ') ++first;
  while (last > first && text.at(last - 1).unicode() <= ' ') --last;
  return text.mid(first, last - first);
}

QString KeyText(const QString& text, int width) { return PadRight(width, TrimControls(text)); }

int IntOrZero(const QString& text) {
  int value = 0;
  return TryStrToInt(TrimControls(text), value) ? value : 0;
}
