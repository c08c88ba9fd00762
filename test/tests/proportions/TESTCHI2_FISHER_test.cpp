// The chi-square test of a 2 x 2 table (test 21) and Fisher's exact test (test 19) by their roles
// through the dispatchers: powers, the exact sample size, the search intervals and the simulated
// p-values against independent values.

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <vector>

#include "ProportionsFixture.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "support/ExactPowers.h"
#include "tests/proportions/TESTCHI2.h"
#include "tests/proportions/TESTFISHER.h"

namespace {

constexpr int kFisherTest = 19, kChiSquareTest = 21;

class TwoByTwo : public ProportionsTest {
  protected:
    // Proportion 2 and sample size 2 as values: rows 2 p1, 3 p2, 4 n1, 5 n2.
    static void Start(int testNo, int tails, std::initializer_list<std::pair<int, double>> rows,
                      bool odds = false, int secondForm = 0, int sizeForm = 0) {
        DIMGLOB.CheckValue[9] = odds ? 1 : 0;
        DIMGLOB.OptGroupValue[odds ? 35 : 12] = secondForm;
        DIMGLOB.OptGroupValue[2] = sizeForm;
        SetUpRows(testNo, 2, tails, rows);
    }
    static double Power() {
        DIMGLOB.ParValue[1] = 0;
        return SELLIST::Evaluate();
    }
};

// ---------------------------------------------------------------------------------------------
// Chi-square test

TEST_F(TwoByTwo, ChiSquarePowerWithAndWithoutContinuityCorrection) {
    Start(kChiSquareTest, 2, {{0, 0.05}, {2, 0.3}, {3, 0.5}, {4, 100}, {5, 100}});
    EXPECT_NEAR(Power(), 0.8281094027, kQuantileTolerance);  // R power.prop.test(n = 100, ...)
    // n 20 and 40: continuity term (1/20 + 1/40) / 2 = 0.0375. R: pnorm((0.3 - m - z b) / s) +
    // pnorm((-0.3 - m - z b) / s), z = qnorm(0.975), b pooled, s unpooled.
    TypeRows({{2, 0.3}, {3, 0.6}, {4, 20}, {5, 40}});
    EXPECT_NEAR(Power(), 0.5972288124, kQuantileTolerance);
    DIMGLOB.CheckValue[1] = 1;
    ListRows();
    TypeRows({{0, 0.05}, {2, 0.3}, {3, 0.6}, {4, 20}, {5, 40}});
    EXPECT_NEAR(Power(), 0.4817484219, 1e-9);
}

TEST_F(TwoByTwo, OddsAreTurnedIntoProportions) {
    // Odds 1 = 1.2 and odds 2 / odds 1 = 1.5: proportions 1.2 / 2.2 and 1.8 / 2.8.
    Start(kChiSquareTest, 2, {{2, 1.2}, {3, 1.5}, {4, 100}, {5, 100}}, true, 2);
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 229, 232, 4, 37}));
    const auto t = TESTCHI2::ReadTwoProportions(true, 2);
    EXPECT_NEAR(t.p1, 0.5454545455, 1e-10);
    EXPECT_NEAR(t.p2, 0.6428571429, 1e-10);
}

TEST_F(TwoByTwo, SearchIntervalsKeepTheSecondValueAndSizeInRange) {
    // Sample size 2 as a difference with n1 = 10: n2 stays at least the smallest size 1 the
    // window takes (3), as its check of a typed difference requires.
    Start(kChiSquareTest, 2, {{2, 0.3}, {3, 0.5}, {4, 10}, {5, 5}}, false, 0, 1);
    EXPECT_NEAR(Interval(5).first, DIMGLOB.ParMin[DIMGLOB.ParId[4]] - 10, 1e-6);
    // Proportion 2 as a difference to 0.5: at most 0.49999 on the right side.
    Start(kChiSquareTest, 1, {{2, 0.5}, {3, 0.2}, {4, 10}, {5, 5}}, false, 1, 1);
    const auto [lo, hi] = Interval(3);
    EXPECT_NEAR(hi, 0.49999, 1e-6);
    EXPECT_GE(lo, 0);
}

TEST_F(TwoByTwo, ChiSquareSimulatedPValue) {
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = kChiSquareTest;
    DIMGLOB.NoOfTails = 2;
    int n1 = 50, n2 = 50;
    double s1 = 12, s2 = 25, h1 = 0.37, h2 = 0.37, p = -1;
    TESTCHI2::SimTest(n1, n2, s1, s2, h1, h2, p);
    EXPECT_NEAR(p, 0.007089677768, 1e-6);  // R prop.test(c(12, 25), c(50, 50), correct = FALSE)
    TESTCHI2::state().ChkContCorr = 1;
    TESTCHI2::SimTest(n1, n2, s1, s2, h1, h2, p);
    EXPECT_NEAR(p, 0.0129377197, 1e-6);  // R prop.test(..., correct = TRUE)
    // A large stage of Fisher's test is judged without the chi-square analysis's correction.
    DIMGLOB.TestNo = kFisherTest;
    TESTCHI2::SimTest(n1, n2, s1, s2, h1, h2, p);
    EXPECT_NEAR(p, 0.007089677768, 1e-6);
    // Completely separated tables and an empty group never reject.
    struct Case {
        int n1, n2;
        double s1, s2;
    };
    for (const Case c : {Case{50, 50, 50, 0}, Case{50, 50, 0, 50}, Case{50, 50, 0, 0},
                         Case{50, 50, 50, 50}, Case{0, 50, 0, 10}}) {
        n1 = c.n1;
        n2 = c.n2;
        s1 = c.s1;
        s2 = c.s2;
        TESTCHI2::SimTest(n1, n2, s1, s2, h1, h2, p);
        EXPECT_EQ(p, 1) << c.n1 << " " << c.s1 << " " << c.s2;
    }
}

// ---------------------------------------------------------------------------------------------
// Fisher's exact test

TEST_F(TwoByTwo, FisherExactPowerEqualsTheEnumeration) {
    struct Case {
        int tails;
        bool left;
        double n1, n2, p1, p2, power, tolerance;
        const char* source;
    };
    // R: sum of dbinom(x1, n1, p1) dbinom(x2, n2, p2) over the tables whose one-sided
    // fisher.test p-value is at most alpha (alpha / 2 for either tail, two-sided).
    const Case cases[] = {
        {1, false, 20, 20, 0.2, 0.6, 0.7534893295, 1e-9, "R fisher.test 'less'"},
        {1, true, 20, 20, 0.2, 0.6, 1.583085911e-06, 1e-12, "R fisher.test 'greater'"},
        {2, false, 20, 20, 0.2, 0.6, 0.6502249209, 1e-9, "R both one-sided tails at 0.025"},
        {2, false, 50, 50, 0.3, 0.5, 0.4634623625, 1e-9, "R phyper tails, 50 per group"},
        {2, false, 1000, 1000, 0.3, 0.34, 0.46467850336, 1e-9,
         "1000 per group, exact: the enumeration of FisherPlain below (Boost.Math), run once"},
        {2, false, 1000, 1001, 0.3, 0.34, 0.483612338878, kQuantileTolerance,
         "1001: arc sine, pnorm(h k - z) + pnorm(-h k - z), h = 2 asin(sqrt(.34)) - "
         "2 asin(sqrt(.3)), k = sqrt(1000 * 1001 / 2001), z = qnorm(.975)"},
    };
    for (const Case& c : cases) {
        Start(kFisherTest, c.tails, {{0, 0.05}, {2, c.p1}, {3, c.p2}, {4, c.n1}, {5, c.n2}});
        DIMGLOB.RejectLeftTail = c.left;
        EXPECT_NEAR(Power(), c.power, c.tolerance) << c.source;
    }
}

TEST_F(TwoByTwo, FisherSampleSizeIsWhole) {
    // Equal groups (ratio 1), p 0.2 / 0.6, two-sided 0.05. R enumeration: n 19 0.64958, 20 0.65022,
    // 21 0.65373 (a plateau), 26 0.79930, 27 0.80243; the smallest reaching 0.8 is 27.
    Start(kFisherTest, 2, {{0, 0.05}, {1, 0.8}, {2, 0.2}, {3, 0.6}, {5, 1}}, false, 0, 2);
    EXPECT_EQ(Solve(4), 27);
    // Sample size 2 open as a ratio to n1 = 20: the ratio of a whole size.
    Type(4, 20);
    const double r = Solve(5);
    EXPECT_NEAR(r * 20, std::round(r * 20), 1e-9);
}

TEST_F(TwoByTwo, ConditionalTableProbability) {
    // R dhyper(3, 20, 20, 10): sample 2 holds 3 of the 10 successes.
    EXPECT_NEAR(TESTFISHER::ConditionalTableProb(20, 20, 3, 10), 0.104254943, 1e-9);
    // One table per total at the ends.
    EXPECT_EQ(TESTFISHER::ConditionalTableProb(20, 20, 0, 0), 1);
    EXPECT_EQ(TESTFISHER::ConditionalTableProb(20, 20, 20, 40), 1);
}

TEST_F(TwoByTwo, FisherSimulatedPValuesFollowTheDirectionsOfThePower) {
    // Sample 1: 3 of 20, sample 2: 9 of 20. R fisher.test(matrix(c(3, 17, 9, 11), 2)):
    // 'less' (few successes in sample 1) 0.04117938851, 'greater' 0.9930929261.
    int n1 = 20, n2 = 20;
    double s1 = 3, s2 = 9, p = -1;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.RejectLeftTail = false;
    TESTFISHER::SimTest(n1, n2, s1, s2, p);
    EXPECT_NEAR(p, 0.04117938851, 1e-9);
    DIMGLOB.RejectLeftTail = true;
    TESTFISHER::SimTest(n1, n2, s1, s2, p);
    EXPECT_NEAR(p, 0.9930929261, 1e-9);
    n2 = 0;
    TESTFISHER::SimTest(n1, n2, s1, s2, p);
    EXPECT_EQ(p, 1);
}

TEST_F(TwoByTwo, FisherSimulationParametersShareTheMeanUnderH0) {
    Start(kFisherTest, 2, {{2, 0.2}, {3, 0.6}, {4, 20}, {5, 20}});
    double p1H0 = 0, p2H0 = 0, p1H1 = 0, p2H1 = 0;
    TESTFISHER::SimParams(p1H0, p2H0, p1H1, p2H1);
    EXPECT_NEAR(p1H0, 0.4, 1e-12);
    EXPECT_NEAR(p2H0, 0.4, 1e-12);
    EXPECT_EQ(p1H1, 0.2);
    EXPECT_EQ(p2H1, 0.6);
}

TEST(ChiSquarePlain, TheNormalStatisticOfTwoProportionsGivesRsPower) {
    // R: power.prop.test(n, p1, p2, sig.level, alternative = "one.sided")$power, whose null
    // standard error is that of the pooled proportion (equal groups) and whose H1 error is each
    // group's own; the power Phi((d - z b) / s) without continuity correction.
    struct Case {
        double n, p1, p2, alpha, power;
    };
    for (const Case& c :
         {Case{100, 0.3, 0.5, 0.05, 0.8977095903}, Case{60, 0.2, 0.45, 0.01, 0.7322571609}}) {
        const POWEREQ::NormalStatistic z =
            TESTCHI2::ChiSquareStatistic({c.n, c.n, c.p1, c.p2}, false);
        const double q = boost::math::quantile(boost::math::normal(), 1 - c.alpha);
        EXPECT_NEAR(POWEREQ::NormalPowerOneSided(z.d, z.b, z.s, q), c.power, 1e-9) << c.n;
        EXPECT_EQ(z.m, 0);
    }
    // The continuity shift (1/n1 + 1/n2) / 2.
    EXPECT_DOUBLE_EQ(TESTCHI2::ChiSquareStatistic({40, 60, 0.3, 0.5}, true).m,
                     (1.0 / 40 + 1.0 / 60) / 2);
}

TEST(FisherPlain, ExactPowerEqualsAnEnumerationInR) {
    // R: pw <- function(a, b, p1, p2, al) sum over x in 0:a, y in 0:b of dbinom(x, a, p1) *
    // dbinom(y, b, p2) where phyper(x, a, b, x + y) <= al (few successes in the first sample).
    // pw(10, 10, 0.2, 0.7, 0.05)
    EXPECT_NEAR(TESTFISHER::ExactPower(10, 10, 0.2, 0.7, 0.05, 1, false), 0.6216282518, 1e-9);
    // The left tail is the right tail of the samples swapped.
    EXPECT_NEAR(TESTFISHER::ExactPower(10, 10, 0.7, 0.2, 0.05, 1, true), 0.6216282518, 1e-9);
    // pw(15, 12, 0.1, 0.6, 0.025) + pw(12, 15, 0.6, 0.1, 0.025), two-sided at 0.05
    EXPECT_NEAR(TESTFISHER::ExactPower(15, 12, 0.1, 0.6, 0.05, 2, false), 0.7273719079, 1e-9);
    EXPECT_TRUE(DIMGNRL::IsNoSolution(TESTFISHER::ExactPower(15, 12, 0.1, 0.6, 0.05, 3, false)));
}

// Fisher's exact power written from its definition with Boost.Math, apart from the program's
// sweep over the margins: FisherPower of ExactPowers.h.
TEST(FisherPlain, ExactPowerEqualsAnIndependentEnumerationAtLargerSizes) {
    struct Case {
        int a, b;
        double p1, p2, alpha;
        int tails;
        bool left;
    };
    const Case cases[] = {
        {54, 54, 0.15, 0.42, 0.01, 1, false},   {7, 13, 0.2, 0.7, 0.05, 2, false},
        {30, 45, 0.6, 0.2, 0.025, 1, true},     {80, 40, 0.33, 0.5, 0.05, 2, false},
        {120, 120, 0.05, 0.15, 0.05, 2, false}, {150, 75, 0.5, 0.6, 0.1, 1, false},
        {200, 200, 0.4, 0.5, 0.05, 2, false},   {150, 250, 0.02, 0.08, 0.05, 1, false},
        {240, 60, 0.7, 0.5, 0.01, 2, false},    {120, 120, 0.3, 0.3, 0.05, 2, false},
        {25, 25, 0, 1, 0.05, 2, false},         {60, 90, 0.45, 0.25, 0.05, 1, false},
    };
    for (const Case& c : cases) {
        const double reference =
            testsupport::exact::FisherPower(c.a, c.b, c.p1, c.p2, c.alpha, c.tails, c.left);
        EXPECT_NEAR(TESTFISHER::ExactPower(c.a, c.b, c.p1, c.p2, c.alpha, c.tails, c.left),
                    reference, 1e-12)
            << c.a << " " << c.b << " " << c.p1 << " " << c.p2;
    }
    // One-sided 0.01, p 0.15 and 0.42 per group of n (R: enumeration with phyper, 0.7448 at 54;
    // exact rational tails: 0.74478419800890 at 54): 59 falls short of 0.8, 60 reaches it.
    const auto power = [](int n) {
        return TESTFISHER::ExactPower(n, n, 0.15, 0.42, 0.01, 1, false);
    };
    EXPECT_NEAR(power(54), 0.744784198009, 1e-11);
    EXPECT_NEAR(power(59), 0.792701958751, 1e-11);
    EXPECT_NEAR(power(60), 0.800883215653, 1e-11);
    // A tail equal to the level lies inside: of 3 and 3 with 3 successes, P(X = 0 | 3) = 1/20 at
    // 0.05; the only table that rejects is (0 of 3, 3 of 3), 0.9^6.
    EXPECT_NEAR(TESTFISHER::ExactPower(3, 3, 0.1, 0.9, 0.05, 1, false), 0.531441, 1e-15);
    // Sizes the enumeration does not take.
    for (const auto& [a, b] : {std::pair{-1, 3}, std::pair{3, TESTFISHER::kLargestGroup + 1}})
        EXPECT_TRUE(DIMGNRL::IsNoSolution(TESTFISHER::ExactPower(a, b, 0.1, 0.9, 0.05, 1, false)));
}

// The sample-size search starts from the first count whose bound reaches the target: the bound
// never lies below the power and never falls as a size grows (sample size 2 a ratio of size 1),
// for effects on either side, one- and two-sided.
TEST(FisherPlain, TheSearchBoundNeverFallsAndNeverLiesBelowThePower) {
    struct Case {
        double p1, p2, alpha;
        int tails;
        bool left;
        double ratio;
    };
    const Case cases[] = {{0.15, 0.42, 0.01, 1, false, 1}, {0.15, 0.42, 0.05, 1, true, 1},
                          {0.6, 0.45, 0.05, 1, true, 0.5}, {0.3, 0.4, 0.05, 2, false, 1.7},
                          {0.5, 0.2, 0.1, 2, false, 3},    {0.05, 0.05, 0.05, 2, false, 1}};
    for (const Case& c : cases) {
        double before = 0;
        for (int n = 1; n <= 400; ++n) {
            const int n2 = static_cast<int>(std::lround(n * c.ratio));
            const TESTFISHER::ExactPowers p =
                TESTFISHER::ExactTestPowers(n, n2, c.p1, c.p2, c.alpha, c.tails, c.left);
            EXPECT_GE(p.bound, p.power) << n;
            // (Binomial masses that add up to 1 within some 1e-12.)
            EXPECT_GE(p.bound, before - 1e-10) << n;
            before = p.bound;
        }
    }
}

TEST(ChiSquarePlain, PowerAndSimulatedPValueAtThePlan) {
    struct Case {
        TESTCHI2::Inputs in;
        double power;
        const char* source;
    };
    const Case cases[] = {
        {{PlanAt(0.01, 2), {50, 50, 0.2, 0.45}, false},
         0.53842730624,
         "R: power.prop.test(n = 50, p1 = .2, p2 = .45, sig.level = .01, strict = TRUE)"},
        {{PlanAt(0.05, 1, true), {30, 60, 0.6, 0.3}, true},
         0.811694361557,
         "R: pb <- 0.4; b <- sqrt((1/30 + 1/60) pb (1 - pb)); s <- sqrt(.24/30 + .21/60); "
         "pnorm((.3 - (1/30 + 1/60)/2 - qnorm(.95) b) / s)"},
    };
    for (const Case& c : cases) {
        ExpectPowerResidual([](const TESTCHI2::Inputs& in) { return TESTCHI2::PowerResidual(in); },
                            c.in, c.power, 1e-8, c.source);
    }
    // R: prop.test(c(12, 25), c(50, 50), alternative = "less", correct = FALSE)$p.value, and the
    // two-sided prop.test(c(18, 25), c(40, 45), correct = FALSE)$p.value.
    EXPECT_NEAR(TESTCHI2::SimPValue(PlanAt(0.05, 1), 50, 50, 12, 25, 0, false), 0.00354483888403,
                1e-9);
    EXPECT_NEAR(TESTCHI2::SimPValue(PlanAt(0.05, 2), 40, 45, 18, 25, 0, false), 0.331271369554,
                1e-9);
    EXPECT_EQ(TESTCHI2::SimPValue(PlanAt(0.05, 2), 40, 45, 40, 0, 0, false), 1) << "separated";
}

TEST(FisherPlain, PowerAndSimulatedPValueAtThePlan) {
    // Exact up to 50 in each group: pw(10, 10, 0.2, 0.7, 0.05) of the enumeration above.
    TESTFISHER::Inputs in{PlanAt(0.05, 1), {10, 10, 0.2, 0.7}};
    EXPECT_NEAR(TESTFISHER::PowerResidual(in), 0.6216282518, 1e-9);
    in.plan.power = 0.5;
    EXPECT_NEAR(TESTFISHER::PowerResidual(in), 0.6216282518 - 0.5, 1e-9);
    // Above 1000 in a group, the arc sine: h <- 2 asin(sqrt(.34)) - 2 asin(sqrt(.3));
    // k <- sqrt(1200 * 1500 / 2700); pnorm(h k - qnorm(.975)) + pnorm(-h k - qnorm(.975))
    in = {PlanAt(0.05, 2), {1200, 1500, 0.3, 0.34}};
    EXPECT_NEAR(TESTFISHER::PowerResidual(in), 0.600675013129, 1e-8);
    // Sample 1: 9 of 20, sample 2: 3 of 25. R fisher.test(matrix(c(9, 11, 3, 22), 2, byrow =
    // TRUE), alternative = ...)$p.value: 'greater' (the left tail: few successes in sample 2)
    // 0.0155097160202, 'less' 0.997922401779; two-sided twice the smaller tail, 0.0310194320404
    // (R's own two-sided value sums the tables no more likely than the observed: 0.01879).
    struct Case {
        POWEREQ::Plan plan;
        double p;
    };
    for (const Case& c :
         {Case{PlanAt(0.05, 1, true), 0.0155097160202},
          Case{PlanAt(0.05, 1, false), 0.997922401779}, Case{PlanAt(0.05, 2), 0.0310194320404}}) {
        bool abort = false;
        EXPECT_NEAR(TESTFISHER::SimPValue(c.plan, 20, 25, 9, 3, abort), c.p, 1e-9) << c.plan.tails;
        EXPECT_FALSE(abort);
    }
}

}  // namespace
