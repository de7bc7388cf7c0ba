/*
 * Holds the controls of a quote's inputs and stands between them and the rating. Load fills the
 * set for the quote's rate set and state and then binds the roles; Free drops both. Values can be
 * carried across a reload by data field number, with StoredValues taken before it and
 * RestoreValues called after it. The item factor methods turn a control and an amount into a
 * result, 0 when there is no control. Every refused value goes through one reset, which shows the
 * message, puts a value back and recalculates the quote.
 */
#include "rating/QuoteInputs.h"

#include <QtMath>

#include "foundation/DateTime.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Rounding.h"
#include "rating/InputControl.h"
#include "rating/ModelInputControl.h"
#include "rating/QuoteError.h"
#include "rating/QuoteWindow.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"

TControlInterface* TQuoteInputs::GetControlInterface() {
  if (!controls_) controls_ = std::make_unique<TControlInterface>();
  return controls_.get();
}

void TQuoteInputs::Load(IInputControlOwner* owner) {
  owner_ = owner;
  const int rateSet = quote_.GetRateSet();
  rateSet_ = rateSet;
  GetControlInterface()->LoadControls(*quote_.Context().Database->WCINPUTS, *quote_.Context().Database->INP_DATA, owner,
                                      false, rateSet, 1, rateSet, quote_.StateID());
  // The roles are looked up by name in the loaded set, so binding has to follow the load.
  Bind();
}

void TQuoteInputs::Load() { Load(&WindowlessControlOwner()); }

void TQuoteInputs::Free() {
  // The roles and the keys of the remembered texts point to controls of the set, so they go before
  // the set does. The owner and the rate set stay, so they still tell what the last Load used.
  bound_ = {};
  enteredText_.clear();
  controls_.reset();
}

void TQuoteInputs::RestoreControlValues(const TControlInterface& loaded) {
  if (!controls_) return;
  for (const auto& source : loaded.Specs) {
    if (!source->Active || source->DataField <= 0) continue;
    const TStoredValue value = TControlInterface::GetStoredValue(*source);
    for (const auto& spec : controls_->Specs)
      if (spec->DataField == source->DataField) {
        // Two loaded specs under one number both write to the same first match here, so the later
        // one's value stands, the same outcome as in StoredValues.
        TControlInterface::SetStoredValue(*spec, value.Text, value.Number);
        break;
      }
  }
}

std::map<qint32, TStoredValue> TQuoteInputs::StoredValues() const {
  std::map<qint32, TStoredValue> values;
  if (!controls_) return values;
  // Saved in the set's order, each over the last: of two inputs saved under one number,
  // the later one's value is the one kept.
  for (const auto& spec : controls_->Specs)
    if (spec->Active && spec->DataField > 0) values[spec->DataField] = TControlInterface::GetStoredValue(*spec);
  return values;
}

void TQuoteInputs::RestoreValues(const std::map<qint32, TStoredValue>& values) {
  if (!controls_) return;
  // A saved number that this set does not have is passed over without a message, as can happen
  // when the values come from another rate set.
  for (const auto& [field, value] : values)
    for (const auto& spec : controls_->Specs)
      if (spec->DataField == field) {
        TControlInterface::SetStoredValue(*spec, value.Text, value.Number);
        break;
      }
}

void TQuoteInputs::Bind() {
  // Each pair couples a control name with the address of its role. All roles are written, so
  // binding again leaves none pointing into an earlier set; a new role needs both its member in
  // TBound and a row here.
  for (auto [name, ref] : std::initializer_list<std::pair<const char*, TInputControl**>>{
           {"lstMerit", &bound_.lstMerit},
           {"lstPartTwo", &bound_.lstPartTwo},
           {"lstBenefits", &bound_.lstBenefits},
           {"lstMedical", &bound_.lstMedical},
           {"lstPremiumDiscount", &bound_.lstPremiumDiscount},
           {"txtExpMod", &bound_.txtExpMod},
           {"txtARAP", &bound_.txtARAP},
           {"txtScheduleMod", &bound_.txtScheduleMod},
           {"txtConstCredit", &bound_.txtConstCredit},
           {"txtFees", &bound_.txtFees},
           {"txtTerrorism", &bound_.txtTerrorism},
           {"txtTerrorismDom", &bound_.txtTerrorismDom}})
    *ref = ControlByName(QLatin1String(name));
}

TInputControl* TQuoteInputs::ControlByName(const QString& name) const {
  return controls_ ? controls_->FindControlByName(name) : nullptr;
}

double TQuoteInputs::GetItemFactor(const TInputControl* control, double amount) {
  if (!control || !controls_) return 0;
  bool missed = false;
  const double factor = controls_->GetItemFactor(control, amount, quote_.EffectiveDate(), &missed);
  // The warning names the control, the amount without decimals and the date. The factor is then 0
  // whatever the lookup returned, so a missed tier adds nothing.
  if (missed)
    quote_.Warnings().Add(TTessaronQuote::TierMissedWarning, controls_->GetSpecIndex(control), 0,
                        QStringLiteral("No tier of ") + control->Name() + QStringLiteral(" holds ") +
                            QString::number(amount, 'f', 0) + QStringLiteral(" on ") + DateToStr(quote_.EffectiveDate()),
                        control, &quote_);
  return missed ? 0 : factor;
}

qint32 TQuoteInputs::ApplyItemFactor(const TInputControl* control, qint32 amount) {
  if (!control || !controls_) return 0;
  bool missed = false;
  const qint32 result = controls_->ApplyItemFactor(control, amount, quote_.EffectiveDate(), &missed);
  if (missed) {
    GetItemFactor(control, amount);  // records the warning
    return 0;
  }
  return result;
}

// The three-letter prefix is swapped for "lbl": txtARAP looks for lblARAP. Colons and percent
// signs are taken off the end one at a time, so a caption "Credit %:" becomes "Credit %" and then
// "Credit".
QString TQuoteInputs::Label(const TInputControl& edit) const {
  const QString name = edit.Name();
  const TInputControl* label = name.size() > 3 ? ControlByName(QStringLiteral("lbl") + name.mid(3)) : nullptr;
  QString text = label ? label->Caption().trimmed() : QString();
  while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('%'))) text = text.chopped(1).trimmed();
  return text.isEmpty() ? name : text;
}

qint32 TQuoteInputs::FactorAmount(const TInputControl* edit, qint32 amount, bool percentMode, double neutral) const {
  try {
    // A rounding failure is turned into EQuoteError here because only this level knows the input's
    // label and value, which the message needs.
    return TControlInterface::ApplyFactor(edit, amount, percentMode, neutral);
  } catch (const ERoundingError&) {
    throw EQuoteError(Label(*edit) + QStringLiteral(" of ") + QString::number(edit->Value(), 'g', 12) +
                      QStringLiteral(" gives an amount too large to rate"));
  }
}

bool TQuoteInputs::CheckExperienceMod() {
  TInputControl* edit = bound_.txtExpMod;
  if (!edit) return true;
  const double value = EditValue(edit, 1);
  const TTessaronPlanProfile& plan = quote_.PlanProfile();
  QString message;
  // The range is open below and closed above: with bounds of 0.50 and 2.00, a value of 2.00 passes
  // and 0.50 is refused.
  if (value > plan.Max_Ex_Mod)
    message = QStringLiteral("Experience Mod must be less than ") + QString::number(plan.Max_Ex_Mod, 'f', 4);
  if (value <= plan.Min_Ex_Mod)
    message = QStringLiteral("Experience Mod must be greater than ") + QString::number(plan.Min_Ex_Mod, 'f', 4);
  if (!message.isEmpty()) {
    // The field goes back to 1.00 here, not to the text it held on entry as in the percent and
    // factor checks.
    Reset(*edit, message, QStringLiteral(" 1.00"), true);
    return false;
  }
  quote_.Recalculate();
  return true;
}

void TQuoteInputs::CheckValueAtMostOne(TInputControl& edit) {
  if (EditValue(&edit, 0) > 1)
    Reset(edit, QStringLiteral("Value cannot be greater than 1.00"), 1.0, false);
  else
    quote_.Recalculate();
}

void TQuoteInputs::Reset(TInputControl& edit, const QString& message, const QString& text, bool takeFocus) {
  reset(edit, message, [&text](TInputControl& e) { SetEditText(e, text); }, takeFocus);
}

void TQuoteInputs::Reset(TInputControl& edit, const QString& message, double value, bool takeFocus) {
  reset(edit, message, [value](TInputControl& e) { SetEditValue(e, value); }, takeFocus);
}

void TQuoteInputs::reset(TInputControl& edit, const QString& message,
                         const std::function<void(TInputControl&)>& putBack, bool takeFocus) {
  ShowInformation(message);
  putBack(edit);
  // Without a window only the focus is left out; the message, the value put back and the
  // recalculation still take place.
  if (takeFocus && quote_.Context().Window) quote_.Context().Window->FocusControl(edit);
  // The amounts the window, the worksheet and the forms show are those of the inputs as
  // they now stand, never those of the value just refused.
  quote_.Recalculate();
}

bool TQuoteInputs::CheckAsLeft(TInputControl& edit) {
  if (!edit.IsEdit() || !edit.OnExit) return false;
  const QString before = edit.Text();
  edit.OnExit();
  // Text is compared, not value, so a handler that merely turns "1" into "1.00" also gives true.
  return edit.Text() != before;
}

// Entering a field again replaces its remembered text, so Refuse goes back to the latest entry.
// The key is the control's address, which a control of a later set could reuse; that is why Free
// empties the map.
void TQuoteInputs::RememberEnteredText(const TInputControl& edit) { enteredText_[&edit] = edit.Text(); }

void TQuoteInputs::Refuse(TInputControl& edit, const QString& message) {
  // A neutral 0 when it was never entered.
  const auto found = enteredText_.find(&edit);
  Reset(edit, message, found == enteredText_.end() ? QStringLiteral("0") : found->second, true);
}

bool TQuoteInputs::CheckPercentAtMost100(TInputControl& edit) {
  // Both ends pass, so 100 and -100 are accepted and 100.5 is refused. On a pass neither this
  // check nor CheckFactorNotNegative recalculates, unlike the two checks above; a caller that
  // needs new amounts must do so itself.
  if (qAbs(EditValue(&edit, 0)) <= 100) return true;
  Refuse(edit, Label(edit) + QStringLiteral(" must be between 0 and 100 percent"));
  return false;
}

bool TQuoteInputs::CheckFactorNotNegative(TInputControl& edit) {
  if (EditValue(&edit, 0) >= 0) return true;
  Refuse(edit, Label(edit) + QStringLiteral(" cannot be negative (0 means none)"));
  return false;
}

double TQuoteInputs::EditValue(const TInputControl* edit, double neutral) { return edit ? edit->Value() : neutral; }

qint32 TQuoteInputs::ListFactor(const TInputControl* list, double amount) {
  if (!list || !list->SelectedItemData()) return 0;
  // The fraction is cut off, not rounded: 1500.9 is looked up as 1500.
  return TControlInterface::ApplyListFactor(list, qint32(amount));
}

bool TQuoteInputs::HasListSelection(const TInputControl* list) { return list && list->ItemIndex() >= 0; }

bool TQuoteInputs::IsDefaultSelection(const TInputControl* list) {
  if (!list) return true;
  const TComboItemData* item = list->SelectedItemData();
  return !item || item->IsDefault;
}

void TQuoteInputs::SetEditText(TInputControl& edit, const QString& text) { edit.SetText(text); }

// A currency edit takes the number itself; any other edit takes text with two decimals, so 1 is
// shown as "1.00".
void TQuoteInputs::SetEditValue(TInputControl& edit, double value) {
  if (edit.IsCurrency())
    edit.SetValue(value);
  else
    edit.SetText(QString::number(value, 'f', 2));
}

void TQuoteInputs::SetControlEnabled(TInputControl& control, bool enabled) { control.SetEnabled(enabled); }

QString TQuoteInputs::ControlText(const TInputControl* control) { return control ? control->Text() : QString(); }
