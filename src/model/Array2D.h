#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

// A two-dimensional array with lower bounds 0 and upper bounds set at run time, the first index
// varying fastest in storage (the order in which records and files hold such arrays).
//
// Redim(ub1, ub2) gives the bounds (0 To ub1, 0 To ub2) with every element cleared; Redim(ub1)
// gives a one-dimensional view (0 To ub1, 0 To 0) read and written with operator[]. An array that
// was never dimensioned has UBound1() == UBound2() == -1 and no elements.
template <class T>
class Array2D {
  public:
    Array2D() = default;
    Array2D(int ub1, int ub2) { Redim(ub1, ub2); }

    void Redim(int ub1, int ub2) {
        if (ub1 < -1) ub1 = -1;
        if (ub2 < -1) ub2 = -1;
        ub1_ = ub1;
        ub2_ = ub2;
        data_.assign(static_cast<std::size_t>(ub1 + 1) * static_cast<std::size_t>(ub2 + 1), T{});
    }
    void Redim(int ub1) { Redim(ub1, 0); }
    void Erase() { Redim(-1, -1); }

    int UBound1() const { return ub1_; }
    int UBound2() const { return ub2_; }
    bool Empty() const { return data_.empty(); }
    bool InBounds(int i, int j) const { return i >= 0 && i <= ub1_ && j >= 0 && j <= ub2_; }

    T& operator()(int i, int j) {
        assert(InBounds(i, j));
        return data_[Offset(i, j)];
    }
    const T& operator()(int i, int j) const {
        assert(InBounds(i, j));
        return data_[Offset(i, j)];
    }
    // Element i of a one-dimensional array (second index 0).
    T& operator[](int i) { return (*this)(i, 0); }
    const T& operator[](int i) const { return (*this)(i, 0); }

    // Storage in file order: element (i, j) at i + (UBound1() + 1) * j.
    const std::vector<T>& Data() const { return data_; }

    bool operator==(const Array2D&) const = default;

  private:
    std::size_t Offset(int i, int j) const {
        return static_cast<std::size_t>(i) +
               static_cast<std::size_t>(ub1_ + 1) * static_cast<std::size_t>(j);
    }

    int ub1_ = -1;
    int ub2_ = -1;
    std::vector<T> data_;
};
