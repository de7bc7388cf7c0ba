#pragma once
// The question asked when a form was saved for the quote before: show the saved form as
// it is, the saved form under the new data, or only the new data.
#include <QDialog>

#include "rating/AcordServices.h"

class QLabel;
class QPushButton;
class QRadioButton;

class TfrmAcordOptions : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAcordOptions(QWidget* parent = nullptr);
  // The chosen option (after "&Done"); Cancelled after "&Cancel".
  TAcordDataChoice Choice() const;

  QLabel* lblQuestion;
  QRadioButton* rbSaved;
  QRadioButton* rbSavedAndNew;
  QRadioButton* rbNew;
  QPushButton* btnDone;
  QPushButton* btnCancel;
};

// The dialog shown modally for the quote.
class TAcordOptionsDialog final : public IAcordOptionsDialog {
 public:
  explicit TAcordOptionsDialog(QWidget* parent = nullptr) : parent_(parent) {}
  TAcordDataChoice Choose() override;

 private:
  QWidget* parent_;
};
