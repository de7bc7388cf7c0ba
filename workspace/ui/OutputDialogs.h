#pragma once
// The print dialog and the PDF save dialog of the main window's commands, behind a seam:
// the program shows Qt's dialogs, tests install answers.
#include <QString>

class QWidget;

class IOutputDialogs {
 public:
  virtual ~IOutputDialogs() = default;
  // The print dialog ("PrintDialog1") for the process printer; true on OK, with the copy
  // count chosen.
  virtual bool RunPrintDialog(QWidget* owner, int& copies) = 0;
  // The PDF save dialog ("PDFSaveDialog"); true on OK, with the file chosen.
  virtual bool RunPDFSaveDialog(QWidget* owner, QString& fileName) = 0;
};

// The installed dialogs; Qt's own unless a test installed others.
IOutputDialogs& OutputDialogs();
// Installs dialogs (not owned); null puts Qt's back.
void SetOutputDialogs(IOutputDialogs* dialogs);
