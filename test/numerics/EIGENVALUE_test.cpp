/*
 * Checks the eigenvalue routine for general real matrices, which returns real parts in wr from
 * index 1 and its status in ierr. Small matrices are compared in the order the iteration leaves
 * them; larger ones are sorted first, because that order is not known in advance. The matrices are
 * built from a known spectrum or have one that follows by hand. Before each call ierr gets a value
 * the test would reject, so a status that was not written shows up as a failure.
 */
#include "numerics/EIGENVALUE.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "support/MatrixFixtures.h"

namespace {

using numerics::Matrix;

using testsupport::FromRows;

// Small matrices with eigenvalues known in closed form, in the order the iteration leaves them.
TEST(Eigen, SmallMatricesInDiagonalOrder) {
    struct Case {
        const char* why;
        std::vector<std::vector<double>> rows;
        std::vector<double> expected;  // wr(1..n)
    };
    // A complex pair takes two entries with the same real part, so the rotation gives 0 twice and
    // (1.5, -2; 2, 1.5) gives 1.5 twice. The imaginary parts are not returned.
    const Case cases[] = {
        {"1x1", {{-2.5}}, {-2.5}},
        {"upper triangular: isolated by balancing, no QR step", {{1, 2}, {0, 3}}, {1, 3}},
        {"symmetric (2,1;1,2): 3 then 1", {{2, 1}, {1, 2}}, {3, 1}},
        {"rotation: eigenvalues +-i, real parts 0", {{0, -1}, {1, 0}}, {0, 0}},
        {"(a,-b;b,a): a +- bi", {{1.5, -2}, {2, 1.5}}, {1.5, 1.5}},
    };
    for (const Case& c : cases) {
        Matrix a = FromRows(c.rows);
        const int n = a.Rows();
        std::vector<double> wr(n + 1, 99.0);
        int ierr = -1;
        EIGENVALUE::Eigen(a, wr, ierr);
        EXPECT_EQ(ierr, 0) << c.why;
        EXPECT_EQ(wr[0], 99.0) << c.why;
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(wr[i], c.expected[i - 1], 1e-12) << c.why << " i=" << i;
    }
}

TEST(Eigen, OrderZeroWritesNothing) {
    Matrix a(0, 0);
    std::vector<double> wr(1, 5.0);
    int ierr = -1;
    EIGENVALUE::Eigen(a, wr, ierr);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(wr[0], 5.0);
}

TEST(Eigen, RandomSymmetricMatricesMatchTheirSpectrum) {
    // A = Q diag(d) Q' has eigenvalues d exactly (up to the rounding of building A).
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> eig(-5.0, 5.0);
    for (int n = 1; n <= 10; ++n) {
        for (int rep = 0; rep < 8; ++rep) {
            std::vector<double> d(n + 1);
            for (int i = 1; i <= n; ++i) d[i] = eig(rng);
            // A repeated eigenvalue needs two entries to share it; from n = 3 on, the other
            // entries still keep their own random values.
            if (rep == 0 && n >= 3) d[2] = d[1];  // a repeated eigenvalue
            Matrix a = testsupport::SpectralProduct(testsupport::RandomOrthogonal(n, rng), d);
            std::vector<double> wr(n + 1);
            int ierr = -1;
            EIGENVALUE::Eigen(a, wr, ierr);
            ASSERT_EQ(ierr, 0) << "n=" << n;
            std::vector<double> got(wr.begin() + 1, wr.end()), want(d.begin() + 1, d.end());
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            for (int i = 0; i < n; ++i) EXPECT_NEAR(got[i], want[i], 1e-8) << "n=" << n;
        }
    }
}

// The sum is built up in p itself, so this relies on a new Matrix starting at zero. Indices run
// from 1.
Matrix Product(const Matrix& x, const Matrix& y) {
    Matrix p(x.Rows(), y.Cols());
    for (int i = 1; i <= x.Rows(); ++i)
        for (int j = 1; j <= y.Cols(); ++j)
            for (int k = 1; k <= x.Cols(); ++k) p(i, j) += x(i, k) * y(k, j);
    return p;
}

TEST(Eigen, NonSymmetricMatricesGiveTheRealParts) {
    struct Case {
        const char* why;
        Matrix a;
        std::vector<double> realParts;  // ascending
    };
    // S B S^-1 with B = (2,-3,0;3,2,0;0,0,-1) (eigenvalues 2 +- 3i, -1), S = (1,1,0;0,1,1;0,0,1),
    // S^-1 = (1,-1,1;0,1,-1;0,0,1).
    const Matrix similar = Product(Product(FromRows({{1, 1, 0}, {0, 1, 1}, {0, 0, 1}}),
                                           FromRows({{2, -3, 0}, {3, 2, 0}, {0, 0, -1}})),
                                   FromRows({{1, -1, 1}, {0, 1, -1}, {0, 0, 1}}));
    // The expected lists must be ascending, since they are compared by position with the sorted
    // result. For the matrices isolated by balancing, sqrt(129) is about 11.36, so the pair is
    // about -0.18 and 11.18 and the isolated 1 or 3 belongs between them. The cyclic permutation
    // has eigenvalues 1, -1, i and -i, hence the two zeros.
    const Case cases[] = {
        {"companion of (x-1)(x-2)(x-3)(x-4) = x^4 - 10x^3 + 35x^2 - 50x + 24",
         FromRows({{10, -35, 50, -24}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}),
         {1, 2, 3, 4}},
        // Balancing isolates the eigenvalue of a zero column below / zero row left of the
        // diagonal; the rest is (4,5;6,7): (11 +- sqrt(129)) / 2.
        {"isolated by a column",
         FromRows({{1, 2, 3}, {0, 4, 5}, {0, 6, 7}}),
         {(11 - std::sqrt(129.0)) / 2, 1, (11 + std::sqrt(129.0)) / 2}},
        {"isolated by a row",
         FromRows({{4, 5, 1}, {6, 7, 2}, {0, 0, 3}}),
         {(11 - std::sqrt(129.0)) / 2, 3, (11 + std::sqrt(129.0)) / 2}},
        {"similarity transform of a rotation block: 2 +- 3i and -1", similar, {-1, 2, 2}},
        // Its Wilkinson shift is 0 and the plain iteration makes no progress until the
        // exceptional shift; eigenvalues are the 4th roots of unity.
        {"cyclic permutation",
         FromRows({{0, 0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}),
         {-1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Matrix a = c.a;
        std::vector<double> wr(a.Rows() + 1);
        int ierr = -1;
        EIGENVALUE::Eigen(a, wr, ierr);
        ASSERT_EQ(ierr, 0) << c.why;
        std::vector<double> got(wr.begin() + 1, wr.end());
        std::sort(got.begin(), got.end());
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(got[i], c.realParts[i], 1e-9) << c.why;
    }
}

TEST(Eigen, HugeElementsEndInsteadOfLooping) {
    // Finite elements whose row sums overflow in balancing: the call must return.
    Matrix a = FromRows({{1, 1e308}, {1e306, 1}});
    std::vector<double> wr(3);
    int ierr = -1;
    EIGENVALUE::Eigen(a, wr, ierr);
    // Either outcome is accepted, success or a failure code, and wr is not checked; what matters
    // is that the call returns and sets ierr.
    EXPECT_GE(ierr, 0);
}

TEST(Eigen, NonFiniteElementsReportFailureInsteadOfLooping) {
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
    for (double x : bad) {
        Matrix a = FromRows({{1, 2}, {3, 4}});
        a(2, 1) = x;
        std::vector<double> wr(3, 8.0);
        int ierr = 0;
        EIGENVALUE::Eigen(a, wr, ierr);
        // For this 2x2 matrix the failure code is 2, and wr[1] keeps its fill value of 8, so a
        // caller must look at ierr before using wr.
        EXPECT_EQ(ierr, 2);
        EXPECT_EQ(wr[1], 8.0);
    }
}

}  // namespace
