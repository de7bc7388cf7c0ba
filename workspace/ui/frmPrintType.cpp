/*
 * Offers the print types and a checklist of documents that follows the chosen type. The setup is
 * moved in at construction, and the first show fills the rows and applies the worksheet's rules. A
 * later click on a print type applies that type's rules to the rows again. After Print the opener
 * reads the radio buttons and CheckedDocuments. The rows of the list stand in the order of
 * setup_.Documents, and the code relies on the shared index.
 */
#include "workspace/ui/frmPrintType.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/KitCheckListBox.h"
#include "workspace/DialogParts.h"

namespace {
QRadioButton* option(QWidget* parent, const QString& text, const char* name) {
  auto* button = new QRadioButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}
}  // namespace

TfrmPrintType::TfrmPrintType(QWidget* owner, TPrintTypeSetup setup) : QDialog(owner), setup_(std::move(setup)) {
  setObjectName(QStringLiteral("frmPrintType"));
  setWindowTitle(QStringLiteral("Printing Options"));
  grpType = new QGroupBox(QStringLiteral("Choose Print Type:"), this);
  optWorksheet = option(grpType, QStringLiteral("Quotation Worksheet"), "optWorksheet");
  optWorksheet->setChecked(true);
  optAcord = option(grpType, QStringLiteral("ACORD Form"), "optAcord");
  optFinance = option(grpType, QStringLiteral("Finance Agreement"), "optFinance");
  optFinance->setVisible(false);
  optPoolApp = option(grpType, QStringLiteral("MA Pool Application"), "optPoolApp");
  auto* options = new QVBoxLayout(grpType);
  for (QRadioButton* button : {optWorksheet, optAcord, optFinance, optPoolApp}) {
    options->addWidget(button);
    // clicked is sent for user clicks and not for setChecked, so the preset worksheet option sets
    // no row states; showEvent does that by calling VerifyOptions itself.
    connect(button, &QRadioButton::clicked, this, [this, button] { GuardEvent([&] { VerifyOptions(button); }); });
  }
  lstDocuments = new TKitCheckListBox(this);
  lstDocuments->setObjectName(QStringLiteral("lstDocuments"));
  Button1 = NamedButton(this, QStringLiteral("&Print"), "Button1");
  Button1->setDefault(true);
  Button2 = NamedButton(this, QStringLiteral("&Cancel"), "Button2");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grpType);
  layout->addWidget(lstDocuments);
  layout->addLayout(ButtonRow({Button1, Button2}));
  // Sized by its layouts: hidden options and an empty list take no room.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

// Filled before the base class handles the show, and only the first time, so showing the dialog
// again keeps the agent's ticks.
void TfrmPrintType::showEvent(QShowEvent* event) {
  if (!shown_) {
    shown_ = true;
    GuardEvent([this] {
      FillOptions();
      VerifyOptions(optWorksheet);
    });
  }
  QDialog::showEvent(event);
}

// Adds one row per document in order, without skipping any; a skipped row would shift the index
// that VerifyOptions and CheckedDocuments use.
void TfrmPrintType::FillOptions() {
  lstDocuments->ClearItems();
  for (const TDocument& document : setup_.Documents) lstDocuments->AddItem(document.Name);
  optPoolApp->setVisible(setup_.PoolApp);
  if (setup_.PoolApp) optPoolApp->setText(setup_.PoolName + QStringLiteral(" Pool Application"));
  optFinance->setVisible(setup_.HasFinance);
  lstDocuments->setVisible(!setup_.Documents.isEmpty());
}

// Only the ACORD option is told apart here; the other three give the rows the same treatment. Each
// call overwrites the ticks, including those the agent made by hand.
void TfrmPrintType::VerifyOptions(QRadioButton* sender) {
  const bool acord = sender == optAcord;
  // Bounded by both the documents and the rows, so nothing is read past the shorter of the two
  // when the list is not filled yet.
  for (int i = 0; i < setup_.Documents.size() && i < lstDocuments->count(); ++i) {
    const TDocumentRowState state = ::VerifyOptions(setup_.Documents[i].ReqOption, acord, setup_.HasConstructionCredit);
    lstDocuments->SetChecked(i, state.Checked);
    lstDocuments->SetItemEnabled(i, state.Enabled);
  }
}

// Returns copies in the setup's order, or an empty list when nothing is ticked.
QList<TDocument> TfrmPrintType::CheckedDocuments() const {
  QList<TDocument> checked;
  for (int i = 0; i < setup_.Documents.size() && i < lstDocuments->count(); ++i)
    if (lstDocuments->GetChecked(i)) checked << setup_.Documents[i];
  return checked;
}
