#pragma once
// Two-dimensional arrays of the numerical library.
//
// A matrix of order r x c is stored with indexes 0..r and 0..c; rows and columns 1..r and 1..c
// hold the values and row 0 / column 0 stay unused (zero), so index arithmetic reads exactly as
// the formulas are written. The first index runs fastest in memory, as in the analysis file.
// The caller allocates every matrix (results included); the routines never resize one.

#include <cassert>
#include <cstddef>
#include <vector>

namespace numerics {

template <class T>
class Array2 {
  public:
    // Undimensioned: Rows() and Cols() are -1 and there is no element at all.
    Array2() = default;
    // Dimensioned to indexes 0..rows x 0..cols, every element zero.
    Array2(int rows, int cols) { Redim(rows, cols); }

    // Re-dimension to 0..rows x 0..cols and clear every element (a fresh array).
    void Redim(int rows, int cols) {
        assert(rows >= 0 && cols >= 0);
        rows_ = rows;
        cols_ = cols;
        data_.assign(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(cols + 1), T{});
    }

    // Upper bound of the first index: the number of rows in use.
    int Rows() const { return rows_; }
    // Upper bound of the second index: the number of columns in use.
    int Cols() const { return cols_; }

    T& operator()(int i, int j) {
        assert(i >= 0 && i <= rows_ && j >= 0 && j <= cols_);
        return data_[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * Stride()];
    }
    const T& operator()(int i, int j) const {
        assert(i >= 0 && i <= rows_ && j >= 0 && j <= cols_);
        return data_[static_cast<std::size_t>(i) + static_cast<std::size_t>(j) * Stride()];
    }

    // Storage: element (i, j) is data()[i + j * Stride()].
    std::size_t Stride() const { return static_cast<std::size_t>(rows_ + 1); }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }

    bool operator==(const Array2&) const = default;

  private:
    int rows_ = -1;
    int cols_ = -1;
    std::vector<T> data_;
};

using Matrix = Array2<double>;    // Double matrices: products, inverses, eigenvalue input
using MatrixSng = Array2<float>;  // Single matrices: entered data tables, mean rows

// Upper bound of a one-dimensional array indexed from 0 (-1 when it has no element).
template <class V>
int UBound(const V& v) {
    return static_cast<int>(v.size()) - 1;
}

}  // namespace numerics
