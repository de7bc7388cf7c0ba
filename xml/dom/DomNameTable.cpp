/*
 * Interns names in one mutex-guarded set whose elements stay put on rehashing, so returned
 * pointers last.
 */
#include "xml/dom/DomNameTable.h"

#include <mutex>

namespace xml {

const std::u16string* TdomNameTable::internShared(const std::u16string& name) {
  static std::mutex mutex;
  static std::unordered_set<std::u16string> names;
  std::lock_guard<std::mutex> lock(mutex);
  return &*names.insert(name).first;
}

}  // namespace xml
