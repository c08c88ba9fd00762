// The stratified log-rank tests driven as a user drives the program: the approach chosen from the
// menu, the options accepted, the rows typed, the open row's label clicked and the strata grid,
// which opens pre-filled before every calculation whose inputs changed, filled cell by cell.
// References: R, integrate() over the uniform entry and qnorm() (named in the module tests).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SurvivalFixture.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

class StratifiedProgram : public ProgramTest {
  protected:
    void ResetModules() override {
        UntickBoxes();
        ResetSurvivalModules();
    }
    static void Tick(const std::string& caption, bool ticked) { TickPanelBox(caption, ticked); }
    // Rubenstein's approach by sample size, loss 2 as a ratio: hazard ratio 0.5, accrual 2,
    // study time 5, two strata, power 0.9, two-sided 0.05.
    static void StartRubenstein() {
        StartFromMenu("mnuLogRankExpStrat", 2);
        ASSERT_EQ(DIMGLOB.TestNo, 182);
        Tick("&Medians", false);
        Tick("I&ncidence", false);
        panel().optTails[1].UserClick();
        panel().optIntPar0[0].UserClick();
        panel().optIntPar1[2].UserClick();
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 264, 10, 11, 310, 320}));
        TypeRowsFromTop({"0.05", "0.9", "0.5", "2", "5", "2", "100"});
    }
    // Two strata of share 0.5, allocation 1, no loss, with hazards h1 and h2.
    static CellTexts TwoStrata(const std::string& h1, const std::string& h2) {
        return {{"0.5", "1", h1, "0", "0", "1"}, {"0.5", "1", h2, "0", "0", "1"}};
    }
};

TEST_F(StratifiedProgram, RubensteinSampleSizeAndPowerThroughTheStrataGrid) {
    StartRubenstein();
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(f.Caption(), DIMGLOB.TestTitle);
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 6);
        Fill(TwoStrata("0.5", "1"))(f);
    });
    EXPECT_NEAR(Compute(6) / 106.6462, 1, 1e-3);
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    // A changed row opens the grid again, with the values entered last.
    TypeInto(6, "122");
    platform::ModalScript again;
    again.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells(2, 3), "1");
        Fill({})(f);
    });
    EXPECT_NEAR(Compute(1), 0.9341, 2e-3);
    EXPECT_TRUE(Prompts().empty());

    // A double-click into a value box opens no grid, and the row keeps its value.
    {
        platform::ModalScript none;
        window().txtParValue[1].UserDblClick();
        window().txtParValue[5].UserDblClick();
        EXPECT_TRUE(none.Shown().empty());
        EXPECT_EQ(Shown(5), "2");
    }

    // Cancel: no result, the grid keeps its values.
    TypeInto(6, "100");
    platform::ModalScript cancel;
    cancel.Then(Cancel());
    EXPECT_EQ(ComputeText(6), "-");
    EXPECT_EQ(DIMGLOB.DataMat6(2, 3), 1.0f);
    EXPECT_TRUE(Prompts().empty());

    // More strata than a grid holds: refused before any grid opens.
    TypeInto(5, "11");
    platform::ModalScript none;
    EXPECT_EQ(ComputeText(6), "-");
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"Number of Strata Has To Be Less Than or Equal to 10."});

    // A shares' sum other than 1: the grid's message, no result.
    TypeInto(5, "2");
    boxes.Clear();
    platform::ModalScript shares;
    shares.Then(Fill({{"0.3"}}));
    EXPECT_EQ(ComputeText(6), "-");
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Sum of Numbers in Row 1 Must Be = 1."});
}

// The accrual time and the total study time searched each on its side of the other, as the
// unstratified analyses search them: a design whose accrual outlasts the study enrols only part of
// its total, so an accrual time found beyond the study time (or a study time before the end of
// accrual) is no answer. Two identical strata give the unstratified total of test 37, 120.54 at
// accrual 2 and study time 5 (R, integrate() over the uniform entry; see the module tests).
TEST_F(StratifiedProgram, AccrualAndStudyTimeSearchedOnTheirSides) {
    StartRubenstein();
    TypeInto(6, "120.54");
    // Every calculation with changed rows opens the strata grid, pre-filled with the two strata.
    const auto solve = [](int row) {
        platform::ModalScript script;
        script.Then(Fill(TwoStrata("0.5", "0.5")));
        return ComputeText(row);
    };
    EXPECT_NEAR(platform::Val(solve(3)), 2, 2e-3);
    TypeInto(3, "2");
    EXPECT_NEAR(platform::Val(solve(4)), 5, 2e-3);
    EXPECT_TRUE(Prompts().empty());
    // 400 subjects reach the power before the accrual time reaches the study time 5, and at a
    // study time before the end of an accrual of 3: neither has a value on its side.
    TypeInto(4, "5");
    TypeInto(6, "400");
    EXPECT_EQ(solve(3), "-");
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Can't Be Calculated."});
    boxes.Clear();
    TypeInto(3, "3");
    EXPECT_EQ(solve(4), "-");
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Can't Be Calculated."});
}

// An accrual longer than the study is refused by every parametric approach before the strata
// grid opens, with the message of the life-table tests; the rows keep what was typed. (Lachin
// and Foulkes, HR 0.6, accrual 8, study 6 gave 387.26 = 290.45 x 8 / 6: a quarter of the
// subjects would have entered after the analysis.)
TEST_F(StratifiedProgram, AccrualLongerThanTheStudyIsRefused) {
    for (const int item : {0, 1, 2}) {
        SCOPED_TRACE(item);
        StartFromMenu("mnuLogRankExpStrat", item);
        ASSERT_EQ(DIMGLOB.TestNo, 180 + item);
        Tick("&Medians", false);
        Tick("I&ncidence", false);
        panel().optTails[1].UserClick();
        panel().optIntPar0[0].UserClick();
        Accept();
        ASSERT_EQ(Rows()[3], 10);
        ASSERT_EQ(Rows()[4], 11);
        TypeRowsFromTop({"0.05", "0.8", "0.6", "8", "6", "2"});
        boxes.Clear();
        platform::ModalScript none;
        EXPECT_EQ(ComputeText(6), "-");
        EXPECT_TRUE(none.Shown().empty());
        EXPECT_EQ(Prompts(),
                  std::vector<std::string>{"Accrual Time Has To Be Less Than or Equal to 6."});
        EXPECT_EQ(Shown(3), "8");
    }
}

TEST_F(StratifiedProgram, EachWindowComputesWithItsOwnStrata) {
    StartRubenstein();
    frmCalc& first = window();
    platform::ModalScript a;
    a.Then(Fill(TwoStrata("0.5", "1")));
    EXPECT_NEAR(Compute(6) / 106.6462, 1, 1e-3);

    StartRubenstein();
    platform::ModalScript b;
    b.Then(Fill(TwoStrata("0.5", "0.5")));
    // Two identical strata: the unstratified total of test 37.
    EXPECT_NEAR(Compute(6) / 120.54, 1, 1e-3);

    first.SetFocus();
    TypeInto(1, "0.9");
    platform::ModalScript back;
    back.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells(2, 3), "1");
        Fill({})(f);
    });
    EXPECT_NEAR(Compute(6) / 106.6462, 1, 1e-3);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(StratifiedProgram, NonParametricApproachByEvents) {
    StartFromMenu("mnuLogRankStrat", 0);
    ASSERT_EQ(DIMGLOB.TestNo, 179);
    EXPECT_FALSE(panel().optIntPar0[2].Visible()) << "no time at risk";
    panel().optTails[1].UserClick();
    panel().optIntPar0[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 264, 310, 99}));
    TypeRowsFromTop({"0.05", "", "0.5", "2", "100"});
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 2);
        Fill({{"0.5", "1"}, {"0.5", "1"}})(f);
    });
    // Schoenfeld: pnorm(log(2) sqrt(100) / 2 - qnorm(0.975)) = 0.9339.
    EXPECT_NEAR(Compute(1), 0.9339, 2e-3);
    EXPECT_TRUE(Prompts().empty());
}

// The summary states the strata grid row by row, each value with its column heading in words.
TEST_F(StratifiedProgram, SummaryTellsTheStrataRowByRow) {
    StartFromMenu("mnuLogRankStrat", 0);
    panel().optTails[1].UserClick();
    panel().optIntPar0[1].UserClick();
    Accept();
    TypeRowsFromTop({"0.05", "", "0.5", "2", "100"});
    platform::ModalScript script;
    script.Then(Fill({{"0.25", "1"}, {"0.75", "2"}}));
    Compute(1);
    std::string statement;
    DIMPRINTCOPY::ComposeSummary(statement);
    EXPECT_NE(statement.find(" Stratum 1 has stratum / total size = 0.25 and sample 2 / sample 1 = "
                             "1; stratum 2 has stratum / total size = 0.75 and sample 2 / sample 1 "
                             "= 2.\r\n"),
              std::string::npos)
        << statement;
}

// A Table of the non-parametric approach's power over the number of events: the strata grid
// opens once before the series; the number of strata as an axis is refused.
TEST_F(StratifiedProgram, TableOfPowerOverEvents) {
    const auto start = [] {
        OpenWindow(1);  // New Table
        main().Menu("mnuLogRankStrat", 0).UserClick();
        panel().optTails[1].UserClick();
        panel().optIntPar0[1].UserClick();
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 264, 310, 99}));
    };
    frmShowPar& par = platform::Instance<frmShowPar>();
    const auto series = [&](int x, const char* lo, const char* hi, const char* step) {
        par.cbYXZPar[0].UserSelect(1);  // power
        par.cbYXZPar[1].UserSelect(x);
        par.cbYXZPar[2].UserSelect(2);  // hazard ratio
        TypeBox(par.txtXminValue, lo);
        TypeBox(par.txtXmaxValue, hi);
        TypeBox(par.txtXstepValue, step);
        TypeBox(par.txtZValue, "0.5");
        par.cmdOK.UserClick();
    };
    start();
    platform::ModalScript script;
    script.Then(Fill({{"0.25", "1"}, {"0.25", "1"}, {"0.25", "1"}, {"0.25", "1"}}));
    series(4, "50", "150", "50");
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    ASSERT_EQ(DIMGLOB.RandBuf2.Rows(), 3);
    // Schoenfeld, 4 identical strata of share 0.25 (R: the two-sided sum of
    // pnorm(+-log(2) sqrt(d) / 2 - qnorm(0.975))).
    EXPECT_NEAR(DIMGLOB.RandBuf2(1, 1), 0.6882, 2e-3);  // 50 events
    EXPECT_NEAR(DIMGLOB.RandBuf2(2, 1), 0.9339, 2e-3);  // 100
    EXPECT_NEAR(DIMGLOB.RandBuf2(3, 1), 0.9888, 2e-3);  // 150
    EXPECT_TRUE(Prompts().empty());

    start();
    platform::ModalScript none;
    series(3, "2", "4", "1");
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{
                  "Can't Be Calculated When Number of Strata Is the X-, Y-, or Z-axis."});
}

// The simulated stratified test in a Monte Carlo Simulation window: the strata grid opens when
// the run starts. Two strata of share 0.5 with hazards 0.5 and 1, hazard ratio 0.5 in both,
// uniform accrual over 2, no loss, 122 subjects (61 a stratum, 30 + 31), one analysis at 5,
// two-sided 0.05. Reference: an independent simulation in R of 2 x 10^4 studies with the textbook
// stratified log-rank statistic (per stratum O - E of group 1 with the hypergeometric variance,
// summed; runif entries, rexp times, set.seed(36)): power 0.9316 (standard error 0.0018), H0
// (each stratum's groups at its hazard 1) 0.0548. 4,000 studies lie within 0.015 of the power and
// 0.012 of the level (three standard errors); the analytic power of test 182 at 122 is 0.934.
TEST_F(StratifiedProgram, MonteCarloSimulationOfTwoStrata) {
    main().mnuFile[3].UserClick();  // New Monte Carlo Simulation
    main().Menu("mnuLogRankStrat", 2).UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, 183);
    Tick("&Medians", false);
    Tick("I&ncidence", false);
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[2].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 310, 320, 11}));
    frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
    for (const auto& [label, text] : std::vector<std::pair<std::string, std::string>>{
             {"Number of Strata", "2"}, {"Total Sample Size", "122"}})
        TypeBox(SimBox(label), text);
    TypeBox(sim.txtSize1[0], "5");
    TypeBox(sim.txtMaxNoOfSim, "4000");
    TypeBox(sim.txtSeed, "2026");
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 8);
        Fill({{"0.5", "1", "0.5", "0.5", "2", "0", "0", "1"},
              {"0.5", "1", "1", "0.5", "2", "0", "0", "1"}})(f);
    });
    sim.cmdOK.UserClick();
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    EXPECT_TRUE(Prompts().empty());
    frmMonte& monte = *frmMonte::Current();
    EXPECT_EQ(platform::Val(monte.lblSimValue.Caption()), 4000);
    EXPECT_NEAR(ShownEstimate(monte.lblPowerEstimate[0]), 0.9316, 0.015);
    EXPECT_NEAR(ShownEstimate(monte.lblSignEstimate[0]), 0.0548, 0.012);
}

}  // namespace
