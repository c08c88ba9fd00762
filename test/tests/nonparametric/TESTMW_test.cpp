// The Wilcoxon-Mann-Whitney test: its set-up (shared with the two-sample Kolmogorov-Smirnov and
// runs tests), Noether's power of a continuous outcome, the proportional-odds power of ordered
// categories, and their simulated statistics, against R.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NonparametricFixture.h"
#include "model/DIMGLOB.h"
#include "tests/nonparametric/TESTSIEGEL.h"

namespace {

constexpr int kContinuous = 41, kOrdered = 42;
// Normal powers: the references' own rounding (the normal quantile is exact).
constexpr double kSiegelTukeyTolerance = 1e-8;

using WilcoxonMannWhitney = NonparametricTest;

// Whatever the panel held, the set-up leaves two samples, no two one-sided tests (an equivalence
// falls back to two-sided) and the form of the second size as the one option group.
TEST_F(WilcoxonMannWhitney, SetupLeavesTwoSamplesAndNoEquivalence) {
    struct Case {
        int samples, tails, wantTails;
    };
    const Case cases[] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 2}, {2, 3, 2}};
    for (const Case& c : cases) {
        TESTMW::state().IsContinuous = false;
        panel().optTails[c.tails - 1].SetValue(true);
        StartTest(kContinuous, c.samples, c.tails);
        EXPECT_EQ(DIMGLOB.NoOfSamples, 2) << c.samples << " " << c.tails;
        EXPECT_EQ(DIMGLOB.NoOfTails, c.wantTails) << c.samples << " " << c.tails;
        EXPECT_EQ(GroupIds(), std::vector<int>{2});
        EXPECT_FALSE(panel().optTails[2].Enabled());
        EXPECT_TRUE(TESTMW::state().IsContinuous);
    }
}

TEST_F(WilcoxonMannWhitney, RowListsAtStartUpAndInEveryForm) {
    StartTest(kContinuous, 2, 2);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 152, 4, 5}));
    StartTest(kOrdered, 2, 2);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 200, 201, 4, 5}));
    EXPECT_EQ(GroupIds(), (std::vector<int>{2, 26}));
    EXPECT_FALSE(TESTMW::state().IsContinuous);
    for (int form : {0, 1}) {
        Choose(2, form);
        StartTest(kContinuous, 2, 2);
        ListRows();
        EXPECT_EQ(RowIds().back(), form == 0 ? 37 : 38);
    }
}

TEST_F(WilcoxonMannWhitney, NoethersPower) {
    struct Case {
        int tails;
        double alpha, p, n1, n2, power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {2, 0.05, 0.5, 30, 1, 0.05, "P 0.5: no effect, the level"},
        {1, 0.025, 0.5, 40, 2, 0.025, "P 0.5 one-sided"},
        {2, 0.05, 0.6896910268, 30, 1, 0.7136475475,
         "R P <- pnorm(0.7 / sqrt(2)); sig <- sqrt(900 * 61 / 12); d <- 900 (P - 0.5); "
         "pnorm(d / sig - qnorm(0.975)) + pnorm(-d / sig - qnorm(0.975))"},
        {1, 0.025, 0.65, 20, 1.25, 0.4025147638,
         "R the same one-sided with 20 and 25"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetUpRows(kContinuous, c.tails, {{0, c.alpha}, {2, c.p}, {3, c.n1}, {4, c.n2}});
        EXPECT_NEAR(Power(), c.power, kSiegelTukeyTolerance) << c.source;
    }
}

TEST_F(WilcoxonMannWhitney, TheSampleSizeReachesThePower) {
    Choose(2, 2);
    SetUpRows(kContinuous, 2, {{0, 0.05}, {1, 0.8}, {2, 0.6896910268}, {4, 1}});
    // R: f <- function(n) { sig <- sqrt(n^2 (2n + 1) / 12); d <- n^2 (P - 0.5);
    // pnorm(d / sig - qnorm(0.975)) + pnorm(-d / sig - qnorm(0.975)) - 0.8 }; uniroot(f, c(5, 100))
    EXPECT_NEAR(Solve(3), 36.8481084, 1e-6);
}

TEST_F(WilcoxonMannWhitney, ProportionalOddsPower) {
    // Equal average proportions of C = 5 categories: S = 1 / 25, variance 12 / (N (1 - S)) =
    // 12.5 / N.
    Choose(26, 1);
    SetUpRows(kOrdered, 2, {{0, 0.05}, {2, 2}, {3, 5}, {4, 50}, {5, 1}});
    // R sig <- sqrt(12.5 / 100); pnorm(log(2) / sig - qnorm(0.975)) + pnorm(-log(2) / sig -
    // qnorm(0.975))
    EXPECT_NEAR(Power(), 0.5002645231, kSiegelTukeyTolerance);
    Type(2, 1);
    EXPECT_NEAR(Power(), 0.05, kSiegelTukeyTolerance) << "odds ratio 1: no effect";

    // Control proportions 0.2, 0.3, 0.5, odds ratio 2.5, 40 and 60. R: cum <- cumsum(p);
    // T <- cum OR / (1 - cum + cum OR); q <- diff(c(0, T)); S <- sum(((40 p + 60 q) / 100)^3);
    // the power with Whitehead's variance 3 (n1 + n2) / (n1 n2 (1 - S)).
    Choose(26, 0);
    SetUpRows(kOrdered, 2, {{0, 0.05}, {2, 2.5}, {3, 3}, {4, 40}, {5, 1.5}});
    TESTMW::state().ControlProp = {0, 0.2, 0.3, 0.5};
    EXPECT_NEAR(TESTMW::AverageProportions(2.5, 40, 60), 0.1133527642, 1e-9);
    EXPECT_NEAR(Power(), 0.6845321348, kSiegelTukeyTolerance);
    // Odds ratio 1: the treatment's proportions are the control's.
    const std::vector<double> same = TESTMW::TreatmentProportions(TESTMW::state().ControlProp, 1);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(same[i], TESTMW::state().ControlProp[i], 1e-12);
    Type(2, 1);
    EXPECT_NEAR(Power(), 0.05, kSiegelTukeyTolerance);
}

TEST_F(WilcoxonMannWhitney, SearchIntervals) {
    SetUpRows(kContinuous, 1, {});
    EXPECT_EQ(Interval(2).first, 0.5);
    DIMGLOB.RejectLeftTail = true;
    EXPECT_EQ(Interval(2).second, 0.5);
    SetUpRows(kOrdered, 1, {});
    DIMGLOB.RejectLeftTail = false;
    EXPECT_GE(Interval(2).first, 1.0);
}

// ---- Simulated statistics

TEST_F(WilcoxonMannWhitney, RankSumAndOrderedStatisticsAgainstR) {
    std::vector<double> values, labels;
    HoldSamples({-0.55, 1.09, 0.64, 1.04, 0.17, 1.14, -0.97, -0.13},
                {1.13, 3.21, -3.81, 0.51, 0.68, 0.85, 1.35, 1.84, 2.54, 4.27}, values, labels);
    double t = TESTMW::RankSumStatistic(values, labels, 18);
    EXPECT_EQ(t, 116);  // R sum(rank(c(s1, s2))[9:18])
    DIMGLOB.NoOfTails = 2;
    int n1 = 8, n2 = 10;
    double p = 0;
    TESTSIEGEL::SimTest(n1, n2, t, p);
    // R wilcox.test(s2, s1, exact = FALSE, correct = FALSE)$p.value
    EXPECT_NEAR(p, 0.06205550245, 1e-6);
    n2 = 0;
    TESTSIEGEL::SimTest(n1, n2, t, p);
    EXPECT_EQ(p, 1);

    // Counts (3, 5, 2) and (1, 4, 6): R x1 <- rep(1:3, c(3, 5, 2)); x2 <- rep(1:3, c(1, 4, 6));
    // U <- sum(sign(outer(x1, x2, "-"))) = -45; pb <- (c(3,5,2)/10 + c(1,4,6)/11) / 2;
    // U / sqrt(10 * 11 * 21 * (1 - sum(pb^3)) / 3) = -1.748474739.
    EXPECT_NEAR(TESTMW::OrderedStatistic(10, 11, {0, 3, 5, 2}, {0, 1, 4, 6}), -1.748474739, 1e-8);
}

TEST_F(WilcoxonMannWhitney, AFirstStageOfOneObservationIsKept) {
    std::vector<double> values(2, 0.0), labels(2, 0.0);  // a fresh replicate's arrays
    DIMGLOB.ShiftDistr = 1;
    int m1 = 1, m2 = 0;
    double location = 0, s1 = 1, s2 = 1, stat = -1;
    TESTMW::SimDraw(m1, m2, location, s1, s2, values, labels, stat);
    ASSERT_EQ(values[0], 1);
    const double first = values[1];
    m1 = 0;
    m2 = 2;
    location = 100;  // sample 2 far above: ranks 2 and 3
    TESTMW::SimDraw(m1, m2, location, s1, s2, values, labels, stat);
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(values[1], first) << "the first observation is not overwritten";
    EXPECT_EQ(labels[1], 1);
    EXPECT_EQ(stat, 5);
    // A stage in which neither sample grows leaves everything.
    m2 = 0;
    stat = -1;
    TESTMW::SimDraw(m1, m2, location, s1, s2, values, labels, stat);
    EXPECT_EQ(stat, -1);
    EXPECT_EQ(values[0], 3);
}

// The simulated rank-sum test of 30 and 30 with a normal shift of 0.7: an R simulation gives
// 0.7364 (2 x 10^4 replicates, standard error 0.0031): set.seed(1); mean(replicate(20000,
// wilcox.test(rnorm(30, 0.7), rnorm(30), exact = FALSE, correct = FALSE)$p.value < 0.05)).
// Noether's approximation (0.7136) runs about 0.02 low.
TEST_F(WilcoxonMannWhitney, SimulatedPowerAgreesWithR) {
    constexpr int n = 20000;
    SetUpRows(kContinuous, 2, {{0, 0.05}, {2, 0.6896910268}, {3, 30}, {4, 1}});
    DIMGLOB.ShiftDistr = 1;
    DIMGLOB.ShiftPar1 = 0.7f;
    DIMGLOB.ShiftPar2 = 1;
    StartSimulation({30}, {30});
    ASSERT_FALSE(DIMGLOB.AbortFlag);
    const auto [h0, h1] = SimulatedRates(n, 41);
    EXPECT_NEAR(h0, 0.05, RateTolerance(0.05, n));
    const double combined = std::sqrt(0.0031 * 0.0031 + 0.7364 * 0.2636 / n);
    EXPECT_NEAR(h1, 0.7364, 3 * combined);
}

}  // namespace

namespace {

// Ordered categories simulated from the grid stored with the analysis: refused without one; with
// the control proportions 0.2, 0.3, 0.5 and odds ratio 2.5 the level is alpha and the power near
// the proportional-odds approximation (0.7022, R as in ProportionalOddsPower).
TEST_F(WilcoxonMannWhitney, OrderedCategoriesSimulateTheStoredGrid) {
    Choose(26, 0);
    SetUpRows(kOrdered, 2, {{0, 0.05}, {2, 2.5}, {3, 3}, {4, 40}, {5, 1.5}});
    const size_t before = Messages().size();
    StartSimulation({40}, {60});
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    ASSERT_EQ(Messages().size(), before + 1);
    DIMGLOB.AbortFlag = false;

    DIMGLOB.DataMat4.Redim(1, 3);
    DIMGLOB.DataMat4(1, 1) = 0.2f;
    DIMGLOB.DataMat4(1, 2) = 0.3f;
    DIMGLOB.DataMat4(1, 3) = 0.5f;
    StartSimulation({40}, {60});
    ASSERT_FALSE(DIMGLOB.AbortFlag);
    constexpr int n = 10000;
    const auto [h0, h1] = SimulatedRates(n, 42);
    EXPECT_NEAR(h0, 0.05, RateTolerance(0.05, n));
    EXPECT_NEAR(h1, 0.7022, 0.03);
}

}  // namespace
