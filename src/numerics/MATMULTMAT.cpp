#include "numerics/MATMULTMAT.h"

namespace MATMULTMAT {

using numerics::Matrix;

void MatMult(const Matrix& a, const Matrix& b, Matrix& c, int m, int p, int q) {
    if (m < 1 || q < 1 || p < 0) return;
    if (a.Rows() < m || a.Cols() < p || b.Rows() < p || b.Cols() < q || c.Rows() < m ||
        c.Cols() < q)
        return;
    if (&c == &a || &c == &b) {
        // The product must not read elements it has already overwritten.
        Matrix product(c.Rows(), c.Cols());
        MatMult(a, b, product, m, p, q);
        for (int j = 1; j <= q; ++j)
            for (int i = 1; i <= m; ++i) c(i, j) = product(i, j);
        return;
    }
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= q; ++j) {
            double sum = 0.0;
            for (int k = 1; k <= p; ++k) sum += a(i, k) * b(k, j);
            c(i, j) = sum;
        }
    }
}

void Transpose(const Matrix& a, Matrix& b) {
    if (b.Rows() < a.Cols() || b.Cols() < a.Rows()) return;
    for (int i = 1; i <= a.Rows(); ++i)
        for (int j = 1; j <= a.Cols(); ++j) b(j, i) = a(i, j);
}

void DiffContrasts(Matrix& c) {
    const int k = c.Rows();
    if (k < 2 || c.Cols() < k - 1) return;
    for (int i = 1; i <= k - 1; ++i) {
        c(i, i) = 1.0;
        c(i + 1, i) = -1.0;
    }
}

}  // namespace MATMULTMAT
