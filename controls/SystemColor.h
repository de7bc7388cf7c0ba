#pragma once
// Stored colours may name a system colour instead of a colour value: 0x80000000 plus the
// index of the colour (button face, window, highlight...). Here they resolve through the
// palette; plain values are 0x00BBGGRR as colorFromBGR reads them.
#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace kit {

inline constexpr quint32 SystemColorFlag = 0x80000000u;
inline constexpr quint32 clNone = 0x1FFFFFFFu;
inline constexpr quint32 clBtnFace = SystemColorFlag | 15u;
inline constexpr quint32 clBtnShadow = SystemColorFlag | 16u;
inline constexpr quint32 clBtnHighlight = SystemColorFlag | 20u;
inline constexpr quint32 clWindow = SystemColorFlag | 5u;
inline constexpr quint32 clWindowText = SystemColorFlag | 8u;
inline constexpr quint32 clHighlight = SystemColorFlag | 13u;
inline constexpr quint32 clHighlightText = SystemColorFlag | 14u;

inline constexpr bool isSystemColor(quint32 value) { return (value & SystemColorFlag) != 0; }

// A stored colour as shown with this palette; clNone is transparent.
QColor colorFromStored(quint32 value, const QPalette& palette);

}  // namespace kit
