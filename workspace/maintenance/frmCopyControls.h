#pragma once
// "Copy Inputs": a rating-input control set (WCINPUTS with its INP_DATA items) copied under
// another ID and ID 2.
#include <QDialog>
#include <QList>

#include "workspace/maintenance/RateTableIds.h"

class QLineEdit;
class QPushButton;
class TTessaronDatabase;

class TfrmCopyControls : public QDialog {
  Q_OBJECT

 public:
  TfrmCopyControls(QWidget* owner, TTessaronDatabase& database);

  void btnCopyClick();

  QLineEdit *txtSourceID, *txtSourceID2, *txtDestID, *txtDestID2, *txtFileName;
  QPushButton *btnCopy, *btnClose;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The four ids, source first, each with the columns it is written to or sought in.
  QList<TTableIdEdit> idEdits() const;

  TTessaronDatabase& database_;
  QString fileNamePart1_, fileNamePart2_;
};
