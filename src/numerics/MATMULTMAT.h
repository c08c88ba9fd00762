#pragma once
// Dense matrix products, transpose and successive-difference contrasts of the multivariate tests.
// Matrices use rows and columns from 1 (see numerics/Matrix.h); row 0 and column 0 are never
// read or written. The caller allocates every result.

#include "numerics/Matrix.h"

namespace MATMULTMAT {

// c(i, j) = sum over k = 1..p of a(i, k) * b(k, j) for i = 1..m, j = 1..q, summed in double
// from 0. Other elements of c are left alone. When a count exceeds the bounds of a, b or c,
// nothing is written. c may be the same object as a or b (the product is then formed aside).
void MatMult(const numerics::Matrix& a, const numerics::Matrix& b, numerics::Matrix& c, int m,
             int p, int q);

// b(j, i) = a(i, j) for i = 1..a.Rows(), j = 1..a.Cols(); index-0 elements are not copied.
// When b is smaller than a.Cols() x a.Rows(), nothing is written.
void Transpose(const numerics::Matrix& a, numerics::Matrix& b);

// With k = c.Rows(): c(i, i) = 1 and c(i + 1, i) = -1 for i = 1..k - 1, so column i contrasts
// measurement i with measurement i + 1. Nothing else is written; nothing at all when k < 2 or
// when c has fewer than k - 1 columns.
void DiffContrasts(numerics::Matrix& c);

}  // namespace MATMULTMAT
