// Table and Graph windows on a stand-in test: the parameter panel (roles, swaps, heights, the
// derived-value double-click, OK and Cancel), the series (the X loop, counts, progress), the
// windows (scroll bars, layout, menus, help topics), the editors, print, copy and save, files and
// the summary statement.
//
// The stand-in (the sign test's procedures, test 52) lists `rows` rows: 0 and 2 the equivalence
// limits, 1 a difference of sample sizes (identifiers without bounds), 3 the power, then further
// identifiers. Its open row is solved where it equals x + 10 z (the X row's value plus ten times
// the Z row's value).

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Editors.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_Table.h"
#include "platform/Canvas.h"
#include "platform/Events.h"
#include "platform/FormHost.h"
#include "platform/Printer.h"
#include "platform/Runtime.h"
#include "support/FakeClock.h"
#include "support/OutputServices.h"
#include "support/UiFixture.h"
#include "ui/frmEditGraph.h"
#include "ui/frmEditTable.h"
#include "ui/frmGraph.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"
#include "ui/frmSummary.h"
#include "ui/frmTable.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSignTestMenuCode = 370;  // menu code of test 52
constexpr int kTableWindow = 1, kGraphWindow = 2;
constexpr int kY = 0, kX = 1, kZ = 2;

struct StandIn {
    int rows = 4;
    std::vector<int> ids = {6, 38, 7, 1, 2, 4, 9, 10, 11, 12, 13, 14, 33};
    // Called at every evaluation with the number of evaluations so far (tests hook in here).
    std::function<void(long)> during;
    long evaluations = 0;
};
StandIn stand;

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

void SetParList() {
    DIMGLOB.LastParPos = stand.rows - 1;
    for (int i = 0; i < stand.rows; ++i) DIMGLOB.ParId[i] = stand.ids[i];
}
bool CheckInput() {
    return true;
}
void SetBounds(double& lo, double& hi) {
    lo = -10000;
    hi = 10000;
}
double Evaluate() {
    const auto& g = DIMGLOB;
    if (stand.during) stand.during(++stand.evaluations);
    return g.ParValue[g.CalcParPos] - (g.ParValue[g.XParPos] + 10 * g.ParValue[g.ZParPos]);
}

class TableGraph : public UiTest {
  protected:
    void ResetModules() override {
        SELLIST::ResetRoutes();
        stand = {};
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSIGN.SetParList", &SetParList));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTCA.CheckInput", &CheckInput));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSIGN.SetBounds", &SetBounds));
        ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSIGN.Evaluate", &Evaluate));
    }
    void TearDown() override {
        UiTest::TearDown();
        SELLIST::ResetRoutes();
    }

    // The analysis on screen saved (File > Save Analysis) and opened again (File > Open Analysis)
    // in a program started afresh.
    void SaveAndOpenAfresh() {
        char tmpl[] = "/tmp/quantorel-series-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        const std::string path = std::string(tmpl) + "/saved.dim";
        platform::ScopedFileDialogRecorder dialogs;
        dialogs.Answer(path);
        main().mnuFile[7].UserClick();
        Restart();
        dialogs.Answer(path);
        main().mnuFile[5].UserClick();
        fs::remove_all(tmpl);
    }

    static frmShowPar& panel() { return platform::Instance<frmShowPar>(); }
    static frmTable& table() { return *frmTable::Current(); }
    static frmGraph& graph() { return *frmGraph::Current(); }

    // A new window of the kind with the stand-in analysis set up (options accepted).
    static void Start(int kind, int rows = 4) {
        stand.rows = rows;
        OpenWindow(kind);
        main().TestClick(kSignTestMenuCode);
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
    }
    static void Type(platform::TextBox& box, const std::string& text) {
        box.UserGotFocus();
        box.UserEditText(text, static_cast<int>(text.size()));
    }
    // Y = row 1, X = row 2 over the range, Z = row 0.
    static void Series(const std::string& lo, const std::string& hi, const std::string& step,
                       const std::string& curves) {
        panel().cbYXZPar[kY].UserSelect(1);
        panel().cbYXZPar[kX].UserSelect(2);
        panel().cbYXZPar[kZ].UserSelect(0);
        Type(panel().txtXminValue, lo);
        Type(panel().txtXmaxValue, hi);
        Type(panel().txtXstepValue, step);
        Type(panel().txtZValue, curves);
        panel().cmdOK.UserClick();
    }
    static int Points() { return static_cast<int>(DIMGLOB.RandBuf.size()) - 1; }

    platform::ModalScript script;
};

// ---- The parameter panel

TEST_F(TableGraph, ChoosingTheXRowForYSwapsTheTwo) {
    Start(kTableWindow);
    DimGlob& g = DIMGLOB;
    g.ParXmin[38] = "0.5", g.ParXmax[38] = "0.9", g.ParXstep[38] = "0.1";  // row 1's range
    ASSERT_EQ(g.CalcParPos, 1);
    ASSERT_EQ(g.XParPos, 2);
    panel().cbYXZPar[kY].UserSelect(2);  // the X row for Y
    EXPECT_EQ(g.CalcParPos, 2);
    EXPECT_EQ(g.XParPos, 1) << "the X row takes the former Y row";
    EXPECT_EQ(panel().cbYXZPar[kX].ListIndex(), 1);
    EXPECT_EQ(panel().txtXminValue.Text(), "0.5");
    EXPECT_EQ(panel().txtXmaxValue.Text(), "0.9");
    EXPECT_EQ(panel().txtXstepValue.Text(), "0.1");
    EXPECT_EQ(g.TableDecimals, -1) << "a new Y quantity gets its own decimals";
    EXPECT_FALSE(g.ResultValid);
}

TEST_F(TableGraph, ChoosingAnOtherRowForXPutsTheFormerXRowInItsBox) {
    Start(kGraphWindow);
    DimGlob& g = DIMGLOB;
    // Boxes show the other rows: row 3 (sample size 1) in box 0.
    ASSERT_EQ(g.ParOrder[3], 3);
    g.ParValueText[g.ParId[2]] = "1.5";
    panel().cbYXZPar[kX].UserSelect(3);
    EXPECT_EQ(g.XParPos, 3);
    EXPECT_EQ(g.ParOrder[1], 3);
    EXPECT_EQ(g.ParOrder[3], 2);
    EXPECT_EQ(panel().lblParLabel[0].Caption(), g.ParLabel[g.ParId[2]]);
    EXPECT_EQ(panel().txtParValue[0].Text(), "1.5");
}

TEST_F(TableGraph, PanelHeightFollowsTheRows) {
    Start(kTableWindow, 4);  // LastParPos 3
    EXPECT_EQ(panel().Height(), 3110);
    panel().cbYXZPar[kZ].UserSelect(0);
    EXPECT_EQ(panel().Height(), 3470);
    Start(kTableWindow, 13);  // LastParPos 12
    EXPECT_EQ(panel().Height(), 6350);
    panel().cbYXZPar[kZ].UserSelect(0);
    EXPECT_EQ(panel().Height(), 6350);
}

TEST_F(TableGraph, ARowOnAnAxisTakesNoDataTable) {
    // Two rows with the identifier of the standard deviation: one on the X axis, one in box 0.
    stand.ids = {0, 1, 2, 2};
    Start(kTableWindow);
    ASSERT_EQ(DIMGLOB.ParOrder[3], 3);
    panel().txtParValue[0].UserDblClick();
    ASSERT_EQ(boxes.Count(), 1u);
    const std::string label = platform::Replace(DIMGLOB.ParLabel[2], "&", "");
    EXPECT_EQ(boxes.Last().prompt,
              "Can't Be Calculated When " + label + " Is the X-, Y-, or Z-axis.");
    EXPECT_EQ(boxes.Last().title, "Calculating Value for " + label);
}

// ---- The series

TEST_F(TableGraph, TheXLoopHasExactlyItsPoints) {
    Start(kTableWindow);
    struct Case {
        const char *lo, *hi, *step;
        int points;
        double last;
    } const cases[] = {
        {"0", "0.099995", "0.001", 100, 0.099},
        {"0", "9.9995", "1", 11, 10},  // no phantom (0, 0) point
        {"5", "5", "1", 1, 5},
        {"1", "0", "-0.25", 5, 0},
        {"-0.3", "0.3", "0.05", 13, 0.3},
    };
    for (const Case& c : cases) {
        Series(c.lo, c.hi, c.step, "0 1");
        ASSERT_TRUE(DIMGLOB.ResultValid) << c.lo << " " << c.hi << " " << c.step << " "
                                         << (Prompts().empty() ? "" : Prompts().back());
        ASSERT_EQ(Points(), c.points) << c.hi;
        EXPECT_NEAR(DIMGLOB.RandBuf[c.points], c.last, 1e-6) << c.hi;
        for (int k = 1; k <= c.points; ++k) {
            EXPECT_NEAR(DIMGLOB.RandBuf2(k, 1), DIMGLOB.RandBuf[k], 1e-4) << k;
            EXPECT_NEAR(DIMGLOB.RandBuf2(k, 2), DIMGLOB.RandBuf[k] + 10, 1e-4) << k;
        }
    }
    // -0.3 by 0.05 passes through 0 itself.
    EXPECT_EQ(DIMGLOB.RandBuf[7], 0.0);
}

TEST_F(TableGraph, ConstantSeriesAndManyCurvesAreShown) {
    Start(kGraphWindow);
    // One curve of one point: a result.
    Series("2", "2", "1", "0.5");
    EXPECT_TRUE(DIMGLOB.ResultValid);
    EXPECT_TRUE(boxes.Shown().empty());
    // 100 X values times 400 curves: more points than 16 bits count.
    std::string curves;
    for (int z = 1; z <= 400; ++z) curves += std::to_string(z) + " ";
    Series("1", "100", "1", curves);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    EXPECT_EQ(DIMGLOB.RandBuf2.Rows(), 100);
    EXPECT_EQ(DIMGLOB.RandBuf2.Cols(), 400);
    EXPECT_NEAR(DIMGLOB.RandBuf2(100, 400), 4100, 1e-2);
}

TEST_F(TableGraph, OkWhileALongSeriesRunsCancelsIt) {
    Start(kTableWindow);
    // The first point takes long enough for the series to show its progress; at a later point the
    // user presses the panel's button, which then reads Cancel.
    FakeClock clock;
    std::string captionDuring;
    stand.during = [&](long n) {
        if (n == 1) clock.now += milliseconds(300);
        if (n == 20) {
            captionDuring = panel().cmdOK.Caption();
            panel().cmdOK.UserClick();
            EXPECT_TRUE(DIMGLOB.AbortFlag) << "the click only asks the run to stop";
        }
    };
    Series("1", "20", "1", "1 2");
    EXPECT_EQ(captionDuring, "Cancel");
    EXPECT_EQ(panel().cmdOK.Caption(), "OK");
    EXPECT_FALSE(panel().pgrProgress.Visible());
    EXPECT_FALSE(DIMGLOB.Calculating);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(DIMGLOB.ResultValid) << "nothing drawn";
    EXPECT_FALSE(table().cmdEditTable.Visible());
}

TEST_F(TableGraph, ASeriesShowsItsProgressOnlyWhenItIsLong) {
    // The series' duration is the clock's: each point advances it by the time the case gives, the
    // first by its own. A series shows its progress from its first point when that point foretells
    // more than five seconds in all, otherwise from the point at which it passes a second.
    std::string fifty;
    for (int z = 1; z <= 50; ++z) fifty += std::to_string(z) + " ";
    struct Case {
        const char* what;
        std::string curves;  // times 100 X values
        microseconds first, each;
        long shownAt;  // whole milliseconds on the clock when the progress is first seen; -1 never
    } const cases[] = {
        {"500 points of 1 ms", "1 2 3 4 5", milliseconds(1), milliseconds(1), -1},
        {"a first point of 300 ms", "1 2 3 4 5", milliseconds(300), microseconds(0), 300},
        {"5000 points of 0.5 ms", fifty, microseconds(500), microseconds(500), 1000},
    };
    for (const Case& c : cases) {
        Start(kTableWindow);
        FakeClock clock;
        const auto t0 = clock.now;
        long shownAt = -1;
        double x = 0, z = 0;
        bool first = true;
        stand.during = [&](long) {
            const DimGlob& g = DIMGLOB;
            if (!first && g.ParValue[g.XParPos] == x && g.ParValue[g.ZParPos] == z) return;
            // A new point: the progress the points before it started, then the point's time.
            if (shownAt < 0 && g.Calculating)
                shownAt = static_cast<long>(duration_cast<milliseconds>(clock.now - t0).count());
            clock.now += first ? c.first : c.each;
            first = false;
            x = g.ParValue[g.XParPos], z = g.ParValue[g.ZParPos];
        };
        Series("1", "100", "1", c.curves);
        EXPECT_TRUE(DIMGLOB.ResultValid) << c.what;
        EXPECT_EQ(shownAt, c.shownAt) << c.what;
        EXPECT_FALSE(DIMGLOB.Calculating) << c.what;
    }
}

// ---- The windows

TEST_F(TableGraph, TableScrollBarsFollowThePicture) {
    Start(kTableWindow);
    frmTable& w = table();
    w.SetWidth(15000);
    Series("1", "2", "1", "1");
    EXPECT_FALSE(w.VScroll1.Visible());
    EXPECT_FALSE(w.HScroll1.Visible()) << "a small table needs no bar";
    // Many columns: wider than the window, not taller.
    DIMGLOB.TableColumns = 10;
    Series("1", "2", "1", "1 2 3 4 5 6 7 8 9 10");
    w.SetWidth(8850);
    EXPECT_TRUE(w.HScroll1.Visible());
    EXPECT_FALSE(w.VScroll1.Visible());
    EXPECT_EQ(w.HScroll1.Max(), -w.PicTable.Width() / 15);
    w.HScroll1.UserScroll(-40);
    EXPECT_EQ(w.PicTable.Left(), (-40 + 5) * 15);
    // Resizing scrolls back to the corner.
    w.SetWidth(w.Width() - 300);
    EXPECT_EQ(w.PicTable.Left(), 5 * 15);
    EXPECT_EQ(w.PicTable.Top(), 5 * 15);
    // A tiny window: bars of size 0, never negative.
    w.SetWidth(600);
    w.SetHeight(400);
    EXPECT_EQ(w.VScroll1.Height(), 0);
    EXPECT_EQ(w.HScroll1.Width(), 0);
}

TEST_F(TableGraph, BeforeAResultTheWindowsDoNothing) {
    Start(kGraphWindow);
    frmGraph& g = graph();
    script.ChoosePopupItem("mnuOutputOption", 3);
    g.picPlot.UserDblClick();
    g.picPlot.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_TRUE(script.PoppedUp().empty());
    g.SetHeight(g.Height() + 300);
    EXPECT_TRUE(g.picPlot.canvas().Ops().empty()) << "no valid result: nothing drawn";
    // The cover over the empty window takes no typing, so it shows no text cursor either.
    EXPECT_TRUE(g.txtHide.Visible());
    EXPECT_TRUE(g.txtHide.Locked());
    EXPECT_FALSE(g.txtHide.TabStop());
    // A window lower than 450 twips: a picture of height 0.
    g.SetHeight(400);
    EXPECT_EQ(g.picPlot.Height(), 0);
}

TEST_F(TableGraph, HeadingsListTheOtherRowsThreeToALine) {
    // Three rows are all roles: one empty value line under the title and the function line.
    Start(kTableWindow, 3);
    Series("1", "2", "1", "0");
    ASSERT_TRUE(DIMGLOB.ResultValid);
    ASSERT_EQ(DIMGLOB.OutHeadLine.size(), 3u);
    EXPECT_NE(DIMGLOB.OutHeadLine[1].find(" as a function of "), std::string::npos);
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "");
    // Seven rows: four others, three on the first line and one on the second.
    Start(kTableWindow, 7);
    Series("1", "2", "1", "0");
    ASSERT_EQ(DIMGLOB.OutHeadLine.size(), 4u);
    const std::string& first = DIMGLOB.OutHeadLine[2];
    EXPECT_EQ(std::count(first.begin(), first.end(), '='), 3) << first;
    EXPECT_EQ(std::count(DIMGLOB.OutHeadLine[3].begin(), DIMGLOB.OutHeadLine[3].end(), '='), 1);
    EXPECT_NE(DIMGLOB.OutHeadLine[3].back(), ' ') << "no trailing blanks";
}

TEST_F(TableGraph, ARightClickOnAResultShowsTheOutputMenu) {
    Start(kGraphWindow);
    Series("1", "3", "1", "0");
    graph().picPlot.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    Start(kTableWindow);
    Series("1", "3", "1", "0");
    table().PicTable.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    EXPECT_EQ(script.PoppedUp(), (std::vector<std::string>{"mnuOutput", "mnuOutput"}));
}

TEST_F(TableGraph, HelpTopicsOfTheWindowsAndEditors) {
    OpenWindow(kTableWindow);
    EXPECT_EQ(table().HelpContextID(), 102);
    OpenWindow(kGraphWindow);
    EXPECT_EQ(graph().HelpContextID(), 103);
    // Switching back keeps each window's topic: an empty window's is its own page (the page of
    // the windows, 1021 and 1031 of a window with a series were that page too); a window of an
    // analysis keeps the analysis's page.
    frmTable* t = frmTable::Current();
    t->SetFocus();
    EXPECT_EQ(t->HelpContextID(), 102);
    graph().SetFocus();
    EXPECT_EQ(graph().HelpContextID(), 103);
    Start(kTableWindow);
    Series("1", "3", "1", "0");
    const int analysisTopic = platform::CLng(DIMGLOB.HelpContext);
    EXPECT_GT(analysisTopic, 1100);
    EXPECT_EQ(table().HelpContextID(), analysisTopic) << "after its series";
    graph().SetFocus();
    table().SetFocus();
    EXPECT_EQ(table().HelpContextID(), analysisTopic) << "activated again";
    EXPECT_EQ(platform::Loaded<frmEditGraph>().HelpContextID(), 1032);
    frmEditTable& editor = platform::Loaded<frmEditTable>();
    editor.PrepareFor(frmEditTable::Use::Table);
    EXPECT_EQ(editor.HelpContextID(), 1022);
}

TEST_F(TableGraph, EachWindowKeepsItsOwnSeries) {
    Start(kGraphWindow);
    Series("1", "3", "1", "1");
    frmGraph* first = frmGraph::Current();
    Start(kGraphWindow);
    Series("10", "30", "10", "2");
    first->SetFocus();
    EXPECT_TRUE(DIMGLOB.ResultValid);
    EXPECT_EQ(DIMGLOB.RandBuf, (std::vector<double>{0, 1, 2, 3}));
    EXPECT_NEAR(DIMGLOB.SeriesYMax, 13, 1e-4);
}

// ---- The editors

TEST_F(TableGraph, GraphEditorChecksItsAxes) {
    Start(kGraphWindow);
    Series("1", "3", "1", "0");
    struct Case {
        std::vector<std::string> x, y;
        std::string message;
        std::string focus;  // X or Y and the box index
    } const cases[] = {
        {{"", "0", "10", "1"}, {"", "0", "1", ""}, "A Value Is Missing.", "Y3"},
        {{"", "10", "0", "1"},
         {"", "0", "1", "0.1"},
         "Error in Relation: Min = 10 > Max = 0.",
         "X1"},
        {{"", "5", "5", "1"}, {"", "0", "1", "0.1"}, "Error in Relation: Min = 5 = Max = 5.", "X1"},
        {{"", "0", "1000", "4"},
         {"", "0", "1", "0.1"},
         "Min = 0,  Max = 1000  and  Tick = 4  Results in Too Many Intervals   (Maximum Number =  "
         "200).",
         "X1"},
        {{"", "0", "10", "0,0"}, {"", "0", "1", "0.1"}, "0,0  Is Not Allowed.", "X3"},
    };
    for (const Case& c : cases) {
        boxes.Clear();
        platform::ModalScript editor;
        std::string focused;
        editor.Then([&](platform::Form& f) {
            auto& e = static_cast<frmEditGraph&>(f);
            for (int i = 1; i <= 3; ++i) {
                e.txtXAxisValue[i].SetText(c.x[i]);
                e.txtYAxisValue[i].SetText(c.y[i]);
            }
            e.cmdOK.UserClick();
            EXPECT_TRUE(e.Visible()) << "the dialog stays open";
            for (int i = 1; i <= 3; ++i) {
                if (e.txtXAxisValue[i].HasFocus()) focused = "X" + std::to_string(i);
                if (e.txtYAxisValue[i].HasFocus()) focused = "Y" + std::to_string(i);
            }
            e.cmdCancel.UserClick();
        });
        graph().cmdEditGraph.UserClick();
        ASSERT_GE(boxes.Count(), 1u) << c.message;
        EXPECT_EQ(boxes.Shown()[0].prompt, c.message);
        EXPECT_EQ(boxes.Shown()[0].title, "Can't Calculate.");
        EXPECT_EQ(focused, c.focus) << c.message;
    }
    // 0 to 1000 by 5 is exactly 200 intervals; "1,5" is stored as "1.5"; a 20-line title keeps 16.
    platform::ModalScript editor;
    editor.Then([](platform::Form& f) {
        auto& e = static_cast<frmEditGraph&>(f);
        e.txtXAxisValue[1].SetText("0");
        e.txtXAxisValue[2].SetText("1000");
        e.txtXAxisValue[3].SetText("5");
        e.txtYAxisValue[2].SetText("1,5");
        std::string title;
        for (int i = 1; i <= 20; ++i) title += "Line " + std::to_string(i) + "\r\n";
        e.txtTitle[0].SetText(title);
        e.cmdOK.UserClick();
    });
    boxes.Clear();
    graph().cmdEditGraph.UserClick();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(DIMGLOB.OutHeadLine.size(), 16u);
    EXPECT_EQ(DIMGLOB.OutHeadLine[15], "Line 16");
    // The drawing wrote back what it used: the Y maximum typed as 1,5.
    EXPECT_EQ(DIMGLOB.GraphYAxis[2], "1.5");
    EXPECT_EQ(DIMGLOB.GraphXAxis[3], "5");
}

TEST_F(TableGraph, GraphEditorCancelChangesNothing) {
    Start(kGraphWindow);
    Series("1", "3", "1", "0 1");
    const std::vector<platform::DrawOp> before = graph().picPlot.canvas().Ops();
    platform::ModalScript editor;
    editor.Then([](platform::Form& f) {
        auto& e = static_cast<frmEditGraph&>(f);
        e.cmbCurve.UserSelect(5);  // a width of 5, in effect at once
        e.txtXAxisValue[2].UserEditText("20", 2);
        e.cmdCancel.UserClick();
    });
    graph().picPlot.UserDblClick();
    EXPECT_EQ(editor.Shown(), std::vector<std::string>{"frmEditGraph"});
    EXPECT_EQ(DIMGLOB.CurveWidth, 0);
    EXPECT_TRUE(DIMGLOB.ResultValid);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_EQ(graph().picPlot.canvas().Ops().size(), before.size());
    // The graph still redraws on a resize.
    graph().SetHeight(graph().Height() + 600);
    EXPECT_FALSE(graph().picPlot.canvas().Ops().empty());
}

// The editor draws the series the window holds; a series typed over since is no more current
// after the editor's OK than before it (its statement and output would describe values the
// Graph was not computed with).
TEST_F(TableGraph, GraphEditorLeavesATypedOverSeriesOutOfDate) {
    Start(kGraphWindow);
    Series("1", "3", "1", "0 1");
    ASSERT_TRUE(DIMGLOB.ResultValid);
    Type(panel().txtXmaxValue, "4");
    ASSERT_FALSE(DIMGLOB.ResultValid);
    platform::ModalScript editor;
    editor.ThenClick("cmdOK");
    graph().cmdEditGraph.UserClick();
    EXPECT_EQ(editor.Shown(), std::vector<std::string>{"frmEditGraph"});
    EXPECT_FALSE(DIMGLOB.ResultValid);
    EXPECT_FALSE(main().mnuGetInfo[3].Enabled()) << "no statement of a series not computed";
    // A current series stays current through the editor.
    panel().cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    platform::ModalScript again;
    again.ThenClick("cmdOK");
    graph().cmdEditGraph.UserClick();
    EXPECT_TRUE(DIMGLOB.ResultValid);
}

TEST_F(TableGraph, EditTableKeepsOrChangesColumnsAndDecimals) {
    Start(kTableWindow);
    Series("1", "3", "1", "0 1 2 3 4 5");
    const int decimals = DIMGLOB.TableDecimals;
    ASSERT_GE(decimals, 0);
    platform::ModalScript editor;
    editor.ThenClick("cmdOK");
    editor.Then([](platform::Form& f) {
        auto& e = static_cast<frmEditTable&>(f);
        e.cmbCol.UserSelect(1);  // 2 columns
        e.cmbDec.UserSelect(5);  // 5 decimals
        e.cmdOK.UserClick();
    });
    table().cmdEditTable.UserClick();
    EXPECT_EQ(DIMGLOB.TableColumns, 4);
    EXPECT_EQ(DIMGLOB.TableDecimals, decimals);
    table().PicTable.UserDblClick();
    EXPECT_EQ(DIMGLOB.TableColumns, 2);
    EXPECT_EQ(DIMGLOB.TableDecimals, 5);
    bool fiveDecimals = false;
    for (const auto& op : table().PicTable.canvas().Ops())
        fiveDecimals = fiveDecimals || platform::Trim(op.text) == "11.00000";
    EXPECT_TRUE(fiveDecimals);
}

TEST_F(TableGraph, TheFormatEditorServesTableOutputAndSummary) {
    frmEditTable& e = platform::Loaded<frmEditTable>();
    e.PrepareFor(frmEditTable::Use::Table);
    EXPECT_EQ(e.Caption(), "Edit Table");
    EXPECT_EQ(e.Height(), 2775);
    EXPECT_EQ(e.txtTitle[0].Alignment(), platform::vbCenter);
    EXPECT_TRUE(e.cmbCol.Visible());
    DIMGLOB.SummaryText = " A statement\r\nof two paragraphs.\r\n ";
    e.PrepareFor(frmEditTable::Use::Summary);
    EXPECT_EQ(e.Caption(), "Edit Summary");
    EXPECT_EQ(e.Height(), 3715);
    EXPECT_EQ(e.txtTitle[0].Height(), 2125);
    EXPECT_EQ(e.cmdOK.Top(), 2920);
    EXPECT_EQ(e.txtTitle[0].Alignment(), platform::vbLeftJustify);
    EXPECT_FALSE(e.cmbCol.Visible());
    EXPECT_FALSE(e.lblDec.Visible());
    // the paragraphs the statement holds, without its closing break
    EXPECT_EQ(e.txtTitle[0].Text(), " A statement\r\nof two paragraphs.");
    EXPECT_EQ(e.HelpContextID(), 1012);
    e.PrepareFor(frmEditTable::Use::Table);
    EXPECT_EQ(e.Height(), 2775);
    EXPECT_EQ(e.cmdOK.Top(), 1920);
    EXPECT_TRUE(e.cmbDec.Visible());
    EXPECT_EQ(e.txtTitle[0].Alignment(), platform::vbCenter);
}

TEST(OutputFont, LineWidthsOnPrinterAndScreen) {
    ResetDimGlob();
    platform::PrinterDevice printer;
    platform::Canvas screen;
    DIMGLOB.OutFontBold = 1;
    DIMGNRL::SetFormFont(printer);
    DIMGNRL::SetFormFont(screen);
    EXPECT_EQ(printer.DrawWidth(), 4);
    EXPECT_EQ(screen.DrawWidth(), 1);
    DIMGLOB.OutFontBold = 0;
    DIMGNRL::SetFormFont(printer);
    EXPECT_EQ(printer.DrawWidth(), 2);
}

// ---- Print, copy and save; files; the summary statement

TEST_F(TableGraph, PrintCopyAndSaveOfATableAndAGraph) {
    testsupport::RecordedOutputServices out;
    Start(kTableWindow);
    Series("1", "3", "1", "0 1");
    main().mnuFile[9].UserClick();  // Print Output
    ASSERT_EQ(out.printer.Jobs.size(), 1u);
    EXPECT_FALSE(out.printer.Jobs[0].Pages.empty());
    script.Then(testsupport::ChooseTextOutput);
    main().mnuFile[10].UserClick();  // Copy Output, as text
    ASSERT_TRUE(out.clipboard.RichText.has_value());
    EXPECT_NE(out.clipboard.RichText->find("H0: Right Equivalence Limit"), std::string::npos);
    // The same text plain beside the rich text.
    ASSERT_TRUE(out.clipboard.Text.has_value());
    EXPECT_NE(out.clipboard.Text->find("H0: Right Equivalence Limit"), std::string::npos);

    Start(kGraphWindow);
    Series("1", "3", "1", "0 1");
    out.clipboard.Image.reset();
    main().mnuFile[10].UserClick();  // a graph is copied as a picture, without asking
    ASSERT_TRUE(out.clipboard.Image.has_value());
    EXPECT_FALSE(out.clipboard.Image->Ops.empty());
    EXPECT_EQ(Prompts().back(),
              "Graph Has Been Copied To the Clipboard for Pasting Into Other Applications");
    out.dialogs.Answer("/tmp/quantorel-graph-test.bmp");
    main().mnuFile[11].UserClick();  // Save Output: a bitmap
    ASSERT_EQ(out.pictures.Encoded.size(), 1u);
    main().mnuFile[9].UserClick();  // Print Output: the graph again on the page
    ASSERT_EQ(out.printer.Jobs.size(), 2u);
}

TEST_F(TableGraph, ASavedTableOrGraphComesBackComputed) {
    for (int kind : {kTableWindow, kGraphWindow}) {
        Start(kind);
        Series("1", "4", "1", "2 3");
        const std::vector<double> x = DIMGLOB.RandBuf;
        const numerics::Matrix y = DIMGLOB.RandBuf2;
        SaveAndOpenAfresh();
        ASSERT_TRUE(DIMGLOB.ResultValid) << kind;
        EXPECT_EQ(DIMGLOB.RandBuf, x);
        EXPECT_EQ(DIMGLOB.RandBuf2, y);
        const platform::Canvas& drawn =
            kind == kTableWindow ? table().PicTable.canvas() : graph().picPlot.canvas();
        EXPECT_FALSE(drawn.Ops().empty()) << kind;
    }
}

// Each row of a Table is labelled with the X value it was computed at, rounded to as many decimals
// as tell the rows apart, in the window, in its copied text and after the analysis is saved and
// opened again: 0.00012345 to 0.0001235 by 1E-08 (six rows, 7 decimals made two of them
// 0.0001235), and 0.8 by 0.004040404 (a single's digits labelled the point 0.8 + 11 x 0.004040404
// = 0.844444444 as 0.8444445). The statement states the ends of the range as the rows show them.
TEST_F(TableGraph, RowsAreLabelledWithTheirPoints) {
    struct Case {
        const char *lo, *hi, *step;
        int points;
        std::vector<std::pair<int, std::string>> labels;  // row, label
        const char* range;
    } const cases[] = {
        {"0.00012345",
         "0.0001235",
         "0.00000001",
         6,
         {{1, "0.00012345"}, {5, "0.00012349"}, {6, "0.00012350"}},
         "ranging from 0.00012345 to 0.0001235 "},
        {"0.8",
         "1.2",
         "0.004040404",
         100,
         {{9, "0.8323232"}, {12, "0.8444444"}, {100, "1.2000000"}},
         "ranging from 0.8 to 1.2 "},
    };
    const auto labels = [](const std::vector<std::string>& texts) {
        std::vector<std::string> out;
        for (const std::string& t : texts)
            if (t.rfind("0.", 0) == 0 || t.rfind("1.", 0) == 0) out.push_back(t);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lo);
        Start(kTableWindow);
        Series(c.lo, c.hi, c.step, "1");
        ASSERT_TRUE(DIMGLOB.ResultValid);
        ASSERT_EQ(Points(), c.points);
        const std::vector<std::string> shown = labels(DrawnTexts(table().PicTable.canvas()));
        ASSERT_EQ(static_cast<int>(shown.size()), c.points);
        for (int k = 1; k < c.points; ++k) EXPECT_NE(shown[k - 1], shown[k]) << k;
        for (const auto& [row, label] : c.labels) EXPECT_EQ(shown[row - 1], label) << row;
        const std::string copied = DIMPRINTCOPY::TableOutputText(table().PicTable.canvas());
        for (const auto& [row, label] : c.labels)
            EXPECT_NE(copied.find(label), std::string::npos) << label;
        main().mnuGetInfo[3].UserClick();
        EXPECT_NE(platform::Replace(DIMGLOB.SummaryText, "\r\n", " ").find(c.range),
                  std::string::npos)
            << DIMGLOB.SummaryText;

        SaveAndOpenAfresh();
        ASSERT_TRUE(DIMGLOB.ResultValid);
        EXPECT_EQ(labels(DrawnTexts(table().PicTable.canvas())), shown);
    }
}

// A curve none of whose points has a value (the root lies beyond the open row's bound 10000 at
// every X for a curve value of 2000) is named: the Graph keeps its legend entry and writes
// "no value" in place of its line, the Table shows "-" in its column, and the statement of either
// says that it cannot be calculated.
TEST_F(TableGraph, ACurveWithoutAValueIsNamed) {
    for (int kind : {kGraphWindow, kTableWindow}) {
        SCOPED_TRACE(kind);
        Start(kind);
        Series("1", "4", "1", "2 2000 3");
        ASSERT_TRUE(DIMGLOB.ResultValid);
        EXPECT_TRUE(boxes.Shown().empty());
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(DIMGLOB.RandBuf2(k, 2), 99999) << k;
        const std::vector<std::string> texts =
            DrawnTexts(kind == kTableWindow ? table().PicTable.canvas() : graph().picPlot.canvas());
        if (kind == kGraphWindow) {
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "2000"), 1);
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "no value"), 1);
        } else {
            EXPECT_EQ(std::count(texts.begin(), texts.end(), "-"), 4);
        }
        main().mnuGetInfo[3].UserClick();
        const std::string s = platform::Replace(DIMGLOB.SummaryText, "\r\n", " ");
        EXPECT_NE(s.find("set to 2, 2000, and 3, the sample size 2 - sample size 1 will be ranging "
                         "from 21 to 34 (with H0: left equivalence limit set to 2000 it cannot be "
                         "calculated for any H0: right equivalence limit)"),
                  std::string::npos)
            << s;
    }
}

TEST_F(TableGraph, SummaryOfAComputedSeries) {
    Start(kTableWindow);
    Series("1", "4", "1", "2 3");
    main().mnuGetInfo[3].UserClick();
    const std::string s = platform::Replace(DIMGLOB.SummaryText, "\r\n", " ");
    EXPECT_NE(s.find("ranging from 1 to 4"), std::string::npos) << s;
    EXPECT_NE(s.find("set to 2 and 3, the"), std::string::npos) << s;  // two items: no comma
    EXPECT_NE(s.find("will be ranging from 21 to 34"), std::string::npos) << s;
}

}  // namespace
