/*
 * Shows the financing form over the caller's down payment and surcharge, and writes both back only
 * when the form is accepted.
 */
#include "workspace/ui/FinanceDialog.h"

#include <QLabel>

#include "controls/CurrencyEdit.h"
#include "workspace/ModalDialog.h"
#include "workspace/ui/frmFinance.h"

bool TFinanceDialog::Run(const QString& downLabel, double& down, double& charge) {
  TfrmFinance form(owner_);
  form.Setup(charge, down);
  form.lblDown->setText(downLabel);
  if (ShowModal(form) != QDialog::Accepted) return false;
  // Comes before the reads below, so both results match the final entries.
  form.Recalculate();
  down = form.txtCash->Value();
  charge = form.txtSurcharge->Value();
  return true;
}
