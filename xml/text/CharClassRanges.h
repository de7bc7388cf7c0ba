#pragma once
// The XML 1.0 character classes as sorted, disjoint code-point ranges (generated).
#include <cstddef>
#include <cstdint>

namespace xml::charclass {

struct CodeRange {
    std::uint32_t first;
    std::uint32_t last;
};

extern const CodeRange kBaseChar[];
extern const std::size_t kBaseCharCount;
extern const CodeRange kIdeographic[];
extern const std::size_t kIdeographicCount;
extern const CodeRange kCombiningChar[];
extern const std::size_t kCombiningCharCount;
extern const CodeRange kDigit[];
extern const std::size_t kDigitCount;
extern const CodeRange kExtender[];
extern const std::size_t kExtenderCount;

} // namespace xml::charclass
