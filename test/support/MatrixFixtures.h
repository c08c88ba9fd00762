#pragma once
// Test matrices with a known spectrum: A = Q diag(d) Q' with Q a product of Householder
// reflections I - 2 v v' / (v' v), orthogonal to rounding, so the eigenvalues are d and the inverse
// is Q diag(1 / d) Q', both computed here independently of the routines under test.

#include <cstdint>
#include <random>
#include <vector>

#include "numerics/Matrix.h"

namespace testsupport {

inline numerics::Matrix Reflection(int n, std::mt19937_64& rng) {
    std::normal_distribution<double> z(0.0, 1.0);
    std::vector<double> v(n + 1);
    double vv = 0.0;
    for (int i = 1; i <= n; ++i) {
        v[i] = z(rng);
        vv += v[i] * v[i];
    }
    numerics::Matrix q(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) q(i, j) = (i == j ? 1.0 : 0.0) - 2.0 * v[i] * v[j] / vv;
    return q;
}

// Product of three random reflections: a generic orthogonal matrix.
inline numerics::Matrix RandomOrthogonal(int n, std::mt19937_64& rng) {
    numerics::Matrix q = Reflection(n, rng);
    for (int r = 0; r < 2; ++r) {
        const numerics::Matrix h = Reflection(n, rng);
        numerics::Matrix p(n, n);
        for (int i = 1; i <= n; ++i)
            for (int j = 1; j <= n; ++j) {
                double s = 0.0;
                for (int k = 1; k <= n; ++k) s += q(i, k) * h(k, j);
                p(i, j) = s;
            }
        q = p;
    }
    return q;
}

// The matrix whose rows are given, row by row.
inline numerics::Matrix FromRows(const std::vector<std::vector<double>>& rows) {
    const int n = static_cast<int>(rows.size());
    numerics::Matrix m(n, static_cast<int>(rows[0].size()));
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m.Cols(); ++j) m(i, j) = rows[i - 1][j - 1];
    return m;
}

// Q diag(d(1..n)) Q'.
inline numerics::Matrix SpectralProduct(const numerics::Matrix& q, const std::vector<double>& d) {
    const int n = q.Rows();
    numerics::Matrix a(n, n);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            double s = 0.0;
            for (int k = 1; k <= n; ++k) s += q(i, k) * d[k] * q(j, k);
            a(i, j) = s;
        }
    return a;
}

}  // namespace testsupport
