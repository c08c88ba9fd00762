// Pearson's and Kendall's correlation tests: their powers against closed forms computed in R, the
// value forms and search intervals, and the simulated studies' statistics against R's tests on
// the same data.

#include "tests/correlation/TESTCORREL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CorrelationFixture.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/correlation/TESTKENDALL.h"

namespace {

// Normal powers: the references' own rounding (the normal quantile is exact).
constexpr double kCorrelationTolerance = 1e-8;
// p-values through the engine's normal distribution function (absolute error below 1.5e-7).
constexpr double kNormalCdfTolerance = 2e-7;

constexpr int kPearsonTest = 61, kKendallTest = 63;
// Option groups of test 61: the H1 correlation of one sample, correlation 2 and sample size 2.
constexpr int kH1Group = 23, kCorr2Group = 24, kSize2Group = 2;

// The pairs u, v of the simulated-test cases (15 pairs, no ties).
const std::vector<double> kU = {0,    0.75, -0.07, -0.5, -0.16, -0.09, 0.47,  0.13,
                                0.72, 0,    -2.18, 0.88, 0.84,  -0.05, -3.41, -1.51};
const std::vector<double> kV = {0,    0.6,   -0.46, 0.63, 2.11, -0.12, -0.35, -1.39,
                                0.48, -0.63, -2.55, 0.17, 0.68, 0.99,  -2.4,  -0.32};
constexpr int kPairs = 15;

using Pearson = CorrelationTest;
using Kendall = CorrelationTest;

TEST(FisherZ, SentinelsAtPlusMinusOne) {
    EXPECT_EQ(TESTCORREL::FisherZ(1), 99999);
    EXPECT_EQ(TESTCORREL::FisherZ(-1), -99999);
    EXPECT_EQ(TESTCORREL::FisherZ(0), 0);
    EXPECT_NEAR(TESTCORREL::FisherZ(0.5), 0.5493061443, 1e-10);  // R atanh(0.5)
}

TEST_F(Pearson, PowerMatchesTheClosedForms) {
    struct Case {
        const char* what;
        int samples, tails;
        std::vector<std::pair<int, double>> rows;
        double power;  // R: pnorm of Fisher's z with standard error 1 / sqrt(n - 3)
    };
    // clang-format off
    const Case cases[] = {
        // pnorm(atanh(.4) * sqrt(47) - qnorm(.975)) + 1 - pnorm(atanh(.4) * sqrt(47) + qnorm(.975))
        {"one sample", 1, 2, {{0, 0.05}, {2, 0}, {3, 0.4}, {4, 50}}, 0.8275247662},
        // the same with atanh(.5) - atanh(.3) and standard error sqrt(1/97 + 1/147)
        {"two samples", 2, 2, {{0, 0.05}, {2, 0.3}, {3, 0.5}, {4, 100}, {5, 150}}, 0.4495788397},
        // pnorm((atanh(0) + atanh(.3)) * sqrt(197) - qnorm(.95)) * 2 - 1
        {"equivalence", 1, 3, {{0, 0.05}, {2, -0.3}, {3, 0.3}, {4, 0}, {5, 200}}, 0.9930548113},
    };
    // clang-format on
    Choose(kH1Group, 0);
    Choose(kCorr2Group, 0);
    Choose(kSize2Group, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartTest(kPearsonTest, c.samples, c.tails);
        ListRows();
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Power(), c.power, kCorrelationTolerance);
    }
}

TEST_F(Pearson, ValueFormsOfTheH1Correlation) {
    // As a difference of 0 the alternative is H0: the one-sided power is the level.
    Choose(kH1Group, 1);
    SetUpRows(kPearsonTest, 1, 1, {{0, 0.05}, {2, 0.3}, {3, 0}, {4, 50}});
    EXPECT_EQ(DIMGLOB.ParId[3], 187);
    EXPECT_NEAR(Power(), 0.05, kCorrelationTolerance);
    DIMGLOB.ParValue[1] = 0.8;
    EXPECT_LT(SELLIST::Evaluate(), 0);

    // As a ratio to an H0 of 0 the H1 correlation is 0 whatever the ratio; the range check of the
    // ratio is skipped.
    Choose(kH1Group, 2);
    SetUpRows(kPearsonTest, 1, 2, {{0, 0.05}, {2, 0}, {3, 1000}, {4, 50}});
    EXPECT_EQ(DIMGLOB.ParId[3], 188);
    DIMGLOB.CalcParPos = 1;
    EXPECT_TRUE(SELLIST::CheckInput());
    EXPECT_NEAR(Power(), 0.05, kCorrelationTolerance);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Pearson, TwoSamplesLiftBothSizesAbove3) {
    Choose(kCorr2Group, 0);
    Choose(kSize2Group, 2);
    SetUpRows(kPearsonTest, 2, 2, {{0, 0.05}, {2, 0.3}, {3, 0.5}, {4, 2}, {5, 0.5}});
    // n1 = n2 = 3.00001: a standard error of sqrt(2 / 0.00001), power the level.
    const double power = Power();
    EXPECT_TRUE(std::isfinite(power));
    EXPECT_NEAR(power, 0.05, 1e-3);
}

TEST_F(Pearson, SearchIntervals) {
    // One sample, right tail: the H1 correlation above H0.
    Choose(kH1Group, 0);
    SetUpRows(kPearsonTest, 1, 1, {{2, 0.3}, {3, 0.5}});
    auto [lo, hi] = Interval(3);
    EXPECT_NEAR(lo, 0.3, 1e-12);
    EXPECT_NEAR(hi, 0.99999, 1e-6);
    // Equivalence, the H1 correlation from the middle of the limits; the sample size from 4.
    SetUpRows(kPearsonTest, 1, 3, {{2, -0.2}, {3, 0.4}});
    std::tie(lo, hi) = Interval(4);
    EXPECT_NEAR(lo, 0.1, 1e-12);
    std::tie(lo, hi) = Interval(5);
    EXPECT_EQ(lo, 4);
    // An open left limit stays below the right one.
    std::tie(lo, hi) = Interval(2);
    EXPECT_NEAR(hi, 0.4, 1e-12);
}

TEST_F(Pearson, SampleSizeSolvesBackToThePower) {
    Choose(kH1Group, 0);
    SetUpRows(kPearsonTest, 1, 2, {{0, 0.05}, {1, 0.8275247662}, {2, 0}, {3, 0.4}});
    EXPECT_NEAR(Solve(4), 50, 0.2);  // the closed form's power at n = 50 (R, as above)
    EXPECT_TRUE(Messages().empty());
}

// ---------------------------------------------------------------------------------------------
// The simulated test on given data

TEST_F(Pearson, SimulatedTestOfGivenPairs) {
    double s[5] = {};
    TESTCORREL::AddSums(kPairs, kU, kV, s[0], s[1], s[2], s[3], s[4]);
    // R cor(u, v) = 0.6663999786.
    EXPECT_NEAR(TESTCORREL::SampleCorrelation(kPairs, s[0], s[1], s[2], s[3], s[4]), 0.6663999786,
                1e-9);
    struct Case {
        int tails;
        double h0, p;
    };
    const Case cases[] = {
        {2, 0, 0.005336849125},   // R 2 * (1 - pnorm(atanh(r) * sqrt(12)))
        {1, 0.3, 0.04328654359},  // R 1 - pnorm((atanh(r) - atanh(.3)) * sqrt(12))
    };
    for (const Case& c : cases) {
        DIMGLOB.NoOfSamples = 1;
        DIMGLOB.NoOfTails = c.tails;
        int n = kPairs, none = 0;
        double zero[5] = {}, h0 = c.h0, unused = 0, p = -1;
        TESTCORREL::SimTest(n, none, s[0], s[1], s[2], s[3], s[4], zero[0], zero[1], zero[2],
                            zero[3], zero[4], h0, unused, unused, unused, p);
        EXPECT_NEAR(p, c.p, kNormalCdfTolerance) << c.tails;
    }
}

TEST_F(Pearson, SimulatedStudiesWithoutStandardErrorDoNotReject) {
    DIMGLOB.NoOfSamples = 1;
    DIMGLOB.NoOfTails = 2;
    for (int pairs : {0, 1, 3}) {
        double s[10] = {};
        int n1 = 0, none = 0, draw = pairs;
        double corr = 0.9, other = 0, h0 = 0, unused = 0, p = -1;
        TESTCORREL::SimDraw(draw, none, corr, other, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7],
                            s[8], s[9]);
        n1 = pairs;
        TESTCORREL::SimTest(n1, none, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9],
                            h0, unused, unused, unused, p);
        EXPECT_EQ(p, 1) << pairs;
    }
}

// Seeded simulations of bivariate normal studies: under H0 the level, under H1 the power of the
// z test (the closed form of Fisher's z, as above, within three standard errors of the share).
TEST_F(Pearson, SimulatedStudiesRejectAtTheLevelAndThePower) {
    constexpr int kReplicates = 20000;
    DIMGLOB.NoOfSamples = 1;
    DIMGLOB.NoOfTails = 2;
    auto study = [](double corr) {
        return [corr]() {
            double s[10] = {};
            int n = 50, none = 0;
            double c = corr, other = 0, h0 = 0, unused = 0, p = 1;
            TESTCORREL::SimDraw(n, none, c, other, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7],
                                s[8], s[9]);
            TESTCORREL::SimTest(n, none, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9],
                                h0, unused, unused, unused, p);
            return p;
        };
    };
    const double se0 = std::sqrt(0.05 * 0.95 / kReplicates);
    EXPECT_NEAR(RejectionRate(11, kReplicates, 0.05, study(0)), 0.05, 3 * se0);
    // The simulation sees the bias of z(r) that the closed form 0.8275 leaves out: R, 1e5 studies
    // (set.seed(20261214)) of 50 normal pairs with correlation 0.4,
    // 2 * pnorm(-abs(atanh(cor(x, y)) * sqrt(47))) below 0.05: 0.83614 (standard error 0.0012).
    const double rate = RejectionRate(12, kReplicates, 0.05, study(0.4));
    const double se1 = std::sqrt(0.836 * 0.164 / kReplicates + 0.0012 * 0.0012);
    EXPECT_NEAR(rate, 0.83614, 3 * se1);
}

// ---------------------------------------------------------------------------------------------
// Kendall

TEST_F(Kendall, NullVarianceAndPowerOfBothForms) {
    Choose(52, 0);
    SetUpRows(kKendallTest, 1, 2, {{0, 0.05}, {2, 0.5}, {3, 4}});
    Power();
    // 2 (2n + 5) / (9 n (n - 1)) = 26 / 108 at n = 4.
    EXPECT_NEAR(TESTKENDALL::state().NullSD * TESTKENDALL::state().NullSD, 0.2407407407, 1e-9);

    struct Case {
        int form;
        double effect, n, power;  // R: the normal power with the null standard deviation
    };
    const Case cases[] = {
        // d = tau, V = 2 (2n + 5) / (9 n (n - 1))
        {0, 0.2, 50, 0.5356588289},
        // d = (n - 1) (n / 2) (P - 0.5), V = (n - 1) n (2n + 5) / 72
        {1, 0.6, 50, 0.5356588289},
        {1, 0.5, 50, 0.05},
    };
    for (const Case& c : cases) {
        Choose(52, c.form);
        SetUpRows(kKendallTest, 1, 2, {{0, 0.05}, {2, c.effect}, {3, c.n}});
        EXPECT_EQ(DIMGLOB.ParId[2], c.form == 0 ? 331 : 315);
        EXPECT_NEAR(Power(), c.power, kCorrelationTolerance) << c.form << " " << c.effect;
    }
}

TEST_F(Kendall, SearchOfTheAlternativeStartsAtNoEffect) {
    struct Case {
        int form;
        bool left;
        double lo, hi;
    };
    const Case cases[] = {{0, false, 0, 0.99999},
                          {0, true, -0.99999, 0},
                          {1, false, 0.5, 0.99999},
                          {1, true, 0.00001, 0.5}};
    for (const Case& c : cases) {
        Choose(52, c.form);
        DIMGLOB.RejectLeftTail = c.left;
        SetUpRows(kKendallTest, 1, 1, {});
        const auto [lo, hi] = Interval(2);
        EXPECT_NEAR(lo, c.lo, 1e-6) << c.form << c.left;
        EXPECT_NEAR(hi, c.hi, 1e-6) << c.form << c.left;
    }
}

// The O(n log n) count against the plain count of every pair, on samples with ties in x, in y
// and in both.
TEST(KendallConcordantPairs, CountAsEveryPairWouldBeCounted) {
    platform::RandomizeSeed(5);
    for (int n : {2, 3, 10, 57, 200}) {
        std::vector<double> x(n + 1), y(n + 1);
        for (int i = 1; i <= n; ++i) {
            x[i] = std::floor(platform::Rnd() * 8);  // ties
            y[i] = std::floor(platform::Rnd() * 6);
        }
        double plain = 0;
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j) plain += (x[i] - x[j]) * (y[i] - y[j]) > 0;
        EXPECT_EQ(TESTKENDALL::ConcordantPairs(x, y, n), plain) << n;
    }
    // All concordant: n (n - 1) / 2, tau 1; all discordant: 0, tau -1.
    std::vector<double> up(11), down(11);
    for (int i = 1; i <= 10; ++i) {
        up[i] = i;
        down[i] = -i;
    }
    EXPECT_EQ(TESTKENDALL::ConcordantPairs(up, up, 10), 45);
    EXPECT_EQ(TESTKENDALL::ConcordantPairs(up, down, 10), 0);
}

TEST_F(Kendall, SimulatedTestOfGivenPairs) {
    DIMGLOB.NoOfTails = 2;
    double n = kPairs;
    // R cor(u, v, method = "kendall") = 0.2380952381 from 65 concordant pairs of 105, and
    // cor.test(u, v, method = "kendall", exact = FALSE, continuity = FALSE)$p.value.
    double c = TESTKENDALL::ConcordantPairs(kU, kV, kPairs), p = -1;
    EXPECT_EQ(c, 65);
    TESTKENDALL::SimTest(n, c, p);
    EXPECT_NEAR(p, 0.216020581, kNormalCdfTolerance);

    // tau 1 and -1: z = tau / NullSD = +-5.196, R 2 * (1 - pnorm(1 / sqrt(70 / 1890))) = 2.03e-7.
    double first = -1;
    for (double concordant : {105.0, 0.0}) {
        TESTKENDALL::SimTest(n, concordant, p);
        EXPECT_LT(p, 1e-6);
        if (first < 0) first = p;
        EXPECT_EQ(p, first);
    }
    // Fewer than two pairs: no rejection.
    for (double few : {0.0, 1.0}) {
        double none = 0;
        TESTKENDALL::SimTest(few, none, p);
        EXPECT_EQ(p, 1);
    }
}

// A first analysis of a single pair is held and counted at the next one.
TEST_F(Kendall, StagesAppendToTheHeldPairs) {
    std::vector<double> x(2, 0.0), y(2, 0.0);  // a study's reset arrays
    double stat = -1, corr = 1;
    int one = 1, four = 4, none = 0;
    TESTKENDALL::SimDraw(one, corr, x, y, stat);
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(stat, 0);
    TESTKENDALL::SimDraw(none, corr, x, y, stat);
    EXPECT_EQ(x[0], 1);
    TESTKENDALL::SimDraw(four, corr, x, y, stat);
    EXPECT_EQ(x[0], 5);
    EXPECT_EQ(x.size(), 6u);
    EXPECT_EQ(stat, 10);  // correlation 1: every pair concordant
}

TEST_F(Kendall, SimulatedLevelUnderIndependence) {
    constexpr int kReplicates = 20000;
    DIMGLOB.NoOfTails = 2;
    const double rate = RejectionRate(21, kReplicates, 0.05, [] {
        std::vector<double> x(2, 0.0), y(2, 0.0);
        int n = 30;
        double corr = 0, stat = 0, m = 30, p = 1;
        TESTKENDALL::SimDraw(n, corr, x, y, stat);
        TESTKENDALL::SimTest(m, stat, p);
        return p;
    });
    // The normal approximation of tau at n = 30: R, 1e5 studies of 30 independent normal pairs
    // each with set.seed(1), (2), (3) and (20261214), 2 * pnorm(-abs(cor(x, y, method =
    // "kendall") / its null standard deviation)) below 0.05: 0.05074, 0.04893, 0.04978, 0.04830,
    // pooled 0.0494 (standard error 0.00034). Within three combined standard errors.
    const double se = std::sqrt(0.0494 * 0.9506 / kReplicates + 0.00034 * 0.00034);
    EXPECT_NEAR(rate, 0.0494, 3 * se);
}

}  // namespace
