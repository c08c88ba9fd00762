// Incomplete beta function and Student's t distribution, central and noncentral.
#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

#include "numerics/PROBDIST.h"
#include "support/Accuracy.h"
#include "support/ProbabilityGrid.h"

namespace {

using testsupport::Accurate;

TEST(BetaT, IncompleteBetaAgainstBoost) {
    struct Case {
        double x, a, b;
    };
    const Case cases[] = {
        {0.5, 2, 3},       {0.3, 0.5, 0.5},    {1e-6, 0.5, 5000},  {0.999616, 5000, 0.5},
        {0.2, 50, 200},    {0.8, 200, 50},     {0.05, 1, 1},       {0.9, 0.1, 7},
        {0.35, 55, 500},   {0.998, 500, 0.5},  {0.4, 30, 45},      {1e-9, 3, 4},
        {0.5, 1e5, 1e5},   {0.501, 1e5, 1e5},  {0.3, 3e4, 7e4},    {1e-4, 0.5, 1e5},
        {0.02, 2.5, 99.5}, {0.97, 0.25, 0.75}, {0.6, 1000, 700.5}, {0.999999, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.a << " " << c.b);
        EXPECT_TRUE(Accurate(PROBDIST::IncompleteBeta(c.x, c.a, c.b),
                             boost::math::ibeta(c.a, c.b, c.x), 1e-11));
    }
    // Exact values: I_0.5(2, 3) = 11/16; I_0.3(½, ½) = (2/π) asin(√0.3).
    EXPECT_TRUE(Accurate(PROBDIST::IncompleteBeta(0.5, 2, 3), 0.6875, 1e-15));
    EXPECT_TRUE(Accurate(PROBDIST::IncompleteBeta(0.3, 0.5, 0.5),
                         2 / M_PI * std::asin(std::sqrt(0.3)), 1e-14));
}

TEST(BetaT, IncompleteBetaEndsAndLargeParametersAreExact) {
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

// Student's t from 0.1 to 200,000 df, whole and fractional, both tails down to 1e-12.
TEST(BetaT, TCdfAndQuantileAgainstBoost) {
    for (double df : testsupport::WideDegreesOfFreedomGrid()) {
        const boost::math::students_t dist(df);
        for (double p : testsupport::TailProbabilityGrid()) {
            const double t = boost::math::quantile(dist, p);
            ASSERT_TRUE(Accurate(PROBDIST::TCdf(t, df), boost::math::cdf(dist, t)))
                << "t " << t << " df " << df;
            ASSERT_TRUE(Accurate(PROBDIST::TQuantile(p, df), t, 1e-10))
                << "p " << p << " df " << df;
        }
    }
}

// Student's t at large df on either side of the switches of the expansion its tails take there
// (df 50; ln(1 + t²/df) = 1.5; (df/2 - ¼) ln(1 + t²/df) = 700), both tails and the quantile, and
// F(1, df) and F(df, 1), which share it: to 1e-13 against Boost.Math in long double.
TEST(BetaT, TAtLargeDfWhereItsMethodsMeet) {
    for (double df : {49.9, 50.0, 50.1, 400.0, 3000.0, 2e5}) {
        const boost::math::students_t dist(df);
        const double uEdge = std::sqrt(df * std::expm1(1.5));
        const double zEdge = std::sqrt(df * std::expm1(700 / (df / 2 - 0.25)));
        for (double t : {0.01, 0.7, 1.96, 4.5, 9.0, uEdge * (1 - 1e-9), uEdge * (1 + 1e-9),
                         zEdge * (1 - 1e-9), zEdge * (1 + 1e-9)}) {
            const double upper = boost::math::cdf(complement(dist, t));
            if (!(upper > 1e-300)) continue;
            ASSERT_TRUE(Accurate(PROBDIST::TCdf(-t, df), upper, 1e-13))
                << "t " << t << " df " << df;
            ASSERT_TRUE(Accurate(PROBDIST::TCdf(t, df), boost::math::cdf(dist, t), 1e-13))
                << "t " << t << " df " << df;
            if (upper < 0.5) {
                ASSERT_TRUE(Accurate(PROBDIST::TQuantile(upper, df), -t, 1e-12))
                    << "t " << t << " df " << df;
            }
            const double f = t * t;
            ASSERT_TRUE(Accurate(PROBDIST::FCdf(f, 1, df),
                                 boost::math::cdf(boost::math::fisher_f(1, df), f), 1e-13))
                << "F " << f << " df " << df;
            ASSERT_TRUE(Accurate(PROBDIST::FCdf(1 / f, df, 1),
                                 boost::math::cdf(boost::math::fisher_f(df, 1), 1 / f), 1e-13))
                << "F " << 1 / f << " df " << df;
        }
    }
}

TEST(BetaT, TStatedValues) {
    struct Case {
        double t, df, want;
    };
    const Case cdf[] = {
        {2, 10, 0.96330598261462974},       // R: pt(2, 10)
        {-2, 10, 0.036694017385370196},     // R: pt(-2, 10)
        {1, 1, 0.75},                       // Cauchy: 1/2 + atan(1)/π
        {0.05, 1000, 0.51993381346402412},  // R: pt(0.05, 1000)
    };
    for (const Case& c : cdf) EXPECT_TRUE(Accurate(PROBDIST::TCdf(c.t, c.df), c.want)) << c.t;
    const Case quantile[] = {
        {0.975, 10, 2.2281388519862739},   // R: qt(0.975, 10)
        {0.975, 1, 12.706204736174694},    // R: qt(0.975, 1)
        {0.975, 2, 4.3026527297494619},    // R: qt(0.975, 2)
        {0.975, 0.5, 164.55767348049446},  // R: qt(0.975, 0.5)
    };
    for (const Case& c : quantile)
        EXPECT_TRUE(Accurate(PROBDIST::TQuantile(c.t, c.df), c.want)) << c.df;
    // Symmetric: exactly one half at 0 for every df, whole or fractional.
    for (double df : testsupport::WideDegreesOfFreedomGrid()) {
        EXPECT_EQ(PROBDIST::TCdf(0, df), 0.5) << df;
        EXPECT_EQ(PROBDIST::TQuantile(0.5, df), 0.0) << df;
    }
    EXPECT_EQ(PROBDIST::TCdf(INFINITY, 7), 1.0);
    EXPECT_EQ(PROBDIST::TCdf(-INFINITY, 7), 0.0);
    // Probabilities 0 and 1 give the infinity sentinels for every df.
    EXPECT_EQ(PROBDIST::TQuantile(1, 1), 99999.0);
    EXPECT_EQ(PROBDIST::TQuantile(0, 0.7), -99999.0);
    // Without degrees of freedom: the limit df -> 0, half the mass at each infinity.
    EXPECT_EQ(PROBDIST::TCdf(2.5, 0), 0.5);
    EXPECT_EQ(PROBDIST::TQuantile(0.95, 0), 99999.0);
    EXPECT_EQ(PROBDIST::TQuantile(0.05, 0), -99999.0);
    EXPECT_TRUE(std::isnan(PROBDIST::TCdf(1, -3)));
    EXPECT_TRUE(std::isnan(PROBDIST::TQuantile(1.5, 10)));
    EXPECT_TRUE(std::isnan(PROBDIST::TQuantile(0.9, -2)));
}

// The noncentral t over small and fractional df, large noncentralities of either sign and both
// tails. A lower tail below t = 0 is one minus an upper one: its floor is an absolute 5e-14.
TEST(BetaT, NoncentralTAgainstBoost) {
    for (double df : {1.0, 1.5, 2.0, 3.0, 4.0, 5.5, 8.0, 10.0, 30.0, 99.0, 250.5, 1000.0, 2e4}) {
        for (double delta : {-3.0, 0.0, 0.5, 1.0, 2.5, 5.0, 8.0, 12.0, 20.0, 35.0, 60.0}) {
            const boost::math::non_central_t dist(df, delta);
            for (double p : {1e-10, 1e-6, 0.001, 0.025, 0.2, 0.5, 0.8, 0.975, 0.999}) {
                const double t = boost::math::quantile(dist, p);
                ASSERT_TRUE(Accurate(PROBDIST::NoncentralTCdfApprox(t, df, delta),
                                     boost::math::cdf(dist, t), 1e-9, 5e-14))
                    << "t " << t << " df " << df << " delta " << delta;
            }
            for (double t : {-4.0, -1.0, 0.5, 1.96, 3.0}) {
                ASSERT_TRUE(Accurate(PROBDIST::NoncentralTCdfApprox(t, df, delta),
                                     boost::math::cdf(dist, t), 1e-9, 5e-14))
                    << "t " << t << " df " << df << " delta " << delta;
            }
        }
    }
    EXPECT_EQ(PROBDIST::NoncentralTCdfApprox(0, 10, 0), 0.5);
    EXPECT_TRUE(Accurate(PROBDIST::NoncentralTCdfApprox(2, 10, 1),
                         0.80761156253031108));  // R: pt(2, 10, ncp = 1)
    // Without degrees of freedom: the limit, the mass Φ(-δ) at minus infinity.
    EXPECT_TRUE(Accurate(PROBDIST::NoncentralTCdfApprox(1.5, 0, 1), PROBDIST::NormalCdf(-1)));
}

// Far in the tails, where sample-size searches start (huge sizes, huge noncentralities).
TEST(BetaT, NoncentralTFarTails) {
    struct Case {
        double t, df, delta;
    };
    const Case cases[] = {
        {1.96, 199996, 223.6}, {300, 199996, 223.6}, {-1.96, 199996, -223.6},
        {2.1, 40, 30},         {45, 40, 30},         {1.7, 8, 25},
        {60, 8, 25},           {2, 150, 60},         {80, 150, 60},
        {2, 3, 100},           {-150, 3, -100},      {1.97, 198, 7.07},
    };
    for (const Case& c : cases) {
        const double exact = boost::math::cdf(boost::math::non_central_t(c.df, c.delta), c.t);
        EXPECT_TRUE(
            Accurate(PROBDIST::NoncentralTCdfApprox(c.t, c.df, c.delta), exact, 1e-9, 5e-14))
            << "t " << c.t << " df " << c.df << " delta " << c.delta;  // Boost.Math
    }
}

// An F with a huge numerator df above its mean: I_x(a, b) with x near 1 from the digits of
// 1 - x. Its prefactor took the departures of x and of 1 - x from the mode apart, and their sum's
// rounding came in times a + b (3e-10 of the tail at a = 5e6, 1e-9 at 5e8).
TEST(BetaT, FWithAHugeNumeratorDfKeepsItsDigits) {
    for (double df1 : {1e7, 1e9})
        for (double F : {1.0001, 1.0003, 1.001}) {
            const double r = df1 * F, zc = 50 / (r + 50);
            const double upper = boost::math::ibeta(25, df1 / 2, zc);  // P(F' > F), F' ~ F(df1, 50)
            EXPECT_TRUE(Accurate(1 - PROBDIST::FCdf(F, df1, 50), upper, 1e-12, 1e-15))
                << df1 << " " << F;
        }
}

// Very large noncentralities, where a search for a level or a size can wander with hostile rows:
// against Boost.Math up to δ = 3000, and beyond against the limit δ -> ∞ at t = δ, where
// T' <= δ becomes S >= 1 + Z / δ and the value tends to P(V >= df) = Q(df/2, df/2) (off by
// some √df / δ²). Each call must also stay quick: at δ = 1e6 a summed series took 0.04 s.
TEST(BetaT, NoncentralTHugeNoncentrality) {
    for (double df : {2.0, 10.0, 900.0, 1e5}) {
        for (double delta : {150.0, 400.0, 1000.0, 3000.0}) {
            const boost::math::non_central_t dist(df, delta);
            for (double p : {1e-8, 0.025, 0.5, 0.975}) {
                const double t = boost::math::quantile(dist, p);
                ASSERT_TRUE(Accurate(PROBDIST::NoncentralTCdfApprox(t, df, delta),
                                     boost::math::cdf(dist, t), 1e-9, 5e-14))
                    << "t " << t << " df " << df << " delta " << delta;
            }
        }
        for (double delta : {1e6, 1e9}) {
            const double limit = boost::math::gamma_q(df / 2, df / 2);
            EXPECT_NEAR(PROBDIST::NoncentralTCdfApprox(delta, df, delta), limit, 1e-9)
                << "df " << df << " delta " << delta;
            EXPECT_NEAR(PROBDIST::NoncentralTCdfApprox(-delta, df, -delta), 1 - limit, 1e-9)
                << "df " << df << " delta " << delta;
        }
    }
}

}  // namespace
