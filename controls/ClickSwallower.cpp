/*
 * Filters the events of the whole application while the object lives, stopping mouse presses and
 * double clicks but letting releases and moves through.
 */
#include "controls/ClickSwallower.h"

#include <QCoreApplication>
#include <QEvent>

TClickSwallower::TClickSwallower(QObject* parent) : QObject(parent) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TClickSwallower::~TClickSwallower() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool TClickSwallower::eventFilter(QObject*, QEvent* e) {
  return e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
}
