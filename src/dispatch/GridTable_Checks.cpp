// The checks of the data-entry grid: the shared vocabulary with which the tests' CheckTable
// procedures judge a table after every committed cell, and the closing test GridCancelled.
//
// Values are read as singles and summed in single precision, row by row and column by column; the
// tolerances 2e-5, 1e-5 and 1.00001 are singles too, so a sum is accepted or refused exactly as
// the table's user sees it judged on every machine. Messages carry the grid's caption or the
// analysis title as their title; numbers in them are written as Str writes them (a blank before a
// number that is not negative).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"

namespace GridTable {

namespace {

constexpr float kSumTolerance = 2e-5f;  // sums of numbers and of coefficients
constexpr float kTableMaximum = 1.00001f;

int Rows() {
    return DIMGLOB.GridCells.Rows();
}
int Cols() {
    return DIMGLOB.GridCells.Cols();
}

// A refusal: the message with its title, then AbortFlag.
bool Refuse(const std::string& message, const std::string& title) {
    platform::MsgBox(message, platform::vbExclamation, title);
    DIMGLOB.AbortFlag = true;
    return false;
}
bool RefuseInGrid(const std::string& message) {
    return Refuse(message, GridCaption);
}
bool RefuseInAnalysis(const std::string& message) {
    return Refuse(message, DIMGLOB.AnalysisTitle);
}

void EmptyCell(int row, int col) {
    auto& cells = DIMGLOB.GridCells;
    if (row >= 1 && col >= 1 && row <= cells.Rows() && col <= cells.Cols()) cells(row, col).clear();
}

// "(2, 3)" as the cell messages write it: the row trimmed, the column after its sign blank.
std::string CellName(int row, int col) {
    return "(" + platform::LTrim(platform::Str(row)) + "," + platform::Str(col) + ")";
}

// Sum of the row's cells; empty cells count 0.
float RowSum(int row) {
    float sum = 0;
    for (int c = 1; c <= Cols(); ++c) sum += CellValue(row, c);
    return sum;
}

// A whole-number rank of 1 to `most` from a text of digits (blanks around it allowed), else 0.
int RankOf(const std::string& text, int most) {
    const std::string t = platform::Trim(text);
    if (t.empty() || t.size() > 2) return 0;
    int rank = 0;
    for (const char ch : t) {
        if (ch < '0' || ch > '9') return 0;
        rank = 10 * rank + (ch - '0');
    }
    return rank >= 1 && rank <= most ? rank : 0;
}

}  // namespace

bool CheckNoEmptyCell() {
    for (int r = 1; r <= Rows(); ++r)
        for (int c = 1; c <= Cols(); ++c)
            if (IsEmptyCell(r, c)) return RefuseInGrid("Some Cells Were Empty.");
    return true;
}

bool CheckRowSum(int row, float target) {
    if (std::fabs(RowSum(row) - target) > kSumTolerance)
        return RefuseInGrid("Sum of Numbers in Row" + platform::Str(row) +
                            " Must Be =" + platform::Str(target) + ".");
    return true;
}

bool CheckContrastSum() {
    if (std::fabs(RowSum(2)) > kSumTolerance)
        return RefuseInGrid("Sum of Coefficients Must Be = 0.");
    return true;
}

// A contrast whose coefficients are all 0 has no value: ContrastFromMeans would divide by 0.
bool CheckContrastNotZero() {
    for (int c = 1; c <= Cols(); ++c)
        if (CellValue(2, c) != 0) return true;
    return RefuseInGrid("Coefficients Must Not All Be 0.");
}

bool CheckCorrelations() {
    const int n = Rows();
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            if (IsEmptyCell(r, c)) continue;
            const float v = CellValue(r, c);
            if (r == c && v != 1) return RefuseInGrid("Correlation Must Be 1.");
            if (r != c && (v < -1 || v > 1))
                return RefuseInGrid("Correlations Must Be Within -1 to 1.");
        }
    }
    return true;
}

bool CheckCovariance() {
    const int n = Rows();
    const std::string diagonal = "Covariance in Diagonal Must Be >0.";
    for (int i = 1; i <= n; ++i) {
        if (IsEmptyCell(i, i)) continue;
        const float vii = CellValue(i, i);
        if (vii <= 0) return RefuseInGrid(diagonal);
        for (int j = 1; j <= n; ++j) {
            if (IsEmptyCell(j, j)) continue;
            const float vjj = CellValue(j, j);
            if (vjj <= 0) return RefuseInGrid(diagonal);
            const auto r = static_cast<float>(CellValue(i, j) / std::sqrt(double{vii * vjj}));
            if (std::fabs(r) > 1)
                return RefuseInGrid("Invalid Covariance Matrix. Correlation Coefficient (" +
                                    platform::Str(i) + ", " + platform::Str(j) + " ) Will Be " +
                                    platform::Format(r, "0.00") + ".");
        }
    }
    return true;
}

bool CheckStdDevs() {
    for (int c = 1; c <= Cols(); ++c)
        if (!IsEmptyCell(1, c) && CellValue(1, c) <= 0)
            return RefuseInGrid("Standard Deviations Must Be > 0.");
    return true;
}

bool CheckCellProportion(int row, int col) {
    if (IsEmptyCell(row, col)) return true;
    const float v = CellValue(row, col);
    if (v >= 0 && v <= 1) return true;
    RefuseInAnalysis("Proportion in Cell  " + CellName(row, col) + "  Must Be >= 0 and <= 1.");
    EmptyCell(row, col);
    return false;
}

bool CheckCellProbability(int row, int col, bool allowOne) {
    if (IsEmptyCell(row, col)) return true;
    const float v = CellValue(row, col);
    if (v > 0 && (allowOne ? v <= 1 : v < 1)) return true;
    RefuseInAnalysis("Probability in Cell  " + CellName(row, col) + "  Must Be > 0 and <" +
                     (allowOne ? "=" : "") + " 1.");
    EmptyCell(row, col);
    return false;
}

bool CheckCellRatio(int row, int col) {
    if (IsEmptyCell(row, col) || CellValue(row, col) > 0) return true;
    RefuseInAnalysis("Ratio in Cell  " + CellName(row, col) + "  Must Be > 0.");
    EmptyCell(row, col);
    return false;
}

bool CheckRowProportions() {
    for (int r = 1; r <= Rows(); ++r) {
        float sum = 0;
        for (int c = 1; c <= Cols(); ++c) {
            if (IsEmptyCell(r, c)) continue;
            if (!CheckCellProportion(r, c)) return false;
            sum += CellValue(r, c);
            if (sum > 1) {
                RefuseInAnalysis("Sum of Proportions in Row" + platform::Str(r) +
                                 "> 1. Must Equal 1.");
                EmptyCell(r, c);
                return false;
            }
        }
    }
    return true;
}

bool CheckTableProbabilities() {
    float sum = 0;
    int empties = 0, emptyRow = 0, emptyCol = 0;
    for (int r = 1; r <= Rows(); ++r) {
        for (int c = 1; c <= Cols(); ++c) {
            if (IsEmptyCell(r, c)) {
                ++empties;
                emptyRow = r;
                emptyCol = c;
                continue;
            }
            if (!CheckCellProportion(r, c)) return false;
            sum += CellValue(r, c);
        }
    }
    bool result = true;
    if (sum > kTableMaximum)
        result = RefuseInAnalysis("Sum of Probabilities in Table Is > 1. Must Equal 1.");
    if (empties == 1) {
        const double rem = 1.0 - static_cast<double>(sum);
        if (rem > 0 && rem < 1)
            DIMGLOB.GridCells(emptyRow, emptyCol) =
                platform::Format(rem, DIMGNRL::ValueFormat(rem));
    }
    return result;
}

bool CheckRowSumOne(int row) {
    float sum = 0;
    for (int c = 1; c <= Cols(); ++c)
        if (!IsEmptyCell(row, c)) sum += CellValue(row, c);
    if (std::fabs(sum - 1.0f) > kSumOneTolerance)
        return RefuseInAnalysis("Sum of Proportions in Row" + platform::Str(row) +
                                " Must Equal 1.");
    return true;
}

bool CheckAllRowsSumOne() {
    for (int r = 1; r <= Rows(); ++r)
        if (!CheckRowSumOne(r)) return false;
    return true;
}

bool CheckTableSumOne() {
    float sum = 0;
    for (int r = 1; r <= Rows(); ++r)
        for (int c = 1; c <= Cols(); ++c)
            if (!IsEmptyCell(r, c)) sum += CellValue(r, c);
    if (std::fabs(sum - 1.0f) > kSumOneTolerance)
        return RefuseInAnalysis("Sum of Proportions in Table Must Equal 1.");
    return true;
}

bool CheckRowIncreasing(int row) {
    float previous = -static_cast<float>(DIMGNRL::kNoSolution);
    for (int c = 1; c <= Cols(); ++c) {
        if (IsEmptyCell(row, c)) continue;
        const float v = CellValue(row, c);
        if (v <= previous)
            return RefuseInAnalysis("Numbers in Row" + platform::Str(row) +
                                    " Must Be Strictly Increasing.");
        previous = v;
    }
    return true;
}

// Ranks are read as whole numbers only: a text such as "2,3" is no rank of 2 or 3 but a refused
// entry, and 10 is a rank like any other in a row of 10 columns.
bool CheckRowRanks(int row, int& count) {
    const int C = Cols();
    const std::string message = "Numbers in Row" + platform::Str(row) +
                                " Must Be Integers between 1 and" + platform::Str(C) +
                                ", Include 1, and with no Gaps.";
    count = 0;
    std::vector<bool> seen(static_cast<std::size_t>(std::max(C, 0)) + 1, false);
    for (int c = 1; c <= C; ++c) {
        if (IsEmptyCell(row, c)) continue;
        const int rank = RankOf(CellText(row, c), C);
        if (rank == 0) return RefuseInAnalysis(message);
        if (!seen[rank]) {
            seen[rank] = true;
            ++count;
        }
    }
    for (int k = 1; k <= count; ++k)
        if (!seen[k]) return RefuseInAnalysis(message);
    return true;
}

bool GridCancelled() {
    if (DIMGLOB.AbortFlag) return true;
    return !CheckNoEmptyCell();
}

}  // namespace GridTable
