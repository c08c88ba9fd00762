// The group-sequential engine's boundaries, as plain functions of a Design: the ten families
// and their shapes, the one constant of families 0 to 3 and the power family's two, the spending
// families' boundaries one analysis at a time, the user-defined family's from its nominal levels,
// and the building that puts them together with the probabilities and nominal levels the output
// states (BuildBoundaries), kept with its inputs. Each search runs the integration
// (GroupSeq_Integration.cpp) under H0 or the design's alternative; what the searches of a series
// of sizes start from is kept in GroupSeq_Kept.cpp.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/DIMROOT.h"
#include "engine/NONLINEQ.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Engine.h"
#include "sequential/GroupSeq_Kept.h"

namespace GroupSeq {

bool FamilyOfCode(int code, Family& family) {
    if (code < 0 || code > static_cast<int>(Family::kPowerFamily)) return false;
    family = static_cast<Family>(code);
    return true;
}

bool IsSpending(Family family) {
    return family == Family::kLanDeMetsPocock || family == Family::kLanDeMetsOBrienFleming ||
           family == Family::kGammaSpending || family == Family::kRhoSpending;
}

bool IsShapedByOneConstant(Family family) {
    return family == Family::kPocock || family == Family::kOBrienFleming ||
           family == Family::kWangTsiatis;
}

DesignKind DesignKindOf(int code) {
    return static_cast<DesignKind>(std::clamp(code, 0, static_cast<int>(DesignKind::kLogRank)));
}

double Shape(const Design& d) {
    switch (d.family) {
        case Family::kPocock:
            return 0.5;
        case Family::kOBrienFleming:
            return 0;
        case Family::kWangTsiatis:
        case Family::kPowerFamily:
            return d.familyPar;
        default:
            return 0;
    }
}

void TwoSidedProb(double& p, int tails) {
    if (tails != 2) return;
    p = p <= 0.5 ? std::min(1.0, 2 * p) : std::min(1.0, 2 * p - 1);
}

int Analyses(const Design& d) {
    return std::clamp(d.K, 1, kMaxAnalyses);
}

namespace {

// Whether a series point's constants start from the designs solved before it (SeriesOfSizes).
bool ConstantsStartFromNeighbours() {
    return InSeriesOfSizes() && ConstantsFromNeighbours.Taken() && FastIntegration.Taken();
}

// The designs solved last, of those kept, that are alike d but for their fractions (as alike says
// of each), the newest first: each within 0.05 of the fractions of the next newer one (the first of
// d's), at most three.
template <typename Solved>
struct Neighbours {
    std::array<const Solved*, 3> at{};
    int count = 0;
};
template <typename Solved, int N, typename Alike>
Neighbours<Solved> SolvedNeighbours(const kept::Ring<Solved, N>& solved, const Design& d,
                                    Alike alike) {
    const int K = Analyses(d);
    Neighbours<Solved> n;
    const Design* newer = &d;
    solved.NewestFirst([&](const Solved& s) {
        const Design& c = s.design;
        if (Analyses(c) != K || c.tails != d.tails || Shape(c) != Shape(d) || !alike(s))
            return true;
        double apart = 0;
        for (int k = 1; k <= K; ++k)
            apart = std::max(apart, std::fabs(c.infoFrac[k] - newer->infoFrac[k]));
        if (apart > 0.05) return false;
        n.at[static_cast<size_t>(n.count++)] = &s;
        newer = &c;
        return n.count < 3;
    });
    return n;
}

// The next value on the line or parabola through the neighbours' values (the newest one's alone
// where it has no neighbour before it).
template <typename Solved>
double CarriedOn(const Neighbours<Solved>& n, double Solved::*value) {
    const double v0 = n.at[0]->*value;
    if (n.count == 1) return v0;
    const double v1 = n.at[1]->*value;
    if (n.count == 2) return 2 * v0 - v1;
    return 3 * v0 - 3 * v1 + n.at[2]->*value;
}

// Secant steps on the level from x0 (residual f0) with the slope given, until the next step would
// be below 1e-13 of the constant: the point reached (the last one evaluated) is the root of the
// integrated level to its last digits, whatever the start.
// Nothing where eight steps do not close in or a step leaves (1e-5, 8). slope receives the last
// secant's.
std::optional<double> SecantToRoot(double x0, double f0, double& slope,
                                   const std::function<double(double)>& residual) {
    for (int step = 0; step < 8; ++step) {
        if (!(slope < 0) || !std::isfinite(slope)) return std::nullopt;
        const double x1 = x0 - f0 / slope;
        if (!(x1 > 1e-5 && x1 < 8)) return std::nullopt;
        if (std::fabs(x1 - x0) <= 1e-13 * x1 || f0 == 0) return x0;
        const double f1 = residual(x1);
        if (ProgressCancelled()) return std::nullopt;
        if (f1 != f0) slope = (f1 - f0) / (x1 - x0);
        x0 = x1, f0 = f1;
    }
    return std::nullopt;
}

// The one constant of families 0 to 3 for which the design rejects H0 with probability target,
// searched with the integration under H0 placing the boundaries from each trial; 99999 when none
// is found. last is the integration at the constant found. The level falls as the constant rises,
// so there is one root: Brent's search over (1e-5, 8) brackets it to 1e-9 and secant steps finish
// it to 1e-13 of itself; a series point of a size starts the secant steps from the line or
// parabola through the constants of the designs solved before it (differing in their fractions
// only) and their slope, and reaches the same root without the bracketing (fromNeighbours set:
// the constant is then the series' alone).
double SolveOneConstant(const Design& d, const Boundaries& b, double target, Crossing& last,
                        bool& fromNeighbours) {
    Integration integration;
    Boundaries trial = b;
    double at = DIMGNRL::kNoSolution;  // the constant of the integration in last
    // The last few trials, for the slope at the end of the bracketing.
    std::array<std::pair<double, double>, 4> tried{};
    int trials = 0;
    const std::function<double(double)> residual = [&](double c) {
        trial.c1 = c;
        at = c;
        last = integration.Run(d, trial, 0, 1, false, false);
        tried[static_cast<size_t>(trials++ % 4)] = {c, last.total - target};
        return last.total - target;
    };
    kept::Stores& stores = kept::Kept();
    const auto found = [&](double c, double slope) {
        if (at != c) residual(c);
        if (InSeriesOfSizes())
            stores.oneConstant.Keep(kept::SolvedConstant{d, target, c, slope}, fromNeighbours);
        return c;
    };
    fromNeighbours = false;
    if (ConstantsStartFromNeighbours()) {
        const auto near =
            SolvedNeighbours(stores.oneConstant, d, [&](const kept::SolvedConstant& s) {
                return s.design.family == d.family && s.target == target;
            });
        if (near.count > 0) {
            // Whether or not these steps close in, the search has met the neighbours' trials.
            fromNeighbours = true;
            const double c0 = CarriedOn(near, &kept::SolvedConstant::c);
            double slope = near.at[0]->slope;
            if (c0 > 1e-5 && c0 < 8) {
                const double f0 = residual(c0);
                if (ProgressCancelled()) return DIMGNRL::kNoSolution;
                if (const auto root = SecantToRoot(c0, f0, slope, residual))
                    return found(*root, slope);
                if (ProgressCancelled()) return DIMGNRL::kNoSolution;
            }
        }
    }
    // The level falls as the constant rises: where the least constant searched already keeps
    // less than the level (a one-sided level above some 0.5, which a search of the level tries),
    // no constant keeps it, and the search below would end there without one.
    constexpr double kLeast = 1e-5;
    if (const double most = residual(kLeast); most < -0.001 * target || ProgressCancelled())
        return DIMGNRL::kNoSolution;
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(kLeast, 8, 1e-9, 500, iter, x, fx, residual);
    // The level is met to a thousandth of itself or not at all: an end of the interval where the
    // level lies beyond it is no constant, however small the level (an absolute 0.001 took the
    // end for a root below a level of 0.001).
    if (!(std::fabs(fx) <= 0.001 * target) || DIMGNRL::IsNoSolution(x) || ProgressCancelled())
        return DIMGNRL::kNoSolution;
    // The secant steps from the bracket's end, with the slope of the secant to the nearest other
    // point the bracketing tried.
    double slope = 0, nearest = 0;
    for (int i = 0; i < std::min(trials, 4); ++i) {
        const auto& [c, f] = tried[static_cast<size_t>(i)];
        if (c == x || f == fx || (nearest > 0 && std::fabs(c - x) >= nearest)) continue;
        nearest = std::fabs(c - x);
        slope = (f - fx) / (c - x);
    }
    if (at != x) residual(x);
    if (const auto root = SecantToRoot(x, fx, slope, residual);
        root && std::fabs(*root - x) <= 1e-6 * x)
        return found(*root, slope);
    if (ProgressCancelled()) return DIMGNRL::kNoSolution;
    return found(x, slope);
}

kept::SearchedKey KeyOfSearched(const Design& d, double c1, double c2, bool h1) {
    kept::SearchedKey key{};
    const int K = Analyses(d);
    key[0] = static_cast<std::uint64_t>(K) | static_cast<std::uint64_t>(d.tails) << 8 |
             static_cast<std::uint64_t>(h1) << 16;
    key[1] = std::bit_cast<std::uint64_t>(Shape(d));
    key[2] = std::bit_cast<std::uint64_t>(c1);
    key[3] = std::bit_cast<std::uint64_t>(c2);
    for (int k = 1; k <= K; ++k) key[3 + k] = std::bit_cast<std::uint64_t>(d.infoFrac[k]);
    return key;
}

// The integration of the power family's condition h1 (H1: acceptance at the drift C1 + C2 of the
// maximum information; H0: rejection at drift 0) at the constants of trial. A search evaluates
// its two conditions again at points it has been at (the solver's residuals at its point, the
// check of the point found), and the searches of one design for other powers start at the same
// points: such an integration is met again in the kept ones.
Crossing SearchedIntegration(Integration& integration, const Design& d, const Boundaries& trial,
                             bool h1) {
    const double theta = h1 ? trial.c1 + trial.c2 : 0;
    if (!FastIntegration.Taken()) return integration.Run(d, trial, theta, 1, h1, false);
    kept::Searched& searched = kept::Kept().searched;
    const kept::SearchedKey key = KeyOfSearched(d, trial.c1, trial.c2, h1);
    if (const Crossing* found = searched.Find(key)) return *found;
    const Crossing c = integration.Run(d, trial, theta, 1, h1, false);
    if (!ProgressCancelled()) searched.Keep(key, c);
    return c;
}

// Where the constants of d are searched from the ones solved before: the constants of the last
// design alike but for its fractions (none further than 0.05 from d's), with the line or parabola
// through that one and the one or two alike before it carried on a step, and its Jacobian.
struct ConstantsHint {
    double c1 = 0, c2 = 0;
    std::array<std::array<double, 2>, 2> dJ{};
};
std::optional<ConstantsHint> HintFromSolvedConstants(const Design& d, double target) {
    const auto near =
        SolvedNeighbours(kept::Kept().twoConstants, d, [&](const kept::SolvedConstants& s) {
            return s.design.beta == d.beta && s.target == target;
        });
    if (near.count == 0) return std::nullopt;
    return ConstantsHint{CarriedOn(near, &kept::SolvedConstants::c1),
                         CarriedOn(near, &kept::SolvedConstants::c2), near.at[0]->dJ};
}

// The two constants of the power family for the type II error d.beta: C1 into b.c1, C2 into b.c2
// (99999 when the search was cancelled or does not meet both conditions within 0.001). The level
// condition: the design rejects H0 with target, one-sided; two-sided, with target a side, twice
// target on its two-sided region (it rejects where |Z_k| >= b_k and stops for H0 where
// |Z_k| < a_k; a lower boundary that comes in opens a wedge of no width, so both conditions move
// with the constants without a jump). atH0 and atH1 are the integrations of the two conditions at
// the point found. The search starts at (2.5, 1); where it ends at no such point, it starts again
// from a few points around the constants of designs with two to six analyses.
// Whether the constants were searched from the neighbours' (then they are the series' alone).
bool SolveTwoConstants(const Design& d, Boundaries& b, double target, Crossing& atH0,
                       Crossing& atH1) {
    Integration integration;
    const std::vector<double> upper{0, 5, 5}, lower{0, 1e-5, 1e-5};
    std::vector<double> x(3, 0.0);
    std::vector<double> params{0, d.tails == 2 ? 2 * target : target, d.beta};
    Boundaries trial = b;
    const auto residuals = [&](int i, const std::vector<double>& c, double& f,
                               std::vector<double>& p, int32_t) {
        trial.c1 = c[1];
        trial.c2 = c[2];
        if (i == 1) {
            atH0 = SearchedIntegration(integration, d, trial, false);
            f = atH0.total - p[1];
        }
        if (i == 2) {
            // Under the design's alternative: the drift C1 + C2 at the maximum information.
            atH1 = SearchedIntegration(integration, d, trial, true);
            f = atH1.total - p[2];
        }
    };
    b.c1 = b.c2 = DIMGNRL::kNoSolution;
    // Kept with the constants found for the next design's search: the Jacobian of the
    // conditions as the secant updates of the steps that found them left it (none after the
    // fixed starts' solver: the next search measures it).
    std::array<std::array<double, 2>, 2> dJ{};
    const auto keep = [&](bool fromNeighbours) {
        b.c1 = x[1];
        b.c2 = x[2];
        kept::Kept().twoConstants.Keep(kept::SolvedConstants{d, target, b.c1, b.c2, dJ},
                                       fromNeighbours);
    };
    // Newton steps from x with the Jacobian dJ (forward differences where it is none) kept up to
    // date by secant (Broyden) updates, until both conditions hold to 1e-13: true, with the
    // integrations of that root in atH0 and atH1. False where the steps do not close in within
    // eight, or leave the solver's bounds.
    const auto inside = [&](const std::vector<double>& c) {
        return c[1] > lower[1] && c[1] < upper[1] && c[2] > lower[2] && c[2] < upper[2];
    };
    const auto closeIn = [&]() {
        double f1 = 0, f2 = 0;
        double left1 = 0, left2 = 0;  // the point the last step left
        if (inside(x)) {
            residuals(1, x, f1, params, 2);
            residuals(2, x, f2, params, 2);
            // Met already (atH0 and atH1 those of x): no differences to take.
            if (std::fabs(f1) <= 1e-13 && std::fabs(f2) <= 1e-13) return true;
        }
        if (dJ[0][0] == 0 && dJ[1][1] == 0 && inside(x)) {
            // Forward differences at the start.
            for (int j = 1; j <= 2 && !ProgressCancelled(); ++j) {
                std::vector<double> shifted = x;
                const double h = 1e-6 * x[static_cast<size_t>(j)];
                shifted[static_cast<size_t>(j)] += h;
                double g1 = 0, g2 = 0;
                residuals(1, shifted, g1, params, 2);
                residuals(2, shifted, g2, params, 2);
                dJ[0][static_cast<size_t>(j - 1)] = (g1 - f1) / h;
                dJ[1][static_cast<size_t>(j - 1)] = (g2 - f2) / h;
            }
        }
        for (int step = 0; step < 8 && inside(x) && !ProgressCancelled(); ++step) {
            if (step > 0) {
                const double p1 = f1, p2 = f2;
                residuals(1, x, f1, params, 2);
                residuals(2, x, f2, params, 2);
                if (ProgressCancelled()) break;
                // The secant update along the last step s: J += (df - J s) s' / s's.
                const double s1 = x[1] - left1, s2 = x[2] - left2, ss = s1 * s1 + s2 * s2;
                const double r1 = f1 - p1 - (dJ[0][0] * s1 + dJ[0][1] * s2);
                const double r2 = f2 - p2 - (dJ[1][0] * s1 + dJ[1][1] * s2);
                if (ss > 0) {
                    dJ[0][0] += r1 * s1 / ss, dJ[0][1] += r1 * s2 / ss;
                    dJ[1][0] += r2 * s1 / ss, dJ[1][1] += r2 * s2 / ss;
                }
            }
            if (std::fabs(f1) <= 1e-13 && std::fabs(f2) <= 1e-13) {
                // The integrations of the root into atH0 and atH1 (kept: none is run again).
                residuals(1, x, f1, params, 2);
                residuals(2, x, f2, params, 2);
                return true;
            }
            const double det = dJ[0][0] * dJ[1][1] - dJ[0][1] * dJ[1][0];
            if (!(std::fabs(det) > 0) || !std::isfinite(det)) break;
            left1 = x[1], left2 = x[2];
            x[1] -= (f1 * dJ[1][1] - f2 * dJ[0][1]) / det;
            x[2] -= (dJ[0][0] * f2 - dJ[1][0] * f1) / det;
        }
        return false;
    };
    // From the neighbours' constants, with their Jacobian: the fixed starts' point closed in on
    // the same way, so no shown digit can tell the two apart. Where the steps do not close in,
    // the fixed starts decide.
    if (const auto hint =
            ConstantsStartFromNeighbours() ? HintFromSolvedConstants(d, target) : std::nullopt) {
        x[1] = hint->c1, x[2] = hint->c2;
        dJ = hint->dJ;
        if (closeIn()) {
            keep(true);
            return true;
        }
        if (ProgressCancelled()) return false;
        dJ = {};
    }
    constexpr double kStarts[][2] = {{2.5, 1.0}, {2.0, 1.0}, {2.0, 0.5}, {2.0, 1.5},
                                     {2.3, 0.7}, {2.3, 1.3}, {1.8, 0.8}};
    for (const auto& [c1, c2] : kStarts) {
        const std::vector<double> start{0, c1, c2};
        int iterations = 0;
        NONLINEQ::SolveLM(2, 500, 1e-5, start, upper, lower, x, iterations, params, 2, residuals);
        if (ProgressCancelled()) return false;
        if (DIMGNRL::IsNoSolution(x[1]) || DIMGNRL::IsNoSolution(x[2])) continue;
        // The solver's point is accepted only when it meets both conditions.
        double f1 = 0, f2 = 0;
        residuals(1, x, f1, params, 2);
        residuals(2, x, f2, params, 2);
        if (ProgressCancelled()) return false;
        if (std::fabs(f1) > 0.001 || std::fabs(f2) > 0.001) continue;
        // The solver stops within 1e-5 of its own measure; at a high power the conditions may
        // then be apart by 1e-4, and the drift of every size moves with them. Closed in on as
        // the neighbours' constants are (where the steps close in near the solver's point), a
        // Calculation and a Table of sizes have the same root.
        const std::vector<double> found = x;
        if (closeIn() && std::fabs(x[1] - found[1]) <= 1e-3 && std::fabs(x[2] - found[2]) <= 1e-3) {
            dJ = {};
            keep(false);
            return false;
        }
        if (ProgressCancelled()) return false;
        x = found;
        dJ = {};
        residuals(1, x, f1, params, 2);
        residuals(2, x, f2, params, 2);
        keep(false);
        return false;
    }
    return false;
}

// The boundary of analysis k (the analyses before it placed in b) at which the design rejects H0
// there with probability increment under H0: the search runs on that analysis's own crossing,
// relative to the increment, so that an increment of any size is spent exactly. None
// (kNoBoundary) for an increment of 0; 99999 where no boundary above 0 spends it, or after a
// Cancel. b.rejectH0 receives the H0 crossings of the analyses up to k.
double SolveSpendingBoundary(const Design& d, Boundaries& b, int k, double increment) {
    if (!(increment > 0)) {
        b.rejectH0[k - 1] = 0;
        return kNoBoundary;
    }
    // The design as far as analysis k, its last boundary the trial.
    Design first = d;
    first.K = k;
    Boundaries trial = b;
    // Z_k alone exceeds b with probability 1 - Phi(b): at b = Phi^-1(1 - increment) the analysis
    // spends no more than the increment.
    const double hi = std::max(-PROBDIST::NormalQuantileFast(increment), 8.0);
    Integration integration;
    bool integrated = false;
    const auto residual = [&](double bound) {
        double crossing = 0;
        if (integrated) {
            crossing = integration.LastCrossing(k, b.lower[k], bound, d.tails == 2);
        } else {
            // The analyses before k are the same for every trial: integrated once.
            trial.c1 = bound;
            const Crossing c = integration.Run(first, trial, 0, 1, false, false);
            if (ProgressCancelled()) return 0.0;
            integrated = true;
            for (int i = 0; i < k - 1; ++i) b.rejectH0[i] = c.reject[i];
            crossing = c.reject[k - 1];
        }
        b.rejectH0[k - 1] = crossing;
        return crossing / increment - 1;
    };
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(1e-5, hi, 1e-9, 500, iter, x, fx, residual);
    if (!ProgressCancelled()) fx = residual(x);  // the crossings of the boundary found
    if (ProgressCancelled() || !(std::fabs(fx) <= 0.001)) return DIMGNRL::kNoSolution;
    return x;
}

// Degrees of freedom that shape the t design's O'Brien-Fleming-type spending.
double SpendingDf(const Design& d) {
    if (d.kind != DesignKind::kTTest || d.family != Family::kLanDeMetsOBrienFleming) return 0;
    return d.stageN[1];
}

// The |z| at which a two-sided p-value is p, for the user-defined family.
double TwoSidedBoundary(double p) {
    return -PROBDIST::NormalQuantileFast(p / 2);
}

// Whether a building kept was built for the design d at the level: the same inputs. Outside a
// series of sizes the same fractions to the bit, so that a Calculation takes only the building it
// would make itself; a series takes one whose fractions lie within SameFractions of d's.
bool BuiltFor(const kept::Building& cache, const Design& d, double level) {
    const Design& c = cache.design;
    const int K = Analyses(d);
    if (Analyses(c) != K || c.samples != d.samples || c.kind != d.kind) return false;
    if (cache.level != level || c.tails != d.tails) return false;
    if (InSeriesOfSizes() ? !SameFractions(c.infoFrac, d.infoFrac, K - 1)
                          : !std::equal(&c.infoFrac[1], &c.infoFrac[K], &d.infoFrac[1]))
        return false;
    if (d.family == Family::kPowerFamily && c.beta != d.beta) return false;
    if (c.family != d.family || c.familyPar != d.familyPar || Shape(c) != Shape(d)) return false;
    if (SpendingDf(c) != SpendingDf(d)) return false;
    if (d.family == Family::kUserDefined)
        for (int k = 1; k <= K; ++k)
            if (c.userReject[k] != d.userReject[k] || c.userAccept[k] != d.userAccept[k])
                return false;
    return true;
}

// The boundaries of the user-defined family from its nominal levels; false for a level outside
// [0, 1].
bool PlaceUserLevels(const Design& d, Boundaries& b) {
    for (int k = 1; k <= Analyses(d); ++k) {
        const double p = d.userReject[k], q = d.userAccept[k];
        if (!(p >= 0 && p <= 1) || !(q >= 0 && q <= 1)) return false;
        if (d.tails == 1 || d.tails == 3) {
            b.upper[k] = -PROBDIST::NormalQuantileFast(p);
            b.lower[k] = -PROBDIST::NormalQuantileFast(q);
        } else {
            // Reject where |Z| > b, stop for H0 where |Z| <= a (a level of 1: never).
            b.upper[k] = TwoSidedBoundary(p);
            b.lower[k] = q < 1 ? TwoSidedBoundary(q) : kNoLowerBound;
        }
    }
    return true;
}

}  // namespace

bool SameFractions(const StageArray& a, const StageArray& b, int K) {
    for (int k = 1; k <= std::clamp(K, 0, kMaxAnalyses); ++k)
        if (!(std::fabs(a[k] - b[k]) <= 1e-14 * std::fabs(b[k]))) return false;
    return true;
}

double SpendingFunction(const Design& d, double t, double alpha) {
    switch (d.family) {
        case Family::kLanDeMetsPocock:
            return std::min(alpha * std::log(1 + (std::exp(1.0) - 1) * t), alpha);
        // Upper tails taken as lower ones (2 Phi(-x), not 2 - 2 Phi(x)), so that the small
        // amounts spent early keep their digits.
        case Family::kLanDeMetsOBrienFleming: {
            if (t <= 0) return 0;
            if (d.kind == DesignKind::kTTest) {
                const double df = d.stageN[1] - (d.samples == 2 ? 2 : 1);
                if (df < 1) return 0;
                const double q = -PROBDIST::TQuantile(alpha / 2, df);
                return std::min(2 * PROBDIST::TCdf(-q / std::sqrt(t), df), alpha);
            }
            const double q = -PROBDIST::NormalQuantileFast(alpha / 2);
            return std::min(2 * PROBDIST::NormalCdf(-q / std::sqrt(t)), alpha);
        }
        case Family::kGammaSpending: {
            if (d.familyPar == 0) return alpha * t;
            // 1 - e^-x with the exponent capped as SafeExp caps it.
            const auto rise = [](double x) { return -std::expm1(std::min(-x, 75.0)); };
            return alpha * rise(d.familyPar * t) / rise(d.familyPar);
        }
        case Family::kRhoSpending:
            return std::min(alpha * std::pow(t, d.familyPar), alpha);
        default:
            return 0;
    }
}

Boundaries BuildBoundaries(const Design& d, double level) {
    kept::Stores& stores = kept::Kept();
    const int K = Analyses(d);
    // The latest first: a search builds the same design at every trial.
    if (const kept::Building* built = stores.buildings.Find(
            [&](const kept::Building& cache) { return BuiltFor(cache, d, level); }))
        return built->bounds;
    // A series' starts take the constants of the designs it solved just before: anything else
    // forgets them, so that a series never starts from what was solved outside it.
    if (!InSeriesOfSizes()) {
        stores.oneConstant.Forget();
        stores.twoConstants.Forget();
    }
    bool fromNeighbours = false;
    const auto keep = [&](const Boundaries& b) {
        stores.buildings.Keep(kept::Building{d, level, b}, fromNeighbours);
    };

    ProgressStart();
    Boundaries b;
    b.level = level;
    for (int k = 1; k <= K; ++k) b.lower[k] = kNoLowerBound;
    // The probabilities the searches leave: under H0 on one side (the user-defined and the
    // power family's two-sided designs on both), and the power family's under its effect.
    StageArray reject{}, accept{}, acceptH0{};
    const double alpha = 1 - level;
    if (IsShapedByOneConstant(d.family) || d.family == Family::kHaybittlePeto) {
        Crossing last;
        b.c1 = SolveOneConstant(d, b, alpha, last, fromNeighbours);
        reject = last.reject;
        // Boundaries of the constant found, not of the search's last trial.
        // Placing reads nothing of the work areas: left as they come, not zeroed (some 50 kB).
        Crossing placed;
        Integration integration;
        integration.Place(d, b, K, 1, false, placed);
        b.upper = placed.upper;
        if (IsShapedByOneConstant(d.family) && DIMGNRL::IsNoSolution(b.c1))
            for (int k = 1; k <= K; ++k) b.upper[k] = DIMGNRL::kNoSolution;
    } else if (d.family == Family::kPowerFamily) {
        Crossing atH0, atH1;
        fromNeighbours = SolveTwoConstants(d, b, alpha, atH0, atH1);
        reject = atH0.reject;
        acceptH0 = atH0.acceptH0;
        accept = atH1.accept;
        b.upper = atH1.upper;
        b.lower = atH1.lower;
    } else if (d.family == Family::kUserDefined) {
        if (!PlaceUserLevels(d, b)) {
            b.refused = true;
            return b;
        }
        const Crossing c = CrossingProbabilities(d, b, 0, 1, false);
        b.level = c.total;
        reject = c.reject;
        accept = c.accept;
    } else if (IsSpending(d.family)) {
        double spent = 0;
        for (int k = 1; k <= K && !ProgressCancelled(); ++k) {
            // Each analysis spends exactly what the function adds at its fraction, however
            // small: the first through its normal quantile, the later ones by a search.
            const double total = SpendingFunction(d, d.infoFrac[k], alpha);
            const double increment = std::max(0.0, total - spent);
            spent = std::max(spent, total);
            if (k == 1) {
                b.upper[1] = increment > 0 ? -PROBDIST::NormalQuantileFast(increment) : kNoBoundary;
                b.rejectH0[0] = increment;
                continue;
            }
            b.upper[k] = SolveSpendingBoundary(d, b, k, increment);
        }
        reject = b.rejectH0;
        for (int k = 1; k <= K; ++k) reject[K] += reject[k - 1];
        // The integration places the last boundary from the constant: the solved one.
        b.c1 = b.upper[K];
    }
    if (ProgressCancelled()) {
        b.cancelled = true;
        return b;
    }

    // H0 probabilities of one side doubled for a two-sided design; the two-sided user-defined
    // and power-family designs are integrated on both sides.
    const bool oneSided =
        !(d.tails == 2 && (d.family == Family::kUserDefined || d.family == Family::kPowerFamily));
    for (int i = 0; i <= K; ++i) {
        if (oneSided) TwoSidedProb(reject[i], d.tails);
        b.rejectH0[i] = reject[i];
        if (d.family == Family::kPowerFamily) {
            b.acceptH0[i] = acceptH0[i];
            b.acceptH1[i] = accept[i];
        } else {
            if (oneSided) TwoSidedProb(accept[i], d.tails);
            b.acceptH0[i] = accept[i];
        }
    }
    if (d.family == Family::kUserDefined) {
        b.nominalReject = d.userReject;
        b.nominalAccept = d.userAccept;
        keep(b);
        return b;
    }
    for (int k = 1; k <= K; ++k) {
        // The nominal levels as they are: a floor would state a level the boundary does not
        // have (0.00001 for a first boundary of 7.26, whose level is 1.9e-13).
        double r = PROBDIST::NormalCdf(-b.upper[k]);
        double u = PROBDIST::NormalCdf(-b.lower[k]);
        TwoSidedProb(r, d.tails);
        TwoSidedProb(u, d.tails);
        b.nominalReject[k] = r;
        b.nominalAccept[k] = u;
    }
    keep(b);
    return b;
}

}  // namespace GroupSeq
