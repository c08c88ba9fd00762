// Continuous families of the shared distribution list.
#include <gtest/gtest.h>

#include <boost/math/distributions/extreme_value.hpp>
#include <boost/math/distributions/gamma.hpp>
#include <boost/math/distributions/logistic.hpp>
#include <boost/math/distributions/lognormal.hpp>
#include <boost/math/distributions/weibull.hpp>
#include <cmath>
#include <limits>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"

namespace {

class Continuous : public ::testing::Test {};

// The cdfs agree with the exact ones to 1e-4; the Weibull's is the exact function, to a few units
// of the last digit in both tails (the upper one through its complement).
TEST_F(Continuous, CdfsAgainstBoost) {
    for (double x = 0.01; x < 12; x *= 1.3) {
        SCOPED_TRACE(x);
        for (auto [scale, shape] :
             {std::pair{1.0, 2.0}, {2.5, 0.7}, {0.8, 3.5}, {0.3, 0.2}, {1.5, 12.0}, {0.2, 40.0}}) {
            const boost::math::weibull weibull(shape, scale);
            const double F = PROBDIST::WeibullCdf(x, scale, shape);
            EXPECT_NEAR(F, boost::math::cdf(weibull, x), 1e-14 * boost::math::cdf(weibull, x));
            const double S = boost::math::cdf(boost::math::complement(weibull, x));
            if (S > 1e-300) {
                EXPECT_NEAR(1 - F, S, 1e-15 + 1e-13 * S);
            }
            EXPECT_NEAR(PROBDIST::GammaCdf(x, scale, shape),
                        boost::math::cdf(boost::math::gamma_distribution<>(shape, scale), x), 1e-4);
        }
        for (auto [m, s] : {std::pair{0.0, 1.0}, {0.7, 0.4}}) {
            EXPECT_NEAR(PROBDIST::LognormalCdf(x, m, s),
                        boost::math::cdf(boost::math::lognormal(m, s), x), 1e-4);
        }
    }
    for (double x = -8; x <= 8; x += 0.25) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(PROBDIST::LogisticCdf(x), boost::math::cdf(boost::math::logistic(), x), 1e-12);
        EXPECT_NEAR(PROBDIST::ExtremeValueCdf(x), boost::math::cdf(boost::math::extreme_value(), x),
                    1e-12);
        EXPECT_NEAR(PROBDIST::LaplaceCdf(x), x < 0 ? 0.5 * std::exp(x) : 1 - 0.5 * std::exp(-x),
                    1e-12);
        EXPECT_NEAR(PROBDIST::CauchyCdf(x), 0.5 + std::atan(x) / M_PI, 1e-9);
    }
}

TEST_F(Continuous, GammaCdfIsTheRegularizedIncompleteGammaForEveryShape) {
    EXPECT_NEAR(PROBDIST::GammaCdf(1, 1, 0.5), 0.8427, 1e-4);  // erf(1)
    EXPECT_NEAR(PROBDIST::GammaCdf(1, 1, 0.5), std::erf(1.0), 1e-12);
    for (double x : {0.001, 1.0, 30.0, 200.0}) {
        const double v = PROBDIST::GammaCdf(x, 1, 1);
        EXPECT_NEAR(v, 1 - std::exp(-x), 1e-12);  // exponential: never above 1
        EXPECT_LE(v, 1.0);
    }
    EXPECT_NEAR(PROBDIST::GammaCdf(150, 1, 140), boost::math::gamma_p(140.0, 150.0), 1e-10);
    // It leaves the chosen distribution's parameters of the working copy alone.
    DIMGLOB.ShiftPar1 = 7.25;
    PROBDIST::GammaCdf(2, 1, 3);
    EXPECT_EQ(DIMGLOB.ShiftPar1, 7.25);
    DIMGLOB = DimGlob{};
    EXPECT_EQ(PROBDIST::GammaCdf(0, 1, 2), 0.0);
    EXPECT_EQ(PROBDIST::GammaCdf(1, 0, 2), 0.99999);
    EXPECT_TRUE(std::isnan(PROBDIST::GammaCdf(1, 1, -2)));
}

TEST_F(Continuous, GuardValues) {
    struct Case {
        const char* what;
        double got, want, tol;
    };
    const Case cases[] = {
        {"WeibullCdf(0, 1, 2)", PROBDIST::WeibullCdf(0, 1, 2), 0, 0},
        // The exact 1 - exp(-(x/scale)^shape), no floor and no ceiling below 1.
        {"WeibullCdf(1, 1, 2)", PROBDIST::WeibullCdf(1, 1, 2), 1 - std::exp(-1.0), 1e-15},
        {"WeibullCdf(10, 1, 2)", PROBDIST::WeibullCdf(10, 1, 2), 1, 0},
        {"WeibullCdf(1e-4, 1, 2)", PROBDIST::WeibullCdf(1e-4, 1, 2), 1e-8 - 5e-17, 1e-23},
        {"WeibullCdf(3, 2, 1.5)", PROBDIST::WeibullCdf(3, 2, 1.5),
         1 - std::exp(-std::pow(1.5, 1.5)), 1e-15},
        {"WeibullCdf(1e300, 1, 2)", PROBDIST::WeibullCdf(1e300, 1, 2), 1, 0},
        {"WeibullCdf(1, 0, 2)", PROBDIST::WeibullCdf(1, 0, 2), 0.99999, 0},
        {"WeibullPdf(0, 2, 3)", PROBDIST::WeibullPdf(0, 2, 3), 99999, 0},
        {"WeibullPdf(1, 2, 3)", PROBDIST::WeibullPdf(1, 2, 3), 1.5 * 0.25 * std::exp(-0.125),
         1e-12},
        {"WeibullPdf(-1, 2, 3)", PROBDIST::WeibullPdf(-1, 2, 3), 0, 0},
        {"WeibullQuantile(1, 1, 1)", PROBDIST::WeibullQuantile(1, 1, 1), -std::log(1e-5), 1e-9},
        {"ExponentialPdf(0)", PROBDIST::ExponentialPdf(0), 99999, 0},
        {"ExponentialCdf(0)", PROBDIST::ExponentialCdf(0), 0, 0},
        {"LognormalCdf(-1, 0, 1)", PROBDIST::LognormalCdf(-1, 0, 1), 1e-5, 0},
        {"LognormalCdf(1, 0, 0)", PROBDIST::LognormalCdf(1, 0, 0), 0.99999, 0},
        {"GammaPdf(0, 1, 0.5)", PROBDIST::GammaPdf(0, 1, 0.5), 99999, 0},
        // 1 / Γ(1), Γ from the Stirling-based gamma function (3e-6 relative at 1).
        {"GammaPdf(0, 1, 1)", PROBDIST::GammaPdf(0, 1, 1), 1, 1e-5},
        // Γ(3) from the same gamma function (2.5e-7 relative).
        {"GammaPdf(2, 1, 3)", PROBDIST::GammaPdf(2, 1, 3), std::exp(-2.0) * 4 / 2, 1e-6},
        {"UniformCdf(0.5)", PROBDIST::UniformCdf(0.5), 1, 0},
        {"UniformPdf(0.5)", PROBDIST::UniformPdf(0.5), 1, 0},
        {"LogisticQuantile(0)", PROBDIST::LogisticQuantile(0), -99999, 0},
        {"LogisticQuantile(1)", PROBDIST::LogisticQuantile(1), 99999, 0},
        {"LogisticQuantile(0.5)", PROBDIST::LogisticQuantile(0.5), 0, 0},
        {"ExtremeValueQuantile(0)", PROBDIST::ExtremeValueQuantile(0), -100, 0},
        {"ExtremeValueQuantile(1)", PROBDIST::ExtremeValueQuantile(1), 100, 0},
        {"ExtremeValueCdf(0)", PROBDIST::ExtremeValueCdf(0), std::exp(-1.0), 1e-15},
        {"ExponentialQuantile(1)", PROBDIST::ExponentialQuantile(1), 99999, 0},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, c.tol) << c.what;
    EXPECT_TRUE(std::isnan(PROBDIST::LaplaceQuantile(1.5)));
    EXPECT_TRUE(std::isnan(PROBDIST::LogisticQuantile(-0.1)));
    EXPECT_TRUE(std::isnan(PROBDIST::LognormalQuantile(NAN, 0, 1)));
}

// Far in the upper tail, at large shapes, the exponential factor underflows while the power factor
// overflows: the densities are 0 or their tiny value, never NaN. Relative tolerances: the values
// come from lgamma and a logarithm of the power.
TEST_F(Continuous, DensitiesFarInTheUpperTail) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;  // and the source of the reference value
        double got, want;
    };
    const Case cases[] = {
        // Closed form: log f = ln 200 + 199 ln 1000 - 1000^200, far below the double range (R's
        // dweibull(1000, 200) itself gives NaN here).
        {"WeibullPdf(1000, 1, 200), closed form", PROBDIST::WeibullPdf(1000, 1, 200), 0},
        {"WeibullPdf(1e10, 1, 50), closed form", PROBDIST::WeibullPdf(1e10, 1, 50), 0},
        {"WeibullPdf(3, 1, 1000), closed form", PROBDIST::WeibullPdf(3, 1, 1000), 0},
        {"WeibullPdf(inf, 1, 2), closed form", PROBDIST::WeibullPdf(inf, 1, 2), 0},
        {"GammaPdf(1e10, 1, 50), R dgamma(1e10, 50)", PROBDIST::GammaPdf(1e10, 1, 50), 0},
        {"GammaPdf(1e6, 1, 150), R dgamma(1e6, 150)", PROBDIST::GammaPdf(1e6, 1, 150), 0},
        {"GammaPdf(inf, 1, 2), closed form", PROBDIST::GammaPdf(inf, 1, 2), 0},
        {"GammaPdf(1000, 1, 150), R dgamma(1000, 150)", PROBDIST::GammaPdf(1000, 1, 150),
         1.33264951285728e-248},
        {"GammaPdf(800, 1, 150), R dgamma(800, 150)", PROBDIST::GammaPdf(800, 1, 150),
         3.49961595084852e-176},
        {"GammaPdf(750, 1, 100), R dgamma(750, 100)", PROBDIST::GammaPdf(750, 1, 100),
         8.71364763087755e-198},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(std::isnan(c.got)) << c.what;
        EXPECT_NEAR(c.got, c.want, 1e-9 * c.want) << c.what;
    }
}

TEST_F(Continuous, QuantilesInvertTheCdfs) {
    for (double u : {0.01, 0.2, 0.5, 0.77, 0.99}) {
        SCOPED_TRACE(u);
        EXPECT_NEAR(PROBDIST::ExponentialCdf(PROBDIST::ExponentialQuantile(u)), u, 1e-12);
        EXPECT_NEAR(PROBDIST::UniformCdf(PROBDIST::UniformQuantile(u)), u, 1e-12);
        EXPECT_NEAR(PROBDIST::LaplaceCdf(PROBDIST::LaplaceQuantile(u)), u, 1e-12);
        EXPECT_NEAR(PROBDIST::CauchyCdf(PROBDIST::CauchyQuantile(u)), u, 1e-9);
        EXPECT_NEAR(PROBDIST::LogisticCdf(PROBDIST::LogisticQuantile(u)), u, 1e-12);
        EXPECT_NEAR(PROBDIST::ExtremeValueCdf(PROBDIST::ExtremeValueQuantile(u)), u, 1e-12);
        EXPECT_NEAR(PROBDIST::WeibullQuantile(u, 2, 1.5),
                    boost::math::quantile(boost::math::weibull(1.5, 2), u), 1e-9);
        // Through the fast normal quantile (4.5e-4 in z).
        EXPECT_NEAR(std::log(PROBDIST::LognormalQuantile(u, 0.3, 0.8)),
                    std::log(boost::math::quantile(boost::math::lognormal(0.3, 0.8), u)), 5e-4);
    }
}

TEST_F(Continuous, PiecewiseExponential) {
    const std::vector<double> t = {0, 1, 99999};
    const std::vector<double> h = {0, 0.5, 1};
    EXPECT_NEAR(PROBDIST::PiecewiseExpCdf(2, t, h), 1 - std::exp(-1.5), 1e-12);
    EXPECT_NEAR(PROBDIST::PiecewiseExpCdf(0.5, t, h), 1 - std::exp(-0.25), 1e-12);
    EXPECT_EQ(PROBDIST::PiecewiseExpCdf(0, t, h), 0.0);
    // The density marks the jump at the cut point 1 once while a curve is drawn left to right.
    EXPECT_NEAR(PROBDIST::PiecewiseExpPdf(0.5, t, h, 0), 0.5 * std::exp(-0.25), 1e-12);
    EXPECT_EQ(PROBDIST::PiecewiseExpPdf(2, t, h, 0.5), 99999.0);
    EXPECT_NEAR(PROBDIST::PiecewiseExpPdf(2, t, h, 2), std::exp(-1.5), 1e-12);
    EXPECT_EQ(PROBDIST::PiecewiseExpPdf(0, t, h, 2), 99999.0);
    // A piecewise exponential with one hazard is the exponential.
    const std::vector<double> t1 = {0, 99999}, h1 = {0, 0.3};
    for (double x : {0.1, 2.0, 9.0}) {
        EXPECT_NEAR(PROBDIST::PiecewiseExpCdf(x, t1, h1), 1 - std::exp(-0.3 * x), 1e-12);
    }
}

}  // namespace
