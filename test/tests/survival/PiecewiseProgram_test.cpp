// Piecewise-exponential survival driven as a user drives the program: test 30 from its menu item
// with the interval grid filled cell by cell when a calculation asks for it, two analyses in two
// windows each with its own table, and the simulated tests 35, 89, 94, 99 and 104 in Monte Carlo
// windows with the grid filled at the start of the run. References as in
// PiecewiseExponential_test.cpp (R).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SurvivalProgramFixture.h"
#include "support/SeriesFixture.h"
#include "ui/AnalysisWindow.h"

namespace {

// Two-sided, hazard 2, loss 2 and size 2 as ratios.
void SetPanel(frmShowSmp& panel) {
    panel.optTails[1].UserClick();
    panel.optIntPar0[2].UserClick();
    panel.optIntPar1[2].UserClick();
    panel.optIntPar2[2].UserClick();
}

class PiecewiseProgram : public SurvivalProgram {
  protected:
    // Test 30 in a new Calculation window: accrual 2, study time 5, `intervals` intervals, 60 + 60,
    // two-sided 0.05, power 0.9.
    static void StartTest30(const std::string& intervals) {
        StartFromMenu("mnuLifeTable", 4);
        ASSERT_EQ(DIMGLOB.TestNo, 30);
        SetPanel(panel());
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 10, 11, 316, 4, 5}));
        TypeRows(
            {{0, "0.05"}, {1, "0.9"}, {2, "2"}, {3, "5"}, {4, intervals}, {5, "60"}, {6, "1"}});
    }
};

TEST_F(PiecewiseProgram, LifeTableTestInTwoWindows) {
    // Window 1: starts 0 and 2, hazards 1 0.3 and 0.6, ratio 0.5, no loss -> 85.05.
    StartTest30("2");
    EXPECT_EQ(window().cmdParLabel[4].Caption(), "Number of &Intervals");
    platform::ModalScript first;
    first.Then([](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of Number of Intervals");
        EXPECT_EQ(platform::Instance<frmGridTable>().cmdOK.Caption(), "C&alculate");
        Fill({{"0", "0.3", "0.5", "0", "1"}, {"2", "0.6", "0.5", "0", "1"}})(f);
    });
    EXPECT_NEAR(Compute(5) / 85.04515, 1, 2e-3);
    EXPECT_EQ(first.Shown(), std::vector<std::string>{"frmGridTable"});
    EXPECT_TRUE(Prompts().empty());

    // Window 2: five intervals of constant hazard 0.5 -> 61.54 (test 26 with length 1).
    StartTest30("5");
    platform::ModalScript second;
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < 5; ++i) rows.push_back({std::to_string(i), "0.5", "0.5", "0", "1"});
    second.Then(Fill(rows));
    EXPECT_NEAR(Compute(5) / 61.53876, 1, 2e-3);

    // Back to window 1: its grid opens on its own table, and computes as before.
    AnalysisWindowOf(1)->SetFocus();
    EXPECT_EQ(Shown(4), "2");
    platform::ModalScript again;
    again.Then([](platform::Form&) {
        ASSERT_EQ(DIMGLOB.GridCells.Rows(), 2);
        EXPECT_EQ(DIMGLOB.GridCells(2, 1), "2");
        EXPECT_EQ(DIMGLOB.GridCells(2, 2), "0.6");
        platform::Instance<frmGridTable>().cmdOK.UserClick();
    });
    EXPECT_NEAR(Compute(5) / 85.04515, 1, 2e-3);
    EXPECT_EQ(again.Shown().size(), 1u);

    // A double-click on the number of intervals opens the grid; the row keeps the count as typed,
    // and the table confirmed as it stands changes nothing: no entry of a value calculated from
    // tables, the result still current.
    const std::string gridText = DIMGLOB.GridText;
    platform::ModalScript dbl;
    dbl.Then([](platform::Form&) { platform::Instance<frmGridTable>().cmdOK.UserClick(); });
    window().txtParValue[4].UserDblClick();
    EXPECT_EQ(dbl.Shown().size(), 1u);
    EXPECT_EQ(Shown(4), "2");
    EXPECT_EQ(DIMGLOB.GridText, gridText);
    EXPECT_TRUE(DIMGLOB.ResultValid);
    // Another table: the result shown is no longer current, the row still the count.
    platform::ModalScript changed;
    changed.Then(Fill({{"0", "0.3", "0.5", "0", "1"}, {"2", "0.3", "0.5", "0", "1"}}));
    window().txtParValue[4].UserDblClick();
    EXPECT_EQ(changed.Shown().size(), 1u);
    EXPECT_EQ(Shown(4), "2");
    EXPECT_FALSE(DIMGLOB.ResultValid);
    // Anywhere else nothing opens.
    platform::ModalScript none;
    window().txtParValue[0].UserDblClick();
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(Shown(0), "0.05");

    // The number of intervals is no open row; Cancel in the grid computes nothing.
    boxes.Clear();
    EXPECT_EQ(ComputeText(4), "-");
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Number of Intervals Can't Be Calculated."});
    platform::ModalScript cancel;
    cancel.Then([](platform::Form&) { platform::Instance<frmGridTable>().cmdCancel.UserClick(); });
    TypeInto(4, "2");  // the open row showed "-"
    boxes.Clear();
    EXPECT_EQ(ComputeText(1), "-");
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(cancel.Shown().size(), 1u);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

using PiecewiseMonteCarlo = SurvivalMonteCarlo;

TEST_F(PiecewiseMonteCarlo, SimulatedTestsUnderPiecewiseExponentialSurvival) {
    // 60 + 60, starts 0 and 2, hazards 1 0.3 and 0.6, hazards 2 half of them, uniform accrual over
    // 2, one analysis at 5, no loss, two-sided 0.05. Reference: an independent simulation in R of
    // 2 x 10^4 studies (runif entries, piecewise times by inverting the cumulative hazard of rexp
    // draws, the textbook log-rank statistic O - E over its hypergeometric variance,
    // set.seed(2027)): power 0.8852 (standard error 0.0023), H0 (both groups at the mean hazards
    // 0.225, 0.45) 0.0515. 4,000 studies lie within 0.015 of the power and 0.011 of the level;
    // every other statistic rejects under H0 at the level.
    struct Case {
        const char* menu;
        int item, testNo;
        double power;  // < 0: not checked
    };
    const Case cases[] = {{"mnuLogRankMonte", 4, 35, 0.8852},
                          {"mnuGeWilc", 4, 89, -1},
                          {"mnuCoxMant", 4, 94, -1},
                          {"mnuCoxF", 4, 99, -1},
                          {"mnuPetoPeto", 4, 104, -1}};
    for (const Case& c : cases) {
        main().mnuFile[3].UserClick();  // New Monte Carlo Simulation
        main().Menu(c.menu, c.item).UserClick();
        ASSERT_EQ(DIMGLOB.TestNo, c.testNo);
        SetPanel(panel());
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 316, 10, 33, 11, 4, 5}));
        TypeBox(SimRow("Number of &Intervals"), "2");
        TypeBox(SimRow("A&ccrual Time"), "2");
        TypeBox(SimRow("Acc&rual Rate"), "0");
        TypeBox(SimRow("Sample Size &1"), "60");
        TypeBox(SimRow("Sample Size &2 / Sample Size 1"), "1");
        boxes.Clear();
        platform::ModalScript script;
        script.Then(Fill({{"0", "0.3", "0.5", "0", "1"}, {"2", "0.6", "0.5", "0", "1"}}));
        Run("5", 4000, 2024);
        EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"}) << c.testNo;
        EXPECT_TRUE(Prompts().empty()) << c.testNo;
        EXPECT_EQ(Value(monte().lblSimValue.Caption()), 4000) << c.testNo;
        if (c.power > 0) {
            EXPECT_NEAR(Power(), c.power, 0.015) << c.testNo;
        }
        EXPECT_NEAR(Level(), 0.050, 0.011) << c.testNo;
    }
    // Cancel in the grid at the start of a run leaves the run unstarted.
    const std::string before = monte().lblSimValue.Caption();
    platform::ModalScript cancel;
    cancel.Then([](platform::Form&) { platform::Instance<frmGridTable>().cmdCancel.UserClick(); });
    boxes.Clear();
    Run("5", 100, 1);
    EXPECT_EQ(cancel.Shown().size(), 1u);
    EXPECT_EQ(monte().lblSimValue.Caption(), before);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

TEST_F(PiecewiseMonteCarlo, LifeTableTestSimulated) {
    // Test 30 in a Monte Carlo window: no grid before the run, the grid at its start, the
    // life-table statistic over the table's intervals [0, 2) and [2, ...). Same design. Reference:
    // the same independent R simulation with the life-table statistic (withdrawals half at risk,
    // rounded half to even; findInterval over the starts; set.seed(2028)): power 0.8073 (standard
    // error 0.0028), H0 0.0382: the two coarse intervals make the test conservative.
    main().mnuFile[3].UserClick();
    main().Menu("mnuLifeTable", 4).UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, 30);
    SetPanel(panel());
    Accept();
    TypeBox(SimRow("A&ccrual Time"), "2");
    TypeBox(SimRow("Number of &Intervals"), "2");
    TypeBox(SimRow("Sample Size &1"), "60");
    TypeBox(SimRow("Sample Size &2 / Sample Size 1"), "1");
    boxes.Clear();
    platform::ModalScript script;
    script.Then(Fill({{"0", "0.3", "0.5", "0", "1"}, {"2", "0.6", "0.5", "0", "1"}}));
    Run("5", 4000, 2024);
    EXPECT_EQ(script.Shown().size(), 1u);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Value(monte().lblSimValue.Caption()), 4000);
    EXPECT_NEAR(Power(), 0.8073, 0.015);
    EXPECT_NEAR(Level(), 0.0382, 0.011);
}

class PiecewiseSeries : public SeriesTest {
  protected:
    void ResetModules() override {
        UntickBoxes();
        ResetSurvivalModules();
    }
    static void Start() {
        OpenWindow(kTableWindow);
        main().Menu("mnuLifeTable", 4).UserClick();
        SetPanel(platform::Instance<frmShowSmp>());
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
    }
};

// A Table window of test 30: sample size 1 over the study time 4 to 6 (starts 0 and 2, hazards 1
// 0.3 and 0.6, ratio 0.5, no loss, accrual 2, power 0.9); the grid is asked for once, at the first
// point. R (PiecewiseExponential_test.cpp): 87.3697, 85.0452, 87.0088. The number of intervals
// as an axis is refused with the axis message, no grid opened.
TEST_F(PiecewiseSeries, SampleSizeOverTheStudyTime) {
    Start();
    Choose(kY, "Sample Size 1");
    Choose(kX, "Total Study Time");
    Choose(kZ, "Power");
    Range("4", "6", "1");
    Curves("0.9");
    Type(Box("Significance Level"), "0.05");
    Type(Box("Accrual Time"), "2");
    Type(Box("Number of Intervals"), "2");
    Type(Box("Sample Size 2 / Sample Size 1"), "1");
    platform::ModalScript script;
    script.Then([](platform::Form&) {
        frmGridTable& grid = platform::Instance<frmGridTable>();
        for (const char* v : {"0", "0.3", "0.5", "0", "1", "2", "0.6", "0.5", "0", "1"}) {
            grid.txtText.UserSelect(0, static_cast<int>(grid.txtText.Text().size()));
            for (const char* ch = v; *ch; ++ch) grid.txtText.UserKeyPress(*ch);
            int key = platform::vbKeyRight;
            grid.txtText.UserKeyDown(key, 0);
        }
        grid.cmdOK.UserClick();
    });
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    EXPECT_EQ(script.Shown().size(), 1u);
    const double n[] = {87.36972, 85.04515, 87.00875};
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(Y(k, 1) / n[k - 1], 1, 2e-3) << k;

    Start();
    Choose(kY, "Sample Size 1");
    Choose(kX, "Number of Intervals");
    Choose(kZ, "Power");
    Range("1", "3", "1");
    Curves("0.9");
    boxes.Clear();
    platform::ModalScript none;
    OK();
    EXPECT_TRUE(none.Shown().empty());
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts()[0],
              "Can't Be Calculated When Number of Intervals Is the X-, Y-, or Z-axis.");
}

}  // namespace
