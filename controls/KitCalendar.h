#pragma once
// A month calendar: a 7 x 7 grid of day names and day numbers with one selected day.
// Clicks pick a day; Left/Right (and keypad minus/plus) step a day, Up/Down a week, "T"
// goes to today.
#include <QColor>
#include <QWidget>
#include <functional>

#include "controls/DateUtil.h"
#include "foundation/DateTime.h"

// A set of TDayOfWeekName, one bit each (bit 0 Sunday).
using TDaysOfWeek = unsigned;
constexpr TDaysOfWeek DayBit(kit::TDayOfWeekName day) { return 1u << unsigned(day); }

class TKitCalendar : public QWidget {
  Q_OBJECT

 public:
  explicit TKitCalendar(QWidget* parent = nullptr);

  TDateTime CalendarDate() const { return date_; }
  void SetCalendarDate(TDateTime value);
  int Year() const;
  int Month() const;
  int Day() const;
  // Values below 1 and a month or day over its maximum are ignored.
  void SetYear(int value) { ChangeElement(1, value); }
  void SetMonth(int value) { ChangeElement(2, value); }
  void SetDay(int value) { ChangeElement(3, value); }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool value) { readOnly_ = value; }
  kit::TDayOfWeekName StartOfWeek() const { return startOfWeek_; }
  void SetStartOfWeek(kit::TDayOfWeekName value);
  bool UseCurrentDate() const { return useCurrentDate_; }
  void SetUseCurrentDate(bool value);
  TDaysOfWeek Weekends() const { return weekends_; }
  void SetWeekends(TDaysOfWeek value);
  QColor WeekendColor() const { return weekendColor_; }
  void SetWeekendColor(const QColor& value);

  int MonthOffset() const { return offset_; }
  // The text of a cell: a short day name in row 0, a day number or "" in rows 1 to 6.
  QString CellText(int column, int row) const;
  int SelectedColumn() const { return column_; }
  int SelectedRow() const { return row_; }
  QRect CellRect(int column, int row) const;
  // The cell under a point; false outside the grid.
  bool CellAt(const QPoint& pos, int& column, int& row) const;

  void PrevMonth() { SetCalendarDate(kit_PrevMonth()); }
  void NextMonth() { SetCalendarDate(kit_NextMonth()); }
  void PrevYear() { SetCalendarDate(kit_PrevYear()); }
  void NextYear() { SetCalendarDate(kit_NextYear()); }

  // The calendar's own key handling; true when the key was its.
  bool HandleKey(QKeyEvent* e);
  // "T"/"t": today; true when taken.
  bool HandleChar(const QString& text);

  QSize sizeHint() const override { return QSize(187, 106); }

  std::function<void()> OnChange;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  // What the cell shows beyond its text (the pop-up's variant frames today).
  virtual void DrawCellExtra(QPainter& painter, int column, int row, const QRect& rect) {}
  void Change();

 private:
  TDateTime kit_PrevMonth() const;
  TDateTime kit_NextMonth() const;
  TDateTime kit_PrevYear() const;
  TDateTime kit_NextYear() const;
  void ChangeElement(int element, int value);
  void UpdateLayout();

  TDateTime date_;
  int offset_ = 1;
  int column_ = 0;
  int row_ = 1;
  bool readOnly_ = false;
  kit::TDayOfWeekName startOfWeek_ = kit::Mon;
  bool useCurrentDate_ = true;
  TDaysOfWeek weekends_ = DayBit(kit::Sun);
  QColor weekendColor_ = QColor(255, 0, 0);
};
