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
