// The exponential distribution parameters through the program: the tests of the location and of
// the scale (closed forms and R), the point estimates and intervals solved for their open row, the
// refusals, and the simulated tests and intervals in a Monte Carlo window.
#include "estimation/PAREXP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EstimationFixture.h"
#include "estimation/TESTEXPLOC.h"
#include "estimation/TESTEXPSCALE.h"
#include "model/DIMGLOB.h"

namespace {

class ParExp : public EstimationProgram {
  protected:
    // Sets the rows directly (the window solves its open row as rows are typed) and evaluates.
    static double EvaluateWith(const std::vector<double>& values) {
        return EvaluateRows(&PAREXP::Evaluate, values);
    }
    static void TickLeftTail() { panel().chkLeftTail.UserClick(); }
};

TEST_F(ParExp, LocationTestPowerInClosedForm) {
    Open(kExponential, {kTest, 0, 1, 1, {{0, 0}}});
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 131, 132, 146, 85}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Location (Scale known)");
    // clang-format off
    struct Case { double m0, m1, s, n, power; const char* source; };
    const Case cases[] = {
        {0, 0.2, 1, 10, 0.3694528, "closed form 0.05 exp(10 * 0.2 / 1)"},
        {1, 1, 1, 10, 0.05, "m1 = m0: the level"},
        {0, -0.2, 1, 10, 0.05 * std::exp(-2.0), "H1 below H0: 0.05 exp(-2)"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateWith({0.05, 0, c.m0, c.m1, c.s, c.n}), c.power, 1e-6) << c.source;
    TypeRowsFromTop({"0.05", "", "0", "0.2", "1", "10"});
    EXPECT_NEAR(Compute(1), 0.3694528, 1e-4);
    // Left-sided against a larger H1 location: 1 - (1 - a) e, and 0 once e >= 1 / (1 - a).
    TickLeftTail();
    Accept();
    EXPECT_NEAR(EvaluateWith({0.05, 0, 0, 0.005, 1, 10}), 1 - 0.95 * std::exp(0.05), 1e-6);
    EXPECT_NEAR(EvaluateWith({0.05, 0, 0, 0.01, 1, 10}), 0, 1e-12);  // e = exp(0.1) > 1/0.95
}

TEST_F(ParExp, LocationEquivalence) {
    Open(kExponential, {kTest, 0, 1, 3});
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 135, 136, 132, 146, 85}));
    // L -0.1, U 0.1, s 1, n 10: U - L <= (s/n)(ln(1/a) - ln(1/(1 - a))): no rejection region,
    // power (1 - 0.95 e^-1) - (1 - 0.05 e^1) <= 0.
    const double empty = EvaluateWith({0.05, 0, -0.1, 0.1, 0, 1, 10});
    EXPECT_NEAR(empty, (1 - 0.95 * std::exp(-1.0)) - (1 - 0.05 * std::exp(1.0)), 1e-6);
    EXPECT_LT(empty, 0);
    // R: uniroot of the clamped power - 0.8 above n = 14.72: 28.39688, no root below.
    TypeRowsFromTop({"0.05", "0.8", "-0.1", "0.1", "0", "1", "10"});
    EXPECT_NEAR(Compute(6), 28.39688, 0.01);
    // Solved for the H1 location (L -0.4, U 0.4, n 100, power 0.5): the power is reached on
    // either side of (L + U) / 2, and the root is the one on the side of the row's value.
    // R: uniroot over [0, 0.4]: 0.3935815.
    TypeRowsFromTop({"", "0.5", "-0.4", "0.4", "0.2", "1", "100"});
    EXPECT_NEAR(Compute(4), 0.3935815, 1e-4);
    // R: the same root over [-0.4, 0] (the minimum's law is not symmetric): -0.3769741.
    TypeRowsFromTop({"0.05", "0.5", "-0.4", "0.4", "-0.2", "1", "100"});
    EXPECT_NEAR(Compute(4), -0.3769741, 1e-4);
    // The left-tail option, which only a one-sided test reads, does not move it.
    TickLeftTail();
    Accept();
    TypeRowsFromTop({"0.05", "0.5", "-0.4", "0.4", "0.2", "1", "100"});
    EXPECT_NEAR(Compute(4), 0.3935815, 1e-4);
    // Limits in the wrong order are refused on the left limit.
    TypeRowsFromTop({"", "", "0.5", "0.1", "0", "1", "10"});
    ComputeText(1);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "H0: Left Equivalence Limit Has To Be Less Than or Equal to 0.1.");
}

TEST_F(ParExp, ScaleTestPowerAgainstR) {
    // R: 1 - pchisq((s0 / s1) qchisq(0.95, d), d), s0 1, s1 2, n 10: d 20 (location known)
    // 0.7347355, d 18 (unknown) 0.7003492.
    const struct {
        int variant;
        double power;
    } items[] = {{1, 0.7347355}, {2, 0.7003492}};
    for (const auto& item : items) {
        Open(kExponential, {kTest, item.variant, 1, 1, {{0, 0}}});
        EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 142, 124, 85}));
        TypeRowsFromTop({"0.05", "", "1", "2", "10"});
        EXPECT_NEAR(Compute(1), item.power, 2e-3) << item.variant;
    }
    // Two-sided at s1 = s0: the level.
    Open(kExponential, {kTest, 1, 1, 2, {{0, 0}}});
    EXPECT_NEAR(EvaluateWith({0.05, 0, 1.5, 1.5, 10}), 0.05, 2e-3);
    // Two samples, both H1 scales entered: only their ratio counts. R: 1 - pf(qf(0.95, 20, 20)
    // / 2, 20, 20) = 0.4471008 (n1 = n2 = 10).
    Open(kExponential, {kTest, 1, 2, 1, {{0, 0}, {1, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 127, 26, 141, 4, 5}));
    EXPECT_NEAR(EvaluateWith({0.05, 0, 1, 1, 2, 10, 1}), 0.4471008, 2e-3);
    EXPECT_NEAR(EvaluateWith({0.05, 0, 1, 2, 4, 10, 1}), EvaluateWith({0.05, 0, 1, 1, 2, 10, 1}),
                1e-12);
    // Location unknown, two-sided, ratio entered 1.5, n1 10, n2 15. R: pf(qf(0.025, 28, 18) / 1.5,
    // 28, 18) + 1 - pf(qf(0.975, 28, 18) / 1.5, 28, 18) = 0.1396787.
    Open(kExponential, {kTest, 2, 2, 2, {{0, 1}, {1, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 127, 128, 4, 5}));
    EXPECT_NEAR(EvaluateWith({0.05, 0, 1, 1.5, 10, 1.5}), 0.1396787, 2e-3);
}

TEST_F(ParExp, ScaleEquivalenceRowsAndLimits) {
    Open(kExponential, {kTest, 1, 1, 3});
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 116, 117, 124, 85}));
    // R: pchisq(1.25 qchisq(0.05, 400), 400) - pchisq(0.8 qchisq(0.95, 400), 400) = 0.8682883.
    EXPECT_NEAR(EvaluateWith({0.05, 0, 0.8, 1.25, 1, 200}), 0.8682883, 2e-3);
    TypeRowsFromTop({"0.05", "", "1.3", "1.25", "1", "200"});
    ComputeText(1);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "H0: Left Equivalence Limit Has To Be Less Than or Equal to 1.25.");
}

TEST_F(ParExp, PointEstimatesAndIntervals) {
    // Scale, one-sided, e 0.1, a 0.05. R: uniroot of pchisq(1.1 d, d) - 0.95 with d = 2n:
    // 281.5786; with d = 2(n - 1): 282.5786.
    const struct {
        int variant;
        double n;
    } items[] = {{1, 281.5786}, {2, 282.5786}};
    for (const auto& item : items) {
        Open(kExponential, {kPointEstimate, item.variant, 1, 1});
        EXPECT_EQ(Rows(), (std::vector<int>{143, 24, 85}));
        TypeRowsFromTop({"0.05", "0.1", "100"});
        EXPECT_NEAR(Compute(2), item.n, 0.5) << item.variant;
    }
    // Scale ratio of two samples of equal size, two-sided, e 0.5, a 0.05. R: uniroot of
    // pf(1.5, 2n, 2n) - pf(0.5, 2n, 2n) - 0.95: 34.31146.
    Open(kExponential, {kPointEstimate, 1, 2, 2, {{0, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 23, 4, 5}));
    TypeRowsFromTop({"0.05", "0.5", "10", "1"});
    EXPECT_NEAR(Compute(2), 34.31146, 0.2);
    // Location: s ln(1/a) / E = 2 ln(20) / 0.1 = 59.91465, either sidedness.
    Open(kExponential, {kPointEstimate, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 146, 85}));
    EXPECT_FALSE(panel().optSamples[1].Enabled());
    EXPECT_FALSE(panel().optSamples[2].Enabled());
    TypeRowsFromTop({"0.05", "0.1", "2", "30"});
    EXPECT_NEAR(Compute(3), 59.91465, 1e-3);
    // Location interval: rows 22, 100, 146, 85; the width (s/n) ln(1/(1 - c)) = ln(20) / 10.
    Open(kExponential, {kInterval, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{22, 100, 146, 85}));
    TypeRowsFromTop({"0.95", "", "1", "10"});
    EXPECT_NEAR(Compute(1), std::log(20.0) / 10, 1e-5);
    // Scale interval, one sample, c 0.95, p 0.9, w 0.5. R: uniroot in n of pchisq(ql w qh / (qh
    // - ql), 2n) - 0.9, ql, qh = qchisq(c(0.025, 0.975), 2n): 83.84371.
    Open(kExponential, {kInterval, 1, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 145, 85}));
    TypeRowsFromTop({"0.95", "0.9", "0.5", "30"});
    EXPECT_NEAR(Compute(3), 83.84371, 0.3);
    // Two samples of equal size, w 1. R: the same with pf and qf(., 2n, 2n): 53.57335.
    Open(kExponential, {kInterval, 1, 2, 2, {{0, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 145, 4, 5}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Scale2 / Scale1 (Location known)");
    TypeRowsFromTop({"0.95", "0.9", "1", "30", "1"});
    EXPECT_NEAR(Compute(3), 53.57335, 0.3);
    // A size ratio that makes n2 fall below 3 is refused on the ratio row.
    TypeRowsFromTop({"", "", "", "10", "0.2"});
    ComputeText(1);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(),
              "Sample Size 2 / Sample Size 1 Has To Be Greater Than or Equal to 0.3.");
}

TEST(ParExpSimulation, LocationIntervalEndsAtTheMinimum) {
    DimGlob& g = DIMGLOB;
    g.ParVariant = 0;
    g.NoOfSamples = 1;
    int n1 = 10, n2 = 0, covered = -1;
    double sum1 = 0, sum2 = 0, min1 = 0.25, min2 = 99999, location = 0, scale = 2, level = 0.9;
    double width = 0;
    PAREXP::SimEstimate(n1, n2, sum1, sum2, min1, min2, location, scale, level, covered, width);
    EXPECT_NEAR(width, 2.0 / 10 * std::log(10.0), 1e-12);  // (s0 / n1) ln(1 / a)
    EXPECT_EQ(covered, 1);
    // A true location exactly on the upper end (the minimum) is not covered.
    min1 = 0;
    PAREXP::SimEstimate(n1, n2, sum1, sum2, min1, min2, location, scale, level, covered, width);
    EXPECT_EQ(covered, 0);
    // Location unknown: one observation gives no estimate, nothing covered.
    g.ParVariant = 2;
    n1 = 1;
    covered = 1;
    PAREXP::SimEstimate(n1, n2, sum1, sum2, min1, min2, location, scale, level, covered, width);
    EXPECT_EQ(width, 99999);
    EXPECT_EQ(covered, 0);
    // The test of such a sample never rejects.
    double p = 0, h0 = 1, lo = 0, hi = 0;
    TESTEXPSCALE::SimTest(n1, n2, sum1, sum2, min1, min2, h0, lo, hi, p);
    EXPECT_EQ(p, 1);
}

class ParExpMonteCarlo : public EstimationProgram {};

TEST_F(ParExpMonteCarlo, ScaleTestRejectsAtTheLevelAndThePower) {
    // Item 1, n 10, s0 1, s1 2, right-sided: power 0.7347355 (R, as above).
    OpenMonteCarlo(kExponential, {kTest, 1, 1, 1, {{0, 0}}});
    ASSERT_TRUE(simPanel().Loaded());
    TypeSimRows({"1", "2"});
    TypeAnalysis(0, "10", "", "0.05");
    Run("20000", "17");
    EXPECT_NEAR(Estimated(monte().lblSignEstimate[0]), 0.05, Tolerance(0.05, 20000));
    EXPECT_NEAR(Estimated(monte().lblPowerEstimate[0]), 0.7347355, Tolerance(0.7347355, 20000));
    // Location unknown (the estimate from sum and minimum, 18 degrees of freedom): 0.7003492.
    OpenMonteCarlo(kExponential, {kTest, 2, 1, 1, {{0, 0}}});
    TypeSimRows({"1", "2"});
    TypeAnalysis(0, "10", "", "0.05");
    Run("20000", "19");
    EXPECT_NEAR(Estimated(monte().lblSignEstimate[0]), 0.05, Tolerance(0.05, 20000));
    EXPECT_NEAR(Estimated(monte().lblPowerEstimate[0]), 0.7003492, Tolerance(0.7003492, 20000));
}

TEST_F(ParExpMonteCarlo, LocationTestAndIntervals) {
    // Location test, right-sided, H1 - H0 = 0.2, scale 1, n 10: 0.05 e^2 = 0.3694528.
    OpenMonteCarlo(kExponential, {kTest, 0, 1, 1, {{0, 0}}});
    TypeSimRows({"0", "0.2", "1"});
    TypeAnalysis(0, "10", "", "0.05");
    Run("20000", "23");
    EXPECT_NEAR(Estimated(monte().lblSignEstimate[0]), 0.05, Tolerance(0.05, 20000));
    EXPECT_NEAR(Estimated(monte().lblPowerEstimate[0]), 0.3694528, Tolerance(0.3694528, 20000));
    // Location interval, scale 1, n 10, level 0.9: always of width ln(10) / 10 = 0.2303 < 0.25,
    // covering with probability 0.9.
    OpenMonteCarlo(kExponential, {kInterval, 0, 1, 2});
    TypeSimRows({"0.25", "1"});
    TypeAnalysis(0, "10", "", "0.9");
    Run("20000", "29");
    EXPECT_NEAR(Coverage(), 0.9, Tolerance(0.9, 20000));
    EXPECT_EQ(NarrowerThanW(), 1);
    // Scale interval with the location unknown, n 20, relative width 1.2: coverage 0.95; R:
    // pchisq(ql 1.2 qh / (qh - ql), 38) with ql, qh = qchisq(c(0.025, 0.975), 38) = 0.8231095.
    OpenMonteCarlo(kExponential, {kInterval, 2, 1, 2});
    TypeSimRows({"1.2"});
    TypeAnalysis(0, "20", "", "0.95");
    Run("20000", "31");
    EXPECT_NEAR(Coverage(), 0.95, Tolerance(0.95, 20000));
    EXPECT_NEAR(NarrowerThanW(), 0.8231095, Tolerance(0.8231095, 20000));
}

}  // namespace

namespace {

TEST_F(ParExp, DistributionGraphOfTheScaleTest) {
    Open(kExponential, {kTest, 1, 1, 1, {{0, 0}}});
    TypeRowsFromTop({"0.05", "0.8", "1", "2", "10"});
    ComputeText(4);
    ASSERT_TRUE(main().mnuGetInfo[4].Enabled());
    main().mnuGetInfo[4].UserClick();
    const DimGlob& g = DIMGLOB;
    ASSERT_GE(g.OutHeadLine.size(), 3u);
    EXPECT_EQ(g.OutHeadLine[1].find("H0: "), 0u) << g.OutHeadLine[1];
    EXPECT_EQ(g.OutHeadLine[2].find("H1: "), 0u) << g.OutHeadLine[2];
    EXPECT_EQ(g.DistrGraphPar2[1], 1);  // scales of H0 and H1, both at location 0
    EXPECT_EQ(g.DistrGraphPar2[2], 2);
    EXPECT_EQ(g.DistrGraphPar1[1], 0);
    // An estimate has no graph.
    Open(kExponential, {kPointEstimate, 1, 1, 2});
    EXPECT_FALSE(TESTEXPSCALE::DistrParams());
}

}  // namespace
