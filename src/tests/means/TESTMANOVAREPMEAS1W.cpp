/*
 * Gives the power of Hotelling's T2 for k repeated measurements on the same subjects, and the
 * squared distance D2 that this power needs. Panel, input checks and search intervals are handed
 * on to TESTHOTELLING1. SetParList stores the two check boxes in this module's own state,
 * ParFromTable adds the grid row, and CheckTable and TableValue work from that state, so the list
 * must be built before a grid is used. TableValue turns the stored means and covariances into D2,
 * and Evaluate puts the D2, k and n rows through the noncentral F distribution.
 */
#include "tests/means/TESTMANOVAREPMEAS1W.h"

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/INVERSE.h"
#include "numerics/MATMULTMAT.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTHOTELLING1.h"

namespace TESTMANOVAREPMEAS1W {

namespace {

using DIMGNRL::RowValue;

constexpr int kLevels = 256;

}  // namespace

// Element 0 of m is unused, so k is the size less one: means 10, 12, 15 arrive as four elements
// and give two differences of size 2 and 3. Fewer than two levels, or a matrix smaller than k x k,
// is refused. d2 is written only on success.
bool ContrastDistance(const std::vector<double>& m, const numerics::Matrix& s, double& d2) {
    const int k = static_cast<int>(m.size()) - 1;
    if (k < 2 || s.Rows() < k || s.Cols() < k) return false;
    numerics::Matrix c(k, k - 1), ct(k - 1, k), row(1, k), mc(1, k - 1), cts(k - 1, k),
        ctsc(k - 1, k - 1), inverse(k - 1, k - 1);
    MATMULTMAT::DiffContrasts(c);
    MATMULTMAT::Transpose(c, ct);
    for (int i = 1; i <= k; ++i) row(1, i) = m[i];
    MATMULTMAT::MatMult(row, c, mc, 1, k, k - 1);
    MATMULTMAT::MatMult(ct, s, cts, k - 1, k, k);
    MATMULTMAT::MatMult(cts, c, ctsc, k - 1, k, k - 1);
    bool singular = false;
    INVERSE::InvertMatrix(k - 1, ctsc, inverse, singular);
    if (singular) return false;
    // Index 0 stays unused here too; the k - 1 differences sit at 1 to k - 1.
    std::vector<double> x(static_cast<size_t>(k), 0.0);
    for (int i = 1; i < k; ++i) x[i] = mc(1, i);
    d2 = TESTANOVAREPMEAS1W::QuadraticForm(x, inverse);
    return true;
}

void Setup() {
    TESTHOTELLING1::Setup();
}

void SetParList() {
    State& st = state();
    TESTHOTELLING1::SetParList();
    // This state is a separate object from Hotelling's, so the boxes are copied here for Evaluate
    // and the grid steps.
    st.ChkLinComb = DIMGNRL::ShownCheckState(0) != 0 ? 1 : 0;
    st.ChkCovMatrix = DIMGNRL::ShownCheckState(1) != 0 ? 1 : 0;
}

bool CheckInput() {
    return TESTHOTELLING1::CheckInput();
}

void SetBounds(double& lo, double& hi) {
    TESTHOTELLING1::SetBounds(lo, hi);
}

TESTHOTELLING1::Inputs ReadInputs() {
    TESTHOTELLING1::Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    // With two one-sided tests no row is read; PowerResidual returns 0 for the same plan.
    if (in.plan.tails == 3) return in;
    in.d2 = static_cast<float>(RowValue(2));
    in.k = static_cast<float>(RowValue(3));
    in.n1 = static_cast<float>(RowValue(4));
    return in;
}

// With k = 4, n = 20 and D2 = 0.5 the degrees of freedom are 3 and 17 and the noncentrality is 10.
// A sample size of k - 1 or less leaves no error degrees of freedom and returns kNoSolution.
double PowerResidual(const TESTHOTELLING1::Inputs& in) {
    if (in.plan.tails == 3) return 0;
    const float k = in.k, n = in.n1;
    double df1 = k - 1;
    double df2 = n - k + 1;
    double lambda = n * in.d2;
    // The negated comparisons also turn away NaN, which a plain df <= 0 test would let through.
    if (!(df1 > 0) || !(df2 > 0) || !std::isfinite(lambda)) return DIMGNRL::kNoSolution;
    const double f = PROBDIST::FQuantile(1 - static_cast<float>(in.plan.alpha), df1, df2);
    const double power = 1 - PROBDIST::NoncentralFCdf(f, df1, df2, lambda);
    return power - in.plan.power;
}

double Evaluate() {
    // The combination is Hotelling's, on his rows.
    if (state().ChkLinComb != 0) return TESTHOTELLING1::Evaluate();
    return TESTMANOVAREPMEAS1W::PowerResidual(ReadInputs());
}

bool ParFromTable(int& row) {
    State& st = state();
    st.GridRow = row;
    int meansOnly = 0, levelsId = kLevels;
    std::string suffix;
    return TESTHOTELLING1::EditMeansCovGrid(row, st.GridRows, st.NumLevels, st.GridKind,
                                            st.ChkLinComb, st.ChkCovMatrix, meansOnly, levelsId,
                                            suffix);
}

bool CheckTable(int& row, int& col, SELLIST::GridCellArray& cells) {
    State& st = state();
    return TESTHOTELLING1::CovGridCellCheck(st.GridKind, row, col, cells, st.ChkCovMatrix);
}

double TableValue() {
    const State& st = state();
    if (!GridTable::CheckNoEmptyCell()) return 0;
    const int k = st.NumLevels;
    // The linear combination is Hotelling's, on the same stored grids.
    if (st.ChkLinComb != 0) {
        // Hotelling's TableValue has its own state, so the level count and the grid's row must be
        // handed over before the call.
        TESTHOTELLING1::state().NumLevels = k;
        TESTHOTELLING1::state().GridRow = st.GridRow;
        return TESTHOTELLING1::TableValue();
    }
    if (!TESTHOTELLING1::StoredGridsFit(k, st.ChkLinComb, st.ChkCovMatrix)) return 0;
    numerics::Matrix s;
    TESTHOTELLING1::CovarianceOfGrids(k, st.ChkCovMatrix, s);
    std::vector<double> m(static_cast<size_t>(k) + 1, 0.0);
    for (int i = 1; i <= k; ++i) m[i] = GridTable::TypedValue(DIMGLOB.DataMat1, 1, i);
    // ContrastDistance is the first operand of the || below, so d2 is computed before its sign and
    // finiteness are tested.
    double d2 = 0;
    // A singular or indefinite matrix is no covariance matrix of the differences.
    if (!ContrastDistance(m, s, d2) || !(d2 >= 0) || !std::isfinite(d2))
        return DIMGNRL::RefuseAnalysis("Can't Calculate. Matrix Is Singular.");
    return d2;
}

void Register() {
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1W.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1W.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1W.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1W.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1W.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1W.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1W.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTMANOVAREPMEAS1W.CheckTable", &CheckTable);
}

}  // namespace TESTMANOVAREPMEAS1W
