#pragma once
// "Agency Profile": the agency's details, stored back on Close.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TAgencyInformationStorage;

class TfrmAgencyProfile : public QDialog {
  Q_OBJECT

 public:
  // noProfile: the program was started with "NoProfile"; the details are only shown.
  TfrmAgencyProfile(QWidget* owner, TAgencyInformationStorage& profile, bool noProfile);

  QWidget* pnlInfo;
  QLineEdit *txtCompany, *txtAttn, *txtStreet, *txtCity, *txtState, *txtZip, *txtPhone, *txtFax, *txtEMail,
      *txtProducerID;
  QLabel* lblNoEdit;
  QPushButton *btnClose, *btnCancel;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void btnCloseClick();

  TAgencyInformationStorage& profile_;
  bool noProfile_;
};
