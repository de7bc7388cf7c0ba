#pragma once
// Name/value pairs kept index for index in two wide-string lists.
#include <string>
#include <string_view>

#include "xml/text/WideStringList.h"

namespace xml {

class TUtilsNameValueList {
 public:
  TUtilsNameValueList() = default;
  virtual ~TUtilsNameValueList() = default;

  int Count() const { return names_.Count(); }
  const TUtilsWideStringList& Names() const { return names_; }
  const TUtilsWideStringList& Values() const { return values_; }
  bool Sorted() const { return names_.Sorted(); }
  // Sorting reorders the values with their names.
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return names_.Duplicates(); }
  void SetDuplicates(TDuplicates value) { names_.SetDuplicates(value); }

  // The pair's index. A name already present in a sorted list that ignores duplicates
  // adds nothing (its value stays) and gives the present index.
  int Add(std::u16string_view name, std::u16string_view value);
  void Delete(int index);
  void Clear();
  void Exchange(int index1, int index2);
  int IndexOfName(std::u16string_view name) const { return names_.IndexOf(name); }
  const std::u16string& Name(int index) const { return names_.Get(index); }
  const std::u16string& Value(int index) const { return values_.Get(index); }
  void SetValue(int index, std::u16string_view value) { values_.Put(index, value); }
  // Empty when the name is absent.
  std::u16string ValueOf(std::u16string_view name) const;
  void Assign(const TUtilsNameValueList& source);
  // Whoever filled the list has tested that no name is given twice (the reader does as it
  // splits a tag), so that the handlers after it need not test again; adding a name or
  // emptying the list forgets it.
  bool NamesDistinct() const { return namesDistinct_; }
  void SetNamesDistinct() { namesDistinct_ = true; }

 private:
  TUtilsWideStringList names_;
  TUtilsWideStringList values_;
  bool namesDistinct_ = false;
};

}  // namespace xml
