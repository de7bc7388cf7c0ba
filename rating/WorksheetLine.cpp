/*
 * Scales fixed shares to whole positions: a width of 1000 starts 30, 300, 550.
 */
#include "rating/WorksheetLine.h"

#include "foundation/Rounding.h"

std::vector<int> WorksheetColumns(int pageWidth) {
  std::vector<int> columns;
  for (double share : {0.03, 0.30, 0.55, 0.60, 0.68, 0.76, 0.84}) columns.push_back(RoundHalfAway(share * pageWidth));
  return columns;
}
