#pragma once
// Freeing lists that own the objects they point to (std::vector<T*>, QList<T*>), and
// lists of texts with an owned object attached to each (containers of
// std::pair<QString, T*>).
#include <utility>

// Deletes every non-null item, then empties the list.
template <class List>
void ClearObjectList(List& list) {
  for (auto* item : list) delete item;
  list.clear();
}

// ClearObjectList, then deletes the list itself and nulls the pointer; nothing for null.
template <class List>
void FreeObjectList(List*& list) {
  if (!list) return;
  ClearObjectList(*list);
  delete list;
  list = nullptr;
}

// Deletes the object attached to every line, last line first, then empties the list.
template <class Strings>
void ClearStringsObjects(Strings& strings) {
  for (auto i = strings.size(); i > 0; --i) {
    delete strings[i - 1].second;
    strings[i - 1].second = nullptr;
  }
  strings.clear();
}
