#include "tests/categorical/TESTCHI2GOF.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "platform/Runtime.h"
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/categorical/TESTKOLSMI.h"

namespace TESTCHI2GOF {

namespace {

constexpr int kNoncentrality = 250, kCategories = 201, kIntervals = 316, kSize = 85;
constexpr double kSmallestProportion = 0.00001;

constexpr const char* kProbabilityFormat = "0.####";
constexpr float kOpenEnd = 9999;

std::string ShortText(double p1, double p2, int fam) {
    return ShortDistrText(DISTRTABLE::DistrDescription(p1, p2, fam));
}

double AtLeastSmallest(double p0) {
    return p0 == 0 ? kSmallestProportion : p0;
}

}  // namespace

double Noncentrality(const std::vector<double>& p0, const std::vector<double>& p1) {
    double e = 0;
    for (size_t i = 0; i < p0.size(); ++i) {
        const double q = AtLeastSmallest(p0[i]);
        e += (p1[i] - q) * (p1[i] - q) / q;
    }
    return e;
}

double PearsonStatistic(const std::vector<double>& counts, double n,
                        const std::vector<double>& p0) {
    if (n <= 0) return 0;
    double X = 0;
    for (size_t i = 0; i < p0.size(); ++i) {
        const double q = AtLeastSmallest(p0[i]);
        const double d = counts[i] / n - q;
        X += d * d / q;
    }
    return n * X;
}

double PearsonPValue(const std::vector<double>& counts, double n, const std::vector<double>& p0) {
    const double df = static_cast<double>(p0.size()) - 1;
    return 1 - PROBDIST::ChiSquareCdf(PearsonStatistic(counts, n, p0), df);
}

std::vector<double> IntervalMasses(const std::vector<double>& ends, double p1, double p2,
                                   int family) {
    std::vector<double> masses(ends.size());
    double below = 0;
    for (size_t i = 0; i < ends.size(); ++i) {
        const double F = i + 1 == ends.size() ? 1 : DISTRTABLE::DistrCdf(ends[i], p1, p2, family);
        masses[i] = F - below;
        below = F;
    }
    return masses;
}

void SetupCommon() {
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableOneSided();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(false);
    DIMGNRL::ShowOptionGroups({});
    DIMGNRL::ShowChecks({});
}

std::string ShortDistrText(const std::string& text) {
    std::string s = text;
    std::replace(s.begin(), s.end(), ',', ';');
    const size_t blank = s.find(' '), paren = s.find('(');
    if (blank == std::string::npos || paren == std::string::npos) return text;
    return s.substr(0, blank + 1) + s.substr(paren);
}

void SetupContinuous() {
    SetupCommon();
    state().IsContinuous = 1;
}

void SetupDiscrete() {
    SetupCommon();
    state().IsContinuous = 0;
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    DIMGNRL::ListRows(
        {0, 1, kNoncentrality, state().IsContinuous == 1 ? kIntervals : kCategories, kSize});
    g.TableDerived = false;
}

bool CheckInput() {
    DimGlob& g = DIMGLOB;
    // Intervals leave C - 1 degrees of freedom: one interval is no test.
    if (state().IsContinuous == 1 && g.CalcParPos != 3 &&
        !CHECKSEARCH::CheckValueInRange(3, 2, g.ParMax[kIntervals]))
        return false;
    // A simulation reads the grid: it is shown once at the start of the run, its value derived
    // again. A cancelled grid leaves the abort flag, which stops the run.
    if (SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow && !g.TableDerived) {
        DIMGNRL::RefreshDerivedValues(0);
        g.ShiftModelSet = false;
        g.TableDerived = true;
    }
    return true;
}

// Intervals: at least 2, the fewest that leave a degree of freedom.
void SetBounds(double& lo, double& hi) {
    (void)hi;
    if (state().IsContinuous == 1 && DIMGLOB.CalcParPos == 3) lo = std::max(lo, 2.0);
}

double FitPower(double alpha, double lambda1, double K, double n) {
    return TESTCHI2INDEP::NoncentralChiSquarePower(alpha, K - 1, lambda1 * n);
}

double Evaluate() {
    using DIMGNRL::RowValue;
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    return FitPower(plan.alpha, RowValue(2), RowValue(3), RowValue(4)) - plan.power;
}

namespace {

// The ends of row 1 of a table of K intervals, up to the first that is missing.
std::vector<double> FilledEnds(const numerics::MatrixSng& m, int K) {
    std::vector<double> ends;
    for (int i = 1; i <= K && !DIMGNRL::IsNoSolution(m(1, i)); ++i) ends.push_back(m(1, i));
    return ends;
}

// Rows 2 and 3 of a table of K intervals: the probabilities under H0 and H1 below the filled
// ends, the missing mark below the others. A filled last end closes the open last interval.
void StoreIntervalMasses(numerics::MatrixSng& m, int K) {
    const State& st = state();
    std::vector<double> ends = FilledEnds(m, K);
    const bool complete = static_cast<int>(ends.size()) == K;
    // Without the last end every filled end closes its interval: an open interval after them,
    // whose probability is not kept, takes the place of the last.
    if (!complete) ends.push_back(0);
    const std::vector<double> p0 = IntervalMasses(ends, st.H0Par1, st.H0Par2, st.H0Distr);
    const std::vector<double> p1 = IntervalMasses(ends, st.H1Par1, st.H1Par2, st.H1Distr);
    const int filled = static_cast<int>(ends.size()) - (complete ? 0 : 1);
    for (int i = 1; i <= K; ++i) {
        const bool known = i <= filled;
        m(2, i) = known ? static_cast<float>(p0[static_cast<size_t>(i - 1)])
                        : static_cast<float>(DIMGNRL::kNoSolution);
        m(3, i) = known ? static_cast<float>(p1[static_cast<size_t>(i - 1)])
                        : static_cast<float>(DIMGNRL::kNoSolution);
    }
}

// The probability cells of the grid as it shows them: four decimals.
void ShowIntervalMasses(const numerics::MatrixSng& m, int K) {
    DimGlob& g = DIMGLOB;
    for (int r = 2; r <= 3; ++r)
        for (int i = 1; i <= K; ++i)
            if (!DIMGNRL::IsNoSolution(m(r, i)))
                g.GridCells(r, i) = platform::Format(m(r, i), kProbabilityFormat);
}

// The grid of the intervals of two continuous distributions: the ends in row 1 (the last open,
// "9999"), the interval probabilities under H0 and H1 below them.
bool IntervalGrid(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!TESTKOLSMI::DistrDefinition(row, st.H0Distr, st.H0ParDef1, st.H0ParDef2, st.H1Distr,
                                     st.H1ParDef1, st.H1ParDef2))
        return false;
    TESTKOLSMI::CalcParameters(st.H0Distr, st.H0ParDef1, st.H0ParDef2, st.H0Par1, st.H0Par2);
    TESTKOLSMI::CalcParameters(st.H1Distr, st.H1ParDef1, st.H1ParDef2, st.H1Par1, st.H1Par2);
    const double intervals = std::round(DIMGNRL::GetParValueById(kIntervals));
    st.GridRowCount = 3;
    if (!(intervals >= 2)) return false;
    const std::string rowText =
        "End of Interval,H0: " + ShortText(st.H0Par1, st.H0Par2, st.H0Distr) +
        ",H1: " + ShortText(st.H1Par1, st.H1Par2, st.H1Distr);
    std::string title = "Probabilities";
    // More intervals than a grid holds: its refusal, before a cell of it is written (the ends,
    // the probabilities and the open last end are written column by column up to K).
    if (intervals > GridTable::kMaxCells) {
        GridTable::ShowGrid(3, GridTable::kMaxCells + 1, rowText, title, false, row);
        return false;
    }
    const int K = static_cast<int>(intervals);
    st.NoOfCells = K;
    numerics::MatrixSng& m = g.DataMat4;
    if (m.Rows() < 3 || m.Cols() < K) {
        m.Redim(3, K);
        GridTable::FillMissing(m);
    }
    // The probabilities below the ends, each the difference of the distribution functions at its
    // ends: the table keeps them whole, the grid shows them rounded.
    StoreIntervalMasses(m, K);
    g.GridHasNext = false;
    GridTable::DimGrid(m, 3, K);
    ShowIntervalMasses(m, K);
    g.GridCells(1, K) = platform::Format(kOpenEnd, "0");
    GridTable::ShowGrid(3, K, rowText, title, false, row);
    GridTable::StoreGridData(1, 4, 3, K, rowText, title, false, 0);
    // The grid hands back the probabilities as it showed them: the table takes them again from
    // the ends the user left.
    if (g.DataMat4.Rows() >= 3 && g.DataMat4.Cols() >= K) StoreIntervalMasses(g.DataMat4, K);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

// The probabilities of the intervals whose ends are filled, from the ends as they now stand, in
// rows 2 and 3 of the interval grid (a grid without them has nothing to fill).
void IntervalProbabilities() {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    if (g.GridCells.Rows() < 3) return;
    double S0 = 0, S1 = 0;
    for (int i = 1; i <= g.GridCells.Cols() && !GridTable::IsEmptyCell(1, i); ++i) {
        const double x = GridTable::TypedCellValue(1, i);
        const std::string p0 = platform::Format(
            DISTRTABLE::DistrCdf(x, st.H0Par1, st.H0Par2, st.H0Distr) - S0, kProbabilityFormat);
        const std::string p1 = platform::Format(
            DISTRTABLE::DistrCdf(x, st.H1Par1, st.H1Par2, st.H1Distr) - S1, kProbabilityFormat);
        g.GridCells(2, i) = p0;
        g.GridCells(3, i) = p1;
        GridTable::PrintCellText(2, i, p0);
        GridTable::PrintCellText(3, i, p1);
        S0 = DISTRTABLE::DistrCdf(x, st.H0Par1, st.H0Par2, st.H0Distr);
        S1 = DISTRTABLE::DistrCdf(x, st.H1Par1, st.H1Par2, st.H1Distr);
    }
}

}  // namespace

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    if (DIMGNRL::CheckTableParAxis(g.ParId[3])) return false;
    st.GridRow = row;
    if (st.IsContinuous == 1) return IntervalGrid(row);
    const int C = static_cast<int>(std::lround(DIMGNRL::GetParValueById(kCategories)));
    st.GridRowCount = 2;
    if (C < 2) return false;
    st.NoOfCells = C;
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, 2, C);
    const std::string rowText = "H0: Proportion,H1: Proportion";
    std::string title = "Categories";
    GridTable::ShowGrid(2, C, rowText, title, false, row);
    GridTable::StoreGridData(1, 4, 2, C, rowText, title, false, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

double TableValue() {
    const State& st = state();
    if (!GridTable::CheckNoEmptyCell()) return 0;
    if (st.IsContinuous == 0 && !GridTable::CheckAllRowsSumOne()) return 0;
    const int C = DIMGLOB.GridCells.Cols();
    if (st.IsContinuous == 1) {
        // The probabilities whole, from the ends and the distributions, not as the grid rounds
        // them: a tail that rounds to 0 keeps its size.
        std::vector<double> ends(static_cast<size_t>(C));
        for (int i = 1; i <= C; ++i)
            ends[static_cast<size_t>(i - 1)] = GridTable::TypedCellValue(1, i);
        return Noncentrality(IntervalMasses(ends, st.H0Par1, st.H0Par2, st.H0Distr),
                             IntervalMasses(ends, st.H1Par1, st.H1Par2, st.H1Distr));
    }
    std::vector<double> p0(static_cast<size_t>(C)), p1(static_cast<size_t>(C));
    for (int i = 1; i <= C; ++i) {
        p0[static_cast<size_t>(i - 1)] = GridTable::TypedCellValue(1, i);
        p1[static_cast<size_t>(i - 1)] = GridTable::TypedCellValue(2, i);
    }
    return Noncentrality(p0, p1);
}

bool CheckTable(int& row, int& column, SELLIST::GridCellArray& /*cells*/) {
    if (state().IsContinuous == 1) {
        if (!GridTable::CheckRowIncreasing(1)) return false;
        IntervalProbabilities();
        GridTable::PlaceEditBox(row, column);
        return true;
    }
    if (!GridTable::CheckRowProportions()) return false;
    return GridTable::FillRowRemainder(row, 1.0f);
}

void SimParams(numerics::Matrix& p0, numerics::Matrix& p1) {
    const int C = static_cast<int>(std::lround(DIMGNRL::RowValue(3)));
    const int r = state().IsContinuous == 1 ? 2 : 1;
    if (!TESTCHI2INDEP::StoredGridFits(r + 1, C, 3)) return;
    const numerics::MatrixSng& grid = DIMGLOB.DataMat4;
    p0.Redim(C, 1);
    p1.Redim(C, 1);
    // Typed proportions as typed; the interval probabilities, computed from the ends, as kept.
    const bool typed = state().IsContinuous != 1;
    for (int i = 1; i <= C; ++i) {
        p0(i, 1) = typed ? GridTable::TypedValue(grid, r, i) : grid(r, i);
        p1(i, 1) = typed ? GridTable::TypedValue(grid, r + 1, i) : grid(r + 1, i);
    }
}

void SimDraw(int& m, std::vector<int>& counts, numerics::Matrix& p) {
    const int K = std::min(p.Rows(), static_cast<int>(counts.size()) - 1);
    TESTCHI2INDEP::DrawCategories(m, &p(0, 1), K, counts.data());
}

void SimTest(int& n, std::vector<int>& counts, numerics::Matrix& p0, double& p) {
    const int C = std::min(p0.Rows(), static_cast<int>(counts.size()) - 1);
    if (n <= 0 || C < 2) {
        p = 1;
        return;
    }
    double X = 0;
    for (int i = 1; i <= C; ++i) {
        const double q = AtLeastSmallest(p0(i, 1));
        const double d = counts[static_cast<size_t>(i)] / static_cast<double>(n) - q;
        X += d * d / q;
    }
    p = 1 - PROBDIST::ChiSquareCdf(n * X, C - 1);
}

void Register() {
    SELLIST::RegisterProcedure("TESTCHI2GOF.SetupDiscrete", &SetupDiscrete);
    SELLIST::RegisterProcedure("TESTCHI2GOF.SetupContinuous", &SetupContinuous);
    SELLIST::RegisterProcedure("TESTCHI2GOF.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTCHI2GOF.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTCHI2GOF.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTCHI2GOF.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTCHI2GOF.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTCHI2GOF.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTCHI2GOF.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTCHI2GOF.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTCHI2GOF.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTCHI2GOF.SimTest", &SimTest);
}

}  // namespace TESTCHI2GOF
