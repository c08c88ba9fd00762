#pragma once

// One-dimensional zero finder behind every open design quantity: Brent's method (bisection with
// secant and inverse quadratic interpolation), with every new point clamped into the caller's
// interval, a looser acceptance rule for interpolated steps, and the shared abort flag ending the
// search after the evaluation during which it was set.
//
// The search does not require a sign change: it always returns its last point, and says whether
// it closed in on a change of sign there (Outcome). Conventions of the callers: at most 500
// passes, a root accepted only when |fx| <= 0.001; the open row of an analysis is searched to the
// digits its window shows (OpenRowTolerance), the critical values to 1e-5.

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

namespace DIMROOT {

// Common search settings and the residual a root must meet.
inline constexpr double SearchTolerance = 1e-5;
inline constexpr int SearchMaxIter = 500;
inline constexpr double ResidualLimit = 0.001;
// The most by which the criterion may miss its target where the open row's search ends without a
// change of sign for that point to be the row's value: the target met there to the digits it is
// given.
inline constexpr double EndResidual = 1e-4;

// The tolerance of the open row's search. A search ends when the root lies in a bracket of width
// tol + 4e-10 |x|. The windows show five decimals below 1 and five significant digits from 1 up
// (a table mostly seven significant digits at most), so half a unit of the last shown digit is at
// least 5e-6 max(1, |x|) (5e-8 relative in a table): a bracket of 1e-9 + 4e-10 |x| is at most
// 1/5000 of it, and the shown digits are those of the root unless it lies that close to a
// rounding boundary. (A table whose values spread by less than 1e-6 shows eight decimals, whose
// half unit, 5e-9, is still three brackets.) Brent's method converges superlinearly: this costs
// a pass or two over 1e-5.
inline constexpr double OpenRowTolerance = 1e-9;

// Non-owning reference to a callable double(double): two words, no allocation. The referenced
// callable must outlive the call that receives the Objective (pass lambdas directly).
class Objective {
  public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Objective> &&
                                                std::is_invocable_r_v<double, F&, double>>>
    Objective(F&& f) noexcept  // NOLINT(google-explicit-constructor): meant to convert
        : call_([](Target t, double x) -> double {
              return (*static_cast<std::remove_reference_t<F>*>(t.obj))(x);
          }) {
        target_.obj = const_cast<void*>(static_cast<const void*>(&f));
    }
    Objective(double (*fn)(double)) noexcept  // NOLINT(google-explicit-constructor)
        : call_([](Target t, double x) -> double { return t.fn(x); }) {
        target_.fn = fn;
    }

    double operator()(double x) const { return call_(target_, x); }

  private:
    union Target {
        void* obj;
        double (*fn)(double);
    };
    Target target_{};
    double (*call_)(Target, double);
};

// What a search ends with.
struct Outcome {
    double x = 0;   // the last point
    double fx = 0;  // the objective at x; 99999 when the abort flag cut the search short
    int iter = 0;   // passes started
    // f(x) is 0 or f changes sign within the tolerance of x: x is a root (unless f jumps there).
    // Without it the search has ended where |f| is least (an end, or a dip) and x is no root.
    bool signChange = false;
    double lo = 0, hi = 0;       // the interval searched: [a, b], or the bracket found from
                                 // the start, less ends where the objective had no value (NaN)
    double fLow = 0, fHigh = 0;  // the objective at lo and hi
    double fMin = 0, fMax = 0;   // the least and the largest objective the search met
    bool cancelled = false;      // the abort flag ended the search (x is not written)
    // The last evaluations, oldest first: whether the objective near x still meets a condition
    // may be read from them instead of evaluating it again.
    struct Tried {
        double x = 0, f = 0;
    };
    static constexpr int kTriedKept = 24;
    Tried tried[kTriedKept] = {};
    int triedCount = 0;  // evaluations made; the last min(triedCount, kTriedKept) are kept
    // Calls fn(x, f) for every evaluation kept.
    template <class Fn>
    void ForEachTried(Fn&& fn) const {
        const int kept = triedCount < kTriedKept ? triedCount : kTriedKept;
        for (int k = triedCount - kept; k < triedCount; ++k) {
            const Tried& t = tried[k % kTriedKept];
            fn(t.x, t.f);
        }
    }
};

// Search for a zero of f on [a, b] (the ends are also the clamping interval). iter receives the
// number of passes started, x the root and fx the objective at x. A search makes at most
// maxIter + 2 evaluations; with maxIter < 1 it returns x = b, fx = f(b).
//
// ZeroInFn form: both ends are evaluated; if AbortFlag is set after a later evaluation the search
// returns fx = 99999 and leaves x alone.
void ZeroInFn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx,
              Objective f);

// ZeroIn form (the active analysis' search): as ZeroInFn, but an AbortFlag found set right after
// f(a) ends the search at once. A cancelled search never looks like a result: fx is 99999
// whenever the search was cut short, and the caller must treat a set AbortFlag after the search
// as "cancelled" (show "-", store nothing, clear the flag).
void ZeroIn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx,
            Objective f);

// Brent's method started where the caller expects the root: from start it steps outward (10% of
// start, 1e-3 of the interval from 0, doubling each time) in the direction in which |f| falls
// until f changes sign, and runs the search on that bracket, whose ends are already evaluated;
// the root is then found in a handful of evaluations. False when start lies outside (a, b), f
// is the same at the start and a step away (a plateau shows no direction), or no sign change
// turns up before the interval ends: the caller then searches [a, b] (x and fx are not written).
// Only for an objective that changes sign once on [a, b]. The root lies within the tolerance of the
// search's, not on the same point. Cancellation as in the ZeroIn form (true, fx = 99999).
bool ZeroInFrom(double a, double b, double start, double tol, int maxIter, int& iter, double& x,
                double& fx, Objective f);

// The ZeroIn and ZeroInFrom forms with all they find. SolveFrom answers nothing where ZeroInFrom
// answers false.
Outcome Solve(double a, double b, double tol, int maxIter, Objective f);
std::optional<Outcome> SolveFrom(double a, double b, double start, double tol, int maxIter,
                                 Objective f);

// The search for the open quantity of the active analysis: every trial value is written into the
// open row (ParValue[CalcParPos]) and the test's Evaluate, through the role dispatcher, gives the
// residual. The last trial value stays in the open row. Cancellation as in the ZeroIn form above.
// (DIMROOT_Active.cpp: not part of the numerical kernels.)
void ZeroIn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx);
// The same started from an expected root, as ZeroInFrom above.
bool ZeroInFrom(double a, double b, double start, double tol, int maxIter, int& iter, double& x,
                double& fx);
Outcome Solve(double a, double b, double tol);
std::optional<Outcome> SolveFrom(double a, double b, double start, double tol);

// The first whole count from `first` to `last` at which `reaches(count)` holds, where it holds at
// every count above one at which it holds (a bound of an exact power that does not fall as a size
// grows): bracketed by steps from first - 1 that double, then halved, so that no count tried lies
// beyond twice the answer's distance from first - 1. last + 1 where it holds at none.
template <class Reaches>
int FirstCountReaching(int first, int last, Reaches&& reaches) {
    if (last < first) return last + 1;
    const long long origin = first - 1LL;
    // below falls short (or is the origin), above reaches.
    long long below = origin, above = first;
    for (long long step = 1; !reaches(static_cast<int>(above));) {
        if (above == last) return last + 1;
        below = above;
        step *= 2;
        above = std::min<long long>(origin + step, last);
    }
    while (above - below > 1) {
        const long long mid = below + (above - below) / 2;
        (reaches(static_cast<int>(mid)) ? above : below) = mid;
    }
    return static_cast<int>(above);
}

// Two bounds of an exact power at a count, whose sum the power never passes: `rising` does not
// fall as the count grows (the randomised test's power on the side of the effect), `falling` does
// not grow (the randomised test's rejections on the other side of a two-sided test).
struct CountBounds {
    double rising = 0, falling = 0;
};

// The first whole count from 1 to last at which an exact power may reach `target` by its bounds
// (bounds(count), CountBounds): at no count below it do they reach it. The falling bound at a
// count holds for every count past it, so those are searched with it held (FirstCountReaching on
// the rising bound), again from the count found while the falling bound there is smaller: the
// other tail of a two-sided test, near its level at the first counts and all but 0 at the answer,
// then keeps the search no farther from the answer than the rising bound does. last + 1 where
// they reach it at no count.
template <class Bounds>
int FirstCountWithinBounds(int last, double target, Bounds&& bounds) {
    constexpr int kPasses = 4;
    int from = 1;
    double falling = last >= 1 ? bounds(1).falling : 0;
    for (int pass = 1;; ++pass) {
        const int first = FirstCountReaching(
            from, last, [&](int count) { return bounds(count).rising + falling >= target; });
        if (first > last || pass == kPasses) return first;
        const double there = bounds(first).falling;
        if (!(there < falling)) return first;
        falling = there;
        from = first;
    }
}

// The root accepted by the common residual rule: x when |fx| <= 0.001 (0.001 itself passes),
// otherwise 99999.
double AcceptRoot(double x, double fx);

// The same for critical-value searches. (A root is a value whatever its digits: no integer part
// such as 6666 or 9999 marks a failure; the searches mark theirs with 99999.)
double AcceptCriticalValue(double x, double fx);

}  // namespace DIMROOT
