#pragma once
// A value dialog of the form window: a description and a number with three decimals.
#include <QDialog>

class QLabel;
class QPushButton;
class TCurrencyEdit;

class TfrmAcordAdjust : public QDialog {
  Q_OBJECT
 public:
  TfrmAcordAdjust(const QString& caption, const QString& description, double value, QWidget* parent = nullptr);
  // The number after "&Done".
  double Value() const { return value_; }
  // "&Done": a text that is no number shows an error and keeps the dialog open.
  void Done();

  QLabel* lblDescription;
  TCurrencyEdit* txtValue;
  QPushButton* btnDone;
  QPushButton* btnCancel;

 private:
  double value_;
};

extern const char* const kImageSizeText;
extern const char* const kTopMarginText;
