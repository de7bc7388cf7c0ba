#pragma once
// "Copy Hazard Codes": the HAZ_CODE rows of one broker, state and file id copied under another.
#include <QDialog>
#include <QList>

#include "workspace/maintenance/RateTableIds.h"

class QLineEdit;
class QPushButton;
class TTessaronDatabase;

class TfrmCopyHazardCodes : public QDialog {
  Q_OBJECT

 public:
  TfrmCopyHazardCodes(QWidget* owner, TTessaronDatabase& database);

  void btnCopyClick();
  // Copies with the ids as typed; an id that is none is refused, naming it.
  void CopyCodes();

  QLineEdit *txtSourceID, *txtSourceID2, *txtSourceFile;
  QLineEdit *txtDestID, *txtDestID2, *txtDestFile;
  QPushButton *btnCopy, *btnClose;

 private:
  // The six ids, source first, each with the HAZ_CODE column it is written to or sought in.
  QList<TTableIdEdit> idEdits() const;

  TTessaronDatabase& database_;
};
