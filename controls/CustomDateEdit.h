#pragma once
// The date field: a masked edit for a date with a button that opens the month calendar,
// as a drop-down or as a modal dialog. "+" and "-" on the keypad step a day, "T" puts in
// today; OnAcceptDate may change or refuse a picked date; with CheckOnExit a text that is
// no date is reported when the focus leaves, and the field keeps the focus.
#include <QColor>
#include <QStringList>
#include <functional>

#include "controls/CustomComboEdit.h"
#include "controls/KitCalendar.h"

class TPopupCalendar;

enum class TCalendarStyle { csPopup, csDialog };
enum class TYearDigits { dyDefault, dyFour, dyTwo };

class TCustomDateEdit : public TCustomComboEdit {
  Q_OBJECT

 public:
  explicit TCustomDateEdit(QWidget* parent = nullptr);
  ~TCustomDateEdit() override;

  // The text as a date: NullDate (today with DefaultToday) when it is empty or no date.
  TDateTime GetDate() const;
  // An invalid date or NullDate empties the field (today with DefaultToday); the modified
  // flag tells whether the date changed.
  void SetDate(TDateTime date);
  // Recomputes the format and the mask and rewrites the date in them.
  virtual void ApplyDateMask();
  // SetDate, then selects all (with direct input).
  virtual void ApplyDate(TDateTime date);
  // Only blanks, BlanksChar and the date separator.
  bool TextIsEmpty() const;
  // What the keypad's plus and minus step from: the field's date, or now when the field
  // is empty or holds no date (a step from the null date would give a day of 1899).
  TDateTime StepBase() const;

  QString DialogTitle() const { return dialogTitle_; }
  void SetDialogTitle(const QString& value) { dialogTitle_ = value; }
  bool DefaultToday() const { return defaultToday_; }
  void SetDefaultToday(bool value) { defaultToday_ = value; }
  bool CheckOnExit() const { return checkOnExit_; }
  void SetCheckOnExit(bool value) { checkOnExit_ = value; }
  QChar BlanksChar() const { return blanksChar_; }
  // Below code 32 it is stored as a blank.
  void SetBlanksChar(QChar value);
  QStringList CalendarHints() const { return calendarHints_; }
  // At most four lines are kept.
  void SetCalendarHints(const QStringList& value);
  kit::TDayOfWeekName StartOfWeek() const { return startOfWeek_; }
  void SetStartOfWeek(kit::TDayOfWeekName value);
  TDaysOfWeek Weekends() const { return weekends_; }
  void SetWeekends(TDaysOfWeek value);
  QColor WeekendColor() const { return weekendColor_; }
  void SetWeekendColor(const QColor& value);
  TYearDigits YearDigits() const { return yearDigits_; }
  void SetYearDigits(TYearDigits value);
  bool FourDigitYear() const;
  QString DateFormat() const { return dateFormat_; }
  TCalendarStyle CalendarStyle() const;
  void SetCalendarStyle(TCalendarStyle value);
  QColor PopupColor() const;
  void SetPopupColor(const QColor& value);
  TPopupCalendar* PopupCalendar() const;

  void ButtonClick() override;

  // (date, accept): may change the date or clear accept.
  std::function<void(TDateTime& date, bool& accept)> OnAcceptDate;
  std::function<void()> OnExit;

 protected:
  QPixmap DefaultBitmap() const override;
  bool AcceptPopup(QVariant& value) override;
  void AcceptValue(const QVariant& value) override;
  void SetPopupValue(const QVariant& value) override;
  bool PopupKeyDown(QKeyEvent* e) override;
  void Change() override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void SendCalendarSettings();
  void UpdateFormat();

  QString dialogTitle_;
  bool defaultToday_ = false;
  QColor popupColor_;
  bool checkOnExit_ = false;
  QChar blanksChar_ = QLatin1Char(' ');
  QStringList calendarHints_;
  kit::TDayOfWeekName startOfWeek_ = kit::Mon;
  TDaysOfWeek weekends_ = DayBit(kit::Sun);
  QColor weekendColor_ = QColor(255, 0, 0);
  TYearDigits yearDigits_ = TYearDigits::dyDefault;
  QString dateFormat_;
  bool formatting_ = false;
  TPopupCalendar* popupCalendar_ = nullptr;
};
