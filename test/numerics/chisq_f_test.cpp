// Chi-square and F distributions and their noncentral forms.
#define BOOST_MATH_EVALUATION_ERROR_POLICY ignore_error
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <vector>

#include "numerics/PROBDIST.h"
#include "support/Accuracy.h"
#include "support/ProbabilityGrid.h"

namespace {

using boost::math::complement;
using testsupport::Accurate;

// Chi-square from 0.1 to 200,000 df: both tails (the upper one through the two-way routine) and
// the quantile, against Boost.Math.
TEST(ChiSquareF, ChiSquareAgainstBoost) {
    for (double df : testsupport::WideDegreesOfFreedomGrid()) {
        const boost::math::chi_squared dist(df);
        for (double p : testsupport::TailProbabilityGrid()) {
            const double x = boost::math::quantile(dist, p);
            ASSERT_TRUE(Accurate(PROBDIST::ChiSquareCdf(x, df), boost::math::cdf(dist, x)))
                << "df " << df << " x " << x;
            double xx = x, upper = 0;
            PROBDIST::ChiSquareExact(1, df, xx, upper);
            ASSERT_TRUE(Accurate(upper, boost::math::cdf(complement(dist, x))))
                << "df " << df << " x " << x;
            ASSERT_TRUE(Accurate(PROBDIST::ChiSquareQuantile(p, df), x, 1e-10))
                << "df " << df << " p " << p;
        }
        // The upper quantile of a tiny probability, through the two-way routine.
        for (double q : {1e-300, 1e-100, 1e-20}) {
            double x = 0, qq = q;
            PROBDIST::ChiSquareExact(2, df, x, qq);
            ASSERT_TRUE(Accurate(x, boost::math::quantile(complement(dist, q)), 1e-10))
                << "df " << df << " q " << q;
        }
    }
}

// Both tails and the quantile on either side of each switch between the ways the tails are
// formed: the finite sums of whole and half-whole df/2 (down to x = df - 2 sqrt(df/2), and up to
// x = 1400) and the series below them, the uniform expansion of large df near its mean (|η| up to
// 0.5, ½η² = λ - 1 - ln λ for x = λ df) and the series and fraction beyond it. Boost.Math in long
// double is the reference, to 1e-13.
TEST(ChiSquareF, ChiSquareTailsWhereTheirMethodsMeet) {
    const auto lambdaOfEta = [](double eta) {
        double lambda = 1 + eta;  // Newton's method on λ - 1 - ln λ = ½η²
        for (int i = 0; i < 60; ++i)
            lambda -= (lambda - 1 - std::log(lambda) - eta * eta / 2) / (1 - 1 / lambda);
        return lambda;
    };
    struct Case {
        double df, x;
    };
    std::vector<Case> cases;
    for (double df : {1.0, 2.0, 3.0, 4.0, 9.0, 15.0, 39.0, 40.0, 41.0, 59.0, 60.0, 60.5, 61.0}) {
        const double a = df / 2, edge = 2 * (a - std::sqrt(a));
        for (double x : {edge * (1 - 1e-9), edge * (1 + 1e-9), 0.999, 1.001, 1399.9, 1400.1})
            if (x > 0) cases.push_back({df, x});
    }
    for (double df : {39.9, 40.0, 40.2, 80.0, 300.0, 3001.0, 2e5}) {
        for (double eta : {-0.5001, -0.4999, -0.2, 0.0001, 0.2, 0.4999, 0.5001})
            cases.push_back({df, df * lambdaOfEta(eta)});
    }
    for (const Case& c : cases) {
        const double a = c.df / 2, y = c.x / 2;
        const double lower = boost::math::gamma_p(a, y), upper = boost::math::gamma_q(a, y);
        ASSERT_TRUE(Accurate(PROBDIST::ChiSquareCdf(c.x, c.df), lower, 1e-13))
            << "df " << c.df << " x " << c.x;
        double x = c.x, q = 0;
        PROBDIST::ChiSquareExact(1, c.df, x, q);
        ASSERT_TRUE(Accurate(q, upper, 1e-13)) << "df " << c.df << " x " << c.x;
        if (lower > 1e-300 && lower < 0.5) {
            ASSERT_TRUE(Accurate(PROBDIST::ChiSquareQuantile(lower, c.df), c.x, 1e-12))
                << "df " << c.df << " x " << c.x;
        }
        if (upper > 1e-300 && upper < 0.5) {
            x = 0, q = upper;
            PROBDIST::ChiSquareExact(2, c.df, x, q);
            ASSERT_TRUE(Accurate(x, c.x, 1e-12)) << "df " << c.df << " x " << c.x;
        }
    }
}

TEST(ChiSquareF, ChiSquareStatedValues) {
    EXPECT_TRUE(Accurate(PROBDIST::ChiSquareCdf(3.841459, 1),
                         0.95000000534680429));  // R: pchisq(3.841459, 1)
    struct Case {
        double df, want;
    };
    const Case quantiles[] = {
        {1, 3.841458820694124},    // R: qchisq(0.95, 1)
        {2, 5.9914645471079799},   // R: qchisq(0.95, 2)
        {3, 7.8147279032511792},   // R: qchisq(0.95, 3)
        {5, 11.070497693516351},   // R: qchisq(0.95, 5)
        {10, 18.307038053275146},  // R: qchisq(0.95, 10)
        {11, 19.675137572682491},  // R: qchisq(0.95, 11)
        {20, 31.410432844230922},  // R: qchisq(0.95, 20)
        {50, 67.5048065495412},    // R: qchisq(0.95, 50)
    };
    for (const Case& c : quantiles)
        EXPECT_TRUE(Accurate(PROBDIST::ChiSquareQuantile(0.95, c.df), c.want)) << c.df;
    EXPECT_EQ(PROBDIST::ChiSquareCdf(0, 3), 0.0);
    EXPECT_EQ(PROBDIST::ChiSquareCdf(3, 0), 1.0);  // df 0: all the mass at 0
    EXPECT_TRUE(std::isnan(PROBDIST::ChiSquareCdf(NAN, 3)));
    EXPECT_EQ(PROBDIST::ChiSquareQuantile(0, 4), 0.0);
    EXPECT_EQ(PROBDIST::ChiSquareQuantile(1, 4), 99999.0);
    EXPECT_EQ(PROBDIST::ChiSquareQuantile(0.9, -1), 99999.0);
    EXPECT_TRUE(std::isnan(PROBDIST::ChiSquareQuantile(NAN, 4)));
    double x = 1.5, p = 0.3;
    PROBDIST::ChiSquareExact(3, 4, x, p);  // other Modes do nothing
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(p, 0.3);
    x = 0;
    PROBDIST::ChiSquareExact(1, 4, x, p);
    EXPECT_EQ(p, 1.0);
}

// F over pairs of small, fractional and large df: both tails and the quantile.
// The law of s/sigma, on both sides of the switch to Stirling's series (df 30) and far out where
// a plain logarithmic form cancels large terms.
TEST(ChiSquareF, ScaleDensityIsTheLawOfSOverSigma) {
    struct Case {
        double df, v, want;
    };
    const Case cases[] = {
        {0.5, 0.3, 6.963084564606200e-01},     // R: 2*0.5*0.3*dchisq(0.5*0.3^2, 0.5)
        {3, 1, 9.250819788226159e-01},         // R: 2*3*1*dchisq(3*1^2, 3)
        {29, 0.3, 3.715688799607727e-09},      // R: 2*29*0.3*dchisq(29*0.3^2, 29)
        {29, 1.2, 8.441208105111451e-01},      // R: 2*29*1.2*dchisq(29*1.2^2, 29)
        {30, 1, 3.073075999936026e+00},        // R: 2*30*1*dchisq(30*1^2, 30)
        {97, 0.3, 5.191491446379052e-31},      // R: 2*97*0.3*dchisq(97*0.3^2, 97)
        {97, 1.2, 1.195694158881558e-01},      // R: 2*97*1.2*dchisq(97*1.2^2, 97)
        {10000, 1, 5.641801804664023e+01},     // R: 2*10000*1*dchisq(10000*1^2, 10000)
        {10000, 1.2, 1.088521141587842e-162},  // R: 2*10000*1.2*dchisq(10000*1.2^2, 10000)
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Accurate(PROBDIST::ScaleDensity(c.df)(c.v), c.want, 1e-11))
            << c.df << " " << c.v;
    EXPECT_EQ(PROBDIST::ScaleDensity(5)(0), 0.0);
    EXPECT_EQ(PROBDIST::ScaleDensity(5)(-1), 0.0);
}

TEST(ChiSquareF, FAgainstBoost) {
    const double dfs[] = {0.5, 1, 2, 3, 5, 7.5, 10, 11, 20, 35.5, 100, 1000, 1e5};
    for (double df1 : dfs) {
        for (double df2 : dfs) {
            const boost::math::fisher_f dist(df1, df2);
            const bool whole = df1 == std::floor(df1) && df2 == std::floor(df2);
            for (double p : testsupport::TailProbabilityGrid()) {
                if (p == 0.5) continue;
                const double f = boost::math::quantile(dist, p);
                ASSERT_TRUE(Accurate(PROBDIST::FCdf(f, df1, df2), boost::math::cdf(dist, f)))
                    << df1 << " " << df2 << " F " << f;
                ASSERT_TRUE(Accurate(PROBDIST::FQuantile(p, df1, df2), f, 1e-10))
                    << df1 << " " << df2 << " p " << p;
                if (!whole) continue;
                double ff = f, upper = 0;
                PROBDIST::FDistExact(1, df1, df2, ff, upper);
                ASSERT_TRUE(Accurate(upper, boost::math::cdf(complement(dist, f))))
                    << df1 << " " << df2 << " F " << f;
                double g = 0, q = 1 - p;
                PROBDIST::FDistExact(2, df1, df2, g, q);
                ASSERT_TRUE(Accurate(g, boost::math::quantile(complement(dist, 1 - p)), 1e-10))
                    << df1 << " " << df2 << " p " << p;
            }
        }
    }
}

TEST(ChiSquareF, FStatedValues) {
    struct Case {
        double df1, df2, want;
    };
    const Case cases[] = {
        {3, 20, 3.0983912121407795},    // R: qf(0.95, 3, 20)
        {1, 10, 4.9646027437307101},    // R: qf(0.95, 1, 10)
        {20, 30, 1.9316534752369297},   // R: qf(0.95, 20, 30)
        {2.5, 20, 3.2657501310555688},  // R: qf(0.95, 2.5, 20)
        {5, 5000, 2.2158871651174472},  // R: qf(0.95, 5, 5000)
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Accurate(PROBDIST::FQuantile(0.95, c.df1, c.df2), c.want))
            << c.df1 << " " << c.df2;
    EXPECT_EQ(PROBDIST::FQuantile(0.95, 0, 10), 99999.0);
    EXPECT_EQ(PROBDIST::FQuantile(0.95, 2, 0), 99999.0);
    EXPECT_EQ(PROBDIST::FQuantile(1, 3, 20), 99999.0);
    EXPECT_EQ(PROBDIST::FQuantile(0, 3, 20), 0.0);
    EXPECT_TRUE(std::isnan(PROBDIST::FQuantile(0.95, NAN, 5)));
    EXPECT_TRUE(std::isnan(PROBDIST::FQuantile(NAN, 3, 5)));
    EXPECT_EQ(PROBDIST::FCdf(0, 3, 20), 0.0);
    EXPECT_EQ(PROBDIST::FCdf(-1, 3, 20), 0.0);
    EXPECT_EQ(PROBDIST::FCdf(INFINITY, 3, 20), 1.0);
    // Without denominator degrees of freedom F runs off to infinity; without numerator degrees
    // of freedom it collapses to 0 (the limits).
    EXPECT_EQ(PROBDIST::FCdf(2, 3, 0), 0.0);
    EXPECT_EQ(PROBDIST::FCdf(2, 0, 3), 1.0);
    EXPECT_TRUE(std::isnan(PROBDIST::FCdf(1, -3, 20)));
}

TEST(ChiSquareF, NoncentralChiSquareAgainstBoost) {
    for (double df : {0.5, 1.0, 2.0, 4.0, 7.5, 10.0, 30.0, 100.0, 1000.0}) {
        for (double lambda : {0.01, 0.5, 3.0, 10.0, 25.0, 50.0, 120.0, 400.0, 2000.0, 8000.0}) {
            const boost::math::non_central_chi_squared dist(df, lambda);
            for (double p : {1e-9, 1e-5, 0.001, 0.05, 0.2, 0.5, 0.8, 0.95, 0.999, 1 - 1e-6}) {
                const double x = boost::math::quantile(dist, p);
                ASSERT_TRUE(Accurate(PROBDIST::NoncentralChiSquareCdf(x, df, lambda),
                                     boost::math::cdf(dist, x), 1e-9, 1e-14))
                    << df << " " << lambda << " x " << x;
            }
        }
    }
    struct Case {
        double x, df, lambda, want;
    };
    const Case cases[] = {
        {10, 4, 3, 0.78376318168178116},    // R: pchisq(10, 4, ncp = 3)
        {30, 12, 10, 0.84429284115377345},  // R: pchisq(30, 12, ncp = 10)
        {80, 3, 60, 0.85948057980426673},   // R: pchisq(80, 3, ncp = 60)
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Accurate(PROBDIST::NoncentralChiSquareCdf(c.x, c.df, c.lambda), c.want)) << c.x;
    EXPECT_TRUE(
        Accurate(PROBDIST::NoncentralChiSquareCdf(10, 4, 0), PROBDIST::ChiSquareCdf(10, 4)));
    // No degrees of freedom: the mass e^-λ/2 at 0 and the rest spread as the mixture's terms.
    EXPECT_TRUE(Accurate(PROBDIST::NoncentralChiSquareCdf(1e-300, 0, 3), std::exp(-1.5)));
    EXPECT_EQ(PROBDIST::NoncentralChiSquareCdf(0, 4, 3), 0.0);
    EXPECT_TRUE(std::isnan(PROBDIST::NoncentralChiSquareCdf(5, -1, 2)));
    EXPECT_TRUE(std::isnan(PROBDIST::NoncentralChiSquareCdf(5, 3, -2)));
}

TEST(ChiSquareF, NoncentralFAgainstBoost) {
    for (double df1 : {1.0, 2.5, 4.0, 10.0, 30.0, 200.0}) {
        for (double df2 : {1.0, 3.0, 5.0, 11.0, 30.0, 100.0, 1000.0, 1e5}) {
            for (double lam : {0.0, 1.0, 10.0, 40.0, 60.0, 200.0, 1000.0, 4000.0}) {
                const boost::math::non_central_f dist(df1, df2, lam);
                for (double p : {1e-8, 0.001, 0.05, 0.3, 0.7, 0.95, 0.999}) {
                    const double f = boost::math::quantile(dist, p);
                    ASSERT_TRUE(Accurate(PROBDIST::NoncentralFCdf(f, df1, df2, lam),
                                         boost::math::cdf(dist, f), 1e-9, 1e-14))
                        << df1 << " " << df2 << " " << lam << " F " << f;
                }
            }
        }
    }
    struct Case {
        double F, df1, df2, lambda, want;
    };
    const Case cases[] = {
        {3, 4, 20, 0, 0.95679900166578590870},        // R: pf(3, 4, 20)
        {3, 4, 20, 5, 0.70573017245554625632},        // R: pf(3, 4, 20, ncp = 5)
        {2, 12, 30, 8, 0.67339081504672493317},       // R: pf(2, 12, 30, ncp = 8)
        {10, 4, 1000, 40, 0.40618514186125592724},    // R: pf(10, 4, 1000, ncp = 40)
        {2.38, 4, 1000, 40, 0.00018084483642748548},  // R: pf(2.38, 4, 1000, ncp = 40)
        {2.38, 4, 1000, 12, 0.19953922313778396647},  // R: pf(2.38, 4, 1000, ncp = 12)
    };
    // R's noncentral beta stops its sum at an error of 1e-9.
    for (const Case& c : cases)
        EXPECT_TRUE(
            Accurate(PROBDIST::NoncentralFCdf(c.F, c.df1, c.df2, c.lambda), c.want, 0, 1e-9))
            << c.F;
    EXPECT_EQ(PROBDIST::NoncentralFCdf(0, 4, 20, 5), 0.0);
    // Zero error degrees of freedom: the limit, F off to infinity; no NaN at the quantile's
    // sentinel.
    EXPECT_EQ(PROBDIST::NoncentralFCdf(99999, 2, 0, 10), 0.0);
    EXPECT_TRUE(std::isnan(PROBDIST::NoncentralFCdf(2, 3, 7, NAN)));
    EXPECT_TRUE(std::isnan(PROBDIST::NoncentralFCdf(2, -3, 7, 2)));
}

// Far above the mean with df in the millions every term of the mixtures is near 1, and the sum
// of their weights, 1 to its rounding, gave values above 1 (1 + 1.1e-15 for the chi-square at
// df 773,550, λ 2501).
TEST(ChiSquareF, NoncentralMixturesAtMostOne) {
    struct Case {
        double x, df1, df2, lambda;
    };
    const Case chiSquare[] = {{13708063.845161013, 13662442.545020418, 0, 1003.3173153347591},
                              {25246557.037612095, 25160124.107647639, 0, 24411.800285098605},
                              {796878.52301759273, 773550.24967835483, 0, 2501.4291260415912}};
    for (const Case& c : chiSquare) {
        const double p = PROBDIST::NoncentralChiSquareCdf(c.x, c.df1, c.lambda);
        EXPECT_TRUE(p <= 1 && p > 1 - 1e-12) << c.x << " " << c.df1 << " " << c.lambda;
    }
    const Case f[] = {
        {1.0197409639837169, 845183.99780895992, 19607321.861900978, 5887.4702650778891},
        {1.0338465639654646, 845183.99780895992, 19607321.861900978, 5887.4702650778891}};
    for (const Case& c : f) {
        const double p = PROBDIST::NoncentralFCdf(c.x, c.df1, c.df2, c.lambda);
        EXPECT_TRUE(p <= 1 && p > 1 - 1e-12) << c.x << " " << c.df1 << " " << c.df2;
    }
}

// Noncentralities beyond any design, which a search can reach from hostile rows: against Boost.Math
// up to λ = 1e7, and beyond against the limits, where the value at the mean tends to ½ (off by
// some 1 / √λ) and the F's at f = (λ + df1) / df1 to P(V >= df2), V chi-square on df2 (off by some
// df2 / √λ). A series summed term by term gave 0.4214 for the chi-square at λ = 1e14, 0.0562 at
// 1e16, and never ended at 1e20.
TEST(ChiSquareF, NoncentralMixturesAtHugeNoncentralities) {
    for (double df : {1.0, 3.0, 100.0, 1e4}) {
        for (double lambda : {3e5, 1e6, 1e7}) {
            const boost::math::non_central_chi_squared dist(df, lambda);
            for (double p : {1e-8, 0.025, 0.5, 0.975}) {
                const double x = boost::math::quantile(dist, p);
                ASSERT_TRUE(Accurate(PROBDIST::NoncentralChiSquareCdf(x, df, lambda),
                                     boost::math::cdf(dist, x), 1e-9, 1e-14))
                    << df << " " << lambda << " x " << x;
            }
        }
        for (double lambda : {1e14, 1e20})
            EXPECT_NEAR(PROBDIST::NoncentralChiSquareCdf(lambda + df, df, lambda), 0.5, 1e-6)
                << df << " " << lambda;
    }
    for (double df1 : {3.0, 100.0}) {
        for (double df2 : {10.0, 50.0, 1000.0}) {
            for (double lambda : {3e5, 1e6}) {
                const boost::math::non_central_f dist(df1, df2, lambda);
                for (double p : {1e-8, 0.025, 0.5, 0.975}) {
                    const double f = boost::math::quantile(dist, p);
                    ASSERT_TRUE(Accurate(PROBDIST::NoncentralFCdf(f, df1, df2, lambda),
                                         boost::math::cdf(dist, f), 1e-9, 1e-14))
                        << df1 << " " << df2 << " " << lambda << " F " << f;
                }
            }
            for (double lambda : {1e14, 1e20})
                EXPECT_NEAR(PROBDIST::NoncentralFCdf((lambda + df1) / df1, df1, df2, lambda),
                            boost::math::gamma_q(df2 / 2, df2 / 2), 1e-6)
                    << df1 << " " << df2 << " " << lambda;
        }
    }
}

}  // namespace
