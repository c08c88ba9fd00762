#include "tests/correlation/TESTKENDALL.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "tests/correlation/TESTCORREL.h"

namespace TESTKENDALL {

namespace {

using DIMGNRL::RowValue;

// clang-format off
constexpr int kTau = 331, kConcordance = 315, kCorrelation = 186, kSize = 14;
constexpr int kAlternativeGroup = 52;  // "Rank Correlation" / "Pr (Concordance)"
// clang-format on

// The merge sort's buffers: the positions in their current order and the merge's output.
struct MergeWork {
    std::vector<int32_t> order, merge;
};

// Pairs i < j of keys[order[lo..hi)] with keys strictly increasing, by merge sort of order on
// the keys.
int64_t IncreasingPairs(const std::vector<double>& keys, MergeWork& w, std::size_t lo,
                        std::size_t hi) {
    if (hi - lo < 2) return 0;
    const std::size_t mid = lo + (hi - lo) / 2;
    int64_t count = IncreasingPairs(keys, w, lo, mid) + IncreasingPairs(keys, w, mid, hi);
    std::vector<int32_t>& order = w.order;
    std::vector<int32_t>& merge = w.merge;
    std::size_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi) {
        // A left key strictly below the right one is taken first; every left key taken before a
        // right key lies strictly below it.
        if (keys[order[i]] < keys[order[j]]) {
            merge[k++] = order[i++];
        } else {
            count += static_cast<int64_t>(i - lo);
            merge[k++] = order[j++];
        }
    }
    while (i < mid) merge[k++] = order[i++];
    while (j < hi) {
        count += static_cast<int64_t>(mid - lo);
        merge[k++] = order[j++];
    }
    std::copy(merge.begin() + static_cast<std::ptrdiff_t>(lo),
              merge.begin() + static_cast<std::ptrdiff_t>(hi),
              order.begin() + static_cast<std::ptrdiff_t>(lo));
    return count;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up, rows, search interval and power

void Setup() {
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::PresetOneSample();
    if (DIMGNRL::InMonteCarloWindow()) return;
    DIMGNRL::ShowOptionGroups({kAlternativeGroup});
    DIMGNRL::ShowOption(0, 2, false);  // the group has two choices
}

void SetParList() {
    State& st = state();
    const bool monteCarlo = DIMGNRL::InMonteCarloWindow();
    st.EffectForm = monteCarlo ? 0 : std::min(DIMGNRL::ShownGroupChoice(0), 1);
    DIMGNRL::ListRows({0, 1,
                       monteCarlo           ? kCorrelation
                       : st.EffectForm == 1 ? kConcordance
                                            : kTau,
                       kSize});
}

void SetBounds(double& lo, double& hi) {
    if (DIMGLOB.CalcParPos != 2) return;
    // No effect: tau 0, or a probability of concordance of one half.
    CHECKSEARCH::ClipSearchHigh(lo, hi, state().EffectForm == 1 ? 0.5 : 0);
}

Inputs ReadInputs() {
    return {state().EffectForm == 1, RowValue(2), RowValue(3), POWEREQ::CurrentPlan()};
}

POWEREQ::NormalStatistic Design(const Inputs& in) {
    const double n = in.n;
    double d, v;
    if (in.concordance) {
        // The shift of the expected number of concordant pairs from its null value.
        d = (n - 1) * (n / 2) * (in.effect - 0.5);
        v = (n - 1) * n * (2 * n + 5) / 72;
    } else {
        d = in.effect;
        v = 2 * (2 * n + 5) / (9 * n * (n - 1));
    }
    const double sd = std::sqrt(v);
    return {.d = d, .b = sd, .s = sd};
}

double PowerResidual(const Inputs& in) {
    return POWEREQ::PowerResidualNormal(in.plan, Design(in));
}

double Evaluate() {
    const Inputs in = ReadInputs();
    state().NullSD = Design(in).b;
    return PowerResidual(in);
}

// ---------------------------------------------------------------------------------------------
// Simulation

void SimParams(double& h1Corr) {
    h1Corr = RowValue(2);
}

double ConcordantPairs(const std::vector<double>& x, const std::vector<double>& y, int count) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    if (n < 2 || x.size() <= n || y.size() <= n) return 0;
    // cache: the merge sort's buffers, per thread, grown to the largest replicate.
    thread_local MergeWork w;
    std::vector<int32_t>& order = w.order;
    order.resize(n);
    w.merge.resize(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<int32_t>(i + 1);
    // In x order, ties of x with y descending: a pair with equal x then never has y increasing,
    // so the concordant pairs are the pairs with y strictly increasing in this order.
    std::sort(order.begin(), order.end(),
              [&](int32_t a, int32_t b) { return x[a] < x[b] || (x[a] == x[b] && y[a] > y[b]); });
    return static_cast<double>(IncreasingPairs(y, w, 0, n));
}

void SimDraw(int& nInc, double& corr, std::vector<double>& x, std::vector<double>& y,
             double& stat) {
    if (nInc <= 0) return;
    stat = ConcordantPairs(x, y, TESTCORREL::AppendPairs(nInc, corr, x, y));
}

void SimTest(double& n, double& c, double& p) {
    State& st = state();
    p = 1;
    if (n < 2) return;  // no pair of pairs
    const double tau = 4 * c / (n * (n - 1)) - 1;
    st.NullSD = std::sqrt(2 * (2 * n + 5) / (9 * n * (n - 1)));
    p = POWEREQ::NormalProb(POWEREQ::CurrentPlan(), tau, 0, st.NullSD, 0, 0, 0);
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTKENDALL.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTKENDALL.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTKENDALL.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTKENDALL.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTKENDALL.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTKENDALL.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTKENDALL.SimTest", &SimTest);
}

}  // namespace TESTKENDALL
