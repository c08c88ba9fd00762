// Power equations and p-values, against Boost.Math and exact binomial sums.

#include "engine/POWEREQ.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "engine/DIMROOT.h"
#include "engine/POWEREQ_Search.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace {

namespace bm = boost::math;

double Phi(double z) {
    return bm::cdf(bm::normal(), z);
}
double ZUpper(double p) {
    return bm::quantile(bm::complement(bm::normal(), p));
}

class PowerEq : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        DIMGLOB.ParValue[0] = 0.05;  // alpha
        DIMGLOB.ParValue[1] = 0;     // required power 0: residual = achieved power
    }
    void TearDown() override {
        POWEREQ::SetGroupSeqPowerEq(nullptr);
        ResetDimGlob();
    }
    void Sides(int tails, bool left = false) {
        DIMGLOB.NoOfTails = tails;
        DIMGLOB.RejectLeftTail = left;
    }
};

// ---- Normal equation

TEST_F(PowerEq, NormalAgainstClosedForm) {
    // NormalQuantileFast carries up to 4.5e-4 in z, hence 5e-4 on the power.
    const double z1 = ZUpper(0.05), z2 = ZUpper(0.025);
    struct Case {
        int tails;
        bool left;
        double d, b, s, dL, dU, bL, bU, m;
        double power;
        const char* why;
    } const cases[] = {
        {1, false, 0.5, 0.2, 0.2, 0, 0, 0, 0, 0, 0.8038, "one-sided, issue figure"},
        {2, false, 0.5, 0.2, 0.2, 0, 0, 0, 0, 0, 0.7054, "two-sided, issue figure"},
        {3, false, 0, 0, 0.1, 0.3, 0.3, 0.1, 0.1, 0, 0.8246, "equivalence, issue figure"},
        {1, false, 0.5, 0.2, 0.2, 0, 0, 0, 0, 0, Phi((0.5 - 0.2 * z1) / 0.2), "Boost one-sided"},
        {1, true, -0.5, 0.2, 0.2, 0, 0, 0, 0, 0, Phi((0.5 - 0.2 * z1) / 0.2), "left tail"},
        {1, false, 0.3, 0.15, 0.2, 0, 0, 0, 0, 0.05, Phi((0.25 - 0.15 * z1) / 0.2),
         "continuity shift"},
        {1, true, -0.3, 0.15, 0.2, 0, 0, 0, 0, 0.05, Phi((0.25 - 0.15 * z1) / 0.2),
         "continuity shift, left tail"},
        {2, false, -0.5, 0.2, 0.25, 0, 0, 0, 0, 0,
         Phi((0.5 - 0.2 * z2) / 0.25) + 1 - Phi((0.5 + 0.2 * z2) / 0.25), "two-sided, d < 0"},
        {3, false, 0, 0, 0.1, 0.25, 0.35, 0.12, 0.09, 0,
         Phi((0.25 - 0.12 * z1) / 0.1) + Phi((0.35 - 0.09 * z1) / 0.1) - 1, "unequal limits"},
        {1, false, 0, 0.3, 0.3, 0, 0, 0, 0, 0, 0.05, "no effect: power = alpha"},
        // The corrected two-sided test rejects when |estimate| - m >= z b: its far tail lies
        // beyond -(z b + m). R: pnorm((.05 - .03 - qnorm(.975) * .1) / .12) +
        // pnorm((-.05 - .03 - qnorm(.975) * .1) / .12)
        {2, false, 0.05, 0.1, 0.12, 0, 0, 0, 0, 0.03, 0.0819624220, "two-sided, continuity shift"},
        {2, false, -0.05, 0.1, 0.12, 0, 0, 0, 0, 0.03, 0.0819624220,
         "two-sided, continuity shift, d < 0"},
        // R: 2 * pnorm(-.05 / .2 - qnorm(.975))
        {2, false, 0, 0.2, 0.2, 0, 0, 0, 0, 0.05, 0.0271076619,
         "two-sided, continuity shift, no effect: below the level"},
    };
    for (const auto& c : cases) {
        Sides(c.tails, c.left);
        EXPECT_NEAR(POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), c.d, c.b, c.s, c.dL, c.dU,
                                                 c.bL, c.bU, c.m),
                    c.power, 5e-4)
            << c.why;
    }
}

// At no effect a two-sided test with a continuity shift m rejects less often than its level: both
// critical values move outwards by m. A table over the shift and the spread of the chi-square
// form of two equal groups of n (b = s = sqrt(2 p (1 - p) / n), m = 1 / n): R,
// 2 * pnorm(-m / s - qnorm(1 - a / 2)).
TEST(PowerEquation, TwoSidedCorrectedPowerNeverExceedsTheLevelAtNoEffect) {
    for (double alpha : {0.01, 0.05, 0.2})
        for (double p : {0.01, 0.1, 0.3, 0.5, 0.8, 0.99})
            for (double n : {2.0, 5.0, 20.0, 100.0, 1000.0, 1e5})
                for (double m : {0.0, 1 / n, 0.5, 5.0}) {
                    const double s = std::sqrt(2 * p * (1 - p) / n);
                    const POWEREQ::Plan plan{alpha, 0, 2, false, false};
                    const double power = POWEREQ::PowerResidualNormal(plan, 0, s, s, 0, 0, 0, 0, m);
                    EXPECT_LE(power, alpha + 1e-15) << p << " " << n << " " << m;
                    EXPECT_NEAR(power, 2 * Phi(-m / s - ZUpper(alpha / 2)), 1e-12)
                        << p << " " << n << " " << m;
                }
}

TEST_F(PowerEq, NormalSubtractsRequiredPowerAndIsSymmetric) {
    DIMGLOB.ParValue[1] = 0.8;
    Sides(2);
    const double plus =
        POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0.4, 0.2, 0.2, 0, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(
        plus, POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), -0.4, 0.2, 0.2, 0, 0, 0, 0, 0));
    EXPECT_NEAR(plus + 0.8, Phi(2 - ZUpper(0.025)) + 1 - Phi(2 + ZUpper(0.025)), 5e-4);
    Sides(1);  // the wrong side of a one-sided test has little power
    EXPECT_LT(
        POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), -0.4, 0.2, 0.2, 0, 0, 0, 0, 0) + 0.8,
        0.05);
}

// A continuity shift lowers the equivalence power from both limits alike.
TEST_F(PowerEq, NormalEquivalenceShiftLowersBothTerms) {
    Sides(3);
    const double plain =
        POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0, 0, 0.1, 0.3, 0.3, 0.1, 0.1, 0);
    const double shifted =
        POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0, 0, 0.1, 0.3, 0.3, 0.1, 0.1, 0.02);
    const double z = ZUpper(0.05);
    EXPECT_LT(shifted, plain);
    EXPECT_NEAR(shifted, 2 * Phi((0.28 - 0.1 * z) / 0.1) - 1, 5e-4);
    EXPECT_DOUBLE_EQ(
        POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0, 0, 0.1, 0.2, 0.4, 0.1, 0.1, 0.02),
        POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0, 0, 0.1, 0.4, 0.2, 0.1, 0.1, 0.02));
}

// Without spread under the alternative, power is 1 only strictly beyond the critical value.
TEST_F(PowerEq, NonPositiveSpreadGivesTheLimit) {
    EXPECT_EQ(POWEREQ::NormalZArg(1, 0.2, 0, 1.645), 99999.0);
    EXPECT_EQ(POWEREQ::NormalZArg(0.1, 0.2, 0, 1.645), -99999.0);
    EXPECT_EQ(POWEREQ::NormalZArg(1, 0.2, -1, 1.645), 99999.0);
    EXPECT_NEAR(POWEREQ::NormalZArg(1, 0.2, 0.5, 1.5), 1.4, 1e-15);
    Sides(1);
    EXPECT_NEAR(POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 1, 0.2, 0, 0, 0, 0, 0, 0), 1,
                1e-12);
    EXPECT_NEAR(POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), -1, 0.2, 0, 0, 0, 0, 0, 0), 0,
                1e-12);
    Sides(1, true);
    EXPECT_NEAR(POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), -1, 0.2, 0, 0, 0, 0, 0, 0), 1,
                1e-12);
    EXPECT_NEAR(POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 1, 0.2, 0, 0, 0, 0, 0, 0), 0,
                1e-12);
}

// No sidedness chosen: no power at all, and nothing the root search would take for a root.
TEST_F(PowerEq, NoSidednessIsNeverARoot) {
    DIMGLOB.ParValue[1] = 0.8;
    for (int tails : {0, 4, -1}) {
        Sides(tails);
        for (double r :
             {POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0.5, 0.2, 0.2, 0, 0, 0, 0, 0),
              POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 1, 0.3, 0, 0, 20),
              POWEREQ::PowerResidualF(POWEREQ::CurrentPlan(), 2, 0, 0, 4, 20)})
            EXPECT_GT(std::fabs(r), DIMROOT::ResidualLimit) << tails;
        // A search for a sample size on such an objective finds no solution.
        auto objective = [](double n) {
            return POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0.5, 1 / std::sqrt(n),
                                                1 / std::sqrt(n), 0, 0, 0, 0, 0);
        };
        int iter = 0;
        double x = 0, fx = 0;
        DIMROOT::ZeroIn(2, 10000, 1e-5, 500, iter, x, fx, objective);
        EXPECT_EQ(DIMROOT::AcceptRoot(x, fx), DIMGNRL::kNoSolution) << tails;
    }
}

double StubGroupSeqPower(const POWEREQ::Plan&, double d, double, double, double, double, double,
                         double, double m, int mode) {
    return 0.5 + d - m + mode;
}

TEST_F(PowerEq, GroupSequentialHandOff) {
    DIMGLOB.IsGroupSeq = true;
    DIMGLOB.ParValue[1] = 0.9;
    Sides(0);  // the engine applies its own rules on sidedness
    EXPECT_EQ(POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0.2, 1, 1, 0, 0, 0, 0, 0),
              DIMGNRL::kNoSolution);
    EXPECT_EQ(POWEREQ::SetGroupSeqPowerEq(StubGroupSeqPower), nullptr);
    EXPECT_NEAR(POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), 0.2, 1, 1, 0, 0, 0, 0, 0.1),
                0.6 - 0.9, 1e-12);
    // The t and F equations have no group-sequential branch.
    Sides(2);
    const double t = POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 1, std::sqrt(0.1), 0, 0, 38);
    DIMGLOB.IsGroupSeq = false;
    EXPECT_EQ(t, POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 1, std::sqrt(0.1), 0, 0, 38));
}

// ---- t equation

double NctCdf(double x, double df, double ncp) {
    return bm::cdf(bm::non_central_t(df, ncp), x);
}
double TUpper(double p, double df) {
    return bm::quantile(bm::complement(bm::students_t(df), p));
}

TEST_F(PowerEq, TAgainstBoostNoncentralT) {
    // The equation uses a normal approximation of the noncentral t: within 2e-3 for df >= 20.
    struct Case {
        int tails;
        bool left;
        double delta, se, dU, dL, df;
        double power;
        const char* why;
    } cases[] = {
        {2, false, 1, std::sqrt(0.1), 0, 0, 38, 0.8690, "issue figure"},
        {2, false, 1, std::sqrt(0.1), 0, 0, 38, 0, "Boost two-sided"},
        {1, false, 0.8, 0.3, 0, 0, 24, 0, "Boost one-sided"},
        {1, true, -0.8, 0.3, 0, 0, 24, 0, "Boost left tail"},
        {3, false, 0, 0.1, 0.3, 0.3, 40, 0, "Boost equivalence"},
        {3, false, 0.05, 0.1, 0.35, 0.25, 30, 0, "Boost equivalence, off centre"},
        {1, false, 0, 0.5, 0, 0, 30, 0.05, "no effect: power = alpha"},
    };
    for (auto& c : cases) {
        if (c.power == 0) {
            const double ncp = c.delta / c.se;
            if (c.tails == 2) {
                const double t = TUpper(0.025, c.df);
                c.power = 1 - NctCdf(t, c.df, ncp) + NctCdf(-t, c.df, ncp);
            } else if (c.tails == 1) {
                const double t = TUpper(0.05, c.df);
                c.power = c.left ? NctCdf(-t, c.df, ncp) : 1 - NctCdf(t, c.df, ncp);
            } else {
                // P(reject both one-sided tests) written as the equation does.
                const double t = TUpper(0.05, c.df);
                c.power = NctCdf(-t, c.df, -c.dL / c.se) - NctCdf(t, c.df, c.dU / c.se);
            }
        }
        Sides(c.tails, c.left);
        EXPECT_NEAR(
            POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), c.delta, c.se, c.dU, c.dL, c.df),
            c.power, 2e-3)
            << c.why;
    }
}

// Two one-sided t tests: the exact probability that both reject, P(L + t S < D < U - t S) for
// the estimate D and its estimated standard error S, against R's integral over the law of
// S / sigma (with se, dL, dU, f as in each row, alpha = 0.05):
//   P = function(se, dL, dU, f) { t = qt(0.95, f); vs = (dL + dU) / (2 * se * t);
//     integrate(function(v) (pnorm(dL/se - t*v) + pnorm(dU/se - t*v) - 1) *
//       2*f*v*dchisq(f*v^2, f), 0, vs, rel.tol = 1e-13)$value }
// The subtraction 1 - G(t; dL/se) - G(t; dU/se) counted the intervals wider than the limits as
// failing twice: below the exact value, and below 0 for the small designs (its value in `old`,
// R: 1 - pt(qt(0.95, f), f, dL/se) - pt(qt(0.95, f), f, dU/se)).
TEST_F(PowerEq, TEquivalenceIsTheExactProbabilityOfBothTestsRejecting) {
    const struct {
        double se, dL, dU, df;
        double exact, old;
        const char* why;
    } cases[] = {
        {std::sqrt(2.0 / 3), 0.6, 0.4, 4, 0.00121078748896458, -0.738879139479858,
         "n = 3 a group: the subtraction was negative"},
        {std::sqrt(0.5), 0.6, 0.4, 6, 0.000658649422665354, -0.686065443369041, "n = 4 a group"},
        {0.5, 1, 1, 1, 0.152575226692671, -0.506620221945114, "one degree of freedom"},
        {0.2, 1, 1, 0.6, 0.291086257487512, -0.356142639524598, "below one degree of freedom"},
        {0.4, 0.3, 0.9, 2, 0.0698218422161644, -0.423324498015574, "off centre, 2 df"},
        {0.3, 0.5, 0.4, 5.37, 0.0613657814013582, -0.258742417026357,
         "Satterthwaite's fractional degrees of freedom"},
        {0.15, 0.35, 0.25, 30, 0.237086137841458, 0.231045337336675, "the subtraction visibly low"},
        {0.1, 0.3, 0.3, 40, 0.807696475392131, 0.807696475391344,
         "a useful design: both agree to 11 digits"},
    };
    Sides(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const double p = POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0, c.se, c.dL, c.dU, c.df);
        EXPECT_NEAR(p, c.exact, 1e-9 + 1e-7 * c.exact);
        EXPECT_GE(p, c.old);
        // The limits enter symmetrically.
        EXPECT_NEAR(POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0, c.se, c.dU, c.dL, c.df), p,
                    1e-12);
    }
    // Limits inside out, or no degrees of freedom: no chance.
    EXPECT_EQ(POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0, 0.2, -0.3, 0.1, 10), 0.0);
    EXPECT_EQ(POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0, 0.2, 0.3, 0.3, 0), 0.0);
}

// The open row's search runs over the subtraction first (POWEREQ::CheapTwoOneSidedT): while a
// scope lives, the power is R's 1 - pt(qt(0.95, f), f, dL/se) - pt(qt(0.95, f), f, dU/se) (the
// `old` values above), and the scope counts the calls that took it; once it ends, the exact
// probability is back.
TEST_F(PowerEq, TEquivalenceCheapFormServesTheSearch) {
    const struct {
        double se, dL, dU, df, cheap, exact;
    } cases[] = {
        {std::sqrt(2.0 / 3), 0.6, 0.4, 4, -0.738879139479858, 0.00121078748896458},
        {0.3, 0.5, 0.4, 5.37, -0.258742417026357, 0.0613657814013582},
        {0.15, 0.35, 0.25, 30, 0.231045337336675, 0.237086137841458},
        {0.1, 0.3, 0.3, 40, 0.807696475391344, 0.807696475392131},
    };
    Sides(3);
    for (const auto& c : cases) {
        {
            const POWEREQ::CheapTwoOneSidedT outer;
            EXPECT_NEAR(POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0, c.se, c.dL, c.dU, c.df),
                        c.cheap, 1e-9);
            {
                const POWEREQ::CheapTwoOneSidedT inner;
                EXPECT_NEAR(
                    POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0, c.se, c.dU, c.dL, c.df),
                    c.cheap, 1e-9);
                EXPECT_EQ(inner.Calls(), 1);
            }
            Sides(1);  // a one-sided test has no cheap form
            POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 1, c.se, 0, 0, c.df);
            Sides(3);
            EXPECT_EQ(outer.Calls(), 2);
        }
        EXPECT_NEAR(POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0, c.se, c.dL, c.dU, c.df),
                    c.exact, 1e-9 + 1e-7 * c.exact);
    }
}

// ---- F equation

TEST_F(PowerEq, FAgainstBoostFisherF) {
    const double df1 = 4, df2 = 20;
    const bm::fisher_f f(df1, df2);
    auto F = [&](double x) { return bm::cdf(f, x); };
    auto q = [&](double p) { return bm::quantile(f, p); };
    struct Case {
        int tails;
        bool left;
        double ratio, rL, rU;
        double power;
        const char* why;
    } const cases[] = {
        {1, false, 1, 0, 0, 0.05, "no stretch: power = alpha"},
        {1, false, 0.4, 0, 0, 1 - F(q(0.95) * 0.4), "Boost upper tail"},
        {1, true, 2.5, 0, 0, F(q(0.05) * 2.5), "Boost lower tail"},
        {2, false, 0.5, 0, 0, 1 - F(q(0.975) * 0.5) + F(q(0.025) * 0.5), "Boost two-sided"},
        {3, false, 0, 0.2, 5, F(q(0.05) * 5) - F(q(0.95) * 0.2), "Boost equivalence"},
    };
    for (const auto& c : cases) {
        Sides(c.tails, c.left);
        EXPECT_NEAR(POWEREQ::PowerResidualF(POWEREQ::CurrentPlan(), c.ratio, c.rL, c.rU, df1, df2),
                    c.power, 2e-3)
            << c.why;
    }
}

// Equivalence of a spread is judged by one statistic lying between two critical values. When the
// lower lies above the upper no outcome rejects both tests: the chance is 0, where the difference
// of the two cdfs is negative.
TEST_F(PowerEq, EquivalenceOfSpreadsWithNoAcceptanceRegionHasNoChance) {
    Sides(3, false);
    // R: a <- qf(.05,49,49)*1.25^2; b <- qf(.95,49,49)*0.64; pf(a,49,49) - pf(b,49,49) = -0.0784
    EXPECT_EQ(POWEREQ::PowerResidualF(POWEREQ::CurrentPlan(), 0, 0.64, 1.5625, 49, 49), 0.0);
    // R: pchisq(qchisq(.05,30)*1.5,30) - pchisq(qchisq(.95,30)*0.7,30) = -0.1511
    EXPECT_EQ(POWEREQ::PowerResidualChiSquare(POWEREQ::CurrentPlan(), 0, 0.7, 1.5, 30), 0.0);
    // A region that is not empty keeps its probability.
    // R: pf(qf(.05,49,49)*4,49,49) - pf(qf(.95,49,49)*0.25,49,49) = 0.99999...
    const bm::fisher_f f(49, 49);
    EXPECT_NEAR(POWEREQ::PowerResidualF(POWEREQ::CurrentPlan(), 0, 0.25, 4, 49, 49),
                bm::cdf(f, bm::quantile(f, 0.05) * 4) - bm::cdf(f, bm::quantile(f, 0.95) * 0.25),
                1e-6);
}

// ---- p-values

TEST_F(PowerEq, BinomialProbExact) {
    // Exact sums: P(X >= 8 | 10, 0.5) = 56/1024; P(X <= 2) = 56/1024.
    struct Case {
        int tails;
        bool left;
        double n;
        int k;
        double p0, pL, pU, p;
        const char* why;
    } const cases[] = {
        {1, false, 10, 8, 0.5, 0, 0, 0.0546875, "upper tail"},
        {2, false, 10, 8, 0.5, 0, 0, 0.109375, "two-sided"},
        {1, true, 10, 2, 0.5, 0, 0, 0.0546875, "lower tail"},
        {2, false, 10, 5, 0.5, 0, 0, 1, "middle count, doubled and capped"},
        {1, false, 10, 0, 0.5, 0, 0, 1, "upper tail of 0"},
        {3, false, 20, 10, 0, 0.3, 0.7,
         std::max(bm::cdf(bm::complement(bm::binomial(20, 0.3), 9)),
                  bm::cdf(bm::binomial(20, 0.7), 10)),
         "equivalence: Boost binomial"},
    };
    for (const auto& c : cases) {
        Sides(c.tails, c.left);
        EXPECT_NEAR(POWEREQ::BinomialProb(POWEREQ::CurrentPlan(), c.n, c.k, c.p0, c.pL, c.pU), c.p,
                    1e-9)
            << c.why;
    }
}

TEST_F(PowerEq, ContinuousPValues) {
    Sides(1);
    // Critical values: R qf(.95, 5, 10) = 3.325835, qchisq(.95, 10) = 18.30704,
    // qt(.975, 10) = 2.228139.
    EXPECT_NEAR(POWEREQ::FRatioProb(POWEREQ::CurrentPlan(), 3.325835, 1, 0, 0, 10, 5), 0.05, 2e-4);
    EXPECT_NEAR(POWEREQ::FRatioProb(POWEREQ::CurrentPlan(), 2 * 3.325835, 2, 0, 0, 10, 5), 0.05,
                2e-4);
    EXPECT_NEAR(POWEREQ::ChiSquareRatioProb(POWEREQ::CurrentPlan(), 18.30704, 1, 0, 0, 10), 0.05,
                1e-3);
    Sides(2);
    EXPECT_NEAR(POWEREQ::TProb(POWEREQ::CurrentPlan(), 2.228139, 0, 1, 0, 0, 10), 0.05, 1e-4);
    EXPECT_NEAR(POWEREQ::TProb(POWEREQ::CurrentPlan(), 3, 3, 1, 0, 0, 10), 1, 1e-9);
    EXPECT_NEAR(POWEREQ::NormalProb(POWEREQ::CurrentPlan(), 1.959964, 0, 1, 0, 0, 0), 0.05, 1e-6);
    EXPECT_NEAR(POWEREQ::ChiSquareRatioProb(POWEREQ::CurrentPlan(), 18.30704, 1, 0, 0, 10), 0.10,
                2e-3);
    Sides(1, true);
    EXPECT_NEAR(POWEREQ::TProb(POWEREQ::CurrentPlan(), 3, 3, 1, 0, 0, 10), 0.5, 1e-9);
    EXPECT_NEAR(POWEREQ::TProb(POWEREQ::CurrentPlan(), -2.228139, 0, 1, 0, 0, 10), 0.025, 1e-4);
    EXPECT_NEAR(POWEREQ::FRatioProb(POWEREQ::CurrentPlan(), 1 / 3.325835, 1, 0, 0, 5, 10), 0.05,
                2e-4);
    Sides(1);
    EXPECT_NEAR(POWEREQ::NormalProb(POWEREQ::CurrentPlan(), 1.5, 1, 0.3, 0, 0, 0.5), 0.5, 1e-12);
    // Equivalence with both limits at the estimate: each one-sided p-value is 0.5.
    Sides(3);
    EXPECT_NEAR(POWEREQ::TProb(POWEREQ::CurrentPlan(), 2, 0, 0.4, 2, 2, 15), 0.5, 1e-9);
    EXPECT_NEAR(POWEREQ::NormalProb(POWEREQ::CurrentPlan(), 2, 0, 0.4, 2, 2, 0), 0.5, 1e-7);
    EXPECT_NEAR(POWEREQ::NormalProb(POWEREQ::CurrentPlan(), 0.05, 0, 0.1, -0.3, 0.3, 0),
                std::max(1 - Phi(3.5), Phi(-2.5)), 1e-6);
}

// A zero or negative standard error is no rejection unless the estimate lies strictly on the
// rejection side.
TEST_F(PowerEq, NormalProbWithoutSpread) {
    struct Case {
        int tails;
        bool left;
        double est, null, lo, up, cc, p;
        const char* why;
    } const cases[] = {
        {1, false, 1.0, 0, 0, 0, 0, 0, "above the null"},
        {1, false, 0.0, 0, 0, 0, 0, 1, "on the null"},
        {1, false, 0.3, 0, 0, 0, 0.5, 1, "inside the continuity correction"},
        {1, false, -1.0, 0, 0, 0, 0, 1, "below the null"},
        {1, true, -1.0, 0, 0, 0, 0, 0, "left tail, below"},
        {1, true, 1.0, 0, 0, 0, 0, 1, "left tail, above"},
        {2, false, -1.0, 0, 0, 0, 0, 0, "two-sided, away"},
        {2, false, 0.0, 0, 0, 0, 0, 1, "two-sided, on the null"},
        {3, false, 0.1, 0, -0.5, 0.5, 0, 0, "equivalence, inside"},
        {3, false, 0.5, 0, -0.5, 0.5, 0, 1, "equivalence, on a limit"},
        {3, false, 0.9, 0, -0.5, 0.5, 0, 1, "equivalence, outside"},
    };
    for (const auto& c : cases) {
        Sides(c.tails, c.left);
        for (double se : {0.0, -0.2})
            EXPECT_EQ(
                POWEREQ::NormalProb(POWEREQ::CurrentPlan(), c.est, c.null, se, c.lo, c.up, c.cc),
                c.p)
                << c.why;
    }
    Sides(0);  // not consulted
    EXPECT_EQ(POWEREQ::NormalTwoTailMax(0.1, -0.5, 0.5, 0, 0, 0), 0.0);
    EXPECT_EQ(POWEREQ::NormalTwoTailMax(0.9, -0.5, 0.5, 0, 0, 0), 1.0);
    EXPECT_EQ(POWEREQ::NormalTwoTailMax(0.9, -0.5, 0.5, 0.1, 0, 0), 1.0);
    EXPECT_NEAR(POWEREQ::NormalTwoTailMax(0.1, -0.5, 0.5, 0.2, 0, 0), 1 - Phi(3), 1e-6);
    EXPECT_NEAR(POWEREQ::NormalTwoTailMax(0.1, -0.5, 0.5, 0.2, 0.4, 0), Phi(-1), 1e-6);
}

TEST_F(PowerEq, PValuesWithoutSidednessRejectNothing) {
    Sides(0);
    EXPECT_EQ(POWEREQ::TProb(POWEREQ::CurrentPlan(), 5, 0, 1, 0, 0, 10), 1.0);
    EXPECT_EQ(POWEREQ::NormalProb(POWEREQ::CurrentPlan(), 5, 0, 1, 0, 0, 0), 1.0);
    EXPECT_EQ(POWEREQ::ChiSquareRatioProb(POWEREQ::CurrentPlan(), 50, 1, 1, 1, 10), 1.0);
    EXPECT_EQ(POWEREQ::FRatioProb(POWEREQ::CurrentPlan(), 50, 1, 1, 1, 10, 5), 1.0);
    EXPECT_EQ(POWEREQ::BinomialProb(POWEREQ::CurrentPlan(), 10, 10, 0.5, 0, 0), 1.0);
}

// ---- A plan handed in: the equations read nothing of the analysis on screen

TEST_F(PowerEq, APlanAnswersWithoutTheWorkingCopy) {
    // The working copy says something else in every field the plan carries.
    DIMGLOB.ParValue[0] = 0.5;
    DIMGLOB.ParValue[1] = 0.3;
    Sides(0);
    DIMGLOB.IsGroupSeq = true;
    using POWEREQ::Plan;
    const Plan twoSided{0.05, 0, 2, false, false};
    const Plan leftAt1{0.01, 0, 1, true, false};
    const Plan upperAt10{0.1, 0.5, 1, false, false};
    // R: power.t.test(n=20, delta=1, sd=1)$power (the equation's noncentral t is approximate).
    EXPECT_NEAR(POWEREQ::PowerResidualT(twoSided, 1, std::sqrt(0.1), 0, 0, 38), 0.8689528017, 2e-3);
    // R: pnorm(-qnorm(0.99) + 0.5/0.2), a left-tail test of an effect of -0.5.
    EXPECT_NEAR(POWEREQ::PowerResidualNormal(leftAt1, -0.5, 0.2, 0.2, 0, 0, 0, 0, 0), 0.5689305681,
                5e-4);
    // R: 1 - pf(qf(0.9, 3, 20), 3, 20, ncp = 6) - 0.5 (required power 0.5).
    EXPECT_NEAR(POWEREQ::PowerResidualNoncentralF(upperAt10, 6, 3, 20), 0.5792808994 - 0.5, 1e-6);
    // R: binom.test(3, 20, 0.4, alternative = "less")$p.value
    EXPECT_NEAR(POWEREQ::BinomialProb(leftAt1, 20, 3, 0.4, 0, 0), 0.01596116279, 1e-10);
    // A group-sequential plan without the engine has no power, whatever the working copy says.
    EXPECT_EQ(
        POWEREQ::PowerResidualNormal(Plan{0.05, 0.8, 2, false, true}, 0.5, 0.2, 0.2, 0, 0, 0, 0, 0),
        DIMGNRL::kNoSolution);
}

TEST_F(PowerEq, TheCurrentPlanIsTheWorkingCopys) {
    DIMGLOB.ParValue[0] = 0.025;
    DIMGLOB.ParValue[1] = 0.9;
    Sides(1, true);
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    EXPECT_EQ(plan.alpha, 0.025);
    EXPECT_EQ(plan.power, 0.9);
    EXPECT_EQ(plan.tails, 1);
    EXPECT_TRUE(plan.rejectLeft);
    EXPECT_FALSE(plan.groupSeq);
    EXPECT_EQ(POWEREQ::PowerResidualChiSquare(POWEREQ::CurrentPlan(), 2, 0, 0, 5),
              POWEREQ::PowerResidualChiSquare(plan, 2, 0, 0, 5));
}

}  // namespace
