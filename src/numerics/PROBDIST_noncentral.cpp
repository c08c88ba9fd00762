// Noncentral chi-square and F distributions: their Poisson mixtures of central probabilities,
// summed from the mode of the Poisson weights outward to convergence.
#include <algorithm>
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/INTEGRA1.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {
using DIMGNRL::kNaN;
}  // namespace

double NoncentralChiSquareCdf(double x, double df, double lambda) {
    if (std::isnan(x) || std::isnan(df) || std::isnan(lambda)) return kNaN;
    if (df < 0.0 || lambda < 0.0) return kNaN;
    if (x <= 0.0) return 0.0;
    if (std::isinf(x)) return 1.0;
    if (std::isinf(lambda) || std::isinf(df)) return 0.0;
    return exact::NoncentralChiSquareCdf(x, df, lambda);
}

// The limits of the degrees of freedom as in FCdf: without denominator degrees of freedom F runs
// off to infinity; without numerator degrees of freedom the central part (weight e^-λ/2)
// collapses to 0 and the rest runs off to infinity. A negative noncentrality (a corrected effect
// that has fallen below 0) is taken as none.
double NoncentralFCdf(double F, double df1, double df2, double lambda) {
    if (std::isnan(F) || std::isnan(lambda) || std::isnan(df1) || std::isnan(df2)) return kNaN;
    if (df1 < 0.0 || df2 < 0.0) return kNaN;
    if (lambda < 0.0) lambda = 0.0;
    if (F <= 0.0) return 0.0;
    if (std::isinf(F)) return 1.0;
    if (df2 == 0.0) return df1 == 0.0 ? kNaN : 0.0;
    if (df1 == 0.0) return std::exp(-lambda / 2.0);
    if (std::isinf(lambda) || std::isinf(df1)) return 0.0;
    if (std::isinf(df2)) return NoncentralChiSquareCdf(df1 * F, df1, lambda);
    return exact::NoncentralFCdf(F, df1, df2, lambda);
}

// Both one-sided t tests reject when t S < D - L and t S < U - D, D the estimate and S its
// estimated standard error. Given S = se v (v = s/sigma, distributed as the root of a chi-square
// over its degrees of freedom) that is the normal probability Phi(dLower - t v) + Phi(dUpper - t v)
// - 1 wherever it is positive, i.e. where t v < (dLower + dUpper) / 2 (an interval narrower than
// the limits), and 0 where the interval is wider. The probability integrates it over the density
// of v by Romberg's rule, over the stretch where that density has its mass (1 +- 10 standard
// deviations 1/sqrt(2 df), less than 1e-15 left out) and the interval fits.
double TwoOneSidedTProb(double t, double df, double dLower, double dUpper) {
    if (std::isnan(t) || std::isnan(df) || std::isnan(dLower) || std::isnan(dUpper)) return kNaN;
    // Phi(x) - Phi(y) for x > y, from the tail that keeps its digits.
    auto between = [](double x, double y) {
        if (!(x > y)) return 0.0;
        return y > 0 ? NormalCdf(-y) - NormalCdf(-x) : NormalCdf(x) - NormalCdf(y);
    };
    auto inner = [&](double v) { return between(dLower - t * v, t * v - dUpper); };
    if (!(df > 0)) return 0.0;  // no degrees of freedom: no test
    if (std::isinf(df)) return inner(1.0);
    const double sd = 1.0 / std::sqrt(2 * df);
    double lo = std::max(0.0, 1.0 - 10 * sd), hi = 1.0 + 10 * sd;
    const double mid = (dLower + dUpper) / 2;
    if (t > 0) {
        hi = std::min(hi, mid / t);
    } else if (t < 0) {
        lo = std::max(lo, mid / t);
    } else if (!(mid > 0)) {
        return 0.0;
    }
    if (!(hi > lo)) return 0.0;
    // Density of v, 2 df v f(df v^2) with f the chi-square density, in logarithms. Below 1 degree
    // of freedom it is unbounded at 0; there the rule runs over w = v^df, whose density is
    // bounded: the density of v times v^(1 - df) / df.
    const double half = df / 2;
    const double logConst =
        std::log(2 * df) - std::lgamma(half) - half * std::log(2.0) + (half - 1) * std::log(df);
    double result = 0.0;
    int level = 0;
    if (df >= 1) {
        auto f = [&](double v) {
            if (v <= 0) return df == 1 ? inner(0.0) * std::exp(logConst) : 0.0;
            return inner(v) * std::exp(logConst + (df - 1) * std::log(v) - half * v * v);
        };
        INTEGRA1::Romberg(f, lo, hi, 16, 1e-8, level, result);
    } else {
        auto f = [&](double w) {
            const double v = std::pow(w, 1 / df);
            return inner(v) * std::exp(logConst - std::log(df) - half * v * v);
        };
        INTEGRA1::Romberg(f, std::pow(lo, df), std::pow(hi, df), 16, 1e-8, level, result);
    }
    return std::clamp(result, 0.0, 1.0);
}

}  // namespace PROBDIST
