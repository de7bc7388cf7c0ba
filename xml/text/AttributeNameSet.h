#pragma once
// The attribute names of one tag, to catch a name given twice without comparing each new
// name with every one before it: a mask of 64 hash bits settles most names at once, and
// a name is compared only with the earlier names that share its bit.
#include <cstdint>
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
  }
  // False when the name is in the set already.
  bool Insert(std::u16string_view name) {
    const unsigned bit = Bit(name);
    const std::uint64_t flag = std::uint64_t{1} << bit;
    if (mask_ & flag) {
      for (const auto& [b, earlier] : names_)
        if (b == bit && earlier == name) return false;
    }
    mask_ |= flag;
    names_.emplace_back(bit, name);
    return true;
  }

 private:
  static unsigned Bit(std::u16string_view name) {
    std::uint32_t h = 2166136261u;
    for (char16_t c : name) h = (h ^ c) * 16777619u;
    return (h ^ (h >> 6) ^ (h >> 17)) & 63u;
  }

  std::uint64_t mask_ = 0;
  std::vector<std::pair<unsigned, std::u16string_view>> names_;
};

}  // namespace xml
