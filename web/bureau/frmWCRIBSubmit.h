#pragma once
// The bureau submission dialog: the bureau login and the facts the quote does not hold,
// asked before the pre-fill script runs.
#include <QDialog>

#include "web/bureau/WCRIBSubmitChecks.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmWCRIBSubmit : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmWCRIBSubmit(QWidget* parent = nullptr);

  void SetEntries(const TWCRIBSubmitEntries& entries);
  TWCRIBSubmitEntries Entries() const;
  QWidget* FieldWidget(TWCRIBField field) const;

 private:
  void btnLookupQClick();
  void Label12Click();

  QLineEdit* txtUserID_;
  QLineEdit* txtPassword_;
  QLineEdit* txtTaxID_;
  QComboBox* lstTaxReason_;
  QLineEdit* txtLocations_;
  QComboBox* lstBizType_;
  QPushButton* btnLookupQ_;
  QPushButton* btnCancelQ_;
  QLabel* Label12_;
};

// Fills the dialog from the arguments and shows it; on Continue's success copies the six
// entries back and answers true; Cancel answers false and changes nothing.
bool ShowWCRIBSubmit(QString& userID, QString& password, QString& taxID, QString& noTaxIDReason, int& locations,
                     QString& businessType);
