// The search of an open size of the interval kinds, narrowed to the two neighbouring singles of
// the row between which the residual changes sign.
//
// The calculation reads the open size as a single, and every input of the residual (sizes, error
// df, size ratio, hence critical value and law of the statistic) is a function of that single:
// the residual is a step function of the row, constant between neighbouring singles. A search
// over the whole interval evaluates some fifteen of them, each a new critical value (and, for the
// size ratio, a new law of the statistic); a secant search in the logarithm of the single from
// the value the row holds ends on the two in a handful.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/multcomp/TESTMULTCOMP.h"

namespace TESTMULTCOMP {

namespace {

using DIMGNRL::RowValue;

constexpr int kSizeRow = 5, kSize2Row = 6;
// Residuals the narrowing computes at most before it leaves the search to the whole interval.
constexpr int kMaxResiduals = 24;
// A step before the sign has changed moves the row by a factor of e^2 at most.
constexpr double kMaxLogStep = 2.0;
// The first step without a slope found before: 2 % of the row.
constexpr double kFirstLogStep = 0.02;
// The roots of the two points before a point of a Table foretell its root where they lie within
// this much (in the logarithm) of each other.
constexpr double kMaxTrend = 0.2;
// The residual is a probability rounded to 32 significant bits (RoundedProbability: units of
// 2.3e-10 at most below 1), at a critical value as exact as its search comes: each single of the
// row may round the probability up or down by half a unit, so that near its root the residual may
// change sign more than once within this much of its value...
constexpr double kStepNoise = 4e-10;
// ... and its changes of sign lie within kStepNoise / slope (in the logarithm of the row) of the
// one found. Where that is wider than this, the root is ill-defined (a probability that nears the
// level as its target so slowly), and the search of the whole interval decides.
constexpr double kMaxSpread = 1e-5;
// A slope is taken from a point at least this far (in the logarithm) from the change of sign.
constexpr double kSlopeReach = 1e-5;
// How many singles beyond that spread must show as the change of sign does in a Calculation
// window (ShownAsAround).
constexpr int32_t kAround = 8;
// A slope is kept for the next search only from points at least this far apart (in the
// logarithm): closer ones see the steps of the rounded probability more than its slope.
constexpr double kSlopeSpacing = 1e-4;
// A point of a Table or Graph starts where the roots before it foretell its root, moved towards
// the value the window holds by this share of their trend (at least kMinLead, in the logarithm):
// along a series the foretelling misses the root by far less than the trend, so the start lies on
// the held value's side of the root and a step or two from it.
constexpr double kLeadShare = 0.1;
constexpr double kMinLead = 1e-4;

// A value of the open row as the calculation reads it, and its residual.
struct Point {
    float q = 0;
    double u = 0;  // log q
    double e = 0;
};

int32_t Index(float q) {
    return std::bit_cast<int32_t>(q);  // increasing with q for positive singles
}

// What a search evaluates: the residual itself (or, ByStandIn, the same residual where the
// stand-in proves it, ResidualByStandIn), or its stand-in over the size ratio (row 6), fine or
// coarse.
enum class On { Residual, ByStandIn, StandIn, CoarseStandIn };

class SizeSearch {
  public:
    explicit SizeSearch(int row, On on = On::Residual) : row_(row), on_(on), g_(DIMGLOB) {
        if (row_ == kSize2Row) {
            // The row in its form is affine in the row's value: base + scale x.
            g_.ParValue[row_] = 0;
            base_ = DIMGNRL::RowInForm(row_, N1(), g_.SampleSize2Form);
            g_.ParValue[row_] = 1;
            scale_ = DIMGNRL::RowInForm(row_, N1(), g_.SampleSize2Form) - base_;
        }
    }

    // The single the calculation reads at x.
    float ReadAs(double x) {
        g_.ParValue[row_] = x;
        if (row_ == kSizeRow) return static_cast<float>(x);
        return DIMGNRL::ShiftedValue(row_, N1(), g_.SampleSize2Form);
    }

    // A value of the row read as q, or none.
    std::optional<double> ValueFor(float q) {
        if (row_ == kSizeRow) return static_cast<double>(q);
        if (!(scale_ > 0)) return std::nullopt;
        double x = (static_cast<double>(q) - base_) / scale_;
        for (int i = 0; i < 16; ++i) {
            const float read = ReadAs(x);
            if (read == q) return x;
            x = std::nextafter(x, read < q ? HUGE_VAL : -HUGE_VAL);
        }
        return std::nullopt;
    }

    // The residual where the row reads as q; none when it has no value, is exactly 0 (a plateau
    // on the target, whose point the whole search alone decides) or the search was cancelled.
    std::optional<Point> Residual(float q) {
        if (!(q > 0) || ++count_ > kMaxResiduals) return std::nullopt;
        const std::optional<double> x = ValueFor(q);
        if (!x) return std::nullopt;
        g_.ParValue[row_] = *x;
        double e = 0;
        if (on_ == On::Residual) {
            e = Evaluate();
        } else if (on_ == On::ByStandIn) {
            const std::optional<double> proven = ResidualByStandIn();
            e = proven ? *proven : Evaluate();
        } else {
            e = StandInResidual(on_ == On::CoarseStandIn);
        }
        if (g_.AbortFlag || !(std::fabs(e) < DIMGNRL::kNoSolution - 1) || e == 0)
            return std::nullopt;
        seen_.push_back(Point{q, std::log(static_cast<double>(q)), e});
        return seen_.back();
    }
    const std::vector<Point>& Seen() const { return seen_; }

    bool Spent() const { return count_ >= kMaxResiduals; }

  private:
    float N1() const { return static_cast<float>(RowValue(kSizeRow)); }

    int row_;
    On on_;
    DimGlob& g_;
    double base_ = 0, scale_ = 1;
    int count_ = 0;
    std::vector<Point> seen_;
};

// Where the residual changes sign: two singles of the open row with residuals of opposite signs,
// and the slope of the residual there (in the logarithm of the row), from the evaluated point
// nearest to them but at least kSlopeReach away.
struct SignChange {
    Point a, b;
    double slope = 0;
};

bool Below(const Point& p) {
    return p.e < 0;
}

// The single whose logarithm is nearest u, kept strictly between the singles a and b (which are
// at least two apart).
float Inside(double u, float a, float b) {
    float q = static_cast<float>(std::exp(u));
    if (!(q > a)) q = std::nextafter(a, b);
    if (!(q < b)) q = std::nextafter(b, a);
    return q;
}

// Where the search starts: the value the row holds, or, where that is the root the search found
// last (the point before of a Table), the root the two found last foretell.
double StartOf(double held) {
    const State& st = state();
    const double last = st.roots[0], before = st.roots[1];
    if (st.slopeRow != DIMGLOB.CalcParPos || !(last > 0 && before > 0 && held > 0)) return held;
    if (std::fabs(held / last - 1) > 1e-6) return held;
    const double trend = std::log(last / before);
    return std::fabs(trend) <= kMaxTrend ? held * std::exp(trend) : held;
}

// The window of the search and, in a Table or Graph, its curve.
RootPlace Here() {
    const DimGlob& g = DIMGLOB;
    const int z = g.ZParPos;
    return {g.CurWin, z, z >= 0 && z <= g.LastParPos ? g.ParValue[z] : 0.0};
}

// Whether a point of a Table or Graph follows a root of the same row that the search found before
// in the same window on the same curve (the point before, or the last of the series before it
// there: it only tells where to start).
bool AfterRootOfRow() {
    const State& st = state();
    return SELLIST::ActiveWindowKind() != SELLIST::kCalculationWindow &&
           st.slopeRow == DIMGLOB.CalcParPos && st.roots[0] > 0 && st.rootPlaces[0] == Here();
}

// Where a point of a Table or Graph starts its search instead of the value the window holds
// (held): the root of the point before, moved on by the trend of the two roots before where
// they show one, and a little more towards the held value (kLeadShare), so that it lies between
// the held value and the point's own root; never past the held value. None outside a series or
// without a root before on its curve.
std::optional<double> SeriesStart(double held) {
    if (!AfterRootOfRow() || !(held > 0)) return std::nullopt;
    const State& st = state();
    const double last = std::log(st.roots[0]), h = std::log(held);
    double trend = st.roots[1] > 0 && st.rootPlaces[1] == Here() ? last - std::log(st.roots[1]) : 0;
    if (!(std::fabs(trend) <= kMaxTrend)) trend = 0;
    const double u = last + trend;
    const double towards = std::max(kLeadShare * std::fabs(trend), kMinLead);
    // Never past the held value itself.
    return std::exp(h > u ? std::min(h, u + towards) : std::max(h, u - towards));
}

// Two singles of the open row with residuals of opposite signs, neighbours where the search
// closed in on them within its budget (or within `resolution` of each other, in the logarithm);
// none when it found no change of sign. The search starts from `held` (StartOf), or from `from`
// where the residual there says that the root lies on its far side from `held` (the residual
// grows with the row): from there it walks on towards the change of sign the walk from `held`
// meets, past what that walk would pass; otherwise it starts from `held` after all.
std::optional<SignChange> FindSignChange(SizeSearch& search, double held, float qLo, float qHi,
                                         double resolution = 0,
                                         std::optional<double> from = std::nullopt) {
    State& st = state();
    const int row = DIMGLOB.CalcParPos;
    const auto at = [&](double x) {
        return search.Residual(std::clamp(search.ReadAs(x), qLo, qHi));
    };
    std::optional<Point> p;
    if (from) {
        const double u = std::log(static_cast<double>(search.ReadAs(held)));
        p = at(*from);
        if (p && !(Below(*p) ? u <= p->u : u >= p->u)) p.reset();
    }
    if (!p) p = at(from ? held : StartOf(held));
    if (!p) return std::nullopt;
    // Before the sign changes: Newton steps along the slope found before or the secant of the
    // last two points, or steps that grow fourfold where there is no slope to follow.
    std::optional<Point> prev;
    double slope = st.slopeRow == row ? st.logSlope : 0;
    double probe = kFirstLogStep;
    double kept = 0;
    const double uLo = std::log(static_cast<double>(qLo)), uHi = std::log(static_cast<double>(qHi));
    while (true) {
        double step = 0;
        if (slope != 0 && std::isfinite(slope)) {
            step = -p->e / slope;
        } else {
            // Towards the target of a residual that grows with the size (the secant turns back
            // where it does not).
            step = (Below(*p) ? 1 : -1) * probe;
            probe *= 4;
        }
        step = std::clamp(step, -kMaxLogStep, kMaxLogStep);
        const double u = std::clamp(p->u + step, uLo, uHi);
        float q = std::clamp(static_cast<float>(std::exp(u)), qLo, qHi);
        if (q == p->q) q = std::nextafter(q, step > 0 ? qHi : qLo);
        if (q == p->q) return std::nullopt;  // at an end of the interval, no sign change
        const std::optional<Point> next = search.Residual(q);
        if (!next) return std::nullopt;
        prev = p;
        p = next;
        slope = p->e != prev->e ? (p->e - prev->e) / (p->u - prev->u) : 0;
        if (std::fabs(p->u - prev->u) >= kSlopeSpacing && slope != 0) kept = slope;
        if (Below(*p) != Below(*prev)) break;
    }
    // The bracket closed by false position with the Illinois rule (the value kept at an end that
    // stays twice in a row is halved), to neighbouring singles or the end of the budget.
    Point a = p->q < prev->q ? *p : *prev;
    Point b = p->q < prev->q ? *prev : *p;
    double fa = a.e, fb = b.e;
    int stayed = 0;  // the end the last step kept: -1 a, +1 b
    // A step that finds the residual of the end it replaces again (flat over part of the bracket:
    // the probability at the level) is followed by one that halves the bracket.
    bool halve = false;
    while (Index(b.q) - Index(a.q) > 1 && !search.Spent() && !(b.u - a.u < resolution)) {
        const double u = halve ? 0.5 * (a.u + b.u) : (a.u * fb - b.u * fa) / (fb - fa);
        const float q =
            Index(b.q) - Index(a.q) > 2 ? Inside(u, a.q, b.q) : std::nextafter(a.q, b.q);
        const std::optional<Point> next = search.Residual(q);
        if (!next) return std::nullopt;
        if (Below(*next) == Below(a)) {
            halve = next->e == a.e;
            a = *next;
            fa = a.e;
            if (stayed == 1) fb /= 2;
            stayed = 1;
        } else {
            halve = next->e == b.e;
            b = *next;
            fb = b.e;
            if (stayed == -1) fa /= 2;
            stayed = -1;
        }
    }
    if (kept != 0) {
        st.slopeRow = row;
        st.logSlope = kept;
    }
    SignChange change{a, b, 0};
    const double root = 0.5 * (a.u + b.u);
    double nearest = HUGE_VAL;
    for (const Point& q : search.Seen()) {
        const double d = std::fabs(q.u - root);
        if (d >= kSlopeReach && d < nearest) {
            nearest = d;
            change.slope = q.e / (q.u - root);
        }
    }
    return change;
}

// Whether the row holds the root the search found last (the point before of a Table).
bool HoldsLastRoot(double held) {
    const State& st = state();
    return st.slopeRow == DIMGLOB.CalcParPos && st.roots[0] > 0 && held > 0 &&
           std::fabs(held / st.roots[0] - 1) <= 1e-6;
}

// The slope of a change of sign found without a point far enough from it: from one more point of
// the search 2 kSlopeReach beyond it, on the side of the search's start.
void TakeSlope(SizeSearch& search, SignChange& change) {
    if (change.slope != 0 || search.Seen().empty()) return;
    const double root = 0.5 * (change.a.u + change.b.u);
    const double side = search.Seen().front().u < root ? -1 : 1;
    const std::optional<Point> far =
        search.Residual(static_cast<float>(std::exp(root + side * 2 * kSlopeReach)));
    if (far && std::fabs(far->u - root) >= kSlopeReach) change.slope = far->e / (far->u - root);
}

// A coarse stand-in's change of sign is sought to within this much (in the logarithm of the
// row): its root lies about as far from the residual's.
constexpr double kCoarseResolution = 1e-5;

// The change of sign of the size ratio's residual searched on the residual itself from the root
// of its coarse stand-in and along the slope found on it (the slope of the change where the
// search has no point far enough from it). The search on the coarse stand-in starts as
// FindSignChange starts with `series`.
std::optional<SignChange> FindFromCoarse(SizeSearch& search, double held, float qLo, float qHi,
                                         std::optional<double> series) {
    SizeSearch coarse(DIMGLOB.CalcParPos, On::CoarseStandIn);
    std::optional<SignChange> near =
        FindSignChange(coarse, held, qLo, qHi, kCoarseResolution, series);
    if (!near) return FindSignChange(search, held, qLo, qHi, 0, series);
    TakeSlope(coarse, *near);
    const double u = (near->a.u * near->b.e - near->b.u * near->a.e) / (near->b.e - near->a.e);
    const float q =
        Index(near->b.q) - Index(near->a.q) > 1 ? Inside(u, near->a.q, near->b.q) : near->a.q;
    const std::optional<double> from = search.ValueFor(q);
    std::optional<SignChange> change = FindSignChange(search, from ? *from : held, qLo, qHi);
    if (change && change->slope == 0) change->slope = near->slope;
    return change;
}

// The change of sign of the size ratio's residual, proposed by a search on its stand-in and
// decided by the residual at the two singles proposed (where their signs differ, as they do but
// where the stand-in's error moves a probability across its rounding), or by the search
// on the residual from there. The stand-in gives the slope where the search has no point far
// enough from the change. The search on the stand-in starts as FindSignChange starts with
// `series`.
std::optional<SignChange> FindByStandIn(SizeSearch& search, double held, float qLo, float qHi,
                                        std::optional<double> series) {
    SizeSearch standIn(DIMGLOB.CalcParPos, On::StandIn);
    std::optional<SignChange> proposed = FindSignChange(standIn, held, qLo, qHi, 0, series);
    if (!proposed) return FindSignChange(search, held, qLo, qHi, 0, series);
    TakeSlope(standIn, *proposed);
    const std::optional<Point> a = search.Residual(proposed->a.q);
    const std::optional<Point> b = a ? search.Residual(proposed->b.q) : std::nullopt;
    if (a && b && Below(*a) != Below(*b)) return SignChange{*a, *b, proposed->slope};
    const std::optional<double> from = search.ValueFor(proposed->a.q);
    if (!from) return std::nullopt;
    std::optional<SignChange> change = FindSignChange(search, *from, qLo, qHi);
    if (change && change->slope == 0) change->slope = proposed->slope;
    return change;
}

// Whether, in a Calculation window, every value of the row within `spread` (in the logarithm)
// and kAround singles more of the change of sign shows the same text: the search of the whole
// interval may close in on another change of sign as near.
bool ShownAsAround(SizeSearch& search, const SignChange& change, double spread) {
    if (SELLIST::ActiveWindowKind() != SELLIST::kCalculationWindow) return true;
    const auto single = [](double u) { return static_cast<float>(std::exp(u)); };
    const int32_t from = std::min(Index(single(change.a.u - spread)), Index(change.a.q)) - kAround;
    const int32_t to = std::max(Index(single(change.b.u + spread)), Index(change.b.q)) + kAround;
    const std::optional<double> lo = search.ValueFor(std::bit_cast<float>(from));
    const std::optional<double> hi = search.ValueFor(std::bit_cast<float>(to));
    return lo && hi && DIMCALC::ShownAlike((*lo + *hi) / 2, (*hi - *lo) / 2);
}

}  // namespace

void NarrowSizeSearch(double& lo, double& hi) {
    DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    const int kind = state().CompKind;
    if (kind < 0 || kind > 2 || !(row == kSizeRow || (row == kSize2Row && kind == 0))) return;
    if (!SizeNarrowing.Taken() || !(lo < hi) || g.AbortFlag) return;
    const double held = g.ParValue[row];
    if (!(held > lo && held < hi)) return;
    // A point of a Table after the one before starts from its root where that lies on the held
    // value's side (SeriesStart, FindSignChange): the walk from there meets the change of sign
    // the walk from the held value meets, in a few steps instead of the way from the held value
    // (each step a critical value). A point of a Table of size ratios after the one before takes
    // the residual from the stand-in where it proves it: the stand-in's stretches serve its
    // neighbours too.
    const std::optional<double> series = SeriesStart(held);
    const bool byStandIn = row == kSize2Row && (HoldsLastRoot(held) || series);
    SizeSearch search(row, byStandIn ? On::ByStandIn : On::Residual);
    const float qLo = search.ReadAs(lo), qHi = search.ReadAs(hi);
    std::optional<SignChange> found;
    if (qLo > 0 && qHi > qLo) {
        // The size ratio (a new law of the statistic at every trial ratio) is searched on a
        // stand-in of the law first: a point of a Table after the one before, near its root, on
        // the stand-in over stretches of ratios (laid out for the points before, they serve
        // again), any other on the coarse stand-in at each ratio.
        if (row != kSize2Row)
            found = FindSignChange(search, held, qLo, qHi, 0, series);
        else if (byStandIn)
            found = FindByStandIn(search, held, qLo, qHi, series);
        else
            found = FindFromCoarse(search, held, qLo, qHi, series);
    }
    if (found) {
        const std::optional<double> a = search.ValueFor(found->a.q);
        const std::optional<double> b = search.ValueFor(found->b.q);
        // A change of sign across a jump of the residual is no root: the search of the whole
        // interval says so.
        const bool small = std::fabs(found->a.e) <= DIMROOT::ResidualLimit &&
                           std::fabs(found->b.e) <= DIMROOT::ResidualLimit;
        const double spread = kStepNoise / std::fabs(found->slope);
        if (small && a && b && *a < *b && spread <= kMaxSpread &&
            ShownAsAround(search, *found, spread)) {
            lo = std::max(lo, *a);
            hi = std::min(hi, *b);
            State& st = state();
            st.roots[1] = st.roots[0];
            st.roots[0] = *a;
            st.rootPlaces[1] = st.rootPlaces[0];
            st.rootPlaces[0] = Here();
        }
    }
    g.ParValue[row] = held;
}

}  // namespace TESTMULTCOMP
