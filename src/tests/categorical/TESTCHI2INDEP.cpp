/*
 * Computes the power of the independence test and lends its stored-grid check, category sampler
 * and noncentral power to other modules. Register binds the roles to names; Evaluate then works
 * from the listed rows. When the noncentrality comes from a grid, ParFromTable opens and stores
 * it, CheckTable judges the entries and TableValue reduces the cells to one number per
 * observation. The grid travels through the globals DataMat4 and GridCells, so the grid roles
 * depend on ParFromTable having sized them.
 */
#include "tests/categorical/TESTCHI2INDEP.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/Random.h"
#include "platform/Runtime.h"

namespace TESTCHI2INDEP {

namespace {

constexpr int kNoncentrality = 250, kXCategories = 334, kYCategories = 335, kSize = 85;

}  // namespace

// The tests run from presence to size to content, and the order matters: cells are indexed up to
// rows and cols only after the stored dimensions have matched. Comparing DataTestNo with TestNo
// turns away a grid left by another test.
bool StoredGridFits(int rows, int cols, int sizeRow) {
    const DimGlob& g = DIMGLOB;
    const numerics::MatrixSng& m = g.DataMat4;
    const std::string again = ": Double-Click a Row Derived from It.";
    if (g.NoOfDataTables < 1 || g.DataTestNo != g.TestNo || m.Rows() < 1 || m.Cols() < 1) {
        DIMGNRL::RefuseAnalysis("The Table of This Analysis Has Not Been Entered" + again);
        return false;
    }
    if (m.Rows() != rows || m.Cols() != cols) {
        const int id = g.ParId[sizeRow];
        // An id outside the label table cannot index it, so the message falls back to a general
        // word.
        const std::string label =
            id >= 0 && id <= kMaxParId ? DIMGNRL::StripAmpersand(g.ParLabel[id]) : "The Size";
        const int stored = rows == cols ? m.Rows() : m.Cols();
        DIMGNRL::RefuseAnalysis(label + " Is " + platform::Trim(platform::Str(cols)) +
                                " but the Stored Table Has " +
                                platform::Trim(platform::Str(stored)) + again);
        return false;
    }
    for (int j = 1; j <= cols; ++j)
        for (int i = 1; i <= rows; ++i) {
            const float v = m(i, j);
            if (!std::isfinite(v) || DIMGNRL::IsNoSolution(v)) {
                DIMGNRL::RefuseAnalysis("The Stored Table Has an Empty Cell" + again);
                return false;
            }
        }
    return true;
}

void DrawCategories(int m, const double* p, int K, int* counts) {
    if (m < 1 || K < 1) return;
    // The running sums and a guide to them (Chen and Asau): guide[j] is the first category whose
    // running sum exceeds j / K, so that a draw starts its search there and moves on a step or
    // two. cache: kept per thread between calls, so that a draw allocates nothing.
    thread_local std::vector<double> cum;
    thread_local std::vector<int> guide;
    // The buffers may still hold values of an earlier call; the loops below rewrite slots 0 to K
    // before a draw reads them.
    cum.resize(static_cast<size_t>(K) + 1);
    guide.resize(static_cast<size_t>(K) + 1);
    cum[0] = 0;
    int last = 1;
    for (int k = 1; k <= K; ++k) {
        cum[static_cast<size_t>(k)] = cum[static_cast<size_t>(k) - 1] + p[k];
        if (p[k] > 0) last = k;
    }
    // k is not reset between steps because j / K only grows, so the whole guide takes one pass
    // over the sums.
    for (int j = 0, k = 1; j <= K; ++j) {
        while (k < K && cum[static_cast<size_t>(k)] <= static_cast<double>(j) / K) ++k;
        guide[static_cast<size_t>(j)] = k;
    }
    for (int d = 0; d < m; ++d) {
        const double u = platform::Rnd();
        int k = guide[static_cast<size_t>(u * K)];
        // The first category whose running sum exceeds u; beyond the last sum, the last category
        // with a probability.
        while (k <= K && cum[static_cast<size_t>(k)] <= u) ++k;
        ++counts[k > K ? last : k];
    }
}

// With lambda 0 the noncentral distribution is the central one, and the power falls back to alpha.
double NoncentralChiSquarePower(double alpha, double df, double lambda) {
    const double c = PROBDIST::ChiSquareQuantile(1 - alpha, df);
    return 1 - PROBDIST::NoncentralChiSquareCdf(c, df, lambda);
}

double NoncentralityOfGrid(int rows, int cols) {
    std::array<double, GridTable::kMaxCells + 1> r{}, c{};
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            const double p = GridTable::TypedCellValue(i, j);
            r[i] += p;
            c[j] += p;
        }
    // A row or column of zeros has a margin of 0: its cells have no expected count and no
    // departure to measure, so they are left out rather than dividing 0 by 0.
    double sum = 0;
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= cols; ++j) {
            const double e = r[i] * c[j];
            if (e <= 0) continue;
            const double d = GridTable::TypedCellValue(i, j) - e;
            sum += d * d / e;
        }
    return sum;
}

void Setup() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableOneSided();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(false);
    DIMGNRL::ShowOptionGroups({});
    DIMGNRL::ShowChecks({});
}

// The position in this list is the row number that Evaluate reads: 2 noncentrality, 3 and 4 the
// categories, 5 the size.
void SetParList() {
    DIMGNRL::ListRows({0, 1, kNoncentrality, kXCategories, kYCategories, kSize});
}

double IndependencePower(double alpha, double lambda1, double X, double Y, double n) {
    return NoncentralChiSquarePower(alpha, (Y - 1) * (X - 1), lambda1 * n);
}

// The result is zero where the computed power equals the planned one, and negative where it falls
// short.
double Evaluate() {
    using DIMGNRL::RowValue;
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    return IndependencePower(plan.alpha, RowValue(2), RowValue(3), RowValue(4), RowValue(5)) -
           plan.power;
}

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(kYCategories) || DIMGNRL::CheckTableParAxis(kXCategories))
        return false;
    const int cols = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kYCategories)));
    const int rows = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kXCategories)));
    // A single row or column would leave (X - 1)(Y - 1) = 0 degrees of freedom.
    if (rows < 2 || cols < 2) return false;
    st.NoOfXCategories = rows;
    st.NoOfYCategories = cols;
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, rows, cols);
    std::string title = "Probability in Category (X, Y)";
    GridTable::ShowGrid(rows, cols, "", title, true, row);
    GridTable::StoreGridData(1, 4, rows, cols, "", title, true, 0);
    // StoredGridFits refuses a run while this count is below 1.
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

// A refused table returns 0, the same value that exactly independent probabilities give.
double TableValue() {
    if (!GridTable::CheckNoEmptyCell() || !GridTable::CheckTableSumOne()) return 0;
    return NoncentralityOfGrid(DIMGLOB.GridCells.Rows(), DIMGLOB.GridCells.Cols());
}

bool CheckTable(int& /*row*/, int& /*column*/, SELLIST::GridCellArray& /*cells*/) {
    return GridTable::CheckTableProbabilities();
}

void Register() {
    SELLIST::RegisterProcedure("TESTCHI2INDEP.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTCHI2INDEP.CheckTable", &CheckTable);
}

}  // namespace TESTCHI2INDEP
