#pragma once
// "Contractors Class": the payroll of each contractor type, their total and the employees
// of a multi-type construction class.
#include <QDialog>

#include "rating/ClassDialogs.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TCurrencyEdit;

class TfrmMultiTypeContractorClass : public QDialog {
  Q_OBJECT

 public:
  static constexpr int EntryCount = 4;

  explicit TfrmMultiTypeContractorClass(QWidget* owner);

  // The type captions (default "1" to "4"), the class name, the payrolls and employees.
  void SetValues(const TContractorEntryValues& values);
  // The total, the four payrolls and the employees as left on OK.
  void GetValues(TContractorEntryValues& values) const;

  QLabel* lblClassName;
  QLabel* lblType[EntryCount];
  TCurrencyEdit* txtPayroll[EntryCount];
  TCurrencyEdit* txtTotal;
  QLineEdit* txtEmployees;
  QPushButton* btnClose;
  QPushButton* btnCancel;

 private:
  void txtPayroll1Change();
  void btnCloseClick();
};
