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

#include <array>
#include <cmath>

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

}  // namespace POWEREQ
