#include "numerics/INVERSE.h"

#include <cmath>
#include <utility>
#include <vector>

#include "model/DIMGLOB.h"

namespace INVERSE {

using numerics::Matrix;

namespace {

constexpr double kTinyPivot = 1e-12;

// Work storage of one inversion, one per thread; kept between calls to spare the allocations.
thread_local std::vector<int> pivotRow;     // pivotRow[j]: the row swapped into row j at step j
thread_local std::vector<double> rowScale;  // 1 / largest magnitude of each row, follows the swaps

// Factorises a in place; false when the matrix is found singular.
bool Decompose(int n, Matrix& a) {
    for (int i = 1; i <= n; ++i) {
        double big = 0.0;
        for (int j = 1; j <= n; ++j) big = std::fmax(big, std::fabs(a(i, j)));
        if (big == 0.0) return false;
        rowScale[i] = 1.0 / big;
    }
    for (int j = 1; j <= n; ++j) {
        for (int i = 1; i < j; ++i) {
            double s = a(i, j);
            for (int k = 1; k < i; ++k) s -= a(i, k) * a(k, j);
            a(i, j) = s;
        }
        // Ties go to the later row, so a column of zeros picks row n.
        double best = 0.0;
        int p = j;
        for (int i = j; i <= n; ++i) {
            double s = a(i, j);
            for (int k = 1; k < j; ++k) s -= a(i, k) * a(k, j);
            a(i, j) = s;
            const double candidate = rowScale[i] * std::fabs(s);
            if (candidate >= best) {
                p = i;
                best = candidate;
            }
        }
        if (p != j) {
            for (int k = 1; k <= n; ++k) std::swap(a(p, k), a(j, k));
            rowScale[p] = rowScale[j];
        }
        pivotRow[j] = p;
        if (j < n) {
            if (std::fabs(a(j, j)) <= kTinyPivot) return false;
            const double factor = 1.0 / a(j, j);
            for (int i = j + 1; i <= n; ++i) a(i, j) *= factor;
        }
    }
    return std::fabs(a(n, n)) > kTinyPivot;
}

// Solves L U x = e_c in the work array b; every value stored there is rounded to single
// precision, the running sums are double.
void SolveUnitColumn(int n, const Matrix& a, int c, std::vector<double>& b) {
    for (int i = 1; i <= n; ++i) b[i] = (i == c) ? 1.0 : 0.0;
    int first = 0;  // first nonzero of the permuted right-hand side
    for (int i = 1; i <= n; ++i) {
        const int r = pivotRow[i];
        double s = b[r];
        b[r] = b[i];
        if (first != 0) {
            for (int k = first; k < i; ++k) s -= a(i, k) * b[k];
        } else if (s != 0.0) {
            first = i;
        }
        b[i] = static_cast<float>(s);
    }
    for (int i = n; i >= 1; --i) {
        double s = b[i];
        for (int k = i + 1; k <= n; ++k) s -= a(i, k) * b[k];
        b[i] = static_cast<float>(s / a(i, i));
    }
}

}  // namespace

void InvertMatrix(int n, Matrix& a, Matrix& ainv, bool& singular) {
    std::vector<double>& b = DIMGLOB.RandBuf;
    if (n < 1 || a.Rows() < n || a.Cols() < n || ainv.Rows() < n || ainv.Cols() < n) {
        b.clear();
        singular = true;
        return;
    }
    pivotRow.assign(n + 1, 0);
    rowScale.assign(n + 1, 0.0);
    b.assign(n + 1, 0.0);
    if (!Decompose(n, a)) {
        b.clear();
        singular = true;
        return;
    }
    for (int c = 1; c <= n; ++c) {
        SolveUnitColumn(n, a, c, b);
        for (int i = 1; i <= n; ++i) ainv(i, c) = b[i];
    }
    b.clear();
}

}  // namespace INVERSE
