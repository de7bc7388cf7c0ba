/*
 * Paints the whole sheet of check marks into one image the first time it is asked for and hands
 * out that same image from then on. CheckImageCell numbers the cells and drawCell paints a single
 * one; the sheet is laid out with the same numbering that callers look cells up by.
 */
#include "controls/CheckImages.h"

#include <QPainter>
#include <QPainterPath>

namespace kit {

namespace {

void drawCell(QPainter& p, const QRect& cell, int state, int kind, bool enabled) {
  const QColor frame = enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
  const QColor ground = enabled ? QColor(255, 255, 255) : QColor(192, 192, 192);
  const QColor mark = state == 2 ? QColor(128, 128, 128) : frame;
  const QRect box(cell.left() + 2, cell.top(), 12, 12);
  p.setRenderHint(QPainter::Antialiasing, kind == 1);
  if (kind == 0) {  // a square box
    p.fillRect(box, state == 2 ? QColor(192, 192, 192) : ground);
    p.setPen(frame);
    p.drawRect(box.adjusted(0, 0, -1, -1));
  } else if (kind == 1) {  // a round button
    p.setPen(frame);
    p.setBrush(ground);
    p.drawEllipse(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    p.setBrush(Qt::NoBrush);
  }
  if (state == 0) return;
  if (kind == 1) {
    p.setPen(Qt::NoPen);
    p.setBrush(mark);
    p.drawEllipse(QRectF(box.center().x() - 2, box.center().y() - 2, 5, 5));
    // All cells share one painter: a brush left set here would fill the tick paths of the next
    // row.
    p.setBrush(Qt::NoBrush);
    return;
  }
  QPen pen(mark, 2);
  p.setPen(pen);
  QPainterPath tick;
  tick.moveTo(box.left() + 3, box.top() + 6);
  tick.lineTo(box.left() + 5, box.top() + 9);
  tick.lineTo(box.left() + 9, box.top() + 3);
  p.drawPath(tick);
}

}  // namespace

const QImage& CheckImages() {
  static const QImage image = [] {
    QImage out(96, 39, QImage::Format_RGB32);
    out.fill(QColor(255, 0, 255));
    QPainter p(&out);
    for (int kind = 0; kind < 3; ++kind)
      for (int state = 0; state < 3; ++state)
        for (const bool enabled : {true, false}) {
          // State 1 of kind 2, disabled, is 2 * 6 + 1 + 3 = 16: column 4, row 2, so its corner is
          // pixel (64, 26).
          const int n = CheckImageCell(state, kind, enabled);
          drawCell(p, QRect((n % 6) * 16, (n / 6) * 13, 16, 13), state, kind, enabled);
        }
    return out;
  }();
  return image;
}

int CheckImageCell(int state, int kind, bool enabled) { return kind * 6 + state + (enabled ? 0 : 3); }

}  // namespace kit
