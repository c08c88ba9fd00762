// Filling the Calculation window, the Table and Graph parameter panel and the simulation panel from
// the working copy, the hint under table-derived rows, and the display-only grid of the last data
// table.

#include "model/SETOTHER.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "model/DIMGLOB.h"
#include "support/CalcFixture.h"
#include "ui/frmGridTable0.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

using calcfixture::CalcWindowTest;

// Each test writes rows into DIMGLOB, calls a filler of SETOTHER and then reads the controls. The
// filler takes no arguments, so the rows must be in place before the call.
class FillCalc : public CalcWindowTest {
  protected:
    // Rows 0..last with identifiers ids (the rest 100 + i) and value texts "v<i>".
    static void Rows(int last, std::vector<int> ids = {}) {
        // Value texts are kept by identifier, not by row. With ids {4, 1, 4, 3, 4} the rows 0, 2
        // and 4 share one text, and the last write, "v4", is the one that stays. Rows beyond ids
        // get 100 + i, which keeps them apart from the small identifiers the tests pass in.
        DimGlob& g = DIMGLOB;
        g.LastParPos = last;
        for (int i = 0; i <= last; ++i) {
            g.ParId[i] = i < static_cast<int>(ids.size()) ? ids[i] : 100 + i;
            g.ParValueText[g.ParId[i]] = "v" + std::to_string(i);
        }
    }
};

TEST_F(FillCalc, ShowsTheRowsInUseAndSizesTheWindowToThem) {
    frmCalc& w = OpenAnalysis();
    // The larger count comes first and the window stays open between the passes, so the second
    // fill has to hide rows 4 to 12 that the first one showed. Two rows share a line, hence last /
    // 2 in the height: 12 gives 600 + 2880 + 337 + 450 = 4267, and 3 gives 600 + 480 + 337 + 450 =
    // 1867.
    for (int last : {12, 3}) {
        SCOPED_TRACE(last);
        Rows(last);
        SETOTHER::FillCalcWindow();
        // The loop runs over all rows of the window and not just those in use, so a row left over
        // from an earlier fill shows up here.
        for (int i = 0; i < frmCalc::kRows; ++i) {
            EXPECT_EQ(w.cmdParLabel[i].Visible(), i <= last) << i;
            EXPECT_EQ(w.txtParValue[i].Visible(), i <= last) << i;
        }
        EXPECT_EQ(w.cmdParLabel[last].Caption(), DIMGLOB.ParLabel[DIMGLOB.ParId[last]]);
        EXPECT_EQ(w.txtParValue[last].Text(), "v" + std::to_string(last));
        EXPECT_EQ(DIMGLOB.ParOrder[last], last);
        // The bottom of the last label button + 450.
        EXPECT_EQ(w.Height(), 600 + 480 * (last / 2) + 337 + 450);
        // The rows hold identifiers 100 and up, none of them table-derived, so the hint stays
        // hidden.
        EXPECT_FALSE(w.lblGetCalc.Visible());
    }
    EXPECT_EQ(w.lblHead1.Caption(), DIMGLOB.AnalysisTitle);
    EXPECT_FALSE(w.txtHide.Visible());
}

// The open row is found again by identifier after the rows change. In the third case row 2 still
// holds identifier 4, yet the fill moves on to row 4 because the last match wins.
TEST_F(FillCalc, TheOpenRowFollowsItsParameter) {
    const struct {
        std::vector<int> ids;
        int expected;
        const char* why;
    } cases[] = {
        {{0, 1, 2, 3, 4}, 4, "the open parameter moved from row 2 to row 4"},
        {{0, 1, 2, 3, 5}, 1, "it is gone: row 1"},
        {{4, 1, 4, 3, 4}, 4, "it occurs three times: the last row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Opened again for each case, since the fill of the case before has moved CalcParPos away
        // from row 2.
        frmCalc& w = OpenAnalysis();  // row 2 (identifier 4) open
        Rows(4, c.ids);
        SETOTHER::FillCalcWindow();
        EXPECT_EQ(DIMGLOB.CalcParPos, c.expected);
        // The background marks the open row: one box is white and the other four are grey, so a
        // mark left on the old row 2 would fail here.
        for (int i = 0; i <= 4; ++i)
            EXPECT_EQ(w.txtParValue[i].BackColor(),
                      i == c.expected ? platform::vbWindowBackground : frmCalc::kGrey)
                << i;
    }
}

TEST_F(FillCalc, AMinimizedWindowKeepsItsHeightAndHint) {
    frmCalc& w = OpenAnalysis();
    // Taken before the window is minimized, as the value that must come back when it is restored.
    const int height = w.Height();
    w.SetWindowState(platform::vbMinimized);
    // Identifier 34 in row 4 is table-derived and would call up the hint in a normal window. Nine
    // rows would also ask for a new height, 600 + 480 * 4 + 337 + 450 = 3307.
    Rows(8, {0, 1, 4, 2, 34});
    SETOTHER::FillCalcWindow();
    EXPECT_EQ(w.txtParValue[8].Text(), "v8");
    EXPECT_EQ(w.txtParValue[4].ForeColor(), platform::vbBlue) << "still marked";
    EXPECT_FALSE(w.lblGetCalc.Visible());
    w.SetWindowState(platform::vbNormal);
    // The fill wrote texts and colours but left the size alone, so restoring the window brings
    // back the height it had before.
    EXPECT_EQ(w.Height(), height);
}

TEST_F(FillCalc, TheFillRaisesNoChangeHandling) {
    frmCalc& w = OpenAnalysis();
    DimGlob& g = DIMGLOB;
    // Both flags are set after the window is open, so that nothing but the fill could clear them.
    // Writing the value boxes must not count as an edit by the user, which would drop the result
    // and the table-derived claim.
    g.ResultValid = true;
    g.TableDerived = true;
    Rows(4, {0, 1, 4, 2, 34});
    SETOTHER::FillCalcWindow();
    EXPECT_TRUE(g.ResultValid);
    EXPECT_TRUE(g.TableDerived) << "a restored table-derived row keeps its claim";
    EXPECT_EQ(w.txtParValue[4].Text(), "v4");
}

TEST_F(FillCalc, FillParFormsChoosesTheFillerOfTheWindowKind) {
    frmCalc& w = OpenAnalysis();
    Rows(5);
    // The window kind picks the filler. For this analysis window it is the Calculation window,
    // where rows 0 to 5 show and row 6 does not.
    SETOTHER::FillParForms();
    EXPECT_TRUE(w.txtParValue[5].Visible());
    EXPECT_FALSE(w.txtParValue[6].Visible());
    // A Monte Carlo window: its simulation panel, filled afresh.
    DIMGLOB.WinAnalysis[DIMGLOB.CurWin].WinKind = 3;
    frmShowIntPar& panel = platform::Instance<frmShowIntPar>();
    SETOTHER::FillParForms();
    EXPECT_TRUE(panel.Loaded());
    // The caption shows that the panel was filled and not merely loaded.
    EXPECT_EQ(panel.lblAnalysis[0].Caption(), "Final Analysis");
    // The panel is one shared instance, so it is unloaded here to keep its state out of later
    // tests.
    panel.Unload();
    DIMGLOB.WinAnalysis[DIMGLOB.CurWin].WinKind = 0;
}

TEST_F(FillCalc, HelpTopicOfTheWindowAndTheOptionsPanel) {
    frmCalc& w = OpenAnalysis();
    DIMGLOB.HelpContext = 2200.5f;  // halves to even
    SETOTHER::SetWinHelpContext();
    EXPECT_EQ(w.HelpContextID(), 2200);
    // One call sets the same topic on the analysis window and on the options panel.
    EXPECT_EQ(platform::Instance<frmShowSmp>().HelpContextID(), 2200);
}

// ---- The Table and Graph parameter panel (a stand-in with its controls)

class FillShowPar : public ::testing::Test {
  protected:
    // The window arrays are resized to 2 so that index 1 exists for CurWin. The reset comes first
    // because it brings back the catalogue labels and ranges that the panel shows.
    void SetUp() override {
        ResetDimGlob();
        DimGlob& g = DIMGLOB;
        g.WinAnalysis.resize(2);
        g.WinChanged.resize(2);
        g.WinAnalysis[1].WinKind = 1;  // a Table window's analysis
        g.CurWin = 1;
    }
    void TearDown() override { Panel().Unload(); }
    static frmShowPar& Panel() { return platform::Instance<frmShowPar>(); }
    // As in the Calculation window, texts belong to identifiers: when one occurs twice, the later
    // row's text is what both rows show.
    static void Rows(std::vector<int> ids) {
        DimGlob& g = DIMGLOB;
        g.LastParPos = static_cast<int>(ids.size()) - 1;
        for (int i = 0; i <= g.LastParPos; ++i) {
            g.ParId[i] = ids[i];
            g.ParValueText[ids[i]] = "t" + std::to_string(i);
        }
    }
};

TEST_F(FillShowPar, ThreeRowsAreAllInTheChoiceLists) {
    Rows({0, 1, 4});
    // These are row positions, not identifiers. Y, X and Z belong to the choice lists 0, 1 and 2
    // in that order.
    DIMGLOB.CalcParPos = 2, DIMGLOB.XParPos = 1, DIMGLOB.ZParPos = 0;
    DIMGLOB.AnalysisTitle = "A Test," + DIMGLOB.NL + " two-sided.";
    SETOTHER::FillShowPar();
    auto& p = Panel();
    for (int k = 0; k < 3; ++k) {
        // An assertion that stops the test, because the next line reads entry 2. That entry is the
        // catalogue label "Sample Size &1" without its access key mark.
        ASSERT_EQ(p.cbYXZPar[k].ListCount(), 3);
        EXPECT_EQ(p.cbYXZPar[k].List(2), "Sample Size 1");
    }
    EXPECT_EQ(p.cbYXZPar[0].ListIndex(), 2);
    EXPECT_EQ(p.cbYXZPar[1].ListIndex(), 1);
    EXPECT_EQ(p.cbYXZPar[2].ListIndex(), 0);
    // All three rows serve as axes, so no row is left for the value boxes.
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(p.txtParValue[i].Visible()) << i;
    // The same as 6350 - 360 * 9, the height for one box row, although no box is shown.
    EXPECT_EQ(p.Height(), 3110);
    // The ranges are looked up by the identifier of the axis row. Here rows 0 and 1 hold
    // identifiers 0 and 1, so both numbers agree.
    EXPECT_EQ(p.txtXminValue.Text(), DIMGLOB.ParXmin[1]);
    EXPECT_EQ(p.txtZValue.Text(), DIMGLOB.ParZValues[0]);
    // The line break inside the title is taken out for the caption.
    EXPECT_EQ(p.Caption(), "A Test, two-sided.");
    EXPECT_EQ(DIMGLOB.ParOrder[0], 2);
}

TEST_F(FillShowPar, ARowLabelledAsAnAxisRowStaysEditableAndDerivedRowsGetTheHint) {
    // Rows: 0 level, 1 power, 2 size (Y), 3 SD (X), 4 SD again (same label as X), 5 SD of means
    // (table-derived), 6 size 2 ratio. Only the Y, X and Z rows themselves leave the boxes.
    Rows({0, 1, 4, 2, 2, 34, 5});
    DIMGLOB.CalcParPos = 2, DIMGLOB.XParPos = 3, DIMGLOB.ZParPos = 1;
    SETOTHER::FillShowPar();
    auto& p = Panel();
    // The Y, X and Z rows come first, then the others in their own order. Box k shows row
    // ParOrder[k + 3], so boxes 0 to 3 show rows 0, 4, 5 and 6.
    const std::vector<int> order = {2, 3, 1, 0, 4, 5, 6};
    for (size_t j = 0; j < order.size(); ++j) EXPECT_EQ(DIMGLOB.ParOrder[j], order[j]) << j;
    EXPECT_EQ(p.lblParLabel[0].Caption(), DIMGLOB.ParLabel[0]);
    EXPECT_EQ(p.lblParLabel[1].Caption(), DIMGLOB.ParLabel[2]);
    EXPECT_EQ(p.txtParValue[1].Text(), "t4");
    EXPECT_EQ(p.txtParValue[2].Text(), "t5");
    EXPECT_TRUE(p.txtParValue[3].Visible());
    EXPECT_FALSE(p.txtParValue[4].Visible());
    EXPECT_EQ(p.txtParValue[2].ForeColor(), platform::vbBlue);
    // Four of the ten boxes are in use, so six times 360 is taken off the full height: 6350 - 2160
    // = 4190, plus the hint.
    EXPECT_EQ(p.Height(), 6350 - 360 * 6 + p.lblGetCalc.Height()) << "grown by the hint";
    EXPECT_EQ(p.lblGetCalc.Top() + p.lblGetCalc.Height(), p.InnerHeight()) << "inside the panel";
    EXPECT_TRUE(p.lblGetCalc.Visible());
}

// Identifier 34 is the Y row here and so has no value box that the hint could explain. Rows 1 and
// 3 remain, which makes the height 6350 - 360 * 8 = 3470.
TEST_F(FillShowPar, ADerivedYRowShowsNoHint) {
    Rows({0, 1, 34, 2, 4});
    DIMGLOB.CalcParPos = 2, DIMGLOB.XParPos = 4, DIMGLOB.ZParPos = 0;
    SETOTHER::FillShowPar();
    EXPECT_FALSE(Panel().lblGetCalc.Visible());
    EXPECT_EQ(Panel().Height(), 3470);
}

TEST(FillGridTable0, CopiesTheLastTableAndDrawsIt) {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    // The count is also the index of the last table, so only slot 2 is filled in. GridInt1 holds
    // its rows and GridInt2 its columns.
    g.NoOfDataTables = 2;
    g.GridInt1[2] = 3;
    g.GridInt2[2] = 2;
    g.GridStr1[2] = "a,b,c";
    g.GridStr2[2] = "Title/x,y";
    // The cells are numbered from 1 and hold 10 * row + column. Cell (3, 2) is "32", and a swap of
    // rows and columns would show.
    g.DataText.Redim(3, 2);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j) g.DataText(i, j) = std::to_string(10 * i + j);
    SETOTHER::FillGridTable0();
    EXPECT_EQ(g.GridCells.Rows(), 3);
    EXPECT_EQ(g.GridCells.Cols(), 2);
    EXPECT_EQ(g.GridCells(3, 2), "32");
    EXPECT_EQ(g.GridCells(0, 1), "");
    EXPECT_TRUE(g.ResultValid);

    // Drawn on the panel with 1000 x 330 cells and no button: 2 x 1000 + 2700 wide,
    // 3 x 330 + 1300 high; the row text labels the rows, the title's column labels the columns.
    frmGridTable0& panel = platform::Instance<frmGridTable0>();
    EXPECT_EQ(panel.Width(), 4700);
    EXPECT_EQ(panel.Height(), 2290);
    EXPECT_EQ(panel.LineH[3].Y1(), 600 + 3 * 330);
    EXPECT_FALSE(panel.LineH[4].Visible());
    EXPECT_EQ(panel.LineV[2].X1(), 2100 + 2 * 1000);
    EXPECT_FALSE(panel.LineV[3].Visible());
    std::vector<std::string> texts;
    for (const platform::DrawOp& op : panel.canvas().Ops())
        if (op.kind == platform::DrawOp::Kind::Text) texts.push_back(op.text);
    // Row and column labels are drawn with a trailing blank, the title and the cells without one.
    // The search proves that a text was drawn, not where.
    for (const char* t :
         {"a ", "b ", "c ", "x ", "y ", "Title", "11", "12", "21", "22", "31", "32"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    EXPECT_EQ(g.GridStr2[2], "Title/x,y") << "drawing leaves the stored slot as it is";
    panel.Unload();
}

// The simulation panel's size columns follow the kind of the analysis's size row: its heading,
// whole sizes or times with decimals at the interim analysis (half the total), and whether the
// second column (its row a second sample size of 20) is shown.
TEST(FillShowIntPar, TheSizeRowsKindHeadsTheSizeColumns) {
    // The size identifier goes into row 2 and total is its value text. The two entries of sizes1
    // are the interim and the final analysis.
    struct Case {
        int sizeId;
        const char* total;
        bool freeTimes;
        const char* heading1;
        int width1;
        std::vector<std::string> sizes1;
        const char* heading2;  // nullptr: the second column is hidden
    };
    // Half of 31 is 15.5 and appears as the whole size 16, while half of 5 stays 2.5 for a time.
    // Identifier 11 comes twice because free interim times alone bring up its second column.
    const Case cases[] = {
        {4, "31", false, "Sample Size &1", 4000, {"16", "31"}, "Sa&mple Size 2"},
        {326, "31", false, "&Sample Size per Group", 4000, {"16", "31"}, nullptr},
        {289, "31", false, "S&ample Size Per Sequence", 4000, {"16", "31"}, "Sa&mple Size 2"},
        {11, "5", false, "   Study &Time", 1300, {"2.5", "5"}, nullptr},
        {11, "5", true, "Study &Time|H1", 1300, {"2.5", "5"}, "Study Ti&me|H0"},
        {99, "31", false, "&No of Events", 1300, {"16", "31"}, nullptr},
        {347, "5", false, "Time At Risk", 1300, {"2.5", "5"}, nullptr},
    };
    frmShowIntPar& p = platform::Instance<frmShowIntPar>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizeId);
        ResetDimGlob();
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = true;
        g.TestNo = 0;  // Student's t test: a two-sample analysis that is no survival analysis
        g.NoOfSamples = 2;
        // One interim analysis and the final one make two stages, which is why two size boxes are
        // compared below.
        g.NoOfInterim = 1;
        g.NoOfStages = 2;
        g.SampleSize2Form = 0;
        g.FreeInterimTimes = c.freeTimes;
        g.LastParPos = 3;
        g.ParId[0] = 0, g.ParId[1] = 1, g.ParId[2] = c.sizeId, g.ParId[3] = 5;
        g.ParValueText[c.sizeId] = c.total;
        g.ParValueText[5] = "20";
        // Unloaded before each fill, so that no heading, width or hidden column of the previous
        // case carries over.
        p.Unload();
        SETOTHER::FillShowIntPar();
        EXPECT_EQ(p.lblSize1.Caption(), c.heading1);
        EXPECT_EQ(p.lblSize1.Width(), c.width1);
        for (int j = 0; j < 2; ++j) EXPECT_EQ(p.txtSize1[j].Text(), c.sizes1[j]) << j;
        EXPECT_EQ(p.lblSize2.Visible(), c.heading2 != nullptr);
        EXPECT_EQ(p.txtSize2[0].Visible(), c.heading2 != nullptr);
        if (c.heading2) {
            EXPECT_EQ(p.lblSize2.Caption(), c.heading2);
        }
        // Rows 0 and 1 are the levels, and rows 2 and 3 are sizes with columns of their own.
        // Nothing remains for the parameter table, which -1 stands for.
        EXPECT_EQ(g.NoOfTableParRows, -1) << "every row is a level or a size";
    }
    p.Unload();
}

}  // namespace
