// The numbers of the multiple-comparison module as plain functions of their arguments, without the
// options panel: the probability of coverage and width of the exact intervals, their critical
// values, the critical value of a family's step and Friedman's statistic.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "tests/multcomp/TESTMULTCOMP_Friedman.h"

namespace {

namespace MC = TESTMULTCOMP;

class MultCompFunctions : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SELLIST::ResetModuleStates();
        INTEGRA2::Reset();
    }
    void TearDown() override { INTEGRA2::Reset(); }
};

// R: P(kind, c, k, nu, L, r) = integrate over y in [0, L] of 2 nu y dchisq(nu y^2, nu) times
// integrate over x in (-Inf, Inf) of the kernel (rel.tol 1e-13), nu = (k - 1) n2 + n1 - k,
// L = min(4.1335, (w / 2) / (s c)) / sqrt(1 / n1 + 1 / n2), r = n2 / n1; kernels
//   kind 0: dnorm(x) (pnorm(sqrt(r) x + c sqrt(r + 1) y) - pnorm(sqrt(r) x - c sqrt(r + 1)
//   y))^(k-1) kind 1: k dnorm(x) (pnorm(x) - pnorm(x - sqrt(2) c y))^(k - 1) kind 2: dnorm(x)
//   pnorm(x + sqrt(2) c y)^(k - 1)
// Comparison with the best is one-sided: its intervals hold when no other mean exceeds the best by
// c S sqrt(2 / n). A simulation of that event in R (400,000 studies of 4 groups of 20 normal
// observations, w = 1.2) gave 0.11857 (standard error 0.0005) beside 0.1186659 below, where the
// two-sided kernel would give 0.1075882. The values at the inputs as the singles below hold them
// (c = 2.4064180850982666, w = 1.7000000476837158, ...), integrate()'s tolerance 1e-13.
TEST_F(MultCompFunctions, IntervalProbabilityIsTheDoubleIntegralOfTheKind) {
    struct Case {
        int kind, k;
        float n1, n2, w, s, c;
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        {1, 3, 20, 20, 1.7f, 1.0f, 2.406418f,  0.8525362519975},
        {1, 4, 15, 15, 2.2f, 1.2f, 2.5f,       0.4890563508569},
        {0, 3, 20, 40, 1.3f, 1.0f, 2.218288f,  0.7978823557811},
        {2, 4, 20, 20, 1.6f, 1.0f, 2.0949874f, 0.9444267264644},
        {2, 4, 20, 20, 1.2f, 1.0f, 2.0949874f, 0.1186658825969},
        {2, 3, 10, 10, 2.5f, 1.1f, 1.9f,       0.9325087974077},
    };
    // clang-format on
    std::vector<double> forward;
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " k " + std::to_string(c.k) + " w " +
                     std::to_string(c.w));
        // To 1e-9: the probability is rounded to 32 bits (1.2e-10 below 1). A size is right to
        // its last shown digit only where the probability is right to some 1e-9 (it moves by
        // 2.4e-5 a unit of the size at the defaults of comparisons with the best); as a single
        // it was up to 3e-8 off.
        forward.push_back(MC::IntervalProbability(c.c, c.kind, c.k, c.n1, c.n2, c.w, c.s));
        EXPECT_NEAR(forward.back(), c.expected, 1e-9);
    }
    // Nothing of a calculation is left for the next one: in reverse order the same values.
    for (std::size_t i = std::size(cases); i-- > 0;) {
        const Case& c = cases[i];
        EXPECT_EQ(MC::IntervalProbability(c.c, c.kind, c.k, c.n1, c.n2, c.w, c.s), forward[i]) << i;
    }
}

// The probability of coverage and short width never exceeds the confidence level: above it the
// residual is L - target exactly.
TEST_F(MultCompFunctions, IntervalResidualIsCappedAtTheLevel) {
    MC::IntervalInputs in;
    in.kind = 1;
    in.k = 3;
    in.level = 0.5f;
    in.target = 0.2;
    in.w = 4;
    in.s = 1;
    in.n1 = in.n2 = 20;
    EXPECT_EQ(MC::IntervalResidual(in, 2.406418f), 0.5f - 0.2);
    in.level = 0.95f;
    in.w = 1.7f;
    // R: as in the table above, 0.8525362519975.
    EXPECT_NEAR(MC::IntervalResidual(in, 2.406418f), 0.8525362519975 - 0.2, 1e-9);
    EXPECT_FLOAT_EQ(MC::IntervalErrorDf(3, 20, 40), 97);
}

TEST_F(MultCompFunctions, IntervalCriticalValuesByMethod) {
    struct Case {
        int method, tails, kind, k;
        float df, conf, ratio;
        double expected;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        {0, 2, 0, 3, 97, 0.95f, 2, 2.218287843, "R: uniroot of the kind 0 integral over y in [0, Inf), r = 2, df 97"},
        {0, 2, 1, 3, 57, 0.95f, 1, 2.406418156, "R: qtukey(0.95, 3, 57) / sqrt(2)"},
        {0, 2, 2, 3, 57, 0.95f, 1, 1.953961371, "R: uniroot of the kind 2 integral over y in [0, Inf), df 57"},
        {1, 2, 0, 4, 30, 0.90f, 1, 2.230625050, "R: -qt(0.1 / 2 / 3, 30)"},
        {2, 2, 1, 4, 30, 0.95f, 1, 2.816026399, "R: -qt((1 - 0.95^(1/6)) / 2, 30)"},
        {3, 2, 1, 4, 30, 0.95f, 1, 2.960883580, "R: sqrt(3 * qf(0.95, 3, 30))"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_NEAR(
            MC::IntervalCriticalValue(c.method, c.tails, c.k, c.df, c.conf, c.kind, c.ratio),
            c.expected, 2e-5 * c.expected);
    }
}

TEST_F(MultCompFunctions, StepCriticalValuesOfTheFamilies) {
    struct Case {
        MC::FamilyStep step;
        double expected;
        const char* source;
    };
    // clang-format off
    const Case cases[] = {
        // kind, normal, tails, k, j, m, df, q, method, ratio
        {{3, false, 1, 4, 1, 3, 30, 0.95f, MC::kSimultaneous, 2}, 2.092772, "R: uniroot of integrate(dnorm(x) pnorm(sqrt(2) x + c sqrt(3) y)^3) over the s/sigma density, df 30"},
        {{5, false, 1, 5, 1, 5, 20, 0.95f, MC::kSimultaneous, 1}, 2.507355, "R: uniroot of integrate(pnorm(c y)^5) over the s/sigma density, df 20"},
        {{10, true, 1, 3, 1, 2, 57, 0.50f, MC::kSimultaneous, 1}, 1.177410023, "R: sqrt(qchisq(0.5, 2))"},
        {{6, false, 1, 3, 1, 3, 57, 0.95f, MC::kSimultaneous, 1}, 2.880852960, "R: sqrt(3 * qf(0.95, 3, 57))"},
        {{5, true, 2, 3, 2, 3, 57, 0.95f, MC::kHolm, 1},          2.241402728, "R: qnorm(1 - 0.05 / 2 / 2)"},
        {{5, false, 1, 3, 3, 3, 20, 0.90f, MC::kHochberg, 1},     1.939579460, "R: -qt(0.1 / 3, 20)"},
        {{9, true, 2, 3, 1, 4, 57, 0.95f, MC::kSidak, 1},         2.490915131, "R: qnorm(1 - (1 - 0.95^(1/4)) / 2)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_NEAR(MC::StepCriticalValue(c.step), c.expected, 2e-5 * c.expected);
    }
}

// The outcome of one trial by power definition, from its rejections (the definitions: an error
// trial fails when a true null is rejected; a power trial succeeds when any, every, or on average
// which share of the false nulls is rejected).
TEST_F(MultCompFunctions, TrialOutcomeByPowerDefinition) {
    struct Case {
        const char* what;
        int definition, h, r0, r1, falseNulls;
        double outcome;
        bool stop;
    };
    // clang-format off
    const Case cases[] = {
        {"disjunctive, one false null rejected",   0, 1, 0, 1, 4, 0,           true},
        {"conjunctive needs every false null",     1, 1, 0, 1, 4, 1,           false},
        {"conjunctive, every test rejected",       1, 1, 0, 4, 4, 0,           true},
        {"average, one of four",                   2, 1, 0, 1, 4, -25,         false},
        {"average, one of three",                  2, 1, 1, 1, 3, -100.0 / 3,  false},
        {"average, none",                          2, 1, 0, 0, 3, 1,           false},
        {"no false null: no power event",          0, 1, 1, 0, 0, 1,           true},
        {"error trial, a true null rejected",      0, 0, 1, 0, 3, 0,           true},
        {"error trial, only false nulls rejected", 0, 0, 0, 2, 3, 1,           true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool stop = !c.stop;
        const MC::TrialRejections r{c.r0, c.r1};
        EXPECT_DOUBLE_EQ(MC::TrialOutcome(c.definition, c.h, r, 4, c.falseNulls, stop), c.outcome);
        EXPECT_EQ(stop, c.stop);
    }
}

// One analysis's families judged for given statistics: the step-down and step-up methods walk
// their family in the order of the statistics, a serial gate stops at a family that did not pass
// entirely.
TEST_F(MultCompFunctions, FamiliesOfOneTrial) {
    struct Case {
        const char* what;
        std::vector<int> methods;  // by family, from index 1
        std::vector<std::vector<int>> tests;
        std::vector<std::vector<float>> crit;
        std::vector<float> z;  // from index 1
        bool serialGate;
        int rejected;
    };
    const std::vector<std::vector<int>> oneFamily = {{}, {0, 1, 2, 3}};
    // Holm's steps from the largest statistic at alpha / 3, / 2, / 1; Hochberg's from the smallest
    // at alpha, / 2, / 3 (two-sided 0.05, normal: R qnorm(1 - 0.05 / 6), qnorm(1 - 0.05 / 4),
    // qnorm(0.975)).
    const std::vector<float> holm = {0, 2.393980f, 2.241403f, 1.959964f};
    const std::vector<float> hochberg = {0, 1.959964f, 2.241403f, 2.393980f};
    // clang-format off
    const Case cases[] = {
        {"Holm rejects down to the last step",    {0, MC::kHolm},     oneFamily, {{}, holm},     {0, 2.5f, 2.1f, 2.3f}, false, 3},
        {"Holm stops at the first failed step",   {0, MC::kHolm},     oneFamily, {{}, holm},     {0, 2.5f, 1.9f, 2.3f}, false, 2},
        {"Holm stops at once",                    {0, MC::kHolm},     oneFamily, {{}, holm},     {0, 2.3f, 1.9f, 2.2f}, false, 0},
        {"Hochberg rejects from the first pass",  {0, MC::kHochberg}, oneFamily, {{}, hochberg}, {0, 2.5f, 1.9f, 2.3f}, false, 2},
        {"Hochberg: the smallest passes, all go", {0, MC::kHochberg}, oneFamily, {{}, hochberg}, {0, 2.0f, 2.0f, 2.0f}, false, 3},
        {"serial gate closes after a failure",    {0, MC::kBonferroni, MC::kBonferroni}, {{}, {0, 1, 2}, {0, 3}}, {{}, {0, 2, 2}, {0, 2}}, {0, 3, 1, 3}, true,  1},
        {"without the gate both families test",   {0, MC::kBonferroni, MC::kBonferroni}, {{}, {0, 1, 2}, {0, 3}}, {{}, {0, 2, 2}, {0, 2}}, {0, 3, 1, 3}, false, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int families = static_cast<int>(c.methods.size()) - 1;
        std::vector<int> sizes(families + 1, 0);
        for (int f = 1; f <= families; ++f) sizes[f] = static_cast<int>(c.tests[f].size()) - 1;
        const std::vector<char> trueNull(c.z.size(), 0);
        std::vector<int> order(c.z.size());
        for (std::size_t t = 0; t < order.size(); ++t) order[t] = static_cast<int>(t);
        std::stable_sort(order.begin() + 1, order.end(),
                         [&c](int x, int y) { return c.z[x] < c.z[y]; });
        const MC::TrialPlan plan{
            families, c.methods,    sizes, c.tests, c.crit, trueNull, true,   c.serialGate,
            false,    c.serialGate, 2,     3,       0,      1,        nullptr};
        const MC::TrialRejections r = MC::JudgeFamilies(plan, c.z, order, nullptr);
        EXPECT_EQ(r.r0, 0);
        EXPECT_EQ(r.r1, c.rejected);
    }
}

// Under parallel gatekeeping the next family is tested at the level the last one passed on: the
// step it asks for carries the plan's kind, distribution, sidedness, k, df and size ratio, and
// the level 1 - tails sum of the passed upper tails. Here test 1 passes at qnorm(0.975) on normal
// statistics: R, 1 - 2 * pnorm(1.959964, lower.tail = FALSE) = 0.950000002.
std::vector<MC::FamilyStep> gAskedSteps;
float RecordStep(const MC::FamilyStep& step) {
    gAskedSteps.push_back(step);
    return 2.0f;
}

TEST_F(MultCompFunctions, ParallelGateAsksForTheNextFamilysStepsAtTheLevelPassedOn) {
    gAskedSteps.clear();
    const std::vector<int> methods = {0, MC::kBonferroni, MC::kBonferroni};
    const std::vector<int> sizes = {0, 1, 2};
    const std::vector<std::vector<int>> tests = {{}, {0, 1}, {0, 2, 3}};
    const std::vector<std::vector<float>> crit = {{}, {0, 1.959964f}, {0, 9, 9}};
    const std::vector<char> trueNull(4, 0);
    const std::vector<float> z = {0, 3.0f, 2.1f, 1.5f};
    const std::vector<int> order = {0, 3, 2, 1};
    MC::TrialPlan plan{2,    methods, sizes, tests, crit, trueNull, true,       false,
                       true, false,   2,     3,     57,   1.5f,     &RecordStep};
    plan.kind = 5;
    const MC::TrialRejections r = MC::JudgeFamilies(plan, z, order, nullptr);
    // Test 1, and test 2 beyond the gate's value 2 (not beyond the prepared 9).
    EXPECT_EQ(r.r1, 2);
    ASSERT_EQ(gAskedSteps.size(), 2u);
    for (int j = 1; j <= 2; ++j) {
        const MC::FamilyStep& step = gAskedSteps[j - 1];
        EXPECT_EQ(step.kind, 5);
        EXPECT_TRUE(step.normal);
        EXPECT_EQ(step.tails, 2);
        EXPECT_EQ(step.k, 3);
        EXPECT_EQ(step.j, j);
        EXPECT_EQ(step.m, 2);
        EXPECT_EQ(step.df, 57);
        EXPECT_EQ(step.method, MC::kBonferroni);
        EXPECT_EQ(step.ratio, 1.5f);
        EXPECT_NEAR(step.q, 0.950000002, 1e-6);
    }
}

// The half-width of the simulated intervals from the group totals and the sum of squares: c times
// the root error mean square times sqrt(1/n1 + 1/n2).
TEST_F(MultCompFunctions, SimulatedIntervalHalfWidth) {
    struct Case {
        const char* what;
        float crit;
        std::vector<double> totals;  // from index 1
        double sumSq;
        int n1, n2;
        bool formed;
        double h;
    };
    // clang-format off
    const Case cases[] = {
        // y = c(1.2, 0.7, 2.1, 1.5 | 2.0, 1.1, 2.9, 1.7, 2.4, 1.0 | 0.3, -0.4, 1.1, 0.8, 0.2,
        // -0.1): R, 2.5 * sqrt(anova(lm(y ~ g))["Residuals", "Mean Sq"]) * sqrt(1/4 + 1/6)
        {"a control of 4, groups of 6",  2.5f, {0, 5.5, 11.1, 1.9}, 34.01, 4, 6, true,  1.03144018577793},
        // y = c(1, 2, 3 | 2, 4, 6): R, 2 * sqrt(anova(...)["Residuals", "Mean Sq"]) * sqrt(2/3)
        {"two groups of 3",              2.0f, {0, 6, 12},          70,    3, 3, true,  2.58198889747161},
        {"no error degrees of freedom",  2.0f, {0, 1, 2},           5,     1, 1, false, 0},
        {"no observations",              2.0f, {0, 0, 0},           0,     0, 3, false, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int k = static_cast<int>(c.totals.size()) - 1;
        double h = 0;
        ASSERT_EQ(MC::IntervalHalfWidth(c.crit, c.totals, c.sumSq, k, c.n1, c.n2, h), c.formed);
        // The critical value in single precision: 2.5 and 2 are exact.
        if (c.formed) {
            EXPECT_NEAR(h, c.h, 1e-12);
        }
    }
}

// The simulated intervals of one replicate against their true differences (all means equal): a
// bound equal to the difference covers it, one interval missed fails the replicate.
TEST_F(MultCompFunctions, SimulatedIntervalsCoverTheirDifferences) {
    struct Case {
        const char* what;
        int kind;
        std::vector<double> totals;  // from index 1
        int n1, n2;
        double h;
        bool covered;
    };
    const std::vector<double> spread = {0, 0, 5, -5};  // means 0, 0.5, -0.5 with 10 each
    // clang-format off
    const Case cases[] = {
        {"control: every difference within h",     0, spread,          10, 10, 0.6,  true},
        {"control: one difference beyond h",       0, spread,          10, 10, 0.4,  false},
        {"control: a difference at the bound",     0, spread,          10, 10, 0.5,  true},
        {"control: the others twice its size",     0, {0, 0, 10, -10}, 10, 20, 0.5,  true},
        {"pairs: the widest pair decides",         1, spread,          10, 10, 0.9,  false},
        {"pairs: every pair within h",             1, spread,          10, 10, 1.0,  true},
        {"best: every lower end at most 0",        2, {0, 3, 5, 4},    10, 10, 0.25, true},
        {"best: a group above the best beyond h",  2, {0, 3, 5, 4},    10, 10, 0.05, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int k = static_cast<int>(c.totals.size()) - 1;
        EXPECT_EQ(MC::IntervalsCover(c.kind, c.totals, k, c.n1, c.n2, c.h), c.covered);
    }
}

// A test is a true null when the true means give its contrast exactly 0 (the definition).
TEST_F(MultCompFunctions, TrueNullsAreContrastsOfExactlyZero) {
    numerics::Matrix means(3, 3);
    const double rows[3][3] = {{0, 0, 1e-9}, {-1, 1, 0}, {-1, 0, 1}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) means(i, j) = rows[i - 1][j - 1];
    std::vector<char> trueNull;
    EXPECT_EQ(MC::MarkTrueNulls(3, 2, means, trueNull), 1);
    EXPECT_EQ(trueNull, (std::vector<char>{0, 1, 0}));  // a residue of 1e-9 is an effect
}

TEST_F(MultCompFunctions, StructuredCovariances) {
    numerics::Matrix cov;
    // sigma 2, rho 0.5: every pair 2 under compound symmetry; 2, then 1, under autocorrelation.
    MC::StructuredCovariance(0, 2, 0.5, 3, cov);
    EXPECT_EQ(cov(1, 1), 4);
    EXPECT_EQ(cov(1, 3), 2);
    EXPECT_EQ(cov(3, 2), 2);
    MC::StructuredCovariance(1, 2, 0.5, 3, cov);
    EXPECT_EQ(cov(2, 2), 4);
    EXPECT_EQ(cov(1, 2), 2);
    EXPECT_EQ(cov(3, 1), 1);
}

// R: friedman.test(y)$statistic of the blocks whose within-block ranks sum to these.
TEST_F(MultCompFunctions, FriedmanStatisticOfRankSums) {
    struct Case {
        std::vector<double> rankSum;  // from index 1
        double blocks, expected;
    };
    const Case cases[] = {
        // y = rbind(c(1.2, 3.4, 2.2), c(0.5, 2.1, 1.9), c(3.3, 3.0, 4.1), c(1, 2, 3))
        {{0, 5, 9, 10}, 4, 3.5},
        // y = rbind(c(4,1,3,2), c(2,1,4,3), c(1,2,3,4), c(3,1,4,2), c(4,2,3,1))
        {{0, 14, 7, 17, 12}, 5, 6.36},
        {{0, 0, 0, 0}, 0, 0},  // no blocks: no evidence against H0
    };
    for (const Case& c : cases) {
        const int k = static_cast<int>(c.rankSum.size()) - 1;
        EXPECT_NEAR(MC::FriedmanStatistic(c.rankSum, k, c.blocks), c.expected, 1e-12) << k;
    }
}

}  // namespace
