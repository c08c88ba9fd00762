#pragma once

// A simulated t test decided by critical values. A Monte Carlo run needs of a study's p-value
// only which side of the analysis's level (p < level: H0 rejected) and of its acceptance limit
// (p > limit: H0 accepted) it lies on, and the t distribution function that forms the p-value is
// about half the cost of a study. In every sidedness the p-value TProb falls as one statistic r
// rises: the t statistic (one-sided, rejecting in the right tail), its negative (left tail), its
// magnitude (two-sided, at half the limit) or the smaller of the distances from the equivalence
// limits in standard errors. So each side of a limit is a side of its critical value, formed once
// per run for each analysis's degrees of freedom. A band around the critical value, far wider
// than the errors of the distribution function and of its inverse, is left to the p-value itself;
// each end of the band is checked to lie clearly on its side of the limit by the p-value at it,
// and an end that does not is no decision. A study decided outside the band gets a value standing
// in for its p-value on the same sides of the level and of the limit, so every count of a run is
// the one the p-values give. Degrees of freedom that change from study to study (such as
// Welch-Satterthwaite's) would form the critical values anew at every study: such a test forms
// its p-value.
//
// Values: a module keeps the critical values of its run in its State.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/POWEREQ.h"
#include "platform/FastPath.h"

namespace POWEREQ {

// The analysis a simulated study is tested at: its number in the run (1 for the first), its level
// and its acceptance limit.
struct StudyAnalysis {
    int k = 0;
    double alpha = 0, acceptH0 = 1;
};

// The critical values of one analysis, for a plan's sidedness and a statistic with df degrees of
// freedom. Default-made, it decides no study.
class CriticalT {
  public:
    CriticalT() = default;
    CriticalT(const Plan& plan, double df, double alpha, double acceptH0);

    // Whether made from these values.
    bool MadeFor(const Plan& plan, double df, double alpha, double acceptH0) const;

    // For the study whose p-value is TProb(plan, est, null, se, lo, up, df): a value on the same
    // sides of the level and of the acceptance limit as that p-value, or NaN where only the
    // p-value can tell (the statistic within the band around a critical value, a standard error
    // of 0 or out of range, values more than 1e8 standard errors apart). est, null, lo and up are
    // the p-value's own, est within a few roundings; se2 is the square of its standard error se
    // to a relative 1e-9.
    double Decide(double est, double null, double lo, double up, double se2) const;

  private:
    int tails_ = 0;
    bool rejectLeft_ = false;
    double df_ = 0, alpha_ = 0, acceptH0_ = 0;
    // r > reject_ rejects H0, r < keep_ does not; r < accept_ accepts H0, r > goOn_ does not.
    double reject_ = HUGE_VAL, keep_ = -HUGE_VAL, accept_ = -HUGE_VAL, goOn_ = HUGE_VAL;
};

// The decisions of simulated t tests by critical values; their plain twin (for the tests that
// compare the two) forms every study's p-value.
inline platform::FastPath ByCriticalValues;

// The critical values of the analyses of a run (1 to kAnalyses - 1), each made at the first
// study that asks for it and again only where what it is made from changed, so a run makes them
// once.
class RunCriticalT {
  public:
    static constexpr int kAnalyses = 8;
    // CriticalT::Decide at the study's analysis; NaN for an analysis beyond the run's, and for
    // every study while ByCriticalValues is off.
    double Decide(const Plan& plan, const StudyAnalysis& at, double df, double est, double null,
                  double lo, double up, double se2);

  private:
    std::array<CriticalT, kAnalyses> made_;
};

// ---- A study's decision is a few comparisons: inline, as every study of a run makes it.

namespace detail {

// Whether a > x sqrt(s2) for s2 > 0, without the root (its latency was a tenth of a study).
inline bool AboveCritical(double a, double x, double s2) {
    if (x >= 0) return a > 0 && a * a > x * x * s2;
    return a >= 0 || a * a < x * x * s2;
}

}  // namespace detail

inline bool CriticalT::MadeFor(const Plan& plan, double df, double alpha, double acceptH0) const {
    return tails_ == plan.tails && rejectLeft_ == plan.rejectLeft && df_ == df && alpha_ == alpha &&
           acceptH0_ == acceptH0;
}

inline double CriticalT::Decide(double est, double null, double lo, double up, double se2) const {
    constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    // The statistic r times the standard error.
    double a;
    switch (tails_) {
        case 1:
            a = rejectLeft_ ? null - est : est - null;
            break;
        case 2:
            a = std::fabs(est - null);
            break;
        case 3:
            a = std::min(est - lo, up - est);
            break;
        default:
            return kNone;
    }
    // The values within 1e8 standard errors of each other, so that the roundings of est and se2
    // move r by far less than the band; a standard error within a range where the squares below
    // neither overflow nor lose digits.
    const double size = std::fabs(est) + std::fabs(null) + std::fabs(lo) + std::fabs(up);
    if (!(se2 >= 1e-280 && se2 <= 1e280) || !(size * size <= 1e16 * se2)) return kNone;
    if (detail::AboveCritical(a, reject_, se2)) return 0;
    // r below a value: -r above its negative.
    if (detail::AboveCritical(-a, -keep_, se2)) {
        // Not rejected: at or above the level; accepted above the limit.
        if (detail::AboveCritical(-a, -accept_, se2)) return 1;
        if (detail::AboveCritical(a, goOn_, se2)) return std::max(alpha_, 0.0);
    }
    return kNone;
}

inline double RunCriticalT::Decide(const Plan& plan, const StudyAnalysis& at, double df, double est,
                                   double null, double lo, double up, double se2) {
    if (at.k < 1 || at.k >= kAnalyses || !ByCriticalValues.Taken())
        return std::numeric_limits<double>::quiet_NaN();
    CriticalT& made = made_[static_cast<size_t>(at.k)];
    if (!made.MadeFor(plan, df, at.alpha, at.acceptH0))
        made = CriticalT(plan, df, at.alpha, at.acceptH0);
    return made.Decide(est, null, lo, up, se2);
}

}  // namespace POWEREQ
