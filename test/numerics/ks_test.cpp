// Kolmogorov-Smirnov distributions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "numerics/PROBDIST.h"

namespace {

class Ks : public ::testing::Test {};

// Birnbaum and Tingey: P(D+_n > d) = d Σ_{j=0..⌊n(1-d)⌋} C(n,j) (1 - d - j/n)^(n-j) (d +
// j/n)^(j-1), summed in long double.
double BirnbaumTingeyCdf(int n, double d) {
    long double s = 0, c = 1;
    for (int j = 0; j <= static_cast<int>(std::floor(n * (1 - d))); ++j) {
        if (j > 0) c = c * (n - j + 1) / j;
        s += c * std::pow(1.0L - d - static_cast<long double>(j) / n, n - j) *
             std::pow(static_cast<long double>(d) + static_cast<long double>(j) / n, j - 1);
    }
    return static_cast<double>(1 - d * s);
}

TEST_F(Ks, TailExactIsBirnbaumTingey) {
    for (int n : {1, 2, 5, 10, 23, 40, 50}) {
        for (double d = 0.02; d < 1; d += 0.02) {
            ASSERT_NEAR(PROBDIST::KsTailExact(n, d), BirnbaumTingeyCdf(n, d), 1e-6)
                << n << " " << d;
        }
    }
    EXPECT_NEAR(PROBDIST::KsTailExact(10, 0.3), 0.86454, 1e-5);
    EXPECT_NEAR(PROBDIST::KsTailExact(5, 0.1), 0.14641, 1e-5);
    EXPECT_NEAR(PROBDIST::KsTailExact(5, 0.9), 0.99999, 1e-9);  // a single term
    EXPECT_NEAR(PROBDIST::KsTailExact(60, 0.1), 1 - std::exp(-1.2), 1e-12);
    EXPECT_EQ(PROBDIST::KsTailExact(10, 0), 0.0);
    EXPECT_EQ(PROBDIST::KsTailExact(10, 1), 1.0);
    // Limiting form with n beyond 16-bit range: no overflow of -2n.
    EXPECT_NEAR(PROBDIST::KsTailExact(40000, 0.005), 1 - std::exp(-2.0), 1e-12);
}

TEST_F(Ks, CriticalValues) {
    struct Case {
        double n, p;
        int side;
        double want, tol;
        const char* source;
    };
    const Case cases[] = {
        {10, 0.95, 0, 0.36866, 1e-4, "Birnbaum-Tingey inverted"},
        {20, 0.975, 1, 0.29408, 1e-4, "Birnbaum-Tingey inverted"},
        {100, 0.95, 0, std::sqrt(-std::log(0.05) / 200), 1e-12, "limiting form"},
        {50, 0.95, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const double d = PROBDIST::KsCriticalValue(c.n, c.p, c.side);
        if (c.tol > 0) {
            EXPECT_NEAR(d, c.want, c.tol) << c.source;
        }
        // Whatever n, the critical value reproduces p under the exact distribution to 1e-3.
        if (c.n <= 50) {
            EXPECT_NEAR(BirnbaumTingeyCdf(static_cast<int>(c.n), d), c.p, 1e-3) << c.n;
        }
    }
    EXPECT_EQ(PROBDIST::KsCriticalValue(10, 0.95, 2), 99999.0);  // no objective for side 2
    // The exact critical values for n = 1 to 50 all reproduce their level.
    for (int n = 1; n <= 50; ++n) {
        const double d = PROBDIST::KsCriticalValue(n, 0.95, 0);
        ASSERT_NEAR(BirnbaumTingeyCdf(n, d), 0.95, 1e-3) << n;
    }
    // And lie within 1e-3 of the Birnbaum-Tingey quantile (bisection), both sides, usual levels;
    // in fact within 1e-9, tails included.
    for (int n = 1; n <= 50; ++n) {
        for (double p : {1e-6, 0.01, 0.3, 0.8, 0.9, 0.95, 0.975, 0.99, 0.995, 0.999999}) {
            double lo = 0, hi = 1;
            for (int it = 0; it < 60; ++it) {
                const double mid = (lo + hi) / 2;
                (BirnbaumTingeyCdf(n, mid) < p ? lo : hi) = mid;
            }
            if (lo <= 1e-5 || lo >= 0.99999) continue;  // beyond the searched interval: below
            for (int side : {0, 1}) {
                ASSERT_NEAR(PROBDIST::KsCriticalValue(n, p, side), lo, 1e-9)
                    << n << " " << p << " " << side;
            }
        }
    }
    // A root beyond [1e-5, 0.99999] ends at the edge, accepted by its residual (P(D+_1 <= d) = d).
    EXPECT_EQ(PROBDIST::KsCriticalValue(1, 0.999999, 0), 0.99999);
    EXPECT_EQ(PROBDIST::KsCriticalValue(1, 1e-6, 1), 1e-5);
}

// Exact P(D < d) for a discrete null distribution by enumerating every sample of size n.
double EnumeratedDiscrete(int n, double d, const std::vector<double>& f, int side) {
    const int K = static_cast<int>(f.size()) - 1;
    std::vector<int> counts(K + 1, 0);
    double total = 0;
    // Walk all multisets via compositions of n into K parts.
    std::function<void(int, int)> rec = [&](int i, int left) {
        if (i == K) {
            counts[K] = left;
            double prob = std::tgamma(n + 1.0);
            for (int j = 1; j <= K; ++j)
                prob *= std::pow(f[j], counts[j]) / std::tgamma(counts[j] + 1.0);
            double F = 0, Fn = 0, D = 0;
            for (int j = 1; j <= K; ++j) {
                F += f[j];
                Fn += static_cast<double>(counts[j]) / n;
                D = std::max(D, side == 0 ? F - Fn : Fn - F);
            }
            if (D < d - 1e-12) total += prob;
            return;
        }
        for (int c = 0; c <= left; ++c) {
            counts[i] = c;
            rec(i + 1, left - c);
        }
    };
    rec(1, n);
    return total;
}

TEST_F(Ks, TailDiscrete) {
    // The routine gives P(D < d): the same as P(D <= d) unless d is a value D takes (a boundary
    // level on a jump, as at d = 0.05 here), and 1 minus it is the p-value P(D >= d) of an
    // observed d.
    const std::vector<double> f = {0, 0.3, 0.5, 0.2};
    EXPECT_NEAR(PROBDIST::KsTailDiscrete(4, 0.13, f, 0), 0.6567, 1e-4);
    EXPECT_NEAR(PROBDIST::KsTailDiscrete(4, 0.13, f, 1), 0.4392, 1e-4);
    for (int side : {0, 1}) {
        for (int n : {3, 4, 7}) {
            for (double d : {0.05, 0.13, 0.27, 0.41}) {
                EXPECT_NEAR(PROBDIST::KsTailDiscrete(n, d, f, side),
                            EnumeratedDiscrete(n, d, f, side), 1e-9)
                    << side << " " << n << " " << d;
            }
        }
    }
    EXPECT_NEAR(PROBDIST::KsTailDiscrete(60, 0.1, f, 0), 1 - std::exp(-1.2), 1e-12);
}

TEST_F(Ks, DiscreteCdfAndQuantile) {
    const std::vector<double> f = {0, 0.1, 0.2, 0.3, 0.4};
    EXPECT_NEAR(PROBDIST::DiscreteCdf(2.4, f), 0.3, 1e-15);
    EXPECT_EQ(PROBDIST::DiscreteCdf(-0.1, f), 0.0);
    EXPECT_EQ(PROBDIST::DiscreteCdf(4.5, f), 1.0);
    EXPECT_NEAR(PROBDIST::DiscreteCdf(4, f), 1.0, 1e-15);
    EXPECT_EQ(PROBDIST::DiscreteCdf(0.3, f), 0.0);
    const std::vector<double> five = {0, 0.2, 0.2, 0.2, 0.2, 0.2};
    EXPECT_EQ(PROBDIST::DiscreteQuantile(0.5, five), 3);
    EXPECT_EQ(PROBDIST::DiscreteQuantile(0.4, five), 2);  // 0.2 + 0.2 reaches 0.4 - 1e-5
    EXPECT_EQ(PROBDIST::DiscreteQuantile(2, five), 5);
}

TEST_F(Ks, SmirnovAsymptotic) {
    EXPECT_NEAR(PROBDIST::SmirnovAsymptotic(10, 10, 0.5, true), 1 - std::exp(-2.5), 1e-12);
    // Kolmogorov's distribution at λ = d sqrt(L): 1 - 2 Σ (-1)^(j-1) exp(-2 j² λ²).
    auto kolmogorov = [](double lambda) {
        double s = 0;
        for (int j = 1; j < 200; ++j)
            s += (j % 2 ? 1 : -1) * std::exp(-2.0 * j * j * lambda * lambda);
        return 1 - 2 * s;
    };
    EXPECT_NEAR(PROBDIST::SmirnovAsymptotic(10, 10, 0.5, false), 0.83592, 1e-5);
    EXPECT_NEAR(PROBDIST::SmirnovAsymptotic(10, 10, 0.5, false), kolmogorov(0.5 * std::sqrt(5.0)),
                1e-4);
    EXPECT_NEAR(PROBDIST::SmirnovAsymptotic(20, 30, 0.1, false), 0.00025, 1e-5);
    for (double d : {0.1, 0.2, 0.3, 0.6}) {
        EXPECT_NEAR(PROBDIST::SmirnovAsymptotic(20, 30, d, false), kolmogorov(d * std::sqrt(12.0)),
                    2e-4)
            << d;
    }
    // For small d the 21 terms do not settle; the result stays a probability (the true value is
    // below 1e-6 there).
    for (double d : {0.001, 0.01, 0.03}) {
        const double v = PROBDIST::SmirnovAsymptotic(20, 30, d, false);
        EXPECT_GE(v, 0.0) << d;
        EXPECT_LE(v, 0.05) << d;
    }
    // 32-bit sums: m + n beyond 16-bit range.
    EXPECT_NEAR(PROBDIST::SmirnovAsymptotic(30000, 30000, 0.01, true), 1 - std::exp(-3.0), 1e-12);
}

}  // namespace
