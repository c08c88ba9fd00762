// The options panel: its layout for the groups and boxes an analysis shows, the rebuild after a
// structural choice, mutually exclusive check boxes, reading the panel back on OK, and the help
// topics of the panel and of the analysis window.
#include "ui/frmShowSmp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalysisFixture.h"
#include "dispatch/DIMGNRL_Derived.h"
#include "model/DIMCALC.h"
#include "model/DIMGETPAR.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmCalc.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

using OptionsPanel = AnalysisTest;

struct Placement {
    std::vector<int> frameTops;  // of the frames shown
    std::vector<int> checkTops;  // of the boxes shown
    int height, okTop;
};

Placement Measure() {
    frmShowSmp& f = platform::Instance<frmShowSmp>();
    Placement p{{}, {}, f.Height(), f.cmdOK.Top()};
    for (int k = 0; k < 4; ++k)
        if (f.fraIntPar[k].Visible()) p.frameTops.push_back(f.fraIntPar[k].Top());
    for (int i = 0; i < 5; ++i)
        if (f.chkCheck[i].Visible()) p.checkTops.push_back(f.chkCheck[i].Top());
    return p;
}

// The designed heights: samples frame 120 + 1900, group heading 210, group frame 1068, check box
// 210, OK button 350; gaps of 100 between parts and 150 below a check box row, 450 below the
// last row and the OK button 50 above the bottom of that row.
TEST_F(OptionsPanel, StacksTheGroupsAndBoxesOfATestInACalculationWindow) {
    struct Case {
        std::vector<int> groups, checks;
        Placement expected;
    };
    const Case cases[] = {
        // 2120 line, 2220 heading, 2530 frames, 3698 box, 4058 below it.
        {{2, 10}, {1}, {{2530, 2530}, {3698}, 4508, 3658}},
        // Without boxes the OK button gets the row a box would take.
        {{2, 10}, {}, {{2530, 2530}, {}, 4508, 3658}},
        // A third group opens a second row of frames.
        {{2, 10, 12}, {1, 7}, {{2530, 2530, 3698}, {4866, 5226}, 6036, 5186}},
        // Nothing but samples and tails: 2120, one empty row for the button.
        {{}, {}, {{}, {}, 2930, 2080}},
    };
    for (const Case& c : cases) {
        panel().Unload();
        standin::shape.groups = c.groups;
        standin::shape.checks = c.checks;
        StartSignTestInNewWindow();
        const Placement p = Measure();
        EXPECT_EQ(p.frameTops, c.expected.frameTops) << c.groups.size() << " groups";
        EXPECT_EQ(p.checkTops, c.expected.checkTops) << c.checks.size() << " boxes";
        EXPECT_EQ(p.height, c.expected.height);
        EXPECT_EQ(p.okTop, c.expected.okTop);
        EXPECT_EQ(panel().lnLine.Visible(), !c.groups.empty());
        if (!c.groups.empty()) {
            EXPECT_EQ(panel().lnLine.Y1(), 2120);
            EXPECT_EQ(panel().lblInterchangeable.Top(), 2220);
        }
        EXPECT_FALSE(panel().txtHide.Visible());
    }
    EXPECT_EQ(panel().fraIntPar[2].Left(), 50);  // the second row starts at the left edge
    EXPECT_EQ(panel().Caption(), "Sign test");
}

TEST_F(OptionsPanel, OkWithoutTouchingThePanelAppliesTheOptionsShown) {
    standin::shape.groups = {2, 10};
    DIMGLOB.RejectLeftTail = true;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.OptGroupValue[2] = 1;
    StartSignTestInNewWindow();
    EXPECT_EQ(panel().chkLeftTail.Value(), platform::vbChecked);

    // What reaches the working copy is what the panel shows, not what the working copy held.
    DIMGLOB.RejectLeftTail = false;
    DIMGLOB.NoOfTails = 2;
    DIMGLOB.OptGroupValue[2] = 2;
    panel().cmdOK.UserClick();
    EXPECT_TRUE(DIMGLOB.RejectLeftTail);
    EXPECT_EQ(DIMGLOB.NoOfTails, 1);
    EXPECT_EQ(DIMGLOB.OptGroupValue[2], 1);
    EXPECT_EQ(DIMGLOB.LastParPos, 3);
    EXPECT_TRUE(DIMGLOB.ResultValid);
    EXPECT_EQ(DIMGLOB.ParValueText[1], "0.5") << "a Calculation window computes its open row";
    EXPECT_EQ(DIMGLOB.AnalysisTitle.back(), '.');
    EXPECT_EQ(DIMGLOB.WinAnalysis[1].LastParPos, 3) << "a Calculation window is stored at once";

    // The left-tail box has no handler: a tick reaches the working copy only on OK.
    panel().chkLeftTail.UserClick();
    EXPECT_TRUE(DIMGLOB.RejectLeftTail);
    panel().cmdOK.UserClick();
    EXPECT_FALSE(DIMGLOB.RejectLeftTail);
}

TEST_F(OptionsPanel, ARefusedRowListingLeavesNoAbortFlagAndNoRows) {
    standin::shape.refuseRows = true;
    StartSignTestInNewWindow();
    panel().cmdOK.UserClick();
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(DIMGLOB.ResultValid);
    EXPECT_EQ(DIMGLOB.LastParPos, 0);
    EXPECT_EQ(DIMGLOB.WinAnalysis[1].LastParPos, 0);
}

// Test 52 is one of the analyses whose first three boxes exclude each other.
TEST_F(OptionsPanel, TickingOneOfTheFirstThreeBoxesClearsTheOtherTwo) {
    standin::shape.checks = {7, 1, 26, 12};
    DIMGLOB.CheckValue[7] = 1;
    DIMGLOB.CheckValue[1] = 0;
    DIMGLOB.CheckValue[12] = 1;
    StartSignTestInNewWindow();
    EXPECT_EQ(panel().chkCheck[0].Value(), 1);

    panel().chkCheck[1].UserClick();
    EXPECT_EQ(panel().chkCheck[0].Value(), 0);
    EXPECT_EQ(panel().chkCheck[1].Value(), 1);
    EXPECT_EQ(DIMGLOB.CheckValue[7], 0);
    EXPECT_EQ(DIMGLOB.CheckValue[1], 1);

    panel().chkCheck[3].UserClick();  // box 3 stands apart
    EXPECT_EQ(DIMGLOB.CheckValue[12], 0);
    EXPECT_EQ(DIMGLOB.CheckValue[1], 1);
    panel().chkCheck[1].UserClick();  // clearing a box clears nothing else
    EXPECT_EQ(DIMGLOB.CheckValue[1], 0);
    EXPECT_EQ(DIMGLOB.CheckValue[7], 0);

    // One box shown: nothing to exclude.
    panel().Unload();
    standin::shape.checks = {7};
    StartSignTestInNewWindow();
    panel().chkCheck[0].UserClick();
    EXPECT_EQ(DIMGLOB.CheckValue[7], 1);
}

TEST_F(OptionsPanel, FillingShowsTheTableStatesAndLeavesTheTableAsItWas) {
    standin::shape.checks = {3, 4, 5, 6, 8};
    StartSignTestInNewWindow();
    const int states[] = {1, 0, 1, 1, 0};
    for (int i = 0; i < 5; ++i) panel().chkCheck[i].SetValue(1 - states[i]);  // the opposite
    for (int i = 0; i < 5; ++i) DIMGLOB.CheckValue[standin::shape.checks[i]] = states[i];
    SETOTHER::FillOptionsDialog();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(panel().chkCheck[i].Value(), states[i]) << i;
        EXPECT_EQ(DIMGLOB.CheckValue[standin::shape.checks[i]], states[i]) << i;
        EXPECT_EQ(panel().chkCheck[i].Caption(), DIMGLOB.CheckCaption[standin::shape.checks[i]]);
    }
}

TEST_F(OptionsPanel, ChoicesAreReadBackAsTheReadersDefineThem) {
    standin::shape.groups = {10, 2};  // group 10 has two buttons
    StartSignTestInNewWindow();

    // A selected third button of a group of two buttons reads as the first.
    panel().optIntPar0[2].SetValue(true);
    EXPECT_EQ(DIMGLOB.OptGroupValue[10], 0);
    panel().optIntPar1[1].UserClick();
    EXPECT_EQ(DIMGLOB.OptGroupValue[2], 1);

    // No tails button selected reads as 0; no frame is read while no group is shown.
    for (int i = 0; i < 3; ++i) panel().optTails[i].SetValue(false);
    DIMGETPAR::GetNoOfTails();
    EXPECT_EQ(DIMGLOB.NoOfTails, 0);
    DIMGLOB.NoOfOptGroups = 0;
    panel().optIntPar1[2].SetValue(true);
    EXPECT_EQ(DIMGLOB.OptGroupValue[2], 1);
}

TEST_F(OptionsPanel, AStructuralChoiceIsStoredAndThePanelSetUpAgain) {
    standin::shape.groups = {2};
    StartSignTestInNewWindow();
    EXPECT_EQ(standin::shape.setups, 1);
    EXPECT_EQ(panel().Height(), 2120 + 100 + 210 + 100 + 1068 + 100 + 210 + 150 + 450);

    standin::shape.groups = {2, 10, 12};
    panel().optSamples[0].UserClick();
    EXPECT_EQ(DIMGLOB.NoOfSamples, 1);
    EXPECT_EQ(standin::shape.setups, 2);
    EXPECT_TRUE(panel().fraIntPar[2].Visible());
    EXPECT_TRUE(panel().optSamples[0].Value());

    panel().optTails[2].UserClick();
    EXPECT_EQ(DIMGLOB.NoOfTails, 3);
    EXPECT_EQ(standin::shape.setups, 3);
}

TEST_F(OptionsPanel, HelpTopicsOfThePanelAndOfTheWindowAfterOk) {
    // No analysis window: topic 1 and the Current Analysis menu disabled.
    panel().Load();
    EXPECT_EQ(DIMGLOB.HelpContext, 1);
    EXPECT_EQ(panel().HelpContextID(), 1);
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(main().mnuGetInfo[i].Enabled()) << i;

    StartSignTestInNewWindow();
    panel().SetFocus();
    EXPECT_EQ(panel().HelpContextID(), 300 + 52 + 1);  // the test's description topic

    struct Case {
        int samples, tails;
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}}) {
        panel().optSamples[c.samples - 1].UserClick();
        panel().optTails[c.tails - 1].UserClick();
        panel().cmdOK.UserClick();
        EXPECT_EQ(AnalysisWindowOf(DIMGLOB.CurWin)->HelpContextID(),
                  52 * 10000 + 1000 * c.samples + 100 * c.tails);
    }
    EXPECT_TRUE(main().mnuGetInfo[3].Enabled()) << "a valid result offers its summary";
}

TEST_F(OptionsPanel, ADistributionProblemIsSetUpThroughItsVariantOnce) {
    int setups = 0;
    static int* counter = nullptr;
    counter = &setups;
    ASSERT_TRUE(SELLIST::RegisterProcedure(
        "PARNORM.Setup", +[] { ++*counter; }));
    OpenWindow(0);
    DIMGLOB.ParVariant = 2;
    main().mnuPar[0].UserClick();
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(panel().lstParList.ListIndex(), 2);
    EXPECT_TRUE(panel().fraProcedure.Visible());
    EXPECT_EQ(panel().cmdOK.Top(), 2120 + 1100 + 100 + 210 + 150 - 50 - 350);

    panel().lstParList.UserSelect(1);
    EXPECT_EQ(DIMGLOB.ParVariant, 1);
    EXPECT_EQ(setups, 2);
}

// What OK does after reading the options depends on the window: a Calculation window is shown in
// its normal state, as tall as its rows, and computed; a Table or Graph window waits for its
// series with decimals derived from the next table; a Monte Carlo window waits for its run.
TEST_F(OptionsPanel, OkFinishesTheAnalysisByTheKindOfItsWindow) {
    struct Case {
        int kind;
        bool computed;
        int tableDecimals;
    };
    for (const Case c :
         {Case{0, true, 3}, Case{1, false, -1}, Case{2, false, -1}, Case{3, false, 3}}) {
        panel().Unload();
        StartSignTestInNewWindow(c.kind);
        platform::Form& window = *AnalysisWindowOf(DIMGLOB.CurWin);
        window.SetWindowState(platform::vbMinimized);
        // A test analysis keeps the procedure, variant and interval mark it had.
        DIMGLOB.ProcedureKind = 1;
        DIMGLOB.ParVariant = 2;
        DIMGLOB.MonteIsCI = true;
        DIMGLOB.TableDecimals = 3;
        panel().cmdOK.UserClick();
        EXPECT_EQ(DIMGLOB.ResultValid, c.computed) << "kind " << c.kind;
        EXPECT_EQ(DIMGLOB.WinAnalysis[DIMGLOB.CurWin].LastParPos, c.computed ? 3 : 0);
        EXPECT_EQ(DIMGLOB.TableDecimals, c.tableDecimals) << "kind " << c.kind;
        EXPECT_EQ(DIMGLOB.ProcedureKind, 1);
        EXPECT_EQ(DIMGLOB.ParVariant, 2);
        // A Calculation window reloads its stored analysis as it takes the focus, and there the
        // mark follows the window's kind.
        if (c.kind != 0) {
            EXPECT_TRUE(DIMGLOB.MonteIsCI);
        }
        if (c.kind == 0) {
            EXPECT_EQ(window.WindowState(), platform::vbNormal);
            const platform::Control& last = *window.FindControl("cmdParLabel", 3);
            EXPECT_EQ(window.Height(), last.Top() + last.Height() + 450);
        }
    }
}

// In a Monte Carlo window a confidence interval of a Distribution Parameters problem is simulated
// as an interval; a test is not.
TEST_F(OptionsPanel, OkMarksASimulatedConfidenceInterval) {
    OpenWindow(3);
    main().mnuPar[0].UserClick();
    panel().optProcedure[2].UserClick();
    panel().cmdOK.UserClick();
    EXPECT_EQ(DIMGLOB.ProcedureKind, 2);
    EXPECT_TRUE(DIMGLOB.MonteIsCI);
    EXPECT_FALSE(panel().optProcedure[1].Enabled()) << "no point estimate is simulated";
    panel().optProcedure[0].UserClick();
    panel().cmdOK.UserClick();
    EXPECT_FALSE(DIMGLOB.MonteIsCI);
}

// Focusing an option closes the parameter panels of the set-up before, so that the window is only
// filled again after OK.
TEST_F(OptionsPanel, FocusingAnOptionClosesTheParameterPanels) {
    standin::shape.checks = {7};
    StartSignTestInNewWindow(1);
    const std::vector<platform::Control*> options = {&panel().optSamples[0], &panel().optTails[1],
                                                     &panel().optIntPar2[0], &panel().chkCheck[0],
                                                     &panel().lstParList};
    for (platform::Control* option : options) {
        auto& parameters = platform::Loaded<frmShowPar>();
        auto& simulation = platform::Loaded<frmShowIntPar>();
        option->UserGotFocus();
        EXPECT_FALSE(parameters.Loaded()) << option->Name();
        EXPECT_FALSE(simulation.Loaded()) << option->Name();
    }
}

// An estimate or an interval has no hypotheses to choose between: its groups are shown untitled.
TEST_F(OptionsPanel, AnEstimateShowsItsGroupsWithoutTitles) {
    ASSERT_TRUE(SELLIST::RegisterProcedure(
        "PARNORM.Setup", +[] {
            DIMGLOB.NoOfOptGroups = 1;
            DIMGLOB.OptGroupId[0] = 2;
        }));
    const std::string title = "Alternative";
    DIMGLOB.OptGroupTitle[2] = title;
    OpenWindow(0);
    main().mnuPar[0].UserClick();
    EXPECT_EQ(panel().fraIntPar[0].Caption(), title);
    panel().optProcedure[1].UserClick();
    EXPECT_EQ(panel().fraIntPar[0].Caption(), "");
    EXPECT_FALSE(panel().chkLeftTail.Visible()) << "only a test rejects in a tail";
    panel().optProcedure[0].UserClick();
    EXPECT_EQ(panel().fraIntPar[0].Caption(), title);
    EXPECT_TRUE(panel().chkLeftTail.Visible());
}

// The rows of the new set-up are not table-derived until a table says so: OK takes the marks off
// (an OK of the options the result was computed with sets nothing up).
TEST_F(OptionsPanel, OkTakesTheDerivedMarksOffTheRows) {
    StartSignTestInNewWindow();
    panel().cmdOK.UserClick();
    frmCalc& w = *frmCalc::Current();
    DIMGNRL::MarkDerivedParameters(2);
    ASSERT_EQ(w.txtParValue[2].ForeColor(), platform::vbBlue);
    panel().chkLeftTail.UserClick();
    panel().cmdOK.UserClick();
    EXPECT_EQ(w.txtParValue[2].ToolTipText(), "");
    EXPECT_EQ(w.cmdParLabel[2].ToolTipText(), "");
    EXPECT_EQ(w.txtParValue[2].ForeColor(), platform::vbWindowText);
}

}  // namespace
