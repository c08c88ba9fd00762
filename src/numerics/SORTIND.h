#pragma once
// Sorting a sample of Single values together with the positions the values held.
// Partition exchange (quicksort) with the middle element as pivot. Ties are not averaged:
// equal values receive distinct consecutive places in the order the exchanges leave them.
// Each partitioning pass lets pending window events run (platform::DoEvents, throttled), so a
// long sort inside a simulation keeps the Cancel and Pause buttons alive.

#include <cstdint>
#include <vector>

#include "numerics/Matrix.h"

namespace SORTIND {

// Sorts values(1..n), n = the upper bound of values, without changing them, and writes
// order(i) = the input position of the i-th smallest value for i = 1..n. Positions are 32-bit,
// so any sample that fits in memory is ranked. order keeps its other elements; it is enlarged
// to index n when it is smaller. An empty sample (upper bound 0 or below) leaves order as it is.
void SortIndex(const std::vector<float>& values, std::vector<int32_t>& order);
// The same for samples held in double arrays (such as DIMGLOB.RandBuf), compared as doubles.
void SortIndex(const std::vector<double>& values, std::vector<int32_t>& order);

// Sorts rows lo..hi of rows ascending on column keyCol, carrying columns 0..lastCol of each
// row along. Does nothing when lo..hi or the columns lie outside the array.
void QuickSortRows(numerics::MatrixSng& rows, int keyCol, int lastCol, int32_t lo, int32_t hi);

}  // namespace SORTIND
