#include "tests/survival/LifeTableBound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/PROBDIST.h"

namespace LifeTableBound {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// ln P(Z > z) of a standard normal Z, accurate in both tails (beyond about 37 it underflows).
double LogUpperTail(double z) {
    if (z < 0) return std::log1p(-0.5 * std::erfc(-z / std::sqrt(2.0)));
    return std::log(0.5 * std::erfc(z / std::sqrt(2.0)));
}

// ln of the standard normal hazard phi(z) / P(Z > z).
double LogNormalHazard(double z) {
    return -0.5 * z * z - 0.5 * std::log(2 * std::numbers::pi) - LogUpperTail(z);
}

// (r - 1)^2 / (r + 1): the share of group 1's hazard that J integrates where the hazard ratio is
// r; convex, so over a range of r it is largest at an end.
double SpreadOfRatio(double r) {
    return (r - 1) * (r - 1) / (r + 1);
}

}  // namespace

Laws Proportional(double H1, double H2) {
    Laws laws;
    laws.spread = H1 + H2 > 0 ? (H2 - H1) * (H2 - H1) / (H1 + H2) : 0;
    laws.ahead2 = std::max(0.0, H2 - H1);
    laws.ahead1 = std::max(0.0, H1 - H2);
    const double lo = std::min(H1, H2), hi = std::max(H1, H2);
    laws.ratio = lo > 0 ? hi / lo : kInf;
    return laws;
}

std::optional<Laws> Lognormal(double s1, double s2, double shape, double T) {
    if (!(s1 > 0) || !(s2 > 0) || !(shape > 0) || !(T > 0) || !std::isfinite(s1) ||
        !std::isfinite(s2) || !std::isfinite(shape) || !std::isfinite(T))
        return std::nullopt;
    // Group g's standard variate at t, its cumulative hazard and the hazard ratio of group 2 to
    // group 1 (the factor shape / t of both hazards cancels).
    const auto zOf = [shape](double t, double s) { return std::log(t / s) * shape; };
    const auto H = [&](double t, double s) { return -LogUpperTail(zOf(t, s)); };
    const auto ratio = [&](double t) {
        return std::exp(LogNormalHazard(zOf(t, s2)) - LogNormalHazard(zOf(t, s1)));
    };
    Laws laws;
    laws.ratio = kInf;  // near 0 the two hazards differ by any factor
    // The normal hazard rises with z, so one group's hazard lies above the other's throughout.
    const double H1T = H(T, s1), H2T = H(T, s2);
    laws.ahead2 = std::max(0.0, H2T - H1T);
    laws.ahead1 = std::max(0.0, H1T - H2T);
    // J piece by piece on a geometric grid from T 1e-16 to T: the hazard ratio is monotone in t
    // (the log of the normal hazard is concave: its slope m - z falls, as the hazard m rises by
    // less than 1 per unit of z), so on a piece it lies between its ends; below the first point
    // (l2 - l1)^2 / (l1 + l2) <= l1 + l2.
    constexpr int kPieces = 200;
    constexpr double kDecades = 16;
    const auto at = [&](int j) {
        return j == kPieces ? T : T * std::pow(10.0, -kDecades * (kPieces - j) / kPieces);
    };
    double a = at(0), Ha = H(a, s1), ra = ratio(a);
    double spread = Ha + H(a, s2);
    for (int j = 1; j <= kPieces; ++j) {
        const double b = at(j), Hb = H(b, s1), rb = ratio(b);
        spread += (Hb - Ha) * std::max(SpreadOfRatio(ra), SpreadOfRatio(rb));
        a = b, Ha = Hb, ra = rb;
    }
    laws.spread = spread;
    if (!std::isfinite(spread) || !std::isfinite(H1T) || !std::isfinite(H2T)) return std::nullopt;
    return laws;
}

std::optional<Laws> Gamma(double H1, double H2, double s1, double s2, double shape) {
    for (const double x : {H1, H2, s1, s2, shape})
        if (!std::isfinite(x)) return std::nullopt;
    if (!(shape >= 1) || !(s1 > 0) || !(s2 > 0) || H1 < 0 || H2 < 0) return std::nullopt;
    const double r = s1 / s2, rk = std::pow(r, shape);
    Laws laws;
    laws.spread = H1 * std::max(SpreadOfRatio(r), SpreadOfRatio(rk));
    laws.ahead2 = std::max(0.0, H2 - H1);
    laws.ahead1 = std::max(0.0, H1 - H2);
    laws.ratio = std::max(rk, 1 / rk);
    if (!std::isfinite(laws.spread) || !std::isfinite(laws.ratio)) return std::nullopt;
    return laws;
}

std::optional<double> PowerBound(const POWEREQ::Plan& plan, double n1, double n2, double l1,
                                 double l2, double T, const Laws& laws) {
    if (plan.groupSeq || (plan.tails != 1 && plan.tails != 2)) return std::nullopt;
    for (const double x : {n1, n2, l1, l2, T, laws.spread, laws.ahead1, laws.ahead2})
        if (!std::isfinite(x)) return std::nullopt;
    if (!(n1 > 0) || !(n2 > 0) || l1 < 0 || l2 < 0 || !(T > 0) || laws.spread < 0 ||
        laws.ahead1 < 0 || laws.ahead2 < 0 || !(laws.ratio >= 1))
        return std::nullopt;
    const double z =
        PROBDIST::NormalQuantileFast(plan.tails == 2 ? 1 - plan.alpha / 2 : 1 - plan.alpha);
    if (!(z > 0) || !std::isfinite(z)) return std::nullopt;
    // Per interval (q2 - q1)^2 / (a + b) <= G (x2 - x1)^2 / (x1 + x2).
    const double d = laws.ahead1 + laws.ahead2;  // |x2 - x1| of any interval at most
    double G = (1 + std::exp(d) * (1 + d)) / 2;
    if (std::isfinite(laws.ratio)) G = std::min(G, (1 + laws.ratio) / 2);
    // E^2 / W at most.
    const double effect = n1 * n2 / (n1 + n2) * G * laws.spread;
    // ln(N1 / N2) stays within these: the deaths and losses of each interval move it by at most
    // the cumulative hazards by which the groups differ there.
    const double base = std::log(n1 / n2);
    const double lo = base - laws.ahead1 - std::max(0.0, l1 - l2) * T;
    const double hi = base + laws.ahead2 + std::max(0.0, l2 - l1) * T;
    const double sizes = std::tanh(std::max(std::fabs(lo), std::fabs(hi)) / 2);
    const double deaths =
        std::isfinite(laws.ratio) ? std::tanh(std::max(d, std::log(laws.ratio)) / 2) : 1.0;
    // The least share of W in the null variance.
    const double share = (1 - sizes * deaths) / 2;
    const double t = std::sqrt(effect), c = z * std::sqrt(share);
    if (!(t < c) || !(share > 0)) return std::nullopt;
    const double s = std::sqrt(1 - share);
    double power = PROBDIST::NormalCdf((t - c) / s);
    if (plan.tails == 2) power += PROBDIST::NormalCdf((-t - c) / s);
    return power;
}

}  // namespace LifeTableBound
