// Binomial, hypergeometric and Poisson distributions. The cumulative probabilities sum from the
// end nearer to k; the Poisson ones go through the chi-square relation.
#include <algorithm>
#include <array>
#include <cmath>

#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/PROBDIST_detail.h"

namespace PROBDIST {

namespace {

using DIMGNRL::kNaN;
constexpr int kQuantileCap = 502;
// Up to this many trials a distribution function is a sum of masses.
constexpr int kSummedTrials = 1000;

// A number of trials that rounds to a 32-bit count; anything else (NaN, negative, huge) has no
// binomial distribution.
bool ValidTrials(double n) {
    return n >= 0.0 && n <= 2147483647.0;
}

double LogBinomCoef(double n, double k) {
    return std::lgamma(n + 1.0) - std::lgamma(k + 1.0) - std::lgamma(n - k + 1.0);
}

}  // namespace

double BinomialPmf(double n, int k, double p) {
    if (!ValidTrials(n) || std::isnan(p) || p < 0.0 || p > 1.0) return kNaN;
    const int m = DIMGNRL::RoundToInt(n);
    if (k < 0 || k > m) return 0.0;
    if (p == 0.0) return k == 0 ? 1.0 : 0.0;
    if (p == 1.0) return k == m ? 1.0 : 0.0;
    const double c = BinomCoef(m, k);
    if (std::isfinite(c)) return c * std::pow(p, k) * std::pow(1.0 - p, n - k);
    // Above about 1000 trials the coefficient itself overflows: take the product in logarithms.
    return std::exp(LogBinomCoef(m, k) + k * std::log(p) + (n - k) * std::log1p(-p));
}

double BinomialCdf(double n, int k, double p) {
    if (!ValidTrials(n) || std::isnan(p) || p < 0.0 || p > 1.0) return kNaN;
    const int m = DIMGNRL::RoundToInt(n);
    if (k < 0) return 0.0;
    if (k >= m) return 1.0;
    // Many trials: a sum would take as many terms, each from log-gamma.
    if (m > kSummedTrials && p > 0.0 && p < 1.0) {
        double lower = 0.0, upper = 0.0;
        exact::BinomialTails(k, m, p, lower, upper);
        return lower;
    }
    double sum = 0.0;
    if (n / 2.0 < k) {
        for (int i = m; i >= k + 1; --i) sum += BinomialPmf(n, i, p);
        return 1.0 - sum;
    }
    for (int i = 0; i <= k; ++i) sum += BinomialPmf(n, i, p);
    return sum;
}

std::vector<double>& FillBinomialMasses(std::vector<double>& workspace, int n, double p,
                                        double negligible) {
    if (n >= 0 && workspace.size() < static_cast<std::size_t>(n) + 1)
        workspace.resize(static_cast<std::size_t>(n) + 1);
    BinomialMasses(n, p, workspace, negligible);
    return workspace;
}

bool BinomialMasses(int n, double p, std::span<double> out, double negligible) {
    if (n < 0 || !(p >= 0.0 && p <= 1.0) || out.size() < static_cast<std::size_t>(n) + 1)
        return false;
    std::fill(out.begin(), out.begin() + n + 1, 0.0);
    BinomialMassesWithin(n, p, out, negligible);
    return true;
}

MassSpan BinomialMassesWithin(int n, double p, std::span<double> out, double negligible) {
    if (n < 0 || !(p >= 0.0 && p <= 1.0) || out.size() < static_cast<std::size_t>(n) + 1) return {};
    if (p == 0.0 || p == 1.0) {
        const int k = p == 0.0 ? 0 : n;
        out[k] = 1.0;
        return {k, k};
    }
    // Below `negligible` a mass cannot count beside the others (below 1e-300 none can); stopping
    // there keeps the recurrence out of subnormal numbers.
    const double tiny = std::max(negligible, 1e-300);
    const int mode = std::clamp(static_cast<int>(std::floor((n + 1) * p)), 0, n);
    // Of many trials the log-gammas lose digits (1e-10 of the mass at 1e5 trials): the mass is
    // p q (n + 1) times p^(k + 1) q^(n - k + 1) / B(k + 1, n - k + 1), formed from the departure
    // of p from the mode.
    out[mode] =
        n > kSummedTrials
            ? exact::BetaFront(p, 1.0 - p, mode + 1.0, n - mode + 1.0) / (p * (1.0 - p) * (n + 1.0))
            : std::exp(LogBinomCoef(n, mode) + mode * std::log(p) + (n - mode) * std::log1p(-p));
    const double odds = p / (1.0 - p);
    MassSpan span{mode, mode};
    for (int k = mode + 1; k <= n && out[k - 1] > tiny; ++k) {
        out[k] = out[k - 1] * odds * (n - k + 1) / k;
        span.last = k;
    }
    for (int k = mode - 1; k >= 0 && out[k + 1] > tiny; --k) {
        out[k] = out[k + 1] / odds * (k + 1) / (n - k);
        span.first = k;
    }
    return span;
}

namespace {

// BinomialQuantile's search by summing, with each probability computed once: the lower sums
// grow by one term a step, and the upper sums (needed only where k > n/2, so for at most about
// 1000 trials below the cap) are the partial sums from m downward.
double BinomialQuantileBySums(double target, double n, double p) {
    const int m = DIMGNRL::RoundToInt(n);
    double lower = 0.0;
    std::array<double, 2 * kQuantileCap + 3> upper;  // upper[i] = Σ pmf(j), j = m down to i
    bool upperReady = false;
    for (int k = 0; k < kQuantileCap; ++k) {
        double cdf;
        if (k > m) {
            cdf = 1.0;
        } else if (n / 2.0 < k) {
            if (!upperReady) {
                upper[m + 1] = 0.0;
                for (int i = m; i >= k + 1; --i) upper[i] = upper[i + 1] + BinomialPmf(n, i, p);
                upperReady = true;
            }
            cdf = 1.0 - upper[k + 1];
        } else {
            lower += BinomialPmf(n, k, p);
            cdf = lower;
        }
        if (cdf >= target) return k;
    }
    return kQuantileCap;
}

}  // namespace

// The first k whose cumulative probability (summed from the nearer end, as BinomialCdf does)
// reaches u - 1e-5. For whole n and 0 < p < 1 the search starts at the normal approximation's
// quantile with Cornish and Fisher's skewness term, takes both tails there from the incomplete
// beta function and walks to the answer with the ratio of neighbouring probabilities (a step or
// two); other arguments take the sums.
double BinomialQuantile(double u, double n, double p) {
    if (std::isnan(u) || !ValidTrials(n) || std::isnan(p) || p < 0.0 || p > 1.0) return kNaN;
    const double target = u - 1e-5;
    const int m = DIMGNRL::RoundToInt(n);
    if (static_cast<double>(m) != n || m < 1 || p == 0.0 || p == 1.0 || !(target > 0.0) ||
        !(target < 1.0))
        return BinomialQuantileBySums(target, n, p);
    const int last = std::min(m, kQuantileCap - 1);  // no k beyond this is looked at
    const double mean = n * p, sd = std::sqrt(n * p * (1.0 - p));
    const double z = NormalQuantileFast(target);
    const double start = mean + sd * z + (1.0 - 2.0 * p) * (z * z - 1.0) / 6.0 - 0.5;
    int k = start <= 0.0 ? 0 : (start >= last ? last : static_cast<int>(std::ceil(start)));
    if (k == m) --k;      // the tails below need k < m; P(X <= m) is 1
    double lower, upper;  // P(X <= k), P(X > k)
    exact::BinomialTails(k, m, p, lower, upper);
    const double odds = p / (1.0 - p);  // P(X = j + 1) / P(X = j) = (m - j) / (j + 1) · odds
    double pmf = std::exp(std::lgamma(m + 1.0) - std::lgamma(k + 1.0) - std::lgamma(m - k + 1.0) +
                          k * std::log(p) + (m - k) * std::log1p(-p));
    // The cumulative probability as the search compares it: the lower sum up to n/2, one less
    // the upper sum beyond.
    const auto cdf = [n](int j, double lo, double up) { return n / 2.0 < j ? 1.0 - up : lo; };
    if (cdf(k, lower, upper) >= target) {
        while (k > 0) {  // down while the one below still reaches the target
            const double lowerBelow = lower - pmf, upperBelow = upper + pmf;
            if (!(cdf(k - 1, lowerBelow, upperBelow) >= target)) break;
            pmf *= k / ((m - k + 1.0) * odds);
            lower = lowerBelow, upper = upperBelow;
            --k;
        }
        return k;
    }
    while (k < last) {  // up until it is reached
        pmf *= (m - k) / (k + 1.0) * odds;
        ++k;
        lower += pmf;
        upper -= pmf;
        if (k == m || cdf(k, lower, k == m ? 0.0 : upper) >= target) return k;
    }
    return kQuantileCap;
}

double HypergeomPmf(int N, int n, int k, double p) {
    if (std::isnan(p) || p < 0.0 || p > 1.0 || N < 0 || n < 0) return kNaN;
    const int K1 = DIMGNRL::RoundToInt(N * p);  // successes in the population
    const int K2 = N - K1;
    if (k < 0 || k > n || k > K1 || n - k > K2) return 0.0;
    const double num = BinomCoef(K1, k) * BinomCoef(K2, n - k);
    const double den = BinomCoef(N, n);
    if (std::isfinite(num) && std::isfinite(den)) return num / den;
    // Populations above about 1000: the coefficients overflow, their ratio does not.
    return std::exp(LogBinomCoef(K1, k) + LogBinomCoef(K2, n - k) - LogBinomCoef(N, n));
}

double HypergeomCdf(int N, int n, int k, double p) {
    if (std::isnan(p) || p < 0.0 || p > 1.0 || N < 0 || n < 0) return kNaN;
    if (k < 0) return 0.0;
    if (k > n) return 1.0;
    double sum = 0.0;
    if (n / 2.0 < k) {
        for (int i = n; i >= k + 1; --i) sum += HypergeomPmf(N, n, i, p);
        return 1.0 - sum;
    }
    for (int i = 0; i <= k; ++i) sum += HypergeomPmf(N, n, i, p);
    return sum;
}

double PoissonPmf(int k, double mu) {
    if (std::isnan(mu) || mu < 0.0) return kNaN;
    if (k < 0) return 0.0;
    if (k == 0) return DIMGNRL::SafeExp(-mu);
    if (std::isinf(mu)) return 0.0;
    if (mu == 0.0) return 0.0;
    // mu^k e^-mu / k!, formed from the departure of k from mu where k is large.
    return exact::GammaFront(k, mu) / k;
}

// P(X <= k) = Q(k + 1, mu) and P(X > k) = P(k + 1, mu), the incomplete gamma functions.
double PoissonCdf(double k, double mu, bool lowerTail) {
    if (std::isnan(k) || std::isnan(mu) || mu < 0.0) return kNaN;
    k = std::floor(k);
    if (k < 0.0) return lowerTail ? 0.0 : 1.0;
    if (std::isinf(k)) return lowerTail ? 1.0 : 0.0;
    return lowerTail ? exact::GammaQ(k + 1.0, mu) : exact::GammaP(k + 1.0, mu);
}

double PoissonQuantile(double u, double mu) {
    if (std::isnan(u) || std::isnan(mu) || mu < 0.0) return kNaN;
    const double target = u - 1e-5;
    for (int k = 0; k < kQuantileCap; ++k) {
        if (PoissonCdf(k, mu) >= target) return k;
    }
    return kQuantileCap;
}

}  // namespace PROBDIST
