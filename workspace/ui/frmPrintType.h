#pragma once
// "Printing Options": the worksheet, the ACORD form, the finance agreement or the pool
// application, with the plan's documents to print along.
#include <QDialog>

#include "workspace/PrintOptions.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class TKitCheckListBox;

class TfrmPrintType : public QDialog {
  Q_OBJECT

 public:
  TfrmPrintType(QWidget* owner, TPrintTypeSetup setup);

  void FillOptions();
  // Checks and locks each document row for the print type chosen.
  void VerifyOptions(QRadioButton* sender);
  // The documents checked when the opener reads back.
  QList<TDocument> CheckedDocuments() const;

  QGroupBox* grpType;
  QRadioButton *optWorksheet, *optAcord, *optFinance, *optPoolApp;
  TKitCheckListBox* lstDocuments;
  QPushButton *Button1, *Button2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TPrintTypeSetup setup_;
  bool shown_ = false;
};
