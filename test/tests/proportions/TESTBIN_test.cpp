// The binomial test of one or two proportions (by direct role calls, as the binomial problem of the
// Distribution Parameters menu makes them) and the proportion formulas the tests of proportions
// share.
//
// The normal powers go through the engine's exact normal quantile and distribution function.

#include "tests/proportions/TESTBIN.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <vector>

#include "ProportionsFixture.h"
#include "engine/DIMCALC.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Random.h"
#include "support/ExactPowers.h"
#include "tests/nonparametric/TESTWSIGN.h"
#include "tests/proportions/SharedTrivial.h"

namespace {

constexpr double kReferenceRounding = 1e-8;  // power: the references' own rounding
constexpr int kBinomialProblem = 4;

// The binomial problem's test procedure, whose Setup, SetParList, SetBounds and Evaluate are the
// binomial test's own.
class Binomial : public ProportionsTest {
  protected:
    void SetUp() override {
        ProportionsTest::SetUp();
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARBIN.Setup", &TESTBIN::Setup));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARBIN.SetParList", &TESTBIN::SetParList));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARBIN.SetBounds", &TESTBIN::SetBounds));
        ASSERT_TRUE(SELLIST::RegisterProcedure("PARBIN.Evaluate", &TESTBIN::Evaluate));
    }

    // The binomial problem set up with the options and the given boxes ticked (ids), the rows
    // listed with their defaults and then the values typed.
    static void Start(int samples, int tails, std::initializer_list<int> ticked,
                      std::initializer_list<std::pair<int, double>> rows, int variant = 0) {
        DimGlob& g = DIMGLOB;
        g.IsTestAnalysis = false;
        g.DistrParNo = kBinomialProblem;
        g.ProcedureKind = 0;
        g.ParVariant = variant;
        g.NoOfSamples = samples;
        g.NoOfTails = tails;
        for (int id : ticked) g.CheckValue[id] = 1;
        SELLIST::Setup();
        ListRows();
        TypeRows(rows);
    }
    // No box ticked and the module's choices back to the start, the routes kept.
    static void ClearChoices() {
        for (int id = 0; id <= kMaxCheckId; ++id) DIMGLOB.CheckValue[id] = 0;
        TESTBIN::state.Reset();
    }
    static double Power() {
        DIMGLOB.ParValue[1] = 0;
        return SELLIST::Evaluate();
    }
};

// ---------------------------------------------------------------------------------------------
// The three shared procedures, reached through the routes of the tests that borrow them

using SharedProcedures = ProportionsTest;

TEST_F(SharedProcedures, TheTestsThatBorrowThemReachThem) {
    DIMGLOB.IsTestAnalysis = true;
    for (int test : {24, 51, 52, 63, 105, 110}) {
        DIMGLOB.TestNo = test;
        const auto check =
            SELLIST::RoutedProcedureOf<SELLIST::CheckInputProc>(SELLIST::Role::CheckInput);
        EXPECT_TRUE(check == &TESTCA::CheckInput) << test;
        EXPECT_TRUE(check.fn && check.fn()) << test;
    }
    for (int test : {41, 44, 51, 52, 71, 72, 112}) {
        DIMGLOB.TestNo = test;
        const auto check =
            SELLIST::RoutedProcedureOf<SELLIST::CheckTableProc>(SELLIST::Role::CheckTable);
        EXPECT_TRUE(check == &TESTWSIGN::CheckTable) << test;
    }
    SELLIST::GridCellArray cells(2, 2);
    int row = 1, column = 1;
    EXPECT_TRUE(TESTWSIGN::CheckTable(row, column, cells));
    DIMGLOB.TestNo = 105;
    const auto bounds =
        SELLIST::RoutedProcedureOf<SELLIST::SetBoundsProc>(SELLIST::Role::SetBounds);
    EXPECT_TRUE(bounds == &TESTSTUMAX::SetBounds);
    double lo = 0.25, hi = 7.5;
    TESTSTUMAX::SetBounds(lo, hi);
    EXPECT_EQ(lo, 0.25);
    EXPECT_EQ(hi, 7.5);
    // The signed-rank test keeps its probabilities on their sides with bounds of its own.
    DIMGLOB.TestNo = 51;
    EXPECT_TRUE(SELLIST::RoutedProcedureOf<SELLIST::SetBoundsProc>(SELLIST::Role::SetBounds) ==
                &TESTWSIGN::SetBounds);
}

// ---------------------------------------------------------------------------------------------
// Shared formulas

TEST(ProportionFormulas, NullProportionsKeepTheDifferenceInsideTheUnitInterval) {
    struct Case {
        double p1, p2, d0, lo, hi;
        const char* why;
    };
    const Case cases[] = {
        {0.3, 0.5, 0, 0.4, 0.4, "the mean of the pair"},
        {0.05, 0.1, 0.2, 1e-5, 0.2, "lower end below 1e-5"},
        {0.9, 0.99, 0.2, 0.8, 0.99999, "upper end above 0.99999"},
        {0.1, 0.05, -0.3, 0.3, 1e-5, "negative difference, proportion 2 below 1e-5"},
        {0.95, 0.99, -0.2, 0.99999, 0.8, "negative difference, proportion 1 above 0.99999"},
    };
    for (const Case& c : cases) {
        double lo = -1, hi = -1;
        TESTBIN::NullProportions(c.p1, c.p2, c.d0, lo, hi);
        EXPECT_NEAR(lo, c.lo, 1e-12) << c.why;
        EXPECT_NEAR(hi, c.hi, 1e-12) << c.why;
    }
}

TEST(ProportionFormulas, StandardErrorIsPooledOnlyForAZeroNullDifference) {
    // n 100 and 50, p 0.3 and 0.5: pooled mean 0.36666...
    const double pooled = std::sqrt((1 / 100.0 + 1 / 50.0) * (11.0 / 30) * (19.0 / 30));
    const double unpooled = std::sqrt(0.21 / 100 + 0.25 / 50);
    EXPECT_NEAR(TESTBIN::SEDiffProportions(100, 50, 0.3, 0.5, 0), pooled, 1e-15);
    EXPECT_NEAR(TESTBIN::SEDiffProportions(100, 50, 0.3, 0.5, 1e-9), unpooled, 1e-15);
    EXPECT_NEAR(TESTBIN::SEDiffProportions(100, 50, 0.3, 0.5, -0.1), unpooled, 1e-15);
}

TEST(ProportionFormulas, ArcSine) {
    EXPECT_DOUBLE_EQ(TESTBIN::ArcSin(1), DIMGNRL::kPi / 2);
    EXPECT_EQ(TESTBIN::ArcSin(0), 0);
    EXPECT_NEAR(TESTBIN::ArcSin(0.5), std::asin(0.5), 1e-15);
}

TEST(ProportionFormulas, CriticalCounts) {
    struct Case {
        double n, p0, a;
        int lower, upper;
        const char* why;
    };
    const Case cases[] = {
        {10, 0.5, 0.001, 0, 10, "P(X = 0) = 0.000977 does not exceed 0.001"},
        {10, 0.5, 0.0005, -1, 11, "P(X = 0) alone exceeds the level"},
        // R: qbinom; P(X <= 15 | 50, 0.5) = 0.0033, P(X <= 16) = 0.0077, P(X >= 35) = 0.0033
        {50, 0.5, 0.005, 15, 35, "R pbinom(15, 50, 0.5) = 0.00330"},
        // R: 1 - pbinom(20, 50, 0.3) = 0.0478, 1 - pbinom(19, 50, 0.3) = 0.0848
        {50, 0.3, 0.05, 9, 21, "R pbinom(9, 50, 0.3) = 0.0402, pbinom(10, ...) = 0.0789"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TESTBIN::LowerCriticalCount(c.n, c.p0, c.a), c.lower) << c.why;
        EXPECT_EQ(TESTBIN::UpperCriticalCount(c.n, c.p0, c.a), c.upper) << c.why;
    }
}

class ExactPower : public ProportionsTest {};

TEST_F(ExactPower, OneSampleEqualsTheEnumeration) {
    struct Case {
        int tails;
        bool left;
        double n, pA, pB, p1, power;
        const char* source;
    };
    const Case cases[] = {
        {1, false, 50, 0.3, 0, 0.5, 0.8986806245, "R: 1 - pbinom(20, 50, 0.5), critical count 21"},
        {2, false, 49, 0.5, 0, 0.7, 0.8100023612, "R: enumeration with alpha / 2 per tail"},
        {2, false, 1000, 0.5, 0, 0.55, 0.8801171635, "R: qbinom critical counts, pbinom"},
        {3, false, 100, 0.3, 0.7, 0.5, 0.9790212643, "R: critical counts 39 and 61"},
        // Limits so close that no count rejects both nulls: the power is negative, not clipped.
        {3, false, 20, 0.45, 0.55, 0.5, -0.8846817017, "R: critical counts 14 and 6"},
    };
    for (const Case& c : cases) {
        DIMGLOB.NoOfTails = c.tails;
        DIMGLOB.RejectLeftTail = c.left;
        DIMGLOB.ParValue[0] = 0.05;
        DIMGLOB.ParValue[1] = 0;
        EXPECT_NEAR(TESTBIN::ExactPowerResidual(POWEREQ::CurrentPlan(), c.n, c.pA, c.pB, c.p1),
                    c.power, 1e-9)
            << c.source;
    }
}

// At the sizes of a hundred thousand units the masses are summed over the span where they are not
// 0: the powers of the enumeration of ExactPowers.h (Boost.Math) all the same, far tails and small
// proportions included.
TEST_F(ExactPower, OneSampleAtLargeSizesEqualsAnIndependentEnumeration) {
    struct Case {
        int tails;
        bool left;
        double level;
        long n;
        double pA, pB, p1;
    };
    const Case cases[] = {
        {2, false, 0.05, 1001, 0.5, 0, 0.55},        {2, false, 0.05, 20000, 0.5, 0, 0.51},
        {1, true, 0.01, 99999, 0.01, 0, 0.0092},     {1, false, 0.025, 5000, 0.002, 0, 0.0035},
        {1, false, 0.05, 40000, 0.97, 0, 0.9725},    {3, false, 0.05, 30000, 0.49, 0.51, 0.5},
        {2, false, 0.001, 70000, 0.3, 0, 0.3},       {1, true, 0.05, 8000, 0.5, 0, 0.6},
        {1, false, 0.0001, 3000, 0.00001, 0, 0.001},
    };
    for (const Case& c : cases) {
        DIMGLOB.NoOfTails = c.tails;
        DIMGLOB.RejectLeftTail = c.left;
        DIMGLOB.ParValue[0] = c.level;
        DIMGLOB.ParValue[1] = 0;
        const double reference =
            testsupport::exact::OneSamplePower(c.n, c.pA, c.p1, c.level, c.tails, c.left, c.pB);
        EXPECT_NEAR(TESTBIN::ExactPowerResidual(POWEREQ::CurrentPlan(), c.n, c.pA, c.pB, c.p1),
                    reference, 1e-11)
            << c.n << " " << c.pA << " " << c.p1;
    }
}

// ---------------------------------------------------------------------------------------------
// Rows

TEST_F(Binomial, RowListsFollowTheLayout) {
    struct Case {
        int samples, tails, variant;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {1, 2, 0, {0, 1, 35, 83, 85}},           // H1 as a value (group 11 option 0)
        {1, 3, 0, {0, 1, 47, 48, 83, 85}},       // equivalence
        {1, 3, 1, {0, 1, 97, 98, 226, 85}},      // equivalence of odds
        {2, 2, 0, {0, 1, 51, 8, 52, 4, 5}},      // group 12 and group 2 at their defaults
        {2, 1, 1, {0, 1, 229, 230, 4, 5}},       // odds (group 35 at its default)
        {2, 3, 0, {0, 1, 71, 72, 8, 52, 4, 5}},  // equivalence of two samples
    };
    DIMGLOB.OptGroupValue[11] = 0;
    DIMGLOB.OptGroupValue[34] = 1;
    for (const Case& c : cases) {
        Start(c.samples, c.tails, {}, {}, c.variant);
        EXPECT_EQ(RowIds(), c.rows) << c.samples << " samples, tails " << c.tails;
    }
}

TEST_F(Binomial, TwoOddsHaveNoEquivalenceAndGroupSequentialDesignsNoBoxes) {
    panel().optTails[2].SetValue(true);
    Start(2, 3, {}, {}, 1);
    EXPECT_EQ(DIMGLOB.NoOfTails, 2);
    EXPECT_FALSE(panel().optTails[2].Enabled());
    DIMGLOB.IsGroupSeq = true;
    Start(1, 2, {}, {});
    EXPECT_EQ(DIMGLOB.NoOfChecks, 0);
}

// ---------------------------------------------------------------------------------------------
// Power

TEST_F(Binomial, NormalAndArcSinePowers) {
    struct Case {
        const char* what;
        int samples;
        std::initializer_list<int> boxes;
        std::initializer_list<std::pair<int, double>> rows;
        double power;
    };
    // Two samples: rows 2 H0 difference, 3 p1, 4 p2 (form: difference), 5 n1, 6 n2 / n1.
    const Case cases[] = {
        {"two samples, pooled: R power.prop.test(n = 100, p1 = 0.3, p2 = 0.5, strict = TRUE)",
         2,
         {},
         {{0, 0.05}, {2, 0}, {3, 0.3}, {4, 0.2}, {5, 100}, {6, 1}},
         0.828109772},
        {"two samples, H0 difference 1e-4 unpooled: R pnorm with sqrt(0.21/100 + 0.25/100)",
         2,
         {},
         {{0, 0.05}, {2, 1e-4}, {3, 0.3}, {4, 0.2}, {5, 100}, {6, 1}},
         0.8382773456},
        {"arc sine, one sample n 60: R pnorm(h sqrt(60) - qnorm(0.975)) + ..., h = ES.h(0.5, 0.3)",
         1,
         {2},
         {{0, 0.05}, {2, 0.3}, {3, 0.5}, {4, 60}},
         0.8902075223},
        {"arc sine, two samples 40 / 60: the same with sqrt(40 * 60 / 100)",
         2,
         {2},
         {{0, 0.05}, {2, 0}, {3, 0.3}, {4, 0.2}, {5, 40}, {6, 1.5}},
         0.522383501},
    };
    for (const Case& c : cases) {
        ClearChoices();
        Start(c.samples, 2, c.boxes, c.rows);
        EXPECT_NEAR(Power(), c.power, kReferenceRounding) << c.what;
    }
}

TEST_F(Binomial, SampleSizeForTwoProportions) {
    Start(2, 2, {}, {{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.3}, {4, 0.2}, {6, 1}});
    // R power.prop.test(p1 = 0.3, p2 = 0.5, power = 0.8): 92.99884
    EXPECT_NEAR(Solve(5), 92.99884482, 0.05);
}

TEST_F(Binomial, ExactSampleSizeIsTheSmallestWholeNumberReachingThePower) {
    // Exact power (R enumeration): n 47 0.7801, 48 0.7495, 49 0.8100, 50 0.7822, 51 0.8363.
    Start(1, 2, {7}, {{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 0.7}});
    EXPECT_EQ(Solve(4), 49);
    ClearChoices();
    Start(1, 2, {}, {{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 0.7}});
    // Normal approximation, R uniroot on pnorm((0.2 - z sqrt(0.25/n)) / sqrt(0.21/n)) + ...
    EXPECT_NEAR(Solve(4), 46.62575199, 0.05);
}

TEST_F(Binomial, ExactAtEverySize) {
    Start(1, 2, {7}, {{0, 0.05}, {2, 0.5}, {3, 0.55}});
    Type(4, 1000);
    EXPECT_NEAR(Power(), 0.8801171635, 1e-9);  // R: exact enumeration
    // Above 1000 units too: the enumeration of ExactPowers.h (Boost.Math; the normal
    // approximation gave 0.8868528976).
    Type(4, 1001);
    EXPECT_NEAR(Power(), 0.886831985415, 1e-9);
    // A size between two whole sizes is the test's at the whole size it rounds to (halves to
    // even).
    Type(4, 1000.5);
    EXPECT_NEAR(Power(), 0.8801171635, 1e-9);
}

TEST_F(Binomial, ExactSampleSizeAboveAThousandIsTheSmallestWholeSizeReachingThePower) {
    // H1 0.54 against 0.5 needs about 1230 units: none of 3 .. 1000 reaches 0.8 exactly (the
    // largest exact power up to 1000 is 0.7154, R enumeration). The enumeration of ExactPowers.h
    // reaches it first at 1232 (0.80097; 0.79234 at 1231); the normal approximation, which took
    // over above 1000, gave 1224.02 (R uniroot with b = sqrt(0.25/n), s = sqrt(0.2484/n)).
    Start(1, 2, {7}, {{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 0.54}});
    EXPECT_EQ(Solve(4), 1232);
}

TEST_F(Binomial, ArcSineWithTwoSamplesTestsEqualProportionsOnly) {
    Start(2, 2, {2}, {{0, 0.05}, {2, 0.1}, {3, 0.3}, {4, 0.2}, {5, 40}, {6, 1}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "H0: Proportion 2 - Proportion 1 Has To Be Less Than or Equal to 0.");
    Type(2, 0);
    EXPECT_EQ(Interval(2), std::make_pair(0.0, 1e-5));
    // Two one-sided tests are not offered with the arc sine.
    panel().chkCheck[1].SetValue(platform::vbChecked);
    EXPECT_FALSE(panel().optTails[2].Enabled());
    panel().chkCheck[1].SetValue(platform::vbUnchecked);
    EXPECT_TRUE(panel().optTails[2].Enabled());
}

TEST_F(Binomial, EquivalenceSearchesTheH1ProportionOnTheChosenSideOfTheMidpoint) {
    Start(1, 3, {}, {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 0.7}, {5, 100}});
    DIMGLOB.RejectLeftTail = false;
    EXPECT_EQ(Interval(4).first, 0.5);
    DIMGLOB.RejectLeftTail = true;
    EXPECT_EQ(Interval(4).second, 0.5);
    // A right limit below the left one is refused.
    Type(3, 0.2);
    DIMGLOB.CalcParPos = 5;
    EXPECT_FALSE(SELLIST::CheckInput());
}

// ---------------------------------------------------------------------------------------------
// Simulation

TEST_F(Binomial, SimulatedDrawsCountSuccessesBelowTheProportion) {
    DIMGLOB.NoOfSamples = 2;
    platform::RandomizeSeed(7);
    int n1 = 500, n2 = 500;
    double zero = 0, one = 1, s1 = 0, s2 = 0;
    TESTBIN::SimDraw(n1, n2, zero, one, s1, s2);
    EXPECT_EQ(s1, 0) << "p = 0 never succeeds";
    EXPECT_EQ(s2, 500);
}

TEST_F(Binomial, SimulatedOneSampleTestIsExactAtEverySize) {
    DIMGLOB.NoOfTails = 2;
    const TESTBIN::SimChoices exact{1, 0, 0, 1};
    // R binom.test(530, 1000, 0.5)$p.value.
    EXPECT_NEAR(TESTBIN::SimPValue(POWEREQ::CurrentPlan(), exact, 1000, 0, 530, 0, 0.5, 0, 0, 0),
                0.0620231951, 1e-9);
    // Above 1000 too (the normal z of 531 / 1001 gave 0.05385194193): twice the upper tail of
    // Boost's binomial, and one-sided tails of the largest stage a simulation draws.
    namespace bm = boost::math;
    EXPECT_NEAR(TESTBIN::SimPValue(POWEREQ::CurrentPlan(), exact, 1001, 0, 531, 0, 0.5, 0, 0, 0),
                2 * bm::cdf(bm::complement(bm::binomial(1001, 0.5), 530)), 1e-12);
    DIMGLOB.NoOfTails = 1;
    for (const bool left : {false, true}) {
        DIMGLOB.RejectLeftTail = left;
        const bm::binomial law(16383, 0.3);
        const double reference = left ? bm::cdf(law, 4800) : bm::cdf(bm::complement(law, 4799));
        EXPECT_NEAR(
            TESTBIN::SimPValue(POWEREQ::CurrentPlan(), exact, 16383, 0, 4800, 0, 0.3, 0, 0, 0),
            reference, 1e-12)
            << left;
    }
    DIMGLOB.NoOfTails = 2;
    EXPECT_EQ(TESTBIN::SimPValue(POWEREQ::CurrentPlan(), exact, 0, 0, 0, 0, 0.5, 0, 0, 0), 1);
}

TEST_F(Binomial, SimulatedTwoSampleRejectionRateAgreesWithR) {
    // R: 10^5 simulated studies of the pooled two-sided z test, n 100 / 100, p 0.3 / 0.5:
    // rejection rate 0.8306 (standard error 0.0012).
    Start(2, 2, {}, {{0, 0.05}, {2, 0}, {3, 0.3}, {4, 0.2}, {5, 100}, {6, 1}});
    double p1H0 = 0, p2H0 = 0, p1H1 = 0, p2H1 = 0, lower = 0, upper = 0;
    TESTBIN::SimParams(p1H0, p2H0, p1H1, p2H1, lower, upper);
    EXPECT_EQ(p1H0, 0.4);
    EXPECT_EQ(p2H0, 0.4);
    platform::RandomizeSeed(20240531);
    constexpr int kStudies = 20000;
    int rejected = 0;
    for (int i = 0; i < kStudies; ++i) {
        int n1 = 100, n2 = 100;
        double s1 = 0, s2 = 0, p = 1;
        TESTBIN::SimDraw(n1, n2, p1H1, p2H1, s1, s2);
        TESTBIN::SimTest(n1, n2, s1, s2, p1H0, p2H0, lower, upper, p);
        rejected += p < 0.05;
    }
    const double rate = static_cast<double>(rejected) / kStudies;
    const double se = std::sqrt(0.0012 * 0.0012 + rate * (1 - rate) / kStudies);
    EXPECT_NEAR(rate, 0.8306, 3 * se);
}

TEST_F(Binomial, EquivalenceSimulationDrawsItsNullPairAtTheLeftLimit) {
    // Limits -0.3 and 0.3, H1 proportions 0.1 and 0.05: the H0 pair keeps the difference -0.3
    // by the mirrored moves (0.3 and 1e-5).
    Start(2, 3, {}, {{2, -0.3}, {3, 0.3}, {4, 0.1}, {5, -0.05}, {6, 100}, {7, 1}});
    double p1H0 = 0, p2H0 = 0, p1H1 = 0, p2H1 = 0, lower = 0, upper = 0;
    TESTBIN::SimParams(p1H0, p2H0, p1H1, p2H1, lower, upper);
    EXPECT_NEAR(p1H0, 0.3, 1e-12);
    EXPECT_NEAR(p2H0, 1e-5, 1e-12);
    EXPECT_NEAR(p1H1, 0.1, 1e-12);
    EXPECT_NEAR(p2H1, 0.05, 1e-12);
    EXPECT_EQ(lower, -0.3);
    EXPECT_EQ(upper, 0.3);
}

TEST_F(Binomial, SimulationJudgesByTheChoicesItStartsWith) {
    // The exact box ticked after the rows were listed counts for the simulation.
    Start(1, 2, {}, {{2, 0.5}, {3, 0.7}, {4, 30}});
    EXPECT_EQ(TESTBIN::state().ChkExact, 0);
    DIMGLOB.CheckValue[7] = 1;
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    TESTBIN::SimParams(a, b, c, d, e, f);
    EXPECT_EQ(TESTBIN::AnalysisSimChoices().exact, 1);
}

// ---------------------------------------------------------------------------------------------
// Distribution Graph

TEST_F(Binomial, DistributionGraphMassesUpToThirtyUnits) {
    Start(1, 2, {}, {{2, 0.3}, {3, 0.5}, {4, 30}});
    DIMGLOB.DistrGraphCode.assign(3, 11);
    DIMGLOB.DistrGraphPar1.assign(3, 0);
    DIMGLOB.DistrGraphPar2.assign(3, 0);
    ASSERT_TRUE(TESTBIN::DistrParams());
    EXPECT_GE(DIMGLOB.DistrMassTable.Cols(), 31);
    EXPECT_NEAR(DIMGLOB.DistrMassTable(1, 9), 0.157290779, 1e-9);  // R dbinom(9, 30, 0.3)
    double sum1 = 0, sum2 = 0;
    for (int x = 0; x <= 30; ++x) {
        sum1 += DIMGLOB.DistrMassTable(1, x);
        sum2 += DIMGLOB.DistrMassTable(2, x);
    }
    EXPECT_NEAR(sum1, 1, 1e-12);
    EXPECT_NEAR(sum2, 1, 1e-12);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[1], 0.3);
    EXPECT_EQ(DIMGLOB.DistrGraphPar2[2], 0.5);
    Type(4, 31);
    EXPECT_FALSE(TESTBIN::DistrParams());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The plain functions, with the plan written by hand (no working copy)

namespace plain {

TESTBIN::Inputs OneSample(double n, double h0, double p1) {
    TESTBIN::Inputs in;
    in.n1 = n;
    in.h0 = h0;
    in.p1 = p1;
    return in;
}

TESTBIN::Inputs TwoSamples(double n1, double n2, double p1, double p2, double h0) {
    TESTBIN::Inputs in;
    in.oneSample = false;
    in.n1 = n1;
    in.n2 = n2;
    in.p1 = p1;
    in.p2 = p2;
    in.h0 = h0;
    return in;
}

}  // namespace plain

TEST(BinomialPlain, PowerOfEachMethodAndSidedness) {
    struct Case {
        TESTBIN::Inputs in;
        POWEREQ::Plan plan;
        double power, tolerance;
        const char* source;
    };
    auto with = [](TESTBIN::Inputs in, auto&& change) {
        change(in);
        return in;
    };
    const Case cases[] = {
        {plain::OneSample(60, 0.3, 0.5), PlanAt(0.05, 2), 0.90355084757, 1e-8,
         "R: b <- sqrt(.21/60); s <- sqrt(.25/60); pnorm((.2 - qnorm(.975) b) / s) + "
         "pnorm((-.2 - qnorm(.975) b) / s)"},
        {with(plain::OneSample(80, 0.4, 0.55), [](auto& in) { in.contCorr = true; }),
         PlanAt(0.025, 1), 0.743570901682, 1e-8,
         "R: pnorm((.15 - 1/160 - qnorm(.975) sqrt(.24/80)) / sqrt(.2475/80))"},
        // Two-sided with the continuity term m: the far tail lies beyond -(z b + m). R:
        // pnorm((.05 - 1/120 - qnorm(.975) sqrt(.25/60)) / sqrt(.2475/60)) +
        // pnorm((-.05 - 1/120 - qnorm(.975) sqrt(.25/60)) / sqrt(.2475/60))
        {with(plain::OneSample(60, 0.5, 0.55), [](auto& in) { in.contCorr = true; }),
         PlanAt(0.05, 2), 0.0952363543, 1e-9, "R: corrected two-sided, one sample"},
        {plain::OneSample(50, 0.5, 0.35), PlanAt(0.05, 1, true), 0.691276840029, 1e-8,
         "R: pnorm((.15 - qnorm(.95) sqrt(.25/50)) / sqrt(.2275/50)), left tail"},
        {with(plain::OneSample(40, 0.5, 0.3), [](auto& in) { in.exact = true; }),
         PlanAt(0.05, 1, true), 0.807448245265, 1e-9,
         "R: critical count 14 = max k with pbinom(k, 40, .5) <= .05; pbinom(14, 40, .3)"},
        {with(plain::OneSample(40, 0.5, 0.7), [](auto& in) { in.exact = true; }), PlanAt(0.05, 1),
         0.807448245265, 1e-9, "R: critical count 26; 1 - pbinom(25, 40, .7)"},
        {with(plain::OneSample(100, 0, 0.5),
              [](auto& in) {
                  in.lower = 0.3;
                  in.upper = 0.7;
              }),
         PlanAt(0.05, 3), 0.987314079217, 1e-8,
         "R: 2 pnorm((.2 - qnorm(.95) sqrt(.21/100)) / sqrt(.25/100)) - 1"},
        {plain::TwoSamples(100, 100, 0.3, 0.5, 0), PlanAt(0.05, 1), 0.897709590258, 1e-8,
         "R: power.prop.test(n = 100, p1 = .3, p2 = .5, alternative = 'one.sided')$power"},
        {with(plain::TwoSamples(80, 120, 0.3, 0.5, 0.05), [](auto& in) { in.contCorr = true; }),
         PlanAt(0.05, 1), 0.651500969797, 1e-8,
         "R: s <- sqrt(.21/80 + .25/120); pnorm((.15 - (1/80 + 1/120)/2 - qnorm(.95) s) / s)"},
        // R: pb <- (50 * .3 + 70 * .35) / 120; b <- sqrt(pb (1 - pb) (1/50 + 1/70));
        // s <- sqrt(.21/50 + .2275/70); m <- (1/50 + 1/70) / 2;
        // pnorm((.05 - m - qnorm(.975) b) / s) + pnorm((-.05 - m - qnorm(.975) b) / s)
        {with(plain::TwoSamples(50, 70, 0.3, 0.35, 0), [](auto& in) { in.contCorr = true; }),
         PlanAt(0.05, 2), 0.0582888506, 1e-9, "R: corrected two-sided, two samples"},
        {with(plain::TwoSamples(100, 120, 0.4, 0.45, 0),
              [](auto& in) {
                  in.lower = -0.2;
                  in.upper = 0.2;
              }),
         PlanAt(0.05, 3), 0.707971073987, 1e-8,
         "R: s <- sqrt(.24/100 + .2475/120); pnorm(.25/s - qnorm(.95)) + "
         "pnorm(.15/s - qnorm(.95)) - 1"},
        {with(plain::TwoSamples(40, 60, 0.3, 0.5, 0), [](auto& in) { in.arcSine = true; }),
         PlanAt(0.05, 1), 0.644740430705, 1e-8,
         "R: pnorm(ES.h(.5, .3) sqrt(40 * 60 / 100) - qnorm(.95)), ES.h = 2 asin(sqrt(p))..."},
    };
    for (const Case& c : cases) {
        TESTBIN::Inputs in = c.in;
        in.plan = c.plan;
        ExpectPowerResidual([](const TESTBIN::Inputs& x) { return TESTBIN::PowerResidual(x); }, in,
                            c.power, c.tolerance, c.source);
    }
}

TEST(BinomialPlain, SimulatedPValuesAtThePlan) {
    const TESTBIN::SimChoices exact{1, 0, 0, 1}, normal{2, 0, 0, 0};
    // R: binom.test(12, 30, 0.6, alternative = "less")$p.value
    EXPECT_NEAR(TESTBIN::SimPValue(PlanAt(0.05, 1, true), exact, 30, 0, 12, 0, 0.6, 0, 0, 0),
                0.02123987611, 1e-9);
    // R: prop.test(c(12, 25), c(50, 50), alternative = "less", correct = FALSE)$p.value
    EXPECT_NEAR(TESTBIN::SimPValue(PlanAt(0.05, 1), normal, 50, 50, 12, 25, 0.37, 0.37, 0, 0),
                0.00354483888403, 1e-9);
    // R: prop.test(c(18, 25), c(40, 45), correct = FALSE)$p.value
    EXPECT_NEAR(TESTBIN::SimPValue(PlanAt(0.05, 2), normal, 40, 45, 18, 25, 0.5, 0.5, 0, 0),
                0.331271369554, 1e-9);
}

TEST(EquivalenceIntervalPlain, ProportionsAtTheLevelTheConfidenceLevelImplies) {
    // A 90% interval of p2 - p1 within (-0.2, 0.2) is two one-sided tests at 0.05: p1 0.5,
    // p2 0.55, 100 each. R: s <- sqrt(.25/100 + .2475/100);
    //   pnorm(.25/s - qnorm(.95)) + pnorm(.15/s - qnorm(.95)) - 1
    POWEREQ::Plan typed = PlanAt(0.9, 3);
    TESTBIN::Inputs in = plain::TwoSamples(100, 100, 0.5, 0.55, 0);
    in.lower = -0.2;
    in.upper = 0.2;
    in.plan = TESTEQUIV::TestPlan(typed, 1);
    EXPECT_NEAR(TESTBIN::PowerResidual(in), 0.656276486742, 1e-8);
    // A one-sided 95% interval above -0.1 is the one-sided test at 0.05: 150 each.
    // R: s <- sqrt(.25/150 + .2475/150); pnorm((.15 - qnorm(.95) s) / s)
    typed = PlanAt(0.95, 1);
    in = plain::TwoSamples(150, 150, 0.5, 0.55, -0.1);
    in.plan = TESTEQUIV::TestPlan(typed, 0);
    EXPECT_NEAR(TESTBIN::PowerResidual(in), 0.831407519109, 1e-8);
}
