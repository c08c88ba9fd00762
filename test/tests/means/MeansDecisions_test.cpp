// The decisions of the simulated z, t, standard-deviation and bioequivalence studies, the simulated
// interval of a lognormal median and the z and t power, called with the study's sums and a plan
// built by hand (no working copy). References from R 4.x on two small samples whose sums the cases
// hold:
//   x <- c(1.2, 2.5, 0.7, 3.1, 1.9, 2.2)  (sum 11.6, sum of squares 26.24)
//   y <- c(2.9, 3.4, 4.1, 2.2, 3.8)       (sum 16.4, sum of squares 56.06)

#include <gtest/gtest.h>

#include <cmath>

#include "engine/POWEREQ.h"
#include "numerics/DIMGNRL.h"
#include "tests/means/TESTBIOEQ.h"
#include "tests/means/TESTLNORM.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTNOR_Simulation.h"
#include "tests/means/TESTS2.h"
#include "tests/means/TESTSTUD.h"
#include "tests/means/TESTSTUD_Simulation.h"

namespace {

// clang-format off
constexpr double kSumX = 11.6, kSqX = 26.24;  // n 6
constexpr double kSumY = 16.4, kSqY = 56.06;  // n 5
// clang-format on

POWEREQ::Plan PlanOf(int tails, bool left = false, double alpha = 0.05, double power = 0) {
    POWEREQ::Plan plan;
    plan.alpha = alpha;
    plan.power = power;
    plan.tails = tails;
    plan.rejectLeft = left;
    return plan;
}

TEST(MeansDecisions, PValuesOfTheSimulatedStudies) {
    struct Case {
        const char* source;
        double p, reference;
    };
    const TESTSTUD::TDegrees one{1}, pooled{2}, welch{2, true}, df20{1, false, true, false, 20};
    // clang-format off
    const Case cases[] = {
        {"R 2 * (1 - pnorm(0.2 / (2 / sqrt(10))))",
         TESTNOR::NormalPValue(PlanOf(2), 1, 10, 0, 12, 0, 1, 0, 0, 2, 0),         0.751829634},
        {"R 1 - pnorm(1 / sqrt(2.25 / 12 + 1 / 8))",
         TESTNOR::NormalPValue(PlanOf(1), 2, 8, 12, 4, 18, 0, 0, 0, 1, 1.5),       0.03681913506},
        {"R t.test(x, mu = 1)$p.value",
         TESTSTUD::StudentPValue(PlanOf(2), one, 6, 0, kSumX, 0, kSqX, 0, 1, 0, 0), 0.04722002005},
        {"R the same t on 20 df: 2 * pt(-|t|, 20)",
         TESTSTUD::StudentPValue(PlanOf(2), df20, 6, 0, kSumX, 0, kSqX, 0, 1, 0, 0),
                                                                                   0.01647755658},
        {"R t.test(y, x, var.equal = TRUE, alternative = \"greater\")$p.value",
         TESTSTUD::StudentPValue(PlanOf(1), pooled, 6, 5, kSumX, kSumY, kSqX, kSqY, 0, 0, 0),
                                                                                   0.01208764679},
        {"R t.test(y, x)$p.value",
         TESTSTUD::StudentPValue(PlanOf(2), welch, 6, 5, kSumX, kSumY, kSqX, kSqY, 0, 0, 0),
                                                                                   0.02268661008},
        {"R pooled t of y - x within -1 and 2: the larger one-sided p",
         TESTSTUD::StudentPValue(PlanOf(3), pooled, 6, 5, kSumX, kSumY, kSqX, kSqY, 0, -1, 2),
                                                                                   0.1109065064},
        {"R pchisq(sum((x - mean(x))^2) / 1.5^2, 5)",
         TESTS2::SpreadPValue(PlanOf(1, true), false, false, 6, 0, 1.5, 0, 0, kSumX, 0, kSqX, 0),
                                                                                   0.1104476441},
        {"R c <- pchisq(sum(x^2) / 4, 6); 2 min(c, 1 - c)",
         TESTS2::SpreadPValue(PlanOf(2), false, true, 6, 0, 2, 0, 0, kSumX, 0, kSqX, 0),
                                                                                   0.7269177163},
        {"R var.test(y, x, alternative = \"greater\")$p.value",
         TESTS2::SpreadPValue(PlanOf(1), true, false, 6, 5, 1, 0, 0, kSumX, kSumY, kSqX, kSqY),
                                                                                   0.6016629085},
        {"R half the pooled t of x - y within log 0.8 and log 1.25",
         TESTBIOEQ::CrossoverPValue(PlanOf(3), 6, 5, kSumX, kSumY, kSqX, kSqY, 0, std::log(0.8),
                                    std::log(1.25)),                               0.9480411434},
        {"R 2 * pt(-|t|, 9) of the same",
         TESTBIOEQ::CrossoverPValue(PlanOf(2), 6, 5, kSumX, kSumY, kSqX, kSqY, 0, 0, 0),
                                                                                   0.02417529357},
        // An empty sample decides nothing.
        {"no data", TESTSTUD::StudentPValue(PlanOf(2), pooled, 6, 0, kSumX, 0, kSqX, 0, 0, 0, 0), 1},
        {"no data", TESTNOR::NormalPValue(PlanOf(2), 2, 0, 5, 0, 1, 0, 0, 0, 1, 1),               1},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_NEAR(c.p, c.reference, 1e-7) << c.source;
}

TEST(MeansDecisions, PowerOfTheZAndTTestsByThePlan) {
    TESTNOR::MeanEffect e;
    e.d = 0.5;
    e.se = 0.2;
    e.plan = PlanOf(1);
    // R: 1 - pnorm(qnorm(.95) - 2.5)
    EXPECT_NEAR(TESTNOR::PowerResidual(e), 0.80376494, 1e-7);

    TESTSTUD::Inputs t;
    t.e.d = 0.5;
    t.e.se = 1 / std::sqrt(20.0);
    t.e.plan = PlanOf(2);
    t.df = 19;
    // R: power.t.test(n = 20, delta = .5, sd = 1, type = "one.sample", strict = TRUE)$power
    EXPECT_NEAR(TESTSTUD::PowerResidual(t), 0.5645044184, 1e-6);
    // Level 0.10, lower tail, required power 0.5. R: pt(-qt(.9, 30), 30, -0.4 / 0.2) - 0.5
    t.e.d = -0.4;
    t.e.se = 0.2;
    t.e.plan = PlanOf(1, true, 0.10, 0.5);
    t.df = 30;
    EXPECT_NEAR(TESTSTUD::PowerResidual(t), 0.7551476063 - 0.5, 1e-6);
    // More than two samples: no power.
    t.e.valid = false;
    EXPECT_EQ(TESTSTUD::PowerResidual(t), DIMGNRL::kNoSolution);
}

// The interval of a median (of a ratio of medians) from the sums of the log values.
TEST(MeansDecisions, IntervalOfALognormalMedian) {
    struct Case {
        const char* source;
        bool shapeKnown;
        int samples, n2;
        double mu, level;
        bool formed, covered;
        double width;
    };
    // clang-format off
    const Case cases[] = {
        {"R diff(exp(t.test(x)$conf.int)): 2.7645 to 17.2846",
         false, 1, 0, 1.5, 0.95, true, true,  14.52008139},
        {"R exp(mean(y) - mean(x) -+ qnorm(.95) sqrt(1/6 + 1/5)): 1.4200 to 10.4090",
         true,  2, 5, 0,   0.90, true, false, 8.989041469},
        {"R diff(exp(t.test(y, x, var.equal = TRUE, conf.level = .8)$conf.int))",
         false, 2, 5, 1,   0.80, true, true,  5.721384619},
        {"no second sample", true, 2, 0, 0, 0.95, false, false, DIMGNRL::kNoSolution},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TESTLNORM::MedianInterval i = TESTLNORM::IntervalOfMedian(
            c.shapeKnown, c.samples, 6, c.n2, kSumX, c.n2 > 0 ? kSumY : 0, kSqX,
            c.n2 > 0 ? kSqY : 0, c.mu, 1, 1, c.level);
        EXPECT_EQ(i.formed, c.formed) << c.source;
        EXPECT_EQ(i.covered, c.covered) << c.source;
        EXPECT_NEAR(i.width, c.width, 1e-6) << c.source;
    }
}

}  // namespace
