// The Poisson distribution parameters: the null means of two samples.
#include "estimation/ParPoisson.h"

#include <gtest/gtest.h>

namespace {

TEST(ParPoissonNullRates, KeepTheTotalAndTheDifferenceAboveTheSmallestMean) {
    struct Case {
        double a, b, d, lo, hi;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {0.5, 0.7,  0.2, 0.5,  0.7, "(1.2 - 0.2) / 2, (1.2 + 0.2) / 2"},
        {0.5, 0.7, -0.2, 0.7,  0.5, "the difference reversed swaps the means"},
        {0.5, 0.7,  1.5, 1e-5, 1.5, "(1.2 - 1.5) / 2 < 1e-5: the first 1e-5, the second d itself"},
        {0.5, 0.7,  0.0, 0.6,  0.6, "the survival tests' H0 scales: both the mean of the H1 ones"},
        {2.0, 3.0,  5.0, 1e-5, 5.0, "the first exactly 0"},
    };
    // clang-format on
    for (const Case& c : cases) {
        double lo = -1, hi = -1;
        ParPoisson::NullRates(c.a, c.b, c.d, lo, hi);
        EXPECT_NEAR(lo, c.lo, 1e-12) << c.source;
        EXPECT_NEAR(hi, c.hi, 1e-12) << c.source;
    }
}

}  // namespace
