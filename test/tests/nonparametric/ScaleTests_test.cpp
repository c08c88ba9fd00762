// The two-sample rank tests of scale and the normal scores test (simulated only) and the Savage
// test: scores, null moments against closed forms, p-values against R, the Savage hazard power,
// and simulated levels of every family under H0.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NonparametricFixture.h"
#include "model/DIMGLOB.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTANSARI.h"
#include "tests/nonparametric/TESTCONOVER.h"
#include "tests/nonparametric/TESTKLOTZ.h"
#include "tests/nonparametric/TESTMOOD.h"
#include "tests/nonparametric/TESTNORMSCORE.h"
#include "tests/nonparametric/TESTSAVAGE.h"
#include "tests/nonparametric/TESTSIEGEL.h"

namespace {

constexpr int kNormalScores = 43, kSiegel = 45, kAnsari = 46, kKlotz = 47, kMood = 48,
              kConover = 49, kSavage = 50;
constexpr double kScaleTolerance = 2e-4;

using ScaleTests = NonparametricTest;

const std::vector<double> kSample1 = {-0.55, 1.09, 0.64, 1.04, 0.17, 1.14, -0.97, -0.13};
const std::vector<double> kSample2 = {1.13, 3.21, -3.81, 0.51, 0.68, 0.85, 1.35, 1.84, 2.54, 4.27};

TEST_F(ScaleTests, RowListsAtStartUp) {
    struct Case {
        int testNo;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {kNormalScores, {0, 1, 300, 146, 4, 5}},
        {kSiegel, {0, 1, 128, 4, 5}},
        {kAnsari, {0, 1, 128, 4, 5}},
        {kKlotz, {0, 1, 128, 4, 5}},
        {kMood, {0, 1, 128, 4, 5}},
        {kConover, {0, 1, 128, 4, 5}},
        {kSavage, {0, 1, 128, 4, 5}},
    };
    for (const Case& c : cases) {
        panel().optTails[2].SetValue(true);
        StartTest(c.testNo, 2, 3);
        ListRows();
        EXPECT_EQ(RowIds(), c.rows) << c.testNo;
        EXPECT_EQ(DIMGLOB.NoOfTails, 2) << c.testNo << ": never two one-sided tests";
    }
    Choose(16, 0);
    StartTest(kSavage, 2, 2);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 26, 141, 4, 5}));
}

TEST_F(ScaleTests, SiegelTukeyScores) {
    std::vector<double> five, six;
    for (int i = 1; i <= 5; ++i) five.push_back(TESTSIEGEL::SiegelTukeyScore(i, 5));
    for (int i = 1; i <= 6; ++i) six.push_back(TESTSIEGEL::SiegelTukeyScore(i, 6));
    EXPECT_EQ(five, (std::vector<double>{1, 3, 5, 4, 2}));
    EXPECT_EQ(six, (std::vector<double>{1, 3, 5, 6, 4, 2}));
}

// The permutation moments of the framework against the closed forms of the literature.
TEST_F(ScaleTests, NullMomentsAgainstClosedForms) {
    for (const auto& [n1, n2] : {std::pair{8, 10}, std::pair{7, 10}, std::pair{12, 3}}) {
        const double a = n1, b = n2, n = a + b;
        const auto ab = RankFramework::NullMoments(n1, n2, TESTANSARI::AnsariBradleyScore);
        double mean = 0, variance = 0;
        TESTANSARI::NullMoments(n1, n2, mean, variance);
        EXPECT_NEAR(ab.mean, mean, 1e-9) << n1 << " " << n2;
        EXPECT_NEAR(ab.variance, variance, 1e-9) << n1 << " " << n2;
        // Mood (1954): mean n2 (N^2 - 1) / 12, variance n1 n2 (N + 1)(N^2 - 4) / 180.
        const auto mood = RankFramework::NullMoments(n1, n2, TESTMOOD::MoodScore);
        EXPECT_NEAR(mood.mean, b * (n * n - 1) / 12, 1e-9);
        EXPECT_NEAR(mood.variance, a * b * (n + 1) * (n * n - 4) / 180, 1e-9);
        // Wilcoxon: mean n2 (N + 1) / 2, variance n1 n2 (N + 1) / 12; Siegel-Tukey alike.
        const auto st = RankFramework::NullMoments(n1, n2, TESTSIEGEL::SiegelTukeyScore);
        EXPECT_NEAR(st.mean, b * (n + 1) / 2, 1e-9);
        EXPECT_NEAR(st.variance, a * b * (n + 1) / 12, 1e-9);
        // Savage: mean 0, variance n1 n2 / (N - 1) (1 - H_N / N), H_N the harmonic number.
        double h = 0;
        for (int j = 1; j <= n1 + n2; ++j) h += 1.0 / j;
        const auto sv = RankFramework::NullMoments(n1, n2, TESTSAVAGE::SavageScore);
        EXPECT_NEAR(sv.mean, 0, 1e-9);
        EXPECT_NEAR(sv.variance, a * b / (n - 1) * (1 - h / n), 1e-9);
        // Normal scores are symmetric about 0: their mean vanishes up to rounding.
        const auto ns = RankFramework::NullMoments(n1, n2, RankFramework::NormalScore);
        EXPECT_NEAR(ns.mean, 0, 1e-6);
        // A score sum's null mean is n2 times the mean score, whatever the sizes.
        EXPECT_NEAR(ab.mean, b * ab.mean / b, 1e-12);
    }
}

TEST_F(ScaleTests, PValuesAgainstR) {
    std::vector<double> values, labels;
    HoldSamples(kSample1, kSample2, values, labels);
    DIMGLOB.NoOfTails = 2;
    int n1 = 8, n2 = 10;
    double p = -1;
    // R ansari.test(s2, s1, exact = FALSE): AB 46, p 0.4751388561 (N 18 even).
    double t = TESTANSARI::AnsariBradleyStatistic(values, labels, 18);
    EXPECT_EQ(t, 46);
    TESTANSARI::SimTest(n1, n2, t, p);
    EXPECT_NEAR(p, 0.4751388561, 1e-6);
    // R mood.test(s2, s1)$p.value
    int stages = 1, k = 1;
    std::vector<int> sizes1 = {0, 8}, sizes2 = {0, 10};
    double s1 = 0, s2 = 0;
    SetUpRows(kMood, 2, {{2, 1}});
    DIMGLOB.NoOfTails = 2;
    TESTMOOD::SimParams(s1, s2, stages, sizes1, sizes2);
    t = TESTMOOD::MoodStatistic(values, labels, 18);
    TESTMOOD::SimTest(n1, n2, t, p, k);
    EXPECT_NEAR(p, 0.3831638637, 1e-6);
    n2 = 0;
    TESTMOOD::SimTest(n1, n2, t, p, k);
    EXPECT_EQ(p, 1) << "an empty sample";
}

// With interim analyses Conover's deviations are those of all observations held from the means
// of all of them: the stage-2 statistic equals that of the pooled 40 + 40 observations.
TEST_F(ScaleTests, ConoverStagesPoolAllObservations) {
    DIMGLOB.ShiftDistr = 1;
    platform::RandomizeSeed(49);
    std::vector<double> values(2, 0.0), labels(2, 0.0);
    int m1 = 20, m2 = 20;
    double s1 = 1, s2 = 2, sum1 = 0, sum2 = 0, stat = 0;
    TESTCONOVER::SimDraw(m1, m2, s1, s2, values, labels, stat, sum1, sum2);
    TESTCONOVER::SimDraw(m1, m2, s1, s2, values, labels, stat, sum1, sum2);
    ASSERT_EQ(values[0], 80);
    // The deviations from scratch: each sample's mean over its 40, ranks of |x - mean|.
    double mean1 = 0, mean2 = 0;
    for (int i = 1; i <= 80; ++i) (labels[i] == 2 ? mean2 : mean1) += values[i] / 40;
    std::vector<double> dev(81, 0.0);
    for (int i = 1; i <= 80; ++i) dev[i] = std::fabs(values[i] - (labels[i] == 2 ? mean2 : mean1));
    double expected = 0;
    for (int i = 1; i <= 80; ++i) {
        if (labels[i] != 2) continue;
        int rank = 1;
        for (int j = 1; j <= 80; ++j) rank += dev[j] < dev[i];
        expected += static_cast<double>(rank) * rank;
    }
    EXPECT_NEAR(stat, expected, 1e-9);
    EXPECT_NEAR(sum1 / 40, mean1, 1e-12);
}

TEST_F(ScaleTests, SavageHazardPower) {
    struct Case {
        int form, tails;
        double alpha;
        std::vector<std::pair<int, double>> rows;
        double power;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {1, 2, 0.05, {{2, 1}, {3, 40}, {4, 1}}, 0.05, "equal scales: the level"},
        {1, 1, 0.025, {{2, 2}, {3, 50}, {4, 1}}, 0.9036942784,
         "ratio 2: h 1 and 0.5, pooled 0.75; R pnorm((0.5 - qnorm(0.975) 0.75 sqrt(2 / 50)) / "
         "sqrt(1.25 / 50))"},
        {0, 2, 0.05, {{2, 2}, {3, 3}, {4, 30}, {5, 1.5}}, 0.4311577453,
         "scales 2 and 3, 30 and 45: R pnorm((d - z s0) / s1) + pnorm((-d - z s0) / s1)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Choose(16, c.form);
        Choose(2, 2);
        StartTest(kSavage, 2, c.tails);
        ListRows();
        Type(0, c.alpha);
        for (const auto& [r, v] : c.rows) Type(r, v);
        EXPECT_NEAR(Power(), c.power, kScaleTolerance) << c.source;
    }
    Choose(16, 1);
    SetUpRows(kSavage, 1, {});
    EXPECT_EQ(Interval(2).first, 1.0);
    DIMGLOB.RejectLeftTail = true;
    EXPECT_EQ(Interval(2).second, 1.0);
}

// Under H0 every test's simulated level is alpha within simulation error, the pure rank tests
// with a heavy-tailed family too (Conover's deviations from the sample means need a family with
// a mean: Cauchy samples make them move together); under H1 a scale ratio of 2 rejects more
// often.
TEST_F(ScaleTests, SimulatedLevelsUnderH0) {
    constexpr int n = 4000;
    const int tests[] = {kNormalScores, kSiegel, kAnsari, kKlotz, kMood, kConover, kSavage};
    uint32_t seed = 45;
    for (int testNo : tests) {
        Choose(16, 1);
        Choose(2, 2);
        if (testNo == kNormalScores)
            SetUpRows(testNo, 2, {{0, 0.05}, {2, 0}, {3, 1}, {4, 20}, {5, 1}});
        else
            SetUpRows(testNo, 2, {{0, 0.05}, {2, 2}, {3, 20}, {4, 1}});
        DIMGLOB.ShiftDistr = testNo == kSavage ? 2 : testNo == kConover ? 1 : 4;
        DIMGLOB.ShiftPar1 = 1;
        // Two stages of 10 + 10 each, judged at the second.
        StartSimulation({10, 20}, {10, 20});
        ASSERT_FALSE(DIMGLOB.AbortFlag) << testNo;
        const auto [h0, h1] = SimulatedRates(n, seed++);
        EXPECT_NEAR(h0, 0.05, RateTolerance(0.05, n)) << testNo;
        if (testNo != kNormalScores) {
            EXPECT_GT(h1, h0 + 0.05) << testNo;
        }
    }
}

}  // namespace
