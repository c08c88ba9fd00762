// The power equations of the exponential-survival tests, solved as a Calculation window solves
// them (range checks, the test's checks, its search interval, the root search).
//
// References: the published variance formulas with the event probability integrated numerically
// (R: P <- integrate(function(s) 1/T0 * (1 - exp(-lambda * (T - s))), 0, T0); L <- lambda^2 / P;
// the normal power equation solved with uniroot), Schoenfeld's events formula, and closed forms
// of the events and time-at-risk designs.

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "SurvivalFixture.h"
#include "engine/POWEREQ.h"

namespace {

// The power equations take the normal law in single precision (as the program always has): a
// power is checked to 5e-4, within the 2e-3 the designs need.
constexpr double kPowerTolerance = 5e-4;

double Phi(double z) {
    return boost::math::cdf(boost::math::normal(), z);
}
double Z(double p) {
    return boost::math::quantile(boost::math::normal(), p);
}

class ExponentialPower : public SurvivalTest {
  protected:
    // The two-sample sample-size design of the acceptance: no accrual rate (uniform accrual),
    // optionally by the total and the allocation ratio.
    void TwoSampleDesign(int testNo, bool total = false) {
        SurvivalTest::TwoSampleDesign(testNo, total ? std::vector<int>{35} : std::vector<int>{}, 0);
    }
};

TEST_F(ExponentialPower, TwoSampleSampleSizes) {
    struct Case {
        int testNo;
        double n1;  // R uniroot on the published variance formula (header)
    };
    const Case cases[] = {{31, 62.9914}, {202, 58.0903}, {37, 60.2702}};
    constexpr double schoenfeld = 117.6405;  // R: 4 (qnorm(.975) + qnorm(.9))^2 / log(.5)^2 / P
    for (const Case& c : cases) {
        TwoSampleDesign(c.testNo);
        const double n1 = Solve(9);
        EXPECT_NEAR(n1 / c.n1, 1, 1e-3) << c.testNo;
        EXPECT_LT(std::fabs(2 * n1 / schoenfeld - 1), 0.08) << c.testNo;
        // The same design by its total and the allocation ratio.
        TwoSampleDesign(c.testNo, true);
        ASSERT_EQ(DIMGLOB.ParId[9], 320);
        EXPECT_NEAR(Solve(9) / (2 * c.n1), 1, 1e-3) << c.testNo;
        EXPECT_TRUE(Messages().empty());
    }
}

TEST_F(ExponentialPower, OneSampleSampleSizes) {
    struct Case {
        int testNo;
        double n;  // R uniroot, lambda0 0.5, lambda1 0.3, T0 2, T 5, power 0.8 (header)
    };
    const Case cases[] = {{203, 46.2677}, {204, 37.4200}, {205, 43.3246}};
    for (const Case& c : cases) {
        StartTest(c.testNo, 1, 2, {{55, 0}, {4, 0}});
        ListRows();
        ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 63, 81, 10, 33, 11, 84, 163}));
        TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 0.3}, {4, 2}, {5, 0}, {6, 5}, {7, 0}});
        EXPECT_NEAR(Solve(8) / c.n, 1, 1e-3) << c.testNo;
    }
}

TEST_F(ExponentialPower, EventsAndTimeAtRisk) {
    // Test 37 by 100 events, ratio 1, hazard ratio 0.5: d1 = 66.67, d2 = 33.33,
    // b = s = sqrt(1/d1 + 1/d2) = 0.21213; R: pnorm(log(2)/s - qnorm(.975)) + pnorm(-log(2)/s -
    // qnorm(.975)) = 0.90449.
    StartTest(37, 2, 2, {{55, 1}, {5, 2}});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 264, 99, 5}));
    TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 100}, {4, 1}});
    EXPECT_NEAR(Power(), 0.90449, 2e-4);

    // Test 31 by total time at risk R: b = sqrt(2 lambdaBar / (R/2)), s = sqrt(l1/(R/2) +
    // l2/(R/2)), closed form.
    StartTest(31, 2, 2, {{55, 2}});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 9, 264, 347, 5}));
    TypeRows({{0, 0.05}, {1, 0.9}, {2, 0.5}, {3, 0.5}, {4, 400}, {5, 1}});
    const double b = std::sqrt(2 * 0.375 / 200), s = std::sqrt(0.5 / 200 + 0.25 / 200);
    const double z = Z(0.975);
    EXPECT_NEAR(Power(), Phi((0.25 - b * z) / s) + 1 - Phi((0.25 + b * z) / s), kPowerTolerance);
}

TEST_F(ExponentialPower, StatedCases) {
    StartTest(204, 2, 2, {{55, 0}, {5, 2}, {8, 2}, {2, 2}});
    ListRows();
    TypeRows({{2, 1}, {3, 0.5}, {5, 2}, {6, 0}, {7, 5}, {8, 0}, {9, 1}, {10, 50}, {11, 1}});
    // The pooled hazard of the hazard-difference test: N 50/50, lambda 0.5/0.3 -> 0.4; both
    // branches agree for equal hazards.
    const double pooled = TESTLOGRANK::HazardDiffSE(50, 50, 0.5, 0.3, 0, 0, 0);
    const double at04 = std::sqrt(TESTLOGRANK::LfVariance(0.4, 0) / 50 * 2);
    EXPECT_DOUBLE_EQ(pooled, at04);
    EXPECT_DOUBLE_EQ(TESTLOGRANK::HazardDiffSE(50, 50, 0.5, 0.5, 0.1, 0.1, 0),
                     TESTLOGRANK::HazardDiffSE(50, 50, 0.5, 0.5, 0.1, 0.1, 0.2));

    // A hazard ratio below 1e-5 counts as 1e-5 in the effect of methods 5 and 6 (log-rank), not
    // of 8 and 9; the standard errors keep the hazard. Power of ln(theta) with s from the kernel.
    struct Floor {
        int testNo;
        double theta;  // the ratio in the effect
    };
    for (const Floor& f : {Floor{37, 1e-5}, Floor{205, 1e-7}}) {
        StartTest(f.testNo, 2, 2, {{55, 0}, {5, 2}, {8, 2}, {2, 2}});
        ListRows();
        const int k = TESTLOGRANK::state().ParOffset;
        // Groups of 200,000: the power lies between the two effects' (0.63 and 0.90).
        TypeRows({{0, 0.05},
                  {1, 0.9},
                  {k + 2, 0.5},
                  {k + 3, 1e-7},
                  {k + 4, 2},
                  {k + 5, 0},
                  {k + 6, 5},
                  {k + 7, 0},
                  {k + 8, 1},
                  {k + 9, 2e5},
                  {k + 10, 1}});
        if (k == 1) Type(2, 1);
        const double l1 = 0.5, l2 = 0.5e-7;
        const double se = std::sqrt(TESTLOGRANK::LfVariance(l1, 0) / (2e5 * l1 * l1) +
                                    TESTLOGRANK::LfVariance(l2, 0) / (2e5 * l2 * l2));
        const double d = std::fabs(std::log(f.theta)), z = Z(0.975);
        EXPECT_NEAR(Power(), Phi(d / se - z) + 1 - Phi(d / se + z), kPowerTolerance) << f.testNo;
    }

    // An incidence beyond 0.99999 in two samples counts as 0.99999 (hazard -ln 1e-5 = 11.513).
    StartTest(205, 2, 2, {{55, 1}, {7, 2}}, {3});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 333, 53, 80, 99, 5}));
    TypeRows({{0, 0.05}, {1, 0.9}, {2, 1}, {3, 0.6}, {4, 0.99999 / 0.6}, {5, 100}, {6, 1}});
    const double atLimit = Power();
    Type(4, 1.8);  // incidence 2 would be 1.08
    EXPECT_DOUBLE_EQ(Power(), atLimit);
    // Events: d1 = 100 / (1 + theta), theta = 11.513 / 0.9163 (R: -log(1e-5) / -log(0.4)).
    const double theta = -std::log(1e-5) / -std::log(0.4);
    const double d1 = 100 / (1 + theta), se = std::sqrt(1 / d1 + 1 / (100 - d1));
    EXPECT_NEAR(atLimit, Phi(std::log(theta) / se - Z(0.975)), kPowerTolerance);
}

TEST_F(ExponentialPower, EquivalenceOfTheHazardRatio) {
    // Ratio limits 0.80 and 1.25 with theta 1 by 400 events in equal groups: dL = dU = ln 1.25 =
    // 0.2231, s = sqrt(1/200 + 1/200) = 0.1; power 2 Phi(0.2231 / 0.1 - z(0.95)) - 1.
    StartTest(205, 2, 3, {{55, 1}, {5, 2}});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 29, 30, 74, 99, 5}));
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.8}, {3, 1.25}, {4, 1}, {5, 400}, {6, 1}});
    EXPECT_NEAR(Power(), 2 * Phi(std::log(1.25) / 0.1 - Z(0.95)) - 1, kPowerTolerance);
    // The open H1 ratio is searched from sqrt(0.80 x 1.25) = 1.
    EXPECT_NEAR(Interval(4).first, 1, 1e-12);
}

TEST_F(ExponentialPower, MediansGiveAPositiveEffectForALongerMedian) {
    // Median 2 = 2 x median 1: theta = 0.5; the tested effect (on the medians) is positive, so a
    // one-sided test in the right tail has power and one in the left tail has less than alpha.
    StartTest(205, 2, 1, {{55, 1}, {10, 0}}, {12});
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 93, 94, 95, 99, 5}));
    TypeRows({{0, 0.05}, {1, 0.9}, {2, 1}, {3, 2}, {4, 4}, {5, 100}, {6, 1}});
    const double d1 = 100 / 1.5, se = std::sqrt(1 / d1 + 1 / (100 - d1));
    EXPECT_NEAR(Power(), Phi(std::log(2) / se - Z(0.95)), kPowerTolerance);
    DIMGLOB.RejectLeftTail = true;
    EXPECT_LT(Power(), 0.05);
}

TEST_F(ExponentialPower, ImpossibleSearchStepsHaveNoSolutionNotNaN) {
    // Sample size 2 as a difference: a search step that makes it 0 or negative.
    StartTest(31, 2, 2, {{55, 0}, {8, 2}, {2, 1}});
    ListRows();
    ASSERT_EQ(DIMGLOB.ParId[10], 38);
    TypeRows({{2, 0.5}, {3, 0.5}, {4, 2}, {5, 0}, {6, 5}, {7, 0}, {8, 1}, {9, 20}, {10, -20}});
    EXPECT_EQ(SELLIST::Evaluate(), DIMGNRL::kNoSolution);
    Type(10, -25);
    EXPECT_EQ(SELLIST::Evaluate(), DIMGNRL::kNoSolution);
}

}  // namespace
