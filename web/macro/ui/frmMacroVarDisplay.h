#pragma once
// The variable window: shows and lets the user edit the data-in and data-out lists.
#include <QDialog>
#include <QStringList>

#include "web/macro/ui/MacroVarLists.h"

class QComboBox;
class QPushButton;
class QTableWidget;

class TfrmMacroVarDisplay : public QDialog {
  Q_OBJECT

 public:
  TfrmMacroVarDisplay(QStringList& dataIn, QStringList& dataOut, QWidget* parent = nullptr);

  // Shows it modally; true when the user chose Set and Close.
  static bool ShowMacroVars(QStringList& dataIn, QStringList& dataOut);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowList(int index);
  void WriteGridBack();
  void lstListChoiceChange(int index);
  void btnSetClick();
  void btnSaveClick();
  void FitValueColumn();

  TMacroVarLists lists_;
  QTableWidget* grdValues_;
  QComboBox* lstListChoice_;
  QPushButton* btnSet_;
  QPushButton* btnDone_;
  QPushButton* btnSave_;
};
