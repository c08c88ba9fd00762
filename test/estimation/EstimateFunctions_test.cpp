// The decisive numbers of the distribution-parameter modules, from the plain functions their roles
// adapt, without an options panel: each case against a closed form or R (the call beside it).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "estimation/PARBIN.h"
#include "estimation/PAREXP.h"
#include "estimation/PARFINNOR.h"
#include "estimation/PARLNORM.h"
#include "estimation/PARNOR2CORREL.h"
#include "estimation/PARNOR2MEAN.h"
#include "estimation/PARNOR2REGRESS.h"
#include "estimation/PARNOR2SD.h"
#include "estimation/PARNORM.h"
#include "estimation/ParPoisson.h"
#include "estimation/TESTEXPLOC.h"
#include "estimation/TESTEXPSCALE.h"
#include "model/DIMGLOB.h"

namespace {

constexpr double kTol = 1e-9;

TEST(EstimateFunctions, ExponentialLocationTest) {
    using POWEREQ::Plan;
    using TESTEXPLOC::Inputs;
    // Fields: plan {alpha, power, tails, rejectLeft}, h0, h1, lower, upper, scale, n.
    // clang-format off
    struct Case { Inputs in; double power; const char* source; };
    const Case cases[] = {
        {{{0.05, 0, 1, false}, 0, 0.2, 0, 0, 1, 10}, 0.369452804946533, "0.05*exp(10*0.2/1)"},
        {{{0.05, 0, 1, true}, 0, -0.1, 0, 0, 1, 10}, 0.65051453088713, "1-0.95*exp(10*(-0.1)/1)"},
        {{{0.05, 0, 2, false}, 0, 0.02, 0, 0, 1, 10}, 0.0305350689540042,
         "0.025*exp(10*0.02) + max(0, 1-0.975*exp(10*0.02))"},
        {{{0.05, 0, 2, false}, 0, -0.1, 0, 0, 1, 10}, 0.65051453088713,
         "0.025*exp(-1) + 1-0.975*exp(-1)"},
        {{{0.05, 0, 3, false}, 0, 0, -0.4, 0.4, 1, 10}, 0.982600143055703,
         "(1-0.95*exp(-10*0.4)) - max(0, 1-0.05*exp(10*0.4))"},
        // No rejection region: the clamped ends give 0 or less.
        {{{0.05, 0, 3, false}, 0, 0, -0.1, 0.1, 1, 10}, (1 - 0.95 * std::exp(-1.0)) - (1 - 0.05 * std::exp(1.0)),
         "(1-0.95*exp(-1)) - (1-0.05*exp(1))"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(TESTEXPLOC::Power(c.in), c.power, kTol) << c.source;

    struct PCase {
        Plan plan;
        double p;
        const char* source;
    };
    const PCase pvalues[] = {
        {{0.05, 0, 1, false}, 0.367879441171442, "exp(-10*0.1)"},
        {{0.05, 0, 1, true}, 0.632120558828558, "1-exp(-1)"},
        {{0.05, 0, 2, false}, 0.735758882342885, "2*min(exp(-1), 1-exp(-1))"},
        {{0.05, 0, 3, false}, 0.00673794699908547, "max(exp(-10*(0.1+0.4)), 1-exp(-10*(0.1-0.4)))"},
    };
    // The minimum 0.1 of 10 observations of scale 1, H0 0, limits -0.4 and 0.4.
    for (const PCase& c : pvalues)
        EXPECT_NEAR(TESTEXPLOC::PValue(c.plan, 0.1, 10, 0, 1, -0.4, 0.4), c.p, kTol) << c.source;
    // R: 1 - 2/4*log(1-0.5)
    EXPECT_NEAR(TESTEXPLOC::MinimumDraw(1, 2, 4, 0.5), 1.34657359027997, kTol);
}

TEST(EstimateFunctions, ExponentialScaleTest) {
    using TESTEXPSCALE::Inputs;
    // Fields: plan {alpha, power, tails, rejectLeft}, twoSamples, h0, h1, lower, upper, d1, d2.
    // clang-format off
    struct Case { Inputs in; double power; const char* source; };
    const Case cases[] = {
        {{{0.05, 0, 1, false}, false, 1, 2, 0, 0, 20, 0}, 0.734735474324138,
         "1-pchisq((1/2)*qchisq(0.95,20),20)"},
        {{{0.05, 0, 1, true}, false, 2, 1, 0, 0, 20, 0}, 0.643081589399346,
         "pchisq(2*qchisq(0.05,20),20)"},
        {{{0.05, 0, 2, false}, false, 1, 2, 0, 0, 20, 0}, 0.647660360404002,
         "pchisq(0.5*qchisq(0.025,20),20)+1-pchisq(0.5*qchisq(0.975,20),20)"},
        {{{0.05, 0, 3, false}, false, 0, 1, 0.5, 2, 60, 0}, 0.966412208164885,
         "pchisq(2*qchisq(0.05,60),60)-pchisq(0.5*qchisq(0.95,60),60)"},
        {{{0.05, 0, 1, false}, true, 1, 2, 0, 0, 20, 30}, 0.492212077486958,
         "1-pf(qf(0.95,30,20)/2,30,20)"},
        {{{0.05, 0, 1, true}, true, 1, 0.5, 0, 0, 20, 30}, 0.522661223623896,
         "pf(qf(0.05,30,20)/0.5,30,20)"},
        {{{0.05, 0, 2, false}, true, 1, 2, 0, 0, 20, 30}, 0.359583756252445,
         "pf(qf(0.025,30,20)/2,30,20)+1-pf(qf(0.975,30,20)/2,30,20)"},
        {{{0.05, 0, 3, false}, true, 0, 1, 1 / 1.5, 1.5, 80, 100}, 0.202683837675061,
         "pf(1.5*qf(0.05,100,80),100,80)-pf((1/1.5)*qf(0.95,100,80),100,80)"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(TESTEXPSCALE::Power(c.in), c.power, kTol) << c.source;
    EXPECT_EQ(TESTEXPSCALE::ScaleDf(10, true), 20);
    EXPECT_EQ(TESTEXPSCALE::ScaleDf(10, false), 18);
    // Sum 30 and minimum 1 of 10: sum / n about a known location, (sum - n min) / (n - 1) else.
    EXPECT_EQ(TESTEXPSCALE::ScaleEstimate(10, 30, 1, true), 3);
    EXPECT_EQ(TESTEXPSCALE::ScaleEstimate(10, 30, 1, false), 20.0 / 9);
    EXPECT_NEAR(TESTEXPSCALE::ExponentialDraw(2, 0.5), 2 * std::log(2.0), kTol);
}

TEST(EstimateFunctions, ExponentialEstimates) {
    using PAREXP::Estimate;
    // Fields: interval, location, twoSamples, oneSided, alpha, bound, probability, scale, n, d1,
    // d2.
    // clang-format off
    struct Case { Estimate e; double residual; const char* source; };
    const Case cases[] = {
        {{false, true, false, false, 0.05, 0.1, 0, 1, 30, 0, 0}, 0.00426772644600915,
         "30*0.1 + 1*log(0.05)"},
        {{true, true, false, false, 1 - 0.95, 0.1, 0, 2, 40, 0, 0}, -1.99146454710798,
         "40*0.1 + 2*log(1-0.95)"},
        {{false, false, false, false, 0.05, 0.2, 0, 0, 0, 200, 0}, 0.00502794707434628,
         "pchisq(1.2*200,200)-pchisq(0.8*200,200)-0.95"},
        {{false, false, true, true, 0.05, 0.3, 0, 0, 0, 40, 60}, -0.140536217588433,
         "pf(1.3,60,40)-0.95"},
        {{true, false, false, false, 0.05, 0.5, 0.8, 0, 0, 100, 0}, -0.622164410978331,
         "ql*0.5*qh/(qh-ql), ql, qh = qchisq(c(0.025,0.975),100): pchisq(., 100)-0.8"},
        {{true, false, true, false, 0.05, 0.8, 0.8, 0, 0, 100, 120}, -0.223587478265824,
         "fl*0.8*fh/(fh-fl), fl, fh = qf(c(0.025,0.975),120,100): pf(., 120, 100)-0.8"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(PAREXP::Residual(c.e), c.residual, kTol) << c.source;
}

TEST(EstimateFunctions, NormalEstimates) {
    using PARNORM::Estimate;
    // Fields: variant, interval, twoSamples, oneSided, level, error, width, probability, se, df,
    // d1, d2.
    const double se2 = std::sqrt(1.5 * 1.5 / 30 + 1.0 / 20), sePooled = 2 * std::sqrt(0.1);
    // clang-format off
    struct Case { Estimate e; double residual; const char* source; };
    const Case cases[] = {
        {{0, false, false, false, 0.05, 0.3, 0, 0, 0.2, 0, 0, 0}, 0.0919927969080107,
         "qnorm(0.975)*1/sqrt(25)-0.3"},
        {{0, false, true, true, 0.05, 0.5, 0, 0, se2, 0, 0, 0}, 0.0815435768383367,
         "qnorm(0.95)*sqrt(1.5^2/30+1/20)-0.5"},
        {{1, false, false, true, 0.05, 0.5, 0, 0, 0.4, 24, 0, 0}, 0.184352831963771,
         "qt(0.95,24)*2/sqrt(25)-0.5"},
        {{1, false, true, false, 0.05, 1.2, 0, 0, sePooled, 38, 0, 0}, 0.0803392879828131,
         "qt(0.975,38)*2*sqrt(1/20+1/20)-1.2"},
        {{2, false, false, false, 0.05, 0.3, 0, 0, 0, 0, 40, 0}, -0.12332579003434,
         "pchisq(1.3*40,40)-pchisq(0.7*40,40)-0.95"},
        {{0, true, false, false, 0.95, 0, 1.2, 0, 0.5, 0, 0, 0}, -0.759963984540054,
         "1.2 - 2*qnorm(0.975)*2/sqrt(16)"},
        {{1, true, false, false, 0.95, 0, 1.1, 0.8, 1.5 / std::sqrt(30.0), 29, 0, 0},
         -0.319912055302691,
         "r = 1.1/(2*qt(0.975,29)*1.5/sqrt(30)): pchisq(29*r^2,29)-0.8"},
        {{3, true, false, false, 0.95, 0, 0.9, 0.8, 0, 0, 49, 0}, -0.173418780224124,
         "cl, cu = qchisq(c(0.025,0.975),49): pchisq(0.9/(1/cl-1/cu),49)-0.8"},
        {{3, true, true, false, 0.95, 0, 1.2, 0.8, 0, 0, 59, 79}, -0.0216134284520981,
         "fl, fu = qf(c(0.025,0.975),79,59): pf(1.2/(1/fl-1/fu),79,59)-0.8"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(PARNORM::Residual(c.e), c.residual, kTol) << c.source;
}

TEST(EstimateFunctions, LognormalEstimates) {
    using PARLNORM::Estimate;
    // Fields: interval, oneSided, level, error, width, probability, se.
    // clang-format off
    struct Case { Estimate e; double residual; const char* source; };
    const Case cases[] = {
        {{false, false, 0.05, 0.2, 0, 0, 0.1}, 0.0030384786120683,
         "pnorm(log(1.2)/0.1) - pnorm(log(0.8)/0.1) - 0.95"},
        {{false, true, 0.05, 0.1, 0, 0, 0.05}, 0.021688102066696, "pnorm(log(1.1)/0.05) - 0.95"},
        {{true, false, 0.95, 0, 0.5, 0.8, 0.1}, 0.191098829836966,
         "d = exp(qnorm(0.975)*0.1)-exp(-qnorm(0.975)*0.1): pnorm((log(0.5)-log(d))/0.1) - 0.8"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(PARLNORM::Residual(c.e), c.residual, kTol) << c.source;
}

TEST(EstimateFunctions, BinomialAndHypergeometricEstimates) {
    using PARBIN::Estimate;
    // np(p, se, n, w, z, cc) in R: h = (w - 2 cc) / (2 z), r = sqrt(max(0.25 - n h^2, 0)),
    // pnorm((0.5 - r - p) / se) + 1 - pnorm((0.5 + r - p) / se).
    const double f = (1000.0 - 200) / (1000 - 1);
    // Fields: interval, twoSamples, tails, level, error, width, probability, p1, n1, se, cc,
    // factor.
    // clang-format off
    struct Case { Estimate e; double residual; const char* source; };
    const Case cases[] = {
        {{false, false, 2, 0.05, 0.1, 0, 0, 0.3, 100, std::sqrt(0.21 / 100), 0.005, 1},
         -0.0151831668145795, "qnorm(0.975)*sqrt(0.3*0.7/100) - 0.1 - 1/(2*100)"},
        // The one-sided quantile level 1 - alpha is formed in single precision (0.95f).
        {{false, false, 1, 0.05, 0.08, 0, 0, 0.2, 64, std::sqrt(0.2 * 0.8 / 64), 0, 1},
         0.00224267556832615, "qnorm(0.949999988079071044921875)*sqrt(0.2*0.8/64) - 0.08"},
        {{true, false, 2, 0.95, 0, 0.15, 0.8, 0.3, 100, std::sqrt(0.21 / 100), 0, 1},
         -0.796074796717538, "np(0.3, sqrt(0.21/100), 100, 0.15, qnorm(0.975), 0) - 0.8"},
        {{true, false, 2, 0.90, 0, 0.1, 0.5, 0.2, 150, std::sqrt(0.16 / 150), 1.0 / 300, 1},
         -0.465822491949334, "np(0.2, sqrt(0.16/150), 150, 0.1, qnorm(0.95), 1/300) - 0.5"},
        // A sample of 200 from 1000: the binomial interval of 200 / f.
        {{true, false, 2, 0.95, 0, 0.08, 0.5, 0.2, 200, std::sqrt(0.16 * f / 200), 0, f},
         -0.499407476738852, "f = 800/999: np(0.2, sqrt(0.16*f/200), 200/f, 0.08, qnorm(0.975), 0) - 0.5"},
        // A census is exact: only its continuity term is left of the width.
        {{true, false, 2, 0.95, 0, 0.1, 0.8, 0.3, 50, 0, 0.01, 0}, 0.2, "1 - 0.8"},
        {{true, false, 2, 0.95, 0, 0.01, 0.8, 0.3, 50, 0, 0.01, 0}, -0.8, "0 - 0.8"},
        // The interval of two samples is only simulated.
        {{true, true, 2, 0.95, 0, 0.1, 0.8, 0.3, 50, 0.1, 0, 1}, 0, "no criterion"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(PARBIN::Residual(c.e), c.residual, kTol) << c.source;
}

TEST(EstimateFunctions, FinitePopulationMeanEstimates) {
    using PARFINNOR::Estimate;
    // R: 2/sqrt(50)*sqrt(1-50/500), a sample of 50 from 500 with SD 2.
    const double se = 0.268328157299975;
    EXPECT_NEAR(PARFINNOR::StandardError(2, 50, 500), se, kTol);
    EXPECT_EQ(PARFINNOR::StandardError(2, 500, 500), 0);  // a census
    // R: qnorm(0.975)*se - 0.5
    EXPECT_NEAR(PARFINNOR::PointResidual(Estimate{2, 0.05, 0.5, se}), 0.0259135243459488, kTol);
    // R: qnorm(0.949999988079071044921875)*se - 0.4 (the one-sided level 0.95f)
    EXPECT_NEAR(PARFINNOR::PointResidual(Estimate{1, 0.05, 0.4, se}), 0.0413605117333722, kTol);
    // R: 1 - 2*qnorm(0.975)*se
    EXPECT_NEAR(PARFINNOR::IntervalResidual(Estimate{2, 0.95, 1, se}), -0.0518270486918977, kTol);
}

TEST(EstimateFunctions, PoissonEstimates) {
    using ParPoisson::Estimate;
    // Fields: interval, twoSamples, tails, level, error, width, probability, m1, m2, n1, n2, cc.
    // clang-format off
    struct Case { Estimate e; double residual; const char* source; };
    const Case cases[] = {
        {{false, false, 2, 0.05, 0.5, 0, 0, 4, 0, 25, 0, 1.0 / 50}, 0.263985593816021,
         "qnorm(0.975)*sqrt(4/25) - 0.5 - 1/(2*25)"},
        {{false, true, 2, 0.05, 0.6, 0, 0, 2, 3, 40, 60, 0}, 0.0197950323045615,
         "qnorm(0.975)*sqrt(2/40+3/60) - 0.6"},
        {{true, false, 2, 0.95, 0, 1.6, 0.8, 4, 0, 25, 0, 0}, -0.13990923174094,
         "h = 1.6/(2*qnorm(0.975)): pnorm((h^2 - 4/25)/sqrt(4/25^3)) - 0.8"},
        {{true, true, 2, 0.90, 0, 1.1, 0.5, 2, 3, 40, 60, (1.0 / 40 + 1.0 / 60) / 2}, 0.198675375628923,
         "h = (1.1 - (1/40+1/60))/(2*qnorm(0.95)): "
         "pnorm((h^2 - (2/40+3/60))/sqrt(2/40^3+3/60^3)) - 0.5"},
        // The continuity term alone is wider than the width: no interval is narrower.
        {{true, false, 2, 0.95, 0, 0.01, 0.8, 4, 0, 25, 0, 0.02}, -0.8, "0 - 0.8"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(ParPoisson::Residual(c.e), c.residual, kTol) << c.source;
}

// The mean of paired differences and the regression slope (and the normal mean of unknown spread)
// share the t criteria.
TEST(EstimateFunctions, TCriteriaOfEstimates) {
    using EstimationFrame::TEstimate;
    // Fields: interval, oneSided, level, error, width, probability, se, df.
    // clang-format off
    struct Case { TEstimate e; double residual; const char* source; };
    const Case cases[] = {
        {{false, false, 0.05, 0.5, 0, 0, 0.3, 19}, 0.127907216322493, "qt(0.975,19)*0.3 - 0.5"},
        {{false, true, 0.05, 0.9, 0, 0, 0.5, 9}, 0.0165564663281182, "qt(0.95,9)*0.5 - 0.9"},
        {{true, false, 0.95, 0, 1.2, 0.8, 0.25, 29}, 0.1149683393862,
         "r = 1.2/(2*qt(0.975,29)*0.25): pchisq(29*r^2,29) - 0.8"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(EstimationFrame::TResidual(c.e), c.residual, kTol) << c.source;
}

// The tests' powers take the level, the required power and the sidedness from their plan alone:
// the working copy chooses no sidedness, which would leave no power.
TEST(EstimateFunctions, PowerOfAnEffectPlan) {
    using EstimationFrame::EffectPlan;
    using POWEREQ::Plan;
    ResetDimGlob();
    DIMGLOB.NoOfTails = 0;
    // Fields: plan {alpha, power, tails}, effect, lower, upper, se, df.
    // R: power.t.test(n=20, delta=0.5, sd=1, type="one.sample", strict=TRUE)$power
    EXPECT_NEAR(EstimationFrame::TPowerResidual(
                    EffectPlan{Plan{0.05, 0, 2}, 0.5, 0, 0, 1 / std::sqrt(20.0), 19}),
                0.564504418439084, 1e-7);
    // R: pnorm(0.5/0.2 - qnorm(0.975)) + pnorm(-0.5/0.2 - qnorm(0.975))
    EXPECT_NEAR(
        EstimationFrame::NormalPowerResidual(EffectPlan{Plan{0.05, 0, 2}, 0.5, 0, 0, 0.2, 0}),
        0.7054180011138, kTol);
    // R: power.t.test(n=15, delta=0.6, sd=1, type="one.sample", alternative="one.sided")$power
    EXPECT_NEAR(EstimationFrame::TPowerResidual(
                    EffectPlan{Plan{0.05, 0, 1}, 0.6, 0, 0, 1 / std::sqrt(15.0), 14}),
                0.713776953420487, 1e-7);
    // R: pnorm((0.1+0.5)/0.2 - qnorm(0.95)) + pnorm((0.5-0.1)/0.2 - qnorm(0.95)) - 1
    EXPECT_NEAR(
        EstimationFrame::NormalPowerResidual(EffectPlan{Plan{0.05, 0, 3}, 0.1, -0.5, 0.5, 0.2, 0}),
        0.551074568062632, kTol);
    ResetDimGlob();
}

TEST(EstimateFunctions, BivariateNormalCorrelationAndRatio) {
    const double pm = 0.413859641286351;  // R: (1.5^2-1)/sqrt((1.5^2+1)^2-4*0.4^2*1.5^2)
    EXPECT_NEAR(PARNOR2SD::PitmanMorganRho(1.5, 0.4), pm, kTol);
    EXPECT_NEAR(PARNOR2SD::PitmanMorganZ(1.5, 0.4), 0.440259648527784, kTol);  // R: atanh(pm)
    EXPECT_EQ(PARNOR2SD::PitmanMorganRho(1, 0.7),
              0);  // equal spreads: sum and difference uncorrelated
    // The Fisher-z interval's probability of a width below w: R finds the |z^| where
    // tanh(z^ + h) - tanh(z^ - h) = w (h = qnorm(1-(1-c)/2)/sqrt(n-3)) by uniroot and takes
    // pnorm((-z0 - atanh(rho))*sqrt(n-3)) + 1 - pnorm((z0 - atanh(rho))*sqrt(n-3)) - p. The
    // criterion takes the logarithm of the root of e^(2 z^) as it is: 1e-5 added to it moved the
    // probability by a few 1e-6, enough to change a shown digit.
    struct Case {
        PARNOR2CORREL::IntervalPlan plan;
        double residual;
    };
    const Case cases[] = {
        {{0.95, 0.8, 0.3, 0.5, 100}, -0.265897584666204},
        {{0.90, 0.5, 0.4, 0.2, 60}, -0.199707207734937},
        // A width of 2 or more: every interval is narrower.
        {{0.95, 0.8, 2.5, 0.5, 100}, 0.2},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PARNOR2CORREL::IntervalResidual(c.plan), c.residual, 1e-9) << c.plan.width;
}

TEST(EstimateFunctions, PoissonExactPower) {
    // Fields: tails, rejectLeft, alpha, n, a (H0 mean or left limit), b (right limit), m1. The
    // critical counts in R: the smallest c with ppois(c-1, n*a, lower=FALSE) <= alpha, the largest
    // k with ppois(k, n*a) <= alpha.
    struct Case {
        int tails;
        bool left;
        double alpha, n, a, b, m1, power;
        const char* source;
    };
    const Case cases[] = {
        {1, false, 0.05, 10, 1, 0, 2, 0.843486865360257, "c = 16: ppois(15, 20, lower=FALSE)"},
        {1, true, 0.05, 10, 2, 0, 1, 0.791556476394874, "k = 12: ppois(12, 10)"},
        {2, false, 0.05, 10, 1, 0, 2, 0.702974805795107,
         "k = 3, c = 18 at 0.025: ppois(3, 20) + ppois(17, 20, lower=FALSE)"},
        {3, false, 0.05, 50, 1, 2, 1.5, 0.765892245570378,
         "c1 = 63, c2 = 83: ppois(83, 75) - ppois(62, 75)"},
        // Limits too close for both tests to reject together.
        {3, false, 0.05, 5, 1, 1.2, 1.1, 0, "c1 > c2: no rejection region"},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ParPoisson::ExactPowerOf(c.tails, c.left, c.alpha, c.n, c.a, c.b, c.m1),
                    c.power, kTol)
            << c.source;
}

// The intervals of simulated studies from their sums, as the Monte Carlo run judges them.
TEST(EstimateFunctions, IntervalsOfSimulatedStudies) {
    // The exponential location: [min - (s / n) ln(1 / a), min]; R: 0.2*log(20).
    PAREXP::StudyInterval r = PAREXP::IntervalOfStudy(0, false, {10, 0, 0, 0, 1.2, 0}, 1, 2, 0.95);
    EXPECT_NEAR(r.width, 0.599146454710798, kTol);
    EXPECT_EQ(r.covered, 1);
    r = PAREXP::IntervalOfStudy(0, false, {10, 0, 0, 0, 1.2, 0}, 1.3, 2, 0.95);
    EXPECT_EQ(r.covered, 0);  // the truth above the minimum
    // The scale about a known location: 20 s^ / qchisq(c(0.975, 0.025), 20) with s^ = 25 / 10,
    // relative to the true scale 2; R: (50/qchisq(0.025,20) - 50/qchisq(0.975,20))/2.
    r = PAREXP::IntervalOfStudy(1, false, {10, 0, 25, 0, 0, 0}, 0, 2, 0.95);
    EXPECT_NEAR(r.width, 1.87502650997218, kTol);
    EXPECT_EQ(r.covered, 1);  // 50/qchisq(0.975,20) = 1.463 < 2
    // The location-unknown scale needs two observations.
    r = PAREXP::IntervalOfStudy(2, false, {1, 0, 3, 0, 3, 0}, 0, 1, 0.95);
    EXPECT_EQ(r.width, 99999);
    EXPECT_EQ(r.covered, 0);

    int covered = -1;
    double width = 0;
    // 30 of 100: R: 2*qnorm(0.975)*sqrt(0.3*0.7/100), covering 0.35.
    PARBIN::JudgeProportions(false, 100, 0, 30, 0, 1, 1, 0.35, 0, 0.95, 0, covered, width);
    EXPECT_NEAR(width, 0.179633666370841, kTol);
    EXPECT_EQ(covered, 1);
    // 30 of 100 (factor 0.5) and 32 of 80 with the continuity term, truth 0.1; R:
    // 2*(qnorm(0.975)*sqrt(0.3*0.7/100*0.5 + 0.4*0.6/80) + (1/100+1/80)/2).
    PARBIN::JudgeProportions(true, 100, 80, 30, 32, 0.5, 1, 0.3, 0.4, 0.95, 1, covered, width);
    EXPECT_NEAR(width, 0.271962688382942, kTol);
    EXPECT_EQ(covered, 1);
    // Both samples at a corner: no spread, no interval.
    PARBIN::JudgeProportions(true, 10, 10, 0, 10, 1, 1, 0.3, 0.4, 0.95, 0, covered, width);
    EXPECT_EQ(width, 99999);
    EXPECT_EQ(covered, 0);

    // Poisson counts 30 in 20 units and 50 in 25, with the continuity term; R:
    // 2*(qnorm(0.975)*sqrt(1.5/20+2/25) + (1/20+1/25)/2), covering 2 - 1.6.
    r = ParPoisson::IntervalOfStudy(true, 1, 20, 25, 30, 50, 1.6, 2, 0.95);
    EXPECT_NEAR(r.width, 1.63327718470479, kTol);
    EXPECT_EQ(r.covered, 1);
    r = ParPoisson::IntervalOfStudy(true, 1, 20, 0, 30, 0, 1.6, 2, 0.95);
    EXPECT_EQ(r.width, 99999);  // no second sample

    // The bivariate studies, x 1..6 with y 2 1 4 3 6 5: the slope's t interval, R:
    // confint(lm(y ~ x))[2, ] = 0.0513287078191361, 1.60581414932372; the correlation's Fisher-z
    // interval, R: tanh(atanh(cor(x, y)) + c(-1, 1) qnorm(0.975) / sqrt(3)) = 0.0519293188472778,
    // 0.980684599349181.
    const EstimationFrame::PairSums pairs{6, 21, 21, 91, 91, 88};
    r = PARNOR2REGRESS::IntervalOfStudy(pairs, 0.06, 0.95);
    EXPECT_NEAR(r.width, 1.55448544150459, kTol);
    EXPECT_EQ(r.covered, 1);
    EXPECT_EQ(PARNOR2REGRESS::IntervalOfStudy(pairs, 0.05, 0.95).covered, 0);
    r = PARNOR2CORREL::IntervalOfStudy(pairs, 0.98, 0.95);
    EXPECT_NEAR(r.width, 0.928755280501903, kTol);
    EXPECT_EQ(r.covered, 1);
    EXPECT_EQ(PARNOR2CORREL::IntervalOfStudy(pairs, 0.05, 0.95).covered, 0);
    EXPECT_EQ(PARNOR2CORREL::IntervalOfStudy({3, 6, 5, 14, 9, 11}, 0.5, 0.95).width, 99999);
    // The mean of the differences 0.5 1.2 -0.3 0.8 1.1, R: t.test(d, conf.level = 0.9)$conf.int
    // = 0.0855869480078351, 1.23441305199217.
    r = PARNOR2MEAN::IntervalOfStudy(5, 3.3, 3.63, 1.2, 0.9);
    EXPECT_NEAR(r.width, 1.14882610398433, kTol);
    EXPECT_EQ(r.covered, 1);
    EXPECT_EQ(PARNOR2MEAN::IntervalOfStudy(5, 3.3, 3.63, 1.24, 0.9).covered, 0);
    EXPECT_EQ(PARNOR2MEAN::IntervalOfStudy(1, 0.5, 0.25, 0, 0.9).width, 99999);
}

TEST(EstimateFunctions, PoissonTestPower) {
    using ParPoisson::TestInputs;
    // Fields: options {plan {alpha, power, tails, rejectLeft}, twoSamples, exact, contCorr}, then
    // m0, d0, lower, upper, m1, m2, n1, n2, cc. The normal approximations in R with z =
    // qnorm(0.975) or qnorm(0.95), b the null and s the true standard error.
    // clang-format off
    struct Case { TestInputs in; double residual; const char* source; };
    const Case cases[] = {
        {{{{0.05, 0, 2, false}, false, false, 0}, 1, 0, 0, 0, 1.5, 0, 40, 0, 0}, 0.836886901808659,
         "b = sqrt(1/40), s = sqrt(1.5/40): pnorm((0.5 - b z)/s) + 1 - pnorm((0.5 + b z)/s)"},
        {{{{0.05, 0.5, 1, true}, false, false, 1}, 1, 0, 0, 0, 0.7, 0, 50, 0, 0.01}, 0.186151621591945,
         "b = sqrt(1/50), s = sqrt(0.7/50): pnorm((0.3 - 0.01 - b qnorm(0.95))/s) - 0.5"},
        // The continuity term 1/20 beyond the effect 0.01: both critical values move outwards,
        // the power falls below the level.
        {{{{0.05, 0, 2, false}, false, false, 1}, 1, 0, 0, 0, 1.01, 0, 10, 0, 0.05}, 0.0351588674,
         "b = sqrt(1/10), s = sqrt(1.01/10): pnorm((.01 - .05 - b z)/s) + pnorm((-.01 - .05 - b z)/s)"},
        {{{{0.05, 0, 3, false}, false, false, 0}, 0, 0, 0.8, 1.25, 1, 0, 100, 0, 0}, 0.447220391624892,
         "pnorm((0.2 - sqrt(0.8/100) qnorm(0.95))/0.1) + pnorm((0.25 - sqrt(1.25/100) qnorm(0.95))/0.1) - 1"},
        {{{{0.05, 0, 2, false}, true, false, 0}, 0, 0, 0, 0, 1, 1.5, 10, 20, 0}, 0.184543902994773,
         "pooled b = sqrt((1/10+1/20) 40/30), s = sqrt(1/10+1.5/20): as the first"},
        {{{{0.05, 0, 1, false}, true, false, 0}, 0, 0.2, 0, 0, 1, 1.6, 50, 50, 0}, 0.543502820399444,
         "b = s = sqrt(1/50+1.6/50): pnorm((0.4 - s qnorm(0.95))/s)"},
        {{{{0.05, 0, 3, false}, true, false, 0}, 0, 0, -0.2, 0.3, 1, 1.1, 200, 200, 0}, 0.520785046394967,
         "s = sqrt(2.1/200): pnorm((0.3 - s qnorm(0.95))/s) + pnorm((0.2 - s qnorm(0.95))/s) - 1"},
        {{{{0.05, 0.8, 1, false}, false, true, 0}, 1, 0, 0, 0, 2, 0, 10, 0, 0}, 0.043486865360257,
         "exact: ppois(15, 20, lower=FALSE) - 0.8"},
        {{{{0.05, 0.8, 1, false}, false, true, 0}, 1000, 0, 0, 0, 1100, 0, 3e6, 0, 0}, 99999,
         "exact beyond null means of 2e9: no solution"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(ParPoisson::TestPowerResidual(c.in), c.residual, kTol) << c.source;
}

TEST(EstimateFunctions, PoissonExactPowerBound) {
    using ParPoisson::TestInputs;
    // The randomized most powerful test in R, k <- 0:2000:
    //   rp <- function(mu0, mu1, a, left) if (!left) {
    //     c <- min(k[ppois(k-1, mu0, lower=FALSE) <= a])
    //     g <- (a - ppois(c-1, mu0, lower=FALSE)) / dpois(c-1, mu0)
    //     ppois(c-1, mu1, lower=FALSE) + g dpois(c-1, mu1) } else {
    //     cs <- k[ppois(k, mu0) <= a]; c <- if (length(cs)) max(cs) else -1
    //     g <- (a - (if (c >= 0) ppois(c, mu0) else 0)) / dpois(c+1, mu0)
    //     (if (c >= 0) ppois(c, mu1) else 0) + g dpois(c+1, mu1) }
    // Fields as in PoissonTestPower; the bound at n.
    // clang-format off
    struct Case { TestInputs in; double n, bound; const char* source; };
    const Case cases[] = {
        {{{{0.05, 0, 1, false}}, 1, 0, 0, 0, 2}, 10, 0.845360723151140, "rp(10, 20, 0.05, FALSE)"},
        {{{{0.05, 0, 1, true}}, 2, 0, 0, 0, 1}, 10, 0.821100783466724, "rp(20, 10, 0.05, TRUE)"},
        {{{{0.05, 0, 1, true}}, 2, 0, 0, 0, 0.5}, 1, 0.224084453516903,
         "rp(2, 0.5, 0.05, TRUE): P(X = 0) > alpha, no critical count"},
        {{{{0.05, 0, 2, false}}, 1, 0, 0, 0, 2}, 10, 0.791776873592778, "rp(10, 20, 0.025, FALSE) + 0.025"},
        {{{{0.05, 0, 3, false}}, 0, 0, 1, 2, 1.5}, 50, 0.845601559960321,
         "min(rp(50, 75, 0.05, FALSE), rp(100, 75, 0.05, TRUE))"},
        // The true mean on the null's side: the power never exceeds the level.
        {{{{0.05, 0, 1, false}}, 2, 0, 0, 0, 1}, 10, -1, "right tail, m1 below m0"},
        {{{{0.05, 0, 2, false}}, 1, 0, 0, 0, 1}, 10, -1, "m1 = m0"},
        {{{{0.05, 0, 3, false}}, 0, 0, 1, 2, 2}, 50, -1, "m1 on a limit"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(ParPoisson::ExactPowerBound(c.n, c.in), c.bound, kTol) << c.source;
}

TEST(EstimateFunctions, PoissonStudyPValues) {
    using ParPoisson::Hypotheses;
    using ParPoisson::TestOptions;
    // Fields: options {plan {alpha, power, tails, rejectLeft}, twoSamples, exact, contCorr},
    // hypotheses {h0a, h0b, lower, upper}, n1, n2, x1, x2.
    // clang-format off
    struct Case { TestOptions o; Hypotheses h; double n1, n2, x1, x2, p; const char* source; };
    const Case cases[] = {
        {{{0.05, 0, 1, false}, false, true}, {1.2}, 4, 0, 9, 0, 0.0558168774856856,
         "poisson.test(9, 4, 1.2, alternative=\"greater\")$p.value"},
        {{{0.05, 0, 2, false}, false, false, 1}, {1}, 100, 0, 130, 0, 0.00317773929472964,
         "2*(1-pnorm((0.3-1/200)/0.1))"},
        {{{0.05, 0, 3, false}, false, false, 0}, {0.8, 0, 0.8, 1.25}, 100, 0, 105, 0, 0.0368191350601514,
         "max(1-pnorm(0.25/sqrt(0.8/100)), pnorm(-0.2/sqrt(1.25/100)))"},
        {{{0.05, 0, 2, false}, true, false, 0}, {1, 1}, 50, 60, 40, 70, 0.055511098097871,
         "null 0, pooled se = sqrt((1/50+1/60) 110/110): 2*(1-pnorm(abs(70/60-40/50)/se))"},
        {{{0.05, 0, 1, false}, true, false, 0}, {0.9, 1.1}, 50, 60, 40, 70, 0.18800610899783,
         "se = sqrt(0.8/50+(7/6)/60): 1-pnorm((7/6-0.8-0.2)/se)"},
        {{{0.05, 0, 3, false}, true, false, 1}, {0.9, 0.7, -0.2, 0.5}, 50, 60, 40, 70, 0.270654484489548,
         "cc = (1/50+1/60)/2: max(1-pnorm((7/6-0.8+0.2-cc)/se), pnorm((7/6-0.8-0.5+cc)/se))"},
        // An empty sample never rejects.
        {{{0.05, 0, 2, false}, false, true}, {1}, 0, 0, 0, 0, 1, "no units"},
        {{{0.05, 0, 2, false}, true, false, 0}, {1, 1}, 10, 0, 3, 0, 1, "no second sample"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(ParPoisson::StudyPValue(c.o, c.h, c.n1, c.n2, c.x1, c.x2), c.p, kTol)
            << c.source;
}

// The simulated exponential scale test's p-values from a study's sums and minima.
TEST(EstimateFunctions, ExponentialScaleStudyPValues) {
    using POWEREQ::Plan;
    using TESTEXPSCALE::Study;
    // Fields: plan {alpha, power, tails, rejectLeft}, locationKnown, twoSamples, study {n1, n2,
    // sum1, sum2, min1, min2}, h0, lo, hi. One sample of 10 with sum 25: d s^ = 50 with the
    // location known (20 df); (25 - 10 0.5) / 9 with it unknown (18 df). Two samples: 12 more
    // with sum 42 (and minimum 0.8), the ratio of the estimates on (24, 20) or (22, 18) df.
    // clang-format off
    struct Case { Plan plan; bool known, two; Study study; double h0, lo, hi, p; const char* source; };
    const Case cases[] = {
        {{0.05, 0, 1, false}, true, false, {10, 0, 25, 0, 0, 0}, 2, 0, 0, 0.201431104945536,
         "1-pchisq(25,20)"},
        {{0.05, 0, 1, true}, true, false, {10, 0, 25, 0, 0, 0}, 4, 0, 0, 0.102207375837786,
         "pchisq(50/4,20)"},
        {{0.05, 0, 2, false}, false, false, {10, 0, 25, 0, 0.5, 0}, 1.5, 0, 0, 0.170926697737361,
         "c = pchisq(40/1.5,18): 2*min(c,1-c)"},
        {{0.05, 0, 3, false}, true, false, {10, 0, 25, 0, 0, 0}, 0, 2.2, 4, 0.302383612056138,
         "max(1-pchisq(50/2.2,20), pchisq(50/4,20))"},
        {{0.05, 0, 1, false}, true, true, {10, 12, 25, 42, 0, 0}, 1, 0, 0, 0.224168235123606,
         "1-pf(1.4,24,20)"},
        {{0.05, 0, 1, true}, true, true, {10, 12, 25, 42, 0, 0}, 2, 0, 0, 0.200758953096832,
         "pf(1.4/2,24,20)"},
        {{0.05, 0, 2, false}, false, true, {10, 12, 25, 42, 0.5, 0.8}, 1, 0, 0, 0.548436345981405,
         "r = ((42-9.6)/11)/((25-5)/9), c = pf(r,22,18): 2*min(c,1-c)"},
        // The location-unknown estimate needs two observations in each sample.
        {{0.05, 0, 2, false}, false, true, {10, 1, 25, 3, 0.5, 3}, 1, 0, 0, 1, "one observation"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_NEAR(TESTEXPSCALE::StudyPValue(c.plan, c.known, c.two, c.study, c.h0, c.lo, c.hi),
                    c.p, kTol)
            << c.source;
}

// The simulated bivariate normal studies' tests from the sums of their pairs: x 1..6 with
// y 2 1 4 3 6 5 (sums 21 21 91 91 88); r = 0.828571428571429, slope 0.828571428571429 with
// standard error 0.279941684889506 (R: summary(lm(y ~ x))).
TEST(EstimateFunctions, BivariateStudyPValues) {
    using POWEREQ::Plan;
    const EstimationFrame::PairSums pairs{6, 21, 21, 91, 91, 88}, three{3, 6, 5, 14, 9, 11};
    // Fields: plan {alpha, power, tails, rejectLeft}, sums, h0, lo, hi, p.
    // clang-format off
    struct Case { Plan plan; EstimationFrame::PairSums s; double h0, lo, hi, p; const char* source; };
    const Case correlation[] = {
        {{0.05, 0, 2, false}, pairs, 0, 0, 0, 0.0403654863178176, "2*(1-pnorm(abs(atanh(r))*sqrt(3)))"},
        {{0.05, 0, 1, false}, pairs, 0.3, 0, 0, 0.0650274407467273,
         "1-pnorm((atanh(r)-atanh(0.3))*sqrt(3))"},
        {{0.05, 0, 3, false}, pairs, 0, -0.5, 0.9, 0.308548180996532,
         "max(1-pnorm((atanh(r)-atanh(-0.5))*sqrt(3)), pnorm((atanh(r)-atanh(0.9))*sqrt(3)))"},
        {{0.05, 0, 2, false}, three, 0, 0, 0, 1, "3 pairs: no standard error"},
    };
    const Case slope[] = {
        {{0.05, 0, 2, false}, pairs, 0, 0, 0, 0.0415626822157434,
         "summary(lm(y ~ x))$coefficients[2, 4]"},
        {{0.05, 0, 1, false}, pairs, 0.2, 0, 0, 0.0440481704894675,
         "pt((b-0.2)/se, 4, lower.tail=FALSE)"},
        {{0.05, 0, 1, true}, pairs, 1.2, 0, 0, 0.127623785703127, "pt((b-1.2)/se, 4)"},
        {{0.05, 0, 3, false}, pairs, 0, -0.5, 1.5, 0.037240372581076,
         "max(pt((b+0.5)/se, 4, lower.tail=FALSE), pt((b-1.5)/se, 4))"},
        {{0.05, 0, 2, false}, {2, 3, 3, 5, 5, 5}, 0, 0, 0, 1, "2 pairs: no residual variance"},
    };
    // clang-format on
    for (const Case& c : correlation)
        EXPECT_NEAR(PARNOR2CORREL::StudyPValue(c.plan, c.s, c.h0, c.lo, c.hi), c.p, kTol)
            << c.source;
    for (const Case& c : slope)
        EXPECT_NEAR(PARNOR2REGRESS::StudyPValue(c.plan, c.s, c.h0, c.lo, c.hi), c.p, kTol)
            << c.source;
}

}  // namespace
