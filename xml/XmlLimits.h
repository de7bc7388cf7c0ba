#pragma once
// The limits the XML library enforces against hostile or broken input. Each is tested at
// its value and one past it.
#include <cstdint>

namespace xml {

// Entity references expanding inside one another (error type 62, "Recursive reference
// found").
constexpr int kMaxEntityDepth = 32;

// UTF-16 units of replacement text expanded in one operation, each expansion counted
// (error type 62). A build may lower it (the fuzz targets do).
#ifdef XML_MAX_ENTITY_EXPANSION
constexpr std::int64_t kMaxEntityExpansion = XML_MAX_ENTITY_EXPANSION;
#else
constexpr std::int64_t kMaxEntityExpansion = 10'000'000;
#endif

// Open elements (type 46), content-model groups (69), conditional sections (67)
// and nested XPath sub-expressions (the expression does not prepare).
constexpr int kMaxNestingDepth = 1024;

// Answers of "retry" from an external-entity handler before the answer counts as a
// failure.
constexpr int kMaxExternalEntityRetries = 10;

}  // namespace xml
