#pragma once
// The limits the XML library enforces against hostile or broken input. Each is tested at
// its value and one past it.
#include <cstdint>

namespace xml {

// Entity references expanding inside one another (error type 62, "Recursive reference
// found").
constexpr int kMaxEntityDepth = 32;

// Entity expansion is measured against the document it stands in: the replacement text one
// operation expands (each expansion counted) may reach kMaxEntityAmplification times the
// document's own text, and kEntityExpansionFloor units whatever its size. An honest
// document's expansions grow with its text (a short name for a longer text, named in each
// item: a 4-character "&co;" for 32 characters is 8 times); a blow-up's grow faster than
// the text that names them (entities naming one another ten times over, one long entity
// named again and again), and are refused before they are expanded. A build may lower the
// floor (the fuzz targets do).
#ifdef XML_MAX_ENTITY_EXPANSION
constexpr std::int64_t kEntityExpansionFloor = XML_MAX_ENTITY_EXPANSION;
#else
constexpr std::int64_t kEntityExpansionFloor = 10'000'000;
#endif
constexpr std::int64_t kMaxEntityAmplification = 10;

// The units of replacement text one operation may expand in a document of documentSize
// characters (0 for one built in memory).
constexpr std::int64_t EntityExpansionAllowance(std::int64_t documentSize) {
  return documentSize > kEntityExpansionFloor / kMaxEntityAmplification ? documentSize * kMaxEntityAmplification
                                                                         : kEntityExpansionFloor;
}

// Open elements (type 46), content-model groups (69), conditional sections (67)
// and nested XPath sub-expressions (the expression does not prepare).
constexpr int kMaxNestingDepth = 1024;

// Answers of "retry" from an external-entity handler before the answer counts as a
// failure.
constexpr int kMaxExternalEntityRetries = 10;

}  // namespace xml
