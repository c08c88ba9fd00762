// The grids of the repeated-measures designs: the level means (and the contrast's coefficients),
// the standard deviations and correlations or the covariance matrix of a general matrix, and the
// rows derived from them (the SD of the means, the contrast's mean and SD, the within error term,
// epsilon and g1). The split-plot designs open the same sequence with their own choices.

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/Matrix.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTHOTELLING1.h"

namespace TESTANOVAREPMEAS1W {

namespace {

// clang-format off
constexpr int kSd           = 2;
constexpr int kMeansSd      = 34;
constexpr int kContrastSd   = 137;
constexpr int kCorrelation  = 220;
constexpr int kALevels      = 238;
constexpr int kBLevels      = 239;
constexpr int kContrastMean = 247;
constexpr int kEpsilon      = 249;
constexpr int kWithinError  = 251;
constexpr int kBiasG1       = 252;
constexpr int kLevels       = 256;
constexpr int kMaxGridLevels = 7;
// clang-format on

enum Structure { kCompSymm = 0, kAutocorr = 1, kGeneral = 2 };

const char* const kSingular = "Can't Calculate. Matrix Is Singular.";

using DIMGNRL::RowOfId;

// A level count read from a row, rounded (halves to even); 0 when it is no count at all.
int Count(int id) {
    const double v = DIMGNRL::GetParValueById(id);
    if (!(std::fabs(v) < 32767)) return 0;
    return platform::CInt(v);
}

// The k x k covariance matrix of the stored grids after checking that they fit k.
bool StoredCovariance(int k, int covFlag, numerics::Matrix& s) {
    if (!TESTHOTELLING1::StoredMatricesFit(k, covFlag)) return false;
    TESTHOTELLING1::CovarianceOfGrids(k, covFlag, s);
    return true;
}

}  // namespace

bool ShowAndStoreGrid(int slot, int kind, int rows, int cols, const std::string& rowText,
                      std::string title, bool numberRows, int extra, int row) {
    GridTable::ShowGrid(rows, cols, rowText, title, numberRows, row);
    if (GridTable::GridCancelled()) return false;
    GridTable::StoreGridData(slot, kind, rows, cols, rowText, title, numberRows, extra);
    return !DIMGLOB.AbortFlag;
}

bool ShowCovarianceGrids(int k, int covFlag, const std::string& sdTitle, int row, int& gridKind) {
    DimGlob& g = DIMGLOB;
    std::string rowText;
    bool numberRows = false;
    int rows = 1;
    if (covFlag == 0) {
        gridKind = 2;
        g.GridHasNext = true;
        GridTable::LabelStdDev(rows, k, rowText, numberRows);
        if (!ShowAndStoreGrid(2, 2, rows, k, rowText, sdTitle, numberRows, 0, row)) return false;
        g.GridHasNext = false;
        gridKind = 3;
        GridTable::LabelCorrelation(rows, k, rowText, numberRows);
        g.NoOfDataTables = 3;
        return ShowAndStoreGrid(3, 3, rows, k, rowText, "Correlation Matrix", numberRows, 0, row);
    }
    g.GridHasNext = false;
    gridKind = 2;
    GridTable::LabelCovariance(rows, k, rowText, numberRows);
    g.NoOfDataTables = 2;
    return ShowAndStoreGrid(2, 8, rows, k, rowText, "Covariance Matrix", numberRows, 0, row);
}

bool EditMeansCovGrid(int row, int contrast, int structure, int splitPlot, int covFlag) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    const int id = g.ParId[row];
    st.GridRow = row;
    std::string title;
    if (splitPlot == 0) {
        if (DIMGNRL::CheckTableParAxis(kLevels)) return false;
        st.NumWithinLevels = Count(kLevels);
        if (st.NumWithinLevels < 2) return false;
        title = "Within Factor Level";
    } else {
        if (DIMGNRL::CheckTableParAxis(kBLevels) || DIMGNRL::CheckTableParAxis(kALevels))
            return false;
        st.GridRows = Count(kALevels);
        st.NumWithinLevels = Count(kBLevels);
        if (st.GridRows < 2 || st.NumWithinLevels < 2) return false;
        title = "Within Factor B";
    }
    const bool contrastRow = id == kContrastSd || id == kContrastMean;
    // The contrast's SD under autocorrelation is built from the SD and correlation rows: they
    // may not be an axis either.
    if (contrastRow && structure == kAutocorr &&
        (DIMGNRL::CheckTableParAxis(kSd) || DIMGNRL::CheckTableParAxis(kCorrelation)))
        return false;
    const int k = st.NumWithinLevels;
    if (k > kMaxGridLevels) {
        platform::MsgBox("Number of Within Factors Must Be <=7.", platform::vbExclamation, "");
        return false;
    }

    std::string rowText;
    bool numberRows = false;
    bool meansShown = false;
    if (contrastRow || id == kMeansSd) {
        st.GridKind = 1;
        g.GridHasNext = contrastRow && structure == kGeneral;
        int rows = 1;
        GridTable::LabelMeans(rows, k, rowText, contrast, numberRows);
        g.NoOfDataTables = 1;
        if (!ShowAndStoreGrid(1, 1, rows, k, rowText, title, numberRows, contrast, st.GridRow))
            return false;
        meansShown = true;
    }
    const bool matrixRow = id == kEpsilon || id == kWithinError || id == kBiasG1 ||
                           id == kContrastSd || (id == kContrastMean && structure == kGeneral);
    if (matrixRow) {
        if (!meansShown) g.GridInt1[1] = 0;
        if (structure == kGeneral &&
            !ShowCovarianceGrids(k, covFlag, title, st.GridRow, st.GridKind))
            return false;
    }
    return !g.AbortFlag;
}

bool CovGridCellCheck(int& row, int& col, SELLIST::GridCellArray& cells, int contrast,
                      int structure, int covFlag) {
    State& st = state();
    // One coefficient left empty is the one that makes the contrast sum to 0.
    if (contrast == 1 && structure != kGeneral && st.GridKind == 1)
        GridTable::FillRowRemainder(2, 0);
    return TESTHOTELLING1::CovGridCellCheck(st.GridKind, row, col, cells, covFlag);
}

double GridValue(int contrast, int structure, int covFlag) {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    if (!GridTable::CheckNoEmptyCell()) return 0;
    const int k = st.NumWithinLevels;
    if (contrast == 0) {
        if (st.GridKind == 1) return GridTable::SpreadOfMeans();
        if (structure != kGeneral) return 0;
        numerics::Matrix s;
        if (!StoredCovariance(k, covFlag, s)) return 0;
        double epsilon = 1, g1 = 0;
        const Sphericity status = GreenhouseGeisser(s, k, epsilon, g1);
        if (status == Sphericity::NotConverged)
            return DIMGNRL::RefuseAnalysis(
                "Can't Calculate. The Eigenvalues of the Covariance Matrix Did Not Converge.");
        // All variances and covariances equal leave no variation between the levels; a mean
        // covariance above the mean variance leaves no within error (no covariance matrix).
        const double sw = WithinErrorSD(s);
        if (status != Sphericity::Computed || sw == DIMGNRL::kNoSolution || !(sw > 0))
            return DIMGNRL::RefuseAnalysis(kSingular);
        st.Epsilon = static_cast<float>(epsilon);
        st.G1 = static_cast<float>(g1);
        return DIMGNRL::TableValuesText(
            {0, RowOfId(kWithinError), RowOfId(kEpsilon), RowOfId(kBiasG1)}, {0, sw, epsilon, g1},
            st.GridRow);
    }
    if (structure == kCompSymm) {
        if (!GridTable::CheckContrastSum() || !GridTable::CheckContrastNotZero()) return 0;
        return GridTable::ContrastFromMeans();
    }
    // A linear combination: its mean and SD from the means, the coefficients and S.
    if (!(g.DataMat1.Rows() >= 2 && g.DataMat1.Cols() == k))
        return DIMGNRL::RefuseAnalysis(
            "The Tables Do Not Fit the No of Within Factor Levels. Enter Them Again.");
    numerics::Matrix s(k, k);
    if (structure == kAutocorr) {
        const double sd = DIMGNRL::GetParValueById(kSd);
        const double rho = DIMGNRL::GetParValueById(kCorrelation);
        for (int i = 1; i <= k; ++i)
            for (int j = 1; j <= k; ++j) s(i, j) = std::pow(rho, std::abs(i - j)) * sd * sd;
    } else if (!StoredCovariance(k, covFlag, s)) {
        return 0;
    }
    std::vector<double> c(static_cast<size_t>(k) + 1, 0.0);
    double mean = 0;
    bool any = false;
    for (int j = 1; j <= k; ++j) {
        c[j] = GridTable::TypedValue(g.DataMat1, 2, j);
        mean += GridTable::TypedValue(g.DataMat1, 1, j) * c[j];
        any = any || c[j] != 0;
    }
    if (!any) return DIMGNRL::RefuseAnalysis("Coefficients Must Not All Be 0.");
    const double variance = QuadraticForm(c, s);
    if (!(variance > 0) || !std::isfinite(variance)) return DIMGNRL::RefuseAnalysis(kSingular);
    return DIMGNRL::TableValuesText({0, RowOfId(kContrastMean), RowOfId(kContrastSd)},
                                    {0, mean, std::sqrt(variance)}, st.GridRow);
}

double ContrastOfMeans(float& sumSq) {
    const DimGlob& g = DIMGLOB;
    double s = 0, q = 0;
    if (g.DataMat1.Rows() >= 2)
        for (int j = 1; j <= g.DataMat1.Cols(); ++j) {
            const double m = GridTable::TypedValue(g.DataMat1, 1, j),
                         c = GridTable::TypedValue(g.DataMat1, 2, j);
            s += m * c;
            q += c * c;
        }
    sumSq = static_cast<float>(q);
    if (!(q > 0)) return 0;
    return s / std::sqrt(q);
}

// ---------------------------------------------------------------------------------------------
// Role procedures of test 12

bool ParFromTable(int& row) {
    const State& st = state();
    return EditMeansCovGrid(row, st.ChkContrast, st.SelCorrStructure, 0, st.ChkCovMatrix);
}

bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells) {
    const State& st = state();
    return CovGridCellCheck(row, col, cells, st.ChkContrast, st.SelCorrStructure, st.ChkCovMatrix);
}

double TableValue() {
    const State& st = state();
    return GridValue(st.ChkContrast, st.SelCorrStructure, st.ChkCovMatrix);
}

}  // namespace TESTANOVAREPMEAS1W
