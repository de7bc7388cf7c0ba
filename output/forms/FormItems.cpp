/*
 * Reads a form's .crd file and keeps its records numbered in the order they were added.
 */
#include "output/forms/FormItems.h"

void TFormItems::LoadFromFile(const QString& folder) {
  const QString path = folder + formName_ + QStringLiteral(".crd");
  Parse(TCrdFile(formName_ + QStringLiteral(".crd"), LoadTextLines(path)));
}

bool TFormItems::FindSequence(int sequence, int& index) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i]->Sequence == sequence) {
      index = int(i);
      return true;
    }
  return false;
}

void TFormItems::Add(std::unique_ptr<TFormItem> item) {
  // The number is always the index plus one, taken before the record is appended.
  item->Sequence = int(items_.size()) + 1;
  items_.push_back(std::move(item));
}
