/*
 * Collects a broker, a state, a destination folder and a setup file name and hands them to
 * Distribute as one request. The constructor may preselect broker and state; the setup name is
 * worked out from that choice and again whenever the state changes. The button handler has the
 * destination checked first, and only then disables the window and starts the work.
 */
#include "workspace/maintenance/frmDistribute.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/DirectoryEdit.h"
#include "foundation/EventGuard.h"
#include "foundation/Interaction.h"
#include "foundation/MessageBoxes.h"
#include "rating/TessaronDatabase.h"
#include "workspace/maintenance/BrokerStateCombos.h"
#include "workspace/DialogParts.h"
#include "workspace/maintenance/InstallationBuilder.h"

TfrmDistribute::TfrmDistribute(QWidget* owner, qint32 stateID, qint32 brokerID, TTessaronDatabase& database,
                               TDistributionFolders folders, std::function<void(const QString&)> deleteCustomerTables)
    : QDialog(owner),
      database_(database),
      folders_(std::move(folders)),
      deleteCustomerTables_(std::move(deleteCustomerTables)) {
  setObjectName(QStringLiteral("frmDistribute"));
  setWindowTitle(QStringLiteral("Prepare Setup File"));
  cmbBrokers = NamedCombo(this, "cmbBrokers");
  cmbStates = NamedCombo(this, "cmbStates");
  txtDestination = new TDirectoryEdit(this);
  txtDestination->setObjectName(QStringLiteral("txtDestination"));
  // The distribution makes its folder: the chooser may name a new one, or make it there.
  txtDestination->SetDialogOptions(SelectDirOpt(TSelectDirOpt::sdAllowCreate));
  txtSetupName = NamedEdit(this, "txtSetupName");
  txtSetupName->setText(QStringLiteral("setup.exe"));
  btnDistribute = NamedButton(this, QStringLiteral("&Distribute"), "btnDistribute");
  btnCancel = NamedButton(this, QStringLiteral("&Close"), "btnCancel");
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Broker"), cmbBrokers);
  fields->addRow(QStringLiteral("State"), cmbStates);
  fields->addRow(QStringLiteral("Location"), txtDestination);
  fields->addRow(QStringLiteral("Setup Name"), txtSetupName);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(ButtonRow({btnDistribute, btnCancel}));

  FillBrokerAndStateCombos(database_, *cmbBrokers, *cmbStates);
  // A negative broker leaves both combos as they were filled, and the state is then ignored too:
  // with broker -1 and state 5 neither SelectId runs.
  if (brokerID >= 0) {
    SelectId(*cmbBrokers, brokerID);
    SelectId(*cmbStates, stateID);
  }
  // Called after the selection and before the state combo is connected, so the name is worked out
  // once for the opening choice.
  SetSetupName();
  connect(cmbStates, &QComboBox::currentIndexChanged, this, [this] { GuardEvent([this] { SetSetupName(); }); });
  connect(btnDistribute, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnDistributeClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The present text goes in along with the two ids and is replaced by the result.
void TfrmDistribute::SetSetupName() {
  txtSetupName->setText(DistributionSetupName(SelectedId(*cmbBrokers), SelectedId(*cmbStates), txtSetupName->text()));
}

void TfrmDistribute::btnDistributeClick() {
  // An empty string means the destination is accepted. Otherwise the text is shown and the focus
  // goes back to the folder field, with the window still enabled.
  const QString refusal = DistributionRefusal(txtDestination->text(), folders_);
  if (!refusal.isEmpty()) {
    ShowInformation(refusal);
    txtDestination->setFocus();
    return;
  }
  TDistributionRequest request;
  request.BrokerID = SelectedId(*cmbBrokers);
  request.StateID = SelectedId(*cmbStates);
  request.StateName = cmbStates->currentText();
  request.Destination = txtDestination->text().trimmed();
  request.SetupName = txtSetupName->text();
  // Nothing here may be clicked again while the builder runs.
  setEnabled(false);
  // The destructor enables the window on each way out, an exception from Distribute included. As
  // it is declared before the hourglass, the cursor scope ends first.
  struct TEnableAgain {
    QWidget* window;
    ~TEnableAgain() { window->setEnabled(true); }
  } enableAgain{this};
  const TCursorScope hourglass(TScreenCursor::crHourGlass);
  Distribute(database_, request, TInstallationBuilder::FromSettings(), folders_.ProgramFolder, deleteCustomerTables_);
}
