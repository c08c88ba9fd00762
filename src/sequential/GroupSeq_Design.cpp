// The group-sequential power equation: the tests compute the effect and standard errors of their
// fixed design and hand them over here, with the plan of the analysis, so the root search solves
// the group-sequential design for whichever row is open. The design is built here from those
// values and the analysis's design entries; the engine computes it.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/ModuleState.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/DIMROOT.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT_Analysis.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Kept.h"
#include "sequential/GroupSeq_Output.h"

namespace GroupSeq {

namespace {

// The information with which a fixed normal test of the effect reaches the quantile sum z: the
// effect as it is, so that a design keeps its power at every scale of its effect (an additive
// guard of 0.00001 made a design of a small effect another design: at 1e-5 it quarters the
// information). Only an effect of exactly 0, which would divide by zero, is taken as 0.00001.
double FixedInformation(double z, double effect) {
    const double e = effect != 0 ? effect : 0.00001;
    return z * z / (e * e);
}

// The first analysis whose boundary the building did not find (a constant search or a spending
// search without a root: the level lies beyond what any boundary gives); K + 1 where the family's
// constants were not found, which place every boundary; 0 when all were found.
int MissingBoundary(const Design& d, const Boundaries& b) {
    const int K = std::clamp(d.K, 1, kMaxAnalyses);
    if (IsShapedByOneConstant(d.family)) return DIMGNRL::IsNoSolution(b.c1) ? K + 1 : 0;
    if (d.family == Family::kPowerFamily)
        return DIMGNRL::IsNoSolution(b.c1) || DIMGNRL::IsNoSolution(b.c2) ? K + 1 : 0;
    if (d.family == Family::kHaybittlePeto) return DIMGNRL::IsNoSolution(b.c1) ? K : 0;
    if (d.family == Family::kUserDefined) return 0;
    for (int k = 1; k <= K; ++k)
        if (DIMGNRL::IsNoSolution(b.upper[k])) return k;
    return 0;
}

// The power family's evaluations integrate no acceptance under the effect: its search's stands,
// the acceptance at the drift C1 + C2 at which a size reaches the power.
void AcceptanceOfTheSearch(const Design& d, const Boundaries& b, bool lowerMode, Crossing& c) {
    if (d.family == Family::kPowerFamily && !lowerMode) c.accept = b.acceptH1;
}

// The design of the analysis on screen apart from the fixed design's quantities: its family, its
// analyses with their fractions, options and sizes, its nominal levels as entered. False (with
// the message) where the sizes of its analyses are refused.
bool AnalysisDesign(const POWEREQ::Plan& plan, Design& design, std::string& refused) {
    DimGlob& g = DIMGLOB;
    design.kind = DesignKindOf(SELLIST::GroupSeqDesignKind());
    g.NoOfInterim = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    const int K = g.NoOfInterim + 1;
    g.NoOfStages = K;
    design.K = K;
    // The design is the analysis's own, read from it at every evaluation: its options and its
    // interim table, whatever design the program computed before (another window, or none since
    // the analysis was opened).
    ReadDesignOptions();
    InterimFractions(design.infoFrac);
    design.infoFrac[K] = 1;
    // A log-rank design by sample size with its analyses at fixed times: the information of each
    // analysis follows the expected events at its time, as fractions of the study's that the
    // test's schedule has left (the same at every size).
    if (design.kind == DesignKind::kLogRank && g.OptGroupValue[g.OptGroupId[0]] == 0 &&
        !g.FreeInterimTimes && static_cast<int>(g.StageEventFraction.size()) > K &&
        g.StageEventFraction[K] > 0) {
        for (int k = 1; k < K; ++k) design.infoFrac[k] = g.StageEventFraction[k];
    }
    design.beta = 1 - plan.power;
    design.samples = g.NoOfSamples;
    // The user-defined levels: a reject level of 0 stands for the significance level, an accept
    // level of 0 for 1.
    for (int k = 1; k <= K; ++k) {
        design.userReject[k] = g.StageAlpha[k] == 0 ? plan.alpha : g.StageAlpha[k];
        design.userAccept[k] = g.StageAcceptH0[k] == 0 ? 1 : g.StageAcceptH0[k];
    }
    // The sizes of every analysis, checked here once: a size below the one before stops the
    // search with its message instead of computing the design from refused sizes. The size rows
    // are the analysis's own: where it has no second size (one sample, or a log-rank design, whose
    // second group follows its allocation ratio) none, not the row another design had, whose value
    // its panel and its file would then show as the second size.
    SizeRow1 = SizeRow2 = 0;
    FindSizeRows(SizeRow1, SizeRow2);
    const double noSecondSize = DIMGNRL::kNaN;
    refused = SetInterimSizes(
        design, static_cast<float>(g.ParValue[SizeRow1]),
        SizeRow2 > 0 ? static_cast<float>(g.ParValue[SizeRow2]) : noSecondSize, design.stageN);
    return refused.empty();
}

// Switches off the boundaries of two one-sided tests that half the equivalence range, in standard
// errors of their analysis, cannot reach: at such an analysis the two tests cannot both reject.
void SwitchOffUnreached(const Design& design, Boundaries& evaluated) {
    for (int k = 1; k <= std::clamp(design.K, 1, kMaxAnalyses); ++k)
        if (static_cast<float>(design.equivWidth /
                               (2 * design.se / std::sqrt(design.infoFrac[k]))) <
            evaluated.upper[k])
            evaluated.upper[k] = kNoBoundary;
}

// The trial of two one-sided tests t with the true difference at the distances dL and dU from the
// equivalence limits.
Crossing TrialAt(const Design& design, const Boundaries& evaluated, const EquivalenceTrial& t,
                 double dL, double dU) {
    return TwoOneSidedCrossing(design, evaluated, dL - t.m, t.seL, dU + t.m, t.seU);
}

using kept::EquivalenceCell;
using kept::HighScale;
using kept::SolvedScale;

// The power of a series point of a size of two one-sided tests (kept::EquivalenceCell) at the
// scale u: the boundaries as built less those the range cannot reach at u. The power rises with
// u: the drifts do, and more boundaries reject. With rise, also its derivative in u for the
// boundaries reached at u, integrated alongside, and the power to within kTableError of the other
// (TwoOneSidedCrossing).
double EquivalencePower(const EquivalenceCell& c, double u, double* rise = nullptr) {
    Design d = c.design;
    d.se = 1 / u;
    Boundaries evaluated = c.bounds;
    SwitchOffUnreached(d, evaluated);
    if (!rise)
        return TwoOneSidedCrossing(d, evaluated, c.thetaL, c.rL / u, c.thetaU, c.rU / u).total;
    double perScale = 0;
    const double power =
        TwoOneSidedCrossing(d, evaluated, c.thetaL, c.rL / u, c.thetaU, c.rU / u, perScale).total;
    *rise = perScale / u;
    return power;
}

// The power at the scale u of a fixed design with the last boundary z of the cell: both tests
// reject at its one analysis with the probability Phi(aL u - z) + Phi(aU u - z) - 1, aL and aU
// each test's distance to its limit over its standard error at the scale 1.
double FixedPower(const EquivalenceCell& c, double u) {
    const double z = c.bounds.upper[std::clamp(c.design.K, 1, kMaxAnalyses)];
    const double aL = c.thetaL / c.rL, aU = c.thetaU / c.rU;
    return PROBDIST::NormalCdf(aL * u - z) + PROBDIST::NormalCdf(aU * u - z) - 1;
}

// The scale at which that fixed design has the power: the scale the cell's is searched from.
double FixedScale(const EquivalenceCell& c, double power) {
    const auto at = [&](double u) { return FixedPower(c, u) - power; };
    double lo = 0, hi = 1;
    while (at(hi) < 0 && hi < 1e12) hi *= 2;
    for (int i = 0; i < 200 && hi - lo > 1e-15 * hi; ++i)
        (at((lo + hi) / 2) < 0 ? lo : hi) = (lo + hi) / 2;
    return (lo + hi) / 2;
}

// The analyses whose boundary half the range reaches at the scale u (SwitchOffUnreached), as bits.
unsigned ReachedBoundaries(const EquivalenceCell& c, double u) {
    Design d = c.design;
    d.se = 1 / u;
    Boundaries evaluated = c.bounds;
    SwitchOffUnreached(d, evaluated);
    unsigned bits = 0;
    for (int k = 1; k <= std::clamp(d.K, 1, kMaxAnalyses); ++k)
        if (evaluated.upper[k] == c.bounds.upper[k]) bits |= 1U << k;
    return bits;
}

// Two neighbouring scales between lo and hi, whose reached boundaries differ, where the first
// boundary that comes in above lo does: the power jumps between them.
std::pair<double, double> BoundaryComesIn(const EquivalenceCell& c, double lo, double hi) {
    const unsigned below = ReachedBoundaries(c, lo);
    while (true) {
        const double mid = lo + (hi - lo) / 2;
        if (!(mid > lo && mid < hi)) return {lo, hi};
        (ReachedBoundaries(c, mid) == below ? lo : hi) = mid;
    }
}

// How near a cell's scale is solved to the scale at which its power is the required one, relative
// to it, where it is integrated there; the search on the stand-in is told
// (StandInReport::rootError) that the size it finds lies within ten times that of the size with
// the power, and twice the errors of a step taken without integrating and of the power
// integrated with its slope (the size goes with the square of the scale): for powers up to 0.99
// still some 20 times closer than the reach of the search on the power.
constexpr double kScaleTolerance = 1e-12;

// A Newton step on the power's slope integrated with it that moves the scale by at most this part
// of it is taken without integrating where it ends: the integration's grid moves with the scale,
// so that the slope of the power as computed differs from the one integrated by up to some 5e-5
// of it, and the step ends within 5e-5 of itself (and its square times a few over the scale) of
// the root of the power as computed: within 5e-12 of the scale (kStepError).
constexpr double kStepTaken = 1e-7;
constexpr double kStepError = 5e-5 * kStepTaken;
// The most by which the power integrated with its slope differs from the power the search on it
// computes (TwoOneSidedCrossing: some 3e-14), which moves the root by that over the slope.
constexpr double kTableError = 1e-13;

// The scale of the cell c at which its power is `power`, from the scale start: Newton steps on the
// power's slope as integrated with it, halving the bracket the scales tried found where a step
// leaves it, until a step of at most kStepTaken of the scale (smooth: where the power passes the
// target smoothly).
//
// The power jumps where a boundary comes in (SwitchOffUnreached), and by a little where a point of
// the integration's grid crosses a boundary. Where the scales tried bracket a boundary that comes
// in, the two neighbouring scales at which it does are tried: a power that passes the target
// there has its change of sign at that jump, which the search on the power closes in on as on a
// root, and takes as its value where it misses the target by no more than DIMROOT::ResidualLimit
// on the nearer side (half of it here, for the rounding of the sides it ends on); a bracket
// narrowed to kScaleTolerance of the scale likewise. A jump that misses by more on both sides is
// the scale with the miss (jumpMiss): no size has the power. NaN where the nearer side misses by
// between half the limit and the limit (the search on the power decides), where 30 scales do not
// find the scale, or after a Cancel.
PowerDrift SolveScale(const EquivalenceCell& c, double power, double start, bool& smooth) {
    PowerDrift out;
    out.power = power;
    out.eta = DIMGNRL::kNaN;
    smooth = false;
    double slope = 0;  // at the scale integrated last
    const auto residual = [&](double u) {
        const double p = EquivalencePower(c, u, &slope);
        if (out.tried < PowerDrift::kKept) {
            out.at[out.tried] = u;
            out.probability[out.tried] = p;
        }
        ++out.tried;
        return p - power;
    };
    // A change of sign between two scales at most kScaleTolerance apart: a value where the nearer
    // side misses little enough, none (a jump across the target) where both miss by more.
    const auto across = [&](double fLo, double fHi, double at) {
        const double miss = std::min(-fLo, fHi);
        if (miss <= 0.5 * DIMROOT::ResidualLimit || miss > DIMROOT::ResidualLimit) out.eta = at;
        if (miss > DIMROOT::ResidualLimit) out.jumpMiss = miss;
        return out;
    };
    double lo = 0, hi = std::numeric_limits<double>::infinity(), fLo = 0, fHi = 0;
    double u = start, f = residual(u);
    for (int i = 0; i < 30 && !ProgressCancelled(); ++i) {
        if (!std::isfinite(f)) return out;
        if (f == 0) {
            out.eta = u;
            out.slope = slope;
            smooth = true;
            return out;
        }
        (f < 0 ? lo : hi) = u;
        (f < 0 ? fLo : fHi) = f;
        double next = slope > 0 && std::isfinite(slope) ? u - f / slope : DIMGNRL::kNaN;
        if (next > lo && next < hi && std::fabs(next - u) <= kStepTaken * u &&
            ReachedBoundaries(c, next) == ReachedBoundaries(c, u)) {
            out.eta = next;
            out.slope = slope;
            smooth = true;
            return out;
        }
        if (std::isfinite(hi) && hi - lo <= kScaleTolerance * hi) return across(fLo, fHi, hi);
        if (lo > 0 && std::isfinite(hi) && ReachedBoundaries(c, lo) != ReachedBoundaries(c, hi)) {
            // The scales on either side of the boundary that comes in first; the search goes on
            // from the side where the power passes the target.
            const auto [a, b] = BoundaryComesIn(c, lo, hi);
            const double fa = residual(a);
            if (!std::isfinite(fa) || ProgressCancelled()) return out;
            if (fa < 0) {
                const double fb = residual(b);
                if (!std::isfinite(fb) || ProgressCancelled()) return out;
                if (fb >= 0) return across(fa, fb, b);
                u = b;
                f = fb;
            } else {
                u = a;
                f = fa;
            }
            continue;
        }
        if (!(next > lo && next < hi))
            next = std::isfinite(hi) ? (lo + hi) / 2 : 2 * std::max(lo, u);
        u = next;
        f = residual(u);
    }
    return out;
}

bool SameDesign(const EquivalenceCell& a, const EquivalenceCell& b) {
    const Design &c = a.design, &d = b.design;
    const int K = std::clamp(d.K, 1, kMaxAnalyses);
    if (std::clamp(c.K, 1, kMaxAnalyses) != K || c.kind != d.kind || c.family != d.family ||
        c.tails != d.tails || c.familyPar != d.familyPar || c.equivWidth != d.equivWidth)
        return false;
    if (!SameFractions(c.infoFrac, d.infoFrac, K)) return false;
    for (int k = 1; k <= K; ++k)
        if (a.bounds.upper[k] != b.bounds.upper[k] || a.bounds.lower[k] != b.bounds.lower[k] ||
            a.bounds.c1 != b.bounds.c1)
            return false;
    return true;
}

bool SameCell(const EquivalenceCell& a, const EquivalenceCell& b) {
    const auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-13 * std::fabs(y); };
    return SameDesign(a, b) && a.thetaL == b.thetaL && a.thetaU == b.thetaU && near(a.rL, b.rL) &&
           near(a.rU, b.rU);
}

// The value at x of the polynomial through the n points (at[i], value[i]).
double Through(const double* at, const double* value, int n, double x) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        double w = 1;
        for (int j = 0; j < n; ++j)
            if (j != i) w *= (x - at[j]) / (at[i] - at[j]);
        sum += w * value[i];
    }
    return sum;
}

// The ratio of the scale to the fixed design's scale at the fixed scale x, from the m neighbours
// solved last for the same power (the nearest first). Along a Table's column it changes smoothly
// with the fixed scale and is extrapolated in it, through three, four or five neighbours,
// whichever would have started the nearest neighbour closest from the ones before it (the ratio of
// an O'Brien-Fleming design is so smooth that the rounding of the scales found decides, a Pocock
// design's curves so that more pay). That starts a cell within 1e-11 to 1e-8 of its scale where
// the ratio of the nearest alone is 1e-8 to 1e-6 off, so that one integration there, and the
// Newton step on its slope, finds it. Neighbours too close together, or too far from x for their
// spacing, leave fewer; one gives its own ratio.
constexpr int kNeighbours = 6;
double ExtrapolatedScale(const std::array<const SolvedScale*, kNeighbours>& near, int m, double x) {
    std::array<double, kNeighbours> at{}, ratio{};
    for (int i = 0; i < m; ++i) {
        const SolvedScale& s = *near[static_cast<size_t>(i)];
        at[static_cast<size_t>(i)] = s.fixed;
        ratio[static_cast<size_t>(i)] = s.drift.eta / s.fixed;
    }
    // Each further neighbour only where the ones before are spaced apart and x lies within twice
    // that spacing of the nearest.
    int n = 1;
    while (n < m) {
        const double gap = std::fabs(at[static_cast<size_t>(n - 1)] - at[static_cast<size_t>(n)]);
        if (!(gap > 1e-9 * x) || std::fabs(x - at[0]) > 2 * gap) break;
        ++n;
    }
    int order = std::min(n, 3);
    double best = std::numeric_limits<double>::infinity();
    for (int k = 3; k < n; ++k) {
        const double miss =
            std::fabs(Through(at.data() + 1, ratio.data() + 1, k, at[0]) - ratio[0]);
        if (miss < best) {
            best = miss;
            order = k;
        }
    }
    return Through(at.data(), ratio.data(), order, x);
}

// The scale at which the cell c has the power, kept (kept::Stores::scales): the next cell of a
// Table starts from its neighbours' scales (ExtrapolatedScale).
PowerDrift ScaleForPower(const EquivalenceCell& c, double power) {
    kept::Ring<SolvedScale, 16>& scales = kept::Kept().scales;
    const SolvedScale* known = nullptr;
    scales.EachSlot([&](const SolvedScale& s) {
        if (!known && s.drift.power == power && s.drift.tried > 0 && SameCell(s.cell, c))
            known = &s;
    });
    if (known) return known->drift;
    const double fixed = FixedScale(c, power);
    double start = fixed;
    // The neighbours last solved for the power, the nearest first.
    std::array<const SolvedScale*, kNeighbours> near{};
    int m = 0;
    scales.NewestFirst([&](const SolvedScale& s) {
        if (s.drift.power != power || s.drift.tried == 0 || !s.smooth || !SameDesign(s.cell, c))
            return true;
        if (!(s.fixed > 0) || !(fixed > 0)) return false;
        near[static_cast<size_t>(m++)] = &s;
        return m < kNeighbours;
    });
    if (m > 0) {
        double ratio = ExtrapolatedScale(near, m, fixed);
        // Where a boundary comes in or drops out between the neighbours and the start, the ratio
        // jumps: only the neighbours with the start's boundaries, where one has them.
        const unsigned reached = ReachedBoundaries(c, ratio * fixed);
        int alike = 0;
        while (alike < m && near[static_cast<size_t>(alike)]->reached == reached) ++alike;
        if (alike > 0 && alike < m) ratio = ExtrapolatedScale(near, alike, fixed);
        start = ratio * fixed;
    }
    bool smooth = false;
    const PowerDrift solved = SolveScale(c, power, start, smooth);
    // A scale found at a jump (or not found) starts no neighbour.
    if (!std::isnan(solved.eta) && !ProgressCancelled())
        scales.Keep(SolvedScale{c, solved, fixed, smooth, ReachedBoundaries(c, solved.eta)}, m > 0);
    return solved;
}

// Whether the cell's trial stops only to reject H0 (no boundary for H0 before its last analysis):
// then it rejects at least where its last analysis alone would, and its power is at least the
// fixed design's with the last boundary (FixedPower).
bool StopsOnlyToReject(const EquivalenceCell& c) {
    for (int k = 1; k <= std::clamp(c.design.K, 1, kMaxAnalyses); ++k)
        if (c.bounds.lower[k] > kNoLowerBound) return false;
    return true;
}

// The least by which the power of the cell c rises between the scales lo and hi, as its powers
// computed prove it (PowerDrift::ProvenRise): those tried for the scale of the drift's power, else
// the power at hi of the fixed design below it (StopsOnlyToReject), else the power at a scale far
// above that scale (HighScale), kept for the cell's other powers, else the power at half that
// scale (a power so close to 1 that the scale far above proves too little).
double EquivalenceRise(const EquivalenceCell& c, const PowerDrift& drift, double lo, double hi) {
    double rise = drift.ProvenRise(lo, hi);
    constexpr double kProven = 0.001;
    if (rise >= kProven || !(drift.eta >= lo && drift.eta <= hi)) return rise;
    // The integration's own error is far below the allowance taken off the bound.
    if (StopsOnlyToReject(c) && hi > drift.eta)
        rise = std::max(rise, FixedPower(c, hi) - 1e-9 - drift.power);
    if (rise >= kProven) return rise;
    kept::Ring<HighScale, 128>& highScales = kept::Kept().highScales;
    std::optional<double> high;  // the power at the high scale
    highScales.EachSlot([&](const HighScale& h) {
        if (h.u > drift.eta && h.u <= hi && SameCell(h.cell, c)) high = h.power;
    });
    if (!high && !ProgressCancelled() && hi > drift.eta) {
        high = EquivalencePower(c, hi);
        highScales.Keep(HighScale{c, hi, *high}, false);
    }
    if (high && !ProgressCancelled()) rise = std::max(rise, *high - drift.power);
    if (rise < kProven && !ProgressCancelled()) {
        const double u = std::max(lo, drift.eta / 2);
        if (u < drift.eta) rise = std::max(rise, drift.power - EquivalencePower(c, u));
    }
    return ProgressCancelled() ? 0 : rise;
}

// The stand-in of the power while a series point of a size is searched on it (BeginStandIn to
// EndStandIn): the drift of every value tried, against the drift that gives the power.
struct StandIn {
    bool active = false;
    bool failed = false;  // a value it could not answer: the point is searched on the power
    long values = 0;
    // The drift of the first value, and its design with the boundaries as evaluated.
    PowerDrift drift;
    Design design;
    Boundaries evaluated;
    double etaMin = 0, etaMax = 0;  // of the values given
    // Two one-sided tests: their cell, and in drift the scale 1 / s at which they have the power.
    bool equivalence = false;
    EquivalenceCell cell;
};

// The lives of the design module's State made so far.
std::atomic<long> statesMade{0};

// Everything the design module keeps between calculations: the last evaluation, the stand-in of a
// series, the panels' models, the design's options and size rows, the interim grid's default
// count and the progress counter; the registry's reset brings it back to its start and begins a
// new life, so the boundaries and drifts the engine kept are forgotten too.
struct State {
    DesignResult lastResult;  // which the result tables show
    StandIn standIn;
    // The series scope of a point searched on the stand-in, from BeginStandIn to the end of the
    // point's search (EndSeriesPoint): where the stand-in does not decide the point, its search
    // on the power takes the designs the series solved, as the stand-in did.
    std::optional<SeriesOfSizes> seriesPoint;
    InterimPanelModel InterimPanel;
    ResultPanelModel ResultPanel;
    int SizeKind = 0, TimeFractions = 0, LogRankTableFlag = 0;
    int SizeRow1 = 0, SizeRow2 = 0;
    int LastGridInterim = 0;
    int ProgressCount = 0;
    long life = ++statesMade;
};
constexpr SELLIST::ModuleState<State> state{};

// The State's own storage, which a reset assigns in place.
DesignResult& lastResult = state().lastResult;
StandIn& standIn = state().standIn;
std::optional<SeriesOfSizes>& seriesPoint = state().seriesPoint;

}  // namespace

InterimPanelModel& InterimPanel = state().InterimPanel;
ResultPanelModel& ResultPanel = state().ResultPanel;
int& SizeKind = state().SizeKind;
int& TimeFractions = state().TimeFractions;
int& LogRankTableFlag = state().LogRankTableFlag;
int& SizeRow1 = state().SizeRow1;
int& SizeRow2 = state().SizeRow2;
int& LastGridInterim = state().LastGridInterim;
int& ProgressCount = state().ProgressCount;

long StateLife() {
    return state().life;
}

namespace {

// Whether the power of a design of this kind is its probability of rejecting at the drift alone:
// the normal-means, proportions and log-rank designs (the last at the hazard ratio's logarithm
// over its standard error), not the t design, whose power also follows its degrees of freedom.
bool IntegratedOnTheDrift(DesignKind kind) {
    return kind == DesignKind::kNormalMeans || kind == DesignKind::kProportions ||
           kind == DesignKind::kLogRank;
}

// Whether the probability of rejecting of the design with the boundaries as evaluated depends on
// the effect and the standard error through their ratio, the drift, alone, and rises with it: a
// design integrated on the drift, one-sided (its boundaries fixed), two-sided with boundaries
// symmetric about 0 (a region symmetric and convex in the statistics of the analyses, whose
// probability falls as the drift moves away from 0 either way: families 0 to 7 and a
// user-defined design that stops for H0 only at the end), or the power family's two-sided design,
// whose boundaries are fixed: its region is not convex (it stops for H0 in a band about 0), but
// its probability of rejecting rises with the size of the drift at every shape and number of
// analyses offered.
bool RisesWithTheDrift(const Design& design, const Boundaries& evaluated, bool lowerMode) {
    if (lowerMode || !IntegratedOnTheDrift(design.kind)) return false;
    if (design.tails == 1 || design.family == Family::kPowerFamily) return true;
    if (design.tails != 2) return false;
    if (design.family == Family::kUserDefined)
        for (int k = 1; k <= std::clamp(design.K, 1, kMaxAnalyses); ++k)
            if (evaluated.lower[k] > 0) return false;
    return true;
}

// The stand-in of the power of the design at the effect x and the standard error s: the required
// power plus eta |eta| - eta* |eta*|, eta = x / s the drift (its size where the design is symmetric
// in it) and eta* the drift that gives the required power. The same sign as the power less the
// required one at every drift, the same root, and nearly linear in a sample size (eta^2 is, where
// s^2 falls as 1 / n). Marks the search failed where the design has no such stand-in.
double StandInPower(const Design& design, const Boundaries& evaluated, double power, double x,
                    double s, bool lowerMode) {
    const double eta = SymmetricInTheDrift(design) ? std::fabs(x / s) : x / s;
    if (!standIn.failed &&
        (!RisesWithTheDrift(design, evaluated, lowerMode) || !(s > 0) || !std::isfinite(eta)))
        standIn.failed = true;
    if (standIn.failed) return power;
    const PowerDrift drift = DriftForPower(design, evaluated, power);
    if (std::isnan(drift.eta) || ProgressCancelled()) {
        standIn.failed = true;
        return power;
    }
    if (standIn.values == 0) {
        standIn.drift = drift;
        standIn.design = design;
        standIn.evaluated = evaluated;
        standIn.etaMin = standIn.etaMax = eta;
    } else if (drift.eta != standIn.drift.eta || drift.power != standIn.drift.power ||
               !SameFractions(design.infoFrac, standIn.design.infoFrac, design.K)) {
        standIn.failed = true;
        return power;
    }
    ++standIn.values;
    standIn.etaMin = std::min(standIn.etaMin, eta);
    standIn.etaMax = std::max(standIn.etaMax, eta);
    return power + (eta * std::fabs(eta) - drift.eta * std::fabs(drift.eta));
}

// The stand-in of the power of two one-sided tests at the scale u = 1 / s: the required power plus
// u^2 - u*^2, u* the scale at which the cell has the power (see StandInPower). Each test at its
// distance to its limit, thetaL and thetaU, with the standard errors bL and bU: a cell keeps their
// ratios to s at every size. Marks the search failed where the design has no such stand-in.
double EquivalenceStandInPower(const Design& design, const Boundaries& bounds, double power,
                               double thetaL, double thetaU, double bL, double bU, double s,
                               bool lowerMode) {
    const double u = 1 / s;
    if (!standIn.failed &&
        (lowerMode || !IntegratedOnTheDrift(design.kind) || !(s > 0) || !std::isfinite(u) ||
         !(thetaL >= 0) || !(thetaU >= 0) || !(bL > 0) || !(bU > 0)))
        standIn.failed = true;
    if (standIn.failed) return power;
    const EquivalenceCell cell{design, bounds, thetaL, thetaU, bL / s, bU / s};
    if (standIn.values == 0) {
        standIn.drift = ScaleForPower(cell, power);
        if (std::isnan(standIn.drift.eta) || ProgressCancelled()) {
            standIn.failed = true;
            return power;
        }
        standIn.equivalence = true;
        standIn.cell = cell;
        standIn.etaMin = standIn.etaMax = u;
    } else if (!standIn.equivalence || standIn.drift.power != power ||
               !SameCell(standIn.cell, cell)) {
        standIn.failed = true;
        return power;
    }
    ++standIn.values;
    standIn.etaMin = std::min(standIn.etaMin, u);
    standIn.etaMax = std::max(standIn.etaMax, u);
    const double uStar = standIn.drift.eta;
    return power + (u * u - uStar * uStar);
}

// Whether the open row is a size of the design: one of the two size rows, or for a log-rank
// design (whose first size row is the study time, the interim table's time scale) a size of its
// groups, its events or its time at risk.
bool OpenRowIsASize() {
    const DimGlob& g = DIMGLOB;
    if (SELLIST::IsSurvivalAnalysis()) {
        const int kind = DIMGNRL::SizeParKind(g.ParId[std::clamp(g.CalcParPos, 0, kMaxParPos)]);
        return kind == 3 || kind == 4 || kind == 10 || kind == 11;
    }
    int row1 = 0, row2 = 0;
    FindSizeRows(row1, row2);
    return g.CalcParPos == row1 || g.CalcParPos == row2;
}

// A series point of a size of a design integrated on the drift, one-sided or two-sided, is
// searched on the stand-in: the boundaries are built once for the series and the drift once for
// each power.
bool BeginStandIn() {
    standIn = StandIn{};
    seriesPoint.reset();
    const DimGlob& g = DIMGLOB;
    if (!g.IsGroupSeq || !IntegratedOnTheDrift(DesignKindOf(SELLIST::GroupSeqDesignKind())))
        return false;
    if (g.NoOfTails < 1 || g.NoOfTails > 3) return false;
    standIn.active = g.CalcParPos >= 2 && OpenRowIsASize();
    if (standIn.active) seriesPoint.emplace();
    return standIn.active;
}

DIMCALC::StandInReport EndStandIn() {
    DIMCALC::StandInReport report;
    if (standIn.active && !standIn.failed && standIn.values > 0) {
        report.values = standIn.values;
        const PowerDrift& drift = standIn.drift;
        if (standIn.equivalence) {
            report.jumpMiss = drift.jumpMiss;
            // Twice the error in the scale, the size going with its square. A scale found where
            // the power jumps across the target (no slope) lies where a boundary comes in, which
            // the difference in the power does not move.
            const double offPower = drift.slope > 0 ? kTableError / (drift.slope * drift.eta) : 0;
            report.rootError = 10 * kScaleTolerance + 2 * (kStepError + offPower);
        }
        report.spread = standIn.equivalence
                            ? EquivalenceRise(standIn.cell, drift, standIn.etaMin, standIn.etaMax)
                            : drift.ProvenRise(standIn.etaMin, standIn.etaMax);
        // All drifts on one side of the power's: the power misses it least at the nearest.
        if (standIn.equivalence && (standIn.etaMax < drift.eta || standIn.etaMin > drift.eta)) {
            const double u = standIn.etaMax < drift.eta ? standIn.etaMax : standIn.etaMin;
            report.miss = std::fabs(EquivalencePower(standIn.cell, u) - drift.power);
        } else if (standIn.etaMax < drift.eta || standIn.etaMin > drift.eta) {
            Design at = standIn.design;
            at.se = 1;
            at.effect = standIn.etaMax < drift.eta ? standIn.etaMax : standIn.etaMin;
            const Crossing c = CrossingProbabilities(at, standIn.evaluated, at.effect, 1, false);
            report.miss = std::fabs(c.total - drift.power);
        }
    }
    standIn = StandIn{};
    return report;
}

void EndSeriesPoint() {
    seriesPoint.reset();
}

}  // namespace

const DesignResult& LastResult() {
    return lastResult;
}

double GroupSeqPowerEq(const POWEREQ::Plan& plan, double d, double /*b*/, double s, double dL,
                       double dU, double bL, double bU, double m, int lowerMode) {
    DimGlob& g = DIMGLOB;
    Design design;
    int code = 0;
    double p1 = 0, p2 = 0;
    DISTRTABLE::GetBoundaryChoice(code, p1, p2);
    design.familyPar = p1;
    if (g.NoOfInterim <= 0) {
        // Every family 0 to 7 gives the one boundary of the fixed design at one analysis.
        code = 0;
        design.familyPar = 0.5;
    }
    if (!FamilyOfCode(code, design.family)) return DIMGNRL::kNoSolution;
    if (design.family == Family::kPowerFamily && (g.CalcParPos == 0 || g.CalcParPos == 1)) {
        platform::MsgBox("Significance Level and Power Can't Be Calculated in Power Family.",
                         platform::vbOKOnly);
        g.AbortFlag = true;
        return DIMGNRL::kNoSolution;
    }
    ProgressCount = 0;
    design.se = s;
    dL = std::max(0.0, dL);
    dU = std::max(0.0, dU);
    design.equivWidth = dL + dU;
    design.equivLower = dL;
    design.equivUpper = dU;
    design.tails = plan.tails;
    // The power family has no form of two one-sided tests: the design is the two-sided one at
    // the nearer limit.
    if (design.family == Family::kPowerFamily && plan.tails == 3) {
        design.tails = 2;
        d = std::min(dL, dU);
    }
    design.effect = std::fabs(d) - m;
    std::string refused;
    if (!AnalysisDesign(plan, design, refused)) {
        platform::MsgBox(refused, platform::vbExclamation, "");
        g.AbortFlag = true;
        return DIMGNRL::kNoSolution;
    }
    const int K = design.K;

    const double alpha = static_cast<float>(plan.alpha);
    const double level = design.tails == 2 ? 1 - alpha / 2 : 1 - alpha;
    ProgressClearCancel();
    const Boundaries bounds = BuildBoundaries(design, level);
    if (bounds.refused) g.AbortFlag = true;
    if (bounds.refused || bounds.cancelled) return 0;
    if (design.family != Family::kUserDefined) {
        for (int k = 1; k <= K; ++k) {
            g.StageAlpha[k] = bounds.nominalReject[k];
            g.StageAcceptH0[k] = bounds.nominalAccept[k];
        }
    }
    if (const int k = MissingBoundary(design, bounds); k > 0) {
        // The power family's boundaries depend on the power too: below the least power its
        // constants reach (where the second one comes to 0), a Table's or Graph's cell has no
        // value ("-", named in the statement) and the series goes on; a Calculation says so.
        const bool powerFamily = design.family == Family::kPowerFamily;
        const int kind = SELLIST::ActiveWindowKind();
        if (powerFamily && (kind == SELLIST::kTableWindow || kind == SELLIST::kGraphWindow))
            return DIMGNRL::kNoSolution;
        // A level the search of the level row tries has no power where no boundary keeps it (a
        // one-sided level above some 0.5): no value there, as a routine beyond its range, so that
        // the search moves off it (and the window says what its search found, not that a trial
        // failed).
        if (g.CalcParPos == 0) return DIMGNRL::kNaN;
        platform::MsgBox(k <= K ? "The Boundary at Analysis " + std::to_string(k) +
                                      " Can't Be Calculated at This Significance Level."
                         : powerFamily
                             ? "The Boundaries Can't Be Calculated at This Significance Level "
                               "and Power."
                             : "The Boundaries Can't Be Calculated at This Significance Level.",
                         platform::vbExclamation, g.AnalysisTitle);
        g.AbortFlag = true;
        return DIMGNRL::kNoSolution;
    }

    const bool lower = lowerMode != 0;
    const bool tDesign = design.kind == DesignKind::kTTest && g.CalcParPos != 1;
    // The boundaries of this evaluation: an equivalence design switches off those its range
    // cannot reach, a two-sided one rejects in the other tail too.
    Boundaries evaluated = bounds;
    Crossing crossing;
    StageArray shown{};
    EquivalenceTrial trial;
    double power = 0;
    if (standIn.active && (design.tails < 1 || design.tails > 3)) {
        standIn.failed = true;
        return plan.power;
    }
    switch (design.tails) {
        case 3: {
            if (standIn.active)
                return EquivalenceStandInPower(design, bounds, plan.power, dL - m, dU + m, bL, bU,
                                               s, lower || tDesign);
            SwitchOffUnreached(design, evaluated);
            if (tDesign) {
                // One one-sided t test at the nearer equivalence limit.
                d = std::min(dL, dU);
                design.effect = d - m;
                power = PowerTDesign(design, evaluated, alpha, d - m, s, lower, crossing);
                shown = crossing.upper;
                break;
            }
            trial = {.integrated = true, .seL = bL, .seU = bU, .m = m};
            crossing = TrialAt(design, evaluated, trial, dL, dU);
            shown = crossing.upper;
            power = crossing.total;
            break;
        }
        case 2:
            // The other tail rejects too; a user-defined design keeps its boundaries for H0.
            if (design.family != Family::kUserDefined)
                for (int k = 1; k <= K; ++k) evaluated.lower[k] = -evaluated.upper[k];
            design.effect = std::fabs(d) - m;
            if (standIn.active)
                return StandInPower(design, evaluated, plan.power, std::fabs(d) - m, s, lower);
            shown = evaluated.upper;
            if (tDesign) {
                power =
                    PowerTDesign(design, evaluated, alpha, std::fabs(d) - m, s, lower, crossing);
            } else {
                crossing = CrossingProbabilities(design, evaluated, std::fabs(d) - m, s, lower);
                power = crossing.total;
            }
            break;
        case 1: {
            const double x = plan.rejectLeft ? m - d : d - m;
            design.effect = x;
            if (standIn.active) return StandInPower(design, evaluated, plan.power, x, s, lower);
            shown = evaluated.upper;
            if (tDesign) {
                power = PowerTDesign(design, evaluated, alpha, x, s, lower, crossing);
            } else {
                crossing = CrossingProbabilities(design, evaluated, x, s, lower);
                power = crossing.total;
            }
            break;
        }
        default:
            return 0;
    }
    AcceptanceOfTheSearch(design, bounds, lower, crossing);
    lastResult = DesignResult{plan.tails, plan.rejectLeft, design, bounds, crossing, shown, trial};
    return power;
}

bool TrialUnderH0(DesignResult& r) {
    if (!r.trial.integrated) return true;
    Boundaries evaluated = r.bounds;
    SwitchOffUnreached(r.design, evaluated);
    const double width = r.design.equivWidth;
    const Crossing atLower = TrialAt(r.design, evaluated, r.trial, 0, width);
    const Crossing atUpper = TrialAt(r.design, evaluated, r.trial, width, 0);
    if (ProgressCancelled()) return false;
    const Crossing& margin = atUpper.total > atLower.total ? atUpper : atLower;
    r.bounds.rejectH0 = margin.reject;
    r.bounds.acceptH0 = margin.accept;
    return true;
}

double PowerTDesign(const Design& d, const Boundaries& b, double alpha, double x, double s,
                    bool lowerMode, Crossing& crossing) {
    const int K = std::clamp(d.K, 1, kMaxAnalyses);
    const double w = d.tails == 2 ? 2 : 1;
    crossing = CrossingProbabilities(d, b, std::fabs(x), s, lowerMode);
    const double p = std::min(crossing.total, 0.99999);
    if (ProgressCancelled()) return 0;
    const double zA = PROBDIST::NormalQuantileFast(1 - alpha / w);
    const double zB = PROBDIST::NormalQuantileFast(p);
    // The information with which a fixed normal test reaches the power p.
    const double fixedInfo = FixedInformation(zA + zB, d.effect);
    const double ratio = crossing.info[K] / fixedInfo;
    const double df = d.stageN[K] - 1 - (d.samples == 2 ? 1 : 0);
    double power = 0;
    // Without degrees of freedom (or information) the t test cannot reject.
    if (df >= 1 && ratio > 0 && s > 0) {
        const double ncp = x / (s * std::sqrt(ratio));
        const double tq = PROBDIST::TQuantile(1 - alpha / w, df);
        const double G = PROBDIST::NoncentralTCdfApprox(tq, df, ncp);
        if (d.tails == 1 || d.tails == 3) power = 1 - G;
        if (d.tails == 2) power = 1 - G + PROBDIST::NoncentralTCdfApprox(-tq, df, ncp);
    }
    crossing.reject[K] = power;
    return power;
}

double SolveFixedDesign(const Design& design, double alpha, double power) {
    const double z = PROBDIST::NormalQuantileFast(1 - alpha);
    const double dL = design.equivLower, dU = design.equivUpper;
    // The power of the fixed two one-sided tests grows with the information: search its
    // logarithm.
    const auto residual = [&](double u) {
        const double root = std::exp(u / 2);
        return PROBDIST::NormalCdf(dL * root - z) + PROBDIST::NormalCdf(dU * root - z) - 1 - power;
    };
    constexpr double lo = -30, hi = 30;
    if (!(residual(lo) < 0) || !(residual(hi) > 0)) return DIMGNRL::kNoSolution;
    int iter = 0;
    double u = 0, fu = 0;
    DIMROOT::ZeroInFn(lo, hi, 1e-10, 500, iter, u, fu, residual);
    if (!(std::fabs(fu) <= 0.001)) return DIMGNRL::kNoSolution;
    return std::exp(u);
}

Inflation InflationFactor(const Design& d, double effect, double se, double alpha) {
    Inflation out;
    const double w = d.tails == 2 ? 2 : 1;
    ProgressClearCancel();
    out.bounds = BuildBoundaries(d, 1 - alpha / w);
    if (out.bounds.refused) DIMGLOB.AbortFlag = true;
    if (out.bounds.refused || out.bounds.cancelled) return out;
    if (MissingBoundary(d, out.bounds) > 0) return out;
    const int K = std::clamp(d.K, 1, kMaxAnalyses);
    Boundaries evaluated = out.bounds;
    double fixedInfo = 0;
    if (d.tails < 3) {
        if (d.tails == 2 && d.family != Family::kUserDefined)
            for (int k = 1; k <= K; ++k) evaluated.lower[k] = -evaluated.upper[k];
        out.crossing = CrossingProbabilities(d, evaluated, std::fabs(effect), se, false);
        const double zA = PROBDIST::NormalQuantileFast(1 - alpha / w);
        const double zB = PROBDIST::NormalQuantileFast(out.crossing.total);
        fixedInfo = FixedInformation(zA + zB, effect);
    } else {
        out.crossing = TwoOneSidedCrossing(d, evaluated, d.equivLower, se, d.equivUpper, se);
        fixedInfo = SolveFixedDesign(d, alpha, out.crossing.total - 0.00001);
    }
    AcceptanceOfTheSearch(d, out.bounds, false, out.crossing);
    if (ProgressCancelled() || DIMGNRL::IsNoSolution(fixedInfo) || !(fixedInfo > 0)) return out;
    out.factor = out.crossing.info[K] / fixedInfo;
    return out;
}

int OpeningRow() {
    const DimGlob& g = DIMGLOB;
    if (!g.IsGroupSeq || g.NoOfInterim <= 0 || (g.CalcParPos != 0 && g.CalcParPos != 1)) return -1;
    int code = 0;
    double p1 = 0, p2 = 0;
    DISTRTABLE::GetBoundaryChoice(code, p1, p2);
    Family family = Family::kPocock;
    if (!FamilyOfCode(code, family) || family != Family::kPowerFamily) return -1;
    FindSizeRows(SizeRow1, SizeRow2);
    return SizeRow1 >= 2 ? SizeRow1 : -1;
}

void Register() {
    POWEREQ::SetGroupSeqPowerEq(&GroupSeqPowerEq);
    DIMCALC::CalcHooks hooks;
    hooks.BuildGroupSeqOutput = &BuildOutput;
    hooks.OpeningRow = &OpeningRow;
    hooks.BeginStandIn = &BeginStandIn;
    hooks.EndStandIn = &EndStandIn;
    hooks.EndSeriesPoint = &EndSeriesPoint;
    hooks.ShownPower = &ShownPower;
    DIMCALC::SetCalcHooks(std::move(hooks));
    DIMINIT::AnalysisSeams seams = DIMINIT::InstalledAnalysisSeams();
    seams.SetSizeHeader = &SetSizeHeader;
    seams.SetOutputHeaders = &SetOutputHeaders;
    DIMINIT::SetAnalysisSeams(std::move(seams));
    SELLIST::RegisterProcedure("GroupSeq.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("GroupSeq.CheckTable", &CheckTable);
}

}  // namespace GroupSeq
