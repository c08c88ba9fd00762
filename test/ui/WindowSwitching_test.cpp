// Several analysis windows, each with its own analysis: switching stores the analysis left and
// restores the one activated; closing a window activates the lowest open one; a long calculation
// shuts every window's input off.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AnalysisFixture.h"
#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmCalc.h"
#include "ui/frmShowIntPar.h"

namespace {

class WindowSwitching : public AnalysisTest {
  protected:
    // A new window of a kind with the sign test started and its options applied.
    static void ComputedSignTest(int kind = 0) {
        StartSignTestInNewWindow(kind);
        panel().cmdOK.UserClick();
    }
    static AnalysisWindow& Window(int n) { return *AnalysisWindowOf(n); }
    static std::vector<uint8_t> RecordBytes(int n) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(DIMGNRL::EncodeAnalysisRecord(DIMGLOB.WinAnalysis[n], bytes).ok());
        return bytes;
    }
};

// Group 2 and check box 7 are shown in both windows, with different choices. Group 12 is chosen
// in the first window and then replaced by group 10 in its set-up, so its record does not carry
// it; the window keeps its own choice of every group all the same.
TEST_F(WindowSwitching, EachWindowGetsItsOwnChoicesBack) {
    standin::shape.groups = {2, 12};
    standin::shape.checks = {7};
    StartSignTestInNewWindow();
    panel().optIntPar0[1].UserClick();
    panel().optIntPar1[1].UserClick();
    panel().chkCheck[0].UserClick();
    standin::shape.groups = {2, 10};
    panel().optSamples[0].UserClick();
    panel().cmdOK.UserClick();
    for (const int16_t id : DIMGLOB.WinAnalysis[1].OptGroupId) ASSERT_NE(id, 12);

    standin::shape.groups = {2, 12};
    StartSignTestInNewWindow();
    ASSERT_EQ(DIMGLOB.CurWin, 2);
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[0].UserClick();
    panel().chkCheck[0].UserClick();
    panel().cmdOK.UserClick();
    // A typed row and its result belong to the window too.
    frmCalc& second = *DIMGLOB.CalcWin[2];
    second.txtParValue[0].UserEditText("0.01", 4);
    second.cmdParLabel[1].UserClick();
    ASSERT_EQ(DIMGLOB.WinAnalysis[2].ParText[0], "0.01");
    const std::string firstRow0 = DIMGLOB.WinAnalysis[1].ParText[0];
    ASSERT_NE(firstRow0, "0.01");

    struct Case {
        int window, choice;  // of groups 2 and 12 and of box 7
    };
    for (const Case c : {Case{1, 1}, Case{2, 0}, Case{1, 1}}) {
        AnalysisWindowOf(c.window)->SetFocus();
        EXPECT_EQ(DIMGLOB.CurWin, c.window);
        EXPECT_EQ(DIMGLOB.OptGroupValue[2], c.choice) << "window " << c.window;
        EXPECT_EQ(DIMGLOB.OptGroupValue[12], c.choice) << "window " << c.window;
        EXPECT_EQ(DIMGLOB.CheckValue[7], c.choice) << "window " << c.window;
        EXPECT_TRUE(panel().optIntPar0[c.choice].Value()) << "window " << c.window;
        EXPECT_TRUE(panel().optIntPar1[c.choice].Value()) << "window " << c.window;
        EXPECT_EQ(panel().chkCheck[0].Value(), c.choice) << "window " << c.window;
        EXPECT_EQ(DIMGLOB.LastParPos, 3);
        EXPECT_TRUE(DIMGLOB.ResultValid);
        frmCalc& w = *DIMGLOB.CalcWin[c.window];
        EXPECT_EQ(w.txtParValue[0].Text(), c.window == 1 ? firstRow0 : "0.01");
        EXPECT_EQ(w.txtParValue[1].Text(), "0.5") << "the result";
    }
}

TEST_F(WindowSwitching, AStoreWithoutAValidIdentifiedAnalysisLeavesTheRecord) {
    ComputedSignTest();
    DIMGLOB.WinChanged[1].Changed = false;
    const std::vector<uint8_t> before = RecordBytes(1);

    struct Case {
        bool valid;
        const char* testTitle;
        const char* distrName;
    };
    for (const Case c : {Case{false, "Sign test", ""}, Case{true, "", ""}}) {
        DIMGLOB.ResultValid = c.valid;
        DIMGLOB.TestTitle = c.testTitle;
        DIMGLOB.DistrName = c.distrName;
        DIMGLOB.NoOfSamples = 1;
        DIMGLOB.AnalysisTitle = "changed";
        DIMGLOB.OptGroupValue[2] = 2;
        DIMINIT::StoreAnalysis();
        EXPECT_EQ(RecordBytes(1), before) << c.valid << " '" << c.testTitle << "'";
        EXPECT_FALSE(DIMGLOB.WinChanged[1].Changed);
    }
    // A valid result is stored and marks the window changed.
    DIMGLOB.ResultValid = true;
    DIMGLOB.TestTitle = "Sign test";
    DIMINIT::StoreAnalysis();
    EXPECT_EQ(DIMGLOB.WinAnalysis[1].AnalysisTitle, "changed");
    EXPECT_TRUE(DIMGLOB.WinChanged[1].Changed);
}

// A Monte Carlo window runs NoOfInterim + 1 stages whatever the working copy held before.
TEST_F(WindowSwitching, ARestoredSimulationHasOneStageMoreThanInterimAnalyses) {
    for (const int interim : {0, 2, 5}) {
        panel().Unload();
        StartSignTestInNewWindow(3);
        panel().optInterim[interim].UserClick();
        panel().cmdOK.UserClick();
        const int n = DIMGLOB.CurWin;
        DIMGLOB.ResultValid = true;  // as at the end of a simulation run
        DIMINIT::StoreAnalysis();
        OpenWindow(0);  // a window with no analysis: the working copy is cleared
        DIMGLOB.NoOfInterim = 3;
        DIMGLOB.NoOfStages = 9;
        Window(n).SetFocus();
        EXPECT_EQ(DIMGLOB.NoOfInterim, interim);
        EXPECT_EQ(DIMGLOB.NoOfStages, interim + 1);
        EXPECT_TRUE(panel().optInterim[interim].Value());
        EXPECT_TRUE(panel().fraInterim.Visible());
    }
}

TEST_F(WindowSwitching, ClosingAWindowActivatesTheLowestOpenOne) {
    standin::shape.groups = {2};
    for (int n = 1; n <= 3; ++n) ComputedSignTest();
    Window(1).SetFocus();
    EXPECT_EQ(DIMGLOB.CurWin, 1);
    for (int n = 1; n <= 3; ++n) DIMGLOB.WinChanged[n].Changed = false;  // saved: no question
    DIMGLOB.ResultValid = false;  // a changed analysis is not stored by the close

    struct Case {
        int close, active;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}}) {
        ASSERT_TRUE(Window(c.close).UserClose());
        EXPECT_EQ(DIMGLOB.CurWin, c.active) << "closed " << c.close;
        EXPECT_EQ(platform::ActiveMdiChild(), &Window(c.active));
        EXPECT_TRUE(DIMGLOB.ResultValid) << "its record restored";
        EXPECT_EQ(DIMGLOB.LastParPos, 3);
        EXPECT_GT(panel().Height(), 0);
        EXPECT_TRUE(main().mnuGetInfo[3].Enabled());
    }

    ASSERT_TRUE(Window(3).UserClose());
    EXPECT_EQ(DIMGLOB.CurWin, 0);
    EXPECT_EQ(OpenWindowCount(), 0);
    EXPECT_EQ(dynamic_cast<AnalysisWindow*>(platform::ActiveMdiChild()), nullptr);
    EXPECT_EQ(panel().Height(), 0);
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(main().mnuGetInfo[i].Enabled()) << i;
}

// The busy state is what a Table or Graph series and a simulation run in.
TEST_F(WindowSwitching, EveryAnalysisWindowIsShutOffWhileALongCalculationRuns) {
    for (const int kind : {0, 1, 2, 3}) OpenWindow(kind);
    ASSERT_TRUE(Window(2).UserClose());
    const int open[] = {1, 3, 4};

    DIMCALC::BeginBusy(10);
    for (const int n : open) EXPECT_FALSE(Window(n).Enabled()) << n;
    DIMCALC::EndBusy();
    for (const int n : open) EXPECT_TRUE(Window(n).Enabled()) << n;

    DIMGNRL::EnableAllWindows(false);
    for (const int n : open) EXPECT_FALSE(Window(n).Enabled()) << n;
    DIMGNRL::EnableAllWindows(true);
    for (const int n : open) EXPECT_TRUE(Window(n).Enabled()) << n;
}

TEST_F(WindowSwitching, AWindowWithoutATestClearsTheAnalysisAndCollapsesThePanel) {
    OpenWindow(0);
    OpenWindow(1);  // windows 1 and 2, no test chosen in either

    // The simulation panel of a group-sequential design goes with its window: a window that
    // holds no design, of whatever kind, does not show it.
    for (const int n : {1, 2}) {
        DIMGLOB.IsGroupSeq = true;
        auto& simulation = platform::Loaded<frmShowIntPar>();
        DIMGLOB.CurWin = n;
        DIMGNRL::ActivateWindow(n);
        EXPECT_FALSE(simulation.Loaded()) << n;
    }
    DIMGLOB.IsGroupSeq = false;

    ComputedSignTest();  // window 3
    ASSERT_GT(panel().Height(), 0);
    Window(2).SetFocus();
    EXPECT_EQ(DIMGLOB.CurWin, 2);
    EXPECT_EQ(DIMGLOB.LastParPos, 0);
    EXPECT_FALSE(DIMGLOB.ResultValid);
    EXPECT_EQ(DIMGLOB.TestTitle, "");
    EXPECT_EQ(panel().Height(), 0);
    EXPECT_EQ(DIMGLOB.WinAnalysis[3].LastParPos, 3) << "the analysis left is kept";
}

// A window's data table and its two chosen distributions come back with it; the table's row 0
// and column 0 stay empty.
TEST_F(WindowSwitching, DataTablesAndDistributionsComeBackWithTheirWindow) {
    ComputedSignTest();
    DimGlob& g = DIMGLOB;
    g.TableDerived = true;
    g.DataTestNo = 52;
    g.NoOfDataTables = 1;
    g.GridInt1[1] = 2;
    g.GridInt2[1] = 3;
    g.GridInt3[1] = 1;  // the table is DataMat1
    g.DataMat1.Redim(2, 3);
    for (int r = 0; r <= 2; ++r)
        for (int c = 0; c <= 3; ++c) g.DataMat1(r, c) = static_cast<float>(10 * r + c);
    g.ShiftModelSet = true;
    g.DistrGraphCount = 2;
    g.DistrGraphCode = {0, 3, 5};
    g.DistrGraphPar1 = {0, 0.5, 1.5};
    g.DistrGraphPar2 = {0, 2, 4};
    g.ResultValid = true;
    DIMINIT::StoreAnalysis();

    OpenWindow(0);
    DIMINIT::ResetDataMatrices();
    g.ShiftDistr = 0;
    g.ShiftPar1 = g.ShiftPar2 = 0;
    Window(1).SetFocus();

    EXPECT_TRUE(g.TableDerived);
    EXPECT_TRUE(g.ShiftModelSet);
    ASSERT_EQ(g.DataMat1.Rows(), 2);
    ASSERT_EQ(g.DataMat1.Cols(), 3);
    for (int r = 0; r <= 2; ++r)
        for (int c = 0; c <= 3; ++c)
            EXPECT_EQ(g.DataMat1(r, c), r == 0 || c == 0 ? 0.0f : 10.0f * r + c) << r << ',' << c;
    EXPECT_EQ(g.DistrGraphCount, 2);
    EXPECT_EQ(g.ShiftDistr, 5);  // the second distribution is the chosen one
    EXPECT_DOUBLE_EQ(g.ShiftPar1, 1.5);
    EXPECT_DOUBLE_EQ(g.ShiftPar2, 4);
}

}  // namespace
