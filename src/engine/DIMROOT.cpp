#include "engine/DIMROOT.h"

#include <cmath>

#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace DIMROOT {

namespace {

bool AbortRaised() {
    return DIMGLOB.AbortFlag;
}

// Brent's method with three changes: an interpolated step is accepted when 2p is below the LARGER
// of |e q| and 3 xm q - |tol1 q| (compared in single precision), every new point is clamped into
// [lo, hi], and the abort flag ends the search. The working state is local, so an objective may
// run another search.
void Search(double lo, double hi, double tol, int maxIter, int& iter, double& x, double& fx,
            Objective f, bool abortAfterFirst) {
    const double eps = 1e-10;  // fixed relative tolerance, not the machine epsilon
    double a = lo, b = hi, c = 0, d = 0, e = 0;
    double fa = f(a);
    if (abortAfterFirst && AbortRaised()) {
        fx = DIMGNRL::kNoSolution;
        return;
    }
    double fb = f(b);
    double fc = fb;
    iter = 0;
    for (int pass = 1; pass <= maxIter; ++pass) {
        ++iter;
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
            fx = DIMGNRL::kNoSolution;
            return;
        }
    }
    x = b;
    fx = fb;
}

}  // namespace

void ZeroInFn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx,
              Objective f) {
    Search(a, b, tol, maxIter, iter, x, fx, f, false);
}

void ZeroIn(double a, double b, double tol, int maxIter, int& iter, double& x, double& fx,
            Objective f) {
    Search(a, b, tol, maxIter, iter, x, fx, f, true);
}

double AcceptRoot(double x, double fx) {
    return std::fabs(fx) <= ResidualLimit ? x : DIMGNRL::kNoSolution;
}

double AcceptCriticalValue(double x, double fx) {
    if (std::fabs(fx) > ResidualLimit) return DIMGNRL::kNoSolution;
    const double whole = std::floor(x);
    if (whole == 66666 || whole == 6666 || whole == 66667 || whole == 9999) return DIMGNRL::kNoSolution;
    return x;
}

}  // namespace DIMROOT
