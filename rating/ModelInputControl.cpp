/*
 * Holds an input's state in plain members, so a quote can be rated without a window. Text takes
 * one of three routes by kind: a list turns it into a selected index, a currency edit into a value
 * and its shown text together, and the others store it, with edits parsing it when Value is asked
 * for. CreateControl fills a control from its row through the same setters.
 */
#include "rating/ModelInputControl.h"

#include <algorithm>
#include <cmath>

#include "foundation/Exception.h"
#include "foundation/FormatSettings.h"
#include "foundation/StringUtils.h"
#include "rating/ControlSpec.h"

// The value is written only on success, and blank text succeeds as 0. With "$", "," and "." as the
// settings, "$1,234.50" gives 1234.5, while "12 5" fails on its inner blank.
bool InputNumberOfText(const QString& text, double& value) {
  const FormatSettings& fs = formatSettings();
  // Blanks only: a tab or a line break is no part of a number typed into a field.
  QString s = TrimBlanks(text);
  if (!fs.CurrencyString.isEmpty()) s.remove(fs.CurrencyString);
  // With the same character for both separators, removing it would also take the decimal point and
  // turn 1.5 into 15.
  if (fs.ThousandSeparator != fs.DecimalSeparator) s.remove(fs.ThousandSeparator);
  s = TrimBlanks(s);
  if (fs.DecimalSeparator != QLatin1Char('.')) s.replace(fs.DecimalSeparator, QLatin1Char('.'));
  if (s.isEmpty()) {
    value = 0;
    return true;
  }
  if (std::any_of(s.begin(), s.end(), [](QChar c) { return c.isSpace(); })) return false;
  bool ok = false;
  const double v = s.toDouble(&ok);
  // "inf" and "nan" read as numbers but are none.
  ok = ok && std::isfinite(v);
  if (ok) value = v;
  return ok;
}

QString TModelInputControl::Text() const {
  // With nothing selected the index is -1, which ItemText answers with an empty string.
  if (IsList()) return ItemText(itemIndex_);
  return text_;
}

void TModelInputControl::SetText(const QString& text) {
  if (IsList()) {
    itemIndex_ = IndexOfItem(text);
    return;
  }
  if (IsCurrency()) {
    // A text that is no number raises before Show runs, so the old value and text stay together.
    Show(NumEditContentOfText(text, Shape()));
    return;
  }
  text_ = text;
}

void TModelInputControl::Show(const TNumEditContent& content) {
  value_ = content.Value;
  text_ = content.Text;
}

double TModelInputControl::Value() const {
  if (IsCurrency()) return value_;
  if (!IsEdit()) return 0;
  double v = 0;
  return InputNumberOfText(text_, v) ? v : 0;
}

void TModelInputControl::SetValue(double value) {
  if (IsCurrency()) {
    Show(NumEditContentOfValue(value, Shape()));
  } else if (IsEdit()) {
    text_ = QString::number(value);
  }
}

void TModelInputControl::SetChecked(bool checked) {
  if (Kind() == TInputKind::CheckBox) checked_ = checked;
}

QString TModelInputControl::ItemText(int index) const {
  return index >= 0 && index < ItemCount() ? items_[size_t(index)].text : QString();
}

const TComboItemData* TModelInputControl::ItemData(int index) const {
  return index >= 0 && index < ItemCount() ? items_[size_t(index)].data.get() : nullptr;
}

void TModelInputControl::AddItem(const QString& text, std::unique_ptr<TComboItemData> data) {
  if (IsList()) items_.push_back({text, std::move(data)});
}

void TModelInputControl::DeleteItem(int index) {
  // With entry 3 selected, deleting entry 1 moves the selection to index 2.
  if (index < 0 || index >= ItemCount()) return;
  items_.erase(items_.begin() + index);
  // The selection stays on the same entry, or goes when it was the one deleted.
  if (itemIndex_ == index)
    itemIndex_ = -1;
  else if (itemIndex_ > index)
    --itemIndex_;
}

void TModelInputControl::ClearItems() {
  items_.clear();
  itemIndex_ = -1;
}

void TModelInputControl::SetItemIndex(int index) { itemIndex_ = index >= 0 && index < ItemCount() ? index : -1; }

void TModelInputControl::SelectText(int start, int length) {
  const int size = int(text_.size());
  // The start is limited first, so the length cannot run past the end: in a text of 5 characters,
  // start 3 and length 30 select 2.
  selStart_ = qBound(0, start, size);
  selLength_ = qBound(0, length, size - selStart_);
}

std::unique_ptr<TInputControl> TModelControlOwner::CreateControl(const TControlSpec& spec, bool) {
  auto control = std::make_unique<TModelInputControl>(spec.Kind(), spec.Name);
  control->TabOrder = spec.TabOrder;
  switch (spec.Kind()) {
    case TInputKind::Label:
    case TInputKind::Button:
      control->SetText(spec.Caption);
      break;
    case TInputKind::CheckBox:
      control->SetText(spec.Caption);
      control->SetChecked(spec.Checked);
      break;
    case TInputKind::MaskEdit:
      // A mask that stops at a ';' gets a blank after it, so its last part is not empty.
      control->EditMask = spec.Mask.endsWith(QLatin1Char(';')) ? spec.Mask + QLatin1Char(' ') : spec.Mask;
      control->MaxLength = spec.MaxLength;
      control->SetText(spec.Caption);
      break;
    case TInputKind::Edit:
      control->MaxLength = spec.MaxLength;
      control->SetText(spec.Caption);
      break;
    case TInputKind::CurrencyEdit:
    case TInputKind::MoneyEdit: {
      const bool money = spec.Kind() == TInputKind::MoneyEdit;
      control->MaxLength = spec.MaxLength;
      control->DecimalPlaces = unsigned(qMax(0, spec.Decimals));
      control->DisplayFormat = money ? QStringLiteral(",0.00;-,0.00") : spec.Mask;
      control->SetReadOnly(!money && spec.ReadOnly);
      try {
        control->SetText(spec.Caption);
      } catch (const EConvertError&) {
        // An initial text that is not a number leaves the edit at 0.
      }
      break;
    }
    // No text is set, since it could only select an entry and the caller adds the entries later.
    case TInputKind::ComboBox:
    case TInputKind::ListBox:
      break;
  }
  control->SetBounds(QRect(spec.Left, spec.Top, spec.Width, spec.Height));
  control->SetEnabled(spec.Enabled);
  control->SetVisible(spec.Visible);
  return control;
}

IInputControlOwner& WindowlessControlOwner() {
  // Built on the first call and then shared by all callers; CreateControl keeps nothing in it
  // between calls.
  static TModelControlOwner owner;
  return owner;
}
