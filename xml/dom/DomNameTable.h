#pragma once
// The element, attribute and entity-reference names of one document, each kept once: a
// parsed document repeats a few names over and over, and its nodes point at the one copy.
#include <cstddef>
#include <string>
#include <unordered_set>

namespace xml {

class TdomNameTable {
 public:
  // The kept copy of name, valid as long as the table.
  const std::u16string* intern(const std::u16string& name) {
    // The names met last answer without hashing: a document repeats its names in runs.
    Recent& recent = recent_[Slot(name)];
    if (recent.name && Same(*recent.name, name)) return recent.name;
    recent.name = &*names_.insert(name).first;
    return recent.name;
  }
  // For nodes made without a document: one table for them all, never emptied.
  static const std::u16string* internShared(const std::u16string& name);

 private:
  static constexpr std::size_t kRecent = 64;
  // From the length and three of the units: cheap, and different for the usual names.
  static std::size_t Slot(const std::u16string& name) {
    std::size_t size = name.size();
    return size == 0 ? 0 : (size + name[0] * 5u + name[size / 2] * 14u + name[size - 1]) % kRecent;
  }
  // Names are short: a plain loop beats a call.
  static bool Same(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  struct Recent {
    const std::u16string* name = nullptr;
  };
  std::unordered_set<std::u16string> names_;
  Recent recent_[kRecent];
};

}  // namespace xml
