/*
 * Removes the WCCLASS rows of one broker, state and file id once the user has confirmed it. The
 * constructor fills the two combos from the database and binds the file id edit to its table
 * column. The delete button then reads the id, asks, deletes and reports the count, and the window
 * stays open for another selection.
 */
#include "workspace/maintenance/frmDeleteClassCodes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronDatabase.h"
#include "workspace/maintenance/BrokerStateCombos.h"
#include "workspace/maintenance/ClassCodeDeletion.h"
#include "workspace/DialogParts.h"

TfrmDeleteClassCodes::TfrmDeleteClassCodes(QWidget* owner, TTessaronDatabase& database)
    : QDialog(owner), database_(database) {
  setObjectName(QStringLiteral("frmDeleteClassCodes"));
  setWindowTitle(QStringLiteral("Delete Class Clodes"));
  cmbBrokers = NamedCombo(this, "cmbBrokers");
  cmbStates = NamedCombo(this, "cmbStates");
  txtFileID = NamedEdit(this, "txtFileID");
  txtFileID->setText(QStringLiteral("1"));
  btnDelete = NamedButton(this, QStringLiteral("&Delete"), "btnDelete");
  btnCancel = NamedButton(this, QStringLiteral("&Close"), "btnCancel");
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Broker"), cmbBrokers);
  fields->addRow(QStringLiteral("State"), cmbStates);
  fields->addRow(QStringLiteral("File ID"), txtFileID);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(ButtonRow({btnDelete, btnCancel}));
  connect(btnDelete, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnDeleteClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  FillBrokerAndStateCombos(database_, *cmbBrokers, *cmbStates);
  BindIdEdits({fileIdEdit()});
}

// One description of the edit serves both the binding in the constructor and the reading in
// btnDeleteClick, so label and column cannot drift apart.
TTableIdEdit TfrmDeleteClassCodes::fileIdEdit() const {
  return {QStringLiteral("File ID"), txtFileID, {{database_.WCCLASS, QStringLiteral("File_ID")}}};
}

void TfrmDeleteClassCodes::btnDeleteClick() {
  const auto ids = ReadIds({fileIdEdit()});
  // Without a readable id nothing is asked or deleted; first() below relies on this return.
  if (!ids) return;
  const QString fileID = QString::number(ids->first());
  const QString question = QStringLiteral("Are you sure you want to delete the %1 class codes for %2 [File ID %3]?")
                               .arg(cmbBrokers->currentText(), cmbStates->currentText(), fileID);
  // No and Cancel both end here; only Yes goes on to the deletion.
  if (ConfirmYesNoCancel(question) != TQuestionAnswer::Yes) {
    ShowInformation(QStringLiteral("Operation Cancelled"));
    return;
  }
  const int count = DeleteClassCodes(*database_.WCCLASS, SelectedId(*cmbBrokers), SelectedId(*cmbStates), fileID);
  ShowInformation(ClassCodesDeletedMessage(count));
}
