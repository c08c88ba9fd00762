// Exponential survival: the user-defined accrual table. The accrual period is cut into n
// intervals; row i of the table holds the end of interval i and the cumulative proportion of the
// patients accrued by then: 0 < end(1) < ... < end(n) = accrual time and
// 0 <= p(1) < ... < p(n) = 1, compared as singles. It is kept in DataMat5 (row i: end,
// proportion) under table number 1 (2 for the group-sequential design, whose first table is its
// interim grid).

#include <cmath>
#include <optional>
#include <string>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/survival/TESTLOGRANK.h"

namespace TESTLOGRANK {

namespace {

constexpr int kIntervalsId = 343;  // "Number of Accrual &Intervals"
constexpr const char* kTitle = "Proportion of Accrued Patients/End of Interval,Cum. Proportion";

bool Refuse(const std::string& text) {
    platform::MsgBox(text, platform::vbExclamation, "");
    return false;
}

// The checks of the table's cells, column by column, row by row: an empty cell (nullopt) ends the
// check with what was found so far; the first fault shows its message and ends it with false; a
// value that does not rise is cleared (clear(row, column)) after its message.
template <class Cell, class Clear>
bool CheckCells(int n, float T0, Cell cell, Clear clear) {
    const std::string limit = platform::Str(T0) + ".";
    for (int i = 1; i <= n; ++i) {
        const std::optional<float> x = cell(i, 1);
        if (!x) return true;
        if (i == n) {
            if (*x != T0) return Refuse("End of Last Interval Must Be" + limit);
        } else if (!(*x > 0 && *x < T0)) {
            return Refuse("End of Interval Must Be > 0 and <" + limit);
        }
        if (i < n) {
            const std::optional<float> next = cell(i + 1, 1);
            if (next && !(*next > *x)) {
                Refuse("End of Intervals Must Be an Increasing Sequence.");
                clear(i + 1, 1);
                return false;
            }
        }
    }
    for (int i = 1; i <= n; ++i) {
        const std::optional<float> p = cell(i, 2);
        if (!p) return true;
        if (i == n) {
            if (*p != 1.0f) return Refuse("Proportion in Last Interval Must Be 1.");
        } else if (!(*p >= 0 && *p <= 1)) {
            return Refuse("Proportions Must Be <= 1 and >= 0.");
        }
        if (i < n) {
            const std::optional<float> next = cell(i + 1, 2);
            if (next && !(*next > *p)) {
                Refuse("Proportions Must Be an Increasing Sequence.");
                clear(i + 1, 2);
                return false;
            }
        }
    }
    return true;
}

float AccrualTime() {
    return static_cast<float>(DIMGNRL::RowValue(state().ParOffset + 4));
}

}  // namespace

bool ParFromTable(int& row, int& table) {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    const int k = st.ParOffset;
    if (st.AccrualTableFlag != 1) return false;
    // Of the rows of the analysis, only the number of intervals comes from the table: a
    // double-click into any other value box opens no grid (and writes nothing into it).
    if (table == 1 && row >= 0 && row <= g.LastParPos && g.ParId[row] != kIntervalsId) return false;
    if (DIMGNRL::RowValue(k + 4) == 0) {
        Refuse(DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[k + 4]]) + " Must Be > 0.");
        g.AbortFlag = true;
        return false;
    }
    const int n = DIMGNRL::RoundToInt(DIMGNRL::RowValue(k + 5));
    if (n < 2) return false;
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat5, n, 2);
    if (n <= GridTable::kMaxCells) {
        g.GridCells(n, 1) = platform::CStr(DIMGNRL::RowValue(k + 4));
        g.GridCells(n, 2).assign(1, '1');
    }
    std::string title = kTitle;
    // Captioned by the number of intervals it is laid out for, also where a design opens it from
    // another row's box.
    GridTable::ShowGrid(n, 2, "", title, true, k + 5);
    GridTable::StoreGridData(table, 5, n, 2, "", kTitle, true, 0);
    g.NoOfDataTables = table;
    // Cancel or an empty cell: no table, and the calculation is refused. The window keeps its
    // analysis (it is saved and reopened as it stood).
    if (GridTable::GridCancelled()) {
        g.AbortFlag = true;
        return false;
    }
    return !g.AbortFlag;
}

bool CheckTable(int&, int&, SELLIST::GridCellArray&) {
    auto& cells = DIMGLOB.GridCells;
    const auto cell = [&](int r, int c) -> std::optional<float> {
        if (GridTable::IsEmptyCell(r, c)) return std::nullopt;
        return GridTable::CellValue(r, c);
    };
    const auto clear = [&](int r, int c) {
        if (r <= cells.Rows() && c <= cells.Cols()) cells(r, c).clear();
    };
    return CheckCells(cells.Rows(), AccrualTime(), cell, clear);
}

// The value the table yields for its row, the number of intervals: the row keeps its value.
double TableValue() {
    GridTable::CheckNoEmptyCell();
    return static_cast<float>(DIMGLOB.GridCells.Rows());
}

bool CheckStoredAccrualTable() {
    DimGlob& g = DIMGLOB;
    const numerics::MatrixSng& table = g.DataMat5;
    const int n = DIMGNRL::RoundToInt(DIMGNRL::RowValue(state().ParOffset + 5));
    const auto stored = [&](int r, int c) -> std::optional<float> {
        if (r > table.Rows() || c > table.Cols()) return std::nullopt;
        const float v = table(r, c);
        if (DIMGNRL::IsNoSolution(v) || !std::isfinite(v)) return std::nullopt;
        return v;
    };
    for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= 2; ++c)
            if (!stored(r, c)) return Refuse("Some Cells Were Empty.");
    return CheckCells(n, AccrualTime(), stored, [](int, int) {});
}

}  // namespace TESTLOGRANK
