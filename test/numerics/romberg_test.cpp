// Romberg integration.
#include <gtest/gtest.h>

#include <cmath>

#include "numerics/INTEGRA1.h"

namespace {

TEST(Romberg, PolynomialsAndExponential) {
    struct Case {
        const char* what;
        double (*f)(double);
        double a, b, tol, exact;
        int level;
    };
    const Case cases[] = {
        {"2x + 1 on [0, 1]", [](double x) { return 2 * x + 1; }, 0, 1, 1e-5, 2, 1},
        {"x^3 on [0, 2]", [](double x) { return x * x * x; }, 0, 2, 1e-5, 4, 2},
        {"e^-x on [0, 1]", [](double x) { return std::exp(-x); }, 0, 1, 1e-5, 1 - std::exp(-1.0),
         3},
    };
    for (const Case& c : cases) {
        int level = -1;
        double result = 0;
        EXPECT_TRUE(INTEGRA1::Romberg(c.f, c.a, c.b, 100, c.tol, level, result)) << c.what;
        EXPECT_EQ(level, c.level) << c.what;
        EXPECT_NEAR(result, c.exact, 1e-9) << c.what;
    }
}

TEST(Romberg, RunsOutOfLevelsWithABestEstimate) {
    // sqrt has an infinite slope at 0: Romberg converges slowly. With 5 levels the estimate is
    // close but the tolerance is not met, and the status says so.
    int level = 0;
    double result = 0;
    const auto f = [](double x) { return std::sqrt(x); };
    EXPECT_FALSE(INTEGRA1::Romberg(f, 0, 1, 5, 1e-12, level, result));
    EXPECT_EQ(level, 5);
    EXPECT_NEAR(result, 2.0 / 3.0, 1e-3);
    // Far more levels than the cap: the panel count stays in range and the search ends.
    EXPECT_FALSE(INTEGRA1::Romberg(f, 0, 1, 100, 1e-15, level, result));
    EXPECT_EQ(level, INTEGRA1::kMaxLevel);
    EXPECT_NEAR(result, 2.0 / 3.0, 1e-8);
}

TEST(Romberg, ZeroIntegralNeedsNoDivision) {
    // An odd integrand over a symmetric interval: every estimate is 0.
    int level = 0;
    double result = 1;
    EXPECT_TRUE(
        INTEGRA1::Romberg([](double x) { return x * x * x; }, -1, 1, 10, 1e-6, level, result));
    EXPECT_EQ(result, 0.0);
    EXPECT_EQ(level, 1);
}

TEST(Romberg, NoLevelsGivesTheOnePanelTrapezoid) {
    int level = 7;
    double result = 0;
    EXPECT_FALSE(INTEGRA1::Romberg([](double x) { return x * x; }, 0, 1, 0, 1e-5, level, result));
    EXPECT_EQ(level, 0);
    EXPECT_EQ(result, 0.5);
    // A tolerance of 0 or less (or NaN) allows no halving either; the result is still written.
    for (double tol : {0.0, -1e-5, static_cast<double>(NAN)}) {
        level = 7, result = 0;
        EXPECT_FALSE(
            INTEGRA1::Romberg([](double x) { return x * x; }, 0, 1, 100, tol, level, result));
        EXPECT_EQ(level, 0) << tol;
        EXPECT_EQ(result, 0.5) << tol;
    }
}

}  // namespace
