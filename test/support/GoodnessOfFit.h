#pragma once
// Goodness-of-fit checks for samples of the random generators.
//
// Kolmogorov-Smirnov: D = sup |F_n(x) - F(x)| against a continuous F, with the asymptotic
// p-value Q(lambda) = 2 sum_{k>=1} (-1)^(k-1) exp(-2 k^2 lambda^2), lambda = (sqrt(n) + 0.12 +
// 0.11 / sqrt(n)) D (Stephens 1970; Numerical Recipes 14.3).
// Chi-square: Pearson's statistic over cells, neighbouring cells pooled until each expects at
// least 5, p from Boost.Math's chi-square distribution.

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>
#include <functional>
#include <vector>

namespace testsupport {

inline double KolmogorovQ(double lambda) {
    if (lambda < 0.2) return 1.0;
    double sum = 0.0;
    for (int k = 1; k <= 100; ++k) {
        const double term = std::exp(-2.0 * k * k * lambda * lambda);
        sum += (k % 2 == 1 ? term : -term);
        if (term < 1e-12) break;
    }
    return std::clamp(2.0 * sum, 0.0, 1.0);
}

struct KsResult {
    double d;
    double p;
};

// sample: the values (any order); cdf: the distribution function they should follow.
inline KsResult KolmogorovSmirnov(std::vector<double> sample,
                                  const std::function<double(double)>& cdf) {
    std::sort(sample.begin(), sample.end());
    const double n = static_cast<double>(sample.size());
    double d = 0.0;
    for (std::size_t i = 0; i < sample.size(); ++i) {
        const double f = cdf(sample[i]);
        d = std::max({d, (i + 1) / n - f, f - i / n});
    }
    const double rootN = std::sqrt(n);
    return {d, KolmogorovQ((rootN + 0.12 + 0.11 / rootN) * d)};
}

// observed[k] counts of value k, expected[k] their expected counts (same length; the tail
// beyond the last cell must be folded into the last cell by the caller).
inline double ChiSquarePValue(const std::vector<double>& observed,
                              const std::vector<double>& expected) {
    std::vector<double> obs, exp;
    double o = 0.0, e = 0.0;
    for (std::size_t k = 0; k < observed.size(); ++k) {
        o += observed[k];
        e += expected[k];
        if (e >= 5.0) {
            obs.push_back(o);
            exp.push_back(e);
            o = e = 0.0;
        }
    }
    if (e > 0.0 || o > 0.0) {  // remainder joins the last pooled cell
        if (exp.empty()) return 1.0;
        obs.back() += o;
        exp.back() += e;
    }
    double stat = 0.0;
    for (std::size_t k = 0; k < obs.size(); ++k)
        stat += (obs[k] - exp[k]) * (obs[k] - exp[k]) / exp[k];
    if (obs.size() < 2) return 1.0;
    boost::math::chi_squared dist(static_cast<double>(obs.size() - 1));
    return boost::math::cdf(boost::math::complement(dist, stat));
}

}  // namespace testsupport
