#include "tests/multcomp/TESTMULTCOMP.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/INTEGRA2.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"

namespace TESTMULTCOMP {

namespace {

using DIMGNRL::RowValue;

// clang-format off
constexpr int kGroupSize2Form  = 18;
constexpr int kGroupCorr       = 39;
constexpr int kGroupPower      = 54;
constexpr int kCheckCovMatrix  = 22;
constexpr int kCheckSerial     = 31;
constexpr int kCheckParallel   = 34;
constexpr int kSize1           = 4;
// clang-format on

// The step of the confidence level that tells which way the probability moves with it: some four
// thousand units of the probability's rounding (RoundedProbability) where it moves as fast as the
// level.
constexpr double kLevelProbe = 1e-6;
// Steps the walk towards a level's root takes at most, and the largest step, as a share of the
// levels searched.
constexpr int kLevelSteps = 24;
constexpr double kLevelStepShare = 0.1;

// The probability of coverage and width shows five decimals: half a unit of the last. Where the
// width does not bind it is the level itself, which no value of a row reaches exactly: a target
// that shows as the level asks for the value at which the probability shows it.
constexpr double kShownHalfUnit = 5e-6;

// Residuals kept (Evaluate): the two neighbouring values of the row a narrowed search runs
// between, and a few more.
constexpr size_t kKnownResiduals = 16;

bool IsIntervalKind() {
    const int kind = state().CompKind;
    return kind >= 0 && kind <= 2;
}

// The kinds whose option group 18 gives the form of the size of groups 2 to k.
bool HasSize2Row() {
    const int kind = state().CompKind;
    return kind == 0 || kind == 3;
}

// The critical value of the intervals, from the cache while k, kind, level, tails, error df,
// method (and the size ratio of a comparison with a control) are those it was computed for.
double CachedIntervalCriticalValue(const IntervalInputs& in) {
    State& st = state();
    CriticalValueCache& cache = st.CritCache;
    const float ratio = in.n2 / in.n1;
    const float df = IntervalErrorDf(in.k, in.n1, in.n2);
    if (cache.valid && cache.k == static_cast<float>(in.k) && cache.kind == in.kind &&
        cache.level == in.level && cache.tails == in.plan.tails && cache.df == df &&
        cache.method == in.method && (in.kind != 0 || cache.ratio == ratio))
        return cache.value;
    // The exact method solves an integral equation: its progress window stays up until the
    // calculation driver closes it at the end of the search.
    if (in.method == 0) INTEGRA2::ShowProgress();
    const double c =
        IntervalCriticalValue(in.method, in.plan.tails, in.k, df, in.level, in.kind, ratio);
    ++st.CriticalValueComputations;
    // A Cancel or a failed search is no critical value to reuse.
    if (!DIMGLOB.AbortFlag && c > 0 && c < DIMGNRL::kNoSolution) {
        cache = {
            c,   static_cast<float>(in.k), df, in.kind, in.method, in.plan.tails, in.level, ratio,
            true};
    }
    return c;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.NormalFlag = true;
    g.IsMultComp = true;
    g.TableDerived = false;
    g.NoOfDataTables = 0;
    st.CompKind = SELLIST::MultCompKind();
    st.SerialGate = st.ParallelGate = 0;

    DIMGNRL::DisableTwoOneSided();
    const int kind = st.CompKind;
    const bool multivariate = kind >= 7;
    if (multivariate) {
        DIMGNRL::PresetOneSample();
    } else {
        DIMGNRL::PresetThreeSamples();
    }
    // One-sided tests: not for intervals, all pairs or the multivariate kinds 8 and 11.
    if (kind <= 2 || kind == 4 || kind == 8 || kind == 11) DIMGNRL::DisableOneSided();
    // Intervals reject nothing: the left-tail box has no meaning for them.
    if (IsIntervalKind()) DIMGNRL::ShowLeftTail(false);
    if (kind == 3 || kind == 5 || kind == 6) {
        DIMGNRL::ShowLeftTail(true);
        DIMGNRL::EnableLeftTail(true);
    }

    switch (kind) {
        case 0:
            DIMGNRL::ShowOptionGroups({kGroupSize2Form});
            DIMGNRL::ShowChecks({});
            break;
        case 1:
        case 2:
            DIMGNRL::ShowOptionGroups({});
            DIMGNRL::ShowChecks({});
            break;
        case 3:
            DIMGNRL::ShowOptionGroups({kGroupPower, kGroupSize2Form});
            DIMGNRL::ShowChecks({});
            break;
        case 4:
            DIMGNRL::ShowOptionGroups({kGroupPower});
            DIMGNRL::ShowChecks({});
            break;
        case 5:
        case 6:
            DIMGNRL::ShowOptionGroups({kGroupPower});
            DIMGNRL::ShowChecks({kCheckSerial, kCheckParallel});
            // Another kind's UpdateOptions may have greyed the first box out.
            DIMGNRL::EnableCheck(0, true);
            break;
        case 7:
        case 8:
            DIMGNRL::ShowOptionGroups({kGroupPower, kGroupCorr});
            DIMGNRL::ShowChecks({kCheckCovMatrix});
            break;
        case 9:
        case 10:
            DIMGNRL::ShowOptionGroups({kGroupPower, kGroupCorr});
            DIMGNRL::ShowChecks({kCheckCovMatrix, kCheckSerial, kCheckParallel});
            break;
        default:  // Friedman's test
            DIMGNRL::ShowOptionGroups({kGroupCorr});
            DIMGNRL::ShowChecks({kCheckCovMatrix});
            break;
    }
    g.NoOfSamples = multivariate ? 1 : 3;
    g.MonteIsCI = IsIntervalKind();
    // The box of the covariance matrix is offered as the correlation group's choice has it (a
    // box offered that its own click greys out could not be clicked back).
    if (kind >= 7 && kind <= 11) UpdateOptions();
    if (IsIntervalKind()) g.NoOfInterim = 0;
}

void UpdateOptions() {
    State& st = state();
    if (st.CompKind < 7) return;
    const int frame = st.CompKind == 11 ? 0 : 1;
    DIMGNRL::EnableCheck(0, DIMGNRL::ShownGroupChoice(frame) == 2);
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const int kind = st.CompKind;
    st.CorrStructure = 0;
    // An interval has no interim analyses, whatever the options panel's hidden buttons still hold
    // from an earlier analysis (its record would otherwise keep a number its set-up clears).
    if (IsIntervalKind()) g.NoOfInterim = 0;

    std::vector<int> ids;
    if (IsIntervalKind()) {
        ids = {22, 345, 100, 2, 238};
    } else {
        ids = {0, 1, 34};
        if (kind <= 6) ids.insert(ids.end(), {2, 238});
    }
    if (kind >= 3 && kind <= 6) st.PowerDefinition = DIMGNRL::ShownGroupChoice(0);
    if (kind >= 7 && kind <= 10) {
        st.PowerDefinition = DIMGNRL::ShownGroupChoice(0);
        st.CorrStructure = DIMGNRL::ShownGroupChoice(1);
    }
    if (kind == 11) st.CorrStructure = DIMGNRL::ShownGroupChoice(0);
    if (kind >= 7) st.UseCovMatrix = st.CorrStructure == 2 ? DIMGNRL::ShownCheckState(0) : 0;

    // The rows after the first three (multivariate kinds) or five.
    std::vector<int> rest;
    const int size2Form = kind == 0 ? 0 : 1;
    switch (kind) {
        case 0:
        case 3:
            g.SampleSize2Form = DIMGNRL::ShownGroupChoice(size2Form);
            rest = {kSize1, DIMGNRL::Choose3(g.SampleSize2Form, 149, 150, 151)};
            break;
        case 1:
        case 2:
        case 4:
        case 5:
            rest = {326};
            break;
        case 6:
            rest = {326, 369};
            break;
        default:
            if (st.CorrStructure == 2) {
                rest = {351, 163};
            } else {
                rest = {2, 220, 351, 163};
            }
            if (kind == 10) rest.push_back(369);
            break;
    }
    // A refused choice lists no rows: the analysis keeps the rows it had.
    if (kind >= 3 && kind <= 10 && st.PowerDefinition == 2 && g.NoOfInterim > 0) {
        platform::MsgBox("Average Power Is Calculated Only When No Interim Analyses.",
                         platform::vbExclamation, "");
        g.AbortFlag = true;
        return;
    }
    if (kind == 9 || kind == 10) {
        st.SerialGate = DIMGNRL::ShownCheckState(1);
        st.ParallelGate = DIMGNRL::ShownCheckState(2);
    } else if (kind == 5 || kind == 6) {
        st.SerialGate = DIMGNRL::ShownCheckState(0);
        st.ParallelGate = DIMGNRL::ShownCheckState(1);
    }
    st.GateCount = st.SerialGate + st.ParallelGate;
    if (g.StageAlpha[1] > 0.5) g.StageAlpha[1] = 1 - g.StageAlpha[1];

    ids.insert(ids.end(), rest.begin(), rest.end());
    DIMGNRL::ListRows(ids);
}

bool CheckInput() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (HasSize2Row() &&
        !CHECKSEARCH::CheckParRange(5, 6, g.ParMin[kSize1], g.ParMax[kSize1], g.SampleSize2Form))
        return false;
    if (st.CompKind == 0 || st.CompKind == 1) {
        // The points of a Table or Graph series keep the method chosen for the first. A Monte
        // Carlo run asks once, as it prepares (its input is checked at every analysis).
        if (SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow) return true;
        if (g.TableDerived && SELLIST::ActiveWindowKind() != SELLIST::kCalculationWindow)
            return true;
        // A Calculation window asks before every calculation, also for an analysis read from a
        // file that lost its multiple-comparison mark (the driver clears the mark's flag only
        // for marked analyses).
        g.TableDerived = false;
        int row = 0;
        if (!SELLIST::ParFromTable(row)) {
            g.TableDerived = false;
            return false;
        }
        g.TableDerived = true;
    }
    if (st.CompKind == 2) st.CIMethod = 0;
    return true;
}

namespace {

// A confidence level and the residual there.
struct LevelPoint {
    double x = 0, f = 0;
};
// Two levels between which the residual reaches 0.
using LevelBracket = std::pair<double, double>;

// The residual at the level (row 0, open) at x; the row is put back. None where it has no value.
std::optional<LevelPoint> AtLevel(double x) {
    double& level = DIMGLOB.ParValue[0];
    const double held = std::exchange(level, x);
    const double r = Evaluate();
    level = held;
    if (DIMGLOB.AbortFlag || !(std::fabs(r) < DIMGNRL::kNoSolution - 1)) return std::nullopt;
    return LevelPoint{x, r};
}

// The level the window holds: a Calculation window's row as typed (read into the row for this
// search); a Table's or Graph's row as the window holds it, not what the point before left in the
// row, so that every point is solved as a Calculation of it with the window's level would solve
// it, whatever the range's start and direction and the curves before it.
double HeldLevel() {
    const DimGlob& g = DIMGLOB;
    if (SELLIST::ActiveWindowKind() == SELLIST::kCalculationWindow) return g.ParValue[0];
    const int id = g.ParId[0];
    if (id < 0 || id > kMaxParId) return g.ParValue[0];
    return DIMGNRL::RowTextValue(id, g.ParValueText[id]);
}

bool Straddle(const LevelPoint& a, const LevelPoint& b) {
    return !(a.f < 0 && b.f < 0) && !(a.f > 0 && b.f > 0);
}

// From p, where the residual is below 0 and rises towards `dir` (+1 up, -1 down) with `slope`,
// Newton steps of twice the distance to the root, at least the probe (a step that finds the
// residual no higher is halved) until the residual reaches 0: the last two levels; none where the
// walk meets the residual's peak below 0, the end of [lo, hi] or the end of its budget. A level
// held at its root (as a size solved at a level and typed back holds it) lies closer to it than a
// probe: the first step of a probe brackets it.
std::optional<LevelBracket> WalkToRoot(LevelPoint p, double slope, int dir, double lo, double hi) {
    const double largest = kLevelStepShare * (hi - lo);
    double step = std::min(largest, std::max(kLevelProbe, 2 * -p.f / std::fabs(slope)));
    for (int i = 0; i < kLevelSteps && step >= kLevelProbe; ++i) {
        const double x = std::clamp(p.x + dir * step, lo, hi);
        if (x == p.x) return std::nullopt;
        const std::optional<LevelPoint> q = AtLevel(x);
        if (!q) return std::nullopt;
        if (q->f >= 0) return LevelBracket{std::min(p.x, x), std::max(p.x, x)};
        if (q->f <= p.f) {
            step /= 2;
            continue;
        }
        step = std::min(largest, 2 * -q->f / std::fabs((q->f - p.f) / (x - p.x)));
        p = *q;
    }
    return std::nullopt;
}

// The confidence level that gives the probability sought lies above it: the probability is at
// most the level, so the residual is at most 0 at the probability itself. As the level rises,
// the probability rises with the coverage where the width seldom binds, and may peak and fall
// again as the larger critical value makes the width bind: the probability is then reached on
// either side of the peak. The level is the one on the side of the peak where the level held
// lies (one at the last level searched, 0.99999, as that level; one below the probability, none
// or no level at all, on the side of the probability), so that a size solved at a level gives that
// level back. Which way the probability moves there tells the side,
// and the bracket of the root on that side is found from there; where the side beyond the peak
// has none (the probability above its target up to the last level), the root before the peak.
// None where the probability does not move there or the walk finds no bracket: the search of
// [lo, hi] decides (the root nearest the level held, or an end where the probability shows its
// target).
std::optional<LevelBracket> BracketOnSideOfLevelHeld(double lo, double hi) {
    if (!(hi - lo > 2 * kLevelProbe)) return std::nullopt;
    const double held = HeldLevel();
    const double from = held > lo && held < 1 ? std::min(held, hi - kLevelProbe) : lo;
    const std::optional<LevelPoint> a = AtLevel(from);
    const std::optional<LevelPoint> b = a ? AtLevel(from + kLevelProbe) : std::nullopt;
    if (!b || b->f == a->f) return std::nullopt;
    if (Straddle(*a, *b)) return LevelBracket{a->x, b->x};
    const double slope = (b->f - a->f) / (b->x - a->x);
    if (slope > 0) {
        // Before the peak: a root above, or below, where the residual is at most 0 at lo.
        if (a->f > 0) return LevelBracket{lo, a->x};
        return WalkToRoot(*b, slope, +1, lo, hi);
    }
    if (b->f < 0) return WalkToRoot(*a, slope, -1, lo, hi);
    const std::optional<LevelPoint> end = AtLevel(hi);
    if (!end) return std::nullopt;
    return end->f < 0 ? LevelBracket{b->x, hi} : LevelBracket{lo, a->x};
}

void LevelSearchBounds(double& lo, double& hi) {
    lo = std::max(lo, RowValue(1));
    if (!IsIntervalKind() || !(lo < hi)) return;
    if (const std::optional<LevelBracket> bracket = BracketOnSideOfLevelHeld(lo, hi))
        std::tie(lo, hi) = *bracket;
}

}  // namespace

// The probability of coverage and a short width is at most the confidence level, and reaches it
// where the width is no constraint: the probability is searched up to the level, the level
// included, so that a probability equal to its level is found as that level and not as the end
// of a search that stops short of it (0.89999 at 0.9).
void SetBounds(double& lo, double& hi) {
    const int open = DIMGLOB.CalcParPos;
    if (open == 0) LevelSearchBounds(lo, hi);
    if (open == 1) hi = RowValue(0);
    // Nor does any other row raise it above the level: a probability sought above the level
    // (beyond the digits it shows) has no value, and no width, size or ratio would reach it.
    if (IsIntervalKind() && open >= 2 && RowValue(1) > RowValue(0) + kShownHalfUnit) {
        hi = lo;
        return;
    }
    if (HasSize2Row()) {
        if (open == 5) CHECKSEARCH::SearchLowForMinSize(6, lo, hi);
        if (open == 6) CHECKSEARCH::SearchLowForSizeLink(5, lo, hi);
    }
    if (IsIntervalKind() && (open == 5 || open == 6)) {
        // The probability rises with the size of groups 2 to k: above its target at the least
        // ratio the rows take, it has no ratio the window takes (each trial of a search in vain a
        // new law of the statistic).
        if (open == 6) CHECKSEARCH::AnswerBelowNamedLimit(lo, hi);
        NarrowSizeSearch(lo, hi);
        // A size solved for a probability that shows as the level (the smallest at which it
        // shows so) is shown where it does: the probability is so flat in the size there that
        // the nearer digits, typed back, may show it no more at any level (9.7264 of all pairs
        // with Bonferroni at 0.95, whose probability peaks at 0.9499947 over the levels, where
        // 9.7265 reaches 0.949995 at 0.95).
        if (std::fabs(RowValue(1) - RowValue(0)) <= kShownHalfUnit)
            CHECKSEARCH::ShowWhereItReaches();
    }
}

// The number of levels of an interval analysis is a whole count (the critical value takes it
// rounded): its probability falls as it grows, more intervals holding at the same level, so the
// counts are tried from the top, the largest one that reaches the probability being the answer.
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    const DimGlob& g = DIMGLOB;
    if (g.CalcParPos != 4 || !IsIntervalKind()) return false;
    const int id = g.ParId[4];
    lo = std::floor(g.ParMax[id]);
    hi = std::ceil(g.ParMin[id]);
    offset = 0;
    scale = 1;
    return true;
}

bool ChooseMethod(int row, const std::string& title) {
    State& st = state();
    (void)row;
    DimGlob& g = DIMGLOB;
    DISTRTABLE::ChooseAdjustment(g.ShiftDistr, title);
    if (g.AbortFlag) return false;
    // The code is copied at once: ShiftDistr is shared with the distribution choices.
    st.CIMethod = g.ShiftDistr;
    return true;
}

bool ParFromTableCI(int& row) {
    DimGlob& g = DIMGLOB;
    if (g.TableDerived) return false;
    g.GridHasNext = false;
    const bool chosen = ChooseMethod(row, "Adjustment Method");
    if (!g.AbortFlag) {
        // The method is asked before every calculation: the title is built whole and names the
        // method chosen now, once, in place of its closing full stop.
        SELLIST::BuildAnalysisTitle();
        std::string& title = g.AnalysisTitle;
        if (!title.empty() && title.back() == '.') title.pop_back();
        title += ", " + DISTRTABLE::DistrDescription(g.ShiftPar1, g.ShiftPar2, g.ShiftDistr) + ".";
    }
    return chosen;
}

// ---------------------------------------------------------------------------------------------
// Exact intervals

double TargetToShownDigits(double target, double level) {
    return std::fabs(target - level) <= kShownHalfUnit ? level - kShownHalfUnit : target;
}

IntervalInputs ReadIntervalInputs() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    IntervalInputs in;
    in.kind = st.CompKind;
    in.method = st.CIMethod;
    in.plan = POWEREQ::CurrentPlan();
    in.k = platform::CInt(RowValue(4));
    in.level = RowValue(0);
    in.target = RowValue(1);
    // A probability sought at the level (as the window shows the level after a calculation of the
    // probability where the width does not bind) is sought to the digits it shows: the smallest
    // size, width or ratio, the largest standard deviation or number of groups, at which the
    // probability reaches the level less half a unit of its fifth decimal. The level and the
    // probability rows themselves are solved as typed.
    if (g.CalcParPos != 0 && g.CalcParPos != 1)
        in.target = TargetToShownDigits(in.target, RowValue(0));
    in.w = static_cast<float>(RowValue(2));
    in.s = static_cast<float>(RowValue(3));
    in.n1 = static_cast<float>(RowValue(5));
    // The width stays at most 10 s sqrt(2 / N1): beyond it the interval probability is the level.
    switch (g.CalcParPos) {
        case 5:
            in.n1 = std::min(in.n1, 200 * in.s * in.s / (in.w * in.w));
            break;
        case 3:
            in.s = std::max(in.s, (in.w / 2) / 5 / std::sqrt(2 / in.n1));
            break;
        case 2:
            in.w = std::min(in.w, 10 * in.s * std::sqrt(2 / in.n1));
            break;
        default:
            break;
    }
    in.n2 = in.kind == 0 ? DIMGNRL::ShiftedValue(6, in.n1, g.SampleSize2Form) : in.n1;
    return in;
}

float IntervalErrorDf(int k, float n1, float n2) {
    const float total = static_cast<float>(k - 1) * n2 + n1;
    return total - static_cast<float>(k);
}

namespace {

// What shapes the interval probability at critical value c beside k and the error df: the size
// ratio (a single: the law of the statistic is built at it), and the largest s/sigma for which
// the half-width c S sqrt(1/N1 + 1/N2) stays below w / 2.
struct IntervalShape {
    float ratio = 1;
    double upper = 0;
};
IntervalShape IntervalShapeAt(double c, float n1, float n2, float w, float s) {
    const double limit = std::min(INTEGRA2::kScaleRange,
                                  (static_cast<double>(w) / 2) / (static_cast<double>(s) * c));
    return {n2 / n1, limit / std::sqrt(1 / static_cast<double>(n1) + 1 / static_cast<double>(n2))};
}

// The interval probability (not rounded) by the law of the statistic or by its stand-in over the
// size ratio.
enum class Law { Exact, StandIn, Coarse };
double IntervalProbabilityBy(Law law, double c, int kind, int k, float n1, float n2, float w,
                             float s) {
    if (kind < 0 || kind > 2) return DIMGNRL::kNaN;
    const IntervalShape shape = IntervalShapeAt(c, n1, n2, w, s);
    const float df = IntervalErrorDf(k, n1, n2);
    if (law == Law::Exact)
        return INTEGRA2::MixtureProbability(c, kind + 6, k, df, shape.ratio, shape.upper, false).p;
    return INTEGRA2::MixtureStandIn(c, kind + 6, k, df, shape.ratio, shape.upper, false,
                                    law == Law::Coarse)
        .p;
}

// A residual computed at these inputs, kept for a search that asks again (the last
// kKnownResiduals, in turn).
void Remember(const KnownResidual& known) {
    State& st = state();
    if (st.known.size() < kKnownResiduals)
        st.known.push_back(known);
    else
        st.known[st.nextKnown] = known;
    st.nextKnown = (st.nextKnown + 1) % kKnownResiduals;
}

// The inputs of a residual, as its key.
KnownResidual KeyOf(const IntervalInputs& in) {
    return {in.kind, in.method, in.plan.tails, in.k, in.level, in.target, in.w, in.s, in.n1, in.n2};
}

// Whether every value within `margin` of x rounds to the probability x rounds to.
bool RoundsAlike(double x, double margin) {
    const double p = RoundedProbability(x);
    return std::isfinite(p) && RoundedProbability(x - margin) == p &&
           RoundedProbability(x + margin) == p;
}

// How far the probability on the stand-in must lie from a rounding for the law itself to give the
// same rounded probability. The stand-in's law is built to 1e-12 of the law: over 0.05 to 20 times
// the control's size, at levels 0.9 to 0.995 and 3 to 10 groups, the critical value found on it
// lies within 2e-14 (relative) of the law's, the probability within 1e-15; the margin is the
// bound of the law itself. Some 1 % of the residuals fall within it.
constexpr double kProbabilityMargin = 1e-12;

}  // namespace

double RoundedProbability(double p) {
    if (!std::isfinite(p) || p == 0) return p;
    int e = 0;
    const double m = std::frexp(p, &e);
    return std::ldexp(std::round(std::ldexp(m, kProbabilityBits)), e - kProbabilityBits);
}

double IntervalProbability(double c, int kind, int k, float n1, float n2, float w, float s) {
    return RoundedProbability(IntervalProbabilityBy(Law::Exact, c, kind, k, n1, n2, w, s));
}

double IntervalResidual(const IntervalInputs& in, double c) {
    const double p = IntervalProbability(c, in.kind, in.k, in.n1, in.n2, in.w, in.s);
    return std::min(p, in.level) - in.target;
}

double Evaluate() {
    if (!IsIntervalKind()) return DIMGNRL::kNoSolution;
    const IntervalInputs in = ReadIntervalInputs();
    KnownResidual known = KeyOf(in);
    for (const KnownResidual& r : state().known)
        if (r.SameInputs(known)) return r.residual;
    const double c = CachedIntervalCriticalValue(in);
    if (!(c > 0)) return DIMGNRL::kNoSolution;
    known.residual = IntervalResidual(in, c);
    if (!DIMGLOB.AbortFlag) Remember(known);
    return known.residual;
}

std::optional<double> ResidualByStandIn() {
    if (!IsIntervalKind()) return std::nullopt;
    const IntervalInputs in = ReadIntervalInputs();
    KnownResidual known = KeyOf(in);
    for (const KnownResidual& r : state().known)
        if (r.SameInputs(known)) return r.residual;
    const float ratio = in.n2 / in.n1;
    const float df = IntervalErrorDf(in.k, in.n1, in.n2);
    double c = 0;
    if (in.method != 0) {
        // Bonferroni's, Sidak's and Scheffe's values are quantiles of their own.
        c = IntervalCriticalValue(in.method, in.plan.tails, in.k, df, in.level, in.kind, ratio);
    } else {
        if (NumberOfTests(in.k, in.kind) < 1 || in.plan.tails < 1) return std::nullopt;
        c = INTEGRA2::CriticalRootStandIn(in.k, df, 1.0 - in.level, in.kind + 3, ratio);
        // Well inside the search interval of the critical value, [1, 160].
        if (!(c > 1.001 && c < 150)) return std::nullopt;
    }
    if (!(c > 0)) return std::nullopt;
    const double p =
        IntervalProbabilityBy(Law::StandIn, c, in.kind, in.k, in.n1, in.n2, in.w, in.s);
    if (!RoundsAlike(p, kProbabilityMargin)) return std::nullopt;
    known.residual = std::min(RoundedProbability(p), in.level) - in.target;
    Remember(known);
    return known.residual;
}

double StandInResidual(bool coarse) {
    if (!IsIntervalKind()) return DIMGNRL::kNoSolution;
    const IntervalInputs in = ReadIntervalInputs();
    const float ratio = in.n2 / in.n1;
    const float df = IntervalErrorDf(in.k, in.n1, in.n2);
    double c = 0;
    if (in.method != 0) {
        c = IntervalCriticalValue(in.method, in.plan.tails, in.k, df, in.level, in.kind, ratio);
    } else if (NumberOfTests(in.k, in.kind) >= 1 && in.plan.tails >= 1) {
        c = INTEGRA2::CriticalRootStandIn(in.k, df, 1.0 - in.level, in.kind + 3, ratio, coarse);
    }
    if (!(c > 0)) return DIMGNRL::kNoSolution;
    const double p = IntervalProbabilityBy(coarse ? Law::Coarse : Law::StandIn, c, in.kind, in.k,
                                           in.n1, in.n2, in.w, in.s);
    return std::min(RoundedProbability(p), in.level) - in.target;
}

// ---------------------------------------------------------------------------------------------
// Critical values

int NumberOfTests(int k, int kind) {
    State& st = state();
    switch (kind) {
        case 0:
        case 3:
        case 7:
        case 2:
            return k - 1;
        case 1:
        case 4:
        case 8:
            return k * (k - 1) / 2;
        case 5:
        case 9:
            return k;
        case 6:
        case 10:
            return st.NumTests;
        default:
            return 0;
    }
}

float UpperQuantile(double p, double df, bool normal) {
    if (normal) return static_cast<float>(-PROBDIST::NormalQuantileFast(p));
    return static_cast<float>(-PROBDIST::TQuantile(p, df));
}

float UpperCritical(double p, double df) {
    return UpperQuantile(p, df, state().NormalFlag);
}

double IntervalCriticalValue(int method, int tails, int k, float df, double conf, int kind,
                             float ratio) {
    const double alpha = 1.0 - conf;
    const int m = NumberOfTests(k, kind);
    if (m < 1 || tails < 1) return 0;
    switch (method) {
        case 0:
            return INTEGRA2::CriticalRoot(k, df, alpha, kind + 3, ratio);
        case 1:
            return -PROBDIST::TQuantile(alpha / tails / m, df);
        case 2:
            return -PROBDIST::TQuantile((1 - std::pow(1 - alpha, 1.0 / m)) / tails, df);
        case 3: {
            double df1 = k - 1, df2 = df;
            return std::sqrt((k - 1) * PROBDIST::FQuantile(1 - alpha, df1, df2));
        }
        default:
            return 0;
    }
}

float CICriticalValue(int k, float df, float conf, int kind, float ratio) {
    return static_cast<float>(IntervalCriticalValue(state().CIMethod, POWEREQ::CurrentPlan().tails,
                                                    k, df, conf, kind, ratio));
}

float StepCriticalValue(const FamilyStep& step) {
    const double alpha = 1.0 - static_cast<double>(step.q);
    const int tails = step.tails == 1 ? 1 : 2;
    const int m = step.m, j = step.j;
    const float df = step.df;
    const bool normal = step.normal;
    if (m < 1) return 0;
    switch (step.method) {
        case kBonferroni:
            return UpperQuantile(alpha / m / tails, df, normal);
        case kSidak:
            return UpperQuantile((1 - std::pow(1 - alpha, 1.0 / m)) / tails, df, normal);
        case kFixedSequence:
            return UpperQuantile(alpha / tails, df, normal);
        case kHolm:
            return UpperQuantile(alpha / (m - j + 1) / tails, df, normal);
        case kHochberg:
            return UpperQuantile(alpha / j / tails, df, normal);
        case kSimultaneous:
            break;
        default:
            return 0;
    }
    const int k = step.k;
    const auto a = static_cast<float>(alpha);
    // A one-sided family rejects when the largest statistic exceeds c, so Dunnett's and the
    // studentized maximum modulus' values are those of the maximum, not of the largest modulus.
    // Scheffe's value bounds every contrast of the span of the family's tests at once; the span
    // holds -a beside a, so its largest one-sided statistic is its largest modulus, and one- and
    // two-sided families share the quantile at 1 - alpha (at 1 - 2 alpha the error over the span
    // would be 2 alpha).
    switch (step.kind) {
        case 3:
            return INTEGRA2::CriticalValue(k, df, a, tails == 1 ? 10 : 3, step.ratio);
        case 4:
            return INTEGRA2::CriticalValue(k, df, a, 4);
        case 5:
            return INTEGRA2::CriticalValue(k, df, a, tails == 1 ? 11 : 9);
        case 6: {
            double df1 = m, df2 = df;
            return static_cast<float>(std::sqrt(m * PROBDIST::FQuantile(1 - alpha, df1, df2)));
        }
        case 7:
        case 8:
        case 9:
        case 10:
            return static_cast<float>(std::sqrt(PROBDIST::ChiSquareQuantile(1 - alpha, m)));
        default:
            return 0;
    }
}

float MethodCriticalValue(int k, int j, int m, float df, float q, int method, float ratio) {
    const State& st = state();
    return StepCriticalValue(
        {st.CompKind, st.NormalFlag, POWEREQ::CurrentPlan().tails, k, j, m, df, q, method, ratio});
}

std::string AnalysisLabels() {
    std::string labels;
    for (int i = 1; i <= DIMGLOB.NoOfInterim; ++i)
        labels += "Interim No " + std::to_string(i) + ",";
    return labels + "Final Analysis";
}

void Register() {
    SELLIST::RegisterProcedure("TESTMULTCOMP.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTMULTCOMP.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTMULTCOMP.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("TESTMULTCOMP.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTMULTCOMP.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTMULTCOMP.ParFromTableCI", &ParFromTableCI);
    SELLIST::RegisterProcedure("TESTMULTCOMP.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTMULTCOMP.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTMULTCOMP.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimParamsMvn", &SimParamsMvn);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimDrawMvn", &SimDrawMvn);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimTestProcedure", &SimTestProcedure);
    SELLIST::RegisterProcedure("TESTMULTCOMP.SimEstimate", &SimEstimate);
    // The run's window steps: the result captions and the table of rejection rates.
    SETOTHER::SetMultCompLabels(&SetResultLabels);
    POWERINT::SetMultCompResultsTable(&SimResultsTable);
}

}  // namespace TESTMULTCOMP
