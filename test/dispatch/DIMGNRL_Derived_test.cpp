// Rows derived from data tables: which identifiers, their marks, reading a row by identifier in
// each window kind, writing derived values, the axis check, and the refresh of a simulation-panel
// row.

#include "dispatch/DIMGNRL_Derived.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/CalcFixture.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

using calcfixture::CalcWindowTest;

TEST(TableParIds, ExactlyTheThirtyOneIdentifiers) {
    const std::vector<int> ids = {34,  137, 152, 153, 154, 202, 240, 247, 249, 250, 251,
                                  252, 253, 254, 269, 287, 290, 307, 308, 309, 311, 312,
                                  313, 314, 337, 338, 339, 340, 341, 342, 352};
    for (int id = -1; id <= 371; ++id)
        EXPECT_EQ(DIMGNRL::IsTableParId(id), std::count(ids.begin(), ids.end(), id) == 1) << id;
}

// A row opens a data table only while it is listed and its identifier is one of them.
TEST(TableParIds, ATableRowIsListed) {
    ResetDimGlob();
    DIMGLOB.ParId[0] = 0;
    DIMGLOB.ParId[1] = 34;
    DIMGLOB.ParId[2] = 247;
    DIMGLOB.LastParPos = 1;
    EXPECT_FALSE(DIMGNRL::IsTableRow(-1));
    EXPECT_FALSE(DIMGNRL::IsTableRow(0));
    EXPECT_TRUE(DIMGNRL::IsTableRow(1));
    EXPECT_FALSE(DIMGNRL::IsTableRow(2)) << "past the last listed row";
    DIMGLOB.LastParPos = 2;
    EXPECT_TRUE(DIMGNRL::IsTableRow(2));
    ResetDimGlob();
}

// ---- In a Calculation window: rows 0 level, 1 power, 2 sample size 1 (id 4), 3 its ratio (id 5)

class DerivedInCalc : public CalcWindowTest {
  protected:
    void SetUp() override {
        CalcWindowTest::SetUp();
        window = &OpenAnalysis({"0.05", "0.8", "20", "1,5"});
        DIMGLOB.ParId[3] = 5;
        DIMGLOB.ParValueText[5] = "1,5";
        SETOTHER::FillCalcWindow();
    }
    frmCalc* window = nullptr;
};

TEST_F(DerivedInCalc, APairIsTheRowAndTheNextInItsValueForm) {
    // Sample size 1 typed as 20, the next row 1,5.
    const struct {
        int form;
        float second;
    } cases[] = {{2, 30.0f}, {1, 21.5f}, {0, 1.5f}};
    for (auto c : cases) {
        float first = 0, second = 0;
        DIMGNRL::GetParPairById(4, first, second, c.form);
        EXPECT_EQ(first, 20.0f) << c.form;
        EXPECT_EQ(second, c.second) << c.form;
    }
    float first = 0, second = 0;
    int form = 1;
    DIMGNRL::GetParPairById(77, first, second, form);
    EXPECT_EQ(first, 99999.0f) << "not shown";
}

TEST_F(DerivedInCalc, ThePairOfTheLastRowReadsNoRowBeyondIt) {
    // A value left in the hidden box after the last row must not count.
    window->txtParValue[4].SetText("7");
    float first = 0, second = 0;
    int form = 1;
    DIMGNRL::GetParPairById(5, first, second, form);
    EXPECT_EQ(first, 1.5f);
    EXPECT_EQ(second, 1.5f) << "1.5 + 0";
}

TEST_F(DerivedInCalc, ValueByIdentifierSkipsRowZero) {
    EXPECT_EQ(DIMGNRL::GetParValueById(4), 20.0f);
    EXPECT_EQ(DIMGNRL::GetParValueById(5), 1.5f);
    EXPECT_EQ(DIMGNRL::GetParValueById(0), 9999.0f) << "row 0 is not searched";
    EXPECT_EQ(DIMGNRL::GetParValueById(34), 9999.0f);
}

TEST_F(DerivedInCalc, DerivedValuesAreWrittenWithTheirMaskAndListedInRowOrder) {
    DIMGLOB.GridText = "";
    const float v = DIMGNRL::TableValuesText({0, 3, 2}, {0, 0.1234568, 40}, 2);
    EXPECT_EQ(v, 40.0f);
    EXPECT_EQ(window->txtParValue[3].Text(), "0.12346");  // mask 0.0####
    EXPECT_EQ(window->txtParValue[2].Text(), "40");
    EXPECT_EQ(DIMGLOB.GridText, "Sample Size 2 / Sample Size 1: 0.12346;");
    EXPECT_EQ(DIMGNRL::TableValuesText({0, 3}, {0, 2}, 9), 0.0f) << "row not among them";
}

TEST_F(DerivedInCalc, MarksAndTheirRemoval) {
    DIMGNRL::MarkDerivedParameters(2);
    EXPECT_EQ(window->txtParValue[2].ForeColor(), platform::vbBlue);
    EXPECT_EQ(window->cmdParLabel[2].ToolTipText(), DIMGNRL::DerivedToolTip);
    DIMGNRL::ClearDerivedMarks();
    EXPECT_EQ(window->txtParValue[2].ForeColor(), platform::vbWindowText);
    EXPECT_EQ(window->txtParValue[2].ToolTipText(), "");
    EXPECT_EQ(window->cmdParLabel[2].ToolTipText(), "");
    EXPECT_FALSE(DIMGNRL::CheckTableParAxis(4)) << "no axes in a Calculation window";
    EXPECT_TRUE(Prompts().empty());
}

// ---- Table and Monte Carlo windows, on stand-in panels

class DerivedInPanels : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SELLIST::ResetRoutes();
        DimGlob& g = DIMGLOB;
        g.WinAnalysis.resize(2);
        g.WinChanged.resize(2);
        g.CurWin = 1;
        // Rows 0 level, 1 power, 2 SD of means (34), 3 sample size 1 (4), 4 its ratio (5).
        const int ids[] = {0, 1, 34, 4, 5};
        g.LastParPos = 4;
        for (int i = 0; i <= 4; ++i) g.ParId[i] = ids[i];
        const double values[] = {0.05, 0.8, 0.3, 12, 2};
        for (int i = 0; i <= 4; ++i) g.ParValue[i] = values[i];
    }
    void TearDown() override {
        platform::Instance<frmShowPar>().Unload();
        platform::Instance<frmShowIntPar>().Unload();
        SELLIST::ResetRoutes();
    }
    platform::ScopedMsgBoxRecorder boxes;
};

TEST_F(DerivedInPanels, TableAxisRowsTakeNoDataTable) {
    DimGlob& g = DIMGLOB;
    g.WinAnalysis[1].WinKind = 1;
    g.ParOrder[0] = 1, g.ParOrder[1] = 2, g.ParOrder[2] = 0;  // X row: identifier 34
    EXPECT_TRUE(DIMGNRL::CheckTableParAxis(34));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt,
              "Can't Be Calculated When H1: Standard Deviation of Means Is the X-, Y-, or Z-axis.");
    EXPECT_EQ(boxes.Last().title, "Calculating Value for H1: Standard Deviation of Means");
    EXPECT_FALSE(DIMGNRL::CheckTableParAxis(4));
    g.WinAnalysis[1].WinKind = 3;
    EXPECT_FALSE(DIMGNRL::CheckTableParAxis(34)) << "only Table and Graph windows have axes";
}

TEST_F(DerivedInPanels, TablePanelRowsAreFoundThroughTheirOrder) {
    DimGlob& g = DIMGLOB;
    g.WinAnalysis[1].WinKind = 2;
    // Y 1, X 0, Z 2; boxes 0 and 1 show rows 4 and 3.
    const int order[] = {1, 0, 2, 4, 3};
    std::copy(std::begin(order), std::end(order), g.ParOrder.begin());
    auto& panel = platform::Loaded<frmShowPar>();
    panel.txtParValue[0].SetText("2");
    panel.txtParValue[1].SetText("12");
    EXPECT_EQ(DIMGNRL::GetParValueById(4), 12.0f);
    EXPECT_EQ(DIMGNRL::GetParValueById(34), 9999.0f) << "the Z row is not in the panel";
    float first = 0, second = 0;
    int form = 2;
    DIMGNRL::GetParPairById(4, first, second, form);
    EXPECT_EQ(first, 12.0f);
    EXPECT_EQ(second, 24.0f);
    DIMGNRL::GetParPairById(5, first, second, form);  // the last row: nothing after it
    EXPECT_EQ(first, 2.0f);
    EXPECT_EQ(second, 0.0f);
    DIMGNRL::MarkDerivedParameters(1);
    EXPECT_EQ(panel.txtParValue[1].ForeColor(), platform::vbBlue);
    EXPECT_EQ(panel.lblParLabel[1].ToolTipText(), DIMGNRL::DerivedToolTip);
    DIMGNRL::ClearDerivedMarks();
    EXPECT_EQ(panel.txtParValue[1].ForeColor(), platform::vbWindowText);
}

// The simulation panel shows a row in the box the fill gave it (a size row takes none), so a row
// is read from box j where ParOrder(j) names it, not from box r - 2.
TEST_F(DerivedInPanels, SimulationPanelRowsAreFoundThroughTheirOrder) {
    DimGlob& g = DIMGLOB;
    g.WinAnalysis[1].WinKind = 3;
    const int order[] = {4, 2};  // box 0 shows row 4, box 1 row 2 (identifier 34)
    std::copy(std::begin(order), std::end(order), g.ParOrder.begin());
    g.NoOfTableParRows = 1;
    auto& panel = platform::Loaded<frmShowIntPar>();
    panel.txtParValue[0].SetText("2");
    panel.txtParValue[1].SetText("0,25");
    EXPECT_EQ(DIMGNRL::GetParValueById(34), 0.25f);
    EXPECT_EQ(DIMGNRL::GetParValueById(5), 2.0f);
    EXPECT_EQ(DIMGNRL::GetParValueById(4), 9999.0f) << "a size row has no box";
}

TEST_F(DerivedInPanels, MonteCarloPairsReadTheWorkingCopy) {
    DIMGLOB.WinAnalysis[1].WinKind = 3;
    float first = 0, second = 0;
    int form = 2;
    DIMGNRL::GetParPairById(4, first, second, form);
    EXPECT_EQ(first, 12.0f);
    EXPECT_EQ(second, 24.0f);
    DIMGLOB.ParValue[5] = 7;  // beyond the last row
    DIMGNRL::GetParPairById(5, first, second, form);
    EXPECT_EQ(second, 0.0f);
    // Marks stay on a Monte Carlo panel.
    auto& panel = platform::Loaded<frmShowIntPar>();
    DIMGNRL::MarkDerivedParameters(0);
    DIMGNRL::ClearDerivedMarks();
    EXPECT_EQ(panel.txtParValue[0].ForeColor(), platform::vbBlue);
    EXPECT_EQ(panel.lblParName[0].ToolTipText(), DIMGNRL::DerivedToolTip);
}

bool g_accepts = true;
bool AcceptingTableStandIn(int& row) {
    return g_accepts && DIMGLOB.ParId[row] == 34;
}
double TableValueStandIn() {
    return 0.1234568f;
}

TEST_F(DerivedInPanels, ARefreshShowsTheNewValueFirstInTheGridText) {
    DimGlob& g = DIMGLOB;
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTANOV.ParFromTable", &AcceptingTableStandIn));
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTANOV.TableValue", &TableValueStandIn));
    g.IsTestAnalysis = true;
    g.TestNo = 2;
    g.WinAnalysis[1].WinKind = 3;
    g.GridText = "Older: 1;";
    g.ShiftModelSet = true;  // the title stays
    g.AnalysisTitle = "Kept.";
    const int order[] = {0, 1, 3, 4, 2};  // box 4 shows row 2 (identifier 34)
    std::copy(std::begin(order), std::end(order), g.ParOrder.begin());
    g.NoOfTableParRows = 4;
    auto& panel = platform::Loaded<frmShowIntPar>();
    g_accepts = true;
    g.NoOfTails = 3;  // two one-sided tests: box index + 2
    DIMGNRL::RefreshDerivedValues(2);
    EXPECT_EQ(panel.txtParValue[4].Text(), "0.123457");  // at most six decimals
    EXPECT_EQ(g.GridText, "H1: Standard Deviation of Means: 0.123457;Older: 1;");
    EXPECT_EQ(g.ParValueText[34], "0.123457");
    // The row reads the value its table gave, not its six decimals.
    EXPECT_EQ(g.ParValue[2], static_cast<double>(0.1234568f));
    EXPECT_TRUE(g.TableDerived);
    EXPECT_EQ(g.AnalysisTitle, "Kept.");

    // A row the test derives from no table stops the running step.
    g_accepts = false;
    g.Calculating = true;
    g.NoOfTails = 2;
    DIMGNRL::RefreshDerivedValues(4);
    EXPECT_TRUE(g.AbortFlag);
    EXPECT_FALSE(g.Calculating);
    EXPECT_EQ(panel.txtParValue[4].Text(), "0.123457");
}

}  // namespace
