// Kolmogorov-Smirnov distributions: the one-sided statistic D+ exactly for n up to 50 (the
// Birnbaum-Tingey sum written as a recursion on boundary values, so that the same sum serves a
// step-shaped null distribution) and by the limiting form 1 - exp(-2 n d^2) above; the limiting
// distribution of the two-sample statistic; and a discrete distribution given as a list of
// probabilities. All counts are 32-bit.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/DIMROOT.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;
constexpr int kExactMaxN = 50;

// Work arrays of KsExactSum, a per-thread cache kept for the life of the thread (grown only for
// sums beyond n = 50).
thread_local std::vector<double> KsQ(kExactMaxN + 1), KsPow(kExactMaxN + 1);

double LimitingOneSided(int n, double d) {
    return 1.0 - DIMGNRL::SafeExp(-2.0 * n * d * d);
}

}  // namespace

// Σ_{j=0..m} C(n, j) c(j)^(n-j) q(j) with q(0) = 1 and q(k) = 1 - Σ_{j<k} C(k, j) c(j)^(k-j) q(j).
// With c(j) = 1 - d - j/n this is Birnbaum and Tingey's P(D+_n > d): by Abel's identity
// q(j) = d (d + j/n)^(j-1).
double KsExactSum(int n, int m, std::span<const double> c) {
    if (m < 0 || n < 0 || static_cast<std::size_t>(m) >= c.size()) return kNaN;
    if (KsQ.size() < static_cast<std::size_t>(m) + 1) {
        KsQ.resize(m + 1);
        KsPow.resize(m + 1);
    }
    // KsPow[j] holds c(j)^(k - j) as k grows, one multiplication a step.
    KsQ[0] = 1.0;
    for (int j = 0; j <= m; ++j) KsPow[j] = 1.0;
    for (int k = 1; k <= m; ++k) {
        double s = 0.0;
        for (int j = 0; j < k; ++j) {
            KsPow[j] *= c[j];
            s += BinomCoef(k, j) * KsPow[j] * KsQ[j];
        }
        KsQ[k] = 1.0 - s;
    }
    double sum = 0.0;
    for (int j = 0; j <= m; ++j) sum += BinomCoef(n, j) * std::pow(c[j], n - j) * KsQ[j];
    return sum;
}

double KsTailExact(int n, double d) {
    if (std::isnan(d) || n < 1) return kNaN;
    if (d <= 0.0) return 0.0;
    if (d >= 1.0) return 1.0;
    if (n > kExactMaxN) return LimitingOneSided(n, d);
    const int m = std::max(0, static_cast<int>(std::floor(n * (1.0 - d) - 1e-5)));
    std::array<double, kExactMaxN + 1> c;
    for (int j = 0; j <= m; ++j) c[j] = 1.0 - (static_cast<double>(j) / n + d);
    return 1.0 - KsExactSum(n, m, std::span<const double>(c.data(), m + 1));
}

// Boundary values from the jumps of the null distribution function: whether a level falls
// exactly on a jump is decided in single precision, so that sums of decimal probabilities that
// differ from the level only by rounding count as hitting it.
double KsTailDiscrete(int n, double d, std::span<const double> f, int side) {
    if (std::isnan(d) || n < 1) return kNaN;
    if (d <= 0.0) return 0.0;
    if (d >= 1.0) return 1.0;
    if (n > kExactMaxN) return LimitingOneSided(n, d);
    const int m = std::max(0, static_cast<int>(std::floor(n * (1.0 - d) - 1e-5)));
    const std::size_t K = f.empty() ? 0 : f.size() - 1;
    std::array<double, kExactMaxN + 1> c;
    for (int j = 0; j <= m; ++j) {
        const double b = static_cast<double>(j) / n + d;
        const float e = static_cast<float>(side == 0 ? b : 1.0 - b);
        c[j] = 0.0;  // a level never reached
        double acc = 0.0;
        for (std::size_t i = 1; i <= K; ++i) {
            const double next = acc + f[i];
            if (e == static_cast<float>(acc)) {
                c[j] = 1.0 - b;
                break;
            }
            if (static_cast<float>(acc) < e && e < static_cast<float>(next)) {
                c[j] = side == 0 ? 1.0 - next : acc;
                break;
            }
            acc = next;
        }
    }
    return 1.0 - KsExactSum(n, m, std::span<const double>(c.data(), m + 1));
}

namespace {

// x^k for a whole k >= 0 by repeated squaring.
double WholePower(double x, int k) {
    double r = 1.0;
    for (; k > 0; k >>= 1, x *= x)
        if (k & 1) r *= x;
    return r;
}

// P(D+_n > d) by Birnbaum and Tingey's sum Σ_{j=0..m} C(n, j) d (d + j/n)^(j-1) (1 - d - j/n)^(n-j)
// over the same j as KsTailExact, with its derivative in d (1 <= n <= 50, 0 < d < 1).
double KsUpperTailAndSlope(int n, double d, double& slope) {
    const int m = std::max(0, static_cast<int>(std::floor(n * (1.0 - d) - 1e-5)));
    double sum = 0.0, dsum = 0.0, coef = 1.0;  // coef = C(n, j), exact in double for n <= 50
    for (int j = 0; j <= m; ++j) {
        const double left = d + static_cast<double>(j) / n, right = 1.0 - left;
        if (right > 0.0) {
            // d (d + j/n)^(j-1) is 1 for j = 0.
            const double term =
                coef * WholePower(right, n - j) * (j == 0 ? 1.0 : d * WholePower(left, j - 1));
            sum += term;
            dsum += term * ((j == 0 ? 0.0 : 1.0 / d + (j - 1) / left) - (n - j) / right);
        }
        coef = coef * (n - j) / (j + 1.0);
    }
    slope = dsum;
    return sum;
}

}  // namespace

// The root of P(D+_n <= x) = p on [1e-5, 0.99999], accepted as a root search's would be. The
// distribution function is smooth in x between the points j/n and rises steeply: Newton's
// method on Birnbaum and Tingey's sum from the limiting form corrected for small samples
// (Stephens) reaches it in a few steps, safeguarded by bisection; the root is found to 1e-12,
// where the search it replaces stopped within 1e-5.
double KsCriticalValue(double n, double p, int side) {
    if (std::isnan(n) || std::isnan(p) || n < 1.0) return kNaN;
    if (p <= 0.0) return 0.0;
    if (p >= 1.0) return 1.0;
    if (n > kExactMaxN) return std::sqrt(-std::log(1.0 - p) / (2.0 * n));
    // Sides other than 0 and 1 have no objective: there is nothing to search for.
    if (side != 0 && side != 1) return DIMGNRL::kNoSolution;
    const int nn = DIMGNRL::RoundToInt(n);
    constexpr double kLo = 1e-5, kHi = 0.99999;
    double lo = kLo, hi = kHi;
    const double limiting = std::sqrt(-std::log1p(-p) / (2.0 * nn));
    double x = limiting - 1.0 / (6.0 * nn);
    if (!(x > lo && x < hi)) x = std::clamp(limiting, lo, hi);
    double fx = 0.0;
    for (int it = 0; it < 100; ++it) {
        double slope = 0.0;
        fx = 1.0 - KsUpperTailAndSlope(nn, x, slope) - p;  // rises with x; slope of the tail
        if (fx > 0.0)
            hi = x;
        else if (fx < 0.0)
            lo = x;
        else
            break;
        double next = slope < 0.0 ? x + fx / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
        const bool done = std::fabs(next - x) <= 1e-12;
        x = next;
        if (done || hi - lo <= 1e-12) break;  // fx stays that of a point within 1e-12
    }
    // A root beyond the interval: the search ends at its edge, judged by the residual there.
    if (x <= kLo + 1e-12 || x >= kHi - 1e-12) {
        x = x <= kLo + 1e-12 ? kLo : kHi;
        fx = KsTailExact(nn, x) - p;
    }
    return DIMROOT::AcceptCriticalValue(x, fx);
}

double DiscreteCdf(double x, std::span<const double> f) {
    if (std::isnan(x)) return kNaN;
    const std::size_t K = f.empty() ? 0 : f.size() - 1;
    if (x < 0.0) return 0.0;
    if (x > static_cast<double>(K)) return 1.0;
    const int top = DIMGNRL::RoundToInt(x);
    double sum = 0.0;
    for (int i = 1; i <= top; ++i) sum += f[i];
    return sum;
}

double DiscreteQuantile(double u, std::span<const double> f) {
    if (std::isnan(u)) return kNaN;
    const std::size_t K = f.empty() ? 0 : f.size() - 1;
    const double target = u - 1e-5;
    double sum = 0.0;
    for (std::size_t i = 1; i <= K; ++i) {
        sum += f[i];
        if (sum >= target) return static_cast<double>(i);
    }
    return static_cast<double>(K);
}

double SmirnovAsymptotic(int m, int n, double d, bool oneSided) {
    if (std::isnan(d) || m < 1 || n < 1) return kNaN;
    if (d <= 0.0) return 0.0;
    const double L = static_cast<double>(m) * n / (static_cast<double>(m) + n);
    if (oneSided) return 1.0 - DIMGNRL::SafeExp(-2.0 * L * d * d);
    // Kolmogorov's series, stopped after a term below 1e-4 or after 21 terms.
    double s = 0.0;
    for (int j = 1; j <= 21; ++j) {
        const double term = DIMGNRL::SafeExp(-2.0 * j * j * L * d * d);
        s += (j % 2 == 1) ? term : -term;
        if (term < 1e-4) break;
    }
    // For small d the 21 terms do not settle: keep the result a probability.
    const double r = 1.0 - 2.0 * s;
    return r < 0.0 ? 0.0 : (r > 1.0 ? 1.0 : r);
}

}  // namespace PROBDIST
