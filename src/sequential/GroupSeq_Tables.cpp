// The design tables of a group-sequential design: boundary family, nominal levels of the
// user-defined family and the interim table of information fractions.
#include <string>

#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Output.h"

namespace GroupSeq {

int LastGridInterim = 0;

namespace {

// Which grid is open: the level grid of the user-defined family and the accrual table of a
// log-rank design also have more than one row.
bool levelGridOpen = false;
bool accrualGridOpen = false;

using AccrualTable = bool (*)(int&, int&);

// The accrual table of a log-rank design entered as a table: the log-rank test's own grid, kept
// as data table 2. Its answer is in AbortFlag (Cancel, an empty or a refused cell).
void AskAccrualTable(int& row) {
    const auto ask = SELLIST::FindProcedure<AccrualTable>("TESTLOGRANK.ParFromTable");
    if (!ask) return;
    int table = 2;
    accrualGridOpen = true;
    ask(row, table);
    accrualGridOpen = false;
}

// Reads the user-defined levels back: reject levels into StageAlpha, accept levels into
// StageAcceptH0; the final analysis always accepts at 1.
void StoreLevels(int N) {
    DimGlob& g = DIMGLOB;
    for (int k = 1; k <= N + 1; ++k) {
        g.StageAlpha[k] = GridTable::CellValue(1, k);
        g.StageAcceptH0[k] = k == N + 1 ? 1.0 : GridTable::CellValue(2, k);
    }
}

std::string LevelText(double p) {
    return platform::Format(p, "0.#####");
}

}  // namespace

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    const auto shown = [](const auto& ids, int i, const auto& values) {
        const int id = ids[i];
        return id >= 0 && id < static_cast<int>(values.size()) ? values[id] : 0;
    };
    SizeKind = g.NoOfOptGroups > 0 ? shown(g.OptGroupId, 0, g.OptGroupValue) : 0;
    LogRankTableFlag = g.NoOfChecks > 2 ? shown(g.CheckId, 2, g.CheckValue) : 0;
    TimeFractions = SELLIST::GroupSeqDesignKind() == 3 && SizeKind == 0 && g.NoOfChecks > 4
                        ? shown(g.CheckId, 4, g.CheckValue)
                        : 0;
    g.DistrName = "";
    const int N = g.NoOfInterim;
    if (N < 0 || N > kMaxAnalyses - 1) return false;
    InfoFrac.fill(0);
    InfoFrac[N + 1] = 1;
    if (N == 0) return false;

    DISTRTABLE::ChooseBoundaryType(1);
    if (g.AbortFlag) return false;

    if (g.ShiftDistr == 8) {
        levelGridOpen = true;
        g.GridCells.Redim(2, N + 1);
        for (int k = 1; k <= N + 1; ++k) {
            g.GridCells(1, k) = LevelText(g.StageAlpha[k]);
            g.GridCells(2, k) = k == N + 1 ? "1" : LevelText(g.StageAcceptH0[k]);
        }
        std::string title = "Analysis/";
        for (int k = 1; k <= N; ++k) title += " " + std::to_string(k) + ",";
        title += "Final";
        g.GridHasNext = true;
        GridTable::ShowGrid(2, N + 1, "Reject H0 if p<,Accept H0 if p>", title, false, row);
        levelGridOpen = false;
        g.GridCells(2, N + 1) = "1";
        if (GridTable::GridCancelled()) return false;
        StoreLevels(N);
        for (int k = 1; k <= N + 1; ++k) {
            InterimPanel.RejectH0[k - 1] = g.GridCells(1, k);
            InterimPanel.AcceptH0[k - 1] = g.GridCells(2, k);
        }
    }

    DesignKind = SELLIST::GroupSeqDesignKind();
    g.GridHasNext = false;
    int rows = 1;
    bool numberRows = false;
    std::string rowText;
    GridTable::LabelMeans(rows, N, rowText, 0, numberRows);
    rows = 1;
    rowText = DesignKind == 3 && TimeFractions == 1 ? "Fraction of Time" : "Information Fraction";
    numberRows = false;
    if (N != LastGridInterim) {
        for (int i = 1; i <= N; ++i)
            g.GridCells(1, i) = platform::Format(static_cast<double>(i) / (N + 1), "0.000");
        LastGridInterim = N;
    }
    std::string title = "Interim Analysis";
    GridTable::ShowGrid(1, N, rowText, title, false, row);
    if (GridTable::GridCancelled()) return false;
    if (!GridTable::CheckRowIncreasing(1)) return false;
    GridTable::StoreGridData(1, 1, 1, N, rowText, title, false, 0);
    g.NoOfDataTables = g.ShiftDistr == 8 ? 2 : 1;
    if (g.AbortFlag) return false;
    if (DesignKind == 3 && LogRankTableFlag == 1) {
        AskAccrualTable(row);
        if (g.AbortFlag) return false;
        g.NoOfDataTables = 2;
    }
    for (int i = 1; i <= N; ++i) InfoFrac[i] = g.DataMat1(1, i);

    double par2 = 0;
    DISTRTABLE::GetBoundaryChoice(FamilyCode, FamilyPar, par2);
    DISTRTABLE::AppendModelToTitle();
    return true;
}

bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells) {
    if (accrualGridOpen) {
        const auto check =
            SELLIST::FindProcedure<SELLIST::CheckTableProc>("TESTLOGRANK.CheckTable");
        return !check || check(row, column, cells);
    }
    if (cells.Rows() == 1) {
        // A fraction of 0 or 1 is no interim analysis: 0 carries no information, 1 is the final.
        return GridTable::CheckCellProbability(row, column, false) &&
               GridTable::CheckRowIncreasing(1);
    }
    if (!levelGridOpen) return true;
    if (!GridTable::CheckCellProbability(row, column, row == 2)) return false;
    // Crossed boundaries: an accept level below the reject level of the same analysis.
    const int tails = DIMGLOB.NoOfTails;
    if ((tails == 1 || tails == 3) && !GridTable::IsEmptyCell(1, column) &&
        !GridTable::IsEmptyCell(2, column) &&
        GridTable::CellValue(2, column) < GridTable::CellValue(1, column)) {
        const std::string col = platform::Str(column);
        platform::MsgBox("Probability in Cell  (2," + col +
                             ")  Must Be >= Probability in Cell  (1," + col + ").",
                         platform::vbOKOnly, DIMGLOB.AnalysisTitle);
        DIMGLOB.AbortFlag = true;
        cells(row, column) = "";
        return false;
    }
    return true;
}

}  // namespace GroupSeq
