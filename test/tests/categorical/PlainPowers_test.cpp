// The powers of the contingency-table, stratified, trend, agreement and finite-population tests as
// plain functions of their values, without the options panel: the noncentral chi-square powers and
// the normal statistics against R.

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "engine/POWEREQ.h"
#include "tests/categorical/TESTCA.h"
#include "tests/categorical/TESTCHI2GOF.h"
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/categorical/TESTCHI2RXC.h"
#include "tests/categorical/TESTHYPER.h"
#include "tests/categorical/TESTKAPPA.h"
#include "tests/categorical/TESTMH.h"
#include "tests/categorical/TESTSTUMAX.h"

namespace {

// The noncentral chi-square power through the engine's quantile and distribution function.
constexpr double kChiSquareTolerance = 1e-5;

// R: ncp <- function(a, df, l) 1 - pchisq(qchisq(1 - a, df), df, ncp = l)
TEST(CategoricalPlainPowers, NoncentralChiSquarePowersEqualR) {
    // Stuart-Maxwell: df C (C - 1) / 2, noncentrality n w^2.
    EXPECT_NEAR(TESTSTUMAX::SymmetryPower(0.05, 0.3, 3, 100), 0.7112535998,
                kChiSquareTolerance);  // ncp(0.05, 3, 9)
    EXPECT_NEAR(TESTSTUMAX::SymmetryPower(0.01, 0.25, 4, 150), 0.3712178346,
                kChiSquareTolerance);  // ncp(0.01, 6, 9.375)
    // Independence: df (X - 1)(Y - 1), noncentrality n lambda1.
    EXPECT_NEAR(TESTCHI2INDEP::IndependencePower(0.05, 0.1, 3, 4, 120), 0.7380252346,
                kChiSquareTolerance);  // ncp(0.05, 6, 12)
    EXPECT_NEAR(TESTCHI2INDEP::IndependencePower(0.05, 0.05, 2, 2, 200), 0.8853791408,
                kChiSquareTolerance);  // ncp(0.05, 1, 10)
    // Goodness of fit: df K - 1.
    EXPECT_NEAR(TESTCHI2GOF::FitPower(0.05, 0.08, 5, 150), 0.8024260628,
                kChiSquareTolerance);  // ncp(0.05, 4, 12)
    EXPECT_NEAR(TESTCHI2GOF::FitPower(0.1, 0.02, 3, 300), 0.7017317328,
                kChiSquareTolerance);  // ncp(0.1, 2, 6)
    // Homogeneity of R groups in C categories, df (C - 1)(R - 1), by the form of the effect:
    // 0 e^2 ((R - 1) nk + n1); 1 e^2 4 n1 nk / (n1 + nk); 2 the closest pair of groups.
    struct Case {
        int form;
        double e, C, R, n1, nk, power;
    };
    for (const Case& c : {Case{0, 0.2, 4, 3, 50, 50, 0.4028301279},   // ncp(0.05, 6, 6)
                          Case{1, 0.2, 3, 2, 40, 60, 0.4007077191},   // ncp(0.05, 2, 3.84)
                          Case{2, 0.2, 3, 3, 40, 60, 0.3810737227},   // ncp(0.05, 4, 4.8)
                          Case{2, 0.2, 3, 3, 80, 40, 0.3810737227}})  // ncp(0.05, 4, 4.8)
        EXPECT_NEAR(TESTCHI2RXC::HomogeneityPower(0.05, c.form, c.e, c.C, c.R, c.n1, c.nk), c.power,
                    kChiSquareTolerance)
            << c.form << " " << c.n1;
}

TEST(CategoricalPlainPowers, NormalStatisticsOfTheStratifiedTrendAndKappaTests) {
    // R: pnorm((d - qnorm(0.95) * b) / s), b and s as named in each case.
    const double z = boost::math::quantile(boost::math::normal(), 0.95);
    // Mantel-Haenszel: d 0.1, V0 1.2, V1 1.0, N 400: b sqrt(1.2 / 400), s sqrt(1 / 400):
    // 0.5785373712; with the continuity correction the shift 0.5 / 400.
    const POWEREQ::NormalStatistic mh = TESTMH::MHNormalStatistic(0.1, 1.2, 1.0, 400, true);
    EXPECT_NEAR(POWEREQ::NormalPowerOneSided(mh.d, mh.b, mh.s, z), 0.5785373712, 1e-9);
    EXPECT_DOUBLE_EQ(mh.m, 0.5 / 400);
    // Cochran-Armitage: trend 0.05, average proportion 0.3, level variance term 2, H1 term 0.4,
    // N 300: b sqrt(0.21 * 2 / 300), s sqrt(0.4 / 300): 0.3759378697; shift spacing / 2 / N.
    const POWEREQ::NormalStatistic ca = TESTCA::TrendNormalStatistic(0.05, 0.3, 2, 0.4, 300, 1);
    EXPECT_NEAR(POWEREQ::NormalPowerOneSided(ca.d, ca.b, ca.s, z), 0.3759378697, 1e-9);
    EXPECT_DOUBLE_EQ(ca.m, 1.0 / 2 / 300);
    // The intraclass kappa, equivalence: V(k) = (1 - k)((1 - k)(1 - 2k) + k(2 - k) / (2 pi (1 -
    // pi))) at L 0.4, U 0.8 and kappa1 0.6 with pi 0.3, n 200.
    const TESTKAPPA::Inputs in{
        .k1 = 0.6, .L = 0.4, .U = 0.8, .pi = 0.3, .n = 200, .equivalence = true};
    const auto V = [](double k, double pi) {
        return (1 - k) * ((1 - k) * (1 - 2 * k) + k * (2 - k) / (2 * pi * (1 - pi)));
    };
    const POWEREQ::NormalStatistic kappa = TESTKAPPA::ScoreNormalStatistic(in);
    EXPECT_NEAR(kappa.bL, std::sqrt(V(0.4, 0.3) / 200), 1e-12);
    EXPECT_NEAR(kappa.bU, std::sqrt(V(0.8, 0.3) / 200), 1e-12);
    EXPECT_NEAR(kappa.s, std::sqrt(V(0.6, 0.3) / 200), 1e-12);
    EXPECT_NEAR(kappa.dL, 0.2, 1e-12);
    EXPECT_NEAR(kappa.dU, 0.2, 1e-12);
}

TEST(CategoricalPlainPowers, FinitePopulationNormalStatisticsEqualR) {
    // R: pnorm((0.1 - qnorm(0.95) * b) / s), each variance times (N - n) / (N - 1). One sample of
    // 100 out of 500, H0 0.3, H1 0.4: b sqrt(0.21 f / 100), s sqrt(0.24 f / 100).
    const double z = boost::math::quantile(boost::math::normal(), 0.95);
    const POWEREQ::NormalStatistic one =
        TESTHYPER::OneSampleStatistic({.L = 0.3, .p1 = 0.4, .n = 100, .N = 500});
    EXPECT_NEAR(POWEREQ::NormalPowerOneSided(one.d, one.b, one.s, z), 0.7707364363, 1e-9);
    // Two samples of 200 out of 1000, 0.3 and 0.4, H0 difference 0: b from the pooled 0.35,
    // s from each group's own.
    const POWEREQ::NormalStatistic two = TESTHYPER::TwoSampleStatistic(
        {.p1 = 0.3, .p2 = 0.4, .n1 = 200, .n2 = 200, .N1 = 1000, .N2 = 1000});
    EXPECT_NEAR(POWEREQ::NormalPowerOneSided(two.d, two.b, two.s, z), 0.7586221688, 1e-9);
    // Continuity shifts 1 / (2 n) and (1/n1 + 1/n2) / 2.
    EXPECT_DOUBLE_EQ(
        TESTHYPER::OneSampleStatistic({.L = 0.3, .p1 = 0.4, .n = 100, .N = 500, .continuity = true})
            .m,
        0.005);
    EXPECT_DOUBLE_EQ(TESTHYPER::TwoSampleStatistic({.p1 = 0.3,
                                                    .p2 = 0.4,
                                                    .n1 = 200,
                                                    .n2 = 200,
                                                    .N1 = 1000,
                                                    .N2 = 1000,
                                                    .continuity = true})
                         .m,
                     0.005);
}

// Two-sided, each statistic's continuity shift m moves both critical values outwards: the far
// tail lies beyond -(z b + m). R: pw <- function(d, m, b, s) pnorm((abs(d) - m - qnorm(.975) * b)
// / s) + pnorm((-abs(d) - m - qnorm(.975) * b) / s), f <- function(N, n) (N - n) / (N - 1).
TEST(CategoricalPlainPowers, CorrectedTwoSidedPowersEqualR) {
    const POWEREQ::Plan twoSided{0.05, 0, 2, false, false};
    struct Case {
        const char* what;
        POWEREQ::NormalStatistic z;
        double power;
    };
    const Case cases[] = {
        // pw(.01, .5/300, sqrt(.05/300), sqrt(.048/300))
        {"Mantel-Haenszel", TESTMH::MHNormalStatistic(0.01, 0.05, 0.048, 300, true), 0.0916023948},
        // pw(.02, 1/2/200, sqrt(.21 * 2/200), sqrt(.4/200))
        {"Cochran-Armitage", TESTCA::TrendNormalStatistic(0.02, 0.3, 2, 0.4, 200, 1), 0.0589446535},
        // pw(.03, 1/120, sqrt(.21 f(300, 60)/60), sqrt(.33 * .67 f(300, 60)/60))
        {"finite population, one sample",
         TESTHYPER::OneSampleStatistic(
             {.L = 0.3, .p1 = 0.33, .n = 60, .N = 300, .continuity = true}),
         0.0697609640},
        // pb <- (40 * .3 + 50 * .36) / 90; pw(.06, (1/40 + 1/50)/2,
        // sqrt((f(200, 40)/40 + f(250, 50)/50) pb (1 - pb)),
        // sqrt(f(200, 40) .21/40 + f(250, 50) .36 * .64/50))
        {"finite population, two samples",
         TESTHYPER::TwoSampleStatistic(
             {.p1 = 0.3, .p2 = 0.36, .n1 = 40, .n2 = 50, .N1 = 200, .N2 = 250, .continuity = true}),
         0.0621029591},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(POWEREQ::PowerResidualNormal(twoSided, c.z), c.power, 1e-9) << c.what;
}

// The kappa test's residual at a hand-built plan: equivalence of the intraclass kappa as above.
// R: V <- function(k, p) (1 - k) * ((1 - k) * (1 - 2 * k) + k * (2 - k) / (2 * p * (1 - p)));
// s <- sqrt(V(.6, .3) / 200); pnorm((.2 - qnorm(.95) * sqrt(V(.4, .3) / 200)) / s) +
// pnorm((.2 - qnorm(.95) * sqrt(V(.8, .3) / 200)) / s) - 1
TEST(CategoricalPlainPowers, KappaResidualAtAHandBuiltPlanEqualsR) {
    const TESTKAPPA::Inputs in{.k1 = 0.6,
                               .L = 0.4,
                               .U = 0.8,
                               .pi = 0.3,
                               .n = 200,
                               .equivalence = true,
                               .plan = {0.05, 0.8, 3, false, false}};
    EXPECT_NEAR(TESTKAPPA::PowerResidual(in), 0.89046016943 - 0.8, 1e-7);
}

}  // namespace
