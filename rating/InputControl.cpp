/*
 * Implements what an agent can do to an input on top of the virtual setters. Commit, Choose and
 * Click first check that the control accepts the action, then change it, then fire the handlers,
 * so a handler already sees the new state.
 */
#include "rating/InputControl.h"

bool IsInputKind(int type) { return type >= 1 && type <= 9; }

int TInputControl::IndexOfItem(const QString& text) const {
  const int count = ItemCount();
  for (int i = 0; i < count; ++i)
    if (ItemText(i) == text) return i;
  return -1;
}

const TComboItemData* TInputControl::SelectedItemData() const {
  const int index = ItemIndex();
  return index < 0 ? nullptr : ItemData(index);
}

bool TInputControl::RemoveItem(const QString& text) {
  const int index = IndexOfItem(text);
  if (index < 0) return false;
  DeleteItem(index);
  return true;
}

bool TInputControl::Commit(const QString& text) {
  if (IsList()) return Choose(IndexOfItem(text));
  if (!TakesInput()) return false;
  const QString before = Text();
  SetText(text);
  // The text is read back because a setter may reformat it; a typed text that ends up as what was
  // shown fires no OnChange, only OnExit.
  if (Text() != before) Fire(OnChange);
  Fire(OnExit);
  return true;
}

bool TInputControl::Choose(int index) {
  if (!IsList() || !TakesInput() || index < 0 || index >= ItemCount()) return false;
  const int before = ItemIndex();
  SetItemIndex(index);
  if (index != before) Fire(OnChange);
  return true;
}

bool TInputControl::Click() {
  if (!Enabled() || !Visible()) return false;
  if (Kind() == TInputKind::CheckBox) SetChecked(!Checked());
  Fire(OnClick);
  return true;
}

void TInputControl::Enter() { Fire(OnEnter); }
