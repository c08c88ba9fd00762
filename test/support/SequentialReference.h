#pragma once

// Crossing probabilities of a group-sequential design, written apart from the engine to check it:
// the recursion of Armitage, McPherson and Rowe (1969) on the score scale S_k = Z_k sqrt(t_k),
// whose increments are independent, S_k - S_(k-1) ~ N(theta (t_k - t_(k-1)), t_k - t_(k-1)),
// with Simpson's rule on m equally spaced points of each continuation interval (the engine
// integrates on the z scale over a grid that follows the drift, with a cut-off kernel). Haybittle
// and Peto's final boundary at one-sided 0.05 after interim boundaries of 3 at 1/3 and 2/3 comes
// out as mvtnorm's 1.6504215 to 1e-7 at m = 201.
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace seqref {

struct Crossings {
    double upper = 0;  // of crossing b_k at some analysis before crossing a lower boundary
    double lower = 0;  // of crossing a lower boundary a_k before crossing an upper one
};

// The probabilities of leaving the continuation region (a_k, b_k) upward and downward, for the
// fractions t (t_K = 1), the boundaries on the z scale (a lower boundary of -50 or below: none),
// and the drift theta, E Z_k = theta sqrt(t_k).
inline Crossings Cross(const std::vector<double>& t, const std::vector<double>& upper,
                       const std::vector<double>& lower, double theta, int m = 401) {
    const auto Phi = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const double kRootTwoPi = std::sqrt(2 * std::acos(-1.0));
    const int K = static_cast<int>(t.size());
    const auto none = [&](int k) { return lower[k] <= -50; };
    // The continuation interval of analysis k on the score scale: below, 12 standard deviations
    // under the mean where there is no lower boundary.
    const auto interval = [&](int k, double& lo, double& hi) {
        const double s = std::sqrt(t[k]);
        lo = none(k) ? theta * t[k] - 12 * s : lower[k] * s;
        hi = std::max(lo, upper[k] * s);
    };
    std::vector<double> x(m), w(m), f(m), y(m), wy(m), g(m);
    const auto simpson = [m](double lo, double hi, std::vector<double>& at,
                             std::vector<double>& wt) {
        const double h = (hi - lo) / (m - 1);
        for (int i = 0; i < m; ++i) {
            at[i] = lo + i * h;
            wt[i] = (i == 0 || i == m - 1 ? 1 : i % 2 ? 4 : 2) * h / 3;
        }
    };
    Crossings c;
    const double root1 = std::sqrt(t[0]);
    c.upper = Phi(theta * root1 - upper[0]);
    c.lower = none(0) ? 0 : Phi(lower[0] - theta * root1);
    double lo = 0, hi = 0;
    interval(0, lo, hi);
    simpson(lo, hi, x, w);
    for (int i = 0; i < m; ++i) {
        const double z = (x[i] - theta * t[0]) / root1;
        f[i] = w[i] * std::exp(-0.5 * z * z) / (root1 * kRootTwoPi);
    }
    for (int k = 1; k < K; ++k) {
        const double dt = t[k] - t[k - 1], s = std::sqrt(dt);
        interval(k, lo, hi);
        for (int i = 0; i < m; ++i) {
            const double mu = x[i] + theta * dt;
            c.upper += f[i] * Phi((mu - hi) / s);
            if (!none(k)) c.lower += f[i] * Phi((lo - mu) / s);
        }
        if (k == K - 1) break;
        simpson(lo, hi, y, wy);
        for (int j = 0; j < m; ++j) {
            double sum = 0;
            for (int i = 0; i < m; ++i) {
                const double z = (y[j] - x[i] - theta * dt) / s;
                if (std::fabs(z) < 12) sum += f[i] * std::exp(-0.5 * z * z);
            }
            g[j] = wy[j] * sum / (s * kRootTwoPi);
        }
        x.swap(y);
        w.swap(wy);
        f.swap(g);
    }
    return c;
}

// The probabilities of stopping at each analysis of a trial whose statistic's regions at analysis
// k are given on the z scale as unions of intervals [lo, hi] (+/-infinity for none): it goes on in
// `go`, stops rejecting H0 in `reject` and stopping for it in `accept`. The same recursion as
// Cross, Simpson's rule on m points of each interval of `go`, an infinite end 12 standard
// deviations from the mean.
using Intervals = std::vector<std::pair<double, double>>;
struct Regions {
    Intervals go, reject, accept;
};
struct Stops {
    std::vector<double> reject, accept;
};
inline Stops CrossRegions(const std::vector<double>& t, const std::vector<Regions>& at,
                          double theta, int m = 401) {
    const auto Phi = [](double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); };
    const double kRootTwoPi = std::sqrt(2 * std::acos(-1.0));
    const int K = static_cast<int>(t.size());
    Stops out{std::vector<double>(K), std::vector<double>(K)};
    // P(lo < S < hi) for S normal with mean mu and standard deviation s, on the score scale.
    const auto between = [&](double lo, double hi, double mu, double s) {
        if (!(hi > lo)) return 0.0;
        return lo - mu > 0 ? Phi((mu - lo) / s) - Phi((mu - hi) / s)
                           : Phi((hi - mu) / s) - Phi((lo - mu) / s);
    };
    const auto sum = [&](const Intervals& region, int k, double mu, double s) {
        double p = 0;
        for (const auto& [lo, hi] : region)
            p += between(lo * std::sqrt(t[k]), hi * std::sqrt(t[k]), mu, s);
        return p;
    };
    std::vector<double> x, f;  // the points of the region gone on in, their weighted density
    const auto grid = [&](int k, const std::function<double(double)>& density) {
        std::vector<double> y, g;
        const double s = std::sqrt(t[k]), mean = theta * t[k];
        for (const auto& [lo, hi] : at[k].go) {
            const double a = std::max(lo * s, mean - 12 * s), b = std::min(hi * s, mean + 12 * s);
            if (!(b > a)) continue;
            const double h = (b - a) / (m - 1);
            for (int i = 0; i < m; ++i) {
                const double v = a + i * h;
                y.push_back(v);
                g.push_back((i == 0 || i == m - 1 ? 1 : i % 2 ? 4 : 2) * h / 3 * density(v));
            }
        }
        x.swap(y);
        f.swap(g);
    };
    const double s1 = std::sqrt(t[0]);
    out.reject[0] = sum(at[0].reject, 0, theta * t[0], s1);
    out.accept[0] = sum(at[0].accept, 0, theta * t[0], s1);
    grid(0, [&](double v) {
        const double z = (v - theta * t[0]) / s1;
        return std::exp(-0.5 * z * z) / (s1 * kRootTwoPi);
    });
    for (int k = 1; k < K; ++k) {
        const double dt = t[k] - t[k - 1], s = std::sqrt(dt);
        for (size_t i = 0; i < x.size(); ++i) {
            out.reject[k] += f[i] * sum(at[k].reject, k, x[i] + theta * dt, s);
            out.accept[k] += f[i] * sum(at[k].accept, k, x[i] + theta * dt, s);
        }
        if (k == K - 1) break;
        const std::vector<double> xPrev = x, fPrev = f;
        grid(k, [&](double v) {
            double d = 0;
            for (size_t i = 0; i < xPrev.size(); ++i) {
                const double z = (v - xPrev[i] - theta * dt) / s;
                if (std::fabs(z) < 12) d += fPrev[i] * std::exp(-0.5 * z * z);
            }
            return d / (s * kRootTwoPi);
        });
    }
    return out;
}

// The regions of two one-sided tests run as one trial, on the upper limit's statistic Z_k, the
// lower limit's being w sqrt(t_k) - Z_k: both reject where they exceed b_k, the trial stops for
// H0 where either lies at or below a_k (a_k <= -50: never), and goes on between.
inline std::vector<Regions> TwoOneSidedRegions(const std::vector<double>& t,
                                               const std::vector<double>& upper,
                                               const std::vector<double>& lower, double w) {
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Regions> at(t.size());
    for (size_t k = 0; k < t.size(); ++k) {
        const double b = upper[k], e = w * std::sqrt(t[k]);
        const bool none = lower[k] <= -50;
        const double a = none ? -inf : lower[k], top = none ? inf : std::max(e - a, a);
        Regions& r = at[k];
        if (!none) r.accept = {{-inf, a}, {top, inf}};
        if (e - b > b) {
            r.reject = {{b, e - b}};
            r.go = {{a, b}, {e - b, top}};
        } else {
            r.go = {{a, top}};
        }
    }
    return at;
}

// The last boundary at which the design of the given earlier boundaries (the last entry of upper
// is replaced), without lower boundaries, rejects H0 with probability level: by bisection on
// [1, 8] to 1e-10.
inline double LastBoundaryForLevel(const std::vector<double>& t, std::vector<double> upper,
                                   double level, int m = 201) {
    const std::vector<double> none(t.size(), -100);
    double lo = 1, hi = 8;
    while (hi - lo > 1e-10) {
        upper.back() = (lo + hi) / 2;
        (Cross(t, upper, none, 0, m).upper > level ? lo : hi) = upper.back();
    }
    return (lo + hi) / 2;
}

}  // namespace seqref
