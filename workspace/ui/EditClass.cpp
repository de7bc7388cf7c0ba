/*
 * Edits one class's payroll and employees together with the "If Any" box. The box and the fields
 * act on each other: ticking it writes zeros into both, and a later edit of either unticks it.
 * writingZeros_ keeps the first from setting off the second. The opener calls SetValues before
 * showing and GetValues after acceptance; the entries are checked on Close, while Cancel leaves
 * without a check.
 */
#include "workspace/ui/EditClass.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CurrencyEdit.h"
#include "foundation/EventGuard.h"
#include "controls/FlagScope.h"
#include "workspace/ClassEntryRules.h"
#include "workspace/DialogParts.h"

TfrmEditClass::TfrmEditClass(QWidget* owner, bool forbidsIfAny) : QDialog(owner), forbidsIfAny_(forbidsIfAny) {
  setObjectName(QStringLiteral("frmEditClass"));
  setWindowTitle(QStringLiteral("Edit Classification"));
  auto* group = new QGroupBox(QStringLiteral("Class Name and Information:"), this);
  lblClassName = new QLabel(group);
  lblClassName->setObjectName(QStringLiteral("lblClassName"));
  lblClassName->setWordWrap(true);
  txtPayroll = PayrollEdit(group, QStringLiteral("txtPayroll"));
  txtEmployees = MaskedEdit(group, "txtEmployees", QStringLiteral("#####;1; "), 5);
  chkIfAny = new QCheckBox(QStringLiteral("If Any"), group);
  chkIfAny->setObjectName(QStringLiteral("chkIfAny"));
  lblMessage = new QLabel(this);
  lblMessage->setObjectName(QStringLiteral("lblMessage"));
  btnClose = FocusOnlyButton(this, QStringLiteral("&Close"), "btnClose");
  btnCancel = FocusOnlyButton(this, QStringLiteral("C&ancel"), "btnCancel");

  auto* fields = new QFormLayout;
  fields->addRow(lblClassName);
  fields->addRow(QStringLiteral("Payroll:"), txtPayroll);
  fields->addRow(QStringLiteral("Employees:"), txtEmployees);
  fields->addRow(chkIfAny);
  group->setLayout(fields);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(lblMessage);
  layout->addLayout(ButtonRow({btnClose, btnCancel}));
  AddEnterAsTab(*this);

  // Checking the box writes its zeros, which must not uncheck it.
  chkIfAny->setChecked(!forbidsIfAny_);
  chkIfAny->setEnabled(!forbidsIfAny_);
  chkIfAny->setVisible(!forbidsIfAny_);
  // clicked comes from the user and not from setChecked, so the code can set the box without
  // writing zeros into the fields.
  connect(chkIfAny, &QCheckBox::clicked, this, [this] { GuardEvent([this] { chkIfAnyClick(); }); });
  txtPayroll->OnChange = [this] { editChange(); };
  connect(txtEmployees, &QLineEdit::textChanged, this, [this] { GuardEvent([this] { editChange(); }); });
  connect(btnClose, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnCloseClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEditClass::SetValues(const TClassEntryValues& values) {
  lblClassName->setText(values.Caption);
  txtPayroll->SetValue(values.Payroll);
  txtEmployees->setText(values.EmployeesText);
  // Has to come last: setText above fires textChanged, and editChange would clear the box again.
  // Where "If Any" is allowed, payroll 0 ticks it and 1000 leaves it clear.
  chkIfAny->setChecked(!forbidsIfAny_ && values.Payroll == 0);
}

void TfrmEditClass::GetValues(TClassEntryValues& values) const {
  values.Payroll = txtPayroll->Value();
  values.EmployeesText = txtEmployees->text().trimmed();
  values.IfAny = chkIfAny->isChecked();
}

void TfrmEditClass::showEvent(QShowEvent* e) {
  // Set at show time, because the public MinimumPayroll can still change after construction.
  lblMessage->setText(MinimumPayrollNotice(MinimumPayroll));
  QDialog::showEvent(e);
}

void TfrmEditClass::chkIfAnyClick() {
  // Unticking keeps the fields as they are; only ticking writes zeros.
  if (!chkIfAny->isChecked()) return;
  // Covers both writes; without it the first changed field would untick the box the user has just
  // ticked.
  FlagScope zeros(writingZeros_);
  txtPayroll->SetText(QStringLiteral("0"));
  txtEmployees->setText(QStringLiteral("0"));
}

void TfrmEditClass::editChange() {
  if (!writingZeros_) chkIfAny->setChecked(false);
}

void TfrmEditClass::btnCloseClick() {
  const auto refusal =
      EditClassRefusal(txtPayroll->Text(), txtEmployees->text(), chkIfAny->isChecked(), forbidsIfAny_, MinimumPayroll);
  // A refusal keeps the dialog open, so GetValues is reached only with entries that passed the
  // rules.
  if (refusal) {
    ShowRefusal(*this, *refusal);
    return;
  }
  accept();
}
