// Simulated multiple comparisons as a user runs them: File, New Monte Carlo Simulation, the
// analysis from the menu, the options accepted, the simulation panel filled and its OK; the means
// grid, the family grid, the method choices and the weights answered as they open; the estimates
// read from the Monte Carlo window and the rejection rates from the docked results table.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "ui/frmGridTable.h"
#include "ui/frmGridTable0.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

// Items of the "&ANOVA" and "&Multivariate Normal Distribution" test menus.
constexpr int kWithControl = 0, kAllPairsItem = 1, kEachMean = 2, kCombinations = 3;

class MultCompMonteCarlo : public ProgramTest {
  protected:
    void ResetModules() override {
        ResetMultCompModules();
        POWERINT::SimCount = 0;
    }
    static frmShowSmp& options() { return panel(); }
    static frmShowIntPar& sim() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& monte() { return *frmMonte::Current(); }
    static frmShiftModel& choice() { return platform::Instance<frmShiftModel>(); }
    static frmGridTable0& results() { return platform::Instance<frmGridTable0>(); }
    // The analysis of the menu item in a new Monte Carlo window: interim analyses, then option
    // buttons (frame, button) and check boxes clicked, the options accepted.
    static void Start(const char* menu, int item, int interim = 0,
                      std::vector<std::pair<int, int>> buttons = {}, std::vector<int> boxes = {}) {
        main().mnuFile[3].UserClick();
        main().Menu(menu, item).UserClick();
        options().optInterim[interim].UserClick();
        for (const auto& [frame, button] : buttons) options().optIntPar(frame)[button].UserClick();
        // The boxes listed end ticked, every other shown box clear (a box keeps its state
        // from one analysis to the next).
        for (int b = 0; b < 5; ++b) {
            platform::CheckBox& box = options().chkCheck[b];
            if (!box.Visible()) continue;
            const bool want = std::find(boxes.begin(), boxes.end(), b) != boxes.end();
            if ((box.Value() == platform::vbChecked) != want) box.UserClick();
        }
        options().cmdOK.UserClick();
        ASSERT_TRUE(sim().Loaded());
    }
    static void Analysis(int j, const std::string& size1, const std::string& level) {
        TypeBox(sim().txtSize1[j], size1);
        TypeBox(sim().txtRejectH0[j], level);
    }
    // The answers to the windows a run opens, in order: a grid's cells (Next or Calculate), or a
    // method code chosen in the "Adjustment Method" window.
    struct Answer {
        std::vector<std::string> cells;
        int method = -1;
    };
    static Answer Grid(std::vector<std::string> cells) { return {std::move(cells), -1}; }
    static Answer Method(int code) { return {{}, code}; }

    // Runs `count` seeded replicates; returns the windows shown.
    std::vector<std::string> Run(const std::string& count, std::vector<Answer> answers,
                                 const std::string& seed = "28") {
        TypeBox(sim().txtMaxNoOfSim, count);
        TypeBox(sim().txtSeed, seed);
        platform::ModalScript script;
        for (const Answer& a : answers) {
            if (a.method >= 0) {
                const int code = a.method;
                script.Then([this, code](platform::Form&) {
                    titles.push_back(choice().lblH1.Caption());
                    int offer = -1;
                    for (int i = 6; i >= 0; --i)
                        if (choice().OptDistribution.Exists(i) &&
                            choice().OptDistribution[i].Value())
                            offer = i;
                    offered.push_back(offer);
                    choice().OptDistribution[code].UserClick();
                    choice().cmdOK.UserClick();
                });
            } else {
                const std::vector<std::string> cells = a.cells;
                script.Then([cells](platform::Form&) {
                    for (const std::string& v : cells) TypeCell(v);
                    grid().cmdOK.UserClick();
                });
            }
        }
        sim().cmdOK.UserClick();
        return script.Shown();
    }
    // The results table as the panel shows it (GridCells of the stored table).
    static std::string Cell(int r, int c) {
        const auto& t = DIMGLOB.DataText;
        return r <= t.Rows() && c <= t.Cols() ? t(r, c) : "?";
    }
    std::vector<std::string> titles;
    std::vector<int> offered;  // the option each method choice opened with
};

// ---------------------------------------------------------------------------------------------
// Family-wise error under equal means

TEST_F(MultCompMonteCarlo, AllPairsTukeyAndBonferroniFamilyWiseError) {
    // k 4, 20 a group, equal means, two-sided 0.05. Tukey's single-step test holds the level
    // exactly (R: ptukey(qtukey(0.95, 4, 76), 4, 76) = 0.95); Bonferroni's is below it: R,
    // 1 - ptukey(sqrt(2) * qt(1 - 0.05 / 12, 76), 4, 76) = 0.04071.
    const struct {
        int method;
        double fwe;
        const char* name;
    } cases[] = {{3, 0.050, "Tukey"}, {1, 0.0407, "Bonferroni"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start("mnuANOVAMultTest", kAllPairsItem);
        TypeBox(SimBox("Standard Deviation"), "1");
        TypeBox(SimBox("No of A-factor Levels"), "4");
        Analysis(0, "20", "0.05");
        const auto shown = Run("20000", {Grid({"0", "0", "0", "0"}), Method(c.method)});
        EXPECT_EQ(shown, (std::vector<std::string>{"frmGridTable", "frmShiftModel"}));
        EXPECT_EQ(POWERINT::SimCount, 20000);
        EXPECT_EQ(monte().lblSignLevel.Caption(), "True Family-wise Error");
        EXPECT_NEAR(ShownEstimate(monte().lblSignEstimate[0]), c.fwe, 0.004);
        EXPECT_TRUE(Prompts().empty());
        // One row "Final Analysis", the method, six pairwise tests.
        EXPECT_EQ(DIMGLOB.GridInt2[DIMGLOB.NoOfDataTables], 7);
        EXPECT_EQ(DIMGLOB.GridStr1[DIMGLOB.NoOfDataTables], "Final Analysis");
        EXPECT_EQ(Cell(1, 1), c.name);
    }
}

TEST_F(MultCompMonteCarlo, ComparisonsWithAControlByDunnett) {
    // k 4, 20 in the control group and, as the ratio 1 or 2 (the size form's default), 20 or
    // 40 in the others: Dunnett's two-sided test holds the level at either ratio, its critical
    // value integrated with the ratio (R: uniroot of the defining integral, the value whose
    // exact family-wise error is 0.05).
    for (const char* ratio : {"1", "2"}) {
        SCOPED_TRACE(ratio);
        Start("mnuANOVAMultTest", kWithControl);
        TypeBox(SimBox("Standard Deviation"), "1");
        TypeBox(SimBox("No of A-factor Levels"), "4");
        Analysis(0, "20", "0.05");
        TypeBox(sim().txtSize2[0], ratio);
        Run("20000", {Grid({"0", "0", "0", "0"}), Method(3)});
        // The ratio the critical value was integrated with: the run's one family of Dunnett's
        // method was prepared at the critical value its step was computed for.
        const TESTMULTCOMP::State& st = TESTMULTCOMP::state();
        ASSERT_EQ(st.memo.size(), 1u);
        EXPECT_FLOAT_EQ(st.memo[0].step.ratio, platform::Val(ratio));
        EXPECT_EQ(st.memo[0].step.method, TESTMULTCOMP::kSimultaneous);
        EXPECT_EQ(st.CritVal[1][1][1], st.memo[0].value);
        EXPECT_NEAR(ShownEstimate(monte().lblSignEstimate[0]), 0.050, 0.004);
        EXPECT_TRUE(Prompts().empty());
    }
}

TEST_F(MultCompMonteCarlo, MultivariateEachMeanCompoundSymmetry) {
    // p 3, sigma 1, rho 0.5, equal means 0, Bonferroni two-sided 0.05 on normal quantiles:
    // R: 1 - mvtnorm-free integral of P(all |Z_i| < qnorm(1 - 0.05/6)) for equicorrelated
    // normals, integrate(function(u) dnorm(u) * (pnorm((c - sqrt(.5) u) / sqrt(.5)) -
    // pnorm((-c - sqrt(.5) u) / sqrt(.5)))^3, -Inf, Inf) = 0.955486, so 0.04451.
    Start("mnuMultNormTest", kEachMean);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("Correlation Coefficient"), "0.5");
    TypeBox(SimBox("Dimension of Normal Distribution"), "3");
    Analysis(0, "20", "0.05");
    Run("20000", {Grid({"0", "0", "0"}), Method(1)});
    EXPECT_NEAR(ShownEstimate(monte().lblSignEstimate[0]), 0.0445, 0.004);
    EXPECT_TRUE(Prompts().empty());
}

// ---------------------------------------------------------------------------------------------
// Power definitions

TEST_F(MultCompMonteCarlo, EachMeanDisjunctiveConjunctiveAndAveragePower) {
    // k 3, 20 a group, sigma 1, means 0.3, 0.5, 0.7, Bonferroni two-sided 0.05: each mean's t
    // test on 57 df at 0.05 / 6. R: t <- qt(1 - 0.05/6, 57); 1 - pt(t, 57, m sqrt(20)) +
    // pt(-t, 57, m sqrt(20)) = 0.1389, 0.4153, 0.7446 (their mean 0.4329). Disjunctive and
    // conjunctive from an independent simulation in R, set.seed(1), 2e5 replicates of the
    // three means rnorm(m, 1/sqrt(20)) sharing one s2 = rchisq(57)/57, rejected where
    // |mean| / sqrt(s2/20) > t: 0.8623 and 0.0482 (average 0.4327).
    const struct {
        int definition;
        double power, tolerance;
    } cases[] = {{0, 0.863, 0.008}, {1, 0.048, 0.005}, {2, 0.433, 0.009}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.definition);
        Start("mnuANOVAMultTest", kEachMean, 0, {{0, c.definition}});
        TypeBox(SimBox("Standard Deviation"), "1");
        TypeBox(SimBox("No of A-factor Levels"), "3");
        Analysis(0, "20", "0.05");
        Run("20000", {Grid({"0.3", "0.5", "0.7"}), Method(1)});
        EXPECT_NEAR(ShownEstimate(monte().lblPowerEstimate[0]), c.power, c.tolerance);
        EXPECT_TRUE(Prompts().empty());
    }
}

TEST_F(MultCompMonteCarlo, AveragePowerKeepsItsFractions) {
    // Each mean, k 3, means 10, 1e-6, 1e-6: three false nulls, of which only the first is
    // rejected in the 10 seeded power trials. Each trial hands back -100/3; the unrounded counter
    // gives 1/3 (rounded per trial it would give 0.33).
    Start("mnuANOVAMultTest", kEachMean, 0, {{0, 2}});
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    Analysis(0, "20", "0.05");
    Run("10", {Grid({"10", "0.000001", "0.000001"}), Method(1)}, "3");
    EXPECT_EQ(TESTMULTCOMP::state().NumFalseNulls, 3);
    EXPECT_NEAR(ShownEstimate(monte().lblPowerEstimate[0]), 1.0 / 3, 1e-4);
    EXPECT_EQ(monte().lblPower.Caption(), "Average Power");
}

// ---------------------------------------------------------------------------------------------
// The grids

TEST_F(MultCompMonteCarlo, PairwiseContrastsInTheirOrderAndTheirLimit) {
    Start("mnuANOVAMultTest", kAllPairsItem);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "5");
    Analysis(0, "10", "0.05");
    Run("10", {Grid({"1", "2", "3", "4", "5"}), Method(1)});
    const auto& m = DIMGLOB.DataMat1;
    ASSERT_EQ(m.Rows(), 11);
    const int pairs[10][2] = {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 3},
                              {2, 4}, {2, 5}, {3, 4}, {3, 5}, {4, 5}};
    for (int t = 1; t <= 10; ++t)
        for (int j = 1; j <= 5; ++j) {
            const float c = j == pairs[t - 1][0] ? 1.0f : j == pairs[t - 1][1] ? -1.0f : 0.0f;
            EXPECT_EQ(m(t + 1, j), c) << t << "," << j;
        }
    // The spread (divisor k) of 1 .. 5 is sqrt(2).
    EXPECT_NEAR(platform::Val(SimBox("H1: Standard Deviation of Means").Text()), std::sqrt(2.0),
                1e-5);

    // Six groups have 15 pairs: refused, and the analysis's tables stay as they were.
    Start("mnuANOVAMultTest", kAllPairsItem);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "6");
    Analysis(0, "10", "0.05");
    const numerics::MatrixSng before = DIMGLOB.DataMat1;
    const auto shown = Run("10", {Grid({"1", "2", "3", "4", "5", "6"})});
    EXPECT_EQ(shown, std::vector<std::string>{"frmGridTable"});
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Number of Pair-wise Comparisons Exceeds 10.");
    EXPECT_EQ(DIMGLOB.DataMat1, before);
}

TEST_F(MultCompMonteCarlo, ControlContrastsAndTheSpreadOfTheMeans) {
    Start("mnuANOVAMultTest", kWithControl);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "4");
    Analysis(0, "10", "0.05");
    TypeBox(sim().txtSize2[0], "10");
    Run("10", {Grid({"1", "2", "3", "4"}), Method(1)});
    const auto& m = DIMGLOB.DataMat1;
    ASSERT_EQ(m.Rows(), 4);
    for (int t = 1; t <= 3; ++t)
        for (int j = 1; j <= 4; ++j)
            EXPECT_EQ(m(t + 1, j), j == 1 ? -1.0f : j == t + 1 ? 1.0f : 0.0f) << t << "," << j;
    // sqrt(((1 + 4 + 9 + 16) - 10^2 / 4) / 4) = sqrt(1.25).
    EXPECT_NEAR(platform::Val(SimBox("H1: Standard Deviation of Means").Text()), 1.118034, 1e-5);
}

TEST_F(MultCompMonteCarlo, FamiliesPerAnalysisAndTheirMethodChoices) {
    // Each mean, k 4, one interim analysis, serial gatekeeping: families (1, 1, 2, 2) at the
    // interim and (1, 2, 3, 3) at the final analysis.
    Start("mnuANOVAMultTest", kEachMean, 1, {}, {0});
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "4");
    Analysis(0, "10", "0.01");
    Analysis(1, "20", "0.04");
    const auto shown =
        Run("10", {Grid({"0", "0", "1", "1"}), Grid({"1", "1", "2", "2", "1", "2", "3", "3"}),
                   Method(1), Method(5), Method(1), Method(2), Method(6)});
    EXPECT_EQ(shown.size(), 7u);
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "Interim No 1. Family No 1", "Interim No 1. Family No 2",
                          "Final Analysis. Family No 1", "Final Analysis. Family No 2",
                          "Final Analysis. Family No 3"}));
    EXPECT_EQ(TESTMULTCOMP::state().MaxFamilies, 3);
    EXPECT_EQ(TESTMULTCOMP::state().FamilyTest[1][2], (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(TESTMULTCOMP::state().FamilyTest[2][3], (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(TESTMULTCOMP::state().MethodCode[2][3], 6);
    // Rows "Interim 1/Family 1", ..., "Final      /Family 3" and "Over-All".
    EXPECT_EQ(DIMGLOB.GridStr1[DIMGLOB.NoOfDataTables],
              "Interim 1/Family 1,Interim 1/Family 2,Final      /Family 1,"
              "Final      /Family 2,Final      /Family 3,Over-All");
    EXPECT_TRUE(Prompts().empty());

    // One interim analysis again with its families: the shape of before, so the methods chosen
    // then are offered first.
    Start("mnuANOVAMultTest", kEachMean, 1, {}, {0});
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "4");
    Analysis(0, "10", "0.01");
    Analysis(1, "20", "0.04");
    offered.clear();
    Run("10", {Grid({"0", "0", "1", "1"}), Grid({"1", "1", "2", "2", "1", "2", "3", "3"}),
               Method(1), Method(5), Method(1), Method(2), Method(6)});
    EXPECT_EQ(offered, (std::vector<int>{1, 5, 1, 2, 6}));

    // Both gatekeeping boxes cannot be ticked on the panel: the boxes of this test exclude each
    // other, so the second tick clears the first.
    Start("mnuANOVAMultTest", kEachMean, 0, {}, {0, 1});
    EXPECT_EQ(TESTMULTCOMP::state().SerialGate, 0);
    EXPECT_EQ(TESTMULTCOMP::state().ParallelGate, 1);
    EXPECT_EQ(TESTMULTCOMP::state().GateCount, 1);
    // Both states stored (an analysis read from a file): GateCount 2, no family grid and one
    // family per analysis.
    DIMGLOB.CheckValue[31] = DIMGLOB.CheckValue[34] = 1;
    main().mnuFile[3].UserClick();
    main().Menu("mnuANOVAMultTest", kEachMean).UserClick();
    options().cmdOK.UserClick();
    EXPECT_EQ(TESTMULTCOMP::state().GateCount, 2);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "4");
    Analysis(0, "10", "0.05");
    EXPECT_EQ(Run("10", {Grid({"0", "0", "1", "1"}), Method(1)}),
              (std::vector<std::string>{"frmGridTable", "frmShiftModel"}));
    EXPECT_EQ(TESTMULTCOMP::state().NumFamilies[1], 1);
    EXPECT_EQ(TESTMULTCOMP::state().FamilySize[1][1], 4);
    EXPECT_EQ(DIMGLOB.GridStr1[DIMGLOB.NoOfDataTables], "Final      /Family 1");

    // An interim analysis added: every method back to "Bonferroni".
    Start("mnuANOVAMultTest", kEachMean, 1);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "4");
    Analysis(0, "10", "0.01");
    Analysis(1, "20", "0.04");
    offered.clear();
    Run("10", {Grid({"0", "0", "1", "1"}), Method(2), Method(2)});
    EXPECT_EQ(offered, (std::vector<int>{1, 1}));
}

TEST_F(MultCompMonteCarlo, FamilyGridsThatAreRefused) {
    struct Case {
        const char* what;
        int interim;
        std::vector<std::string> families;
        const char* message;
    };
    const char* const tooMany =
        "Number of Combinations of Interim and Final Analyses and Families Within an Analysis "
        "Must Not Exceed 9.";
    const Case cases[] = {
        {"a family number skipped", 0, {"1", "3", "3"}, nullptr},
        {"no family 1", 0, {"2", "2", "2"}, nullptr},
        {"ten combinations", 4, std::vector<std::string>(15, ""), tooMany},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start("mnuANOVAMultTest", kEachMean, c.interim, {}, {0});
        TypeBox(SimBox("Standard Deviation"), "1");
        TypeBox(SimBox("No of A-factor Levels"), "3");
        for (int j = 0; j <= c.interim; ++j) Analysis(j, std::to_string(10 * (j + 1)), "0.01");
        std::vector<std::string> families = c.families;
        if (c.message)
            families = {"1", "2", "2", "1", "2", "2", "1", "2", "2", "1", "2", "2", "1", "2", "2"};
        const size_t before = Prompts().size();
        const auto shown = Run("10", {Grid({"0", "0", "1"}), Grid(families)});
        EXPECT_EQ(shown, (std::vector<std::string>{"frmGridTable", "frmGridTable"}));
        ASSERT_EQ(Prompts().size(), before + 1);
        if (c.message) {
            EXPECT_EQ(Prompts().back(), c.message);
        }
        EXPECT_EQ(POWERINT::SimCount, 0);
    }
}

TEST_F(MultCompMonteCarlo, WeightsOfAWeightedBonferroniFamily) {
    // All pairs of 3 groups, one family of three tests weighted 0.5, 0.25, 0.25: test 1 at
    // 0.025 (two-sided); a family of one test needs no grid.
    Start("mnuANOVAMultTest", kAllPairsItem);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    Analysis(0, "20", "0.05");
    auto shown = Run("10", {Grid({"0", "0", "0"}), Method(0), Grid({"0.5", "0.25", ""})});
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_FLOAT_EQ(TESTMULTCOMP::state().Weights[1][3], 0.25f);  // the empty cell completed to 1
    // R: -qt(0.5 * 0.05 / 2, 57) = 2.302158
    EXPECT_NEAR(TESTMULTCOMP::state().CritVal[1][1][1], 2.302158, 2e-3 * 2.302158);

    // Weights that do not sum to 1: the grid's message, no run.
    Start("mnuANOVAMultTest", kAllPairsItem);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    Analysis(0, "20", "0.05");
    const size_t before = Prompts().size();
    POWERINT::SimCount = 0;
    Run("10", {Grid({"0", "0", "0"}), Method(0), Grid({"0.5", "0.25", "0.5"})});
    EXPECT_EQ(Prompts().size(), before + 1);
    EXPECT_EQ(POWERINT::SimCount, 0);
}

TEST_F(MultCompMonteCarlo, LinearCombinationsWithAGeneralMatrix) {
    const std::vector<std::string> sds = {"1", "1", "1"};
    struct Case {
        const char* what;
        std::vector<std::string> means;
        std::vector<std::string> correlations;
        const char* message;  // nullptr: the run goes ahead
    };
    const std::vector<std::string> identity = {"1", "0", "0", "0", "1", "0", "0", "0", "1"};
    const Case cases[] = {
        // A coefficient row with one empty cell is completed to sum 0: (1, 1, -2).
        {"completed row", {"0", "0", "0", "1", "1", "", "0", "1", "-1"}, identity, nullptr},
        {"a row of zeros",
         {"0", "0", "0", "1", "1", "", "0", "0", "0"},
         identity,
         "Each Linear Combination Needs a Nonzero Coefficient."},
        // Valid correlations that no covariance matrix has.
        {"not positive definite",
         {"0", "0", "0", "1", "1", "", "0", "1", "-1"},
         {"1", "0.9", "0.9", "0.9", "1", "-0.9", "0.9", "-0.9", "1"},
         "Covariance Matrix Must Be Positive Definite."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start("mnuMultNormTest", kCombinations, 0, {{1, 2}});
        TypeBox(SimBox("Dimension of Normal Distribution"), "3");
        TypeBox(SimBox("No of Linear Combinations"), "2");
        Analysis(0, "20", "0.05");
        const size_t before = Prompts().size();
        POWERINT::SimCount = 0;
        Run("100", {Grid(c.means), Grid(sds), Grid(c.correlations), Method(1)});
        if (c.message) {
            ASSERT_EQ(Prompts().size(), before + 1);
            EXPECT_EQ(Prompts().back(), c.message);
            EXPECT_EQ(POWERINT::SimCount, 0);
        } else {
            EXPECT_EQ(Prompts().size(), before);
            EXPECT_EQ(POWERINT::SimCount, 100);
            EXPECT_EQ(DIMGLOB.DataMat1(2, 3), -2);
            EXPECT_EQ(TESTMULTCOMP::state().NumTests, 2);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The results table

TEST_F(MultCompMonteCarlo, ResultsTableOfOneAnalysis) {
    // Each mean, k 3, means 0, 0, 10: tests 1 and 2 true nulls, test 3 always rejected. Over 10
    // replicates the true nulls are not rejected (Bonferroni at 0.05 / 6 each): empty cells.
    Start("mnuANOVAMultTest", kEachMean);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    Analysis(0, "20", "0.05");
    Run("10", {Grid({"0", "0", "10"}), Method(1)}, "3");
    const int t = DIMGLOB.NoOfDataTables;
    EXPECT_EQ(DIMGLOB.GridInt1[t], 1);
    EXPECT_EQ(DIMGLOB.GridInt2[t], 4);
    EXPECT_EQ(DIMGLOB.GridStr1[t], "Final Analysis");
    EXPECT_EQ(DIMGLOB.GridStr2[t], "Prob (Reject Test No)/Method, 1, 2, 3");
    EXPECT_EQ(Cell(1, 1), "Bonferroni");
    EXPECT_EQ(Cell(1, 2), "");
    EXPECT_EQ(Cell(1, 3), "");
    EXPECT_EQ(Cell(1, 4), "1.0000");
    EXPECT_TRUE(results().Visible());
    EXPECT_EQ(monte().lblPower.Caption(), "Disjunctive Power");
    EXPECT_FALSE(monte().lblPrAccept.Visible());
    EXPECT_EQ(sim().txtAcceptH0[0].Text(), "1.0");

    // The table comes back with the analysis from its file.
    char folder[] = "/tmp/quantorel-multcomp-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/run.dim";
    platform::ScopedFileDialogRecorder dialogs;
    dialogs.Answer(path);
    main().mnuFile[7].UserClick();  // Save Analysis
    DIMGLOB.DataText.Redim(1, 1);
    dialogs.Answer(path);
    main().mnuFile[5].UserClick();  // Open Analysis
    EXPECT_EQ(Cell(1, 1), "Bonferroni");
    EXPECT_EQ(Cell(1, 4), "1.0000");
    EXPECT_TRUE(results().Visible());
    std::remove(path.c_str());
    ::rmdir(folder);
}

TEST_F(MultCompMonteCarlo, ResultsTableWithAnInterimAnalysis) {
    // All pairs of 3 groups with means 0, 0, 10, one interim analysis: every analysis one
    // family; test 1 (1, 2) a true null.
    Start("mnuANOVAMultTest", kAllPairsItem, 1);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    Analysis(0, "5", "0.01");
    Analysis(1, "10", "0.04");
    Run("20", {Grid({"0", "0", "10"}), Method(1), Method(1)}, "3");
    const int t = DIMGLOB.NoOfDataTables;
    EXPECT_EQ(DIMGLOB.GridStr1[t], "Interim 1,Final      ,Over-All");
    EXPECT_EQ(DIMGLOB.GridInt1[t], 3);
    // Never rejected at either analysis: dashes; Over-All the sum of the column.
    EXPECT_EQ(Cell(1, 2), "     --");
    EXPECT_EQ(Cell(2, 2), "     --");
    EXPECT_EQ(Cell(3, 2), "0.0000");
    // Tests 2 and 3 are rejected at the interim analysis in every power trial (the trial stops
    // there): 1 at the interim, -- at the final analysis, 1 over all.
    for (int c = 3; c <= 4; ++c) {
        EXPECT_EQ(Cell(1, c), "1.0000") << c;
        EXPECT_EQ(Cell(2, c), "     --") << c;
        EXPECT_EQ(Cell(3, c), "1.0000") << c;
    }
}

TEST_F(MultCompMonteCarlo, TenTestsFillElevenColumns) {
    Start("mnuANOVAMultTest", kAllPairsItem);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "5");
    Analysis(0, "10", "0.05");
    Run("10", {Grid({"0", "0", "0", "0", "0"}), Method(3)});
    EXPECT_EQ(DIMGLOB.GridInt2[DIMGLOB.NoOfDataTables], 11);
    EXPECT_EQ(Cell(1, 1), "Tukey");
    EXPECT_TRUE(results().LineV[11].Visible());
    EXPECT_TRUE(results().LineV[10].Visible());
}

TEST_F(MultCompMonteCarlo, ARunWithoutTrialsLeavesTheCellsEmpty) {
    Start("mnuANOVAMultTest", kEachMean);
    TypeBox(SimBox("Standard Deviation"), "1");
    TypeBox(SimBox("No of A-factor Levels"), "3");
    Analysis(0, "20", "0.05");
    Run("10", {Grid({"0", "0", "10"}), Method(1)}, "3");
    TESTMULTCOMP::ResultsTableSetup();
    ASSERT_EQ(TESTMULTCOMP::state().SimTrials, 0);
    TESTMULTCOMP::SimResultsTable();
    EXPECT_EQ(Cell(1, 1), "Bonferroni");
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(Cell(1, c), "") << c;
}

// ---------------------------------------------------------------------------------------------
// Simulated intervals: a Monte Carlo window opened from the menu, as a user does, and the
// replicates run through the module's simulation steps from a Calculation window's set-up.

TEST_F(MultCompMonteCarlo, IntervalsRunInAMonteCarloWindowOpenedFromTheMenu) {
    // k 3, 20 a group: the exact probability of coverage and width (the Calculation window's
    // value, R: the nested integrals named in MultComp_test.cpp) and the coverage of the level.
    // All pairs (item 1) asks for its method (Tukey); the comparison with the best (item 2) has
    // one.
    const struct {
        int item;
        const char* w;
        std::vector<std::string> shown;
        double both;
    } cases[] = {{kAllPairsItem, "1.7", {"frmShiftModel"}, 0.8525}, {2, "1.4", {}, 0.8781}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Start("mnuANOVACI", c.item);
        TypeBox(SimBox("Width of Interval (w)"), c.w);
        TypeBox(SimBox("Standard Deviation"), "1");
        TypeBox(SimBox("No of A-factor Levels"), "3");
        Analysis(0, "20", "0.95");
        EXPECT_EQ(Run("5000", {Method(0)}), c.shown);
        EXPECT_TRUE(Prompts().empty()) << Prompts().back();
        ASSERT_EQ(POWERINT::SimCount, 5000);
        EXPECT_EQ(monte().lblSignLevel.Caption(), "Coverage Probability");
        EXPECT_NEAR(ShownEstimate(monte().lblSignEstimate[0]), 0.95, 0.01);
        EXPECT_EQ(monte().lblPrAccept.Caption(), "Pr(Coverage and Width)");
        EXPECT_NEAR(ShownEstimate(monte().lblPrAcceptEstimate[0]), c.both, 0.015);
    }
}

class MultCompIntervals : public MultCompMonteCarlo {
  protected:
    // The probability that every interval covers and is narrower than w, over `count`
    // replicates of k groups of n.
    static double Simulate(int item, const std::string& w, int count) {
        StartFromMenu("mnuANOVACI", item);
        Accept();
        // The values a run takes from its panel.
        const double rows[] = {0.95, 0.8, platform::Val(w), 1, 3, 20};
        for (int r = 0; r < 6; ++r) DIMGLOB.ParValue[r] = rows[r];
        if (item == 1) {
            platform::ModalScript script;
            script.Then([](platform::Form&) {
                choice().OptDistribution[0].UserClick();
                choice().cmdOK.UserClick();
            });
            int row = 0;
            EXPECT_TRUE(SELLIST::ParFromTable(row));
        }
        DIMGLOB.MonteIsCI = true;
        EXPECT_EQ(SELLIST::SimulationReach(), SELLIST::Reach::Built);
        numerics::Matrix means;
        double sd = 0, width = 0;
        int stages = 1;
        std::vector<int> n1 = {0, 20}, n2 = {0, 0};
        TESTMULTCOMP::SimParams(means, sd, width, stages, n1, n2);
        EXPECT_EQ(width, platform::Val(w));
        EXPECT_EQ(n2[1], 20);
        platform::RandomizeSeed(7);
        int both = 0;
        for (int r = 0; r < count; ++r) {
            std::vector<double> totals(4, 0.0);
            double sumSq = 0, level = 0.95, wide = 0;
            int d1 = 20, d2 = 20, covered = 0;
            TESTMULTCOMP::SimDraw(d1, d2, means, sd, totals, sumSq);
            TESTMULTCOMP::SimEstimate(d1, d2, totals, sumSq, means, sd, level, covered, wide);
            if (covered == 1 && wide < width) ++both;
        }
        return static_cast<double>(both) / count;
    }
};

TEST_F(MultCompIntervals, CoverageAndWidthAgreeWithTheExactProbability) {
    // The exact values of the Calculation window (R: the nested integrals named in
    // MultComp_test.cpp), 5,000 replicates: all pairs (Tukey) at w 1.7, 0.8525; comparison with
    // the best at w 1.4, 0.8781.
    EXPECT_NEAR(Simulate(1, "1.7", 5000), 0.8525, 0.015);
    EXPECT_NEAR(Simulate(2, "1.4", 5000), 0.8781, 0.015);
}

}  // namespace
