#pragma once
// The encoding schemes by value (0 = unknown, 1-72) with their single-byte code tables
// (generated). A table entry 0xFFFE marks an unassigned byte.
#include <cstddef>

namespace xml::codepages {

struct SchemeInfo {
    const char* name;
    const char16_t* table;       // 256 units, or null for the multi-byte schemes
    const char* messageName;     // the name an unassigned byte's message uses
};

constexpr std::size_t kSchemeCount = 73;
extern const SchemeInfo kSchemes[kSchemeCount];

} // namespace xml::codepages
