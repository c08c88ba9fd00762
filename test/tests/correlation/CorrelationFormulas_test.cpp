// The correlation tests' formulas called as plain functions of their inputs,
// without the panel: Pearson's design on Fisher's z scale and its simulated z
// test, Spearman's power, the design of Lin's concordance coefficient and the F
// ratios of the intraclass correlation, against closed forms computed in R.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/POWEREQ.h"
#include "tests/correlation/TESTCORREL.h"
#include "tests/correlation/TESTCRON.h"
#include "tests/correlation/TESTLINSCONC.h"
#include "tests/correlation/TESTLOGISTIC.h"
#include "tests/correlation/TESTMLR.h"
#include "tests/correlation/TESTPOREGR.h"
#include "tests/correlation/TESTREGR.h"
#include "tests/correlation/TESTRELIAB.h"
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
    // The two-sided power of the one-sample design. R: d <- atanh(.5) -
    // atanh(.2); pnorm(d * sqrt(37) - qnorm(.975)) + pnorm(-d * sqrt(37) -
    // qnorm(.975))
    const TESTCORREL::ZDesign z = TESTCORREL::Design(cases[0].in);
    EXPECT_NEAR(POWEREQ::NormalPowerTwoSided(z.d, z.se, z.se, kZ975), 0.558915791875, 1e-7);
}

TEST(PearsonDesign, SimulatedZTestOfTheCorrelations) {
    using In = TESTCORREL::Inputs;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One sample of 28 pairs with r = 0.5 against 0.2. R: atanh(.5) - atanh(.2);
    // 1 / sqrt(25)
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
    // R (the critical correlations solved with uniroot, not the quadratic's
    // roots):
    //   sp <- function(r) 6/pi*asin(r/2)
    //   CT <- function(n, r, rho) (r - rho) * sqrt((n - 2) / ((1 - r^2) * (1 -
    //   rho^2))) crit <- function(n, t, rho) c(uniroot(function(r) CT(n, r, rho)
    //   + t, c(-.999999, rho))$root,
    //                                 uniroot(function(r) CT(n, r, rho) - t,
    //                                 c(rho, .999999))$root)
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

TEST(ConcordanceDesign, WithoutBiasTheCoefficientIsPearsonsCorrelation) {
    // No location shift and equal scales: rc = rho, and the variance of z(rc) is
    // Fisher's 1 / (n - 2). R: atanh(.8) - atanh(.6); 1 / sqrt(50)
    TESTLINSCONC::Inputs in;
    in.variant = TESTLINSCONC::Variant::Location;
    in.rho0 = in.rc0 = 0.6;
    in.rho1 = in.rc1 = 0.8;
    in.n = 52;
    POWEREQ::NormalStatistic z = TESTLINSCONC::Design(in);
    EXPECT_NEAR(z.d, 0.405465108108, 1e-11);
    EXPECT_NEAR(z.b, 0.141421356237, 1e-11);
    EXPECT_NEAR(z.s, 0.141421356237, 1e-11);
    // The scale-and-location variant derives the coefficients: rho Cb with Cb = 2
    // / (v + 1/v + u), here 1 at v = 1, u = 0.
    in.variant = TESTLINSCONC::Variant::ScaleAndLocation;
    in.rc0 = in.rc1 = 0;
    z = TESTLINSCONC::Design(in);
    EXPECT_NEAR(z.d, 0.405465108108, 1e-11);
    EXPECT_NEAR(z.s, 0.141421356237, 1e-11);
}

TEST(IntraclassDesign, RatioOfTheExpectedMeanSquares) {
    // theta(rho) = rho / (1 - rho); the ratio (1 + k theta(rho0)) / (1 + k
    // theta(rho1)).
    TESTRELIAB::Inputs in;
    in.rho0 = 0.6;
    in.rho1 = 0.8;
    in.raters = 3;
    in.subjects = 20;
    TESTRELIAB::FDesign f = TESTRELIAB::Design(in);
    EXPECT_NEAR(f.ratio, 5.5 / 13, 1e-12);  // (1 + 3 * 1.5) / (1 + 3 * 4)
    EXPECT_EQ(f.df1, 19);
    EXPECT_EQ(f.df2, 40);
    // Equivalence: each limit's ratio to H1. R: th <- function(r) r / (1 - r);
    // h1 <- 1 + 2 * th(.7); (1 + 2 * th(.5)) / h1; (1 + 2 * th(.9)) / h1
    in = TESTRELIAB::Inputs{true, 0, 0.7, 0.5, 0.9, 2, 30};
    f = TESTRELIAB::Design(in);
    EXPECT_NEAR(f.ratioL, 0.529411764706, 1e-11);
    EXPECT_NEAR(f.ratioU, 3.352941176471, 1e-11);
    EXPECT_EQ(f.ratio, 0);
    EXPECT_EQ(f.df2, 30);
}

TEST(SlopeDesign, StandardErrorOfTheLeastSquaresSlope) {
    TESTREGR::Inputs in;
    in.h0 = 0.1;
    in.effect = 0.5;
    in.sigma = 2;
    in.sdX1 = 1.5;
    in.n1 = 30;
    TESTREGR::TDesign t = TESTREGR::Design(in);
    EXPECT_NEAR(t.delta, 0.4, 1e-15);
    EXPECT_NEAR(t.se, 0.243432247780, 1e-11);  // R: 2 / (sqrt(30) * 1.5)
    EXPECT_EQ(t.df, 28);
    // Two lines: the difference of the slopes. R: sqrt(1 / 20 + 1 / (40 * 2^2))
    in = TESTREGR::Inputs{true, true, 0, -0.2, 0.3, 0.05, 1, 1, 2, 20, 40};
    t = TESTREGR::Design(in);
    EXPECT_NEAR(t.se, 0.237170824513, 1e-11);
    EXPECT_EQ(t.df, 56);
    EXPECT_NEAR(t.dL, 0.25, 1e-15);
    EXPECT_NEAR(t.dU, 0.25, 1e-15);
    EXPECT_EQ(t.delta, 0);
}

TEST(MultipleRegressionDesign, CohensEffectSizeTimesTheSize) {
    // f^2 = (Rf^2 - Rr^2) / (1 - Rf^2). R: 100 * (.5^2 - .3^2) / (1 - .5^2)
    const TESTMLR::FDesign f = TESTMLR::Design({2, 5, 0.3, 0.5, 100});
    EXPECT_NEAR(f.lambda, 21.3333333333, 1e-9);
    EXPECT_EQ(f.df1, 2);
    EXPECT_EQ(f.df2, 94);
}

TEST(RegressionWaldDesign, LogisticAndPoissonClosedForms) {
    struct Case {
        const char* what;
        POWEREQ::NormalStatistic design;
        double d, b, s;
    };
    using Logit = TESTLOGISTIC::Inputs;
    using Poisson = TESTPOREGR::Inputs;
    // clang-format off
    const Case cases[] = {
        // Hsieh, Bloch and Larsen, normal covariate. R: b <- log(1.5);
        // dl <- (1 + (1 + b^2) * exp(5 * b^2 / 4)) / (1 + exp(-b^2 / 4));
        // b * sqrt(200 * .5 / (1 + 2 * .5 * dl)); exp(-b^2 / 4)
        {"logistic, normal covariate", TESTLOGISTIC::Design(Logit{true, 0.5, 1.5, 0.5, 0, 200}),
         2.70913314108, 1, 0.95973268303},
        // Binary covariate, share B = .4, r = .2: Hsieh, Bloch and Larsen's two proportions.
        // R: p0 <- .3; o1 <- 2 * p0 / (1 - p0); p1 <- o1 / (1 + o1); B <- .4;
        // pb <- (1 - B) * p0 + B * p1; (p1 - p0) * sqrt(300 * (1 - .04));
        // sqrt(pb * (1 - pb) * (1 / B + 1 / (1 - B))); sqrt(p0 * (1 - p0) / (1 - B) + p1 * (1 - p1) / B)
        {"logistic, binary covariate", TESTLOGISTIC::Design(Logit{false, 0.3, 2, 0.4, 0.2, 300}),
         2.7413985978309, 0.9824947114301, 0.9855464348005},
        // Poisson, normal covariate. R: b <- log(1.3); a <- 100 * 2 * .5; sqrt(1 / a);
        // sqrt(exp(-b^2 / 2) / a)
        {"Poisson, normal covariate",
         TESTPOREGR::Design(Poisson{true, false, 0.5, 1.3, 0.5, 0, 2, 100, 1, 0}), 0.2623642644675,
         0.1, 0.0982938473024},
        // Binary covariate, overdispersion 1.2 and gamma term .5. R: sqrt(1.2 * 1.5 * (1/50 +
        // 1/50)); sqrt(1.2 * (1.5 / 50 + (1 / 1.5 + .5) / 50))
        {"Poisson, binary covariate",
         TESTPOREGR::Design(Poisson{false, false, 1, 1.5, 0.5, 0, 1, 100, 1.2, 0.5}), 0.405465108108,
         0.2683281573, 0.252982212813},
        // The H1 variance under H0 too.
        {"Poisson, H1 variance",
         TESTPOREGR::Design(Poisson{false, true, 1, 1.5, 0.5, 0, 1, 100, 1.2, 0.5}), 0.405465108108,
         0.252982212813, 0.252982212813},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.design.d, c.d, 1e-10);
        EXPECT_NEAR(c.design.b, c.b, 1e-10);
        EXPECT_NEAR(c.design.s, c.s, 1e-10);
    }
}

TEST(CronbachDesign, FeldtRatiosAndDegreesOfFreedom) {
    using In = TESTCRON::Inputs;
    // One sample: (1 - alpha1) / (1 - alpha0) on n - 1 and (n - 1)(k - 1).
    TESTCRON::FDesign f =
        TESTCRON::Design(In{false, false, false, 0.7, 0, 0, 0.8, 0, 5, 0, 40, 0, 0});
    EXPECT_NEAR(f.ratio, 0.2 / 0.3, 1e-14);
    EXPECT_EQ(f.df1, 39);
    EXPECT_EQ(f.df2, 156);
    // Two large independent samples of many items: F(n1 - 1, n2 - 1), the H0 ratio 1 over the H1
    // ratio (1 - 0.85) / (1 - 0.8).
    f = TESTCRON::Design(In{true, false, false, 0, 0, 0, 0.8, 0.85, 30, 30, 2000, 1500, 0});
    ASSERT_TRUE(f.valid);
    EXPECT_NEAR(f.ratio, 0.2 / 0.15, 1e-12);
    EXPECT_EQ(f.df1, 1999);
    EXPECT_EQ(f.df2, 1499);
    // Dependent: (n - 1 - 7 r^2) / (1 - r^2) for both. R: (1999 - 7 * .25) / .75
    f = TESTCRON::Design(In{true, false, true, 0, 0, 0, 0.8, 0.85, 30, 30, 2000, 2000, 0.5});
    EXPECT_NEAR(f.df1, 2663, 1e-9);
    EXPECT_NEAR(f.df2, 2663, 1e-9);
}

// The residual each module's Evaluate adapts, at a level, power and sidedness built by hand: the
// design's power at the plan minus the plan's power (no working copy).
TEST(CorrelationPlainPowers, PowerResidualAtAHandBuiltPlanEqualsR) {
    const POWEREQ::Plan upper{0.05, 0.8, 1, false, false}, twoSided{0.05, 0.5, 2, false, false};
    struct Case {
        const char* what;
        double residual, power;  // power: R, as noted
        double required;
    };
    TESTCORREL::Inputs pearson{false, false, 0.2, 0.5, 0, 0, 40, 0};
    pearson.plan = twoSided;
    TESTMLR::Inputs mlr{2, 5, 0.3, 0.5, 100};
    mlr.plan = upper;
    const TESTREGR::Inputs slope{
        .h0 = 0.1, .effect = 0.5, .sigma = 2, .sdX1 = 1.5, .n1 = 30, .plan = upper};
    TESTREGR::Inputs slope01 = slope;
    slope01.plan = {0.01, 0.2, 2, false, false};
    const TESTRELIAB::Inputs icc{
        .rho0 = 0.6, .rho1 = 0.8, .raters = 3, .subjects = 20, .plan = upper};
    TESTLOGISTIC::Inputs logit{true, 0.5, 1.5, 0.5, 0, 200};
    logit.plan = upper;
    // clang-format off
    const Case cases[] = {
        // R: d <- atanh(.5) - atanh(.2); pnorm(d * sqrt(37) - qnorm(.975)) +
        // pnorm(-d * sqrt(37) - qnorm(.975))
        {"Pearson, two-sided", TESTCORREL::PowerResidual(pearson), 0.558915791875, 0.5},
        // R: 1 - pf(qf(.95, 2, 94), 2, 94, ncp = 100 * (.5^2 - .3^2) / (1 - .5^2))
        {"multiple regression", TESTMLR::PowerResidual(mlr), 0.987686479106, 0.8},
        // R: se <- 2 / (sqrt(30) * 1.5); 1 - pt(qt(.95, 28), 28, ncp = .4 / se)
        {"slope, one-sided", TESTREGR::PowerResidual(slope), 0.483430962724, 0.8},
        // R: 1 - pt(qt(.995, 28), 28, ncp = .4 / se) + pt(-qt(.995, 28), 28, ncp = .4 / se)
        {"slope, two-sided at 0.01", TESTREGR::PowerResidual(slope01), 0.151916770107, 0.2},
        // R: th <- function(r) r / (1 - r); ratio <- (1 + 3 * th(.6)) / (1 + 3 * th(.8));
        // 1 - pf(ratio * qf(.95, 19, 40), 19, 40)
        {"intraclass correlation", TESTRELIAB::PowerResidual(icc), 0.710898557703, 0.8},
        // R (the closed form above): pnorm((d - qnorm(.95)) / exp(-b^2 / 4))
        {"logistic, normal covariate", TESTLOGISTIC::PowerResidual(logit), 0.866270517602, 0.8},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(c.residual, c.power - c.required, 1e-6) << c.what;
}

// The simulated z test's p-value by a hand-built plan's sidedness: 28 pairs, r 0.5 against 0.2.
// R: z <- (atanh(.5) - atanh(.2)) / (1 / sqrt(25)); 1 - pnorm(z), 2 * (1 - pnorm(z)), pnorm(z)
TEST(PearsonDesign, SimulatedPValueByThePlansSidedness) {
    struct Case {
        POWEREQ::Plan plan;
        double p;
    };
    const Case cases[] = {{{0.05, 0.8, 1, false, false}, 0.0415595708704},
                          {{0.05, 0.8, 2, false, false}, 0.0831191417408},
                          {{0.05, 0.8, 1, true, false}, 0.95844042913}};
    for (const Case& c : cases) {
        TESTCORREL::Inputs in{false, false, 0.2, 0, 0, 0, 28, 0};
        in.plan = c.plan;
        EXPECT_NEAR(TESTCORREL::StudyPValue(in, 0.5, 0), c.p, 1e-9) << c.plan.tails;
    }
    // Three pairs leave no standard error: nothing is rejected.
    EXPECT_EQ(TESTCORREL::StudyPValue(TESTCORREL::Inputs{false, false, 0, 0, 0, 0, 3, 0}, 0.5, 0),
              1);
}

}  // namespace
