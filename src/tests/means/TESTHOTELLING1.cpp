/*
 * Computes the power of Hotelling's T2 test for one or two groups, or of a t test on one linear
 * combination of the means, and derives the effect from tables the user fills in. SetParList
 * records the two check boxes in the state and lists the rows; Rows then tells the other methods
 * where each value stands, so its answer holds for the list built last. Evaluate reads the rows
 * and returns the computed power minus the wanted power, which a search over one open row can
 * bring to zero within SetBounds. ParFromTable runs the grids and leaves their shape in the state,
 * where CheckTable and TableValue pick it up. TableValue turns the stored grids into D2, or into
 * the mean and SD of the combination.
 */
#include "tests/means/TESTHOTELLING1.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/INVERSE.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"

namespace TESTHOTELLING1 {

namespace {

using DIMGNRL::RowValue;

// clang-format off
constexpr int kCheckLinComb  = 14;
constexpr int kCheckCovMatrix = 22;
// From here on these are parameter ids, not rows; Rows gives the positions they take once listed.
constexpr int kLeftLimit     = 6;
constexpr int kRightLimit    = 7;
constexpr int kFirstSize     = 4;
constexpr int kSizeRatio     = 5;
constexpr int kSecondSize    = 37;
constexpr int kSizeDiff      = 38;
constexpr int kSampleSize    = 85;
constexpr int kCombinationSd = 137;
constexpr int kDistance      = 254;
constexpr int kLevels        = 256;
constexpr int kCombination   = 269;
// clang-format on

const char* const kSingular = "Can't Calculate. Matrix Is Singular.";

// Where the rows are: the effect (D2 or the combination's mean), the combination's SD (-1 for the
// T2 test), k, and n or n1 (the second size follows it).
struct Layout {
    int effect;
    int sd;
    int levels;
    int size;
};
// Must match the order of ids in SetParList. The T2 test has D2, k and size at rows 2 to 4; a
// combination adds its SD, and two one-sided tests put the limits at rows 2 and 3 and move the
// rest down by two.
Layout Rows() {
    if (state().ChkLinComb == 0) return {2, -1, 3, 4};
    if (DIMGNRL::IsEquivalence()) return {4, 5, 6, 7};
    return {2, 3, 4, 5};
}

// Holds for every marker SetParList stores: 0 and 1 mean one group, 2 and 3 two groups. Calling
// SetParList again therefore finds the same design.
bool TwoGroups() {
    return DIMGLOB.NoOfSamples > 1;
}

// The second sample size: the entered value, difference or ratio turned into n2.
float SecondSize(int sizeRow) {
    const auto n1 = static_cast<float>(RowValue(sizeRow));
    return DIMGNRL::ShiftedValue(sizeRow + 1, n1, DIMGLOB.SampleSize2Form);
}

// One-sided and two one-sided tests only for a linear combination.
void LayOutTails(bool combination) {
    if (combination) {
        DIMGNRL::EnableTailOption(0, true);
        DIMGNRL::EnableTailOption(2, true);
    } else {
        DIMGNRL::DisableOneSided();
        DIMGNRL::DisableTwoOneSided();
    }
    DIMGNRL::EnableLeftTail(combination);
}

// The open row is the one being solved for, so its value is not yet known and must not be used in
// a check.
bool Open(int row) {
    return DIMGLOB.CalcParPos == row;
}

// n (row `size`) at least k + 1, unless k or n is sought.
bool CheckOneGroup(const Layout& r) {
    const DimGlob& g = DIMGLOB;
    if (Open(r.levels) || Open(r.size)) return true;
    // The F test has n - k error degrees of freedom, so k + 1 is the least size that leaves one:
    // with k = 4, n must be 5 or more.
    return CHECKSEARCH::CheckValueInRange(r.size, RowValue(r.levels) + 1,
                                          g.ParMax[g.ParId[r.size]]);
}

// The second size within the bounds of the first; then k at most n1 + n2 - 2 unless k or a size
// is sought.
bool CheckTwoGroups(const Layout& r) {
    const DimGlob& g = DIMGLOB;
    if (!CHECKSEARCH::CheckParRangeOfBase(r.size, r.size + 1, g.SampleSize2Form)) return false;
    if (Open(r.levels) || Open(r.size) || Open(r.size + 1)) return true;
    const auto n1 = static_cast<float>(RowValue(r.size));
    const float n2 = SecondSize(r.size);
    // This limit leaves at least one of the n1 + n2 - k - 1 error degrees of freedom: two groups
    // of 10 allow k up to 18.
    return CHECKSEARCH::CheckValueInRange(r.levels, g.ParMin[g.ParId[r.levels]], n1 + n2 - 2);
}

// The lower ends of n1 and of the second size: n1 >= k + 2, n1 + n2 >= k + 3 - 1.
void SizeBounds(const Layout& r, double& lo, double& hi) {
    const double k = RowValue(r.levels);
    if (Open(r.size)) {
        CHECKSEARCH::SearchLowForMinSize(r.size + 1, lo, hi);
        lo = DIMGNRL::MaxDbl(lo, k + 2);
    } else if (Open(r.size + 1)) {
        CHECKSEARCH::SearchLowForSizeLink(r.size, lo, hi);
        const double n1 = RowValue(r.size);
        // One rule, n1 + n2 >= k + 2, rewritten for the form in which the second size is entered.
        // With k = 10 and n1 = 5 the second size must be at least 7, the difference at least 2, or
        // the ratio at least 1.4.
        switch (DIMGLOB.SampleSize2Form) {
            case 0:
                lo = DIMGNRL::MaxDbl(lo, k - n1 + 2);
                break;
            case 1:
                lo = DIMGNRL::MaxDbl(lo, k - 2 * n1 + 2);
                break;
            default:
                // A zero n1 would divide by zero, so the bound then stays as it was.
                if (n1 > 0) lo = DIMGNRL::MaxDbl(lo, (k - n1 + 2) / n1);
                break;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The grid sequence

bool EditMeansCovGrid(int& row, int& gridRows, int& numLevels, int& gridKind, int& linComb,
                      int& covFlag, int& meansOnly, int& levelsId, std::string& suffix) {
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    // Kept for TableValue, which runs after the grids are closed and passes this row on with its
    // results.
    state().GridRow = row;
    if (DIMGNRL::CheckTableParAxis(levelsId)) return false;
    const double kv = DIMGNRL::GetParValueById(levelsId);
    // Written as a negated comparison so that NaN is turned away too, before the conversion to an
    // integer.
    if (!(std::fabs(kv) < 32767)) return false;
    numLevels = platform::CInt(kv);
    if (numLevels < 2) return false;
    const int k = numLevels;

    // The means (or differences), with the coefficients of the combination below them.
    gridKind = 1;
    // Tells the grid whether another one follows; with the means alone this is the last. The flag
    // is set again before the later grids.
    g.GridHasNext = meansOnly == 0;
    std::string rowText;
    std::string title = "Within Factor Level" + suffix;
    bool numberRows = false;
    // linComb rows of coefficients (one for Hotelling's combination).
    const int combinations = -std::max(linComb, 0);
    GridTable::LabelMeans(gridRows, k, rowText, combinations, numberRows);
    g.NoOfDataTables = 1;
    if (g.NoOfSamples == 2 && linComb == 0) rowText = "Mean 2 - Mean 1";
    GridTable::ShowGrid(gridRows, k, rowText, title, numberRows, row);
    if (GridTable::GridCancelled()) return false;
    GridTable::StoreGridData(1, 1, gridRows, k, rowText, title, numberRows, combinations);
    if (g.AbortFlag) return false;
    if (meansOnly > 0) return true;

    // The standard deviations, when the correlations follow.
    int rows = 1;
    // Without the covariance box the sequence is means, standard deviations, correlations; with
    // it, means and then one covariance matrix.
    if (covFlag == 0) {
        gridKind = 2;
        g.GridHasNext = true;
        GridTable::LabelStdDev(rows, k, rowText, numberRows);
        title = "Within Factor Level" + suffix;
        GridTable::ShowGrid(rows, k, rowText, title, numberRows, row);
        // A cancelled grid here fails the sequence: the matrices would not fit the means.
        if (GridTable::GridCancelled()) return false;
        GridTable::StoreGridData(2, 2, rows, k, rowText, title, numberRows, 0);
    }

    g.GridHasNext = false;
    if (covFlag != 0) {
        // Kind 2 stands for the covariance matrix here and for the standard deviations above;
        // CovGridCellCheck tells them apart by covFlag. The kind is set before the grid is shown,
        // so a cell check made while it is open applies the right rules.
        gridKind = 2;
        GridTable::LabelCovariance(rows, k, rowText, numberRows);
        title = "Covariance Matrix";
        GridTable::ShowGrid(rows, k, rowText, title, numberRows, row);
        if (GridTable::GridCancelled()) return false;
        // The second table of the sequence, but stored under 8, since MatricesFit looks for
        // covariances in DataMat8 and for standard deviations in DataMat2.
        GridTable::StoreGridData(2, 8, rows, k, rowText, title, numberRows, 0);
        g.NoOfDataTables = 2;
    } else {
        gridKind = 3;
        GridTable::LabelCorrelation(rows, k, rowText, numberRows);
        title = "Correlation Matrix";
        GridTable::ShowGrid(rows, k, rowText, title, numberRows, row);
        if (GridTable::GridCancelled()) return false;
        GridTable::StoreGridData(3, 3, rows, k, rowText, title, numberRows, 0);
        g.NoOfDataTables = 3;
    }
    // Storing the last grid may have raised the flag, so a finished sequence can still fail.
    return !g.AbortFlag;
}

bool CovGridCellCheck(int& gridKind, int& row, int& col, SELLIST::GridCellArray& cells,
                      int& covFlag) {
    // Keeps a symmetric matrix symmetric: 0.5 typed in row 1, column 3 is copied to row 3, column
    // 1. Both positions are tested against the bounds first, and a cell outside them is left alone
    // without failing the check.
    const auto mirror = [&] {
        if (row >= 1 && col >= 1 && row <= cells.Rows() && col <= cells.Cols() &&
            col <= cells.Rows() && row <= cells.Cols())
            cells(col, row) = cells(row, col);
        return true;
    };
    // The copy is made after the check has passed, so a refused value does not reach the mirrored
    // cell.
    if (gridKind == 2 && covFlag != 0) return GridTable::CheckCovariance() && mirror();
    if (gridKind == 2) return GridTable::CheckStdDevs();
    if (gridKind == 3) return GridTable::CheckCorrelations() && mirror();
    return true;
}

namespace {
// The columns must number exactly k, while spare rows are accepted. Just the tables of the chosen
// form are looked at, so leftovers of the other form do not matter.
bool MatricesFit(int k, int covFlag) {
    const DimGlob& g = DIMGLOB;
    const auto square = [k](const numerics::MatrixSng& m) {
        return m.Rows() >= k && m.Cols() == k;
    };
    if (covFlag != 0) return k >= 2 && square(g.DataMat8);
    return k >= 2 && g.DataMat2.Rows() >= 1 && g.DataMat2.Cols() == k && square(g.DataMat3);
}
// Returns false in every case, so that callers can write "fits or refuse" in one expression.
bool RefuseUnfit() {
    DIMGNRL::RefuseAnalysis(
        "The Tables Do Not Fit the No of Within Factor Levels. Enter Them Again.");
    return false;
}
}  // namespace

bool StoredGridsFit(int k, int linComb, int covFlag) {
    const DimGlob& g = DIMGLOB;
    // A combination needs a second row for its coefficients, below the means.
    const bool fits = g.DataMat1.Rows() >= (linComb != 0 ? 2 : 1) && g.DataMat1.Cols() == k &&
                      MatricesFit(k, covFlag);
    return fits || RefuseUnfit();
}

bool StoredMatricesFit(int k, int covFlag) {
    return MatricesFit(k, covFlag) || RefuseUnfit();
}

void CovarianceOfGrids(int k, int covFlag, numerics::Matrix& s) {
    // The stored grids must already fit k, as TableValue makes sure before calling this.
    s.Redim(k, k);
    GridTable::CovarianceFromGrid(s, covFlag != 0);
}

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGLOB.NoOfSamples = 1;
    DIMGNRL::ShowChecks({kCheckLinComb, kCheckCovMatrix});
    // The tail options depend on the combination box, so they are laid out after the boxes are
    // shown.
    LayOutTails(DIMGNRL::CheckStateNow(0) != 0);
}

void SetupTwoGroups() {
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::ShowOptionGroups({2});
    DIMGLOB.NoOfSamples = 2;
    DIMGNRL::ShowChecks({kCheckLinComb, kCheckCovMatrix});
    LayOutTails(DIMGNRL::CheckStateNow(0) != 0);
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    g.ParId[0] = 0;
    g.ParId[1] = 1;
    st.ChkLinComb = DIMGNRL::ShownCheckState(0) != 0 ? 1 : 0;
    st.ChkCovMatrix = DIMGNRL::ShownCheckState(1) != 0 ? 1 : 0;
    // Taken before NoOfSamples is rewritten at the end of this method.
    const bool two = TwoGroups();
    // Two one-sided tests have no meaning for a squared distance. The list is left unbuilt here,
    // CheckInput lets the case through and PowerResidual answers 0 without reading any size.
    if (DIMGNRL::IsEquivalence() && st.ChkLinComb == 0) return;
    std::vector<int> ids = {0, 1};
    if (st.ChkLinComb == 0) {
        ids.insert(ids.end(), {kDistance, kLevels});
    } else {
        if (DIMGNRL::IsEquivalence()) ids.insert(ids.end(), {kLeftLimit, kRightLimit});
        ids.insert(ids.end(), {kCombination, kCombinationSd, kLevels});
    }
    if (two) {
        g.SampleSize2Form = DIMGNRL::ShownGroupChoice(0);
        ids.insert(ids.end(), {kFirstSize, DIMGNRL::Choose3(g.SampleSize2Form, kSecondSize,
                                                            kSizeDiff, kSizeRatio)});
    } else {
        ids.push_back(kSampleSize);
    }
    DIMGNRL::ListRows(ids);
    // The design marker of the combination, stored with the analysis.
    if (st.ChkLinComb != 0)
        g.NoOfSamples = two ? 3 : 0;
    else
        g.NoOfSamples = two ? 2 : 1;
}

bool CheckInput() {
    if (DIMGNRL::IsEquivalence() && state().ChkLinComb == 0) return true;
    const Layout r = Rows();
    if (!(TwoGroups() ? CheckTwoGroups(r) : CheckOneGroup(r))) return false;
    return !DIMGNRL::IsEquivalence() || CHECKSEARCH::CheckParLimitsPrev(3);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const Layout r = Rows();
    const bool equivalence = st.ChkLinComb != 0 && DIMGNRL::IsEquivalence();
    if (st.ChkLinComb != 0 && Open(r.effect)) {
        // The point passed is the middle of the limits, or 0 without limits: limits of -2 and 4
        // give 1. Power of the two-sided test and of two one-sided tests is the same at equal
        // distances on either side of it, so a search across it could meet two solutions.
        CHECKSEARCH::ClipSearchHigh(lo, hi, equivalence ? (RowValue(2) + RowValue(3)) / 2 : 0.0);
    } else if (Open(r.levels)) {
        // With a combination the power does not depend on k: it is never sought.
        if (st.ChkLinComb != 0)
            CHECKSEARCH::PinSearchToValue(lo, hi, r.levels);
        else if (TwoGroups())
            hi = RowValue(r.size) + SecondSize(r.size) - 2;
        else
            hi = RowValue(r.size) - 1;
    } else if (TwoGroups()) {
        // Changes nothing when neither size is the open row, for instance when D2 is sought.
        SizeBounds(r, lo, hi);
    } else if (Open(r.size)) {
        lo = RowValue(r.levels) + 1;
    }
    if (equivalence) CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

Inputs ReadInputs() {
    const Layout r = Rows();
    Inputs in;
    in.twoGroups = TwoGroups();
    in.linComb = state().ChkLinComb != 0;
    in.plan = POWEREQ::CurrentPlan();
    const bool equivalence = in.plan.tails == 3;
    // Only the plan and the two flags are filled in here, which is enough for PowerResidual to
    // leave early.
    if (equivalence && !in.linComb) return in;
    // Sizes and effects are narrowed to single precision, and much of the arithmetic in
    // PowerResidual stays in it. Widening them would shift results in the last digits.
    in.n1 = static_cast<float>(RowValue(r.size));
    in.n2 = in.twoGroups ? SecondSize(r.size) : 0;
    if (!in.linComb) {
        in.d2 = static_cast<float>(RowValue(r.effect));
        in.k = static_cast<float>(RowValue(r.levels));
        return in;
    }
    in.sd = static_cast<float>(RowValue(r.sd));
    in.mean = static_cast<float>(RowValue(r.effect));
    if (equivalence) {
        in.lower = RowValue(2);
        in.upper = RowValue(3);
    }
    return in;
}

double PowerResidual(const Inputs& in) {
    const bool equivalence = in.plan.tails == 3;
    if (equivalence && !in.linComb) return 0;
    const bool two = in.twoGroups;
    const float n1 = in.n1, n2 = in.n2;
    if (!in.linComb) {
        const float d2 = in.d2, k = in.k;
        double df1 = k;
        double df2 = two ? n2 + n1 - k - 1 : n1 - k;
        // The noncentrality is D2 times n1 n2 / (n1 + n2), or times n for one group. Two groups of
        // 20 with D2 = 0.5 give 10 * 0.5 = 5, and with k = 3 there are 36 error degrees of
        // freedom; one group of 20 gives 10 and 17.
        double lambda = two ? static_cast<float>(n2 * n1 / (n2 + n1) * d2) : n1 * d2;
        // The negated comparisons also catch NaN, so a trial value outside the valid range yields
        // the no-solution mark instead of reaching the distribution functions.
        if (!(df2 > 0) || !(df1 > 0) || !std::isfinite(lambda)) return DIMGNRL::kNoSolution;
        const double f = PROBDIST::FQuantile(1 - static_cast<float>(in.plan.alpha), df1, df2);
        const double power = 1 - PROBDIST::NoncentralFCdf(f, df1, df2, lambda);
        return power - in.plan.power;
    }
    const float sd = in.sd, mean = in.mean;
    // k plays no part from here on, as the combination is a single variable. With SD 2, two groups
    // of 8 give a standard error of 2 * sqrt(1/4) = 1 on 14 degrees of freedom; one group of 16
    // gives 0.5 on 15.
    const float se = two ? sd * std::sqrt(1 / n2 + 1 / n1) : sd / std::sqrt(n1);
    const float df = two ? n2 + n1 - 2 : n1 - 1;
    if (!(se > 0) || !(df > 0) || !std::isfinite(se + mean)) return DIMGNRL::kNoSolution;
    // The limits enter as distances from the mean: limits of -1 and 1 with a mean of 0.2 give 1.2
    // and 0.8. The other tests have no limits and pass zeros.
    if (equivalence)
        return POWEREQ::PowerResidualT(in.plan, mean, se, mean - in.lower, in.upper - mean, df);
    return POWEREQ::PowerResidualT(in.plan, mean, se, 0, 0, df);
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// The grids

bool ParFromTable(int& row) {
    State& st = state();
    int meansOnly = 0, levelsId = kLevels;
    std::string suffix;
    // The state's own fields are passed by reference, so what the sequence writes to them is there
    // for CheckTable and TableValue. With meansOnly 0 the matrices are asked for as well.
    return EditMeansCovGrid(row, st.GridRows, st.NumLevels, st.GridKind, st.ChkLinComb,
                            st.ChkCovMatrix, meansOnly, levelsId, suffix);
}

bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells) {
    State& st = state();
    return CovGridCellCheck(st.GridKind, row, col, cells, st.ChkCovMatrix);
}

double TableValue() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (!GridTable::CheckNoEmptyCell()) return 0;
    const int k = st.NumLevels;
    if (!StoredGridsFit(k, st.ChkLinComb, st.ChkCovMatrix)) return 0;
    numerics::Matrix s;
    CovarianceOfGrids(k, st.ChkCovMatrix, s);
    // Sized k + 1 because the groups of values are counted from 1, as in the matrices.
    std::vector<double> first(static_cast<size_t>(k) + 1, 0.0);
    for (int i = 1; i <= k; ++i) first[i] = GridTable::TypedValue(g.DataMat1, 1, i);
    if (st.ChkLinComb == 0) {
        numerics::Matrix lu = s, inverse(k, k);
        bool singular = false;
        INVERSE::InvertMatrix(k, lu, inverse, singular);
        if (singular) return DIMGNRL::RefuseAnalysis(kSingular);
        // D2 is the means vector times the inverse covariance matrix times the means again. Means
        // 1 and 2 with unit SDs and correlation 0.5 give (1 + 4 - 2) / 0.75 = 4.
        const double d2 = TESTANOVAREPMEAS1W::QuadraticForm(first, inverse);
        // An indefinite matrix that passed the cell checks is no covariance matrix.
        if (!(d2 >= 0) || !std::isfinite(d2)) return DIMGNRL::RefuseAnalysis(kSingular);
        return d2;
    }
    std::vector<double> c(static_cast<size_t>(k) + 1, 0.0);
    double mean = 0;
    for (int i = 1; i <= k; ++i) {
        c[i] = GridTable::TypedValue(g.DataMat1, 2, i);
        mean += first[i] * c[i];
    }
    // The variance of the combination is c'Sc. Coefficients 1 and -1 on those same means and SDs
    // give a mean of -1 and a variance of 1 + 1 - 1 = 1.
    const double variance = TESTANOVAREPMEAS1W::QuadraticForm(c, s);
    // Zero is refused as well, which covers coefficients that are all 0: the t test would have no
    // standard error to divide by.
    if (!(variance > 0) || !std::isfinite(variance)) return DIMGNRL::RefuseAnalysis(kSingular);
    const Layout r = Rows();
    // Two rows are served by one table here, the mean in the effect row and the SD in the row
    // after it, unlike the single D2 returned above.
    return DIMGNRL::TableValuesText({0, r.effect, r.sd}, {0, mean, std::sqrt(variance)},
                                    st.GridRow);
}

void Register() {
    SELLIST::RegisterProcedure("TESTHOTELLING1.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTHOTELLING1.SetupTwoGroups", &SetupTwoGroups);
    SELLIST::RegisterProcedure("TESTHOTELLING1.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTHOTELLING1.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTHOTELLING1.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTHOTELLING1.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTHOTELLING1.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTHOTELLING1.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTHOTELLING1.CheckTable", &CheckTable);
}

}  // namespace TESTHOTELLING1
