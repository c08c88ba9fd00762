#include "numerics/SORTIND.h"

#include <cstddef>
#include <utility>

#include "platform/Events.h"

namespace SORTIND {

namespace {

// One row of the work array: a value and the position it had in the input.
template <class Value>
struct Entry {
    Value value;
    int32_t position;
};

// Rows 1..n of the last sort (row 0 unused), one per thread; kept between calls to spare the
// allocation.
thread_local std::vector<Entry<float>> workRows;
thread_local std::vector<Entry<double>> workRowsDbl;

// The pivot index (lo + hi) / 2, rounded to the nearest integer with halves to even
// (lo 1, hi 2 gives 2; lo 1, hi 4 gives 2; lo 2, hi 5 gives 4).
int32_t MiddleIndex(int32_t lo, int32_t hi) {
    const int64_t sum = static_cast<int64_t>(lo) + hi;
    int64_t half = sum >= 0 ? sum / 2 : -((-sum + 1) / 2);  // floor(sum / 2)
    if (sum % 2 != 0 && half % 2 != 0) ++half;              // x.5 goes to the even neighbour
    return static_cast<int32_t>(half);
}

// Partition exchange on any row store offering Key(i) and Swap(i, j). Recurses into the smaller
// part and loops on the larger one, so the stack depth stays logarithmic; the two parts are
// disjoint, so the result is the same as sorting the lower part first.
template <class Rows>
void PartitionSort(Rows& rows, int32_t lo, int32_t hi) {
    while (lo < hi) {
        int32_t i = lo;
        int32_t j = hi;
        const auto pivot = rows.Key(MiddleIndex(lo, hi));
        while (i <= j) {
            platform::DoEvents();
            while (rows.Key(i) < pivot && i < hi) ++i;
            while (pivot < rows.Key(j) && j > lo) --j;
            if (i <= j) {
                rows.Swap(i, j);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            if (lo < j) PartitionSort(rows, lo, j);
            lo = i;
        } else {
            if (i < hi) PartitionSort(rows, i, hi);
            hi = j;
        }
    }
}

template <class Value>
struct EntryRows {
    std::vector<Entry<Value>>& rows;
    Value Key(int32_t i) const { return rows[static_cast<std::size_t>(i)].value; }
    void Swap(int32_t i, int32_t j) {
        std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(j)]);
    }
};

struct MatrixRows {
    numerics::MatrixSng& rows;
    int keyCol;
    int lastCol;
    float Key(int32_t i) const { return rows(i, keyCol); }
    void Swap(int32_t i, int32_t j) {
        std::swap(rows(i, keyCol), rows(j, keyCol));
        for (int c = 0; c <= lastCol; ++c)
            if (c != keyCol) std::swap(rows(i, c), rows(j, c));
    }
};

template <class Value>
void SortPositions(const std::vector<Value>& values, std::vector<int32_t>& order,
                   std::vector<Entry<Value>>& work) {
    const int32_t n = numerics::UBound(values);
    if (n < 1) return;
    work.resize(static_cast<std::size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) work[static_cast<std::size_t>(i)] = {values[i], i};
    EntryRows<Value> rows{work};
    PartitionSort(rows, 1, n);
    if (numerics::UBound(order) < n) order.resize(static_cast<std::size_t>(n) + 1, 0);
    for (int32_t i = 1; i <= n; ++i) order[i] = work[static_cast<std::size_t>(i)].position;
}

}  // namespace

void SortIndex(const std::vector<float>& values, std::vector<int32_t>& order) {
    SortPositions(values, order, workRows);
}

void SortIndex(const std::vector<double>& values, std::vector<int32_t>& order) {
    SortPositions(values, order, workRowsDbl);
}

void QuickSortRows(numerics::MatrixSng& rows, int keyCol, int lastCol, int32_t lo, int32_t hi) {
    if (lo < 0 || hi > rows.Rows() || keyCol < 0 || keyCol > rows.Cols() || lastCol > rows.Cols())
        return;
    MatrixRows view{rows, keyCol, lastCol};
    PartitionSort(view, lo, hi);
}

}  // namespace SORTIND
