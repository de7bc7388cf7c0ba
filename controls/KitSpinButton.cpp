/*
 * Draws one square split by a diagonal into two push halves and turns a held press into repeated
 * calls of OnTopClick or OnBottomClick. A press records its half in lastDown_, clicks at once and
 * starts the timer; each expiry clicks again while dragging_ is set and down_ still shows a half.
 * Moves only change down_, so leaving the pressed half pauses the repeat, and release or disabling
 * ends it.
 */
#include "controls/KitSpinButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "foundation/EventGuard.h"
#include "controls/SpinRules.h"

namespace {

// A small black triangle on a fuchsia (see-through) ground.
QPixmap arrowGlyph(bool up) {
  QImage image(7, 4, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int row = 0; row < 4; ++row) {
    // The widest row, 7 pixels, lies at y 3 for the up arrow and at y 0 for the down arrow.
    const int y = up ? 3 - row : row;
    for (int x = row; x <= 6 - row; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
  }
  return QPixmap::fromImage(image);
}

// Halves go to the even neighbour in the default rounding mode: a 7 pixel glyph in a width of 20
// gives 20 / 4 - 3.5 = 1.5, which becomes 2.
int roundEven(double v) { return int(std::nearbyint(v)); }

}  // namespace

TKitSpinButton::TKitSpinButton(QWidget* parent) : QWidget(parent) {
  resize(20, 20);
  upGlyph_ = arrowGlyph(true);
  downGlyph_ = arrowGlyph(false);
}

// The timer's callback captures this, so it is cut before the timer is stopped.
TKitSpinButton::~TKitSpinButton() {
  if (timer_) {
    timer_->OnTimer = nullptr;
    timer_->Stop();
  }
}

void TKitSpinButton::SetUpGlyph(const QPixmap& glyph) {
  upGlyph_ = glyph.isNull() ? arrowGlyph(true) : glyph;
  update();
}

void TKitSpinButton::SetDownGlyph(const QPixmap& glyph) {
  downGlyph_ = glyph.isNull() ? arrowGlyph(false) : glyph;
  update();
}

void TKitSpinButton::SetRepeatTimer(std::unique_ptr<IRepeatTimer> timer) {
  timer_ = std::move(timer);
  if (timer_) timer_->OnTimer = [this] { GuardEvent([this] { TimerExpired(); }); };
}

void TKitSpinButton::EnsureTimer() {
  if (!timer_) SetRepeatTimer(MakeRepeatTimer());
}

// Paints the upper-left half with the up glyph and the lower-right half with the down glyph. A
// pressed half swaps its light and shadow edges; the up glyph also moves one pixel further, while
// the down glyph stays and gets an extra shadow line. The image is at least 1 by 1, because a
// painter cannot work on an empty one.
QImage TKitSpinButton::StateImage(TSpinButtonState state) const {
  const int w = width(), h = height();
  QImage image(qMax(1, w), qMax(1, h), QImage::Format_ARGB32);
  const QPalette& pal = palette();
  const QColor face = pal.color(QPalette::Button), frame = pal.color(QPalette::WindowText);
  const QColor shadow = pal.color(QPalette::Dark), light = pal.color(QPalette::Light);
  image.fill(face);
  QPainter p(&image);
  const bool top = state == TSpinButtonState::sbTopDown, bottom = state == TSpinButtonState::sbBottomDown;
  p.setPen(frame);
  p.drawRect(0, 0, w - 1, h - 1);
  p.drawLine(-1, h, w, -1);
  p.setPen(top ? shadow : light);
  p.drawLine(1, h - 4, 1, 1);
  p.drawLine(1, 1, w - 3, 1);
  if (!top) {
    p.setPen(shadow);
    p.drawLine(1, h - 3, w - 2, 0);
  }
  p.setPen(bottom ? light : shadow);
  p.drawLine(2, h - 2, w - 2, h - 2);
  p.drawLine(w - 2, h - 2, w - 2, 1);
  p.setPen(bottom ? shadow : light);
  p.drawLine(2, h - 2, w - 1, 1);
  const int d = top ? 2 : 1;
  QPixmap up = upGlyph_, down = downGlyph_;
  // Fades the glyphs alone; the frame and edges are already drawn.
  if (!isEnabled()) {
    p.setOpacity(0.4);
  }
  p.drawPixmap(roundEven(w / 4.0 - up.width() / 2.0) + d, roundEven(h / 4.0 - up.height() / 2.0) + d, up);
  p.drawPixmap(roundEven(3 * w / 4.0 - down.width() / 2.0) - 1, roundEven(3 * h / 4.0 - down.height() / 2.0) - 1, down);
  p.setOpacity(1);
  if (bottom) {
    p.setPen(shadow);
    p.drawLine(3, h - 2, w - 1, 2);
  }
  return image;
}

void TKitSpinButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, StateImage(down_));
}

void TKitSpinButton::SetDownState(TSpinButtonState state) {
  if (state == down_) return;
  down_ = state;
  update();
}

void TKitSpinButton::ClickHalf(TSpinButtonState half) {
  if (half == TSpinButtonState::sbTopDown) {
    if (OnTopClick) OnTopClick();
  } else if (half == TSpinButtonState::sbBottomDown) {
    if (OnBottomClick) OnBottomClick();
  }
}

void TKitSpinButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !isEnabled()) return;
  GuardEvent([&] {
    if (focusControl_ && focusControl_->focusPolicy() & Qt::TabFocus && focusControl_->isEnabled() &&
        !focusControl_->hasFocus())
      focusControl_->setFocus(Qt::MouseFocusReason);
    if (down_ == TSpinButtonState::sbNotDown) {
      const QPoint pos = e->position().toPoint();
      lastDown_ = kit::SpinUpperHalf(pos.x(), pos.y(), width(), height()) ? TSpinButtonState::sbTopDown
                                                                          : TSpinButtonState::sbBottomDown;
      SetDownState(lastDown_);
      // The first click comes on the press, not on the release. An exception from the handler
      // skips the rest of this block, so neither the repeat nor the drag starts.
      ClickHalf(lastDown_);
      EnsureTimer();
      timer_->Start(400);
    }
    dragging_ = true;
  });
}

// Only the half that was pressed can show as down again; crossing the diagonal shows both up and
// does not switch the click to the other half.
void TKitSpinButton::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  const QPoint pos = e->position().toPoint();
  TSpinButtonState shown = TSpinButtonState::sbNotDown;
  if (rect().contains(pos)) {
    const TSpinButtonState half = kit::SpinUpperHalf(pos.x(), pos.y(), width(), height())
                                      ? TSpinButtonState::sbTopDown
                                      : TSpinButtonState::sbBottomDown;
    if (half == lastDown_) shown = half;
  }
  SetDownState(shown);
}

void TKitSpinButton::mouseReleaseEvent(QMouseEvent* e) {
  dragging_ = false;
  if (timer_) timer_->Stop();
  SetDownState(TSpinButtonState::sbNotDown);
  lastDown_ = TSpinButtonState::sbNotDown;
}

// Runs on while the mouse is off the pressed half, so clicks resume on return. A press held for
// 650 clicks at 0, 400, 500 and 600, and the release adds none.
void TKitSpinButton::TimerExpired() {
  timer_->Start(100);
  if (down_ != TSpinButtonState::sbNotDown && dragging_) ClickHalf(down_);
}

void TKitSpinButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange && !isEnabled()) {
    dragging_ = false;
    if (timer_) timer_->Stop();
    // Set directly, since the update() below repaints anyway.
    down_ = TSpinButtonState::sbNotDown;
  }
  if (e->type() == QEvent::EnabledChange || e->type() == QEvent::PaletteChange) update();
  QWidget::changeEvent(e);
}
