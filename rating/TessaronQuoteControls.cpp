// The quote's side of the rating inputs: loading and binding the controls by name and
// reading their values.
#include "foundation/DateTime.h"
#include "rating/ControlInterface.h"
#include "rating/InputControl.h"
#include "rating/ModelInputControl.h"
#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"

// The control set is made on first request and owned by the quote. Methods that read controls_
// directly must allow for null, which means no one has asked for it yet.
TControlInterface* TTessaronQuote::GetControlInterface() {
  if (!controls_) controls_ = std::make_unique<TControlInterface>();
  return controls_.get();
}

// Binding has to follow loading, because the bound pointers refer to controls found in the loaded
// set. The rate set used is remembered in inputsRateSet_ beside them.
void TTessaronQuote::LoadInputs(IInputControlOwner* owner) {
  inputOwner_ = owner;
  const int rateSet = GetRateSet();
  inputsRateSet_ = rateSet;
  GetControlInterface()->LoadControls(*context_.Database->WCINPUTS, *context_.Database->INP_DATA, owner, false, rateSet,
                                      1, rateSet, stateID_);
  BindControls();
}

// Carries values over from another control set, matching by DataField and not by name or position.
// Inactive or unnumbered source inputs are passed over, the first input here with the number takes
// the value, and inputs without a match keep what they have.
void TTessaronQuote::RestoreControlValues(const TControlInterface& loaded) {
  if (!controls_) return;
  for (const auto& source : loaded.Specs) {
    if (!source->Active || source->DataField <= 0) continue;
    const TStoredValue value = TControlInterface::GetStoredValue(*source);
    for (const auto& spec : controls_->Specs)
      if (spec->DataField == source->DataField) {
        TControlInterface::SetStoredValue(*spec, value.Text, value.Number);
        break;
      }
  }
}

void TTessaronQuote::LoadInputs() { LoadInputs(&WindowlessControlOwner()); }

// Only active inputs with a positive DataField are kept, as the number is the key by which
// RestoreInputValues finds them again. Without controls the map is empty.
std::map<qint32, TStoredValue> TTessaronQuote::StoredInputValues() const {
  std::map<qint32, TStoredValue> values;
  if (!controls_) return values;
  // Saved in the set's order, each over the last: of two inputs saved under one number,
  // the later one's value is the one kept.
  for (const auto& spec : controls_->Specs)
    if (spec->Active && spec->DataField > 0) values[spec->DataField] = TControlInterface::GetStoredValue(*spec);
  return values;
}

// A value whose number no input carries is dropped silently, so a map taken under another rate set
// can still be applied.
void TTessaronQuote::RestoreInputValues(const std::map<qint32, TStoredValue>& values) {
  if (!controls_) return;
  for (const auto& [field, value] : values)
    for (const auto& spec : controls_->Specs)
      if (spec->DataField == field) {
        TControlInterface::SetStoredValue(*spec, value.Text, value.Number);
        break;
      }
}

// Every pointer is assigned on each call, to null when the set has no control of that name, so
// none is left pointing into an earlier set. This is why the helpers below accept a null control.
void TTessaronQuote::BindControls() {
  for (auto [name, ref] : std::initializer_list<std::pair<const char*, TInputControl**>>{
           {"lstMerit", &lstMerit_},
           {"lstPartTwo", &lstPartTwo_},
           {"lstBenefits", &lstBenefits_},
           {"lstMedical", &lstMedical_},
           {"lstPremiumDiscount", &lstPremiumDiscount_},
           {"txtExpMod", &txtExpMod_},
           {"txtARAP", &txtARAP_},
           {"txtScheduleMod", &txtScheduleMod_},
           {"txtConstCredit", &txtConstCredit_},
           {"txtFees", &txtFees_},
           {"txtTerrorism", &txtTerrorism_},
           {"txtTerrorismDom", &txtTerrorismDom_}})
    *ref = ControlByName(QLatin1String(name));
}

TInputControl* TTessaronQuote::ControlByName(const QString& name) const {
  return controls_ ? controls_->FindControlByName(name) : nullptr;
}

// The caller supplies the value that a missing control should count as.
double TTessaronQuote::EditValue(const TInputControl* edit, double neutral) { return edit ? edit->Value() : neutral; }

qint32 TTessaronQuote::ListFactor(const TInputControl* list, double amount) {
  if (!list || !list->SelectedItemData()) return 0;
  // The amount loses its decimals here, toward zero: 1234.9 is applied as 1234.
  return TControlInterface::ApplyListFactor(list, qint32(amount));
}

bool TTessaronQuote::HasListSelection(const TInputControl* list) { return list && list->ItemIndex() >= 0; }

// A missing list, or one with nothing selected, counts as default; only a selected entry not
// marked as default gives false.
bool TTessaronQuote::IsDefaultSelection(const TInputControl* list) {
  if (!list) return true;
  const TComboItemData* item = list->SelectedItemData();
  return !item || item->IsDefault;
}

void TTessaronQuote::SetEditText(TInputControl& edit, const QString& text) { edit.SetText(text); }

// Currency fields take the number itself; other fields get text with two decimals, so 1.5 is
// entered as "1.50".
void TTessaronQuote::SetEditValue(TInputControl& edit, double value) {
  if (edit.IsCurrency())
    edit.SetValue(value);
  else
    edit.SetText(QString::number(value, 'f', 2));
}

void TTessaronQuote::SetControlEnabled(TInputControl& control, bool enabled) { control.SetEnabled(enabled); }

QString TTessaronQuote::ControlText(const TInputControl* control) { return control ? control->Text() : QString(); }

// Looks up the factor for the amount on the quote's effective date. An amount that no tier holds
// gives 0 and a warning naming the control, amount and date, so a 0 alone does not tell a missed
// tier from a missing control.
double TTessaronQuote::GetItemFactor(const TInputControl* control, double amount) {
  if (!control || !controls_) return 0;
  bool missed = false;
  const double factor = controls_->GetItemFactor(control, amount, effectiveDate_, &missed);
  if (missed)
    Warnings.Add(TierMissedWarning, controls_->GetSpecIndex(control), 0,
                 QStringLiteral("No tier of ") + control->Name() + QStringLiteral(" holds ") +
                     QString::number(amount, 'f', 0) + QStringLiteral(" on ") + DateToStr(effectiveDate_),
                 control, this);
  return missed ? 0 : factor;
}

qint32 TTessaronQuote::ApplyItemFactor(const TInputControl* control, qint32 amount) {
  if (!control || !controls_) return 0;
  bool missed = false;
  const qint32 result = controls_->ApplyItemFactor(control, amount, effectiveDate_, &missed);
  if (missed) {
    // The factor returned is ignored; the lookup is repeated because the warning is added only in
    // GetItemFactor.
    GetItemFactor(control, amount);  // records the warning
    return 0;
  }
  return result;
}
