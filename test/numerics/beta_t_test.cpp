// Incomplete beta function and Student's t distribution.
#include <gtest/gtest.h>

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <cmath>

#include "numerics/PROBDIST.h"
#include "support/ProbabilityGrid.h"

namespace {

class BetaT : public ::testing::Test {
  protected:
    void SetUp() override { PROBDIST::InitFactorialTable(); }
};

TEST_F(BetaT, IncompleteBetaAgainstBoost) {
    struct Case {
        double x, a, b;
    };
    const Case cases[] = {
        {0.5, 2, 3},     {0.3, 0.5, 0.5},   {1e-6, 0.5, 5000}, {0.999616, 5000, 0.5},
        {0.2, 50, 200},  {0.8, 200, 50},    {0.05, 1, 1},      {0.9, 0.1, 7},
        {0.35, 55, 500}, {0.998, 500, 0.5}, {0.4, 30, 45},     {1e-9, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.a << " " << c.b);
        // 1e-7: the fraction stops after 26 passes, which leaves a few 1e-8 for a in the
        // thousands right at the switch point.
        EXPECT_NEAR(PROBDIST::IncompleteBeta(c.x, c.a, c.b), boost::math::ibeta(c.a, c.b, c.x),
                    1e-7);
    }
    // Exact values: I_0.5(2, 3) = 11/16; I_0.3(½, ½) = (2/π) asin(√0.3).
    EXPECT_NEAR(PROBDIST::IncompleteBeta(0.5, 2, 3), 0.6875, 1e-9);
    EXPECT_NEAR(PROBDIST::IncompleteBeta(0.3, 0.5, 0.5), 2 / M_PI * std::asin(std::sqrt(0.3)),
                1e-9);
}

TEST_F(BetaT, IncompleteBetaEndsAndLargeParametersAreExact) {
    // No floor at small x and no cap on the prefactor: I_0 = 0, I_1 = 1, and a = 200, b = 50 at
    // x = 0.8 is near one half, not 1.
    EXPECT_EQ(PROBDIST::IncompleteBeta(0, 2, 3), 0.0);
    EXPECT_EQ(PROBDIST::IncompleteBeta(-0.5, 2, 3), 0.0);
    EXPECT_EQ(PROBDIST::IncompleteBeta(1, 2, 3), 1.0);
    EXPECT_EQ(PROBDIST::IncompleteBeta(1.5, 2, 3), 1.0);
    EXPECT_NEAR(PROBDIST::IncompleteBeta(0.8, 200, 50), 0.4873762, 1e-6);  // Boost ibeta
    EXPECT_NEAR(PROBDIST::IncompleteBeta(0.2, 50, 200), 0.5126238, 1e-6);  // Boost ibeta
    EXPECT_TRUE(std::isnan(PROBDIST::IncompleteBeta(0.5, 0, 3)));
    EXPECT_TRUE(std::isnan(PROBDIST::IncompleteBeta(0.5, 2, -1)));
    EXPECT_TRUE(std::isnan(PROBDIST::IncompleteBeta(NAN, 2, 3)));
}

TEST_F(BetaT, TCdfWithin3e4AcrossDf) {
    for (double df : testsupport::DegreesOfFreedomGrid()) {
        const boost::math::students_t dist(df);
        for (double p : testsupport::ProbabilityGrid()) {
            const double t = boost::math::quantile(dist, p);
            ASSERT_NEAR(PROBDIST::TCdf(t, df), boost::math::cdf(dist, t), 3e-4)
                << "t " << t << " df " << df;
        }
    }
}

TEST_F(BetaT, TCdfStatedValues) {
    struct Case {
        double t, df, want;
    };
    const Case cases[] = {
        {2, 10, 0.963306},      // R pt(2, 10)
        {-2, 10, 0.036694},     // R pt(-2, 10)
        {1, 1, 0.75},           // Cauchy: 1/2 + atan(1)/π
        {0, 5, 0.5},            // symmetric: exactly one half for every df
        {0, 1000, 0.5},         //
        {0.05, 1000, 0.51994},  // R pt(0.05, 1000)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " " << c.df);
        EXPECT_NEAR(PROBDIST::TCdf(c.t, c.df), c.want, 1e-5);
    }
    // TCdf(0, df) is one half for every df, whole or fractional.
    for (double df : testsupport::DegreesOfFreedomGrid())
        EXPECT_EQ(PROBDIST::TCdf(0, df), 0.5) << df;
    EXPECT_EQ(PROBDIST::TCdf(INFINITY, 7), 1.0);
    EXPECT_EQ(PROBDIST::TCdf(-INFINITY, 7), 0.0);
    EXPECT_TRUE(std::isnan(PROBDIST::TCdf(1, 0)));
    EXPECT_TRUE(std::isnan(PROBDIST::TCdf(1, -3)));
}

TEST_F(BetaT, TQuantile) {
    struct Case {
        double p, df, want, tol;
    };
    const Case cases[] = {
        {0.975, 10, 2.22873, 1e-5},    // the expansion, 0.03% above R qt(0.975, 10) = 2.228139
        {0.975, 1, 12.7062, 1e-4},     // Cauchy: tan(0.475π)
        {0.975, 0.5, 164.5577, 1e-3},  // Boost quantile: the tangent holds for 1 df only
        {0.975, 2, 4.302653, 1e-6},    // R qt(0.975, 2); the expansion gives 4.17
        {0.5, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " " << c.df);
        EXPECT_NEAR(PROBDIST::TQuantile(c.p, c.df), c.want, c.tol);
    }
    // Within 0.3% of the exact quantile everywhere, tails and fractional df included.
    for (double df : testsupport::DegreesOfFreedomGrid()) {
        const boost::math::students_t dist(df);
        for (double p : testsupport::ProbabilityGrid()) {
            if (p == 0.5) continue;
            ASSERT_NEAR(PROBDIST::TQuantile(p, df) / boost::math::quantile(dist, p), 1.0, 3e-3)
                << "p " << p << " df " << df;
        }
    }
    for (double df : {0.3, 0.7}) {
        const boost::math::students_t dist(df);
        for (double p : {1e-4, 0.05, 0.3, 0.9, 0.9999}) {
            EXPECT_NEAR(PROBDIST::TQuantile(p, df) / boost::math::quantile(dist, p), 1.0, 3e-3)
                << "p " << p << " df " << df;
        }
    }
    // Probabilities 0 and 1 give the infinity sentinels for every df.
    EXPECT_EQ(PROBDIST::TQuantile(1, 1), 99999.0);
    EXPECT_EQ(PROBDIST::TQuantile(0, 0.7), -99999.0);
    EXPECT_EQ(PROBDIST::TQuantile(1, 12), 99999.0);
    EXPECT_EQ(PROBDIST::TQuantile(0, 3), -99999.0);
    EXPECT_TRUE(std::isnan(PROBDIST::TQuantile(1.5, 10)));
    EXPECT_TRUE(std::isnan(PROBDIST::TQuantile(0.9, -2)));
}

TEST_F(BetaT, NoncentralTApprox) {
    EXPECT_NEAR(PROBDIST::NoncentralTCdfApprox(0, 10, 0), 0.5, 1e-12);
    // The normal approximation's own value, 5e-4 below Boost's 0.807612.
    EXPECT_NEAR(PROBDIST::NoncentralTCdfApprox(2, 10, 1), 0.807091, 1e-6);
    // Within 0.01 of the exact distribution function for df 1 to 1000 and the noncentralities of
    // the power calculations.
    for (double df : {1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 10.0, 30.0, 99.0, 100.0, 300.0, 1000.0}) {
        for (double delta : {-3.0, 0.0, 0.5, 1.0, 2.0, 3.0, 5.0, 8.0, 12.0, 20.0, 21.0, 35.0}) {
            const boost::math::non_central_t dist(df, delta);
            for (double t = -6; t <= delta * 1.6 + 8; t += 0.1) {
                ASSERT_NEAR(PROBDIST::NoncentralTCdfApprox(t, df, delta), boost::math::cdf(dist, t),
                            0.01)
                    << "t " << t << " df " << df << " delta " << delta;
            }
        }
    }
}

// Below 100 df the approximation is taken without the check where the noncentrality is small
// enough for the df: there it is the normal approximation itself and lies within 0.005 of the
// exact distribution function for every t (Boost.Math), half the promised 0.01.
TEST_F(BetaT, NoncentralTApproxKeptBands) {
    const struct {
        double maxDelta, minDf;
    } bands[] = {{1, 7}, {2, 10}, {3, 12}, {4, 15}, {6, 20}, {8, 25}, {12, 40}, {20, 60}};
    for (const auto& b : bands) {
        for (double delta : {b.maxDelta, -b.maxDelta, 0.6 * b.maxDelta}) {
            for (double df : {b.minDf, b.minDf + 0.5, 99.0}) {
                const boost::math::non_central_t dist(df, delta);
                for (double t = -12; t <= std::fabs(delta) * 2.5 + 14; t += 0.05) {
                    const double approx = PROBDIST::NormalCdf((t * (1 - 1 / (4 * df)) - delta) /
                                                              std::sqrt(1 + t * t / (2 * df)));
                    ASSERT_EQ(PROBDIST::NoncentralTCdfApprox(t, df, delta), approx)
                        << t << " " << df << " " << delta;
                    ASSERT_NEAR(approx, boost::math::cdf(dist, t), 0.005)
                        << t << " " << df << " " << delta;
                }
            }
        }
    }
}

// Where the t quantile's expansion is taken without the check it lies within 6e-4 of the
// quantile (Boost.Math), a fifth of the promised 0.3%.
TEST_F(BetaT, TQuantileKeptRegion) {
    const struct {
        double minDf, minTail;
    } regions[] = {{5, 0.005}, {7, 1e-3}, {10, 1e-4}, {20, 1e-6}, {30, 1e-8}};
    for (const auto& r : regions) {
        for (double df : {r.minDf, r.minDf + 0.5, 2 * r.minDf, 1000.0, 1e6}) {
            const boost::math::students_t dist(df);
            for (double lg = std::log10(r.minTail); lg <= std::log10(0.2) + 1e-9; lg += 0.05) {
                const double q = std::pow(10.0, lg);
                for (double p : {q, 1 - q}) {
                    ASSERT_NEAR(PROBDIST::TQuantile(p, df) / boost::math::quantile(dist, p), 1,
                                6e-4)
                        << p << " " << df;
                }
            }
        }
    }
}

// Far in the tails, where sample-size searches start (huge sizes, huge noncentralities), the
// value stays within the promised 0.01 of the exact one.
TEST_F(BetaT, NoncentralTFarTails) {
    struct Case {
        double t, df, delta;
    };
    const Case cases[] = {
        {1.96, 199996, 223.6}, {300, 199996, 223.6}, {-1.96, 199996, -223.6},
        {2.1, 40, 30},         {45, 40, 30},         {1.7, 8, 25},
        {60, 8, 25},           {2, 150, 60},         {80, 150, 60},
        {2, 3, 100},           {-150, 3, -100},
    };
    for (const Case& c : cases) {
        const double exact = boost::math::cdf(boost::math::non_central_t(c.df, c.delta), c.t);
        EXPECT_NEAR(PROBDIST::NoncentralTCdfApprox(c.t, c.df, c.delta), exact, 0.0095)
            << "t " << c.t << " df " << c.df << " delta " << c.delta;  // Boost.Math
    }
}

}  // namespace
