#pragma once
// The multiple-comparison probabilities and critical values written from their definitions with
// Boost quadrature and root finding: the independent reference of the double-integral tests.

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

namespace testsupport::multcomp {

using boost::math::quadrature::gauss_kronrod;
inline constexpr double kInf = std::numeric_limits<double>::infinity();

inline double Phi(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}
inline double phi(double z) {
    return std::exp(-z * z / 2) / std::sqrt(2 * M_PI);
}

// Density of s/sigma when nu s^2/sigma^2 is chi-square with nu degrees of freedom.
inline double ScaleDensity(double y, double nu) {
    if (y <= 0) return 0.0;
    return 2 * nu * y * boost::math::pdf(boost::math::chi_squared(nu), nu * y * y);
}

// Integral over y in [0, limit] of the scale density times inner(y). The density of a large nu is
// a narrow spike at 1: the range is split there so the adaptive rule finds it.
template <class Inner>
double OverScale(Inner inner, double nu, double limit = kInf) {
    auto f = [&](double y) { return ScaleDensity(y, nu) * inner(y); };
    const double sd = 1 / std::sqrt(2 * nu);
    const double lo = std::max(0.0, 1 - 12 * sd), hi = std::min(limit, 1 + 12 * sd);
    if (hi <= lo) return 0.0;
    return gauss_kronrod<double, 61>::integrate(f, lo, hi, 15, 1e-12);
}

inline double OverX(const std::function<double(double)>& f) {
    return gauss_kronrod<double, 61>::integrate(f, -kInf, kInf, 15, 1e-12);
}

// m equicorrelated standard normals Z with correlation rho: P(|Z_i| <= t for all i).
inline double TwoSidedEquicorrelated(double t, int m, double rho) {
    const double a = std::sqrt(rho), b = std::sqrt(1 - rho);
    return OverX([&](double x) {
        return phi(x) * std::pow(Phi((t + a * x) / b) - Phi((-t + a * x) / b), m);
    });
}
// P(Z_i <= t for all i).
inline double OneSidedEquicorrelated(double t, int m, double rho) {
    const double a = std::sqrt(rho), b = std::sqrt(1 - rho);
    return OverX([&](double x) { return phi(x) * std::pow(Phi((t + a * x) / b), m); });
}
// P(range of k standard normals <= q).
inline double RangeCdf(double q, int k) {
    return OverX([&](double x) { return k * phi(x) * std::pow(Phi(x) - Phi(x - q), k - 1); });
}

// P(statistic <= c s/sigma) for the statistic of each id.
inline double Probability(int id, double c, int k, double nu, double ratio, double limit = kInf) {
    switch (id) {
        case 3:  // k - 1 treatments against a control of 1/ratio their size: rho = r / (r + 1)
            return OverScale(
                [&](double y) { return TwoSidedEquicorrelated(c * y, k - 1, ratio / (ratio + 1)); },
                nu, limit);
        case 4:  // studentized range q = sqrt(2) c
            return OverScale([&](double y) { return RangeCdf(std::sqrt(2.0) * c * y, k); }, nu,
                             limit);
        case 5:
            return OverScale([&](double y) { return OneSidedEquicorrelated(c * y, k - 1, 0.5); },
                             nu, limit);
        case 9:
            return OverScale([&](double y) { return std::pow(2 * Phi(c * y) - 1, k); }, nu, limit);
        case 10:  // one-sided, k - 1 treatments against a control as for id 3
            return OverScale(
                [&](double y) { return OneSidedEquicorrelated(c * y, k - 1, ratio / (ratio + 1)); },
                nu, limit);
        case 11:  // the largest of k independent statistics
            return OverScale([&](double y) { return std::pow(Phi(c * y), k); }, nu, limit);
    }
    return std::nan("");
}

inline double CriticalValue(int id, int k, double nu, double alpha, double ratio = 1) {
    auto f = [&](double c) { return Probability(id, c, k, nu, ratio) - (1 - alpha); };
    std::uintmax_t iterations = 100;
    const auto bracket = boost::math::tools::toms748_solve(
        f, 1.0, 5.0, boost::math::tools::eps_tolerance<double>(36), iterations);
    return (bracket.first + bracket.second) / 2;
}

// The probability of coverage and width below w, capped at the level, from the integrals above:
// kind 0 with a control (groups 2 to k of ratio times the size n1 of group 1), 1 all pairs, 2 with
// the best; the critical value by Bonferroni (a t quantile at alpha / (2 m), m comparisons) or the
// exact one of the kind (kind 2, one-sided equicorrelated at one half).
inline double CoverageAndWidthAtLevel(int kind, bool bonferroni, double level, double w, double s,
                                      int k, double n1, double ratio = 1) {
    const double n2 = n1 * ratio, df = (k - 1) * n2 + n1 - k, alpha = 1 - level;
    const int comparisons = kind == 1 ? k * (k - 1) / 2 : k - 1;
    const double c = bonferroni ? boost::math::quantile(boost::math::complement(
                                      boost::math::students_t(df), alpha / (2 * comparisons)))
                                : CriticalValue(kind + 3, k, df, alpha, ratio);
    const double limit = (w / 2) / (s * c * std::sqrt(1 / n1 + 1 / n2));
    return std::min(Probability(kind + 3, c, k, df, ratio, limit), level);
}

}  // namespace testsupport::multcomp
