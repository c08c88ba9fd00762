// The tests of proportions from finite populations: the exact hypergeometric test of one
// proportion (critical counts, power, p-values, whole sample and population sizes) and the normal
// approximation with finite-population factors for one and two samples, against R's phyper and
// dhyper (population successes N p rounded half to even) and pnorm.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CategoricalFixture.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace {

class FinitePopulation : public CategoricalTest {
  protected:
    // The Test procedure as the estimation problems run it: Setup and SetParList, then rows.
    static void Start(int samples, int tails, bool exact, bool continuity,
                      std::initializer_list<std::pair<int, double>> rows) {
        DimGlob& g = DIMGLOB;
        g.NoOfSamples = samples;
        g.NoOfTails = tails;
        g.CheckValue[1] = continuity ? 1 : 0;
        g.CheckValue[7] = exact ? 1 : 0;
        TESTHYPER::Setup();
        TESTHYPER::SetParList();
        for (int r = 0; r <= g.LastParPos; ++r)
            g.ParValue[r] = platform::Val(g.ParValueText[g.ParId[r]]);
        TypeRows(rows);
    }
    static double Power() {
        DIMGLOB.ParValue[1] = 0;
        return TESTHYPER::Evaluate();
    }
};

TEST_F(FinitePopulation, ExactCriticalCountsAndPower) {
    struct Case {
        int tails;
        bool left;
        double pA, pB, p1;
        int lower, upper;
        double power;
    };
    // N 100, n 20, H0 0.3 (equivalence: limits 0.2 and 0.6), alpha 0.05. R: the tails summed
    // with dhyper until they exceed alpha, the power with phyper.
    // clang-format off
    const Case cases[] = {
        {1, false, 0.3, 0,   0.5, -9, 10, 0.5984356089},
        {1, true,  0.3, 0,   0.1, 2,  -9, 0.6812200638},
        {2, false, 0.3, 0,   0.5, 2,  11, 0.4016085772},
        {3, false, 0.2, 0.6, 0.4, 8,  8,  0.2007846831},
    };
    // clang-format on
    for (const Case& c : cases) {
        Start(1, c.tails, true, false, {{0, 0.05}, {4, 20}, {5, 100}});
        DIMGLOB.RejectLeftTail = c.left;
        DIMGLOB.ParValue[1] = 0;
        const double a = c.tails == 2 ? 0.025 : 0.05;
        if (c.tails == 3) {
            EXPECT_EQ(TESTHYPER::UpperCriticalCount(100, 20, c.pA, a), c.upper);
            EXPECT_EQ(TESTHYPER::LowerCriticalCount(100, 20, c.pB, a), c.lower);
        } else {
            if (c.lower != -9) {
                EXPECT_EQ(TESTHYPER::LowerCriticalCount(100, 20, c.pA, a), c.lower);
            }
            if (c.upper != -9) {
                EXPECT_EQ(TESTHYPER::UpperCriticalCount(100, 20, c.pA, a), c.upper);
            }
        }
        EXPECT_NEAR(TESTHYPER::ExactPowerResidual(100, 20, c.pA, c.pB, c.p1), c.power, 1e-6)
            << c.tails;
    }
    // Critical counts stay within 0..n even at a level no tail exceeds.
    EXPECT_EQ(TESTHYPER::LowerCriticalCount(100, 20, 0.3, 1.5), 20);
    EXPECT_EQ(TESTHYPER::UpperCriticalCount(100, 20, 0.3, 1.5), 0);
    // A lower tail above alpha already at 0: -1, power 0 on that side.
    EXPECT_EQ(TESTHYPER::LowerCriticalCount(100, 20, 0.05, 0.05), -1);
}

TEST_F(FinitePopulation, ExactWholeSampleAndPopulationSizes) {
    Start(1, 1, true, false, {{0, 0.05}, {1, 0.8}});
    // R: n 26 0.752749, 27 0.816089, 28 0.747760.
    EXPECT_EQ(TESTHYPER::ExactSampleSize(100, 0.3, 0, 0.5), 27);
    // n 30, power 0.9. R: N 52 0.920070, 53 0.890606, 54 0.914808: every population up to 52
    // reaches the target.
    DIMGLOB.ParValue[1] = 0.9;
    EXPECT_EQ(TESTHYPER::ExactPopulationSize(30, 0.3, 0, 0.5), 52);
    // Already N = n + 1 short of the target (H1 = H0, power at most alpha): no solution.
    EXPECT_EQ(TESTHYPER::ExactPopulationSize(30, 0.3, 0, 0.3), DIMGNRL::kNoSolution);
}

TEST_F(FinitePopulation, ExactLimitOfThePopulation) {
    Start(1, 1, true, false, {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 0.5}, {4, 20}, {5, 1000}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_TRUE(TESTHYPER::CheckInput());
    Type(5, 1001);
    EXPECT_FALSE(TESTHYPER::CheckInput());
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Exact Calculation Chosen. Population Size Must Be <= 1000.");
    // Without Exact Calculation: the normal approximation.
    Start(1, 1, false, false, {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 0.5}, {4, 20}, {5, 1001}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_TRUE(TESTHYPER::CheckInput());
}

TEST_F(FinitePopulation, NormalApproximations) {
    // One sample, N 500, n 100, 0.3 against 0.4, one-sided. R: pnorm((p1 - p0 - z b) / s) with
    // the factor (N - n) / (N - 1): 0.7707364363; without it 0.6923848903.
    Start(1, 1, false, false, {{0, 0.05}, {2, 0.3}, {3, 0.4}, {4, 100}, {5, 500}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 35, 83, 85, 31}));
    EXPECT_NEAR(Power(), 0.7707364363, kQuantileTolerance);
    Type(5, 1e9);
    EXPECT_NEAR(Power(), 0.6923848903, kQuantileTolerance);
    // Two samples, N 400 / 600, n 80 / 120, 0.3 / 0.45, two-sided, pooled H0 error. R: 0.666942581.
    Start(2, 2, false, false,
          {{0, 0.05}, {2, 0}, {3, 0.3}, {4, 0.45}, {5, 80}, {6, 120}, {7, 400}, {8, 600}});
    DIMGLOB.SampleSize2Form = 0;
    TESTHYPER::state().SelPropForm = 0;
    TESTHYPER::state().SelPopSizeForm = 0;
    EXPECT_NEAR(Power(), 0.666942581, kQuantileTolerance);
}

TEST_F(FinitePopulation, ExactPValuesAndGraphMasses) {
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.RejectLeftTail = false;
    // R: 1 - phyper(9, 30, 70, 20) = P(X >= 10) = 0.030696429.
    EXPECT_NEAR(TESTHYPER::ExactPValue(100, 20, 10, 0.3, 0, 0), 0.030696429, 1e-6);
    EXPECT_EQ(TESTHYPER::ExactPValue(100, 0, 0, 0.3, 0, 0), 1);
    Start(1, 1, false, false, {{2, 0.3}, {3, 0.5}, {4, 30}, {5, 100}});
    ASSERT_TRUE(TESTHYPER::DistrParams());
    EXPECT_EQ(DIMGLOB.DistrMassTable.Rows(), 2);
    EXPECT_EQ(DIMGLOB.DistrMassTable.Cols(), 31);
    double sum = 0;
    for (int x = 0; x <= 30; ++x) sum += DIMGLOB.DistrMassTable(2, x);
    EXPECT_NEAR(sum, 1, 1e-9);
    EXPECT_NEAR(DIMGLOB.DistrMassTable(1, 9), 0.18774606, 1e-6);  // R dhyper(9, 30, 70, 30)
    Type(4, 31);
    EXPECT_FALSE(TESTHYPER::DistrParams());
}

// A simulated study's p-value as a plain function of the plan, the choices and the study, with no
// working copy. Exact: R's phyper (population successes N q); the normal approximation: pnorm of
// the estimate's distance from H0 over its standard error with the finite-population factors
// (N - n) / (N - 1), less the continuity shift where chosen.
TEST(FinitePopulationPlain, StudyPValuesEqualR) {
    using TESTHYPER::Study;
    using TESTHYPER::StudyChoices;
    const POWEREQ::Plan upper{0.05, 0.8, 1, false, false}, left{0.05, 0.8, 1, true, false};
    const POWEREQ::Plan twoSided{0.05, 0.8, 2, false, false}, tost{0.05, 0.8, 3, false, false};
    const StudyChoices exact{true, true, false}, normal{true, false, false};
    const StudyChoices corrected{true, false, true}, twoSamples{false, false, false};
    struct Case {
        const char* what;
        POWEREQ::Plan plan;
        StudyChoices choices;
        Study study;
        double p;
    };
    const Case cases[] = {
        // 1 - phyper(9, 30, 70, 20)
        {"exact, upper", upper, exact, {.N1 = 100, .n1 = 20, .x1 = 10, .q1 = 0.3}, 0.030696429},
        // phyper(3, 30, 70, 20)
        {"exact, left", left, exact, {.N1 = 100, .n1 = 20, .x1 = 3, .q1 = 0.3}, 0.0823554173691},
        // 2 * min(phyper(10, 30, 70, 20), 1 - phyper(9, 30, 70, 20))
        {"exact, two-sided",
         twoSided,
         exact,
         {.N1 = 100, .n1 = 20, .x1 = 10, .q1 = 0.3},
         0.0613928587087},
        // max(1 - phyper(7, 20, 80, 20), phyper(8, 60, 40, 20))
        {"exact, equivalence",
         tost,
         exact,
         {.N1 = 100, .n1 = 20, .x1 = 8, .q1 = 0.2, .L = 0.2, .U = 0.6},
         0.0379813414704},
        // f <- 400 / 499; 1 - pnorm(.08 / sqrt(f * .21 / 100))
        {"normal, upper",
         upper,
         normal,
         {.N1 = 500, .n1 = 100, .x1 = 38, .q1 = 0.3},
         0.0255971568825},
        // 1 - pnorm((.08 - 1 / 200) / sqrt(f * .21 / 100))
        {"normal, continuity",
         upper,
         corrected,
         {.N1 = 500, .n1 = 100, .x1 = 38, .q1 = 0.3},
         0.03377613345},
        // se <- sqrt(320 / 399 * .3 * .7 / 80 + 480 / 599 * .45 * .55 / 120);
        // 2 * (1 - pnorm(.15 / se))
        {"two samples, two-sided",
         twoSided,
         twoSamples,
         {.N1 = 400, .N2 = 600, .n1 = 80, .n2 = 120, .x1 = 24, .x2 = 54},
         0.0144100666363},
        // Nothing to compare: both samples without a success.
        {"two samples, degenerate",
         twoSided,
         twoSamples,
         {.N1 = 400, .N2 = 600, .n1 = 80, .n2 = 120},
         1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TESTHYPER::StudyPValue(c.plan, c.choices, c.study), c.p, 1e-7) << c.what;
    // The exact sizes at a plan built by hand: as in the working-copy test above (R: n 26
    // 0.752749, 27 0.816089; N 52 0.920070, 53 0.890606).
    EXPECT_EQ(TESTHYPER::ExactSampleSize(upper, 100, 0.3, 0, 0.5), 27);
    EXPECT_EQ(TESTHYPER::ExactPopulationSize({0.05, 0.9, 1, false, false}, 30, 0.3, 0, 0.5), 52);
}

}  // namespace
