#include "tests/survival/TESTLIFETABLE.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DIMGNRL.h"
#include "platform/ReentryGuard.h"
#include "tests/survival/LifeTableBound.h"
#include "tests/survival/SurvivalSizes.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"

namespace TESTLIFETABLE {

namespace {

constexpr int kIncidenceBox = 3;
constexpr int kTotalSizeBox = 35;
constexpr int kHazard2Group = 5, kIncidence2Group = 7;
constexpr int kLoss2Group = 8, kLossIncidence2Group = 30;
constexpr int kSize2Group = 2;
constexpr int kStudyTimeRow = 5;  // "&Total Study Time"
constexpr int kLengthRow = 6;     // "Time Interval &Length"
constexpr int kExponential = 2;   // ShiftDistr of the exponential distribution

// The end after the last interval start of a simulated trial's grid: every observation of an
// analysis falls into an interval.
constexpr double kOpenEnd = DIMGNRL::kNoSolution;

using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// The probability of an event of hazard h within an interval of length d, kept inside
// [0.00001, 0.99999].
double IntervalProb(double h, double d) {
    return std::clamp(-std::expm1(-h * d), 0.00001, 0.99999);
}

// The first two option groups by the incidence box, the size-2 group only without a total. The
// loss group follows the box as the hazard group does, as Setup lays it out: the rows are those
// of the box, and an analysis saved after a click on it opens again (through Setup) with the
// same groups and so the same loss rows.
void LayOut() {
    DimGlob& g = DIMGLOB;
    const bool incidence = DIMGNRL::CheckStateNow(0) == 1;
    g.OptGroupId[0] = incidence ? kIncidence2Group : kHazard2Group;
    g.OptGroupId[1] = incidence ? kLossIncidence2Group : kLoss2Group;
    g.OptGroupId[2] = kSize2Group;
    const bool total = DIMGNRL::CheckStateNow(1) == 1;
    g.NoOfOptGroups = total ? 2 : 3;
    DIMGNRL::ShowOptionGroupFrame(2, !total);
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::ShowStoredChoices();
}

}  // namespace

int IntervalCount(double T, double L) {
    if (!(L > 0) || !(T > 0)) return !(T > 0) ? 1 : kMaxIntervals;
    // The tolerance keeps a grid whose last end is T up to rounding (15 x 0.1 for 1.5) at its
    // count.
    const double k = std::ceil(T * (1 - 1e-6) / L);
    if (!(k < kMaxIntervals)) return kMaxIntervals;
    return std::max(1, static_cast<int>(k));
}

int IntervalGrid(double T, double L, std::vector<double>& t) {
    const int m = IntervalCount(T, L);
    if (m * L < T * (1 - 1e-6)) L = T / m;  // the cap: intervals widened to reach T
    t.assign(static_cast<size_t>(m) + 2, 0.0);
    for (int i = 1; i <= m; ++i) t[static_cast<size_t>(i)] = (i - 1) * L;
    t[static_cast<size_t>(m) + 1] = T;
    return m;
}

int BuildIntervalGrid(double T, double L) {
    State& st = state();
    st.NIntervals = IntervalGrid(T, L, st.IntervalEnds);
    return st.NIntervals;
}

double AsHazard(bool incidence, double x) {
    return incidence ? -std::log1p(-x) : x;
}

void Setup() {
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::ShowChecks({kIncidenceBox, kTotalSizeBox});
    const bool incidence = DIMGNRL::CheckStateNow(0) == 1;
    DIMGNRL::ShowOptionGroups({incidence ? kIncidence2Group : kHazard2Group,
                               incidence ? kLossIncidence2Group : kLoss2Group, kSize2Group});
    LayOut();
}

void UpdateOptions() {
    const platform::ReentryGuard layingOut(state().LayingOut);
    if (!layingOut) return;
    LayOut();
    DIMINIT::LayoutOptionsDialog();
}

void SetParList() {
    State& st = state();
    st.Rel2 = DIMGNRL::GroupChoiceInFrame(0);
    st.IncidenceMode = DIMGNRL::CheckStateNow(0);
    st.TotalSizeMode = DIMGNRL::CheckStateNow(1);
    st.LossRel = DIMGNRL::GroupChoiceInFrame(1);
    const SurvivalSizes::RowIds sizes = SurvivalSizes::ChooseSizeRows(st.TotalSizeMode == 1);
    using DIMGNRL::Choose3;
    if (st.IncidenceMode == 1)
        DIMGNRL::ListRows({0, 1, 53, Choose3(st.Rel2, 79, 68, 80), 10, 11, 12, 119,
                           Choose3(st.LossRel, 120, 121, 122), sizes.first, sizes.second});
    else
        DIMGNRL::ListRows({0, 1, 9, Choose3(st.Rel2, 73, 65, 74), 10, 11, 12, 13,
                           SurvivalSizes::LossRowId(st.LossRel), sizes.first, sizes.second});
}

bool CheckInput() {
    const State& st = state();
    if (!CHECKSEARCH::CheckParRangeOfBase(2, 3, st.Rel2)) return false;
    if (!CHECKSEARCH::CheckParLimits(4, 5)) return false;
    if (!CHECKSEARCH::CheckParRangeOfBase(7, 8, st.LossRel)) return false;
    return SurvivalSizes::CheckSizes(9, st.TotalSizeMode == 1);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    if (SurvivalSizes::SizeBounds(9, st.TotalSizeMode == 1, lo, hi)) return;
    switch (DIMGLOB.CalcParPos) {
        case 2:
        case 3:
            CHECKSEARCH::SearchBoundsPairDiffOfBase(lo, hi, 2, st.Rel2);
            // The life table's power peaks: a hazard so high that the events fall into the first
            // intervals, or group 2's so far from group 1's that it has too few, loses it again.
            if (DIMGLOB.CalcParPos == 3) {
                // No effect: the hazard of group 1 itself, a difference of 0 or a ratio of 1.
                const double none = st.Rel2 == 0 ? RowValue(2) : st.Rel2 == 1 ? 0 : 1;
                CHECKSEARCH::ClipAtPeak(lo, hi,
                                        CHECKSEARCH::SeekAbove(none, !DIMGLOB.RejectLeftTail));
            } else {
                CHECKSEARCH::ClipToSideOfPeak(lo, hi);
            }
            break;
        case 4:
            hi = RowValue(5);
            break;
        case 5:
            // Beyond 500 intervals of the given length the grid widens its intervals, and the
            // power falls again: the search stays where the length holds.
            lo = RowValue(4);
            if (RowValue(6) > 0) hi = std::min(hi, kMaxIntervals * RowValue(6));
            break;
        case 7:
        case 8:
            // A ratio to a loss of 0 is no loss whatever it is.
            if (DIMGLOB.CalcParPos == 8 && st.LossRel == 2 && RowValue(7) == 0)
                CHECKSEARCH::ResultDoesNotDepend(lo, hi);
            else
                CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, 7, st.LossRel);
            break;
        default:
            break;
    }
}

Inputs ReadInputs() {
    const State& st = state();
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    const SurvivalSizes::Sizes sizes = SurvivalSizes::ReadSizes(9, st.TotalSizeMode == 1);
    in.n1 = sizes.n1;
    in.n2 = sizes.n2;
    const bool incidence = st.IncidenceMode == 1;
    const double lambda1 = RowValue(2), eta1 = RowValue(7);
    in.h1 = AsHazard(incidence, lambda1);
    in.h2 = AsHazard(incidence, RowInForm(3, lambda1, st.Rel2));
    in.l1 = AsHazard(incidence, eta1);
    in.l2 = AsHazard(incidence, RowInForm(8, eta1, st.LossRel));
    in.T0 = RowValue(4);
    in.T = RowValue(5);
    in.L = RowValue(6);
    return in;
}

namespace {

// A design the life table has a power for, whatever the interval length.
bool HasDesign(const Inputs& in) {
    const bool finite = std::isfinite(in.h1) && std::isfinite(in.h2) && std::isfinite(in.l1) &&
                        std::isfinite(in.l2) && std::isfinite(in.T0) && std::isfinite(in.T);
    return finite && in.n1 > 0 && in.n2 > 0 && in.T > 0 && in.T0 >= 0;
}

}  // namespace

double PowerResidual(const Inputs& in) {
    if (!HasDesign(in) || !(in.L > 0)) return DIMGNRL::kNoSolution;
    // cache: the grid and its interval probabilities (index 0 is 0), kept for their capacity and
    // filled afresh by every call.
    thread_local std::vector<double> t, q1, q2, w1, w2;
    const int m = IntervalGrid(in.T, in.L, t);
    for (auto* v : {&q1, &q2, &w1, &w2}) v->assign(static_cast<size_t>(m) + 1, 0.0);
    // The intervals have a few lengths (all but the last one alike): each length's
    // probabilities are formed once.
    double last = DIMGNRL::kNaN;
    for (int i = 1; i <= m; ++i) {
        const auto at = static_cast<size_t>(i);
        const double d = t[at + 1] - t[at];
        if (d == last) {
            q1[at] = q1[at - 1], q2[at] = q2[at - 1], w1[at] = w1[at - 1], w2[at] = w2[at - 1];
            continue;
        }
        last = d;
        q1[at] = IntervalProb(in.h1, d);
        q2[at] = IntervalProb(in.h2, d);
        w1[at] = IntervalProb(in.l1, d);
        w2[at] = IntervalProb(in.l2, d);
    }
    return TESTLIFETABLEPWEXP::LifeTablePower(in.plan, in.n1, in.n2, in.T0, in.T, t, q1, q2, w1,
                                              w2);
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

std::optional<double> PowerBound(const Inputs& in) {
    if (!HasDesign(in) || !(in.h1 >= 0) || !(in.h2 >= 0)) return std::nullopt;
    return LifeTableBound::PowerBound(in.plan, in.n1, in.n2, in.l1, in.l2, in.T,
                                      LifeTableBound::Proportional(in.h1 * in.T, in.h2 * in.T));
}

namespace {

// The grid of intervals of length L as the study time grows, under the design's hazards.
class StudyTimeGrid final : public LifeTableBound::GrowingGrid {
  public:
    explicit StudyTimeGrid(const Inputs& in) : in_(in) {}
    void Whole(int k, double& q1, double& q2, double& w1, double& w2) override {
        const double d = k * in_.L - (k - 1) * in_.L;  // as the ends of IntervalGrid
        q1 = IntervalProb(in_.h1, d);
        q2 = IntervalProb(in_.h2, d);
        w1 = IntervalProb(in_.l1, d);
        w2 = IntervalProb(in_.l2, d);
    }
    std::optional<LifeTableBound::Laws> Over(double t, double u) override {
        return LifeTableBound::Proportional(in_.h1 * (u - t), in_.h2 * (u - t));
    }

  private:
    const Inputs& in_;
};

}  // namespace

std::optional<double> StudyTimeBound(const Inputs& in, double most) {
    Inputs widest = in;
    widest.T = most;
    if (!HasDesign(widest) || !(in.L > 0) || !(in.h1 >= 0) || !(in.h2 >= 0) || !(in.l1 >= 0) ||
        !(in.l2 >= 0))
        return std::nullopt;
    StudyTimeGrid grid(in);
    return LifeTableBound::PowerBoundOverStudyTimes(in.plan, in.n1, in.n2, in.L, most, grid);
}

bool ResidualBound(double& upper) {
    const int open = DIMGLOB.CalcParPos;
    if (open != kLengthRow && open != kStudyTimeRow) return false;
    const Inputs in = ReadInputs();
    // The study times searched: up to the grid of 500 intervals of the length (SetBounds).
    const std::optional<double> power =
        open == kLengthRow ? PowerBound(in)
                           : StudyTimeBound(in, std::min(DIMGNRL::RowBounds(kStudyTimeRow).max,
                                                         kMaxIntervals * in.L));
    if (!power) return false;
    upper = *power - in.plan.power;
    return true;
}

void SimParams(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2, double& h1Mean1,
               double& h1Mean2, double& lossRate1, double& lossRate2, double& accrualTime,
               double& accrualRate, double& intervalLength) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.Rel2 = DIMGNRL::GroupChoiceInFrame(0);
    st.IncidenceMode = DIMGNRL::CheckStateNow(0);
    if (g.NoOfSamples != 2) return;
    const bool incidence = st.IncidenceMode == 1;
    const double entered1 = RowValue(2);
    const double hazard1 = AsHazard(incidence, entered1);
    const double hazard2 = AsHazard(incidence, RowInForm(3, entered1, st.Rel2));
    accrualTime = RowValue(4);
    accrualRate = 0;
    const double T = RowValue(5);
    intervalLength = RowValue(6);
    BuildIntervalGrid(T, intervalLength);
    if (st.NIntervals > 1) intervalLength = st.IntervalEnds[2] - st.IntervalEnds[1];
    st.IntervalEnds[static_cast<size_t>(st.NIntervals) + 1] = kOpenEnd;
    const double loss1 = RowValue(7);
    lossRate1 = AsHazard(incidence, loss1);
    lossRate2 = AsHazard(incidence, RowInForm(8, loss1, st.LossRel));
    SurvivalSizes::SimulatedSizes(9, st.TotalSizeMode == 1, groupSize1, groupSize2);
    const double nullHazard = (hazard1 + hazard2) / 2;
    h0Mean1 = h0Mean2 = 1 / nullHazard;
    h1Mean1 = 1 / hazard1;
    h1Mean2 = 1 / hazard2;
    g.ShiftDistr = kExponential;
}

bool DistrParams() {
    DimGlob& g = DIMGLOB;
    int size1 = 0, size2 = 0;
    double h0m1 = 0, h0m2 = 0, h1m1 = 0, h1m2 = 0, loss1 = 0, loss2 = 0, accrual = 0, rate = 0;
    double length = 0;
    SimParams(size1, size2, h0m1, h0m2, h1m1, h1m2, loss1, loss2, accrual, rate, length);
    if (g.DistrGraphPar1.size() < 3) g.DistrGraphPar1.resize(3);
    if (g.DistrGraphPar2.size() < 3) g.DistrGraphPar2.resize(3);
    g.DistrGraphPar1[1] = g.DistrGraphPar1[2] = 0;
    g.DistrGraphPar2[1] = h1m1;
    g.DistrGraphPar2[2] = h1m2;
    return true;
}

double LifeTableStatistic(const std::vector<double>& time, const std::vector<double>& group,
                          const std::vector<int>& status, const std::vector<double>& t, int m) {
    const auto n = std::min({time.size(), group.size(), status.size()});
    if (n < 2 || m < 1 || t.size() < static_cast<size_t>(m) + 2) return 0;
    const auto intervals = static_cast<size_t>(m) + 1;
    // cache: the deaths and withdrawals of each group per interval, kept for their capacity and
    // filled afresh by every call.
    thread_local std::vector<int> deaths1, deaths2, withdrawn1, withdrawn2;
    for (auto* v : {&deaths1, &deaths2, &withdrawn1, &withdrawn2}) v->assign(intervals, 0);
    // The interval j with t(j) <= x < t(j + 1); 0 below t(1) or from t(m + 1) on. Starts of
    // equal width (the grids of the exponential tests, whatever the last end) are found by
    // division, then set right where rounding put x next to a start; others by binary search.
    const auto last = static_cast<size_t>(m);
    const double width = m >= 2 ? t[2] - t[1] : 0;
    const bool even = width > 0 && std::fabs(t[last] - t[1] - (m - 1) * width) <= 1e-9 * t[last];
    const auto intervalOf = [&](double x) -> size_t {
        if (!(x >= t[1]) || !(x < t[last + 1])) return 0;
        if (!even)
            return static_cast<size_t>(std::upper_bound(t.begin() + 1, t.begin() + m + 2, x) -
                                       t.begin()) -
                   1;
        auto j = static_cast<size_t>(std::min((x - t[1]) / width + 1, static_cast<double>(m)));
        while (j > 1 && x < t[j]) --j;
        while (j < last && x >= t[j + 1]) ++j;
        return j;
    };
    int64_t inGroup1 = 0;
    for (size_t i = 1; i < n; ++i) {
        if (group[i] == 1) ++inGroup1;
        const size_t j = intervalOf(time[i]);
        if (j == 0) continue;
        const double label = std::nearbyint(group[i]);
        if (label != 1 && label != 2) continue;
        const bool one = label == 1;
        if (status[i] != 0)
            ++(one ? withdrawn1 : withdrawn2)[j];
        else
            ++(one ? deaths1 : deaths2)[j];
    }
    double R1 = static_cast<double>(inGroup1), R2 = static_cast<double>(n - 1) - R1;
    double S = 0, V = 0;
    for (size_t j = 1; j < intervals; ++j) {
        const double A1 = std::nearbyint(R1 - withdrawn1[j] / 2.0);
        const double A2 = std::nearbyint(R2 - withdrawn2[j] / 2.0);
        R1 -= deaths1[j] + withdrawn1[j];
        R2 -= deaths2[j] + withdrawn2[j];
        const double A = A1 + A2;
        if (!(A > 1)) continue;
        const double D = deaths1[j] + deaths2[j];
        S += deaths1[j] - D / A * A1;
        V += A2 / A / A / (A - 1) * A1 * D * (A - D);
    }
    return V > 0 ? -S / std::sqrt(V) : 0;
}

double StatisticAtAnalysis(int count, double A, const std::vector<double>& entry,
                           const std::vector<double>& time, const std::vector<double>& group,
                           const std::vector<int>& status, const std::vector<double>& t, int m) {
    // cache: the trial as the analysis sees it, kept for its capacity and filled afresh by every
    // call.
    thread_local std::vector<double> keptTime, keptGroup;
    thread_local std::vector<int> keptStatus;
    TESTLIFETABLEPWEXP::CensorAtAnalysis(count, A, entry, time, group, status, keptTime, keptGroup,
                                         keptStatus);
    return LifeTableStatistic(keptTime, keptGroup, keptStatus, t, m);
}

void SimTest(int& n1, int& n2, double& A, double& /*intervalLength*/, std::vector<double>& entry,
             std::vector<double>& time, std::vector<double>& group, std::vector<int>& status,
             double& statistic) {
    const State& st = state();
    if (n1 <= 0 && n2 <= 0) return;
    statistic =
        StatisticAtAnalysis(n1 + n2, A, entry, time, group, status, st.IntervalEnds, st.NIntervals);
}

void SimTestPValue(double& z, double& p) {
    p = POWEREQ::NormalProb(POWEREQ::CurrentPlan(), z, 0, 1, 0, 0, 0);
}

void Register() {
    SELLIST::RegisterProcedure("TESTLIFETABLE.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLIFETABLE.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTLIFETABLE.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLIFETABLE.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLIFETABLE.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLIFETABLE.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTLIFETABLE.ResidualBound", &ResidualBound);
    SELLIST::RegisterProcedure("TESTLIFETABLE.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTLIFETABLE.DistrParams", &DistrParams);
    SELLIST::RegisterProcedure("TESTLIFETABLE.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTLIFETABLE.SimTestPValue", &SimTestPValue);
}

}  // namespace TESTLIFETABLE
