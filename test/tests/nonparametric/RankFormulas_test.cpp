// The rank tests' power designs called as plain functions of their inputs, without the panel: the
// null standard deviations against the exact permutation distributions in R (dsignrank, dwilcox,
// dbinom, every permutation of six ranks, every subset of five of nine scores), the shifts against
// the published closed forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/POWEREQ.h"
#include "tests/correlation/TESTKENDALL.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTMW.h"
#include "tests/nonparametric/TESTSAVAGE.h"
#include "tests/nonparametric/TESTSIGN.h"
#include "tests/nonparametric/TESTWSIGN.h"

namespace {

struct Case {
    const char* what;
    POWEREQ::NormalStatistic design;
    double d, b, s, m;  // the reference
};

void ExpectDesigns(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.design.d, c.d, 1e-9);
        EXPECT_NEAR(c.design.b, c.b, 1e-9);
        EXPECT_NEAR(c.design.s, c.s, 1e-9);
        EXPECT_EQ(c.design.m, c.m);
    }
}

TEST(RankDesign, OneSampleTests) {
    ExpectDesigns({
        // R: w <- 0:55; p <- dsignrank(w, 10); sqrt(sum((w - 27.5)^2 * p))
        {"signed rank, H0", TESTWSIGN::Design({0.5, 0.5, 10, false}), 0, 9.81070843517,
         9.81070843517, 0},
        // Noether: a shift of 0.5 in unit normals, p1 <- pnorm(.5), p2 <- pnorm(1 / sqrt(2));
        // R: 20 * 19 / 2 * p2 + 20 * p1 - 20 * 21 / 4; sqrt(20 * 21 * 41 / 24)
        {"signed rank, shift", TESTWSIGN::Design({0.691462461274, 0.760249938907, 20, true}),
         53.2767376177, 26.786190471958, 26.786190471958, 0.5},
        // R: k <- 0:30; sqrt(sum((k - 15)^2 * dbinom(k, 30, .5)));
        //    sqrt(sum((k - 21)^2 * dbinom(k, 30, .7))); sum(k * dbinom(k, 30, .7)) - 15
        {"sign", TESTSIGN::Design({0.7, 30, false, false}), 6, 2.73861278753, 2.50998007960, 0},
    });
}

TEST(RankDesign, TwoSampleTests) {
    TESTMW::Inputs continuous;
    continuous.p = 0.75;
    continuous.n1 = 4;
    continuous.n2 = 5;
    TESTMW::Inputs ordinal;
    ordinal.continuous = false;
    ordinal.oddsRatio = 2;
    ordinal.n1 = ordinal.n2 = 50;
    ordinal.sumOfCubes = 0.2;
    ExpectDesigns({
        // R: u <- 0:20; p <- dwilcox(u, 4, 5); sqrt(sum((u - 10)^2 * p)); the shift 4 * 5 * .25
        {"rank sum", TESTMW::Design(continuous), 5, 4.08248290464, 4.08248290464, 0},
        // Whitehead's 12 / (N (1 - S)) at equal sizes. R: log(2); sqrt(12 / (100 * .8))
        {"ordinal", TESTMW::Design(ordinal), 0.69314718056, 0.387298334621, 0.387298334621, 0},
        // Hazards 1 and 1/2, pooled 3/4 by the sizes. R: .75 * sqrt(2 / 50); sqrt(1.25 / 50)
        {"Savage", TESTSAVAGE::Design({1, 2, 50, 50}), 0.5, 0.15, 0.158113883008, 0},
    });
}

TEST(RankDesign, KendallNullSpreadIsThatOfEveryPermutation) {
    // R: every permutation y of 1:6 (720), conc = sum over i < j of y[j] > y[i], tau = 4 conc / 30
    // - 1; sqrt(mean(tau^2)) and sqrt(mean((conc - 7.5)^2)).
    ExpectDesigns({
        {"tau", TESTKENDALL::Design({false, 0.3, 6}), 0.3, 0.354860431615, 0.354860431615, 0},
        // A concordance probability of 0.7 moves the expected count of 15 pairs by 15 * 0.2.
        {"concordance", TESTKENDALL::Design({true, 0.7, 6}), 3, 2.661453237112, 2.661453237112, 0},
    });
}

TEST(RankDesign, NullMomentsOfAScoreSumAreThoseOfEverySubset) {
    // The sum of the scores of sample 2 (5 of N = 9) over all choose(9, 5) = 126 subsets.
    // R: cs <- combn(9, 5); s <- apply(cs, 2, function(j) sum(a[j])); mean(s); mean((s -
    // mean(s))^2)
    struct Case {
        const char* what;
        RankFramework::Moments m;
        double mean, variance;
    };
    const Case cases[] = {
        // a <- 1:9
        {"ranks", RankFramework::NullMoments(4, 5, [](int i, int) { return double(i); }), 25,
         16.6666666667},
        // a <- (1:9)^2
        {"squared ranks",
         RankFramework::NullMoments(4, 5, [](int i, int) { return double(i) * i; }), 158.333333333,
         1752.222222222},
        // a <- pmin(1:9, 10 - (1:9))
        {"Ansari-Bradley",
         RankFramework::NullMoments(4, 5,
                                    [](int i, int n) { return double(std::min(i, n + 1 - i)); }),
         13.88888888889, 4.32098765432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(c.m.mean, c.mean, 1e-9);
        EXPECT_NEAR(c.m.variance, c.variance, 1e-9);
    }
}

// The residual each module's Evaluate adapts, at a level, power and sidedness built by hand (no
// working copy): the power at the plan minus the plan's power.
TEST(RankPlainPowers, PowerResidualAtAHandBuiltPlanEqualsR) {
    const POWEREQ::Plan upper{0.05, 0.8, 1, false, false}, left{0.05, 0.8, 1, true, false};
    const POWEREQ::Plan twoSided{0.05, 0.5, 2, false, false};
    struct Case {
        const char* what;
        double residual, power, required;  // power: R, as noted
    };
    const TESTMW::Inputs shiftDown{.p = 0.3, .n1 = 20, .n2 = 25};
    TESTMW::Inputs mwLeft = shiftDown, mwTwo = shiftDown;
    mwLeft.plan = left;
    mwTwo.plan = twoSided;
    // R (the rank-sum design): s <- sqrt(20 * 25 * 46 / 12); d <- 20 * 25 * (.3 - .5)
    const Case cases[] = {
        // k <- min(which(1 - pbinom((0:20) - 1, 20, .5) <= .05)) - 1 (15);
        // 1 - pbinom(k - 1, 20, .75)
        {"sign, exact", TESTSIGN::PowerResidual({0.75, 20, false, true, upper}), 0.617172654387,
         0.8},
        // pnorm(((.7 - .5) * 40 - .5 - qnorm(.95) * sqrt(40 / 4)) / sqrt(40 * .7 * .3))
        {"sign, continuity correction", TESTSIGN::PowerResidual({0.7, 40, true, false, upper}),
         0.786129559151, 0.8},
        // Two-sided with the continuity shift 1/2 on both sides: pw <- function(d, b, s)
        // pnorm((abs(d) - .5 - qnorm(.975) * b) / s) + pnorm((-abs(d) - .5 - qnorm(.975) * b) / s);
        // pw((.58 - .5) * 40, sqrt(40 / 4), sqrt(40 * .58 * .42))
        {"sign, continuity correction, two-sided",
         TESTSIGN::PowerResidual({0.58, 40, true, false, twoSided}), 0.1319921195, 0.5},
        // sr <- sqrt(20 * 21 * 41 / 24); pw(20 * 19 * (.58 - .5) / 2 + 20 * (.55 - .5), sr, sr)
        {"signed rank, continuity correction, two-sided",
         TESTWSIGN::PowerResidual({0.55, 0.58, 20, true, twoSided}), 0.0896368274, 0.5},
        // pnorm((-d - qnorm(.95) * s) / s)
        {"rank sum, left tail", TESTMW::PowerResidual(mwLeft), 0.73868849146, 0.8},
        // pnorm((-d - qnorm(.975) * s) / s) + pnorm((d - qnorm(.975) * s) / s)
        {"rank sum, two-sided", TESTMW::PowerResidual(mwTwo), 0.627116517611, 0.5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.residual, c.power - c.required, 1e-7) << c.what;
    // A sign test without a sidedness has no exact power.
    EXPECT_EQ(TESTSIGN::PowerResidual({0.75, 20, false, true, {0.05, 0.8, 0, false, false}}), 0);
}

// A simulated rank statistic's p-value by a hand-built plan's sidedness. R: 1 - pnorm(2),
// pnorm(2), 2 * (1 - pnorm(2)) for t 30 with null mean 20 and standard deviation 5.
TEST(RankPlainPowers, PValueOfAStatisticByThePlansSidedness) {
    struct Case {
        POWEREQ::Plan plan;
        double p;
    };
    const Case cases[] = {{{0.05, 0.8, 1, false, false}, 0.0227501319482},
                          {{0.05, 0.8, 1, true, false}, 0.977249868052},
                          {{0.05, 0.8, 2, false, false}, 0.0455002638964}};
    for (const Case& c : cases)
        EXPECT_NEAR(RankFramework::PValue(c.plan, 10, 12, 30, 20, 5), c.p, 1e-9) << c.plan.tails;
    EXPECT_EQ(RankFramework::PValue(cases[0].plan, 0, 12, 30, 20, 5), 1);
}

}  // namespace
