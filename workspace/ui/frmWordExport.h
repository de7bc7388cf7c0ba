#pragma once
// "Application Document Export": puts the quote's items into the form fields of a copy of
// the Massachusetts application document and opens it.
#include <QDialog>
#include <vector>

#include "workspace/WordExport.h"

class QLabel;
class QPushButton;

class TfrmWordExport : public QDialog {
  Q_OBJECT

 public:
  TfrmWordExport(QWidget* owner, std::vector<TWordExportItem> items, QString documentFile);
  // Creates the window, shows it modally and frees it.
  static void Execute(QWidget* owner, const QString& documentFile, std::vector<TWordExportItem> items);

  void btnProcessClick();
  void Export();

  QLabel* lblStatus;
  QPushButton *btnProcess, *btnCancel;

 private:
  std::vector<TWordExportItem> items_;
  QString documentFile_;
};
