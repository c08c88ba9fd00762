#pragma once

#include <optional>

#include "engine/POWEREQ.h"

// An upper bound of the power of the two-sample life-table (Mantel-Haenszel) test that holds
// for every grid of intervals covering the study [0, T], whatever their number and lengths: a
// Table of the interval length whose every point the bound keeps short of the required power
// has no value anywhere, and needs no search to say so.
//
// Method. Interval i of a grid has the cumulative hazards x1, x2 of the two groups over it, the
// death probabilities q = 1 - exp(-x) held within [0.00001, 0.99999], a = q1 (1 - q1),
// b = q2 (1 - q2), and the numbers at risk N1 <= n1, N2 <= n2 (accrual and losses only remove
// patients). With c = N1 N2 / (N - 1) the walk sums E_i = (q2 - q1) N1 N2 / N,
// V1_i = c (a N2 + b N1) / N and V0_i = c p (1 - p) >= c (a N1 + b N2) / N (the pooled variance
// is the groups' plus the spread of their means), so V1 + (that part of V0) = W = sum c (a + b).
// - Cauchy-Schwarz: E^2 / W <= sum E_i^2 / W_i <= n1 n2 / (n1 + n2) sum (q2 - q1)^2 / (a + b).
// - Per interval: (q2 - q1)^2 / (a + b) <= G (x2 - x1)^2 / (x1 + x2), with the clamp only making
//   the left side smaller; from 1 - e^-x >= x / (1 + x), e^-x <= 1 / (1 + x) and the convexity of
//   e^-x, G <= (x1 + x2) / (2 min(x1, x2)) and G <= (1 + e^d (1 + d)) / 2 with d = |x2 - x1|.
// - Cauchy-Schwarz again: sum (x2 - x1)^2 / (x1 + x2) <= J = integral of (l2 - l1)^2 / (l1 + l2)
//   over [0, T] (l the hazards), for every partition.
// - The split of W between V1 and V0's part: |V1 - V0's part| / W is at most
//   max |N2 - N1| / N times max |a - b| / (a + b); the first from the ratio N1 / N2, which the
//   deaths and losses move by at most the cumulative hazards by which the groups differ, the
//   second tanh(max(d, ln(x2 / x1)) / 2).
// The power, Phi((|E| - z sqrt(V0)) / sqrt(V1)) + Phi((-|E| - z sqrt(V0)) / sqrt(V1)) (one-sided:
// the first term alone), rises with |E| / sqrt(W) and, while that is below z sqrt(v), falls as the
// share v = V0's part / W grows: the bound is its value at the largest E and the least share.
//
// Over every study time (PowerBoundOverStudyTimes). As the study time T grows, the intervals of
// the grid before the last stay the same: their probabilities are known, and so are the numbers
// at risk at their starts but for the followable shares of the accrual, which are at most 1 and
// the same in both groups. So E_i^2 / W_i <= (q2 - q1)^2 / (a + b) N1 N2 / N is summed exactly
// over the whole intervals with N1, N2 at most n1, n2 times the groups' survival of deaths and
// losses, and the ratio N1 / N2 of every interval is exact. Only the last interval, cut at T,
// needs the laws: over its cut the per-interval bound above, and where the cut is long, also
// (q2 - q1)^2 / (a + b) <= (1 - e^-d)^2 / (e^x - 1) with x the smaller cumulative hazard and d the
// difference of the two (q2 - q1 = e^-x (1 - e^-d), and a + b is at least q e^-x of that group;
// the clamp makes the left side smaller). An interval at whose start neither group has more than
// one patient at risk adds nothing to the walk, and neither does any after it.
namespace LifeTableBound {

// What the survival laws of the two groups give over [0, T] (hazards l1, l2 of the deaths).
struct Laws {
    double spread = 0;  // J: at least the integral of (l2 - l1)^2 / (l1 + l2)
    double ahead2 = 0;  // at least the integral of (l2 - l1)+: group 2's excess cumulative hazard
    double ahead1 = 0;  // at least the integral of (l1 - l2)+
    // At least x_max / x_min of the two groups' cumulative hazards over any interval (infinite
    // where no such bound is known).
    double ratio = 0;
    // At most the smaller of the two groups' cumulative hazards over the whole span.
    double smaller = 0;
};

// Proportional hazards (exponential, Weibull of one shape), from the two cumulative hazards at T.
Laws Proportional(double H1, double H2);

// Lognormal laws of one shape (ln X normal with standard deviation 1 / shape) and scales s1, s2:
// nothing where the tails leave too few digits for a bound.
std::optional<Laws> Lognormal(double s1, double s2, double shape, double T);
// The same over the span from t > 0 to u.
std::optional<Laws> Lognormal(double s1, double s2, double shape, double t, double u);

// Gamma laws of one shape k >= 1 and scales s1, s2, from the two cumulative hazards at T: the
// hazard ratio of group 2 to group 1 stays between r = s1 / s2 and r^k (the gamma hazard rises
// to 1, and its ratio to x^(k - 1) falls, for k >= 1). Nothing for a shape below 1.
std::optional<Laws> Gamma(double H1, double H2, double s1, double s2, double shape);

// An upper bound of the power at every grid covering [0, T], for group sizes n1, n2 and the loss
// hazards l1, l2: nothing where the bound says nothing (a group-sequential or equivalence plan,
// inputs without a design, or an effect too large for the bound to stay below the level's
// critical value).
std::optional<double> PowerBound(const POWEREQ::Plan& plan, double n1, double n2, double l1,
                                 double l2, double T, const Laws& laws);

// The grid of a life-table test whose study time T is open: interval k = 1, 2, ... runs from
// (k - 1) L to k L while T lies beyond it, and from (k - 1) L to T while T lies within it (the
// count TESTLIFETABLE::IntervalCount(T, L)); the 500th, the last the count allows, reaches to
// every T beyond. What the test's laws give of it.
class GrowingGrid {
  public:
    virtual ~GrowingGrid() = default;
    // Interval k whole: its probabilities of death (q) and loss (w) in both groups, as the walk
    // forms them.
    virtual void Whole(int k, double& q1, double& q2, double& w1, double& w2) = 0;
    // What the two laws of death give over the span from t to u > t: nothing where they give no
    // bound.
    virtual std::optional<Laws> Over(double t, double u) = 0;
};

// An upper bound of the power at every study time up to `most` (at most 500 L where the grid
// widens its intervals beyond 500) and every accrual time, for group sizes n1, n2 and intervals of
// length L: nothing where the bound says nothing (as PowerBound).
std::optional<double> PowerBoundOverStudyTimes(const POWEREQ::Plan& plan, double n1, double n2,
                                               double L, double most, GrowingGrid& grid);

// The same in its two steps. The walk over the grid, which no plan enters (a Table whose curves
// are levels or powers walks the same grid for each): the largest E^2 / W and the largest share
// of W by which V1 and V0's part differ, at any study time; nothing where the laws give no bound.
struct StudyTimeWalk {
    double effect = 0, spread = 0;
};
std::optional<StudyTimeWalk> WalkOverStudyTimes(double n1, double n2, double L, double most,
                                                GrowingGrid& grid);
// The bound of the plan's power from the walk: nothing for a plan the bound does not cover or
// where the walk's effect reaches the critical value.
std::optional<double> PowerBoundOverStudyTimes(const POWEREQ::Plan& plan,
                                               const StudyTimeWalk& walk);

}  // namespace LifeTableBound
