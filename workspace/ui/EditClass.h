#pragma once
// "Edit Classification": payroll, employees and "If Any" for one class.
#include <QDialog>

#include "rating/ClassDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TCurrencyEdit;

class TfrmEditClass : public QDialog {
  Q_OBJECT

 public:
  // A class that forbids "If Any" (a survey class) never shows the box.
  TfrmEditClass(QWidget* owner, bool forbidsIfAny);

  // The opener's part: name, payroll and employees, then the box checked exactly when
  // "If Any" is allowed and the payroll is 0.
  void SetValues(const TClassEntryValues& values);
  // The payroll and employees as left on OK.
  void GetValues(TClassEntryValues& values) const;

  qint32 MinimumPayroll = 0;

  QLabel* lblClassName;
  TCurrencyEdit* txtPayroll;
  QLineEdit* txtEmployees;
  QCheckBox* chkIfAny;
  QLabel* lblMessage;
  QPushButton* btnClose;
  QPushButton* btnCancel;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void chkIfAnyClick();
  void editChange();
  void btnCloseClick();

  bool forbidsIfAny_;
  bool writingZeros_ = false;
};
