/*
 * Holds a shared decoded picture and paints it, with or without a ground colour, into the
 * rectangles the control hands over. SetBitmap prepares the shades named at construction, so Paint
 * finds those ready. A new picture, transparency or style ends in OnChange, by which the owner
 * learns to repaint.
 */
#include "controls/PZBackground.h"

#include <QPainter>

namespace {

// Registration numbers count up: a free one is always found at once.
int nextRegistrationNumber() {
  static int next = 0;
  return ++next;
}

// floor(a / b) for b > 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

TPZBackground::TPZBackground(QWidget* control, std::vector<int> percentages)
    : control_(control), percentages_(std::move(percentages)), number_(nextRegistrationNumber()) {}

TPZBackground::~TPZBackground() = default;

void TPZBackground::SetBitmap(const QByteArray& bmp) {
  std::shared_ptr<TPZBackgroundBitmap> entry;
  if (!bmp.isEmpty()) {
    // Acquire may throw, so the new entry is built in a local and the members stay as they were
    // until it is complete.
    entry = TPZBackgroundBitmap::Acquire(bmp);
    for (int p : percentages_) entry->Shaded(p);
  }
  entry_ = std::move(entry);
  bmp_ = entry_ ? bmp : QByteArray();
  Changed();
}

void TPZBackground::SetTransparent(bool value) {
  if (transparent_ == value) return;
  transparent_ = value;
  Changed();
}

void TPZBackground::SetStyle(TPZBackgroundStyle value) {
  if (style_ == value) return;
  style_ = value;
  Changed();
}

void TPZBackground::Paint(QPainter& painter, const QRect& clip, const QRect& target, const QColor& color,
                          int percent) const {
  if (target.isEmpty()) return;
  // An opaque tiled picture covers the whole target, so only the other cases need the colour
  // beneath.
  if (!entry_ || transparent_ || style_ == TPZBackgroundStyle::bsCentered) painter.fillRect(target, color);
  if (!entry_) return;
  QPixmap picture = (percent == 100 || transparent_) ? entry_->Picture()
                                                      : const_cast<TPZBackgroundBitmap&>(*entry_).Shaded(percent);
  // picture is a copy, so the mask does not reach the shared entry.
  if (transparent_) picture.setMask(entry_->Mask());
  const int w = picture.width(), h = picture.height();
  if (w == 0 || h == 0) return;
  painter.save();
  painter.setClipRect(target & clip);
  if (style_ == TPZBackgroundStyle::bsTiled) {
    const QPoint origin = control_ ? control_->mapTo(control_->window(), QPoint(0, 0)) : QPoint();
    // Tiles start on multiples of the picture size in window coordinates: target left 10, origin
    // 25 and width 20 give 1 * 20 - 25 = -5.
    const int x0 = floorDiv(target.left() + origin.x(), w) * w - origin.x();
    const int y0 = floorDiv(target.top() + origin.y(), h) * h - origin.y();
    for (int y = y0; y <= target.bottom(); y += h)
      for (int x = x0; x <= target.right(); x += w) painter.drawPixmap(x, y, picture);
  } else {
    painter.drawPixmap(clip.left() + (clip.width() - w) / 2, clip.top() + (clip.height() - h) / 2, picture);
  }
  painter.restore();
}
