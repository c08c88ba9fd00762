// The analysis-of-variance designs driven as a user drives the program: the design chosen from
// the ANOVA menu, the options panel set and accepted, values typed into the Calculation window's
// rows, the open quantity asked for by a click on its label, and the effect row filled from the
// grid of means by a double-click.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MeansFixture.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "tests/means/TESTANOV.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"
#include "ui/frmMain.h"
#include "ui/frmShowSmp.h"

namespace {

using platform::Form;
using platform::ModalScript;

// Items of the ANOVA menu.
constexpr int kOneWay = 0;
constexpr int kTwoWay = 1;
constexpr int kThreeWay = 2;
constexpr int kRandomBlocks2 = 9;

class AnovaProgram : public ProgramTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }

    // A new Calculation window with the design of the ANOVA menu item started in it.
    static void StartFromMenu(int item) { ProgramTest::StartFromMenu("mnuANOVA", item); }
    // Rows typed from the top: texts[r] into row r.
    static void TypeRows(const std::vector<std::string>& texts) { TypeRowsFromTop(texts); }

    // Double-clicks the row and fills the grid it opens; the row's text afterwards.
    std::string FromGrid(int row, std::vector<std::vector<std::string>> cells) {
        ModalScript script;
        script.Then(Fill(std::move(cells)));
        window().txtParValue[row].UserDblClick();
        opened = script.Shown().size();
        return window().txtParValue[row].Text();
    }
    size_t opened = 0;

    // The interaction of 2 x 2 cells of 10 with "Std.Dev of Means" from the grid of cell means:
    // the spread the grid gives and the power.
    void ExpectTwoByTwoCellMeansGive(std::vector<std::vector<std::string>> cells, double sd,
                                     double power) {
        StartFromMenu(kTwoWay);
        panel().optIntPar0[2].UserClick();
        panel().optIntPar1[0].UserClick();
        Accept();
        TypeRows({"0.05", "0.8", "", "1", "2", "2", "10"});
        EXPECT_NEAR(platform::Val(FromGrid(2, std::move(cells))), sd, 1e-6);
        EXPECT_NEAR(Compute(1), power, 0.001);
    }
};

// ---- Options panel and rows

TEST_F(AnovaProgram, OneWayThroughTheMenu) {
    StartFromMenu(kOneWay);
    EXPECT_EQ(DIMGLOB.TestNo, 2);
    EXPECT_FALSE(panel().optSamples[0].Enabled());
    EXPECT_FALSE(panel().optSamples[1].Enabled());
    EXPECT_TRUE(panel().optSamples[2].Value());
    // The F test is two-sided only.
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_TRUE(panel().optTails[1].Value());
    EXPECT_FALSE(panel().optTails[2].Enabled());
    EXPECT_FALSE(panel().chkLeftTail.Enabled());
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse &Contrast");
    EXPECT_EQ(panel().fraIntPar[0].Caption(), "H1: Effect Size");
    EXPECT_EQ(panel().optIntPar0[2].Caption(), "Min Mean Differ.");
    EXPECT_EQ(panel().optIntPar1[2].Caption(), "Size k / Size 1");
    panel().optIntPar1[2].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 238, 4, 151}));
    EXPECT_EQ(window().cmdParLabel[6].Caption(), "Sample Size &k / Sample Size 1");
    TypeRows({"0.05", "0.8", "0.1", "0.3", "3", "20", "1"});
    // R 1 - pf(qf(0.95, 2, 57), 2, 57, ncp = 60 / 9): 0.608159 (pwr.anova.test(k = 3, n = 20,
    // f = 1/3) computes the same)
    EXPECT_NEAR(Compute(1), 0.60816, 0.001);
    // Back to the size of group 1 for power 0.8: R uniroot(function(n) 1 - pf(qf(0.95, 2,
    // 3 * n - 3), 2, 3 * n - 3, ncp = n / 3) - 0.8, c(3, 200)) gives 29.92559
    TypeInto(1, "0.8");
    EXPECT_NEAR(Compute(5), 29.92559, 0.05);
    EXPECT_TRUE(Prompts().empty());
}

// The size rows of the F test are searched from where the normal approximation of its statistic
// puts the root: a handful of evaluations of the power (about 20, some of them at sizes in the
// tens of thousands, from the whole interval), and the root R's. R: uniroot(function(n) 1 -
// pf(qf(1 - a, k - 1, N - k), k - 1, N - k, ncp = lambda) - power, tol = 1e-12) with the
// noncentrality and total size N of the design in n.
int evaluations = 0;
double CountedEvaluate() {
    ++evaluations;
    return TESTANOV::Evaluate();
}

TEST_F(AnovaProgram, SizesAreSearchedFromTheNormalApproximationOfThePower) {
    const struct {
        int effect, form;  // "H1: Effect Size" and the second size row's form
        std::vector<std::string> rows;
        int open;
        double root;
    } cases[] = {
        // SD of means, k 5, f 0.25, equal sizes: lambda 5 n 0.0625, N 5 n.
        {0, 2, {"0.05", "0.9", "0.25", "1", "5", "30", "1"}, 5, 50.254951},
        // Groups 2 and 3 of 40: lambda 0.09 (80 + n), N 80 + n.
        {0, 0, {"0.01", "0.8", "0.3", "1", "3", "30", "40"}, 5, 78.880664},
        // Any two apart by 0.5, the others of twice group 1's size: lambda 0.25 (2 n / 3), N 7 n.
        {1, 2, {"0.05", "0.8", "0.5", "1", "4", "30", "2"}, 5, 65.976248},
        // One apart by 0.5, the others 5 larger: lambda 0.25 2 n (n + 5) / (3 n + 10), N 3 n + 10.
        {2, 1, {"0.05", "0.9", "0.5", "1", "3", "30", "5"}, 5, 75.313328},
        // The ratio r of the others to group 1's 30: lambda 0.0625 (120 r + 30), N 120 r + 30.
        {0, 2, {"0.05", "0.9", "0.25", "1", "5", "30", "1"}, 6, 1.843956},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "effect " << c.effect << " form " << c.form);
        StartFromMenu(kOneWay);
        panel().optIntPar0[c.effect].UserClick();
        panel().optIntPar1[c.form].UserClick();
        Accept();
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTANOV.Evaluate", &CountedEvaluate));
        TypeRows(c.rows);
        evaluations = 0;
        EXPECT_NEAR(Compute(c.open), c.root, 1e-4 * c.root);
        EXPECT_LE(evaluations, 12);
        EXPECT_TRUE(Prompts().empty());
    }
}

TEST_F(AnovaProgram, AncovaShrinksTheErrorStandardDeviation) {
    main().mnuFile[0].UserClick();
    main().Menu("mnuTest", 50).UserClick();
    EXPECT_EQ(DIMGLOB.TestNo, 130);
    panel().optIntPar1[2].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 238, 357, 4, 151}));
    EXPECT_EQ(window().cmdParLabel[5].Caption(), "&Correlation Covariate with Outcome");
    TypeRows({"0.05", "0.8", "0.1", "0.3", "3", "0.6", "20", "1"});
    // The covariate's slope takes an error degree of freedom: 56 where 57 gave 0.8104021.
    // R 1 - pf(qf(0.95, 2, 56), 2, 56, ncp = 60 * (0.1 / 0.24)^2): 0.8100078
    EXPECT_NEAR(Compute(1), 0.8100078, 0.0002);
    // Group size for power 0.8 with f 0.25, correlation 0.5: R uniroot(function(n) 1 -
    // pf(qf(0.95, 2, 3*n - 4), 2, 3*n - 4, ncp = 3*n*0.25^2/(1 - 0.5^2)) - 0.8, c(3, 1000),
    // tol = 1e-12)$root = 39.56340 (39.5546 with 3n - 3 error degrees of freedom).
    TypeRows({"0.05", "0.8", "0.25", "1", "3", "0.5", "", "1"});
    EXPECT_NEAR(Compute(6), 39.5634, 0.002);
}

TEST_F(AnovaProgram, TheContrastOpensTheTailsAndTakesThemBack) {
    StartFromMenu(kOneWay);
    panel().chkCheck[0].UserClick();
    EXPECT_TRUE(panel().optTails[0].Enabled());
    EXPECT_TRUE(panel().optTails[2].Enabled());
    EXPECT_TRUE(panel().chkLeftTail.Enabled());
    EXPECT_FALSE(panel().fraIntPar[0].Enabled()) << "the effect size is the F test's";
    EXPECT_FALSE(panel().fraIntPar[1].Enabled());
    panel().optTails[0].UserClick();
    EXPECT_EQ(panel().chkCheck[0].Value(), platform::vbChecked);
    panel().chkLeftTail.UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 247, 2, 238, 326}));
    EXPECT_EQ(DIMGLOB.NoOfSamples, 1);
    TypeRows({"0.05", "0.8", "-0.5", "1", "3", "15"});
    // One-sided in the left tail: the contrast mean is searched below 0.
    EXPECT_LT(Compute(2), 0);

    // Clearing the box while one-sided is chosen: back to the two-sided F test, the box stays
    // cleared.
    panel().chkCheck[0].UserClick();
    EXPECT_EQ(panel().chkCheck[0].Value(), platform::vbUnchecked);
    EXPECT_TRUE(panel().optTails[1].Value());
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().chkLeftTail.Enabled());
    EXPECT_TRUE(panel().fraIntPar[0].Enabled());
    Accept();
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 238, 4, 151}));
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaProgram, TwoWayInteractionOnlyInTheModelWithIt) {
    StartFromMenu(kTwoWay);
    EXPECT_EQ(DIMGLOB.TestNo, 3);
    EXPECT_EQ(panel().chkCheck[1].Caption(), "Additive &Effects");
    EXPECT_EQ(panel().optIntPar0[2].Caption(), "Interaction AxB");
    // The additive model is the default: no interaction to test.
    EXPECT_EQ(panel().chkCheck[1].Value(), platform::vbChecked);
    EXPECT_FALSE(panel().optIntPar0[2].Enabled());
    panel().chkCheck[1].UserClick();
    EXPECT_TRUE(panel().optIntPar0[2].Enabled());
    panel().optIntPar0[2].UserClick();
    EXPECT_EQ(DIMGLOB.OptGroupValue[36], 2);
    // Setting "Additive &Effects" while "Interaction AxB" is selected selects "Main Effect A".
    panel().chkCheck[1].UserClick();
    EXPECT_TRUE(panel().optIntPar0[0].Value());
    EXPECT_FALSE(panel().optIntPar0[2].Enabled());
    EXPECT_EQ(DIMGLOB.OptGroupValue[36], 0);
    panel().chkCheck[1].UserClick();
    panel().optIntPar0[2].UserClick();
    // A contrast is about a main effect.
    panel().chkCheck[0].UserClick();
    EXPECT_TRUE(panel().optIntPar0[0].Value());
    EXPECT_FALSE(panel().optIntPar0[2].Enabled());
    EXPECT_FALSE(panel().fraIntPar[1].Enabled());
    panel().chkCheck[0].UserClick();
    EXPECT_TRUE(panel().optIntPar0[2].Enabled());
    panel().optIntPar0[2].UserClick();
    panel().optIntPar1[2].UserClick();  // Min Mean Differ.
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 148, 2, 238, 239, 327}));
    TypeRows({"0.05", "0.8", "0.5", "1", "3", "4", "5"});
    // One cell apart by 0.5: R 1 - pf(qf(0.95, 6, 48), 6, 48, ncp = 0.625): 0.0727874
    EXPECT_NEAR(Compute(1), 0.07279, 0.001);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaProgram, InteractionMinimalDifferenceIsTheInteractionOfOneCellApart) {
    // 2 x 2 cells of 10, one cell apart by d = sigma: interaction effects +-d/4, noncentrality
    // n sum((ab)^2) / sigma^2 = 2.5. R 1 - pf(qf(0.95, 1, 36), 1, 36, ncp = 2.5): 0.3371329
    StartFromMenu(kTwoWay);
    panel().chkCheck[1].UserClick();    // the model with interaction
    panel().optIntPar0[2].UserClick();  // Interaction AxB
    panel().optIntPar1[2].UserClick();  // Min Mean Differ.
    Accept();
    TypeRows({"0.05", "0.8", "1", "1", "2", "2", "10"});
    EXPECT_NEAR(Compute(1), 0.33713, 0.001);
    // The same cell means typed into the grid of "Std.Dev of Means" give the same power.
    ExpectTwoByTwoCellMeansGive({{"1", "0"}, {"0", "0"}}, 0.25, 0.33713);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaProgram, InteractionAnyDifferenceIsTheLeastFavourablePairOfTerms) {
    // 2 x 2 cells of 10, two interaction terms d = sigma apart: the least favourable table is
    // +-d/2, noncentrality n sum((ab)^2) / sigma^2 = 10 (the old form r abn / 2 gave 20, power
    // 0.9916). R 1 - pf(qf(0.95, 1, 36), 1, 36, ncp = 10): 0.8679843
    StartFromMenu(kTwoWay);
    panel().chkCheck[1].UserClick();    // the model with interaction
    panel().optIntPar0[2].UserClick();  // Interaction AxB
    panel().optIntPar1[1].UserClick();  // Any Mean Differ.
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 147, 2, 238, 239, 327}));
    TypeRows({"0.05", "0.8", "1", "1", "2", "2", "10"});
    EXPECT_NEAR(Compute(1), 0.86798, 0.001);
    // That table typed into the grid of "Std.Dev of Means" gives the same power.
    ExpectTwoByTwoCellMeansGive({{"0.5", "-0.5"}, {"-0.5", "0.5"}}, 0.5, 0.86798);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaProgram, EveryDesignOfTheMenuComputes) {
    struct Case {
        int item;
        std::vector<int> rows;
        std::vector<std::string> texts;
        double power;
        const char* source;
    };
    const Case cases[] = {
        {kThreeWay,
         {0, 1, 34, 2, 238, 239, 243, 328},
         {"0.05", "", "0.5", "1", "2", "3", "4", "5"},
         0.99999,
         "lambda 30 on 1 and 113 df: power 1 to five decimals"},
        {4,
         {0, 1, 34, 2, 244},
         {"0.05", "", "1", "1", "3"},
         0.2414096,
         "R 1 - pf(qf(0.95, 2, 2), 2, 2, ncp = 9)"},
        {5,
         {0, 1, 34, 2, 270, 245},
         {"0.05", "", "1", "1", "3", "2"},
         0.8830859,
         "R 1 - pf(qf(0.95, 2, 8), 2, 8, ncp = 18)"},
        {6,
         {0, 1, 34, 2, 270, 245},
         {"0.05", "", "1", "1", "3", "2"},
         0.7108837,
         "R 1 - pf(qf(0.95, 2, 4), 2, 4, ncp = 18)"},
        {8,
         {0, 1, 34, 2, 238, 246},
         {"0.05", "", "0.5", "1", "4", "6"},
         0.4122102,
         "R 1 - pf(qf(0.95, 3, 15), 3, 15, ncp = 6)"},
        {kRandomBlocks2,
         {0, 1, 34, 2, 238, 239, 246},
         {"0.05", "", "0.5", "1", "2", "3", "4"},
         0.6367138,
         "R 1 - pf(qf(0.95, 1, 17), 1, 17, ncp = 6), additive by default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        StartFromMenu(c.item);
        Accept();
        ASSERT_EQ(Rows(), c.rows);
        TypeRows(c.texts);
        EXPECT_NEAR(Compute(1), c.power, 0.001);
    }
    // The replicated squares with the square as a block show no check box.
    StartFromMenu(6);
    EXPECT_FALSE(panel().chkCheck[0].Visible());
    EXPECT_TRUE(Prompts().empty());
}

// ---- The grid of means

TEST_F(AnovaProgram, MeansGridGivesTheSpreadOfTheMeansWeightedByTheGroupSizes) {
    StartFromMenu(kOneWay);
    panel().optIntPar1[0].UserClick();  // "Sample Size k" as a value
    Accept();
    TypeRows({"0.05", "0.8", "0.1", "0.3", "3", "20", "20"});
    EXPECT_EQ(window().txtParValue[2].ForeColor(), platform::vbBlue);
    ModalScript script;
    script.Then([](Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of H1: Standard Deviation of Means");
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 1);
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 3);
        Fill({{"1", "2", "3"}})(f);
    });
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    // Equal sizes: sqrt(((1 - 2)^2 + 0 + (3 - 2)^2) / 3), divisor 3 (not 2).
    EXPECT_EQ(window().txtParValue[2].Text(), "0.816497");
    // Group 1 of 10, the others of 20: weighted by the sizes.
    TypeInto(5, "10");
    // sqrt((270 - 110^2 / 50) / 50) = 0.7483315, in single precision
    EXPECT_NEAR(platform::Val(FromGrid(2, {{"1", "2", "3"}})), 0.7483315, 2e-6);
    EXPECT_TRUE(DIMGLOB.TableDerived);
    EXPECT_EQ(DIMGLOB.DataTestNo, 2);
    EXPECT_EQ(DIMGLOB.DataMat1(1, 3), 3.0f);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaProgram, EqualSizesByConstructionAreNotWeighted) {
    StartFromMenu(kOneWay);
    panel().optIntPar1[1].UserClick();  // "Size k - Size 1"
    Accept();
    TypeRows({"0.05", "0.8", "0.1", "0.3", "3", "10", "0"});
    EXPECT_EQ(FromGrid(2, {{"1", "2", "3"}}), "0.816497");
}

TEST_F(AnovaProgram, ContrastGridGivesTheStandardisedContrast) {
    StartFromMenu(kOneWay);
    panel().chkCheck[0].UserClick();
    Accept();
    TypeRows({"0.05", "0.8", "0.3", "1", "3", "15"});
    ModalScript script;
    script.Then([](Form&) {
        EXPECT_EQ(grid().Caption(), "Calculation of H1: Mean of c1X1+...+ckXk");
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        for (const char* mean : {"1", "2", "3"}) TypeCell(mean);
        // A coefficient row with exactly one empty cell is completed to a sum of 0.
        TypeCell("-1");
        EXPECT_EQ(DIMGLOB.GridCells(2, 3), "") << "two cells empty: nothing filled";
        TypeCell("0");
        EXPECT_EQ(DIMGLOB.GridCells(2, 3), "1");
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(window().txtParValue[2].Text(), "1.414214");  // (-1 + 3) / sqrt(2)
    EXPECT_EQ(DIMGLOB.DataMat1(2, 1), -1.0f);
    EXPECT_EQ(DIMGLOB.DataMat1(2, 3), 1.0f);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaProgram, ARefusedOrCancelledGridLeavesTheRow) {
    StartFromMenu(kOneWay);
    panel().chkCheck[0].UserClick();
    Accept();
    TypeRows({"0.05", "0.8", "0.3", "1", "3", "15"});
    struct Case {
        std::vector<std::vector<std::string>> cells;
        const char* message;
    };
    const Case cases[] = {
        {{{"1", "2", "3"}, {"-1", "0", "2"}}, "Sum of Coefficients Must Be = 0."},
        {{{"1", "2", "3"}, {"0", "0", "0"}}, "Coefficients Must Not All Be 0."},
        {{{"1", "", "3"}, {"-1", "0", "1"}},
         "Some Cells Were Empty.\r\nThe First Empty Cell Is in Row \"Mean\", Column 2."},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        EXPECT_EQ(FromGrid(2, c.cells), "0.3") << c.message;
        ASSERT_FALSE(Prompts().empty()) << c.message;
        EXPECT_EQ(Prompts().back(), c.message);
        EXPECT_FALSE(DIMGLOB.AbortFlag);
    }
    ModalScript cancelled;
    cancelled.Then([](Form&) { grid().cmdCancel.UserClick(); });
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(window().txtParValue[2].Text(), "0.3");
}

// The effect the grid of means gives is a change of its row as a typed one is: the power shown is
// struck through as no longer current. A cancelled grid changes no row: the power stays current.
TEST_F(AnovaProgram, TheGridsValueMarksTheResultNotCurrentACancelledGridDoesNot) {
    StartFromMenu(kOneWay);
    Accept();  // the power is computed at once
    const int open = DIMGLOB.CalcParPos;
    ASSERT_TRUE(window().ResultShown());
    {
        ModalScript cancelled;
        cancelled.Then([](Form&) {
            TypeCell("4");
            grid().cmdCancel.UserClick();
        });
        window().txtParValue[2].UserDblClick();
        ASSERT_EQ(cancelled.Shown().size(), 1u);
    }
    EXPECT_FALSE(window().ResultMarkedNotCurrent(open));
    EXPECT_TRUE(window().ResultShown());
    EXPECT_TRUE(main().mnuGetInfo[3].Enabled()) << "the summary of the power shown";

    const std::string effect = window().txtParValue[2].Text();
    EXPECT_NE(FromGrid(2, {{"1", "2", "3", "4", "5"}}), effect);
    EXPECT_TRUE(window().ResultMarkedNotCurrent(open));
    EXPECT_TRUE(window().txtParValue[open].Font().Strikethru);
    EXPECT_FALSE(main().mnuGetInfo[3].Enabled());
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaProgram, NoGridForATypedEffectOrASingleGroup) {
    StartFromMenu(kOneWay);
    panel().optIntPar0[1].UserClick();  // "Any Mean Differ."
    Accept();
    TypeRows({"0.05", "0.8", "0.1", "0.3", "3", "20", "1"});
    ModalScript none;
    window().txtParValue[2].UserDblClick();
    EXPECT_TRUE(none.Shown().empty());

    StartFromMenu(kOneWay);
    Accept();
    TypeRows({"0.05", "0.8", "0.1", "0.3", "1", "20", "1"});
    window().txtParValue[2].UserDblClick();
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(window().txtParValue[2].Text(), "0.1");
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(AnovaProgram, TwoWayCellMeansGiveTheInteractionSpread) {
    StartFromMenu(kTwoWay);
    panel().chkCheck[1].UserClick();  // the model with interaction
    panel().optIntPar0[2].UserClick();
    Accept();
    TypeRows({"0.05", "0.8", "0.1", "1", "2", "2", "5"});
    ModalScript script;
    script.Then([](Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 2);
        Fill({{"1", "2"}, {"3", "4"}})(f);
    });
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(window().txtParValue[2].Text(), "0.0");  // additive means: no interaction
    // R: m <- matrix(c(1, 5, 2, 3), 2); r <- m - outer(rowMeans(m), colMeans(m), "+") + mean(m);
    // sqrt(mean(r^2)) = 0.75
    EXPECT_EQ(FromGrid(2, {{"1", "2"}, {"5", "3"}}), "0.75");
    EXPECT_EQ(DIMGLOB.DataMat6(2, 1), 5.0f);
}

}  // namespace
