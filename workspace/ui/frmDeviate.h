#pragma once
// "Class Deviations": a deviation (or a manual rate) for each class of a quote, one row
// per class in the quote's active-class order.
#include <QDialog>
#include <QStringList>
#include <array>
#include <vector>

class QLineEdit;
class QRadioButton;
class TEmiStringGrid;
class TGradientButton;
class TTessaronClass;
class TTessaronQuote;

class TfrmDeviate : public QDialog {
  Q_OBJECT

 public:
  TfrmDeviate(QWidget* owner, std::vector<TTessaronClass*> classes);
  // The quote's active classes, in its order.
  TfrmDeviate(QWidget* owner, TTessaronQuote& quote);

  void FillGrid();
  // Recomputes the row from the column when its cell was edited.
  void RecalcRow(int column, int row);
  // 3 (Manual Rate) in rate mode, else 2 (Deviation).
  int EditableColumn() const;

  QRadioButton *optDeviation, *optRate;
  TEmiStringGrid* grdDeviations;
  QLineEdit* txtDeviateAll;
  TGradientButton *btnDeviateAll, *btnDone, *btnCancel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void sizeFirstColumn();
  void setRateCells(int row, const QString& deviation, const QString& manualRate);
  void modeChanged();
  void btnDeviateAllClick();
  void txtDeviateAllExit();
  void btnDoneClick();

  std::vector<TTessaronClass*> classes_;
  QStringList filledDeviations_;  // columns 2 and 3 as filled, per class
  QStringList filledRates_;
  std::vector<std::array<QString, 2>> shownTexts_;  // columns 2 and 3 as last written, per class
  bool cellChanged_ = false;
  bool filling_ = false;
};
