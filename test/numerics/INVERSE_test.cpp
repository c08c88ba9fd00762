/*
 * Checks matrix inversion against inverses worked by hand, spectral inverses of random matrices,
 * and inputs that have to be refused. Each test passes an order, a matrix, a result matrix sized
 * beforehand and a flag that starts false, and reads the flag before it looks at the result.
 * Elements count from 1; row and column 0 exist but carry no data. The global work array
 * DIMGLOB.RandBuf is shared with the caller and has to be empty afterwards, whether or not there
 * is an inverse.
 */
#include "numerics/INVERSE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/MatrixFixtures.h"

namespace {

using numerics::Matrix;

using testsupport::FromRows;

// Matrices the decomposition must refuse, with why.
TEST(InvertMatrix, SingularMatricesSetTheFlagAndLeaveTheInverseAlone) {
    struct Case {
        const char* why;
        std::vector<std::vector<double>> rows;
    };
    const Case cases[] = {
        {"all-zero row", {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}}},
        {"rank one: tie picks row 2, last pivot is 0", {{1, 2}, {2, 4}}},
        {"pivot 1e-13 below the absolute threshold", {{1e-13, 0}, {0, 1}}},
        {"pivot of exactly 1e-12 counts as singular", {{1e-12, 0}, {0, 1}}},
        {"dependent third row", {{1, 2, 3}, {4, 5, 6}, {5, 7, 9}}},
    };
    for (const Case& c : cases) {
        Matrix a = FromRows(c.rows);
        const int n = a.Rows();
        Matrix ainv(n, n);
        // Indexes 0 to n cover the whole array, row and column 0 included, so a write anywhere
        // breaks the comparison with the copy.
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j) ainv(i, j) = 7.5;
        const Matrix before = ainv;
        bool singular = false;
        INVERSE::InvertMatrix(n, a, ainv, singular);
        EXPECT_TRUE(singular) << c.why;
        EXPECT_EQ(ainv, before) << c.why;
        // A refusal must leave the work array empty too, not just a successful inversion.
        EXPECT_TRUE(DIMGLOB.RandBuf.empty()) << c.why;
    }
}

TEST(InvertMatrix, OrderZeroAndTooSmallMatricesAreReportedSingular) {
    Matrix a(2, 2), ainv(2, 2);
    // The identity has an inverse, so the second call can refuse only because of the size of its
    // result array.
    a(1, 1) = a(2, 2) = 1.0;
    bool singular = false;
    INVERSE::InvertMatrix(0, a, ainv, singular);
    EXPECT_TRUE(singular);
    // The first call left the flag true; without this reset the second check would pass whatever
    // the call did.
    singular = false;
    Matrix small(1, 1);
    INVERSE::InvertMatrix(2, a, small, singular);  // result array too small for order 2
    EXPECT_TRUE(singular);
    EXPECT_EQ(small(1, 1), 0.0);
}

TEST(InvertMatrix, TwoByTwoCarriesSinglePrecision) {
    // Exact inverse of (4,7;2,6) is (0.6,-0.7;-0.2,0.4); each element comes back as the nearest
    // single-precision value, e.g. 0.6 -> 0.6000000238418579.
    Matrix a = FromRows({{4, 7}, {2, 6}});
    Matrix ainv(2, 2);
    bool singular = false;
    INVERSE::InvertMatrix(2, a, ainv, singular);
    ASSERT_FALSE(singular);
    EXPECT_EQ(ainv(1, 1), 0.6000000238418579);
    EXPECT_EQ(ainv(1, 2), static_cast<double>(-0.7f));
    EXPECT_EQ(ainv(2, 1), static_cast<double>(-0.2f));
    EXPECT_EQ(ainv(2, 2), static_cast<double>(0.4f));
    EXPECT_EQ(ainv(0, 0), 0.0);  // row and column 0 are never written
}

TEST(InvertMatrix, EmptiesTheWorkArray) {
    DIMGLOB.RandBuf.assign(50, 3.0);
    // The reciprocals 0.5 and 0.25 are exact in single precision, so the results can be compared
    // for equality.
    Matrix a = FromRows({{2, 0}, {0, 4}});
    Matrix ainv(2, 2);
    bool singular = false;
    INVERSE::InvertMatrix(2, a, ainv, singular);
    EXPECT_FALSE(singular);
    EXPECT_TRUE(DIMGLOB.RandBuf.empty());
    EXPECT_EQ(ainv(1, 1), 0.5);
    EXPECT_EQ(ainv(2, 2), 0.25);
}

TEST(InvertMatrix, RandomPositiveDefiniteMatricesMatchTheSpectralInverse) {
    // Reference: Q diag(1/d) Q' for A = Q diag(d) Q' (exact closed form, computed in double).
    std::mt19937_64 rng(20240611);
    // Eigenvalues from 0.5 to 4 keep the condition number at 8 or less, far from the singular
    // threshold.
    std::uniform_real_distribution<double> eig(0.5, 4.0);
    for (int n = 1; n <= 10; ++n) {
        for (int rep = 0; rep < 5; ++rep) {
            const Matrix q = testsupport::RandomOrthogonal(n, rng);
            std::vector<double> d(n + 1), dinv(n + 1);
            for (int i = 1; i <= n; ++i) {
                d[i] = eig(rng);
                dinv[i] = 1.0 / d[i];
            }
            Matrix a = testsupport::SpectralProduct(q, d);
            const Matrix expected = testsupport::SpectralProduct(q, dinv);
            Matrix ainv(n, n);
            bool singular = false;
            INVERSE::InvertMatrix(n, a, ainv, singular);
            ASSERT_FALSE(singular) << "n=" << n;
            // Elements of the inverse are at most 2 in size, so rounding to single precision
            // shifts them by about 6e-8 at most, well inside 1e-6.
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j)
                    EXPECT_NEAR(ainv(i, j), expected(i, j), 1e-6)
                        << "n=" << n << " (" << i << "," << j << ")";
        }
    }
}

// With 0 in the leading place, elimination without a row exchange would divide by zero.
TEST(InvertMatrix, PivotingHandlesAZeroLeadingElement) {
    // (0,2,1;1,0,0;0,1,3): det -5, inverse = adjugate / det (cofactors by hand).
    Matrix a = FromRows({{0, 2, 1}, {1, 0, 0}, {0, 1, 3}});
    Matrix ainv(3, 3);
    bool singular = false;
    INVERSE::InvertMatrix(3, a, ainv, singular);
    ASSERT_FALSE(singular);
    const double det = 5.0;  // adjugate / -5, signs folded into the table
    const double expected[3][3] = {
        {0 / det, 5 / det, 0 / det}, {3 / det, 0 / det, -1 / det}, {-1 / det, 0 / det, 2 / det}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_NEAR(ainv(i, j), expected[i - 1][j - 1], 1e-7);
}

}  // namespace
