// Spearman's rank correlation test: its scale, critical correlations and powers against R (qt,
// pt and the same t approximation), and the simulated study's statistic against R's cor.test.

#include "tests/correlation/TESTSPEAR.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CorrelationFixture.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace {

constexpr int kSpearmanTest = 62;
// Powers through the library's t quantile and distribution function.
constexpr double kTTolerance = 5e-4;

using Spearman = CorrelationTest;

TEST(SpearmanScale, ZeroAndOneStayTheMiddleMoves) {
    EXPECT_EQ(TESTSPEAR::ToSpearmanScale(0), 0);
    EXPECT_EQ(TESTSPEAR::ToSpearmanScale(1), 1);
    EXPECT_NEAR(TESTSPEAR::ToSpearmanScale(0.5), 0.4825837395, 1e-8);  // R 6 / pi * asin(.25)
    EXPECT_NEAR(TESTSPEAR::ToSpearmanScale(-0.5), -0.4825837395, 1e-8);
}

TEST(SpearmanCriticalCorrelations, AroundZeroTheUsualOnes) {
    // H0 0: +-t / sqrt(n - 2 + t^2); n 30, t = R qt(.975, 28).
    double lo = 0, hi = 0;
    TESTSPEAR::CriticalCorrelations(30, 2.048407142, 0, lo, hi);
    EXPECT_NEAR(lo, -0.3610069077, 1e-9);
    EXPECT_NEAR(hi, 0.3610069077, 1e-9);
    // Each is a root of the statistic: CorrelationT = -+t.
    TESTSPEAR::CriticalCorrelations(30, 2.048407142, 0.4, lo, hi);
    EXPECT_NEAR(TESTSPEAR::CorrelationT(30, lo, 0.4), -2.048407142, 1e-8);
    EXPECT_NEAR(TESTSPEAR::CorrelationT(30, hi, 0.4), 2.048407142, 1e-8);
}

TEST_F(Spearman, PowerOfTheTApproximation) {
    struct Case {
        int tails;
        double power;  // R: the same critical correlations and t law with qt, pt
    };
    const Case cases[] = {{1, 0.8139302711}, {2, 0.7166459194}};
    Choose(23, 0);
    for (const Case& c : cases) {
        SetUpRows(kSpearmanTest, 1, c.tails, {{0, 0.05}, {2, 0.3}, {3, 0.6}, {4, 50}});
        EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 185, 186, 14}));
        EXPECT_NEAR(Power(), c.power, kTTolerance) << c.tails;
    }
}

TEST_F(Spearman, EquivalenceLimitsTooCloseHaveNoSampleSize) {
    // Limits +-0.05, H1 0: at n 30 the two rejection regions do not overlap (R, the same critical
    // correlations with qt and pt: -0.8383013596); R's uniroot of that power finds n 3752.90 for
    // 0.8, and the searched size gives 0.8 within the library's t routines.
    SetUpRows(kSpearmanTest, 1, 3, {{0, 0.05}, {1, 0.8}, {2, -0.05}, {3, 0.05}, {4, 0}, {5, 30}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 71, 72, 186, 14}));
    EXPECT_NEAR(Power(), -0.8383013596, kTTolerance);
    EXPECT_NEAR(Solve(5), 3752.903804, 1.5);
    // Limits +-0.005 would need far more than 99999 pairs (R: still -0.107 at 99999): none.
    SetUpRows(kSpearmanTest, 1, 3, {{0, 0.05}, {1, 0.8}, {2, -0.005}, {3, 0.005}, {4, 0}, {5, 30}});
    EXPECT_LT(Power(), 0);
    EXPECT_EQ(Solve(5), DIMGNRL::kNoSolution);
}

// The pairs u, v of R's check: rank correlation 0.3392857143 and
// cor.test(u, v, method = "spearman", exact = FALSE)$p.value = 0.2160289253.
TEST_F(Spearman, SimulatedTestOfGivenPairs) {
    const std::vector<double> u = {0,    0.75, -0.07, -0.5, -0.16, -0.09, 0.47,  0.13,
                                   0.72, 0,    -2.18, 0.88, 0.84,  -0.05, -3.41, -1.51};
    const std::vector<double> v = {0,    0.6,   -0.46, 0.63, 2.11, -0.12, -0.35, -1.39,
                                   0.48, -0.63, -2.55, 0.17, 0.68, 0.99,  -2.4,  -0.32};
    double stat = TESTSPEAR::RankCorrelation(u, v, 15);
    EXPECT_NEAR(stat, 0.3392857143, 1e-9);
    DIMGLOB.NoOfTails = 2;
    double n = 15, h0 = 0, unused = 0, p = -1;
    TESTSPEAR::SimTest(n, h0, unused, unused, stat, p);
    EXPECT_NEAR(p, 0.2160289253, 1e-8);

    // A statistic of exactly 1 is taken as 0.99999, in its slot.
    stat = 1;
    TESTSPEAR::SimTest(n, h0, unused, unused, stat, p);
    EXPECT_EQ(stat, 0.99999);
    EXPECT_TRUE(std::isfinite(p));
    // Two pairs or fewer: no rejection.
    for (double few : {0.0, 1.0, 2.0}) {
        TESTSPEAR::SimTest(few, h0, unused, unused, stat, p);
        EXPECT_EQ(p, 1);
    }
}

TEST_F(Spearman, SimulatedLevelUnderIndependence) {
    constexpr int kReplicates = 20000;
    DIMGLOB.NoOfTails = 2;
    const double rate = RejectionRate(51, kReplicates, 0.05, [] {
        std::vector<double> x(2, 0.0), y(2, 0.0);
        int first = 1, rest = 29;
        double corr = 0, h0 = 0, unused = 0, stat = 0, m = 30, p = 1;
        TESTSPEAR::SimDraw(first, corr, x, y, stat);  // a first analysis of one pair is kept
        TESTSPEAR::SimDraw(rest, corr, x, y, stat);
        TESTSPEAR::SimTest(m, h0, unused, unused, stat, p);
        return p;
    });
    // The t approximation of Spearman's rho at n = 30: R, 1e5 studies each with set.seed(1), (2),
    // (20261214) and a fourth stream, cor.test(method = "spearman", exact = FALSE) below 0.05:
    // 0.0524, 0.05066, 0.05063, 0.04924, pooled 0.0507 (standard error 0.00035).
    const double se = std::sqrt(0.0507 * 0.9493 / kReplicates + 0.00035 * 0.00035);
    EXPECT_NEAR(rate, 0.0507, 3 * se);
}

}  // namespace
