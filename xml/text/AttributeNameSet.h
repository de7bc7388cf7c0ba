#pragma once
// The attribute names of one tag, to catch a name given twice without comparing each new
// name with every one before it. A tag with few names is served by a mask of 64 hash
// bits: a name is compared only with the earlier names that share its bit. Once the tag
// has more names than the mask can tell apart, they move into a hash set, so that a tag
// of any size costs time in proportion to its names.
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace xml {

class TAttributeNameSet {
 public:
  // The names are kept as views: their text must outlive the set's use until Clear.
  void Clear() {
    mask_ = 0;
    names_.clear();
    // A set once grown keeps its buckets for the next large tag; clearing an empty one
    // would still walk them.
    if (!hashed_.empty()) hashed_.clear();
  }
  // False when the name is in the set already.
  bool Insert(std::u16string_view name) {
    if (!hashed_.empty()) return hashed_.insert(name).second;
    const unsigned bit = Bit(name);
    const std::uint64_t flag = std::uint64_t{1} << bit;
    if (mask_ & flag) {
      for (const auto& [b, earlier] : names_)
        if (b == bit && earlier == name) return false;
    }
    if (names_.size() == kMaskedNames) {
      hashed_.reserve(2 * kMaskedNames);
      for (const auto& entry : names_) hashed_.insert(entry.second);
      hashed_.insert(name);
      return true;
    }
    mask_ |= flag;
    names_.emplace_back(bit, name);
    return true;
  }

 private:
  // Past this many names most bits are taken and the mask stops saving comparisons.
  static constexpr std::size_t kMaskedNames = 32;

  static unsigned Bit(std::u16string_view name) {
    std::uint32_t h = 2166136261u;
    for (char16_t c : name) h = (h ^ c) * 16777619u;
    return (h ^ (h >> 6) ^ (h >> 17)) & 63u;
  }

  std::uint64_t mask_ = 0;
  std::vector<std::pair<unsigned, std::u16string_view>> names_;
  std::unordered_set<std::u16string_view> hashed_;
};

}  // namespace xml
