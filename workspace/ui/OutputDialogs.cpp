/*
 * Shows Qt's print and PDF save dialogs for the main window's commands, unless SetOutputDialogs
 * has put another implementation in their place.
 */
#include "workspace/ui/OutputDialogs.h"

#include <QFileDialog>
#include <QPrintDialog>

#include "output/print/Printer.h"
#include "workspace/ModalDialog.h"

namespace {
class TQtOutputDialogs final : public IOutputDialogs {
 public:
  bool RunPrintDialog(QWidget* owner, int& copies) override {
    QPrintDialog dialog(&Printer().QtPrinter(), owner);
    dialog.setObjectName(QStringLiteral("PrintDialog1"));
    if (ShowModal(dialog) != QDialog::Accepted) return false;
    // A count below 1 is raised to 1, so an accepted dialog never reports zero copies.
    copies = qMax(1, Printer().QtPrinter().copyCount());
    return true;
  }
  bool RunPDFSaveDialog(QWidget* owner, QString& fileName) override {
    QFileDialog dialog(owner, QStringLiteral("Save Quote as PDF"), QString(), QStringLiteral("PDF files (*.pdf)"));
    dialog.setObjectName(QStringLiteral("PDFSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // On this path fileName keeps the caller's value; it is written only when a file was chosen.
    if (ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().first();
    return true;
  }
};

// Returns the slot itself by reference, which lets SetOutputDialogs assign through it.
IOutputDialogs*& installed() {
  static IOutputDialogs* dialogs = nullptr;
  return dialogs;
}
}  // namespace

IOutputDialogs& OutputDialogs() {
  static TQtOutputDialogs qt;
  return installed() ? *installed() : qt;
}

void SetOutputDialogs(IOutputDialogs* dialogs) { installed() = dialogs; }
