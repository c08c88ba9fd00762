#include "tests/means/TESTANOV_Simulation.h"

#include <cmath>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/RANDDIST.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV.h"

namespace TESTANOV {

namespace {

using DIMGNRL::RowValue;
using numerics::Matrix;

// The contrast of a one-way analysis is simulated with groups of the first size: the size of
// groups 2 .. k is not asked for. The flag belongs to tests 2 and 130; the multiple comparisons
// that share the draw always draw their groups by both sizes.
bool ContrastSimulated() {
    const DimGlob& g = DIMGLOB;
    return state().ContrastFlag == 1 && g.IsTestAnalysis && (g.TestNo == 2 || g.TestNo == 130);
}

// The error standard deviation of row sdRow, for ANCOVA shrunk by the correlation of row rhoRow.
double SimErrorSd(int sdRow, int rhoRow) {
    const double s = RowValue(sdRow);
    if (!DIMGLOB.AncovaFlag) return s;
    const double rho = RowValue(rhoRow);
    return s * std::sqrt(1 - rho * rho);
}

// n normal observations with mean m and standard deviation sd: their total and their squares.
void AddGroup(int n, double m, double sd, double& total, double& sumSq) {
    if (n <= 0) return;
    const double t = n * m + sd * std::sqrt(static_cast<double>(n)) * RANDDIST::StandardNormal();
    const double aboutMean = n > 1 ? sd * sd * 2 * RANDDIST::GammaDeviate((n - 1) / 2.0) : 0.0;
    total += t;
    sumSq += aboutMean + t * t / n;
}

}  // namespace

SimInputs ReadSimInputs() {
    const DimGlob& g = DIMGLOB;
    const int a = g.AncovaFlag ? 1 : 0;
    SimInputs in;
    in.equivalence = DIMGNRL::IsEquivalence();
    in.contrast = state().ContrastFlag == 1;
    // Two one-sided tests exist for a contrast only.
    if (in.equivalence && !in.contrast) return in;
    if (in.equivalence) {
        in.lower = RowValue(2);
        in.upper = RowValue(3);
        in.sd = SimErrorSd(5, 6);
        in.k = platform::CInt(RowValue(6 + a));
    } else {
        in.sd = SimErrorSd(3, 5);
        in.k = platform::CInt(RowValue(4));
    }
    return in;
}

SimMeans SimMeansOf(const SimInputs& in, const numerics::MatrixSng& table, Matrix& h0, Matrix& h1) {
    const int k = in.k, rows = in.contrast ? 2 : 1;
    // Every cell of the k groups (and their coefficients) entered.
    if (k < 2 || table.Rows() < rows || table.Cols() != k) return SimMeans::NoTable;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= k; ++c) {
            const double v = table(r, c);
            if (!std::isfinite(v) || DIMGNRL::IsNoSolution(static_cast<float>(v)))
                return SimMeans::NoTable;
        }
    h0.Redim(rows, k);
    h1.Redim(rows, k);
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= k; ++c) {
            h0(r, c) = 0;
            h1(r, c) = r >= 1 && c >= 1 ? DIMGNRL::TypedDecimal(table(r, c)) : 0;  // as typed
        }
    }
    if (rows == 2) {
        for (int c = 1; c <= k; ++c) h0(2, c) = h1(2, c);
    }
    if (!in.equivalence) return SimMeans::Ready;

    // H0: the contrast on the left limit, through the first group with a coefficient.
    double norm = 0;
    int first = 0;
    for (int c = 1; c <= k; ++c) {
        const double w = h1(2, c);
        norm += w * w;
        if (first == 0 && w != 0) first = c;
    }
    if (first == 0) return SimMeans::NoCoefficients;
    h0(1, first) = in.lower * std::sqrt(norm) / h1(2, first);
    return SimMeans::Ready;
}

void SimParams(Matrix& h0, Matrix& h1, double& lower, double& upper, double& sd0, double& sd1) {
    const SimInputs in = ReadSimInputs();
    if (in.equivalence && !in.contrast) return;
    if (in.equivalence) {
        lower = in.lower;
        upper = in.upper;
    }
    const SimMeans outcome = SimMeansOf(in, DIMGLOB.DataMat1, h0, h1);
    if (outcome == SimMeans::NoTable) {
        DIMGNRL::RefuseAnalysis(
            "The H1 Effect Has To Be Derived from the Table of Means: Double-Click Its Row.");
        return;
    }
    sd0 = sd1 = in.sd;
    if (outcome == SimMeans::NoCoefficients)
        DIMGNRL::RefuseAnalysis("Coefficients Must Not All Be 0.");
}

void DrawGroups(int nFirst, int nRest, const Matrix& means, double sd, std::vector<double>& totals,
                double& sumSq) {
    // A stage may add to group 1 only, or to the other groups only: each group takes its own.
    if (nFirst < 1 && nRest < 1) return;
    const int k = static_cast<int>(totals.size()) - 1;
    if (k < 1 || means.Rows() < 1 || means.Cols() < k) return;
    for (int i = 1; i <= k; ++i)
        AddGroup(i == 1 ? nFirst : nRest, means(1, i), sd, totals[i], sumSq);
}

void SimDraw(int& nFirst, int& nRest, Matrix& means, double& sd, std::vector<double>& totals,
             double& sumSq) {
    DrawGroups(nFirst, ContrastSimulated() ? nFirst : nRest, means, sd, totals, sumSq);
}

void SimSumsOfSquares(int nFirst, int nRest, const std::vector<double>& totals, double sumSq,
                      double& ssb, double& ssw, double& dfb, double& dfw) {
    const int k = static_cast<int>(totals.size()) - 1;
    double grand = 0, rest = 0;
    for (int j = 1; j <= k; ++j) {
        grand += totals[j];
        if (j >= 2) rest += totals[j] * totals[j];
    }
    const double n = static_cast<double>(k - 1) * nRest + nFirst;
    const double correction = grand * grand / n;
    ssb = (k >= 1 ? totals[1] * totals[1] / nFirst : 0) + (k >= 2 ? rest / nRest : 0) - correction;
    ssw = sumSq - correction - ssb;
    if (ssw <= 0) ssw = 1e-5;
    dfb = k - 1;
    dfw = n - k;
}

ContrastT ContrastStatistic(int nFirst, int nRest, const std::vector<double>& totals, double sumSq,
                            const Matrix& means) {
    ContrastT t;
    const int k = static_cast<int>(totals.size()) - 1;
    if (nFirst <= 0 || nRest <= 0 || k < 2) return t;
    double ssb, ssw, dfb, dfw;
    SimSumsOfSquares(nFirst, nRest, totals, sumSq, ssb, ssw, dfb, dfw);
    if (dfw < 1 || means.Rows() < 2 || means.Cols() < k) return t;
    double sum = 0, norm = 0;
    for (int j = 1; j <= k; ++j) {
        sum += means(2, j) * totals[j];
        norm += means(2, j) * means(2, j);
    }
    if (norm <= 0) return t;
    t.est = sum / std::sqrt(norm) / nFirst;
    t.se = std::sqrt(ssw / dfw / nFirst);
    t.df = dfw;
    return t;
}

double OneWayPValue(const POWEREQ::Plan& plan, int nFirst, int nRest,
                    const std::vector<double>& totals, double sumSq, const Matrix& means,
                    bool contrast, double lower, double upper) {
    if (contrast) {
        const ContrastT t = ContrastStatistic(nFirst, nRest, totals, sumSq, means);
        return t.df > 0 ? POWEREQ::TProb(plan, t.est, 0, t.se, lower, upper, t.df) : 1;
    }
    const int k = static_cast<int>(totals.size()) - 1;
    if (nFirst <= 0 || nRest <= 0 || k < 2) return 1;
    double ssb, ssw, dfb, dfw;
    SimSumsOfSquares(nFirst, nRest, totals, sumSq, ssb, ssw, dfb, dfw);
    // A stage without error degrees of freedom decides nothing.
    if (dfw < 1) return 1;
    return 1 - PROBDIST::FCdf((ssb / dfb) / (ssw / dfw), dfb, dfw);
}

void SimTest(int& nFirst, int& nRest, std::vector<double>& totals, double& sumSq, Matrix& means,
             double& lower, double& upper, double& p) {
    const bool contrast = ContrastSimulated();
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    if (contrast) {
        const ContrastT t = ContrastStatistic(nFirst, nFirst, totals, sumSq, means);
        p = state().CriticalValues.Decide(plan, SELLIST::CurrentStudyAnalysis(), t.df, t.est, 0,
                                          lower, upper, t.se * t.se);
        if (!std::isnan(p)) return;
    }
    p = OneWayPValue(plan, nFirst, contrast ? nFirst : nRest, totals, sumSq, means, contrast, lower,
                     upper);
}

void RegisterSimulation() {
    SELLIST::RegisterProcedure("TESTANOV.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTANOV.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTANOV.SimTest", &SimTest);
}

}  // namespace TESTANOV
