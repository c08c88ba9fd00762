// The Poisson distribution parameters through the program: the rows of each problem, the point
// estimate and the interval against R, the exact critical counts against R's Poisson quantiles,
// the exact and the normal-approximation powers of the test, the refusals, the simulated tests and
// intervals in a Monte Carlo window and the Distribution Graph.
#include "estimation/ParPoisson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "EstimationFixture.h"
#include "PoissonCriticalCounts.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "ui/frmDistrGraph.h"

namespace {

inline constexpr int kPoisson = 6;
inline constexpr int kMeanItem = 0;
inline constexpr int kRate = 1;

class ParPoissonProgram : public EstimationProgram {
  protected:
    // A new Calculation window with the options chosen, the check boxes `ticked` (by position)
    // ticked and the others cleared (a box keeps its state from the analysis before).
    static void OpenTicked(const Choice& c, const std::vector<int>& ticked, bool left = false) {
        StartFromMenu("mnuPar", kPoisson);
        Select(c);
        for (int i = 0; i < DIMGLOB.NoOfChecks; ++i) {
            const bool want = std::find(ticked.begin(), ticked.end(), i) != ticked.end();
            if ((panel().chkCheck[i].Value() == platform::vbChecked) != want)
                panel().chkCheck[i].UserClick();
        }
        if ((panel().chkLeftTail.Value() == platform::vbChecked) != left)
            panel().chkLeftTail.UserClick();
        Accept();
    }
    static void Open(int /*item: always the Poisson problem*/, const Choice& c) {
        OpenTicked(c, {});
    }
    bool Refused(const std::string& text) const {
        return !Prompts().empty() && Prompts().back().find(text) != std::string::npos;
    }
};

TEST_F(ParPoissonProgram, RowsAndTitlesOfEveryLayout) {
    struct Case {
        Choice choice;
        std::vector<int> rows;
        const char* title;
    };
    // clang-format off
    const Case cases[] = {
        {{kPointEstimate, kMeanItem, 1, 2}, {143, 18, 175, 163}, "Mean"},
        {{kPointEstimate, kRate, 1, 1}, {143, 19, 180, 170}, "Hazard Rate"},
        {{kInterval, kMeanItem, 2, 2, {{0, 1}, {1, 2}}}, {22, 101, 100, 176, 178, 164, 5}, "Mean2 - Mean1"},
        {{kInterval, kRate, 2, 2, {{0, 2}, {1, 0}}}, {22, 101, 100, 181, 184, 171, 172}, "Rate2 - Rate1"},
        {{kTest, kMeanItem, 1, 2, {{0, 1}}}, {0, 1, 161, 59, 163}, "Mean"},
        {{kTest, kRate, 1, 1, {{0, 2}}}, {0, 1, 63, 44, 170}, "Hazard Rate"},
        {{kTest, kMeanItem, 1, 3}, {0, 1, 166, 167, 162, 163}, "Mean"},
        {{kTest, kMeanItem, 2, 2, {{0, 0}, {1, 1}}}, {0, 1, 61, 168, 169, 164, 38}, "Mean2 - Mean1"},
        {{kTest, kRate, 2, 3, {{0, 1}, {1, 2}}}, {0, 1, 6, 7, 9, 65, 171, 174}, "Rate2 - Rate1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Open(kPoisson, c.choice);
        EXPECT_EQ(Rows(), c.rows) << c.title;
        EXPECT_EQ(DIMGLOB.EstimTitle, c.title);
    }
    // "&Exact Calculation" only with one sample; no option group in the one-sample equivalence.
    Open(kPoisson, {kTest, kMeanItem, 1, 3});
    EXPECT_EQ(DIMGLOB.NoOfChecks, 2);
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 0);
    Open(kPoisson, {kTest, kMeanItem, 2, 2});
    EXPECT_EQ(DIMGLOB.NoOfChecks, 1);
}

TEST_F(ParPoissonProgram, PointEstimateOfTheMeanAndOfTheRate) {
    // R: qnorm(0.975)^2 * 0.5 / 0.1^2 = 192.0729 (the fast quantile a little above);
    // with the continuity term, uniroot of qnorm(0.975) sqrt(0.5 / n) - 0.1 - 1 / (2 n): 181.9355.
    for (const int variant : {kMeanItem, kRate}) {
        Open(kPoisson, {kPointEstimate, variant, 1, 2});
        TypeRowsFromTop({"0.05", "0.1", "0.5", "100"});
        EXPECT_NEAR(Compute(3), 192.0729, 0.3) << variant;
        OpenTicked({kPointEstimate, variant, 1, 2}, {0});
        TypeRowsFromTop({"0.05", "0.1", "0.5", "100"});
        EXPECT_NEAR(Compute(3), 181.9355, 0.3) << variant;
    }
    // Two samples, mean 2 as a value, equal sizes. R: qnorm(0.975)^2 * 1.3 / 0.1^2 = 499.3896;
    // with the continuity term (1/n + 1/n) / 2, uniroot of qnorm(0.975) sqrt(1.3 / n) - 0.1 -
    // 1 / n: 479.181, for the study times as for the sample sizes.
    for (const int variant : {kMeanItem, kRate}) {
        Open(kPoisson, {kPointEstimate, variant, 2, 2, {{0, 0}, {1, 2}}});
        TypeRowsFromTop({"0.05", "0.1", "0.5", "0.8", "100", "1"});
        EXPECT_NEAR(Compute(4), 499.3896, 0.7) << variant;
        OpenTicked({kPointEstimate, variant, 2, 2, {{0, 0}, {1, 2}}}, {0});
        TypeRowsFromTop({"0.05", "0.1", "0.5", "0.8", "100", "1"});
        EXPECT_NEAR(Compute(4), 479.181, 0.7) << variant;
    }
}

TEST_F(ParPoissonProgram, IntervalOfTheMeanAndOfADifference) {
    // R: h = (w - 2 cc) / (2 qnorm(0.975)); uniroot in n of
    // pnorm((h^2 - 0.5 / n) / sqrt(0.5 / n^3)) - 0.9: 215.7714, with cc = 1 / (2n): 225.161.
    for (const int variant : {kMeanItem, kRate}) {
        Open(kPoisson, {kInterval, variant, 1, 2});
        TypeRowsFromTop({"0.95", "0.9", "0.2", "0.5", "100"});
        EXPECT_NEAR(Compute(4), 215.7714, 0.4) << variant;
        OpenTicked({kInterval, variant, 1, 2}, {0});
        TypeRowsFromTop({"0.95", "0.9", "0.2", "0.5", "100"});
        EXPECT_NEAR(Compute(4), 225.161, 0.4) << variant;
    }
    // Two samples of equal size, w 0.3: the variance e1/n + e2/n about 1.3 / n with standard
    // deviation sqrt(1.3 / n^3). R uniroot: 238.1178.
    Open(kPoisson, {kInterval, kMeanItem, 2, 2, {{0, 0}, {1, 2}}});
    TypeRowsFromTop({"0.95", "0.9", "0.3", "0.5", "0.8", "100", "1"});
    EXPECT_NEAR(Compute(5), 238.1178, 0.5);
}

TEST_F(ParPoissonProgram, AContinuityTermWiderThanTheIntervalLeavesNoChance) {
    // n = 1 with the correction: cc = 0.5, w - 2 cc < 0. The interval is never narrower than w
    // (the mirror image h^2 of a negative h would give a probability near 1).
    OpenTicked({kInterval, kMeanItem, 1, 2}, {0});
    ASSERT_EQ(ParPoisson::state().ChkContCorr, 1);
    DIMGLOB.ParValue = {0.95, 0.9, 0.2, 0.5, 1};
    EXPECT_DOUBLE_EQ(ParPoisson::Evaluate(), -0.9);
}

TEST_F(ParPoissonProgram, ADifferenceKeepsTheSecondMeanPositive) {
    Open(kPoisson, {kPointEstimate, kMeanItem, 2, 2, {{0, 1}, {1, 2}}});
    TypeRowsFromTop({"0.05", "0.2", "0.5", "-0.3", "100", "1"});
    // Solving the first mean for the error 0.2 stays at or above 0.3: q sqrt((2 m1 - 0.3) / 100)
    // = 0.2 at m1 = 0.67.
    const double m1 = Compute(2);
    EXPECT_NEAR(m1, 0.5 * (std::pow(0.2 * 10 / PROBDIST::NormalQuantileFast(0.975), 2) + 0.3),
                1e-3);
    double lo = 1e-5, hi = 99999;
    ParPoisson::SetBounds(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 0.3);
    // A positive difference: the floor 1e-5 of the mean.
    DIMGLOB.ParValue[3] = 0.3;
    lo = 1e-5;
    ParPoisson::SetBounds(lo, hi);
    EXPECT_DOUBLE_EQ(lo, 1e-5);
    // Solving the difference: the second mean m1 + d stays at or above 0.
    lo = -99999;
    DIMGLOB.CalcParPos = 3;
    ParPoisson::SetBounds(lo, hi);
    EXPECT_NEAR(lo, -m1, 1e-5);
    // The second mean as a difference out of the catalogue range of the first is refused.
    Open(kPoisson, {kPointEstimate, kMeanItem, 2, 2, {{0, 1}, {1, 2}}});
    TypeRowsFromTop({"0.05", "0.1", "0.5", "-0.6", "100", "1"});
    ComputeText(4);
    EXPECT_TRUE(Refused("Has To Be Greater Than or Equal to"));
}

TEST(ParPoissonCritical, ThePartsValuesAndRsQuantilesForEveryMeanTo400) {
    EXPECT_EQ(ParPoisson::LowerCritical(10, 0.05), 4);
    EXPECT_EQ(ParPoisson::UpperCritical(3, 0.05), 7);
    // Far above mean + 20: R qpois(0.95, 200) + 1.
    EXPECT_EQ(ParPoisson::UpperCritical(200, 0.05), 225);
    // P(X = 0) = exp(-0.01) > 0.05: no lower critical count.
    EXPECT_EQ(ParPoisson::LowerCritical(0.01, 0.05), -1);
    struct Table {
        double alpha;
        const int* upper;
        const int* lower;
    };
    const Table tables[] = {{0.05, kPoissonUpperAlpha050, kPoissonLowerAlpha050},
                            {0.025, kPoissonUpperAlpha025, kPoissonLowerAlpha025},
                            {0.01, kPoissonUpperAlpha010, kPoissonLowerAlpha010}};
    for (const Table& t : tables) {
        for (int mu = 1; mu <= 400; ++mu) {
            EXPECT_EQ(ParPoisson::UpperCritical(mu, t.alpha), t.upper[mu - 1])
                << mu << " " << t.alpha;
            EXPECT_EQ(ParPoisson::LowerCritical(mu, t.alpha), t.lower[mu - 1])
                << mu << " " << t.alpha;
        }
    }
}

TEST(ParPoissonCritical, TailsAgainstR) {
    struct Case {
        double k, mu, lower, upper;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {3, 3, 0.6472319, 0.5768099, "R ppois(3, 3), ppois(2, 3, lower = FALSE)"},
        {225, 200, 0.9623196125, 0.04360557987, "R ppois(225, 200), ppois(224, 200, lower = FALSE)"},
        {0, 1e-5, 0.99999, 1, "R ppois(0, 1e-5)"},
        {30000, 32767, 0, 1, "R ppois(30000, 32767) < 1e-50"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(PROBDIST::PoissonCdf(c.k, c.mu), c.lower, 1e-6) << c.source;
        EXPECT_NEAR(PROBDIST::PoissonCdf(c.k - 1, c.mu, false), c.upper, 1e-6) << c.source;
    }
}

TEST_F(ParPoissonProgram, ExactPowerOfOneSample) {
    struct Case {
        int tails;
        bool left;
        std::vector<std::string> rows;
        double power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {2, false, {"0.05", "0.9", "1", "1.5", "40"}, 0.7975937,
         "R: crit 27, 54 of mu 40 at 0.025; ppois(27, 60) + ppois(53, 60, lower = FALSE)"},
        {1, false, {"0.05", "0.9", "1", "1.5", "40"}, 0.8649442,
         "R: qpois(0.95, 40) + 1 = 52; ppois(51, 60, lower = FALSE)"},
        {1, true, {"0.05", "0.9", "1", "0.6", "40"}, 0.8678764, "R: crit 29; ppois(29, 24)"},
        {2, false, {"0.05", "0.9", "1", "1", "40"}, 0.03933359,
         "the size at m1 = m0, at most alpha: ppois(27, 40) + ppois(53, 40, lower = FALSE)"},
        {3, false, {"0.05", "0.9", "0.8", "1.25", "1", "300"}, 0.9671125,
         "R: c1 = qpois(0.95, 240) + 1 = 267, c2 = 342 of 375; ppois(342, 300) - ppois(266, 300)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        OpenTicked({kTest, kMeanItem, 1, c.tails, {{0, 0}}}, {1}, c.left);
        ASSERT_EQ(ParPoisson::state().ChkExact, 1);
        ASSERT_EQ(DIMGLOB.RejectLeftTail, c.left);
        TypeRowsFromTop(c.rows);
        EXPECT_NEAR(Compute(1), c.power, 1e-4) << c.source;
    }
}

TEST_F(ParPoissonProgram, ExactSampleSizeIsTheSmallestWholeSizeThatReachesThePower) {
    // The exact power is a step function of the size (the critical counts jump), and it falls
    // after a rise: the size is the smallest whole n whose power reaches the target. Before, the
    // size was searched on a continuum (31.556 and 39.34; the left tail found none). R:
    //   pw <- function(n, m0, m1, a = 0.05, side = "right") { mu0 <- n * m0; mu1 <- n * m1
    //     k <- 0:(qpois(1 - 1e-12, mu0) + 10); cl <- max(c(-1, k[ppois(k, mu0) <= a]))
    //     lower <- if (cl < 0) 0 else ppois(cl, mu1)
    //     upper <- ppois(qpois(1 - a, mu0), mu1, lower.tail = FALSE)
    //     switch(side, right = upper, left = lower, two = pw(n, m0, m1, a / 2, "right") +
    //            pw(n, m0, m1, a / 2, "left")) }
    //   ns <- 1:2000; min(ns[sapply(ns, pw, m0 = 1, m1 = 1.5) >= 0.8])
    // and for two one-sided tests of [L, U] the power of c1 <= X <= c2, c1 = qpois(0.95, n L) + 1,
    // c2 the largest k with ppois(k, n U) <= 0.05.
    struct Case {
        int tails;
        bool left;
        std::vector<std::string> rows;  // from row 0; the size's text is left alone
        const char* size;
        const char* reference;
    };
    // clang-format off
    const Case cases[] = {
        {1, false, {"0.05", "0.8", "1", "1.5"}, "31",
         "pw(30) 0.79162, pw(31) 0.80917, pw(32) 0.78383"},
        {2, false, {"0.05", "0.8", "1", "1.5"}, "41", "side two: pw(40) 0.79759, pw(41) 0.81291"},
        {1, true,  {"0.05", "0.8", "1", "0.6"}, "33", "side left: pw(32) 0.77940, pw(33) 0.80067"},
        {1, false, {"0.05", "0.9", "10", "11"}, "91", "pw(90) 0.89590, pw(91) 0.90035"},
        {3, false, {"0.05", "0.8", "0.8", "1.25", "1"}, "177",
         "two one-sided tests: 0.79075 at 176, 0.80578 at 177"},
        // The true mean is the null mean: no size has the power.
        {2, false, {"0.05", "0.8", "1", "1"}, "-", "the power stays at most the level"},
    };
    // clang-format on
    for (const Case& c : cases) {
        OpenTicked({kTest, kMeanItem, 1, c.tails, {{0, 0}}}, {1}, c.left);
        TypeRowsFromTop(c.rows);
        EXPECT_EQ(ComputeText(c.tails == 3 ? 5 : 4), c.size)
            << c.tails << (c.left ? " left" : "") << ": " << c.reference;
    }
}

TEST_F(ParPoissonProgram, NormalApproximationAtTheNullIsTheLevel) {
    Open(kPoisson, {kTest, kMeanItem, 1, 2, {{0, 0}}});
    TypeRowsFromTop({"0.05", "0.9", "1", "1", "40"});
    EXPECT_NEAR(Compute(1), 0.05, 1e-4);
}

TEST_F(ParPoissonProgram, NormalApproximationSampleSizesGrowWithTheContinuityCorrection) {
    struct Case {
        Choice choice;
        std::vector<std::string> rows;
        int sizeRow;
        double plain, corrected;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {{kTest, kMeanItem, 1, 2, {{0, 0}}}, {"0.05", "0.9", "1", "1.5", "10"}, 4, 49.82982, 51.810819,
         "R uniroot: pnorm((0.5 - cc - z sqrt(1/n)) / sqrt(1.5/n)) + pnorm((-0.5 - cc - z sqrt(1/n)) / sqrt(1.5/n))"},
        {{kTest, kRate, 2, 2, {{0, 0}, {1, 2}}}, {"0.05", "0.9", "0", "1", "1.5", "10", "1"}, 5, 105.0742, 109.037527,
         "R uniroot: the same with the pooled H0 sd sqrt((2/n) 1.25) and sqrt(2.5/n), cc = 1/n"},
        {{kTest, kMeanItem, 1, 3}, {"0.05", "0.8", "0.8", "1.25", "1", "10"}, 5, 171.8906, 176.4001,
         "R uniroot: pnorm((0.2 - cc - z sqrt(0.8/n)) sqrt(n)) + pnorm((0.25 - cc - z sqrt(1.25/n)) sqrt(n)) - 1"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Open(kPoisson, c.choice);
        TypeRowsFromTop(c.rows);
        EXPECT_NEAR(Compute(c.sizeRow), c.plain, 0.01 * c.plain) << c.source;
        OpenTicked(c.choice, {0});
        TypeRowsFromTop(c.rows);
        EXPECT_NEAR(Compute(c.sizeRow), c.corrected, 0.01 * c.corrected) << c.source;
        EXPECT_GT(c.corrected, c.plain);
    }
}

TEST(ParPoissonNullStdDev, PooledAtANullDifferenceOfZeroOnly) {
    // n1 10, n2 20, m1 1, m2 2: pooled sqrt((1/10 + 1/20) * 50 / 30); otherwise sqrt(1/10 + 2/20).
    EXPECT_NEAR(ParPoisson::NullStdDev(10, 20, 1, 2, 0), std::sqrt(0.15 * 50.0 / 30), 1e-12);
    EXPECT_NEAR(ParPoisson::NullStdDev(10, 20, 1, 2, 0.1), std::sqrt(0.2), 1e-12);
}

TEST(ParPoissonNullRates, KeepTheTotalAndTheDifferenceAboveTheSmallestMean) {
    struct Case {
        double a, b, d, lo, hi;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {0.5, 0.7,  0.2, 0.5,  0.7, "(1.2 - 0.2) / 2, (1.2 + 0.2) / 2"},
        {0.5, 0.7, -0.2, 0.7,  0.5, "the difference reversed swaps the means"},
        {0.5, 0.7,  1.5, 1e-5, 1.5, "(1.2 - 1.5) / 2 < 1e-5: the first 1e-5, the second d itself"},
        {0.5, 0.7,  0.0, 0.6,  0.6, "the survival tests' H0 scales: both the mean of the H1 ones"},
        {2.0, 3.0,  5.0, 1e-5, 5.0, "the first exactly 0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        double lo = -1, hi = -1;
        ParPoisson::NullRates(c.a, c.b, c.d, lo, hi);
        EXPECT_NEAR(lo, c.lo, 1e-12) << c.source;
        EXPECT_NEAR(hi, c.hi, 1e-12) << c.source;
    }
}

TEST_F(ParPoissonProgram, SimulatedPValues) {
    DimGlob& g = DIMGLOB;
    g.NoOfSamples = 1;
    g.RejectLeftTail = false;
    ParPoisson::state().ChkContCorr = 0;
    // An empty sample never rejects.
    ParPoisson::state().ChkExact = 0;
    double n1 = 0, n2 = 0, x1 = 0, x2 = 0, h0a = 1, h0b = 0, lo = 0, hi = 0, p = -1;
    g.NoOfTails = 2;
    ParPoisson::SimTest(n1, n2, x1, x2, h0a, h0b, lo, hi, p);
    EXPECT_EQ(p, 1);
    g.NoOfSamples = 2;
    n1 = 10;
    p = -1;
    ParPoisson::SimTest(n1, n2, x1, x2, h0a, h0b, lo, hi, p);
    EXPECT_EQ(p, 1);
    g.NoOfSamples = 1;
    // Exact: 2 (1 - ppois(2, 3)) = 1.1536 (not capped at 1); R poisson.test(9, 4, 1.2, "greater")
    // 0.05581688 and poisson.test(2, 4, 1.2, "less") 0.1425392.
    EXPECT_NEAR(ParPoisson::SimExactTest(1, 3, 3, 0, 0), 1.153620, 1e-5);
    g.NoOfTails = 1;
    EXPECT_NEAR(ParPoisson::SimExactTest(4, 9, 1.2, 0, 0), 0.05581688, 1e-5);
    g.RejectLeftTail = true;
    EXPECT_NEAR(ParPoisson::SimExactTest(4, 2, 1.2, 0, 0), 0.1425392, 1e-5);
    g.RejectLeftTail = false;
}

TEST_F(ParPoissonProgram, SimulatedIntervalsFormNoIntervalWithoutUnits) {
    DIMGLOB.NoOfSamples = 1;
    ParPoisson::state().ChkContCorr = 1;
    // No units: width 99999, covered 0.
    double n1 = 0, n2 = 0, x1 = 0, x2 = 0, m1 = 1, m2 = 0, level = 0.95, width = -1;
    int covered = -1;
    ParPoisson::SimEstimate(n1, n2, x1, x2, m1, m2, level, covered, width);
    EXPECT_EQ(width, DIMGNRL::kNoSolution);
    EXPECT_EQ(covered, 0);
    // No events in 10 units with the correction: [-0.05, 0.05]; the truth 0.05 on its limit is
    // not covered.
    n1 = 10;
    m1 = 0.05;
    ParPoisson::SimEstimate(n1, n2, x1, x2, m1, m2, level, covered, width);
    EXPECT_NEAR(width, 0.1, 1e-12);
    EXPECT_EQ(covered, 0);
    ParPoisson::state().ChkContCorr = 0;
}

TEST_F(ParPoissonProgram, SimulationRefusesMeansAbove999) {
    OpenMonteCarlo(kPoisson, {kInterval, kMeanItem, 1, 2});
    TypeSimRows({"0.2", "1000"});
    TypeAnalysis(0, "50", "", "0.95");
    POWERINT::SimCount = 0;
    Run("100", "5");
    EXPECT_TRUE(Refused(" Has To Be Less Than or Equal to 999"));
    EXPECT_EQ(POWERINT::SimCount, 0);
    const size_t prompts = Prompts().size();
    TypeSimRows({"0.2", "999"});
    Run("10", "5");
    EXPECT_EQ(Prompts().size(), prompts);
    EXPECT_GT(POWERINT::SimCount, 0);
}

TEST_F(ParPoissonProgram, SimulationRefusesNullMeansAbove999) {
    // H1 means 600 and 700 with the null difference 800: the null means 550 and 1350.
    OpenMonteCarlo(kPoisson, {kTest, kMeanItem, 2, 2, {{0, 0}, {1, 2}}});
    TypeSimRows({"800", "600", "700"});
    TypeAnalysis(0, "10", "10", "0.05");
    POWERINT::SimCount = 0;
    Run("100", "5");
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "H0: Mean 2 - Mean 1 Has To Be Less Than or Equal to 698.");
    EXPECT_EQ(POWERINT::SimCount, 0);
    const size_t prompts = Prompts().size();
    TypeSimRows({"698"});
    Run("10", "5");
    EXPECT_EQ(Prompts().size(), prompts);
    EXPECT_GT(POWERINT::SimCount, 0);
}

TEST_F(ParPoissonProgram, SimulatedTestInAMonteCarloWindow) {
    // m0 1, m1 1.3, n 100, two-sided normal approximation at 0.05. R: x <- 0:400;
    // p <- 2 (1 - pnorm(abs(x / 100 - 1) / 0.1)); sum(dpois(x, 100) (p <= 0.05)) = 0.05087957,
    // sum(dpois(x, 130) (p <= 0.05)) = 0.8209298.
    OpenMonteCarlo(kPoisson, {kTest, kMeanItem, 1, 2, {{0, 0}}});
    EXPECT_TRUE(Prompts().empty());
    TypeSimRows({"1", "1.3"});
    TypeAnalysis(0, "100", "", "0.05");
    Run("20000", "11");
    const double level = Estimated(monte().lblSignEstimate[0]);
    EXPECT_NEAR(level, 0.05087957, Tolerance(0.05087957, 20000));
    EXPECT_NEAR(level, 0.05, Tolerance(0.05, 20000));
    EXPECT_NEAR(Estimated(monte().lblPowerEstimate[0]), 0.8209298, Tolerance(0.8209298, 20000));
}

TEST_F(ParPoissonProgram, TheHazardRateSimulatesAsTheMean) {
    // The same test with a study time of 100 at each analysis: the references above.
    OpenMonteCarlo(kPoisson, {kTest, kRate, 1, 2, {{0, 0}}});
    TypeSimRows({"1", "1.3"});
    TypeAnalysis(0, "100", "", "0.05");
    Run("20000", "17");
    EXPECT_NEAR(Estimated(monte().lblSignEstimate[0]), 0.05087957, Tolerance(0.05087957, 20000));
    EXPECT_NEAR(Estimated(monte().lblPowerEstimate[0]), 0.8209298, Tolerance(0.8209298, 20000));
}

TEST_F(ParPoissonProgram, SimulatedIntervalInAMonteCarloWindow) {
    // m 2, n 20, level 0.95, w 1.2. R: x <- 0:300; e <- x / 20; se <- sqrt(e / 20);
    // sum(dpois(x, 40) (e - qnorm(0.975) se < 2 & 2 < e + qnorm(0.975) se)) = 0.942749, and
    // sum(dpois(x, 40) (2 qnorm(0.975) se < 1.2)) = 0.3546507.
    OpenMonteCarlo(kPoisson, {kInterval, kMeanItem, 1, 2});
    EXPECT_TRUE(Prompts().empty());
    TypeSimRows({"1.2", "2"});
    TypeAnalysis(0, "20", "", "0.95");
    Run("20000", "13");
    EXPECT_NEAR(Coverage(), 0.942749, Tolerance(0.942749, 20000));
    EXPECT_NEAR(NarrowerThanW(), 0.3546507, Tolerance(0.3546507, 20000));
}

TEST_F(ParPoissonProgram, DistributionGraphOfTheTwoMeans) {
    Open(kPoisson, {kTest, kMeanItem, 1, 2, {{0, 0}}});
    TypeRowsFromTop({"0.05", "0.9", "2", "3", "10"});
    Compute(4);
    main().mnuGetInfo[4].UserClick();
    ASSERT_TRUE(platform::Instance<frmDistrGraph>().Loaded());
    const DimGlob& g = DIMGLOB;
    // R: dpois(0:8, 2), dpois(0:8, 3); 1.5 * 3 + 4 = 8.5 rounds to 8.
    // clang-format off
    const double h0[] = {0.13533528, 0.27067057, 0.27067057, 0.18044704, 0.09022352, 0.03608941,
                         0.01202980, 0.00343709, 0.00085927};
    const double h1[] = {0.04978707, 0.14936121, 0.22404181, 0.22404181, 0.16803136, 0.10081881,
                         0.05040941, 0.02160403, 0.00810151};
    // clang-format on
    ParPoisson::DistrParams();
    ASSERT_EQ(g.DistrMassTable.Cols(), 8);
    for (int k = 0; k <= 8; ++k) {
        EXPECT_NEAR(g.DistrMassTable(1, k), h0[k], 1e-6) << k;
        EXPECT_NEAR(g.DistrMassTable(2, k), h1[k], 1e-6) << k;
    }
    EXPECT_EQ(g.DistrGraphPar1, (std::vector<double>{0, 2, 3}));
    // The estimates have no graph; a refused mean draws none.
    Open(kPoisson, {kInterval, kMeanItem, 1, 2});
    EXPECT_FALSE(ParPoisson::DistrParams());
    Open(kPoisson, {kTest, kMeanItem, 1, 2, {{0, 0}}});
    TypeRowsFromTop({"0.05", "0.9", "2", "1000", "10"});
    Compute(4);
    EXPECT_FALSE(ParPoisson::DistrParams());
    EXPECT_TRUE(Refused("Has To Be Less Than or Equal to 999"));
}

}  // namespace
