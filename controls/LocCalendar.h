#pragma once
// The calendar inside the date pop-up: no border, no focus of its own (the date field
// keeps it), the parent's colour, today's cell framed; a release on a day closes the
// pop-up.
#include "controls/KitCalendar.h"

class TLocCalendar : public TKitCalendar {
  Q_OBJECT

 public:
  explicit TLocCalendar(QWidget* parent = nullptr);

  // A left release without shift keys over a day.
  std::function<void()> OnDayReleased;

 protected:
  void DrawCellExtra(QPainter& painter, int column, int row, const QRect& rect) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};
