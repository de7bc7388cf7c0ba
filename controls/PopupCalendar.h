#pragma once
// The date field's drop-down: a title with the month, four navigation buttons (previous
// year, previous month, next month, next year) and the month calendar.
#include <QStringList>

#include "controls/KitCalendar.h"
#include "controls/PopupWindow.h"

class QLabel;
class TLocCalendar;
class TKitTimerSpeedButton;

class TPopupCalendar : public TPopupWindow {
  Q_OBJECT

 public:
  explicit TPopupCalendar(QWidget* editor);

  TLocCalendar* Calendar() const { return calendar_; }
  QLabel* Title() const { return title_; }
  // 0 previous year, 1 previous month, 2 next month, 3 next year.
  TKitTimerSpeedButton* Button(int index) const { return buttons_[index]; }
  bool FourDigitYear() const { return fourDigitYear_; }

  // The calendar's date as a date value.
  QVariant GetValue() const override;
  // A date value, or a text read with the date format; empty or unreadable gives today.
  void SetValue(const QVariant& value) override;

  // The date field's settings; each non-empty hint (at most four) goes to its button.
  void SetOptions(kit::TDayOfWeekName startOfWeek, TDaysOfWeek weekends, const QColor& weekendColor,
                  const QStringList& hints, bool fourDigitYear);

  // Page Up/Down (Ctrl: a year) and the calendar's keys; true when taken.
  bool PopupKeyDown(QKeyEvent* e);
  // Characters for the calendar ("T" today); true when taken.
  bool PopupKeyPress(const QString& text);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void UpdateTitle();

  TLocCalendar* calendar_;
  QLabel* title_;
  TKitTimerSpeedButton* buttons_[4];
  bool fourDigitYear_;
};
