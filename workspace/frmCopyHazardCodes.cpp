/*
 * Copies hazard codes between two sets of broker, state and file id typed into the dialog. A click
 * runs btnCopyClick, which checks the six fields, asks before a copy onto the source itself and
 * then calls CopyCodes; the completion message comes only if that returned without an exception.
 * The database is held by reference and must outlive the dialog.
 */
#include "workspace/frmCopyHazardCodes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "foundation/EventGuard.h"
#include "foundation/MessageBoxes.h"
#include "rating/SeekKey.h"
#include "rating/TessaronDatabase.h"
#include "workspace/DialogParts.h"
#include "workspace/HazardCodeStructure.h"

TfrmCopyHazardCodes::TfrmCopyHazardCodes(QWidget* owner, TTessaronDatabase& database)
    : QDialog(owner), database_(database) {
  setObjectName(QStringLiteral("frmCopyHazardCodes"));
  setWindowTitle(QStringLiteral("Copy Hazard Codes"));
  txtSourceID = NamedEdit(this, "txtSourceID");
  txtSourceID2 = NamedEdit(this, "txtSourceID2");
  txtSourceFile = NamedEdit(this, "txtSourceFile");
  txtDestID = NamedEdit(this, "txtDestID");
  txtDestID2 = NamedEdit(this, "txtDestID2");
  txtDestFile = NamedEdit(this, "txtDestFile");
  btnCopy = NamedButton(this, QStringLiteral("Copy &Hazards"), "btnCopy");
  btnClose = NamedButton(this, QStringLiteral("&Close"), "btnClose");
  auto* groups = new QHBoxLayout;
  // Each tuple gives one group: the title, then the fields in the order broker, state, file id.
  // Another order would put a wrong label beside a field.
  for (const auto& [title, broker, state, file] :
       {std::tuple{QStringLiteral("Source Data"), txtSourceID, txtSourceID2, txtSourceFile},
        std::tuple{QStringLiteral("Destination Data"), txtDestID, txtDestID2, txtDestFile}})
    groups->addWidget(FieldGroup(this, title,
                                 {{QStringLiteral("Broker"), broker}, {QStringLiteral("State"), state},
                                  {QStringLiteral("File ID"), file}}));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addLayout(ButtonRow({btnCopy, btnClose}));
  connect(btnCopy, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnCopyClick(); }); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCopyHazardCodes::btnCopyClick() {
  for (const QLineEdit* edit : {txtSourceID, txtSourceID2, txtSourceFile, txtDestID, txtDestID2, txtDestFile})
    if (edit->text().trimmed().isEmpty()) {
      ShowInformation(QStringLiteral("Please complete all fields"));
      return;
    }
  // The same conversion as in CopyCodes, so the comparison below sees the ids that would be
  // copied, not the typed text.
  const auto id = [](const QLineEdit* edit) { return IntOrZero(edit->text()); };
  // A copy onto its own source doubles every row of it.
  if (id(txtSourceID) == id(txtDestID) && id(txtSourceID2) == id(txtDestID2) && id(txtSourceFile) == id(txtDestFile) &&
      !ConfirmYesNo(QStringLiteral("The destination is the source itself: each of its hazard codes will be there "
                                   "twice.  Copy anyway?")))
    return;
  CopyCodes();
  ShowInformation(QStringLiteral("Copy Complete"));
}

// Copies without a check, question or message of its own; a caller other than btnCopyClick must
// itself see to complete fields and to a destination that differs from the source.
void TfrmCopyHazardCodes::CopyCodes() {
  const auto id = [](const QLineEdit* edit) { return IntOrZero(edit->text()); };
  CopyHazardCodes(*database_.HAZ_CODE, id(txtSourceID), id(txtSourceID2), id(txtSourceFile), id(txtDestID),
                  id(txtDestID2), id(txtDestFile));
}
