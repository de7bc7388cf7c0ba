/*
 * Moves rectangles and windows by plain edge arithmetic against a screen's full geometry, without
 * changing their size.
 */
#include "controls/ScreenPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kit {

void AdjustRectToScreen(QRect& rect, const QRect& screen) {
  // QRect::right() is the last column inside, so compare with the edge just outside.
  if (rect.x() + rect.width() > screen.x() + screen.width()) rect.moveLeft(screen.x() + screen.width() - rect.width());
  if (rect.y() + rect.height() > screen.y() + screen.height())
    rect.moveTop(screen.y() + screen.height() - rect.height());
  // Left and top are checked last so that they win. On a screen from 0 to 1920, a width of 2000 is
  // first moved to x = -80 and then back to 0.
  if (rect.x() < screen.x()) rect.moveLeft(screen.x());
  if (rect.y() < screen.y()) rect.moveTop(screen.y());
}

void AdjustRectToScreen(QRect& rect) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) AdjustRectToScreen(rect, screen->geometry());
}

void CenterWindow(QWidget* window) {
  if (!window) return;
  const QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  // frameGeometry() includes the title bar and borders, and move() places the frame too, so the
  // whole window is centred.
  QRect frame = window->frameGeometry();
  frame.moveCenter(area.center());
  AdjustRectToScreen(frame, area);
  window->move(frame.topLeft());
}

bool IsForegroundTask() { return QApplication::activeWindow() != nullptr; }

}  // namespace kit
