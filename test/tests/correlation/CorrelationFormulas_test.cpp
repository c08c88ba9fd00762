// The correlation tests' formulas called as plain functions of their inputs, without the panel:
// Pearson's design on Fisher's z scale and its simulated z test, and Spearman's power, against
// closed forms computed in R.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/POWEREQ.h"
#include "tests/correlation/TESTCORREL.h"
#include "tests/correlation/TESTSPEAR.h"

namespace {

constexpr double kZ975 = 1.95996398454;  // R: qnorm(.975)

TEST(PearsonDesign, FisherZEffectAndStandardError) {
    struct Case {
        const char* what;
        TESTCORREL::Inputs in;
        double d, dL, dU, se;
    };
    using In = TESTCORREL::Inputs;
    // clang-format off
    const Case cases[] = {
        // R: atanh(.5) - atanh(.2); 1 / sqrt(37)
        {"one sample", In{false, false, 0.2, 0.5, 0, 0, 40, 0}, 0.346573590280, 0, 0, 0.164398987305},
        // R: atanh(.6) - atanh(.3); sqrt(1/47 + 1/77)
        {"two samples", In{true, false, 0.3, 0.6, 0, 0, 50, 80}, 0.383627576357, 0, 0, 0.185104318512},
        // R: atanh(.1) - atanh(-.2); atanh(.3) - atanh(.1); 1 / sqrt(97)
        {"equivalence", In{false, true, 0, 0.1, -0.2, 0.3, 100, 0}, 0, 0.303067901785, 0.209184256472,
         0.101534616513},
        // Two pairs are lifted to 3.00001 first. R: 1 / sqrt(1e-5)
        {"size below 3", In{false, false, 0, 0.5, 0, 0, 2, 0}, 0.549306144334, 0, 0, 316.227766017},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TESTCORREL::ZDesign z = TESTCORREL::Design(c.in);
        EXPECT_NEAR(z.d, c.d, 1e-11);
        EXPECT_NEAR(z.dL, c.dL, 1e-11);
        EXPECT_NEAR(z.dU, c.dU, 1e-11);
        EXPECT_NEAR(z.se, c.se, 1e-11 * c.se);
    }
    // The two-sided power of the one-sample design. R: d <- atanh(.5) - atanh(.2);
    // pnorm(d * sqrt(37) - qnorm(.975)) + pnorm(-d * sqrt(37) - qnorm(.975))
    const TESTCORREL::ZDesign z = TESTCORREL::Design(cases[0].in);
    EXPECT_NEAR(POWEREQ::NormalPowerTwoSided(z.d, z.se, z.se, kZ975), 0.558915791875, 1e-7);
}

TEST(PearsonDesign, SimulatedZTestOfTheCorrelations) {
    using In = TESTCORREL::Inputs;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One sample of 28 pairs with r = 0.5 against 0.2. R: atanh(.5) - atanh(.2); 1 / sqrt(25)
    TESTCORREL::ZTest t = TESTCORREL::SimulatedZTest(In{false, false, 0.2, 0, 0, 0, 28, 0}, 0.5, 0);
    ASSERT_TRUE(t.valid);
    EXPECT_NEAR(t.estimate, 0.346573590280, 1e-11);
    EXPECT_NEAR(t.se, 0.2, 1e-12);
    // Two samples: z(r2) - z(r1). R: atanh(.6) - atanh(.3); sqrt(1/47 + 1/77)
    t = TESTCORREL::SimulatedZTest(In{true, false, 0, 0, 0, 0, 50, 80}, 0.3, 0.6);
    EXPECT_NEAR(t.estimate, 0.383627576357, 1e-11);
    EXPECT_NEAR(t.se, 0.185104318512, 1e-11);
    // Equivalence: the limits on the z scale. R: atanh(-.2); atanh(.3)
    t = TESTCORREL::SimulatedZTest(In{false, true, 0, 0, -0.2, 0.3, 100, 0}, 0.1, 0);
    EXPECT_NEAR(t.low, -0.202732554054, 1e-11);
    EXPECT_NEAR(t.high, 0.309519604203, 1e-11);
    // No standard error with 3 pairs, no correlation without spread: no test.
    EXPECT_FALSE(TESTCORREL::SimulatedZTest(In{false, false, 0, 0, 0, 0, 3, 0}, 0.5, 0).valid);
    EXPECT_FALSE(TESTCORREL::SimulatedZTest(In{true, false, 0, 0, 0, 0, 50, 3}, 0.5, 0.5).valid);
    EXPECT_FALSE(TESTCORREL::SimulatedZTest(In{false, false, 0, 0, 0, 0, 50, 0}, nan, 0).valid);
}

TEST(SpearmanPower, CriticalRankCorrelationsAndTheTLaw) {
    // R (the critical correlations solved with uniroot, not the quadratic's roots):
    //   sp <- function(r) 6/pi*asin(r/2)
    //   CT <- function(n, r, rho) (r - rho) * sqrt((n - 2) / ((1 - r^2) * (1 - rho^2)))
    //   crit <- function(n, t, rho) c(uniroot(function(r) CT(n, r, rho) + t, c(-.999999,
    //   rho))$root,
    //                                 uniroot(function(r) CT(n, r, rho) - t, c(rho, .999999))$root)
    // and the t law of n - 2 degrees of freedom at sp(rho1) beyond them.
    struct Case {
        const char* what;
        TESTSPEAR::Inputs in;
        double power;
    };
    using In = TESTSPEAR::Inputs;
    using S = TESTSPEAR::Sides;
    // clang-format off
    const Case cases[] = {
        // cr <- crit(30, qt(.975, 28), 0); 1 - pt(CT(30, cr[2], sp(.5)), 28) + pt(CT(30, cr[1], sp(.5)), 28)
        {"two-sided", In{0.05, S{2, false}, 0, 0.5, 0, 0, 30}, 0.781238607689},
        // cr <- crit(25, qt(.95, 23), sp(.2)); 1 - pt(CT(25, cr[2], sp(.6)), 23)
        {"right tail", In{0.05, S{1, false}, 0.2, 0.6, 0, 0, 25}, 0.717593426167},
        // cr <- crit(40, qt(.95, 38), sp(.3)); pt(CT(40, cr[1], sp(-.1)), 38)
        {"left tail", In{0.05, S{1, true}, 0.3, -0.1, 0, 0, 40}, 0.771373347943},
        // cL <- crit(150, qt(.95, 148), sp(-.3)); cU <- crit(150, qt(.95, 148), sp(.3));
        // pt(CT(150, cU[1], 0), 148) - pt(CT(150, cL[2], 0), 148)
        {"equivalence", In{0.05, S{3, false}, 0, 0, -0.3, 0.3, 150}, 0.947900526433},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(TESTSPEAR::Power(c.in), c.power, 1e-6);
    }
    EXPECT_EQ(TESTSPEAR::Power(In{0.05, S{0, false}, 0, 0.5, 0, 0, 30}), 99999);
}

}  // namespace
