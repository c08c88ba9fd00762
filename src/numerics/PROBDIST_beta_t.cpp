// Regularized incomplete beta function and Student's t distribution.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;
using DIMGNRL::kNoSolution;
using DIMGNRL::kPi;
using DIMGNRL::kTwoPi;

// I_x(a, b) for 0 < x < 1 on the side where the continued fraction converges well, without the
// symmetric exchange.
double IncompleteBetaCf(double x, double a, double b, int maxPasses) {
    // Continued fraction of Abramowitz and Stegun 26.5.8, evaluated for (a + 2, b + 2) forward
    // as the ratio B/A of the fundamental recurrences, two terms a pass, at most maxPasses passes.
    const double al = a + 2.0, be = b + 2.0;
    double am1 = 1.0, a0 = 1.0, bm1 = 0.0, b0 = 1.0;
    double hp = 1.0;  // no ratio formed yet: a fraction that breaks down at once counts as 1
    double m = 0.0;
    for (;;) {
        double d = (al + be + m) * (al + m) * x / ((al + 2.0 * m) * (al + 2.0 * m + 1.0));
        const double a1 = a0 - d * am1, b1 = b0 - d * bm1;
        m += 1.0;
        d = (be - m) * m * x / ((al + 2.0 * m - 1.0) * (al + 2.0 * m));
        const double a2 = a1 + d * a0, b2 = b1 + d * b0;
        if (a1 == 0.0 || a2 == 0.0) break;
        const double r1 = b1 / a1, r2 = b2 / a2;
        am1 = a1, bm1 = b1, a0 = a2, b0 = b2;
        // Rescaling keeps the recurrences in range without changing the ratios.
        if (std::fabs(a0) > 1e150) {
            am1 *= 1e-150, bm1 *= 1e-150, a0 *= 1e-150, b0 *= 1e-150;
        }
        hp = r2;
        if (!(m < maxPasses && std::fabs(r1 / r2 - 1.0) >= 1e-10)) break;
    }

    // Step back from (a + 2, b + 2) to (a, b) with the exact recurrences of I_x.
    const double s = (a + b) * x / (a + 1.0);
    const double u = (a + b + 1.0) * x / (a + 2.0);
    const double v =
        (1.0 - x) * (a + b + 2.0) * ((1.0 - x) * (a + b + 3.0) * hp - (a + 2.0)) / (b + 1.0);
    const double h = 1.0 + s * (1.0 + u * (v - (a + 2.0)) / b);

    // Prefactor x^a (1 - x)^b / (a B(a, b)), formed in logarithms so that large a and b (the
    // high terms of the noncentral F mixture) neither overflow nor need a cap. The Stirling
    // log-gammas omit ½ ln(2π); the division by sqrt(2π) makes up for it.
    double wab = a + b, wa1 = a + 1.0, wb = b;
    const double lg = LogGammaStirling(wab) - LogGammaStirling(wa1) - LogGammaStirling(wb);
    return h * std::exp(lg + a * std::log(x) + b * std::log1p(-x)) / std::sqrt(kTwoPi);
}

double IncompleteBetaPasses(double x, double a, double b, int maxPasses) {
    if (std::isnan(x) || !(a > 0.0) || !(b > 0.0)) return kNaN;
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    // Beyond the mean the fraction converges slowly: take the symmetric side.
    if ((a + 1.0) / (a + b + 2.0) < x) return 1.0 - IncompleteBetaCf(1.0 - x, b, a, maxPasses);
    return IncompleteBetaCf(x, a, b, maxPasses);
}

}  // namespace

double IncompleteBeta(double x, double a, double b) {
    return IncompleteBetaPasses(x, a, b, 26);
}

double exact::IncompleteBeta(double x, double a, double b) {
    return IncompleteBetaPasses(x, a, b, 1000);
}

double TCdf(double t, double df) {
    if (std::isnan(t) || !(df > 0.0)) return kNaN;
    const double x = df / (t * t + df);
    const double i = IncompleteBeta(x, df / 2.0, 0.5) / 2.0;
    return t < 0.0 ? i : 1.0 - i;
}

namespace {

// Cauchy quantile up to 1 degree of freedom; above it the expansion of Abramowitz and Stegun
// 26.7.5 around the normal quantile.
double TQuantileApprox(double p, double df) {
    if (df <= 1.0) return std::tan(kPi * (p - 0.5));
    const double x = NormalQuantileFast(p);
    const double s = x * x;
    const double g1 = (s + 1.0) / 4.0;
    const double g2 = ((5.0 * s + 16.0) * s + 3.0) / 96.0;
    const double g3 = (((3.0 * s + 19.0) * s + 17.0) * s - 15.0) / 384.0;
    const double g4 = ((((79.0 * s + 776.0) * s + 1482.0) * s - 1920.0) * s - 945.0) / 92160.0;
    return x * (1.0 + (g1 + (g2 + (g3 + g4 / df) / df) / df) / df);
}

}  // namespace

// The approximation is kept within 0.3% of the exact quantile; in the far tails below about 7
// degrees of freedom, near the median, and below 1 degree of freedom (where the tangent is the
// quantile of 1 degree of freedom only) it is polished on the exact distribution function.
double TQuantile(double p, double df) {
    if (std::isnan(p) || !(df > 0.0)) return kNaN;
    if (p < 0.0 || p > 1.0) return kNaN;
    if (p == 0.0) return -kNoSolution;
    if (p == 1.0) return kNoSolution;
    const double t0 = TQuantileApprox(p, df);
    if (p == 0.5) return t0;
    // Where the expansion lies within 6e-4 of the quantile (measured against Boost.Math: from 5 df
    // for the tail probabilities 0.005 to 0.2, from 7 df down to 0.001, 10 df down to 1e-4, 20 df
    // down to 1e-6 and 30 df down to 1e-8), the check could only keep it.
    const double q = p < 0.5 ? p : 1.0 - p;
    if (q <= 0.2 &&
        ((df >= 5.0 && q >= 0.005) || (df >= 7.0 && q >= 1e-3) || (df >= 10.0 && q >= 1e-4) ||
         (df >= 20.0 && q >= 1e-6) || (df >= 30.0 && q >= 1e-8)))
        return t0;
    // By symmetry, the quantile's magnitude y has the upper tail min(p, 1 - p).
    const double sign = p < 0.5 ? -1.0 : 1.0;
    const double y0 = sign * t0;
    const double y = exact::CheckQuantile(
        y0, q, true, exact::kQuantileLimit, [df](double v) { return exact::TUpper(v, df); },
        [df](double v) { return exact::TPdf(v, df); });
    return y == y0 ? t0 : sign * y;
}

namespace {

// An upper bound of P(T <= t) for T noncentral t with df degrees of freedom and noncentrality
// delta, cheap where the exact series is dear. T = (Z + delta) / S with S = sqrt(V / df), V
// chi-square: for t <= 0 the event lies in {Z + delta <= 0}, so Phi(-delta) bounds it; for t > 0
// and any c > t it lies in {Z <= c - delta} u {V > df (c / t)^2}, whose chi-square tail Chernoff's
// bound exp(-df / 2 (a - 1 - ln a)), a = (c / t)^2, limits. c = delta - 8 leaves Phi(-8) < 1e-15.
double NoncentralTLowerTailBound(double t, double df, double delta) {
    if (t <= 0.0) return 0.5 * std::erfc(delta / std::sqrt(2.0));
    const double c = delta - 8.0;
    if (c <= t) return 1.0;
    const double a = (c / t) * (c / t);
    return 1e-15 + std::exp(-0.5 * df * (a - 1.0 - std::log(a)));
}

}  // namespace

// Normal approximation of Abramowitz and Stegun 26.7.10, kept within 0.01 of the exact value;
// where it strays further (small df, large noncentrality) the exact series replaces it. From 100
// degrees of freedom on and for |delta| up to 20 it stays within 0.003. The series costs terms in
// proportion to |delta|; beyond 2000, far outside any design, the approximation stands.
double NoncentralTCdfApprox(double t, double df, double delta) {
    if (std::isnan(t) || std::isnan(delta) || !(df > 0.0)) return kNaN;
    const double approx =
        NormalCdf((t * (1.0 - 1.0 / (4.0 * df)) - delta) / std::sqrt(1.0 + t * t / (2.0 * df)));
    if ((df >= 100.0 && std::fabs(delta) <= 20.0) || std::fabs(delta) > 2000.0) return approx;
    // Below 100 df the approximation stays within 0.005 of the exact value for every t where the
    // noncentrality is small enough for the df (measured against Boost.Math): the check could
    // only keep it.
    struct Band {
        double maxDelta, minDf;
    };
    static constexpr Band kKept[] = {{1, 7},  {2, 10}, {3, 12},  {4, 15},
                                     {6, 20}, {8, 25}, {12, 40}, {20, 60}};
    for (const Band& b : kKept) {
        if (std::fabs(delta) <= b.maxDelta) {
            if (df >= b.minDf) return approx;
            break;
        }
    }
    // Far in a tail, where the approximation and the exact value provably both lie within the
    // limit of 0 (or of 1), the approximation is kept without summing the series (the far end
    // of every sample-size search lands here).
    const double limit = exact::kNoncentralTLimit;
    if (approx <= limit && NoncentralTLowerTailBound(t, df, delta) <= limit) return approx;
    if (approx >= 1.0 - limit && NoncentralTLowerTailBound(-t, df, -delta) <= limit) return approx;
    return exact::KeepWithin(approx, exact::NoncentralTCdf(t, df, delta), limit);
}

}  // namespace PROBDIST
