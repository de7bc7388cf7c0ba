#pragma once
// "Copy Hazard Codes": the HAZ_CODE rows of one broker, state and file id copied under another.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TTessaronDatabase;

class TfrmCopyHazardCodes : public QDialog {
  Q_OBJECT

 public:
  TfrmCopyHazardCodes(QWidget* owner, TTessaronDatabase& database);

  void btnCopyClick();
  void CopyCodes();

  QLineEdit *txtSourceID, *txtSourceID2, *txtSourceFile;
  QLineEdit *txtDestID, *txtDestID2, *txtDestFile;
  QPushButton *btnCopy, *btnClose;

 private:
  TTessaronDatabase& database_;
};
