#include "tests/nonparametric/TESTMW.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Random.h"
#include "tests/nonparametric/RankFramework.h"

namespace TESTMW {

namespace {

using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

constexpr int kSize2FormGroup = 2, kAverPropGroup = 26;
constexpr int kProbability = 152, kOddsRatio = 200, kCategories = 201, kSize1 = 4;
constexpr double kMaxSumOfCubes = 0.99999;

const char* const kNoStoredGrid =
    "The Control Proportions Have To Be Entered in Their Table: Double-Click the Odds Ratio Row.";

// The rows of the two sample sizes: 3 and 4 for test 41, 4 and 5 for test 42.
int Size1Row() {
    return state().IsContinuous ? 3 : 4;
}

int Size2Id() {
    return DIMGNRL::Choose3(DIMGLOB.SampleSize2Form, 37, 38, 5);
}

// The control proportions stored with the analysis (its grid, one row of C cells); empty when
// none is stored or a cell is empty.
std::vector<double> StoredControlProportions() {
    const numerics::MatrixSng& m = DIMGLOB.DataMat4;
    const int c = m.Cols();
    if (m.Rows() < 1 || c < 2 || c > GridTable::kMaxCells) return {};
    std::vector<double> p(static_cast<std::size_t>(c) + 1, 0.0);
    double sum = 0;
    for (int i = 1; i <= c; ++i) {
        const double v = DIMGNRL::TypedDecimal(m(1, i));
        if (v == DIMGNRL::kNoSolution || v < 0 || v > 1) return {};
        p[static_cast<std::size_t>(i)] = v;
        sum += v;
    }
    // The grid's own check (1e-5) on values stored in single precision.
    if (std::fabs(sum - 1) > 2e-5) return {};
    return p;
}

// The category of one multinomial draw from the cumulative proportions cum[1..C]: a uniform at or
// beyond the last cumulative sum (which rounding may leave below 1) falls in the last category.
int DrawCategory(const std::vector<double>& cum, int c) {
    const double u = platform::Rnd();
    for (int j = 1; j < c; ++j)
        if (u < cum[static_cast<std::size_t>(j)]) return j;
    return c;
}

// The cumulative proportions of column 1 of a probability table, into the buffer.
void Cumulative(const numerics::Matrix& probs, int c, std::vector<double>& cum) {
    cum.assign(static_cast<std::size_t>(c) + 1, 0.0);
    double s = 0;
    for (int j = 1; j <= c; ++j) {
        s += probs(j, 1);
        cum[static_cast<std::size_t>(j)] = s;
    }
}

void AddDraws(int m, const numerics::Matrix& probs, int c, std::vector<double>& counts) {
    if (m <= 0) return;
    // cache: the cumulative probabilities of a draw, per thread, grown to the most categories.
    thread_local std::vector<double> cum;
    Cumulative(probs, c, cum);
    for (int i = 0; i < m; ++i) counts[static_cast<std::size_t>(DrawCategory(cum, c))] += 1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Options, rows, checks and search intervals

void Setup() {
    state().IsContinuous = true;
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({kSize2FormGroup});
}

void SetupOrdered() {
    state().IsContinuous = false;
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowOptionGroups({kSize2FormGroup, kAverPropGroup});
    DIMGNRL::ShowOption(1, 2, false);
    if (DIMGNRL::InMonteCarloWindow()) {
        // A simulation draws from the control proportions of the grid.
        DIMGNRL::EnableOption(1, 1, false);
        DIMGLOB.OptGroupValue[kAverPropGroup] = 0;
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(0);
    st.AverPropForm = st.IsContinuous ? 0 : DIMGNRL::ShownGroupChoice(1);
    if (st.IsContinuous)
        DIMGNRL::ListRows({0, 1, kProbability, kSize1, Size2Id()});
    else
        DIMGNRL::ListRows({0, 1, kOddsRatio, kCategories, kSize1, Size2Id()});
}

bool CheckInput() {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    const int s1 = Size1Row();
    if (!CHECKSEARCH::CheckParRangeOfBase(s1, s1 + 1, g.SampleSize2Form)) return false;
    if (st.IsContinuous || st.AverPropForm != 0) return true;
    // A valid result came from the control proportions stored with the analysis: the grid is not
    // asked for again, and the rows still come from it (a run starts by clearing that claim, which
    // the stored analysis would otherwise lose with its grid).
    if (g.ResultValid && !StoredControlProportions().empty()) {
        g.TableDerived = true;
        return true;
    }
    int row = 0;
    if (!SELLIST::ParFromTable(row)) {
        g.TableDerived = false;
        return false;
    }
    SELLIST::TableValue();
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return false;
    }
    g.TableDerived = true;
    g.ResultValid = true;
    return true;
}

void SetBounds(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    if (state().IsContinuous) {
        if (row == 2) {
            CHECKSEARCH::ClipSearchHigh(lo, hi, 0.5);
        } else if (row == 3) {
            CHECKSEARCH::SearchLowForMinSize(4, lo, hi);
        } else if (row == 4) {
            CHECKSEARCH::SearchLowForSizeLink(3, lo, hi);
        }
        return;
    }
    if (row == 2) {
        CHECKSEARCH::ClipSearchHigh(lo, hi, 1.0);
    } else if (row == 4) {
        CHECKSEARCH::SearchLowForMinSize(5, lo, hi);
    } else if (row == 5) {
        CHECKSEARCH::SearchLowForSizeLink(4, lo, hi);
    }
}

// ---------------------------------------------------------------------------------------------
// Power

namespace {

// The treatment proportions into q (element 0 unused); the search of the power reuses one buffer.
void FillTreatmentProportions(const std::vector<double>& control, double oddsRatio,
                              std::vector<double>& q) {
    q.assign(control.size(), 0.0);
    const double inverse = std::exp(-std::log(oddsRatio));
    double cum = 0, previous = 0;
    for (std::size_t i = 1; i < control.size(); ++i) {
        cum += control[i];
        const double t = cum / ((1 - cum) * inverse + cum);
        q[i] = t - previous;
        previous = t;
    }
}

}  // namespace

std::vector<double> TreatmentProportions(const std::vector<double>& control, double oddsRatio) {
    std::vector<double> q;
    FillTreatmentProportions(control, oddsRatio, q);
    return q;
}

double AverageProportions(double oddsRatio, double n1, double n2) {
    State& st = state();
    const int c = static_cast<int>(st.ControlProp.size()) - 1;
    st.NoOfCategories = std::max(c, 0);
    if (c < 1) return 0;
    // cache: the treated proportions, per thread, so that a search of the power allocates once.
    thread_local std::vector<double> q;
    FillTreatmentProportions(st.ControlProp, oddsRatio, q);
    double s = 0;
    for (int i = 1; i <= c; ++i) {
        const double pbar = (n1 * st.ControlProp[static_cast<std::size_t>(i)] +
                             n2 * q[static_cast<std::size_t>(i)]) /
                            (n1 + n2);
        s += pbar * pbar * pbar;
    }
    return s;
}

Inputs ReadInputs() {
    State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    const int form = DIMGLOB.SampleSize2Form;
    in.continuous = st.IsContinuous;
    if (in.continuous) {
        in.p = RowValue(2);
        in.n1 = RowValue(3);
        in.n2 = RowInForm(4, in.n1, form);
        return in;
    }
    in.oddsRatio = RowValue(2);
    in.n1 = RowValue(4);
    in.n2 = RowInForm(5, in.n1, form);
    if (st.AverPropForm == 1) {
        const double c = RowValue(3);
        in.sumOfCubes = 1 / (c * c);
    } else {
        // An analysis read from a file holds its grid before the grid is opened again.
        if (st.ControlProp.empty()) st.ControlProp = StoredControlProportions();
        in.valid = !st.ControlProp.empty();
        if (in.valid) in.sumOfCubes = AverageProportions(in.oddsRatio, in.n1, in.n2);
    }
    return in;
}

POWEREQ::NormalStatistic Design(const Inputs& in) {
    const double n1 = in.n1, n2 = in.n2;
    if (in.continuous) {
        const double sigma = std::sqrt(n1 * n2 * (n1 + n2 + 1) / 12);
        return {.d = n1 * n2 * (in.p - 0.5), .b = sigma, .s = sigma};
    }
    const double s = std::min(in.sumOfCubes, kMaxSumOfCubes);
    // Whitehead's variance of the log odds ratio for groups of any sizes; 12 / (N (1 - S)) is its
    // value at equal sizes only.
    const double sigma = std::sqrt(3 * (n1 + n2) / (n1 * n2 * (1 - s)));
    return {.d = std::log(in.oddsRatio), .b = sigma, .s = sigma};
}

double PowerResidual(const Inputs& in) {
    if (!in.valid) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNormal(in.plan, Design(in));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Values from tables

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    if (!DIMGNRL::IsTableRow(row)) return false;
    state().TableRow = row;
    // A run draws from the choice: it is offered where it gives the probability the row holds.
    if (double p = 0; DIMGNRL::TypedSimulationValue(kProbability, p))
        DISTRTABLE::OfferChoiceGiving(DISTRTABLE::ShiftProbability::SecondAbove, p);
    DISTRTABLE::ChooseShiftModel(1);
    DISTRTABLE::HypothesisText();
    g.NoOfDataTables = 1;
    return !g.AbortFlag;
}

double TableValue() {
    double p = 0;
    DISTRTABLE::CalcRankSumParams(p);
    if (DIMGLOB.AbortFlag) {
        SELLIST::BuildAnalysisTitle();
        return 0;
    }
    return DIMGNRL::TableValuesText({0, 2}, {0, p}, state().TableRow);
}

bool ParFromTableOrdered(int& row) {
    DimGlob& g = DIMGLOB;
    if (row < 0 || row > g.LastParPos) return false;
    if (row != 0 && !DIMGNRL::IsTableParId(g.ParId[row])) return false;
    if (DIMGNRL::CheckTableParAxis(kCategories)) return false;
    const int c = DIMGNRL::RoundToInt(DIMGNRL::GetParValueById(kCategories));
    state().NoOfCategories = c;
    if (c < 2 || c > GridTable::kMaxCells) {
        // Typed counts are range-checked: only a file whose rows hold none gets here.
        DIMGNRL::RefuseAnalysis(DIMGNRL::StripAmpersand(g.ParLabel[kCategories]) +
                                " Has No Value.");
        return false;
    }
    g.GridHasNext = false;
    GridTable::DimGrid(g.DataMat4, 1, c);
    const std::string rowText = "Control Group";
    std::string title = "Proportion in Category";
    GridTable::ShowGrid(1, c, rowText, title, false, row);
    GridTable::StoreGridData(1, 4, 1, c, rowText, title, false, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

double TableValueOrdered() {
    State& st = state();
    if (!GridTable::CheckNoEmptyCell() || !GridTable::CheckTableSumOne()) {
        // No power from the proportions of an earlier grid while a refused one is stored.
        st.ControlProp.clear();
        return 0;
    }
    const int c = DIMGLOB.GridCells.Cols();
    st.ControlProp.assign(static_cast<std::size_t>(std::max(c, 0)) + 1, 0.0);
    for (int i = 1; i <= c; ++i)
        st.ControlProp[static_cast<std::size_t>(i)] = GridTable::TypedCellValue(1, i);
    st.NoOfCategories = c;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Simulation

bool SimPrepare(int& mode) {
    DIMGNRL::RefreshDerivedValues(mode);
    return !DIMGLOB.AbortFlag;
}

void SimParams(double& h0Location, double& h1Location, double& /*testValue1*/,
               double& /*testValue2*/, double& scale1, double& scale2) {
    const DimGlob& g = DIMGLOB;
    h0Location = 0;
    h1Location = g.ShiftPar1;
    scale1 = scale2 = g.ShiftPar2;
}

double RankSumStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                        int n) {
    return RankFramework::ScoreSum(values, labels, n, [](int i, int) { return double(i); });
}

void SimDraw(int& m1, int& m2, double& location, double& scale1, double& scale2,
             std::vector<double>& values, std::vector<double>& labels, double& stat) {
    if (!RankFramework::AppendTwoSamples(m1, m2, location, scale1, scale2, values, labels)) return;
    stat = RankSumStatistic(values, labels, RankFramework::HeldCount(values));
}

void SimParamsOrdered(numerics::Matrix& h0, numerics::Matrix& h1) {
    const std::vector<double> control = StoredControlProportions();
    if (control.empty()) {
        DIMGNRL::RefuseAnalysis(kNoStoredGrid);
        return;
    }
    const int c = static_cast<int>(control.size()) - 1;
    state().NoOfCategories = c;
    const std::vector<double> treated = TreatmentProportions(control, RowValue(2));
    h0.Redim(c, 1);
    h1.Redim(c, 1);
    for (int i = 1; i <= c; ++i) {
        h0(i, 1) = control[static_cast<std::size_t>(i)];
        h1(i, 1) = treated[static_cast<std::size_t>(i)];
    }
}

double OrderedStatistic(double t1, double t2, const std::vector<double>& counts1,
                        const std::vector<double>& counts2) {
    const int c = static_cast<int>(std::min(counts1.size(), counts2.size())) - 1;
    if (c < 1 || t1 <= 0 || t2 <= 0) return 0;
    double total1 = 0;
    for (int j = 1; j <= c; ++j) total1 += counts1[static_cast<std::size_t>(j)];
    double below = 0, u = 0, s = 0;
    for (int i = 1; i <= c; ++i) {
        const double x1 = counts1[static_cast<std::size_t>(i)];
        const double x2 = counts2[static_cast<std::size_t>(i)];
        const double above = total1 - below - x1;
        u += x2 * (above - below);
        below += x1;
        const double pbar = (x1 / t1 + x2 / t2) / 2;
        s += pbar * pbar * pbar;
    }
    const double v = t1 * t2 * (t1 + t2) * (1 - s) / 3;
    return u / std::sqrt(std::max(v, 1e-5));
}

void SimDrawOrdered(int& m1, int& m2, numerics::Matrix& probs1, numerics::Matrix& probs2,
                    std::vector<double>& counts1, std::vector<double>& counts2, double& z) {
    if (m1 <= 0 && m2 <= 0) return;
    const int c = std::min({probs1.Rows(), probs2.Rows(), static_cast<int>(counts1.size()) - 1,
                            static_cast<int>(counts2.size()) - 1});
    if (c < 1) return;
    AddDraws(m1, probs1, c, counts1);
    AddDraws(m2, probs2, c, counts2);
    double t1 = 0, t2 = 0;
    for (int j = 1; j <= c; ++j) {
        t1 += counts1[static_cast<std::size_t>(j)];
        t2 += counts2[static_cast<std::size_t>(j)];
    }
    z = OrderedStatistic(t1, t2, counts1, counts2);
}

void SimTest(int& n1, int& n2, double& z, double& p) {
    p = RankFramework::PValue(n1, n2, z, 0, 1);
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTMW.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTMW.SetupOrdered", &SetupOrdered);
    SELLIST::RegisterProcedure("TESTMW.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTMW.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTMW.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTMW.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTMW.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTMW.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTMW.ParFromTableOrdered", &ParFromTableOrdered);
    SELLIST::RegisterProcedure("TESTMW.TableValueOrdered", &TableValueOrdered);
    SELLIST::RegisterProcedure("TESTMW.SimPrepare", &SimPrepare);
    SELLIST::RegisterProcedure("TESTMW.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTMW.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTMW.SimParamsOrdered", &SimParamsOrdered);
    SELLIST::RegisterProcedure("TESTMW.SimDrawOrdered", &SimDrawOrdered);
    SELLIST::RegisterProcedure("TESTMW.SimTest", &SimTest);
}

}  // namespace TESTMW
