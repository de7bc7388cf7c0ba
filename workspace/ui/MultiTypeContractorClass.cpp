/*
 * Takes up to four payroll amounts and an employee count for one contractor class, and shows their
 * running total. The caller fills the window with SetValues, shows it, and reads the result with
 * GetValues after an accepted close. A change in a payroll field recalculates the total through
 * txtPayroll1Change, while btnCloseClick checks the entries and accepts only when
 * ContractorRefusal finds nothing against them.
 */
#include "workspace/ui/MultiTypeContractorClass.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CurrencyEdit.h"
#include "foundation/EventGuard.h"
#include "foundation/Rounding.h"
#include "workspace/ClassEntryRules.h"
#include "workspace/DialogParts.h"

TfrmMultiTypeContractorClass::TfrmMultiTypeContractorClass(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmMultiTypeContractorClass"));
  setWindowTitle(QStringLiteral("Contractors Class"));
  lblClassName = new QLabel(this);
  lblClassName->setObjectName(QStringLiteral("lblClassName"));
  lblClassName->setWordWrap(true);
  auto* group = new QGroupBox(QStringLiteral("Commercial Payroll Amounts:"), this);
  auto* grid = new QGridLayout(group);
  for (int i = 0; i < EntryCount; ++i) {
    // The fourth type stands apart from the three commercial ones.
    QWidget* parent = i < 3 ? static_cast<QWidget*>(group) : this;
    lblType[i] = new QLabel(QString::number(i + 1), parent);
    lblType[i]->setObjectName(QStringLiteral("lblType%1").arg(i + 1));
    txtPayroll[i] = PayrollEdit(parent, QStringLiteral("txtPayroll%1").arg(i + 1));
    // One handler serves all four fields, since it adds up every field again instead of tracking
    // which one changed.
    txtPayroll[i]->OnChange = [this] { txtPayroll1Change(); };
    if (i < 3) {
      grid->addWidget(lblType[i], i, 0);
      grid->addWidget(txtPayroll[i], i, 1);
    }
  }
  txtTotal = PayrollEdit(this, QStringLiteral("txtTotal"));
  // The total shows the sum as it is; Close refuses one beyond the largest payroll.
  txtTotal->SetMinValue(0);
  txtTotal->SetMaxValue(0);
  txtTotal->SetCheckOnExit(false);
  txtTotal->setReadOnly(true);
  txtTotal->setFocusPolicy(Qt::NoFocus);
  txtEmployees = MaskedEdit(this, "txtEmployees", QStringLiteral("#####;1; "), 5);
  btnClose = FocusOnlyButton(this, QStringLiteral("&Close"), "btnClose");
  btnCancel = FocusOnlyButton(this, QStringLiteral("C&ancel"), "btnCancel");

  auto* rest = new QGridLayout;
  rest->addWidget(lblType[3], 0, 0);
  rest->addWidget(txtPayroll[3], 0, 1);
  rest->addWidget(new QLabel(QStringLiteral("Total Payroll"), this), 1, 0);
  rest->addWidget(txtTotal, 1, 1);
  rest->addWidget(new QLabel(QStringLiteral("Employees"), this), 2, 0);
  rest->addWidget(txtEmployees, 2, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblClassName);
  layout->addWidget(group);
  layout->addLayout(rest);
  layout->addLayout(ButtonRow({btnClose, btnCancel}));
  AddEnterAsTab(*this);
  connect(btnClose, &QPushButton::clicked, this, [this] { GuardEvent([this] { btnCloseClick(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmMultiTypeContractorClass::SetValues(const TContractorEntryValues& values) {
  lblClassName->setText(values.Caption);
  for (int i = 0; i < EntryCount; ++i) {
    if (i < values.EntryNames.size()) {
      // A long name breaks onto a second line where its separator stands.
      QString caption = values.EntryNames[i];
      // The separators may be fewer than the names; a missing or empty one leaves the caption on
      // one line.
      const QString separator = i < values.EntrySeparators.size() ? values.EntrySeparators[i] : QString();
      const int at = separator.isEmpty() ? -1 : int(caption.indexOf(separator));
      // The break goes in front of the separator, which stays in the text: "Carpentry -
      // Residential" with " - " has it at 9 and becomes "Carpentry" over " - Residential". A
      // separator at position 0 is passed over, as it would leave an empty first line.
      if (at > 0) caption.insert(at, QLatin1Char('\n'));
      lblType[i]->setText(caption);
    }
    // A payroll the list does not hold is set to 0, so an amount from an earlier call cannot
    // linger.
    txtPayroll[i]->SetValue(i < values.EntryPayrolls.size() ? values.EntryPayrolls[i] : 0);
  }
  txtEmployees->setText(values.EmployeesText);
}

void TfrmMultiTypeContractorClass::GetValues(TContractorEntryValues& values) const {
  values.TotalPayroll = txtTotal->Value();
  // Cleared first, so that a values object used again ends with exactly four payrolls.
  values.EntryPayrolls.clear();
  for (int i = 0; i < EntryCount; ++i) values.EntryPayrolls << txtPayroll[i]->Value();
  values.EmployeesText = txtEmployees->text().trimmed();
}

void TfrmMultiTypeContractorClass::txtPayroll1Change() {
  QList<double> payrolls;
  for (int i = 0; i < EntryCount; ++i) payrolls << txtPayroll[i]->Value();
  txtTotal->SetValue(ContractorTotal(payrolls));
}

// Passes the payrolls as typed along with their sum, so the rules can judge the text and not just
// the number read from it. A refusal leaves the window open with its entries untouched.
void TfrmMultiTypeContractorClass::btnCloseClick() {
  QStringList payrolls;
  QList<double> values;
  for (int i = 0; i < EntryCount; ++i) {
    payrolls << txtPayroll[i]->Text();
    values << txtPayroll[i]->Value();
  }
  if (const auto refusal = ContractorRefusal(payrolls, ContractorTotal(values), txtEmployees->text())) {
    ShowRefusal(*this, *refusal);
    return;
  }
  accept();
}
