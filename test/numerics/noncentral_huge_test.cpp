// The noncentral chi-square, F and t at noncentralities beyond any design (λ = δ² from 1e6 to
// 1e22), which a typed huge effect and size reach: against closed forms and quadratures of their
// own, in range and monotone in the value (their speed: bench/numerics_bench.cpp,
// BM_NoncentralHugeAt).
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <cstddef>
#include <vector>

#include "numerics/PROBDIST.h"
#include "support/Accuracy.h"

namespace {

using testsupport::Accurate;
using Real = long double;

struct HugeTails {
    Real lower, upper;
};

// X = χ'²(df, λ) = (Z + √λ)² + V with V chi-square on df - 1: for df = 1 (V = 0) and df = 3 (V
// exponential) its tails are closed forms in Φ and φ at any λ,
//   P(X <= x) = Φ(√x - √λ) - Φ(-√x - √λ) - [df = 3] (φ(√x - √λ) - φ(√x + √λ)) / √λ,
// with √x - √λ = (x - λ) / (√x + √λ), in long double.
HugeTails ClosedFormNoncentralChiSquare(Real x, Real df, Real lambda) {
    const auto Phi = [](Real z) { return std::erfc(-z / std::sqrt(Real(2))) / 2; };
    const auto phi = [](Real z) {
        return std::exp(-z * z / 2) / std::sqrt(2 * 3.14159265358979323846264338327950288L);
    };
    if (!(x > 0)) return {0, 1};
    const Real rx = std::sqrt(x), rl = std::sqrt(lambda), d = (x - lambda) / (rx + rl);
    HugeTails t{Phi(d) - Phi(-rx - rl), Phi(-d) + Phi(-rx - rl)};
    if (df == 3) {
        const Real shift = (phi(d) - phi(rx + rl)) / rl;
        t.lower -= shift;
        t.upper += shift;
    }
    return t;
}

// P(F' <= f) = E P(X <= cY), c = df1 f / df2, Y chi-square on df2: the numerator's closed form
// integrated over y by the 30-point Gauss rule in long double on pieces cut where cy passes the
// numerator's mean ± 2, 5, 10, 20 and 40 of its standard deviations and at Y's mean ± 3, 8 and
// 20 of its own, each halved (cut in eight, the values move by less than 2e-14); beyond ± 40 the
// numerator's tails are below 1e-340 and Y's own tails are the rest.
HugeTails QuadratureNoncentralF(double f, double df1, double df2, double lambda) {
    const Real c = Real(df1) * f / df2, sd = std::sqrt(2 * (df1 + 2 * Real(lambda)));
    const Real mean = df1 + Real(lambda);
    const Real lo = std::max(Real(0), (mean - 40 * sd) / c), hi = (mean + 40 * sd) / c;
    std::vector<Real> cuts = {lo, hi};
    for (int j : {-20, -10, -5, -2, 0, 2, 5, 10, 20}) cuts.push_back((mean + j * sd) / c);
    for (int j : {-20, -8, -3, 0, 3, 8, 20}) {
        const Real y = df2 + j * std::sqrt(2 * Real(df2));
        if (y > lo && y < hi) cuts.push_back(y);
    }
    std::sort(cuts.begin(), cuts.end());
    const boost::math::chi_squared_distribution<Real> denominator(df2);
    HugeTails t{boost::math::gamma_q(Real(df2) / 2, hi / 2),
                lo > 0 ? boost::math::gamma_p(Real(df2) / 2, lo / 2) : Real(0)};
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (!(cuts[i] < cuts[i + 1])) continue;
        for (bool upper : {false, true}) {
            const auto integrand = [&](Real y) {
                const HugeTails x = ClosedFormNoncentralChiSquare(c * y, df1, lambda);
                return boost::math::pdf(denominator, y) * (upper ? x.upper : x.lower);
            };
            const Real mid = (cuts[i] + cuts[i + 1]) / 2;
            for (Real a : {cuts[i], mid}) {
                (upper ? t.upper : t.lower) += boost::math::quadrature::gauss<Real, 30>::integrate(
                    integrand, a, a == mid ? cuts[i + 1] : mid);
            }
        }
    }
    return t;
}

// The distribution function against both tails of a reference: the smaller tail to a relative
// 1e-9 (the upper one as one minus the value, to the rounding of 1 beyond that).
::testing::AssertionResult MatchesTails(double p, const HugeTails& want) {
    if (want.lower < 0.5) return Accurate(p, static_cast<double>(want.lower));
    return Accurate(1 - p, static_cast<double>(want.upper), testsupport::kRelative, 2e-16);
}

// A table of cases with both tails of their references, each against law(case).
template <class Case, size_t N, class Law>
void ExpectTails(const Case (&cases)[N], Law law) {
    for (const Case& c : cases)
        EXPECT_TRUE(MatchesTails(law(c), {c.lower, c.upper})) << "case " << &c - cases;
}

// The value z standard deviations from the chi-square's mean.
double ChiSquareAt(double z, double df, double lambda) {
    return lambda + df + z * std::sqrt(2 * (df + 2 * lambda));
}

// The F z (approximate) standard deviations of ln F' from its centre.
double FAt(double z, double df1, double df2, double lambda) {
    const double centre = (df1 + lambda) / df1, n = df1 + lambda;
    return centre * std::exp(z * std::sqrt(2 * (df1 + 2 * lambda) / (n * n) + 2 / df2));
}

constexpr double kHugeNoncentralities[] = {3e6, 1e8, 1e10, 1e12, 1e14, 1e16, 1e18, 1e20, 1e22};

// The Poisson mixture integrated over its index lost a relative 3e-8 of a tail at λ = 1e20 and
// 8e-7 (1e-9 absolute) at 1e22 to the rounding of its terms.
TEST(NoncentralHuge, ChiSquareAgainstClosedForms) {
    for (double df : {1.0, 3.0}) {
        for (double lambda : kHugeNoncentralities) {
            for (double z : {-37.0, -30.0, -20.0, -10.0, -5.0, -2.0, -1.0, -0.3, 0.0, 0.3, 1.0, 2.0,
                             5.0, 10.0, 20.0, 30.0, 37.0}) {
                const double x = ChiSquareAt(z, df, lambda);
                ASSERT_TRUE(MatchesTails(PROBDIST::NoncentralChiSquareCdf(x, df, lambda),
                                         ClosedFormNoncentralChiSquare(x, df, lambda)))
                    << "df " << df << " lambda " << lambda << " z " << z;
            }
        }
    }
}

// Other df, against P((Z + √λ)² + V <= x) integrated over V (chi-square on df - 1; for df below
// 1 through P(X_df <= x) = P(X_df+2 <= x) + 2 f_df+2(x)), both tails to 40 digits (mpmath quad).
TEST(NoncentralHuge, ChiSquareAgainstHighPrecisionQuadrature) {
    struct Case {
        double x, df, lambda;
        Real lower, upper;
    };
    const Case cases[] = {
        // clang-format off
        {1915147.1862576143, 0, 2e6, 2.70258139739014659e-202L, 1},                           // z -30
        {100000040000000.0, 0, 1e14, 0.97724985995317649071L, 0.022750140046823509291L},     // z 2
        {99900000.499875, 0.5, 1e8, 2.8487194465984233799e-7L, 0.99999971512805534016L},     // z -5
        {1.00000000006e20, 0.5, 1e20, 0.61791144172382708843L, 0.38208855827617291157L},    // z 0.3
        {9996000001.9998, 2, 1e10, 2.6456284866671792861e-89L, 1},                            // z -20
        {1.000000001e20, 2, 1e20, 0.99999971334888290796L, 2.8665111709204238043e-7L},       // z 5
        {100000010.0, 10, 1e8, 0.50001994711321387582L, 0.49998005288678612418L},            // z 0
        {99999980000010.0, 10, 1e14, 0.15865525393146249576L, 0.84134474606853750424L},      // z -1
        {1915246.1256040717, 100, 2e6, 2.703151194963134201e-202L, 1},                        // z -30
        {9.99999994e19, 100, 1e20, 4.9066763861562431983e-198L, 1},                           // z -30
        {2024159.8022585062, 1e4, 2e6, 0.99999970053633535807L, 2.9946366464192819314e-7L},  // z 5
        {9.99999996e19, 1e4, 1e20, 2.7536180262464543905e-89L, 1},                            // z -20
        // clang-format on
    };
    ExpectTails(
        cases, [](const Case& c) { return PROBDIST::NoncentralChiSquareCdf(c.x, c.df, c.lambda); });
}

// With df2 up to 1e7 the F's mixture took seconds a call between λ = 1e12 and 1e16 (its
// incomplete beta functions at parameters near λ/2) and was off by some 3e-8; at λ = 1e20 it gave
// 1 for 8.3e-71, and NaN.
TEST(NoncentralHuge, FAgainstQuadratureOfTheClosedForms) {
    for (double df1 : {1.0, 3.0}) {
        for (double df2 : {1.0, 1e3, 1e7}) {
            for (double lambda : {3e6, 1e12, 1e20}) {
                for (double z : {-20.0, -5.0, 0.0, 1.0, 20.0}) {
                    const double f = FAt(z, df1, df2, lambda);
                    ASSERT_TRUE(MatchesTails(PROBDIST::NoncentralFCdf(f, df1, df2, lambda),
                                             QuadratureNoncentralF(f, df1, df2, lambda)))
                        << "df " << df1 << ", " << df2 << " lambda " << lambda << " z " << z;
                }
            }
        }
    }
}

// Larger numerator df, against the same integral over Y of the numerator's integral over its
// chi-square part V, both by Gauss rules in long double (both tails agree to 3e-12 or better).
TEST(NoncentralHuge, FAgainstDoubleQuadrature) {
    struct Case {
        double f, df1, df2, lambda;
        Real lower, upper;
    };
    const Case cases[] = {
        // clang-format off
        {799629471.596407, 10, 1000, 1e10, 9.5384972255199145261e-08L, 0.99999990461502774478L},   // z -5
        {10000000000001.0, 10, 1e7, 1e14, 0.49994052921393587299L, 0.5000594707861353615L},        // z 0
        {0.12932214981754206, 1e7, 10, 2.1e6, 1.0489955893498864284e-15L, 1},                      // z -5
        {210.69509071131247, 1e4, 1e7, 2.1e6, 0.15879682036031293353L, 0.84120317964256999358L},  // z -1
        {15639483160.91837, 1e4, 10, 1e14, 0.78114007622806333724L, 0.21885992377193666284L},     // z 1
        {2.445934334917087e16, 1e4, 1000, 1e20, 1, 4.2134197935642355999e-68L},                     // z 20
        {1178582.0152914547, 1e7, 1, 1e10, 0.97675038730226919158L, 0.023249612697730990496L},     // z 5
        {4088417197978.45, 1e7, 1000, 1e20, 2.1475227949118708014e-122L, 1},                        // z -20
        // clang-format on
    };
    ExpectTails(
        cases, [](const Case& c) { return PROBDIST::NoncentralFCdf(c.f, c.df1, c.df2, c.lambda); });
}

// Points where the mixture gave 1 for 8.3e-71 and NaN at λ = 1e20, against P(X <= cY) integrated
// over Y to 40 digits (mpmath quad), X = (Z + √λ)² + V by the closed form of df 1 (for df 1e6, V
// taken at its mean: its spread, 1e-11 of Y's in Y's units, moves nothing in these digits).
TEST(NoncentralHuge, FWhereTheMixtureGaveOneAndNaN) {
    struct Case {
        double f, df1, df2, lambda;
        Real lower, upper;
    };
    const Case cases[] = {
        {2.7939641284935951e18, 1, 10, 1e20, 8.3257211466608773543e-71L, 1},
        {9.8875e13, 1e6, 1e6, 1e20, 5.4791018558211998767e-16L, 0.99999999999999945209L},
    };
    ExpectTails(
        cases, [](const Case& c) { return PROBDIST::NoncentralFCdf(c.f, c.df1, c.df2, c.lambda); });
}

// The noncentral t as far out (δ to 1e11, δ² to 1e22), by its quadrature over the normal variable:
// against P(T' <= t) = ∫ f(v) Φ(t √(v / df) - δ) dv over the chi-square V on df, both tails to
// 40 digits (mpmath quad).
TEST(NoncentralHuge, TAgainstHighPrecisionQuadrature) {
    struct Case {
        double t, df, delta;
        Real lower, upper;
    };
    const Case cases[] = {
        // clang-format off
        {1001.0252202559635, 1e7, 1e3, 0.84145100490942963004L, 0.15854899509057036996L},       // z 1
        {799629.4886752474, 10, 1e6, 0.11042819689528124069L, 0.88957180310471875931L},         // z -1
        {1001118.6704145299, 1e7, 1e6, 0.99999971034244924821L, 2.8965755075178522323e-7L},     // z 5
        {87543512458.61726, 10, 1e9, 0.99999999999999999902L, 9.8444846433289704588e-19L},     // z 20
        {2914319311.124245, 1, 1e11, 4.9653127146045407645e-258L, 1},                          // z -5
        {125057919218.87123, 10, 1e11, 0.78114007622804706144L, 0.21885992377195293856L},     // z 1
        {99553784915.45323, 1e7, 1e11, 1.5080566955772858259e-89L, 1},                         // z -20
        // clang-format on
    };
    ExpectTails(cases,
                [](const Case& c) { return PROBDIST::NoncentralTCdfApprox(c.t, c.df, c.delta); });
}

// Degrees of freedom beyond the noncentrality and beyond any design: the normal limit of F' (its
// log's standard deviation from both chi-squares; the skewness left out moves the value by less
// than 1e-10 at these df), and values at all where a product overflowed (NaN) or 1 + ε rounded
// to 0 without degrees of freedom (NaN).
TEST(NoncentralHuge, ExtremeDegreesOfFreedom) {
    struct Case {
        double f, df1, df2, lambda;
    };
    const Case cases[] = {{1, 1e20, 1e20, 3e6}, {1, 1e30, 1e30, 3e6}, {1, 3.4e298, 1.5e26, 2.5e10}};
    for (const Case& c : cases) {
        const double shift = c.lambda / c.df1, n = c.df1 + c.lambda;
        const double sd = std::sqrt(2 * (c.df1 + 2 * c.lambda) / (n * n) + 2 / c.df2);
        EXPECT_NEAR(PROBDIST::NoncentralFCdf(c.f, c.df1, c.df2, c.lambda),
                    0.5 * std::erfc((std::log(c.f) - std::log1p(shift)) / sd / -std::sqrt(2.0)),
                    1e-9)
            << c.df1 << " " << c.df2 << " " << c.lambda;
    }
    EXPECT_EQ(PROBDIST::NoncentralChiSquareCdf(1e-300, 0, 1e20), 0.0);
    EXPECT_EQ(PROBDIST::NoncentralChiSquareCdf(1e-300, 0, 3e6), 0.0);
    EXPECT_EQ(PROBDIST::NoncentralChiSquareCdf(1e300, 0, 3e6), 1.0);
}

// Over the grid of huge noncentralities and df from 1 to 1e7, the values ±40 standard deviations
// about the centre: every value in [0, 1] and none below the one before; the t likewise for δ up
// to 1e11.
TEST(NoncentralHuge, InRangeAndMonotoneOverTheGrid) {
    const double zs[] = {-40, -20, -10, -8, -6, -5, -4, -3, -2, -1, -0.5, 0,
                         0.5, 1,   2,   3,  4,  5,  6,  8,  10, 20, 40};
    const double dfs[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7};
    for (double lambda : {1e10, 1e13, 1e16, 1e20, 1e22}) {
        for (double df1 : dfs) {
            double previous = 0;
            for (double z : zs) {
                const double p =
                    PROBDIST::NoncentralChiSquareCdf(ChiSquareAt(z, df1, lambda), df1, lambda);
                ASSERT_TRUE(p >= previous && p <= 1) << df1 << " " << lambda << " z " << z;
                previous = p;
            }
            for (double df2 : dfs) {
                previous = 0;
                for (double z : zs) {
                    const double p =
                        PROBDIST::NoncentralFCdf(FAt(z, df1, df2, lambda), df1, df2, lambda);
                    ASSERT_TRUE(p >= previous && p <= 1)
                        << "df " << df1 << ", " << df2 << " lambda " << lambda << " z " << z;
                    previous = p;
                }
            }
        }
    }
    for (double delta : {1e5, 1e8, 1e11}) {
        for (double df : dfs) {
            double previous = 0;
            for (double z : zs) {
                const double t = delta * std::exp(z * std::sqrt(0.5 / df + 1 / (delta * delta)));
                const double p = PROBDIST::NoncentralTCdfApprox(t, df, delta);
                ASSERT_TRUE(p >= previous && p <= 1) << df << " " << delta << " z " << z;
                previous = p;
            }
        }
    }
}

}  // namespace
