/*
 * Lets the user enter a customer and the quote's own description and address, or pick a stored
 * customer instead. While chkSame is checked, signals copy four customer fields into the quote's;
 * typing in one of those quote fields unchecks it. Done validates the texts and accepts, but
 * writes nothing to the tables: the entered values stay in the public edits. Selecting a customer
 * opens the tree dialog, tells the opener through reloadCustomer_, then loads that customer's
 * details into the edits.
 */
#include "workspace/ui/frmCustInfo.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/DateEdit.h"
#include "foundation/EventGuard.h"
#include "foundation/MessageBoxes.h"
#include "rating/CustInfo.h"
#include "rating/TessaronCustDBO.h"
#include "workspace/CustInfoChecks.h"
#include "workspace/StoredTextCheck.h"
#include "workspace/DialogParts.h"
#include "workspace/ModalDialog.h"
#include "workspace/ui/frmLoadCust.h"

namespace {
QLineEdit* custEdit(QWidget* parent, const char* name) { return NamedEdit(parent, name); }
// 13 counts the ten digits and the three punctuation characters of a complete number.
QLineEdit* custPhone(QWidget* parent, const char* name) {
  return MaskedEdit(parent, name, QStringLiteral("!\\(999\\)000-0000;1;_"), 13);
}

// The new layout has no parent yet; the form layout it is added to takes ownership, so each result
// must be put into a form.
QHBoxLayout* row(std::initializer_list<QWidget*> widgets) {
  auto* layout = new QHBoxLayout;
  for (QWidget* w : widgets) layout->addWidget(w);
  return layout;
}
}  // namespace

// The store is kept by reference and must outlive the dialog. reloadCustomer may be empty.
TfrmCustInfo::TfrmCustInfo(QWidget* owner, TTessaronCustDBO& store, std::function<void(qint32)> reloadCustomer)
    : QDialog(owner), store_(store), reloadCustomer_(std::move(reloadCustomer)) {
  setObjectName(QStringLiteral("frmCustInfo"));
  setWindowTitle(QStringLiteral("Customer/Quote Information"));

  auto* general = new QGroupBox(QStringLiteral("General Customer Information:"), this);
  txtCompany = custEdit(general, "txtCompany");
  txtFirst = custEdit(general, "txtFirst");
  txtLast = custEdit(general, "txtLast");
  txtStreet = custEdit(general, "txtStreet");
  txtCity = custEdit(general, "txtCity");
  txtState = custEdit(general, "txtState");
  txtZip = custEdit(general, "txtZip");
  txtWork = custPhone(general, "txtWork");
  txtHome = custPhone(general, "txtHome");
  txtFax = custPhone(general, "txtFax");
  btnSelectCustomer = NamedButton(general, QStringLiteral("&Select a Current Customer"), "btnSelectCustomer");
  auto* generalForm = new QFormLayout(general);
  generalForm->addRow(QStringLiteral("Company:"), txtCompany);
  generalForm->addRow(QStringLiteral("Contact:"), row({txtFirst, txtLast}));
  generalForm->addRow(QStringLiteral("Address:"), txtStreet);
  generalForm->addRow(QString(), row({txtCity, txtState, txtZip}));
  generalForm->addRow(QStringLiteral("Work:"), txtWork);
  generalForm->addRow(QStringLiteral("Home:"), txtHome);
  generalForm->addRow(QStringLiteral("Fax:"), txtFax);
  generalForm->addRow(QString(), btnSelectCustomer);

  chkSame = new QCheckBox(QStringLiteral("Quote Information is Same as Customer"), this);
  chkSame->setObjectName(QStringLiteral("chkSame"));

  auto* specific = new QGroupBox(QStringLiteral("Quote Specific Information:"), this);
  specific->setObjectName(QStringLiteral("grpLOB"));
  txtLOBDescription = custEdit(specific, "txtLOBDescription");
  txtLOBStreet = custEdit(specific, "txtLOBStreet");
  txtLOBCity = custEdit(specific, "txtLOBCity");
  txtLOBState = custEdit(specific, "txtLOBState");
  // The quote's state is shown but cannot be typed, and the copying below leaves it out, so a
  // different customer state does not change it.
  txtLOBState->setEnabled(false);
  txtLOBState->setReadOnly(true);
  txtLOBZip = custEdit(specific, "txtLOBZip");
  txtEffective = new TDateEdit(specific);
  txtEffective->setObjectName(QStringLiteral("txtEffective"));
  // Both policy dates are for display: they are disabled here and nothing in this dialog enables
  // them.
  txtEffective->setEnabled(false);
  txtExpiration = new TDateEdit(specific);
  txtExpiration->setObjectName(QStringLiteral("txtExpiration"));
  txtExpiration->setEnabled(false);
  auto* specificForm = new QFormLayout(specific);
  specificForm->addRow(QStringLiteral("Description / Location:"), txtLOBDescription);
  specificForm->addRow(QStringLiteral("Address:"), txtLOBStreet);
  specificForm->addRow(QString(), row({txtLOBCity, txtLOBState, txtLOBZip}));
  auto* to = new QLabel(QStringLiteral("to"), specific);
  specificForm->addRow(QStringLiteral("Policy Dates:"), row({txtEffective, to, txtExpiration}));

  btnDone = NamedButton(this, QStringLiteral("&Done"), "btnDone");
  btnDone->setDefault(true);
  btnCancel = NamedButton(this, QStringLiteral("&Cancel"), "btnCancel");

  // Each edit takes what its field of the customer tables holds.
  const std::pair<QLineEdit*, TStoredColumn> columns[] = {
      {txtCompany, {store_.CUSTGNRL, QStringLiteral("Company")}},
      {txtFirst, {store_.CUSTGNRL, QStringLiteral("First")}},
      {txtLast, {store_.CUSTGNRL, QStringLiteral("Last")}},
      {txtStreet, {store_.CUSTGNRL, QStringLiteral("Street")}},
      {txtCity, {store_.CUSTGNRL, QStringLiteral("City")}},
      {txtState, {store_.CUSTGNRL, QStringLiteral("State")}},
      {txtZip, {store_.CUSTGNRL, QStringLiteral("Zip")}},
      {txtLOBDescription, {store_.CUST_LOB, QStringLiteral("Descript")}},
      {txtLOBStreet, {store_.CUST_LOB, QStringLiteral("Street")}},
      {txtLOBCity, {store_.CUST_LOB, QStringLiteral("City")}},
      {txtLOBState, {store_.CUST_LOB, QStringLiteral("State")}},
      {txtLOBZip, {store_.CUST_LOB, QStringLiteral("Zip")}}};
  // The three phone edits are not in the table above; they have their mask instead.
  for (const auto& [edit, column] : columns) BindToStoredWidth(*edit, {column});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(general);
  layout->addWidget(chkSame);
  layout->addWidget(specific);
  layout->addLayout(ButtonRow({btnDone, btnCancel}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The copy follows every change of the customer's four fields while the box is checked.
  const std::pair<QLineEdit*, QLineEdit*> copies[] = {
      {txtCompany, txtLOBDescription}, {txtStreet, txtLOBStreet}, {txtCity, txtLOBCity}, {txtZip, txtLOBZip}};
  // The target pointer is captured by value because the array and the loop's bindings are gone by
  // the time a signal arrives. With the box checked, typing "Main St" in the customer's street
  // puts the same text in the quote's street at each keystroke. textChanged also reports setText,
  // so values filled in by code are copied too.
  for (const auto& [from, into] : copies) {
    connect(from, &QLineEdit::textChanged, this, [this, into = into](const QString& text) {
      if (chkSame->isChecked()) into->setText(text);
    });
    // Only the user's own typing in a quote field unchecks the box, never the copies above.
    connect(into, &QLineEdit::textEdited, this, [this] { chkSame->setChecked(false); });
  }
  // toggled fires for setChecked as well as for clicks, so checking the box from code also copies
  // at once. Unchecking leaves the copied texts in place as a starting point for editing.
  connect(chkSame, &QCheckBox::toggled, this, [this](bool checked) {
    if (checked) copyCustomerFields();
  });
  // Unchecked by the user's click (not by typing in a quote field): on to the description.
  connect(chkSame, &QCheckBox::clicked, this, [this](bool checked) {
    if (!checked) txtLOBDescription->setFocus();
  });
  connect(btnDone, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnDoneClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnSelectCustomer, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnSelectCustomerClick(); }); });
}

// These are the same four pairs as in the constructor's copies table; a pair added to one must be
// added to the other, or checking the box and typing afterwards would give different results.
void TfrmCustInfo::copyCustomerFields() {
  txtLOBDescription->setText(txtCompany->text());
  txtLOBStreet->setText(txtStreet->text());
  txtLOBCity->setText(txtCity->text());
  txtLOBZip->setText(txtZip->text());
}

// Checks run in two stages: first the required content, then whether the tables can hold the
// characters. An empty message means the first stage passed.
void TfrmCustInfo::btnDoneClick() {
  const TCustInfoFault fault = CheckCustInfo({txtCompany->text(), txtFirst->text(), txtLast->text(), txtStreet->text(),
                                              txtCity->text(), txtState->text(), txtZip->text(), txtWork->text(),
                                              txtLOBDescription->text(), chkSame->isChecked(), RequireDetails});
  if (fault.Message.isEmpty()) {
    // Done can be pressed again after the user was sent back, so texts kept in an earlier attempt
    // must not remain in the list.
    KeptTexts.clear();
    // True means the user returns to a field and the dialog stays open. The quote's labels differ
    // from the customer's so that two addresses can be told apart. The quote's state is left out,
    // as it cannot be typed here.
    if (GoBackToUnstorableText({{QStringLiteral("Company"), txtCompany},
                                {QStringLiteral("Contact first name"), txtFirst},
                                {QStringLiteral("Contact last name"), txtLast},
                                {QStringLiteral("Address"), txtStreet},
                                {QStringLiteral("City"), txtCity},
                                {QStringLiteral("State"), txtState},
                                {QStringLiteral("Zip"), txtZip},
                                {QStringLiteral("Description / Location"), txtLOBDescription},
                                {QStringLiteral("Quote address"), txtLOBStreet},
                                {QStringLiteral("Quote city"), txtLOBCity},
                                {QStringLiteral("Quote zip"), txtLOBZip}},
                               QStringLiteral("the customer tables"), &KeptTexts))
      return;
    accept();
    return;
  }
  ShowInformation(fault.Message);
  // The field is looked up by object name, so the names given in the constructor must match those
  // CheckCustInfo returns. If none matches, the message is still shown but the focus does not
  // move.
  if (auto* field = findChild<QWidget*>(fault.Field)) field->setFocus();
}

// Leaving the tree without accepting changes nothing here. After a choice the order matters:
// uncheck the box, tell the opener, then load the details.
void TfrmCustInfo::btnSelectCustomerClick() {
  TfrmLoadCust tree(this, store_, true);
  tree.IsQuoteOpen = IsQuoteOpen;
  if (ShowModal(tree) != QDialog::Accepted) return;
  const qint32 custNum = tree.SelectedCustomer();
  // The setText calls below emit textChanged, so with the box still checked the chosen customer's
  // company, street, city and zip would overwrite the quote's own description and address.
  chkSame->setChecked(false);
  // Calling an empty std::function throws, hence the test.
  if (reloadCustomer_) reloadCustomer_(custNum);
  // The chosen customer's details replace the typed ones.
  TCustInfo customer;
  // The number is set first because it tells LoadCustomer which record to read into the object.
  customer.SetID(custNum);
  store_.LoadCustomer(customer);
  txtCompany->setText(customer.Company());
  txtFirst->setText(customer.FirstName());
  txtLast->setText(customer.LastName());
  txtStreet->setText(customer.Street());
  txtCity->setText(customer.City());
  txtState->setText(customer.State());
  txtZip->setText(customer.Zip());
  txtWork->setText(customer.WorkPhone());
  // The customer's plain Phone() is the home number here; the work number has its own accessor.
  txtHome->setText(customer.Phone());
  txtFax->setText(customer.Fax());
}
