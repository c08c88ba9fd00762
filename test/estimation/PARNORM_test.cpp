// The normal distribution parameters: the rows of each problem and the criteria solved for the
// sample size, against closed forms and R (each case names its source).
#include "estimation/PARNORM.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"

namespace {

struct Problem {
    int kind, variant, samples, tails;
};

void Choose(const Problem& p) {
    ResetDimGlob();  // no option choice left by another test
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = false;
    g.TestNo = 0;
    g.DistrParNo = 0;
    g.ProcedureKind = p.kind;
    g.ParVariant = p.variant;
    g.NoOfSamples = p.samples;
    g.NoOfTails = p.tails;
    g.SampleSize2Form = 2;
    PARNORM::state().SelSecondForm = 2;
    PARNORM::SetParList();
}

std::vector<int> Rows() {
    return {DIMGLOB.ParId.begin(), DIMGLOB.ParId.begin() + DIMGLOB.LastParPos + 1};
}

TEST(ParNorm, RowsOfEachProblem) {
    // Without an options panel the forms read as the first option: the values themselves.
    // clang-format off
    struct Case { Problem p; std::vector<int> rows; };
    const Case cases[] = {
        {{2, 0, 1, 2}, {22, 100, 2, 85}},
        {{2, 0, 2, 2}, {22, 100, 216, 217, 4, 37}},
        {{2, 1, 1, 2}, {22, 101, 100, 2, 85}},
        {{2, 1, 2, 2}, {22, 101, 100, 2, 4, 37}},
        {{2, 2, 1, 2}, {22, 101, 145, 85}},
        {{2, 3, 2, 2}, {22, 101, 145, 4, 37}},
        {{1, 0, 1, 2}, {143, 18, 2, 85}},
        {{1, 0, 1, 1}, {143, 19, 2, 85}},
        {{1, 0, 2, 2}, {143, 18, 216, 217, 4, 37}},
        {{1, 1, 2, 2}, {143, 18, 2, 4, 37}},
        {{1, 2, 1, 2}, {143, 23, 85}},
        {{1, 3, 1, 1}, {143, 24, 85}},
        {{1, 2, 2, 2}, {143, 23, 4, 37}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Choose(c.p);
        EXPECT_EQ(Rows(), c.rows) << c.p.kind << c.p.variant << c.p.samples << c.p.tails;
    }
    Choose({2, 0, 1, 2});
    EXPECT_EQ(DIMGLOB.EstimTitle, "Mean (Std.Dev. known)");
}

// Solves the criterion for the sample size in row `row`.
double SolveSize(int row) {
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(2.00001, 10000, 1e-7, 500, iter, x, fx, [row](double n) {
        DIMGLOB.ParValue[row] = n;
        return PARNORM::Evaluate();
    });
    return x;
}

TEST(ParNorm, SampleSizesOfTheCriteria) {
    DimGlob& g = DIMGLOB;
    // Point estimate, sigma known, two-sided: (qnorm(0.975) / 0.5)^2 = 15.3658 (closed form).
    Choose({1, 0, 1, 2});
    g.ParValue[0] = 0.05;
    g.ParValue[1] = 0.5;
    g.ParValue[2] = 1;
    EXPECT_NEAR(SolveSize(3), 15.37, 0.02);
    // Interval, sigma unknown, c 0.95, probability 0.9, w 0.5, sigma 1: R uniroot of
    // pchisq(df (w / (2 qt(0.975, df) / sqrt(n)))^2, df) - 0.9, df = n - 1: 76.972.
    Choose({2, 1, 1, 2});
    g.ParValue[0] = 0.95;
    g.ParValue[1] = 0.9;
    g.ParValue[2] = 0.5;
    g.ParValue[3] = 1;
    EXPECT_NEAR(SolveSize(4), 76.972, 76.972 * 0.01);
    // Point estimate of a variance, mean known, one-sided, e 0.25, a 0.05: R uniroot of
    // pchisq(1.25 n, n) - 0.95: 95.012.
    Choose({1, 2, 1, 1});
    g.ParValue[0] = 0.05;
    g.ParValue[1] = 0.25;
    EXPECT_NEAR(SolveSize(2), 95.012, 95.012 * 0.01);
    // Point estimate of a variance ratio, means unknown, two-sided, e 0.5, a 0.05, n2 = n1: R
    // uniroot of pf(1.5, n - 1, n - 1) - pf(0.5, n - 1, n - 1) - 0.95: 69.62291.
    Choose({1, 3, 2, 2});
    g.SampleSize2Form = 2;  // n2 = n1 times row 3
    g.ParValue[0] = 0.05;
    g.ParValue[1] = 0.5;
    g.ParValue[3] = 1;
    EXPECT_NEAR(SolveSize(2), 69.62291, 69.62291 * 0.01);
}

TEST(ParNorm, VarianceRatioIntervalWithoutUpperEnd) {
    // A confidence level so close to 1 that the lower F quantile is 0: the criterion is -p.
    DimGlob& g = DIMGLOB;
    Choose({2, 3, 2, 2});
    g.ParValue[0] = 0.999999999;
    g.ParValue[1] = 0.9;
    g.ParValue[2] = 1;
    g.ParValue[3] = 3;
    g.ParValue[4] = 1;
    const double c = PARNORM::Evaluate();
    EXPECT_DOUBLE_EQ(c, -0.9);
}

}  // namespace
