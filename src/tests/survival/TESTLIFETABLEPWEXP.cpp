#include "tests/survival/TESTLIFETABLEPWEXP.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/RANDDIST.h"
#include "platform/MsgBox.h"
#include "tests/survival/SurvivalSizes.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLOGRANKPWEXP.h"

namespace TESTLIFETABLEPWEXP {

namespace {
// The accrual time taken for an accrual of length 0 where the engine divides by it.
constexpr double kMinAccrual = 0.00001;

constexpr int kIntervalsId = 316;  // "Number of &Intervals"
constexpr int kIntervalsRow = 4;
constexpr int kLogRankTest = 35;

using DIMGNRL::RowValue;

// The probability of an event of hazard h within a length d, kept inside [0.00001, 0.99999].
double IntervalProb(double h, double d) {
    return std::clamp(-std::expm1(-h * d), 0.00001, 0.99999);
}

// The forms and the total as the analysis holds them: a window switched to keeps its own.
void ReadForms() {
    State& st = state();
    st.TotalSizeMode = DIMGNRL::CheckStateNow(0);
    st.HazardRel = DIMGNRL::GroupChoiceInFrame(0);
    st.LossRel = DIMGNRL::GroupChoiceInFrame(1);
}

// The table's intervals become the calculation's.
void Keep(TESTLOGRANKPWEXP::Intervals& in) {
    State& st = state();
    st.NIntervals = in.Count();
    st.IntervalStarts = std::move(in.starts);
    st.MeanHazard = std::move(in.meanHazard);
    st.Hazard1 = std::move(in.hazard1);
    st.Hazard2 = std::move(in.hazard2);
    st.Loss1 = std::move(in.loss1);
    st.Loss2 = std::move(in.loss2);
}

// The analysis's stored table of n intervals into the module, after its checks (their message).
bool UseStoredTable(int n) {
    const State& st = state();
    std::optional<TESTLOGRANKPWEXP::Intervals> in =
        TESTLOGRANKPWEXP::StoredIntervals(n, st.HazardRel, st.LossRel);
    if (!in) return false;
    Keep(*in);
    return true;
}

void Message(const std::string& text) {
    platform::MsgBox(text, platform::vbExclamation, "");
}

}  // namespace

int SubIntervalGrid(std::span<const double> starts, std::span<const double> hazard1,
                    std::span<const double> hazard2, std::span<const double> loss1,
                    std::span<const double> loss2, double T, int f, std::vector<double>& t,
                    std::vector<double>& q1, std::vector<double>& q2, std::vector<double>& w1,
                    std::vector<double>& w2) {
    const int n = std::min({static_cast<int>(starts.size()) - 2, static_cast<int>(hazard1.size()),
                            static_cast<int>(hazard2.size()), static_cast<int>(loss1.size()),
                            static_cast<int>(loss2.size())});
    t.assign(1, 0.0);
    for (auto* v : {&q1, &q2, &w1, &w2}) v->assign(1, 0.0);
    f = std::max(f, 1);
    for (int j = 1; j <= n; ++j) {
        const auto at = static_cast<size_t>(j);
        const double a = starts[at];
        if (!(a < T)) break;  // nobody is followed beyond the analysis
        const double b = j < n ? std::min(starts[at + 1], T) : T;
        const double d = (b - a) / f;
        const double p1 = IntervalProb(hazard1[at], d), p2 = IntervalProb(hazard2[at], d);
        const double l1 = IntervalProb(loss1[at], d), l2 = IntervalProb(loss2[at], d);
        for (int k = 0; k < f; ++k) {
            t.push_back(a + (b - a) * k / f);
            q1.push_back(p1);
            q2.push_back(p2);
            w1.push_back(l1);
            w2.push_back(l2);
        }
    }
    t.push_back(T);
    return static_cast<int>(t.size()) - 2;
}

double LifeTablePower(double n1, double n2, double T0, double T, const std::vector<double>& t,
                      const std::vector<double>& q1, const std::vector<double>& q2,
                      const std::vector<double>& w1, const std::vector<double>& w2) {
    return LifeTablePower(POWEREQ::CurrentPlan(), n1, n2, T0, T, t, q1, q2, w1, w2);
}

double LifeTablePower(const POWEREQ::Plan& plan, double n1, double n2, double T0, double T,
                      const std::vector<double>& t, const std::vector<double>& q1,
                      const std::vector<double>& q2, const std::vector<double>& w1,
                      const std::vector<double>& w2) {
    const int m = static_cast<int>(t.size()) - 2;
    const double D = T - T0;  // every patient is followable up to D
    const double accrual = T0 > 0 ? T0 : kMinAccrual;
    double N1 = n1, N2 = n2, V0 = 0, V1 = 0, E = 0;
    for (int i = 1; i <= m; ++i) {
        const double a = t[i], b = t[i + 1];
        if (!(a < T)) break;  // nobody is followed beyond the analysis
        // The share of the patients at risk at a who can still be followed to b: all while b is
        // within D; beyond D the followable share falls linearly to 0 at T.
        double share = 1;
        if (D < b)
            share = a <= D ? (0.5 * (b - D) + (T - b)) / accrual : 1 - 0.5 * (b - a) / (T - a);
        // Deaths and losses of the previous interval leave (entry 0 of the arrays is 0).
        N1 = (1 - q1[i - 1]) * (1 - w1[i - 1]) * N1 * share;
        N2 = (1 - q2[i - 1]) * (1 - w2[i - 1]) * N2 * share;
        if (N1 <= 1 && N2 <= 1) continue;
        const double N = N1 + N2;
        const double p = (N1 * q1[i] + N2 * q2[i]) / N;
        const double pairs = N1 * N2 / (N - 1);
        V0 += pairs * p * (1 - p);
        V1 += q1[i] * (1 - q1[i]) * pairs * N2 / N + q2[i] * (1 - q2[i]) * pairs * N1 / N;
        E += (q2[i] - q1[i]) * N1 * N2 / N;
    }
    if (!(V1 > 0) || !(V0 > 0)) return DIMGNRL::kNoSolution;
    return POWEREQ::PowerResidualNormal(plan, {.d = E, .b = std::sqrt(V0), .s = std::sqrt(V1)});
}

void CensorAtAnalysis(int count, double A, const std::vector<double>& entry,
                      const std::vector<double>& time, const std::vector<double>& group,
                      const std::vector<int>& status, std::vector<double>& keptTime,
                      std::vector<double>& keptGroup, std::vector<int>& keptStatus) {
    RANDDIST::SurvivalDataAtTime(count, static_cast<float>(A), entry, time, group, status, keptTime,
                                 keptGroup, keptStatus);
}

void SimTest(int& n1, int& n2, double& A, std::vector<double>& entry, std::vector<double>& time,
             std::vector<double>& group, std::vector<int>& status, double& statistic) {
    const State& st = state();
    if (n1 <= 0 && n2 <= 0) return;
    statistic = TESTLIFETABLE::StatisticAtAnalysis(n1 + n2, A, entry, time, group, status,
                                                   st.IntervalStarts, st.NIntervals);
}

void EnsureIntervalGrid(int& k) {
    DimGlob& g = DIMGLOB;
    int row = g.ParOrder[k + 3];
    if (!SELLIST::ParFromTable(row)) {
        g.AbortFlag = true;
        return;
    }
    SELLIST::TableValue();  // its value is not used; an empty cell sets AbortFlag
    if (g.AbortFlag) return;
    g.TableDerived = true;
    g.GridText = "";
}

// ---- Roles of test 30 (and of test 35 outside Monte Carlo windows)

void Setup() {
    TESTLOGRANKPWEXP::Setup();
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    ReadForms();
    const SurvivalSizes::RowIds sizes = SurvivalSizes::ChooseSizeRows(state().TotalSizeMode == 1);
    if (g.NoOfSamples == 2)
        DIMGNRL::ListRows({0, 1, 10, 11, kIntervalsId, sizes.first, sizes.second});
    else
        DIMGNRL::ListRows({0, 1});
    g.TableDerived = false;
}

bool CheckInput() {
    DimGlob& g = DIMGLOB;
    if (g.NoOfSamples != 2) return true;
    ReadForms();
    if (!CHECKSEARCH::CheckParLimits(2, 3)) return false;
    if (!SurvivalSizes::CheckSizes(5, state().TotalSizeMode == 1)) return false;
    if (g.CalcParPos == kIntervalsRow) {
        Message(DIMGNRL::StripAmpersand(g.ParLabel[kIntervalsId]) + " Can't Be Calculated.");
        return false;
    }
    // The table's rows follow the number of intervals: it is no axis of a Table or Graph.
    if (DIMGNRL::CheckTableParAxis(kIntervalsId)) return false;
    // A Monte Carlo run opens the grid when it starts.
    if (DIMGNRL::InMonteCarloWindow()) return true;
    const int n = DIMGNRL::WholeCount(RowValue(kIntervalsRow));
    // Results still valid (an analysis just opened, the points of a table): the stored table, as
    // long as it has the rows the analysis asks for; another count opens the grid again.
    if (g.ResultValid && g.DataMat5.Rows() == n) return UseStoredTable(n);
    int position = kIntervalsRow - 3;
    for (int j = 3; j <= std::min(g.LastParPos, kMaxParPos); ++j)
        if (g.ParOrder[j] == kIntervalsRow) position = j - 3;
    EnsureIntervalGrid(position);
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return false;
    }
    if (!UseStoredTable(n)) return false;
    g.TableDerived = true;
    g.ResultValid = true;
    return true;
}

void SetBounds(double& lo, double& hi) {
    if (SurvivalSizes::SizeBounds(5, state().TotalSizeMode == 1, lo, hi)) return;
    switch (DIMGLOB.CalcParPos) {
        case 2:
            hi = RowValue(3);
            break;
        case 3:
            lo = RowValue(2);
            break;
        default:
            break;
    }
}

Inputs ReadInputs() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    const SurvivalSizes::Sizes sizes = SurvivalSizes::ReadSizes(5, st.TotalSizeMode == 1);
    in.n1 = sizes.n1;
    in.n2 = sizes.n2;
    in.T0 = RowValue(2);
    in.T = RowValue(3);
    in.subIntervals = g.TestNo == kLogRankTest ? kLogRankSubIntervals : 1;
    // Only the intervals of the table read: a count the table does not have is no design.
    if (DIMGNRL::WholeCount(RowValue(kIntervalsRow)) == st.NIntervals) {
        in.starts = st.IntervalStarts;
        in.hazard1 = st.Hazard1;
        in.hazard2 = st.Hazard2;
        in.loss1 = st.Loss1;
        in.loss2 = st.Loss2;
    }
    return in;
}

double PowerResidual(const Inputs& in) {
    if (in.starts.size() < 3) return DIMGNRL::kNoSolution;  // no interval
    if (!(in.n1 > 0) || !(in.n2 > 0) || !(in.T > 0) || !(in.T0 >= 0) || !std::isfinite(in.T))
        return DIMGNRL::kNoSolution;
    // cache: the sub-interval grid and its probabilities, kept for their capacity and filled
    // afresh by every call.
    thread_local std::vector<double> t, q1, q2, w1, w2;
    SubIntervalGrid(in.starts, in.hazard1, in.hazard2, in.loss1, in.loss2, in.T, in.subIntervals, t,
                    q1, q2, w1, w2);
    return LifeTablePower(in.plan, in.n1, in.n2, in.T0, in.T, t, q1, q2, w1, w2);
}

double Evaluate() {
    if (DIMGLOB.NoOfSamples != 2) return 0;
    return PowerResidual(ReadInputs());
}

bool ParFromTable(int& row) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // Only the number of intervals (or the start of a run) has the table.
    if (row >= 0 && row <= kMaxParPos && g.ParId[row] != kIntervalsId) return false;
    if (DIMGNRL::CheckTableParAxis(kIntervalsId)) {
        g.AbortFlag = true;
        return false;
    }
    ReadForms();
    int n = TESTLOGRANKPWEXP::IntervalsShown(kIntervalsRow);
    TESTLOGRANKPWEXP::SetupIntervalGrid(n, st.HazardRel, st.LossRel);
    return !g.AbortFlag;
}

double TableValue() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!GridTable::CheckNoEmptyCell()) return 0;
    int r = 1, c = 1;
    if (!TESTLOGRANKPWEXP::ValidateIntervals(r, c, g.GridCells, st.HazardRel, st.LossRel)) {
        g.AbortFlag = true;
        return 0;
    }
    TESTLOGRANKPWEXP::Intervals in;
    TESTLOGRANKPWEXP::GridToHazards(in.starts, in.meanHazard, in.hazard1, in.hazard2, in.loss1,
                                    in.loss2, st.HazardRel, st.LossRel);
    Keep(in);
    return static_cast<float>(st.NIntervals);
}

bool CheckTable(int& row, int& column, SELLIST::GridCellArray& cells) {
    State& st = state();
    return TESTLOGRANKPWEXP::ValidateIntervals(row, column, cells, st.HazardRel, st.LossRel);
}

void SimParams(int& groupSize1, int& groupSize2, std::vector<double>& intervalStarts,
               std::vector<double>& meanHazards, std::vector<double>& hazards1,
               std::vector<double>& hazards2, double&, std::vector<double>& lossRates1,
               std::vector<double>& lossRates2, double& accrualTime, double& accrualRate) {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    if (g.NoOfSamples != 2) return;
    ReadForms();
    const int n = DIMGNRL::WholeCount(RowValue(kIntervalsRow));
    accrualTime = RowValue(2);
    accrualRate = 0;  // uniform entry
    SurvivalSizes::SimulatedSizes(5, st.TotalSizeMode == 1, groupSize1, groupSize2);
    // The analysis's own table, as the run's grid stored it.
    if (!UseStoredTable(n)) {
        g.AbortFlag = true;
        return;
    }
    intervalStarts = st.IntervalStarts;
    meanHazards = st.MeanHazard;
    hazards1 = st.Hazard1;
    hazards2 = st.Hazard2;
    lossRates1 = st.Loss1;
    lossRates2 = st.Loss2;
}

void Register() {
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTLIFETABLEPWEXP.SimTest", &SimTest);
}

}  // namespace TESTLIFETABLEPWEXP
