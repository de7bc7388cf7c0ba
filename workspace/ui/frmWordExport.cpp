/*
 * Shows a modal dialog that explains the export, then runs it when the user presses Export.
 * Execute builds the form and hands it to ShowModal; the button's click passes through GuardEvent
 * to btnProcessClick and on to Export. Export first asks WordExportRefusal about the file, and
 * closes the dialog with reject after a refusal or with accept after a finished run.
 */
#include "workspace/ui/frmWordExport.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "workspace/DialogParts.h"
#include "workspace/ModalDialog.h"

namespace {
QLabel* wrappedLabel(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}
}  // namespace

TfrmWordExport::TfrmWordExport(QWidget* owner, std::vector<TWordExportItem> items, QString documentFile)
    : QDialog(owner), items_(std::move(items)), documentFile_(std::move(documentFile)) {
  setObjectName(QStringLiteral("frmWordExport"));
  setWindowTitle(QStringLiteral("Application Document Export"));
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  btnProcess = NamedButton(this, QStringLiteral("&Export"), "btnProcess");
  btnProcess->setDefault(true);
  btnCancel = NamedButton(this, QStringLiteral("&Cancel"), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(wrappedLabel(
      this, QStringLiteral("Clicking 'Export' will send the quote data to the word processor.  The form may take a few "
                           "seconds to appear and load the data once the processing begins.")));
  layout->addWidget(wrappedLabel(this, QStringLiteral("The filled document is a copy in your documents folder; the "
                                                      "application document itself is never changed.")));
  layout->addWidget(lblStatus);
  layout->addLayout(ButtonRow({btnProcess, btnCancel}));
  setMinimumWidth(420);
  connect(btnProcess, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnProcessClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmWordExport::Execute(QWidget* owner, const QString& documentFile, std::vector<TWordExportItem> items) {
  TfrmWordExport form(owner, std::move(items), documentFile);
  ShowModal(form);
}

void TfrmWordExport::btnProcessClick() { Export(); }

void TfrmWordExport::Export() {
  // An empty text means there is no objection; otherwise the text is the reason shown to the user.
  if (const QString refusal = WordExportRefusal(documentFile_); !refusal.isEmpty()) {
    ShowInformation(refusal);
    reject();
    return;
  }
  // Set only after the refusal check, so the message box above appears without the hourglass.
  const TCursorScope hourglass(TScreenCursor::crHourGlass);
  TWordExport run;
  run.Status = [this](const QString& text) {
    lblStatus->setText(text);
    // setText only schedules a paint, which would wait for the event loop while Run keeps this
    // thread busy; repaint draws at once.
    lblStatus->repaint();
  };
  run.Run(documentFile_, items_);
  // Reached only when Run returns; an exception skips it.
  accept();
}
