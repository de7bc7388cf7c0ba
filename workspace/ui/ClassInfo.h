#pragma once
// "Classification Information": the rating facts of one class, read-only for display or
// editable for entry.
#include <QDialog>

#include "rating/ClassDialogs.h"

class QLineEdit;
class QPushButton;
class TCBTable;

class TfrmClassInfo : public QDialog {
  Q_OBJECT

 public:
  // classTable: the class table (WCCLASS) whose fields bound what each edit takes; none:
  // any length.
  explicit TfrmClassInfo(QWidget* owner, TCBTable* classTable = nullptr);

  // Fills the fields; for display they are read-only and Cancel is hidden.
  void SetValues(const TClassInfoValues& values, bool editable);
  void GetValues(TClassInfoValues& values) const;

  QLineEdit* txtTitle;
  QLineEdit* txtCode;
  QLineEdit* txtStateRate;
  QLineEdit* txtDeviatedRate;
  QLineEdit* txtLossConstant;
  QLineEdit* txtHazardCode;
  QLineEdit* txtConstruction;
  QLineEdit* txtMinPrem;
  QLineEdit* txtMinPremClass;
  QLineEdit* txtMaxPremClass;
  QPushButton* Button1;
  QPushButton* btnCancel;

 private:
  void Button1Click();
  bool editable_ = false;
};
