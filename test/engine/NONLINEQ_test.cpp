#include "engine/NONLINEQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/DIMGLOB.h"

namespace {

using Vec = std::vector<double>;

// Every point a residual was asked at, in order (the residuals below record into it).
std::vector<Vec>& Calls() {
    static std::vector<Vec> calls;
    return calls;
}

// x1^2 + x2^2 = 4 and x1 = x2: the root (sqrt 2, sqrt 2).
void CircleAndDiagonal(int k, const Vec& x, double& f, Vec&, int32_t) {
    Calls().push_back(x);
    f = k == 1 ? x[1] * x[1] + x[2] * x[2] - 4 : x[1] - x[2];
}

// e^-x1 = 0.2 and x1 x2 = 3: the root (ln 5, 3 / ln 5).
void ExpAndProduct(int k, const Vec& x, double& f, Vec&, int32_t) {
    Calls().push_back(x);
    f = k == 1 ? std::exp(-x[1]) - 0.2 : x[1] * x[2] - 3;
}

// x1 = 2.5 and x2 = 1: solved exactly at the usual start point.
void SolvedAtStart(int k, const Vec& x, double& f, Vec&, int32_t) {
    Calls().push_back(x);
    f = k == 1 ? x[1] - 2.5 : x[2] - 1;
}

struct Outcome {
    Vec result{0, -7, -7};  // elements 1..2; -7 marks "not written"
    int iterations = -1;
};

Outcome Solve(NONLINEQ::ResidualFn fn, Vec start = {0, 2.5, 1}, int maxIter = 500,
              Vec upper = {0, 5, 5}, Vec lower = {0, 0.00001, 0.00001}) {
    Calls().clear();
    Outcome run;
    Vec params;
    NONLINEQ::SolveLM(2, maxIter, 0.00001, start, upper, lower, run.result, run.iterations, params,
                      2, fn);
    return run;
}

class SolveLM : public ::testing::Test {
  protected:
    void SetUp() override { ResetDimGlob(); }
};

// Closed forms; 1e-5 relative, the solver's own convergence test.
TEST_F(SolveLM, FindsTheRootsOfTwoSystems) {
    struct Case {
        NONLINEQ::ResidualFn fn;
        double x1, x2;
    } cases[] = {
        {CircleAndDiagonal, std::sqrt(2.0), std::sqrt(2.0)},  // 1.414214, 1.414214
        {ExpAndProduct, std::log(5.0), 3 / std::log(5.0)},    // 1.609438, 1.864005
    };
    for (const Case& c : cases) {
        const Outcome run = Solve(c.fn);
        EXPECT_NEAR(run.result[1], c.x1, 1e-5 * c.x1);
        EXPECT_NEAR(run.result[2], c.x2, 1e-5 * c.x2);
        EXPECT_GT(run.iterations, 1);
        EXPECT_LT(run.iterations, 500);
    }
}

TEST_F(SolveLM, AStartThatSolvesTheSystemComesBackAfterOneIteration) {
    const Outcome run = Solve(SolvedAtStart);
    EXPECT_EQ(run.iterations, 1);
    EXPECT_EQ(run.result[1], 2.5);
    EXPECT_EQ(run.result[2], 1.0);
}

TEST_F(SolveLM, MaxIterOneMakesOneIterationWhateverTheProgress) {
    const Outcome run = Solve(CircleAndDiagonal, {0, 2.5, 1}, 1);
    EXPECT_EQ(run.iterations, 1);
    EXPECT_NE(run.result[1], 2.5);  // a step was taken, the root not yet reached
    EXPECT_GT(std::fabs(run.result[1] - std::sqrt(2.0)), 1e-3);
}

TEST_F(SolveLM, ATrialOnABoundIsRefused) {
    // The first trial point of the first iteration, with bounds far away: the first point the
    // residual is asked at after the start's sum of squares (2 calls) and the first Jacobian
    // (2 equations x 5 calls).
    Solve(CircleAndDiagonal, {0, 2.5, 1}, 1);
    const Vec firstTrial = Calls().at(12);
    ASSERT_LT(firstTrial[1], 2.5);
    // The same run with that trial's first coordinate as the lower bound: the trial lies on the
    // bound and is refused without being evaluated; a more damped one is taken instead.
    const Outcome run =
        Solve(CircleAndDiagonal, {0, 2.5, 1}, 1, {0, 5, 5}, {0, firstTrial[1], 0.00001});
    for (const Vec& x : Calls()) EXPECT_NE(x, firstTrial);
    EXPECT_GT(run.result[1], firstTrial[1]);
    EXPECT_LT(run.result[1], 2.5);
    EXPECT_EQ(run.iterations, 1);
}

TEST_F(SolveLM, AnUnknownAtZeroIsDifferencedWithTheAbsoluteStep) {
    Solve(CircleAndDiagonal, {0, 0, 1}, 1, {0, 5, 5}, {0, -5, -5});
    // Calls 0-1: S at the start; 2-3: x1 raised and lowered.
    EXPECT_DOUBLE_EQ(Calls().at(2)[1], 0.01);
    EXPECT_DOUBLE_EQ(Calls().at(3)[1], -0.01);
    // x2 = 1 is differenced with 1 % of its value.
    EXPECT_DOUBLE_EQ(Calls().at(4)[2], 1.01);
}

TEST_F(SolveLM, AbortLeavesTheResultUntouched) {
    DIMGLOB.AbortFlag = true;
    const Outcome run = Solve(ExpAndProduct);
    EXPECT_EQ(run.result, (Vec{0, -7, -7}));
    EXPECT_EQ(run.iterations, 0);
    // The start's sum of squares, then the first equation's row of the Jacobian, then nothing.
    EXPECT_EQ(Calls().size(), 2u + 5u);
}

}  // namespace
