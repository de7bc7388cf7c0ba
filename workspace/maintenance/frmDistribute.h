#pragma once
// "Prepare Setup File": builds an installation set's data for one broker and state and runs
// the installation builder on it.
#include <QDialog>
#include <functional>

#include "workspace/maintenance/Distribution.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class TDirectoryEdit;
class TTessaronDatabase;

class TfrmDistribute : public QDialog {
  Q_OBJECT

 public:
  // The broker and state are selected where the lists hold them (a negative broker
  // selects none); the folders are those a set may not be written into; the customer
  // tables are dropped from the set through deleteCustomerTables.
  TfrmDistribute(QWidget* owner, qint32 stateID, qint32 brokerID, TTessaronDatabase& database,
                 TDistributionFolders folders, std::function<void(const QString&)> deleteCustomerTables);

  void SetSetupName();
  void btnDistributeClick();

  QComboBox *cmbBrokers, *cmbStates;
  TDirectoryEdit* txtDestination;
  QLineEdit* txtSetupName;
  QPushButton *btnDistribute, *btnCancel;

 private:
  TTessaronDatabase& database_;
  TDistributionFolders folders_;
  std::function<void(const QString&)> deleteCustomerTables_;
};
