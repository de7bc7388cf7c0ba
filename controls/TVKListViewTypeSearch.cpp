/*
 * Passes each key to the type-ahead prefix first and, when that changed, selects the first
 * matching row and calls Click, before the base list view handles the same key.
 */
#include "controls/TVKListViewTypeSearch.h"

TTVKListViewTypeSearch::TTVKListViewTypeSearch(QWidget* parent, TTypeAheadPrefix::Clock clock)
    : TPZListView(parent), prefix_(std::move(clock)) {}

void TTVKListViewTypeSearch::KeyDown(int& key, Qt::KeyboardModifiers shift, const QString& text) {
  if (prefix_.Key(key, shift, text)) {
    const int row = TTypeAheadPrefix::FindRow(prefix_.Prefix(), Items().Count(),
                                              [this](int i) { return Items().Text(i); });
    // With no match the selection stays as it is, though the prefix keeps the typed character.
    if (row >= 0) {
      SetItemIndex(row);
      Click();
    }
  }
  TPZListView::KeyDown(key, shift, text);
}
