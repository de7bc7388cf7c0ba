/*
 * Runs the class dialogs for the rating engine behind its dialog interfaces. Each method builds a
 * fresh dialog on the stack, shows it modally and copies the entries back only when it was
 * accepted, so after a cancel the caller's values are unchanged.
 */
#include "workspace/ui/ClassWindowDialogs.h"

#include <algorithm>

#include "rating/TessaronDatabase.h"
#include "rating/TessaronQuote.h"
#include "workspace/ui/ClassInfo.h"
#include "workspace/ui/EditClass.h"
#include "workspace/ModalDialog.h"
#include "workspace/ui/MultiTypeContractorClass.h"
#include "workspace/ui/SubClass.h"

TCBTable* ClassTableOf(const TTessaronQuote* quote) {
  // Null is a regular answer here, for a missing quote as well as for a quote without a database.
  return quote && quote->Context().Database ? quote->Context().Database->WCCLASS : nullptr;
}

bool TClassWindowDialogs::EditClass(TClassEntryValues& values) {
  TfrmEditClass dialog(owner_, values.ForbidsIfAny);
  dialog.SetValues(values);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  dialog.GetValues(values);
  return true;
}

bool TClassWindowDialogs::EditContractorClass(TContractorEntryValues& values) {
  TfrmMultiTypeContractorClass dialog(owner_);
  dialog.SetValues(values);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  dialog.GetValues(values);
  return true;
}

bool TClassWindowDialogs::ShowClassInfo(TClassInfoValues& values, bool editable) {
  TfrmClassInfo dialog(owner_, classTable_);
  dialog.SetValues(values, editable);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  dialog.GetValues(values);
  return true;
}

bool TSubClassDialog::EditSubClass(TSubClassEntryValues& values) {
  // An index outside the list, such as -1 or 4 with 4 parents, hands the dialog a null parent.
  const bool known = values.ParentIndex >= 0 && size_t(values.ParentIndex) < parents_.size();
  TfrmSubClass dialog(owner_, values.Title, known ? parents_[size_t(values.ParentIndex)] : nullptr, classes_,
                      userClasses_);
  if (ShowModal(dialog) != QDialog::Accepted) return false;
  const auto it = std::find(parents_.begin(), parents_.end(), dialog.Parent);
  // A parent not found in the list goes back as -1, a match as its position: the third entry gives
  // 2.
  values.ParentIndex = it == parents_.end() ? -1 : int(it - parents_.begin());
  values.Title = dialog.Title;
  return true;
}
