#pragma once
// Input as the window system delivers it: posted to the receiver and taken when the program
// next lets events through, not at once as a direct send would be.
#include <QCoreApplication>
#include <QKeyEvent>

inline void Post(QObject* receiver, QEvent* event) { QCoreApplication::postEvent(receiver, event); }

// A key pressed and let go.
inline void PostKey(QObject* receiver, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString& text = {}) {
  Post(receiver, new QKeyEvent(QEvent::KeyPress, key, modifiers, text));
  Post(receiver, new QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}
