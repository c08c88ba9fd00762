// The critical values of the multiple-comparison statistics: Newton's method on the mixture
// probability, bracketed, that shows the progress window and lets Cancel end it, with a memo of
// the values found. Apart from the mixtures themselves, because the window and the abort flag are
// not part of the numerical kernels.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/INTEGRA2.h"
#include "platform/Form.h"
#include "sequential/GroupSeq.h"
#include "ui/frmProgress.h"

namespace INTEGRA2 {

namespace {

// The search interval: the usual levels put the critical values between 2 and 5; beyond 160 a
// probability still short of 1 - alpha is taken as having no root (the mass of s/sigma cut off
// at its upper limit), and below 1 none is looked for.
constexpr double kMinCriticalValue = 1.0;
constexpr double kMaxCriticalValue = 160.0;
// Where a search starts without a value found before for the same statistic.
constexpr double kFirstStart = 2.5;
// A Newton step shorter than this (relative) leaves an error of about c/2 times its square (the
// curvature of a normal-like upper tail): below 1e-17 relative for the values of these
// statistics, under the rounding of the mixture itself (some 1e-16, which moves the root by some
// 1e-15). The root is then the same to that rounding from whichever start a search took: the
// exact intervals take it whole (CriticalRoot), and a root on the stand-in of the law lies as
// near to it as the two laws agree.
constexpr double kStepTolerance = 1e-9;
constexpr int kMaxEvaluations = 100;

// What a critical value was searched for.
struct CriticalValueKey {
    int k = 0;
    float df = 0;
    double alpha = 0;
    int id = 0;
    float ratio = 0;
    bool operator==(const CriticalValueKey&) const = default;
};
// Cache: the roots found (never a failed or cancelled search), per thread, the last ones kept in
// turn: a Table's cells come back to the critical values of its curves, and a search over a
// size starts from the value it found at the trial before.
constexpr int kRootsKept = 64;
struct FoundRoots {
    std::array<CriticalValueKey, kRootsKept> keys;
    std::array<double, kRootsKept> roots{};
    int count = 0, next = 0;
};
thread_local FoundRoots gRoots;

// The root of P(c) = target on [1, 160] by Newton's method from `start`, each step kept inside
// the bracket the evaluations have set (halved where it would leave it, the upper end doubled
// while no evaluation has reached the target). NaN when the interval holds no root or the abort
// flag ends the search; a root just below 1 (P(1) above the target by at most the residual
// limit) is taken.
template <class Evaluate>
double SolveNewton(double start, double target, Evaluate evaluate) {
    double lo = kMinCriticalValue, hi = kMaxCriticalValue;
    bool below = false, above = false;  // an evaluation on each side of the target
    bool underOne = false;              // the root lies below 1, close to it
    double c = std::clamp(start, lo, hi);
    for (int n = 0; n < kMaxEvaluations; ++n) {
        const Mixture m = evaluate(c);
        if (DIMGLOB.AbortFlag || std::isnan(m.p)) return DIMGNRL::kNaN;
        const double f = m.p - target;
        if (f == 0) return c;
        if (f < 0) {
            lo = c, below = true;
            if (c >= kMaxCriticalValue) return DIMGNRL::kNaN;
        } else {
            hi = c, above = true;
            // At 1 a probability within the common residual limit of 1 - alpha is the end of the
            // search interval taken as the root, which the root below it refines (two groups at a
            // level below about 0.85); one further above is no root.
            if (c <= kMinCriticalValue && !underOne) {
                if (f > DIMROOT::ResidualLimit) return DIMGNRL::kNaN;
                underOne = true;
                lo = 0;
            }
        }
        double next = m.slope > 0 ? c - f / m.slope : DIMGNRL::kNaN;
        if (std::isfinite(next) && std::fabs(next - c) <= kStepTolerance * c && next > lo &&
            next < hi)
            return next;
        if (!(next > lo && next < hi)) {
            if (!above)
                next = std::min(2 * c, kMaxCriticalValue);
            else if (!below)
                next = underOne ? c / 2 : std::max(c / 2, kMinCriticalValue);
            else
                next = (lo + hi) / 2;
        }
        if (above && below && hi - lo <= 1e-12 * hi) return next;
        c = next;
    }
    return DIMGNRL::kNaN;
}

// Whether a critical value is defined for these arguments; the size ratio enters only the
// statistics of a comparison with a control (ids 3 and 10), and is 1 for the others.
bool Defined(int k, float df, double alpha, int id, float& sizeRatio) {
    if (!(id == 3 || id == 4 || id == 5 || id == 9 || id == 10 || id == 11) || k < 1 || !(df > 0) ||
        std::isinf(df) || !(alpha > 0 && alpha < 1))
        return false;
    if (id != 3 && id != 10) sizeRatio = 1.0f;
    return true;
}

}  // namespace

float CriticalValue(int k, float df, float alpha, int id, float sizeRatio) {
    return static_cast<float>(CriticalRoot(k, df, alpha, id, sizeRatio));
}

double CriticalRoot(int k, float df, double alpha, int id, float sizeRatio) {
    if (!Defined(k, df, alpha, id, sizeRatio)) return DIMGNRL::kNoSolution;
    const CriticalValueKey key{k, df, alpha, id, sizeRatio};
    FoundRoots& found = gRoots;
    // Where the search starts: on the line in 1/df through the values found last for the same
    // statistic and level at two other df (the trials of a search over a size), at the one value
    // found for it, or at the value found for the statistic at another level.
    double start = kFirstStart;
    int same = 0;
    double df1 = 0, c1 = 0;
    bool other = false;
    for (int i = 0; i < found.count; ++i) {
        const int j = (found.next - 1 - i + kRootsKept) % kRootsKept;
        const CriticalValueKey& f = found.keys[j];
        if (f == key) return found.roots[j];
        if (f.id != id || f.k != k || f.ratio != sizeRatio) continue;
        if (f.alpha != alpha) {
            if (same == 0 && !other) start = found.roots[j], other = true;
            continue;
        }
        if (same == 0) {
            df1 = f.df, c1 = found.roots[j], start = c1, same = 1;
        } else if (same == 1 && f.df != df1) {
            const double slope = (c1 - found.roots[j]) / (1 / df1 - 1 / static_cast<double>(f.df));
            start = c1 + slope * (1 / static_cast<double>(df) - 1 / df1);
            same = 2;
        }
    }

    const bool ownProgress = !platform::Instance<frmProgress>().Loaded();
    if (ownProgress) GroupSeq::ProgressStart();
    const double root = SolveNewton(start, 1.0 - alpha, [&](double c) {
        const Mixture m = MixtureProbability(c, id, k, df, sizeRatio, kScaleRange);
        GroupSeq::ProgressTick();
        return m;
    });
    if (ownProgress) platform::Instance<frmProgress>().Unload();
    if (std::isnan(root)) return DIMGNRL::kNoSolution;

    found.keys[found.next] = key;
    found.roots[found.next] = root;
    found.next = (found.next + 1) % kRootsKept;
    found.count = std::min(found.count + 1, kRootsKept);
    return root;
}

// The stand-in's root found last for a statistic at a level, where the next search starts.
struct StandInStart {
    int k = 0, id = 0;
    double alpha = 0;
    double root = 0;
};
thread_local StandInStart gStandInStart;

double CriticalRootStandIn(int k, float df, double alpha, int id, float sizeRatio, bool coarse) {
    if (!Defined(k, df, alpha, id, sizeRatio)) return DIMGNRL::kNaN;
    StandInStart& last = gStandInStart;
    const bool same = last.k == k && last.id == id && last.alpha == alpha && last.root > 0;
    const double root = SolveNewton(same ? last.root : kFirstStart, 1.0 - alpha, [&](double c) {
        return MixtureStandIn(c, id, k, df, sizeRatio, kScaleRange, true, coarse);
    });
    if (!std::isnan(root)) last = {k, id, alpha, root};
    return root;
}

float CriticalValueStandIn(int k, float df, float alpha, int id, float sizeRatio, bool coarse) {
    const double root = CriticalRootStandIn(k, df, alpha, id, sizeRatio, coarse);
    return std::isnan(root) ? static_cast<float>(DIMGNRL::kNoSolution) : static_cast<float>(root);
}

void ShowProgress() {
    if (!platform::Instance<frmProgress>().Loaded()) GroupSeq::ProgressStart();
}

void Reset() {
    gRoots = {};
    gStandInStart = {};
    ForgetMixtureCaches();
}

}  // namespace INTEGRA2
