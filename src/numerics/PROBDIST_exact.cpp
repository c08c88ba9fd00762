// The accurate evaluations behind every distribution value the library gives: the regularized
// incomplete gamma and beta functions with their prefactors formed without cancellation, the
// quantiles of the chi-square, F and t distributions by safeguarded Halley steps on the exact
// tails, and the noncentral distribution functions by their Poisson mixtures summed outward from
// the mode of the weights (at huge noncentralities by quadrature, and the chi-square and F by the
// chi-square's saddlepoint).
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST::exact {

namespace {

using DIMGNRL::kNaN;
constexpr double kLnPi = 1.1447298858494002;
constexpr double kLnTwoPi = 1.8378770664093455;

// ln Γ(x) - ((x - ½) ln x - x + ½ ln 2π) by Stirling's series, for x >= 10 (error below 1e-15).
double StirlingError(double x) {
    const double r = 1.0 / (x * x);
    return (1.0 / 12.0 -
            r * (1.0 / 360.0 - r * (1.0 / 1260.0 - r * (1.0 / 1680.0 - r * (1.0 / 1188.0))))) /
           x;
}

// ln(ratio) - (ratio - 1) for ratio = 1 + t > 0, without the cancellation of the two terms near
// ratio 1: with r = t / (2 + t), ln(1 + t) = 2 (r + r³/3 + r⁵/5 + ...) and t - 2r = t r. Far from
// 1 the logarithm of the ratio itself (1 + t would have lost the digits of a small ratio).
double Log1pmx(double t, double ratio) {
    if (std::fabs(t) > 0.5) return std::log(ratio) - t;
    const double r = t / (2.0 + t), r2 = r * r, lead = t * r;
    double pow = r2 * r, sum = 0.0;
    for (int k = 3; k < 200; k += 2) {
        const double term = pow / k;
        sum += term;
        if (std::fabs(term) <= 1e-17 * lead) break;
        pow *= r2;
    }
    return 2.0 * sum - lead;
}

// ln B(a, b) for a, b > 0; the difference of the log-gammas taken from Stirling's series where
// the log-gammas themselves are large.
double LogBeta(double a, double b) {
    if (a > b) std::swap(a, b);
    if (b < 10.0) return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
    const double s = a + b;
    if (a < 10.0) {
        // ln Γ(b) - ln Γ(a + b) = -(b - ½) ln(1 + a/b) - a ln(a + b) + a + δ(b) - δ(a + b).
        return std::lgamma(a) - (b - 0.5) * std::log1p(a / b) - a * std::log(s) + a +
               StirlingError(b) - StirlingError(s);
    }
    return 0.5 * kLnTwoPi + (a - 0.5) * std::log(a / s) + (b - 0.5) * std::log(b / s) -
           0.5 * std::log(s) + StirlingError(a) + StirlingError(b) - StirlingError(s);
}

// ln(x^a xc^b / B(a, b)), xc = 1 - x passed separately. Where a and b are both large the powers
// and the beta function are each of the order of a + b while their sum is small near the mode:
// there the sum is formed from the departure of x from the mode a / (a + b) (Temme's form).
double LogBetaFront(double x, double xc, double a, double b) {
    if (a >= 10.0 && b >= 10.0) {
        // The departures from the mode are one number: taken from the smaller of x and xc (the
        // one that holds its digits), they cancel exactly. Formed from both, x + xc - 1 (a
        // rounding, 1e-16) came in times a + b: 5e-8 in the logarithm at a = 5e8.
        const double s = a + b, x0 = a / s, xc0 = b / s;
        const double e = x <= xc ? x - x0 : -(xc - xc0), ec = -e;
        return a * Log1pmx(e / x0, x / x0) + b * Log1pmx(ec / xc0, xc / xc0) +
               0.5 * std::log(a * b / s) - 0.5 * kLnTwoPi - StirlingError(a) - StirlingError(b) +
               StirlingError(s);
    }
    // The logarithm of the side near 1 from the other side's digits.
    const double lnX = x < 0.5 ? std::log(x) : std::log1p(-xc);
    const double lnXc = xc < 0.5 ? std::log(xc) : std::log1p(-x);
    return a * lnX + b * lnXc - LogBeta(a, b);
}

// ln(x^a e^-x / Γ(a)), formed from the departure x - a of x from a where a is large (passed
// separately where the caller holds it to more digits than x - a would keep).
double LogGammaFront(double a, double x, double departure) {
    if (a >= 10.0)
        return a * Log1pmx(departure / a, x / a) + 0.5 * (std::log(a) - kLnTwoPi) -
               StirlingError(a);
    return a * std::log(x) - x - std::lgamma(a);
}
double LogGammaFront(double a, double x) {
    return LogGammaFront(a, x, x - a);
}

// Σ x^n / ((a + 1) ... (a + n)), n >= 0: the power series of P(a, x) without its prefactor
// x^a e^-x / Γ(a + 1), for x below a + 1 (the terms then fall from the start).
double GammaSeries(double a, double x) {
    double ap = a, term = 1.0, sum = 1.0;
    for (int n = 0; n < 1000000; ++n) {
        ap += 1.0;
        term *= x / ap;
        sum += term;
        if (term < sum * 1e-16) break;
    }
    return sum;
}

// One step of the modified Lentz method for a continued fraction b0 + a1/(b1 + a2/(b2 + ...)):
// given the next partial numerator an and denominator bn, updates C and D and returns the
// factor C D by which the value moves.
double LentzStep(double an, double bn, double& c, double& d) {
    constexpr double tiny = 1e-300;
    d = bn + an * d;
    if (std::fabs(d) < tiny) d = tiny;
    c = bn + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    return d * c;
}

// Continued fraction of Q(a, x), x at least a + 1 (modified Lentz), without its prefactor
// x^a e^-x / Γ(a).
double GammaFraction(double a, double x) {
    constexpr double tiny = 1e-300;
    double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
    for (int i = 1; i < 1000000; ++i) {
        b += 2.0;
        const double del = LentzStep(-i * (i - a), b, c, d);
        h *= del;
        if (std::fabs(del - 1.0) < 1e-15) break;
    }
    return h;
}

// Σ_j w_j D_j over j >= 0, started at j0 with w0 = w_j0, d0 = D_j0 and t0 = T_j0, where
// w_(j+1) = w_j · wUp(j), D_(j+1) = D_j - T_j and T_(j+1) = T_j · tUp(j). D is a probability
// that falls as j grows (an incomplete gamma or beta function in its first parameter), T the
// step between neighbours. Each direction stops once what it has not reached is known to add
// less than 1e-15 (beyond the mode the weights fall at least geometrically; upward D, which
// only falls, bounds every term left). The index is a double (whole numbers are exact in it far
// beyond any noncentrality), and each direction takes at most kMaxTerms terms.
// The most terms a Poisson mixture sums in each direction from its mode: ten standard deviations
// of a Poisson weight of mean 10^12, far beyond any design.
constexpr double kMaxTerms = 1e7;

template <class WUp, class TUp>
double SumOutwardFromMode(double j0, double w0, double d0, double t0, WUp wUp, TUp tUp) {
    constexpr double kNegligible = 1e-15;
    double sum = w0 * d0;
    double w = w0, d = d0, t = t0;
    // Each pass's ratio of the next weights serves the next pass.
    double ratio = wUp(j0);
    for (double j = j0; j < j0 + kMaxTerms; ++j) {
        d -= t;
        if (d < 0.0) d = 0.0;
        t *= tUp(j);
        w *= ratio;
        const double term = w * d;
        sum += term;
        ratio = wUp(j + 1);
        if (term == 0.0 || (ratio < 1.0 && std::fabs(term) * ratio < kNegligible * (1.0 - ratio)))
            break;
    }
    w = w0, d = d0, t = t0;
    double down = j0 > 0 ? 1.0 / wUp(j0 - 1) : 0.0;
    for (double j = j0; j > 0 && j > j0 - kMaxTerms; --j) {
        t /= tUp(j - 1);
        d += t;
        if (d > 1.0) d = 1.0;
        w *= down;
        sum += w * d;
        if (j == 1) break;
        down = 1.0 / wUp(j - 2);
        if (down < 1.0 && std::fabs(w) * down < kNegligible * (1.0 - down)) break;
    }
    // The weights sum to 1 only to their rounding: where every term's D is near 1 (a value far
    // above the mean, with df in the millions) the sum passed 1 by some ulps.
    return std::min(sum, 1.0);
}

// ln(h^j e^-h / j!) for the Poisson weight of index j, h > 0. Written as -h + j ln h - ln j! its
// terms reach j ln j, and their rounding (about 3e-3 at j = 5e11) would be the weight's error;
// Loader's form, -ln √(2πj) - (Stirling's remainder of ln Γ(j)) - (j ln(j/h) + h - j) with the
// last taken without cancellation near j = h, keeps the full accuracy.
double LogPoissonWeight(double h, double j) {
    if (j < 15.0) return -h + j * std::log(h) - std::lgamma(j + 1.0);
    return -0.5 * (kLnTwoPi + std::log(j)) - StirlingError(j) + j * Log1pmx((h - j) / j, h / j);
}

// Continued fraction of I_x(a, b), 1 / (1 + d1 / (1 + d2 / (1 + ...))) with d_2m+1 =
// -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)) and d_2m = m (b - m) x / ((a + 2m - 1)(a + 2m)),
// to be used where x < (a + 1) / (a + b + 2), so that it converges in about sqrt(max(a, b))
// passes at worst; I_x(a, b) = x^a (1 - x)^b / (a B(a, b)) times the fraction. Its convergents
// A/B by their recurrences with each d = num / den multiplied through by the denominators (an
// equivalence transformation, so no division but the convergence test), rescaled as they grow.
double BetaFraction(double x, double a, double b) {
    // Convergents P/Q of 1 + d1 / (1 + d2 / (1 + ...)), whose reciprocal is the fraction:
    // P_0 = Q_0 = 1, P_1 = den1 + num1, Q_1 = den1.
    double aPrev = 1.0, bPrev = 1.0;
    double denPrev = a + 1.0;
    double aCur = denPrev - (a + b) * x, bCur = denPrev;
    double prev = bCur / aCur;
    const auto step = [&](double num, double den) {
        const double an = den * aCur + denPrev * num * aPrev;
        const double bn = den * bCur + denPrev * num * bPrev;
        aPrev = aCur, bPrev = bCur, aCur = an, bCur = bn, denPrev = den;
    };
    for (int m = 1; m <= 1000000; ++m) {
        const double m2 = 2.0 * m;
        step(m * (b - m) * x, (a + m2 - 1.0) * (a + m2));
        step(-(a + m) * (a + b + m) * x, (a + m2) * (a + m2 + 1.0));
        if (std::fabs(aCur) > 1e150 || std::fabs(bCur) > 1e150) {
            aPrev *= 1e-150, bPrev *= 1e-150, aCur *= 1e-150, bCur *= 1e-150;
        }
        const double h = bCur / aCur;
        if (std::fabs(h - prev) <= 1e-15 * std::fabs(h)) return h;
        prev = h;
    }
    return prev;
}

// ---- I_x(a, ½) for large a -----------------------------------------------------------------
//
// With x = e^-u the integrand of I_x(a, b) is e^(-νs) s^(b-1) (sinh(s/2) / (s/2))^(b-1) over s
// from u to ∞, ν = a + (b - 1)/2. The last factor is even in s; expanded in powers of s², the
// integral becomes a sum of incomplete gamma functions (Temme's expansion, as Didonato and Morris
// use it for a large and b small): I_x(a, b) = Σ_n d_n ν^-(b+2n) Γ(b + 2n, νu) / B(a, b). For
// b = ½ the first is √π erfc(√(νu)) and the others follow upward from it, all their terms
// positive. The sum converges for u < 2π (the zeros of sinh(s/2) at s = ±2πi), fast for the u of
// the t and F(1, ·) distributions at large df, where the continued fraction needs about √a passes.

// Terms of the expansion kept (enough for u up to kHalfBetaMaxU at a relative 1e-17).
constexpr int kHalfBetaTerms = 20;
// Where the expansion is used: a at least this, 0 < u <= kHalfBetaMaxU and νu at most
// kHalfBetaMaxZ (beyond it erfc(√(νu)) underflows).
constexpr double kHalfBetaMinA = 25.0;
constexpr double kHalfBetaMaxU = 1.5;
constexpr double kHalfBetaMaxZ = 700.0;

// d_n, the coefficients of s^2n in (sinh(s/2) / (s/2))^-½: the power of the series
// Σ s^2k / (4^k (2k + 1)!) by the recurrence of its coefficients (J. C. P. Miller's).
constexpr std::array<double, kHalfBetaTerms> HalfBetaCoefficients() {
    std::array<double, kHalfBetaTerms> base{}, d{};
    double den = 1.0;  // 4^k (2k + 1)!
    for (int k = 0; k < kHalfBetaTerms; ++k) {
        if (k > 0) den *= 4.0 * (2 * k) * (2 * k + 1);
        base[k] = 1.0 / den;
    }
    constexpr double power = -0.5;
    d[0] = 1.0;
    for (int n = 1; n < kHalfBetaTerms; ++n) {
        double s = 0.0;
        for (int k = 1; k <= n; ++k) s += (k * (power + 1.0) - n) * base[k] * d[n - k];
        d[n] = s / n;
    }
    return d;
}
constexpr std::array<double, kHalfBetaTerms> kHalfBetaD = HalfBetaCoefficients();

// Γ(a + ½) / (Γ(a) √(a - ¼)) by its asymptotic series in 1/a, for a >= kHalfBetaMinA (the first
// term left out is below 2e-18 there).
double HalfBetaRatio(double a) {
    const double w = 1.0 / a;
    return 1.0 +
           w * w *
               (1.0 / 64 +
                w * (1.0 / 128 + w * (5.0 / 8192 +
                                      w * (-11.0 / 8192 +
                                           w * (31.0 / 524288 +
                                                w * (1229.0 / 1048576 +
                                                     w * (-1277.0 / 134217728 +
                                                          w * (-111645.0 / 67108864 +
                                                               w * (88375.0 / 8589934592.0)))))))));
}

bool HalfBetaExpansionHolds(double u, double a) {
    return a >= kHalfBetaMinA && u > 0.0 && u <= kHalfBetaMaxU && (a - 0.25) * u <= kHalfBetaMaxZ;
}

// I_x(a, ½) with x = e^-u, where HalfBetaExpansionHolds(u, a). With ν = a - ¼ and z = νu,
// g_k = Γ(½ + k, z) / ν^k steps up as g_(k+1) = ((½ + k) g_k + √z e^-z u^k) / ν, and
// I = Γ(a + ½) / (Γ(a) √ν) Σ_n d_n g_2n / √π.
double HalfBetaExpansion(double u, double a) {
    constexpr double kSqrtPi = 1.7724538509055160273;
    const double nu = a - 0.25, z = nu * u, root = std::sqrt(z);
    const double edge = root * std::exp(-z), inv = 1.0 / nu;
    double g = kSqrtPi * std::erfc(root), sum = g, power = 1.0;  // power: u^k
    for (int n = 1; n < kHalfBetaTerms; ++n) {
        const double k = 2.0 * n - 2.0;
        g = ((k + 0.5) * g + edge * power) * inv;
        power *= u;
        g = ((k + 1.5) * g + edge * power) * inv;
        power *= u;
        const double term = kHalfBetaD[n] * g;
        sum += term;
        if (std::fabs(term) <= 1e-17 * sum) break;
    }
    return HalfBetaRatio(a) * sum / kSqrtPi;
}

// ---- Quantiles ----------------------------------------------------------------------------

// A distribution on (0, ∞) seen at y = e^u: both tails, the derivative of the lower tail in u
// (y times the density) and the derivative of that derivative's logarithm in u. valid is false
// where y under- or overflows.
struct TailPoint {
    double lower = 0.0, upper = 0.0, slope = 0.0, curve = 0.0;
    bool valid = false;
};

// The y with the lower tail (upper = false) or the upper tail (upper = true) equal to q, 0 < q <
// 1, from the start u = ln y0: Halley steps on G(u) = ln T(e^u) - ln q, safeguarded by the
// bracket they find (at most a factor e^8 a step before it is closed, bisection in u once a step
// leaves it). Halley's error falls with the cube of the step: once a cubic step is below 1e-6
// the root is good to rounding.
template <class Eval>
double SolveTail(double q, bool upper, double u, Eval eval) {
    const double lnq = std::log(q);
    double lo = -INFINITY, hi = INFINITY;  // bracket of the root in u
    for (int it = 0; it < 400; ++it) {
        const TailPoint e = eval(u);
        if (!e.valid) {
            // y under- or overflows: the quantile lies towards the middle.
            (u > 0.0 ? hi : lo) = u;
            u = std::isfinite(lo) && std::isfinite(hi) ? 0.5 * (lo + hi)
                                                       : u + (u > 0.0 ? -8.0 : 8.0);
            continue;
        }
        const double t = upper ? e.upper : e.lower;
        // g > 0: y lies below the quantile of the upper tail, above that of the lower one.
        const double g = (t > 0.0 ? std::log(t) : -1e300) - lnq;
        if (g == 0.0) return std::exp(u);
        if ((g > 0.0) == upper)
            lo = u;
        else
            hi = u;
        const double d1 = (upper ? -e.slope : e.slope) / t;
        double step = t > 0.0 && e.slope > 0.0 ? -g / d1 : NAN;  // NAN: no usable slope
        const double halley = 1.0 + 0.5 * step * (e.curve - d1);
        bool cubic = halley > 0.5 && halley < 2.0;
        if (cubic) step /= halley;
        double next;
        if (std::isfinite(step)) {
            next = u + (step > 8.0 ? 8.0 : (step < -8.0 ? -8.0 : step));
        } else {
            next = u + ((g > 0.0) == upper ? 8.0 : -8.0);
        }
        if (std::isfinite(lo) && std::isfinite(hi) && !(next > lo && next < hi)) {
            next = 0.5 * (lo + hi);
            cubic = false;
        }
        const double moved = std::fabs(next - u);
        if (moved <= 1e-15 * (1.0 + std::fabs(u)) ||
            (cubic && moved <= 1e-6 * (1.0 + std::fabs(u))))
            return std::exp(next);
        u = next;
    }
    return std::exp(u);
}

TailPoint BetaPoint(double x, double xc, double a, double b) {
    TailPoint p;
    if (!(x > 0.0) || !(xc > 0.0)) return p;
    double front;
    BetaTails(x, xc, a, b, p.lower, p.upper, front);
    p.slope = front;
    p.curve = a - (a + b) * x;
    p.valid = true;
    return p;
}

// The F distribution at F = e^u.
TailPoint FPoint(double u, double df1, double df2) {
    const double r = df1 * std::exp(u);  // df1 F
    return BetaPoint(r / (r + df2), df2 / (r + df2), df1 / 2.0, df2 / 2.0);
}

// The chi-square distribution at x = e^u.
TailPoint ChiSquarePoint(double u, double df) {
    TailPoint p;
    const double y = std::exp(u) / 2.0, a = df / 2.0;
    if (!(y > 0.0) || !std::isfinite(y)) return p;
    GammaTails(a, y, p.lower, p.upper, p.slope);
    p.curve = a - y;
    p.valid = true;
    return p;
}

// Paulson's approximation of the F quantile inverted (z the normal quantile of the same
// probability); 1 where it has no root.
double PaulsonStart(double z, double df1, double df2) {
    const double c1 = 2.0 / (9.0 * df1), c2 = 2.0 / (9.0 * df2);
    const double disc =
        c1 * (1.0 - c2) * (1.0 - c2) + c2 * (1.0 - c1) * (1.0 - c1) - c1 * c2 * z * z;
    const double den = (1.0 - c2) * (1.0 - c2) - c2 * z * z;
    if (disc >= 0.0 && den > 0.0) {
        const double r = ((1.0 - c1) * (1.0 - c2) + z * std::sqrt(disc)) / den;
        if (r > 0.0 && std::isfinite(r)) return r * r * r;
    }
    return 1.0;
}

// The lower or upper tail probability of a quantile's side as the normal deviate it would have.
double SideNormalQuantile(double q, bool upper) {
    const double z = NormalQuantileFast(q);
    return upper ? -z : z;
}

}  // namespace

// ---- Incomplete gamma and beta functions --------------------------------------------------

double GammaFront(double a, double x) {
    return std::exp(LogGammaFront(a, x));
}

namespace {

// Whole and half-whole a up to this have incomplete gamma functions that are finite sums.
constexpr int kFiniteGammaMaxA = 30;

// Beyond this e^-x would near the underflow of the finite sums' terms.
constexpr double kFiniteGammaMaxX = 700.0;
constexpr double kTwoOverSqrtPi = 1.1283791670955125739;

// Both tails of the incomplete gamma function for a = k / 2 (k whole, a <= kFiniteGammaMaxA) from
// the finite sums of the upper one: Q(m, x) = e^-x Σ_(j<m) x^j / j! and Q(m + ½, x) = erfc(√x) +
// Σ_(j<m) x^(j+½) e^-x / Γ(j + 3/2), of positive terms, the last of which gives the prefactor
// (formed only where wanted); for a = ½ erf and erfc. The lower tail is taken as one minus the
// upper only where it is at least 0.06 (x >= a + ½ - 1.5 √a and x >= ½), so that it keeps its
// relative accuracy to a few units of rounding; false below that (and beyond kFiniteGammaMaxX),
// where the series serves.
bool FiniteGammaTails(double a, int k, double x, double& lower, double& upper, double& front,
                      bool wantFront) {
    if (x > kFiniteGammaMaxX) return false;
    if (k == 1) {
        const double root = std::sqrt(x);
        if (x < 0.5) {
            lower = std::erf(root);
            upper = 1.0 - lower;
        } else {
            upper = std::erfc(root);
            lower = 1.0 - upper;
        }
        if (wantFront) front = 0.5 * kTwoOverSqrtPi * root * std::exp(-x);
        return true;
    }
    if (x < 0.5 || x < a + 0.5 - 1.5 * std::sqrt(a)) return false;
    double sum, term;
    if (k % 2 == 0) {
        term = std::exp(-x);  // x^j e^-x / j!
        sum = term;
        for (int j = 1; j < k / 2; ++j) {
            term *= x / j;
            sum += term;
        }
        front = term * x;
    } else {
        const double root = std::sqrt(x);
        term = kTwoOverSqrtPi * root * std::exp(-x);  // x^(j+½) e^-x / Γ(j + 3/2)
        sum = std::erfc(root);
        for (int j = 0; j < k / 2; ++j) {
            sum += term;
            term *= x / (j + 1.5);
        }
        front = a * term;
    }
    upper = sum;
    lower = 1.0 - sum;
    return true;
}

// x^a e^-x / Γ(a) for a = k / 2 < 10 (k whole) and x below a, as the product of the factors x / j
// that step the finite sums' terms (no logarithm).
double FiniteGammaFront(int k, double x) {
    if (k % 2 == 0) {
        double term = std::exp(-x);
        for (int j = 1; j < k / 2; ++j) term *= x / j;
        return term * x;
    }
    double term = kTwoOverSqrtPi * std::sqrt(x) * std::exp(-x);
    for (int j = 0; j < k / 2; ++j) term *= x / (j + 1.5);
    return 0.5 * k * term;
}

// ---- Q(a, x) for large a: Temme's uniform expansion
//
// With λ = x / a and ½η² = λ - 1 - ln λ (η of the sign of λ - 1), Q(a, x) = (a^a e^-a / Γ(a))
// ∫_η^∞ e^(-aζ²/2) f(ζ) dζ, f(ζ) = ζ / (μ(ζ) - 1) where ½ζ² = μ - 1 - ln μ. Integrated by parts
// again and again (g_0 = (f(ζ) - 1) / ζ, g_(k+1) = (g_k'(ζ) - g_k'(0)) / ζ),
// Q(a, x) = ½ erfc(η √(a/2)) + R with
// R = e^(-aη²/2) / (√(2πa) Γ*(a)) Σ_k g_k(η) a^-k and Γ*(a) = e^δ(a), δ Stirling's error: the
// lower tail is ½ erfc(-η √(a/2)) - R. Each g_k is analytic within |η| < 2√π (the logarithm's
// branch points μ = e^(±2πi)), and is summed from its Taylor series.

// The most powers of 1/a and Taylor terms kept, and where the expansion is used.
constexpr int kTemmeOrders = 10;
constexpr int kTemmeTerms = 19;
constexpr double kTemmeMinA = 20.0;
// Below the mean the power series is as fast as the expansion for a up to about this.
constexpr double kTemmeMinALower = 50.0;
constexpr double kTemmeMaxEta = 0.5;

// The Taylor terms of g_k kept for |η| up to 1/8, 1/4, 3/8 and 1/2, and the powers of 1/a kept for
// a from 20, 30, 50, 70, 150, 500 and 2000 up: the terms left out add less than 2e-16 of the sum
// (at a = 20, and at the least a of each count of powers), which moves R by as much and the tail
// it corrects by at most half of that.
constexpr int kTemmeBandTerms[4][kTemmeOrders] = {
    {11, 10, 10, 9, 7, 7, 6, 5, 3, 3},
    {14, 13, 11, 11, 10, 9, 7, 5, 5, 4},
    {17, 15, 14, 13, 11, 10, 9, 8, 6, 5},
    {19, 17, 15, 15, 14, 12, 10, 9, 7, 5},
};
// For each band, the powers of 1/a kept in the coefficient of η^j: those whose g_k keeps a term j.
constexpr std::array<std::array<int, kTemmeTerms>, 4> TemmeBandOrders() {
    std::array<std::array<int, kTemmeTerms>, 4> r{};
    for (int band = 0; band < 4; ++band)
        for (int j = 0; j < kTemmeTerms; ++j)
            for (int k = 0; k < kTemmeOrders; ++k) r[band][j] += kTemmeBandTerms[band][k] > j;
    return r;
}
constexpr std::array<std::array<int, kTemmeTerms>, 4> kTemmeBandOrders = TemmeBandOrders();
int TemmeOrders(double a) {
    return a >= 2000.0  ? 4
           : a >= 500.0 ? 5
           : a >= 150.0 ? 6
           : a >= 70.0  ? 7
           : a >= 50.0  ? 8
           : a >= 30.0  ? 9
                        : 10;
}

struct TemmeTable {
    double g[kTemmeTerms][kTemmeOrders] = {};  // [j][k]: g_k's coefficient of η^j
};

// μ - 1 = Σ c_m ζ^m (m < n) where ½ζ² = μ - 1 - ln μ and μ - 1 has the sign of ζ: c_0 = 0,
// c_1 = 1 and the others from (μ - 1) μ' = ζ μ, the equation differentiated.
template <int n>
constexpr std::array<double, n> LambdaSeries() {
    std::array<double, n> c{};
    c[1] = 1.0;
    for (int m = 2; m < n; ++m) {
        double s = c[m - 1];
        for (int i = 2; i < m; ++i) s -= (m + 1 - i) * c[i] * c[m + 1 - i];
        c[m] = s / (m + 1);
    }
    return c;
}

// The Taylor coefficients of g_0 ... g_(kTemmeOrders-1): f = ζ / (μ - 1) as the reciprocal series
// of (μ - 1) / ζ, and g_k's coefficient n as h_k's n + 1, with h_0 = f and h_(k+1) the derivative
// of g_k (coefficient n: (n + 1) times g_k's n + 1).
constexpr TemmeTable MakeTemmeTable() {
    constexpr int n = kTemmeTerms + 2 * kTemmeOrders + 1;
    const std::array<double, n + 2> c = LambdaSeries<n + 2>();
    double h[n] = {};
    h[0] = 1.0;
    for (int j = 1; j < n; ++j) {
        double s = 0.0;
        for (int k = 1; k <= j; ++k) s -= c[k + 1] * h[j - k];
        h[j] = s;
    }
    TemmeTable t;
    for (int k = 0, len = n; k < kTemmeOrders; ++k, len -= 2) {
        for (int j = 0; j < kTemmeTerms && j + 1 < len; ++j) t.g[j][k] = h[j + 1];
        for (int j = 0; j + 2 < len; ++j) h[j] = (j + 1) * h[j + 2];
    }
    return t;
}
constexpr TemmeTable kTemme = MakeTemmeTable();

// ---- The inverse for large a: Temme's asymptotic inversion
//
// Where P(a, x) = p, with z the normal deviate of p and η0 = z / √a (½ erfc(-η0 √(a/2)) = p), the
// η of x is η0 + ε1(η0)/a + ε2(η0)/a² + ε3(η0)/a³ + O(a^-4): equating the derivatives of both
// sides in η0 gives η' = Γ*(a) e^(a(η² - η0²)/2) / f(η), solved order by order in 1/a
// (ε1 = ln f(η0) / η0, ε2 and ε3 from the next orders). x = a λ(η) from the series of λ - 1 in η.
// For a >= 10 and |η0| <= 3/4 this is within 2e-7 of the quantile (the Taylor terms kept add
// less than 1e-8), which one Halley step from it then reaches.

constexpr int kInverseTerms = 12;    // Taylor terms of λ - 1 kept
constexpr int kInverseEpsTerms = 9;  // of ε1 + ε2/a + ε3/a²
constexpr double kInverseMinA = 10.0;
constexpr double kInverseMaxEta = 0.75;

struct InverseTable {
    double eps[3][kInverseEpsTerms] = {};
    double lambda[kInverseTerms] = {};  // λ - 1 = Σ lambda[m] η^m
};

constexpr InverseTable MakeInverseTable() {
    constexpr int n = kInverseTerms + 8;  // the series are worked on longer than they are kept
    using Series = std::array<double, n>;
    const auto product = [](const Series& a, const Series& b) {
        Series r{};
        for (int i = 0; i < n; ++i)
            for (int j = 0; i + j < n; ++j) r[i + j] += a[i] * b[j];
        return r;
    };
    const auto reciprocal = [](const Series& a) {
        Series r{};
        r[0] = 1.0 / a[0];
        for (int k = 1; k < n; ++k) {
            double s = 0.0;
            for (int i = 1; i <= k; ++i) s -= a[i] * r[k - i];
            r[k] = s / a[0];
        }
        return r;
    };
    const auto derivative = [](const Series& a) {
        Series r{};
        for (int i = 0; i + 1 < n; ++i) r[i] = (i + 1) * a[i + 1];
        return r;
    };
    const auto overX = [](const Series& a) {  // a(x) / x, a(0) = 0
        Series r{};
        for (int i = 0; i + 1 < n; ++i) r[i] = a[i + 1];
        return r;
    };
    const auto sum = [](std::initializer_list<Series> terms,
                        std::initializer_list<double> weights) {
        Series r{};
        const double* w = weights.begin();
        for (const Series& t : terms) {
            for (int i = 0; i < n; ++i) r[i] += *w * t[i];
            ++w;
        }
        return r;
    };
    Series one{}, x{};
    one[0] = 1.0;
    x[1] = 1.0;
    // λ - 1 = Σ c_m η^m; f = η / (λ - 1).
    const std::array<double, n + 1> c = LambdaSeries<n + 1>();
    Series shifted{};  // (λ - 1) / η
    for (int i = 0; i < n; ++i) shifted[i] = c[i + 1];
    const Series f = reciprocal(shifted), fInverse = shifted;
    const Series phi1 = product(derivative(f), fInverse);
    const Series phi2 = product(derivative(derivative(f)), fInverse);
    // ε1 = ln f / η, ln f the integral of f'/f.
    Series lnF{};
    for (int i = 1; i < n; ++i) lnF[i] = phi1[i - 1] / i;
    const Series e1 = overX(lnF);
    const Series e11 = product(e1, e1);
    // Order 1/a: ε1' = η ε2 + ε1²/2 - φ1 ε1 + 1/12, φk = f^(k) / f.
    const Series e2 =
        overX(sum({derivative(e1), e11, product(phi1, e1), one}, {1.0, -0.5, 1.0, -1.0 / 12.0}));
    // Order 1/a²: ε2' = η ε3 + ε1 ε2 + B²/2 - φ1 ε1 B - φ1 ε2 - φ2 ε1²/2 + φ1² ε1² + (B - φ1 ε1)/12
    // + 1/288, with B = η ε2 + ε1²/2.
    const Series b = sum({product(x, e2), e11}, {1.0, 0.5});
    const Series p1e1 = product(phi1, e1);
    const Series rest =
        sum({product(e1, e2), product(b, b), product(p1e1, b), product(phi1, e2),
             product(phi2, e11), product(p1e1, p1e1), b, p1e1, one},
            {1.0, 0.5, -1.0, -1.0, -0.5, 1.0, 1.0 / 12.0, -1.0 / 12.0, 1.0 / 288.0});
    const Series e3 = overX(sum({derivative(e2), rest}, {1.0, -1.0}));
    InverseTable t;
    for (int i = 0; i < kInverseEpsTerms; ++i) {
        t.eps[0][i] = e1[i];
        t.eps[1][i] = e2[i];
        t.eps[2][i] = e3[i];
    }
    for (int i = 0; i < kInverseTerms; ++i) t.lambda[i] = c[i];
    return t;
}
constexpr InverseTable kInverse = MakeInverseTable();

// Σ_(i<n) c_i v^i by its even and odd powers (two sums that do not wait on each other).
double TaylorSum(const double* c, int n, double v) {
    const double v2 = v * v;
    double even = 0.0, odd = 0.0;
    for (int i = (n - 1) & ~1; i >= 0; i -= 2) even = even * v2 + c[i];
    for (int i = (n - 2) | 1; i >= 1; i -= 2) odd = odd * v2 + c[i];
    return even + v * odd;
}

// The x with P(a, x) = Φ(z) by the inversion, where a >= kInverseMinA and |z / √a| <=
// kInverseMaxEta; 0 elsewhere.
double TemmeGammaInverse(double a, double z) {
    if (!(a >= kInverseMinA)) return 0.0;
    const double eta0 = z / std::sqrt(a);
    if (!(std::fabs(eta0) <= kInverseMaxEta)) return 0.0;
    const double w = 1.0 / a;
    double eps[kInverseEpsTerms];
    for (int i = 0; i < kInverseEpsTerms; ++i)
        eps[i] = kInverse.eps[0][i] + w * (kInverse.eps[1][i] + w * kInverse.eps[2][i]);
    const double eta = eta0 + w * TaylorSum(eps, kInverseEpsTerms, eta0);
    return a * (1.0 + TaylorSum(kInverse.lambda, kInverseTerms, eta));
}

// Both tails and the prefactor x^a e^-x / Γ(a) by the expansion, for a >= kTemmeMinA; false
// where |η| > kTemmeMaxEta.
bool TemmeGammaTails(double a, double x, double& lower, double& upper, double& front) {
    constexpr double kTwoPi = 6.283185307179586477;
    const double lambda = x / a, t = (x - a) / a;  // t from x - a, exact near a
    if (!(std::fabs(t) < 0.7)) return false;       // |η| > 0.5 well before
    const double half = -Log1pmx(t, lambda);       // ½η²
    const double eta = std::copysign(std::sqrt(2.0 * half), t);
    if (!(std::fabs(eta) <= kTemmeMaxEta)) return false;
    // Σ_k g_k(η) a^-k as one Taylor series in η, its coefficients polynomials in 1/a (which do
    // not wait on each other).
    const int band = std::min(3, static_cast<int>(std::fabs(eta) * 8.0));
    const int terms = kTemmeBandTerms[band][0], orders = TemmeOrders(a);
    const double w = 1.0 / a;
    double coefficients[kTemmeTerms];
    for (int j = 0; j < terms; ++j) {
        double c = 0.0;
        for (int k = std::min(orders, kTemmeBandOrders[band][j]) - 1; k >= 0; --k)
            c = c * w + kTemme.g[j][k];
        coefficients[j] = c;
    }
    const double sum = TaylorSum(coefficients, terms, eta);
    const double e = std::exp(-a * half - StirlingError(a));
    const double r = e / std::sqrt(kTwoPi * a) * sum;
    const double tail = 0.5 * std::erfc(std::fabs(eta) * std::sqrt(0.5 * a));
    if (eta >= 0.0) {
        upper = tail + r;
        lower = 1.0 - upper;
    } else {
        lower = tail - r;
        upper = 1.0 - lower;
    }
    front = std::sqrt(a / kTwoPi) * e;
    return true;
}

// GammaTails; the prefactor is formed only where wantFront (or on the way).
void Tails(double a, double x, double& lower, double& upper, double& front, bool wantFront) {
    // a = k / 2 with k whole (k = 0 where a is beyond the finite sums).
    const int k = a <= kFiniteGammaMaxA ? static_cast<int>(2.0 * a) : 0;
    const bool finite = k > 0 && k == 2.0 * a;
    if (finite && FiniteGammaTails(a, k, x, lower, upper, front, wantFront)) return;
    if (a >= (x >= a ? kTemmeMinA : kTemmeMinALower) && TemmeGammaTails(a, x, lower, upper, front))
        return;
    front = finite && a < 10.0 ? FiniteGammaFront(k, x) : std::exp(LogGammaFront(a, x));
    if (x < a + 1.0) {
        lower = front / a * GammaSeries(a, x);
        upper = 1.0 - lower;
    } else {
        upper = front * GammaFraction(a, x);
        lower = 1.0 - upper;
    }
}

}  // namespace

void GammaTails(double a, double x, double& lower, double& upper, double& front) {
    Tails(a, x, lower, upper, front, true);
}

double GammaPStep(double a, double x, double& step) {
    if (!(x > 0.0)) {
        step = 0.0;
        return 0.0;
    }
    double lower, upper, front;
    GammaTails(a, x, lower, upper, front);
    step = front / a;
    return lower;
}

double GammaP(double a, double x) {
    if (std::isnan(a) || std::isnan(x) || !(a > 0.0)) return kNaN;
    if (x <= 0.0) return 0.0;
    if (std::isinf(x)) return 1.0;
    double lower, upper, front;
    Tails(a, x, lower, upper, front, false);
    return lower;
}

double GammaQ(double a, double x) {
    if (std::isnan(a) || std::isnan(x) || !(a > 0.0)) return kNaN;
    if (x <= 0.0) return 1.0;
    if (std::isinf(x)) return 0.0;
    double lower, upper, front;
    Tails(a, x, lower, upper, front, false);
    return upper;
}

namespace {

// I_x(a, b) by the expansion for b = ½ and large a where it holds (xc = 1 - x); false elsewhere.
bool HalfBetaTail(double x, double xc, double a, double b, double& tail) {
    if (b != 0.5 || a < kHalfBetaMinA) return false;
    const double u = x > 0.5 ? -std::log1p(-xc) : -std::log(x);
    if (!HalfBetaExpansionHolds(u, a)) return false;
    tail = HalfBetaExpansion(u, a);
    return true;
}

}  // namespace

double BetaFront(double x, double xc, double a, double b) {
    return std::exp(LogBetaFront(x, xc, a, b));
}

void BetaTails(double x, double xc, double a, double b, double& lower, double& upper,
               double& front) {
    front = std::exp(LogBetaFront(x, xc, a, b));
    if (x * (a + b + 2.0) < a + 1.0) {
        if (!HalfBetaTail(x, xc, a, b, lower)) lower = front / a * BetaFraction(x, a, b);
        upper = 1.0 - lower;
    } else {
        if (!HalfBetaTail(xc, x, b, a, upper)) upper = front / b * BetaFraction(xc, b, a);
        lower = 1.0 - upper;
    }
}

double IncompleteBeta(double x, double a, double b) {
    if (std::isnan(x) || !(a > 0.0) || !(b > 0.0)) return kNaN;
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    double lower, upper, front;
    BetaTails(x, 1.0 - x, a, b, lower, upper, front);
    return lower;
}

double IncompleteBetaStep(double x, double xc, double a, double b, double& step) {
    if (!(x > 0.0)) {
        step = 0.0;
        return 0.0;
    }
    if (!(xc > 0.0)) {
        step = 0.0;
        return 1.0;
    }
    double lower, upper, front;
    BetaTails(x, xc, a, b, lower, upper, front);
    step = front / a;
    return lower;
}

void BinomialTails(int k, int m, double p, double& lower, double& upper) {
    // P(X <= k) = I_(1-p)(m - k, k + 1).
    double front;
    BetaTails(1.0 - p, p, m - k, k + 1.0, lower, upper, front);
}

// ---- Central tails and densities ----------------------------------------------------------

double ChiSquareLower(double x, double df) {
    return GammaP(df / 2.0, x / 2.0);
}

double ChiSquareUpper(double x, double df) {
    return GammaQ(df / 2.0, x / 2.0);
}

double ChiSquarePdf(double x, double df) {
    if (!(x > 0.0)) return 0.0;
    const double a = df / 2.0, y = x / 2.0;
    return std::exp(LogGammaFront(a, y)) / x;
}

void FTails(double F, double df1, double df2, double& lower, double& upper) {
    if (!(F > 0.0)) {
        lower = 0.0, upper = 1.0;
        return;
    }
    if (std::isinf(F)) {
        lower = 1.0, upper = 0.0;
        return;
    }
    const double r = df1 * F;
    double front;
    BetaTails(r / (r + df2), df2 / (r + df2), df1 / 2.0, df2 / 2.0, lower, upper, front);
}

double FLower(double F, double df1, double df2) {
    double lower, upper;
    FTails(F, df1, df2, lower, upper);
    return lower;
}

double FUpper(double F, double df1, double df2) {
    double lower, upper;
    FTails(F, df1, df2, lower, upper);
    return upper;
}

double FPdf(double F, double df1, double df2) {
    if (!(F > 0.0) || std::isinf(F)) return 0.0;
    const double r = df1 * F;
    return std::exp(LogBetaFront(r / (r + df2), df2 / (r + df2), df1 / 2.0, df2 / 2.0)) / F;
}

// P(T > t) = I_x(df/2, ½) / 2 with x = df / (df + t²), for t >= 0; the lower tail by symmetry.
double TUpper(double t, double df) {
    if (std::isnan(t)) return kNaN;
    if (t < 0.0) return 1.0 - TUpper(-t, df);
    if (std::isinf(t)) return 0.0;
    const double t2 = t * t;
    // Large df: x = df / (df + t²) lies near 1, where the expansion in u = -ln x = ln(1 + t²/df)
    // holds (and u keeps digits that x would lose).
    if (df >= 2.0 * kHalfBetaMinA) {
        const double u = std::log1p(t2 / df);
        if (HalfBetaExpansionHolds(u, df / 2.0)) return HalfBetaExpansion(u, df / 2.0) / 2.0;
    }
    double lower, upper, front;
    BetaTails(df / (df + t2), t2 / (df + t2), df / 2.0, 0.5, lower, upper, front);
    return lower / 2.0;
}

double TPdf(double t, double df) {
    return std::exp(std::lgamma((df + 1.0) / 2.0) - std::lgamma(df / 2.0) -
                    0.5 * (std::log(df) + kLnPi) - (df + 1.0) / 2.0 * std::log1p(t * t / df));
}

// ---- Central quantiles ----------------------------------------------------------------------

double FQuantileTail(double q, bool upper, double df1, double df2, double f0) {
    if (!(q > 0.0 && q < 1.0) || !(df1 > 0.0) || !(df2 > 0.0)) return kNaN;
    if (q > 0.5) {  // the other side's smaller tail keeps the digits
        q = 1.0 - q;
        upper = !upper;
    }
    if (!(f0 > 0.0) || !std::isfinite(f0)) {
        f0 = PaulsonStart(SideNormalQuantile(q, upper), df1, df2);
    }
    return SolveTail(q, upper, std::log(f0), [df1, df2](double u) { return FPoint(u, df1, df2); });
}

double FQuantile(double p, double df1, double df2) {
    return FQuantileTail(p, false, df1, df2);
}

double ChiSquareQuantileTail(double q, bool upper, double df) {
    if (!(q > 0.0 && q < 1.0) || !(df > 0.0)) return kNaN;
    if (q > 0.5) {  // the other side's smaller tail keeps the digits
        q = 1.0 - q;
        upper = !upper;
    }
    // Start: Temme's inversion for large df; elsewhere Wilson and Hilferty's cube, or, where that
    // is not positive or far in a small lower tail, the lower tail's leading term
    // x^a e^-x / Γ(a + 1) ~ q solved for x.
    const double a = df / 2.0, z = SideNormalQuantile(q, upper);
    if (const double y = TemmeGammaInverse(a, z); y > 0.0) {
        return SolveTail(q, upper, std::log(2.0 * y),
                         [df](double u) { return ChiSquarePoint(u, df); });
    }
    const double s = 2.0 / (9.0 * df), c = 1.0 - s + z * std::sqrt(s);
    double x0 = df * c * c * c;
    if (!upper && (c <= 0.3 || q < 1e-3)) {
        const double small = 2.0 * std::exp((std::log(q) + std::lgamma(a + 1.0)) / a);
        if (!(x0 > 0.0) || small < x0) x0 = small;
    }
    if (!(x0 > 0.0) || !std::isfinite(x0)) x0 = df;
    return SolveTail(q, upper, std::log(x0), [df](double u) { return ChiSquarePoint(u, df); });
}

double TQuantileMagnitude(double q, double df) {
    // |T| has the upper tail 2q at the quantile; T² is F(1, df). Near the median the lower tail
    // of T², 1 - 2q, is the accurate target.
    const double two = 2.0 * q;
    // Start: the expansion of the quantile about the normal one for df >= 3; the power law of the
    // tails, P(|T| > t) ~ 2 c t^-df, below.
    const double z = -NormalQuantileFast(q);
    double t0;
    if (df >= 3.0) {
        const double s = z * z;
        const double g1 = (s + 1.0) / 4.0;
        const double g2 = ((5.0 * s + 16.0) * s + 3.0) / 96.0;
        const double g3 = (((3.0 * s + 19.0) * s + 17.0) * s - 15.0) / 384.0;
        const double g4 = ((((79.0 * s + 776.0) * s + 1482.0) * s - 1920.0) * s - 945.0) / 92160.0;
        t0 = z * (1.0 + (g1 + (g2 + (g3 + g4 / df) / df) / df) / df);
    } else {
        const double lnc = std::lgamma((df + 1.0) / 2.0) - std::lgamma(df / 2.0) -
                           0.5 * (std::log(df) + kLnPi) + (df + 1.0) / 2.0 * std::log(df) -
                           std::log(df);
        t0 = std::exp((lnc - std::log(q)) / df);
        if (q > 0.15) t0 = std::fmin(t0, z);
    }
    if (!(t0 > 0.0) || !std::isfinite(t0)) t0 = 1.0;
    const double f0 = t0 * t0;
    const auto eval = [df](double u) { return FPoint(u, 1.0, df); };
    const double f = two < 0.5 ? SolveTail(two, true, std::log(f0), eval)
                               : SolveTail(1.0 - two, false, std::log(f0), eval);
    return std::sqrt(f);
}

// ---- Distribution functions by quadrature -----------------------------------------------------

namespace {

// 7-point Gauss and 15-point Kronrod nodes and weights on [-1, 1] (the nodes' positive half).
constexpr double kKronrodNodes[8] = {
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr double kKronrodWeights[8] = {
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204,
    0.104790010322250183839876322541518, 0.140653259715525918745189590510238,
    0.169004726639267902826583002644559, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr double kGaussWeights[4] = {  // at the Kronrod nodes 1, 3, 5 and 7 (0)
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780,
    0.381830050505118944950369775488975, 0.417959183673469387755102040816327};

// One Gauss-Kronrod panel of two integrands over [lo, hi], the one whose integral adds up to the
// distribution function and the one of its complement: the Kronrod sums and how far each lies
// from its Gauss sum.
struct TwoPanel {
    double lo, hi, cdf, rest, errCdf, errRest;
};

template <class Integrands>
TwoPanel KronrodPanel(const Integrands& f, double lo, double hi) {
    const double half = 0.5 * (hi - lo), mid = 0.5 * (hi + lo);
    double kCdf = 0.0, kRest = 0.0, gCdf = 0.0, gRest = 0.0;
    for (int k = 0; k < 8; ++k) {
        // Both nodes ±x_k (the centre once), each integrand summed over them.
        double sumCdf = 0.0, sumRest = 0.0;
        for (int side = k < 7 ? -1 : 1; side <= 1; side += 2) {
            double cdf = 0.0, rest = 0.0;
            f(mid + side * half * kKronrodNodes[k], cdf, rest);
            sumCdf += cdf;
            sumRest += rest;
        }
        kCdf += kKronrodWeights[k] * sumCdf;
        kRest += kKronrodWeights[k] * sumRest;
        if (k % 2 == 1 || k == 7) {
            gCdf += kGaussWeights[k / 2] * sumCdf;
            gRest += kGaussWeights[k / 2] * sumRest;
        }
    }
    return {lo,
            hi,
            half * kCdf,
            half * kRest,
            half * std::fabs(kCdf - gCdf),
            half * std::fabs(kRest - gRest)};
}

// A distribution function base + ∫ f_cdf over [edges[0], edges[n - 1]], whose complement is
// restBase + ∫ f_rest (the bases: what lies beyond the edges on either side, known in closed
// form): both integrands are positive, and the smaller tail is the one returned as formed (below
// one half the distribution function, above it one minus the complement), so a small tail keeps
// its relative accuracy. The panels start at the edges given (sorted, which need not be
// distinct), then the panel of the largest error of that tail is halved until the tail is known
// to a relative 1e-13, or 400 panels. No allocation: the panels live on the stack.
template <class Integrands>
double CdfByQuadrature(const Integrands& f, double base, double restBase, double* edges, int n,
                       int maxPanels = 400) {
    constexpr int kMaxPanels = 400;
    maxPanels = std::min(maxPanels, kMaxPanels);
    std::sort(edges, edges + n);
    std::array<TwoPanel, kMaxPanels> panels{};
    int count = 0;
    for (int i = 0; i + 1 < n; ++i)
        if (edges[i] < edges[i + 1]) panels[count++] = KronrodPanel(f, edges[i], edges[i + 1]);
    double cdf = base, rest = restBase;
    for (;;) {
        double errCdf = 0.0, errRest = 0.0;
        cdf = base, rest = restBase;
        for (int i = 0; i < count; ++i) {
            cdf += panels[i].cdf, rest += panels[i].rest;
            errCdf += panels[i].errCdf, errRest += panels[i].errRest;
        }
        const bool cdfSide = cdf < 0.5;
        const double value = cdfSide ? cdf : rest, err = cdfSide ? errCdf : errRest;
        if (err <= 1e-13 * value || value < 1e-300 || count + 1 >= maxPanels) break;
        int worst = 0;
        for (int i = 1; i < count; ++i)
            if ((cdfSide ? panels[i].errCdf : panels[i].errRest) >
                (cdfSide ? panels[worst].errCdf : panels[worst].errRest))
                worst = i;
        const double l = panels[worst].lo, h = panels[worst].hi, m = 0.5 * (l + h);
        if (!(m > l && m < h)) break;
        panels[worst] = KronrodPanel(f, l, m);
        panels[count++] = KronrodPanel(f, m, h);
    }
    const double p = cdf < 0.5 ? cdf : 1.0 - rest;
    return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

// Beyond this half-noncentrality h the Poisson mixture Σ_j w_j D_j of the noncentral chi-square
// is integrated over a continuous index instead of summed: its 10 √h terms on each side of the
// mode cost time as h grows. The weight h^j e^-h / Γ(j + 1) and D (an incomplete gamma function in
// its first parameter) are smooth over some √h, far wider than the unit step, so the sum and the
// integral differ by far less than the rounding (the trapezoid rule on such an integrand).
constexpr double kMixtureQuadratureH = 1e5;

// Σ_j w_j D_j as ∫ w(j) D(j) dj over h ± 45 √h (beyond it the weights are below 1e-300 of
// their peak), with the panels also cut where D turns (at `turn`); tails(j, lower, upper) gives
// D and its complement.
template <class Tails>
double PoissonMixtureByQuadrature(double h, double turn, const Tails& tails) {
    const double sd = std::sqrt(h);
    const auto integrands = [h, &tails](double j, double& cdf, double& rest) {
        double lower = 0.0, upper = 0.0;
        tails(j, lower, upper);
        const double w = std::exp(LogPoissonWeight(h, j));
        cdf = w * lower;
        rest = w * upper;
    };
    const double lo = std::max(0.0, h - 45.0 * sd), hi = h + 45.0 * sd;
    double edges[12] = {lo, hi};
    int n = 2;
    for (double k : {-20.0, -8.0, -3.0, 0.0, 3.0, 8.0, 20.0})
        if (h + k * sd > lo && h + k * sd < hi) edges[n++] = h + k * sd;
    if (turn > lo && turn < hi) edges[n++] = turn;
    return CdfByQuadrature(integrands, 0.0, 0.0, edges, n);
}

}  // namespace

// ---- Noncentral distribution functions -------------------------------------------------------

namespace {

// Beyond this half-noncentrality the noncentral chi-square, alone or as the numerator of the F,
// is taken by its saddlepoint approximation with the second-order term (below), whose relative
// error falls as 1/λ², below the rounding from here on (the values agree with 40-digit
// quadratures to 1e-13 out to tails of 1e-300). The mixtures grow as √λ instead: the F's
// incomplete beta functions at parameters near λ/2 took tens of seconds a call at λ = 1e14; at
// λ = 1e20 a term's index and x/2 - (a + j) no longer keep their digits in a double (the
// chi-square lost 3e-8), and the bounds that decided 0 or 1 ahead of the sums cancelled terms of
// the size of λ in their exponents (the F gave 1 for 8e-71, and NaN).
constexpr double kSaddleH = 1e6;

// x - (λ + k), the larger of λ and k taken off first: x is near their sum, so that difference
// is exact and only the last one rounds (the other order would lose the digits of the smaller).
double MeanDeparture(double x, double k, double lambda) {
    return (x - std::max(lambda, k)) - std::min(lambda, k);
}

// The saddlepoint of X = χ'²(k, λ) at x. Its cumulant generating function is K(s) = -k/2
// ln(1 - 2s) + λs / (1 - 2s), so K'(s) = x is a quadratic in t = 1 / (1 - 2s): λt² + kt = x.
// Everything follows from ε = t - 1, formed from x - λ - k without cancellation.
double SaddleEpsilon(double x, double k, double lambda) {
    const double root = std::hypot(k, 2.0 * std::sqrt(lambda) * std::sqrt(x));
    return 2.0 * MeanDeparture(x, k, lambda) / (root + k + 2.0 * lambda);
}

// x = λt² + kt at t = 1 + ε.
double SaddleX(double eps, double k, double lambda) {
    return (1.0 + eps) * (lambda * (1.0 + eps) + k);
}

// The coefficients of C near the mean (below): C = √(2/M) Σ_n ε^n (p_n(r) + q_n(r) / M),
// M = k + 2λ, r = k / M, the polynomials p_n and q_n with their coefficients of r^0, r^1, ...
// (the Taylor series of C's terms in ε, each of order ε^-3, summed symbolically).
constexpr int kSaddleSeriesTerms = 6;
constexpr double kSaddleP[kSaddleSeriesTerms][7] = {
    {-0.5, 0.16666666666666666},
    {0.375, -0.5, 0.20833333333333334},
    {-0.3125, 0.73750000000000004, -0.6875, 0.21990740740740741},
    {0.2734375, -0.92708333333333337, 1.346875, -0.88541666666666663, 0.21942515432098766},
    {-0.24609375, 1.0876116071428572, -2.1442708333333331, 2.1380208333333335, -1.068431712962963,
     0.21368634259259259},
    {0.2255859375, -1.228515625, 3.0559319196428572, -4.0837673611111107, 3.0718677662037037,
     -1.2319878472222223, 0.20578141075102879}};
constexpr double kSaddleQ[kSaddleSeriesTerms][9] = {
    {-0.125, 0.074999999999999997, 0.20833333333333334, -0.16203703703703703},
    {0.234375, -0.375, -0.65625, 1.4583333333333333, -0.66840277777777779},
    {-0.328125, 0.8571428571428571, 1.2083333333333333, -5.322916666666667, 5.286458333333333,
     -1.693287037037037},
    {0.41015625, -1.48828125, -1.7800223214285715, 13.422743055555555, -21.045572916666668,
     13.869357638888889, -3.3952385545267489},
    {-0.4833984375, 2.2457682291666665, 2.3182198660714284, -27.669986979166666, 59.968641493055557,
     -60.398546006944443, 29.94165943287037, -5.9163813335905351},
    {0.54986572265625, -3.1136718750000001, -2.7871985057043651, 50.216927083333331,
     -139.74273274739582, 190.16616030092592, -142.63200050636573, 56.72140239197531,
     -9.3839463808245451}};

// Both tails of X = χ'²(k, λ) at x = SaddleX(ε): Lugannani and Rice's formula with Daniels'
// second-order term (Daniels 1987, Int. Statist. Rev. 55, 37-48),
//   P(X > x) = Φ(-w) + φ(w) C,  P(X <= x) = Φ(w) - φ(w) C,
//   C = 1/u - 1/w + (κ4/8 - 5κ3²/24) / u - κ3 / (2u²) - 1/u³ + 1/w³,
// with w = sign(ε) √(2 (ŝx - K(ŝ))) = ε √(λ + k g(ε)), g(ε) = (ε - ln(1 + ε)) / ε², u = ŝ √K''(ŝ)
// = ε √(λt + k/2), and the standardized cumulants at the saddlepoint κ3 = 2√2 (k + 3λt) / m^(3/2)
// and κ4 = 12 (k + 4λt) / m², m = k + 2λt. X is a chi-square on k plus a Poisson number (mean λ/2)
// of exponentials, and the formula's relative error is of order 1/(k + λ)² in both tails. Near the
// mean (|w| < 1) the terms of C, each of order 1/w³, cancel to order 1/√λ: there C is its Taylor
// series in ε (|ε| < 1e-3 there for λ beyond 2e6, the terms left out below 1e-18).
void SaddleTails(double eps, double k, double lambda, double& lower, double& upper) {
    constexpr double kInvSqrtTwoPi = 0.3989422804014327;
    // g(ε) by its series where ln(1 + ε) would lose the digits of ε - ln(1 + ε).
    const double g = std::fabs(eps) < 1e-3
                         ? 0.5 - eps * (1.0 / 3 - eps * (0.25 - eps * (0.2 - eps / 6)))
                         : -Log1pmx(eps, 1.0 + eps) / (eps * eps);
    // (Far below the mean, where 1 + ε rounds to 0, g is infinite: w then is -∞, and without
    // degrees of freedom -√λ.)
    const double w = eps * std::sqrt(lambda + (k > 0.0 ? k * g : 0.0));
    const double density = kInvSqrtTwoPi * std::exp(-0.5 * w * w);
    double c = 0.0;
    if (density == 0.0) {
        // Φ(-|w|) underflows with it: C need not (and at x near 0 cannot) be formed.
    } else if (std::fabs(w) < 1.0) {
        const double m0 = k + 2.0 * lambda, r = k / m0;
        double power = 1.0;
        for (int n = 0; n < kSaddleSeriesTerms; ++n) {
            double p = 0.0, q = 0.0;
            for (int i = 6; i >= 0; --i) p = p * r + kSaddleP[n][i];
            for (int i = 8; i >= 0; --i) q = q * r + kSaddleQ[n][i];
            c += power * (p + q / m0);
            power *= eps;
        }
        c *= std::sqrt(2.0 / m0);
    } else {
        const double t = 1.0 + eps, m = k + 2.0 * lambda * t;
        const double u = eps * std::sqrt(0.5 * m);
        const double k3 = 2.0 * std::sqrt(2.0) * (k + 3.0 * lambda * t) / m / std::sqrt(m);
        const double k4 = 12.0 * (k + 4.0 * lambda * t) / m / m;
        c = (1.0 + k4 / 8.0 - 5.0 * k3 * k3 / 24.0) / u - 1.0 / w - k3 / (2.0 * u * u) -
            1.0 / (u * u * u) + 1.0 / (w * w * w);
    }
    // The smaller tail as formed, the other as its complement.
    if (w > 0.0) {
        upper = std::clamp(0.5 * std::erfc(w / std::sqrt(2.0)) + density * c, 0.0, 1.0);
        lower = 1.0 - upper;
    } else {
        lower = std::clamp(0.5 * std::erfc(-w / std::sqrt(2.0)) - density * c, 0.0, 1.0);
        upper = 1.0 - lower;
    }
}

// F' = (X / df1) / (Y / df2), X = χ'²(df1, λ) and Y central chi-square on df2: P(F' <= f) is
// E P(X <= cY), c = df1 f / df2, integrated over the law of Y. X's distribution function rises
// from below 1e-330 to within 1e-330 of 1 where |w| < 39, which |ε| < 39 / √λ holds: beyond that
// stretch of cY the integral is Y's own tails P(Y < y_lo) and P(Y > y_hi). Over it the variable
// is ε itself (cY = SaddleX(ε)), so that X's tails are formed from ε and no x - λ is rounded,
// and Y's density times dy/dε is y f(y) d ln x / dε = (y/2)^b e^-(y/2) / Γ(b) (2λt + k) / x,
// b = df2 / 2. The panels are cut where X's tails turn (w = 0, ±3, ±8, ±20) and at Y's mean and
// ±3, 8 and 20 standard deviations from it where these fall inside.
double NoncentralFCdfBySaddle(double F, double df1, double df2, double lambda) {
    const double k = df1, b = 0.5 * df2, c = df1 * F / df2;
    const double reach = 39.0 / std::sqrt(lambda);
    const auto halfY = [&](double eps) { return 0.5 * SaddleX(eps, k, lambda) / c; };
    // y/2 - b = (x(ε) - df1 f) / 2c from ε: the rounding of y itself, times b, would scatter Y's
    // density by some 1e-12 from node to node at b = 5e6, more than the quadrature's tolerance.
    const double gap = -MeanDeparture(df1 * F, k, lambda);
    const auto integrands = [&](double eps, double& cdf, double& rest) {
        const double t = 1.0 + eps, half = halfY(eps);
        const double departure = (gap + eps * (2.0 * lambda + k + lambda * eps)) / (2.0 * c);
        const double jacobian = (2.0 * lambda * t + k) / (t * (lambda * t + k));
        const double weight = std::exp(LogGammaFront(b, half, departure)) * jacobian;
        double lower = 0.0, upper = 0.0;
        SaddleTails(eps, k, lambda, lower, upper);
        cdf = weight * lower;
        rest = weight * upper;
    };
    // An f so large (small) that the whole stretch lies at Y = 0 (infinity).
    const double yLo = halfY(-reach), yHi = halfY(reach);
    if (!(yHi > 0.0)) return 1.0;
    if (!(yLo < INFINITY)) return 0.0;
    double below = 0.0, above = 0.0, unused = 0.0, front = 0.0;
    if (yLo > 0.0) Tails(b, yLo, below, unused, front, false);
    Tails(b, yHi, unused, above, front, false);
    double edges[20] = {-reach, reach};
    int n = 2;
    const double step = 1.0 / std::sqrt(lambda + 0.5 * k);
    for (double j : {-20.0, -8.0, -3.0, 0.0, 3.0, 8.0, 20.0}) {
        if (std::fabs(j * step) < reach) edges[n++] = j * step;
        const double y = df2 + j * std::sqrt(2.0 * df2);
        if (!(y > 0.0)) continue;
        const double eps = SaddleEpsilon(c * y, k, lambda);
        if (std::fabs(eps) < reach) edges[n++] = eps;
    }
    return CdfByQuadrature(integrands, above, below, edges, n);
}

}  // namespace

double NoncentralChiSquareCdf(double x, double df, double lambda) {
    if (std::isnan(x) || !(df >= 0.0) || !(lambda >= 0.0)) return kNaN;
    if (x <= 0.0) return 0.0;
    if (std::isinf(x)) return 1.0;
    const double y = x / 2.0, h = lambda / 2.0, a = df / 2.0;
    if (h == 0.0) return a > 0.0 ? GammaP(a, y) : 1.0;
    if (h > kSaddleH) {
        double lower = 0.0, upper = 0.0;
        SaddleTails(SaddleEpsilon(x, df, lambda), df, lambda, lower, upper);
        return lower;
    }
    // Σ Poisson(h; j) P(a + j, y), with P(a + j + 1, y) = P(a + j, y) - y^(a+j) e^-y / Γ(a + j +
    // 1). Without degrees of freedom the term j = 0 is the mass at 0 (P(0, y) = 1): the sum
    // starts from j = 1 at least.
    if (h > kMixtureQuadratureH)
        return PoissonMixtureByQuadrature(h, y - a, [a, y](double j, double& lower, double& upper) {
            double front = 0.0;
            Tails(a + j, y, lower, upper, front, false);
        });
    double j0 = std::floor(h);
    if (a == 0.0 && j0 == 0) j0 = 1;
    double step = 0.0;
    const double p0 = GammaPStep(a + j0, y, step);
    return SumOutwardFromMode(
        j0, std::exp(LogPoissonWeight(h, j0)), p0, step, [h](double j) { return h / (j + 1.0); },
        [y, a](double j) { return y / (a + j + 1.0); });
}

double NoncentralFCdf(double F, double df1, double df2, double lambda) {
    if (std::isnan(F) || !(df1 > 0.0) || !(df2 > 0.0) || !(lambda >= 0.0)) return kNaN;
    if (F <= 0.0) return 0.0;
    if (std::isinf(F)) return 1.0;
    const double r = df1 * F;
    const double z = r / (r + df2), zc = df2 / (r + df2);
    const double a = df1 / 2.0, b = df2 / 2.0, h = lambda / 2.0;
    double step = 0.0;
    if (h == 0.0) return IncompleteBetaStep(z, zc, a, b, step);
    if (h > kSaddleH) return NoncentralFCdfBySaddle(F, df1, df2, lambda);
    // Σ Poisson(h; j) I_z(a + j, b), stepping with the recurrence of I in its first parameter.
    const double j0 = std::floor(h);
    const double i0 = IncompleteBetaStep(z, zc, a + j0, b, step);
    return SumOutwardFromMode(
        j0, std::exp(LogPoissonWeight(h, j0)), i0, step, [h](double j) { return h / (j + 1.0); },
        [z, a, b](double j) { return z * (a + j + b) / (a + j + 1.0); });
}

namespace {

// Lenth's two sums for x = t² / (t² + df) and h = δ²/2: S_P = Σ_j e^-h h^j / j! I_x(j + ½, df/2)
// and S_Q = Σ_j e^-h h^j / Γ(j + 3/2) I_x(j + 1, df/2) (without the factor δ/√2), summed together
// outward from the mode of the Poisson weights until what is left of each is below 1e-15.
void LenthSums(double x, double xc, double b, double h, double& sumP, double& sumQ) {
    constexpr double kNegligible = 1e-15;
    const double j0 = std::floor(h);
    const double lnPow = -h + j0 * std::log(h);
    double stepP = 0.0, stepQ = 0.0;
    const double iP = IncompleteBetaStep(x, xc, j0 + 0.5, b, stepP);
    const double iQ = IncompleteBetaStep(x, xc, j0 + 1.0, b, stepQ);
    const double wP0 = std::exp(lnPow - std::lgamma(j0 + 1.0));
    const double wQ0 = std::exp(lnPow - std::lgamma(j0 + 1.5));
    sumP = wP0 * iP;
    sumQ = wQ0 * iQ;
    // Upward: I_(a+1) = I_a - T_a, T_(a+1) = T_a x (a + b) / (a + 1); the weights fall by h / (j +
    // 1) and h / (j + 3/2) beyond the mode, and I only falls, so each term bounds the rest
    // geometrically. The reciprocals 1 / (j + 2) and 1 / (j + 5/2) of one pass serve the next.
    double wP = wP0, wQ = wQ0, dP = iP, dQ = iQ, tP = stepP, tQ = stepQ;
    double inv1 = 1.0 / (j0 + 1.0), inv15 = 1.0 / (j0 + 1.5);
    for (double j = j0; j < j0 + kMaxTerms; ++j) {
        const double inv2 = 1.0 / (j + 2.0), inv25 = 1.0 / (j + 2.5);
        dP -= tP;
        dQ -= tQ;
        if (dP < 0.0) dP = 0.0;
        if (dQ < 0.0) dQ = 0.0;
        tP *= x * (j + 0.5 + b) * inv15;
        tQ *= x * (j + 1.0 + b) * inv2;
        wP *= h * inv1;
        wQ *= h * inv15;
        const double termP = wP * dP, termQ = wQ * dQ;
        sumP += termP;
        sumQ += termQ;
        const double rP = h * inv2, rQ = h * inv25;
        if ((termP == 0.0 && termQ == 0.0) || (rP < 1.0 && termP * rP < kNegligible * (1.0 - rP) &&
                                               termQ * rQ < kNegligible * (1.0 - rQ)))
            break;
        inv1 = inv2, inv15 = inv25;
    }
    // Downward: I grows towards 1 at most, so the weights left bound what is left.
    const double invH = 1.0 / h;
    wP = wP0, wQ = wQ0, dP = iP, dQ = iQ, tP = stepP, tQ = stepQ;
    for (double j = j0; j > 0 && j > j0 - kMaxTerms; --j) {
        tP *= (j + 0.5) / (x * (j - 0.5 + b));
        tQ *= (j + 1.0) / (x * (j + b));
        dP += tP;
        dQ += tQ;
        if (dP > 1.0) dP = 1.0;
        if (dQ > 1.0) dQ = 1.0;
        wP *= j * invH;
        wQ *= (j + 0.5) * invH;
        sumP += wP * dP;
        sumQ += wQ * dQ;
        const double rho = (j - 1.0) * invH;
        if (rho < 1.0 && wP * rho < kNegligible * (1.0 - rho) &&
            wQ * rho < kNegligible * (1.0 - rho))
            break;
    }
}

// The sums of the last call, which a two-sided power asks for again at -t (and the t test's
// other tail at -δ): both come from the same two sums. A per-thread cache.
struct LenthCache {
    double t2 = -1.0, df = -1.0, h = -1.0, sumP = 0.0, sumQ = 0.0;
};
thread_local LenthCache lenthCache;

// Chernoff's bound of a chi-square tail: P(V > df c) or P(V < df c) for c beyond 1 or below 1.
double ChiSquareTailBound(double df, double c) {
    return std::exp(-0.5 * df * (c - 1.0 - std::log(c)));
}

}  // namespace

namespace {

// Beyond this h = δ²/2 (δ = 100) the Poisson weights of Lenth's series spread over some 10 √h
// terms on each side of the mode, and the recurrences of I along them lose digits as they go (at
// δ = 3000 some 1e-9, at δ = 1e6, after 1.4e7 terms and 0.04 s, 1e-3): the value is taken by
// quadrature instead, which costs some 10 to 100 µs whatever δ.
constexpr double kLenthMaxH = 5000.0;

// P(T' <= t) for t > 0 as Φ(-δ) + ∫ φ(z) P(V > df ((z + δ) / t)²) dz over z > -δ, whose
// complement is ∫ φ(z) P(V <= df ((z + δ) / t)²) dz. The panels are cut at the normal's centre
// and where the chi-square tail turns (z = t - δ, V at df).
double NoncentralTCdfByQuadrature(double t, double df, double delta) {
    constexpr double kReach = 39.0;  // φ(39) is below the smallest double
    const double lo = std::max(-delta, -kReach), hi = kReach;
    const double lowerNormal = 0.5 * std::erfc(delta / std::sqrt(2.0));
    if (!(lo < hi)) return lowerNormal;
    const double a = 0.5 * df, scale = 0.5 * df / (t * t);
    const auto integrands = [a, scale, delta](double z, double& cdf, double& rest) {
        const double u = z + delta;
        double lower = 0.0, upper = 1.0, front = 0.0;
        if (u > 0.0) Tails(a, scale * u * u, lower, upper, front, false);
        const double phi = 0.3989422804014327 * std::exp(-0.5 * z * z);
        cdf = phi * upper;
        rest = phi * lower;
    };
    // The chi-square tail falls from 1 to 0 over some t / √(2 df) of z about z = t - δ.
    const double turn = t - delta, width = t / std::sqrt(2.0 * df);
    double edges[12] = {lo, hi};
    int n = 2;
    for (double c : {turn - 8.0 * width, turn - width, turn, turn + width, turn + 8.0 * width, -8.0,
                     -2.0, 0.0, 2.0, 8.0})
        if (c > lo && c < hi) edges[n++] = c;
    return CdfByQuadrature(integrands, lowerNormal, 0.0, edges, n);
}

}  // namespace

// T' = (Z + δ) / S with S² = V / df, V chi-square. For t > 0 and c > t the event T' <= t lies in
// {Z + δ <= c} u {V > df (c / t)²}; for 0 < c < t its complement lies in {Z + δ > c} u
// {V < df (c / t)²}. Where these bounds put the value below the smallest normal double, or its
// complement below half the rounding of 1, it is 0 or 1 to double precision and the series (whose
// terms grow as δ²) is not summed.
double NoncentralTCdf(double t, double df, double delta) {
    if (std::isnan(t) || std::isnan(delta) || !(df > 0.0)) return kNaN;
    if (t < 0.0) return 1.0 - NoncentralTCdf(-t, df, -delta);
    const double lowerNormal = 0.5 * std::erfc(delta / std::sqrt(2.0));  // Φ(-δ)
    if (t == 0.0) return lowerNormal;
    if (std::isinf(t)) return 1.0;
    if (delta - 38.0 > t) {
        const double c = (delta - 38.0) / t;
        if (ChiSquareTailBound(df, c * c) < 1e-310) return 0.0;
    }
    if (delta + 8.5 < t) {
        const double c = (delta + 8.5) / t;
        if (ChiSquareTailBound(df, c * c) < 1e-17) return 1.0;
    }
    // Lenth's series: Φ(-δ) + ½ Σ_j [p_j I_x(j + ½, df/2) + q_j I_x(j + 1, df/2)] with
    // x = t² / (t² + df), p_j = e^-h h^j / j!, q_j = δ/√2 e^-h h^j / Γ(j + 3/2) and h = δ²/2.
    const double t2 = t * t;
    const double x = t2 / (t2 + df), xc = df / (t2 + df), b = df / 2.0;
    const double h = delta * delta / 2.0;
    double step = 0.0;
    if (h == 0.0) return lowerNormal + 0.5 * IncompleteBetaStep(x, xc, 0.5, b, step);
    if (h > kLenthMaxH) return NoncentralTCdfByQuadrature(t, df, delta);
    LenthCache& c = lenthCache;
    if (!(c.t2 == t2 && c.df == df && c.h == h)) {
        LenthSums(x, xc, b, h, c.sumP, c.sumQ);
        c.t2 = t2, c.df = df, c.h = h;
    }
    const double p = lowerNormal + 0.5 * (c.sumP + delta / std::sqrt(2.0) * c.sumQ);
    return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

}  // namespace PROBDIST::exact
