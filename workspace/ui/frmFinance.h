#pragma once
// "Financing Options": the down payment of a finance agreement, never below its minimum,
// and the cash it takes with the surcharge.
#include <QDialog>

class QLabel;
class QPushButton;
class TCurrencyEdit;

class TfrmFinance : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmFinance(QWidget* owner);

  void Setup(double surcharge, double minimumDown);
  // Reads the edits' values (not their formatted texts).
  void Recalculate();

  QLabel* lblDown;
  TCurrencyEdit *txtSurcharge, *txtDown, *txtCash;
  QPushButton *btnDone, *btnCancel;
};
