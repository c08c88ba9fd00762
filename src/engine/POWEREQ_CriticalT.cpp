#include "engine/POWEREQ_CriticalT.h"

#include <algorithm>
#include <cmath>

#include "engine/POWEREQ.h"
#include "numerics/PROBDIST.h"

namespace POWEREQ {

namespace {

constexpr double kBand = 1e-6;  // half the band's width, relative to 1 + |critical value|

// The p-value of the plan at statistic r (as the study's p-value is formed, at a standard error
// of 1).
double PAtStatistic(const Plan& plan, double r, double df) {
    switch (plan.tails) {
        case 1:
            return TProb(plan, plan.rejectLeft ? -r : r, 0, 1, 0, 0, df);
        case 3:
            return TProb(plan, 0, 0, 1, -r, r, df);
        default:
            return TProb(plan, r, 0, 1, 0, 0, df);
    }
}

// Where the p-value crosses `limit`: below r = low it is certainly above the limit, above
// r = high certainly below it; an infinite end decides nothing.
struct Crossing {
    double low = -HUGE_VAL, high = HUGE_VAL;
};

Crossing CrossingOf(const Plan& plan, double limit, double df) {
    Crossing x;
    const double q = plan.tails == 2 ? limit / 2 : limit;
    if (!(q > 0 && q < 1)) return x;
    const double c = -PROBDIST::TQuantile(q, df);
    if (!std::isfinite(c) || std::fabs(c) >= 1e4) return x;
    const double w = kBand * (1 + std::fabs(c));
    // Each end clearly on its side: by more than the errors of the p-value's digits.
    const double margin = 1e-8 * limit + 1e-14;
    if (PAtStatistic(plan, c - w, df) > limit + margin) x.low = c - w;
    if (PAtStatistic(plan, c + w, df) < limit - margin) x.high = c + w;
    return x;
}

}  // namespace

CriticalT::CriticalT(const Plan& plan, double df, double alpha, double acceptH0)
    : tails_(plan.tails),
      rejectLeft_(plan.rejectLeft),
      df_(df),
      alpha_(alpha),
      acceptH0_(acceptH0) {
    if (tails_ < 1 || tails_ > 3 || !(df > 0) || !std::isfinite(df)) return;
    // A level of 0 or less is never reached: the p-value is at least 0.
    if (alpha <= 0) {
        keep_ = HUGE_VAL;
    } else {
        const Crossing level = CrossingOf(plan, alpha, df);
        reject_ = level.high;
        keep_ = level.low;
    }
    if (acceptH0 >= 1 && tails_ != 2) {
        // A limit of 1 or more is never passed: a one-sided or equivalence p-value is 1 - F or F
        // of a distribution function F within [0, 1]. (A two-sided one, twice a tail, is 1 at 0
        // and is left to the band there.)
        goOn_ = -HUGE_VAL;
    } else {
        const Crossing limit = CrossingOf(plan, std::min(acceptH0, 1.0), df);
        accept_ = limit.low;
        goOn_ = limit.high;
    }
}

}  // namespace POWEREQ
