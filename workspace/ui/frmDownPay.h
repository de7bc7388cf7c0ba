#pragma once
// "Down Payment": the down-payment percent of a premium, with the amounts it gives.
#include <QDialog>

class QLineEdit;
class QPushButton;
class TKitSpinEdit;

class TfrmDownPay : public QDialog {
  Q_OBJECT

 public:
  TfrmDownPay(QWidget* owner, qint32 totalPremium, int percent);

  void Recalculate();
  int Percent() const { return percent_; }
  // -1 until "Set as default" is pressed.
  int DefaultPercent() const { return defaultPercent_; }

  QLineEdit *txtTotalPremium, *txtDownPay, *txtBalance;
  TKitSpinEdit* txtDownPercent;
  QPushButton *btnDone, *btnCancel, *Button1;

 private:
  int percent_;
  qint32 totalPremium_;
  int defaultPercent_ = -1;
};
