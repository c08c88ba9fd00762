/*
 * Evaluates the double integrals by an outer Simpson rule over x around an inner one over y.
 * Integrate has Prepare turn the parameters into a Setup, lays the inner nodes and density weights
 * once in a per-thread buffer, then sums the inner integral at the outer nodes. Prepare must
 * succeed before Power, Kernel or the density is used, and its failure comes out as NaN, whereas
 * an unknown id gives 0. The single-precision probabilities at the end bypass these rules and go
 * to the mixture functions.
 */
#include "numerics/INTEGRA2.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/DIMGNRL.h"
#include "numerics/INTEGRA2_detail.h"
#include "numerics/PROBDIST.h"
#include "platform/Runtime.h"

namespace INTEGRA2 {

namespace {

using detail::Kernel;
using detail::Prepare;
using detail::Setup;
using DIMGNRL::kNaN;
using DIMGNRL::kPi;
constexpr double kSqrt2 = 1.4142135623730951;

// The nodes of the inner rule of one integral (abscissa and weight: Simpson coefficient, step and
// density of s/sigma). Cache: kept between calls, per thread, so that no integral allocates; every
// integral lays it anew before it reads it.
struct InnerRule {
    std::vector<double> y;
    std::vector<double> w;
};
thread_local InnerRule gInnerRule;

// Works by repeated squaring: for n = 5 (binary 101) it multiplies in base and base^4. An exponent
// of 0 or less skips the loop and gives 1, so a power k - 1 with k = 1 is 1 even for a base of 0.
double IntPow(double base, int n) {
    double result = 1.0;
    while (n > 0) {
        if (n & 1) result *= base;
        base *= base;
        n >>= 1;
    }
    return result;
}

bool IsScaleMixture(int id) {
    return id >= 3 && id <= 11;
}

// The ids whose inner variable runs over the reference range of s/sigma.
bool OverScaleRange(int id) {
    return id == 3 || id == 4 || id == 5 || id == 9 || id == 10 || id == 11;
}

// Given X = x, the chance that Y exceeds x - delta is 1/2 - atan(x - delta)/pi; the first factor
// is the density of X. With delta = 0 and x = 0 this gives 0.5/pi, about 0.159.
double CauchyShiftIntegrand(double x, double delta) {
    return (1 / kPi) / (1 + x * x) * (0.5 - (1 / kPi) * std::atan(x - delta));
}

// Simpson coefficient (1, 4, 2, ..., 4, 1) of node j of 2n panels.
double SimpsonCoef(int j, int twoN) {
    if (j == 0 || j == twoN) return 1.0;
    return (j % 2 == 1) ? 4.0 : 2.0;
}

// The inner nodes of ids 3 to 11 with their weights over [lower, upper], narrowed to where the
// density of s/sigma has its mass. Returns false when nothing of that mass lies in the range.
bool LayInnerRule(const Setup& s, double lower, double upper, int nInner, InnerRule& rule) {
    // For nu = 200 the standard deviation is 0.05, so the nodes cover 0.5 to 1.5; for nu = 2 it is
    // 0.5 and the limits passed in decide the range instead.
    const double sd = 1.0 / std::sqrt(2 * s.nu);
    const double lo = std::max(lower, 1.0 - 10 * sd);
    const double hi = std::min(upper, 1.0 + 10 * sd);
    // Written as a negation so that a NaN limit also ends here, before any node is laid.
    if (!(hi > lo)) return false;
    const int twoN = 2 * nInner;
    const double h = (hi - lo) / twoN;
    // The size must be set exactly, even when the buffer shrinks, because InnerIntegral takes its
    // node count from it.
    rule.y.resize(static_cast<std::size_t>(twoN) + 1);
    rule.w.resize(static_cast<std::size_t>(twoN) + 1);
    for (int j = 0; j <= twoN; ++j) {
        const double y = lo + j * h;
        rule.y[j] = y;
        // The step factor h / 3 and the density are already in the weight, so a plain weighted sum
        // is the finished inner integral.
        rule.w[j] = SimpsonCoef(j, twoN) * h / 3 * s.density(y);
    }
    return true;
}

// The inner integral of ids 3 to 11 at outer node x, over the laid rule.
double InnerIntegral(const Setup& s, const InnerRule& rule, double x) {
    using PROBDIST::NormalCdf;
    const std::vector<double>& innerY = rule.y;
    const std::vector<double>& innerW = rule.w;
    const std::size_t n = innerY.size();
    double sum = 0.0;
    // The cases for ids 3 to 8 restate the formulas of Power with everything that depends on x
    // alone taken out of the loop. A change to a formula has to be made in both places.
    switch (s.id) {
        case 3:
        case 6: {
            const double ax = s.a * x;
            for (std::size_t j = 0; j < n; ++j) {
                // A weight of 0, where the density vanishes, adds nothing, so its normal
                // distribution calls are saved.
                if (innerW[j] == 0.0) continue;
                const double by = s.b * innerY[j];
                sum += innerW[j] * IntPow(NormalCdf(ax + by) - NormalCdf(ax - by), s.k - 1);
            }
            return PROBDIST::NormalPdf(x) * sum;
        }
        case 4:
        case 7: {
            const double px = NormalCdf(x);
            for (std::size_t j = 0; j < n; ++j) {
                if (innerW[j] == 0.0) continue;
                sum += innerW[j] * IntPow(px - NormalCdf(x - s.b * innerY[j]), s.k - 1);
            }
            return s.k * PROBDIST::NormalPdf(x) * sum;
        }
        case 5:
        case 8:
            for (std::size_t j = 0; j < n; ++j) {
                if (innerW[j] == 0.0) continue;
                sum += innerW[j] * IntPow(NormalCdf(x + s.b * innerY[j]), s.k - 1);
            }
            return PROBDIST::NormalPdf(x) * sum;
        default:
            for (std::size_t j = 0; j < n; ++j) {
                if (innerW[j] == 0.0) continue;
                sum += innerW[j] * Kernel(s, x, innerY[j]);
            }
            return sum;
    }
}

}  // namespace

namespace detail {

bool Prepare(std::span<const double> params, int id, const Settings& settings, Setup& s) {
    s.id = id;
    s.c = params.empty() ? 0.0 : params[0];
    // Other ids need neither k, nu nor a density, so they succeed here, even with no parameters;
    // the callers sort out the unknown ones.
    if (!IsScaleMixture(id)) return true;
    if (params.size() < 3) return false;
    s.k = platform::CInt(params[1]);
    s.nu = params[2];
    // The negated comparison rejects a NaN nu as well as zero and negative ones.
    if (std::isnan(s.c) || !(s.nu > 0) || std::isinf(s.nu)) return false;
    if (id == 3 || id == 6 || id == 10) {
        const double r = settings.sizeRatio;
        if (!(r > 0)) return false;
        s.a = std::sqrt(r);
        // With r = 1 this gives a = 1 and b = sqrt(2) c, the same b as in the equal-size branch.
        s.b = s.c * std::sqrt(r + 1.0);
    } else {
        s.b = kSqrt2 * s.c;
    }
    s.density = PROBDIST::ScaleDensity(s.nu);
    return true;
}

double Power(const Setup& s, double x, double y) {
    using PROBDIST::NormalCdf;
    switch (s.id) {
        case 3:
        case 6:
            return IntPow(NormalCdf(s.a * x + s.b * y) - NormalCdf(s.a * x - s.b * y), s.k - 1);
        case 4:
        case 7:
            return s.k * IntPow(NormalCdf(x) - NormalCdf(x - s.b * y), s.k - 1);
        case 5:
        case 8:
            return IntPow(NormalCdf(x + s.b * y), s.k - 1);
        case 9:
            return IntPow(NormalCdf(s.c * y) - NormalCdf(-s.c * y), s.k);
        case 10:
            return IntPow(NormalCdf(s.a * x + s.b * y), s.k - 1);
        case 11:
            return IntPow(NormalCdf(s.c * y), s.k);
        default:
            return 0.0;
    }
}

double Kernel(const Setup& s, double x, double y) {
    // Ids 9 and 11 have no x in their formula, so no normal density is applied.
    const bool overMean = s.id != 9 && s.id != 11;
    return overMean ? PROBDIST::NormalPdf(x) * Power(s, x, y) : Power(s, x, y);
}

}  // namespace detail

void LowerLimit(double x, double& lower, int id) {
    (void)x;
    (void)id;
    lower = 0.0;
}

void UpperLimit(double x, double& upper, int id, const Settings& settings) {
    (void)x;
    if (id == 1) {
        upper = 1.0;
    } else if (OverScaleRange(id)) {
        upper = kScaleRange;
    } else if (id >= 6 && id <= 8) {
        upper = settings.upperLimit;
    } else {
        upper = 0.0;
    }
}

void Integrand(double x, double y, double& f, std::span<const double> params, int id,
               const Settings& settings) {
    Setup s;
    if (!Prepare(params, id, settings, s)) {
        f = kNaN;
        return;
    }
    if (id == 1) {
        f = CauchyShiftIntegrand(x, s.c);
    } else if (IsScaleMixture(id)) {
        f = Kernel(s, x, y) * s.density(y);
    } else {
        f = 0.0;
    }
}

void Integrate(double a, double b, int nInner, int nOuter, double& result,
               std::span<const double> params, int id, const Settings& settings) {
    // At least one panel pair is kept, since both step widths divide by these counts.
    nInner = std::max(nInner, 1);
    nOuter = std::max(nOuter, 1);
    Setup s;
    if (!Prepare(params, id, settings, s)) {
        result = kNaN;
        return;
    }
    if (id != 1 && !IsScaleMixture(id)) {
        result = 0.0;
        return;
    }
    double lower = 0, upper = 0;
    LowerLimit(a, lower, id);
    UpperLimit(a, upper, id, settings);

    const int twoM = 2 * nOuter;
    const double H = (b - a) / twoM;
    double sum = 0.0;
    if (id == 1) {
        // The inner variable is a dummy: the inner Simpson rule of a constant is exact.
        for (int i = 0; i <= twoM; ++i)
            sum += SimpsonCoef(i, twoM) * CauchyShiftIntegrand(a + i * H, s.c) * (upper - lower);
    } else if (InnerRule& rule = gInnerRule; LayInnerRule(s, lower, upper, nInner, rule)) {
        if (id == 9 || id == 11) {
            // The kernel does not depend on x: one inner integral serves every outer node.
            const double inner = InnerIntegral(s, rule, a);
            // The coefficients add up to 3 * twoM, so the final factor H / 3 turns this into inner
            // times (b - a); an interval of length 1 returns the inner integral itself.
            for (int i = 0; i <= twoM; ++i) sum += SimpsonCoef(i, twoM) * inner;
        } else {
            for (int i = 0; i <= twoM; ++i)
                sum += SimpsonCoef(i, twoM) * InnerIntegral(s, rule, a + i * H);
        }
    }
    // When the range of y misses the mass of the density, no branch has added to the sum and the
    // result is 0. H carries the sign of b - a, so swapped limits negate the integral.
    result = sum * H / 3;
}

float Probability(float c, int k, float df, int kind, const Settings& settings) {
    if (kind < 0 || kind > 2) return static_cast<float>(kNaN);
    // Kinds 0, 1 and 2 become ids 6, 7 and 8, whose range of y ends at the settings' upper limit.
    // No slope is requested, as only p is used.
    return static_cast<float>(
        MixtureProbability(c, kind + 6, k, df, settings.sizeRatio, settings.upperLimit, false).p);
}

float ProbabilityStandIn(float c, int k, float df, int kind, const Settings& settings,
                         bool coarse) {
    // The same kinds are accepted as in Probability, so the two differ only in the law behind the
    // value.
    if (kind < 0 || kind > 2) return static_cast<float>(kNaN);
    return static_cast<float>(
        MixtureStandIn(c, kind + 6, k, df, settings.sizeRatio, settings.upperLimit, false, coarse)
            .p);
}

}  // namespace INTEGRA2
