// Simulated studies of the contingency-table tests: the statistics of one simulated data set
// against R, the draws (every observation counted), the runs refused without the analysis's own
// grid, and seeded runs whose rejection rates agree with independent R simulations; the
// Mantel-Haenszel test as a user runs it in a Monte Carlo window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "CategoricalFixture.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWERINT.h"
#include "numerics/PROBDIST.h"
#include "platform/Random.h"
#include "support/SimulatedStudies.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"

namespace {

using numerics::Matrix;

constexpr int kGoodnessOfFit = 25, kIntervals = 107, kSymmetry = 105;

class CategoricalSimulation : public CategoricalTest {
  protected:
    // The grid as the analysis stores it when the user closes it: data table 1 in DataMat4.
    static void StoreGrid(const std::vector<std::vector<double>>& rows) {
        DimGlob& g = DIMGLOB;
        const int R = static_cast<int>(rows.size()), C = static_cast<int>(rows[0].size());
        g.DataMat4.Redim(R, C);
        for (int i = 1; i <= R; ++i)
            for (int j = 1; j <= C; ++j) g.DataMat4(i, j) = static_cast<float>(rows[i - 1][j - 1]);
        g.NoOfDataTables = 1;
        g.DataTestNo = g.TestNo;
    }
};

// ---- One simulated data set

TEST_F(CategoricalSimulation, StatisticsOfOneDataSetEqualR) {
    // R mcnemar.test(matrix(c(20, 12, 5, 6, 30, 9, 3, 4, 25), 3, byrow = TRUE)): Bowker's
    // 4.423077 on 3 df, p 0.219255.
    std::vector<int> pairs = {0, 20, 12, 5, 6, 30, 9, 3, 4, 25};
    Matrix cells(9, 1);
    double a = 0, b = 0, p = -1;
    TESTSTUMAX::SimTest(pairs, cells, a, b, p);
    EXPECT_NEAR(p, 0.219255, 1e-4);

    // R chisq.test(c(18, 31, 27, 24), p = c(0.1, 0.3, 0.4, 0.2)): 11.458333 on 3 df, p 0.009489.
    std::vector<int> counts = {0, 18, 31, 27, 24};
    Matrix p0(4, 1);
    const double probs[] = {0.1, 0.3, 0.4, 0.2};
    for (int i = 1; i <= 4; ++i) p0(i, 1) = probs[i - 1];
    int n = 100;
    TESTCHI2GOF::SimTest(n, counts, p0, p);
    EXPECT_NEAR(p, 0.009489, 1e-4);
    // No observation yet: nothing to reject.
    n = 0;
    TESTCHI2GOF::SimTest(n, counts, p0, p);
    EXPECT_EQ(p, 1);
}

// Probabilities that sum to a little less than 1 (rounded grid cells) still place every draw;
// the shortfall goes to the last category that has a probability.
TEST_F(CategoricalSimulation, EveryDrawIsCounted) {
    platform::RandomizeSeed(5);
    const double p[] = {0, 0.3, 0.3, 0.3, 0};  // sums to 0.9; category 4 has none
    std::vector<int> counts(5, 0);
    TESTCHI2INDEP::DrawCategories(10000, p, 4, counts.data());
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 10000);
    EXPECT_EQ(counts[4], 0);
    EXPECT_NEAR(counts[3], 4000, 200);  // 0.3 and the missing 0.1
    EXPECT_NEAR(counts[1], 3000, 200);
}

// With no stratum holding two subjects yet (an analysis of no new subjects first) the statistics
// are 0: nothing is rejected, and no earlier study's value is read.
TEST_F(CategoricalSimulation, NoObservationsYetGiveZero) {
    SetUpRows(kMantelHaenszel, 1, 2, {{5, 2}, {6, 300}});
    StoreGrid({{0.2, 0.4}, {0.35, 0.55}, {0.5, 0.5}, {1, 1}});
    StartSimulation({300}, {0});
    ASSERT_FALSE(DIMGLOB.AbortFlag);
    std::vector<double> pa = {0, 0.2, 0.4}, pb = {0, 0.35, 0.55};
    int m = 0, call = 1;
    double z = 7;
    TESTMH::SimTest(m, pa, pb, z, call);
    EXPECT_EQ(z, 0);

    SetUpRows(kTrend, 1, 2, {{6, 2}, {7, 100}});
    StoreGrid({{0.2, 0.4}, {0, 1}, {0.5, 0.5}});
    StartSimulation({100}, {0});
    ASSERT_FALSE(DIMGLOB.AbortFlag);
    z = 7;
    TESTCA::SimTest(m, pa, z, call);
    EXPECT_EQ(z, 0);
}

// ---- Runs refused before they start

TEST_F(CategoricalSimulation, ARunReadsOnlyTheAnalysisOwnGrid) {
    struct Case {
        const char* what;
        int test;
        std::vector<std::pair<int, double>> rows;
        std::vector<std::vector<double>> grid;  // empty: none stored
        const char* message;
    };
    const double e = 99999;  // an empty cell as the table stores it
    // clang-format off
    const Case cases[] = {
        {"no grid", kSymmetry, {{3, 3}, {4, 100}}, {},
         "The Table of This Analysis Has Not Been Entered: Double-Click a Row Derived from It."},
        {"three categories, a grid of two", kSymmetry, {{3, 3}, {4, 100}}, {{0.5, 0.2}, {0.1, 0.2}},
         "Number of Categories Is 3 but the Stored Table Has 2: Double-Click a Row Derived from "
         "It."},
        {"three strata, a grid of two", kMantelHaenszel, {{5, 3}, {6, 300}},
         {{0.2, 0.4}, {0.35, 0.55}, {0.5, 0.5}, {1, 1}},
         "Number of Strata Is 3 but the Stored Table Has 2: Double-Click a Row Derived from It."},
        {"four groups, a grid of three", kTrend, {{6, 4}, {7, 400}},
         {{0.2, 0.3, 0.4}, {1, 2, 3}, {0.3, 0.3, 0.4}},
         "No of Groups Is 4 but the Stored Table Has 3: Double-Click a Row Derived from It."},
        {"an empty cell", kGoodnessOfFit, {{3, 2}, {4, 100}}, {{0.5, 0.5}, {0.7, e}},
         "The Stored Table Has an Empty Cell: Double-Click a Row Derived from It."},
    };
    // clang-format on
    for (const Case& c : cases) {
        Restart();
        StartTest(c.test, 1, 2);
        ListRows();
        for (const auto& [row, value] : c.rows) Type(row, value);
        if (!c.grid.empty()) StoreGrid(c.grid);
        const size_t before = Messages().size();
        StartSimulation({100}, {0});
        EXPECT_TRUE(DIMGLOB.AbortFlag) << c.what;
        ASSERT_EQ(Messages().size(), before + 1) << c.what;
        EXPECT_EQ(Messages().back(), c.message) << c.what;
    }
    // A grid of another test (the analysis of a file opened before) is no grid of this one.
    Restart();
    SetUpRows(kSymmetry, 1, 2, {{3, 2}, {4, 100}});
    StoreGrid({{0.5, 0.2}, {0.1, 0.2}});
    DIMGLOB.DataTestNo = kGoodnessOfFit;
    StartSimulation({100}, {0});
    EXPECT_TRUE(DIMGLOB.AbortFlag);
}

// ---- Seeded runs against independent simulations

TEST_F(CategoricalSimulation, RejectionRatesAgreeWithR) {
    constexpr int n = 20000;
    struct Case {
        const char* what;
        int test;
        std::vector<std::pair<int, double>> rows;
        std::vector<std::vector<double>> grid;
        int size;
        double power, se;  // R simulation and its standard error
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {"goodness of fit, 4 categories, n 100", kGoodnessOfFit, {{3, 4}, {4, 100}},
         {{0.25, 0.25, 0.25, 0.25}, {0.4, 0.2, 0.2, 0.2}}, 100, 0.80275, 0.0009,
         "R: X <- rmultinom(2e5, 100, c(.4, .2, .2, .2)); mean(colSums((X - 25)^2 / 25) > "
         "qchisq(.95, 3)), set.seed(1)"},
        {"intervals of N(0, 1) against N(0.5, 1), n 50", kIntervals, {{3, 4}, {4, 50}},
         {{-1, 0, 1, 9999}, {0.1587, 0.3413, 0.3413, 0.1587}, {0.0668, 0.2417, 0.3829, 0.3085}},
         50, 0.797595, 0.0009,
         "R: p0, p1 the pnorm differences at -1, 0, 1; X <- rmultinom(2e5, 50, p1); "
         "mean(colSums((X - 50 p0)^2 / (50 p0)) > qchisq(.95, 3)), set.seed(2)"},
        {"symmetry, 3 categories, p12 0.2, p21 0.1, n 100", kSymmetry, {{3, 3}, {4, 100}},
         {{0.2, 0.2, 0.05}, {0.1, 0.2, 0.05}, {0.05, 0.05, 0.1}}, 100, 0.29583, 0.001,
         "R: 2e5 rmultinom tables, mcnemar.test's Bowker statistic > qchisq(.95, 3)"},
        {"Mantel-Haenszel, two strata, N 300, two-sided", kMantelHaenszel, {{5, 2}, {6, 300}},
         {{0.2, 0.4}, {0.35, 0.55}, {0.5, 0.5}, {1, 1}}, 300, 0.7842, 0.0013,
         "R simulation of mantelhaen.test(correct = FALSE)"},
        {"trend, levels 0 to 3, N 400, two-sided, continuity 0.5", kTrend, {{6, 4}, {7, 400}},
         {{0.2, 0.25, 0.3, 0.35}, {0, 1, 2, 3}, {0.25, 0.25, 0.25, 0.25}}, 400, 0.694375, 0.001,
         "R: 2e5 sets of rbinom(4, 100, p), U shrunk by 0.5 towards 0, |U| / sqrt(V) > 1.96"},
    };
    // clang-format on
    uint32_t seed = 31;
    for (const Case& c : cases) {
        Restart();
        StartTest(c.test, 1, 2);
        ListRows();
        for (const auto& [row, value] : c.rows) Type(row, value);
        StoreGrid(c.grid);
        StartSimulation({c.size}, {0});
        ASSERT_FALSE(DIMGLOB.AbortFlag) << c.what;
        const auto [h0, h1] = SimulatedRates(n, seed++);
        const double se = std::sqrt(c.power * (1 - c.power) / n + c.se * c.se);
        EXPECT_NEAR(h1, c.power, 3 * se) << c.what << " (" << c.source << ")";
        // Under H0 (the uniform grid's own H0 row, the symmetrised table, equal proportions) the
        // chi-square and normal approximations hold the level up to their own error.
        EXPECT_NEAR(h0, 0.05, 0.01) << c.what;
    }
}

// ---- The one-sample Kolmogorov-Smirnov test of a continuous distribution

TEST_F(CategoricalSimulation, KolmogorovSmirnovValuesAreCountedAndTheTailsAdded) {
    StartTest(109, 1, 2);
    TESTKOLSMI::state().H0Family = TESTKOLSMI::state().H1Family = 1;  // normal
    TESTKOLSMI::state().H0ParB = TESTKOLSMI::state().H1ParB = 1;
    // A first stage of exactly one observation is kept: the buffer of upper bound 1 holds it.
    std::vector<double> values = {0, 0};
    int count = 0, m = 1, fam = 1;
    double a = 0, b = 1, D = -1;
    platform::RandomizeSeed(3);
    TESTKOLSMI::SimDrawContinuous(m, values, count, 0, 1, a, b, fam, D);
    ASSERT_EQ(count, 1);
    const double first = values[1];
    m = 4;
    TESTKOLSMI::SimDrawContinuous(m, values, count, 0, 1, a, b, fam, D);
    EXPECT_EQ(count, 5);
    ASSERT_EQ(values.size(), 6u);
    EXPECT_NE(std::find(values.begin() + 1, values.end(), first), values.end());
    // D of the five against N(0, 1), both sides.
    double upper = 0, lower = 0;
    for (int i = 1; i <= 5; ++i) {
        const double F = PROBDIST::NormalCdf(values[i]);
        upper = std::max(upper, F - (i - 1) / 5.0);
        lower = std::max(lower, i / 5.0 - F);
    }
    EXPECT_NEAR(D, std::max(upper, lower), 1e-12);
    // Two-sided: the sum of both tails at D, 2 (1 - P(D+ <= D)), which may exceed 1.
    int n = 10;
    double d = 0.3, p = 0;
    TESTKOLSMI::SimTestContinuous(n, d, p);
    EXPECT_NEAR(p, 2 * (1 - PROBDIST::KsTailExact(10, 0.3)), 1e-12);
    d = 0.01;
    TESTKOLSMI::SimTestContinuous(n, d, p);
    EXPECT_GT(p, 1);
}

TEST_F(CategoricalSimulation, KolmogorovSmirnovRatesAgreeWithTheExactPower) {
    constexpr int n = 20000;
    struct Case {
        int tails;
        double power;  // the exact crossing sum, checked against R in the test of the power
    };
    // H0 N(0, 1), H1 N(0.5, 1), n 10, "Reject in Left Tail" unticked: one-sided 0.390962 (an R
    // simulation of the statistic, 4e5 replicates: 0.3922), two-sided 0.274108.
    uint32_t seed = 41;
    for (const Case c : {Case{1, 0.390962}, Case{2, 0.274108}}) {
        Restart();
        StartTest(109, 1, c.tails);
        ListRows();
        TESTKOLSMI::state().H0Family = TESTKOLSMI::state().H1Family = 1;
        TESTKOLSMI::state().H0ParA = 0;
        TESTKOLSMI::state().H1ParA = 0.5;
        TESTKOLSMI::state().H0ParB = TESTKOLSMI::state().H1ParB = 1;
        StartSimulation({10}, {0});
        ASSERT_FALSE(DIMGLOB.AbortFlag);
        const auto [h0, h1] = SimulatedRates(n, seed++);
        EXPECT_NEAR(h1, c.power, 3 * std::sqrt(c.power * (1 - c.power) / n)) << c.tails;
        EXPECT_NEAR(h0, 0.05, 3 * std::sqrt(0.05 * 0.95 / n)) << c.tails;
    }
}

// The discrete test judges each sample by the exact discrete null distribution of its statistic:
// its level stays at or below alpha, and its power is at least that of the continuous critical
// distance (the exact crossing sum, 0.6476 for this pair; an R simulation: 0.647632).
TEST_F(CategoricalSimulation, DiscreteKolmogorovSmirnovHoldsItsLevel) {
    constexpr int n = 20000;
    StartTest(108, 1, 1);
    ListRows();
    TESTKOLSMI::state().H0Family = TESTKOLSMI::state().H1Family = 11;  // binomial
    TESTKOLSMI::state().H0ParA = TESTKOLSMI::state().H1ParA = 5;
    TESTKOLSMI::state().H0ParB = 0.5;
    TESTKOLSMI::state().H1ParB = 0.7;
    ASSERT_TRUE(TESTKOLSMI::DiscreteMasses(11, 5, 0.5, 1));
    ASSERT_TRUE(TESTKOLSMI::DiscreteMasses(11, 5, 0.7, 2));
    StartSimulation({10}, {0});
    ASSERT_FALSE(DIMGLOB.AbortFlag);
    const auto [h0, h1] = SimulatedRates(n, 61);
    const double se = std::sqrt(0.05 * 0.95 / n);
    EXPECT_LE(h0, 0.05 + 3 * se);
    EXPECT_GE(h1, 0.647632 - 3 * std::sqrt(0.65 * 0.35 / n));
}

// ---- The two-sample Kolmogorov-Smirnov test

TEST_F(CategoricalSimulation, TwoSampleStatisticAndPValuesEqualR) {
    StartTest(111, 2, 2);
    // R ks.test(x1, x2, exact = FALSE): D 0.5, p 0.2164602; alternative "greater" (F1 above F2,
    // sample 2 larger): 0.108368.
    const std::vector<double> x1 = {-0.55, 1.09, 0.64, 1.04, 0.17, 1.14, -0.97, -0.13};
    const std::vector<double> x2 = {1.13, 3.21, -3.81, 0.51, 0.68, 0.85, 1.35, 1.84, 2.54, 4.27};
    std::vector<double> values = {0}, labels = {0};
    for (double v : x1) {
        values.push_back(v);
        labels.push_back(1);
    }
    for (double v : x2) {
        values.push_back(v);
        labels.push_back(2);
    }
    int n1 = 8, n2 = 10;
    struct Case {
        int tails;
        double p;
    };
    for (const Case c : {Case{2, 0.2164602}, Case{1, 0.108368}}) {
        DIMGLOB.NoOfTails = c.tails;
        double D = TESTKOLSMITWO::SmirnovStatistic(values, labels, 18), p = -1;
        EXPECT_NEAR(D, 0.5, 1e-12) << c.tails;
        TESTKOLSMITWO::SimTest(n1, n2, D, p);
        EXPECT_NEAR(p, c.p, 1e-4) << c.tails;
    }
    // An empty sample: nothing to compare.
    int none = 0;
    double D = 0.9, p = -1;
    TESTKOLSMITWO::SimTest(n1, none, D, p);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(TESTKOLSMITWO::SmirnovStatistic(values, labels, 8), 0);  // sample 1 only
}

TEST_F(CategoricalSimulation, TwoSampleRatesAgreeWithR) {
    constexpr int n = 20000;
    struct Case {
        const char* what;
        double mean2;  // of sample 2's normal distribution
        double power, se;
    };
    // R: mean(replicate(4e4, ks.test(rnorm(20), rnorm(25, 0.8), exact = FALSE)$p.value < 0.05)),
    // set.seed(4): 0.55705 (standard error 0.0025). Equal definitions: the level under both.
    uint32_t seed = 71;
    for (const Case& c : {Case{"shift 0.8", 0.8, 0.55705, 0.0025}, Case{"equal", 0, -1, 0}}) {
        Restart();
        StartTest(111, 2, 2);
        ListRows();
        TESTKOLSMITWO::state().Distr1Family = TESTKOLSMITWO::state().Distr2Family = 1;
        TESTKOLSMITWO::state().Distr1ParB = TESTKOLSMITWO::state().Distr2ParB = 1;
        TESTKOLSMITWO::state().Distr2ParA = c.mean2;
        StartSimulation({20}, {0});
        SELLIST::InterimSize2 = {0, 25};
        ASSERT_FALSE(DIMGLOB.AbortFlag) << c.what;
        const auto [h0, h1] = SimulatedRates(n, seed++);
        const double level = 3 * std::sqrt(0.05 * 0.95 / n);
        EXPECT_LT(h0, 0.05 + level) << c.what;  // the asymptotic test is conservative here
        if (c.power < 0) {
            EXPECT_NEAR(h1, h0, std::sqrt(2.0) * level) << c.what;
        } else {
            const double se = std::sqrt(c.power * (1 - c.power) / n + c.se * c.se);
            EXPECT_NEAR(h1, c.power, 3 * se) << c.what;
        }
    }
}

// ---- Finite populations (the Test procedure of the Distribution Parameters problems)

class FiniteSimulation : public CategoricalSimulation {
  protected:
    // The problem's Test procedure with its rows, as the estimation problem runs it.
    static void Start(int samples, int tails, bool exact,
                      std::initializer_list<std::pair<int, double>> rows) {
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = false;
        g.DistrParNo = 8;
        g.ProcedureKind = 0;
        g.ParVariant = 0;
        g.NoOfSamples = samples;
        g.NoOfTails = tails;
        g.CheckValue[1] = 0;
        g.CheckValue[7] = exact ? 1 : 0;
        // Proportion 2, sample size 2 and population 2 as values.
        g.OptGroupValue[12] = g.OptGroupValue[2] = g.OptGroupValue[25] = 0;
        TESTHYPER::Setup();
        TESTHYPER::SetParList();
        for (int r = 0; r <= g.LastParPos; ++r)
            g.ParValue[r] = platform::Val(g.ParValueText[g.ParId[r]]);
        TypeRows(rows);
    }
    static void TwoAnalyses(int n1, int n2) {
        StartSimulation({n1}, {0});
        SELLIST::InterimSize2 = {0, n2};
    }
};

TEST_F(FiniteSimulation, RatesAgreeWithTheExactDistributionOfTheTest) {
    constexpr int n = 20000;
    struct Case {
        const char* what;
        int samples, tails;
        bool exact;
        std::vector<std::pair<int, double>> rows;
        int n1, n2;
        double h1, h0;  // R: the test's rejection region summed with dhyper
    };
    // clang-format off
    const Case cases[] = {
        {"exact, N 100, n 20, 0.3 against 0.5, right tail", 1, 1, true,
         {{2, 0.3}, {3, 0.5}, {4, 20}, {5, 100}}, 20, 0, 0.5984356, 0.0306964},
        {"normal with the factor, N 500, n 100, 0.3 against 0.4", 1, 1, false,
         {{2, 0.3}, {3, 0.4}, {4, 100}, {5, 500}}, 100, 0, 0.7872511, 0.0578315},
        {"two samples, N 400/600, n 80/120, 0.3/0.45, two-sided", 2, 2, false,
         {{2, 0}, {3, 0.3}, {4, 0.45}, {5, 80}, {6, 120}, {7, 400}, {8, 600}}, 80, 120,
         0.6871854, 0.0526675},
    };
    // clang-format on
    uint32_t seed = 51;
    for (const Case& c : cases) {
        Restart();
        Start(c.samples, c.tails, c.exact, {});
        for (const auto& [row, value] : c.rows) Type(row, value);
        TwoAnalyses(c.n1, c.n2);
        SELLIST::SimParams();
        ASSERT_FALSE(DIMGLOB.AbortFlag) << c.what << (Messages().empty() ? "" : Messages().back());
        const auto [h0, h1] = SimulatedRates(n, seed++);
        EXPECT_NEAR(h1, c.h1, 3 * std::sqrt(c.h1 * (1 - c.h1) / n)) << c.what;
        EXPECT_NEAR(h0, c.h0, 3 * std::sqrt(c.h0 * (1 - c.h0) / n)) << c.what;
    }
}

TEST_F(FiniteSimulation, DegenerateTwoSampleCountsRejectNothing) {
    Start(2, 2, false, {{2, 0}, {3, 0.3}, {4, 0.45}, {5, 80}, {6, 120}, {7, 400}, {8, 600}});
    int N1 = 400, N2 = 600, n1 = 80, n2 = 120;
    double q1 = 0.375, q2 = 0.375, L = 0, U = 0, p = -1;
    // One sample without a success, the other all successes; both empty of successes.
    for (const auto& [x1, x2] :
         {std::pair{0.0, 120.0}, std::pair{80.0, 0.0}, std::pair{0.0, 0.0}}) {
        double a = x1, b = x2;
        TESTHYPER::SimTest(N1, N2, n1, n2, a, b, q1, q2, L, U, p);
        EXPECT_EQ(p, 1) << x1 << " " << x2;
    }
    // The Distribution Graph of the Hypergeometric Distribution problem (the only one with a
    // graph) reaches the masses through the problem's route.
    Restart();
    Start(1, 1, false, {{2, 0.3}, {3, 0.4}, {4, 30}, {5, 500}});
    DIMGLOB.DistrParNo = 5;
    EXPECT_EQ(
        SELLIST::RoutedProcedureOf<SELLIST::DistrParamsProc>(SELLIST::Role::DistrParams).reach,
        SELLIST::Reach::Built);
    ASSERT_TRUE(SELLIST::Dispatch<SELLIST::DistrParamsProc>(SELLIST::Role::DistrParams,
                                                            SELLIST::IfUnbuilt::Refuse, false));
    EXPECT_EQ(DIMGLOB.DistrMassTable.Cols(), 31);
    // A population outside [3, 32767] is refused before the run.
    Restart();
    Start(1, 1, false, {{2, 0.3}, {3, 0.4}, {4, 100}, {5, 40000}});
    const size_t before = Messages().size();
    StartSimulation({100}, {0});
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_EQ(Messages().size(), before + 1);
}

// ---- As a user runs it

class MonteCarloWindow : public CategoricalProgram {
  protected:
    void ResetModules() override {
        CategoricalProgram::ResetModules();
        POWERINT::SimCount = 0;
    }
    static frmShowIntPar& simPanel() { return platform::Instance<frmShowIntPar>(); }
};

TEST_F(MonteCarloWindow, MantelHaenszelFromItsStrataGrid) {
    main().mnuFile[3].UserClick();  // File, New Monte Carlo Simulation
    main().Menu("mnuTest", 120).UserClick();
    EXPECT_EQ(DIMGLOB.TestNo, kMantelHaenszel);
    panel().optTails[1].UserClick();
    Accept();
    ASSERT_TRUE(simPanel().Loaded());
    TypeBox(SimBox("Number of Strata"), "2");
    TypeBox(simPanel().txtSize1[0], "300");
    TypeBox(simPanel().txtRejectH0[0], "0.05");
    TypeBox(simPanel().txtMaxNoOfSim, "10000");
    TypeBox(simPanel().txtSeed, "17");
    platform::ModalScript script;
    script.Then(Fill({{"0.2", "0.4"}, {"0.35", "0.55"}, {"0.5", ""}, {"1", "1"}}));
    simPanel().cmdOK.UserClick();
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    EXPECT_EQ(POWERINT::SimCount, 10000);
    frmMonte& w = *frmMonte::Current();
    // The R simulation of the uncorrected statistic: 0.7842 (standard error 0.0013).
    EXPECT_NEAR(ShownEstimate(w.lblPowerEstimate[0]), 0.7842, 3 * std::sqrt(0.7842 * 0.2158 / 1e4));
    EXPECT_NEAR(ShownEstimate(w.lblSignEstimate[0]), 0.05, 0.008);
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
