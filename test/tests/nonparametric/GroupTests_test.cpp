// The Kruskal-Wallis and Jonckheere-Terpstra tests of k groups (simulated only): statistics and
// null moments against R and closed forms, unequal group sizes, and seeded simulations.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NonparametricFixture.h"
#include "model/DIMGLOB.h"
#include "tests/nonparametric/TESTJONCKTERP.h"
#include "tests/nonparametric/TESTKRUSKAL.h"

namespace {

constexpr int kKruskal = 44, kJonckheere = 112;

using GroupTests = NonparametricTest;

// Groups held as a replicate holds them: element 0 counts, labels the group numbers.
void HoldGroups(const std::vector<std::vector<double>>& groups, std::vector<double>& values,
                std::vector<double>& labels) {
    values.assign(1, 0.0);
    labels.assign(1, 0.0);
    for (size_t j = 0; j < groups.size(); ++j) {
        for (double v : groups[j]) {
            values.push_back(v);
            labels.push_back(static_cast<double>(j + 1));
        }
    }
    values[0] = static_cast<double>(values.size() - 1);
}

TEST_F(GroupTests, RowListsAndTails) {
    for (int testNo : {kKruskal, kJonckheere}) {
        StartTest(testNo, 2, 2);
        ListRows();
        EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 34, 146, 238, 4, 151})) << testNo;
        EXPECT_EQ(DIMGLOB.NoOfSamples, 3);
    }
    EXPECT_EQ(DIMGLOB.NoOfTails, 1) << "Jonckheere-Terpstra is one-sided";
    StartTest(kKruskal, 3, 1);
    EXPECT_EQ(DIMGLOB.NoOfTails, 2) << "Kruskal-Wallis is two-sided";
}

// Groups (-0.3, -0.75, 0.14, -0.55, 0.16, -0.09), (0.68, 1.5, 0.6, 0.07, -0.11), (0.81, 1.98,
// 0.95, 0.15, 1.77, 1.49, 1.65). R kruskal.test: H 10.25263158, p 0.005938398531; J (pairs x < y
// over the group pairs, R sum(outer(ga, gb, "<"))) 95, E 53.5, V 151.9166667, z 3.367017591, upper
// p 0.0003799292055.
TEST_F(GroupTests, StatisticsAgainstR) {
    std::vector<double> values, labels;
    HoldGroups({{-0.3, -0.75, 0.14, -0.55, 0.16, -0.09},
                {0.68, 1.5, 0.6, 0.07, -0.11},
                {0.81, 1.98, 0.95, 0.15, 1.77, 1.49, 1.65}},
               values, labels);
    const double h = TESTKRUSKAL::KruskalH(values, labels, 18, 3);
    EXPECT_NEAR(h, 10.25263158, 1e-6);
    TESTKRUSKAL::state().NoOfGroups = 3;
    int n1 = 6, n2 = 5;
    double stat = h, p = -1;
    TESTKRUSKAL::SimTest(n1, n2, stat, p);
    EXPECT_NEAR(p, 0.005938398531, 3e-4);  // the chi-square routine's own error

    EXPECT_EQ(TESTJONCKTERP::JonckheereCount(values, labels, 18, 3), 95);
    double mean = 0, variance = 0;
    TESTJONCKTERP::NullMoments({0, 6, 5, 7}, mean, variance);
    EXPECT_NEAR(mean, 53.5, 1e-9);
    EXPECT_NEAR(variance, 151.9166667, 1e-6);
    const double z = TESTJONCKTERP::JonckheereZ(values, labels, 18, 3);
    EXPECT_NEAR(z, 3.367017591, 1e-6);
    stat = z;
    TESTJONCKTERP::SimTest(n1, n2, stat, p);
    EXPECT_NEAR(p, 0.0003799292055, 1e-6);
    n2 = 0;
    TESTJONCKTERP::SimTest(n1, n2, stat, p);
    EXPECT_EQ(p, 1);
}

TEST_F(GroupTests, JonckheereMomentsAndLargeSamples) {
    double mean = 0, variance = 0;
    // k = 3 groups of 10: E 150, V (900 x 63 - 3 x 100 x 23) / 72 = 691.67.
    TESTJONCKTERP::NullMoments({0, 10, 10, 10}, mean, variance);
    EXPECT_NEAR(mean, 150, 1e-9);
    EXPECT_NEAR(variance, 691.6666667, 1e-6);
    // N = 600 (beyond 181, where N^2 overflows 16 bits): (360000 - 120000) / 4 and
    // (360000 x 1203 - 3 x 40000 x 403) / 72.
    TESTJONCKTERP::NullMoments({0, 200, 200, 200}, mean, variance);
    EXPECT_NEAR(mean, 60000, 1e-6);
    EXPECT_NEAR(variance, 5343333.333, 1e-2);
    // Ties between groups add nothing; the count over the pooled order equals the pair count.
    std::vector<double> values, labels;
    HoldGroups({{1, 2, 3}, {2, 3, 4}, {3, 3, 5}}, values, labels);
    // Pairs x < y counted by hand: groups 1 and 2: 3 + 2 + 1 = 6; groups 1 and 3: 3 + 3 + 1 = 7;
    // groups 2 and 3: 3 + 1 + 1 = 5.
    EXPECT_EQ(TESTJONCKTERP::JonckheereCount(values, labels, 9, 3), 18);
}

TEST_F(GroupTests, UnequalSizesAreDrawnAsTheRowsSetThem) {
    DIMGLOB.ShiftDistr = 1;
    numerics::Matrix loc(1, 4);
    std::vector<double> values(2, 0.0), labels(2, 0.0);
    ASSERT_TRUE(TESTKRUSKAL::AppendGroups(1, 2, loc, 1, values, labels));
    ASSERT_TRUE(TESTKRUSKAL::AppendGroups(9, 18, loc, 1, values, labels));
    ASSERT_EQ(values[0], 10 + 3 * 20);
    std::vector<int> sizes(5, 0);
    for (int i = 1; i <= 70; ++i) ++sizes[static_cast<size_t>(labels[static_cast<size_t>(i)])];
    EXPECT_EQ(sizes, (std::vector<int>{0, 10, 20, 20, 20}));
}

// Equal H1 locations: the simulated power is the simulated level; Jonckheere-Terpstra with
// decreasing locations rejects less often than alpha, with increasing ones far more often.
TEST_F(GroupTests, SimulatedLevelsAndOrderedAlternatives) {
    constexpr int n = 4000;
    struct Case {
        int testNo;
        std::vector<float> means;
        double lo, hi;
        const char* what;
    };
    const double tol = RateTolerance(0.05, n);
    const Case cases[] = {
        {kKruskal, {0, 0, 0}, 0.05 - tol, 0.05 + tol, "equal locations"},
        {kJonckheere, {0, 0, 0}, 0.05 - tol, 0.05 + tol, "equal locations"},
        {kJonckheere, {0.5, 0, -0.5}, 0, 0.01, "decreasing locations"},
        {kJonckheere, {-0.5, 0, 0.5}, 0.5, 1, "increasing locations"},
        {kKruskal, {-0.5, 0, 0.5}, 0.4, 1, "different locations"},
    };
    uint32_t seed = 44;
    for (const Case& c : cases) {
        Choose(18, 2);
        SetUpRows(c.testNo, c.testNo == kKruskal ? 2 : 1,
                  {{0, 0.05}, {3, 1}, {4, 3}, {5, 10}, {6, 2}}, 3);
        DIMGLOB.DataMat1.Redim(1, 3);
        for (int j = 1; j <= 3; ++j) DIMGLOB.DataMat1(1, j) = c.means[static_cast<size_t>(j - 1)];
        DIMGLOB.ShiftDistr = 1;
        StartSimulation({10}, {20});
        ASSERT_FALSE(DIMGLOB.AbortFlag) << c.what;
        const auto [h0, h1] = SimulatedRates(n, seed++);
        EXPECT_NEAR(h0, 0.05, tol) << c.testNo << " " << c.what;
        EXPECT_GE(h1, c.lo) << c.testNo << " " << c.what;
        EXPECT_LE(h1, c.hi) << c.testNo << " " << c.what;
    }
}

TEST_F(GroupTests, ASimulationWithoutTheMeansGridIsRefused) {
    SetUpRows(kKruskal, 2, {{0, 0.05}, {3, 1}, {4, 3}, {5, 10}, {6, 1}}, 3);
    DIMGLOB.DataMat1.Redim(1, 2);  // two means stored for three groups
    const size_t before = Messages().size();
    StartSimulation({10}, {10});
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_EQ(Messages().size(), before + 1);
}

}  // namespace

#include "tests/nonparametric/TESTWALDWOLF.h"

namespace {

using RunsTest = NonparametricTest;

TEST_F(RunsTest, RunsAgainstR) {
    std::vector<double> values, labels;
    HoldSamples({-0.55, 1.09, 0.64, 1.04, 0.17, 1.14, -0.97, -0.13},
                {1.13, 3.21, -3.81, 0.51, 0.68, 0.85, 1.35, 1.84, 2.54, 4.27}, values, labels);
    // R: l <- c(rep(1, 8), rep(2, 10))[order(c(s1, s2))]; R <- 1 + sum(diff(l) != 0) = 9;
    // mu <- 2 * 8 * 10 / 18 + 1; v <- (mu - 1) (mu - 2) / 17; z <- (R - mu) / sqrt(v); pnorm(z).
    const TESTWALDWOLF::Runs r = TESTWALDWOLF::RunsOf(values, labels, 18);
    EXPECT_EQ(r.runs, 9);
    EXPECT_NEAR(r.mean, 9.888888889, 1e-8);
    EXPECT_NEAR(r.variance, 4.124909223, 1e-8);
    EXPECT_NEAR(r.z, -0.4376630, 1e-6);
    int n1 = 8, n2 = 10;
    double z = r.z, p = -1;
    DIMGLOB.NoOfTails = 2;
    TESTWALDWOLF::SimTest(n1, n2, z, p);
    EXPECT_NEAR(p, 0.3308150, 1e-6);
    n1 = 0;
    TESTWALDWOLF::SimTest(n1, n2, z, p);
    EXPECT_EQ(p, 1);
}

TEST_F(RunsTest, MomentsAndSeparatedSamples) {
    // 10 and 10: mu 11, variance 10 x 9 / 19 = 4.737.
    std::vector<double> s1, s2, values, labels;
    for (int i = 0; i < 10; ++i) {
        s1.push_back(i);
        s2.push_back(100 + i);
    }
    HoldSamples(s1, s2, values, labels);
    TESTWALDWOLF::Runs r = TESTWALDWOLF::RunsOf(values, labels, 20);
    EXPECT_NEAR(r.mean, 11, 1e-12);
    EXPECT_NEAR(r.variance, 90.0 / 19, 1e-12);
    EXPECT_EQ(r.runs, 2);
    // 128 and 128 completely separated (2 n1 n2 beyond 16 bits): mu 129, variance 128 x 127 /
    // 255, two runs and a tiny lower-tail p.
    s1.clear();
    s2.clear();
    for (int i = 0; i < 128; ++i) {
        s1.push_back(i);
        s2.push_back(1000 + i);
    }
    HoldSamples(s1, s2, values, labels);
    r = TESTWALDWOLF::RunsOf(values, labels, 256);
    EXPECT_EQ(r.runs, 2);
    EXPECT_NEAR(r.mean, 129, 1e-12);
    EXPECT_NEAR(r.variance, 128.0 * 127 / 255, 1e-9);
    int n1 = 128, n2 = 128;
    double z = r.z, p = -1;
    TESTWALDWOLF::SimTest(n1, n2, z, p);
    EXPECT_LT(p, 1e-20);
}

// Each sample is drawn from its own distribution: sample 1 exponential (never negative), sample 2
// normal around -100.
TEST_F(RunsTest, EachSampleFromItsOwnDistribution) {
    std::vector<double> values(2, 0.0), labels(2, 0.0);
    int m1 = 1, m2 = 0, fam1 = 2, fam2 = 1, count = 0;
    double a1 = 0, b1 = 1, a2 = -100, b2 = 1, z = 0;
    TESTWALDWOLF::SimDraw(m1, m2, a1, b1, a2, b2, fam1, fam2, values, labels, count, z);
    ASSERT_EQ(count, 1);
    m1 = 20;
    m2 = 20;
    TESTWALDWOLF::SimDraw(m1, m2, a1, b1, a2, b2, fam1, fam2, values, labels, count, z);
    ASSERT_EQ(count, 41);
    for (int i = 1; i <= 41; ++i) {
        if (labels[static_cast<size_t>(i)] == 1)
            EXPECT_GE(values[static_cast<size_t>(i)], 0);
        else
            EXPECT_LT(values[static_cast<size_t>(i)], -90);
    }
    EXPECT_EQ(TESTWALDWOLF::RunsOf(values, labels, 41).runs, 2);
}

TEST_F(RunsTest, SetupAndRows) {
    panel().optTails[0].SetValue(true);
    StartTest(113, 2, 1);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(DIMGLOB.NoOfTails, 2);
    EXPECT_TRUE(TESTMW::state().IsContinuous);
}

}  // namespace
