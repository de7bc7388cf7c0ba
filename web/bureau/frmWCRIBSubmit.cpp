/*
 * Collects the login, tax and business entries for the pre-fill and lets the agent go on once they
 * pass the checks. ShowWCRIBSubmit puts its arguments into a TWCRIBSubmitEntries, which SetEntries
 * spreads over the fields and Entries gathers again. Continue passes such a copy to
 * CheckWCRIBSubmit; a failure puts the corrections back, shows the message and focuses the field,
 * while success closes the dialog as accepted. The caller's variables are written after that
 * acceptance.
 */
#include "web/bureau/frmWCRIBSubmit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/ModalRunner.h"
#include "foundation/MessageBoxes.h"
#include "foundation/NumberText.h"
#include "web/bureau/WCRIBFeedback.h"
#include "web/webmacro/WebSettings.h"

namespace {

// The parent owns the edit, so nothing here deletes it; the cue is grey text shown while the field
// is empty.
QLineEdit* NewEdit(QWidget* parent, const char* name, const char* cue) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setPlaceholderText(QString::fromLatin1(cue));
  return edit;
}

QComboBox* NewList(QWidget* parent, const char* name, const QStringList& items) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->addItems(items);
  return list;
}

// Both the combo box and ShowWCRIBSubmit use this list, so an index means the same reason in each.
// The empty item must stay first, because the checks take an index above 0 as a reason given.
const QStringList& TaxReasonItems() {
  static const QStringList items{QString(), QStringLiteral("Applied For"),
                                 QStringLiteral("Sole Proprieter with No Employees")};
  return items;
}

}  // namespace

TfrmWCRIBSubmit::TfrmWCRIBSubmit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmWCRIBSubmit"));
  setWindowTitle(QStringLiteral("MAWCRIB Application Prefill"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  auto* intro = new QLabel(QStringLiteral(
      "Please provide the below information to assist with the Prefill of the WCRIB Application.  Your quote will "
      "populate the Application and then you will be required to review and complete the Application in the WCRIB "
      "website"), this);
  intro->setWordWrap(true);
  layout->addWidget(intro);

  auto* credentials = new QGroupBox(QStringLiteral("WCRIB Credentials"), this);
  auto* credentialsForm = new QFormLayout(credentials);
  txtUserID_ = NewEdit(credentials, "txtUserID", "User ID");
  txtPassword_ = NewEdit(credentials, "txtPassword", "Password");
  txtPassword_->setEchoMode(QLineEdit::Password);
  credentialsForm->addRow(txtUserID_);
  credentialsForm->addRow(txtPassword_);
  layout->addWidget(credentials);

  auto* tax = new QGroupBox(QStringLiteral("Customer Tax Info"), this);
  auto* taxForm = new QFormLayout(tax);
  txtTaxID_ = NewEdit(tax, "txtTaxID", "No dashes");
  lstTaxReason_ = NewList(tax, "lstTaxReason", TaxReasonItems());
  taxForm->addRow(txtTaxID_);
  taxForm->addRow(new QLabel(QStringLiteral("If Client doesn't have ID, why not?"), tax));
  taxForm->addRow(lstTaxReason_);
  layout->addWidget(tax);

  auto* other = new QGroupBox(QStringLiteral("Other Information"), this);
  auto* otherForm = new QFormLayout(other);
  txtLocations_ = NewEdit(other, "txtLocations", "One or more");
  // The empty first item makes the agent choose: left as it is, its text is "" and the check for a
  // business type refuses it.
  lstBizType_ = NewList(other, "lstBizType",
                        {QString(), QStringLiteral("Individual or Sole Proprietorship"), QStringLiteral("Corporation"),
                         QStringLiteral("LLC"), QStringLiteral("Non-profit"), QStringLiteral("Partnership"),
                         QStringLiteral("Trust"), QStringLiteral("Other"), QStringLiteral("Association"),
                         QStringLiteral("Joint Venture"), QStringLiteral("LLP"), QStringLiteral("Municipality")});
  otherForm->addRow(QStringLiteral("# of Locations"), txtLocations_);
  otherForm->addRow(QStringLiteral("Business Type"), lstBizType_);
  layout->addWidget(other);

  Label12_ = new QLabel(QStringLiteral("<a href=\"feedback\">Send us your feedback on this integration</a>"), this);
  Label12_->setObjectName(QStringLiteral("Label12"));
  layout->addWidget(Label12_);
  connect(Label12_, &QLabel::linkActivated, this, [this] { GuardEvent([&] { Label12Click(); }); });

  auto* buttons = new QHBoxLayout;
  btnLookupQ_ = new QPushButton(QStringLiteral("Continue"), this);
  btnLookupQ_->setObjectName(QStringLiteral("btnLookupQ"));
  // Makes Enter in one of the edits press Continue, so it runs the same checks as a click.
  btnLookupQ_->setDefault(true);
  btnCancelQ_ = new QPushButton(QStringLiteral("Cancel"), this);
  btnCancelQ_->setObjectName(QStringLiteral("btnCancelQ"));
  buttons->addStretch();
  buttons->addWidget(btnLookupQ_);
  buttons->addWidget(btnCancelQ_);
  layout->addLayout(buttons);
  // Continue does not accept the dialog itself; btnLookupQClick does that once the checks pass.
  connect(btnLookupQ_, &QPushButton::clicked, this, [this] { GuardEvent([&] { btnLookupQClick(); }); });
  connect(btnCancelQ_, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmWCRIBSubmit::SetEntries(const TWCRIBSubmitEntries& entries) {
  txtUserID_->setText(entries.UserID);
  txtPassword_->setText(entries.Password);
  txtTaxID_->setText(entries.TaxID);
  lstTaxReason_->setCurrentIndex(entries.TaxReasonIndex);
  txtLocations_->setText(entries.Locations);
  // A text that is not in the list gives -1, which leaves the box without a selection. Entries
  // then reads "" and Continue asks for a business type.
  lstBizType_->setCurrentIndex(lstBizType_->findText(entries.BusinessType));
}

// The texts are taken as typed, without trimming, and the location count stays text so that the
// checks can judge it.
TWCRIBSubmitEntries TfrmWCRIBSubmit::Entries() const {
  TWCRIBSubmitEntries entries;
  entries.UserID = txtUserID_->text();
  entries.Password = txtPassword_->text();
  entries.TaxID = txtTaxID_->text();
  entries.TaxReasonIndex = lstTaxReason_->currentIndex();
  entries.Locations = txtLocations_->text();
  entries.BusinessType = lstBizType_->currentText();
  return entries;
}

QWidget* TfrmWCRIBSubmit::FieldWidget(TWCRIBField field) const {
  switch (field) {
    case TWCRIBField::UserID: return txtUserID_;
    case TWCRIBField::Password: return txtPassword_;
    case TWCRIBField::TaxID: return txtTaxID_;
    case TWCRIBField::TaxReason: return lstTaxReason_;
    case TWCRIBField::Locations: return txtLocations_;
    case TWCRIBField::BusinessType: return lstBizType_;
    case TWCRIBField::None: break;
  }
  return nullptr;
}

void TfrmWCRIBSubmit::btnLookupQClick() {
  TWCRIBSubmitEntries entries = Entries();
  // Works on the local copy, so a correction reaches the dialog through the two lines after the
  // success branch.
  const TWCRIBCheckResult result = CheckWCRIBSubmit(entries);
  if (result.Message.isEmpty()) {
    done(QDialog::Accepted);
    return;
  }
  // These two are the entries the checks may correct. They go back before the message box opens,
  // so the agent sees "1" for a count of "0" while reading why.
  lstTaxReason_->setCurrentIndex(entries.TaxReasonIndex);
  txtLocations_->setText(entries.Locations);
  ShowInformation(result.Message);
  // Each failure names a field other than None, so FieldWidget finds a widget here. A check added
  // later must name one too, or this would use a null pointer.
  FieldWidget(result.Focus)->setFocus();
}

void TfrmWCRIBSubmit::Label12Click() { SendWCRIBFeedback(ProgramWebSettings().SupportEmail); }

bool ShowWCRIBSubmit(QString& userID, QString& password, QString& taxID, QString& noTaxIDReason, int& locations,
                     QString& businessType) {
  TfrmWCRIBSubmit form;
  // The 0 is a placeholder for the reason index, set below. A count of 0 appears as "0" and is
  // refused on Continue.
  TWCRIBSubmitEntries entries{userID, password, taxID, 0, QString::number(locations), businessType};
  // The reason is one of the list's items; any other text leaves the empty one.
  const int reason = TaxReasonItems().indexOf(noTaxIDReason);
  entries.TaxReasonIndex = reason < 0 ? 0 : reason;
  form.SetEntries(entries);
  // Leaves before the first argument is written, which is what keeps the caller's values unchanged
  // on Cancel.
  if (kit::RunModal(form) != QDialog::Accepted) return false;
  entries = form.Entries();
  userID = entries.UserID;
  password = entries.Password;
  taxID = entries.TaxID;
  // Turns the index back into its text: "Applied For" came in as index 1 and goes out from index
  // 1. An index outside the list gives "".
  noTaxIDReason = TaxReasonItems().value(entries.TaxReasonIndex);
  // Relies on the checks having passed: they accept the dialog only with a count that converts and
  // is at least 1.
  locations = StrToInt(entries.Locations);
  businessType = entries.BusinessType;
  return true;
}
