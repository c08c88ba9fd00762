// The one-sample signed-rank and sign tests: Noether's power of the signed-rank sum, the exact and
// normal powers of the sign test, the exact sample size, and the simulated statistics, against R.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NonparametricFixture.h"
#include "model/DIMGLOB.h"

namespace {

constexpr int kSignedRank = 51, kSign = 52;
// Normal powers: the references' own rounding (the normal quantile is exact).
constexpr double kSignTolerance = 1e-8;

using SignTests = NonparametricTest;

TEST_F(SignTests, RowListsAndBoxes) {
    panel().optTails[2].SetValue(true);
    StartTest(kSignedRank, 2, 3);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 153, 154, 85}));
    EXPECT_EQ(DIMGLOB.NoOfSamples, 1);
    EXPECT_EQ(DIMGLOB.NoOfTails, 2);
    EXPECT_EQ(DIMGLOB.NoOfChecks, 1);
    StartTest(kSign, 1, 2);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 153, 85}));
    EXPECT_EQ(DIMGLOB.NoOfChecks, 2);
    EXPECT_EQ(DIMGLOB.CheckId[1], 7);
}

TEST_F(SignTests, SignedRankPower) {
    struct Case {
        int tails;
        bool correct;
        double alpha, p1, p2, n, power;
        const char* source;
    };
    // R: p1 <- pnorm(0.6); p2 <- pnorm(0.6 sqrt(2)); sig <- sqrt(n (n + 1)(2n + 1) / 24);
    // d <- n (n - 1)(p2 - 0.5) / 2 + n (p1 - 0.5); z <- qnorm(0.975).
    // clang-format off
    const Case cases[] = {
        {2, false, 0.05, 0.5, 0.5, 20, 0.05, "p1 = p2 = 0.5: no effect"},
        {2, false, 0.05, 0.7257468822, 0.8019280454, 20, 0.636926302,
         "pnorm(d / sig - z) + pnorm(-d / sig - z)"},
        {1, false, 0.025, 0.7257468822, 0.8019280454, 20, 0.6369165353, "pnorm(d / sig - z)"},
        {1, true, 0.025, 0.7257468822, 0.8019280454, 20, 0.6298901997,
         "pnorm((d - 0.5) / sig - z): 0.5 in signed-rank units"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Tick(1, c.correct);
        SetUpRows(kSignedRank, c.tails, {{0, c.alpha}, {2, c.p1}, {3, c.p2}, {4, c.n}}, 1);
        EXPECT_NEAR(Power(), c.power, kSignTolerance) << c.source;
    }
}

TEST_F(SignTests, SignTestExactAndNormalPowers) {
    struct Case {
        int tails;
        bool exact, correct;
        double alpha, p, n, power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {2, false, false, 0.05, 0.5, 40, 0.05, "p 0.5: no effect"},
        {1, true, false, 0.05, 0.75, 22, 0.6993696848,
         "R: the smallest c with 1 - pbinom(c - 1, n, 0.5) <= 0.05; 1 - pbinom(c - 1, n, 0.75)"},
        {1, true, false, 0.05, 0.75, 23, 0.803696685, "the same"},
        {1, true, false, 0.05, 0.75, 24, 0.7662041693, "the same"},
        {2, true, false, 0.05, 0.55, 1000, 0.8801171635,
         "R exact two-sided at 1000: pbinom(cL, n, p) + 1 - pbinom(cU - 1, n, p)"},
        {2, true, false, 0.05, 0.55, 1001, 0.886831985415,
         "exact above 1000 too: the enumeration of ExactPowers.h (Boost.Math)"},
        {2, false, false, 0.05, 0.55, 1001, 0.8868528976,
         "normal: pnorm((d - z s0) / s1) + pnorm((-d - z s0) / s1)"},
        {1, false, false, 0.025, 0.65, 50, 0.5671596585,
         "R: s0 <- sqrt(n / 4); s1 <- sqrt(n p (1 - p)); d <- (p - 0.5) n; pnorm((d - z s0) / s1)"},
        {1, false, true, 0.025, 0.65, 50, 0.5083363139, "pnorm((d - 0.5 - z s0) / s1): in counts"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Tick(1, c.correct);
        Tick(7, c.exact);
        SetUpRows(kSign, c.tails, {{0, c.alpha}, {2, c.p}, {3, c.n}}, 1);
        EXPECT_NEAR(Power(), c.power, c.exact ? 1e-9 : kSignTolerance) << c.source;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SignTests, ExactSampleSizeIsTheSmallestWholeNumber) {
    Tick(7);
    SetUpRows(kSign, 1, {{0, 0.05}, {1, 0.8}, {2, 0.75}}, 1);
    // 22 gives 0.699370, 23 gives 0.803697 (R, as above).
    EXPECT_EQ(Solve(3), 23);
    EXPECT_EQ(Interval(2).first, 0.5);
}

// ---- Simulated statistics

TEST_F(SignTests, SignedRankStatisticAgainstR) {
    const std::vector<double> d = {0.65, 1.41,  0.25,  2.02, 2.28, -0.38, -1.03,
                                   0.64, -0.21, -0.91, 2.33, 1.79, -1.86, -0.05};
    std::vector<double> values = {static_cast<double>(d.size())}, signs = {0};
    for (double x : d) {
        values.push_back(std::fabs(x));
        signs.push_back(x > 0 ? 1 : 0);
    }
    double t = TESTWSIGN::SignedRankSum(values, signs, 14);
    EXPECT_EQ(t, 72);  // R wilcox.test(d)$statistic
    DIMGLOB.NoOfTails = 2;
    double n = 14, p = 0;
    TESTWSIGN::SimTest(n, t, p);
    // R wilcox.test(d, exact = FALSE, correct = FALSE)$p.value
    EXPECT_NEAR(p, 0.2208988907, 1e-6);
    n = 0;
    TESTWSIGN::SimTest(n, t, p);
    EXPECT_EQ(p, 1);
}

TEST_F(SignTests, AnObservationOfZeroIsNotPositive) {
    std::vector<double> values(2, 0.0), signs(2, 0.0);
    DIMGLOB.ShiftDistr = 1;
    // A scale of 0 makes every observation exactly the location.
    int m = 3;
    double location = 0, scale = 0, t = -1;
    TESTWSIGN::SimDraw(m, location, scale, values, signs, t);
    EXPECT_EQ(values[0], 3);
    EXPECT_EQ(t, 0);
    location = 1;
    m = 1;
    TESTWSIGN::SimDraw(m, location, scale, values, signs, t);
    EXPECT_EQ(values[0], 4);
    EXPECT_EQ(t, 4);  // the positive one is the largest
    m = 0;
    t = -1;
    TESTWSIGN::SimDraw(m, location, scale, values, signs, t);
    EXPECT_EQ(t, -1) << "a stage without observations leaves the statistic";
}

// 20 observations of N(0.6, 1): an R simulation gives 0.69585 (2 x 10^4 replicates, standard error
// 0.0033): set.seed(2); mean(replicate(20000, wilcox.test(rnorm(20, 0.6), exact = FALSE,
// correct = FALSE)$p.value < 0.05)). Noether's approximation gives 0.6369.
TEST_F(SignTests, SimulatedSignedRankPowerAgreesWithR) {
    constexpr int n = 20000;
    SetUpRows(kSignedRank, 2, {{0, 0.05}, {2, 0.7257468822}, {3, 0.8019280454}, {4, 20}}, 1);
    DIMGLOB.ShiftDistr = 1;
    DIMGLOB.ShiftPar1 = 0.6f;
    DIMGLOB.ShiftPar2 = 1;
    StartSimulation({20}, {0});
    ASSERT_FALSE(DIMGLOB.AbortFlag);
    const auto [h0, h1] = SimulatedRates(n, 51);
    EXPECT_NEAR(h0, 0.05, RateTolerance(0.05, n));
    const double combined = std::sqrt(0.0033 * 0.0033 + 0.69585 * 0.30415 / n);
    EXPECT_NEAR(h1, 0.69585, 3 * combined);
}

// The simulated sign test is judged with its own boxes: 14 positive of 20, exact, one-sided:
// R 1 - pbinom(13, 20, 0.5) = 0.05765914917; with the box cleared the normal p-value with or
// without 0.5 in counts (R 1 - pnorm((14 - 10 - 0.5) / sqrt(5)) = 0.058762,
// 1 - pnorm(4 / sqrt(5)) = 0.03682).
TEST_F(SignTests, SimulatedSignTestUsesItsOwnBoxes) {
    struct Case {
        bool exact, correct;
        double p;
    };
    const Case cases[] = {
        {true, false, 0.05765914917}, {false, true, 0.05876243405}, {false, false, 0.03681913506}};
    for (const Case& c : cases) {
        Tick(1, c.correct);
        Tick(7, c.exact);
        SetUpRows(kSign, 1, {{0, 0.05}, {2, 0.7}, {3, 20}}, 1);
        double p0 = 0, p1 = 0;
        TESTSIGN::SimParams(p0, p1);
        EXPECT_EQ(p0, 0.5);
        EXPECT_EQ(p1, 0.7);
        int n1 = 20, n2 = 0;
        double s1 = 14, s2 = 0, b = 0, lo = 0, hi = 0, p = -1;
        TESTSIGN::SimTest(n1, n2, s1, s2, p0, b, lo, hi, p);
        EXPECT_NEAR(p, c.p, 1e-6) << c.exact << c.correct;
    }
}

}  // namespace
