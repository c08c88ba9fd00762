// Accurate evaluations that check the distribution library's approximations: the regularized
// incomplete gamma function, the central tails and densities, and the noncentral distribution
// functions by their Poisson mixtures summed outward from the mode of the weights.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST::exact {

namespace {

using DIMGNRL::kNaN;
constexpr double kLnPi = 1.1447298858494002;

// Power series of P(a, x), x below a + 1 (the terms then fall from the start; about sqrt(a)
// terms matter for large a).
double GammaSeriesP(double a, double x) {
    double ap = a, term = 1.0 / a, sum = term;
    for (int n = 0; n < 100000; ++n) {
        ap += 1.0;
        term *= x / ap;
        sum += term;
        if (term < sum * 1e-16) break;
    }
    return sum * std::exp(a * std::log(x) - x - std::lgamma(a));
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
    for (int i = 1; i < 100000; ++i) {
        b += 2.0;
        const double del = LentzStep(-i * (i - a), b, c, d);
        h *= del;
        if (std::fabs(del - 1.0) < 1e-15) break;
    }
    return h;
}

double GammaFractionQ(double a, double x) {
    return std::exp(a * std::log(x) - x - std::lgamma(a)) * GammaFraction(a, x);
}

// Σ_j w_j D_j over j >= 0, started at j0 with w0 = w_j0, d0 = D_j0 and t0 = T_j0, where
// w_(j+1) = w_j · wUp(j), D_(j+1) = D_j - T_j and T_(j+1) = T_j · tUp(j). D is a probability
// that falls as j grows (an incomplete gamma or beta function in its first parameter), T the
// step between neighbours. Each direction stops once what it has not reached is known to add
// less than 1e-15 (beyond the mode the weights fall at least geometrically; upward D, which
// only falls, bounds every term left).
template <class WUp, class TUp>
double SumOutwardFromMode(int j0, double w0, double d0, double t0, WUp wUp, TUp tUp) {
    constexpr int kMaxTerms = 1000000;
    constexpr double kNegligible = 1e-15;
    double sum = w0 * d0;
    double w = w0, d = d0, t = t0;
    for (int j = j0; j < j0 + kMaxTerms; ++j) {
        d = std::fmax(d - t, 0.0);
        t *= tUp(j);
        w *= wUp(j);
        const double term = w * d;
        sum += term;
        const double r = wUp(j + 1);
        if (term == 0.0 || (r < 1.0 && std::fabs(term) * r < kNegligible * (1.0 - r))) break;
    }
    w = w0, d = d0, t = t0;
    for (int j = j0; j > 0; --j) {
        t /= tUp(j - 1);
        d = std::fmin(d + t, 1.0);
        w /= wUp(j - 1);
        sum += w * d;
        if (j == 1) break;
        const double rho = 1.0 / wUp(j - 2);
        if (rho < 1.0 && std::fabs(w) * rho < kNegligible * (1.0 - rho)) break;
    }
    return sum;
}

// ln(h^j e^-h / j!) for the Poisson weight of index j, h > 0.
double LogPoissonWeight(double h, int j) {
    return -h + j * std::log(h) - std::lgamma(j + 1.0);
}

// Continued fraction of I_x(a, b), 1 / (1 + d1 / (1 + d2 / (1 + ...))) with d_2m+1 =
// -(a + m)(a + b + m) x / ((a + 2m)(a + 2m + 1)) and d_2m = m (b - m) x / ((a + 2m - 1)(a + 2m))
// (Abramowitz and Stegun 26.5.8), to be used where x < (a + 1) / (a + b + 2), so that it
// converges in about sqrt(max(a, b)) passes at worst; I_x(a, b) = x^a (1 - x)^b / (a B(a, b))
// times the fraction. Its convergents A/B by their recurrences with each d = num / den
// multiplied through by the denominators (an equivalence transformation, so no division but the
// convergence test), rescaled as they grow.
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
    for (int m = 1; m <= 100000; ++m) {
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

// I_x(a, b) (lower) and 1 - I_x(a, b) (upper), each formed on its own side so that a small tail
// keeps its digits, given lnB = ln B(a, b); front receives x^a xc^b / B(a, b). 0 < x < 1.
void BetaTails(double x, double xc, double a, double b, double lnB, double& lower, double& upper,
               double& front) {
    front = std::exp(a * std::log(x) + b * std::log(xc) - lnB);
    if (x * (a + b + 2.0) < a + 1.0) {
        lower = front / a * BetaFraction(x, a, b);
        upper = 1.0 - lower;
    } else {
        upper = front / b * BetaFraction(xc, b, a);
        lower = 1.0 - upper;
    }
}

double LogBeta(double a, double b) {
    return std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
}

}  // namespace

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
    BetaTails(x, xc, a, b, LogBeta(a, b), lower, upper, front);
    step = front / a;
    return lower;
}

void BinomialTails(int k, int m, double p, double& lower, double& upper) {
    // P(X <= k) = I_(1-p)(m - k, k + 1).
    const double a = m - k, b = k + 1.0;
    double front;
    BetaTails(1.0 - p, p, a, b, LogBeta(a, b), lower, upper, front);
}

double FQuantile(double p, double df1, double df2, double f0, double keepWithin, double* density) {
    if (density) *density = 0.0;
    if (!(p > 0.0 && p < 1.0) || !(df1 > 0.0) || !(df2 > 0.0)) return kNaN;
    const double a = df1 / 2.0, b = df2 / 2.0, lnB = LogBeta(a, b);
    // Solve ln T(F) = ln q for u = ln F, T the tail beyond the quantile on the nearer side.
    const bool upper = p > 0.5;
    const double lnq = std::log(upper ? 1.0 - p : p);
    const bool usable = f0 > 0.0 && std::isfinite(f0);
    double u = 0.0;
    if (usable) {
        u = std::log(f0);
    } else {
        // Paulson's approximation inverted, or 1 where it has no root.
        const double z = NormalQuantileFast(p);
        const double c1 = 2.0 / (9.0 * df1), c2 = 2.0 / (9.0 * df2);
        const double disc =
            c1 * (1.0 - c2) * (1.0 - c2) + c2 * (1.0 - c1) * (1.0 - c1) - c1 * c2 * z * z;
        const double den = (1.0 - c2) * (1.0 - c2) - c2 * z * z;
        if (disc >= 0.0 && den > 0.0)
            u = 3.0 * std::log(((1.0 - c1) * (1.0 - c2) + z * std::sqrt(disc)) / den);
        if (!std::isfinite(u)) u = 0.0;
    }
    double lo = -INFINITY, hi = INFINITY;  // bracket of the root in u
    for (int it = 0; it < 200; ++it) {
        const double F = std::exp(u);
        const double x = 1.0 / (1.0 + df2 / (df1 * F)), xc = 1.0 / (1.0 + df1 * F / df2);
        if (!(x > 0.0) || !(xc > 0.0)) {
            // F under- or overflows: the quantile lies towards the middle.
            (x > 0.0 ? hi : lo) = u;
            u = std::isfinite(lo) && std::isfinite(hi) ? 0.5 * (lo + hi)
                                                       : u + (x > 0.0 ? -8.0 : 8.0);
            continue;
        }
        double lower, upperTail, front;
        BetaTails(x, xc, a, b, lnB, lower, upperTail, front);
        const double t = upper ? upperTail : lower;
        // G = ln T and its first two derivatives in u: d(F f(F))/du = F f(F) (a - (a + b) x).
        const double g = (t > 0.0 ? std::log(t) : -1e300) - lnq;
        const double d1 = (upper ? -front : front) / t;
        const double d2 = d1 * (a - (a + b) * x - d1);
        double step = t > 0.0 && front > 0.0 ? -g / d1 : NAN;  // NAN: no usable slope
        if (it == 0 && usable && keepWithin > 0.0 && std::fabs(step) <= keepWithin) return f0;
        // g > 0: F lies below the quantile of the upper tail, above that of the lower one.
        if ((g > 0.0) == upper)
            lo = u;
        else if (g != 0.0)
            hi = u;
        else {
            if (density) *density = front / F;
            return F;
        }
        // Halley's correction, taken while it is a moderate one. Its error falls with the cube
        // of the step: after a step below 1e-6 the quantile is good to rounding.
        const double halley = 1.0 + 0.5 * step * d2 / d1;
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
        if (moved <= 1e-13 * (1.0 + std::fabs(u)) || (cubic && moved <= 1e-6)) {
            if (density) *density = front / F;
            return std::exp(next);
        }
        u = next;
    }
    return std::exp(u);
}

double GammaPStep(double a, double x, double& step) {
    if (!(x > 0.0)) {
        step = 0.0;
        return 0.0;
    }
    // x^a e^-x / Γ(a + 1), once for the value and the step.
    step = std::exp(a * std::log(x) - x - std::lgamma(a + 1.0));
    if (x < a + 1.0) {
        // Power series: P(a, x) = step · Σ x^n / ((a + 1) ... (a + n)).
        double ap = a, term = 1.0, sum = 1.0;
        for (int n = 0; n < 100000; ++n) {
            ap += 1.0;
            term *= x / ap;
            sum += term;
            if (term < sum * 1e-16) break;
        }
        return step * sum;
    }
    return 1.0 - step * a * GammaFraction(a, x);
}

double GammaP(double a, double x) {
    if (std::isnan(a) || std::isnan(x) || !(a > 0.0)) return kNaN;
    if (x <= 0.0) return 0.0;
    if (std::isinf(x)) return 1.0;
    return x < a + 1.0 ? GammaSeriesP(a, x) : 1.0 - GammaFractionQ(a, x);
}

double GammaQ(double a, double x) {
    if (std::isnan(a) || std::isnan(x) || !(a > 0.0)) return kNaN;
    if (x <= 0.0) return 1.0;
    if (std::isinf(x)) return 0.0;
    return x < a + 1.0 ? 1.0 - GammaSeriesP(a, x) : GammaFractionQ(a, x);
}

double ChiSquareLower(double x, double df) {
    return GammaP(df / 2.0, x / 2.0);
}

double ChiSquareUpper(double x, double df) {
    return GammaQ(df / 2.0, x / 2.0);
}

double ChiSquarePdf(double x, double df) {
    if (!(x > 0.0)) return 0.0;
    const double a = df / 2.0, y = x / 2.0;
    return std::exp((a - 1.0) * std::log(y) - y - std::lgamma(a)) / 2.0;
}

double FLower(double F, double df1, double df2) {
    if (!(F > 0.0)) return 0.0;
    if (std::isinf(F)) return 1.0;
    return IncompleteBeta(df1 * F / (df1 * F + df2), df1 / 2.0, df2 / 2.0);
}

double FUpper(double F, double df1, double df2) {
    if (!(F > 0.0)) return 1.0;
    if (std::isinf(F)) return 0.0;
    return IncompleteBeta(df2 / (df1 * F + df2), df2 / 2.0, df1 / 2.0);
}

double FPdf(double F, double df1, double df2) {
    if (!(F > 0.0)) return 0.0;
    const double a = df1 / 2.0, b = df2 / 2.0;
    const double lnB = std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
    return std::exp(a * std::log(df1 / df2) + (a - 1.0) * std::log(F) -
                    (a + b) * std::log1p(df1 * F / df2) - lnB);
}

double TUpper(double t, double df) {
    if (std::isnan(t)) return kNaN;
    if (t < 0.0) return 1.0 - TUpper(-t, df);
    return IncompleteBeta(df / (t * t + df), df / 2.0, 0.5) / 2.0;
}

double TPdf(double t, double df) {
    return std::exp(std::lgamma((df + 1.0) / 2.0) - std::lgamma(df / 2.0) -
                    0.5 * (std::log(df) + kLnPi) - (df + 1.0) / 2.0 * std::log1p(t * t / df));
}

double NoncentralChiSquareCdf(double x, double df, double lambda) {
    if (std::isnan(x) || !(df > 0.0) || !(lambda >= 0.0)) return kNaN;
    if (x <= 0.0) return 0.0;
    if (std::isinf(x)) return 1.0;
    const double y = x / 2.0, h = lambda / 2.0, a = df / 2.0;
    if (h == 0.0) return GammaP(a, y);
    // Σ Poisson(h; j) P(a + j, y), with P(a + j + 1, y) = P(a + j, y) - y^(a+j) e^-y / Γ(a + j +
    // 1).
    const int j0 = static_cast<int>(std::floor(h));
    double step = 0.0;
    const double p0 = GammaPStep(a + j0, y, step);
    return SumOutwardFromMode(
        j0, std::exp(LogPoissonWeight(h, j0)), p0, step, [h](int j) { return h / (j + 1.0); },
        [y, a](int j) { return y / (a + j + 1.0); });
}

double NoncentralFCdf(double F, double df1, double df2, double lambda) {
    if (std::isnan(F) || !(df1 > 0.0) || !(df2 > 0.0) || !(lambda >= 0.0)) return kNaN;
    if (F <= 0.0) return 0.0;
    if (std::isinf(F)) return 1.0;
    const double z = df1 * F / (df1 * F + df2), zc = df2 / (df1 * F + df2);
    const double a = df1 / 2.0, b = df2 / 2.0, h = lambda / 2.0;
    double step = 0.0;
    if (h == 0.0) return IncompleteBetaStep(z, zc, a, b, step);
    // Σ Poisson(h; j) I_z(a + j, b), stepping with the recurrence of I in its first parameter.
    const int j0 = static_cast<int>(std::floor(h));
    const double i0 = IncompleteBetaStep(z, zc, a + j0, b, step);
    return SumOutwardFromMode(
        j0, std::exp(LogPoissonWeight(h, j0)), i0, step, [h](int j) { return h / (j + 1.0); },
        [z, a, b](int j) { return z * (a + j + b) / (a + j + 1.0); });
}

double NoncentralTCdf(double t, double df, double delta) {
    if (std::isnan(t) || std::isnan(delta) || !(df > 0.0)) return kNaN;
    if (t < 0.0) return 1.0 - NoncentralTCdf(-t, df, -delta);
    const double lowerNormal = 0.5 * std::erfc(delta / std::sqrt(2.0));  // Φ(-δ)
    if (t == 0.0) return lowerNormal;
    if (std::isinf(t)) return 1.0;
    // Lenth's series: Φ(-δ) + ½ Σ_j [p_j I_x(j + ½, df/2) + q_j I_x(j + 1, df/2)] with
    // x = t² / (t² + df), p_j = e^-h h^j / j!, q_j = δ/√2 e^-h h^j / Γ(j + 3/2) and h = δ²/2.
    const double x = t * t / (t * t + df), xc = df / (t * t + df), b = df / 2.0;
    const double h = delta * delta / 2.0;
    double step = 0.0;
    if (h == 0.0) return lowerNormal + 0.5 * IncompleteBetaStep(x, xc, 0.5, b, step);
    const int j0 = static_cast<int>(std::floor(h));
    const double lnPow = -h + j0 * std::log(h);
    const auto stepUp = [x, b](double a) { return x * (a + b) / (a + 1.0); };
    const double iP = IncompleteBetaStep(x, xc, j0 + 0.5, b, step);
    const double sumP = SumOutwardFromMode(
        j0, std::exp(lnPow - std::lgamma(j0 + 1.0)), iP, step, [h](int j) { return h / (j + 1.0); },
        [stepUp](int j) { return stepUp(j + 0.5); });
    const double iQ = IncompleteBetaStep(x, xc, j0 + 1.0, b, step);
    const double sumQ = SumOutwardFromMode(
        j0, delta / std::sqrt(2.0) * std::exp(lnPow - std::lgamma(j0 + 1.5)), iQ, step,
        [h](int j) { return h / (j + 1.5); }, [stepUp](int j) { return stepUp(j + 1.0); });
    const double p = lowerNormal + 0.5 * (sumP + sumQ);
    return p < 0.0 ? 0.0 : (p > 1.0 ? 1.0 : p);
}

}  // namespace PROBDIST::exact
