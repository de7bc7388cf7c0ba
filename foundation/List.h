#pragma once
// The program's list of item pointers: indexed, growable, never owning its items.
// Index errors raise EListError, as every list of the program does.
#include <QString>
#include <algorithm>
#include <vector>

#include "foundation/Exception.h"

class EListError : public Exception {
 public:
  using Exception::Exception;
  static EListError IndexOutOfBounds(int index) {
    return EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
  }
};

template <typename T>
class TList {
 public:
  using iterator = typename std::vector<T*>::const_iterator;

  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  virtual ~TList() = default;

  int Count() const { return static_cast<int>(items_.size()); }
  bool IsEmpty() const { return items_.empty(); }

  T* Items(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)];
  }
  T* operator[](int index) const { return Items(index); }
  void SetItems(int index, T* item) {
    CheckIndex(index);
    items_[static_cast<size_t>(index)] = item;
  }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }

  // Appends; returns the new item's index. A sorted list puts the item at its place.
  virtual int Add(T* item) {
    items_.push_back(item);
    return Count() - 1;
  }
  virtual void Insert(int index, T* item) {
    if (index < 0 || index > Count()) throw EListError::IndexOutOfBounds(index);
    items_.insert(items_.begin() + index, item);
  }
  virtual void Delete(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
  }
  virtual void Clear() { items_.clear(); }
  // Drops the empty (null) slots.
  void Pack() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }

  int IndexOf(const T* item) const {
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  }
  // Removes the first slot holding the item; returns its former index or -1.
  int Remove(const T* item) {
    int index = IndexOf(item);
    if (index >= 0) items_.erase(items_.begin() + index);
    return index;
  }
  void Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    std::swap(items_[static_cast<size_t>(index1)], items_[static_cast<size_t>(index2)]);
  }
  void Move(int from, int to) {
    T* item = Items(from);
    CheckIndex(to);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, item);
  }

  iterator begin() const { return items_.begin(); }
  iterator end() const { return items_.end(); }

 protected:
  void CheckIndex(int index) const {
    if (index < 0 || index >= Count()) throw EListError::IndexOutOfBounds(index);
  }

  std::vector<T*> items_;
};
