#pragma once
// A list of wide strings with associated objects, optionally sorted (ordinal comparison),
// with duplicate control and change notification.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace xml {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TUtilsWideStringList {
 public:
  using NotifyEvent = std::function<void(TUtilsWideStringList& sender)>;

  TUtilsWideStringList() = default;
  virtual ~TUtilsWideStringList() = default;
  TUtilsWideStringList(const TUtilsWideStringList&) = delete;
  TUtilsWideStringList& operator=(const TUtilsWideStringList&) = delete;

  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool value);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates value) { duplicates_ = value; }
  void SetOnChange(NotifyEvent handler) { onChange_ = std::move(handler); }
  void SetOnChanging(NotifyEvent handler) { onChanging_ = std::move(handler); }

  const std::u16string& Get(int index) const {
    if (index < 0 || index >= Count()) CheckIndex(index);
    return items_[static_cast<std::size_t>(index)].text;
  }
  void Put(int index, std::u16string_view text);
  void* GetObject(int index) const;
  void PutObject(int index, void* object);

  int Add(std::u16string_view text) { return AddObject(text, nullptr); }
  // Add without an object, put at the end of an unsorted list straight away.
  int Append(std::u16string_view text) {
    if (sorted_) return AddObject(text, nullptr);
    InsertItem(count_, text, nullptr);
    return count_ - 1;
  }
  virtual int AddObject(std::u16string_view text, void* object);
  void Insert(int index, std::u16string_view text) { InsertObject(index, text, nullptr); }
  virtual void InsertObject(int index, std::u16string_view text, void* object);
  virtual void Delete(int index);
  virtual void Exchange(int index1, int index2);
  virtual void Clear();
  // Binary search of a sorted list; index is the insertion point when absent. With
  // duplicates accepted it reports the first of several equal items.
  virtual bool Find(std::u16string_view text, int& index) const;
  virtual int IndexOf(std::u16string_view text) const;
  void Sort();
  void Assign(const TUtilsWideStringList& source);

  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();

 private:
  struct Item {
    std::u16string text;
    void* object;
  };
  void CheckIndex(int index) const;
  void Changing() {
    if (updateCount_ == 0 && onChanging_) onChanging_(*this);
  }
  void Changed() {
    if (updateCount_ == 0 && onChange_) onChange_(*this);
  }
  void Grow();
  void InsertItem(int index, std::u16string_view text, void* object);

  // The first count_ items are the list's; those past them keep the storage of cleared
  // and deleted items for the next ones (a reader clears and fills one list per tag).
  std::vector<Item> items_;
  int count_ = 0;
  int capacity_ = 0;
  bool sorted_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  int updateCount_ = 0;
  NotifyEvent onChange_;
  NotifyEvent onChanging_;
};

}  // namespace xml
