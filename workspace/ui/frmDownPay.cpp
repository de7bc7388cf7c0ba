/*
 * Shows the split of a premium into down payment and balance while the agent changes the
 * percentage. The constructor loads the percent and premium, and each later change of the spin
 * edit runs Recalculate, which refreshes percent_ and both amounts from the control. Done and
 * Cancel merely end the dialog, so its opener reads Percent() after Done. The default percent
 * travels separately: the dialog remembers it and leaves storing it to the opener.
 */
#include "workspace/ui/frmDownPay.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/EventGuard.h"
#include "controls/KitSpinEdit.h"
#include "foundation/MoneyFormat.h"
#include "foundation/Rounding.h"
#include "workspace/DialogParts.h"
#include "workspace/DownPayment.h"

namespace {
// Read-only and without focus, so Tab passes over the amounts; N/A stands until a real amount is
// set.
QLineEdit* amount(QWidget* parent, const char* name) {
  auto* e = new QLineEdit(QStringLiteral("N/A"), parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  return e;
}
}  // namespace

TfrmDownPay::TfrmDownPay(QWidget* owner, qint32 totalPremium, int percent)
    : QDialog(owner), percent_(percent), totalPremium_(totalPremium) {
  setObjectName(QStringLiteral("frmDownPay"));
  setWindowTitle(QStringLiteral("Down Payment"));
  txtTotalPremium = amount(this, "txtTotalPremium");
  txtDownPay = amount(this, "txtDownPay");
  txtBalance = amount(this, "txtBalance");
  txtDownPercent = new TKitSpinEdit(this);
  txtDownPercent->setObjectName(QStringLiteral("txtDownPercent"));
  txtDownPercent->SetDecimal(0);
  txtDownPercent->SetMaxValue(100);
  btnDone = NamedButton(this, QStringLiteral("&Done"), "btnDone");
  btnDone->setDefault(true);
  btnCancel = NamedButton(this, QStringLiteral("&Cancel"), "btnCancel");
  Button1 = NamedButton(this, QStringLiteral("Set as default"), "Button1");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Total Premium:"), txtTotalPremium);
  form->addRow(QStringLiteral("Percentage"), txtDownPercent);
  form->addRow(QStringLiteral("Down Pay:"), txtDownPay);
  form->addRow(QStringLiteral("Balance Due:"), txtBalance);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(ButtonRow({btnDone, btnCancel}, Button1));

  connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Kept in memory whichever way the dialog is closed, so a default set before Cancel can still be
  // read from DefaultPercent().
  connect(Button1, &QPushButton::clicked, this,
          [this] { GuardEvent([this] { defaultPercent_ = RoundHalfAway(txtDownPercent->Value()); }); });

  // The start values go in before OnChange is assigned, so filling the edit does not run that
  // handler; the explicit Recalculate fills the amounts instead.
  txtDownPercent->SetValue(percent);
  txtTotalPremium->setText(FormatDollars(totalPremium));
  Recalculate();
  // The spin edit lets a typed third digit through: above 100 goes back to 100.
  txtDownPercent->OnChange = [this] {
    if (txtDownPercent->Value() > 100) txtDownPercent->SetValue(100);
    Recalculate();
  };
}

// Works from the control rather than from percent_, so the percent handed back is the one the
// shown amounts were computed with, rounded to a whole number and clamped.
void TfrmDownPay::Recalculate() {
  percent_ = ClampDownPercent(RoundHalfAway(txtDownPercent->Value()));
  const TDownPayment amounts = DownPaymentOf(totalPremium_, percent_);
  txtDownPay->setText(FormatDollars(amounts.Down));
  txtBalance->setText(FormatDollars(amounts.Balance));
}
