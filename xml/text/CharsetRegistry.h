#pragma once
// A frozen snapshot of the IANA character-set registry (generated).
#include <cstddef>

namespace xml::registry {

struct CharsetRecord {
    int mib;
    const char16_t* const* names; // the registry's name first, then its aliases in order
    int nameCount;
    const char16_t* preferredMimeName; // empty when the registry names none
};

// Sorted by MIB number.
extern const CharsetRecord kCharsets[];
extern const std::size_t kCharsetCount;

struct MibScheme {
    int mib;
    int scheme;
};

// The registry's IBM, Macintosh and Windows code pages and the schemes that decode them.
extern const MibScheme kVendorMibSchemes[];
extern const std::size_t kVendorMibSchemeCount;

} // namespace xml::registry
