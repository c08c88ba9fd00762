#pragma once
// Matrix inversion by Crout's LU decomposition with implicit row scaling and partial pivoting,
// then one forward and back substitution per unit column.

#include "numerics/Matrix.h"

namespace INVERSE {

// Inverts the n x n matrix in rows and columns 1..n of a into ainv(1..n, 1..n).
// a is overwritten by its row-permuted LU factors. Each column solve runs in the working copy's
// work array DIMGLOB.RandBuf with every stored value rounded to single precision, so every
// element of ainv is a single-precision value widened to double. RandBuf is left empty: no
// caller may keep data in it across an inversion.
// singular is set to true when a row of a is exactly zero or a pivot has magnitude at most
// 1e-12 (an absolute threshold), and is otherwise left as the caller set it; on that exit ainv
// is untouched. An order below 1, or matrices smaller than n x n, are reported the same way.
// No message is shown: the caller shows its own.
void InvertMatrix(int n, numerics::Matrix& a, numerics::Matrix& ainv, bool& singular);

}  // namespace INVERSE
