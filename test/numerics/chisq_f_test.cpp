// Chi-square and F distributions and their noncentral forms.
#define BOOST_MATH_EVALUATION_ERROR_POLICY ignore_error
#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <cmath>

#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"
#include "support/ProbabilityGrid.h"

namespace {

class ChiSquareF : public ::testing::Test {
  protected:
    void SetUp() override { PROBDIST::InitFactorialTable(); }
};

double ExactChiCdf(double x, double df) {
    return boost::math::cdf(boost::math::chi_squared(df), x);
}

TEST_F(ChiSquareF, ChiSquareCdfAcrossDf) {
    // Within 3e-4 of the exact value for df 1 to 1000, across the switches between the F route,
    // Paulson's and Wilson-Hilferty's approximations.
    for (double df : testsupport::DegreesOfFreedomGrid()) {
        const boost::math::chi_squared dist(df);
        for (double p : testsupport::ProbabilityGrid(200)) {
            const double x = boost::math::quantile(dist, p);
            ASSERT_NEAR(PROBDIST::ChiSquareCdf(x, df), ExactChiCdf(x, df), 3e-4)
                << "df " << df << " x " << x;
        }
    }
}

TEST_F(ChiSquareF, ChiSquareCdfStatedValues) {
    struct Case {
        double x, df, want, tol;
    };
    const Case cases[] = {
        {3.841459, 1, 0.949972, 1e-6},  // F route; the exact value is 0.95
        {31.41, 20, 0.949846, 1e-6},    // F route, Paulson branch; 1.5e-4 below the exact 0.949995
        {55.76, 40, 0.950061, 1e-6},    // Wilson-Hilferty
        {0.01, 1, 0.0797, 1e-4},        // small x: no floor in the incomplete beta
        {0.05, 2, 0.0247, 1e-4},        //
        {1e-11, 3, 0, 0},
        {3, 0, 1, 0},  // df <= 0 gives 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.df);
        EXPECT_NEAR(PROBDIST::ChiSquareCdf(c.x, c.df), c.want, c.tol);
    }
    EXPECT_NEAR(PROBDIST::ChiSquareCdf(0.01, 1), ExactChiCdf(0.01, 1), 1e-4);
    EXPECT_TRUE(std::isnan(PROBDIST::ChiSquareCdf(NAN, 3)));
}

TEST_F(ChiSquareF, ChiSquareQuantile) {
    struct Case {
        double p, df, want;
    };
    const Case cases[] = {
        {0.95, 1, 3.8414},
        {0.95, 2, 5.9915},
        {0.95, 3, 7.8147},
        {0.95, 5, 11.0706},
        {0.95, 10, 18.3071},
        {0.95, 20, 31.4515},
        {0.95, 50, 67.5313},
        // 26.6.16 gives 19.7378, 0.32% above; R qchisq(0.95, 11) = 19.67514.
        {0.95, 11, 19.6751},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p << " " << c.df);
        EXPECT_NEAR(PROBDIST::ChiSquareQuantile(c.p, c.df), c.want, 1e-4);
    }
    // Within 0.3% of the exact quantile for df 1 to 1000, whole or fractional, in both tails.
    for (double df : testsupport::DegreesOfFreedomGrid()) {
        const boost::math::chi_squared dist(df);
        for (double p : testsupport::ProbabilityGrid()) {
            ASSERT_NEAR(PROBDIST::ChiSquareQuantile(p, df) / boost::math::quantile(dist, p), 1.0,
                        3e-3)
                << "p " << p << " df " << df;
        }
    }
    EXPECT_NEAR(PROBDIST::ChiSquareQuantile(0.95, 0.5) /
                    boost::math::quantile(boost::math::chi_squared(0.5), 0.95),
                1.0, 3e-3);
    EXPECT_EQ(PROBDIST::ChiSquareQuantile(0, 4), 0.0);
    EXPECT_EQ(PROBDIST::ChiSquareQuantile(1, 4), 99999.0);
    EXPECT_EQ(PROBDIST::ChiSquareQuantile(0.9, -1), 99999.0);
    EXPECT_TRUE(std::isnan(PROBDIST::ChiSquareQuantile(NAN, 4)));
}

TEST_F(ChiSquareF, ChiSquareExactBothWays) {
    double x = 7.815, p = 0;
    PROBDIST::ChiSquareExact(1, 3, x, p);
    EXPECT_NEAR(p, 0.049994, 1e-6);
    EXPECT_EQ(x, 7.815);
    x = 67.5;
    PROBDIST::ChiSquareExact(1, 50, x, p);  // Wilson-Hilferty
    EXPECT_NEAR(p, 0.050005, 1e-6);
    x = 0;
    PROBDIST::ChiSquareExact(1, 4, x, p);
    EXPECT_EQ(p, 1.0);
    // The finite series are exact for whole df up to 40.
    for (double df = 1; df <= 40; ++df) {
        for (double xx : {0.5, 3.0, 10.0, 35.0, 60.0}) {
            double v = xx, q = 0;
            PROBDIST::ChiSquareExact(1, df, v, q);
            ASSERT_NEAR(q, 1 - ExactChiCdf(xx, df), 3e-7) << df << " " << xx;
        }
    }
    // Mode 2 inverts to the bisection's 1e-5 resolution.
    for (double df : {1.0, 2.0, 3.0, 6.0, 9.0}) {
        for (double q : {0.1, 0.05, 0.01}) {
            double v = 0, qq = q;
            PROBDIST::ChiSquareExact(2, df, v, qq);
            EXPECT_NEAR(
                v / boost::math::quantile(boost::math::complement(boost::math::chi_squared(df), q)),
                1.0, 1e-4)
                << df << " " << q;
            EXPECT_EQ(qq, q);
        }
    }
    x = 1.5, p = 0.3;
    PROBDIST::ChiSquareExact(3, 4, x, p);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(p, 0.3);
}

TEST_F(ChiSquareF, FCdfAcrossDf) {
    // Within 3e-4 of the exact value for both df from 1 to 1000; where the incomplete beta
    // function is chosen (not both df above 10 with one above 100) it is exact.
    const double dfs[] = {1, 2, 3, 5, 10, 10.5, 11, 20, 35.5, 50, 80, 100, 101, 300, 1000};
    for (double df1 : dfs) {
        for (double df2 : dfs) {
            const bool paulson = df1 > 10 && df2 > 10 && (df1 > 100 || df2 > 100);
            const boost::math::fisher_f dist(df1, df2);
            for (double p : testsupport::ProbabilityGrid()) {
                const double f = boost::math::quantile(dist, p);
                ASSERT_NEAR(PROBDIST::FCdf(f, df1, df2), boost::math::cdf(dist, f),
                            paulson ? 3e-4 : 1e-7)
                    << df1 << " " << df2 << " F " << f;
            }
        }
    }
    EXPECT_NEAR(PROBDIST::FCdf(3.0984, 3, 20), 0.95000, 1e-5);
    EXPECT_EQ(PROBDIST::FCdf(0, 3, 20), 0.0);
    EXPECT_EQ(PROBDIST::FCdf(-1, 3, 20), 0.0);
    EXPECT_EQ(PROBDIST::FCdf(INFINITY, 3, 20), 1.0);
    EXPECT_TRUE(std::isnan(PROBDIST::FCdf(1, -3, 20)));
}

TEST_F(ChiSquareF, FQuantileStatedValuesAndWriteBack) {
    struct Case {
        double p, df1, df2, want;
    };
    const Case cases[] = {
        {0.95, 3, 20, 3.0984},   // exact side, R qf(0.95, 3, 20) = 3.0984
        {0.95, 1, 10, 4.9645},   // exact side
        {0.95, 20, 30, 1.9320},  // 26.6.16; R qf gives 1.9317
        // Halfway between the quantiles for 2 and 3 numerator df is 3.2957, 0.9% above the
        // quantile itself: R qf(0.95, 2.5, 20) = 3.26575.
        {0.95, 2.5, 20, 3.2658},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.df1 << " " << c.df2);
        double df1 = c.df1, df2 = c.df2;
        EXPECT_NEAR(PROBDIST::FQuantile(c.p, df1, df2), c.want, 1e-4);
    }
    double df1 = 5, df2 = 5000;
    // The quantile is that of 5000 df (R qf(0.95, 5, 5000) = 2.21589; 999 df would give 2.2231)
    // while the exact side's cap still reaches the caller.
    EXPECT_NEAR(PROBDIST::FQuantile(0.95, df1, df2), 2.21589, 1e-5);
    EXPECT_EQ(df1, 5.0);
    EXPECT_EQ(df2, 999.0);
    df1 = 0, df2 = 10;
    EXPECT_EQ(PROBDIST::FQuantile(0.95, df1, df2), 99999.0);
    df1 = 3, df2 = 20;
    EXPECT_EQ(PROBDIST::FQuantile(1, df1, df2), 99999.0);
    EXPECT_EQ(PROBDIST::FQuantile(0, df1, df2), 0.0);
}

TEST_F(ChiSquareF, FQuantileExactSideIsTheBisectionOfTheSeries) {
    // Whole df, one of them at most 10: FDistExact's bisection of its series for 1 - p to the
    // last digit where it lies within 0.25% of the quantile (Boost.Math), the quantile itself
    // where it lies beyond 0.32% (far in the lower tail with few df), one or the other between.
    for (double df1 : {1.0, 2.0, 3.0, 5.0, 10.0, 11.0, 40.0, 999.0}) {
        for (double df2 : {1.0, 2.0, 4.0, 7.0, 10.0, 20.0, 60.0, 120.0, 500.0, 999.0}) {
            if (df1 > 10 && df2 > 10) continue;
            for (double p : {0.001, 0.01, 0.025, 0.05, 0.1, 0.3, 0.7, 0.9, 0.95, 0.975, 0.99, 0.995,
                             0.999, 0.9999}) {
                double F = 0, q = 1 - p, d1 = df1, d2 = df2;
                PROBDIST::FDistExact(2, df1, df2, F, q);
                const double exact = boost::math::quantile(boost::math::fisher_f(df1, df2), p);
                const double got = PROBDIST::FQuantile(p, d1, d2);
                const double off = std::fabs(F / exact - 1);
                const bool accurate = std::fabs(got / exact - 1) <= 1e-9;
                if (off <= 2.5e-3) {
                    ASSERT_EQ(got, F) << df1 << " " << df2 << " p " << p;
                } else {
                    ASSERT_TRUE(accurate || (off < 3.2e-3 && got == F))
                        << df1 << " " << df2 << " p " << p;
                }
            }
        }
    }
}

TEST_F(ChiSquareF, FQuantileWithin03PercentAcrossDf) {
    // Whole and fractional df from 1 to 1000, both tails.
    const double dfs[] = {1, 1.5, 2, 3, 5, 7.5, 10, 11, 15.5, 20, 30, 31, 50, 100, 101, 400, 1000};
    for (double a : dfs) {
        for (double b : dfs) {
            const boost::math::fisher_f dist(a, b);
            for (double p : testsupport::ProbabilityGrid(20)) {
                double df1 = a, df2 = b;
                ASSERT_NEAR(PROBDIST::FQuantile(p, df1, df2) / boost::math::quantile(dist, p), 1.0,
                            3e-3)
                    << a << " " << b << " p " << p;
            }
        }
    }
}

TEST_F(ChiSquareF, FDistExactSeriesMatchesIncompleteBeta) {
    double F = 3.0984, p = 0;
    PROBDIST::FDistExact(1, 3, 20, F, p);
    EXPECT_NEAR(p, 0.05000, 1e-5);
    EXPECT_EQ(F, 3.0984);
    // The exact side of FQuantile: one df at most 10, the other up to the cap of 999.
    for (double df1 : {1.0, 2.0, 3.0, 4.0, 7.0, 10.0}) {
        for (double df2 : {1.0, 2.0, 5.0, 6.0, 13.0, 40.0, 999.0}) {
            for (double f : {0.3, 1.0, 2.5, 6.0}) {
                for (auto [a, b] : {std::pair{df1, df2}, std::pair{df2, df1}}) {
                    double ff = f, q = 0;
                    PROBDIST::FDistExact(1, a, b, ff, q);
                    const double exact =
                        boost::math::cdf(boost::math::complement(boost::math::fisher_f(a, b), f));
                    // The terms are cut at 1e-5 of the running sum: in the upper tails the
                    // tests use that is the relative error; where the upper probability is near
                    // 1 and the terms fall slowly the cut leaves up to 2e-4.
                    ASSERT_NEAR(q, exact, exact <= 0.5 ? 2e-5 * exact + 1e-9 : 2e-4)
                        << a << " " << b << " " << f;
                }
            }
        }
    }
}

TEST_F(ChiSquareF, NoncentralChiSquare) {
    struct Case {
        double x, df, lambda, want;
    };
    const Case cases[] = {
        {10, 4, 0, 0.95950},    // central
        {10, 4, 3, 0.78361},    // mixture; Boost 0.783763
        {30, 12, 10, 0.84581},  // Patnaik, df > 10; Boost 0.844293
        {80, 3, 60, 0.86033},   // Patnaik, lambda > 50; Boost 0.859481
        {0, 4, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.df << " " << c.lambda);
        EXPECT_NEAR(PROBDIST::NoncentralChiSquareCdf(c.x, c.df, c.lambda), c.want, 1e-5);
    }
    // Within 3e-3 of the exact value, mixture and Patnaik regions alike, from small noncentralities
    // to those of large studies.
    for (double df : {1.0, 2.0, 4.0, 10.0, 10.5, 11.0, 20.0, 30.0, 100.0, 1000.0}) {
        for (double lambda : {0.5, 3.0, 10.0, 25.0, 50.0, 51.0, 120.0, 400.0, 2000.0, 8000.0}) {
            const boost::math::non_central_chi_squared dist(df, lambda);
            for (double p = 0.01; p < 0.995; p += 0.02) {
                const double x = boost::math::quantile(dist, p);
                ASSERT_NEAR(PROBDIST::NoncentralChiSquareCdf(x, df, lambda),
                            boost::math::cdf(dist, x), 3e-3)
                    << df << " " << lambda << " x " << x;
            }
        }
    }
    EXPECT_TRUE(std::isnan(PROBDIST::NoncentralChiSquareCdf(5, -1, 2)));
    EXPECT_TRUE(std::isnan(PROBDIST::NoncentralChiSquareCdf(5, 3, -2)));
}

TEST_F(ChiSquareF, NoncentralChiSquareMixtureIsItsDesignedSum) {
    // Up to 10 df and lambda 50: Σ_{j=0..100} Poisson(λ/2; j) C(x, df + 2j) with C the central
    // approximation of the chi-square (the F route, Paulson, Wilson-Hilferty), every term with a
    // weight of at least 1e-17 summed. To 1e-7: the F route's incomplete beta function I(5000, b)
    // stops its continued fraction at 1e-10 of the ratio and strays by up to 2e-8 from Boost's
    // ibeta, which the recurrence from one accurate value matches to 1e-12.
    for (double df : {0.5, 1.0, 2.0, 3.0, 4.0, 5.5, 7.0, 10.0}) {
        for (double lambda : {0.01, 0.5, 2.0, 8.0, 20.0, 45.0, 50.0}) {
            for (double x : {0.01, 0.05, 0.7, 3.0, 8.0, 15.0, 30.0, 60.0, 120.0, 250.0}) {
                const double h = lambda / 2;
                double want = 0;
                for (int j = 0; j <= 100; ++j) {
                    const double w = std::exp(-h + j * std::log(h) - std::lgamma(j + 1.0));
                    if (w >= 1e-17) want += w * PROBDIST::approx::ChiSquareCdf(x, df + 2 * j);
                }
                ASSERT_NEAR(PROBDIST::NoncentralChiSquareCdf(x, df, lambda), want, 1e-7)
                    << df << " " << lambda << " x " << x;
            }
        }
    }
}

TEST_F(ChiSquareF, NoncentralF) {
    struct Case {
        double F, df1, df2, lambda, want, tol;
    };
    const Case cases[] = {
        {3, 4, 20, 0, 0.95680, 1e-5},     // lambda raised to 1e-5: the central F
        {3, 4, 20, 5, 0.70573, 1e-5},     // mixture
        {2, 12, 30, 8, 0.67525, 1e-5},    // Patnaik, both df above 10; Boost 0.673391
        {10, 4, 1000, 40, 0.4062, 1e-4},  // high mixture terms, no cap on the prefactor
        {2.38, 4, 1000, 40, 0.000181, 1e-6}, {2.38, 4, 1000, 12, 0.1995, 1e-4}, {0, 4, 20, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.F << " " << c.df1 << " " << c.df2 << " " << c.lambda);
        double lambda = c.lambda;
        EXPECT_NEAR(PROBDIST::NoncentralFCdf(c.F, c.df1, c.df2, lambda), c.want, c.tol);
    }
    double lambda = 0;
    PROBDIST::NoncentralFCdf(3, 4, 20, lambda);
    EXPECT_EQ(lambda, 1e-5);  // written back
    // df2 = 10 is not above 10: the mixture, which is exact.
    lambda = 8;
    EXPECT_NEAR(PROBDIST::NoncentralFCdf(3, 11, 10, lambda),
                boost::math::cdf(boost::math::non_central_f(11, 10, 8), 3.0), 1e-7);

    // Mixture (df1 or df2 at most 10, lambda at most 50) exact; everywhere within 3e-3.
    for (double df1 : {1.0, 3.0, 10.0, 11.0, 30.0, 200.0}) {
        for (double df2 : {5.0, 11.0, 30.0, 100.0, 1000.0}) {
            for (double lam : {1.0, 10.0, 40.0, 50.0, 60.0, 200.0, 1000.0, 4000.0}) {
                const bool mixture = !((df1 > 10 && df2 > 10) || lam > 50);
                const boost::math::non_central_f dist(df1, df2, lam);
                for (double p = 0.02; p < 0.99; p += 0.04) {
                    const double f = boost::math::quantile(dist, p);
                    double l = lam;
                    ASSERT_NEAR(PROBDIST::NoncentralFCdf(f, df1, df2, l), boost::math::cdf(dist, f),
                                mixture ? 1e-6 : 3e-3)
                        << df1 << " " << df2 << " " << lam << " F " << f;
                }
            }
        }
    }
}

}  // namespace

namespace {

TEST(ChiSquareFDomain, OutOfDomainArgumentsAreOrderly) {
    PROBDIST::InitFactorialTable();
    // A vanishing upper probability sends the bisection towards infinity: it must end.
    double x = 0, p = 1e-300;
    PROBDIST::ChiSquareExact(2, 5, x, p);
    EXPECT_GT(x, 1000.0);
    double F = 0;
    p = 1e-300;
    PROBDIST::FDistExact(2, 3, 7, F, p);
    EXPECT_GT(F, 1e6);
    // A vanished series with a huge df2 must stop (i += 2 no longer moves i up there).
    F = 1e308, p = -1;
    PROBDIST::FDistExact(1, 2, 1e6, F, p);
    EXPECT_EQ(p, 0.0);
    // Degrees of freedom outside the domain give NaN, not an integer overflow.
    for (double df : {-1e300, -3.0, 0.0, static_cast<double>(-INFINITY)}) {
        x = 2, p = 0;
        PROBDIST::ChiSquareExact(1, df, x, p);
        EXPECT_TRUE(std::isnan(p)) << df;
        p = 0.05;
        PROBDIST::ChiSquareExact(2, df, x, p);
        EXPECT_TRUE(std::isnan(x)) << df;
    }
    // The series need whole df of sensible size (a fractional or huge df ran for minutes).
    for (auto [d1, d2] : {std::pair{INFINITY, 7.0}, {1e-10, 1e9}, {2.5, 7.0}, {3.0, 2e6}}) {
        F = 2, p = 0;
        PROBDIST::FDistExact(1, d1, d2, F, p);
        EXPECT_TRUE(std::isnan(p)) << d1 << " " << d2;
        F = 0, p = 1e-300;
        PROBDIST::FDistExact(2, d1, d2, F, p);
        EXPECT_TRUE(std::isnan(F)) << d1 << " " << d2;
    }
    double df1 = NAN, df2 = 5;
    EXPECT_TRUE(std::isnan(PROBDIST::FQuantile(0.95, df1, df2)));
    df1 = 3;
    EXPECT_TRUE(std::isnan(PROBDIST::FQuantile(NAN, df1, df2)));
    double lambda = NAN;
    EXPECT_TRUE(std::isnan(PROBDIST::NoncentralFCdf(2, 3, 7, lambda)));
    lambda = 2;
    EXPECT_TRUE(std::isnan(PROBDIST::NoncentralFCdf(2, -3, 7, lambda)));
    EXPECT_TRUE(std::isnan(PROBDIST::FCdf(2, 3, 0)));
}

}  // namespace
