#pragma once
// The exact powers of the exact tests of proportions written from their definitions with
// Boost.Math, apart from the program's sweeps: each critical count found by halving on Boost's
// distribution function, each rejection region's probability taken from Boost's binomial law.
// The independent reference of the tests that hold the program's exact powers and sizes.

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <cmath>
#include <vector>

namespace testsupport::exact {

namespace bm = boost::math;

// The largest count c of Binomial(n, p0) with P(X <= c) <= level (-1 where P(X = 0) exceeds it).
inline long LowerCritical(long n, double p0, double level) {
    const bm::binomial law(static_cast<double>(n), p0);
    long in = -1, out = n + 1;  // the cdf at `in` within the level, at `out` not
    while (out - in > 1) {
        const long mid = (in + out) / 2;
        (bm::cdf(law, static_cast<double>(mid)) <= level ? in : out) = mid;
    }
    return in;
}

// P(X <= c) and P(X >= c) of Binomial(n, p), 0 outside the counts.
inline double AtMost(long n, double p, long c) {
    if (c < 0) return 0;
    if (c >= n) return 1;
    return bm::cdf(bm::binomial(static_cast<double>(n), p), static_cast<double>(c));
}
inline double AtLeast(long n, double p, long c) {
    if (c <= 0) return 1;
    if (c > n) return 0;
    return bm::cdf(
        bm::complement(bm::binomial(static_cast<double>(n), p), static_cast<double>(c - 1)));
}

// The smallest count c of Binomial(n, p0) with P(X >= c) <= level (n + 1 where P(X = n) exceeds
// it).
inline long UpperCritical(long n, double p0, double level) {
    long in = n + 1, out = -1;  // P(X >= in) within the level, P(X >= out) not
    while (in - out > 1) {
        const long mid = (in + out) / 2;
        (AtLeast(n, p0, mid) <= level ? in : out) = mid;
    }
    return in;
}

// The power of the exact test of one binomial proportion of n units at p1: tails 1 rejects in the
// lower tail of H0 p0 (left) or the upper, tails 2 in both at level / 2 each, tails 3 (two
// one-sided tests of the limits p0 and pB at the level) where both reject.
inline double OneSamplePower(long n, double p0, double p1, double level, int tails, bool left,
                             double pB = 0) {
    switch (tails) {
        case 1:
            return left ? AtMost(n, p1, LowerCritical(n, p0, level))
                        : AtLeast(n, p1, UpperCritical(n, p0, level));
        case 2:
            return AtMost(n, p1, LowerCritical(n, p0, level / 2)) +
                   AtLeast(n, p1, UpperCritical(n, p0, level / 2));
        case 3: {
            const long upper = UpperCritical(n, p0, level), lower = LowerCritical(n, pB, level);
            return lower < upper ? 0 : AtMost(n, p1, lower) - AtMost(n, p1, upper - 1);
        }
        default:
            return 0;
    }
}

// McNemar's exact conditional test of n pairs whose discordant pairs are (0, 1) with probability
// p01 and (1, 0) with p10: given k discordant pairs the binomial test of the (0, 1) pairs against
// 1/2 (as OneSamplePower), weighted by dbinom(k, n, p10 + p01). The conditional powers depend on k
// alone and are kept, so that the powers of many n cost one weighted sum each.
class McNemar {
  public:
    McNemar(double p10, double p01, double level, int tails, bool left)
        : ps_(p10 + p01), theta_(p01 / (p10 + p01)), level_(level), tails_(tails), left_(left) {}

    double Power(long n) {
        const double sd = std::sqrt(n * ps_ * (1 - ps_));
        // Beyond 12 standard deviations the weights add less than 1e-30.
        const long first = std::max(1L, static_cast<long>(n * ps_ - 12 * sd - 2));
        const long last = std::min(n, static_cast<long>(n * ps_ + 12 * sd) + 2);
        const bm::binomial weights(static_cast<double>(n), ps_);
        double power = 0;
        for (long k = first; k <= last; ++k)
            power += bm::pdf(weights, static_cast<double>(k)) * Conditional(k);
        return power;
    }

  private:
    double Conditional(long k) {
        if (static_cast<long>(conditional_.size()) <= k) conditional_.resize(k + 1, -1);
        double& c = conditional_[static_cast<size_t>(k)];
        if (c < 0) c = OneSamplePower(k, 0.5, theta_, level_, tails_, left_);
        return c;
    }
    double ps_, theta_, level_;
    int tails_;
    bool left_;
    std::vector<double> conditional_;
};

// One tail of Fisher's exact test: for every total m of successes the largest count x of the
// sample `mine` with P(X <= x | m) <= level (the hypergeometric cdf, by halving), then the
// binomial masses of the tables at or below it added. Margins whose tables carry no mass (below
// 1e-30 in all) are passed over.
inline double FisherTail(unsigned mine, unsigned other, double pMine, double pOther, double level) {
    const unsigned N = mine + other;
    std::vector<double> fMine(mine + 1), fOther(other + 1);
    for (unsigned x = 0; x <= mine; ++x) fMine[x] = bm::pdf(bm::binomial(mine, pMine), x);
    for (unsigned y = 0; y <= other; ++y) fOther[y] = bm::pdf(bm::binomial(other, pOther), y);
    double power = 0;
    for (unsigned m = 0; m <= N; ++m) {
        const long lowest = std::max(0L, static_cast<long>(m) - static_cast<long>(other));
        const long highest = std::min<long>(m, mine);
        double mass = 0;
        for (long x = lowest; x <= highest; ++x) mass += fMine[x] * fOther[m - x];
        if (!(mass > 1e-30)) continue;
        const bm::hypergeometric_distribution<double> law(m, mine, N);
        long in = lowest - 1, out = highest + 1;  // the cdf at `in` within the level, at out not
        while (out - in > 1) {
            const long mid = (in + out) / 2;
            (bm::cdf(law, static_cast<unsigned>(mid)) <= level ? in : out) = mid;
        }
        for (long x = lowest; x <= in; ++x) power += fMine[x] * fOther[m - x];
    }
    return power;
}

// Fisher's exact power of a samples of p1 and b of p2: one-sided in the left tail (few successes in
// sample 2) or the right, two-sided at level / 2 each side.
inline double FisherPower(unsigned a, unsigned b, double p1, double p2, double level, int tails,
                          bool left) {
    if (tails == 1) return left ? FisherTail(b, a, p2, p1, level) : FisherTail(a, b, p1, p2, level);
    return FisherTail(b, a, p2, p1, level / 2) + FisherTail(a, b, p1, p2, level / 2);
}

}  // namespace testsupport::exact
