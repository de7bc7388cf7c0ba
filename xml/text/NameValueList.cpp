/*
 * Keeps names and values in two parallel lists, so that one index finds both halves of a pair.
 * Additions, removals and swaps are made in both lists; when sorted, the names decide the place
 * and the values follow. The mark that the names are distinct is dropped by adding or clearing and
 * copied by Assign.
 */
#include "xml/text/NameValueList.h"

#include <numeric>
#include <vector>

#include "xml/text/WideStr.h"

namespace xml {

void TUtilsNameValueList::SetSorted(bool value) {
  if (value == names_.Sorted()) return;
  if (value) {
    // Sort the pairs together, then let the names list take the sorted order as is.
    std::vector<int> order(Count());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps equal names in their earlier order: b=1, a=2, b=3 becomes a=2, b=1,
    // b=3.
    std::stable_sort(order.begin(), order.end(),
                     [this](int a, int b) { return CompareWideStrOrdinal(names_.Get(a), names_.Get(b)) < 0; });
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    for (int i : order) pairs.emplace_back(names_.Get(i), values_.Get(i));
    names_.Clear();
    values_.Clear();
    for (auto& [n, v] : pairs) {
      names_.Add(n);
      values_.Add(v);
    }
  }
  names_.SetSorted(value);
}

int TUtilsNameValueList::Add(std::u16string_view name, std::u16string_view value) {
  namesDistinct_ = false;
  if (!names_.Sorted()) {
    // The pairs stay in the order they come: both go at the end.
    values_.Append(value);
    return names_.Append(name);
  }
  int before = names_.Count();
  int index = names_.Add(name);
  // An unchanged count means the name was not added; inserting its value would shift the later
  // values away from their names.
  if (names_.Count() == before) return index;
  values_.Insert(index, value);
  return index;
}

void TUtilsNameValueList::Delete(int index) {
  names_.Delete(index);
  values_.Delete(index);
}

void TUtilsNameValueList::Clear() {
  namesDistinct_ = false;
  names_.Clear();
  values_.Clear();
}

void TUtilsNameValueList::Exchange(int index1, int index2) {
  names_.Exchange(index1, index2);
  values_.Exchange(index1, index2);
}

std::u16string TUtilsNameValueList::ValueOf(std::u16string_view name) const {
  int index = names_.IndexOf(name);
  return index < 0 ? std::u16string() : values_.Get(index);
}

void TUtilsNameValueList::Assign(const TUtilsNameValueList& source) {
  // Clear would empty the source as well if it were this list.
  if (&source == this) return;
  Clear();
  names_.SetSorted(false);
  for (int i = 0; i < source.Count(); ++i) {
    names_.Add(source.Name(i));
    values_.Add(source.Value(i));
  }
  names_.SetDuplicates(source.Duplicates());
  names_.SetSorted(source.Sorted());
  namesDistinct_ = source.namesDistinct_;
}

}  // namespace xml
