// Simulated studies of the one-way analysis of variance and of the tests of standard deviations:
// the sums of squares and p-values of one simulated data set against R, the simulation inputs
// (the H0 configuration of an equivalence contrast, the refused grids), and seeded runs whose
// rejection rates agree with the analytic power: the one-way design as a user runs it in a Monte
// Carlo window, the tests of standard deviations through the simulation dispatchers (no menu item
// reaches them yet).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MeansFixture.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWEREQ_CriticalT.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "platform/FastPath.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "support/SimulatedStudies.h"
#include "tests/means/TESTANOV_Simulation.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

using numerics::Matrix;

// Three standard errors of a rate p estimated from n studies: the rate is within them of its
// true value but for 0.3 % of the seeds.
// ---- One simulated data set

class AnovaSimulated : public MeansTest {
  protected:
    // The one-way design with the contrast: rows 0, 1, 6, 7, 247, 2, 238, 326 for two one-sided
    // tests, else 0, 1, 247, 2, 238, 326.
    static void StartContrast(int tails) {
        DIMGLOB.CheckValue[10] = 1;
        StartTest(2, 3, tails);
        ListRows();
    }
    // The means grid as the grid stores it: row 1 the means, row 2 the coefficients.
    static void StoreGrid(const std::vector<double>& means, const std::vector<double>& c = {}) {
        const int k = static_cast<int>(means.size());
        DIMGLOB.DataMat1.Redim(c.empty() ? 1 : 2, k);
        for (int j = 1; j <= k; ++j) {
            DIMGLOB.DataMat1(1, j) = static_cast<float>(means[j - 1]);
            if (!c.empty()) DIMGLOB.DataMat1(2, j) = static_cast<float>(c[j - 1]);
        }
    }
};

TEST_F(AnovaSimulated, SumsOfSquaresAndTheirTests) {
    // R anova(lm(y ~ g)), y = 1, 3 | 2, 2, 2 | 4, 5, 6: SSB 16.875 on 2 df, SSW 4 on 5 df, p
    // 0.01607.
    std::vector<double> totals = {0, 4, 6, 15};
    double ssb, ssw, dfb, dfw;
    TESTANOV::SimSumsOfSquares(2, 3, totals, 99, ssb, ssw, dfb, dfw);
    EXPECT_NEAR(ssb, 16.875, 1e-9);
    EXPECT_NEAR(ssw, 4, 1e-9);
    EXPECT_EQ(dfb, 2);
    EXPECT_EQ(dfw, 5);
    Matrix none;
    double lo = 0, hi = 0, p = -1, sumSq = 99;
    int n1 = 2, n2 = 3;
    TESTANOV::SimTest(n1, n2, totals, sumSq, none, lo, hi, p);
    EXPECT_NEAR(p, 0.01607, 5e-5);

    // Every observation equal: no within variation, 1e-5 in its place.
    totals = {0, 10, 10, 10};
    TESTANOV::SimSumsOfSquares(5, 5, totals, 60, ssb, ssw, dfb, dfw);
    EXPECT_NEAR(ssb, 0, 1e-9);
    EXPECT_EQ(ssw, 1e-5);
    EXPECT_EQ(dfw, 12);

    // A stage that adds to group 1 only (the other groups' size unchanged) draws group 1 only:
    // means 5, 0, 0 with no spread make the totals the observation counts times the means.
    Matrix means(1, 3);
    means(1, 1) = 5;
    totals = {0, 0, 0, 0};
    double sd = 0;
    sumSq = 0;
    n1 = 4;
    n2 = 0;
    TESTANOV::SimDraw(n1, n2, means, sd, totals, sumSq);
    EXPECT_NEAR(totals[1], 20, 1e-9);
    EXPECT_NEAR(sumSq, 100, 1e-9);
}

TEST_F(AnovaSimulated, TheContrastTestAndItsEmptyStages) {
    StartContrast(2);
    // R: y = 1, 2, 3 | 2, 3, 4 | 4, 5, 6, contrast (-1, 0, 1) in summary(lm(y ~ g)):
    // t 3.6742346 on 6 df, p 0.01040172 two-sided.
    Matrix means(2, 3);
    means(2, 1) = -1;
    means(2, 3) = 1;
    std::vector<double> totals = {0, 6, 9, 15};
    double sumSq = 120, lo = 0, hi = 0, p = -1;
    int n1 = 3, n2 = 0;  // with the contrast the engine hands no second size: all groups of n1
    TESTANOV::SimTest(n1, n2, totals, sumSq, means, lo, hi, p);
    EXPECT_NEAR(p, 0.01040172, 1e-4);
    DIMGLOB.NoOfTails = 1;
    TESTANOV::SimTest(n1, n2, totals, sumSq, means, lo, hi, p);
    EXPECT_NEAR(p, 0.005200860, 1e-4);

    // No data at this stage, or one observation a group (no error degrees of freedom): p = 1.
    for (int size : {0, 1}) {
        n1 = size;
        p = -1;
        totals = {0, 1, 2, 3};
        TESTANOV::SimTest(n1, n2, totals, sumSq, means, lo, hi, p);
        EXPECT_EQ(p, 1) << size;
    }
    // The draw fills every group with the first size.
    totals = {0, 0, 0, 0};
    sumSq = 0;
    n1 = 4;
    double sd = 1;
    TESTANOV::SimDraw(n1, n2, means, sd, totals, sumSq);
    for (int j = 1; j <= 3; ++j) EXPECT_NE(totals[j], 0) << j;
}

// The decision on the cumulative data, called directly: y = 1, 2, 3 | 2, 3, 4 | 5, 6, 7 (or
// group 1 of 1, 2), contrast (1, 0, -1): t -4.89898 on 6 df.
TEST_F(AnovaSimulated, ThePValueOfTheDataAgreesWithR) {
    Matrix contrast(2, 3);
    contrast(2, 1) = 1;
    contrast(2, 3) = -1;
    const Matrix none;
    const std::vector<double> equal = {0, 6, 9, 18}, unequal = {0, 3, 9, 18};
    struct Case {
        const char* source;
        int tails;
        bool leftTail;
        int nFirst;
        const std::vector<double>& totals;
        double sumSq;
        bool contrast;
        double lower, upper, p;
    };
    const Case cases[] = {
        {"R anova(lm(y ~ g))[1, 5]", 2, false, 3, equal, 153, false, 0, 0, 0.006591796875},
        {"R the same, group 1 of 1, 2", 2, false, 2, unequal, 144, false, 0, 0, 0.00771356067366},
        {"R 2 * pt(-4.89898, 6)", 2, false, 3, equal, 153, true, 0, 0, 0.00271368203509},
        {"R pt(-4.89898, 6)", 1, true, 3, equal, 153, true, 0, 0, 0.00135684101755},
        // Within -4 and 4 on the scale of the standardised contrast -2.828427, se sqrt(1/3):
        // the larger of the two one-sided p-values.
        {"R 1 - pt((-2.828427 + 4) / sqrt(1/3), 6)", 3, false, 3, equal, 153, true, -4, 4,
         0.0443795811292},
    };
    for (const Case& c : cases) {
        POWEREQ::Plan plan;
        plan.tails = c.tails;
        plan.rejectLeft = c.leftTail;
        const double p =
            TESTANOV::OneWayPValue(plan, c.nFirst, 3, c.totals, c.sumSq,
                                   c.contrast ? contrast : none, c.contrast, c.lower, c.upper);
        EXPECT_NEAR(p, c.p, 1e-6) << c.source;
    }
}

TEST_F(AnovaSimulated, TheEquivalenceNullPutsTheContrastOnTheLeftLimit) {
    StartContrast(3);
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 6, 7, 247, 2, 238, 326}));
    TypeRows({{2, -0.4}, {3, 0.4}, {4, 0}, {5, 1}, {6, 3}, {7, 10}});
    struct Case {
        std::vector<double> c;
        int moved;  // the group whose H0 mean carries the contrast
    };
    // -0.4 sqrt(2) / c: the first group with a coefficient, 0.5657 both times.
    for (const Case& k : {Case{{-1, 0, 1}, 1}, Case{{0, -1, 1}, 2}}) {
        StoreGrid({0, 0, 0}, k.c);
        Matrix h0, h1;
        double lo = 0, hi = 0, sd0 = 0, sd1 = 0;
        TESTANOV::SimParams(h0, h1, lo, hi, sd0, sd1);
        ASSERT_FALSE(DIMGLOB.AbortFlag);
        EXPECT_EQ(lo, -0.4);
        EXPECT_EQ(hi, 0.4);
        EXPECT_EQ(sd0, 1);
        EXPECT_NEAR(h0(1, k.moved), 0.5656854, 1e-6);
        double contrast = 0;
        for (int j = 1; j <= 3; ++j) contrast += h0(1, j) * k.c[j - 1];
        EXPECT_NEAR(contrast / std::sqrt(2.0), -0.4, 1e-6) << "the H0 contrast is the limit";
    }
}

// The H1 means come from the grid stored with the analysis: none, one of another size or one
// without the coefficients of the contrast is refused before the run.
TEST_F(AnovaSimulated, ASimulationWithoutItsMeansGridIsRefused) {
    const std::string message =
        "The H1 Effect Has To Be Derived from the Table of Means: Double-Click Its Row.";
    struct Case {
        const char* what;
        bool contrast;
        std::vector<double> means, c;
    };
    const Case cases[] = {
        {"no grid", false, {}, {}},
        {"two groups stored for three", false, {1, 2}, {}},
        {"no coefficients for the contrast", true, {1, 2, 3}, {}},
    };
    for (const Case& c : cases) {
        Restart();
        if (c.contrast) {
            StartContrast(2);
        } else {
            StartTest(2, 3, 2);
            ListRows();
        }
        Type(4, 3);  // three levels
        if (!c.means.empty()) StoreGrid(c.means, c.c);
        const size_t before = Messages().size();
        SELLIST::SimParams();
        EXPECT_TRUE(DIMGLOB.AbortFlag) << c.what;
        ASSERT_EQ(Messages().size(), before + 1) << c.what;
        EXPECT_EQ(Messages().back(), message) << c.what;
    }
}

// The means arrays from a table of means alone. Closed forms: H1 the table; H0 0 everywhere but
// for two one-sided tests the first group with a coefficient, at lower sqrt(sum c^2) / c_first,
// so that the standardised H0 contrast is the lower limit.
TEST(AnovaSimulationMeans, TheMeansArraysOfATable) {
    using TESTANOV::SimMeans;
    struct Case {
        const char* what;
        bool contrast, equivalence;
        std::vector<float> means, c;
        SimMeans outcome;
        int moved;      // the group whose H0 mean carries the contrast (0: none)
        double h0Mean;  // its H0 mean
    };
    const float nan = std::nanf("");
    // clang-format off
    const Case cases[] = {
        {"F test",        false, false, {1, 2, 4},   {},          SimMeans::Ready,          0, 0},
        // -0.3 sqrt(8) / 2
        {"TOST",          true,  true,  {1, 2, 4},   {0, 2, -2},  SimMeans::Ready,          2,
                                                                               -0.4242640687},
        {"empty cell",    false, false, {1, nan, 4}, {},          SimMeans::NoTable,        0, 0},
        {"no c row",      true,  false, {1, 2, 4},   {},          SimMeans::NoTable,        0, 0},
        {"all c zero",    true,  true,  {1, 2, 4},   {0, 0, 0},   SimMeans::NoCoefficients, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        TESTANOV::SimInputs in;
        in.k = 3;
        in.contrast = c.contrast;
        in.equivalence = c.equivalence;
        in.lower = -0.3;
        numerics::MatrixSng table(c.c.empty() ? 1 : 2, 3);
        for (int j = 1; j <= 3; ++j) {
            table(1, j) = c.means[j - 1];
            if (!c.c.empty()) table(2, j) = c.c[j - 1];
        }
        Matrix h0, h1;
        ASSERT_EQ(TESTANOV::SimMeansOf(in, table, h0, h1), c.outcome) << c.what;
        if (c.outcome != SimMeans::Ready) continue;
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(h1(1, j), c.means[j - 1]) << c.what;
            EXPECT_NEAR(h0(1, j), j == c.moved ? c.h0Mean : 0, 1e-9) << c.what;
            if (c.contrast) {
                EXPECT_EQ(h0(2, j), c.c[j - 1]) << c.what;
            }
        }
    }
}

// ---- The tests of standard deviations through the simulation dispatchers

void SdSetup() {
    TESTS2::Setup();
}
void SdSetParList() {
    TESTS2::SetParList();
}

class SdSimulation : public MeansTest {
  protected:
    void SetUp() override {
        MeansTest::SetUp();
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.Setup", &SdSetup));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.SetParList", &SdSetParList));
    }
    // The Normal problem's test of a standard deviation (variant 2 mean known, 3 estimated), one
    // analysis at level 0.05 with the given sizes; the inputs filled through SimParams.
    static void Start(int samples, int tails, int variant, int n1, int n2,
                      const std::vector<double>& rows) {
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = false;
        g.DistrParNo = 0;
        g.ProcedureKind = 0;
        g.ParVariant = variant;
        g.NoOfSamples = samples;
        g.NoOfTails = tails;
        g.OptGroupValue[13] = 1;  // two samples: SD 2 as the ratio SD 2 / SD 1
        g.OptGroupValue[3] = 0;   // one sample: the H1 SD as a value
        g.OptGroupValue[2] = 0;   // sample size 2 as a value
        SELLIST::Setup();
        ListRows();
        Type(0, 0.05);
        for (size_t i = 0; i < rows.size(); ++i) Type(static_cast<int>(i) + 2, rows[i]);
        StartSimulation({n1}, {n2});
    }
};

TEST_F(SdSimulation, RejectionRatesAgreeWithThePower) {
    constexpr int n = 20000;
    struct Case {
        const char* what;
        int samples, tails, variant, n1, n2;
        std::vector<double> rows;
        double power;  // analytic, with its source
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {"two samples of 15 and 25, ratio 1.5", 2, 2, 3, 15, 25, {1, 1.5, 15, 25}, 0.3451572,
         "R 1 - pf(qf(0.975, 24, 14)/2.25, 24, 14) + pf(qf(0.025, 24, 14)/2.25, 24, 14)"},
        {"one sample of 30, H0 1, H1 1.5, mean estimated", 1, 2, 3, 30, 0, {1, 1.5, 30}, 0.8826796,
         "R 1 - pchisq(qchisq(0.975, 29)/2.25, 29) + pchisq(qchisq(0.025, 29)/2.25, 29)"},
        {"one sample of 30, mean known", 1, 2, 2, 30, 0, {1, 1.5, 30}, 0.891622,
         "the same with 30 df"},
        {"one sample equivalence 0.8 to 1.25, H1 1, 60", 1, 3, 3, 60, 0, {0.8, 1.25, 1, 60},
         0.5517846, "R pchisq(1.25^2 qchisq(0.05, 59), 59) - pchisq(0.8^2 qchisq(0.95, 59), 59)"},
    };
    // clang-format on
    uint32_t seed = 11;
    for (const Case& c : cases) {
        Restart();
        Start(c.samples, c.tails, c.variant, c.n1, c.n2, c.rows);
        ASSERT_FALSE(DIMGLOB.AbortFlag) << c.what;
        const auto [h0, h1] = SimulatedRates(n, seed++);
        // Under H0 the level (at the left limit for two one-sided tests, where the other limit
        // adds nothing to speak of).
        EXPECT_NEAR(h0, 0.05, 0.005) << c.what;
        EXPECT_NEAR(h1, c.power, Tolerance(c.power, n)) << c.what << " (" << c.source << ")";
    }
}

// A simulated sample that leaves no degrees of freedom for its spread tells nothing: p = 1.
TEST_F(SdSimulation, ASampleWithoutDegreesOfFreedomRejectsNothing) {
    Start(1, 2, 3, 1, 0, {1, 1.5, 30});
    double null = 1, lo = 0, hi = 0, s1 = 3, s2 = 0, q1 = 9, q2 = 0, p = -1;
    int n1 = 1, n2 = 0;
    TESTS2::SimTest(n1, n2, null, lo, hi, s1, s2, q1, q2, p);
    EXPECT_EQ(p, 1);
    // With the mean known one observation is a degree of freedom: R 2 (1 - pchisq(20, 10)) for
    // a sum of squares of 20 from 10 observations (the chi-square routine of single precision is
    // within 0.0005 there).
    DIMGLOB.ParVariant = 2;
    n1 = 10;
    q1 = 20;
    TESTS2::SimTest(n1, n2, null, lo, hi, s1, s2, q1, q2, p);
    EXPECT_NEAR(p, 2 * 0.02925268808, 5e-4);
}

// ---- One-way analysis of variance in a Monte Carlo window

class AnovaMonteCarlo : public ProgramTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }

    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }
    static frmShowIntPar& panel() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& window() { return *frmMonte::Current(); }
    // The one-way design from the ANOVA menu in a new Monte Carlo window, with the contrast box
    // and the tails as given.
    static void Start(bool contrast, int tails) {
        main().mnuFile[3].UserClick();
        main().Menu("mnuANOVA", 0).UserClick();
        if (contrast) options().chkCheck[0].UserClick();
        options().optTails[tails - 1].UserClick();
        options().cmdOK.UserClick();
        ASSERT_TRUE(panel().Loaded());
    }
    // Runs 20,000 seeded studies; the grid the run asks for first is filled with the cells, then
    // Calculate.
    static void Run(const std::string& size1, const std::string& size2,
                    std::vector<std::string> cells) {
        TypeBox(panel().txtSize1[0], size1);
        TypeBox(panel().txtSize2[0], size2);
        TypeBox(panel().txtRejectH0[0], "0.05");
        TypeBox(panel().txtMaxNoOfSim, "20000");
        TypeBox(panel().txtSeed, "28");
        platform::ModalScript script;
        script.Then(Fill({cells}));
        panel().cmdOK.UserClick();
        EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    }
};

TEST_F(AnovaMonteCarlo, TheFTestAtTheSpreadOfTheGridsMeans) {
    Start(false, 2);
    TypeBox(SimBox("H1: Standard Deviation of Means"), "0.1");
    TypeBox(SimBox("Standard Deviation"), "0.3");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    // Means -a, 0, a with a = sqrt(0.015): their spread (divisor 3) is 0.1, so f = 1/3.
    Run("20", "1", {"-0.1224745", "0", "0.1224745"});
    EXPECT_NEAR(platform::Val(SimBox("H1: Standard Deviation of Means").Text()), 0.1, 1e-5);
    // R 1 - pf(qf(0.95, 2, 57), 2, 57, ncp = 60 / 9) = 0.608159 (pwr.anova.test(k = 3, n = 20,
    // f = 1/3)); equal means under H0: the level.
    EXPECT_EQ(POWERINT::SimCount, 20000);
    EXPECT_NEAR(ShownEstimate(window().lblPowerEstimate[0]), 0.608, 0.011);
    EXPECT_NEAR(ShownEstimate(window().lblSignEstimate[0]), 0.05, 0.005);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaMonteCarlo, TheContrastDrawsEveryGroup) {
    Start(true, 2);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    // Means 0, 0, 0.7071068 and coefficients -1, 0, 1: the standardised contrast 0.5 with 15 a
    // group, whose analytic power is R: t <- qt(0.975, 42); 1 - pt(t, 42, 0.5 sqrt(15)) +
    // pt(-t, 42, 0.5 sqrt(15)) = 0.473025.
    Run("15", "", {"0", "0", "0.7071068", "-1", "0"});
    EXPECT_NEAR(ShownEstimate(window().lblPowerEstimate[0]), 0.473025, 0.011);
    EXPECT_NEAR(ShownEstimate(window().lblSignEstimate[0]), 0.05, 0.005);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaMonteCarlo, TheContrastWithinEquivalenceLimits) {
    Start(true, 3);
    TypeBox(SimBox("H0: Left Equivalence Limit"), "-0.5");
    TypeBox(SimBox("H0: Right Equivalence Limit"), "0.5");
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    // Equal means: the true contrast 0, 30 a group. R: t <- qt(0.95, 87); pt(-t, 87,
    // -0.5 sqrt(30)) - pt(t, 87, 0.5 sqrt(30)) = 0.7164428. Under H0 the contrast sits on the
    // left limit: the level of the one-sided test there.
    Run("30", "", {"0", "0", "0", "-1", "0"});
    EXPECT_NEAR(ShownEstimate(window().lblPowerEstimate[0]), 0.7164428, 0.011);
    EXPECT_NEAR(ShownEstimate(window().lblSignEstimate[0]), 0.05, 0.005);
    EXPECT_TRUE(Prompts().empty());
}

// With one interim analysis and no early acceptance, the average total size is the final total
// less the stage's growth times the probability q of rejecting at the interim analysis, the total
// being what the replicate draws: group 1 at size 1 and the other groups at size k (the F test),
// every group at the one size (the contrast). q under H0 is the interim level; under H1 the
// interim test's exact power (R, means 0, 0.2, 0.5, standard deviation 1, level 0.0294):
//   contrast -1, 0, 1 at 10 a group: t <- qt(1 - a/2, 27); ncp <- 0.5 / sqrt(2) sqrt(10);
//     1 - pt(t, 27, ncp) + pt(-t, 27, ncp) = 0.1344027;
//   F test at 10, 20, 20: lam <- sum(n (m - sum(n m) / 50)^2); 1 - pf(qf(1 - a, 2, 47), 2, 47,
//     lam) = 0.1446505.
TEST_F(AnovaMonteCarlo, AverageTotalSizeCountsEveryGroupAsDrawn) {
    struct Case {
        bool contrast;
        std::vector<std::string> cells;
        std::string interim1, interim2, final1, final2;
        double first, last, q;  // the totals of the two analyses, the interim power
    };
    const Case cases[] = {
        {true, {"0", "0.2", "0.5", "-1", "0"}, "10", "", "25", "", 30, 75, 0.1344027},
        {false, {"0", "0.2", "0.5"}, "10", "2", "20", "2", 50, 100, 0.1446505},
    };
    constexpr double n = 20000, level = 0.0294;
    for (const Case& c : cases) {
        main().mnuFile[3].UserClick();
        main().Menu("mnuANOVA", 0).UserClick();
        if ((options().chkCheck[0].Value() == platform::vbChecked) != c.contrast)
            options().chkCheck[0].UserClick();
        options().optTails[1].UserClick();
        options().optInterim[1].UserClick();
        if (!c.contrast) options().optIntPar(1)[2].UserClick();  // size k as a ratio
        options().cmdOK.UserClick();
        ASSERT_TRUE(panel().Loaded());
        TypeBox(SimBox("Standard Deviation"), "1");
        TypeBox(SimBox("No of A-factor Levels"), "3");
        TypeBox(panel().txtSize1[0], c.interim1);
        TypeBox(panel().txtSize2[0], c.interim2);
        TypeBox(panel().txtRejectH0[0], "0.0294");
        TypeBox(panel().txtAcceptH0[0], "1.0");
        TypeBox(panel().txtSize1[1], c.final1);
        TypeBox(panel().txtSize2[1], c.final2);
        TypeBox(panel().txtRejectH0[1], "0.0294");
        TypeBox(panel().txtMaxNoOfSim, "20000");
        TypeBox(panel().txtSeed, "31");
        platform::ModalScript script;
        script.Then(Fill({c.cells}));
        panel().cmdOK.UserClick();
        ASSERT_EQ(POWERINT::SimCount, 20000) << (Prompts().empty() ? "" : Prompts().back());
        const double growth = c.last - c.first;
        const auto tolerance = [&](double q) { return 3 * growth * std::sqrt(q * (1 - q) / n); };
        EXPECT_NEAR(ShownEstimate(window().lblASNH0Est), c.last - growth * level, tolerance(level))
            << c.contrast;
        EXPECT_NEAR(ShownEstimate(window().lblASNH1Est), c.last - growth * c.q, tolerance(c.q))
            << c.contrast;
    }
}

// The contrast's studies are decided by critical values formed once per run instead of by every
// study's p-value: a seeded run shows, and counts, exactly what the p-values give. Each case is
// run twice from the same seed, the second time forming every p-value (POWEREQ::ByCriticalValues
// off): two-sided, one-sided with an interim analysis that accepts H0, two one-sided tests.
TEST_F(AnovaMonteCarlo, TheContrastShowsWhatThePValuesGive) {
    struct Analysis {
        const char *size, *reject, *accept;
    };
    const struct {
        const char* what;
        int tails;
        std::vector<std::string> cells;
        std::vector<Analysis> analyses;
    } cases[] = {
        {"two-sided", 2, {"0", "0", "0.7071068", "-1", "0"}, {{"15", "0.05", ""}}},
        {"one-sided, an interim analysis",
         1,
         {"0", "0.2", "0.5", "-1", "0"},
         {{"10", "0.01", "0.5"}, {"25", "0.04", ""}}},
        {"two one-sided tests", 3, {"0", "0", "0", "-1", "0"}, {{"30", "0.05", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const size_t prompts = Prompts().size();
        main().mnuFile[3].UserClick();
        main().Menu("mnuANOVA", 0).UserClick();
        options().chkCheck[0].UserClick();  // the contrast
        options().optTails[c.tails - 1].UserClick();
        options().optInterim[static_cast<int>(c.analyses.size()) - 1].UserClick();
        options().cmdOK.UserClick();
        ASSERT_TRUE(panel().Loaded());
        if (c.tails == 3) {
            TypeBox(SimBox("H0: Left Equivalence Limit"), "-0.5");
            TypeBox(SimBox("H0: Right Equivalence Limit"), "0.5");
        }
        TypeBox(SimBox("Standard Deviation"), "1");
        TypeBox(SimBox("No of A-factor Levels"), "3");
        for (size_t j = 0; j < c.analyses.size(); ++j) {
            const Analysis& a = c.analyses[j];
            TypeBox(panel().txtSize1[j], a.size);
            TypeBox(panel().txtRejectH0[j], a.reject);
            if (*a.accept) TypeBox(panel().txtAcceptH0[j], a.accept);
        }
        TypeBox(panel().txtMaxNoOfSim, "20000");
        TypeBox(panel().txtSeed, "5");
        const auto run = [&] {
            platform::ModalScript script;
            script.Then(Fill({c.cells}));
            panel().cmdOK.UserClick();
            const DimGlob& g = DIMGLOB;
            std::vector<std::vector<double>> counts = {g.SimRejectH0, g.SimRejectH1, g.SimStopH0,
                                                       g.SimAcceptH1};
            std::vector<std::string> shown = {window().lblASNH0Est.Caption(),
                                              window().lblASNH1Est.Caption()};
            for (int i = 0; i < 3; ++i)
                for (const auto* labels : {&window().lblSignEstimate, &window().lblPowerEstimate,
                                           &window().lblPrAcceptEstimate})
                    shown.push_back((*labels)[i].Caption());
            return std::pair{counts, shown};
        };
        const auto byCriticalValues = run();
        const auto byPValues = [&] {
            const platform::PlainPath plain(POWEREQ::ByCriticalValues);
            return run();
        }();
        EXPECT_EQ(byCriticalValues.first, byPValues.first);
        EXPECT_EQ(byCriticalValues.second, byPValues.second);
        // The run decided studies: under H1 some are rejected.
        ASSERT_GE(byPValues.first[1].size(), 2U) << (Prompts().empty() ? "" : Prompts().back());
        EXPECT_GT(byPValues.first[1].back(), 0);
        EXPECT_EQ(Prompts().size(), prompts) << Prompts().back();
    }
}

}  // namespace
