/*
 * Sends made-up key and mouse events to a widget with sendEvent, so they are handled before the
 * helper returns and a test can check the outcome on its next line. Text and clicks are built from
 * pairs of press and release.
 */
#pragma once
// Widget tests: the program's one QApplication, and keys and mouse clicks sent straight
// to a widget.
#include <QKeyEvent>
#include <QWidget>
#include <QMouseEvent>

#include "GuiApplication.h"

inline void widgetTestApp() { kit_test::ensureGuiApplication(); }

inline void sendKey(QWidget* w, int key, const QString& text = QString(),
                    Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QCoreApplication::sendEvent(w, &release);
}

inline void typeText(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    // Qt's codes for letters and digits equal the upper-case character, so 'x' gives 0x58, which
    // is Qt::Key_X.
    int key = c.toUpper().unicode();
    if (c == QLatin1Char('.')) key = Qt::Key_Period;
    if (c == QLatin1Char(',')) key = Qt::Key_Comma;
    if (c == QLatin1Char('-')) key = Qt::Key_Minus;
    sendKey(w, key, QString(c));
  }
}

inline void sendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  // buttons() tells what is still down after the event, so releasing the one button reports none.
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &e);
}

inline void clickWidget(QWidget* w, QPoint pos = QPoint(2, 2)) {
  sendMouse(w, QEvent::MouseButtonPress, pos);
  sendMouse(w, QEvent::MouseButtonRelease, pos);
}

// Base for fixtures whose members are widgets: the application exists before them.
struct WithWidgetTestApp {
  WithWidgetTestApp() { widgetTestApp(); }
};
