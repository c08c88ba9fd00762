// 100,000 draws of every generator from the program's seeded uniform sequence against the
// distribution they should follow: Kolmogorov-Smirnov for the continuous families, Pearson's
// chi-square for the counts. Each must pass at p > 0.001 (a fixed seed makes the run repeat).
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <boost/math/distributions/hypergeometric.hpp>
#include <boost/math/distributions/poisson.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <functional>
#include <vector>

#include "numerics/RANDDIST.h"
#include "platform/Random.h"
#include "support/GoodnessOfFit.h"

namespace {

using RANDDIST::SampleBuffer;

// Sample buffers hold one element more than this, because draws are stored from index 1.
constexpr int kDraws = 100000;
// At 100,000 draws this lets the Kolmogorov-Smirnov distance reach about 1.95 / sqrt(100000) =
// 0.0062.
constexpr double kMinP = 0.001;

// Going through erfc keeps the lower tail accurate, where 1 + erf would cancel.
double Phi(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// Drops the unused element 0, which would otherwise count as a draw.
std::vector<double> Values(const SampleBuffer& buf) {
    return std::vector<double>(buf.begin() + 1, buf.end());
}

// Pairs a generator, its parameters bound in the lambda, with the distribution function its draws
// are held against. The function has to accept any real x, so the families on the positive axis
// return 0 at x <= 0 before a logarithm or root is taken.
struct ContinuousCase {
    const char* name;
    std::function<void(SampleBuffer&)> draw;
    std::function<double(double)> cdf;  // exact closed form or Boost.Math
};

TEST(RandomGeneratorsFit, ContinuousFamiliesPassKolmogorovSmirnov) {
    // Gamma(a, scale s): regularised lower incomplete gamma P(a, x / s) (Boost.Math).
    auto gammaCdf = [](double a, double s) {
        // Captures a and s by value, since the returned function outlives this call. The test for
        // x <= 0 keeps negative arguments away from gamma_p, which rejects them.
        return [a, s](double x) { return x <= 0 ? 0.0 : boost::math::gamma_p(a, x / s); };
    };
    // Piecewise exponential: hazard 2 on [0, 0.5), 0.5 on [0.5, 1.5), 1 from 1.5 on.
    auto cumHazard = [](double x) {
        // Each branch starts from the hazard gathered so far, which keeps the function continuous:
        // 2 * 0.5 = 1 at 0.5, then 1 + 0.5 * 1 = 1.5 at 1.5. At x = 1 it gives 1.25, so the
        // distribution function is 1 - e^-1.25 = 0.713.
        if (x < 0.5) return 2.0 * x;
        if (x < 1.5) return 1.0 + 0.5 * (x - 0.5);
        return 1.5 + (x - 1.5);
    };
    // The lognormal parameter p multiplies the logarithm, so ln x has standard deviation 1 / p: 2
    // for p = 0.5 and 0.5 for p = 2.
    const ContinuousCase cases[] = {
        {"uniform", [](SampleBuffer& b) { RANDDIST::RandUniform(b); },
         [](double x) { return std::clamp(x, 0.0, 1.0); }},
        {"centred uniform", [](SampleBuffer& b) { RANDDIST::RandCentredUniform(b); },
         [](double x) { return std::clamp(x + 0.5, 0.0, 1.0); }},
        {"normal", [](SampleBuffer& b) { RANDDIST::RandNormal(b); }, Phi},
        {"exponential", [](SampleBuffer& b) { RANDDIST::RandExponential(b); },
         [](double x) { return x <= 0 ? 0.0 : 1.0 - std::exp(-x); }},
        {"laplace", [](SampleBuffer& b) { RANDDIST::RandLaplace(b); },
         [](double x) { return x < 0 ? 0.5 * std::exp(x) : 1.0 - 0.5 * std::exp(-x); }},
        {"cauchy", [](SampleBuffer& b) { RANDDIST::RandCauchy(b); },
         [](double x) { return 0.5 + std::atan(x) / M_PI; }},
        {"logistic", [](SampleBuffer& b) { RANDDIST::RandLogistic(b); },
         [](double x) { return 1.0 / (1.0 + std::exp(-x)); }},
        {"extreme value", [](SampleBuffer& b) { RANDDIST::RandExtremeValue(b); },
         [](double x) { return std::exp(-std::exp(-x)); }},
        {"weibull 0.5", [](SampleBuffer& b) { (void)RANDDIST::RandWeibull(b, 0.5f); },
         [](double x) { return x <= 0 ? 0.0 : 1.0 - std::exp(-std::sqrt(x)); }},
        {"weibull 3", [](SampleBuffer& b) { (void)RANDDIST::RandWeibull(b, 3.0f); },
         [](double x) { return x <= 0 ? 0.0 : 1.0 - std::exp(-x * x * x); }},
        {"lognormal p 0.5", [](SampleBuffer& b) { (void)RANDDIST::RandLognormal(b, 0.5f); },
         [](double x) { return x <= 0 ? 0.0 : Phi(0.5 * std::log(x)); }},
        {"lognormal p 2", [](SampleBuffer& b) { (void)RANDDIST::RandLognormal(b, 2.0f); },
         [](double x) { return x <= 0 ? 0.0 : Phi(2.0 * std::log(x)); }},
        {"gamma 0.3", [](SampleBuffer& b) { (void)RANDDIST::RandGamma(b, 0.3f); },
         gammaCdf(0.3, 1)},
        {"gamma 1", [](SampleBuffer& b) { (void)RANDDIST::RandGamma(b, 1.0f); }, gammaCdf(1.0, 1)},
        {"gamma 2.7", [](SampleBuffer& b) { (void)RANDDIST::RandGamma(b, 2.7f); },
         gammaCdf(2.7, 1)},
        {"chi-square 3 (sum of squares)", [](SampleBuffer& b) { RANDDIST::RandChiSquare(b, 3.0f); },
         gammaCdf(1.5, 2)},  // chi-square(df) = gamma(df / 2, scale 2)
        {"chi-square 45 (Wilson-Hilferty)",
         [](SampleBuffer& b) { RANDDIST::RandChiSquare(b, 45.0f); }, gammaCdf(22.5, 2)},
        {"piecewise exponential",
         [](SampleBuffer& b) {
             // Cuts and hazards count from 1, so the first 0 in each list is a filler: hazard 2
             // holds from 0 to 0.5. The reference carries hazard 1 on past the last cut at 3,
             // where e^-3, about 5% of the draws, should fall; draws stopped at 3 would fail.
             RANDDIST::RandPiecewiseExp(b, {0, 0, 0.5, 1.5, 3}, {0, 2, 0.5, 1});
         },
         [cumHazard](double x) { return x <= 0 ? 0.0 : 1.0 - std::exp(-cumHazard(x)); }},
    };
    // Seeded once for the whole table: each case goes on where the one before stopped, so adding
    // or moving a case changes the draws of those after it.
    platform::RandomizeSeed(20240611);
    for (const ContinuousCase& c : cases) {
        SampleBuffer buf(kDraws + 1);
        c.draw(buf);
        const testsupport::KsResult ks = testsupport::KolmogorovSmirnov(Values(buf), c.cdf);
        EXPECT_GT(ks.p, kMinP) << c.name << ": D = " << ks.d;
    }
}

TEST(RandomGeneratorsFit, PairsAndVectorsHaveTheirCorrelation) {
    platform::RandomizeSeed(99);
    // Bivariate normal, rho 0.6: y is standard normal and (y - rho x) / sqrt(1 - rho^2) is a
    // standard normal independent of x.
    SampleBuffer x(kDraws + 1), y(kDraws + 1);
    RANDDIST::RandBivariateNormal(x, y, 0.6f);
    std::vector<double> residual(kDraws);
    // The divisor is sqrt(1 - 0.36) = 0.8. This residual catches a wrong correlation that y alone
    // would hide: with x and y independent, its variance would be 1.36 / 0.64 = 2.125 instead of
    // 1.
    for (int i = 1; i <= kDraws; ++i) residual[i - 1] = (y[i] - 0.6 * x[i]) / 0.8;
    EXPECT_GT(testsupport::KolmogorovSmirnov(Values(y), Phi).p, kMinP);
    EXPECT_GT(testsupport::KolmogorovSmirnov(residual, Phi).p, kMinP);
    double sxy = 0;
    for (int i = 1; i <= kDraws; ++i) sxy += x[i] * y[i];
    // The product x y has variance 1 + rho^2, so the allowance is 4 * sqrt(1.36 / 100000), about
    // 0.015.
    EXPECT_NEAR(sxy / kDraws, 0.6, 4.0 * std::sqrt((1 + 0.36) / kDraws));  // 4 standard errors

    // Normal vectors with factor L: component i is N(means(i), sum_j L(i, j)^2).
    numerics::Matrix factor(3, 3);
    // The factor is lower triangular. Component 3, for example, has variance 1 + 0.09 + 0.49 =
    // 1.58.
    factor(1, 1) = 1;
    factor(2, 1) = 0.5, factor(2, 2) = 2;
    factor(3, 1) = -1, factor(3, 2) = 0.3, factor(3, 3) = 0.7;
    numerics::MatrixSng means(1, 3);
    means(1, 1) = 1, means(1, 2) = -2, means(1, 3) = 0.5;
    std::vector<std::vector<double>> comp(4);
    // Starts empty, so the generator has to size it before elements 1 to 3 are read.
    SampleBuffer vec;
    for (int r = 0; r < kDraws; ++r) {
        RANDDIST::RandMultiNormal(vec, factor, means);
        for (int i = 1; i <= 3; ++i) comp[i].push_back(vec[i]);
    }
    for (int i = 1; i <= 3; ++i) {
        double var = 0;
        for (int j = 1; j <= 3; ++j) var += factor(i, j) * factor(i, j);
        const double m = means(1, i), sd = std::sqrt(var);
        auto cdf = [m, sd](double v) { return Phi((v - m) / sd); };
        EXPECT_GT(testsupport::KolmogorovSmirnov(comp[i], cdf).p, kMinP) << "component " << i;
    }
}

// Observed counts of k = 0..last (the last cell collecting everything above) against expected
// probabilities pmf(k) with the upper tail folded into the last cell.
double CountFitP(const SampleBuffer& buf, int last, const std::function<double(int)>& pmf) {
    std::vector<double> observed(last + 1, 0.0), expected(last + 1, 0.0);
    for (std::size_t i = 1; i < buf.size(); ++i) {
        const int k = static_cast<int>(buf[i]);
        // With last = 10, a draw of 13 is counted in cell 10. Draws must not be negative, as they
        // index the array directly.
        observed[std::min(k, last)] += 1;
    }
    double below = 0;
    for (int k = 0; k < last; ++k) {
        expected[k] = kDraws * pmf(k);
        below += pmf(k);
    }
    // Taking the rest of the probability makes the expected counts add up to kDraws, the same
    // total as the observed ones, provided the buffer holds kDraws + 1 elements.
    expected[last] = kDraws * (1.0 - below);
    return testsupport::ChiSquarePValue(observed, expected);
}

TEST(RandomGeneratorsFit, CountsPassChiSquare) {
    platform::RandomizeSeed(4242);
    SampleBuffer buf(kDraws + 1);

    RANDDIST::RandBinomial(buf, 10, 0.3f);
    // The reference takes 0.3 as rounded to single precision, the value the generator is given.
    boost::math::binomial bin(10, static_cast<double>(0.3f));
    EXPECT_GT(CountFitP(buf, 10, [&](int k) { return boost::math::pdf(bin, k); }), kMinP)
        << "binomial";

    for (float mu : {0.2f, 3.5f, 25.0f}) {
        RANDDIST::RandPoisson(buf, mu);
        boost::math::poisson poi(mu);
        // The last cell lies far out in the tail: 10, 20 and 85 for the three means.
        EXPECT_GT(CountFitP(buf, static_cast<int>(mu * 3 + 10),
                            [&](int k) { return boost::math::pdf(poi, k); }),
                  kMinP)
            << "poisson " << mu;
    }

    // 10 drawn from 50 of which CInt(50 * 0.3) = 15 are successes (Boost.Math hypergeometric).
    RANDDIST::RandHypergeom(buf, 50, 10, 0.3f);
    // Boost takes successes, draws and population in that order, unlike the generator, which takes
    // population, draws and share.
    boost::math::hypergeometric hyp(15, 10, 50);
    EXPECT_GT(
        CountFitP(buf, 10, [&](int k) { return boost::math::pdf(hyp, static_cast<unsigned>(k)); }),
        kMinP)
        << "hypergeometric";

    // 100,000 draws over four categories in one call.
    const std::vector<double> probs{0, 0.1, 0.2, 0.3, 0.4};
    SampleBuffer counts(5, 0.0);
    RANDDIST::RandCategory(counts, kDraws, probs);
    std::vector<double> observed(counts.begin() + 1, counts.end()), expected;
    // The expected counts are 10,000, 20,000, 30,000 and 40,000; probs starts with a filler at
    // index 0.
    for (int j = 1; j <= 4; ++j) expected.push_back(kDraws * probs[j]);
    EXPECT_GT(testsupport::ChiSquarePValue(observed, expected), kMinP) << "categories";
}

}  // namespace
