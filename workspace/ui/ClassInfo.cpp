/*
 * Shows the rating facts of one class and, when editable, takes changes to them. The constructor
 * builds the edits and binds most of them to a field of the class table; SetValues fills them and
 * sets the mode, and GetValues reads them back. The default button runs the entry rules and then
 * the check for storable text, and accepts the dialog only when neither objects.
 */
#include "workspace/ui/ClassInfo.h"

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
// An edit, bound to the class table's field when it has one.
QLineEdit* addField(QWidget* form, QFormLayout* layout, const QString& name, const QString& label,
                    TCBTable* classTable = nullptr, const QString& field = QString()) {
  auto* edit = new QLineEdit(form);
  edit->setObjectName(name);
  // An empty field name leaves the edit unbound, as for txtConstruction, which gets its length
  // limit in the constructor instead.
  if (!field.isEmpty()) BindToStoredWidth(*edit, {{classTable, field}});
  layout->addRow(label, edit);
  return edit;
}
}  // namespace

TfrmClassInfo::TfrmClassInfo(QWidget* owner, TCBTable* classTable) : QDialog(owner) {
  setObjectName(QStringLiteral("frmClassInfo"));
  setWindowTitle(QStringLiteral("Classification Information"));
  auto* fields = new QFormLayout;
  const auto add = [&](const char* name, const char* label, const char* field) {
    return addField(this, fields, QLatin1String(name), QLatin1String(label), classTable, QLatin1String(field));
  };
  txtTitle = add("txtTitle", "Class Title:", "C_PHRASE");
  txtCode = add("txtCode", "Code:", "C_CODE");
  txtStateRate = add("txtStateRate", "State Rate:", "C_STATE");
  txtDeviatedRate = add("txtDeviatedRate", "Deviated Rate:", "C_RATE");
  txtLossConstant = add("txtLossConstant", "Loss Constant:", "C_LOSS_CON");
  txtHazardCode = add("txtHazardCode", "Hazard Code:", "C_TABLE_H");
  // "Yes" or "No", kept as one letter.
  txtConstruction = add("txtConstruction", "Construction:", "");
  txtConstruction->setMaxLength(3);
  txtMinPrem = add("txtMinPrem", "Min Premium:\n(for policy)", "C_MIN");
  txtMinPremClass = add("txtMinPremClass", "Min Prem (Class):", "C_MINPREM");
  txtMaxPremClass = add("txtMaxPremClass", "Max Prem (Class):", "C_MAXPREM");
  Button1 = FocusOnlyButton(this, QStringLiteral("&Close"), "Button1");
  Button1->setDefault(true);
  btnCancel = FocusOnlyButton(this, QStringLiteral("Cancel"), "btnCancel");
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addLayout(ButtonRow({Button1, btnCancel}));
  connect(Button1, &QPushButton::clicked, this, [this] { GuardEvent([this] { Button1Click(); }); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmClassInfo::SetValues(const TClassInfoValues& values, bool editable) {
  // Kept for Button1Click, where both the entry rules and the check for storable text depend on
  // it.
  editable_ = editable;
  txtTitle->setText(values.Phrase);
  // The title shows whole (a very long one from its start).
  constexpr int kWidestTitle = 800;
  // The smaller of the two widths counts: a title needing 500 pixels gets a minimum of 500, one
  // needing 1200 gets 800.
  txtTitle->setMinimumWidth(std::min(WidthForWholeText(*txtTitle), kWidestTitle));
  // setText leaves the cursor at the end, which would scroll a long title to its tail.
  txtTitle->setCursorPosition(0);
  txtCode->setText(values.Code);
  txtStateRate->setText(values.StateRate);
  txtDeviatedRate->setText(values.CarrierRate);
  txtLossConstant->setText(values.LossConstant);
  txtHazardCode->setText(values.TableH);
  txtConstruction->setText(values.ConstructionCredit);
  txtMinPrem->setText(values.MinimumPremium);
  // Goes through the line edits by type, so one added later follows the mode without being listed
  // here.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setReadOnly(!editable);
  btnCancel->setVisible(editable);
}

// Overwrites only the members named here; anything else the caller's values hold stays as it was.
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

void TfrmClassInfo::Button1Click() {
  TClassInfoValues values;
  GetValues(values);
  // The rules may fill in the carrier rate in values, so the edit is updated before the refusal is
  // looked at. With a state rate of 2.50 and an empty deviated rate, the window shows 2.50 in
  // both, even if another field is then refused.
  const auto refusal = ClassInfoRefusal(values, editable_);
  txtDeviatedRate->setText(values.CarrierRate);  // the state rate stands in for an empty one
  if (refusal) {
    ShowRefusal(*this, *refusal);
    return;
  }
  // Skipped for display, where the edits are read-only and hold nothing the user typed. A true
  // result keeps the window open.
  if (editable_ && GoBackToUnstorableText({{QStringLiteral("Class Title"), txtTitle},
                                           {QStringLiteral("Code"), txtCode},
                                           {QStringLiteral("State Rate"), txtStateRate},
                                           {QStringLiteral("Deviated Rate"), txtDeviatedRate},
                                           {QStringLiteral("Loss Constant"), txtLossConstant},
                                           {QStringLiteral("Hazard Code"), txtHazardCode},
                                           {QStringLiteral("Min Premium"), txtMinPrem},
                                           {QStringLiteral("Min Prem (Class)"), txtMinPremClass},
                                           {QStringLiteral("Max Prem (Class)"), txtMaxPremClass}},
                                          QStringLiteral("the class tables")))
    return;
  accept();
}
