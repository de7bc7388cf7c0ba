/*
 * Keeps warnings in the order they were first added, searching them one by one for a matching kind
 * and numbers.
 */
#include "rating/QuoteWarnings.h"

#include <algorithm>

TQuoteWarning* TQuoteWarnings::Find(int kind, qint32 value1, qint32 value2) const {
  for (const auto& item : items_)
    if (item->Kind == kind && item->Value1 == value1 && item->Value2 == value2) return item.get();
  return nullptr;
}

TQuoteWarning& TQuoteWarnings::Add(int kind, qint32 value1, qint32 value2, const QString& text, const void* object,
                                   const void* owner) {
  TQuoteWarning* warning = Find(kind, value1, value2);
  if (!warning) {
    // Each warning has its own allocation, so a reference handed out earlier survives growth of
    // the list, until RemoveKind or Clear drops it.
    items_.push_back(std::make_unique<TQuoteWarning>());
    warning = items_.back().get();
    warning->Owner = owner;
    warning->Kind = kind;
    warning->Value1 = value1;
    warning->Value2 = value2;
    warning->Text = text;
  }
  // A repeat keeps the first text and owner; a null or already listed object adds nothing.
  if (object && std::find(warning->Objects.begin(), warning->Objects.end(), object) == warning->Objects.end())
    warning->Objects.push_back(object);
  return *warning;
}

void TQuoteWarnings::RemoveKind(int kind) {
  std::erase_if(items_, [kind](const std::unique_ptr<TQuoteWarning>& item) { return item->Kind == kind; });
}
