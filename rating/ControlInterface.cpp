/*
 * Builds a set of rating inputs from two rate-book tables, moves values between the controls and
 * the stored quote, and turns what the controls hold into amounts. LoadControls fills Specs from
 * the rows of one set, has the owner make the controls and loads the combo boxes; the lookup,
 * value and factor methods then work on that list or on a control from it. Specs owns its entries,
 * so a spec pointer from a lookup ends with Clear, RemoveControl or the next LoadControls.
 * CopyControls reads a set through a temporary TControlInterface before it writes the copy.
 */
#include "rating/ControlInterface.h"

#include <QSet>
#include <cmath>
#include <utility>

#include "foundation/CBTable.h"
#include "foundation/MessageBoxes.h"
#include "foundation/Rounding.h"
#include "foundation/StringUtils.h"
#include "platform/CodePage.h"
#include "rating/RateBookError.h"
#include "rating/RateTableRows.h"
#include "rating/SeekKey.h"

namespace {

// Each Seek must build its key in the column order of its tag: ID, ID2, Form_ID for the inputs;
// ID, form, control, year, item number for single list items; ID, Year for all list items of a
// set.
const QString kInputsTag = QStringLiteral("ID_INDEX");
const QString kItemsTag = QStringLiteral("ID_FRM_CTL");
const QString kItemsYearTag = QStringLiteral("ID_YEAR");

// The columns of a row read in full (all but Active).
void ReadSpecRow(TCBTable& inputs, TControlSpec& spec) {
  spec.Caption = TrimTrailingBlanks(inputs.GetString(QStringLiteral("Caption")));
  spec.Name = TrimTrailingBlanks(inputs.GetString(QStringLiteral("Name")));
  spec.ControlType = quint8(inputs.GetInteger(QStringLiteral("Type")));
  spec.Left = inputs.GetInteger(QStringLiteral("Left"));
  spec.Top = inputs.GetInteger(QStringLiteral("Top"));
  spec.Height = inputs.GetInteger(QStringLiteral("Height"));
  spec.Width = inputs.GetInteger(QStringLiteral("Width"));
  spec.TabOrder = inputs.GetInteger(QStringLiteral("Tab_Order"));
  spec.MaxLength = inputs.GetInteger(QStringLiteral("Max_Length"));
  spec.Mask = TrimTrailingBlanks(inputs.GetString(QStringLiteral("Mask")));
  spec.Decimals = inputs.GetInteger(QStringLiteral("Decimals"));
  spec.Enabled = inputs.GetBoolean(QStringLiteral("Enabled"));
  spec.Visible = inputs.GetBoolean(QStringLiteral("Visible"));
  spec.ReadOnly = inputs.GetBoolean(QStringLiteral("Read_Only"));
  spec.Checked = inputs.GetBoolean(QStringLiteral("Checked"));
  spec.Value = inputs.GetDouble(QStringLiteral("Value"));
  spec.DataField = inputs.GetInteger(QStringLiteral("Data_Field"));
  // (Its keys: never blank.)
  spec.Index = inputs.ReadWhole(QStringLiteral("Index"), false);
  spec.FormID = inputs.ReadWhole(QStringLiteral("Form_ID"), false);
}

// Tells whether the cursor still stands on a row of the set. The scans seek the first row and stop
// at the first one refused here, which works because the index keeps a set's rows together. A
// negative formId accepts the rows of every form.
bool RowOfSet(TCBTable& inputs, qint32 id, qint32 id2, qint32 formId) {
  if (inputs.ReadWhole(QStringLiteral("ID"), false) != id) return false;
  if (inputs.ReadWhole(QStringLiteral("ID2"), false) != id2) return false;
  return formId < 0 || inputs.ReadWhole(QStringLiteral("Form_ID"), false) == formId;
}

QString SetName(qint32 id, qint32 id2) { return QStringLiteral("ID %1, ID 2 %2").arg(id).arg(id2); }

// Whether the set (id, id2) has a live row in WCINPUTS.
bool HasInputRows(TCBTable& inputs, qint32 id, qint32 id2) {
  // The row found may be a deleted one, so the scan goes on to the first live row; a set with
  // nothing but deleted rows counts as absent.
  if (!inputs.Seek(KeyPart(id, 6) + KeyPart(id2, 6), kInputsTag)) return false;
  for (; !inputs.Eof() && RowOfSet(inputs, id, id2, -1); inputs.Next())
    if (!inputs.Deleted()) return true;
  return false;
}

// Whether INP_DATA has a live list item of the id and year.
bool HasListItems(TCBTable& items, qint32 id, qint32 year) {
  // The year is the set's ID 2 when the copy routines ask: list items keep that number in their
  // Year column.
  if (!items.Seek(KeyPart(id, 6) + KeyPart(year, 6), kItemsYearTag)) return false;
  for (; !items.Eof() && IdColumnIs(items, QStringLiteral("ID"), id) && IdColumnIs(items, QStringLiteral("Year"), year);
       items.Next())
    if (!items.Deleted()) return true;
  return false;
}

}  // namespace

TControlInterface::~TControlInterface() { Clear(); }

void TControlInterface::Clear() { Specs.clear(); }

// Replaces the list with the live rows of a set; a set that is not found leaves it empty. With an
// owner, only active rows are read in full and given controls, though an inactive row still gets
// an entry. Without an owner, every live row is read in full with its Active flag and no control
// is made, which is what CopyControls needs.
void TControlInterface::LoadControls(TCBTable& inputs, TCBTable& items, IInputControlOwner* owner, bool threeD,
                                     qint32 year, qint32 formId, qint32 id2, qint32 id) {
  Clear();
  // Every row of the set, from its first key on: a row whose index is not a number has
  // the key of index 0, and is refused when read rather than passed over.
  QString key = KeyPart(id, 6) + KeyPart(id2, 6);
  if (formId >= 0) key += KeyPart(formId, 6);
  if (!inputs.Seek(key, kInputsTag)) return;

  qint32 lastVisibleTop = 0;
  QSet<QString> names;
  while (!inputs.Eof() && RowOfSet(inputs, id, id2, formId)) {
    if (!inputs.Deleted()) {
      const QString name = inputs.GetString(QStringLiteral("Name")).trimmed();
      // Compared without regard to case, as FindByName does: that search stops at the first match
      // and would never reach a second control of the name. Inactive rows count too, while blank
      // names may repeat. The list is emptied before the throw so that no half-loaded set remains.
      if (!name.isEmpty() && names.contains(name.toUpper())) {
        Clear();
        throw ERateBookError(QStringLiteral("Table %1 names the control \"%2\" twice in the input set %3: the rate "
                                            "book cannot tell which one rates the quote.  Remove the second copy of "
                                            "the set.")
                                 .arg(inputs.FileName, name, SetName(id, id2)));
      }
      names.insert(name.toUpper());
      auto spec = std::make_unique<TControlSpec>();
      spec->Owner = owner;
      const bool active = inputs.GetBoolean(QStringLiteral("Active"));
      if (!owner) {
        ReadSpecRow(inputs, *spec);
        spec->Active = active;
      } else if (active) {
        ReadSpecRow(inputs, *spec);
        // A negative Top is a distance below the last visible input: after one at 40, -25 becomes
        // 65. It must be resolved before CreateControl, which is handed the spec, and it depends
        // on the rows coming in index order.
        if (spec->Top < 0) spec->Top = std::abs(spec->Top) + lastVisibleTop;
        if (IsInputKind(spec->ControlType)) {
          spec->Control = owner->CreateControl(*spec, threeD);
          // The control is used at once, so CreateControl must return one for a combo box. When
          // all forms are loaded, the items are sought under the row's own Form_ID.
          if (spec->Kind() == TInputKind::ComboBox)
            LoadComboItems(items, *spec->Control, year, spec->Index, formId >= 0 ? formId : spec->FormID, id);
          spec->Active = true;
          // A hidden input does not move the reference, so the next relative one closes up under
          // the last input that shows.
          if (spec->Visible) lastVisibleTop = spec->Top;
        }
      }
      Specs.push_back(std::move(spec));
    }
    inputs.Next();
  }
}

void TControlInterface::LoadComboItems(TCBTable& items, TInputControl& combo, qint32 year, qint32 index,
                                       qint32 formId, qint32 id) {
  const QString prefix = KeyPart(id, 6) + KeyPart(formId, 6) + KeyPart(index, 6) + KeyPart(year, 6);
  QString defaultText;
  bool hasDefault = false;
  // Items are sought by number from 1 on, and the first number not found ends the list: with 1, 2
  // and 4 in the table, 4 is not loaded. A deleted row that the seek still finds is passed over
  // without ending it.
  for (int counter = 1; items.Seek(prefix + KeyPart(counter, 6), kItemsTag); ++counter) {
    if (items.Deleted()) continue;
    auto data = std::make_unique<TComboItemData>(TComboItemData::FromTable(items));
    if (data->IsDefault) {
      defaultText = data->Text;
      hasDefault = true;
    }
    // Copied first because C++ does not fix the order in which arguments are evaluated: data could
    // already be moved from when its Text is read.
    const QString text = data->Text;
    combo.AddItem(text, std::move(data));
  }
  // Selected only after all items are in. If several rows are marked as default, the last one's
  // text decides; with none marked, the selection is left alone.
  if (hasDefault) combo.SetItemIndex(combo.IndexOfItem(defaultText));
}

// A check box is stored as the number 1 or 0, every other kind as its text. A spec without a
// control gives the value as constructed.
TStoredValue TControlInterface::GetStoredValue(const TControlSpec& spec) {
  TStoredValue stored;
  const TInputControl* control = spec.Control.get();
  if (!control) return stored;
  if (spec.Kind() == TInputKind::CheckBox) {
    stored.IsText = false;
    stored.Number = control->Checked() ? 1 : 0;
  } else {
    stored.Text = control->Text();
  }
  return stored;
}

// Uses number for a check box and text for the other kinds. False means only that a list no longer
// has the stored text and its first item was chosen instead; a spec without a control and a list
// without items both give true.
bool TControlInterface::SetStoredValue(const TControlSpec& spec, const QString& text, double number) {
  TInputControl* control = spec.Control.get();
  if (!control) return true;
  switch (spec.Kind()) {
    case TInputKind::Label:
    case TInputKind::Edit:
    case TInputKind::Button:
    case TInputKind::CurrencyEdit:
    case TInputKind::MoneyEdit:
      // (The field's blanks: a tab or a line break is the stored text's, for the edit to refuse.)
      control->SetText(TrimBlanks(text));
      break;
    case TInputKind::MaskEdit:
      // Passed on untrimmed, since a blank can be a position of its own in a masked text.
      control->SetText(text);
      break;
    case TInputKind::CheckBox:
      control->SetChecked(number != 0);
      break;
    case TInputKind::ComboBox:
    case TInputKind::ListBox: {
      const int index = control->IndexOfItem(TrimBlanks(text));
      if (index >= 0) {
        control->SetItemIndex(index);
      } else if (control->ItemCount() > 0) {
        // The first item may rate differently from the stored one, so the agent is told and the
        // caller learns of the change by the false result.
        control->SetItemIndex(0);
        ShowInformation(QStringLiteral("The stored value of ") + platform::visibleText(platform::toWindows1252(text)) +
                        QStringLiteral(" is no longer available.  Coverage has been set ") +
                        QStringLiteral("to the first item in the list"));
        return false;
      }
      break;
    }
  }
  return true;
}

// Returns an iterator rather than the spec so that RemoveControl can erase at the place found.
std::vector<std::unique_ptr<TControlSpec>>::iterator TControlInterface::FindByName(const QString& name) {
  const QString wanted = name.toUpper();
  for (auto it = Specs.begin(); it != Specs.end(); ++it)
    if ((*it)->Name.toUpper() == wanted) return it;
  return Specs.end();
}

TControlSpec* TControlInterface::FindSpecByName(const QString& name) const {
  // The cast only lets this const method share the search, which changes nothing in the list.
  const auto it = const_cast<TControlInterface*>(this)->FindByName(name);
  return it == Specs.end() ? nullptr : it->get();
}

TInputControl* TControlInterface::FindControlByName(const QString& name) const {
  const TControlSpec* spec = FindSpecByName(name);
  return spec ? spec->Control.get() : nullptr;
}

TControlSpec* TControlInterface::FindSpecByControl(const TInputControl* control) const {
  // Without this test a null control would match the first spec that has no control, such as one
  // of an inactive row.
  if (!control) return nullptr;
  for (const auto& spec : Specs)
    if (spec->Control.get() == control) return spec.get();
  return nullptr;
}

qint32 TControlInterface::GetSpecIndex(const TInputControl* control) const {
  const TControlSpec* spec = FindSpecByControl(control);
  // -1 stands for a control that belongs to no spec in the list.
  return spec ? spec->Index : -1;
}

void TControlInterface::RemoveControl(const QString& name) {
  const auto it = FindByName(name);
  if (it != Specs.end()) Specs.erase(it);
}

void TControlInterface::SetSpecValue(const TInputControl* control, double value) {
  // GetItemFactor reads this value only while the spec has no tier list. An unknown control is
  // ignored.
  if (TControlSpec* spec = FindSpecByControl(control)) spec->Value = value;
}

void TControlInterface::SetSpecTierList(const TInputControl* control, std::unique_ptr<TTierList> list) {
  // A null list is ignored, so a list set earlier stays and cannot be removed this way.
  if (!list) return;
  if (TControlSpec* spec = FindSpecByControl(control)) spec->TierList = std::move(list);
}

// Returns the change to the amount, not the new amount. In percent mode 5 on 1000 gives 50, and -5
// gives -50; as a factor, 0.9 on 1000 gives 900 - 1000 = -100. A value equal to neutral changes
// nothing.
qint32 TControlInterface::ApplyFactor(const TInputControl* control, qint32 amount, bool percentMode, double neutral) {
  if (!control) return 0;
  const double value = control->Value();
  if (value == neutral) return 0;
  if (percentMode) return RoundHalfAway(amount * value * 0.01);
  // A factor of 0 or less is a cleared field, not a factor: it would take off the whole
  // amount (a blank managed-care factor rated the premium to nothing).
  if (value <= 0) return 0;
  return RoundHalfAway(amount * value) - amount;
}

// Returns the item's amount itself, not a difference as ApplyFactor does. No control, no selected
// item or another data type gives 0.
qint32 TControlInterface::ApplyListFactor(const TInputControl* control, qint32 amount) {
  const TComboItemData* item = control ? control->SelectedItemData() : nullptr;
  if (!item) return 0;
  switch (item->DataType) {
    case 1: {
      qint32 result = RoundHalfAway(amount * item->Data1);
      // Data2 is the least amount: with Data1 0.05 and Data2 100, an amount of 1000 gives 50,
      // which is raised to 100.
      if (result < item->Data2) result = RoundHalfAway(item->Data2);
      return result;
    }
    case 2:
      return RoundHalfAway(amount * item->Data1);
    case 3:
      // A flat amount that does not depend on the premium.
      return RoundHalfAway(item->Data1);
    default:
      return 0;
  }
}

double TControlInterface::GetItemFactor(const TInputControl* control, double amount, TDateTime date,
                                        bool* tierMissed) const {
  // Reset first, so that a caller can reuse one flag for several calls.
  if (tierMissed) *tierMissed = false;
  const TControlSpec* spec = FindSpecByControl(control);
  if (!spec) return 0;
  // A tier list takes precedence over the plain value, which is not a fallback when no tier fits.
  if (!spec->TierList) return spec->Value;
  if (const TTierBasedPremium* tier = FindTier(*spec->TierList, amount, date)) return tier->TierValue;
  // Tells a 0 for want of a tier from a tier whose value is 0. An unknown control also gives 0,
  // but leaves the flag false.
  if (tierMissed) *tierMissed = true;
  return 0;
}

qint32 TControlInterface::ApplyItemFactor(const TInputControl* control, qint32 amount, TDateTime date,
                                          bool* tierMissed) const {
  // The amount serves twice: it picks the tier and is then multiplied. A factor of 0.02 on 1500
  // gives 30, and a missed tier gives 0.
  return RoundHalfAway(GetItemFactor(control, amount, date, tierMissed) * amount);
}

// Returns an empty text when the copy may go ahead. It only reads, but its seeks move the cursors
// of both tables.
QString TControlInterface::CopyControlsRefusal(TCBTable& inputs, TCBTable& items, qint32 sourceId, qint32 targetId2,
                                              qint32 targetId, qint32 sourceId2) {
  if (!HasInputRows(inputs, sourceId, sourceId2))
    return QStringLiteral("Table %1 has no input set %2 to copy; nothing was copied.")
        .arg(inputs.FileName, SetName(sourceId, sourceId2));
  // Either table alone is enough to refuse: list items left under the target's numbers would mix
  // with the copied ones.
  for (const auto& [table, exists] : {std::pair{&inputs, HasInputRows(inputs, targetId, targetId2)},
                                      std::pair{&items, HasListItems(items, targetId, targetId2)}})
    if (exists)
      return QStringLiteral("The input set %1 already exists in table %2: inputs are copied to a new ID and ID 2 "
                            "only, so nothing was copied.")
          .arg(SetName(targetId, targetId2), table->FileName);
  return {};
}

void TControlInterface::CopyControls(TCBTable& inputs, TCBTable& items, qint32 sourceId, qint32 targetId2,
                                     qint32 targetId, qint32 sourceId2) {
  const QString refusal = CopyControlsRefusal(inputs, items, sourceId, targetId2, targetId, sourceId2);
  if (!refusal.isEmpty()) throw ERateBookError(refusal);
  // Everything is read before the first row is written: an appended row moves the cursor.
  TControlInterface source;
  // Form -1 takes the rows of all forms. A control name used twice throws here, while nothing has
  // been written yet.
  source.LoadControls(inputs, items, nullptr, false, sourceId2, -1, sourceId2, sourceId);

  std::vector<TComboItemData> sourceItems;
  const QString itemsKey = KeyPart(sourceId, 6) + KeyPart(sourceId2, 6);
  // Scanned by ID and Year instead of item by item as in LoadComboItems, so items after a gap in
  // the numbering are copied too.
  if (items.Seek(itemsKey, kItemsYearTag)) {
    while (!items.Eof() && items.ReadWhole(QStringLiteral("ID"), false) == sourceId &&
           items.ReadWhole(QStringLiteral("Year"), false) == sourceId2) {
      if (!items.Deleted()) sourceItems.push_back(TComboItemData::FromTable(items));
      items.Next();
    }
  }

  for (const auto& spec : source.Specs) {
    inputs.Append();
    inputs.PutInteger(QStringLiteral("ID"), targetId);
    inputs.PutInteger(QStringLiteral("ID2"), targetId2);
    // Index and Form_ID keep their values because list items are tied to their input by them; only
    // ID and ID2 change.
    inputs.PutInteger(QStringLiteral("Index"), spec->Index);
    inputs.PutInteger(QStringLiteral("Form_ID"), spec->FormID);
    inputs.PutBoolean(QStringLiteral("Active"), spec->Active);
    inputs.PutString(QStringLiteral("Caption"), spec->Caption);
    inputs.PutString(QStringLiteral("Name"), spec->Name);
    inputs.PutInteger(QStringLiteral("Type"), spec->ControlType);
    inputs.PutInteger(QStringLiteral("Left"), spec->Left);
    inputs.PutInteger(QStringLiteral("Top"), spec->Top);
    inputs.PutInteger(QStringLiteral("Height"), spec->Height);
    inputs.PutInteger(QStringLiteral("Width"), spec->Width);
    inputs.PutInteger(QStringLiteral("Tab_Order"), spec->TabOrder);
    inputs.PutInteger(QStringLiteral("Max_Length"), spec->MaxLength);
    inputs.PutString(QStringLiteral("Mask"), spec->Mask);
    inputs.PutInteger(QStringLiteral("Decimals"), spec->Decimals);
    inputs.PutBoolean(QStringLiteral("Enabled"), spec->Enabled);
    inputs.PutBoolean(QStringLiteral("Visible"), spec->Visible);
    inputs.PutBoolean(QStringLiteral("Read_Only"), spec->ReadOnly);
    inputs.PutBoolean(QStringLiteral("Checked"), spec->Checked);
    inputs.PutDouble(QStringLiteral("Value"), spec->Value);
    inputs.PutInteger(QStringLiteral("Data_Field"), spec->DataField);
    inputs.Flush();
  }

  for (const TComboItemData& item : sourceItems) {
    items.Append();
    items.PutInteger(QStringLiteral("ID"), targetId);
    items.PutInteger(QStringLiteral("Ctrl_ID"), item.CtrlID);
    items.PutInteger(QStringLiteral("Form_ID"), item.FormID);
    // The target's ID 2 becomes the year, just as the source's ID 2 was the year the items were
    // read by.
    items.PutInteger(QStringLiteral("Year"), targetId2);
    items.PutInteger(QStringLiteral("Index"), item.Index);
    items.PutString(QStringLiteral("Text"), item.Text);
    items.PutBoolean(QStringLiteral("Default"), item.IsDefault);
    items.PutDouble(QStringLiteral("Data1"), item.Data1);
    items.PutDouble(QStringLiteral("Data2"), item.Data2);
    items.PutInteger(QStringLiteral("Data_Type"), item.DataType);
    items.Flush();
  }
}
