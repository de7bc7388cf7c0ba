#pragma once
// Key handlers of the forms take the Windows key codes (13 Enter, 27 Escape, 65 'A' ...);
// Qt's key events translate to them here.
#include <QKeyEvent>

namespace kit {

inline constexpr int VK_BACK = 8;
inline constexpr int VK_TAB = 9;
inline constexpr int VK_RETURN = 13;
inline constexpr int VK_ESCAPE = 27;
inline constexpr int VK_SPACE = 32;
inline constexpr int VK_PRIOR = 33;
inline constexpr int VK_NEXT = 34;
inline constexpr int VK_END = 35;
inline constexpr int VK_HOME = 36;
inline constexpr int VK_LEFT = 37;
inline constexpr int VK_UP = 38;
inline constexpr int VK_RIGHT = 39;
inline constexpr int VK_DOWN = 40;
inline constexpr int VK_NUMPAD0 = 96;

// The Windows key code of a Qt key (keypad Enter is 13 as well; keypad digits 96 to 105).
int WinKeyCode(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
inline int WinKeyCode(const QKeyEvent& e) { return WinKeyCode(e.key(), e.modifiers()); }

// Shift, Ctrl and Alt only: the keypad flag is no modifier a handler cares about.
inline Qt::KeyboardModifiers ShiftState(Qt::KeyboardModifiers m) {
  return m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

}  // namespace kit
