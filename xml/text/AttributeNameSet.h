#pragma once
// The attribute names of one tag, to catch a name given twice without comparing each new
// name with every one before it. A tag with few names is served by a mask of 64 hash
// bits: a name is compared only with the earlier names that share its bit. Once the tag
// has more names than the mask can tell apart, they move into a hash table, so that a tag
// of any size costs time in proportion to its names.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace xml {

class TAttributeNameSet {
 public:
  // The names are kept as views: their text must outlive the set's use until Clear.
  void Clear() {
    mask_ = 0;
    names_.clear();
    if (!hashed_.empty()) {
      // The table keeps its size for the next large tag.
      std::fill(slots_.begin(), slots_.end(), Slot{});
      hashed_.clear();
    }
  }
  // False when the name is in the set already.
  bool Insert(std::u16string_view name) {
    if (!hashed_.empty()) return InsertHashed(name);
    const unsigned bit = Bit(name);
    const std::uint64_t flag = std::uint64_t{1} << bit;
    if (mask_ & flag) {
      for (const auto& [b, earlier] : names_)
        if (b == bit && earlier == name) return false;
    }
    if (names_.size() == kMaskedNames) {
      for (const auto& entry : names_) InsertHashed(entry.second);
      return InsertHashed(name);
    }
    mask_ |= flag;
    names_.emplace_back(bit, name);
    return true;
  }

 private:
  // Past this many names most bits are taken and the mask stops saving comparisons.
  static constexpr std::size_t kMaskedNames = 32;

  // The table is open-addressed (a flat array probed in turn) and small: a slot holds the
  // name's hash and its place in hashed_ (plus one; 0 for a free slot). A node per name
  // would cost an allocation each.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t name = 0;
  };

  bool InsertHashed(std::u16string_view name) {
    if (2 * (hashed_.size() + 1) > slots_.size()) Grow();
    const auto hash = static_cast<std::uint32_t>(std::hash<std::u16string_view>{}(name));
    const std::size_t last = slots_.size() - 1;
    for (std::size_t i = hash & last;; i = (i + 1) & last) {
      Slot& slot = slots_[i];
      if (slot.name == 0) {
        hashed_.push_back(name);
        slot = Slot{hash, static_cast<std::uint32_t>(hashed_.size())};
        return true;
      }
      if (slot.hash == hash && hashed_[slot.name - 1] == name) return false;
    }
  }

  // Doubles the table (a power of two, at most half full) and places the names again.
  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(4 * kMaskedNames, 2 * slots_.size()));
    old.swap(slots_);
    const std::size_t last = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.name == 0) continue;
      std::size_t i = slot.hash & last;
      while (slots_[i].name != 0) i = (i + 1) & last;
      slots_[i] = slot;
    }
  }

  static unsigned Bit(std::u16string_view name) {
    std::uint32_t h = 2166136261u;
    for (char16_t c : name) h = (h ^ c) * 16777619u;
    return (h ^ (h >> 6) ^ (h >> 17)) & 63u;
  }

  std::uint64_t mask_ = 0;
  std::vector<std::pair<unsigned, std::u16string_view>> names_;
  std::vector<std::u16string_view> hashed_;
  std::vector<Slot> slots_;
};

}  // namespace xml
