#pragma once
// "Effective Date": a date typed or picked from the calendar.
#include <QDialog>

#include "foundation/DateTime.h"

class QPushButton;
class TDateEdit;
class TAppInfo;

class TfrmEffectiveDate : public QDialog {
  Q_OBJECT

 public:
  // appInfo: where the steps are logged (none: not logged).
  TfrmEffectiveDate(QWidget* owner, TAppInfo* appInfo, TDateTime date);

  // After OK: the date in the edit, typed or picked.
  TDateTime ResultDate() const { return date_; }
  // A date picked from the calendar.
  void AcceptDate(TDateTime& date, bool& accept);

  TDateEdit* txtDate;
  QPushButton *btnOK, *btnCancel;

 private:
  void btnOKClick();
  void log(const QString& text) const;

  TAppInfo* appInfo_;
  TDateTime date_;
};
