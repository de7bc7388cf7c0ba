/*
 * Runs the dialog that copies inputs from one pair of ids to another. The constructor builds the
 * fields and connects the buttons, showEvent fills in the file name, and btnCopyClick checks the
 * four id fields before it hands them as numbers to TControlInterface::CopyControls with the
 * WCINPUTS and INP_DATA tables. The database is held by reference, so it must outlive the dialog.
 */
#include "workspace/frmCopyControls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "foundation/MessageBoxes.h"
#include "rating/ControlInterface.h"
#include "rating/SeekKey.h"
#include "rating/TessaronDatabase.h"
#include "workspace/DialogParts.h"

TfrmCopyControls::TfrmCopyControls(QWidget* owner, TTessaronDatabase& database) : QDialog(owner), database_(database) {
  setObjectName(QStringLiteral("frmCopyControls"));
  setWindowTitle(QStringLiteral("Copy Inputs"));
  txtSourceID = NamedEdit(this, "txtSourceID");
  txtSourceID2 = NamedEdit(this, "txtSourceID2");
  txtDestID = NamedEdit(this, "txtDestID");
  txtDestID2 = NamedEdit(this, "txtDestID2");
  txtFileName = NamedEdit(this, "txtFileName");
  btnCopy = NamedButton(this, QStringLiteral("Copy &Inputs"), "btnCopy");
  btnClose = NamedButton(this, QStringLiteral("&Close"), "btnClose");
  auto* groups = new QHBoxLayout;
  groups->addWidget(
      FieldGroup(this, QStringLiteral("Source Data"), {{QStringLiteral("ID"), txtSourceID}, {QStringLiteral("ID 2"), txtSourceID2}}));
  groups->addWidget(FieldGroup(this, QStringLiteral("Destination Data"),
                               {{QStringLiteral("ID"), txtDestID}, {QStringLiteral("ID 2"), txtDestID2}}));
  auto* file = new QFormLayout;
  file->addRow(QStringLiteral("File"), txtFileName);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(file);
  layout->addLayout(ButtonRow({btnCopy, btnClose}));
  // An exception must not leave a slot into Qt's event loop, so the click runs inside GuardEvent.
  connect(btnCopy, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnCopyClick(); }); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCopyControls::showEvent(QShowEvent* event) {
  // Joined anew at each show from the two parts, so text typed into the field is replaced when the
  // dialog is shown again.
  txtFileName->setText(fileNamePart1_ + fileNamePart2_);
  QDialog::showEvent(event);
}

void TfrmCopyControls::btnCopyClick() {
  // The first of these fields that is blank or holds only spaces stops the copy; the file name is
  // not checked. A typed 0 is not blank and passes.
  for (const QLineEdit* edit : {txtSourceID, txtSourceID2, txtDestID, txtDestID2})
    if (edit->text().trimmed().isEmpty()) {
      ShowInformation(QStringLiteral("Form is incomplete...unable to copy"));
      return;
    }
  const auto id = [](const QLineEdit* edit) { return IntOrZero(edit->text()); };
  TControlInterface::CopyControls(*database_.WCINPUTS, *database_.INP_DATA, id(txtSourceID), id(txtDestID2),
                                  id(txtDestID), id(txtSourceID2));
}
