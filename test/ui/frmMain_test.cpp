// The main window: its menu bar, the start of a test analysis, the help topics of the Current
// Analysis menu, the File and Output menus' captions, docking and closing.
#include "ui/frmMain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "model/StartUp.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/Help.h"
#include "support/UiFixture.h"
#include "ui/MenuTable.h"
#include "ui/frmNewWindow.h"
#include "ui/frmShowSmp.h"
#include "ui/frmSplash.h"

using namespace platform;

namespace {

std::string WithoutAmpersands(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '&'), s.end());
    return s;
}

bool IsTestMenuArray(const MenuTable::Row& row) {
    for (const char* a : {"mnuFile", "mnuPar", "mnuGetInfo", "mnuHelp", "mnuOutputOption"})
        if (row.Array == std::string(a)) return false;
    return row.Depth > 0;
}

using MainWindow = UiTest;

TEST_F(MainWindow, ShowsTenTopLevelMenusWithFileFirstAndTheOutputMenuOutOfTheBar) {
    std::vector<std::string> captions, bar;
    for (const MenuItem* m : main().TopLevelMenus()) {
        captions.push_back(m->Caption());
        if (m->Visible()) bar.push_back(m->Caption());
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"  &File ", "&Parametric Tests", "&Non-Parametric Tests",
                                        "&Group Sequential Tests", "&Multiple Comparisons",
                                        "&Equivalence/Non-inferiority", "&Distribution Parameters",
                                        "&Current Analysis", "&Help", "Output"}));
    EXPECT_EQ(bar.size(), 9u);
    EXPECT_EQ(bar.front(), "  &File ");
    EXPECT_EQ(main().Caption(), "Quantorel3.0");
}

// The live menu model holds the table: every row under its parent row's item, with its caption
// and help id.
TEST_F(MainWindow, MenuModelFollowsTheTableRowByRow) {
    const auto rows = MenuTable::Rows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const MenuItem& item = main().Menu(rows[i].Array, rows[i].Index);
        EXPECT_EQ(item.Caption(), rows[i].Caption);
        EXPECT_EQ(item.HelpContextID(), rows[i].HelpId);
        const int parent = MenuTable::Parent(i);
        const MenuItem* expected =
            parent < 0 ? nullptr : &main().Menu(rows[parent].Array, rows[parent].Index);
        EXPECT_EQ(item.ParentMenu(), expected) << rows[i].Array << "(" << rows[i].Index << ")";
    }
}

// Clicking each item of the test menus in a Calculation window: a test item starts the test of
// its own code (a simulation-only test first asks, and is cancelled here); a sub-menu head or a
// separator starts nothing.
TEST_F(MainWindow, EachTestItemStartsItsOwnCodeAndHeadsStartNothing) {
    OpenWindow(0);
    for (const MenuTable::Row& row : MenuTable::Rows()) {
        if (!IsTestMenuArray(row)) continue;
        DIMGLOB.TestTitle = "none";
        boxes.Clear();
        boxes.Answer(vbCancel);
        main().Menu(row.Array, row.Index).UserClick();
        const std::string where = std::string(row.Array) + "(" + std::to_string(row.Index) + ")";
        if (row.kind != MenuTable::Kind::Test)
            EXPECT_EQ(DIMGLOB.TestTitle, "none") << where;
        else if (boxes.Count() == 0)
            EXPECT_EQ(DIMGLOB.TestTitle, WithoutAmpersands(MenuTable::TitleOf(row.MenuCode)))
                << where;
        else
            EXPECT_EQ(boxes.Last().prompt, WithoutAmpersands(MenuTable::TitleOf(row.MenuCode)) +
                                               " Is Only Available as Monte Carlo Simulation.");
    }
    EXPECT_EQ(OpenWindowCount(), 1);
}

TEST_F(MainWindow, StartUpBringsUpTheMainWindowThePanelAndTheSplash) {
    main().Unload();
    StartUp::Main();
    EXPECT_TRUE(main().Visible());
    EXPECT_EQ(main().Caption(), "Quantorel3.0");
    EXPECT_TRUE(Instance<frmShowSmp>().Loaded());
    EXPECT_EQ(Instance<frmShowSmp>().Height(), 0);
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(main().mnuGetInfo[i].Enabled());
    EXPECT_TRUE(Instance<frmSplash>().Visible());
    EXPECT_EQ(DIMGLOB.NoOfSamples, 2);
}

// ---- Starting a test with no window open

TEST_F(MainWindow, CancellingTheNewWindowDialogOpensNothing) {
    for (bool byCloseBox : {false, true}) {
        ModalScript script;
        if (byCloseBox)
            script.ThenClose();
        else
            script.ThenClick("cmdCancel");
        main().TestClick(1);
        EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmNewWindow"});
        EXPECT_EQ(DIMGLOB.CurWin, 0);
        EXPECT_EQ(OpenWindowCount(), 0);
        EXPECT_FALSE(DIMGLOB.AbortFlag);
        EXPECT_EQ(DIMGLOB.TestTitle, "");
    }
}

TEST_F(MainWindow, ContinueWithoutTouchingTheDialogOpensACalculationWindow) {
    ModalScript script;
    script.ThenClick("cmdCont");
    main().TestClick(1);
    ASSERT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_EQ(DIMGLOB.WinAnalysis[1].WinKind, 0);
    AnalysisWindow* w = AnalysisWindowOf(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), "Calculation 1");
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_TRUE(DIMGLOB.IsTestAnalysis);
    EXPECT_EQ(DIMGLOB.TestTitle, "Student's t-test, Paired");
    EXPECT_EQ(DIMGLOB.TestNo, 1);
    EXPECT_EQ(DIMGLOB.LastParPos, 0);
    EXPECT_EQ(DIMGLOB.HelpContext, 302);  // the menu's help id 300 + test 1 + 1
    EXPECT_EQ(w->HelpContextID(), 302);
    // The options panel waits for the user's choices.
    frmShowSmp& panel = Instance<frmShowSmp>();
    EXPECT_TRUE(panel.chkLeftTail.Visible());
    EXPECT_FALSE(panel.txtHide.Visible());
    EXPECT_TRUE(panel.Enabled());
    EXPECT_TRUE(panel.optSamples[DIMGLOB.NoOfSamples - 1].HasFocus());  // as the test set it up
    for (int i = 0; i <= 2; ++i) EXPECT_TRUE(main().mnuGetInfo[i].Enabled());
    EXPECT_FALSE(main().mnuGetInfo[3].Enabled());
}

TEST_F(MainWindow, TheKindChosenInTheDialogIsTheKindOfTheFirstWindow) {
    ModalScript script;
    script.Then([](Form& f) {
        auto& dialog = static_cast<frmNewWindow&>(f);
        dialog.optWindow[2].UserClick();
        dialog.cmdCont.UserClick();
    });
    main().TestClick(0);
    ASSERT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_EQ(DIMGLOB.WinAnalysis[1].WinKind, 2);
    EXPECT_EQ(AnalysisWindowOf(1)->Caption(), "Graph 1");
}

// ---- Tests that exist only as a simulation (code 406: Log-rank, Monte Carlo, Weibull)

TEST_F(MainWindow, SimulationOnlyTestInACalculationWindowAsksForAMonteCarloWindow) {
    OpenWindow(0);
    const std::string prompt =
        "Log-rank test, Monte Carlo Simulation, Weibull distribution Is Only Available as Monte "
        "Carlo Simulation.";

    boxes.Answer(vbCancel);
    main().TestClick(406);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, prompt);
    EXPECT_EQ(boxes.Last().buttons, vbOKCancel);
    EXPECT_EQ(OpenWindowCount(), 1);
    EXPECT_EQ(DIMGLOB.CurWin, 1);

    boxes.Answer(vbOK);
    main().TestClick(406);
    EXPECT_EQ(boxes.Last().prompt, prompt);
    EXPECT_EQ(OpenWindowCount(), 2);
    ASSERT_EQ(DIMGLOB.CurWin, 2);
    EXPECT_EQ(DIMGLOB.WinAnalysis[2].WinKind, 3);
    EXPECT_EQ(DIMGLOB.TestTitle, "Log-rank test, Monte Carlo Simulation, Weibull distribution");
    EXPECT_FALSE(main().Menu("mnuTest", 20).Enabled());  // no-simulation menus switched off

    // In the Monte Carlo Simulation window the same test starts without a message.
    boxes.Clear();
    main().TestClick(406);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(OpenWindowCount(), 2);
}

TEST_F(MainWindow, SimulationOnlyTestWithNoWindowOpensAMonteCarloWindowWithoutTheDialog) {
    ModalScript script;
    boxes.Answer(vbOK);
    main().TestClick(406);
    EXPECT_TRUE(script.Shown().empty());
    ASSERT_EQ(DIMGLOB.CurWin, 1);
    EXPECT_EQ(DIMGLOB.WinAnalysis[1].WinKind, 3);
    EXPECT_EQ(AnalysisWindowOf(1)->Caption(), "Monte Carlo Simulation 1");
}

TEST_F(MainWindow, StartingCommandsAreDroppedWhileACalculationRuns) {
    OpenWindow(0);
    DIMGLOB.Calculating = true;
    for (int answer : {vbNo, vbYes}) {
        boxes.Answer(answer);
        main().TestClick(1);
        EXPECT_EQ(boxes.Last().prompt, "Exit Ongoing Calculation?");
        EXPECT_EQ(DIMGLOB.TestTitle, "");
    }
    // Yes asked the calculation to stop; it ends itself, and clears Calculating then.
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_TRUE(DIMGLOB.Calculating);
    EXPECT_EQ(OpenWindowCount(), 1);
    DIMGLOB.Calculating = false;  // it has ended: its window may close at teardown
}

// ---- Help topics of the Current Analysis and Help menus

TEST_F(MainWindow, HelpTopicsOfTheCurrentAnalysis) {
    OpenWindow(0);
    struct Case {
        const char* what;
        int code;  // test menu code, or -1 for Distribution Parameters item 10
        int item;  // Current Analysis item
        int topic;
    };
    const Case cases[] = {
        {"description of test 0", 0, 0, 301},
        {"example of test 0: 301 followed by 9", 0, 2, 3019},
        {"parameters of test 12, two samples, two-sided", 20, 1, 122200},
        {"description of the bivariate normal problem", -1, 0, 811},
        {"example of the bivariate normal problem", -1, 2, 8119},
    };
    for (const Case& c : cases) {
        if (c.code >= 0)
            main().TestClick(c.code);
        else
            main().mnuPar[10].UserClick();
        DIMGLOB.NoOfSamples = 2;
        DIMGLOB.NoOfTails = 2;
        help.Clear();
        main().mnuGetInfo[c.item].UserClick();
        ASSERT_EQ(help.Count(), 1u) << c.what;
        EXPECT_EQ(help.Last().helpFile, DIMGLOB.HelpFile) << c.what;
        EXPECT_EQ(help.Last().command, HelpTopic) << c.what;
        EXPECT_EQ(help.Last().topic, c.topic) << c.what;
        EXPECT_EQ(AnalysisWindowOf(DIMGLOB.CurWin)->HelpContextID(), c.topic) << c.what;
    }
    EXPECT_EQ(DIMGLOB.DistrName, "Bivariate Normal Distribution");
}

TEST_F(MainWindow, HelpMenuOpensContentsAndIndex) {
    main().mnuHelp[0].UserClick();
    main().mnuHelp[1].UserClick();
    ASSERT_EQ(help.Count(), 2u);
    EXPECT_EQ(help.Calls()[0].command, HelpContents);
    EXPECT_EQ(help.Calls()[1].command, HelpIndex);
    EXPECT_EQ(help.Calls()[1].topic, 0);
}

// ---- File menu and Output pop-up captions

TEST_F(MainWindow, OpeningTheFileMenuSetsTheOutputEntries) {
    main().mnuFileHead.UserClick();  // no window open
    EXPECT_FALSE(main().mnuFile[7].Enabled());
    const char* output[] = {"&Print Output", "Cop&y Output", "&Save Output"};
    for (int i = 9; i <= 11; ++i) {
        EXPECT_EQ(main().mnuFile[i].Caption(), output[i - 9]);
        EXPECT_FALSE(main().mnuFile[i].Enabled());
    }
    DIMGLOB.DistrGraphShown = true;  // the distribution graph is the active output
    main().mnuFileHead.UserClick();
    const char* graph[] = {"&Print Distribution Graph", "Cop&y Distribution Graph",
                           "&Save Distribution Graph"};
    for (int i = 9; i <= 11; ++i) {
        EXPECT_EQ(main().mnuFile[i].Caption(), graph[i - 9]);
        EXPECT_TRUE(main().mnuFile[i].Enabled());
    }
    DIMGLOB.DistrGraphShown = false;
    main().mnuFileHead.UserClick();
    EXPECT_EQ(main().mnuFile[10].Caption(), "Cop&y Output");
}

TEST_F(MainWindow, OutputPopupNamesTheActiveOutput) {
    OpenWindow(3);
    main().mnuOutput_Click();
    EXPECT_EQ(main().mnuOutputOption[3].Caption(), "&Print Monte Carlo");
    EXPECT_EQ(main().mnuOutputOption[4].Caption(), "&Copy Monte Carlo");
    EXPECT_EQ(main().mnuOutputOption[5].Caption(), "S&ave Monte Carlo");
    EXPECT_EQ(main().mnuOutputOption[1].Caption(), "&Save Analysis");
}

// ---- Summary statement and distribution graph

TEST_F(MainWindow, SummaryAndDistributionGraphDoNothingWhenTheirConditionsFail) {
    int summaries = 0;
    const auto installed = frmMain::ShowSummaryStatement;
    frmMain::ShowSummaryStatement = [&] { ++summaries; };
    OpenWindow(0);
    main().TestClick(1);
    main().mnuGetInfo_Click(3);  // no stored result
    main().mnuGetInfo_Click(4);
    EXPECT_EQ(summaries, 0);
    EXPECT_FALSE(DIMGLOB.SummaryShown);
    EXPECT_FALSE(DIMGLOB.DistrGraphShown);

    // A group-sequential design has its summary whatever the result flag, once its value is found.
    DIMGLOB.IsGroupSeq = true;
    main().mnuGetInfo_Click(3);
    EXPECT_EQ(summaries, 0) << "no value found yet";
    DIMGLOB.LastParPos = 2;
    DIMGLOB.ParId = {0, 1, 4};
    DIMGLOB.CalcParPos = 2;
    DIMGLOB.ParValueText[4] = "120";
    main().mnuGetInfo_Click(3);
    EXPECT_EQ(summaries, 1);
    EXPECT_TRUE(DIMGLOB.SummaryShown);
    frmMain::ShowSummaryStatement = installed;
}

// ---- Docking, splash and closing

TEST_F(MainWindow, ResizingDocksTheOptionsPanelAndCentresTheSplash) {
    frmShowSmp& panel = Instance<frmShowSmp>();
    main().SetWindowState(vbNormal);
    main().Move(0, 0, 15000, 11000);
    main().UserResize(14000, 9000);
    EXPECT_EQ(panel.Left(), main().Width() - panel.Width() - 300);
    EXPECT_EQ(panel.Top(), 0);
    frmSplash& splash = Instance<frmSplash>();
    ASSERT_TRUE(splash.Loaded());  // no window open: the splash is there and centred
    EXPECT_EQ(splash.Left(), (main().Width() - splash.Width() - 300) / 2);
    EXPECT_EQ(splash.Top(), (main().Height() - splash.Height() - 1200) / 2);
}

// The main window starts maximized: the panel follows the space it fills, on a large screen and
// on one of 800 x 600 pixels, and stays within it.
TEST_F(MainWindow, TheMaximizedMainWindowDocksThePanelAtTheRightEdgeOfWhatItFills) {
    frmShowSmp& panel = Instance<frmShowSmp>();
    panel.SetHeight(4800);  // as an analysis's options show it
    ASSERT_EQ(main().WindowState(), vbMaximized);
    // Inside of the main window (below its menu bar) at 1600 x 1000 and 800 x 600 pixels.
    for (const auto& [w, h] : {std::pair{23760, 14100}, std::pair{11880, 8100}}) {
        SCOPED_TRACE(w);
        main().UserResize(w, h);
        EXPECT_EQ(main().Width(), w + main().NonClientWidth());
        EXPECT_EQ(panel.Left(), main().Width() - panel.Width() - 300);
        EXPECT_EQ(panel.Top(), 0);
        EXPECT_GE(panel.Left(), 0);
        EXPECT_LE(panel.Left() + panel.Width(), w) << "the panel is inside the main window";
        EXPECT_LE(panel.Top() + panel.Height(), h);
    }
}

TEST_F(MainWindow, CommandsCloseTheSplash) {
    Instance<frmSplash>().Show();
    OpenWindow(0);
    EXPECT_FALSE(Instance<frmSplash>().Loaded());
}

TEST_F(MainWindow, ClosingTheMainWindowClosesEveryWindowAndTheHelpViewer) {
    OpenWindow(0);
    OpenWindow(1);
    Instance<frmSplash>().Show();
    main().mnuFile[13].UserClick();  // Exit
    EXPECT_FALSE(main().Loaded());
    EXPECT_TRUE(Forms().empty());
    ASSERT_GE(help.Count(), 1u);
    EXPECT_EQ(help.Last().command, HelpCloseAll);
    EXPECT_EQ(help.Last().helpFile, "");
}

}  // namespace
