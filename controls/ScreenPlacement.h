#pragma once
// Keeping pop-ups and windows on the screen, and asking whether the program is in front.
#include <QRect>

class QWidget;

namespace kit {

// Moves the rectangle, keeping its size, so that it ends within the screen and starts at
// its top-left corner or beyond (the top-left wins for a rectangle larger than the screen).
void AdjustRectToScreen(QRect& rect, const QRect& screen);
// The same on the primary screen.
void AdjustRectToScreen(QRect& rect);
// Moves the window (no resize, no activation) to the centre of its screen, then within it.
void CenterWindow(QWidget* window);
// True when the active window is one of this program's windows.
bool IsForegroundTask();

}  // namespace kit
