#include "tests/survival/LifeTableBound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "numerics/PROBDIST.h"
#include "tests/survival/TESTLIFETABLE.h"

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

// The factor G of (q2 - q1)^2 / (a + b) <= G (x2 - x1)^2 / (x1 + x2) for any interval within the
// span of the laws.
double VarianceFactor(const Laws& laws) {
    const double d = laws.ahead1 + laws.ahead2;  // |x2 - x1| of any interval at most
    double G = (1 + std::exp(d) * (1 + d)) / 2;
    if (std::isfinite(laws.ratio)) G = std::min(G, (1 + laws.ratio) / 2);
    return G;
}

// At least |a - b| / (a + b) of any interval within the span of the laws.
double DeathsSpread(const Laws& laws) {
    const double d = laws.ahead1 + laws.ahead2;
    return std::isfinite(laws.ratio) ? std::tanh(std::max(d, std::log(laws.ratio)) / 2) : 1.0;
}

// The critical value of the plan's test: nothing for a plan the bound does not cover.
std::optional<double> CriticalValue(const POWEREQ::Plan& plan) {
    if (plan.groupSeq || (plan.tails != 1 && plan.tails != 2)) return std::nullopt;
    const double z =
        PROBDIST::NormalQuantileFast(plan.tails == 2 ? 1 - plan.alpha / 2 : 1 - plan.alpha);
    if (!(z > 0) || !std::isfinite(z)) return std::nullopt;
    return z;
}

// The power at E^2 / W at most `effect` and V0's part of W at least `share`: nothing where the
// effect reaches the critical value, beyond which the power no longer falls with the share.
std::optional<double> PowerAt(const POWEREQ::Plan& plan, double z, double effect, double share) {
    const double t = std::sqrt(effect), c = z * std::sqrt(share);
    if (!(t < c) || !(share > 0)) return std::nullopt;
    const double s = std::sqrt(1 - share);
    double power = PROBDIST::NormalCdf((t - c) / s);
    if (plan.tails == 2) power += PROBDIST::NormalCdf((-t - c) / s);
    return power;
}

// Group g's standard variate at t under a lognormal law of scale s, its cumulative hazard, and
// the hazard ratio of group 2 to group 1 (the factor shape / t of both hazards cancels).
struct LognormalPair {
    double s1, s2, shape;
    double Z(double t, double s) const { return std::log(t / s) * shape; }
    double H(double t, double s) const { return -LogUpperTail(Z(t, s)); }
    double Ratio(double t) const {
        return std::exp(LogNormalHazard(Z(t, s2)) - LogNormalHazard(Z(t, s1)));
    }
    // Both cumulative hazards at t and the hazard ratio from them (the log of the normal hazard
    // is -z^2 / 2 - ln sqrt(2 pi) plus the cumulative hazard).
    struct Point {
        double H1, H2, ratio;
    };
    Point At(double t) const {
        const double z1 = Z(t, s1), z2 = Z(t, s2);
        const double H1 = -LogUpperTail(z1), H2 = -LogUpperTail(z2);
        return {H1, H2, std::exp((z1 - z2) * (z1 + z2) / 2 + H2 - H1)};
    }
};

bool AllFinite(std::initializer_list<double> xs) {
    return std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); });
}

}  // namespace

Laws Proportional(double H1, double H2) {
    Laws laws;
    laws.spread = H1 + H2 > 0 ? (H2 - H1) * (H2 - H1) / (H1 + H2) : 0;
    laws.ahead2 = std::max(0.0, H2 - H1);
    laws.ahead1 = std::max(0.0, H1 - H2);
    const double lo = std::min(H1, H2), hi = std::max(H1, H2);
    laws.ratio = lo > 0 ? hi / lo : kInf;
    laws.smaller = lo;
    return laws;
}

std::optional<Laws> Lognormal(double s1, double s2, double shape, double T) {
    if (!(s1 > 0) || !(s2 > 0) || !(shape > 0) || !(T > 0) || !std::isfinite(s1) ||
        !std::isfinite(s2) || !std::isfinite(shape) || !std::isfinite(T))
        return std::nullopt;
    const LognormalPair law{s1, s2, shape};
    Laws laws;
    laws.ratio = kInf;  // near 0 the two hazards differ by any factor
    // The normal hazard rises with z, so one group's hazard lies above the other's throughout.
    const double H1T = law.H(T, s1), H2T = law.H(T, s2);
    laws.ahead2 = std::max(0.0, H2T - H1T);
    laws.ahead1 = std::max(0.0, H1T - H2T);
    laws.smaller = std::min(H1T, H2T);
    // J piece by piece on a geometric grid from T 1e-16 to T: the hazard ratio is monotone in t
    // (the log of the normal hazard is concave: its slope m - z falls, as the hazard m rises by
    // less than 1 per unit of z), so on a piece it lies between its ends; below the first point
    // (l2 - l1)^2 / (l1 + l2) <= l1 + l2.
    constexpr int kPieces = 200;
    constexpr double kDecades = 16;
    const auto at = [&](int j) {
        return j == kPieces ? T : T * std::pow(10.0, -kDecades * (kPieces - j) / kPieces);
    };
    double a = at(0), Ha = law.H(a, s1), ra = law.Ratio(a);
    double spread = Ha + law.H(a, s2);
    for (int j = 1; j <= kPieces; ++j) {
        const double b = at(j), Hb = law.H(b, s1), rb = law.Ratio(b);
        spread += (Hb - Ha) * std::max(SpreadOfRatio(ra), SpreadOfRatio(rb));
        a = b, Ha = Hb, ra = rb;
    }
    laws.spread = spread;
    if (!std::isfinite(spread) || !std::isfinite(H1T) || !std::isfinite(H2T)) return std::nullopt;
    return laws;
}

std::optional<Laws> Lognormal(double s1, double s2, double shape, double t, double u) {
    if (!(s1 > 0) || !(s2 > 0) || !(shape > 0) || !(t > 0) || !(u > t) ||
        !AllFinite({s1, s2, shape, u}))
        return std::nullopt;
    const LognormalPair law{s1, s2, shape};
    const LognormalPair::Point a = law.At(t), b = law.At(u);
    const double x1 = b.H1 - a.H1, x2 = b.H2 - a.H2;
    // The hazard ratio is monotone in time: over the span it lies between its values at the ends.
    const double rt = a.ratio, ru = b.ratio;
    Laws laws;
    laws.spread = x1 * std::max(SpreadOfRatio(rt), SpreadOfRatio(ru));
    laws.ahead2 = std::max(0.0, x2 - x1);
    laws.ahead1 = std::max(0.0, x1 - x2);
    laws.ratio = std::max({rt, ru, 1 / rt, 1 / ru});
    laws.smaller = std::min(x1, x2);
    if (!AllFinite({laws.spread, x1, x2, laws.ratio}) || !(rt > 0) || !(ru > 0))
        return std::nullopt;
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
    laws.smaller = std::min(H1, H2);
    if (!std::isfinite(laws.spread) || !std::isfinite(laws.ratio)) return std::nullopt;
    return laws;
}

std::optional<double> PowerBound(const POWEREQ::Plan& plan, double n1, double n2, double l1,
                                 double l2, double T, const Laws& laws) {
    const std::optional<double> z = CriticalValue(plan);
    if (!z) return std::nullopt;
    for (const double x : {n1, n2, l1, l2, T, laws.spread, laws.ahead1, laws.ahead2})
        if (!std::isfinite(x)) return std::nullopt;
    if (!(n1 > 0) || !(n2 > 0) || l1 < 0 || l2 < 0 || !(T > 0) || laws.spread < 0 ||
        laws.ahead1 < 0 || laws.ahead2 < 0 || !(laws.ratio >= 1))
        return std::nullopt;
    // E^2 / W at most.
    const double effect = n1 * n2 / (n1 + n2) * VarianceFactor(laws) * laws.spread;
    // ln(N1 / N2) stays within these: the deaths and losses of each interval move it by at most
    // the cumulative hazards by which the groups differ there.
    const double base = std::log(n1 / n2);
    const double lo = base - laws.ahead1 - std::max(0.0, l1 - l2) * T;
    const double hi = base + laws.ahead2 + std::max(0.0, l2 - l1) * T;
    const double sizes = std::tanh(std::max(std::fabs(lo), std::fabs(hi)) / 2);
    // The least share of W in the null variance.
    return PowerAt(plan, *z, effect, (1 - sizes * DeathsSpread(laws)) / 2);
}

std::optional<double> PowerBoundOverStudyTimes(const POWEREQ::Plan& plan, double n1, double n2,
                                               double L, double most, GrowingGrid& grid) {
    if (!CriticalValue(plan)) return std::nullopt;
    const std::optional<StudyTimeWalk> walk = WalkOverStudyTimes(n1, n2, L, most, grid);
    if (!walk) return std::nullopt;
    return PowerBoundOverStudyTimes(plan, *walk);
}

std::optional<double> PowerBoundOverStudyTimes(const POWEREQ::Plan& plan,
                                               const StudyTimeWalk& walk) {
    const std::optional<double> z = CriticalValue(plan);
    if (!z) return std::nullopt;
    // The power rises with the effect and falls with the share: at the largest effect and the
    // least share it is at least the power at every study time.
    return PowerAt(plan, *z, walk.effect, (1 - walk.spread) / 2);
}

std::optional<StudyTimeWalk> WalkOverStudyTimes(double n1, double n2, double L, double most,
                                                GrowingGrid& grid) {
    if (!AllFinite({n1, n2, L, most}) || !(n1 > 0) || !(n2 > 0) || !(L > 0) || !(most > 0))
        return std::nullopt;
    // A study time lies in the cut of interval k while the count of intervals is k: T up to
    // k L (1 + 1e-6), widened a little beyond; the last interval the count reaches by `most`
    // takes every T up to it.
    const int last = TESTLIFETABLE::IntervalCount(most, L);
    constexpr double kCountTolerance = 2e-6;
    // Bounds of the numbers at risk at the start of interval k and the log of their ratio, exact
    // (the followable shares of the accrual are the same in both groups).
    double risk1 = n1, risk2 = n2, logRatio = std::log(n1 / n2);
    double effect = 0;  // the sum of E_i^2 / W_i over the whole intervals before k, at most
    double spread = 0;  // their largest |a - b| / (a + b) |N2 - N1| / N
    // The same at every study time: the whole intervals before its interval, and its cut.
    double mostEffect = 0, mostSpread = 0;
    for (int k = 1; k <= last; ++k) {
        if (risk1 <= 1 && risk2 <= 1) break;  // the walk skips this interval and all after it
        const double start = (k - 1) * L;
        const double pairs = risk1 * risk2 / (risk1 + risk2);
        const double sizes = std::tanh(std::fabs(logRatio) / 2);
        // The interval cut at every T within (start, end]: a long cut in spans that grow by half,
        // each bounded from the laws up to its far end, and from the smaller cumulative hazard at
        // its near end.
        const double end = k < last ? k * L * (1 + kCountTolerance) : most;
        double near = start;
        for (double far = std::min(end, start + 2 * L);;
             far = std::min(end, far + (far - start) / 2)) {
            const std::optional<Laws> cut = grid.Over(start, far);
            if (!cut) return std::nullopt;
            double g = VarianceFactor(*cut) * cut->spread;
            if (near > start) {
                const std::optional<Laws> before = grid.Over(start, near);
                if (!before) return std::nullopt;
                const double d = cut->ahead1 + cut->ahead2;
                if (before->smaller > 0)
                    g = std::min(g, std::expm1(-d) * std::expm1(-d) / std::expm1(before->smaller));
            }
            mostEffect = std::max(mostEffect, effect + pairs * g);
            mostSpread = std::max(mostSpread, DeathsSpread(*cut) * sizes);
            if (!(far < end)) break;
            near = far;
        }
        if (k == last) break;
        double q1 = 0, q2 = 0, w1 = 0, w2 = 0;
        grid.Whole(k, q1, q2, w1, w2);
        const double a = q1 * (1 - q1), b = q2 * (1 - q2);
        effect += (q2 - q1) * (q2 - q1) / (a + b) * pairs;
        spread = std::max(spread, std::fabs(a - b) / (a + b) * sizes);
        mostSpread = std::max(mostSpread, spread);
        risk1 *= (1 - q1) * (1 - w1);
        risk2 *= (1 - q2) * (1 - w2);
        logRatio += std::log1p(-q1) + std::log1p(-w1) - std::log1p(-q2) - std::log1p(-w2);
    }
    return StudyTimeWalk{mostEffect, mostSpread};
}

}  // namespace LifeTableBound
