// Binomial, hypergeometric and Poisson distributions and Fisher's exact test.
#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <cmath>
#include <limits>

#include "numerics/FISHER.h"
#include "numerics/PROBDIST.h"
#include "support/Accuracy.h"

namespace {

class Discrete : public ::testing::Test {};

TEST_F(Discrete, BinomialStatedValues) {
    EXPECT_NEAR(PROBDIST::BinomialPmf(10, 3, 0.3), 0.2668279, 1e-7);
    EXPECT_NEAR(PROBDIST::BinomialCdf(10, 3, 0.3), 0.6496107, 1e-7);  // lower sum
    EXPECT_NEAR(PROBDIST::BinomialCdf(10, 7, 0.3), 0.9984096, 1e-7);  // upper sum
    EXPECT_EQ(PROBDIST::BinomialCdf(10, -1, 0.3), 0.0);
    EXPECT_EQ(PROBDIST::BinomialCdf(10, 11, 0.3), 1.0);
    EXPECT_EQ(PROBDIST::BinomialQuantile(0.5, 10, 0.3), 3);
    // The 1e-5 allowance accepts the cumulative probability 0.999994 of k = 9.
    EXPECT_EQ(PROBDIST::BinomialQuantile(0.999999, 10, 0.3), 9);
    EXPECT_EQ(PROBDIST::BinomialQuantile(2, 10, 0.3), 502);  // never reached
    // Impossible arguments: NaN, never a count that overflows.
    EXPECT_TRUE(std::isnan(PROBDIST::BinomialCdf(1e300, 3, 0.3)));
    EXPECT_TRUE(std::isnan(PROBDIST::BinomialPmf(-2, 1, 0.3)));
    EXPECT_TRUE(std::isnan(PROBDIST::BinomialQuantile(0.5, 1e12, 0.3)));
    EXPECT_TRUE(std::isnan(PROBDIST::BinomialCdf(10, 3, 1.5)));
    EXPECT_TRUE(std::isnan(PROBDIST::HypergeomPmf(20, 5, 2, 1e300)));
    EXPECT_TRUE(std::isnan(PROBDIST::HypergeomCdf(20, 5, 2, -0.1)));
}

TEST_F(Discrete, BinomialAgainstBoost) {
    for (int n : {1, 7, 20, 60, 61, 150, 500, 1500, 3000}) {
        for (double p : {0.01, 0.2, 0.5, 0.83}) {
            const boost::math::binomial dist(n, p);
            for (int k = 0; k <= n; k += 1 + n / 40) {
                ASSERT_NEAR(PROBDIST::BinomialCdf(n, k, p), boost::math::cdf(dist, k), 1e-4)
                    << n << " " << p << " " << k;
                ASSERT_NEAR(PROBDIST::BinomialPmf(n, k, p), boost::math::pdf(dist, k), 1e-10)
                    << n << " " << p << " " << k;
            }
        }
    }
}

TEST_F(Discrete, BinomialQuantileIsTheSearchOverTheCdf) {
    // Independent reference: the smallest k whose exact cdf reaches u - 1e-5.
    for (int n : {1, 2, 10, 45, 500, 900, 2999}) {
        for (double p : {1e-4, 0.05, 0.5, 0.9, 0.9999}) {
            const boost::math::binomial dist(n, p);
            for (double u : {1e-5, 2e-5, 0.01, 0.5, 0.95, 0.999, 0.999999, 1.0}) {
                int want = 0;
                while (want < 502 && boost::math::cdf(dist, want) < u - 1e-5) ++want;
                EXPECT_EQ(PROBDIST::BinomialQuantile(u, n, p), want) << n << " " << p << " " << u;
            }
        }
    }
}

TEST_F(Discrete, Hypergeometric) {
    EXPECT_NEAR(PROBDIST::HypergeomPmf(20, 5, 2, 0.3), 0.3521672, 1e-7);
    EXPECT_NEAR(PROBDIST::HypergeomPmf(5, 2, 1, 0.5), 0.6, 1e-12);  // N p = 2.5 rounds to 2
    EXPECT_EQ(PROBDIST::HypergeomPmf(20, 5, 6, 0.3), 0.0);
    struct Case {
        int N, n;
        double p;
    };
    // The last two overflow the binomial coefficients (logarithms take over).
    const Case cases[] = {{20, 5, 0.3},     {50, 20, 0.4},    {200, 60, 0.1},
                          {1200, 300, 0.5}, {5000, 900, 0.3}, {32767, 400, 0.02}};
    for (const Case& c : cases) {
        const unsigned K1 = static_cast<unsigned>(std::nearbyint(c.N * c.p));
        const boost::math::hypergeometric dist(K1, c.n, c.N);
        for (int k = 0; k <= c.n; ++k) {
            const bool inSupport =
                k <= static_cast<int>(K1) && c.n - k <= c.N - static_cast<int>(K1);
            const double pmf = inSupport ? boost::math::pdf(dist, k) : 0.0;
            ASSERT_NEAR(PROBDIST::HypergeomPmf(c.N, c.n, k, c.p), pmf, 1e-10) << c.N << " " << k;
            const double cdf = k < static_cast<int>(boost::math::range(dist).first)
                                   ? 0.0
                                   : (k > static_cast<int>(boost::math::range(dist).second)
                                          ? 1.0
                                          : boost::math::cdf(dist, k));
            ASSERT_NEAR(PROBDIST::HypergeomCdf(c.N, c.n, k, c.p), cdf, 1e-4) << c.N << " " << k;
        }
    }
}

TEST_F(Discrete, Poisson) {
    EXPECT_NEAR(PROBDIST::PoissonPmf(0, 2), 0.1353353, 1e-7);
    EXPECT_NEAR(PROBDIST::PoissonPmf(3, 2), 0.1804470, 1e-7);
    EXPECT_NEAR(PROBDIST::PoissonPmf(60, 55), 0.041246776705663506, 1e-15);  // R: dpois(60, 55)
    EXPECT_NEAR(PROBDIST::PoissonCdf(2, 3), 0.42319008112684348, 1e-15);     // R: ppois(2, 3)
    EXPECT_EQ(PROBDIST::PoissonQuantile(0.5, 3), 3);
    EXPECT_EQ(PROBDIST::PoissonQuantile(0.95, 3), 6);
    EXPECT_EQ(PROBDIST::PoissonCdf(-1, 3), 0.0);
    EXPECT_EQ(PROBDIST::PoissonPmf(-1, 3), 0.0);
    // Far below the mean e^-mu underflows and mu^k overflows: 0 or the tiny value, never NaN.
    EXPECT_EQ(PROBDIST::PoissonPmf(50, 2e6), 0.0);                             // R dpois(50, 2e6)
    EXPECT_EQ(PROBDIST::PoissonPmf(30, 1000), 0.0);                            // R dpois(30, 1000)
    EXPECT_NEAR(PROBDIST::PoissonPmf(50, 800), 1.7212301884797e-267, 1e-276);  // R dpois(50, 800)
    EXPECT_EQ(PROBDIST::PoissonPmf(5, std::numeric_limits<double>::infinity()), 0.0);
    // Exact sums up to k = 50 agree with the closed form.
    for (double mu : {0.5, 4.0, 20.0}) {
        const boost::math::poisson dist(mu);
        for (int k = 0; k <= 50; k += 3) {
            ASSERT_NEAR(PROBDIST::PoissonPmf(k, mu), boost::math::pdf(dist, k), 1e-12) << mu << k;
        }
    }
    // Exact for means from small to several hundred, both far tails included.
    for (double mu : {0.01, 0.5, 2.0, 6.0, 15.0, 40.0, 120.0, 450.0}) {
        const boost::math::poisson dist(mu);
        for (int k = 0; k <= 600; k += k < 80 ? 1 : 7) {
            ASSERT_TRUE(
                testsupport::Accurate(PROBDIST::PoissonCdf(k, mu), boost::math::cdf(dist, k)))
                << mu << " " << k;
            ASSERT_TRUE(
                testsupport::Accurate(PROBDIST::PoissonPmf(k, mu), boost::math::pdf(dist, k)))
                << mu << " " << k;
        }
    }
}

struct FisherCase {
    int a, b, c, d;
    double upper, lower, two;
    const char* source;
};

void RunFisher(const FisherCase& f, double tol) {
    FISHER::Table T{};
    T[1][1] = f.a, T[1][2] = f.b, T[2][1] = f.c, T[2][2] = f.d;
    double up = -1, lo = -1, two = -1;
    bool err = false;
    FISHER::FisherExactP(T, up, lo, two, err);
    EXPECT_FALSE(err);
    EXPECT_NEAR(up, f.upper, tol) << f.source;
    EXPECT_NEAR(lo, f.lower, tol) << f.source;
    EXPECT_NEAR(two, f.two, tol) << f.source;
}

TEST_F(Discrete, FisherTextbookTables) {
    const FisherCase cases[] = {
        {5, 2, 1, 7, 175.0 / 5005, 1 - 7.0 / 5005, 350.0 / 5005, "exact hypergeometric sums"},
        {3, 1, 1, 3, 17.0 / 70, 69.0 / 70, 34.0 / 70, "tea tasting, exact"},
        {1, 1, 1, 1, 5.0 / 6, 5.0 / 6, 1, "exact"},
        // Zero cells: the true one-sided tails. T11 = 7 is the smallest value the margins allow.
        {7, 2, 3, 0, 1, 36.0 / 66, 1, "exact: C(9,7) C(3,3) / C(12,10)"},
        {0, 0, 3, 4, 1, 1, 1, "empty first row"},
    };
    for (const FisherCase& c : cases) RunFisher(c, 1e-9);
}

TEST_F(Discrete, FisherWritesTheMargins) {
    FISHER::Table T{};
    T[1][1] = 5, T[1][2] = 2, T[2][1] = 1, T[2][2] = 7;
    double up, lo, two;
    bool err = false;
    FISHER::FisherExactP(T, up, lo, two, err);
    EXPECT_EQ(T[1][3], 7);
    EXPECT_EQ(T[2][3], 8);
    EXPECT_EQ(T[3][1], 6);
    EXPECT_EQ(T[3][2], 9);
    EXPECT_EQ(T[3][3], 15);
}

TEST_F(Discrete, FisherTailsAreHypergeometricTailsUpToN2000) {
    // Zero cells and tables far beyond where factorials overflow (N > 170).
    const int tables[][4] = {{0, 500, 5, 495},     {12, 88, 30, 70},  {0, 3, 40, 160},
                             {250, 750, 300, 700}, {1, 999, 20, 980}, {60, 40, 55, 45},
                             {0, 1000, 0, 1000},   {3, 0, 0, 1997}};
    for (const auto& t : tables) {
        const int r1 = t[0] + t[1], c1 = t[0] + t[2], n = t[0] + t[1] + t[2] + t[3];
        const boost::math::hypergeometric dist(r1, c1, n);
        const double lower = boost::math::cdf(dist, t[0]);
        const double upper =
            t[0] == 0 ? 1.0 : boost::math::cdf(boost::math::complement(dist, t[0] - 1));
        FisherCase c{t[0],
                     t[1],
                     t[2],
                     t[3],
                     upper,
                     lower,
                     std::min(1.0, 2 * std::min(upper, lower)),
                     "Boost hypergeometric"};
        SCOPED_TRACE(testing::Message() << t[0] << " " << t[1] << " " << t[2] << " " << t[3]);
        RunFisher(c, 1e-6);
    }
}

TEST_F(Discrete, FisherTailsOverWholeSupports) {
    // Every table of a few margins (row 1 total r1, column 1 total c1, grand total N): the
    // observed T11 walks the whole support, both ends and their zero cells included.
    struct Margins {
        int r1, c1, n;
    };
    for (const Margins m :
         {Margins{60, 75, 150}, {7, 1500, 2000}, {1000, 40, 2000}, {999, 1001, 2000}}) {
        const boost::math::hypergeometric dist(m.r1, m.c1, m.n);
        const int lo = std::max(0, m.c1 - (m.n - m.r1)), hi = std::min(m.r1, m.c1);
        for (int a = lo; a <= hi; a += 1 + (hi - lo) / 60) {
            const int b = m.r1 - a, c = m.c1 - a, d = m.n - m.r1 - c;
            const double lower = boost::math::cdf(dist, a);
            const double upper =
                a == lo ? 1.0 : boost::math::cdf(boost::math::complement(dist, a - 1));
            SCOPED_TRACE(testing::Message() << a << " " << b << " " << c << " " << d);
            RunFisher({a, b, c, d, upper, lower, std::min(1.0, 2 * std::min(upper, lower)),
                       "Boost hypergeometric"},
                      1e-6);
        }
    }
}

TEST_F(Discrete, FisherRefusesNegativeCells) {
    FISHER::Table T{};
    T[1][1] = -1, T[1][2] = 2, T[2][1] = 1, T[2][2] = 7;
    double up = 0.5, lo = 0.5, two = 0.5;
    bool err = false;
    FISHER::FisherExactP(T, up, lo, two, err);
    EXPECT_TRUE(err);
    EXPECT_EQ(up, 0.5);
    // A success never clears a flag set before.
    T[1][1] = 1;
    FISHER::FisherExactP(T, up, lo, two, err);
    EXPECT_TRUE(err);
    // Nor does a total the margins cannot hold pass as a table.
    T = {};
    T[1][1] = 2000000000, T[1][2] = 2000000000, T[2][1] = 1, T[2][2] = 1;
    err = false, up = 0.5;
    FISHER::FisherExactP(T, up, lo, two, err);
    EXPECT_TRUE(err);
    EXPECT_EQ(up, 0.5);
}

}  // namespace
