// The checks, layouts, readers and storing of the data-entry grid, on GridCells directly (no
// window). Reference values: closed forms and R, as named per case.

#include "dispatch/GridTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Loads a table into the shared grid, sized to fit it exactly. Vector indexes run from 0 and grid
// indexes from 1, hence the r - 1 and c - 1. The width is taken from the first row, so no later
// row may be shorter: a shorter one would be read past its end.
void SetCells(const Cells& rows) {
    auto& cells = DIMGLOB.GridCells;
    const int R = static_cast<int>(rows.size());
    // Without the test on R an empty table would read rows[0], which does not exist.
    const int C = R > 0 ? static_cast<int>(rows[0].size()) : 0;
    cells.Redim(R, C);
    for (int r = 1; r <= R; ++r)
        for (int c = 1; c <= C; ++c) cells(r, c) = rows[r - 1][c - 1];
}

// Reads the grid back at whatever size it has now, so comparing the result with a table checks the
// dimensions as well as the texts.
Cells GetCells() {
    const auto& cells = DIMGLOB.GridCells;
    Cells rows;
    for (int r = 1; r <= cells.Rows(); ++r) {
        rows.emplace_back();
        for (int c = 1; c <= cells.Cols(); ++c) rows.back().push_back(cells(r, c));
    }
    return rows;
}

// The two titles differ so that a case can tell which of them a check put on its message box.
constexpr const char* kGrid = "Calculation of H1: Standard Deviation of Means";
constexpr const char* kAnalysis = "Stand-in Test, two-sided.";

// Each test starts from a reset DIMGLOB with both titles known. The titles are set after the reset
// because AnalysisTitle is itself part of DIMGLOB.
class GridChecks : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        GridTable::GridCaption = kGrid;
        DIMGLOB.AnalysisTitle = kAnalysis;
    }
    // Boxes accumulate for the life of the fixture, so a test that runs several checks has to
    // clear the recorder between them.
    platform::ScopedMsgBoxRecorder boxes;
};

// One check on one table: its answer, its message and title ("" = none) and the cells it leaves.
struct CheckCase {
    const char* what;
    Cells cells;
    // Wrapped in a std::function so that checks with different arguments fit one table; the
    // arguments are bound in the lambdas.
    std::function<bool()> check;
    // Also fixes the expected AbortFlag, which has to be the opposite of this answer.
    bool accepted;
    std::string message;
    // Compared only when a message is expected, so accepted cases may leave it "".
    const char* title;  // kGrid or kAnalysis
    // Because an empty table means unchanged, a case cannot expect a grid without rows. A grid
    // whose single cell was emptied is written {{""}}.
    Cells after{};      // empty: unchanged
};

// Runs the table of checks one by one on the same global grid. A refusal must answer false, set
// AbortFlag and show exactly one exclamation box; an acceptance must do none of these.
TEST_F(GridChecks, EachCheckAcceptsOrRefusesWithItsMessage) {
    using namespace GridTable;
    // Written by CheckRowRanks through the reference captured in ranks. Its value is not looked at
    // here; RanksAreCountedOnce does that.
    int count = 0;
    const auto rowOne = [] { return CheckRowSumOne(1); };
    const auto rowsOne = [] { return CheckAllRowsSumOne(); };
    const auto tableOne = [] { return CheckTableSumOne(); };
    const auto rowProps = [] { return CheckRowProportions(); };
    const auto tableProbs = [] { return CheckTableProbabilities(); };
    const auto contrast = [] { return CheckContrastSum(); };
    const auto correlations = [] { return CheckCorrelations(); };
    const auto covariance = [] { return CheckCovariance(); };
    const auto increasing = [] { return CheckRowIncreasing(1); };
    const auto ranks = [&] { return CheckRowRanks(1, count); };
    const auto noEmpty = [] { return CheckNoEmptyCell(); };
    // The 4 is the number of columns in the row, so the refused rank cases are padded with empty
    // cells to a width of four. The ten-column case is accepted and needs no message.
    const std::string rankMessage =
        "Numbers in Row 1 Must Be Integers between 1 and 4, Include 1, and with no Gaps.";
    // clang-format off
    const std::vector<CheckCase> cases = {
        // Sums of proportions per row, in single precision: 0.49999 leaves the sum short of 1 by
        // slightly more than the tolerance 1e-5 (0.2f + 0.3f + 0.49999f = 0.99998999f).
        {"row sums to 1", {{"0.2", "0.3", "0.5"}}, rowOne, true, "", ""},
        {"row off by 5e-6", {{"0.2", "0.3", "0.499995"}}, rowOne, true, "", ""},
        {"row off by 1e-5", {{"0.2", "0.3", "0.49999"}}, rowOne, false,
         "Sum of Proportions in Row 1 Must Equal 1.", kAnalysis},
        {"row short", {{"0.2", "0.3", "0.4"}}, rowOne, false,
         "Sum of Proportions in Row 1 Must Equal 1.", kAnalysis},
        {"second row short", {{"0.5", "0.5"}, {"0.5", "0.4"}}, rowsOne, false,
         "Sum of Proportions in Row 2 Must Equal 1.", kAnalysis},
        {"table sums to 1", {{"0.25", "0.25"}, {"0.5", ""}}, tableOne, true, "", ""},
        {"table short", {{"0.25", "0.25"}, {"0.4", ""}}, tableOne, false,
         "Sum of Proportions in Table Must Equal 1.", kAnalysis},
        // Cell checks: a refused cell is emptied.
        {"proportion 1.5", {{"", "", ""}, {"", "", "1.5"}},
         [] { return CheckCellProportion(2, 3); }, false,
         "Proportion in Cell  (2, 3)  Must Be >= 0 and <= 1.", kAnalysis,
         {{"", "", ""}, {"", "", ""}}},
        {"proportion 0", {{"0"}}, [] { return CheckCellProportion(1, 1); }, true, "", ""},
        {"probability 1, allowed", {{"1"}}, [] { return CheckCellProbability(1, 1, true); }, true,
         "", ""},
        {"probability 1", {{"1"}}, [] { return CheckCellProbability(1, 1, false); }, false,
         "Probability in Cell  (1, 1)  Must Be > 0 and < 1.", kAnalysis, {{""}}},
        {"probability 0", {{"0"}}, [] { return CheckCellProbability(1, 1, true); }, false,
         "Probability in Cell  (1, 1)  Must Be > 0 and <= 1.", kAnalysis, {{""}}},
        {"ratio 0", {{"2", "0"}}, [] { return CheckCellRatio(1, 2); }, false,
         "Ratio in Cell  (1, 2)  Must Be > 0.", kAnalysis, {{"2", ""}}},
        {"running row sum above 1", {{"0.6", "0.3", "0.2"}}, rowProps, false,
         "Sum of Proportions in Row 1> 1. Must Equal 1.", kAnalysis, {{"0.6", "0.3", ""}}},
        {"one proportion negative", {{"0.6", "-0.1"}}, rowProps, false,
         "Proportion in Cell  (1, 2)  Must Be >= 0 and <= 1.", kAnalysis, {{"0.6", ""}}},
        // Table of probabilities: the one empty cell is completed to 1 when that is possible.
        {"table completed", {{"0.1", "0.2"}, {"0.3", ""}}, tableProbs, true, "", "",
         {{"0.1", "0.2"}, {"0.3", "0.4"}}},
        {"table above 1", {{"0.5", "0.4"}, {"0.3", ""}}, tableProbs, false,
         "Sum of Probabilities in Table Is > 1. Must Equal 1.", kAnalysis},
        // Sums of numbers and of contrast coefficients; empty cells count 0.
        {"row sum 3", {{"1", "2", ""}}, [] { return CheckRowSum(1, 3); }, true, "", ""},
        {"row sum not 4", {{"1", "2", ""}}, [] { return CheckRowSum(1, 4); }, false,
         "Sum of Numbers in Row 1 Must Be = 4.", kGrid},
        {"contrast sums to 0", {{"10", "12", "14"}, {"-1", "", "1"}}, contrast, true, "", ""},
        {"contrast off", {{"10", "12", "14"}, {"1", "-0.5", ""}}, contrast, false,
         "Sum of Coefficients Must Be = 0.", kGrid},
        {"all coefficients 0", {{"10", "12"}, {"0", ""}}, [] { return CheckContrastNotZero(); },
         false, "Coefficients Must Not All Be 0.", kGrid},
        // Correlation, covariance and standard deviations.
        {"correlation diagonal", {{"0.9", ""}, {"", "1"}}, correlations, false,
         "Correlation Must Be 1.", kGrid},
        {"correlation 1.5", {{"1", "1.5"}, {"", "1"}}, correlations, false,
         "Correlations Must Be Within -1 to 1.", kGrid},
        {"correlations", {{"1", "-0.5"}, {"-0.5", "1"}}, correlations, true, "", ""},
        {"covariance r = 5 / 4", {{"4", "5"}, {"5", "4"}}, covariance, false,
         "Invalid Covariance Matrix. Correlation Coefficient ( 1,  2 ) Will Be 1.25.", kGrid},
        {"covariance diagonal 0", {{"4", "1"}, {"1", "0"}}, covariance, false,
         "Covariance in Diagonal Must Be >0.", kGrid},
        {"covariance", {{"4", "3"}, {"3", "9"}}, covariance, true, "", ""},
        {"standard deviation 0", {{"2", "0"}}, [] { return CheckStdDevs(); }, false,
         "Standard Deviations Must Be > 0.", kGrid},
        // Strictly increasing times; empty cells are skipped.
        {"times 1, 2, 2", {{"1", "2", "2"}}, increasing, false,
         "Numbers in Row 1 Must Be Strictly Increasing.", kAnalysis},
        {"times 1, empty, 3", {{"1", "", "3"}}, increasing, true, "", ""},
        // Ranks: whole numbers 1 to C, starting at 1, without gaps.
        {"ranks 1, 2, 2, 3", {{"1", "2", "2", "3"}}, ranks, true, "", ""},
        {"ranks 1, 3", {{"1", "3", "", ""}}, ranks, false, rankMessage, kAnalysis},
        {"ranks 2, 3", {{"2", "3", "", ""}}, ranks, false, rankMessage, kAnalysis},
        {"rank 5 of 4", {{"1", "5", "", ""}}, ranks, false, rankMessage, kAnalysis},
        {"rank \",\"", {{"1", ",", "", ""}}, ranks, false, rankMessage, kAnalysis},
        {"rank \"2,3\"", {{"1", "2,3", "", ""}}, ranks, false, rankMessage, kAnalysis},
        {"rank \",3\"", {{"1", ",3", "", ""}}, ranks, false, rankMessage, kAnalysis},
        {"rank 10 of 10", {{"1", "2", "3", "4", "5", "6", "7", "8", "9", " 10 "}}, ranks, true, "",
         ""},
        {"no empty cell", {{"1", "2"}}, noEmpty, true, "", ""},
        {"an empty cell", {{"1", " "}}, noEmpty, false, "Some Cells Were Empty.", kGrid},
    };
    // clang-format on
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetCells(c.cells);
        // Boxes and the abort flag outlive a case. Left as they were, a second refusal would count
        // two boxes, and an old flag could pass for the result of the check that follows.
        boxes.Clear();
        DIMGLOB.AbortFlag = false;
        EXPECT_EQ(c.check(), c.accepted);
        EXPECT_EQ(DIMGLOB.AbortFlag, !c.accepted);
        if (c.message.empty()) {
            EXPECT_EQ(boxes.Count(), 0u);
        } else {
            // An assertion rather than an expectation, because Last() below needs a recorded box.
            // A failure here ends the test, so the remaining cases do not run.
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_EQ(boxes.Last().prompt, c.message);
            EXPECT_EQ(boxes.Last().title, c.title);
            // The icon is only part of the buttons value, so it is extracted before the
            // comparison.
            EXPECT_EQ(platform::MsgBoxIcon(boxes.Last().buttons), platform::vbExclamation);
        }
        // Checked after acceptance too: a check that merely reads must leave the cells as they
        // were, and one that completes or empties a cell must touch no other.
        EXPECT_EQ(GetCells(), c.after.empty() ? c.cells : c.after);
    }
}

// The count is of distinct ranks: 1, 2, 2, 3 gives 3 although four cells are filled. The second
// call reuses the variable, still 3, and must return 10 rather than 13, so the check starts its
// count afresh.
TEST_F(GridChecks, RanksAreCountedOnce) {
    int count = 0;
    SetCells({{"1", "2", "2", "3"}});
    EXPECT_TRUE(GridTable::CheckRowRanks(1, count));
    EXPECT_EQ(count, 3);
    SetCells({{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}});
    EXPECT_TRUE(GridTable::CheckRowRanks(1, count));
    EXPECT_EQ(count, 10);
}

// A set AbortFlag decides before the cells are looked at: the grid still has an empty cell in the
// first call, yet no box appears. With the flag clear, the same cell makes the grid count as
// cancelled, this time with a message.
TEST_F(GridChecks, GridCancelledAfterCancelOrWithAnEmptyCell) {
    SetCells({{"1", ""}});
    DIMGLOB.AbortFlag = true;
    EXPECT_TRUE(GridTable::GridCancelled());
    EXPECT_EQ(boxes.Count(), 0u) << "a cancelled grid says nothing";
    DIMGLOB.AbortFlag = false;
    EXPECT_TRUE(GridTable::GridCancelled());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "Some Cells Were Empty.");
    EXPECT_EQ(boxes.Last().title, kGrid);
    // A flag still set would answer true whatever the cells hold, so it is cleared to let the full
    // grid decide the last call.
    DIMGLOB.AbortFlag = false;
    SetCells({{"1", "2"}});
    EXPECT_FALSE(GridTable::GridCancelled());
}

// ---- Layouts

class GridLayouts : public ::testing::Test {
  protected:
    void SetUp() override { ResetDimGlob(); }
};

// The sign of the contrasts argument selects the kind of extra row and its size gives their
// number: 2 adds two contrast rows to the mean row, making 3, and -1 adds one linear combination,
// making 2. With a single group the mean row is dropped, leaving one contrast row.
TEST_F(GridLayouts, MeansWithContrastsOrLinearCombinations) {
    struct Case {
        int contrasts, groups;
        int rows;
        const char* rowText;
    };
    const Case cases[] = {
        {0, 4, 1, " Mean"},
        {2, 4, 3, " Mean, Contrast 1, Contrast 2"},
        {3, 2, 4, " Mean, Contrast 1, Contrast 2, Contrast 3"},
        {-1, 4, 2, " Mean, Linear Comb. 1"},
        {1, 1, 1, " Contrast 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowText);
        int rows = 0;
        // Starts as true so that the false expected below proves the call wrote it. The empty
        // rowText likewise makes the call supply its own label.
        bool numberRows = true;
        std::string rowText;
        GridTable::LabelMeans(rows, c.groups, rowText, c.contrasts, numberRows);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(rowText, c.rowText);
        EXPECT_FALSE(numberRows);
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), c.rows);
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), c.groups);
    }
    // A caller's own label of the single row stays.
    int rows = 0;
    bool numberRows = false;
    std::string rowText = " Group Mean";
    GridTable::LabelMeans(rows, 3, rowText, 0, numberRows);
    EXPECT_EQ(rowText, " Group Mean");
}

// A layout takes its size from its arguments and fills in what was stored earlier, as far as the
// two overlap. Cells outside the stored matrix, or holding the no-value mark, are shown empty.
TEST_F(GridLayouts, StoredValuesComeBackAndTheMarkerShowsEmpty) {
    DimGlob& g = DIMGLOB;
    g.DataMat1.Redim(2, 3);
    GridTable::FillMissing(g.DataMat1);
    g.DataMat1(1, 1) = 10;
    g.DataMat1(1, 3) = 0.25f;
    g.DataMat1(2, 2) = -1;
    int rows = 0;
    bool numberRows = false;
    std::string rowText;
    // Two contrasts and four groups give a grid of 3 by 4 over a stored matrix of 2 by 3, so the
    // last row and the last column have nothing to show.
    GridTable::LabelMeans(rows, 4, rowText, 2, numberRows);  // larger than what was stored
    EXPECT_EQ(GetCells(), (Cells{{"10", "", "0.25", ""}, {"", "-1", "", ""}, {"", "", "", ""}}));

    // The correlation grid writes 1 on its whole diagonal; standard deviations are one row.
    GridTable::LabelCorrelation(rows, 3, rowText, numberRows);
    // No correlation was stored in this test, so the cells off the diagonal stay empty.
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(numberRows);
    EXPECT_EQ(GetCells(), (Cells{{"1", "", ""}, {"", "1", ""}, {"", "", "1"}}));
    GridTable::LabelStdDev(rows, 2, rowText, numberRows);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(rowText, "Standard Deviation");
    // The calls in this test share their output variables, so each expectation also shows that the
    // value of the previous call was replaced: numberRows goes from true to false and back, and
    // rowText is cleared by the mean matrix.
    EXPECT_FALSE(numberRows);
    std::string title;
    GridTable::LabelMeanMatrix(2, 3, rowText, title, numberRows);
    EXPECT_EQ(title, "Mean Matrix, AxB");
    EXPECT_EQ(rowText, "");
    EXPECT_TRUE(numberRows);
    g.DataMat9.Redim(2, 2);
    // The first argument of LabelWeight picks the stored row: the 3 sits in row 2 and must appear
    // in the grid's single row. The second is the width, and its third column lies beyond the
    // stored matrix.
    g.DataMat9(2, 1) = 3;
    g.DataMat9(2, 2) = 99999;
    GridTable::LabelWeight(2, 3, rowText, numberRows);
    EXPECT_EQ(rowText, "Weight");
    EXPECT_EQ(GetCells(), (Cells{{"3", "", ""}}));
}

// ---- Readers (references: R, x <- c(10, 12, 14))

class GridReaders : public GridLayouts {};

// By hand, the first contrast is (-10 + 0 + 14) / sqrt(1 + 0 + 1) = 4 / 1.414214 = 2.828427. With
// coefficients that are all 0 or empty the divisor would be 0, so the no-value mark comes back
// instead.
TEST_F(GridReaders, ContrastAndSpreadsOfMeans) {
    SetCells({{"10", "12", "14"}, {"-1", "0", "1"}});
    // R: sum(w * x) / sqrt(sum(w^2)) = 2.828427
    EXPECT_NEAR(GridTable::ContrastFromMeans(), 2.828427f, 1e-6);
    SetCells({{"10", "12", "14"}, {"0", "0", ""}});
    EXPECT_EQ(GridTable::ContrastFromMeans(), 99999.0f) << "no contrast without a coefficient";

    // The mean is 12 and the squared deviations are 4, 0 and 4. They are divided by the number of
    // means, 3, and not by one less: sqrt(8 / 3).
    SetCells({{"10", "12", "14"}});
    // R: sqrt(mean((x - mean(x))^2)) = 1.632993
    EXPECT_NEAR(GridTable::SpreadOfMeans(), 1.632993f, 1e-6);
    // Equal weights cancel out, so the result must match the unweighted spread exactly. Otherwise
    // the first argument weighs the first mean and the second each of the others: for 2 and 1 the
    // mean is 46 / 4 = 11.5 and the spread sqrt((4.5 + 0.25 + 6.25) / 4) = sqrt(2.75).
    EXPECT_EQ(GridTable::WeightedSpreadOfMeans(1.5f, 1.5f), GridTable::SpreadOfMeans());
    // R: w <- c(2, 1, 1); m <- sum(w * x) / sum(w); sqrt(sum(w * (x - m)^2) / sum(w)) = 1.658312
    EXPECT_NEAR(GridTable::WeightedSpreadOfMeans(2, 1), 1.658312f, 1e-6);
    EXPECT_EQ(GridTable::WeightedSpreadOfMeans(-2, 1), 99999.0f) << "a total weight of 0";
}

TEST_F(GridReaders, CellsAndElementsAreReadAsTyped) {
    // Widened, the single of 0.3 is 0.30000001192092896; whole numbers, the no-value mark and an
    // empty cell keep their values.
    SetCells({{"0.3", "99999", "12", "", "0,85"}});
    // Compared exactly, so a value that passed through single precision without being restored
    // would fail. An empty cell reads as 0 here, while GridToMatrix gives 99999 for a blank one.
    const double typed[] = {0.3, 99999, 12, 0, 0.85};
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(GridTable::TypedCellValue(1, c), typed[c - 1]) << c;
    numerics::MatrixSng m(1, 3);
    m(1, 1) = 0.3f;
    m(1, 2) = 99999;
    m(1, 3) = -2.49f;
    EXPECT_EQ(GridTable::TypedValue(m, 1, 1), 0.3);
    EXPECT_EQ(GridTable::TypedValue(m, 1, 2), 99999.0);
    EXPECT_EQ(GridTable::TypedValue(m, 1, 3), -2.49);
    // The covariance a test computes with is the one typed.
    DimGlob& g = DIMGLOB;
    g.DataMat8.Redim(1, 1);
    g.DataMat8(1, 1) = 0.3f;
    numerics::Matrix cov(1, 1);
    // The matrix holds 0.3 in single precision, so the exact comparison below requires
    // CovarianceFromGrid to restore the typed decimal and not merely widen it.
    GridTable::CovarianceFromGrid(cov, true);
    EXPECT_EQ(cov(1, 1), 0.3);
}

// With false the covariance is built as correlation times both standard deviations, from DataMat3
// and DataMat2; with true it is taken from DataMat8 as stored.
TEST_F(GridReaders, CovarianceFromCorrelationAndStandardDeviations) {
    DimGlob& g = DIMGLOB;
    g.DataMat3.Redim(2, 2);
    g.DataMat3(1, 1) = g.DataMat3(2, 2) = 1;
    g.DataMat3(1, 2) = g.DataMat3(2, 1) = 0.5f;
    g.DataMat2.Redim(1, 2);
    g.DataMat2(1, 1) = 2;
    g.DataMat2(1, 2) = 3;
    numerics::Matrix cov(2, 2);
    GridTable::CovarianceFromGrid(cov, false);
    EXPECT_DOUBLE_EQ(cov(1, 2), 3);  // 0.5 * 2 * 3
    EXPECT_DOUBLE_EQ(cov(1, 1), 4);
    EXPECT_DOUBLE_EQ(cov(2, 2), 9);
    // Stored smaller than cov on purpose. cov still holds 4 and 9 on its diagonal from the call
    // before, so 7 and 99999 show that both elements were overwritten.
    g.DataMat8.Redim(1, 1);
    g.DataMat8(1, 1) = 7;
    GridTable::CovarianceFromGrid(cov, true);
    EXPECT_DOUBLE_EQ(cov(1, 1), 7);
    EXPECT_DOUBLE_EQ(cov(2, 2), 99999) << "beyond the stored matrix: no value, no stray read";
}

// The one empty cell receives the target minus the sum of the others, for example 1 - (0.2 + 0.3)
// = 0.5. With two empty cells the split is undetermined and the row stays as it is, but the answer
// is still true. The range is not checked: 1 - (0.7 + 0.6) leaves -0.3. A cell holding just a
// space counts as empty.
TEST_F(GridReaders, FillRowRemainderCompletesOneEmptyCell) {
    struct Case {
        Cells cells;
        float target;
        Cells after;
    };
    const Case cases[] = {
        {{{"0.2", "", "0.3"}}, 1, {{"0.2", "0.5", "0.3"}}},
        {{{"0.2", "", ""}}, 1, {{"0.2", "", ""}}},
        {{{"1", "-0.5", ""}}, 0, {{"1", "-0.5", "-0.5"}}},
        {{{"0.7", "0.6", " "}}, 1, {{"0.7", "0.6", "-0.3"}}},
    };
    for (const Case& c : cases) {
        SetCells(c.cells);
        EXPECT_TRUE(GridTable::FillRowRemainder(1, c.target));
        EXPECT_EQ(GetCells(), c.after);
    }
}

// The three readers fill the matrix they are given at its own size, here larger than the 2 by 2
// grid. The text reader keeps "2,5" as typed and returns empty text beyond the grid, where the
// numeric readers return 99999.
TEST_F(GridReaders, MatricesReadEveryCellAndNothingBeyond) {
    SetCells({{"1", " "}, {"2,5", "x"}});
    numerics::MatrixSng m(3, 3);
    GridTable::GridToMatrix(m);
    EXPECT_EQ(m(1, 1), 1.0f);
    EXPECT_EQ(m(1, 2), 99999.0f) << "blank";
    EXPECT_EQ(m(2, 1), 2.5f) << "comma as decimal point";
    EXPECT_EQ(m(2, 2), 0.0f) << "no number";
    EXPECT_EQ(m(3, 3), 99999.0f) << "beyond the grid";
    numerics::Matrix d(2, 3);
    GridTable::GridToDoubleMatrix(d);
    EXPECT_EQ(d(2, 1), 2.5);
    EXPECT_EQ(d(1, 3), 99999.0);
    numerics::Array2<std::string> t(3, 2);
    GridTable::GridToTextMatrix(t);
    EXPECT_EQ(t(2, 1), "2,5");
    EXPECT_EQ(t(3, 1), "");
}

// The first argument is the slot in the GridInt, GridStr and GridBool arrays and the second the
// kind, which decides the matrix that receives the cells. The two differ in these calls except
// where noted by equal numbers, so a mix-up of slot and kind would show.
TEST_F(GridReaders, StoreGridDataByKind) {
    DimGlob& g = DIMGLOB;
    g.TestNo = 5;
    // Kind 10: the texts as typed.
    SetCells({{"Placebo", "Dose 1"}, {"a,b", ""}});
    GridTable::StoreGridData(3, 10, 2, 2, "Group", "Names", false, 0);
    EXPECT_EQ(g.DataText(1, 1), "Placebo");
    EXPECT_EQ(g.DataText(2, 1), "a,b");
    EXPECT_EQ(g.GridInt1[3], 2);
    EXPECT_EQ(g.GridInt2[3], 2);
    EXPECT_EQ(g.GridStr1[3], "Group");
    EXPECT_EQ(g.GridStr2[3], "Names");
    EXPECT_EQ(g.GridInt3[3], 10);
    EXPECT_EQ(g.DataTestNo, 5);
    // Kind 2: one data row whatever the rows.
    SetCells({{"2", "3"}, {"4", "5"}});
    // Two rows are passed and two are in the grid, yet only the first is kept.
    GridTable::StoreGridData(1, 2, 2, 2, "", "", false, 0);
    EXPECT_EQ(g.DataMat2.Rows(), 1);
    EXPECT_EQ(g.DataMat2(1, 2), 3.0f);
    // Kind 1 with more coefficient rows than the grid has: the missing cells are empty.
    SetCells({{"10", "12"}});
    // Two coefficient rows are added to the mean row, so DataMat1 gets 1 + 2 = 3 rows although the
    // grid has a single one.
    GridTable::StoreGridData(1, 1, 1, 2, " Mean", "", false, 2);
    EXPECT_EQ(g.DataMat1.Rows(), 3);
    EXPECT_EQ(g.DataMat1(1, 2), 12.0f);
    EXPECT_EQ(g.DataMat1(3, 2), 99999.0f);
    // Kinds 3 to 9 by rows and columns.
    SetCells({{"1", "0.5"}, {"0.5", "1"}});
    GridTable::StoreGridData(2, 3, 2, 2, "", "", true, 0);
    EXPECT_EQ(g.DataMat3(2, 1), 0.5f);
    EXPECT_TRUE(g.GridBool[2]);
}

TEST_F(GridReaders, CellsAreAlwaysDimensioned) {
    EXPECT_GE(DIMGLOB.GridCells.Rows(), 1) << "from the start";
    EXPECT_GE(DIMGLOB.GridCells.Cols(), 1);
    // A request for no rows and no columns must still leave one cell, so that the readers below
    // have a grid to work on. Reading outside it gives empty text.
    GridTable::DimGrid(DIMGLOB.DataMat1, 0, 0);
    EXPECT_GE(DIMGLOB.GridCells.Rows(), 1);
    EXPECT_EQ(GridTable::CellText(5, 5), "");
    EXPECT_EQ(GridTable::SpreadOfMeans(), 0.0f);
}

}  // namespace
