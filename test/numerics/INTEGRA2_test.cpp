// Double integrals, checked against references computed from first principles with Boost
// quadrature.
#include "numerics/INTEGRA2.h"

#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>

#include "model/DIMGLOB.h"
#include "support/MultCompReference.h"

namespace {

namespace ref = testsupport::multcomp;

class Integra2Test : public ::testing::Test {
  protected:
    void SetUp() override { DIMGLOB = DimGlob{}; }
    void TearDown() override { DIMGLOB = DimGlob{}; }
};

// Joint probability that the statistic is below c and s/sigma below the integration limit.
TEST_F(Integra2Test, ProbabilityIsTheJointProbabilityUpToTheLimit) {
    struct Case {
        int kind, k;
        float c, df, limit, ratio;
    };
    // clang-format off
    const Case cases[] = {
        {1, 3, 2.53f, 20,   4.1335f, 1},  // at the critical value: 0.95
        {1, 3, 2.53f, 20,   1.1f,    1},
        {0, 4, 2.5f,  12,   0.9f,    2},
        {2, 3, 2.0f,  30,   1.3f,    1},
        {1, 4, 2.4f,  90,   1.05f,   1},
        {1, 3, 2.4f,  1000, 1.02f,   1},  // far above 300 degrees of freedom
        {0, 3, 2.3f,  5000, 4.1335f, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        const double expected = ref::Probability(c.kind + 3, c.c, c.k, c.df, c.ratio, c.limit);
        EXPECT_NEAR(INTEGRA2::Probability(c.c, c.k, c.df, c.kind, {c.ratio, c.limit}), expected,
                    1e-4)
            << "kind " << c.kind << " df " << c.df << " limit " << c.limit;
    }
}

// Dunnett's intervals with a control of 20 and two groups of 40 at 97 error degrees of freedom,
// c = 2.218288 and an integration limit of 1.06995 (width 1.3, sigma 1): the joint probability to
// the fifth decimal shown. R: the nested integrate() of the control integrand (rel.tol 1e-12) over
// the density 2 nu y dchisq(nu y^2, nu) on [0, L] gives 0.797882401.
TEST_F(Integra2Test, ProbabilityIsExactToTheDigitsShown) {
    EXPECT_NEAR(INTEGRA2::Probability(2.218288f, 3, 97, 0, {2.0f, 1.0699532f}), 0.797882401, 5e-7);
}

// The mixtures against nested adaptive quadrature of their definitions, in every regime of their
// rules: few degrees of freedom (the Jacobi panel from 0; below 1 the density is unbounded there),
// the Legendre stretch around 1 at many, a large c (the panel where the law climbs, split off), a
// cut inside the mass, size ratios away from 1, many groups.
TEST_F(Integra2Test, MixtureMatchesNestedAdaptiveQuadrature) {
    struct Case {
        int id, k;
        double c, df, ratio, limit;
    };
    // clang-format off
    const Case cases[] = {
        {3, 3, 2.2, 97, 2, 1.07},   {3, 5, 2.6, 0.7, 1, 4.1335},  {3, 10, 3.1, 12, 0.25, 4.1335},
        {3, 4, 2.8, 250, 4, 1.02},  {4, 3, 2.4, 57, 1, 4.1335},   {4, 10, 5.6, 2.5, 1, 4.1335},
        {4, 6, 20, 5, 1, 1.3},      {4, 2, 1.2, 5000, 1, 0.99},   {5, 3, 1.95, 57, 1, 1.4},
        {5, 10, 3.0, 7.9, 1, 4.1335}, {5, 2, 8, 1, 1, 4.1335},    {9, 5, 2.7, 20, 1, 4.1335},
        {9, 10, 20, 3, 1, 0.8},     {10, 6, 2.3, 44, 0.25, 4.1335}, {10, 3, 1.5, 400, 4, 1.1},
        {11, 10, 2.9, 9, 1, 4.1335}, {11, 2, 1.2, 1.5, 1, 2.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        const double expected = ref::Probability(c.id, c.c, c.k, c.df, c.ratio, c.limit);
        EXPECT_NEAR(INTEGRA2::MixtureProbability(c.c, c.id, c.k, c.df, c.ratio, c.limit).p,
                    expected, 1e-12)
            << "id " << c.id << " k " << c.k << " c " << c.c << " df " << c.df << " ratio "
            << c.ratio << " limit " << c.limit;
    }
}

// The derivative in c, on which the critical values' Newton steps rest, against central
// differences of the probability.
TEST_F(Integra2Test, MixtureSlopeIsTheDerivativeInC) {
    struct Case {
        int id, k;
        double c, df, ratio;
    };
    for (const Case c : {Case{3, 4, 2.5, 30, 2}, Case{4, 5, 2.8, 9.5, 1}, Case{5, 3, 1.9, 2, 1},
                         Case{9, 6, 2.9, 400, 1}, Case{11, 3, 20, 1, 1}}) {
        const double h = 1e-5 * c.c;
        auto p = [&](double x) {
            return INTEGRA2::MixtureProbability(x, c.id, c.k, c.df, c.ratio, 4.1335).p;
        };
        const double slope =
            INTEGRA2::MixtureProbability(c.c, c.id, c.k, c.df, c.ratio, 4.1335).slope;
        EXPECT_NEAR(slope, (p(c.c + h) - p(c.c - h)) / (2 * h), 1e-6 * slope) << "id " << c.id;
    }
}

// The stand-ins of the law over the size ratio against nested adaptive quadrature: interpolated
// over a stretch of ratios, to 1e-11 (the law's own error is below 1e-12); coarse, to 1e-5. Ratios
// below and above 1 (where the mean is stretched), few and many degrees of freedom, a cut inside
// the mass (id 6), the one-sided id 10.
TEST_F(Integra2Test, StandInsOfTheLawOverTheRatioMatchNestedQuadrature) {
    struct Case {
        int id, k;
        double c, df;
        float ratio;
        double limit;
    };
    // clang-format off
    const Case cases[] = {
        {3, 5, 2.45, 145, 0.0712322f, 4.1335}, {6, 5, 2.45, 145, 0.0712322f, 1.21},
        {3, 3, 2.2, 97, 2.0f, 4.1335},         {6, 4, 2.6, 12, 0.3917f, 0.93},
        {3, 10, 3.1, 6.5, 7.3f, 4.1335},       {10, 6, 2.3, 44, 0.25f, 4.1335},
        {10, 3, 1.9, 400, 3.3f, 1.1},          {3, 2, 1.7, 30, 1.0f, 4.1335},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " k " << c.k << " ratio " << c.ratio);
        // The laws take the ratio in single precision, as the calculation hands it over; id 6 is
        // the law of id 3 cut at the limit.
        const double expected =
            ref::Probability(c.id == 6 ? 3 : c.id, c.c, c.k, c.df, c.ratio, c.limit);
        EXPECT_NEAR(INTEGRA2::MixtureStandIn(c.c, c.id, c.k, c.df, c.ratio, c.limit).p, expected,
                    1e-11);
        EXPECT_NEAR(INTEGRA2::MixtureStandIn(c.c, c.id, c.k, c.df, c.ratio, c.limit, true, true).p,
                    expected, 1e-5);
    }
}

// The Cauchy integrand over a finite range loses the mass beyond it: about 0.499 at delta 0 and
// 0.647 at delta 1 over [-400, 400]. Simpson's rule with panels of 0.4 is within 3e-4 of the
// exact integral over that range.
TEST_F(Integra2Test, CauchyShiftIntegralOverAFiniteRange) {
    for (double delta : {0.0, 1.0, -2.5}) {
        const double params[1] = {delta};
        double result = 0;
        INTEGRA2::Integrate(-400, 400, 1, 1000, result, params, 1);
        auto f = [&](double x) {
            return (1 / M_PI) / (1 + x * x) * (0.5 - std::atan(x - delta) / M_PI);
        };
        const double expected = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
            f, -400.0, 400.0, 20, 1e-13);
        EXPECT_NEAR(result, expected, 3e-4) << delta;
    }
    double at0 = 0, at1 = 0;
    const double p0[1] = {0.0}, p1[1] = {1.0};
    INTEGRA2::Integrate(-400, 400, 1, 1000, at0, p0, 1);
    INTEGRA2::Integrate(-400, 400, 1, 1000, at1, p1, 1);
    EXPECT_NEAR(at0, 0.499, 5e-4);
    EXPECT_NEAR(at1, 0.647, 5e-4);
}

TEST_F(Integra2Test, LimitsOfTheInnerVariable) {
    const INTEGRA2::Settings settings{1.0f, 1.7f};
    struct Case {
        int id;
        double upper;
    };
    for (const Case c : {Case{1, 1.0}, Case{3, 4.1335}, Case{4, 4.1335}, Case{5, 4.1335},
                         Case{9, 4.1335}, Case{6, 1.7f}, Case{7, 1.7f}, Case{8, 1.7f}}) {
        double lower = -1, upper = -1;
        INTEGRA2::LowerLimit(0.3, lower, c.id);
        INTEGRA2::UpperLimit(0.3, upper, c.id, settings);
        EXPECT_EQ(lower, 0.0);
        EXPECT_DOUBLE_EQ(upper, c.upper) << c.id;
    }
}

}  // namespace
