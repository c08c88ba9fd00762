// The design tables of a group-sequential design: boundary family, nominal levels of the
// user-defined family and the interim table of information fractions.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Output.h"

namespace GroupSeq {

namespace {

// Which grid is open: the level grid of the user-defined family and the accrual table of a
// log-rank design also have more than one row.
bool levelGridOpen = false;
bool accrualGridOpen = false;
// Whether the last entry of the tables changed any of them (false for one cancelled or refused).
bool tablesChanged = false;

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
// StageAcceptH0; the final analysis always accepts at 1. Each level as its cell's text reads,
// every decimal typed (0.014, not the single 0.0140000004 the grid keeps; 0.000561, not 0.00056),
// as the design's panel and its file give it back to a Calculation: a Table computed with the
// singles showed other digits than the Calculation of its cell.
void StoreLevels(int N) {
    DimGlob& g = DIMGLOB;
    const auto typed = [](int row, int k) {
        return DIMGNRL::ValLocale(GridTable::CellText(row, k));
    };
    for (int k = 1; k <= N + 1; ++k) {
        g.StageAlpha[k] = typed(1, k);
        g.StageAcceptH0[k] = k == N + 1 ? 1.0 : typed(2, k);
    }
}

// Every data table of the working copy: its slots, its matrices and its texts, and the test they
// were entered for.
struct DataTables {
    static DataTables Now() {
        const DimGlob& g = DIMGLOB;
        DataTables t;
        t.count = g.NoOfDataTables;
        t.testNo = g.DataTestNo;
        t.rows = g.GridInt1;
        t.cols = g.GridInt2;
        t.matrix = g.GridInt3;
        t.rowText = g.GridStr1;
        t.colText = g.GridStr2;
        t.numbered = g.GridBool;
        t.text = g.GridText;
        t.mats = {g.DataMat1, g.DataMat2, g.DataMat3, g.DataMat4, g.DataMat5,
                  g.DataMat6, g.DataMat7, g.DataMat8, g.DataMat9};
        t.cells = g.DataText;
        return t;
    }
    int count = 0, testNo = 0;
    decltype(DimGlob::GridInt1) rows{};
    decltype(DimGlob::GridInt2) cols{};
    decltype(DimGlob::GridInt3) matrix{};
    decltype(DimGlob::GridStr1) rowText;
    decltype(DimGlob::GridStr2) colText;
    decltype(DimGlob::GridBool) numbered{};
    std::string text;
    std::array<numerics::MatrixSng, 9> mats;
    numerics::Array2<std::string> cells;

    bool operator==(const DataTables&) const = default;
};

// What the design's dialogs change before their last step: the boundary family (with the title
// and the records its choice writes), the user-defined levels, the stored interim table and the
// fractions. A Cancel, an empty cell or a refused entry at any step puts all of it back, so the
// design stays as it was and the next calculation computes it.
class DesignEntries {
  public:
    DesignEntries() : g_(DIMGLOB) {
        shiftDistr_ = g_.ShiftDistr;
        shiftPar1_ = g_.ShiftPar1;
        shiftPar2_ = g_.ShiftPar2;
        shiftModelSet_ = g_.ShiftModelSet;
        gridText_ = g_.GridText;
        title_ = g_.AnalysisTitle;
        distrName_ = g_.DistrName;
        distrParNo_ = g_.DistrParNo;
        distrGraphCount_ = g_.DistrGraphCount;
        distrGraphCode_ = g_.DistrGraphCode;
        distrGraphPar1_ = g_.DistrGraphPar1;
        distrGraphPar2_ = g_.DistrGraphPar2;
        curveLabel_ = g_.CurveLabel;
        outHeadLine_ = g_.OutHeadLine;
        stageAlpha_ = g_.StageAlpha;
        stageAcceptH0_ = g_.StageAcceptH0;
        dataMat1_ = g_.DataMat1;
        noOfDataTables_ = g_.NoOfDataTables;
        dataTestNo_ = g_.DataTestNo;
        slot_ = {g_.GridInt1[1], g_.GridInt2[1], g_.GridInt3[1]};
        slotText_ = {g_.GridStr1[1], g_.GridStr2[1]};
        slotNumbered_ = g_.GridBool[1];
        lastGridInterim_ = LastGridInterim;
        interimPanel_ = InterimPanel;
        tables_ = DataTables::Now();
    }
    DesignEntries(const DesignEntries&) = delete;
    DesignEntries& operator=(const DesignEntries&) = delete;
    ~DesignEntries() {
        if (kept_) return;
        g_.ShiftDistr = shiftDistr_;
        g_.ShiftPar1 = shiftPar1_;
        g_.ShiftPar2 = shiftPar2_;
        g_.ShiftModelSet = shiftModelSet_;
        g_.GridText = gridText_;
        g_.AnalysisTitle = title_;
        g_.DistrName = distrName_;
        g_.DistrParNo = distrParNo_;
        g_.DistrGraphCount = distrGraphCount_;
        g_.DistrGraphCode = distrGraphCode_;
        g_.DistrGraphPar1 = distrGraphPar1_;
        g_.DistrGraphPar2 = distrGraphPar2_;
        g_.CurveLabel = curveLabel_;
        g_.OutHeadLine = outHeadLine_;
        g_.StageAlpha = stageAlpha_;
        g_.StageAcceptH0 = stageAcceptH0_;
        g_.DataMat1 = dataMat1_;
        g_.NoOfDataTables = noOfDataTables_;
        g_.DataTestNo = dataTestNo_;
        g_.GridInt1[1] = slot_[0];
        g_.GridInt2[1] = slot_[1];
        g_.GridInt3[1] = slot_[2];
        g_.GridStr1[1] = slotText_[0];
        g_.GridStr2[1] = slotText_[1];
        g_.GridBool[1] = slotNumbered_;
        LastGridInterim = lastGridInterim_;
        InterimPanel = interimPanel_;
    }
    // The entries are complete: they stay.
    void Keep() { kept_ = true; }
    // Whether the entries left everything as it was when they began, every data table (an
    // accrual table too) included. The curve labels and heading lines the family's choice writes
    // follow from the choice, which is compared; a Table's or Graph's are its series' own, which
    // the choice writes over whatever it is.
    bool Unchanged() const {
        return g_.ShiftDistr == shiftDistr_ && g_.ShiftPar1 == shiftPar1_ &&
               g_.ShiftPar2 == shiftPar2_ && g_.ShiftModelSet == shiftModelSet_ &&
               g_.AnalysisTitle == title_ && g_.DistrName == distrName_ &&
               g_.DistrParNo == distrParNo_ && g_.DistrGraphCount == distrGraphCount_ &&
               g_.DistrGraphCode == distrGraphCode_ && g_.DistrGraphPar1 == distrGraphPar1_ &&
               g_.DistrGraphPar2 == distrGraphPar2_ && g_.StageAlpha == stageAlpha_ &&
               g_.StageAcceptH0 == stageAcceptH0_ && LastGridInterim == lastGridInterim_ &&
               InterimPanel == interimPanel_ && DataTables::Now() == tables_;
    }

  private:
    DimGlob& g_;
    bool kept_ = false;
    int shiftDistr_ = 0;
    double shiftPar1_ = 0, shiftPar2_ = 0;
    bool shiftModelSet_ = false;
    std::string gridText_, title_, distrName_;
    int distrParNo_ = 0, distrGraphCount_ = 0;
    std::vector<int> distrGraphCode_;
    std::vector<double> distrGraphPar1_, distrGraphPar2_;
    std::vector<std::string> curveLabel_, outHeadLine_;
    decltype(DimGlob::StageAlpha) stageAlpha_{};
    decltype(DimGlob::StageAcceptH0) stageAcceptH0_{};
    numerics::MatrixSng dataMat1_;
    int noOfDataTables_ = 0, dataTestNo_ = 0;
    std::array<int, 3> slot_{};
    std::array<std::string, 2> slotText_;
    bool slotNumbered_ = false;
    int lastGridInterim_ = 0;
    InterimPanelModel interimPanel_;
    DataTables tables_;
};

}  // namespace

bool ChoosesFamily(Family family) {
    Family chosen = Family::kPocock;
    return FamilyOfCode(DIMGLOB.ShiftDistr, chosen) && chosen == family;
}

bool SameLevelsInEveryCell(std::initializer_list<int> varied) {
    if (ChoosesFamily(Family::kUserDefined)) return true;
    ReadDesignOptions();
    if (TimeFractions == 1 || DesignKindOf(SELLIST::GroupSeqDesignKind()) == DesignKind::kTTest)
        return false;
    const bool powerFamily = ChoosesFamily(Family::kPowerFamily);
    return std::none_of(varied.begin(), varied.end(),
                        [powerFamily](int row) { return row == 0 || (powerFamily && row == 1); });
}

void ReadDesignOptions() {
    const DimGlob& g = DIMGLOB;
    const auto shown = [](const auto& ids, int i, const auto& values) {
        const int id = ids[i];
        return id >= 0 && id < static_cast<int>(values.size()) ? values[id] : 0;
    };
    SizeKind = g.NoOfOptGroups > 0 ? shown(g.OptGroupId, 0, g.OptGroupValue) : 0;
    LogRankTableFlag = g.NoOfChecks > 2 ? shown(g.CheckId, 2, g.CheckValue) : 0;
    TimeFractions = SELLIST::GroupSeqDesignKind() == 3 && SizeKind == 0 && g.NoOfChecks > 4
                        ? shown(g.CheckId, 4, g.CheckValue)
                        : 0;
}

namespace {

// Whether at(1) .. at(n) are fractions in (0, 1), strictly increasing: what the interim grid
// stores.
template <class At>
bool IncreasingFractions(int n, At at) {
    double before = 0;
    for (int i = 1; i <= n; ++i) {
        const double t = at(i);
        if (!(t > before && t < 1)) return false;
        before = t;
    }
    return true;
}

// Row 1 of the grid's cells holds n fractions in (0, 1), strictly increasing.
bool HoldsFractions(int n) {
    const DimGlob& g = DIMGLOB;
    if (g.GridCells.Rows() < 1 || g.GridCells.Cols() < n) return false;
    return IncreasingFractions(n, [](int i) {
        return GridTable::IsEmptyCell(1, i) ? DIMGNRL::kNaN : GridTable::CellValue(1, i);
    });
}

}  // namespace

void InterimFractions(StageArray& infoFrac) {
    const DimGlob& g = DIMGLOB;
    const int N = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    if (N > 0 && !(g.DataMat1.Rows() >= 1 && g.DataMat1.Cols() >= N)) return;
    // Only a table the interim grid can have stored; each fraction as typed (0.333, not the
    // single 0.33300000429 the table keeps).
    const auto fraction = [&g](int i) { return DIMGNRL::TypedDecimal(g.DataMat1(1, i)); };
    if (!IncreasingFractions(N, fraction)) return;
    infoFrac.fill(0);
    for (int i = 1; i <= N; ++i) infoFrac[i] = fraction(i);
    infoFrac[N + 1] = 1;
}

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    // An entry that ends before its last step puts everything back: it changed nothing.
    tablesChanged = false;
    ReadDesignOptions();
    const int N = g.NoOfInterim;
    if (N < 0 || N > kMaxAnalyses - 1) return false;
    const DesignKind kind = DesignKindOf(SELLIST::GroupSeqDesignKind());
    DesignEntries entries;
    g.DistrName = "";
    if (N == 0) {
        // No interim analyses: no boundaries or fractions to enter, but a log-rank design whose
        // accrual the user defines has its accrual table (which it was never asked for: its power
        // showed "-" without a word).
        if (kind != DesignKind::kLogRank || LogRankTableFlag != 1) return false;
        AskAccrualTable(row);
        if (g.AbortFlag) return false;
        g.NoOfDataTables = 2;
        entries.Keep();
        tablesChanged = !entries.Unchanged();
        return true;
    }

    DISTRTABLE::ChooseBoundaryType(1);
    if (g.AbortFlag) return false;

    if (ChoosesFamily(Family::kUserDefined)) {
        levelGridOpen = true;
        g.GridCells.Redim(2, N + 1);
        for (int k = 1; k <= N + 1; ++k) {
            g.GridCells(1, k) = TypedLevelText(g.StageAlpha[k]);
            g.GridCells(2, k) = k == N + 1 ? "1" : TypedLevelText(g.StageAcceptH0[k]);
        }
        std::string title = "Analysis/";
        for (int k = 1; k <= N; ++k) title += " " + std::to_string(k) + ",";
        title += "Final";
        g.GridHasNext = true;
        GridTable::ShowGrid(2, N + 1, "Reject H0 if p<,Accept H0 if p>", title, false,
                            std::string("Nominal Levels"));
        levelGridOpen = false;
        g.GridCells(2, N + 1) = "1";
        if (GridTable::GridCancelled()) return false;
        StoreLevels(N);
        for (int k = 1; k <= N + 1; ++k) {
            InterimPanel.RejectH0[k - 1] = g.GridCells(1, k);
            InterimPanel.AcceptH0[k - 1] = g.GridCells(2, k);
        }
    }

    g.GridHasNext = false;
    int rows = 1;
    bool numberRows = false;
    std::string rowText;
    GridTable::LabelMeans(rows, N, rowText, 0, numberRows);
    rows = 1;
    rowText = kind == DesignKind::kLogRank && TimeFractions == 1 ? "Fraction of Time"
                                                                 : "Information Fraction";
    numberRows = false;
    // The fractions typed last for this analysis are offered again; the cells of another
    // analysis's grid, or none, give way to equally spaced fractions.
    if (N != LastGridInterim || g.DataTestNo != g.TestNo || !HoldsFractions(N)) {
        for (int i = 1; i <= N; ++i)
            g.GridCells(1, i) = platform::Format(static_cast<double>(i) / (N + 1), "0.000");
        LastGridInterim = N;
    }
    std::string title = "Interim Analysis";
    // The fractions increase from one analysis to the next: checked once the row is entered, so
    // that a new set can be typed over the old one in any order.
    GridTable::SetCloseCheck([] { return GridTable::CheckRowIncreasing(1); });
    // Named by what it holds, not by the box that opened it (a double-click into any row's box
    // opens the design's tables).
    GridTable::ShowGrid(1, N, rowText, title, false,
                        TimeFractions == 1 ? "Fractions of Time" : "Information Fractions");
    if (GridTable::GridCancelled()) return false;
    if (!GridTable::CheckRowIncreasing(1)) return false;
    GridTable::StoreGridData(1, 1, 1, N, rowText, title, false, 0);
    g.NoOfDataTables = ChoosesFamily(Family::kUserDefined) ? 2 : 1;
    if (g.AbortFlag) return false;
    if (kind == DesignKind::kLogRank && LogRankTableFlag == 1) {
        AskAccrualTable(row);
        if (g.AbortFlag) return false;
        g.NoOfDataTables = 2;
    }
    entries.Keep();
    DISTRTABLE::AppendModelToTitle();
    tablesChanged = !entries.Unchanged();
    return true;
}

bool TablesChanged() {
    return tablesChanged;
}

bool CheckTable(int& row, int& column, numerics::Array2<std::string>& cells) {
    if (accrualGridOpen) {
        const auto check =
            SELLIST::FindProcedure<SELLIST::CheckTableProc>("TESTLOGRANK.CheckTable");
        return !check || check(row, column, cells);
    }
    if (cells.Rows() == 1) {
        // A fraction of 0 or 1 is no interim analysis: 0 carries no information, 1 is the final.
        // Their order is checked when the grid closes.
        return GridTable::CheckCellProbability(row, column, false);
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
