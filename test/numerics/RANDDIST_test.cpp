// The generators' use of the uniform sequence: how many uniforms each draws, in which order,
// and what it makes of them; and the refusal of impossible parameters.
#include "numerics/RANDDIST.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "support/RandomScript.h"

namespace {

using RANDDIST::SampleBuffer;
using testsupport::kScript;
using testsupport::Normal;
using testsupport::ScriptedUniforms;

// Each case fills elements 1..3 from kScript; value(u, i) gives element i from the script
// (u(k) = the k-th uniform handed out), computed from the distribution's closed form.
struct SequenceCase {
    const char* name;
    std::function<void(SampleBuffer&)> run;
    std::size_t uniforms;  // for three elements
    std::function<double(const std::function<double(std::size_t)>&, int)> value;
};

TEST(RandomGenerators, DrawTheirUniformsInNumberAndOrder) {
    const SequenceCase cases[] = {
        {"uniform", [](SampleBuffer& b) { RANDDIST::RandUniform(b); }, 3,
         [](auto u, int i) { return u(i - 1); }},
        {"centred uniform", [](SampleBuffer& b) { RANDDIST::RandCentredUniform(b); }, 3,
         [](auto u, int i) { return u(i - 1) - 0.5; }},
        {"normal: U1 in the log, U2 in the cosine",
         [](SampleBuffer& b) { RANDDIST::RandNormal(b); }, 6,
         [](auto u, int i) { return Normal(u(2 * i - 2), u(2 * i - 1), 0.0); }},
        {"exponential", [](SampleBuffer& b) { RANDDIST::RandExponential(b); }, 3,
         [](auto u, int i) { return -std::log(1.0 - u(i - 1)); }},
        {"laplace (lower half guarded by 1e-5)", [](SampleBuffer& b) { RANDDIST::RandLaplace(b); },
         3,
         [](auto u, int i) {
             const double x = u(i - 1);
             return x >= 0.5 ? -std::log(2.0 * (1.0 - x)) : std::log(2.0 * (x + 1e-5));
         }},
        {"cauchy", [](SampleBuffer& b) { RANDDIST::RandCauchy(b); }, 3,
         [](auto u, int i) { return std::tan(M_PI * (u(i - 1) - 0.5)); }},
        {"logistic", [](SampleBuffer& b) { RANDDIST::RandLogistic(b); }, 3,
         [](auto u, int i) { return std::log(u(i - 1) / (1.0 - u(i - 1))); }},
        {"extreme value", [](SampleBuffer& b) { RANDDIST::RandExtremeValue(b); }, 3,
         [](auto u, int i) { return -std::log(-std::log(u(i - 1))); }},
        {"weibull shape 2", [](SampleBuffer& b) { RANDDIST::RandWeibull(b, 2.0f); }, 3,
         [](auto u, int i) { return std::sqrt(-std::log(1.0 - u(i - 1))); }},
        {"lognormal p 0.5", [](SampleBuffer& b) { RANDDIST::RandLognormal(b, 0.5f); }, 6,
         [](auto u, int i) { return std::exp(2.0 * Normal(u(2 * i - 2), u(2 * i - 1), 0.0)); }},
        {"gamma shape 3: three exponentials, no pairs",
         [](SampleBuffer& b) { RANDDIST::RandGamma(b, 3.0f); }, 9,
         [](auto u, int i) {
             double s = 0;
             for (int k = 0; k < 3; ++k) s -= std::log(1.0 - u(3 * (i - 1) + k));
             return s;
         }},
        {"chi-square df 2.5: two squares (2.5 rounds to even)",
         [](SampleBuffer& b) { RANDDIST::RandChiSquare(b, 2.5f); }, 12,
         [](auto u, int i) {
             const std::size_t k = 4 * (i - 1);
             const double z1 = Normal(u(k), u(k + 1), 0), z2 = Normal(u(k + 2), u(k + 3), 0);
             return z1 * z1 + z2 * z2;
         }},
        {"chi-square df 30: thirty squares",
         [](SampleBuffer& b) { RANDDIST::RandChiSquare(b, 30.0f); }, 180,
         [](auto u, int i) {
             double s = 0;
             for (int k = 0; k < 30; ++k) {
                 const double z = Normal(u(60 * (i - 1) + 2 * k), u(60 * (i - 1) + 2 * k + 1), 0);
                 s += z * z;
             }
             return s;
         }},
        {"chi-square df 30.5: Wilson-Hilferty from one normal",
         [](SampleBuffer& b) { RANDDIST::RandChiSquare(b, 30.5f); }, 6,
         [](auto u, int i) {
             const double z = Normal(u(2 * i - 2), u(2 * i - 1), 0), w = 2.0 / (9.0 * 30.5);
             return 30.5 * std::pow(1.0 - w + z * std::sqrt(w), 3);
         }},
        {"binomial n 5 p 0.5: count of uniforms below p",
         [](SampleBuffer& b) { RANDDIST::RandBinomial(b, 5, 0.5f); }, 15,
         [](auto u, int i) {
             int c = 0;
             for (int k = 0; k < 5; ++k) c += u(5 * (i - 1) + k) < 0.5;
             return static_cast<double>(c);
         }},
        // One draw from 10 successes in 20: P(0) = 0.5, so the count is 1 exactly when U >= 0.5.
        {"hypergeometric: one uniform per element",
         [](SampleBuffer& b) { RANDDIST::RandHypergeom(b, 20, 1, 0.5f); }, 3,
         [](auto u, int i) { return u(i - 1) >= 0.5 ? 1.0 : 0.0; }},
    };
    for (const SequenceCase& c : cases) {
        ScriptedUniforms script(kScript);
        SampleBuffer buf(4, -7.0);
        c.run(buf);
        EXPECT_EQ(script.Count(), c.uniforms) << c.name;
        EXPECT_EQ(buf[0], -7.0) << c.name;  // element 0 is never written
        auto u = [&script](std::size_t k) { return static_cast<double>(script.At(k)); };
        for (int i = 1; i <= 3; ++i) {
            const double want = c.value(u, i);
            // Single storage and Single sums: agreement to about 1e-6 relative.
            EXPECT_NEAR(buf[i], want, 1e-5 * std::max(1.0, std::fabs(want)))
                << c.name << " i=" << i;
            EXPECT_EQ(buf[i], static_cast<float>(buf[i])) << c.name << ": stored as Single";
        }
    }
}

TEST(RandomGenerators, GammaRejectionDrawsPairsUntilAccepted) {
    // Shape 0.5: c = e / (0.5 + e) = 0.84464. (0.95, 0.99) is rejected: U1 > c gives
    // x = 1 - ln((U1 - c) / (1 - c)) = 1.3886, U2 e^-x = 0.2475 > e^-x x^-0.5 = 0.2118.
    // (0.2, 0.1) is accepted: x = (U1 / c)^2 = 0.05607, U2 x^-0.5 = 0.4223 < e^-x x^-0.5 = 3.993.
    ScriptedUniforms script({0.95f, 0.99f, 0.2f, 0.1f});
    SampleBuffer buf(3);
    ASSERT_TRUE(RANDDIST::RandGamma(buf, 0.5f));
    EXPECT_EQ(script.Count(), 8u);  // two trials of two uniforms per element
    const double c = std::exp(1.0) / (0.5 + std::exp(1.0));
    EXPECT_NEAR(buf[1], std::pow(0.2 / c, 2.0), 1e-5);
    EXPECT_EQ(buf[2], buf[1]);
}

TEST(RandomGenerators, BivariateNormalDrawsAllFourUniformsOfAPairFirst) {
    ScriptedUniforms script(kScript);
    SampleBuffer x(3), y(2);  // elements 1 and 2; y too short: enlarged
    RANDDIST::RandBivariateNormal(x, y, 0.6f);
    EXPECT_EQ(script.Count(), 8u);
    ASSERT_EQ(y.size(), 3u);
    for (int i = 1; i <= 2; ++i) {
        const std::size_t k = 4 * (i - 1);
        const double z1 = Normal(script.At(k), script.At(k + 1), 0);
        const double z2 = Normal(script.At(k + 2), script.At(k + 3), 0);
        EXPECT_NEAR(x[i], z1, 2e-6);
        EXPECT_NEAR(y[i], 0.6 * z1 + 0.8 * z2, 4e-6);
    }
}

TEST(RandomGenerators, MultiNormalDrawsTheWholeVectorFirst) {
    // factor (1,0;2,3), means (10, 20): x1 = 10 + z1, x2 = 20 + 2 z1 + 3 z2.
    ScriptedUniforms script(kScript);
    numerics::Matrix factor(2, 2);
    factor(1, 1) = 1;
    factor(2, 1) = 2;
    factor(2, 2) = 3;
    numerics::MatrixSng means(1, 2);
    means(1, 1) = 10;
    means(1, 2) = 20;
    SampleBuffer buf(9, 5.0);  // re-dimensioned to 0..2
    RANDDIST::RandMultiNormal(buf, factor, means);
    EXPECT_EQ(script.Count(), 4u);
    ASSERT_EQ(buf.size(), 3u);
    const double z1 = Normal(kScript[0], kScript[1], 0), z2 = Normal(kScript[2], kScript[3], 0);
    EXPECT_NEAR(buf[1], 10 + z1, 1e-5);
    EXPECT_NEAR(buf[2], 20 + 2 * z1 + 3 * z2, 1e-5);
}

TEST(RandomGenerators, PoissonCountsArrivalsAndDrawsOneMore) {
    {
        // U = 0.1 with mu 1: each wait is -ln(0.9) = 0.10536; ten waits pass 1, so 9 arrivals.
        ScriptedUniforms script({0.1f});
        SampleBuffer buf(4);
        RANDDIST::RandPoisson(buf, 1.0f);
        EXPECT_EQ(script.Count(), 30u);
        EXPECT_EQ(buf[1], 9.0);
    }
    {
        // A uniform close to 1: the first wait -ln(1.00000001 - U) is far beyond 1.
        ScriptedUniforms script({0.99999994f});
        SampleBuffer buf(4, 4.0);
        RANDDIST::RandPoisson(buf, 1.0f);
        EXPECT_EQ(script.Count(), 3u);
        EXPECT_EQ(buf[1], 0.0);
    }
}

TEST(RandomGenerators, PiecewiseExponentialWithTinyHazardsLandsInTheLastInterval) {
    // cuts 0, 1, 2 with hazards 1e-9: the wait in [0, 1) is far beyond its length, so every
    // value comes from the open-ended second interval, beyond 1.
    ScriptedUniforms script(kScript);
    SampleBuffer buf(4);
    RANDDIST::RandPiecewiseExp(buf, {0, 0, 1, 2}, {0, 1e-9, 1e-9});
    EXPECT_EQ(script.Count(), 6u);
    for (int i = 1; i <= 3; ++i) EXPECT_GT(buf[i], 1.0);
}

TEST(RandomGenerators, CategoryBoundaryBelongsToTheLowerCategory) {
    // probs 0.2, 0.3, 0.5: U = 0.2 counts in category 1, 0.2000001 in category 2, 0.5 in 2,
    // 0.9 in 3; U = 0 counts nowhere.
    ScriptedUniforms script({0.2f, 0.2000001f, 0.5f, 0.9f, 0.0f});
    SampleBuffer buf(4, 0.0);
    buf[1] = 10;  // counts are added to what is there
    RANDDIST::RandCategory(buf, 5, {0, 0.2, 0.3, 0.5});
    EXPECT_EQ(script.Count(), 5u);
    EXPECT_EQ(buf[1], 11.0);
    EXPECT_EQ(buf[2], 2.0);
    EXPECT_EQ(buf[3], 1.0);

    // Probabilities summing to 0.6: a draw beyond 0.6 counts nowhere.
    ScriptedUniforms beyond({0.7f});
    SampleBuffer counts(2, 0.0);  // too short for three categories: enlarged
    RANDDIST::RandCategory(counts, 3, {0, 0.2, 0.2, 0.2});
    ASSERT_EQ(counts.size(), 4u);
    EXPECT_EQ(counts[1] + counts[2] + counts[3], 0.0);
}

TEST(RandomGenerators, ImpossibleParametersAreRefusedWithoutDrawing) {
    ScriptedUniforms script(kScript);
    const float bad[] = {0.0f, -1.5f, std::nanf("")};
    for (float shape : bad) {
        SampleBuffer buf(4, 1.0);
        EXPECT_FALSE(RANDDIST::RandWeibull(buf, shape));
        EXPECT_TRUE(std::isnan(buf[1]) && std::isnan(buf[3]));
        EXPECT_FALSE(RANDDIST::RandLognormal(buf, shape));
        EXPECT_FALSE(RANDDIST::RandGamma(buf, shape));
        EXPECT_TRUE(std::isnan(buf[2]));
        EXPECT_EQ(buf[0], 1.0);

        SampleBuffer counts(4, 5.0);
        RANDDIST::RandPoisson(counts, shape);  // mean 0, negative or NaN: no arrivals, no loop
        EXPECT_EQ(counts[1], 0.0);
        EXPECT_EQ(counts[3], 0.0);
    }
    EXPECT_EQ(script.Count(), 0u);
}

}  // namespace
