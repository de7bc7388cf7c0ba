/*
 * Asks for a source and a destination key, each of broker, state and File ID, and copies the
 * hazard codes of HAZ_CODE from one to the other. The click handler checks the form and asks for a
 * refusal first, then CopyCodes reads the edits again and does the copy. The six edits are
 * described in idEdits, in the order in which the copy functions take their numbers. The dialog
 * stays open after a copy.
 */
#include "workspace/maintenance/frmCopyHazardCodes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "foundation/EventGuard.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronDatabase.h"
#include "workspace/DialogParts.h"
#include "workspace/maintenance/HazardCodeStructure.h"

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
  // One pass per group keeps the fields of both alike. The two tuples must have the same types, or
  // the braced list would not compile.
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
  // Needs the six edits created above, since idEdits passes their pointers on.
  BindIdEdits(idEdits());
}

// Positions 0 to 2 are the source's broker, state and File ID, 3 to 5 the destination's; a changed
// order here would send numbers to the wrong parameters in btnCopyClick and CopyCodes.
QList<TTableIdEdit> TfrmCopyHazardCodes::idEdits() const {
  TCBTable* hazards = database_.HAZ_CODE;
  // Source and destination lie in the same table, so both edits of a pair get the same column and
  // thus the same width limit.
  const auto column = [hazards](const char* field) { return QList<TStoredColumn>{{hazards, QLatin1String(field)}}; };
  return {{QStringLiteral("Source Broker"), txtSourceID, column("Broker_ID")},
          {QStringLiteral("Source State"), txtSourceID2, column("State_ID")},
          {QStringLiteral("Source File ID"), txtSourceFile, column("File_ID")},
          {QStringLiteral("Destination Broker"), txtDestID, column("Broker_ID")},
          {QStringLiteral("Destination State"), txtDestID2, column("State_ID")},
          {QStringLiteral("Destination File ID"), txtDestFile, column("File_ID")}};
}

void TfrmCopyHazardCodes::btnCopyClick() {
  // All six are tested for blanks before any is read as a number, so a form with gaps gets one
  // general message.
  for (const QLineEdit* edit : {txtSourceID, txtSourceID2, txtSourceFile, txtDestID, txtDestID2, txtDestFile})
    if (edit->text().trimmed().isEmpty()) {
      ShowInformation(QStringLiteral("Please complete all fields"));
      return;
    }
  const auto ids = ReadIds(idEdits());
  if (!ids) return;
  const auto& id = *ids;
  // CopyHazardCodes would raise the same text as an exception; asking here shows it as an
  // information box and puts the focus on the destination.
  const QString refusal = CopyHazardCodesRefusal(*database_.HAZ_CODE, id[0], id[1], id[2], id[3], id[4], id[5]);
  if (!refusal.isEmpty()) {
    ShowInformation(refusal);
    txtDestID->setFocus();
    return;
  }
  // The message after it is reached only when no exception came out of the copy.
  CopyCodes();
  ShowInformation(QStringLiteral("Copy Complete"));
}

// Can be called without the click handler, so it reads the ids itself. An unusable id ends it
// after the message from ReadIds, while a missing source or an occupied destination comes out as
// ERateBookError.
void TfrmCopyHazardCodes::CopyCodes() {
  const auto ids = ReadIds(idEdits());
  if (!ids) return;
  const auto& id = *ids;
  CopyHazardCodes(*database_.HAZ_CODE, id[0], id[1], id[2], id[3], id[4], id[5]);
}
