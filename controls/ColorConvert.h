#pragma once
// Colours of the controls are stored as 0x00BBGGRR (red in the low byte), the order the
// settings and drawing routines have always used; QColor wants them the other way round.
#include <QColor>
#include <QtGlobal>

namespace kit {

// 0x00BBGGRR -> QColor (opaque). The top byte is ignored.
inline QColor colorFromBGR(quint32 bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

// QColor -> 0x00BBGGRR; alpha is dropped.
inline quint32 colorToBGR(const QColor& color) {
  return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

// The value a red, green, blue triple has in 0x00BBGGRR form.
inline constexpr quint32 bgrFromRGB(int red, int green, int blue) {
  return quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16);
}

}  // namespace kit
