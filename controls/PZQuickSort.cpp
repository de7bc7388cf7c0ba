#include "controls/PZQuickSort.h"

namespace {

void sortRange(size_t lo, size_t hi, const TPZCompareRows& compare, const TPZSwapRows& swap) {
  while (lo < hi) {
    if (hi - lo == 1) {
      if (compare(lo, hi) > 0) swap(lo, hi);
      return;
    }
    // Median of three, left in the middle, then moved to lo as the pivot.
    const size_t mid = lo + (hi - lo) / 2;
    if (compare(lo, mid) > 0) swap(lo, mid);
    if (compare(mid, hi) > 0) swap(mid, hi);
    if (compare(lo, mid) > 0) swap(lo, mid);
    if (hi - lo == 2) return;
    swap(lo, mid);
    // Rows [lo, lt) below the pivot, [lt, i) equal (row lt always holds a pivot-equal
    // row), (gt, hi] above.
    size_t lt = lo, i = lo + 1, gt = hi;
    while (i <= gt) {
      const int c = compare(i, lt);
      if (c < 0) {
        swap(lt, i);
        ++lt;
        ++i;
      } else if (c > 0) {
        swap(i, gt);
        if (gt == 0) break;
        --gt;
      } else {
        ++i;
      }
    }
    // Below: [lo, lt - 1]; above: [gt + 1, hi].
    const size_t belowSize = lt - lo;
    const size_t aboveSize = hi - gt;
    if (belowSize < aboveSize) {
      if (belowSize > 1) sortRange(lo, lt - 1, compare, swap);
      lo = gt + 1;
    } else {
      if (aboveSize > 1) sortRange(gt + 1, hi, compare, swap);
      if (lt == lo) return;
      hi = lt - 1;
    }
  }
}

}  // namespace

void PZQuickSort(size_t count, const TPZCompareRows& compare, const TPZSwapRows& swap) {
  if (count < 2) return;
  sortRange(0, count - 1, compare, swap);
}
