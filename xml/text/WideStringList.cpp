/*
 * Keeps strings and their object pointers in one vector, of which the first count_ items belong to
 * the list. Additions end in InsertItem, which reuses a leftover item past count_ if there is one.
 * While the list is sorted, AddObject and IndexOf use the binary search in Find, so the items must
 * already be in ordinal order. Edits call Changing before and Changed after, and both stay silent
 * between BeginUpdate and EndUpdate.
 */
#include "xml/text/WideStringList.h"

#include <algorithm>

#include "xml/text/WideStr.h"
#include "xml/text/WideText.h"
#include "xml/text/XmlException.h"

namespace xml {

void TUtilsWideStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw EStringListError(u"List Index out of bounds (" + IntToWide(index) + u")");
}

// Calls nest: only the one that brings the counter back to 0 reports a change, and an unmatched
// call does nothing.
void TUtilsWideStringList::EndUpdate() {
  if (updateCount_ > 0 && --updateCount_ == 0) Changed();
}

void TUtilsWideStringList::Grow() {
  // From empty, the reported capacity runs 0, 4, 8, 12, 28, 44, 60, 76, 95.
  int delta = capacity_ > 64 ? capacity_ / 4 : capacity_ > 8 ? 16 : 4;
  capacity_ += delta;
  // The storage at least doubles: grown by the quarter that Capacity shows, a long list
  // (a tag with many attributes) would move its items to fresh memory again and again.
  if (static_cast<std::size_t>(capacity_) > items_.capacity())
    items_.reserve(std::max(static_cast<std::size_t>(capacity_), 2 * items_.capacity()));
}

void TUtilsWideStringList::SetSorted(bool value) {
  if (value == sorted_) return;
  if (value) Sort();
  sorted_ = value;
}

void TUtilsWideStringList::Put(int index, std::u16string_view text) {
  CheckIndex(index);
  Changing();
  items_[index].text = text;
  Changed();
}

void* TUtilsWideStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[index].object;
}

void TUtilsWideStringList::PutObject(int index, void* object) {
  CheckIndex(index);
  Changing();
  items_[index].object = object;
  Changed();
}

int TUtilsWideStringList::AddObject(std::u16string_view text, void* object) {
  int index = Count();
  // Find sets index to the insertion point even when it returns false. With dupAccept a new equal
  // item lands before the existing ones.
  if (sorted_ && Find(text, index)) {
    if (duplicates_ == TDuplicates::dupIgnore) return index;
    if (duplicates_ == TDuplicates::dupError) throw EStringListError(u"String list does not allow duplicates");
  }
  InsertItem(index, text, object);
  return index;
}

void TUtilsWideStringList::InsertObject(int index, std::u16string_view text, void* object) {
  if (sorted_) throw EStringListError(u"Operation not allowed on Sorted string list");
  if (index < 0 || index > Count()) throw EStringListError(u"List Index out of bounds (" + IntToWide(index) + u")");
  InsertItem(index, text, object);
}

void TUtilsWideStringList::InsertItem(int index, std::u16string_view text, void* object) {
  Changing();
  if (Count() == capacity_) Grow();
  if (static_cast<std::size_t>(count_) < items_.size()) {
    Item& spare = items_[static_cast<std::size_t>(count_)];
    // Cleared, then appended to: the storage is reused without assign's overlap handling.
    spare.text.clear();
    spare.text.append(text.data(), text.size());
    spare.object = object;
    // Moves the filled spare into place: inserting x at 1 turns a b c x into a x b c.
    std::rotate(items_.begin() + index, items_.begin() + count_, items_.begin() + count_ + 1);
  } else {
    items_.insert(items_.begin() + index, Item{std::u16string(text), object});
  }
  ++count_;
  Changed();
}

void TUtilsWideStringList::Delete(int index) {
  CheckIndex(index);
  Changing();
  // The deleted item rotates to just past the new count_, so its string storage stays for
  // InsertItem.
  std::rotate(items_.begin() + index, items_.begin() + index + 1, items_.begin() + count_);
  --count_;
  Changed();
}

void TUtilsWideStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  Changing();
  std::swap(items_[index1], items_[index2]);
  Changed();
}

void TUtilsWideStringList::Clear() {
  if (count_ == 0) return;
  Changing();
  count_ = 0;
  capacity_ = 0;
  Changed();
}

bool TUtilsWideStringList::Find(std::u16string_view text, int& index) const {
  bool found = false;
  int low = 0, high = Count() - 1;
  while (low <= high) {
    int mid = (low + high) / 2;
    int c = CompareWideStrOrdinal(items_[mid].text, text);
    if (c < 0) {
      low = mid + 1;
    } else {
      // An equal item sends the search on to the left, so in a, c, c, e a search for c ends at 1,
      // the first c. Unless duplicates are accepted, low = mid ends the loop at once.
      high = mid - 1;
      if (c == 0) {
        found = true;
        if (duplicates_ != TDuplicates::dupAccept) low = mid;
      }
    }
  }
  index = low;
  return found;
}

int TUtilsWideStringList::IndexOf(std::u16string_view text) const {
  if (sorted_) {
    int index;
    return Find(text, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (items_[i].text == text) return i;
  return -1;
}

void TUtilsWideStringList::Sort() {
  Changing();
  // Stops at count_, so leftovers stay out; equal texts keep their relative order.
  std::stable_sort(items_.begin(), items_.begin() + count_,
                   [](const Item& a, const Item& b) { return CompareWideStrOrdinal(a.text, b.text) < 0; });
  Changed();
}

void TUtilsWideStringList::Assign(const TUtilsWideStringList& source) {
  if (&source == this) return;
  BeginUpdate();
  Clear();
  // Goes through AddObject, so this list's own sorting and duplicate rule apply, not the source's.
  for (int i = 0; i < source.count_; ++i) AddObject(source.items_[i].text, source.items_[i].object);
  EndUpdate();
}

}  // namespace xml
