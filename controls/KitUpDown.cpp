/*
 * Stacks two tool buttons and turns the clicks of both into one OnClick call that carries the
 * direction. While a button is held, each repeat arrives as a further click.
 */
#include "controls/KitUpDown.h"

#include <QToolButton>

#include "foundation/EventGuard.h"

TKitUpDown::TKitUpDown(QWidget* parent) : QWidget(parent) {
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  for (QToolButton* b : {up_, down_}) {
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(100);
    b->setFocusPolicy(Qt::NoFocus);
  }
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  connect(up_, &QToolButton::clicked, this, [this] { GuardEvent([this] { if (OnClick) OnClick(true); }); });
  connect(down_, &QToolButton::clicked, this, [this] { GuardEvent([this] { if (OnClick) OnClick(false); }); });
  resize(15, 20);
}

void TKitUpDown::resizeEvent(QResizeEvent*) {
  // The lower button takes the odd pixel: height 21 splits into 10 and 11, leaving no gap.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}
