// The multiple-testing procedure of one simulated trial (statistics, single-step and stepwise
// methods, gatekeeping, outcomes and counters), the preparation of a run (true nulls, covariance
// structures, the Cholesky factor) and the simulated intervals' coverage, on the module's
// routines with the design set as the grids set it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "numerics/Matrix.h"
#include "support/UiFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "tests/multcomp/TESTMULTCOMP.h"

namespace {

using numerics::Matrix;
namespace MC = TESTMULTCOMP;

class MultCompProcedure : public UiTest {
  protected:
    void ResetModules() override { ResetMultCompModules(); }
    // Kind 5 (each mean) with n tests in the given families (family number of each test) at one
    // analysis, one method per family and the critical values of every step; every test a false
    // null unless marked.
    void Design(const std::vector<int>& familyOf, const std::vector<int>& methods,
                const std::vector<std::vector<float>>& crit, std::vector<int> trueNulls = {}) {
        DimGlob& g = DIMGLOB;
        g.NoOfTails = 2;
        g.NoOfInterim = 0;
        MC::state().CompKind = 5;
        MC::state().NormalFlag = true;
        const int n = static_cast<int>(familyOf.size());
        const int families = static_cast<int>(methods.size());
        MC::state().NumTests = n;
        MC::state().NumFamilies = {0, families};
        MC::state().MaxFamilies = families;
        MC::state().FamilySize.assign(2, std::vector<int>(families + 1, 0));
        MC::state().FamilyTest.assign(2, std::vector<std::vector<int>>(families + 1, {0}));
        for (int t = 1; t <= n; ++t) {
            ++MC::state().FamilySize[1][familyOf[t - 1]];
            MC::state().FamilyTest[1][familyOf[t - 1]].push_back(t);
        }
        MC::state().MethodCode.assign(2, std::vector<int>(families + 1, 1));
        MC::state().CritVal.assign(2, std::vector<std::vector<float>>(families + 1));
        for (int f = 1; f <= families; ++f) {
            MC::state().MethodCode[1][f] = methods[f - 1];
            MC::state().CritVal[1][f] = crit[f - 1];
            MC::state().CritVal[1][f].insert(MC::state().CritVal[1][f].begin(), 0.0f);
        }
        MC::state().TrueNull.assign(n + 1, 0);
        for (int t : trueNulls) MC::state().TrueNull[t] = 1;
        MC::state().NumFalseNulls = n - static_cast<int>(trueNulls.size());
        MC::state().RejCount.assign(families + 1,
                                    std::vector<std::vector<int>>(2, std::vector<int>(n + 1, 0)));
        // Identity coefficients: with an error mean square of 1 and one observation a group,
        // the statistic of test t is the total of group t.
        means.Redim(n + 1, n);
        for (int t = 1; t <= n; ++t) means(t + 1, t) = 1;
        v.Redim(0, 0);
        v(0, 0) = 1;
    }
    // One trial at analysis 1 with the statistics z, groups of `size`; the tests rejected (by
    // their counters).
    std::vector<int> Trial(const std::vector<double>& z, int h = 1, int size = 1) {
        std::vector<double> sums(z.size() + 1, 0);
        for (size_t t = 0; t < z.size(); ++t) sums[t + 1] = z[t] * std::sqrt(double(size));
        std::vector<std::vector<std::vector<int>>> before = MC::state().RejCount;
        int n1 = size, n2 = size, a = 1;
        MC::SimTestProcedure(n1, n2, sums, v, means, outcome, h, a, stop);
        std::vector<int> rejected;
        for (size_t f = 1; f < MC::state().RejCount.size(); ++f)
            for (int t = 1; t <= MC::state().NumTests; ++t)
                if (MC::state().RejCount[f][1][t] != before[f][1][t]) rejected.push_back(t);
        return rejected;
    }
    Matrix means, v;
    double outcome = -1;
    bool stop = false;
};

TEST_F(MultCompProcedure, MethodsDecideTheirRejections) {
    struct Case {
        const char* what;
        int method;
        std::vector<float> crit;  // by step
        std::vector<double> z;
        std::vector<int> rejected;
    };
    // clang-format off
    const Case cases[] = {
        {"a statistic equal to its critical value does not pass", 1, {2, 2, 2}, {2.0, 2.5, -2.5}, {2, 3}},
        {"two-sided tests use |z|",                               1, {2, 2, 2}, {-2.1, 0, 0},    {1}},
        // Holm: step 1 the largest statistic against the smallest level.
        {"Holm with the largest statistic failing rejects nothing", 5, {2.39f, 2.24f, 1.96f}, {2.30, 2.35, 0.1}, {}},
        {"Holm rejects down to the first failure",                5, {2.39f, 2.24f, 1.96f}, {2.30, 2.50, 0.1}, {1, 2}},
        // Hochberg: step 1 the smallest statistic against the largest level.
        {"Hochberg: fail, pass, fail rejects the second and third", 6, {1.96f, 2.24f, 2.39f}, {1.0, 2.30, 2.38}, {2, 3}},
        {"Hochberg with nothing passing rejects nothing",          6, {1.96f, 2.24f, 2.39f}, {1.0, 2.0, 2.3},  {}},
        {"fixed sequence stops at its first failure",              4, {1.96f, 1.96f, 1.96f}, {2.5, 1.0, 3.0}, {1}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design({1, 1, 1}, {c.method}, {c.crit});
        EXPECT_EQ(Trial(c.z), c.rejected);
    }
}

TEST_F(MultCompProcedure, OneSidedTestsRejectInTheirTail) {
    Design({1, 1}, {1}, {{2, 2}});
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.RejectLeftTail = true;
    EXPECT_EQ(Trial({-3, 3}), (std::vector<int>{1}));
    DIMGLOB.RejectLeftTail = false;
    EXPECT_EQ(Trial({-3, 3}), (std::vector<int>{2}));
}

TEST_F(MultCompProcedure, SerialGatekeepingStopsAfterAFamilyWithAFailure) {
    Design({1, 1, 2}, {1, 1}, {{2, 2}, {2}});
    MC::state().SerialGate = 1;
    MC::state().GateCount = 1;
    // Test 2 fails in family 1: family 2 is not tested although test 3 would pass.
    EXPECT_EQ(Trial({3, 1, 3}), (std::vector<int>{1}));
    EXPECT_EQ(Trial({3, 3, 3}), (std::vector<int>{1, 2, 3}));
}

TEST_F(MultCompProcedure, ParallelGatekeepingPassesOnTheLevelSpent) {
    Design({1, 1, 2}, {1, 1}, {{2.5f, 2.5f}, {1.0f}});
    MC::state().ParallelGate = 1;
    MC::state().GateCount = 1;
    // Family 1 rejects test 1 at 2.5: A = 1 - pnorm(2.5), and family 2 (Bonferroni, one test,
    // two-sided) is tested at level 2 A: its critical value is 2.5 again (to single precision).
    EXPECT_EQ(Trial({3, 0, 2.4}), (std::vector<int>{1}));
    const double passed = 1 - std::erfc(-2.5 / std::sqrt(2.0)) / 2;  // 1 - Phi(2.5)
    EXPECT_NEAR(MC::MethodCriticalValue(1, 1, 1, 1, static_cast<float>(1 - 2 * passed), 1), 2.5,
                1e-6);
    EXPECT_EQ(Trial({3, 0, 2.6}), (std::vector<int>{1, 3}));
    // The trial leaves the prepared critical values as they were.
    EXPECT_EQ(MC::state().CritVal[1][2][1], 1.0f);
    // Nothing rejected in family 1: the analysis stops.
    MC::state().CritVal[1][2][1] = 0.5f;
    EXPECT_EQ(Trial({0, 0, 9}), (std::vector<int>{}));
}

TEST_F(MultCompProcedure, ParallelGatekeepingPassesOnTLevelsWhereTheStatisticsAreT) {
    // Three means in groups of 6: t statistics on 15 degrees of freedom. Family 1 rejects test 1
    // at 2.5, which spends pt(-2.5, 15) = 0.0122529 (R); family 2 (Bonferroni, one test,
    // two-sided) is tested at twice that, so its critical value is 2.5 again. The normal tail
    // 1 - pnorm(2.5) passed on gave -qt(1 - pnorm(2.5), 15) = 2.839830 (R).
    Design({1, 1, 2}, {1, 1}, {{2.5f, 2.5f}, {1.0f}});
    MC::state().NormalFlag = false;
    MC::state().ParallelGate = 1;
    MC::state().GateCount = 1;
    EXPECT_EQ(Trial({3, 0, 2.55}, 1, 6), (std::vector<int>{1, 3}));
    EXPECT_EQ(Trial({3, 0, 2.45}, 1, 6), (std::vector<int>{1}));
}

TEST_F(MultCompProcedure, OutcomesByPowerDefinition) {
    struct Case {
        const char* what;
        int definition;
        int h;
        std::vector<int> trueNulls;
        std::vector<double> z;
        double outcome;
        bool stop;
    };
    const std::vector<double> oneOfFour = {3, 0, 0, 0};
    // clang-format off
    const Case cases[] = {
        {"disjunctive, one false null rejected",  0, 1, {},     oneOfFour,    0,    true},
        {"conjunctive needs every false null",    1, 1, {},     oneOfFour,    1,    false},
        {"conjunctive, all rejected",             1, 1, {},     {3, 3, 3, 3}, 0,    true},
        {"average: one of four false nulls",      2, 1, {},     oneOfFour,    -25,  false},
        {"average: one of three false nulls",     2, 1, {4},    oneOfFour,    -100.0 / 3, false},
        {"no false null: no power event",         0, 1, {1, 2, 3, 4}, oneOfFour, 1, true},
        {"error trial: a true null rejected",     0, 0, {1},    oneOfFour,    0,    true},
        {"error trial: only false nulls rejected",0, 0, {2},    oneOfFour,    1,    true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design({1, 1, 1, 1}, {1}, {{2, 2, 2, 2}}, c.trueNulls);
        MC::state().PowerDefinition = c.definition;
        Trial(c.z, c.h);
        EXPECT_DOUBLE_EQ(outcome, c.outcome);
        EXPECT_EQ(stop, c.stop);
    }
}

TEST_F(MultCompProcedure, CountersGrowByTwo) {
    Design({1, 1}, {1}, {{2, 2}}, {1});
    Trial({3, 3}, 0);
    Trial({3, 3}, 1);
    // One replicate: two trials at the first analysis; each counter its own trial's kind.
    EXPECT_EQ(MC::state().SimTrials, 2);
    EXPECT_EQ(MC::state().RejCount[1][1][1], 2);  // true null, counted in the error trial
    EXPECT_EQ(MC::state().RejCount[1][1][2], 2);  // false null, counted in the power trial
}

// ---------------------------------------------------------------------------------------------
// Preparation

TEST_F(MultCompProcedure, OnlyAnExactZeroEffectIsATrueNull) {
    MC::state().CompKind = 5;
    MC::state().NumTests = 3;
    Matrix m(4, 3);
    m(1, 1) = 1e-7f;
    m(1, 2) = 0;
    m(1, 3) = -2;
    for (int t = 1; t <= 3; ++t) m(t + 1, t) = 1;
    MC::TestEffects(3, m);
    EXPECT_EQ(MC::state().TrueNull[1], 0);
    EXPECT_EQ(MC::state().TrueNull[2], 1);
    EXPECT_EQ(MC::state().TrueNull[3], 0);
    EXPECT_EQ(MC::state().NumFalseNulls, 2);
}

TEST_F(MultCompProcedure, WeightedFamiliesReadTheirWeightRowsInOrder) {
    // Two analyses, each one family of tests 1 and 2 by weighted Bonferroni at 0.05: the first
    // weighted family reads weight row 1, the second row 2; normal quantiles, two-sided.
    Design({1, 1}, {0}, {{0, 0}});
    DIMGLOB.NoOfInterim = 1;
    DIMGLOB.StageAlpha[1] = DIMGLOB.StageAlpha[2] = 0.05;
    MC::state().NumFamilies = {0, 1, 1};
    MC::state().FamilySize = {{0, 0}, {0, 2}, {0, 2}};
    MC::state().FamilyTest = {{{0}}, {{0}, {0, 1, 2}}, {{0}, {0, 1, 2}}};
    MC::state().MethodCode = {{0, 0}, {0, 0}, {0, 0}};
    MC::state().Weights = {{}, {0, 0.5f, 0.5f}, {0, 0.2f, 0.8f}};
    ASSERT_TRUE(MC::FamilyCriticalValues(2, {0, 10, 20}, {0, 10, 20}));
    // R: qnorm(1 - 0.5 * 0.05 / 2), qnorm(1 - 0.2 * 0.05 / 2), qnorm(1 - 0.8 * 0.05 / 2).
    EXPECT_NEAR(MC::state().CritVal[1][1][1], 2.241403, 1e-3);
    EXPECT_NEAR(MC::state().CritVal[1][1][2], 2.241403, 1e-3);
    EXPECT_NEAR(MC::state().CritVal[2][1][1], 2.575829, 1e-3);
    EXPECT_NEAR(MC::state().CritVal[2][1][2], 2.053749, 1e-3);

    // Weights that do not sum to 1 (a malformed stored table) are refused before any value.
    MC::state().Weights[2] = {0, 0.2f, 0.2f};
    EXPECT_FALSE(MC::FamilyCriticalValues(2, {0, 10, 20}, {0, 10, 20}));
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(),
              "The Tables of Families, Methods and Weights Do Not Fit. Enter Them Again.");
}

TEST_F(MultCompProcedure, CholeskyReproducesItsMatrix) {
    // A 4 x 4 covariance matrix (R: crossprod(matrix(c(2,1,0,1, 0,3,1,0, 1,0,2,1, 0,1,1,4), 4))).
    const double a[4][4] = {{6, 3, 3, 5}, {3, 10, 2, 4}, {3, 2, 6, 6}, {5, 4, 6, 18}};
    Matrix A(4, 4), L;
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) A(i, j) = a[i - 1][j - 1];
    bool failed = true;
    MC::Cholesky(A, L, failed);
    ASSERT_FALSE(failed);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            double s = 0;
            for (int r = 1; r <= 4; ++r) s += L(i, r) * L(j, r);
            EXPECT_NEAR(s, A(i, j), 1e-12) << i << "," << j;
            if (j > i) {
                EXPECT_EQ(L(i, j), 0);
            }
        }
    // Compound symmetry with rho = -0.5, p 3 is singular: the zero pivot fails.
    Matrix S(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) S(i, j) = i == j ? 1 : -0.5;
    MC::Cholesky(S, L, failed);
    EXPECT_TRUE(failed);
}

TEST_F(MultCompProcedure, CovarianceStructures) {
    DimGlob& g = DIMGLOB;
    // Friedman's kind prepares the covariance and the means only.
    MC::state().CompKind = 11;
    MC::state().NumTests = 0;
    g.DataMat1.Redim(1, 3);
    g.ParValue[3] = 2;    // sigma
    g.ParValue[4] = 0.5;  // rho
    g.ParValue[5] = 3;    // p
    Matrix other, means;
    std::vector<int> n1 = {0, 10}, n2 = {0, 10};
    MC::state().CorrStructure = 0;
    MC::SimParamsMvn(other, means, n1, n2);
    ASSERT_FALSE(g.AbortFlag);
    EXPECT_EQ(MC::state().CovMatrix(1, 1), 4);
    EXPECT_EQ(MC::state().CovMatrix(1, 2), 2);
    EXPECT_EQ(MC::state().CovMatrix(1, 3), 2);
    MC::state().CorrStructure = 1;
    MC::SimParamsMvn(other, means, n1, n2);
    EXPECT_EQ(MC::state().CovMatrix(2, 2), 4);
    EXPECT_EQ(MC::state().CovMatrix(1, 2), 2);
    EXPECT_EQ(MC::state().CovMatrix(1, 3), 1);
    EXPECT_EQ(MC::state().CovMatrix(3, 1), 1);

    // rho -0.6 with p 3 (at most -1/2 is not positive definite): refused with its message.
    MC::state().CorrStructure = 0;
    g.ParValue[4] = -0.6;
    MC::SimParamsMvn(other, means, n1, n2);
    EXPECT_TRUE(g.AbortFlag);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Covariance Matrix Must Be Positive Definite.");
}

TEST_F(MultCompProcedure, AnAnalysisAddingNoObservationsLeavesTheSums) {
    MC::state().CholFactor.Redim(2, 2);
    MC::state().CholFactor(1, 1) = MC::state().CholFactor(2, 2) = 1;
    Matrix means(1, 2);
    means(1, 1) = 5;
    std::vector<double> sums = {0, 1.5, -2};
    Matrix cross;
    int dn = 0;
    MC::SimDrawMvn(dn, means, sums, cross);
    EXPECT_EQ(sums, (std::vector<double>{0, 1.5, -2}));
    dn = 4;
    MC::SimDrawMvn(dn, means, sums, cross);
    EXPECT_NE(sums[1], 1.5);
}

// ---------------------------------------------------------------------------------------------
// Intervals

TEST_F(MultCompProcedure, IntervalBoundsAndTheConstrainedInterval) {
    int covered = 1;
    bool missed = true;
    MC::IntervalCovers(1.0, -1.0, 1.0, covered, missed);
    EXPECT_EQ(covered, 1);
    EXPECT_FALSE(missed);
    MC::IntervalCovers(1.0000001, -1.0, 1.0, covered, missed);
    EXPECT_EQ(covered, 0);
    EXPECT_TRUE(missed);
    covered = 1;
    MC::IntervalCovers(std::nan(""), -1.0, 1.0, covered, missed);
    EXPECT_EQ(covered, 0);

    double lo = 0, hi = 0;
    MC::ConstrainedInterval(-1.5, 1, lo, hi);
    EXPECT_DOUBLE_EQ(lo, -2.5);
    EXPECT_DOUBLE_EQ(hi, 0);
    MC::ConstrainedInterval(-0.3, 1, lo, hi);
    EXPECT_DOUBLE_EQ(lo, -1.3);
    EXPECT_DOUBLE_EQ(hi, 0.7);
}

TEST_F(MultCompProcedure, AllPairsStopAtTheFirstMiss) {
    // k 4, 10 a group, s = 1 from the sums of squares, h = 1 * sqrt(2/10) * c with c 1: the
    // pairs in the order (1,2), (1,3), (1,4), (2,3), ...; group 3 far off misses first at (1,3).
    MC::state().CompKind = 1;
    MC::state().CICrit = {0, 1};
    Matrix means(1, 4);
    std::vector<double> totals = {0, 0, 0, 50, 0};
    // Within sum of squares 36 on 36 df: SumSq = SSW + sum of T^2 / n.
    double sumSq = 36 + 2500.0 / 10;
    int n1 = 10, n2 = 10, covered = 0;
    double sd = 1, level = 0.95, width = 0;
    MC::SimEstimate(n1, n2, totals, sumSq, means, sd, level, covered, width);
    EXPECT_EQ(covered, 0);
    EXPECT_NEAR(width, 2 * std::sqrt(0.2), 1e-9);
    totals = {0, 0, 0, 0, 0};
    sumSq = 36;
    MC::SimEstimate(n1, n2, totals, sumSq, means, sd, level, covered, width);
    EXPECT_EQ(covered, 1);
    // No observations: no width below any limit, coverage untouched.
    n1 = 0;
    covered = 1;
    MC::SimEstimate(n1, n2, totals, sumSq, means, sd, level, covered, width);
    EXPECT_EQ(width, 99999);
    EXPECT_EQ(covered, 1);
}

}  // namespace
