#pragma once
// "Delete Class Clodes": removes the class file of one broker, state and file id from WCCLASS.
#include <QDialog>

#include "workspace/maintenance/RateTableIds.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TTessaronDatabase;

class TfrmDeleteClassCodes : public QDialog {
  Q_OBJECT

 public:
  TfrmDeleteClassCodes(QWidget* owner, TTessaronDatabase& database);

  void btnDeleteClick();

  QComboBox *cmbBrokers, *cmbStates;
  QLineEdit* txtFileID;
  QPushButton *btnDelete, *btnCancel;

 private:
  TTableIdEdit fileIdEdit() const;

  TTessaronDatabase& database_;
};
