// Internal to the PROBDIST sources: the established approximations behind the public routines,
// and the accurate evaluations that check them.
//
// The public distribution functions and quantiles give the established approximation wherever it
// lies within the accuracy the analyses promise, so that results agree with those shown before;
// where it strays further, the accurate value replaces it. The checks run only where an
// approximation is known to be able to stray, so the fast paths stay fast.
#pragma once

#include <cmath>

namespace PROBDIST {

namespace approx {

// The approximations as designed, without the accuracy check (see PROBDIST.h for each rule).
double ChiSquareCdf(double x, double df);
double FCdf(double F, double df1, double df2);
double ChiSquareQuantile(double p, double df);
double FQuantile(double p, double& df1, double& df2);

// Paulson's approximation of the F distribution function is the one chosen for these df.
inline bool FCdfUsesPaulson(double df1, double df2) {
    return df1 > 10.0 && df2 > 10.0 && (df1 > 100.0 || df2 > 100.0);
}

}  // namespace approx

namespace exact {

// Largest departures from the accurate value at which an approximation is kept: the promised
// accuracy less 5%, a margin for the accurate value's own rounding and, for quantiles, for the
// first-order estimate of the error.
constexpr double kCentralCdfLimit = 2.85e-4;     // t, chi-square and F distribution functions
constexpr double kNoncentralCdfLimit = 2.85e-3;  // noncentral chi-square and F
constexpr double kNoncentralTLimit = 9.5e-3;     // noncentral t
constexpr double kQuantileLimit = 2.85e-3;       // t, chi-square and F quantiles (relative)
constexpr double kPoissonCdfLimit = 9.5e-5;

// The approximation when it lies within limit of the accurate value, the accurate value
// otherwise (also when the approximation is NaN); the approximation when there is no accurate
// value (arguments the accurate form does not take).
inline double KeepWithin(double approximation, double accurate, double limit) {
    if (std::isnan(accurate)) return approximation;
    return std::fabs(approximation - accurate) <= limit ? approximation : accurate;
}

// Regularized incomplete gamma functions P(a, x) and Q(a, x) = 1 - P(a, x), a > 0, x >= 0: the
// power series below a + 1, the continued fraction (modified Lentz) above, each function formed
// directly on its own side so that small tails keep their relative accuracy.
double GammaP(double a, double x);
double GammaQ(double a, double x);

// I_x(a, b) by the same continued fraction as PROBDIST::IncompleteBeta, run to convergence (up to
// 1000 passes) so that a and b in the thousands stay accurate.
double IncompleteBeta(double x, double a, double b);

// I_x(a, b) to full double accuracy (a, b > 0; xc = 1 - x, passed separately so that x near 1
// keeps its digits), with step = x^a xc^b / (a B(a, b)) = I_x(a, b) - I_x(a + 1, b) from the
// same prefactor: the start of the recurrences that step a sum of these along a.
double IncompleteBetaStep(double x, double xc, double a, double b, double& step);

// P(X <= k) and P(X > k) for X binomial (m, p), 0 <= k < m, 0 < p < 1, each to full accuracy
// (through the incomplete beta function, never by summing).
void BinomialTails(int k, int m, double p, double& lower, double& upper);

// Quantile of the F distribution (df1, df2 > 0) for the lower probability p, 0 < p < 1, to a
// relative 1e-13: Halley steps on the log of the nearer tail against ln F from f0 (from
// Paulson's approximation when f0 is not positive and finite), safeguarded by the bracket they
// find. With keepWithin > 0, f0 itself when Newton's estimate of its relative error is within
// keepWithin (the rule of CheckQuantile below). NaN outside the domain. density, when given,
// receives the F density at the result (when it was computed there; else 0).
double FQuantile(double p, double df1, double df2, double f0 = 0.0, double keepWithin = 0.0,
                 double* density = nullptr);

// P(a, x) to full double accuracy (a > 0, x >= 0), with step = x^a e^-x / Γ(a + 1) =
// P(a, x) - P(a + 1, x).
double GammaPStep(double a, double x, double& step);

// Chi-square, F and t tails and densities (df > 0).
double ChiSquareLower(double x, double df);
double ChiSquareUpper(double x, double df);
double ChiSquarePdf(double x, double df);
double FLower(double F, double df1, double df2);
double FUpper(double F, double df1, double df2);
double FPdf(double F, double df1, double df2);
double TUpper(double t, double df);  // P(T > t)
double TPdf(double t, double df);

// Noncentral distribution functions by their Poisson mixtures, summed outward from the mode of
// the Poisson weights with the recurrences of the incomplete gamma and beta functions until the
// neglected weight is below 1e-15.
double NoncentralChiSquareCdf(double x, double df, double lambda);
double NoncentralFCdf(double F, double df1, double df2, double lambda);
// P(T' <= t) for the noncentral t with noncentrality delta (Lenth's series).
double NoncentralTCdf(double t, double df, double delta);

// Checks a positive quantile y0 of a distribution on (0, ∞) whose tail beyond it should be q
// (the upper tail when upper, else the lower tail; tail and density are callables of y). Keeps
// y0 when Newton's estimate of its relative error is within limit; otherwise solves the tail
// equation from y0 by safeguarded Newton steps on ln tail against ln y (bisection in ln y once
// the root is bracketed) to a relative 1e-12.
template <class Tail, class Density>
double CheckQuantile(double y0, double q, bool upper, double limit, Tail tail, Density density) {
    const double lnq = std::log(q);
    const bool usable = y0 > 0.0 && std::isfinite(y0);
    double u = usable ? std::log(y0) : 0.0;
    double lo = -INFINITY, hi = INFINITY;  // bracket in ln y
    for (int it = 0; it < 200; ++it) {
        const double y = std::exp(u);
        double t = tail(y);
        if (std::isnan(t)) return NAN;
        if (t < 0.0) t = 0.0;  // rounding below an underflowing tail
        // g > 0: y lies beyond the quantile.
        const double g = upper ? lnq - std::log(t) : std::log(t) - lnq;
        const double step = -g * t / (y * density(y));
        if (it == 0 && usable && std::fabs(step) <= limit) return y0;
        if (g > 0.0)
            hi = u;
        else if (g < 0.0)
            lo = u;
        else
            return y;
        double next;
        if (std::isfinite(step)) {
            // At most a factor e^8 a step while the root is not yet bracketed.
            next = u + (step > 8.0 ? 8.0 : (step < -8.0 ? -8.0 : step));
        } else {
            next = u + (g > 0.0 ? -8.0 : 8.0);
        }
        if (std::isfinite(lo) && std::isfinite(hi) && !(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - u) <= 1e-12 * (1.0 + std::fabs(u))) return std::exp(next);
        u = next;
    }
    return std::exp(u);
}

}  // namespace exact

}  // namespace PROBDIST
