/*
 * Frames the cell of the day Date() gives and turns a plain left release on a day into
 * OnDayReleased, both finding the day through kit::CellDay.
 */
#include "controls/LocCalendar.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/CalendarRules.h"
#include "foundation/EventGuard.h"

TLocCalendar::TLocCalendar(QWidget* parent) : TKitCalendar(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);
  SetUseCurrentDate(false);
}

void TLocCalendar::DrawCellExtra(QPainter& painter, int column, int row, const QRect& rect) {
  if (row < 1) return;
  int y, m, d;
  DecodeDate(Date(), y, m, d);
  if (y != Year() || m != Month() || kit::CellDay(Year(), Month(), MonthOffset(), column, row) != d) return;
  const QRect r = rect.adjusted(1, 1, -2, -2);
  painter.setPen(palette().color(QPalette::Dark));
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  // Drawn last, the light pair also takes the two corners it shares with the dark lines, which
  // gives a sunken frame.
  painter.setPen(palette().color(QPalette::Light));
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

void TLocCalendar::mouseReleaseEvent(QMouseEvent* e) {
  int column, row;
  // CellAt must succeed before column and row are read, so its place in the condition matters; a
  // cell whose day is 0 reports nothing.
  if (e->button() == Qt::LeftButton && !(e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
      CellAt(e->position().toPoint(), column, row) && row > 0 &&
      kit::CellDay(Year(), Month(), MonthOffset(), column, row) && OnDayReleased) {
    GuardEvent([this] { OnDayReleased(); });
  }
  e->accept();
}
