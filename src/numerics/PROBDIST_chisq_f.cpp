// Chi-square and F distributions: exact finite sums for whole degrees of freedom below fixed
// thresholds, normal approximations (Wilson-Hilferty, Paulson, Abramowitz and Stegun 26.6.16)
// above them. The thresholds are part of the results the analyses show.
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;
using DIMGNRL::kNoSolution;
using DIMGNRL::kPi;

// Bisection on m in (0, 1), value = scale (1/m - 1), until the midpoint moves by at most 1e-5
// of itself; returns the value at the last midpoint (not evaluated). upperProb(value) must fall
// as the value grows. The iteration cap only matters for probabilities near 0, where the root
// runs off towards m = 0. Where the caller knows upperProb's root to within band, a midpoint
// farther from it than that is judged without evaluating upperProb: the bisection takes the
// same path at the cost of the few evaluations near the root.
template <class UpperProb>
double BisectUpper(double p, double scale, UpperProb upperProb, double root = 0.0,
                   double band = -1.0) {
    double low = 0.0, high = 1.0, m = 0.5;
    for (int it = 0; it < 200; ++it) {
        const double value = (1.0 / m - 1.0) * scale;
        bool above;  // upperProb(value) > p: the value lies below the root
        if (band >= 0.0 && value < root - band)
            above = true;
        else if (band >= 0.0 && value > root + band)
            above = false;
        else
            above = upperProb(value) > p;
        if (above)
            high = m;
        else
            low = m;
        const double mNew = (low + high) / 2.0;
        const bool done = std::fabs(mNew - m) <= 1e-5 * mNew;
        m = mNew;
        if (done) break;
    }
    return (1.0 / m - 1.0) * scale;
}

double ChiSquareUpper(double df, double x) {
    double xx = x, p = 0.0;
    ChiSquareExact(1, df, xx, p);
    return p;
}

double FUpper(double df1, double df2, double f) {
    double ff = f, p = 0.0;
    FDistExact(1, df1, df2, ff, p);
    return p;
}

// FDistExact's bisection of its series for the upper probability q = 1 - p (whole df, one of
// them at most 10), judging most midpoints by where the series crosses q: the accurate quantile
// moved by the series' own error there (its cut at 1e-5 of the sum), to first order. Only
// midpoints near that crossing evaluate the series, so the bisection ends where it always did.
// Below the lower 0.001 quantile the series' cut is no longer small beside the tail, and the
// series crosses q more than once: there, and wherever its error moves the crossing by more than
// 1e-4, the first-order crossing is not to be trusted and every midpoint evaluates the series.
// accurate, when given, receives the accurate quantile where it was computed (else 0).
double ExactSideQuantile(double p, double df1, double df2, double* accurate = nullptr) {
    if (accurate) *accurate = 0.0;
    const double q = 1.0 - p;
    const auto series = [df1, df2](double v) { return FUpper(df1, df2, v); };
    if (p < 1e-3) return BisectUpper(q, df2 / df1, series);
    double density = 0.0;
    const double f = exact::FQuantile(p, df1, df2, 0.0, 0.0, &density);
    if (!(f > 0.0 && std::isfinite(f) && density > 0.0)) return BisectUpper(q, df2 / df1, series);
    const double shift = (series(f) - q) / density;
    if (!(std::fabs(shift) <= 1e-4 * f)) return BisectUpper(q, df2 / df1, series);
    if (accurate) *accurate = f;
    return BisectUpper(q, df2 / df1, series, f + shift, 4.0 * std::fabs(shift) + 1e-6 * f);
}

}  // namespace

double approx::ChiSquareCdf(double x, double df) {
    if (std::isnan(x) || std::isnan(df)) return kNaN;
    if (!(x > 1e-10)) return 0.0;
    if (df <= 0.0) return 1.0;
    if (std::isinf(x)) return 1.0;
    // Small df: the chi-square as df times an F with 10000 denominator degrees of freedom.
    if (df <= 21.0) return approx::FCdf(x / df, df, 10000.0);
    // Wilson-Hilferty.
    const double s = 2.0 / (9.0 * df);
    return NormalCdf((std::cbrt(x / df) - (1.0 - s)) / std::sqrt(s));
}

double approx::ChiSquareQuantile(double p, double df) {
    if (std::isnan(p) || std::isnan(df)) return kNaN;
    if (!(df > 0.0)) return kNoSolution;
    if (p <= 0.0) return 0.0;
    if (p >= 1.0) return kNoSolution;
    if (df > 10.0) {
        double df1 = 999999.0, df2 = df;
        return df / approx::FQuantile(1.0 - p, df1, df2);
    }
    // The exact series need whole degrees of freedom: a fractional df is inverted through the
    // distribution function, which takes any df.
    if (DIMGNRL::Frac(df) != 0.0) {
        return BisectUpper(1.0 - p, 1.0,
                           [df](double v) { return 1.0 - approx::ChiSquareCdf(v, df); });
    }
    double x = 0.0, q = 1.0 - p;
    ChiSquareExact(2, df, x, q);
    return x;
}

void ChiSquareExact(int Mode, double df, double& x, double& p) {
    if (Mode == 1) {
        if (std::isnan(x) || !(df > 0.0)) {
            p = kNaN;
            return;
        }
        if (x <= 0.0) {
            p = 1.0;
            return;
        }
        if (df > 40.0) {
            // Wilson-Hilferty.
            const double s = 2.0 / (9.0 * df);
            double z = (std::cbrt(x / df) - 1.0 + s) / std::sqrt(s);
            NormalDist(1, z, p);
            return;
        }
        // The finite series of the upper probability: e^(-x/2) Σ (x/2)^j / j! for even df,
        // 2Q(√x) + 2φ(√x) Σ x^(r - 1/2) / (1·3·…·(2r - 1)) for odd df.
        const int start =
            2 - static_cast<int>(std::floor(df)) + 2 * static_cast<int>(std::floor(df / 2.0));
        double prob, term;
        if (start != 1) {
            prob = std::exp(-x / 2.0);
            term = prob / 2.0;
        } else {
            double r = std::sqrt(x), q = 0.0;
            NormalDist(1, r, q);
            prob = 2.0 * q;
            term = std::exp(-x / 2.0) * 0.3989422804 / r;
        }
        if (!(df - 1.0 < start)) {
            const double last = std::nearbyint(df - 1.0);
            for (double i = start; i <= last; i += 2.0) {
                term = x * term / i;
                prob += 2.0 * term;
            }
        }
        p = prob;
    } else if (Mode == 2) {
        if (std::isnan(p) || !(df > 0.0)) {
            x = kNaN;
            return;
        }
        if (p <= 0.0) {
            x = kNoSolution;
            return;
        }
        if (p >= 1.0) {
            x = 0.0;
            return;
        }
        if (df == 1.0) {
            double z = 0.0, half = p / 2.0;
            NormalDist(2, z, half);
            x = z * z;
        } else if (df == 2.0) {
            x = -2.0 * std::log(p);
        } else {
            x = BisectUpper(p, 1.0, [df](double v) { return ChiSquareUpper(df, v); });
        }
    }
}

double approx::FCdf(double F, double df1, double df2) {
    if (std::isnan(F) || !(df1 > 0.0) || !(df2 > 0.0)) return kNaN;
    if (F <= 0.0) return 0.0;
    if (std::isinf(F)) return 1.0;
    const double x = df2 / (df1 * F + df2);
    if (x <= 0.0) return 0.0;
    if (approx::FCdfUsesPaulson(df1, df2)) {
        // Paulson's approximation, Abramowitz and Stegun 26.6.15.
        const double c1 = 2.0 / (9.0 * df1), c2 = 2.0 / (9.0 * df2);
        const double f3 = std::cbrt(F);
        return NormalCdf(((1.0 - c2) * f3 - (1.0 - c1)) / std::sqrt(c2 * f3 * f3 + c1));
    }
    return 1.0 - IncompleteBeta(x, df2 / 2.0, df1 / 2.0);
}

double approx::FQuantile(double p, double& df1, double& df2) {
    if (std::isnan(p) || !std::isfinite(df1) || !std::isfinite(df2)) return kNaN;
    const double f1 = DIMGNRL::Frac(df1), f2 = DIMGNRL::Frac(df2);
    if (f1 != 0.0 || f2 != 0.0) {
        // Fractional degrees of freedom: interpolate between the neighbouring whole ones. A
        // degree of freedom that is already whole is passed as the caller's own variable, so
        // that the cap below reaches it.
        const double n1 = std::floor(df1), n2 = std::floor(df2);
        // Each call gets its own working copy of a shifted degree of freedom.
        const auto q = [p](double d1, double d2) { return approx::FQuantile(p, d1, d2); };
        if (f1 == 0.0) {
            double lo2 = n2, hi2 = n2 + 1.0;
            const double lo = approx::FQuantile(p, df1, lo2);
            return DIMGNRL::Lerp(lo, approx::FQuantile(p, df1, hi2), f2);
        }
        if (f2 == 0.0) {
            double lo1 = n1, hi1 = n1 + 1.0;
            const double lo = approx::FQuantile(p, lo1, df2);
            return DIMGNRL::Lerp(lo, approx::FQuantile(p, hi1, df2), f1);
        }
        const double lowRow = DIMGNRL::Lerp(q(n1, n2), q(n1 + 1.0, n2), f1);
        const double highRow = DIMGNRL::Lerp(q(n1, n2 + 1.0), q(n1 + 1.0, n2 + 1.0), f1);
        return DIMGNRL::Lerp(lowRow, highRow, f2);
    }
    if (df1 <= 10.0 || df2 <= 10.0) {
        // Exact side, capped at 999 degrees of freedom (the cap is written back).
        df1 = DIMGNRL::MinSng(df1, 999.0);
        df2 = DIMGNRL::MinSng(df2, 999.0);
        if (df1 <= 0.5 || df2 <= 0.5) return kNoSolution;
        if (p <= 0.0) return 0.0;
        if (p >= 1.0) return kNoSolution;
        return ExactSideQuantile(p, df1, df2);
    }
    if (p <= 0.0) return 0.0;
    if (p >= 1.0) return kNoSolution;
    // Abramowitz and Stegun 26.6.16.
    const double y = NormalQuantileFast(p);
    const double lambda = (y * y - 3.0) / 6.0;
    const double h = 2.0 / (1.0 / (df1 - 1.0) + 1.0 / (df2 - 1.0));
    const double w = y * std::sqrt(h + lambda) / h - (1.0 / (df1 - 1.0) - 1.0 / (df2 - 1.0)) *
                                                         (lambda + 5.0 / 6.0 - 2.0 / (3.0 * h));
    return DIMGNRL::SafeExp(2.0 * w);
}

// ---- The public routines: the approximations above, checked where they can stray ----------

double ChiSquareCdf(double x, double df) {
    const double a = approx::ChiSquareCdf(x, df);
    // Between 10 and 60 df the normal approximations (Paulson through the F route up to 21 df,
    // Wilson-Hilferty above) stray by up to 1.2e-3; elsewhere they stay within 2e-4.
    if (df > 10.0 && df < 60.0 && x > 1e-10 && std::isfinite(x))
        return exact::KeepWithin(a, exact::ChiSquareLower(x, df), exact::kCentralCdfLimit);
    return a;
}

double FCdf(double F, double df1, double df2) {
    const double a = approx::FCdf(F, df1, df2);
    // Paulson's approximation strays by up to 1.2e-3 when the smaller df is below about 40;
    // from 80 on it stays within 1.2e-4.
    if (approx::FCdfUsesPaulson(df1, df2) && std::fmin(df1, df2) < 80.0 && F > 0.0 &&
        std::isfinite(F))
        return exact::KeepWithin(a, exact::FLower(F, df1, df2), exact::kCentralCdfLimit);
    return a;
}

namespace {

// Checks a chi-square or F quantile x0 for the lower probability p against the exact tails
// (the nearer one, for accuracy in the far tails).
template <class Lower, class Upper, class Density>
double CheckPositiveQuantile(double x0, double p, Lower lower, Upper upper, Density density) {
    if (p <= 0.5) return exact::CheckQuantile(x0, p, false, exact::kQuantileLimit, lower, density);
    return exact::CheckQuantile(x0, 1.0 - p, true, exact::kQuantileLimit, upper, density);
}

}  // namespace

double ChiSquareQuantile(double p, double df) {
    const double x0 = approx::ChiSquareQuantile(p, df);
    if (!(p > 0.0 && p < 1.0) || !(df > 0.0)) return x0;  // NaN and the sentinels
    return CheckPositiveQuantile(
        x0, p, [df](double v) { return exact::ChiSquareLower(v, df); },
        [df](double v) { return exact::ChiSquareUpper(v, df); },
        [df](double v) { return exact::ChiSquarePdf(v, df); });
}

double FQuantile(double p, double& df1, double& df2) {
    // The quantile is that of the df asked for, even where the exact side caps the df it hands
    // back at 999.
    const double d1 = df1, d2 = df2;
    const bool whole = DIMGNRL::Frac(d1) == 0.0 && DIMGNRL::Frac(d2) == 0.0;
    if (whole && (d1 <= 10.0 || d2 <= 10.0) && d1 > 0.5 && d2 > 0.5 && d1 <= 999.0 && d2 <= 999.0 &&
        p > 0.0 && p < 1.0) {
        // The exact side without its cap. Where the bisection's result lies within 1e-3 of the
        // accurate quantile found on the way, the check below could only keep it.
        double accurate = 0.0;
        const double f0 = ExactSideQuantile(p, d1, d2, &accurate);
        if (std::fabs(f0 - accurate) <= 1e-3 * accurate) return f0;
        return exact::FQuantile(p, d1, d2, f0, exact::kQuantileLimit);
    }
    const double f0 = approx::FQuantile(p, df1, df2);
    if (!(p > 0.0 && p < 1.0) || !(d1 > 0.0 && d2 > 0.0) || !std::isfinite(d1) ||
        !std::isfinite(d2))
        return f0;  // NaN and the sentinels
    return exact::FQuantile(p, d1, d2, f0, exact::kQuantileLimit);
}

void FDistExact(int Mode, double df1, double df2, double& F, double& p) {
    // The finite series exist for whole df only; above a million df a series (and the bisection
    // over it) would run for seconds, and no caller goes beyond 999.
    const auto whole = [](double df) { return df >= 1.0 && df <= 1e6 && df == std::floor(df); };
    const bool dfValid = whole(df1) && whole(df2);
    if (Mode == 1) {
        if (std::isnan(F) || !dfValid) {
            p = kNaN;
            return;
        }
        if (F <= 0.0) {
            p = 1.0;
            return;
        }
        if (std::isinf(F)) {
            p = 0.0;
            return;
        }
        // The finite series of Abramowitz and Stegun 26.6.4 to 26.6.8, by the parities of the
        // degrees of freedom, with a relative cut of 1e-5 on the terms.
        const double x = df2 / (df1 * F + df2);
        const double y = std::sqrt(1.0 - x);
        const double a0 = 2.0 * std::floor(df1 / 2.0) - df1 + 2.0;
        const double b0 = 2.0 * std::floor(df2 / 2.0) - df2 + 2.0;
        const double c = 2.0 * a0 - b0;
        double prob, t;
        if (c == 1.0) {  // df1 odd, df2 odd
            prob = 1.0 - (2.0 / kPi) * std::atan(y / std::sqrt(x));
            t = y * std::sqrt(x) / kPi;
        } else if (c == 2.0) {  // both even
            prob = x;
            t = x * (1.0 - x);
        } else if (c == 3.0) {  // df1 even, df2 odd
            prob = std::sqrt(x);
            t = (1.0 - x) * std::sqrt(x) / 2.0;
        } else {  // df1 odd, df2 even
            prob = 1.0 - y;
            t = y * x / 2.0;
        }
        double j = b0;
        for (double i = b0; i <= df2; i += 2.0) {
            j = i;
            // A vanished term stays 0: stopping then changes nothing and keeps a huge df2 (where
            // i += 2 no longer moves i) from looping without end.
            if (i >= df2 || prob * 1e-5 > std::fabs(2.0 * t / i) || t == 0.0) break;
            prob -= 2.0 * t / i;
            t = t * x * (1.0 + a0 / i);
        }
        for (double i = a0; i <= df1; i += 2.0) {
            if (i >= df1 || prob * 1e-5 > std::fabs(2.0 * t / i) || t == 0.0) break;
            prob += 2.0 * t / i;
            t = t * (1.0 - x) * (1.0 + j / i);
        }
        p = prob;
    } else if (Mode == 2) {
        if (std::isnan(p) || !dfValid) {
            F = kNaN;
            return;
        }
        if (p <= 0.0) {
            F = kNoSolution;
            return;
        }
        if (p >= 1.0) {
            F = 0.0;
            return;
        }
        if (df1 > 30.0 && df2 > 30.0) {
            // Paulson's approximation inverted.
            double z = 0.0, q = p;
            NormalDist(2, z, q);
            const double a = 2.0 / (9.0 * df1), b = 2.0 / (9.0 * df2);
            const double disc =
                a * (1.0 - b) * (1.0 - b) + b * (1.0 - a) * (1.0 - a) - a * b * z * z;
            const double den = (1.0 - b) * (1.0 - b) - b * z * z;
            // Only far-out probabilities leave the approximation's range: bisect those instead.
            if (disc >= 0.0 && den > 0.0) {
                const double r = ((1.0 - a) * (1.0 - b) + z * std::sqrt(disc)) / den;
                F = r * r * r;
                return;
            }
        }
        F = BisectUpper(p, df2 / df1, [df1, df2](double v) { return FUpper(df1, df2, v); });
    }
}

}  // namespace PROBDIST
