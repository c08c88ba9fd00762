// Noncentral chi-square and F distributions: their Poisson mixtures of central probabilities,
// summed from the mode of the Poisson weights outward to convergence.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "numerics/DIMGNRL.h"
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

// The logarithmic form exp(ln(2 sqrt(k / 2pi)) - remainder(k) - ln v + k (1 + ln v^2 - v^2)),
// remainder(k) = ln Gamma(k) - (k - 1/2) ln k + k - ln sqrt(2 pi) by its asymptotic series from
// k = 15 on.
ScaleDensity::ScaleDensity(double df) : k_(df / 2) {
    constexpr double kHalfLogTwoPi = 0.91893853320467274;
    const double k = k_;
    double remainder;
    if (k >= 15) {
        const double k2 = k * k;
        remainder = (1.0 / 12 - (1.0 / 360 - 1.0 / (1260 * k2)) / k2) / k;
    } else {
        remainder = std::lgamma(k) - (k - 0.5) * std::log(k) + k - kHalfLogTwoPi;
    }
    logConst_ = std::log(2.0) + 0.5 * std::log(k) - kHalfLogTwoPi - remainder;
}

double ScaleDensity::operator()(double v) const {
    if (!(v > 0)) return 0.0;
    const double u = v * v - 1;
    const double logV = u < -0.5 ? std::log(v) : 0.5 * std::log1p(u);
    return std::exp(logConst_ - logV + k_ * (2 * logV - u));
}

double ScaleDensity::WithoutPower(double v) const {
    return std::exp(logConst_ - k_ * (v * v - 1));
}

namespace {

// The double-exponential rule of TwoOneSidedTProb: the trapezoid rule in s over [-kEnd, kEnd]
// with kPanels panels, v = c + w tanh(pi/2 sinh s). What depends on s alone (the distance of
// tanh(pi/2 sinh s) from its nearer end, the side of that end, the derivative) is formed once per
// thread at the points, in the order and with the accumulated steps of INTEGRA1::Trapezoid, so
// that a probability costs the density and the normal probabilities of its nodes only and is
// the same to the last bit.
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kEnd = 3.2;  // 1 - tanh(pi/2 sinh 3.2) is below 1e-16
constexpr int kPanels = 128;
struct TanhSinhNode {
    double e = 0;         // exp(-2 |pi/2 sinh s|): 2 e / (1 + e) is the distance from the end
    double slope = 0;     // pi/2 cosh s / cosh^2(pi/2 sinh s)
    bool fromLow = true;  // the nearer end is the lower one (s < 0)
};
struct TanhSinhRule {
    std::array<TanhSinhNode, kPanels + 1> nodes;  // s = -kEnd, the inner points, s = kEnd
};

TanhSinhNode MakeTanhSinhNode(double s) {
    const double es = std::exp(s);
    const double u = kHalfPi * (es - 1 / es) / 2;  // pi/2 sinh s
    const double e = std::exp(-2 * std::fabs(u));
    return {e, kHalfPi * (es + 1 / es) / 2 * 4 * e / ((1 + e) * (1 + e)), u < 0};
}

const TanhSinhRule& TanhSinh() {
    thread_local const TanhSinhRule rule = [] {
        TanhSinhRule r;
        const double h = 2 * kEnd / kPanels;
        r.nodes[0] = MakeTanhSinhNode(-kEnd);
        r.nodes[kPanels] = MakeTanhSinhNode(kEnd);
        double s = -kEnd;
        for (int m = 1; m <= kPanels - 1; ++m) {
            s += h;
            r.nodes[m] = MakeTanhSinhNode(s);
        }
        return r;
    }();
    return rule;
}

// The nodes of the last stretch of v a probability integrated over, with their weights, kept per
// thread (the nodes whose weight cannot matter left out): a search over the effect, the limits
// or the required power at one design, or a Table's curves at one size, form a df's weights once
// and pay for the normal probabilities only.
struct StretchWeights {
    double df = -1, wLo = 0, wHi = 0;  // the stretch: df and the ends of w = v^min(df, 1)
    std::vector<double> v, weight;     // its inner nodes, in the rule's order
    double endV[2] = {0, 0}, endWeight[2] = {0, 0};  // its two ends (their weight 0 or tiny)
};
thread_local StretchWeights gStretch;

}  // namespace

// Both one-sided t tests reject when t S < D - L and t S < U - D, D the estimate and S its
// estimated standard error. Given S = se v (v = s/sigma) that is the normal probability
// Phi(dLower - t v) + Phi(dUpper - t v) - 1 wherever it is positive, i.e. where
// t v < (dLower + dUpper) / 2 (an interval narrower than the limits), and 0 where the interval is
// wider. The probability integrates it over the density of v, over the stretch where that density
// has its mass (1 +- 10 standard deviations 1/sqrt(2 df), less than 1e-15 left out) and the
// interval fits: a trapezoid rule after the double-exponential substitution
// v = c + w tanh(pi/2 sinh s), which makes the ends of the stretch harmless (the cut where the
// interval stops fitting, the unbounded density at 0 below 1 degree of freedom) and with a fixed
// number of nodes keeps a root search over it smooth and cheap.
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
    // Below 1 degree of freedom the density of v is unbounded at 0 and holds mass too close to 0
    // for any node: the rule runs over w = v^df instead, whose density (that of v times
    // v^(1 - df) / df) is bounded.
    const double power = std::min(df, 1.0);
    const double wLo = power == 1 ? lo : std::pow(lo, power);
    const double wHi = power == 1 ? hi : std::pow(hi, power);
    StretchWeights& stretch = gStretch;
    if (!(stretch.df == df && stretch.wLo == wLo && stretch.wHi == wHi)) {
        const ScaleDensity density(df);
        const double halfWidth = (wHi - wLo) / 2;
        // The node's v and weight: the density of v, the Jacobian and the rule's. 0 for a node
        // whose weight cannot matter (the far ends of the stretch): it costs no normal
        // probabilities, and all of them together stay below 1e-16.
        auto weigh = [&](const TanhSinhNode& node, double& v) {
            // The distance from the nearer end is formed without cancellation.
            const double fromEnd = halfWidth * 2 * node.e / (1 + node.e);
            const double w = node.fromLow ? wLo + fromEnd : wHi - fromEnd;
            if (!(w > wLo && w < wHi)) return 0.0;
            v = power == 1 ? w : std::pow(w, 1 / power);
            const double jacobian = power == 1 ? 1.0 : v / (power * w);
            const double weight = density(v) * jacobian * halfWidth * node.slope;
            return weight < 1e-17 ? 0.0 : weight;
        };
        const auto& nodes = TanhSinh().nodes;
        stretch.df = df, stretch.wLo = wLo, stretch.wHi = wHi;
        stretch.v.clear();
        stretch.weight.clear();
        for (int m = 1; m <= kPanels - 1; ++m) {
            double v = 0;
            const double weight = weigh(nodes[m], v);
            if (weight != 0) {
                stretch.v.push_back(v);
                stretch.weight.push_back(weight);
            }
        }
        stretch.endWeight[0] = weigh(nodes[0], stretch.endV[0]);
        stretch.endWeight[1] = weigh(nodes[kPanels], stretch.endV[1]);
    }
    double sum = 0.0;
    for (size_t i = 0; i < stretch.v.size(); ++i) sum += inner(stretch.v[i]) * stretch.weight[i];
    const auto end = [&](int i) {
        return stretch.endWeight[i] != 0 ? inner(stretch.endV[i]) * stretch.endWeight[i] : 0.0;
    };
    const double result = (2.0 * sum + end(0) + end(1)) * (2 * kEnd) / (2.0 * kPanels);
    return std::clamp(result, 0.0, 1.0);
}

}  // namespace PROBDIST
