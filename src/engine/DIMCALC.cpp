#include "engine/DIMCALC.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "engine/CHECKSEARCH.h"
#include "engine/DIMROOT.h"
#include "engine/POWEREQ.h"
#include "engine/POWEREQ_Search.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT_File.h"
#include "model/DIMSETPAR.h"
#include "numerics/DIMGNRL.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/frmCalc.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmProgress.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace DIMCALC {

namespace {

CalcHooks g_hooks;
// While a series point is searched on a stand-in (TryingStandInValues).
bool g_tryingStandInValues = false;

constexpr platform::Color kGrey = platform::RGB(192, 192, 192);

// The working copy into the active window's record (a valid, identified analysis only).
void StoreActiveAnalysis() {
    if (const auto& store = DIMINIT::FileSeams().StoreAnalysis) store();
}

// The options panel, while it is loaded (a busy state never loads it).
void EnableOptionsPanel(bool enabled) {
    frmShowSmp& options = platform::Instance<frmShowSmp>();
    if (options.Loaded()) options.SetEnabled(enabled);
}

using CHECKSEARCH::ShownHalfUnit;

// An open count whose exact power is a step function of it (the test says so): the whole counts
// of [lo, hi] that the test computes exactly, from the lower end upward, until the first whose
// power reaches the target (residual >= 0). Exact power need not grow with the count, so the
// answer is the smallest such count, and a continuous search could stop between two steps or on
// a count that falls short again. True with the answer when a count is found (it is the answer
// whatever its residual) or the abort flag ended the scan; false otherwise, with lo raised past
// the exact range, above which the test's approximation is searched as any other row.
bool SearchWholeCounts(double& lo, double hi, OpenRow& answer) {
    DimGlob& g = DIMGLOB;
    double kLo = 0, kHi = 0, offset = 0, scale = 1;
    if (!SELLIST::ExactCountRange(kLo, kHi, offset, scale) || !(scale > 0)) return false;
    // A range given from its upper end down: the criterion falls as the count grows, and the
    // answer is the largest count that still reaches the target.
    const bool down = kLo > kHi;
    // The interval's ends are the test's (2.00001 and the like): the counts strictly inside.
    constexpr double kSlack = 1e-9;
    const double first = std::ceil(std::max(std::min(kLo, kHi), lo * scale + offset) - kSlack);
    const double last = std::floor(std::min(std::max(kLo, kHi), hi * scale + offset) + kSlack);
    double& open = g.ParValue[g.CalcParPos];
    for (double i = 0; i <= last - first; ++i) {
        open = ((down ? last - i : first + i) - offset) / scale;
        const double r = SELLIST::Evaluate();
        if (g.AbortFlag) {
            answer = {DIMGNRL::kNoSolution, Answer::Cancelled};
            return true;
        }
        // From the top down, the largest count whose criterion reaches the target is the answer
        // where the count above it fell short. The top count of the range has none above it: it
        // is the answer only where its criterion shows the target (typed back from a solved
        // probability; a target sought to its digits lies half a unit below it); above it, the
        // target is reached by no count of the range (a probability of 0.95 at every count from 2
        // to 10, sought at 0.8).
        if (r >= 0 && down && i == 0 && open >= hi && !(r <= 2 * ShownHalfUnit(g.ParValue[1]))) {
            answer = {};
            return true;
        }
        if (r >= 0) {
            answer = {open, Answer::Found};
            return true;
        }
    }
    // Above the range nothing is left to search when the counts fall.
    lo = down ? hi : std::max(lo, (kHi - offset) / scale);
    // The criterion the window computes goes on above the range (an approximation), and may
    // reach the target right past it, where the exact power below fell short: it jumps across
    // its target there, and the first count past the range is the smallest that reaches it (51
    // where the exact power stops at 50 short of its target and the approximation is above it
    // from there on).
    if (!down && last == std::floor(kHi + kSlack) && (last + 1 - offset) / scale <= hi) {
        for (const double count : {last + 1e-3, last + 1}) {
            open = (count - offset) / scale;
            const double r = SELLIST::Evaluate();
            if (g.AbortFlag) {
                answer = {DIMGNRL::kNoSolution, Answer::Cancelled};
                return true;
            }
            if (!(r >= 0 && r < DIMGNRL::kNoSolution - 1)) return false;
        }
        answer = {open, Answer::Found};
        return true;
    }
    return false;
}

// A criterion that steps across its target (CHECKSEARCH::CriterionSteps) at the point the search
// `out` closed in on: the value shown to its digits on the side of the step that reaches the
// target (0.04703 for a level whose power steps up at 0.0470223, where 0.04702 falls short), the
// row left at it. No value where neither the shown value nor the next one on that side reaches
// the target.
OpenRow OnTheReachingSide(const DIMROOT::Outcome& out) {
    DimGlob& g = DIMGLOB;
    double& open = g.ParValue[g.CalcParPos];
    const bool rising = out.fLow < out.fHigh;
    const std::string mask = DIMGNRL::ValueFormat(out.x);
    const size_t point = mask.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mask.size() - point - 1);
    const double unit = std::pow(10.0, -decimals);
    const double shown = platform::Val(platform::Format(out.x, mask));
    for (const double v : {shown, rising ? shown + unit : shown - unit}) {
        if (v < out.lo || v > out.hi) continue;
        open = v;
        const double r = SELLIST::Evaluate();
        if (g.AbortFlag) return {DIMGNRL::kNoSolution, Answer::Cancelled};
        if (r >= 0 && r < DIMGNRL::kNoSolution - 1) return {v, Answer::Found};
    }
    return {};
}

// How near to a point the search has closed in, at most (twice its stopping bracket).
double Reach(double x) {
    return DIMROOT::OpenRowTolerance + 4e-10 * std::fabs(x);
}

// A criterion that changes by less than this over the interval searched does not depend on the
// open row: wherever a "root" lies, a change of the target in its fifth decimal moves it anywhere.
constexpr double kFlatSpread = 1e-4;

// The most by which the criterion may miss its target where the search ends without a change of
// sign (inside the interval, or in an interval the test pinned to the row's value) for that point
// to be its value: the target met there to the digits it is given. A search that stops at an end
// farther off has met a bound, not a value (a size's 99999 where the power still falls short by
// 0.0005).
constexpr double kEndResidual = DIMROOT::EndResidual;

// Whether the criterion moves with the row at an end x of the interval, where its residual is fx:
// a step of 0.001 of the row, at least 0.001, inward (towards `inner`) changes it by more than the
// rounding of a double (a power computed in single precision moves by many of its units: a
// multiple correlation or a loss rate from 0, a two-sided power from its minimum at the null
// value). A probability that nears its target on a plateau up to a bound (the probability of
// coverage and width, which is the confidence level in single precision for every standard
// deviation below some 0.3, or every size ratio above some 1000) does not. The row's value is put
// back.
bool MovesAtEnd(double x, double fx, double inner) {
    DimGlob& g = DIMGLOB;
    double& open = g.ParValue[g.CalcParPos];
    const double held = open;
    const double step = std::min(1e-3 * std::max(std::fabs(x), 1.0), std::fabs(inner - x) / 2);
    open = x + (inner > x ? step : -step);
    const double f = SELLIST::Evaluate();
    open = held;
    return std::fabs(f) < DIMGNRL::kNoSolution - 1 && std::fabs(f - fx) > 1e-12;
}

// Whether x lies inside [lo, hi], not where a search closes in on an end (within a thousandth of
// the interval, or its reach: a search without a change of sign need not close in further).
bool Inside(double x, double lo, double hi) {
    const double margin = 1e-3 * (hi - lo);
    return x > lo + margin + Reach(lo) && x < hi - margin - Reach(hi);
}

// How near its catalogue limit the end of a search counts as that limit: the last whole count
// below it, which a test may keep free, for a size or a count (a limit of thousands); a
// ten-thousandth of it for a proportion or a ratio, whose whole range a count would cover.
double NearLimit(double limit) {
    return std::min(1.0, 1e-4 * std::fabs(limit));
}

// The row would have to pass the end `end` of the interval searched (upper where atHigh): said
// where the end is the row's catalogue bound (lowest, limit) or a limit the test named (with its
// reason). An end the test set otherwise (at a peak of the power beyond which it falls again)
// says nothing of what lies beyond it: no value, without a reason.
OpenRow Beyond(double end, bool atHigh, double lowest, double limit,
               const CHECKSEARCH::NamedLimits& named) {
    const double reach = Reach(end);
    const bool isNamed = atHigh ? named.hasUpper && std::fabs(end - named.upper) <= reach
                                : named.hasLower && std::fabs(end - named.lower) <= reach;
    const bool isCatalogue = atHigh ? end >= limit - NearLimit(limit) : end <= lowest + reach;
    if (!isNamed && !isCatalogue) return {};
    return {DIMGNRL::kNoSolution, atHigh ? Answer::AboveLimit : Answer::BelowLimit, end,
            isNamed ? named.why : std::string()};
}

// What a search on [lo, hi], whose ends are the catalogue's bounds or narrower, found; lowest and
// limit are the catalogue's bounds of the open row, named the limits the test set and said why.
OpenRow Judge(const DIMROOT::Outcome& out, double lowest, double limit,
              const CHECKSEARCH::NamedLimits& named, bool flatIsNone = true) {
    if (out.cancelled) return {DIMGNRL::kNoSolution, Answer::Cancelled};
    // A criterion that hardly moves over an interval wider than the digits the row shows.
    const double width = out.hi - out.lo;
    const bool wide = width > 1e-4 * std::max({1.0, std::fabs(out.lo), std::fabs(out.hi)});
    // (A test that answers the missing value wherever it has no power is not flat: it has no
    // criterion there at all.)
    const auto value = [](double f) { return std::fabs(f) < DIMGNRL::kNoSolution - 1; };
    const bool valued = value(out.fMin) && value(out.fMax);
    if (flatIsNone && wide && valued && out.fMax - out.fMin < kFlatSpread)
        return {DIMGNRL::kNoSolution, Answer::Flat};
    const bool small = std::fabs(out.fx) <= DIMROOT::ResidualLimit && IsCalcResult(out.x);
    // A change of sign with a large residual is a jump of the criterion, not a root.
    if (out.signChange) return small ? OpenRow{out.x, Answer::Found} : OpenRow{};
    // No change of sign: the search has ended where the residual is least. That is the value only
    // where the criterion meets its target there to the digits it is given: a point inside where
    // it touches its target (or an interval the test pinned to the row's value), or an end. A
    // point inside where it only comes near (a power that peaks 5e-4 above the required one
    // between two ends above it, and falls below it only further on) is no value: the narrowing to
    // a root looks for the crossings.
    const double reach = Reach(out.x);
    const bool atHigh = out.x >= out.hi - reach;
    const bool atLow = out.x <= out.lo + reach;
    const DimGlob& g = DIMGLOB;
    // The result row (a power or probability, row 1) computed beyond its bound shows the bound:
    // 0.99999 for a power of 0.999996, the level for a probability of coverage and width that is
    // the level in single precision.
    const bool atEnd = wide && (atLow || atHigh) && g.CalcParPos != 1;
    if (small && std::fabs(out.fx) <= kEndResidual && !atEnd) return {out.x, Answer::Found};
    if (atEnd && std::fabs(out.fx) <= kEndResidual) {
        // Any other row is its value at an end only where the criterion there shows its target
        // to the digits the target shows and moves with the row (a power computed at a loss
        // rate of 0, or at the null value of a two-sided test, solved back). Where it shows its
        // target but hardly moves, the end closes a stretch of such values (OtherEndOfStretch);
        // where it does not show it (a size 5e-5 short of its power at 99999, a probability of
        // coverage and width 5e-5 above its target at the lowest confidence level searched), the
        // target is reached only beyond the end, if at all: no value (Beyond).
        const double end = atHigh ? out.hi : out.lo;
        if (std::fabs(out.fx) <= ShownHalfUnit(g.ParValue[1])) {
            const bool moves = MovesAtEnd(out.x, out.fx, atHigh ? out.lo : out.hi);
            if (g.AbortFlag) return {DIMGNRL::kNoSolution, Answer::Cancelled};
            if (moves && IsCalcResult(out.x)) return {out.x, Answer::Found};
            if (moves) return {DIMGNRL::kNoSolution, Answer::AboveLimit, limit};
            // A stretch up to the end on which the criterion shows its target: its value is the
            // other end of the stretch (SearchOnSide), not this one.
            return {.value = DIMGNRL::kNoSolution,
                    .answer = Answer::OnStretch,
                    .bound = end,
                    .residual = out.fx};
        }
        return Beyond(end, atHigh, lowest, limit, named);
    }
    // The criterion still falls short at an end the test set where the other rows allow no value
    // beyond (and said why), nearing its target there: the row would have to go beyond it.
    const bool nearerHigh = std::fabs(out.fHigh) < std::fabs(out.fLow);
    if (named.hasUpper && atHigh && std::fabs(out.hi - named.upper) <= reach && nearerHigh)
        return {DIMGNRL::kNoSolution, Answer::AboveLimit, named.upper, named.why};
    if (named.hasLower && out.x <= out.lo + reach && std::fabs(out.lo - named.lower) <= reach &&
        std::fabs(out.fLow) < std::fabs(out.fHigh))
        return {DIMGNRL::kNoSolution, Answer::BelowLimit, named.lower, named.why};
    // The criterion still falls short at the row's limit (the search went up to it, or to within
    // the last whole count a test keeps free), nearing its target there: the row would have to go
    // beyond its limit. An upper end the test set below the limit (a peak of the power beyond
    // which it falls again) says nothing of what lies further out.
    if (atHigh && out.hi >= limit - NearLimit(limit) && nearerHigh)
        return {DIMGNRL::kNoSolution, Answer::AboveLimit, limit};
    return {DIMGNRL::kNoSolution, Answer::NoRoot};
}

// The criterion shows its target on a stretch of the interval up to its end `stretch.bound`
// without reaching it there, and hardly moves on it (the probability of coverage and width, the
// confidence level in single precision for every standard deviation below some 0.3 where the level
// is sought; a power that no longer moves with an accrual time beyond 1.5, or with an equivalence
// limit far from the true ratio): any point of the stretch shows the target, and the end is the
// bound of the search, no value of its own. The value is the other end of the stretch, where the
// criterion comes within half a unit of the last digit of the target (on the side it lies on the
// stretch): the smallest or largest value at which it shows its target. Where that has no root,
// the row would have to pass the end.
OpenRow OtherEndOfStretch(const OpenRow& stretch, double lo, double hi, double lowest, double limit,
                          const CHECKSEARCH::NamedLimits& named) {
    DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    const double shift = std::copysign(ShownHalfUnit(g.ParValue[1]), stretch.residual);
    const DIMROOT::Outcome out =
        DIMROOT::Solve(lo, hi, DIMROOT::OpenRowTolerance, DIMROOT::SearchMaxIter, [&](double x) {
            g.ParValue[open] = x;
            const double f = SELLIST::Evaluate();
            return std::fabs(f) < DIMGNRL::kNoSolution - 1 ? f - shift : f;
        });
    if (out.cancelled || g.AbortFlag) return {DIMGNRL::kNoSolution, Answer::Cancelled};
    const bool small = std::fabs(out.fx) <= DIMROOT::ResidualLimit && IsCalcResult(out.x);
    if (out.signChange && small) return {out.x, Answer::Found};
    const bool atHigh = std::fabs(stretch.bound - hi) < std::fabs(stretch.bound - lo);
    return Beyond(stretch.bound, atHigh, lowest, limit, named);
}

// The exact power of two one-sided t tests integrates over the law of s/sigma at every trial
// value, and a search over the whole interval makes some twenty of them. In a Calculation window
// the search runs first over the power's cheap form (POWEREQ::CheapTwoOneSidedT), as the search
// itself would run: from the test's start, or over the whole interval, so that it closes in on
// the root that search would find. The exact search then starts at the cheap form's root, which
// lies next to its own (the two powers differ by the chance that both tests fail together), and
// ends in a few evaluations; it decides as from any start. The start as it was where the power is
// not that of two one-sided t tests (the first evaluation tells), the cheap form has no root, or
// in a Table or Graph, whose seven digits a started search is not checked to.
double CheapFormStart(double lo, double hi, double start) {
    if (SELLIST::ActiveWindowKind() != SELLIST::kCalculationWindow) return start;
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    if (plan.tails != 3 || plan.groupSeq) return start;
    DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos;
    const double held = g.ParValue[open];
    const POWEREQ::CheapTwoOneSidedT cheap;
    const auto residual = [&](double x) {
        g.ParValue[open] = x;
        return SELLIST::Evaluate();
    };
    const bool started = start > lo && start < hi;
    residual(started ? start : lo);
    std::optional<DIMROOT::Outcome> out;
    if (cheap.Calls() > 0 && !g.AbortFlag) {
        constexpr double tol = DIMROOT::OpenRowTolerance;
        constexpr int maxIter = DIMROOT::SearchMaxIter;
        if (started) out = DIMROOT::SolveFrom(lo, hi, start, tol, maxIter, residual);
        if (!out) out = DIMROOT::Solve(lo, hi, tol, maxIter, residual);
    }
    g.ParValue[open] = held;
    if (!out || out->cancelled || !out->signChange || g.AbortFlag) return start;
    return out->x;
}

// What the window shows of x: its text and the whole number it rounds up from.
std::pair<std::string, double> ShownOf(double x) {
    return {platform::Format(x, DIMGNRL::ValueFormat(x)), std::floor(x)};
}

// Whether below and above (a root's reach either side of it, so close that their ratio is 1 to
// nine digits) plainly show the same: the same decimals shown, the same whole part, and no
// rounding edge of the last decimal shown between them, with a wide margin for the product's
// rounding. It is asked at every search of an open row; formatting the two values costs more
// than the rest of a Table cell's bookkeeping. Where it cannot tell, the texts decide.
bool ClearOfAnEdge(double below, double above) {
    const auto decimals = [](double v) {
        if (!(v >= 5e-6)) return -1;  // negative, tiny or not a number: formatted to decide
        if (const float single = static_cast<float>(v); single == std::floor(single)) return -1;
        return v < 1 ? 5 : v < 10 ? 4 : v < 100 ? 3 : v < 1000 ? 2 : v < 10000 ? 1 : 0;
    };
    const int d = decimals(below);
    if (d < 0 || d != decimals(above) || std::floor(below) != std::floor(above)) return false;
    constexpr double kTenths[] = {1, 10, 100, 1e3, 1e4, 1e5};
    constexpr double kMargin = 1e-6;  // of the last decimal shown
    const double b = below * kTenths[d] + 0.5, a = above * kTenths[d] + 0.5;
    return std::floor(b - kMargin) == std::floor(a + kMargin);
}

// Whether every value from lo to hi shows the same digits and rounds up to the same whole
// number: told by arithmetic where it can be, by the texts otherwise.
bool ShownAlikeBetween(double lo, double hi) {
    if (std::floor(lo) != std::floor(hi)) return false;
    if (ClearOfAnEdge(lo, hi)) return true;
    const std::string mask = DIMGNRL::ValueFormat(lo);
    return mask == DIMGNRL::ValueFormat(hi) &&
           platform::Format(lo, mask) == platform::Format(hi, mask);
}

// A root found within its reach of an edge of the digits shown (126.915 between 126.91 and
// 126.92) is shown on the side the root lies on: where the search stopped inside that reach
// depends on its path, the criterion at the edge does not. Only at such an edge, one evaluation
// at the edge, and one more where the value is not the point evaluated: the row is left at the
// value, with its evaluation the last one made (a design's output shows what its last evaluation
// built). `out` is the search that found x, with a change of sign between its ends.
double OnTheRootsSide(double x, const DIMROOT::Outcome& out) {
    const double reach = Reach(x);
    double below = std::max(x - reach, out.lo), above = std::min(x + reach, out.hi);
    if (ShownAlikeBetween(below, above)) return x;
    const auto shownBelow = ShownOf(below);
    if (ShownOf(above) == shownBelow) return x;
    // Closes in on the edge: `below` keeps the lower digits, `above` the others.
    for (int i = 0; i < 64; ++i) {
        const double mid = below + (above - below) / 2;
        if (mid <= below || mid >= above) break;
        (ShownOf(mid) == shownBelow ? below : above) = mid;
    }
    DimGlob& g = DIMGLOB;
    double& open = g.ParValue[g.CalcParPos];
    const double held = std::exchange(open, above);
    const double f = SELLIST::Evaluate();
    if (g.AbortFlag) return x;
    double value = above;
    if (!(std::fabs(f) < DIMGNRL::kNoSolution - 1)) {
        value = held;  // no criterion at the edge: as the search left it
    } else if (f != 0) {
        // The criterion rises over the interval where it is below its target at the low end.
        const bool rootAbove = (out.fLow < out.fHigh) == (f < 0);
        value = rootAbove ? std::max(x, above) : std::min(x, below);
    }
    if (value != above) {
        open = value;
        SELLIST::Evaluate();
    }
    return value;
}

// A bracket of the root nearest `value` (the value the row held), found by walking out from it
// on either side in steps that double from a thousandth of the value (at least 1e-3) up to the
// ends of [lo, hi], the nearer side first: where the criterion changes sign between two points
// of a walk, they are the bracket. A criterion that reaches its target only in a narrow stretch
// of a wide interval (a conditional power capped at 0.99999 everywhere but within some units of
// an observed mean of 0, in an interval of 99999 either side) has its crossing there, which a
// grid over the interval steps across. Some 60 evaluations at most; points without a value are
// walked past. False, with [lo, hi] as it was, where no walk changes sign.
bool WalkToRoot(double& lo, double& hi, double value) {
    DimGlob& g = DIMGLOB;
    if (!(lo < hi) || !(value >= lo && value <= hi)) return false;
    double& open = g.ParValue[g.CalcParPos];
    const double held = open;
    const auto f = [&](double x) {
        open = x;
        const double r = SELLIST::Evaluate();
        return std::fabs(r) < DIMGNRL::kNoSolution - 1 && std::isfinite(r) ? r : DIMGNRL::kNaN;
    };
    const double f0 = f(value);
    // Each side's last point with a value and its residual.
    double last[2] = {value, value}, fLast[2] = {f0, f0};
    bool going[2] = {value<hi, value> lo};
    double step = 1e-3 * std::max(1.0, std::fabs(value));
    bool found = false;
    while (!found && (going[0] || going[1]) && !g.AbortFlag) {
        for (int side = 0; side < 2 && !found && !g.AbortFlag; ++side) {
            if (!going[side]) continue;
            double x = side == 0 ? value + step : value - step;
            if (side == 0 ? x >= hi : x <= lo) {
                x = side == 0 ? hi : lo;
                going[side] = false;
            }
            const double r = f(x);
            if (std::isnan(r)) continue;
            if (!std::isnan(fLast[side]) && (fLast[side] < 0) != (r < 0)) {
                lo = std::min(last[side], x);
                hi = std::max(last[side], x);
                found = true;
            }
            last[side] = x;
            fLast[side] = r;
        }
        step *= 2;
    }
    open = held;
    return found && !g.AbortFlag;
}

// The decimals DIMGNRL::ValueFormat gives x, told by arithmetic (a Table cell's search asks it,
// where formatting would cost more than the rest of its bookkeeping).
int FormatDecimals(double x) {
    const float single = static_cast<float>(x);
    const double a = std::fabs(x);
    if (single - std::floor(single) == 0 || a < 5e-6) return 0;
    return a < 1 ? 5 : a < 10 ? 4 : a < 100 ? 3 : a < 1000 ? 2 : a < 10000 ? 1 : 0;
}

// x as the window shows it: rounded to the decimals of its format.
double ShownValue(double x) {
    const double scale = std::pow(10.0, FormatDecimals(x));
    return std::round(x * scale) / scale;
}

// Half a unit of the last decimal the target (row 1) shows as the window writes it: 0.05 for a
// power of 0.8, 5e-6 for a probability of 0.99999. A criterion that far from its target still
// shows it to the digits it was given.
double TargetHalfUnit(double target) {
    int decimals = FormatDecimals(target);
    double digits = std::round(std::fabs(target) * std::pow(10.0, decimals));
    while (decimals > 0 && std::fmod(digits, 10) == 0) {
        digits /= 10;
        --decimals;
    }
    return 0.5 * std::pow(10.0, -decimals);
}

// Whether the search `out` that found its root at x tells, without another evaluation, that the
// criterion reaches its target to within `slack` at `near` (the value x shows): it did there at
// x, and at a point it evaluated on near's side of x, beyond near but not far (a hundred times as
// far, or a tenth of x: a search started from a closed form's root has tried a point so near).
// Over so short a stretch the criterion runs one way, and lies between the two.
bool TriedReaches(const DIMROOT::Outcome* out, double x, double near, double slack) {
    if (!out || out->x != x || !(out->fx >= -slack)) return false;
    const double way = near - x;
    const double farthest = std::max(100 * std::fabs(way), 0.1 * std::fabs(x));
    bool reaches = false;
    out->ForEachTried([&](double t, double f) {
        if ((t - x) / way >= 1 && std::fabs(t - x) <= farthest && f >= -slack &&
            f < DIMGNRL::kNoSolution - 1)
            reaches = true;
    });
    return reaches;
}

// A root x shown where its row reaches the target: the value of the digits x shows where the
// criterion there reaches its target (the residual at least -slack), else the next value of
// those digits on the other side of x, where it does. Typed back as shown, the row then gives
// what it was solved for. A test may ask for it with no slack (CHECKSEARCH::ShowWhereItReaches:
// a size solved for a probability that shows the level); every other row is shown so with the
// slack of half a unit of the target's last digit, which moves only a value whose last digit
// decides whether the criterion shows its target (a confidence level of 0.995687 solved for a
// probability of 0.99999 that rises almost vertically there: 0.99569 gives 0.98871, 0.99568
// gives 0.99999). Where the search that found x tells that the value shown reaches the target
// (TriedReaches), nothing is evaluated; otherwise one evaluation at the value shown, one more
// where it moves, and the row is left at the value, with its evaluation the last one made.
double WhereItReaches(double x, double slack, const DIMROOT::Outcome* out) {
    DimGlob& g = DIMGLOB;
    double& open = g.ParValue[g.CalcParPos];
    const auto reaches = [&](double v) {
        open = v;
        const double f = SELLIST::Evaluate();
        return !g.AbortFlag && f >= -slack && f < DIMGNRL::kNoSolution - 1;
    };
    const double near = ShownValue(x);
    if (near == x || (slack > 0 && TriedReaches(out, x, near, slack))) return x;
    const bool nearReaches = reaches(near);
    if (g.AbortFlag) return x;
    if (nearReaches) {
        open = x;
        SELLIST::Evaluate();
        return x;
    }
    // The last digit x shows (the format's digits after the point; a whole 17 of 17.00047 shows
    // "17.0" and steps by 0.001).
    const double unit = std::pow(10.0, -FormatDecimals(x));
    const double other = ShownValue(near < x ? near + unit : near - unit);
    if (!g.AbortFlag && reaches(other)) return other;
    open = x;
    SELLIST::Evaluate();
    return x;
}

// The search for the open row between its catalogue bounds as the test narrows them.
//
// The search stops far finer than the digits the window shows (DIMROOT::OpenRowTolerance).
// Where the test suggests a start, or the cheap form of the power finds one (CheapFormStart), the
// search brackets the root from there first. It stops within the tolerance of the root, as the
// search over the whole interval does, but not on the same point: the two lie up to twice the
// search's reach apart. Its root is taken when every value that close shows the same digits (and
// rounds up to the same whole number); otherwise, and when it finds no root, the search over the
// whole interval decides, so that the window shows the same whichever way the root was found.
// The interval of a search: the catalogue's bounds of the open row, and the test's.
struct Searched {
    double lowest = 0, limit = 0;
    double lo = 0, hi = 0;
};

OpenRow LookForValue(CHECKSEARCH::NamedLimits& named, Searched& searched) {
    DimGlob& g = DIMGLOB;
    const int id = g.ParId[g.CalcParPos];
    double lo = g.ParMin[id], hi = g.ParMax[id];
    const double lowest = lo, limit = hi;
    const double seen = g.ParValue[g.CalcParPos];  // the value the row held
    CHECKSEARCH::TakeSearchStart();   // a start left over from an earlier search is not this one's
    CHECKSEARCH::TakeSearchLimits();  // and so are limits
    CHECKSEARCH::TakeShowWhereItReaches();  // and the side a root is shown on
    CHECKSEARCH::TakeCriterionSteps();      // and a criterion's steps
    SELLIST::SetBounds(lo, hi);
    searched = {lowest, limit, lo, hi};
    const double start = CHECKSEARCH::TakeSearchStart();
    named = CHECKSEARCH::TakeSearchLimits();
    // A root is shown on the side where it reaches the target: to the bit where the test asked,
    // otherwise to the digits the target shows. The result row is its own target, and a target
    // at the result row's least value (a probability of 0.00001) is shown wherever the criterion
    // lies below it: every value reaches it as the window shows it.
    const bool whereItReaches = CHECKSEARCH::TakeShowWhereItReaches();
    const double slack = whereItReaches ? 0.0 : TargetHalfUnit(g.ParValue[1]);
    const int resultId = g.ParId[1];
    const bool anyReaches =
        g.CalcParPos == 1 || (!whereItReaches && resultId >= 0 && resultId <= kMaxParId &&
                              g.ParValue[1] <= g.ParMin[resultId] + slack);
    const auto shownFound = [slack, anyReaches](OpenRow found, const DIMROOT::Outcome* out) {
        if (found.answer == Answer::Found && !anyReaches)
            found.value = WhereItReaches(found.value, slack, out);
        return found;
    };
    const bool steps = CHECKSEARCH::TakeCriterionSteps();
    // Past its target at the lower limit the test named already: no value at or above it.
    if (named.pastLower) return {DIMGNRL::kNoSolution, Answer::BelowLimit, named.lower, named.why};
    // A test without an Evaluate has nothing to search on: no solution, without 500 evaluations.
    if (!(lo < hi && SELLIST::CanEvaluate())) return {};
    OpenRow counted;
    if (SearchWholeCounts(lo, hi, counted)) return counted;
    // Above the exact range of an exact count, nothing may be left to search.
    if (!(lo < hi)) return {};
    constexpr double tol = DIMROOT::OpenRowTolerance;
    if (steps) {
        const DIMROOT::Outcome out = DIMROOT::Solve(lo, hi, tol);
        if (out.cancelled || g.AbortFlag) return {DIMGNRL::kNoSolution, Answer::Cancelled};
        if (out.signChange) {
            CHECKSEARCH::ForgetNearest();
            return OnTheReachingSide(out);
        }
    }
    if (const auto near = DIMROOT::SolveFrom(lo, hi, CheapFormStart(lo, hi, start), tol)) {
        if (near->cancelled) return {DIMGNRL::kNoSolution, Answer::Cancelled};
        if (near->signChange) CHECKSEARCH::ForgetNearest();
        const OpenRow found = Judge(*near, lowest, limit, named);
        if (found.answer == Answer::Found && ShownAlike(found.value, 2 * Reach(found.value)))
            return shownFound(found, &*near);
    }
    const DIMROOT::Outcome wholeOut = DIMROOT::Solve(lo, hi, tol);
    if (wholeOut.signChange)
        CHECKSEARCH::ForgetNearest();
    else if (const auto valued = [](double f) { return std::fabs(f) < DIMGNRL::kNoSolution - 1; };
             !wholeOut.cancelled && valued(wholeOut.fx) && valued(wholeOut.fMin) &&
             valued(wholeOut.fMax))
        CHECKSEARCH::NoteNearest(wholeOut.x, wholeOut.fx, wholeOut.fMax - wholeOut.fMin,
                                 Inside(wholeOut.x, wholeOut.lo, wholeOut.hi));
    OpenRow whole = Judge(wholeOut, lowest, limit, named);
    // A criterion that hardly moves where the search evaluated it (a side of a turn of a life
    // table's power in its interval length, where it moves by 5e-5; a correlation bounded below
    // by the concordance, where it moves by 1e-4; a peak the search closed in on) and meets its
    // target there (crosses it, or shows it) has its value there, as a search from a start
    // within it finds, where it moves over the row: it does depend on the row.
    const bool meets =
        wholeOut.signChange || std::fabs(wholeOut.fx) <= ShownHalfUnit(g.ParValue[1]);
    if (whole.answer == Answer::Flat && meets && IsCalcResult(wholeOut.x) &&
        std::fabs(wholeOut.fx) <= DIMROOT::ResidualLimit) {
        const bool moves = CHECKSEARCH::ObjectiveMovesOverRow();
        if (g.AbortFlag) return {DIMGNRL::kNoSolution, Answer::Cancelled};
        g.ParValue[g.CalcParPos] = wholeOut.x;
        SELLIST::Evaluate();
        if (moves) whole = Judge(wholeOut, lowest, limit, named, false);
    }
    if (whole.answer == Answer::Found && wholeOut.signChange)
        whole.value = OnTheRootsSide(whole.value, wholeOut);
    if (whole.answer == Answer::OnStretch)
        whole = OtherEndOfStretch(whole, lo, hi, lowest, limit, named);
    // No root between the ends: an end without a value, or ends on one side of a criterion that
    // turns inside the interval (a two-sided power, a probability that peaks) and reaches the
    // target on either side of its turn. The root nearest the value the row held is searched.
    // (A search that met only values alike, both ends on one plateau, may call it flat, or one that
    // nears its target at the limit after a peak inside may say it lies beyond: the grid decides.)
    if (whole.answer == Answer::Found || whole.answer == Answer::Cancelled)
        return shownFound(whole, &wholeOut);
    double narrowLo = lo, narrowHi = hi;
    if (CHECKSEARCH::NarrowToRoot(narrowLo, narrowHi, seen) && !g.AbortFlag) {
        const DIMROOT::Outcome nearOut = DIMROOT::Solve(narrowLo, narrowHi, tol);
        OpenRow near = Judge(nearOut, lowest, limit, named);
        // A criterion that moves little across the narrow bracket of a crossing (a power of
        // 0.0108 that changes by 5e-5 between ratios 1.8 and 2.3) still crosses its target there:
        // whether it depends on the row is told by the whole interval, over which it moves.
        if (near.answer == Answer::Flat && whole.answer != Answer::Flat && nearOut.signChange &&
            std::fabs(nearOut.fx) <= DIMROOT::ResidualLimit && IsCalcResult(nearOut.x))
            near = {nearOut.x, Answer::Found};
        if (near.answer == Answer::Found || near.answer == Answer::Cancelled)
            return shownFound(near, &nearOut);
    }
    // A crossing too narrow for the grid, near the value held.
    if (!g.AbortFlag && WalkToRoot(lo, hi, seen)) {
        CHECKSEARCH::ForgetNearest();
        const DIMROOT::Outcome walkedOut = DIMROOT::Solve(lo, hi, tol);
        const OpenRow near = Judge(walkedOut, lowest, limit, named);
        if (near.answer == Answer::Found || near.answer == Answer::Cancelled)
            return shownFound(near, &walkedOut);
    }
    return whole;
}

// Whether the criterion, nearest its target at an end of the interval the test set (inside the
// row's own bounds), turns there: a step beyond the end, it lies farther from its target on the
// same side, as it is a step within. The end of a side of a one-sided test's null value, beyond
// which the power falls on towards 0, is no turn: the target may lie there; nor is an end beyond
// which the criterion has no value. Three evaluations at most; the row and the last evaluation as
// they were.
bool TurnsAtEnd(const CHECKSEARCH::Nearest& nearest, const Searched& s) {
    const double width = s.hi - s.lo;
    const bool atLow = std::fabs(nearest.x - s.lo) <= 1e-6 * width + Reach(s.lo);
    const bool atHigh = std::fabs(nearest.x - s.hi) <= 1e-6 * width + Reach(s.hi);
    if (atLow == atHigh) return false;
    const double end = atLow ? s.lo : s.hi;
    if (atLow ? !(end > s.lowest) : !(end < s.limit)) return false;
    const double step = std::min(1e-3 * width, 1e-3 * std::max(std::fabs(end), 1e-3));
    const double beyond = atLow ? std::max(s.lowest, end - step) : std::min(s.limit, end + step);
    const double within = atLow ? end + step : end - step;
    DimGlob& g = DIMGLOB;
    if (g.AbortFlag) return false;
    double& open = g.ParValue[g.CalcParPos];
    const double held = open;
    // Farther from the target at x, on the same side (NaN where it has no value there).
    const auto farther = [&](double x) {
        open = x;
        // A value beyond what the other rows allow may be refused with a message and the abort
        // flag: it has no value, and nothing ends.
        const platform::ScopedMsgBoxRecorder unseen;
        const double r = SELLIST::Evaluate();
        const bool refused = g.AbortFlag;
        g.AbortFlag = false;
        if (refused || std::isnan(r) || DIMGNRL::IsNoSolution(r)) return false;
        return (r < 0) == (nearest.residual < 0) && std::fabs(r) > std::fabs(nearest.residual);
    };
    // The end is the turn only where the criterion is farther on both sides of it: a turn just
    // inside the end (a two-sided chi-square test least powerful just beside its null value,
    // between the end and the first point of a grid) is not known to its digits.
    const bool turns = farther(beyond) && farther(within);
    open = held;
    SELLIST::Evaluate();
    return turns && !g.AbortFlag;
}

// The search of the open row between its catalogue bounds as the test narrows them
// (LookForValue), and where it finds no value, whether the criterion lies on one side of its
// target wherever the search looked (its grid, a walk to a turn, the search itself) and moves
// there, coming nearest to it inside the interval (at a turn, or where it has no value beyond) or
// hardly moving over the interval searched: then no value reaches the target, and the search says
// how near the criterion comes (Answer::OutOfReach). A search that ends at a limit says that
// instead; one that met the target anywhere (a jump across it) knows nothing of the kind; and a
// criterion that comes nearest at an end the test set says nothing of what lies beyond it.
OpenRow SearchInterval(CHECKSEARCH::NamedLimits& named) {
    CHECKSEARCH::TakeNearest();
    Searched searched;
    const OpenRow row = LookForValue(named, searched);
    CHECKSEARCH::Nearest nearest = CHECKSEARCH::TakeNearest();
    if (nearest.known && !nearest.inside && row.answer == Answer::NoRoot &&
        TurnsAtEnd(nearest, searched))
        nearest.inside = true;
    DimGlob& g = DIMGLOB;
    const bool oneSided = (row.answer == Answer::NoRoot || row.answer == Answer::Flat) &&
                          nearest.known && nearest.spread >= kFlatSpread && !g.AbortFlag;
    // A turn that touches the target to the digits it shows (a power solved back at the peak it
    // was computed at, which the grid found and the search did not close in on) is the value.
    if (oneSided && nearest.inside && std::fabs(nearest.residual) <= ShownHalfUnit(g.ParValue[1]) &&
        IsCalcResult(nearest.x)) {
        g.ParValue[g.CalcParPos] = nearest.x;
        SELLIST::Evaluate();
        if (g.AbortFlag) return {DIMGNRL::kNoSolution, Answer::Cancelled};
        return {nearest.x, Answer::Found};
    }
    if (oneSided && (nearest.inside || row.answer == Answer::Flat))
        return {.value = DIMGNRL::kNoSolution,
                .answer = Answer::OutOfReach,
                .bound = nearest.x,
                .residual = nearest.residual};
    if (oneSided && row.answer == Answer::NoRoot)
        return {.value = DIMGNRL::kNoSolution,
                .answer = Answer::NoRoot,
                .bound = nearest.x,
                .residual = nearest.residual,
                .nearestAtEnd = true};
    return row;
}

// The search of the open row (SearchInterval), and a value it found beyond a limit the test named
// (a ratio of the second size to the first below the least group its rows take, 0.09896 where the
// size rows are refused below 3 of 30) is none: the row would have to pass that limit.
OpenRow SearchOnSide() {
    CHECKSEARCH::NamedLimits named;
    const OpenRow row = SearchInterval(named);
    if (row.answer != Answer::Found) return row;
    if (named.hasLower && row.value < named.lower - Reach(named.lower))
        return {DIMGNRL::kNoSolution, Answer::BelowLimit, named.lower, named.why};
    if (named.hasUpper && row.value > named.upper + Reach(named.upper))
        return {DIMGNRL::kNoSolution, Answer::AboveLimit, named.upper, named.why};
    return row;
}

// The search on the side the test's rules take by the row's value (of the null value, of a peak
// of the power), and where it finds no root there, on the other side: a two-sided power may reach
// its target only there (an odds ratio of 0.132 where the row holds 1.5 and no odds ratio above 1
// gives the power). A criterion flat on the first side may move on the other (a conditional
// power at its cap of 0.99999 over every mean beyond the null value on the side held, and
// falling on the other). A row on no side, or whose search was cancelled, is searched once; where
// neither side has a root, the first side's answer says why, unless it found the criterion flat
// and the other side did not: the criterion does depend on the row there.
OpenRow SearchOpenRow() {
    DimGlob& g = DIMGLOB;
    const double held = g.ParValue[g.CalcParPos];
    CHECKSEARCH::TakeSideTaken();
    const OpenRow first = SearchOnSide();
    if (!CHECKSEARCH::TakeSideTaken() || g.AbortFlag || first.answer == Answer::Found ||
        first.answer == Answer::Cancelled)
        return first;
    // The side is the row's value's, not the last value the first search tried; where the
    // second side has no root either, the row holds what the first search left (the next point of
    // a Table starts from it).
    double& open = g.ParValue[g.CalcParPos];
    const double left = std::exchange(open, held);
    const CHECKSEARCH::OtherSide other;
    const OpenRow second = SearchOnSide();
    if (second.answer == Answer::Found || second.answer == Answer::Cancelled) return second;
    open = left;
    if (first.answer == Answer::Flat && second.answer != Answer::Flat) return second;
    // Out of reach on both sides: the nearer approach. Both sides nearest their target where
    // they meet (a two-sided power at its null value, the level): the criterion turns there
    // short of its target, and no value reaches it.
    const auto reach = [](const OpenRow& side) {
        return side.answer == Answer::OutOfReach ||
               (side.answer == Answer::NoRoot && side.nearestAtEnd);
    };
    const bool meet = first.nearestAtEnd && second.nearestAtEnd &&
                      std::fabs(first.bound - second.bound) <= 2 * Reach(first.bound);
    if (reach(first) && reach(second) && (first.residual < 0) == (second.residual < 0) &&
        (meet || first.answer == Answer::OutOfReach || second.answer == Answer::OutOfReach)) {
        OpenRow nearer = std::fabs(second.residual) < std::fabs(first.residual) ? second : first;
        // Where the sides meet, each search stopped at its end: the turn may lie a little off it
        // (a two-sided chi-square test is least powerful just beside its null value), and how
        // near the criterion comes is not known to its digits.
        nearer.nearestAtEnd = nearer.answer != Answer::OutOfReach;
        nearer.answer = Answer::OutOfReach;
        return nearer;
    }
    return first;
}

// "<open row> Can't Be Calculated Because <row 1> Does Not Depend on It.": the failed search of
// a row the result (the power, or the probability row 1 holds) does not depend on.
void MsgDoesNotDepend() {
    const DimGlob& g = DIMGLOB;
    const auto label = [&](int row) { return DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[row]]); };
    const std::string result = g.CalcParPos == 1 ? std::string("the Result") : label(1);
    platform::MsgBox(
        label(g.CalcParPos) + " Can't Be Calculated Because " + result + " Does Not Depend on It.",
        platform::vbOKOnly | platform::vbExclamation, "");
}

// "<open row> Can't Be Calculated Because No Value Gives <row 1> <target>: <row 1> Is at Most
// <m>, at <x>.": the criterion lies below its target (at least, above it) wherever the search
// looked, and comes nearest at x, where it is m. Without the criterion's own value (a test whose
// residual is no criterion less its target), or where the nearest point is only where the
// searches of two sides stopped, the first sentence alone.
void MsgNoValueGives(const OpenRow& row) {
    const DimGlob& g = DIMGLOB;
    const auto label = [&](int r) { return DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[r]]); };
    const auto shown = [](double v) { return platform::Format(v, DIMGNRL::ValueFormat(v)); };
    const std::string criterion = label(1);
    const double target = g.ParValue[1];
    std::string text = label(g.CalcParPos) + " Can't Be Calculated Because No Value Gives " +
                       criterion + " " + shown(target);
    // The criterion at the value as shown, which typed back gives it.
    const double x = platform::Val(shown(row.bound));
    const CriterionValue at =
        row.nearestAtEnd ? CriterionValue{} : CriterionAt({{g.CalcParPos, x}}, {1});
    if (at.row == 1 && IsCalcResult(at.value) && at.value != target)
        text += ": " + criterion + " Is at " + (at.value < target ? "Most " : "Least ") +
                shown(at.value) + ", at " + shown(x);
    platform::MsgBox(text + ".", platform::vbOKOnly | platform::vbExclamation, "");
}

// The message of an open row without a value: why, where the search can tell. No value reaches
// the target because the result does not depend on the row (the test says so, or it is flat over
// the interval searched and over the row's), because the criterion stays on one side of it, or
// because the row would have to pass its limit; otherwise the common message with its hint at the
// tail.
void ShowWhyNotFound(const OpenRow& row) {
    const bool testSays = CHECKSEARCH::TakeResultDoesNotDepend();
    if (row.answer == Answer::OutOfReach && DIMGLOB.CalcParPos != 1 && !testSays) {
        MsgNoValueGives(row);
    } else if (testSays || ((row.answer == Answer::Flat || CHECKSEARCH::ObjectiveIsFlat()) &&
                            !CHECKSEARCH::ObjectiveMovesOverRow())) {
        MsgDoesNotDepend();
    } else if (row.answer == Answer::AboveLimit || row.answer == Answer::BelowLimit) {
        const DimGlob& g = DIMGLOB;
        const std::string label = DIMGNRL::StripAmpersand(g.ParLabel[g.ParId[g.CalcParPos]]);
        const char* side = row.answer == Answer::AboveLimit ? "Greater" : "Less";
        platform::MsgBox(label + " Can't Be Calculated Because It Would Have To Be " + side +
                             " Than " + platform::Format(row.bound, "#####0.######") +
                             (row.why.empty() ? "." : ": " + row.why + "."),
                         platform::vbOKOnly | platform::vbExclamation, "");
    } else {
        DIMGNRL::MsgNoSolution();
    }
}

// A series point searched on the engine's stand-in criterion (see SolveSeriesPoint): the root,
// 99999 when the abort flag ended the search (the refusal or Cancel has said why), nothing where
// the stand-in does not decide the point.
//
// The search on the criterion itself (SearchOpenRow) closes in on a change of sign and ends
// within its reach of it: where every value within that reach of the stand-in's root, which is
// the criterion's, is one single, it stores that single. It finds that root, not another, when
// the criterion changes sign once between the ends (the stand-in's does: the engine answers only
// where the criterion rises with a drift that moves one way with the open row), and it does not
// call the criterion flat when the criterion differs by at least kFlatSpread between the ends.
std::optional<double> SeriesPointByStandIn() {
    DimGlob& g = DIMGLOB;
    if (!g_hooks.BeginStandIn || !g_hooks.EndStandIn || g.AbortFlag || !g_hooks.BeginStandIn())
        return std::nullopt;
    const int open = g.CalcParPos;
    const int id = g.ParId[open];
    // The search on the criterion starts from the value the row holds (it looks for the root
    // nearest it where the ends show none): a point the stand-in does not decide is searched from
    // the value it held, one it decides holds its value, as after that search.
    const double held = g.ParValue[open];
    const auto undecided = [&] {
        g.ParValue[open] = held;
        return std::nullopt;
    };
    double lo = g.ParMin[id], hi = g.ParMax[id];
    CHECKSEARCH::TakeSearchStart();
    CHECKSEARCH::TakeSearchLimits();
    SELLIST::SetBounds(lo, hi);
    CHECKSEARCH::TakeSearchStart();
    const CHECKSEARCH::NamedLimits named = CHECKSEARCH::TakeSearchLimits();
    double kLo = 0, kHi = 0, offset = 0, scale = 1;
    if (!(lo < hi && SELLIST::CanEvaluate()) || SELLIST::ExactCountRange(kLo, kHi, offset, scale)) {
        g_hooks.EndStandIn();
        return undecided();
    }
    long evaluations = 0;
    const auto stand = [&](double x) {
        ++evaluations;
        g.ParValue[open] = x;
        return SELLIST::Evaluate();
    };
    g_tryingStandInValues = true;
    const DIMROOT::Outcome out =
        DIMROOT::Solve(lo, hi, DIMROOT::OpenRowTolerance, DIMROOT::SearchMaxIter, stand);
    // The root itself, not a point within the search's reach of it: a secant step over the reach
    // (the stand-in is smooth, and all but linear so close to its root).
    double root = out.x;
    if (!out.cancelled && !g.AbortFlag && out.signChange && out.fx != 0) {
        const double h = out.x + Reach(out.x) <= out.hi ? Reach(out.x) : -Reach(out.x);
        const double slope = (stand(out.x + h) - out.fx) / h;
        root = out.x - out.fx / slope;
    }
    g_tryingStandInValues = false;
    // Once more at a root the point may take (its stand-in value is known), for what an
    // evaluation leaves behind.
    if (!out.cancelled && !g.AbortFlag && out.signChange && std::fabs(root - out.x) <= Reach(out.x))
        stand(root);
    const StandInReport report = g_hooks.EndStandIn();
    if (out.cancelled || g.AbortFlag) return DIMGNRL::kNoSolution;
    if (report.values != evaluations) return undecided();
    // No change of sign between the ends, and the criterion misses its target everywhere between
    // by more than a value without one may: no search on it finds a value.
    if (!out.signChange && report.miss > kEndResidual) {
        g.ParValue[open] = out.x;
        return DIMGNRL::kNoSolution;
    }
    // A change of sign only where the criterion jumps across its target, missing it on either
    // side by more than a root may: no search on it finds a value (it rises through the target
    // nowhere else).
    if (out.signChange && report.jumpMiss > DIMROOT::ResidualLimit) {
        g.ParValue[open] = root;
        return DIMGNRL::kNoSolution;
    }
    if (!out.signChange || !(report.spread >= kFlatSpread)) return undecided();
    if (!(std::fabs(out.fx) <= DIMROOT::ResidualLimit) || !IsCalcResult(out.x)) return undecided();
    if (!(std::fabs(root - out.x) <= Reach(out.x))) return undecided();
    const double margin = Reach(root) + report.rootError * std::fabs(root);
    if (static_cast<float>(root - margin) != static_cast<float>(root + margin)) return undecided();
    // A root beyond a limit the test named is no value: the search on the criterion says so, as
    // a Calculation of the point does (SearchOnSide).
    if ((named.hasLower && root < named.lower - Reach(named.lower)) ||
        (named.hasUpper && root > named.upper + Reach(named.upper)))
        return undecided();
    g.ParValue[open] = root;
    return root;
}

}  // namespace

bool TryingStandInValues() {
    return g_tryingStandInValues;
}

OpenRow SolveSeriesPoint() {
    // However the point's search ends, the engine is told.
    struct PointEnd {
        PointEnd() = default;
        PointEnd(const PointEnd&) = delete;
        PointEnd& operator=(const PointEnd&) = delete;
        ~PointEnd() {
            if (g_hooks.EndSeriesPoint) g_hooks.EndSeriesPoint();
        }
    } const pointEnd;
    if (const auto x = SeriesPointByStandIn())
        return DIMGNRL::IsNoSolution(*x) ? OpenRow{} : OpenRow{*x, Answer::Found};
    return SearchOpenRow();
}

OpenRow FindOpenRow() {
    return SearchOpenRow();
}

double SolveOpenRow() {
    const OpenRow row = SearchOpenRow();
    return row.answer == Answer::Found ? row.value : DIMGNRL::kNoSolution;
}

CalcHooks SetCalcHooks(CalcHooks hooks) {
    return std::exchange(g_hooks, std::move(hooks));
}

// The working copy is copied as it is constructed (a DimGlob made and then assigned to costs
// twice): its window records are out of it meanwhile, in records_.
KeptAnalysis::KeptAnalysis(Windows windows)
    : records_(std::move(DIMGLOB.WinAnalysis)),
      copy_(DIMGLOB),
      interim1_(SELLIST::InterimSize1),
      interim2_(SELLIST::InterimSize2),
      interimTime_(SELLIST::InterimTime) {
    if (windows == Windows::Aside) {
        recordsAside_ = true;
        DIMGLOB.WinAnalysis.assign(1, AnalysisRec{});
        DIMGLOB.WinChanged.assign(1, WinStateRec{});
    } else {
        DIMGLOB.WinAnalysis = std::move(records_);
        records_.clear();
    }
}

KeptAnalysis::~KeptAnalysis() {
    if (kept_) PutBack();
}

void KeptAnalysis::PutBack() {
    std::vector<AnalysisRec> records = std::move(recordsAside_ ? records_ : DIMGLOB.WinAnalysis);
    records_.clear();
    recordsAside_ = false;
    DIMGLOB = copy_;
    DIMGLOB.WinAnalysis = std::move(records);
    SELLIST::InterimSize1 = interim1_;
    SELLIST::InterimSize2 = interim2_;
    SELLIST::InterimTime = interimTime_;
}

namespace {

// A residual of the test: not the missing value, and reached without a refusal or a Cancel.
std::optional<double> Residual() {
    const double r = SELLIST::Evaluate();
    if (DIMGLOB.AbortFlag || !std::isfinite(r) || DIMGNRL::IsNoSolution(r)) return std::nullopt;
    return r;
}

}  // namespace

CriterionValue CriterionAt(const std::vector<RowAtValue>& rows,
                           const std::vector<int>& candidates) {
    if (!SELLIST::CanEvaluate()) return {};
    DimGlob& g = DIMGLOB;
    CriterionValue found;
    {
        KeptAnalysis kept;
        g.AbortFlag = false;
        for (const RowAtValue& r : rows)
            if (r.row >= 0 && r.row <= kMaxParPos) g.ParValue[r.row] = r.value;
        const std::optional<double> residual = Residual();
        // A step of a power of two moves a target exactly.
        constexpr double kStep = 1.0 / 1024;
        const auto unit = [](double slope) { return std::fabs(std::fabs(slope) - 1) <= 1e-6; };
        for (int row : candidates) {
            if (!residual || row < 0 || row > kMaxParPos) break;
            const double target = g.ParValue[row];
            g.ParValue[row] = target + kStep;
            const std::optional<double> moved = Residual();
            g.ParValue[row] = target;
            if (!moved) break;
            const double slope = (*moved - *residual) / kStep;
            const bool movesAsTarget = unit(slope);
            // A design whose boundaries are built for its power (the power family's) moves its
            // residual by more than its target does; its output names the power it has.
            const bool designPower = row == 1 && g_hooks.ShownPower;
            if (!movesAsTarget && !designPower) continue;
            // Evaluate again at the target itself: what the design's output shows is of this one.
            const std::optional<double> again = Residual();
            if (!again) break;
            if (movesAsTarget) found = {row, slope < 0 ? target + *again : target - *again};
            if (designPower) {
                if (const std::optional<double> shown = g_hooks.ShownPower()) {
                    if (std::isnan(*shown))
                        found = {};
                    else
                        found = {row, *shown};
                }
            }
            if (found.row < 0 && !movesAsTarget) {
                // A target the test seeks to the digits it shows, where its criterion can only
                // near it (a probability of coverage and width sought at the confidence level is
                // sought as the level less half a unit of its fifth decimal), moves the residual
                // as a target only a step past those digits: the criterion is read there.
                g.ParValue[row] = target + 2 * kStep;
                const std::optional<double> further = Residual();
                g.ParValue[row] = target;
                const double past = further ? (*further - *moved) / kStep : 0;
                if (!unit(past)) continue;
                found = {row, past < 0 ? target + kStep + *moved : target + kStep - *moved};
            }
            break;
        }
        kept.PutBack();
        // What an evaluation leaves behind is the analysis's own again.
        g.AbortFlag = false;
        SELLIST::Evaluate();
    }
    CloseProgress();
    return found;
}

bool IsCalcResult(double x) {
    return !std::isnan(x) && !DIMGNRL::IsNoSolution(x);
}

bool ShownAlike(double x, double margin) {
    return ShownAlikeBetween(x - margin, x + margin);
}

double WholeSize(double n) {
    return std::floor(n - static_cast<double>(0.00001f)) + 1;
}

namespace {

// A row's text without a digit ("-", "", "."), which reads as 0.
bool ShowsNoNumber(const std::string& text) {
    return text.find_first_of("0123456789") == std::string::npos;
}

// The calculation of CalcCalcWindow. askedFor: the open row is one the user asked for (a click on
// its label, the panel's OK for the window's default row), whose search says why it found no
// value; the row a design opens with instead is none the user asked for: computed with the rows
// the window holds before the user has typed any, it shows "-" where they give no value, and the
// user's own calculation says why.
void Calculate(bool opening, bool askedFor) {
    DimGlob& g = DIMGLOB;
    if (g.ResultValid) return;
    frmCalc* w = frmCalc::Current();
    if (!w || g.LastParPos < 0 || g.LastParPos > kMaxParPos) return;
    if (g.CalcParPos < 0 || g.CalcParPos > g.LastParPos) return;
    const int open = g.CalcParPos;
    const int openId = g.ParId[open];
    if (openId < 0 || openId > kMaxParId) return;

    // The typed rows become the values of the analysis; "-" (an open row before its first
    // result) and other texts without a number read as 0; a value derived from a data table is
    // taken whole. The open row showing "-" where its last search found no value, or its input
    // was refused, holds the value it held before (a search takes its side from it), not 0,
    // until the user types into it.
    for (int i = 0; i <= g.LastParPos; ++i) {
        const int id = g.ParId[i];
        if (id < 0 || id > kMaxParId) continue;
        g.ParValueText[id] = w->txtParValue[i].Text();
        if (i == open && w->HoldsValueBehindDash(i) && ShowsNoNumber(g.ParValueText[id]) &&
            std::isfinite(g.ParValue[i]))
            continue;
        g.ParValue[i] = DIMGNRL::RowTextValue(id, g.ParValueText[id]);
    }
    // The value the user holds in the open row: a search that finds none leaves it there, not
    // the point it ended on (a peak's position, an end of its interval).
    const double held = g.ParValue[open];
    platform::TextBox& box = w->txtParValue[open];
    box.SetBackColor(kGrey);
    box.SetText("-");
    if (g.IsMultComp) g.TableDerived = false;

    // Refused input: the test has said why; the row stays grey and shows "-", nothing is stored.
    if (!SELLIST::CheckInput()) {
        g.AbortFlag = false;  // the refusal ends this calculation only
        g.ParValueText[openId] = "-";
        w->HoldValueBehindDash(open);
        if (!g.IsGroupSeq && !g.IsMultComp) g.ResultValid = true;
        return;
    }
    // The check may have settled what the title names (an adjustment method chosen for it).
    w->lblHead1.SetCaption(g.AnalysisTitle);
    // A design whose entries (just made in the check) cannot give the default open row opens
    // with the row its engine names; the default row keeps its value.
    if (opening && g_hooks.OpeningRow) {
        const int row = g_hooks.OpeningRow();
        if (row >= 0 && row <= g.LastParPos && row != open) {
            std::string& text = g.ParValueText[openId];
            if (text == "-" || text.empty()) text = DIMSETPAR::Descriptors()[openId].Default;
            box.SetText(text);
            g.CalcParPos = row;
            Calculate(false, false);
            return;
        }
    }

    CHECKSEARCH::TakeResultDoesNotDepend();  // not this search's word
    const OpenRow result = FindOpenRow();
    const double x = result.value;
    const bool found = result.answer == Answer::Found;

    // A search ended through the abort flag (a Cancel, or a refusal of the test or the design
    // engine, which has said why) is no result: "-" on grey as for a refused input, nothing
    // stored; a design's panels stay as they were.
    const auto abandon = [&] {
        g.AbortFlag = false;
        g.ParValue[open] = held;
        w->HoldValueBehindDash(open);
        g.ParValueText[openId] = "-";
        if (g.IsGroupSeq)
            CloseProgress();
        else if (g.IsMultComp)
            EndBusy();
        else
            g.ResultValid = true;
    };
    if (g.AbortFlag) {
        abandon();
        return;
    }

    if (!found) {
        g.ParValue[open] = held;
        w->HoldValueBehindDash(open);
        box.SetText("-");
        if (askedFor) ShowWhyNotFound(result);
        if (g.IsGroupSeq) {
            platform::Instance<frmMonteGroupSeq>().Unload();
            CloseProgress();
        }
    } else if (g.IsGroupSeq) {
        if (g_hooks.BuildGroupSeqOutput) g_hooks.BuildGroupSeqOutput();
        // Cancelled while the output recomputed the design: no result.
        if (g.AbortFlag) {
            abandon();
            return;
        }
        // The design shows the point the search evaluated last (within the tolerance of x).
        const double v = g.ParValue[open];
        box.SetText(platform::Format(v, DIMGNRL::ValueFormat(v)));
    } else {
        box.SetText(platform::Format(x, DIMGNRL::ValueFormat(x)));
    }

    if (g.IsMultComp) {
        EndBusy();
        // Back in front of the progress window. Only while it is the active child: activating
        // another child from here would reload its record over the result not yet stored.
        if (platform::ActiveMdiChild() == w) w->SetFocus();
    }
    g.ParValueText[openId] = box.Text();
    box.SetBackColor(platform::vbWindowBackground);
    g.ResultValid = true;
    StoreActiveAnalysis();
    // An open summary statement or distribution graph belongs to the values it was made from.
    DIMGNRL::CloseSummaryAndDistrGraph();
    SELLIST::EnableAnalysisMenu();
}

}  // namespace

void CalcCalcWindow(bool opening) {
    Calculate(opening, true);
}

void CloseProgress() {
    frmProgress& progress = platform::Instance<frmProgress>();
    if (progress.Loaded()) progress.Unload();
}

void BeginBusy(int count) {
    DIMGLOB.Calculating = true;
    if (frmShowPar* panel = frmShowPar::IfLoaded()) {
        panel->pgrProgress.SetMin(0);
        panel->pgrProgress.SetMax(count > 1 ? count : 1);
        panel->pgrProgress.SetValue(0);
        panel->pgrProgress.SetVisible(true);
        panel->lblProgress.SetVisible(true);
        panel->cmdOK.SetCaption("Cancel");
    }
    DIMGNRL::EnableAllWindows(false);
    EnableOptionsPanel(false);
}

void EndBusy() {
    DIMGLOB.Calculating = false;
    if (frmShowPar* panel = frmShowPar::IfLoaded()) {
        panel->pgrProgress.SetVisible(false);
        panel->lblProgress.SetVisible(false);
    }
    CloseProgress();
    // The panel may have gone with the progress window's closing.
    if (frmShowPar* panel = frmShowPar::IfLoaded()) panel->cmdOK.SetCaption("OK");
    DIMGNRL::EnableAllWindows(true);
    EnableOptionsPanel(true);
}

}  // namespace DIMCALC
