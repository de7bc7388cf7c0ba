/*
 * Builds the class information dialog and moves values between its edits and a value record.
 * SetValues fills the fields and fixes the mode, which Close relies on later. Close collects the
 * texts, runs the shared checks and accepts if nothing objects; GetValues then hands the texts
 * back to the caller. Values stay plain text throughout, so whether they read as numbers is
 * decided by the checks, not here.
 */
#include "workspace/ClassInfo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/TextFit.h"
#include "foundation/EventGuard.h"
#include "workspace/ClassEntryRules.h"
#include "workspace/DialogParts.h"
#include "workspace/StoredTextCheck.h"

namespace {
// The object name must match the field names used in the refusals, since a refusal names its edit
// by that text. A maxLength of 0 leaves Qt's own limit in place.
QLineEdit* addField(QWidget* form, QFormLayout* layout, const QString& name, const QString& label, int maxLength = 0) {
  auto* edit = new QLineEdit(form);
  edit->setObjectName(name);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  layout->addRow(label, edit);
  return edit;
}
}  // namespace

TfrmClassInfo::TfrmClassInfo(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmClassInfo"));
  setWindowTitle(QStringLiteral("Classification Information"));
  auto* fields = new QFormLayout;
  txtTitle = addField(this, fields, QStringLiteral("txtTitle"), QStringLiteral("Class Title:"));
  txtCode = addField(this, fields, QStringLiteral("txtCode"), QStringLiteral("Code:"), 4);
  txtStateRate = addField(this, fields, QStringLiteral("txtStateRate"), QStringLiteral("State Rate:"));
  txtDeviatedRate = addField(this, fields, QStringLiteral("txtDeviatedRate"), QStringLiteral("Deviated Rate:"));
  txtLossConstant = addField(this, fields, QStringLiteral("txtLossConstant"), QStringLiteral("Loss Constant:"));
  txtHazardCode = addField(this, fields, QStringLiteral("txtHazardCode"), QStringLiteral("Hazard Code:"), 4);
  txtConstruction = addField(this, fields, QStringLiteral("txtConstruction"), QStringLiteral("Construction:"), 3);
  txtMinPrem = addField(this, fields, QStringLiteral("txtMinPrem"), QStringLiteral("Min Premium:\n(for policy)"));
  txtMinPremClass = addField(this, fields, QStringLiteral("txtMinPremClass"), QStringLiteral("Min Prem (Class):"));
  txtMaxPremClass = addField(this, fields, QStringLiteral("txtMaxPremClass"), QStringLiteral("Max Prem (Class):"));
  Button1 = FocusOnlyButton(this, QStringLiteral("&Close"), "Button1");
  // Makes Enter in an edit act as Close, with its checks.
  Button1->setDefault(true);
  btnCancel = FocusOnlyButton(this, QStringLiteral("Cancel"), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(ButtonRow({Button1, btnCancel}));
  connect(Button1, &QPushButton::clicked, this, [this] { GuardEvent([this] { Button1Click(); }); });
  // Cancel goes straight to reject, so no check runs and the texts are not looked at.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmClassInfo::SetValues(const TClassInfoValues& values, bool editable) {
  editable_ = editable;
  txtTitle->setText(values.Phrase);
  // The title shows whole (a very long one from its start).
  constexpr int kWidestTitle = 800;
  // The width is measured after the text is set, and capped at 800 pixels so that a long title
  // cannot stretch the dialog without limit.
  txtTitle->setMinimumWidth(std::min(WidthForWholeText(*txtTitle), kWidestTitle));
  // setText leaves the cursor at the end, which would scroll a long title to its last part.
  txtTitle->setCursorPosition(0);
  txtCode->setText(values.Code);
  txtStateRate->setText(values.StateRate);
  txtDeviatedRate->setText(values.CarrierRate);
  txtLossConstant->setText(values.LossConstant);
  txtHazardCode->setText(values.TableH);
  txtConstruction->setText(values.ConstructionCredit);
  txtMinPrem->setText(values.MinimumPremium);
  // Finds the edits through the dialog's children, so a field added in the constructor follows the
  // mode without a change here.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setReadOnly(!editable);
  // Without editing there is nothing to cancel, and Close then accepts without refusing.
  btnCancel->setVisible(editable);
}

void TfrmClassInfo::GetValues(TClassInfoValues& values) const {
  values.Phrase = txtTitle->text();
  values.Code = txtCode->text();
  values.StateRate = txtStateRate->text();
  values.CarrierRate = txtDeviatedRate->text();
  values.LossConstant = txtLossConstant->text();
  values.TableH = txtHazardCode->text();
  values.ConstructionCredit = txtConstruction->text();
  values.MinimumPremium = txtMinPrem->text();
}

// Works on a fresh copy of the field texts, because the check may change the deviated rate in it.
void TfrmClassInfo::Button1Click() {
  TClassInfoValues values;
  GetValues(values);
  const auto refusal = ClassInfoRefusal(values, editable_);
  // Written back before the refusal is handled, so the agent sees the rate even when another field
  // is refused, and a later GetValues returns it.
  txtDeviatedRate->setText(values.CarrierRate);  // the state rate stands in for an empty one
  if (refusal) {
    ShowRefusal(*this, *refusal);
    return;
  }
  // The title is tested last, and just when it could have been edited; a true answer keeps the
  // dialog open.
  if (editable_ && GoBackToUnstorableText({{QStringLiteral("Class Title"), txtTitle}}, QStringLiteral("the class tables")))
    return;
  accept();
}
