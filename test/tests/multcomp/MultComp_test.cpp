// Multiple comparisons: the critical values of every adjustment method, the options and rows of
// the kinds, and the exact simultaneous confidence intervals computed as a user computes them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/MultCompReference.h"
#include "support/ProgramFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "ui/frmCalc.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

namespace {

using testsupport::multcomp::CoverageAndWidthAtLevel;

// ---------------------------------------------------------------------------------------------
// Critical values (module routines with the working copy set as an analysis sets it)

class MultCompCritical : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SELLIST::ResetModuleStates();
        INTEGRA2::Reset();
        DIMGLOB.NoOfTails = 2;
    }
    void TearDown() override {
        SELLIST::ResetModuleStates();
        INTEGRA2::Reset();
    }
};

struct CriticalCase {
    const char* what;
    int kind;
    int method;  // interval method (CIMethod) for kinds 0 to 2, else the method code
    bool normal;
    int tails;
    int m;
    float df;
    double expected;
    const char* source;
};

TEST_F(MultCompCritical, EveryMethodMatchesItsQuantile) {
    // clang-format off
    const CriticalCase cases[] = {
        {"Tukey intervals",     1, 0, false, 2, 3, 57, 2.406418, "R: qtukey(0.95, 3, 57) / sqrt(2)"},
        {"Dunnett intervals",   0, 0, false, 2, 2, 57, 2.268128, "R: uniroot of the integral of dnorm(x) (pnorm(x + c sqrt2 y) - pnorm(x - c sqrt2 y))^2 against the s/sigma density, df 57"},
        {"constrained MCB",     2, 0, false, 2, 2, 57, 1.953961, "R: uniroot of the integral of dnorm(x) pnorm(x + c sqrt2 y)^2 against the s/sigma density, df 57"},
        {"Bonferroni intervals",1, 1, false, 2, 3, 57, 2.466687, "R: -qt(0.05 / 2 / 3, 57)"},
        {"Sidak intervals",     1, 2, false, 2, 3, 57, 2.459926, "R: -qt((1 - 0.95^(1/3)) / 2, 57)"},
        {"Scheffe intervals",   1, 3, false, 2, 3, 57, 2.513501, "R: sqrt(2 * qf(0.95, 2, 57))"},
    };
    // clang-format on
    for (const CriticalCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " / " + c.source);
        TESTMULTCOMP::state().CIMethod = c.method;
        const float v = TESTMULTCOMP::CICriticalValue(3, c.df, 0.95f, c.kind, 1);
        EXPECT_NEAR(v, c.expected, 2e-3 * c.expected);
    }
}

TEST_F(MultCompCritical, StepsOfTheTestFamilies) {
    // clang-format off
    const CriticalCase cases[] = {
        {"studentized maximum modulus", 5, 3, false, 2, 3, 57, 2.457140, "R: uniroot of integrate((pnorm(c y) - pnorm(-c y))^3 against the s/sigma density, df 57)"},
        {"Scheffe, linear combinations",6, 3, false, 2, 3, 57, 2.880853, "R: sqrt(3 * qf(0.95, 3, 57))"},
        {"Scheffe, multivariate",       9, 3, true,  2, 3, 57, 2.795483, "R: sqrt(qchisq(0.95, 3))"},
        {"Scheffe, multivariate 7",     7, 3, true,  2, 3, 57, 2.795483, "R: sqrt(qchisq(0.95, 3))"},
        // One-sided families take the quantile of the largest statistic; the two-sided value at
        // 2 alpha (1.953823, R: the Dunnett uniroot at 1 - 0.10) was used before.
        {"Dunnett one-sided",           3, 3, false, 1, 2, 57, 1.953961, "R: uniroot of the integral of dnorm(x) pnorm(x + c sqrt2 y)^2 against the s/sigma density, df 57"},
        {"max. modulus, one-sided",     5, 3, false, 1, 3, 57, 2.171692, "R: uniroot of integrate(pnorm(c y)^3 against the s/sigma density, df 57)"},
        {"Tukey tests",                 4, 3, false, 2, 3, 57, 2.406418, "R: qtukey(0.95, 3, 57) / sqrt(2)"},
        {"Bonferroni, normal",          5, 1, true,  2, 5, 57, 2.575829, "R: qnorm(1 - 0.005)"},
        {"Sidak, t",                    5, 2, false, 2, 3, 57, 2.459926, "R: -qt((1 - 0.95^(1/3)) / 2, 57)"},
        {"Sequence, t",                 5, 4, false, 2, 3, 57, 2.002465, "R: -qt(0.025, 57)"},
    };
    // clang-format on
    for (const CriticalCase& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " / " + c.source);
        TESTMULTCOMP::state().CompKind = c.kind;
        TESTMULTCOMP::state().NormalFlag = c.normal;
        DIMGLOB.NoOfTails = c.tails;
        const float v = TESTMULTCOMP::MethodCriticalValue(3, 1, c.m, c.df, 0.95f, c.method);
        EXPECT_NEAR(v, c.expected, 2e-3 * c.expected);
    }
}

// Scheffe's bound holds for every contrast of the span of the family's m tests at once: the
// largest of a'z / sd(a'z) over the span is sqrt(chi-square on m df) (m F with error df), and as
// the span holds -a beside a, the largest one-sided statistic is that same bound. A one-sided
// family therefore takes the two-sided quantile. The quantile at 1 - 2 alpha used before let the
// error over the span reach 2 alpha, and even the m tests alone exceed alpha at large levels: at
// alpha 0.5 it was 0, rejecting every positive statistic (two independent tests: error 0.75, R: 1 -
// pnorm(0)^2), where sqrt(qchisq(0.5, 2)) gives 0.2247 (R: 1 - pnorm(1.177410)^2).
TEST_F(MultCompCritical, OneSidedScheffeFamiliesTakeTheProjectionBound) {
    struct Case {
        int kind, m;
        bool normal;
        float df, q;
        double expected;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {6,  3, false, 57, 0.95f, 2.880852960, "R: sqrt(3 * qf(0.95, 3, 57))"},
        {6,  2, false, 30, 0.50f, 1.191143856, "R: sqrt(2 * qf(0.5, 2, 30))"},
        {7,  3, true,  57, 0.95f, 2.795483483, "R: sqrt(qchisq(0.95, 3))"},
        {9,  3, true,  57, 0.90f, 2.500277711, "R: sqrt(qchisq(0.9, 3))"},
        {10, 2, true,  57, 0.50f, 1.177410023, "R: sqrt(qchisq(0.5, 2))"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TESTMULTCOMP::state().CompKind = c.kind;
        TESTMULTCOMP::state().NormalFlag = c.normal;
        for (int tails : {1, 2}) {
            DIMGLOB.NoOfTails = tails;
            EXPECT_NEAR(TESTMULTCOMP::MethodCriticalValue(3, 1, c.m, c.df, c.q, 3), c.expected,
                        1e-5 * c.expected)
                << "tails " << tails;
        }
    }
}

// One-sided comparisons with a control whose groups are twice its size: correlation 2/3.
TEST_F(MultCompCritical, OneSidedDunnettWithAnUnequalControl) {
    TESTMULTCOMP::state().CompKind = 3;
    TESTMULTCOMP::state().NormalFlag = false;
    DIMGLOB.NoOfTails = 1;
    const float ratio = 2;
    // R: uniroot(function(c) P(c) - 0.95), P(c) = integrate over y of fy(y, 30) times
    // integrate(dnorm(x) pnorm(sqrt(2) x + c sqrt(3) y)^3, -Inf, Inf), fy the s/sigma density:
    // 2.092772.
    EXPECT_NEAR(TESTMULTCOMP::MethodCriticalValue(4, 1, 3, 30, 0.95f, 3, ratio), 2.092772, 2e-5);
    // The largest of 5 independent t statistics on 20 df: R uniroot of integrate(pnorm(c y)^5
    // fy(y, 20)) = 0.95: 2.507355.
    TESTMULTCOMP::state().CompKind = 5;
    EXPECT_NEAR(TESTMULTCOMP::MethodCriticalValue(5, 1, 5, 20, 0.95f, 3, ratio), 2.507355, 2e-5);
}

TEST_F(MultCompCritical, HolmAndHochbergStepLevels) {
    TESTMULTCOMP::state().NormalFlag = true;
    // Holm's step j of 3 tests at alpha / (3 - j + 1), Hochberg's at alpha / j (two-sided), against
    // the Bonferroni values of 3, 2 and 1 tests.
    const float b3 = TESTMULTCOMP::MethodCriticalValue(3, 1, 3, 57, 0.95f, 1);
    const float b2 = TESTMULTCOMP::MethodCriticalValue(3, 1, 2, 57, 0.95f, 1);
    const float b1 = TESTMULTCOMP::MethodCriticalValue(3, 1, 1, 57, 0.95f, 1);
    EXPECT_NEAR(b3, 2.393980, 1e-3);  // R: qnorm(1 - 0.05 / 6)
    EXPECT_NEAR(b1, 1.959964, 1e-3);  // R: qnorm(0.975)
    const float holm[] = {b3, b2, b1}, hochberg[] = {b1, b2, b3};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_FLOAT_EQ(TESTMULTCOMP::MethodCriticalValue(3, j, 3, 57, 0.95f, 5), holm[j - 1]);
        EXPECT_FLOAT_EQ(TESTMULTCOMP::MethodCriticalValue(3, j, 3, 57, 0.95f, 6), hochberg[j - 1]);
    }
}

// Every number of degrees of freedom integrates at its own: 1000 is not taken as 250.
TEST_F(MultCompCritical, DegreesOfFreedomAbove250AreTheirOwn) {
    TESTMULTCOMP::state().CompKind = 4;
    TESTMULTCOMP::state().NormalFlag = false;
    const float at250 = TESTMULTCOMP::MethodCriticalValue(4, 1, 6, 250, 0.95f, 3);
    const float at1000 = TESTMULTCOMP::MethodCriticalValue(4, 1, 6, 1000, 0.95f, 3);
    EXPECT_NEAR(at250, 2.586393813, 2e-6 * 2.586393813);   // R: qtukey(0.95, 4, 250) / sqrt(2)
    EXPECT_NEAR(at1000, 2.573356201, 2e-6 * 2.573356201);  // R: qtukey(0.95, 4, 1000) / sqrt(2)
}

TEST_F(MultCompCritical, CountsAndLabels) {
    TESTMULTCOMP::state().NumTests = 4;
    // kind: 0..10 with k = 5
    const int expected[] = {4, 10, 4, 4, 10, 5, 4, 4, 10, 5, 4};
    for (int kind = 0; kind <= 10; ++kind)
        EXPECT_EQ(TESTMULTCOMP::NumberOfTests(5, kind), expected[kind]) << kind;
    EXPECT_EQ(TESTMULTCOMP::NumberOfTests(5, 11), 0);
    EXPECT_EQ(TESTMULTCOMP::AnalysisLabels(), "Final Analysis");
    DIMGLOB.NoOfInterim = 2;
    EXPECT_EQ(TESTMULTCOMP::AnalysisLabels(), "Interim No 1,Interim No 2,Final Analysis");
}

// ---------------------------------------------------------------------------------------------
// The exact intervals through the program: menu, options, rows, the method's choice window, a
// click on the open row's label.

constexpr int kControl = 0, kAllPairs = 1, kBest = 2;  // items of "ANOVA, Confidence Intervals"

class MultCompProgram : public ProgramTest {
  protected:
    void ResetModules() override { ResetMultCompModules(); }
    static frmShiftModel& choice() { return platform::Instance<frmShiftModel>(); }

    // Starts the interval analysis of the menu item and types level, width, SD, k, size 1
    // (and the size of groups 2 to k).
    static void Start(int item, const std::string& w, const std::string& size2 = "") {
        StartFromMenu("mnuANOVACI", item);
        Accept();
        TypeRows({{0, "0.95"}, {1, "0.8"}, {2, w}, {3, "1"}, {4, "3"}, {5, "20"}});
        if (!size2.empty()) TypeInto(6, size2);
    }
    // Computes the row with the method at `option` of the choice window (-1: no window expected,
    // -2: Cancel in it): the value, or the text, the row shows.
    double ComputeWith(int row, int option) { return platform::Val(ComputeWithText(row, option)); }
    std::string ComputeWithText(int row, int option) {
        platform::ModalScript script;
        if (option >= 0) {
            script.Then([option](platform::Form&) {
                choice().OptDistribution[option].UserClick();
                choice().cmdOK.UserClick();
            });
        } else if (option == -2) {
            script.Then([](platform::Form&) { choice().cmdCancel.UserClick(); });
        }
        return ComputeText(row);
    }
};

TEST_F(MultCompProgram, NoIntervalOffersTheLeftTail) {
    // A one-sided test of the means shows the box; every interval kind hides it again.
    StartFromMenu("mnuANOVAMultTest", 0);
    ASSERT_TRUE(panel().chkLeftTail.Visible());
    for (const int item : {kControl, kAllPairs, kBest}) {
        StartFromMenu("mnuANOVACI", item);
        EXPECT_FALSE(panel().chkLeftTail.Visible()) << item;
        StartFromMenu("mnuANOVAMultTest", 0);
    }
}

TEST_F(MultCompProgram, ProbabilityOfCoverageAndWidthOfAllPairs) {
    // R: nested integrate() of k dnorm(x) (pnorm(x) - pnorm(x - c sqrt2 y))^(k-1) over x in
    // [-10, 10] and the s/sigma density (df 57) over y in [0, (w/2)/c/sqrt(1/10)],
    // c = qtukey(0.95, 3, 57) / sqrt(2).
    const struct {
        const char* w;
        double p;
    } cases[] = {{"1.6", 0.683265}, {"1.7", 0.852536}, {"1.8", 0.925139}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.w);
        Start(kAllPairs, c.w);
        EXPECT_NEAR(ComputeWith(1, 0), c.p, 2e-3);
        EXPECT_NE(DIMGLOB.AnalysisTitle.find(", Tukey."), std::string::npos)
            << DIMGLOB.AnalysisTitle;
        EXPECT_EQ(TESTMULTCOMP::state().CIMethod, 0);
    }
}

TEST_F(MultCompProgram, ComparisonWithTheBestNeedsNoMethod) {
    Start(kBest, "1.4");
    // R: the same nested integrate() of dnorm(x) pnorm(x + c sqrt2 y)^2, c = 1.953961.
    EXPECT_NEAR(ComputeWith(1, -1), 0.878101, 2e-3);
    EXPECT_EQ(TESTMULTCOMP::state().CIMethod, 0);
}

TEST_F(MultCompProgram, ComparisonWithAControlOfTwiceTheSize) {
    Start(kControl, "1.3");
    // The size of groups 2 to k as a ratio (the option group's default) of 2: 40 per group.
    TypeInto(6, "2");
    // R: nested integrate() of dnorm(x) (pnorm(sqrt2 x + c sqrt3 y) - pnorm(sqrt2 x - c sqrt3
    // y))^2, df 97, y up to (1.3/2)/c/sqrt(1/20 + 1/40); c = 2.218288 by uniroot.
    EXPECT_NEAR(ComputeWith(1, 0), 0.797883, 2e-3);
    EXPECT_NEAR(TESTMULTCOMP::state().CritCache.value, 2.218288, 2e-3 * 2.218288);
    // What the critical value was computed for.
    EXPECT_FLOAT_EQ(TESTMULTCOMP::state().CritCache.ratio, 2);
    EXPECT_FLOAT_EQ(TESTMULTCOMP::state().CritCache.df, 97);
}

// The size of groups 2 to k as a multiple of group 1, solved from the probability: the root r of
// min(P, level) - probability, P the nested integrate() of dnorm(x) (pnorm(sqrt(r) x + c sqrt(r +
// 1) y) - pnorm(sqrt(r) x - c sqrt(r + 1) y))^(k - 1) against the s/sigma density of df (k - 1)
// n1 r + n1 - k over y up to min(4.1335, (w/2) / (s c)) / sqrt(1/n1 + 1/(n1 r)), c the uniroot of
// the same integral up to 4.1335 at the level (R: uniroot over r, tol 1e-7). The double integrals
// a few 1e-7 off moved these roots in their last shown digit, and one far: the window showed
// 17.968, 16.067 and 152.46 (where the probability is 0.24 short).
TEST_F(MultCompProgram, SizeRatioSolvedToTheDigitsShown) {
    const struct {
        const char *level, *probability, *w, *s, *k, *n1, *shown;
        double exact;
    } cases[] = {
        {"0.99", "0.6", "0.8", "1", "4", "50", "17.967", 17.96697701},
        {"0.82", "0.38", "1.49", "1.43", "6", "10", "16.063", 16.06279352},
        {"0.95", "0.48", "1.01", "1.06", "10", "19", "168.52", 168.5168346},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        StartFromMenu("mnuANOVACI", kControl);
        Accept();
        TypeRows({{0, c.level},
                  {1, c.probability},
                  {2, c.w},
                  {3, c.s},
                  {4, c.k},
                  {5, c.n1},
                  {6, "1.5"}});
        ASSERT_EQ(Label(6), "Sample Size k / Sample Size 1");
        EXPECT_EQ(ComputeWithText(6, 0), c.shown) << c.exact;
    }
}

// Level, width and standard deviation solved back from the probability to the digits shown, where
// the Simpson rules a few 1e-7 off showed a neighbour (0.68139, 4.6376, 0.96188). R: uniroot (tol
// 1e-9) over the open row of min(P, level) - probability, P the nested integrate() (rel.tol 1e-12
// inside, 1e-11 outside) of dnorm(x) (pnorm(sqrt(r) x + c sqrt(r + 1) y) - pnorm(sqrt(r) x - c
// sqrt(r + 1) y))^(k - 1) (with a control) or dnorm(x) pnorm(x + sqrt(2) c y)^(k - 1) (with the
// best) against the s/sigma density of df (k - 1) n2 + n1 - k over y from max(0, 1 - 10 / sqrt(2
// df)) up to min(4.1335, (w/2) / (s c)) / sqrt(1/n1 + 1/n2), c the uniroot of the same integral
// up to 4.1335 at the level.
TEST_F(MultCompProgram, RowsSolvedBackToTheDigitsShown) {
    const struct {
        int item, row;
        const char *level, *probability, *w, *s, *k, *n1, *ratio, *shown;
        double exact;
    } cases[] = {
        {kControl, 0, "0.95", "0.53", "0.8", "1.31", "2", "20", "1.7", "0.68138", 0.6813849172},
        {kControl, 2, "0.95", "0.81", "2.34", "1.15", "9", "3", "2.3", "4.6377", 4.637650505},
        {kBest, 3, "0.95", "0.6", "1.69", "0.84", "10", "16", "", "0.96187", 0.9618749265},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        StartFromMenu("mnuANOVACI", c.item);
        Accept();
        TypeRows({{0, c.level}, {1, c.probability}, {2, c.w}, {3, c.s}, {4, c.k}, {5, c.n1}});
        if (c.item == kControl) TypeInto(6, c.ratio);
        EXPECT_EQ(ComputeWithText(c.row, c.item == kBest ? -1 : 0), c.shown) << c.exact;
    }
}

// A width no interval comes near: the probability of coverage and width is the coverage itself,
// the level. The width fails only where s/sigma
// exceeds (w/2) / (s c sqrt(2/30)): for w = 0.8 at a level up to 0.9 (c below 2.6 for every kind,
// Tukey's q(0.9, 5, 145) / sqrt 2 = 2.48 the largest) at least 0.4 / (0.3 * 2.6 * 0.2582) = 1.98,
// for w = 100 at the end 4.1335 of the range; mpmath, the chi-square upper tail of df 145 at
// 145 * 1.98^2 is 1.8e-51. The row shows the level with the digits it has (0.9); the search
// stopped short of it by its margin: 0.89999 and 0.98999.
TEST_F(MultCompProgram, ProbabilityOfAnUnconstrainedWidthIsTheLevel) {
    const struct {
        int row;
        const char *level, *probability, *w, *shown;
    } cases[] = {
        {1, "0.9", "0.5", "0.8", "0.9"},
        {1, "0.9", "0.5", "100", "0.9"},
        {1, "0.99", "0.5", "100", "0.99"},
    };
    for (const int item : {kControl, kAllPairs, kBest}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(item) + " row " + std::to_string(c.row) + " w " + c.w +
                         " level " + c.level);
            StartFromMenu("mnuANOVACI", item);
            Accept();
            TypeRows({{0, c.level}, {1, c.probability}, {2, c.w}, {3, "0.3"}, {4, "5"}, {5, "30"}});
            if (item == kControl) TypeInto(6, "1");
            EXPECT_EQ(ComputeWithText(c.row, item == kBest ? -1 : 0), c.shown);
        }
    }
}

// A window as a new user opens it: the rows at their defaults (level 0.95, w 1, SD 0.3, 5 groups
// of 30, groups 2 to k as large as group 1, the method the choice window offers first:
// Bonferroni), the probability computed at once. The width does not bind, so the probability is
// the level, 0.95; every other row clicked from there gives a number that is true. A probability
// sought at the level is sought to the digits it shows: the value at which the probability
// reaches 0.949995; the level itself seeks 0.95. Each number x is checked against the reference:
// the probability at x -+ half a unit of the last digit the row shows (its fifth significant
// digit) lies on either side of the target (a size is shown where it reaches the target: at x
// the probability reaches it, a unit below it falls short), to 1e-10, the error of the reference
// (the window's probability is rounded to 32 bits, 1.2e-10; as a single it was 6e-8 off, at the
// level as a single, 0.95 - 1.2e-8, and showed 8.5036 for 8.5029 with the best). The searches
// before stopped at the search bounds: SD 0.00001 and a size ratio of 9999 shown as values, the
// sizes, the width said to be beyond 99999, the number of groups said not to matter. The level said
// "Can't Be Calculated.": it was searched from 0.95005 up only, where the probability exceeds 0.95
// at every level (the width binds at none up to 0.99999), and 0.95 itself gives 0.95.
TEST_F(MultCompProgram, EveryRowAtTheDefaultsGivesATrueNumber) {
    constexpr double kTarget = 0.95 - 5e-6, kResolution = 1e-10;
    struct Row {
        int row;
        double sign;  // +1: the probability rises with the row, -1: it falls
    };
    for (const int item : {kControl, kAllPairs, kBest}) {
        const bool bonferroni = item != kBest;
        // Rows as typed in the window: level, w, SD, k, n1, ratio.
        struct Rows {
            double level = 0.95, w = 1, s = 0.3;
            int k = 5;
            double n1 = 30, ratio = 1;
        };
        const auto probability = [&](const Rows& r) {
            return CoverageAndWidthAtLevel(item, bonferroni, r.level, r.w, r.s, r.k, r.n1, r.ratio);
        };
        std::vector<Row> rows = {{0, 1}, {2, 1}, {3, -1}, {4, -1}, {5, 1}};
        if (item == kControl) rows.push_back({6, 1});
        for (const Row& r : rows) {
            SCOPED_TRACE("item " + std::to_string(item) + " row " + std::to_string(r.row));
            boxes.Clear();
            platform::ModalScript script;
            for (int i = 0; i < 3; ++i) script.ThenClick("cmdOK");  // the method as offered
            StartFromMenu("mnuANOVACI", item);
            Accept();
            // The defaults again (a new window takes the rows the last one left), the
            // probability computed as at the opening.
            TypeRows({{0, "0.95"}, {2, "1"}, {3, "0.3"}, {4, "5"}, {5, "30"}});
            if (item == kControl) TypeInto(6, "1");
            ASSERT_EQ(ComputeText(1), "0.95");
            if (bonferroni) {
                ASSERT_NE(DIMGLOB.AnalysisTitle.find(", Bonferroni."), std::string::npos);
            }
            const std::string shown = ComputeText(r.row);
            ASSERT_TRUE(Prompts().empty()) << Prompts().front();
            ASSERT_NE(shown, "-");
            const double x = platform::Val(shown);
            if (r.row == 4) {
                // The largest number of groups that reaches the target (at most 10).
                EXPECT_GE(probability(Rows{.k = static_cast<int>(x)}), kTarget - kResolution);
                if (x < 10) {
                    EXPECT_LT(probability(Rows{.k = static_cast<int>(x) + 1}),
                              kTarget + kResolution);
                }
                continue;
            }
            // The digits the row shows, trailing zeros included (0.95 is 0.95000).
            const std::string mask = DIMGNRL::ValueFormat(x);
            const size_t point = mask.find('.');
            const double half =
                0.5 * std::pow(10.0, point == std::string::npos
                                         ? 0
                                         : -static_cast<double>(mask.size() - point - 1));
            // The level row seeks the probability typed, 0.95; the others 0.95 to its digits.
            const double target = r.row == 0 ? 0.95 : kTarget;
            const auto at = [&](double v) {
                Rows rows;
                (r.row == 0   ? rows.level
                 : r.row == 2 ? rows.w
                 : r.row == 3 ? rows.s
                 : r.row == 5 ? rows.n1
                              : rows.ratio) = v;
                return probability(rows);
            };
            if (r.row == 5 || r.row == 6) {
                // A size is shown where the probability reaches the target: the next lower digits
                // fall short of it.
                EXPECT_GE(at(x) - target, -kResolution) << shown;
                EXPECT_LE(at(x - 2 * half) - target, kResolution) << shown;
                continue;
            }
            EXPECT_LE(r.sign * (at(x - half) - target), kResolution) << shown;
            EXPECT_GE(r.sign * (at(x + half) - target), -kResolution) << shown;
        }
    }
}

// The exact methods at the defaults (Dunnett, Tukey, constrained MCB): the size of group 1 or of
// every group and the size ratio, solved at a first click and at a second one. The probability
// sought, the level to its digits (0.949995), is so flat there (2.4e-5 a unit of the size with
// the best) that a size shows its last digit right only where the probability is right to some
// 1e-9. R: the nested integrate() (rel.tol 1e-13) of the kernel of the kind against the s/sigma
// density up to min(4.1335, (w/2)/(s c)) / sqrt(1/n1 + 1/n2), c the uniroot (tol 1e-14) of the
// same integral up to 4.1335 at the level, the size the uniroot (tol 1e-10) of min(P, level) -
// (level - 0.000005): 10.1559287, 0.2056062, 11.9198850 and 8.5028728 (the probability at 8.5036
// is already 0.9499950173); Tukey at level 0.8, w 1.3, SD 0.2, 5 groups: 3.7099251, shown where
// the probability reaches its target, 3.71 (at 3.7099 it falls short). The window
// showed 10.157, 0.20564, 11.921, 8.5036 and 3.7093: the probability and the critical value in
// single precision, at the level as a single (0.95 - 1.2e-8).
TEST_F(MultCompProgram, TheExactMethodsShowTheSizesWhereTheProbabilityIsFlat) {
    const struct {
        int item, row;
        std::vector<std::pair<int, std::string>> rows;
        const char* shown;
    } cases[] = {
        {kControl, 5, {}, "10.156"},
        {kControl, 6, {}, "0.20561"},
        {kAllPairs, 5, {}, "11.92"},
        {kBest, 5, {}, "8.5029"},
        {kAllPairs, 5, {{0, "0.8"}, {2, "1.3"}, {3, "0.2"}}, "3.71"},
        {kAllPairs, 5, {{0, "0.8"}, {2, "1.3"}, {3, "0.2"}, {5, "5"}}, "3.71"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        const int method = c.item == kBest ? -1 : 0;
        StartFromMenu("mnuANOVACI", c.item);
        Accept();
        TypeRows({{0, "0.95"}, {2, "1"}, {3, "0.3"}, {4, "5"}, {5, "30"}});
        if (c.item == kControl) TypeInto(6, "1");
        TypeRows(c.rows);
        // The probability at the rows typed: the level, where the width does not bind.
        ASSERT_EQ(ComputeWithText(1, method), Shown(0));
        EXPECT_EQ(ComputeWithText(c.row, method), c.shown);
        EXPECT_EQ(ComputeWithText(c.row, method), c.shown);
    }
}

// A solved size with a fraction is stated as the whole size that reaches the probability (the next
// whole number; with a control, of group 1 and of each other group), with the probability at the
// whole sizes, as every other statement names them: for each kind, its size and, with a control,
// its size ratio. It named the fractions ("a total sample size of 41.156 (8.2311 in group 1 and
// 8.2311 in each other group)"): the probability sought at the level is sought to its digits, as
// the level less half a unit, and moves the residual as a target only past those digits. R, the
// probability at the whole sizes as in the test above (min(P, level), P the nested integrate() of
// the kind at the Bonferroni quantile -qt(alpha / 2 / m, df) or the uniroot critical value), the
// solved size from the uniroot of min(P, level) - probability (0.949995 for 0.95):
//   control, Bonferroni, defaults: size 8.2311443 -> 9, 9: 0.95 (capped); ratio 0.1625548 -> 30, 5:
//     0.95 (capped)
//   control, Dunnett, defaults, ratio 0.2056062 -> 30, 7: 0.9499999452
//   control, Dunnett, 0.95, 0.8, w 1, SD 0.5, k 4, ratio 1.5: size 11.3094162 -> 12, 17:
//     0.8416039244
//   control, Bonferroni, 0.9, 0.7, w 0.9, SD 0.5, k 4, n1 25: ratio 0.3751151 -> 25, 10:
//     0.7674680484
//   all pairs, Bonferroni, defaults: 9.7264451 -> 10: 0.95 (capped); Tukey, 0.95, 0.8, w 1.7, SD 1,
//     k 3: 19.2112041 -> 20: 0.8525361473; Bonferroni, 0.9, 0.75, w 1.2, SD 0.8, k 4: 23.9707147 ->
//     24: 0.7523631987
//   best, defaults: 8.5028728 -> 9: 0.9499995925; 0.95, 0.85, w 1.3, SD 1, k 4: 24.5385634 -> 25:
//     0.8739615651
TEST_F(MultCompProgram, TheStatementNamesTheWholeSizesAndTheProbabilityThere) {
    const struct {
        int item, method, row;
        std::vector<std::pair<int, std::string>> rows;
        const char* sizes;
        const char* probability;
    } cases[] = {
        {kControl,
         1,
         5,
         {},
         "total sample size of 45 (9 in group 1 and 9 in each other group)",
         "0.95"},
        {kControl,
         1,
         6,
         {},
         "total sample size of 50 (30 in group 1 and 5 in each other group)",
         "0.95"},
        {kControl,
         0,
         6,
         {},
         "total sample size of 58 (30 in group 1 and 7 in each other group)",
         "0.95"},
        {kControl,
         0,
         5,
         {{1, "0.8"}, {3, "0.5"}, {4, "4"}, {6, "1.5"}},
         "total sample size of 63 (12 in group 1 and 17 in each other group)",
         "0.8416"},
        {kControl,
         1,
         6,
         {{0, "0.9"}, {1, "0.7"}, {2, "0.9"}, {3, "0.5"}, {4, "4"}, {5, "25"}},
         "total sample size of 55 (25 in group 1 and 10 in each other group)",
         "0.76747"},
        {kAllPairs, 1, 5, {}, "sample size per group of 10", "0.95"},
        {kAllPairs,
         0,
         5,
         {{1, "0.8"}, {2, "1.7"}, {3, "1"}, {4, "3"}},
         "sample size per group of 20",
         "0.85254"},
        {kAllPairs,
         1,
         5,
         {{0, "0.9"}, {1, "0.75"}, {2, "1.2"}, {3, "0.8"}, {4, "4"}},
         "sample size per group of 24",
         "0.75236"},
        {kBest, -1, 5, {}, "sample size per group of 9", "0.95"},
        {kBest,
         -1,
         5,
         {{1, "0.85"}, {2, "1.3"}, {3, "1"}, {4, "4"}},
         "sample size per group of 25",
         "0.87396"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sizes);
        StartFromMenu("mnuANOVACI", c.item);
        Accept();
        // The defaults, then the case's rows.
        TypeRows({{0, "0.95"}, {1, "0.95"}, {2, "1"}, {3, "0.3"}, {4, "5"}, {5, "30"}});
        if (c.item == kControl) TypeInto(6, "1");
        TypeRows(c.rows);
        const std::string solved = ComputeWithText(c.row, c.method);
        ASSERT_NE(solved, "-");
        DIMGLOB.SummaryShown = false;
        DIMGLOB.SummaryText.clear();
        main().mnuGetInfo[3].UserClick();
        const std::string statement = DIMGNRL::ReplaceText(DIMGLOB.SummaryText, "\r\n", " ");
        EXPECT_EQ(statement.rfind(std::string(" With a ") + c.sizes +
                                      ", the Prob (coverage and width < w) is " + c.probability +
                                      ". The procedure used is ",
                                  0),
                  0u)
            << solved << ": " << statement;
        // The window still shows the size solved.
        EXPECT_EQ(Shown(c.row), solved);
    }
}

// The probability of coverage and width never exceeds the level (it is capped there): sought
// above it, no width, SD, number of groups, size or ratio has a value, and the window says no
// more than that. It said the row would have to pass its limit (99999, 9999), or that the
// probability does not depend on the number of groups.
TEST_F(MultCompProgram, AProbabilityAboveTheLevelHasNoValue) {
    for (const int item : {kControl, kAllPairs, kBest}) {
        for (const int row : {2, 3, 4, 5, 6}) {
            if (row == 6 && item != kControl) continue;
            SCOPED_TRACE("item " + std::to_string(item) + " row " + std::to_string(row));
            boxes.Clear();
            Start(item, "1", item == kControl ? "1" : "");
            TypeRows({{1, "0.96"}, {3, "0.3"}, {4, "5"}, {5, "30"}});
            EXPECT_EQ(ComputeWithText(row, item == kBest ? -1 : 0), "-");
            EXPECT_EQ(Prompts(), std::vector<std::string>{"Can't Be Calculated."});
        }
    }
}

TEST_F(MultCompProgram, WidthSolvedBackFromItsProbability) {
    Start(kAllPairs, "1");
    TypeInto(1, "0.852536");
    EXPECT_NEAR(ComputeWith(2, 0), 1.7, 5e-3);
    // Level open: searched from the probability up.
    TypeInto(2, "1.7");
    EXPECT_NEAR(ComputeWith(0, 0), 0.95, 2e-3);
}

// The level at which the probability of coverage and width reaches the probability sought, solved
// back from the size a window solved at that level. As the level rises from the probability, the
// probability rises with the coverage and may fall again where the larger critical value makes the
// width bind: the probability is reached on either side of that peak. The level the row held
// tells which: the one on its side of the peak, the level the size was designed at. From the
// defaults (level 0.95, probability 0.95, w 1, SD 0.3, 5 groups), each method, the size solved
// and typed as shown. Reference: the root over the level of min(P, level) - 0.95, P written from
// the definitions (support/MultCompReference.h, Boost quadrature, as
// CoverageAndWidthAtLevel), the exact critical value the root of the same integral at the level:
//   best 8.5029: 0.9500050052 (and beyond the peak 0.98804); Dunnett 10.156: 0.9500050034 (beyond:
//   0.99056); Bonferroni with a control 8.2312 (root 8.2311443, shown where the probability
//   reaches 0.949995): the probability 0.9499994753 at 0.95003, 0.9500017532 at 0.95005, so
//   0.95003; Sidak with a control 8.2394:
//   0.9500262097 (beyond: 0.95541); Tukey 11.92: 0.9500050024 (beyond: 0.99195);
//   best at level 0.99 (size 8.79927 shown 8.7993): 0.9900001788 beyond the peak, 0.9500011600
//   before it;
//   all pairs, Sidak 9.7205: the probability falls as the level rises from 0.95, where it is
//   0.9499956531 (shows 0.95): the level 0.95; all pairs, Bonferroni 9.7265 (root 9.7264451,
//   shown where the probability reaches 0.949995): it falls from 0.9499962557 at 0.95 (shows
//   0.95): the level 0.95.
// The window solved the level beyond the peak (0.98804, 0.99056, 0.95541, 0.99195), or searched
// only from 0.95005 up: 0.95005 with Bonferroni by chance, and the two of all pairs "Can't Be
// Calculated.". All pairs with Bonferroni showed the nearer 9.7264, whose probability falls from
// 0.9499939693 at 0.95 and is at most 0.9499947 (at the level 0.9499947, below which the level
// caps it): no level gave 0.95, nor a probability that shows it ("Can't Be Calculated.").
TEST_F(MultCompProgram, TheLevelSolvedFromItsSizeIsTheLevelDesignedAt) {
    const struct {
        int item, method;
        const char *level, *size, *shown;
    } cases[] = {
        {kBest, -1, "0.95", "8.5029", "0.95001"},   {kControl, 0, "0.95", "10.156", "0.95001"},
        {kControl, 1, "0.95", "8.2312", "0.95003"}, {kControl, 2, "0.95", "8.2394", "0.95003"},
        {kAllPairs, 0, "0.95", "11.92", "0.95001"}, {kAllPairs, 2, "0.95", "9.7205", "0.95"},
        {kAllPairs, 1, "0.95", "9.7265", "0.95"},   {kBest, -1, "0.99", "8.7993", "0.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " method " + std::to_string(c.method) + " level " +
                     c.level);
        boxes.Clear();
        StartFromMenu("mnuANOVACI", c.item);
        Accept();
        TypeRows({{0, c.level}, {1, "0.95"}, {2, "1"}, {3, "0.3"}, {4, "5"}, {5, "30"}});
        if (c.item == kControl) TypeInto(6, "1");
        ASSERT_EQ(ComputeWithText(5, c.method), c.size);
        TypeInto(5, c.size);
        EXPECT_EQ(ComputeWithText(0, c.method), c.shown);
        if (std::string(c.shown) == "-") {
            EXPECT_EQ(Prompts(), std::vector<std::string>{"Can't Be Calculated."});
        } else {
            EXPECT_TRUE(Prompts().empty()) << Prompts().front();
        }
    }
}

// The same with the best at 8.5029, from every level a row may hold: below the probability
// sought, between the two roots on either side of the peak (at some 0.977), beyond the far root
// (up to the largest level, which the catalogue keeps as a single just below the 0.99999 typed),
// and none at all. Reference (as above): the roots 0.9500050052 and 0.9880433732; the probability
// at 0.96, 0.985 and 0.995 is 0.9599497, 0.9671750 and 0.7562386.
TEST_F(MultCompProgram, TheLevelIsTheRootOnTheSideOfThePeakTheRowHolds) {
    const struct {
        const char *held, *shown;
    } cases[] = {
        {"0.9", "0.95001"},   {"0.96", "0.95001"},    {"0.985", "0.98804"},
        {"0.995", "0.98804"}, {"0.99999", "0.98804"}, {"-", "0.95001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        boxes.Clear();
        StartFromMenu("mnuANOVACI", kBest);
        Accept();
        TypeRows({{0, c.held}, {1, "0.95"}, {2, "1"}, {3, "0.3"}, {4, "5"}, {5, "8.5029"}});
        EXPECT_EQ(ComputeWithText(0, -1), c.shown);
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    }
}

TEST_F(MultCompProgram, BonferroniAndSidakAreChosenInTheWindow) {
    Start(kAllPairs, "1.7");
    const double tukey = ComputeWith(1, 0);
    const double bonferroni = ComputeWith(1, 1);
    EXPECT_NE(DIMGLOB.AnalysisTitle.find("Bonferroni."), std::string::npos);
    EXPECT_NEAR(TESTMULTCOMP::state().CritCache.value, 2.466687,
                2e-3 * 2.466687);  // R: -qt(0.05/6, 57)
    const double sidak = ComputeWith(1, 2);
    EXPECT_NEAR(TESTMULTCOMP::state().CritCache.value, 2.459926,
                2e-3 * 2.459926);  // R: Sidak above
    // Wider intervals are less often narrower than w.
    EXPECT_LT(bonferroni, sidak);
    EXPECT_LT(sidak, tukey);
}

// The method is asked before every calculation; the title names the one chosen last, once, in
// the heading of the window and in the summary statement.
TEST_F(MultCompProgram, TitleNamesTheChosenMethodOnce) {
    const std::string head =
        "Multiple Comparisons, ANOVA, Confidence Intervals, Comparison With a Control, two sided "
        "CI";
    Start(kControl, "1.3");
    for (int k = 0; k < 3; ++k) ComputeWith(1, 1);
    EXPECT_EQ(DIMGLOB.AnalysisTitle, head + ", Bonferroni.");
    EXPECT_EQ(window().lblHead1.Caption(), DIMGLOB.AnalysisTitle);
    std::string statement;
    DIMPRINTCOPY::ComposeSummary(statement);
    EXPECT_NE(statement.find("two sided CI, Bonferroni) at the confidence level 0.95."),
              std::string::npos)
        << statement;
    ComputeWith(1, 2);
    EXPECT_EQ(DIMGLOB.AnalysisTitle, head + ", Sidak.");
}

TEST_F(MultCompProgram, CriticalValueComputedOnceAndNotKeptAfterCancel) {
    Start(kAllPairs, "1.7");
    ComputeWith(1, 0);
    const int first = TESTMULTCOMP::state().CriticalValueComputations;
    EXPECT_GE(first, 1);
    ComputeWith(1, 0);
    EXPECT_EQ(TESTMULTCOMP::state().CriticalValueComputations, first);
    // Another method is another key.
    ComputeWith(1, 1);
    EXPECT_EQ(TESTMULTCOMP::state().CriticalValueComputations, first + 1);
    // Only the tails changed: computed again.
    DIMGLOB.NoOfTails = 1;
    ComputeWith(1, 1);
    EXPECT_EQ(TESTMULTCOMP::state().CriticalValueComputations, first + 2);
}

TEST_F(MultCompProgram, CancelInTheChoiceEndsSilently) {
    Start(kAllPairs, "1.7");
    ComputeWith(1, -2);
    EXPECT_EQ(window().txtParValue[1].Text(), "-");
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(TESTMULTCOMP::state().CriticalValueComputations, 0);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    // The next calculation asks again and computes.
    EXPECT_NEAR(ComputeWith(1, 0), 0.852536, 2e-3);
}

// ---------------------------------------------------------------------------------------------
// Options and rows of the kinds

class MultCompRows : public MultCompProgram {
  protected:
    static void StartMonteCarlo(const char* menu, int item) {
        main().mnuFile[3].UserClick();
        main().Menu(menu, item).UserClick();
    }
};

TEST_F(MultCompRows, MultivariateLinearCombinationsByStructure) {
    StartMonteCarlo("mnuMultNormTest", 3);
    panel().optIntPar(1)[2].UserClick();  // "General Matrix"
    Accept();
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 34, 351, 163, 369}));
    main().mnuFile[3].UserClick();
    main().Menu("mnuMultNormTest", 3).UserClick();
    panel().optIntPar(1)[0].UserClick();  // "Comp.Symmetry"
    Accept();
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 220, 351, 163, 369}));
}

TEST_F(MultCompRows, EachMeanRowsAndAveragePowerWithInterimAnalyses) {
    StartMonteCarlo("mnuANOVAMultTest", 2);
    Accept();
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 238, 326}));

    StartMonteCarlo("mnuANOVAMultTest", 2);
    panel().optInterim[1].UserClick();
    panel().optIntPar(0)[2].UserClick();  // "Average Power"
    Accept();
    EXPECT_EQ(Prompts().back(), "Average Power Is Calculated Only When No Interim Analyses.");
}

TEST_F(MultCompRows, FirstLevelAboveOneHalfIsTakenAsItsComplement) {
    const struct { double typed, kept; } cases[] = {{0.95, 0.05}, {0.5, 0.5}, {0.3, 0.3}};
    for (const auto& c : cases) {
        StartMonteCarlo("mnuANOVAMultTest", 1);
        DIMGLOB.StageAlpha[1] = c.typed;
        Accept();
        EXPECT_NEAR(DIMGLOB.StageAlpha[1], c.kept, 1e-12) << c.typed;
    }
}

}  // namespace
