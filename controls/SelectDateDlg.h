#pragma once
// The date dialog: the month calendar with a title, four navigation buttons, OK and
// Cancel. Tab and Shift+Tab step a month, Page Up/Down a month (with Ctrl a year); a
// double-click on a day confirms.
#include <QDialog>
#include <QStringList>

#include "controls/KitCalendar.h"

class QLabel;
class QPushButton;
class TKitTimerSpeedButton;

class TSelectDateDlg : public QDialog {
  Q_OBJECT

 public:
  // The title, when given, is the caption ("Select a Date" otherwise).
  explicit TSelectDateDlg(const QString& title = QString(), QWidget* parent = nullptr);

  TKitCalendar* Calendar() const { return calendar_; }
  QLabel* Title() const { return title_; }
  TKitTimerSpeedButton* Button(int index) const { return buttons_[index]; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // Shows the dialog (kit::RunModal) at date (NullDate: today); true with the picked date
  // on OK, the date unchanged otherwise.
  static bool SelectDate(TDateTime& date, const QString& title, kit::TDayOfWeekName startOfWeek, TDaysOfWeek weekends,
                         const QColor& weekendColor, const QStringList& hints);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  bool focusNextPrevChild(bool next) override;

 private:
  void UpdateTitle();

  TKitCalendar* calendar_;
  QLabel* title_;
  TKitTimerSpeedButton* buttons_[4];
  QPushButton* ok_;
  QPushButton* cancel_;
};
