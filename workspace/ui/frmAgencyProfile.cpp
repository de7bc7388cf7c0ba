/*
 * Shows the agency's details in a fixed-size dialog and writes them back on Close. The constructor
 * builds the edits and buttons without any data; showEvent fills the edits from the storage
 * object, and btnCloseClick checks the texts, hands them back trimmed and saves. Cancel rejects
 * the dialog without touching the storage. With noProfile_ set, the edits are disabled and a note
 * explains that nothing can be changed.
 */
#include "workspace/ui/frmAgencyProfile.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/MaskedText.h"
#include "foundation/EventGuard.h"
#include "foundation/AgencyInformationStorage.h"
#include "workspace/DialogParts.h"
#include "workspace/StoredTextCheck.h"

namespace {
QLineEdit* edit(QWidget* parent, const char* name) { return NamedEdit(parent, name); }
// 13 is the length of a complete number with its punctuation, as in (999)000-0000: ten digits, two
// brackets and a hyphen.
QLineEdit* phone(QWidget* parent, const char* name) {
  return MaskedEdit(parent, name, QStringLiteral("!\\(999\\)000-0000;1; "), 13);
}
}  // namespace

TfrmAgencyProfile::TfrmAgencyProfile(QWidget* owner, TAgencyInformationStorage& profile, bool noProfile)
    : QDialog(owner), profile_(profile), noProfile_(noProfile) {
  setObjectName(QStringLiteral("frmAgencyProfile"));
  setWindowTitle(QStringLiteral("Agency Profile"));
  pnlInfo = new QWidget(this);
  pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
  txtCompany = edit(pnlInfo, "txtCompany");
  txtAttn = edit(pnlInfo, "txtAttn");
  txtStreet = edit(pnlInfo, "txtStreet");
  txtCity = edit(pnlInfo, "txtCity");
  txtState = edit(pnlInfo, "txtState");
  // textEdited comes from the user's editing and not from setText, so the call below does not run
  // this again, and a state loaded from storage keeps its case. setText moves the cursor to the
  // end, so its place is put back; without that, a letter typed in the middle would make the
  // cursor jump.
  connect(txtState, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text != text.toUpper()) {
      const int at = txtState->cursorPosition();
      txtState->setText(text.toUpper());
      txtState->setCursorPosition(at);
    }
  });
  txtZip = edit(pnlInfo, "txtZip");
  txtPhone = phone(pnlInfo, "txtPhone");
  txtFax = phone(pnlInfo, "txtFax");
  txtEMail = edit(pnlInfo, "txtEMail");
  txtProducerID = edit(pnlInfo, "txtProducerID");
  auto* form = new QFormLayout(pnlInfo);
  form->addRow(QStringLiteral("Agency:"), txtCompany);
  form->addRow(QStringLiteral("Attn:"), txtAttn);
  form->addRow(QStringLiteral("Address:"), txtStreet);
  auto* cityRow = new QHBoxLayout;
  cityRow->addWidget(txtCity);
  cityRow->addWidget(txtState);
  cityRow->addWidget(txtZip);
  form->addRow(QString(), cityRow);
  form->addRow(QStringLiteral("Phone:"), txtPhone);
  form->addRow(QStringLiteral("Fax:"), txtFax);
  form->addRow(QStringLiteral("EMail:"), txtEMail);
  form->addRow(QStringLiteral("Fed Tax ID:"), txtProducerID);
  lblNoEdit = new QLabel(QStringLiteral("**This information cannot be modified"), this);
  lblNoEdit->setObjectName(QStringLiteral("lblNoEdit"));
  lblNoEdit->setVisible(false);
  btnClose = NamedButton(this, QStringLiteral("&Close"), "btnClose");
  btnClose->setDefault(true);
  btnCancel = NamedButton(this, QStringLiteral("C&ancel"), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pnlInfo);
  layout->addLayout(ButtonRow({btnClose, btnCancel}, lblNoEdit));
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(btnClose, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnCloseClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Filling happens here and not in the constructor, so the edits are empty until the dialog is
// shown and then hold what the storage returns at that moment.
void TfrmAgencyProfile::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  txtCompany->setText(profile_.GetName().trimmed());
  txtAttn->setText(profile_.GetAttn().trimmed());
  txtStreet->setText(profile_.GetStreet().trimmed());
  txtCity->setText(profile_.GetCity().trimmed());
  txtState->setText(profile_.GetState().trimmed());
  txtZip->setText(profile_.GetZip().trimmed());
  txtPhone->setText(profile_.GetPhone().trimmed());
  txtFax->setText(profile_.GetFax().trimmed());
  txtEMail->setText(profile_.GetEMail().trimmed());
  txtProducerID->setText(profile_.GetProducerID().trimmed());
  // Disabling the panel disables the edits inside it. The buttons are children of the dialog
  // itself, so they go on working.
  if (noProfile_) {
    lblNoEdit->setVisible(true);
    pnlInfo->setEnabled(false);
  }
}

void TfrmAgencyProfile::btnCloseClick() {
  // True sends the user back to the fields: the dialog stays open and the storage is unchanged.
  // The check is skipped when the edits are disabled, as the user could not correct them.
  if (!noProfile_ &&
      GoBackToUnstorableText({{QStringLiteral("Agency"), txtCompany}, {QStringLiteral("Attn"), txtAttn},
                              {QStringLiteral("Address"), txtStreet}, {QStringLiteral("City"), txtCity},
                              {QStringLiteral("State"), txtState}, {QStringLiteral("Zip"), txtZip},
                              {QStringLiteral("EMail"), txtEMail}, {QStringLiteral("Fed Tax ID"), txtProducerID}},
                             QStringLiteral("the agency profile")))
    return;
  profile_.SetName(txtCompany->text().trimmed());
  profile_.SetAttn(txtAttn->text().trimmed());
  profile_.SetStreet(txtStreet->text().trimmed());
  profile_.SetCity(txtCity->text().trimmed());
  profile_.SetState(txtState->text().trimmed());
  profile_.SetZip(txtZip->text().trimmed());
  // QLineEdit::text() drops the blanks of an input mask, so the two phone numbers are read through
  // MaskedText instead.
  profile_.SetPhone(MaskedText(*txtPhone).trimmed());
  profile_.SetFax(MaskedText(*txtFax).trimmed());
  profile_.SetEMail(txtEMail->text().trimmed());
  profile_.SetProducerID(txtProducerID->text().trimmed());
  // Save comes after all the setters and before accept, so if it throws, the dialog is not
  // accepted.
  profile_.Save();
  accept();
}
