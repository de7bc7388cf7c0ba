#pragma once
// An in-place quicksort that sees the rows only through compare and swap, so that the
// owner can keep parallel data in step through the swaps: median of three, the run of
// rows equal to the pivot gathered in the middle, the smaller part by recursion and the
// larger by the loop. Row numbers are size_t: no limit on the row count.
#include <cstddef>
#include <functional>

using TPZCompareRows = std::function<int(size_t, size_t)>;
using TPZSwapRows = std::function<void(size_t, size_t)>;

void PZQuickSort(size_t count, const TPZCompareRows& compare, const TPZSwapRows& swap);
