// No distribution routine answers NaN for an argument the analyses can hand it: random draws
// (seeded) over the ranges of the parameter catalogue, with their limits (probabilities 0 and 1,
// no degrees of freedom, no noncentrality and noncentralities up to 1e12, the no-solution value
// 99999 and infinity as values).
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "numerics/PROBDIST.h"

namespace {

class Draws {
  public:
    explicit Draws(unsigned seed) : gen_(seed) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(gen_); }
    bool OneIn(int n) { return std::uniform_int_distribution<>(0, n - 1)(gen_) == 0; }
    // A probability: mostly inside (0, 1), sometimes an end or a far tail.
    double Probability() {
        if (OneIn(10)) return OneIn(2) ? 0.0 : 1.0;
        if (OneIn(5)) {
            const double tail = std::pow(10.0, -Uniform(4, 300));
            return OneIn(2) ? tail : 1 - tail;
        }
        return Uniform(0, 1);
    }
    // Degrees of freedom from 0 to 200,000: whole or fractional, small ones often.
    double Df(double lowest = 0) {
        if (lowest == 0 && OneIn(10)) return 0;
        const double df = std::max(lowest, std::pow(10.0, Uniform(-1, 5.3)));
        return OneIn(2) ? std::max(lowest, std::round(df)) : df;
    }
    // A value of a statistic: anywhere from -99999 to 99999, often near the centre, sometimes
    // the no-solution value or infinity.
    double Value(bool positive = false) {
        double x;
        if (OneIn(10))
            x = OneIn(2) ? 99999.0 : INFINITY;
        else if (OneIn(3))
            x = std::pow(10.0, Uniform(-10, 5));
        else
            x = Uniform(0, 10);
        if (OneIn(20)) x = 0;
        return positive || OneIn(2) ? x : -x;
    }
    double Noncentrality() { return OneIn(10) ? 0.0 : std::pow(10.0, Uniform(-3, 12)); }

  private:
    std::mt19937 gen_;
};

std::string Args(std::initializer_list<double> args) {
    std::ostringstream s;
    s.precision(17);
    for (double a : args) s << a << " ";
    return s.str();
}

TEST(DistributionDomain, NoRoutineAnswersNaNInTheCatalogueRanges) {
    Draws d(20261215);
    for (int i = 0; i < 3000; ++i) {
        const double p = d.Probability(), x = d.Value(), y = d.Value(true);
        const double df = d.Df(), df1 = d.Df(1), df2 = d.Df(), lambda = d.Noncentrality();
        const double delta = d.Uniform(-1, 1) * std::pow(10.0, d.Uniform(-2, 6));
        ASSERT_FALSE(std::isnan(PROBDIST::NormalCdf(x))) << Args({x});
        ASSERT_FALSE(std::isnan(PROBDIST::NormalQuantileFast(p))) << Args({p});
        ASSERT_FALSE(std::isnan(PROBDIST::TCdf(x, df))) << Args({x, df});
        ASSERT_FALSE(std::isnan(PROBDIST::TQuantile(p, df))) << Args({p, df});
        ASSERT_FALSE(std::isnan(PROBDIST::NoncentralTCdfApprox(x, df, delta)))
            << Args({x, df, delta});
        ASSERT_FALSE(std::isnan(PROBDIST::ChiSquareCdf(y, df))) << Args({y, df});
        ASSERT_FALSE(std::isnan(PROBDIST::ChiSquareQuantile(p, df))) << Args({p, df});
        ASSERT_FALSE(std::isnan(PROBDIST::FCdf(y, df1, df2))) << Args({y, df1, df2});
        ASSERT_FALSE(std::isnan(PROBDIST::FQuantile(p, df1, df2))) << Args({p, df1, df2});
        ASSERT_FALSE(std::isnan(PROBDIST::NoncentralChiSquareCdf(y, df, lambda)))
            << Args({y, df, lambda});
        ASSERT_FALSE(std::isnan(PROBDIST::NoncentralFCdf(y, df1, df2, lambda)))
            << Args({y, df1, df2, lambda});
        ASSERT_FALSE(std::isnan(PROBDIST::PoissonCdf(std::floor(y), lambda))) << Args({y, lambda});
        double q = p, z = 0;
        PROBDIST::NormalDist(2, z, q);
        ASSERT_FALSE(std::isnan(z)) << Args({p});
        if (df1 <= 1e6) {
            const double whole1 = std::round(df1), whole2 = std::max(1.0, std::round(df2));
            double f = y, upper = 0;
            PROBDIST::FDistExact(1, whole1, whole2, f, upper);
            ASSERT_FALSE(std::isnan(upper)) << Args({y, whole1, whole2});
            double g = 0, pp = p;
            PROBDIST::FDistExact(2, whole1, whole2, g, pp);
            ASSERT_FALSE(std::isnan(g)) << Args({p, whole1, whole2});
        }
        if (df > 0) {
            double v = y, upper = 0;
            PROBDIST::ChiSquareExact(1, df, v, upper);
            ASSERT_FALSE(std::isnan(upper)) << Args({y, df});
        }
    }
}

}  // namespace
