#pragma once

// A stand-in test module with table-valued rows, registered under test number 5, which no menu
// item gives and no designed routing row lists. Its ParFromTable lays out the row's table with the
// grid's layouts and opens the grid on it, its CheckTable judges every committed cell with the
// grid's checks, its TableValue reduces the closed table with the readers:
//
//   row 3 (id 34)  group means of 4 groups, numbered columns         -> SpreadOfMeans
//   row 4 (id 247) means with 2 contrasts (labelled rows)            -> ContrastFromMeans
//   row 5 (id 240) 2 x 3 interim table: times (proportions, strictly
//                  increasing) over probabilities, numbered rows     -> the last time
//   row 6 (id 250) standard deviations (Next), then correlations    -> covariance (1, 2)
//
// Rows 0 to 2 are the significance level, the power and the sample size; the sample size solves
// d sqrt(n) = 2.8016 (z(0.975) + z(0.8)) with d the value of row 3, so that an analysis computes
// and can be stored. The means tables keep a text copy in slot 2 (kind 10), which the grid display
// panel shows.

#include <cmath>
#include <functional>
#include <string>

#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "numerics/Matrix.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"

namespace gridstandin {

inline constexpr int kTestNo = 5;
inline constexpr const char* kModule = "TESTGRID";
inline constexpr int kIds[] = {0, 1, 4, 34, 247, 240, 250};
inline constexpr int kGroups = 4;

enum class Table { None, Means, Contrasts, Interim, Dispersion };

struct State {
    Table open = Table::None;  // the table of the row last asked for
    // Replaces the table's own check when set (tests that accept or refuse by cell).
    std::function<bool(int row, int col)> check;
    int checks = 0;  // CheckTable calls
};

inline State& Stand() {
    static State s;
    return s;
}

inline Table TableOfRow(int row) {
    if (row < 0 || row > kMaxParPos) return Table::None;
    switch (DIMGLOB.ParId[row]) {
        case 34:
            return Table::Means;
        case 247:
            return Table::Contrasts;
        case 240:
            return Table::Interim;
        case 250:
            return Table::Dispersion;
        default:
            return Table::None;
    }
}

inline bool CheckInput() {
    return true;
}

inline void SetBounds(double& lo, double& hi) {
    if (DIMGLOB.CalcParPos != 2) return;
    lo = 2;
    hi = 10000;
}

inline double Evaluate() {
    const auto& v = DIMGLOB.ParValue;
    return v[3] * std::sqrt(v[2]) - 2.8016;
}

inline void SetParList() {
    DimGlob& g = DIMGLOB;
    g.LastParPos = 6;
    for (int i = 0; i <= 6; ++i) g.ParId[i] = kIds[i];
}

// One grid, stored into `slot` as `kind` whatever happened; true when it was accepted complete.
inline bool Enter(int slot, int kind, int rows, int cols, const std::string& rowText,
                  std::string title, bool numberRows, int row, int extra, bool hasNext) {
    DIMGLOB.GridHasNext = hasNext;
    GridTable::ShowGrid(rows, cols, rowText, title, numberRows, row);
    GridTable::StoreGridData(slot, kind, rows, cols, rowText, title, numberRows, extra);
    DIMGLOB.NoOfDataTables = slot;
    return !GridTable::GridCancelled();
}

// The means grid's texts again, for the display panel.
inline void KeepTexts(int rows, int cols, const std::string& rowText, const std::string& title) {
    GridTable::StoreGridData(2, 10, rows, cols, rowText, title, false, 0);
    DIMGLOB.NoOfDataTables = 2;
}

inline bool ParFromTable(int& row) {
    const Table t = TableOfRow(row);
    if (t == Table::None) return false;
    Stand().open = t;
    int rows = 0;
    bool numberRows = false;
    std::string rowText;
    switch (t) {
        case Table::Means: {
            GridTable::LabelMeans(rows, kGroups, rowText, 0, numberRows);
            const bool ok = Enter(1, 1, rows, kGroups, rowText, "Group", numberRows, row, 0, false);
            KeepTexts(rows, kGroups, rowText, "Group");
            return ok;
        }
        case Table::Contrasts: {
            GridTable::LabelMeans(rows, kGroups, rowText, 2, numberRows);
            const bool ok = Enter(1, 1, rows, kGroups, rowText, "Group", numberRows, row, 2, false);
            KeepTexts(rows, kGroups, rowText, "Group");
            return ok && GridTable::CheckContrastNotZero();
        }
        case Table::Interim:
            GridTable::DimGrid(DIMGLOB.DataMat7, 2, 3);
            return Enter(1, 7, 2, 3, "Stage", "Interim Analysis", true, row, 0, false);
        case Table::Dispersion: {
            GridTable::LabelStdDev(rows, 3, rowText, numberRows);
            if (!Enter(1, 2, rows, 3, rowText, "Standard Deviations", numberRows, row, 0, true))
                return false;
            GridTable::LabelCorrelation(rows, 3, rowText, numberRows);
            return Enter(2, 3, rows, 3, rowText, "Correlations", numberRows, row, 0, false);
        }
        case Table::None:
            break;
    }
    return false;
}

inline double TableValue() {
    switch (Stand().open) {
        case Table::Means:
            return GridTable::SpreadOfMeans();
        case Table::Contrasts:
            return GridTable::ContrastFromMeans();
        case Table::Interim:
            return GridTable::CellValue(1, 3);
        case Table::Dispersion: {
            numerics::Matrix cov(3, 3);
            GridTable::CovarianceFromGrid(cov, false);
            return static_cast<float>(cov(1, 2));
        }
        case Table::None:
            break;
    }
    return 0;
}

inline bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells) {
    State& s = Stand();
    ++s.checks;
    if (s.check) return s.check(row, col);
    switch (s.open) {
        case Table::Contrasts:
            // The coefficients are judged once their row is complete.
            return row != 2 || col != cells.Cols() || GridTable::CheckContrastSum();
        case Table::Interim:
            if (row == 1)
                return GridTable::CheckCellProportion(row, col) && GridTable::CheckRowIncreasing(1);
            return GridTable::CheckCellProbability(row, col, true);
        case Table::Dispersion:
            return cells.Rows() == 1 ? GridTable::CheckStdDevs() : GridTable::CheckCorrelations();
        case Table::Means:
        case Table::None:
            break;
    }
    return true;
}

// Routes test 5 to the stand-in and registers its procedures (after SELLIST::ResetRoutes).
inline bool Register() {
    Stand() = State{};
    return SELLIST::RouteFreeTestNumber(kTestNo, kModule) &&
           SELLIST::RegisterProcedure("TESTGRID.SetParList", &SetParList) &&
           SELLIST::RegisterProcedure("TESTGRID.CheckInput", &CheckInput) &&
           SELLIST::RegisterProcedure("TESTGRID.SetBounds", &SetBounds) &&
           SELLIST::RegisterProcedure("TESTGRID.Evaluate", &Evaluate) &&
           SELLIST::RegisterProcedure("TESTGRID.ParFromTable", &ParFromTable) &&
           SELLIST::RegisterProcedure("TESTGRID.TableValue", &TableValue) &&
           SELLIST::RegisterProcedure("TESTGRID.CheckTable", &CheckTable);
}

// A new Calculation window (File, New Calculation) on the stand-in analysis, its rows listed and
// shown as accepting the options does, the sample size open and not yet computed.
inline frmCalc& OpenAnalysis() {
    platform::Instance<frmMain>().mnuFile[0].UserClick();
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestNo = kTestNo;
    g.TestTitle = "Grid Stand-in Test";
    g.AnalysisTitle = "Grid Stand-in Test, two-sided.";
    g.NoOfTails = 2;
    SELLIST::SetParList();
    g.CalcParPos = 2;
    SETOTHER::FillCalcWindow();
    g.ResultValid = false;
    return *frmCalc::Current();
}

}  // namespace gridstandin
