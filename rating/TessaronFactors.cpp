/*
 * Keeps hazard codes in ascending order as heap integers that the set owns and frees.
 */
#include "rating/TessaronFactors.h"

THazardCodeSet::THazardCodeSet()
    : TSortedList<int>(
          [](const int* probe, const int* item) { return *probe < *item ? -1 : (*probe > *item ? 1 : 0); }) {}

THazardCodeSet::~THazardCodeSet() {
  for (int* code : *this) delete code;
}

void THazardCodeSet::AddCode(int code) {
  auto item = std::make_unique<int>(code);
  Add(item.get());
  // Given up only after Add succeeded, so a refused duplicate is still freed.
  item.release();
}

bool THazardCodeSet::Contains(int code) { return Find(&code); }
