/*
 * Finds the item a combo box should complete to, judging by whether the text outgrew what was
 * remembered from the previous call.
 */
#include "controls/ComboAutoSearch.h"

std::optional<TComboCompletion> TComboAutoSearch::Typed(const QStringList& items, const QString& text, int caret) {
  if (text.size() <= lastTyped_.size()) {
    // Text "abc" with the caret at 1 is remembered as "ab".
    lastTyped_ = text.left(caret + 1);
    return std::nullopt;
  }
  lastTyped_ = text;
  const QString typed = text.toUpper();
  for (int i = 0; i < items.size(); ++i)
    if (items[i].toUpper().startsWith(typed)) return TComboCompletion{i, items[i], int(text.size())};
  return std::nullopt;
}

int TComboAutoSearch::ExactItem(const QStringList& items, const QString& text) {
  return int(items.indexOf(text));
}
