#pragma once
// A pointer list kept in the order of a compare function. Lists of 128 items or more are
// searched binarily, smaller ones linearly (cheaper on the short lists most callers keep).
#include <functional>

#include "foundation/Exception.h"
#include "foundation/List.h"

class ESortedListError : public Exception {
 public:
  enum Code { NoCompare = 0, IndexOutOfBounds = 1, Duplicate = 2 };
  explicit ESortedListError(int code) : Exception(MessageFor(code)), code_(code) {}
  int ErrorCode() const { return code_; }
  static QString MessageFor(int code);

 private:
  int code_;
};

template <typename T>
class TSortedList : public TList<T> {
 public:
  // Compare(probe, item): negative when the probe sorts before the item, 0 when equal,
  // positive when it sorts after.
  using TCompare = std::function<int(const T* probe, const T* item)>;
  static constexpr int BinarySearchThreshold = 128;

  explicit TSortedList(TCompare compare) : Compare(std::move(compare)) {}

  TCompare Compare;
  bool AllowDuplicates = false;

  // Index of the item the last successful Find found; -1 before any.
  int LastFound() const { return lastFound_; }

  bool Find(const T* probe) {
    int position;
    if (!Search(probe, position)) return false;
    lastFound_ = position;
    return true;
  }
  T* FoundItem() const { return this->Items(lastFound_); }

  // Puts the item after the last item that does not sort after it; an equal item already
  // in the list raises (the list unchanged) unless duplicates are allowed.
  int Add(T* item) override {
    int position;
    if (Search(item, position)) {
      if (!AllowDuplicates) throw ESortedListError(ESortedListError::Duplicate);
      // The linear scan stops at the first equal item; keep equal items in the order added.
      while (position + 1 < this->Count() && Compare(item, this->items_[size_t(position + 1)]) == 0)
        ++position;
    }
    this->items_.insert(this->items_.begin() + (position + 1), item);
    return position + 1;
  }

  // Found flag, and the index of the equal item or else of the last item sorting before
  // the probe (-1 when none does).
  bool Search(const T* probe, int& position) const {
    if (!Compare) throw ESortedListError(ESortedListError::NoCompare);
    const auto& items = this->items_;
    const int count = this->Count();
    if (count >= BinarySearchThreshold) {
      int lo = 0;
      int hi = count - 1;
      while (lo < hi) {
        int mid = (lo + hi + 1) / 2;
        if (Compare(probe, items[size_t(mid)]) < 0)
          hi = mid - 1;
        else
          lo = mid;
      }
      position = Compare(probe, items[size_t(hi)]) < 0 ? hi - 1 : hi;
      return position >= 0 && Compare(probe, items[size_t(position)]) == 0;
    }
    position = -1;
    for (int i = 0; i < count; ++i) {
      int order = Compare(probe, items[size_t(i)]);
      if (order == 0) {
        position = i;
        return true;
      }
      if (order < 0) break;
      ++position;
    }
    return false;
  }

 private:
  int lastFound_ = -1;
};
