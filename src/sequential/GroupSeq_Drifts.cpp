// The group-sequential engine's drifts: the drift eta = theta / se at which a design with its
// boundaries rejects H0 with a required probability (DriftForPower), which the stand-in of a
// series of sizes solves once per design and power. Found by a root search on the integration
// (CrossingProbabilities), or in a series by secant steps from the drifts of the cells solved
// just before it; the drifts found are kept in GroupSeq_Kept.cpp.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/DIMROOT.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Engine.h"
#include "sequential/GroupSeq_Kept.h"

namespace GroupSeq {

namespace {

// Whether two designs with their boundaries integrate alike at every drift: everything the
// integration reads but the effect and the standard error, whose ratio is the drift.
bool SameAtEveryDrift(const kept::SolvedDrift& s, const Design& d, const Boundaries& b) {
    const Design& c = s.design;
    const int K = Analyses(d);
    if (Analyses(c) != K || c.kind != d.kind || c.family != d.family || c.tails != d.tails)
        return false;
    if (c.familyPar != d.familyPar || c.beta != d.beta || s.c1 != b.c1 || s.c2 != b.c2)
        return false;
    if (!SameFractions(c.infoFrac, d.infoFrac, K)) return false;
    for (int k = 1; k <= K; ++k)
        if (s.upper[k] != b.upper[k] || s.lower[k] != b.lower[k]) return false;
    return true;
}

// Where a series point's drift search starts: the drift of the cell before at the same power
// and of a design alike but for its fractions and boundaries; with the one or two before that
// too, the line or the parabola through them carried on a step (the drifts of neighbouring cells
// are that smooth: the parabola starts some hundred times closer than the line). The slope
// of the probability at the cell before comes with it (carried on a step as well, it starts the
// first secant step worse). Nothing where the cell before was not such a neighbour.
struct DriftHint {
    double start = 0, slope = 0;
};
std::optional<DriftHint> HintFromNeighbours(const Design& d, double power) {
    const auto neighbour = [&](int back) -> const kept::SolvedDrift* {
        const kept::SolvedDrift* newest = kept::Kept().drifts.Newest(back);
        if (!newest) return nullptr;
        const kept::SolvedDrift& s = *newest;
        const Design& c = s.design;
        if (s.drift.tried == 0 || s.drift.power != power || !std::isfinite(s.drift.eta) ||
            !(s.slope > 0))
            return nullptr;
        if (Analyses(c) != Analyses(d) || c.kind != d.kind || c.family != d.family ||
            c.tails != d.tails || c.samples != d.samples || c.familyPar != d.familyPar)
            return nullptr;
        return &s;
    };
    const kept::SolvedDrift* last = neighbour(1);
    if (!last) return std::nullopt;
    const kept::SolvedDrift* before = neighbour(2);
    const kept::SolvedDrift* first = before ? neighbour(3) : nullptr;
    const double eta = last->drift.eta;
    if (!before) return DriftHint{eta, last->slope};
    if (!first) return DriftHint{2 * eta - before->drift.eta, last->slope};
    return DriftHint{3 * eta - 3 * before->drift.eta + first->drift.eta, last->slope};
}

// Whether the probability at x, f above the required one, is the required one to a relative
// 1e-13 of the drift, as the slope there says.
bool CloseEnough(double x, double f, double slope) {
    return std::fabs(f) <= 1e-13 * slope * std::max(1.0, std::fabs(x));
}

// The drift searched from the hint by secant steps, the first with the hint's slope, until the
// probability is the required one as CloseEnough says; a drift a tenth below it (above a power of
// a half or less) is tried too where none of those tried shows the probability rise by 1e-3, so
// that a series' stand-in proves the rise the search from afar proved. Nothing where a step leaves
// [lo, hi], a slope is not positive or eight steps do not close in: the search from afar decides.
template <typename Residual>
std::optional<double> DriftFromHint(const DriftHint& hint, double lo, double hi, double power,
                                    Residual& residual) {
    const auto inside = [&](double x) { return x > lo && x < hi && std::isfinite(x); };
    double x0 = hint.start;
    if (!inside(x0)) return std::nullopt;
    double f0 = residual(x0);
    if (ProgressCancelled() || !std::isfinite(f0)) return std::nullopt;
    double found = x0, slope = hint.slope;
    double spread = std::fabs(f0);
    bool closed = CloseEnough(x0, f0, slope);
    for (int step = 0; step < 8 && !closed; ++step) {
        const double x1 = x0 - f0 / slope;
        if (!inside(x1) || x1 == x0) return std::nullopt;
        const double f1 = residual(x1);
        if (ProgressCancelled() || !std::isfinite(f1)) return std::nullopt;
        spread = std::max(spread, std::fabs(f1));
        slope = (f1 - f0) / (x1 - x0);
        if (!(slope > 0)) return std::nullopt;
        x0 = x1;
        f0 = f1;
        found = x1;
        closed = CloseEnough(x1, f1, slope);
    }
    if (!closed) return std::nullopt;
    if (spread < 1e-3) {
        const double away = 0.1 * std::max(1.0, std::fabs(found)) * (power > 0.5 ? -1 : 1);
        const double x = std::clamp(found + away, lo, hi);
        if (x != found) residual(x);
        if (ProgressCancelled()) return std::nullopt;
    }
    return found;
}

// The drift of a probability of rejecting, searched as DriftForPower says; from the hint where
// one is given and its search closes in.
PowerDrift SolveDrift(const Design& d, const Boundaries& b, double power,
                      const std::optional<DriftHint>& hint, double& slopeFound) {
    PowerDrift out;
    out.power = power;
    out.eta = DIMGNRL::kNaN;
    slopeFound = 0;
    Design at = d;
    at.se = 1;
    const auto residual = [&](double eta) {
        at.effect = eta;
        const double p = CrossingProbabilities(at, b, eta, 1, false).total;
        if (out.tried < PowerDrift::kKept) {
            out.at[out.tried] = eta;
            out.probability[out.tried] = p;
        }
        ++out.tried;
        return p - power;
    };
    const int K = Analyses(d);
    const double lo = SymmetricInTheDrift(d) ? 0 : -40, hi = 40;
    if (hint) {
        if (const std::optional<double> x = DriftFromHint(*hint, lo, hi, power, residual)) {
            // The slope at the drift is the last secant's, within a step of it.
            const int n = std::min(out.tried, PowerDrift::kKept);
            for (int i = n - 1; i >= 1 && slopeFound == 0; --i)
                if (out.at[i] == *x && out.at[i - 1] != *x)
                    slopeFound =
                        (out.probability[i] - out.probability[i - 1]) / (out.at[i] - out.at[i - 1]);
            if (!(slopeFound > 0)) slopeFound = hint->slope;
            out.eta = *x;
            return out;
        }
        if (ProgressCancelled()) return out;
    }
    // The last boundary less the power's normal quantile is the drift of a fixed design at that
    // boundary: within a few tenths of the design's.
    const double start =
        std::clamp(b.upper[K] + PROBDIST::NormalQuantileFast(power), lo + 1, hi - 1);
    constexpr double tol = 1e-12;
    std::optional<DIMROOT::Outcome> found =
        std::isfinite(start) ? DIMROOT::SolveFrom(lo, hi, start, tol, 200, residual) : std::nullopt;
    if (!found && !ProgressCancelled()) found = DIMROOT::Solve(lo, hi, tol, 200, residual);
    if (!found || found->cancelled || ProgressCancelled() || !found->signChange) return out;
    // The search stops within a relative 4e-10 of the root: a secant step from there, its slope
    // over 1e-7, and the point it reaches taken where the probability there is the required one to
    // a relative 1e-13 of the drift (a step across a jump of the integration's grid is not).
    double x = found->x;
    if (found->fx != 0) {
        const double h = 1e-7 * std::max(1.0, std::fabs(x));
        const double slope = (residual(x + h) - found->fx) / h;
        if (!(slope > 0)) return out;
        x -= found->fx / slope;
        const double fx = residual(x);
        if (ProgressCancelled() || !CloseEnough(x, fx, slope)) return out;
        slopeFound = slope;
    }
    out.eta = x;
    return out;
}

}  // namespace

bool SymmetricInTheDrift(const Design& d) {
    return d.tails == 2;
}

double PowerDrift::ProvenRise(double lo, double hi) const {
    // At hi the probability is at least the one at any drift tried up to hi, at lo at most the one
    // at any drift tried from lo on; the drift found has the power required.
    double atHi = eta <= hi ? power : 0, atLo = eta >= lo ? power : 1;
    for (int i = 0; i < std::min(tried, kKept); ++i) {
        if (at[i] <= hi) atHi = std::max(atHi, probability[i]);
        if (at[i] >= lo) atLo = std::min(atLo, probability[i]);
    }
    return std::max(0.0, atHi - atLo);
}

PowerDrift DriftForPower(const Design& d, const Boundaries& b, double power) {
    kept::Ring<kept::SolvedDrift, 16>& drifts = kept::Kept().drifts;
    const kept::SolvedDrift* found = nullptr;
    drifts.EachSlot([&](const kept::SolvedDrift& s) {
        if (!found && s.drift.tried > 0 && s.drift.power == power && SameAtEveryDrift(s, d, b))
            found = &s;
    });
    if (found) return found->drift;
    double slope = 0;
    const std::optional<DriftHint> hint = InSeriesOfSizes() && DriftsFromNeighbours.Taken()
                                              ? HintFromNeighbours(d, power)
                                              : std::nullopt;
    const PowerDrift solved = SolveDrift(d, b, power, hint, slope);
    // A search a Cancel ended is not kept.
    if (!ProgressCancelled())
        drifts.Keep(kept::SolvedDrift{d, b.upper, b.lower, b.c1, b.c2, solved, slope},
                    hint.has_value());
    return solved;
}

}  // namespace GroupSeq
