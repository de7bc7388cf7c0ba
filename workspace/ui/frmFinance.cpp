/*
 * Lets the agent raise a down payment above its minimum and see the cash required. Setup must run
 * before the dialog is shown, because it supplies the surcharge and the minimum. After that,
 * leaving an edit runs Recalculate, which reads the values, corrects a down payment that is too
 * low and writes the total cash.
 */
#include "workspace/ui/frmFinance.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/CurrencyEdit.h"
#include "foundation/EventGuard.h"
#include "foundation/Rounding.h"
#include "workspace/DialogParts.h"
#include "workspace/DownPayment.h"

namespace {
TCurrencyEdit* money(QWidget* parent, const char* name) {
  auto* e = new TCurrencyEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}
}  // namespace

TfrmFinance::TfrmFinance(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmFinance"));
  setWindowTitle(QStringLiteral("Financing Options"));
  txtSurcharge = money(this, "txtSurcharge");
  txtDown = money(this, "txtDown");
  txtCash = money(this, "txtCash");
  txtCash->setReadOnly(true);
  txtCash->setFocusPolicy(Qt::NoFocus);
  txtCash->setStyleSheet(QStringLiteral("background: silver;"));
  lblDown = new QLabel(QStringLiteral("Down Payment"), this);
  lblDown->setObjectName(QStringLiteral("lblDown"));
  btnDone = NamedButton(this, QStringLiteral("&Done"), "btnDone");
  btnDone->setDefault(true);
  btnCancel = NamedButton(this, QStringLiteral("&Cancel"), "btnCancel");
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Section 2119 Charge   (NY Only)"), txtSurcharge);
  form->addRow(lblDown, txtDown);
  form->addRow(QStringLiteral("Total Cash Required:"), txtCash);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(ButtonRow({btnDone, btnCancel}));
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Runs when an edit is finished rather than at each keystroke, so a half-typed down payment is
  // not raised to the minimum under the agent's hands.
  for (TCurrencyEdit* edit : {txtSurcharge, txtDown, txtCash})
    connect(edit, &QLineEdit::editingFinished, this, [this] { GuardEvent([this] { Recalculate(); }); });
}

// The minimum is also the starting down payment. Recalculate comes last because it needs both
// values and the minimum in place.
void TfrmFinance::Setup(double surcharge, double minimumDown) {
  txtDown->SetMinValue(minimumDown);
  txtDown->SetValue(RoundToDecimals(minimumDown, 2));
  txtSurcharge->SetValue(RoundToDecimals(surcharge, 2));
  Recalculate();
}

// The minimum is read back from txtDown, where Setup left it, so the dialog keeps no copy of its
// own.
void TfrmFinance::Recalculate() {
  const TFinanceAmounts amounts = FinanceAmountsOf(txtDown->Value(), txtSurcharge->Value(), txtDown->MinValue());
  // Written only when it was raised: 200 typed against a minimum of 250 turns into 250, while 300
  // stays as the agent typed it.
  if (amounts.Raised) txtDown->SetValue(RoundToDecimals(amounts.Down, 2));
  txtCash->SetValue(RoundToDecimals(amounts.Cash, 2));
}
