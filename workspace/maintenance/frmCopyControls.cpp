/*
 * Takes a source and a destination ID pair from the user and has TControlInterface copy the input
 * controls from one to the other. idEdits describes the four edits once, for binding them in the
 * constructor and for reading them on a copy. A copy goes through three gates, namely no blank
 * field, four usable numbers and no refusal from TControlInterface, and the first that fails ends
 * it with a message.
 */
#include "workspace/maintenance/frmCopyControls.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "foundation/MessageBoxes.h"
#include "rating/ControlInterface.h"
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
  connect(btnCopy, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnCopyClick(); }); });
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
  // Comes after the edits are created, because idEdits hands out their pointers.
  BindIdEdits(idEdits());
}

// The order is fixed: btnCopyClick picks the numbers by position, 0 and 1 for the source, 2 and 3
// for the destination. The names appear in the refusal messages.
QList<TTableIdEdit> TfrmCopyControls::idEdits() const {
  // ID is the ID of both tables; ID 2 is WCINPUTS's ID2 and the Year of the list items.
  const QList<TStoredColumn> id{{database_.WCINPUTS, QStringLiteral("ID")}, {database_.INP_DATA, QStringLiteral("ID")}};
  // Each ID must fit both of its columns, so the narrower one sets the limit: were ID2 4 wide and
  // Year 2 wide, "2004" would be refused.
  const QList<TStoredColumn> id2{{database_.WCINPUTS, QStringLiteral("ID2")},
                                 {database_.INP_DATA, QStringLiteral("Year")}};
  return {{QStringLiteral("Source ID"), txtSourceID, id},
          {QStringLiteral("Source ID 2"), txtSourceID2, id2},
          {QStringLiteral("Destination ID"), txtDestID, id},
          {QStringLiteral("Destination ID 2"), txtDestID2, id2}};
}

void TfrmCopyControls::showEvent(QShowEvent* event) {
  txtFileName->setText(fileNamePart1_ + fileNamePart2_);
  QDialog::showEvent(event);
}

void TfrmCopyControls::btnCopyClick() {
  // Blanks are looked for in all four edits before any number is read, so an unfinished form gets
  // this one message instead of a complaint about a single ID.
  for (const QLineEdit* edit : {txtSourceID, txtSourceID2, txtDestID, txtDestID2})
    if (edit->text().trimmed().isEmpty()) {
      ShowInformation(QStringLiteral("Form is incomplete...unable to copy"));
      return;
    }
  const auto ids = ReadIds(idEdits());
  // The message and the focus were already dealt with by ReadIds.
  if (!ids) return;
  const qint32 sourceID = (*ids)[0], sourceID2 = (*ids)[1], destID = (*ids)[2], destID2 = (*ids)[3];
  // Asked with the same tables and numbers as the copy itself, before the copy is started, so that
  // a refusal shows as an information box.
  const QString refusal =
      TControlInterface::CopyControlsRefusal(*database_.WCINPUTS, *database_.INP_DATA, sourceID, destID2, destID, sourceID2);
  if (!refusal.isEmpty()) {
    ShowInformation(refusal);
    // The focus goes to the destination ID whatever the reason was.
    txtDestID->setFocus();
    return;
  }
  // The dialog stays open afterwards and shows no message of its own, so another set can be copied
  // straight away.
  TControlInterface::CopyControls(*database_.WCINPUTS, *database_.INP_DATA, sourceID, destID2, destID, sourceID2);
}
