#include "engine/DIMROOT.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace DIMROOT {

namespace {

bool AbortRaised() {
    return DIMGLOB.AbortFlag;
}

void Cancel(Outcome& out) {
    out.fx = DIMGNRL::kNoSolution;
    out.cancelled = true;
}

// Every evaluation of the objective, with the least and the largest value met and the last ones
// made.
class Tracked {
  public:
    explicit Tracked(Objective f) : f_(f) {}
    double operator()(double x) {
        const double y = f_(x);
        if (!(y >= min_)) min_ = y;  // NaN is neither
        if (!(y <= max_)) max_ = y;
        tried_[count_++ % Outcome::kTriedKept] = {x, y};
        return y;
    }
    void Into(Outcome& out) const {
        out.fMin = min_;
        out.fMax = max_;
        std::copy(std::begin(tried_), std::end(tried_), std::begin(out.tried));
        out.triedCount = count_;
    }

  private:
    Objective f_;
    double min_ = std::numeric_limits<double>::infinity();
    double max_ = -std::numeric_limits<double>::infinity();
    Outcome::Tried tried_[Outcome::kTriedKept];
    int count_ = 0;
};

// Brent's method with three changes: an interpolated step is accepted when 2p is below the LARGER
// of |e q| and 3 xm q - |tol1 q| (compared in single precision), every new point is clamped into
// [lo, hi], and the abort flag ends the search. The working state is local, so an objective may
// run another search.
// fa and fb are f(lo) and f(hi), already evaluated.
void Brent(double lo, double hi, double fa, double fb, double tol, int maxIter, Outcome& out,
           Tracked& f) {
    const double eps = 1e-10;  // fixed relative tolerance, not the machine epsilon
    double a = lo, b = hi, c = 0, d = 0, e = 0;
    double fc = fb;
    out.fLow = fa;
    out.fHigh = fb;
    out.iter = 0;
    for (int pass = 1; pass <= maxIter; ++pass) {
        ++out.iter;
        if (fb * fc > 0) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2 * eps * std::fabs(b) + tol / 2;
        const double xm = (c - b) / 2;
        if (std::fabs(xm) <= tol1 || fb == 0) break;

        if (std::fabs(e) < tol1 || std::fabs(fa) <= std::fabs(fb)) {
            d = xm;
            e = d;
        } else {
            double p, q;
            const double s = fb / fa;
            if (a == c) {  // secant
                p = 2 * xm * s;
                q = 1 - s;
            } else {  // inverse quadratic interpolation
                q = fa / fc;
                const double r = fb / fc;
                p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            const double bound = std::fmax(std::fabs(e * q), 3 * xm * q - std::fabs(tol1 * q));
            if (static_cast<float>(2 * p) < static_cast<float>(bound)) {
                e = d;
                d = p / q;
            } else {
                d = xm;
                e = d;
            }
        }
        a = b;
        fa = fb;
        if (std::fabs(d) > tol1) {
            b += d;
        } else {
            b += (xm > 0 ? tol1 : -tol1);
        }
        if (b < lo) b = lo;
        if (b > hi) b = hi;
        fb = f(b);
        if (AbortRaised()) {
            Cancel(out);
            return;
        }
    }
    out.x = b;
    out.fx = fb;
    // Once the points straddle zero the method keeps them so: the last point and the one before
    // (or the far end of the bracket) have opposite signs, or f is zero.
    const auto opposite = [fb](double y) { return (fb < 0 && y > 0) || (fb > 0 && y < 0); };
    out.signChange = fb == 0 || opposite(fc) || opposite(fa);
}

// The ZeroIn and ZeroInFn forms; x and fx are the caller's when the search ends before its
// result.
void Search(double lo, double hi, double tol, int maxIter, Outcome& out, Objective objective,
            bool abortAfterFirst) {
    Tracked f(objective);
    double fa = f(lo);
    if (abortAfterFirst && AbortRaised()) {
        Cancel(out);
        return;
    }
    double fb = f(hi);
    // An end where the objective has no value (NaN: a routine it calls beyond its range) moves
    // halfway towards the other end until it has one.
    for (int k = 0; k < 64 && std::isnan(fb) && !std::isnan(fa) && !AbortRaised(); ++k)
        fb = f(hi = lo + (hi - lo) / 2);
    for (int k = 0; k < 64 && std::isnan(fa) && !std::isnan(fb) && !AbortRaised(); ++k)
        fa = f(lo = lo + (hi - lo) / 2);
    out.lo = lo;
    out.hi = hi;
    Brent(lo, hi, fa, fb, tol, maxIter, out, f);
    f.Into(out);
}

}  // namespace

void ZeroInFn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx,
              Objective f) {
    Outcome out{x, fx, iter};
    Search(a, b, tol, maxIter, out, f, false);
    iter = out.iter;
    x = out.x;
    fx = out.fx;
}

Outcome Solve(double a, double b, double tol, int maxIter, Objective f) {
    Outcome out;
    Search(a, b, tol, maxIter, out, f, true);
    return out;
}

void ZeroIn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx,
            Objective f) {
    Outcome out{x, fx, iter};
    Search(a, b, tol, maxIter, out, f, true);
    iter = out.iter;
    x = out.x;
    fx = out.fx;
}

std::optional<Outcome> SolveFrom(double a, double b, double start, double tol, int maxIter,
                                 Objective objective) {
    if (!(start > a && start < b)) return std::nullopt;
    Tracked f(objective);
    Outcome out;
    const auto cancelled = [&out] {
        Cancel(out);
        return out;
    };
    // Steps of 10% of the start (1e-3 of the interval from a start of 0), doubling, away from the
    // start in the direction in which |f| falls, until f changes sign or the interval ends.
    double step = start != 0 ? 0.1 * std::fabs(start) : 1e-3 * (b - a);
    double x0 = start, f0 = f(x0);
    if (AbortRaised()) return cancelled();
    double x1 = std::fmin(start + step, b), f1 = f(x1);
    if (AbortRaised()) return cancelled();
    // A start on a plateau (f the same a step away) shows no direction to walk in.
    if (f1 == f0) return std::nullopt;
    const double dir = std::fabs(f1) <= std::fabs(f0) ? 1.0 : -1.0;
    if (dir < 0) {  // walk the other way from the start
        std::swap(x0, x1);
        std::swap(f0, f1);
    }
    for (int k = 0; !(f0 * f1 <= 0); ++k) {
        if (x1 <= a || x1 >= b || k > 60) return std::nullopt;  // no sign change short of the end
        step *= 2;
        x0 = x1, f0 = f1;
        x1 = dir > 0 ? std::fmin(x1 + step, b) : std::fmax(x1 - step, a);
        f1 = f(x1);
        if (AbortRaised()) return cancelled();
    }
    out.lo = std::fmin(x0, x1);
    out.hi = std::fmax(x0, x1);
    if (x0 < x1)
        Brent(x0, x1, f0, f1, tol, maxIter, out, f);
    else
        Brent(x1, x0, f1, f0, tol, maxIter, out, f);
    f.Into(out);
    return out;
}

bool ZeroInFrom(double a, double b, double start, double tol, int maxIter, int& iter, double& x,
                double& fx, Objective f) {
    const std::optional<Outcome> out = SolveFrom(a, b, start, tol, maxIter, f);
    if (!out) return false;
    iter = out->iter;
    if (!out->cancelled) x = out->x;
    fx = out->fx;
    return true;
}

double AcceptRoot(double x, double fx) {
    return std::fabs(fx) <= ResidualLimit ? x : DIMGNRL::kNoSolution;
}

double AcceptCriticalValue(double x, double fx) {
    return AcceptRoot(x, fx);
}

}  // namespace DIMROOT
