// The critical values of the multiple-comparison statistics: a root search on the double integral
// that shows the progress window and lets Cancel end it, with a cache of the last value found.
// Apart from the integral itself, because the window and the abort flag are not part of the
// numerical kernels.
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

// The widest search interval: beyond it a probability still short of 1 - alpha is taken as having
// no root (the mass of s/sigma cut off at its upper limit).
constexpr double kMaxCriticalValue = 160.0;

// What a critical value was searched for.
struct CriticalValueKey {
    int k = 0;
    float df = 0, alpha = 0;
    int id = 0;
    float ratio = 0;
    bool operator==(const CriticalValueKey&) const = default;
};
// Cache: the last root found (never a failed or cancelled search), per thread.
struct LastRoot {
    bool valid = false;
    CriticalValueKey key;
    float root = 0;
};
thread_local LastRoot gLastRoot;

}  // namespace

float CriticalValue(int k, float df, float alpha, int id, float sizeRatio) {
    if (!(id == 3 || id == 4 || id == 5 || id == 9 || id == 10 || id == 11) || k < 1 || !(df > 0) ||
        std::isinf(df) || !(alpha > 0 && alpha < 1))
        return static_cast<float>(DIMGNRL::kNoSolution);
    const CriticalValueKey key{k, df, alpha, id, sizeRatio};
    LastRoot& cache = gLastRoot;
    if (cache.valid && key == cache.key) return cache.root;
    const Settings settings{sizeRatio};

    const bool ownProgress = !platform::Instance<frmProgress>().Loaded();
    if (ownProgress) GroupSeq::ProgressStart();

    const bool noOuter = id == 9 || id == 11;  // kernels free of x
    const double xa = noOuter ? 0.0 : -10.0;
    const double xb = noOuter ? 1.0 : 10.0;
    const int nOuter = noOuter ? 1 : 50;
    const double target = 1.0 - static_cast<double>(alpha);
    double params[4] = {0.0, static_cast<double>(k), static_cast<double>(df),
                        static_cast<double>(alpha)};
    // The integral with `refine` times the panels of the designed rule in each direction.
    auto objectiveAt = [&](double c, int refine) {
        params[0] = c;
        double p = 0;
        Integrate(xa, xb, 30 * refine, nOuter * refine, p, params, id, settings);
        GroupSeq::ProgressTick();
        return p - target;
    };
    auto objective = [&](double c) { return objectiveAt(c, 1); };
    // The search starts on [1, 5], where the usual levels put the critical values; where the
    // probability at 5 still falls short of 1 - alpha (many means, few error degrees of freedom,
    // a small alpha) the upper end is doubled until it brackets the root.
    double hi = 5.0;
    while (hi < kMaxCriticalValue && !DIMGLOB.AbortFlag && objective(hi) < 0) hi *= 2;
    int iter = 0;
    double x = 0, fx = DIMGNRL::kNoSolution;
    DIMROOT::ZeroInFn(1.0, hi, DIMROOT::SearchTolerance, DIMROOT::SearchMaxIter, iter, x, fx,
                      objective);
    double root = DIMGLOB.AbortFlag ? DIMGNRL::kNoSolution : DIMROOT::AcceptCriticalValue(x, fx);
    if (root != DIMGNRL::kNoSolution) {
        // The designed rule's own error moves its root by up to a few 1e-5 (relative) where the
        // value is large: one Newton step on the rule with twice the panels each way (its error
        // a sixteenth), with the slope of the designed rule, takes the root to about 1e-6.
        const double fine = objectiveAt(root, 2);
        const double h = 1e-3 * root;
        const double slope = (objective(root + h) - objective(root - h)) / (2 * h);
        if (DIMGLOB.AbortFlag)
            root = DIMGNRL::kNoSolution;
        else if (slope > 0 && std::isfinite(fine))
            root -= fine / slope;
    }

    if (ownProgress) platform::Instance<frmProgress>().Unload();
    if (root != DIMGNRL::kNoSolution) cache = {true, key, static_cast<float>(root)};
    return static_cast<float>(root);
}

void Reset() {
    gLastRoot = {};
}

}  // namespace INTEGRA2
