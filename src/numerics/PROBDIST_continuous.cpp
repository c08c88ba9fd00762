// Continuous families chosen from the shared distribution list. The location-scale families are
// standard here (the distribution dispatch standardizes); Weibull, lognormal, gamma and piecewise
// exponential take their own parameters. Guard values: 1e-5 and 0.99999 keep the lognormal
// probabilities away from the ends and answer a distribution function without a scale, 99999
// marks a pole or a jump of a density.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/GAMMA0.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;
using DIMGNRL::kNoSolution;  // also a density's pole or jump and an infinite quantile
using DIMGNRL::kPi;

double Sgn(double x) {
    return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0);
}

bool OutsideUnit(double u) {
    return !(u >= 0.0 && u <= 1.0);
}  // NaN included

// An infinite quantile at u = 0 or 1 becomes the infinity sentinel.
double Finite(double q) {
    return std::isinf(q) ? (q > 0 ? kNoSolution : -kNoSolution) : q;
}

}  // namespace

// ---- Exponential (mean 1) ----

double ExponentialCdf(double x) {
    if (std::isnan(x)) return kNaN;
    if (x <= 0.0) return 0.0;
    return 1.0 - DIMGNRL::SafeExp(-x);
}

double ExponentialPdf(double x) {
    if (std::isnan(x)) return kNaN;
    if (x == 0.0) return kNoSolution;
    if (x < 0.0) return 0.0;
    return DIMGNRL::SafeExp(-x);
}

double ExponentialQuantile(double u) {
    if (OutsideUnit(u)) return kNaN;
    return Finite(-std::log(1.0 - u));
}

// ---- Weibull ----

double WeibullCdf(double x, double scale, double shape) {
    if (std::isnan(x) || std::isnan(scale) || std::isnan(shape)) return kNaN;
    if (scale <= 0.0) return 0.99999;
    if (x <= 0.0) return 0.0;
    // The exact function: the goodness-of-fit powers take differences of it and the
    // Kolmogorov-Smirnov boundaries its complement, so a shift of either end moves them. expm1
    // keeps the digits of a small probability; a cumulative hazard beyond the double range gives 1.
    return -std::expm1(-std::pow(x / scale, shape));
}

double WeibullPdf(double x, double scale, double shape) {
    if (std::isnan(x) || std::isnan(scale) || std::isnan(shape)) return kNaN;
    if (scale <= 0.0) return 0.0;
    if (x == 0.0) return kNoSolution;
    if (x < 0.0) return 0.0;
    const double tail = DIMGNRL::SafeExp(-DIMGNRL::MinDbl(std::pow(x / scale, shape), kNoSolution));
    // Where the exponential factor underflows the density does too (the power factor, which may
    // overflow there, grows far more slowly).
    if (tail == 0.0) return 0.0;
    return (shape / scale) * std::pow(x / scale, shape - 1.0) * tail;
}

double WeibullQuantile(double u, double scale, double shape) {
    if (std::isnan(u) || u < 0.0) return kNaN;
    // u >= 1 is taken 1e-5 inside the support: u = 1 gives scale (-ln 1e-5)^(1/shape).
    const double tail = u < 1.0 ? 1.0 - u : 1.0 - u + 1e-5;
    if (!(tail > 0.0)) return kNaN;
    return scale * std::pow(-std::log(tail), 1.0 / shape);
}

// ---- Lognormal (m, s: mean and standard deviation of ln X) ----

double LognormalCdf(double x, double m, double s) {
    if (std::isnan(x) || std::isnan(m) || std::isnan(s)) return kNaN;
    if (x <= 0.0) return 1e-5;
    if (s <= 0.0) return 0.99999;
    return NormalCdf((std::log(x) - m) / s);
}

double LognormalPdf(double x, double m, double s) {
    if (std::isnan(x) || std::isnan(m) || std::isnan(s)) return kNaN;
    if (x <= 0.0 || s <= 0.0) return 1e-5;
    return NormalPdf((std::log(x) - m) / s) / x / s;
}

double LognormalQuantile(double u, double m, double s) {
    return DIMGNRL::SafeExp(m + s * NormalQuantileFast(u));
}

// ---- Gamma ----

double GammaCdf(double x, double scale, double shape) {
    if (std::isnan(x) || std::isnan(scale) || !(shape > 0.0)) return kNaN;
    if (x <= 0.0) return 0.0;
    if (scale <= 0.0) return 0.99999;
    if (std::isinf(x)) return 1.0;
    const double p = exact::GammaP(shape, x / scale);
    return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

double GammaPdf(double x, double scale, double shape) {
    if (std::isnan(x) || std::isnan(scale) || !(shape > 0.0)) return kNaN;
    if (scale <= 0.0) return 0.0;
    if (x < 0.0 || std::isinf(x)) return 0.0;
    const double g = GAMMA0::GammaFn(shape);
    if (x == 0.0 && shape < 1.0) return kNoSolution;
    const auto inLogs = [&] {
        return std::exp(-x / scale + (shape - 1.0) * std::log(x / scale) - std::lgamma(shape)) /
               scale;
    };
    if (!std::isfinite(g)) {
        // Shapes above about 169: Γ overflows, the density itself does not.
        if (x == 0.0) return 0.0;
        return inLogs();
    }
    const double first = DIMGNRL::SafeExp(-x / scale) / (g * scale);
    if (shape == 1.0) return first;
    const double power = std::pow(x / scale, shape - 1.0);
    // Far in the upper tail the first factor underflows while the power may overflow.
    if (first < std::numeric_limits<double>::min() || !std::isfinite(power)) return inLogs();
    return first * power;
}

// ---- Uniform on [-0.5, 0.5] ----

double UniformCdf(double x) {
    if (std::isnan(x)) return kNaN;
    if (x < -0.5) return 0.0;
    if (x >= 0.5) return 1.0;
    return x + 0.5;
}

double UniformPdf(double x) {
    if (std::isnan(x)) return kNaN;
    return (x >= -0.5 && x <= 0.5) ? 1.0 : 0.0;
}

double UniformQuantile(double u) {
    if (OutsideUnit(u)) return kNaN;
    return u - 0.5;
}

// ---- Laplace ----

double LaplaceCdf(double x) {
    if (std::isnan(x)) return kNaN;
    return (1.0 + Sgn(x) * (1.0 - DIMGNRL::SafeExp(-std::fabs(x)))) / 2.0;
}

double LaplacePdf(double x) {
    return DIMGNRL::SafeExp(-std::fabs(x)) / 2.0;
}

double LaplaceQuantile(double u) {
    if (OutsideUnit(u)) return kNaN;
    return Finite(-Sgn(u - 0.5) * std::log(1.0 - 2.0 * std::fabs(u - 0.5)));
}

// ---- Cauchy ----

double CauchyCdf(double x) {
    return 0.5 + std::atan(x) / kPi;
}

double CauchyPdf(double x) {
    return (1.0 / kPi) / (1.0 + x * x);
}

double CauchyQuantile(double u) {
    if (OutsideUnit(u)) return kNaN;
    return std::tan(kPi * (u - 0.5));
}

// ---- Logistic ----

double LogisticCdf(double x) {
    return 1.0 / (1.0 + DIMGNRL::SafeExp(-x));
}

double LogisticPdf(double x) {
    const double e = DIMGNRL::SafeExp(-x);
    return e / ((1.0 + e) * (1.0 + e));
}

double LogisticQuantile(double u) {
    if (OutsideUnit(u)) return kNaN;
    if (u == 0.0) return -kNoSolution;
    if (u == 1.0) return kNoSolution;
    return std::log(u / (1.0 - u));
}

// ---- Extreme value (largest) ----

double ExtremeValueCdf(double x) {
    return DIMGNRL::SafeExp(-DIMGNRL::SafeExp(-x));
}

double ExtremeValuePdf(double x) {
    return DIMGNRL::SafeExp(-x) * DIMGNRL::SafeExp(-DIMGNRL::SafeExp(-x));
}

double ExtremeValueQuantile(double u) {
    if (std::isnan(u)) return kNaN;
    if (u <= 0.0) return -100.0;
    if (u >= 1.0) return 100.0;
    return -std::log(-std::log(u));
}

// ---- Piecewise exponential ----

double PiecewiseExpCdf(double x, std::span<const double> t, std::span<const double> h) {
    if (std::isnan(x)) return kNaN;
    if (x <= 0.0) return 0.0;
    const std::size_t K = std::min(t.size(), h.size()) - (t.empty() || h.empty() ? 0 : 1);
    double H = 0.0;
    for (std::size_t i = 1; i <= K; ++i) {
        if (x < t[i]) {
            H += (x - t[i - 1]) * h[i];
            break;
        }
        H += (t[i] - t[i - 1]) * h[i];
    }
    return 1.0 - DIMGNRL::SafeExp(-H);
}

double PiecewiseExpPdf(double x, std::span<const double> t, std::span<const double> h,
                       double previous) {
    if (std::isnan(x)) return kNaN;
    if (x == 0.0) return kNoSolution;
    if (x < 0.0) return 0.0;
    const std::size_t K = std::min(t.size(), h.size()) - (t.empty() || h.empty() ? 0 : 1);
    double H = 0.0;
    for (std::size_t i = 1; i <= K; ++i) {
        if (previous < t[i] && t[i] <= x)
            return kNoSolution;  // a cut point lies since the previous point of the curve
        if (x < t[i]) {
            H += (x - t[i - 1]) * h[i];
            return h[i] * DIMGNRL::SafeExp(-H);
        }
        H += (t[i] - t[i - 1]) * h[i];
    }
    return 0.0;  // at or beyond the last cut point no hazard is defined
}

}  // namespace PROBDIST
