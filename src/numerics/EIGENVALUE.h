#pragma once
// Eigenvalues of a real square matrix: the matrix is treated as a complex one with zero
// imaginary part, balanced, reduced to upper Hessenberg form by unitary (Householder)
// similarity transformations and brought to triangular form by the shifted complex QR
// iteration (the EISPACK path cbal, corth, comqr; Smith et al., Matrix Eigensystem Routines,
// 1976). Only the real parts of the eigenvalues are returned.

#include <vector>

#include "numerics/Matrix.h"

namespace EIGENVALUE {

// Eigenvalues of the n x n matrix in rows and columns 1..n of a, n = a.Rows().
// wr(1..n) receives the real parts, in the order of the diagonal of the final triangular
// matrix (not sorted); wr is enlarged to index n when it is smaller. a is overwritten.
// ierr = 0 on success. When one eigenvalue needs more than 30 QR iterations, ierr is its
// index en and only wr(en + 1..n) and the eigenvalues isolated by balancing are valid.
// A matrix holding an infinite or NaN element gives ierr = n and leaves wr alone; a matrix
// with fewer columns than rows gives ierr = 10 n. n = 0 writes nothing.
// No message is shown and no flag is set: the caller reports the failure.
void Eigen(numerics::Matrix& a, std::vector<double>& wr, int& ierr);

}  // namespace EIGENVALUE
