#include "engine/CHECKSEARCH.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"

namespace CHECKSEARCH {

namespace {

// Single-precision constants of the size and proportion limits, widened as the formulas use them.
constexpr double kMinGroup = static_cast<double>(2.00001f);
constexpr double kMinPopulation = static_cast<double>(3.00001f);
constexpr double kMaxProportion = static_cast<double>(0.99999f);
constexpr double kSmallStep = static_cast<double>(1e-5f);

using DIMGNRL::RowValue;
bool IsOpen(int row) {
    return row == DIMGLOB.CalcParPos;
}
// While a MirroredTail lives.
bool gMirroredTail = false;
bool RightSide() {
    return DIMGLOB.RejectLeftTail == gMirroredTail;
}
bool OneSided() {
    return DIMGLOB.NoOfTails == 1;
}

// lo := the larger of lo and a; hi := the smaller of hi and b (the second on a tie).
void Raise(double& lo, double a) {
    lo = lo > a ? lo : a;
}
void Lower(double& hi, double b) {
    hi = hi < b ? hi : b;
}
// Empty the interval by moving the upper end onto the lower one, or the lower onto the upper.
void Empty(double& lo, double& hi) {
    hi = lo;
}
void EmptyLow(double& lo, double& hi) {
    lo = hi;
}

// The values x whose product x d lies within [P, Q], for a d that is not 0: from P / d to Q / d,
// the ends swapped for a negative d.
struct Quotient {
    double lo, hi;
};
Quotient QuotientBounds(double P, double Q, double d) {
    if (d > 0) return {P / d, Q / d};
    return {Q / d, P / d};
}
// [lo, hi] narrowed to those values.
void ClipToQuotient(double& lo, double& hi, double P, double Q, double d) {
    const Quotient q = QuotientBounds(P, Q, d);
    Raise(lo, q.lo);
    Lower(hi, q.hi);
}

void Warn(const std::string& text) {
    platform::MsgBox(text, platform::vbExclamation, "");
}

// A text without a digit ("", "-", ".", blanks) holds no number, though it reads as 0.
bool HoldsNoNumber(const std::string& s) {
    return s.find_first_of("0123456789") == std::string::npos;
}

// The bounds as the range messages name them.
constexpr const char* kBoundMask = "#####0.######";

// A value beyond a bound: beyond it as computed and beyond the number the message names. The
// catalogue holds its bounds as singles (0.99999 is 0.9999899864 widened, and a difference to it
// 0.6999899864), so the typed 0.99999, or a result the window showed as 0.99999, lies beyond the
// widened bound although it is the bound the catalogue means and the message names; a bound
// computed to finer steps (a sample 0.00001 below its population of 500) keeps them.
bool Below(double value, double lo) {
    return value < lo && value < platform::Val(platform::Format(lo, kBoundMask));
}
bool Above(double value, double hi) {
    return value > hi && value > platform::Val(platform::Format(hi, kBoundMask));
}

}  // namespace

namespace {

bool gOtherSide = false;
bool gSideTaken = false;

// The side a rule takes by the open row's value (above: the side that holds it), or the other
// while an OtherSide lives.
bool ValueSide(bool above) {
    gSideTaken = true;
    return above != gOtherSide;
}

}  // namespace

MirroredTail::MirroredTail() : before_(std::exchange(gMirroredTail, !gMirroredTail)) {}

MirroredTail::~MirroredTail() {
    gMirroredTail = before_;
}

OtherSide::OtherSide() : before_(std::exchange(gOtherSide, true)) {}

OtherSide::~OtherSide() {
    gOtherSide = before_;
}

bool TakeSideTaken() {
    return std::exchange(gSideTaken, false);
}

namespace {

// The open row's value before the search: the value the user saw, or in a Table or Graph what the
// point before left in the row. Every rule that takes the side of the row's value reads it here,
// before it tries a value of its own in the row. None where no row of the analysis is open.
std::optional<double> OpenRowValue() {
    const int open = DIMGLOB.CalcParPos;
    if (open < 0 || open > DIMGLOB.LastParPos) return std::nullopt;
    return DIMGLOB.ParValue[open];
}

}  // namespace

bool SeekAbove(double t, bool sideSought) {
    if (OneSided()) return sideSought;
    const std::optional<double> v = OpenRowValue();
    if (!v) return sideSought;
    // A row that shows no number ("-" before its first result, or where none was found) reads as
    // 0, which is no side of t.
    const bool shown = !HoldsNoNumber(DIMGLOB.ParValueText[DIMGLOB.ParId[DIMGLOB.CalcParPos]]);
    if (!shown || !std::isfinite(*v) || *v == t) return ValueSide(sideSought);
    return ValueSide(*v > t);
}

bool OffRejectionSide(bool effectAbove) {
    return OneSided() && effectAbove != RightSide();
}

namespace {

// The open quantity kept beyond t on the side SeekAbove gives: lo raised to t above it, hi lowered
// to t below it. The side, true for above.
bool KeepBeyond(double& lo, double& hi, double t, bool sideSought) {
    const bool above = SeekAbove(t, sideSought);
    if (above)
        Raise(lo, t);
    else
        Lower(hi, t);
    return above;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Range checks

namespace {

BoundsNamed* gBoundsNamed = nullptr;

const std::string& BoundName(int row) {
    static const std::string none;
    return gBoundsNamed ? gBoundsNamed->NameOf(row) : none;
}

// CheckValueInRange, the upper bound named as `hiName` says (nothing for "").
bool ValueInRange(int row, double lo, double hi, const std::string& hiName) {
    const int id = DIMGLOB.ParId[row];
    const std::string label = DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[id]);
    const std::string& text = DIMGLOB.ParValueText[id];
    // A text read as no finite number (an exponent beyond the range of a double, possible only in
    // a file: the boxes take no exponent) is no usable value either.
    if (HoldsNoNumber(text) || !std::isfinite(DIMGLOB.ParValue[row])) {
        Warn(label + " Has No Value.");
        return false;
    }
    // Which ends are tested is decided on the bounds as singles; each end on its own, so a bound
    // moved beyond its sentinel by a conversion switches off only its own test.
    const bool testLow = static_cast<float>(lo) > static_cast<float>(-DIMGNRL::kNoSolution);
    const bool testHigh = static_cast<float>(hi) < static_cast<float>(DIMGNRL::kNoSolution);
    const double value = DIMGLOB.ParValue[row];
    bool ok = true;
    if (testLow && Below(value, lo)) {
        Warn(label + " Has To Be Greater Than or Equal to " + platform::Format(lo, kBoundMask) +
             ".");
        ok = false;
    }
    if (testHigh && Above(value, hi)) {
        Warn(label + " Has To Be Less Than or Equal to " + platform::Format(hi, kBoundMask) +
             (hiName.empty() ? "" : ", the " + hiName) + ".");
        ok = false;
    }
    return ok;
}

}  // namespace

BoundsNamed::BoundsNamed() : previous_(std::exchange(gBoundsNamed, this)) {}

BoundsNamed::~BoundsNamed() {
    gBoundsNamed = previous_;
}

void BoundsNamed::Name(int row, std::string name) {
    if (row >= 0 && row <= kMaxParPos) names_[static_cast<size_t>(row)] = std::move(name);
}

const std::string& BoundsNamed::NameOf(int row) const {
    static const std::string none;
    return row >= 0 && row <= kMaxParPos ? names_[static_cast<size_t>(row)] : none;
}

bool CheckValueInRange(int row, double lo, double hi) {
    return ValueInRange(row, lo, hi, "");
}

bool CheckParRange(int base, int row, double lo, double hi, int form) {
    if (IsOpen(row)) return true;
    if (form == 0) return CheckValueInRange(row, lo, hi);
    if (form != 1 && form != 2) return true;
    if (IsOpen(base)) return true;
    const double b = RowValue(base);
    if (form == 1) return CheckValueInRange(row, lo - b, hi - b);
    if (b > 0) return CheckValueInRange(row, lo / b, hi / b);
    if (b < 0) return CheckValueInRange(row, hi / b, lo / b);
    return true;
}

bool CheckParRangeOfBase(int base, int row, int form) {
    const DIMGNRL::RowRange b = DIMGNRL::RowBounds(base);
    return CheckParRange(base, row, b.min, b.max, form);
}

bool CheckParLimits(int a, int b) {
    if (IsOpen(a) || IsOpen(b)) return true;
    return ValueInRange(a, DIMGNRL::RowBounds(a).min, RowValue(b), BoundName(b));
}

bool CheckParLimitsPrev(int row) {
    return CheckParLimits(row - 1, row);
}

bool CheckParAndPartners(int r, int form) {
    if (!CheckParRangeOfBase(r, r + 1, DIMGLOB.SampleSize2Form)) return false;
    if (!CheckParLimits(r, r + 2)) return false;
    if (IsOpen(r + 1) || IsOpen(r + 3)) return true;
    const float s =
        DIMGNRL::ShiftedValue(r + 1, static_cast<float>(RowValue(r)), DIMGLOB.SampleSize2Form);
    return CheckParRange(r + 2, r + 3, s, DIMGNRL::kNoSolution, form);
}

// ---------------------------------------------------------------------------------------------
// An interval narrowed by the objective

namespace {

// x_k, k = 0 .. n, spread over [lo, hi]: geometric where the interval is positive and spans more
// than a factor of 10, else even.
double GridPoint(double lo, double hi, int k, int n) {
    const double t = static_cast<double>(k) / n;
    return lo > 0 && hi / lo > 10 ? lo * std::pow(hi / lo, t) : lo + (hi - lo) * t;
}

// The test's objective with the open row set to trial values: NaN where it has no value (not a
// number, or the missing value). The row's value is put back when the look ends.
class Objective {
  public:
    Objective() : open_(DIMGLOB.ParValue[DIMGLOB.CalcParPos]), kept_(open_) {}
    ~Objective() { open_ = kept_; }
    Objective(const Objective&) = delete;
    Objective& operator=(const Objective&) = delete;

    // Whether the open row can be looked at: a row of the analysis whose test evaluates.
    static bool Available() {
        const DimGlob& g = DIMGLOB;
        return g.CalcParPos >= 0 && g.CalcParPos <= g.LastParPos && SELLIST::CanEvaluate();
    }
    double operator()(double x) {
        open_ = x;
        const double r = SELLIST::Evaluate();
        return std::isfinite(r) && !DIMGNRL::IsNoSolution(r) ? r : DIMGNRL::kNaN;
    }
    double Kept() const { return kept_; }

  private:
    double& open_;
    const double kept_;
};

// A criterion that moves by less than this across the interval searched is taken for one that
// does not depend on the open row (DIMCALC's judgement of a search), and an interval no wider
// than this share of its values for the neighbourhood of a point.
constexpr double kFlatSpread = 1e-4;

constexpr int kGridPoints = 48;

// The objective on the grid of [lo, hi], the points without a value left out: xs[0 .. n - 1].
struct Samples {
    std::array<double, kGridPoints + 1> xs{}, fs{};
    int n = 0;
};
Samples Sample(Objective& f, double lo, double hi) {
    Samples s;
    for (int k = 0; k <= kGridPoints && !DIMGLOB.AbortFlag; ++k) {
        const double x = GridPoint(lo, hi, k, kGridPoints), r = f(x);
        if (std::isnan(r)) continue;
        s.xs[s.n] = x;
        s.fs[s.n++] = r;
    }
    return s;
}

// A turn of the objective: where it is highest (lowest with sign -1) and its value there.
struct Turn {
    double x = DIMGNRL::kNaN, value = DIMGNRL::kNaN;
};

// The turn among the samples, refined by a golden-section search between the neighbours of the
// highest sample (an end sample is the turn as it is). No value where the abort flag ended the
// look or no sample has one.
Turn TurnOf(Objective& f, const Samples& s, double sign) {
    if (DIMGLOB.AbortFlag || s.n == 0) return {};
    int best = 0;
    for (int i = 1; i < s.n; ++i)
        if (sign * s.fs[i] > sign * s.fs[best]) best = i;
    Turn turn{s.xs[best], s.fs[best]};
    if (best == 0 || best == s.n - 1) return turn;
    // Points without a value count as the lowest.
    const auto g = [&](double x) {
        const double r = f(x);
        return std::isnan(r) ? -HUGE_VAL : sign * r;
    };
    double a = s.xs[best - 1], b = s.xs[best + 1];
    constexpr double kInvPhi = 0.6180339887498949;
    double x1 = b - kInvPhi * (b - a), x2 = a + kInvPhi * (b - a);
    double f1 = g(x1), f2 = g(x2);
    for (int i = 0; i < 60 && !DIMGLOB.AbortFlag && b - a > 1e-10 * std::fabs(a + b); ++i) {
        if (f1 < f2) {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + kInvPhi * (b - a);
            f2 = g(x2);
        } else {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - kInvPhi * (b - a);
            f1 = g(x1);
        }
    }
    if (DIMGLOB.AbortFlag) return {};
    if (std::max(f1, f2) > sign * turn.value) {
        turn.x = f1 > f2 ? x1 : x2;
        turn.value = sign * std::max(f1, f2);
    }
    return turn;
}

// Where on [lo, hi] the objective is highest: NaN when no point gives a value or the abort flag
// ended the look.
double PeakOf(double lo, double hi) {
    if (!(lo < hi) || !Objective::Available()) return DIMGNRL::kNaN;
    Objective f;
    return TurnOf(f, Sample(f, lo, hi), 1).x;
}

}  // namespace

namespace {

// The nearest the looks since the last TakeNearest came to the target, unless one of them met it.
Nearest gNearest;
bool gMetTarget = false;

}  // namespace

void NoteNearest(double x, double residual, double spread, bool inside) {
    if (gMetTarget || !std::isfinite(x) || !std::isfinite(residual)) return;
    // Looks on either side of the target are no such look: the target lies between them.
    if (gNearest.known && (gNearest.residual < 0) != (residual < 0)) {
        ForgetNearest();
        return;
    }
    const double most = std::max(gNearest.spread, spread);
    // Two looks that come as near, below the digits a criterion shows, find one turn: inside
    // where either finds it inside (a search that closes in on the end of a side at the turn,
    // and the grid's turn just past it).
    constexpr double kAsNear = 1e-5;
    const bool asNear =
        gNearest.known && std::fabs(std::fabs(residual) - std::fabs(gNearest.residual)) <= kAsNear;
    const bool turnInside = inside || (asNear && gNearest.inside);
    if (!gNearest.known || std::fabs(residual) < std::fabs(gNearest.residual))
        gNearest = {true, x, residual, most, turnInside};
    else if (asNear && inside)
        gNearest.inside = true;
    gNearest.spread = most;
}

void ForgetNearest() {
    gNearest = {};
    gMetTarget = true;
}

Nearest TakeNearest() {
    const Nearest n = gMetTarget ? Nearest{} : gNearest;
    gNearest = {};
    gMetTarget = false;
    return n;
}

namespace {

// How much the objective moves over [lo, hi]: the largest less the least of its values on even
// and geometric grids, at the powers of ten of either sign inside, and at the value the row held
// and around it; NaN where fewer than 5 points give a value or the abort flag ended the look.
// Where `checked`, only at the points the test's input check takes, as a calculation of the row
// at each point would (the check refuses a trial without changing it, or with the abort flag,
// which ends nothing here).
double SpreadOver(double lo, double hi, bool checked = false) {
    DimGlob& g = DIMGLOB;
    Objective f;
    const auto taken = [&](double x) {
        if (!checked) return true;
        g.ParValue[g.CalcParPos] = x;
        const bool ok = SELLIST::CheckInput();
        g.AbortFlag = false;
        return ok;
    };
    std::vector<double> points;
    constexpr int kPoints = 24;
    for (int k = 0; k <= kPoints; ++k) {
        points.push_back(GridPoint(lo, hi, k, kPoints));
        points.push_back(lo + (hi - lo) * k / kPoints);
    }
    for (int e = -5; e <= 5; ++e)
        for (const double x : {std::pow(10.0, e), -std::pow(10.0, e)}) points.push_back(x);
    for (const double m : {1.0, 0.9, 0.99, 1.01, 1.1}) points.push_back(f.Kept() * m);
    int values = 0;
    double smallest = HUGE_VAL, largest = -HUGE_VAL;
    for (const double x : points) {
        if (!(x >= lo && x <= hi) || g.AbortFlag || !taken(x)) continue;
        const double r = f(x);
        if (std::isnan(r)) continue;
        ++values;
        smallest = std::min(smallest, r);
        largest = std::max(largest, r);
    }
    return g.AbortFlag || values < 5 ? DIMGNRL::kNaN : largest - smallest;
}

}  // namespace

bool ObjectiveIsFlat() {
    DimGlob& g = DIMGLOB;
    if (!Objective::Available()) return false;
    const int id = g.ParId[g.CalcParPos];
    if (id < 0 || id > kMaxParId) return false;
    // The interval the test narrows to; one it leaves empty was not searched.
    double lo = g.ParMin[id], hi = g.ParMax[id];
    TakeGridCount();
    SELLIST::SetBounds(lo, hi);
    TakeSearchStart();
    // A count that the grid entered fixes (PinSearchToGridCount) is checked at its value, not
    // searched: the criterion moves with it through other grids, which the interval pinned to
    // the value does not show.
    if (TakeGridCount() || g.AbortFlag || !(lo < hi)) return false;
    return SpreadOver(lo, hi) < kFlatSpread;
}

bool ObjectiveMovesOverRow() {
    DimGlob& g = DIMGLOB;
    if (!Objective::Available()) return false;
    const int id = g.ParId[g.CalcParPos];
    if (id < 0 || id > kMaxParId) return false;
    // The points the test's check refuses are left out, as a calculation of the row there
    // refuses them: its messages are none of the window's, it opens no dialog, and what it
    // changes of the analysis (a design's tables derived) goes back with the analysis kept.
    bool moves = false;
    {
        const DIMCALC::KeptAnalysis kept;
        const platform::ScopedMsgBoxRecorder unseen;
        const platform::Form::ModalsRefused noDialogs;
        constexpr double kReach = 1e4;
        const double lo = std::max(static_cast<double>(g.ParMin[id]), -kReach);
        const double hi = std::min(static_cast<double>(g.ParMax[id]), kReach);
        moves = lo < hi && SpreadOver(lo, hi, true) >= kFlatSpread;
    }
    return moves;
}

void ClipAtPeak(double& lo, double& hi, bool nullAtLow) {
    const double peak = PeakOf(lo, hi);
    if (std::isnan(peak)) return;
    if (nullAtLow)
        Lower(hi, peak);
    else
        Raise(lo, peak);
}

void ClipFromNullToPeak(double& lo, double& hi, double none) {
    if (!(lo < none && none < hi)) return;
    const double peak = PeakOf(lo, hi);
    if (std::isnan(peak) || peak == none) return;
    if (peak > none) {
        Raise(lo, none);
        Lower(hi, peak);
    } else {
        Raise(lo, peak);
        Lower(hi, none);
    }
}

bool NarrowToRoot(double& lo, double& hi, double value) {
    if (!(lo < hi) || !Objective::Available()) return false;
    Objective f;
    const Samples s = Sample(f, lo, hi);
    if (DIMGLOB.AbortFlag || s.n < 2) return false;
    const auto& xs = s.xs;
    const auto& fs = s.fs;
    const int n = s.n;
    // A sign change between neighbours: the one that holds the value, else the nearest on either
    // side of it, and of those two the one on the value's side of the turn between them (the
    // criterion keeps one sign there: a walk from the value towards its target meets that one).
    int best = -1, below = -1, above = -1;
    for (int i = 0; i + 1 < n; ++i) {
        if (!(fs[i] * fs[i + 1] <= 0)) continue;
        if (xs[i + 1] < value) {
            below = i;
        } else if (xs[i] > value) {
            if (above < 0) above = i;
        } else if (best < 0) {
            best = i;
        }
    }
    if (best < 0) best = below >= 0 ? below : above;
    if (best == below && below >= 0 && above >= 0) {
        Samples between;
        for (int i = below + 1; i <= above; ++i) {
            between.xs[between.n] = xs[i];
            between.fs[between.n++] = fs[i];
        }
        const double turn = TurnOf(f, between, fs[above] > 0 ? 1 : -1).x;
        if (DIMGLOB.AbortFlag) return false;
        if (!(value < turn)) best = above;
    }
    if (best >= 0) {
        ForgetNearest();
        lo = xs[best];
        hi = xs[best + 1];
        return true;
    }
    // One sign throughout: a turn inside that reaches the other sign has a root on either side.
    const double sign = fs[0] < 0 ? 1 : -1;
    const Turn turn = TurnOf(f, s, sign);
    if (std::isnan(turn.x)) return false;
    if (sign * turn.value >= 0) {
        ForgetNearest();
    } else {
        // Short of the target everywhere looked at: the turn is where it comes nearest.
        const auto [least, most] = std::minmax_element(fs.begin(), fs.begin() + n);
        // Inside: not at the grid's first or last point (a point next to those without a value
        // is inside: the criterion has no value beyond it).
        const bool inside = turn.x != GridPoint(lo, hi, 0, kGridPoints) &&
                            turn.x != GridPoint(lo, hi, kGridPoints, kGridPoints);
        NoteNearest(turn.x, turn.value,
                    std::max({*most, turn.value}) - std::min({*least, turn.value}), inside);
    }
    if (!(turn.x > xs[0] && turn.x < xs[n - 1])) return false;
    if (!(sign * turn.value >= 0)) return false;
    lo = value > turn.x ? turn.x : xs[0];
    hi = value > turn.x ? xs[n - 1] : turn.x;
    return true;
}

void KeepSignOfValue(double& lo, double& hi) {
    const std::optional<double> value = OpenRowValue();
    if (!value || !(*value > 0 || *value < 0)) return;
    if (ValueSide(*value > 0))
        Raise(lo, 0.0);
    else
        Lower(hi, 0.0);
}

namespace {

// The side of a turn of the objective (a peak, sign 1, or a valley, sign -1) that holds the open
// row's value, found on the grid of [lo, hi]: the interval cut at the turn. Where the walk below
// cannot tell, and while an OtherSide lives.
void GridSideOfTurn(double& lo, double& hi, double sign) {
    const std::optional<double> value = OpenRowValue();
    if (!value || !(lo < hi) || !Objective::Available()) return;
    Objective f;
    const Samples s = Sample(f, lo, hi);
    if (DIMGLOB.AbortFlag || s.n == 0) return;
    const double turn = TurnOf(f, s, sign).x;
    if (std::isnan(turn)) return;
    // A valley at an end of the samples is no valley inside.
    if (sign < 0 && (s.n < 3 || !(turn > s.xs[0] && turn < s.xs[s.n - 1]))) return;
    if (ValueSide(*value > turn))
        Raise(lo, turn);
    else
        Lower(hi, turn);
}

// How a walk from the open row's value towards the root on its side ended.
enum class WalkEnd {
    Bracket,  // [a, b] holds a change of sign
    AtEnd,    // the walk met the end b of the interval short of its target
    Turned,   // the objective turned near a without reaching its target
    Lost,     // no value, no slope, or the abort flag: the walk cannot tell
};
struct Walk {
    WalkEnd end = WalkEnd::Lost;
    double a = 0, b = 0;
    double f = 0;      // Turned, AtEnd: the objective at the walk's last point
    double start = 0;  // Turned: the objective at the value the walk started from
};

// A criterion within this of its target at its turn touches it there: that point is its value,
// as a search that ends there takes it (DIMCALC's judgement of a search without a change of sign).
constexpr double kTouch = 1e-4;

constexpr int kWalkSteps = 40;

// From the value v inside [lo, hi], steps towards the objective's target: uphill where it lies
// below it, downhill where above, so that at a peak or a valley the walk stays on the side of the
// turn that holds v and meets the root there. A step is twice the secant's distance to the root,
// at most the size of the value itself (a tenth of the interval at 0), and halved where it finds
// the objective no nearer its target, and never below the probe before it is halved; the walk
// ends at a change of sign (the first piece of the step that crosses), at an end of the
// interval, or where a halved step falls below the probe: the objective turns there short of its
// target.
// A step from px (residual pf) to x across the target may also have stepped over turns beyond
// the root nearest px (a step of 10 from a held 10 over a valley and two more roots): the step is
// cut into pieces from px, and the first piece whose end lies across the target is the bracket.
Walk FirstChange(Objective& f, double px, double pf, double x, double probe) {
    constexpr int kPieces = 8;
    double a = px;
    for (int k = 1; k < kPieces && std::fabs(x - px) > kPieces * probe; ++k) {
        const double b = px + (x - px) * k / kPieces, q = f(b);
        if (DIMGLOB.AbortFlag) return {};
        if (!std::isnan(q) && !(q < 0 && pf < 0) && !(q > 0 && pf > 0))
            return {WalkEnd::Bracket, std::min(a, b), std::max(a, b)};
        if (!std::isnan(q)) a = b;
    }
    return {WalkEnd::Bracket, std::min(a, x), std::max(a, x)};
}

Walk WalkToTarget(Objective& f, double lo, double hi, double v, double teeth) {
    const double probe =
        std::min(std::max(teeth, 1e-5 * std::max(std::fabs(v), 1e-4)), (hi - lo) / 4);
    const double a = f(v);
    const double xb = v + probe <= hi ? v + probe : v - probe;
    const double b = f(xb);
    if (DIMGLOB.AbortFlag || std::isnan(a) || std::isnan(b)) return {};
    if (!(a < 0 && b < 0) && !(a > 0 && b > 0))
        return {WalkEnd::Bracket, std::min(v, xb), std::max(v, xb)};
    const double slope = (b - a) / (xb - v);
    if (!(slope > 0 || slope < 0)) return {};
    const double dir = (a < 0) == (slope > 0) ? 1 : -1;
    const auto largest = [&](double x) { return std::max(std::fabs(x), 0.1 * (hi - lo)); };
    double px = v, pf = a;
    // At least a probe: a value within a probe of its root (a power solved back at the value it
    // was computed at) steps across it, or onto the end of the interval it lies beyond.
    double step = std::max(probe, std::min(largest(px), 2 * std::fabs(pf / slope)));
    for (int i = 0; i < kWalkSteps && step >= probe; ++i) {
        const double x = std::clamp(px + dir * step, lo, hi);
        if (x == px) return {WalkEnd::AtEnd, v, px, pf};
        const double q = f(x);
        if (DIMGLOB.AbortFlag) return {};
        if (!std::isnan(q) && !(q < 0 && pf < 0) && !(q > 0 && pf > 0))
            return FirstChange(f, px, pf, x, probe);
        if (std::isnan(q) || !(std::fabs(q) < std::fabs(pf))) {
            step /= 2;
            continue;
        }
        // Nearer its target, but perhaps beyond the turn (a step over a valley whose floor lies
        // below the target lands on its far side, above it again): the step is taken only where
        // the objective still moves towards its target there.
        const double xp =
            x + dir * probe >= lo && x + dir * probe <= hi ? x + dir * probe : x - dir * probe;
        const double qp = f(xp);
        if (DIMGLOB.AbortFlag) return {};
        const double onward = dir * (qp - q) / (xp - x);
        if (std::isnan(qp) || !(q < 0 ? onward > 0 : onward < 0)) {
            step /= 2;
            continue;
        }
        const double secant = (q - pf) / (x - px);
        step = std::max(probe, std::min(largest(x), 2 * std::fabs(q / secant)));
        px = x;
        pf = q;
    }
    return {WalkEnd::Turned, px, px, pf, a};
}

// A bracket [a, b] of a change of sign across which the objective moves by less than
// kFlatSpread (a power that hardly moves with the row near its root) would be judged flat: it is
// halved, keeping the change of sign, until the objective moves by more or the bracket is a
// neighbourhood of its root.
void CloseIn(Objective& f, double& a, double& b) {
    double fa = f(a), fb = f(b);
    for (int i = 0; i < 60 && !DIMGLOB.AbortFlag; ++i) {
        const bool wide = b - a > kFlatSpread * std::max({1.0, std::fabs(a), std::fabs(b)});
        if (!wide || !(std::fabs(fb - fa) < kFlatSpread)) return;
        const double m = a + (b - a) / 2, fm = f(m);
        if (std::isnan(fm)) return;
        if (fm != 0 && (fm < 0) == (fa < 0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
            fb = fm;
        }
    }
}

// The objective turns inside [lo, hi] (at a peak, sign 1, or a valley, sign -1) and may reach its
// target on either side of the turn: [lo, hi] narrowed to the root on the side that holds the open
// row's value before the search (the value the user holds; in a Table or Graph the window's, for
// every point).
void ClipToSideOfTurn(double& lo, double& hi, double sign, double teeth = 0) {
    const std::optional<double> value = OpenRowValue();
    if (!value || !(lo < hi) || !Objective::Available()) return;
    // A value off the interval (another rule keeps the search on a side of a null value that
    // does not hold it) is walked from the nearest end: the root nearest it.
    const bool inside = *value >= lo && *value <= hi;
    const double v = std::clamp(*value, lo, hi);
    // Searched on the other side of the turn: the turn itself is found.
    if (gOtherSide && inside) {
        GridSideOfTurn(lo, hi, sign);
        return;
    }
    Walk walk;
    {
        Objective f;
        walk = WalkToTarget(f, lo, hi, v, teeth);
        if (walk.end == WalkEnd::Bracket) CloseIn(f, walk.a, walk.b);
    }
    if (DIMGLOB.AbortFlag) return;
    switch (walk.end) {
        case WalkEnd::Bracket:
            ValueSide(true);
            lo = walk.a;
            hi = walk.b;
            return;
        case WalkEnd::AtEnd:
            // The target lies beyond the end on this side, if anywhere there: the search says so,
            // and may look on the other side of the turn. A value held at that end where the
            // criterion touches its target (a power solved back at the largest odds ratio it was
            // computed at) keeps a last step of the interval up to it, whose end the search judges:
            // the value itself where it gives the target.
            ValueSide(true);
            // A value off the interval whose nearest end leads away from the target (a limit
            // the other rows set lies between it and the turn): the other side of the turn is
            // the turn's other side from that end.
            if (walk.a == walk.b && gOtherSide && !inside) {
                GridSideOfTurn(lo, hi, sign);
                return;
            }
            if (walk.a == walk.b && std::fabs(walk.f) <= kTouch) {
                const double step = std::min(kSmallStep / 2, (hi - lo) / 2);
                if (walk.b >= hi)
                    lo = hi - step;
                else
                    hi = lo + step;
                return;
            }
            lo = std::min(walk.a, walk.b);
            hi = std::max(walk.a, walk.b);
            return;
        case WalkEnd::Turned: {
            // Short of its target at the turn: no root on either side of it. A criterion that
            // turns more than once may have one elsewhere, the one nearest the value; none: where
            // the criterion touches its target at the turn (a power solved back at the peak it
            // was computed at), the turn is the value and the search is pinned to it; otherwise
            // the row has none, and the interval is emptied.
            NoteNearest(walk.a, walk.f, std::fabs(walk.f - walk.start),
                        walk.a > lo && walk.a < hi && walk.f != walk.start);
            if (NarrowToRoot(lo, hi, v) || DIMGLOB.AbortFlag) return;
            if (!(std::fabs(walk.f) <= kTouch)) {
                EmptyLow(lo, hi);
                return;
            }
            const double top = hi;
            lo = std::min(walk.a, top - kSmallStep / 2);
            hi = std::min(lo + kSmallStep / 2, top);
            return;
        }
        case WalkEnd::Lost:
            // No way to walk (a plateau at the value, or no value there): the root nearest the
            // value, or where there is none, the side of the turn.
            if (!NarrowToRoot(lo, hi, v) && !DIMGLOB.AbortFlag) GridSideOfTurn(lo, hi, sign);
            return;
    }
}

}  // namespace

void ClipToSideOfPeak(double& lo, double& hi, double teeth) {
    ClipToSideOfTurn(lo, hi, 1, teeth);
}

void ClipToSideOfValley(double& lo, double& hi) {
    ClipToSideOfTurn(lo, hi, -1);
}

namespace {
bool gDoesNotDepend = false;
}  // namespace

void ResultDoesNotDepend(double& lo, double& hi) {
    EmptyLow(lo, hi);
    gDoesNotDepend = true;
}

bool TakeResultDoesNotDepend() {
    return std::exchange(gDoesNotDepend, false);
}

namespace {
NamedLimits gNamedLimits;
}  // namespace

void NameSearchLimits(const NamedLimits& limits) {
    gNamedLimits = limits;
}

NamedLimits TakeSearchLimits() {
    return std::exchange(gNamedLimits, NamedLimits{});
}

// ---------------------------------------------------------------------------------------------
// Search intervals

void SearchBoundFromNeighbour(int i, double& lo, double& hi) {
    if (IsOpen(i)) {
        hi = RowValue(i + 1);
    } else if (IsOpen(i + 1)) {
        lo = RowValue(i);
    }
}

bool ClipSearchHigh(double& lo, double& hi, double x) {
    return KeepBeyond(lo, hi, x, RightSide());
}

bool ClipSearchLow(double& lo, double& hi, double x) {
    return KeepBeyond(lo, hi, x, !RightSide());
}

double ShownHalfUnit(double target) {
    const std::string format = DIMGNRL::ValueFormat(target);
    const size_t point = format.find('.');
    const int decimals =
        point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
    return std::min(DIMROOT::EndResidual, 0.5 * std::pow(10.0, -decimals));
}

void PinWhereValueGivesTarget(double& lo, double& hi) {
    const std::optional<double> value = OpenRowValue();
    if (!value || !(*value >= lo && *value <= hi) || !Objective::Available()) return;
    double r;
    {
        Objective f;
        r = f(*value);
    }
    if (DIMGLOB.AbortFlag || !(std::fabs(r) <= ShownHalfUnit(DIMGLOB.ParValue[1]))) return;
    PinSearchToValue(lo, hi, DIMGLOB.CalcParPos);
}

void PinSearchToValue(double& lo, double& hi, int i) {
    const double x = RowValue(i);
    if (x < lo || x > hi) {
        EmptyLow(lo, hi);
        return;
    }
    // Inside the interval the test allows: the value at its upper end (10 levels) is checked
    // from just below it, where the count is the same.
    if (x + kSmallStep / 2 <= hi) {
        lo = x;
        hi = x + kSmallStep / 2;
    } else {
        lo = x - kSmallStep / 2;
        hi = x;
    }
}

void SearchLowForMinSize(int i, double& lo, double& hi) {
    const double w = RowValue(i);
    switch (DIMGLOB.SampleSize2Form) {
        case 1:
            lo = std::max(kMinGroup - w, kMinGroup);
            break;
        case 2:
            if (w == 0) {  // no first size makes the second one a group
                EmptyLow(lo, hi);
                return;
            }
            lo = std::max(kMinGroup / w, kMinGroup);
            break;
        default:
            break;
    }
}

void SearchLowForSizeLink(int i, double& lo, double& hi) {
    const double n1 = RowValue(i);
    // The second size is held to the first size's smallest value (3 of "Sample Size 1"), as the
    // window refuses a typed ratio or difference that gives less: a value the search found below
    // it (a ratio of 0.099 at 30, where 0.1 is the least) would be refused when typed back. A
    // criterion that still falls short there says the row would have to go below it, and why.
    const double least = std::max(kMinGroup, DIMGNRL::RowBounds(i).min);
    switch (DIMGLOB.SampleSize2Form) {
        case 1:
            lo = least - n1;
            break;
        case 2:
            if (n1 == 0) {
                EmptyLow(lo, hi);
                return;
            }
            lo = least / n1;
            break;
        default:
            return;
    }
    NamedLimits named;
    named.hasLower = true;
    named.lower = lo;
    named.why = "a Group Would Be Smaller Than " + platform::Format(least, "#####0.######");
    NameSearchLimits(named);
}

void AnswerBelowNamedLimit(double& lo, double& hi) {
    NamedLimits& named = gNamedLimits;
    if (!named.hasLower || named.lower != lo || !(lo < hi) || !Objective::Available()) return;
    const double past = Objective{}(lo);  // the row's value put back
    if (DIMGLOB.AbortFlag || !(past > DIMROOT::EndResidual)) return;
    named.pastLower = true;
    hi = lo;
}

void SearchBoundsPairOfBase(double& lo, double& hi, int i, int form) {
    const DIMGNRL::RowRange b = DIMGNRL::RowBounds(i);
    SearchBoundsPair(lo, hi, i, b.min, b.max, form);
}

void SearchBoundsPairDiffOfBase(double& lo, double& hi, int i, int form) {
    const DIMGNRL::RowRange b = DIMGNRL::RowBounds(i);
    SearchBoundsPairDiff(lo, hi, i, b.min, b.max, form);
}

void SearchBoundsPair(double& lo, double& hi, int i, double P, double Q, int form) {
    double other;  // the value the open one is combined with
    if (IsOpen(i)) {
        if (form == 0) return;
        other = RowValue(i + 1);
    } else if (IsOpen(i + 1)) {
        if (form == 0) {
            lo = P;
            hi = Q;
            return;
        }
        other = RowValue(i);
    } else {
        return;
    }
    if (form == 1) {
        Raise(lo, P - other);
        Lower(hi, Q - other);
    } else if (form == 2) {
        if (other > 0 || other < 0)
            ClipToQuotient(lo, hi, P, Q, other);
        else
            Empty(lo, hi);
    }
}

void SearchBoundsPairDiff(double& lo, double& hi, int i, double P, double Q, int form) {
    const bool right = RightSide();
    double L = 0, U = 0;
    if (IsOpen(i)) {
        const double w = RowValue(i + 1);
        switch (form) {
            case 0: {
                // The first value below the second on the right side.
                const bool above = SeekAbove(w, !right);
                L = above ? std::max(P, w) : P;
                U = above ? Q : std::min(Q, w);
                break;
            }
            case 1:
                // The second value x + w lies on the rejection side exactly when w does; both
                // sides reject in a two-sided test.
                if (OffRejectionSide(w > 0)) {
                    Empty(lo, hi);
                    return;
                }
                L = std::max(P, P - w);
                U = std::min(Q, Q - w);
                break;
            case 2: {
                if (!(w > 0 || w < 0)) {
                    Empty(lo, hi);
                    return;
                }
                const Quotient q = QuotientBounds(P, Q, w);
                L = std::max(P, q.lo);
                U = std::min(Q, q.hi);
                // x * w beyond x on the rejection side: x * (w - 1) > 0 right, < 0 left.
                if (SeekAbove(0, (w > 1) == right)) {
                    L = std::max(L, 0.0);
                } else {
                    U = std::min(U, 0.0);
                }
                break;
            }
            default:
                return;
        }
    } else if (IsOpen(i + 1)) {
        const double x = RowValue(i);
        switch (form) {
            case 0: {
                const bool above = SeekAbove(x, right);
                L = above ? std::max(P, x) : P;
                U = above ? Q : std::min(Q, x);
                break;
            }
            case 1:
                L = P - x;
                U = Q - x;
                if (SeekAbove(0, right)) {
                    L = std::max(L, 0.0);
                } else {
                    U = std::min(U, 0.0);
                }
                break;
            case 2: {
                if (!(x > 0 || x < 0)) {
                    Empty(lo, hi);
                    return;
                }
                const Quotient q = QuotientBounds(P, Q, x);
                L = q.lo;
                U = q.hi;
                // x w beyond x on the rejection side: w beyond 1, the side flipping with x's sign.
                if (SeekAbove(1, (x > 0) == right)) {
                    L = std::max(L, 1.0);
                } else {
                    U = std::min(U, 1.0);
                }
                break;
            }
            default:
                return;
        }
    } else {
        return;
    }
    Raise(lo, L);
    Lower(hi, U);
}

void SearchBoundsTripleOfBase(double& lo, double& hi, double X, int i, int form) {
    const DIMGNRL::RowRange b = DIMGNRL::RowBounds(i + 1);
    SearchBoundsTriple(lo, hi, X, i, b.min, b.max, form);
}

void SearchBoundsTriple(double& lo, double& hi, double X, int i, double P, double Q, int form) {
    const bool right = RightSide();

    if (IsOpen(i)) {
        const double x = RowValue(i + 1), second = RowValue(i + 2);
        double d1;
        switch (form) {
            case 0:
                d1 = second - x;
                break;
            case 1:
                d1 = second;
                break;
            case 2:
                d1 = x * (second - 1);
                break;
            default:
                return;
        }
        KeepBeyond(lo, hi, d1, !right);
    } else if (IsOpen(i + 1)) {
        const double second = RowValue(i + 2);
        switch (form) {
            case 0:
                KeepBeyond(lo, hi, second - X, !right);
                break;
            case 1:
                Raise(lo, P - second);
                Lower(hi, Q - second);
                if (OffRejectionSide(second > X)) EmptyLow(lo, hi);
                break;
            case 2: {
                const double r = second;
                if (r == 0 || r == 1) {
                    Empty(lo, hi);
                    return;
                }
                ClipToQuotient(lo, hi, P, Q, r);
                // x * (r - 1) beyond X: x beyond t, the direction flipping with the sign of r - 1.
                KeepBeyond(lo, hi, X / (r - 1), (r > 1) == right);
                // The first value of a ratio pair of positive values stays positive; a pair whose
                // values may be negative (regression coefficients) keeps the side the test
                // rejects on, below 0 for a left tail and a ratio above 1.
                if (P >= 0) Raise(lo, kSmallStep);
                break;
            }
            default:
                return;
        }
    } else if (IsOpen(i + 2)) {
        const double x = RowValue(i + 1);
        switch (form) {
            case 0:
                KeepBeyond(lo, hi, x + X, right);
                break;
            case 1:
                Raise(lo, P - x);
                Lower(hi, Q - x);
                KeepBeyond(lo, hi, X, right);
                break;
            case 2: {
                if (x == 0) {
                    EmptyLow(lo, hi);
                    return;
                }
                ClipToQuotient(lo, hi, P, Q, x);
                KeepBeyond(lo, hi, X / x + 1, (x > 0) == right);
                break;
            }
            default:
                return;
        }
    }
}

void SearchBoundsGrouped(double& lo, double& hi, double X, int i, int form) {
    const bool right = RightSide();

    if (IsOpen(i)) {
        const double x = RowValue(i + 1), second = RowValue(i + 2);
        double rho1;
        switch (form) {
            case 0:
            case 1:
                if (x == 0) {
                    Empty(lo, hi);
                    return;
                }
                rho1 = form == 0 ? second / x : second / x + 1;
                break;
            case 2:
                rho1 = second;
                break;
            default:
                return;
        }
        KeepBeyond(lo, hi, rho1, !right);
    } else if (IsOpen(i + 1)) {
        const double second = RowValue(i + 2);
        switch (form) {
            case 0:
                if (X == 0) {
                    Empty(lo, hi);
                    return;
                }
                KeepBeyond(lo, hi, second / X, !right);
                break;
            case 1: {
                const double d = second;
                if (X == 1) {
                    // d / x + 1 beyond 1 does not depend on x: only the sign of d decides.
                    if (OffRejectionSide(d > 0)) EmptyLow(lo, hi);
                    return;
                }
                KeepBeyond(lo, hi, d / (X - 1), (X > 1) != right);
                break;
            }
            case 2: {
                const double r = second;
                // Both sides reject in a two-sided test.
                if (!OffRejectionSide(r > X)) {
                    const double larger = std::max(r, X);
                    if (larger == 0) {
                        EmptyLow(lo, hi);
                        return;
                    }
                    hi = kMaxProportion / larger;
                } else {
                    EmptyLow(lo, hi);
                }
                break;
            }
            default:
                return;
        }
    } else if (IsOpen(i + 2)) {
        const double x = RowValue(i + 1);
        double t;
        switch (form) {
            case 0:
                t = x * X;
                break;
            case 1:
                t = x * (X - 1);
                break;
            case 2:
                t = X;
                break;
            default:
                return;
        }
        KeepBeyond(lo, hi, t, right);
    }
}

void SearchBoundsRatioTriple(double& lo, double& hi, int i, int code) {
    const bool right = RightSide();
    // Keeps the open quantity beyond num / den, upwards or downwards (on the side SeekAbove gives
    // for `sideSought`); a ratio with a zero divisor has no admissible value.
    auto beyond = [&](double num, double den, bool sideSought) {
        if (den == 0) {
            Empty(lo, hi);
            return;
        }
        const double t = num / den;
        (SeekAbove(t, sideSought) ? lo : hi) = t;
    };
    if (code == 1) {
        if (IsOpen(i)) {
            beyond(RowValue(i + 1), 1, !right);
        } else if (IsOpen(i + 1)) {
            beyond(RowValue(i), 1, right);
        }
    } else if (code == 0) {
        if (IsOpen(i)) {
            beyond(RowValue(i + 2), RowValue(i + 1), !right);
        } else if (IsOpen(i + 1)) {
            beyond(RowValue(i + 2), RowValue(i), !right);
        } else if (IsOpen(i + 2)) {
            beyond(RowValue(i) * RowValue(i + 1), 1, right);
        }
    }
}

void SearchBoundsFinite(int i, double& lo, double& hi, int form) {
    const int sizeForm = DIMGLOB.SampleSize2Form;
    const double s1 = RowValue(i), n1 = RowValue(i + 2);
    // The converted second sizes, as singles.
    const double s2 = DIMGNRL::ShiftedValue(i + 1, static_cast<float>(s1), sizeForm);
    const double n2 = DIMGNRL::ShiftedValue(i + 3, static_cast<float>(n1), form);

    if (IsOpen(i)) {
        SearchLowForMinSize(i + 1, lo, hi);
        Lower(hi, n1 - 1);
        const double entered = RowValue(i + 1);
        if (sizeForm == 1) {
            Lower(hi, n2 - 1 - entered);
        } else if (sizeForm == 2) {
            if (entered == 0) {
                EmptyLow(lo, hi);
                return;
            }
            Lower(hi, (n2 - 1) / entered);
        }
    } else if (IsOpen(i + 1)) {
        SearchLowForSizeLink(i, lo, hi);
        switch (sizeForm) {
            case 0:
                hi = n2 - 1;
                break;
            case 1:
                hi = n2 - 1 - s1;
                break;
            case 2:
                if (s1 == 0) {
                    EmptyLow(lo, hi);
                    return;
                }
                hi = (n2 - 1) / s1;
                break;
            default:
                break;
        }
    } else if (IsOpen(i + 2)) {
        SearchBoundsPair(lo, hi, i + 2, kMinPopulation, DIMGNRL::kNoSolution, form);
        Raise(lo, s1 + 1);
        const double entered = RowValue(i + 3);
        if (form == 1) {
            Raise(lo, s2 - entered + kSmallStep);
        } else if (form == 2) {
            if (entered == 0) {
                EmptyLow(lo, hi);
                return;
            }
            Raise(lo, s2 / entered + kSmallStep);
        }
    } else if (IsOpen(i + 3)) {
        switch (form) {
            case 0:
                lo = s2 + 1;
                break;
            case 1:
                lo = s2 - n1 + kSmallStep;
                break;
            case 2:
                if (n1 == 0) {
                    EmptyLow(lo, hi);
                    return;
                }
                lo = s2 / n1 + kSmallStep;
                break;
            default:
                break;
        }
    }
}

namespace {
double SuggestedStart = DIMGNRL::kNaN;
}  // namespace

namespace {
bool gSteps = false;
bool gGridCount = false;
}  // namespace

void PinSearchToGridCount(double& lo, double& hi, int i) {
    PinSearchToValue(lo, hi, i);
    gGridCount = true;
}

bool TakeGridCount() {
    return std::exchange(gGridCount, false);
}

void CriterionSteps() {
    gSteps = true;
}

bool TakeCriterionSteps() {
    return std::exchange(gSteps, false);
}

void SuggestSearchStart(double x) {
    SuggestedStart = x;
}

double TakeSearchStart() {
    const double x = SuggestedStart;
    SuggestedStart = DIMGNRL::kNaN;
    return x;
}

namespace {
bool gShowWhereItReaches = false;
}  // namespace

void ShowWhereItReaches() {
    gShowWhereItReaches = true;
}

bool TakeShowWhereItReaches() {
    return std::exchange(gShowWhereItReaches, false);
}

}  // namespace CHECKSEARCH
