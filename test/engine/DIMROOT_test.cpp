#include "engine/DIMROOT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "numerics/DIMGNRL.h"

namespace {

double NormalCdf(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

struct RootCase {
    const char* name;
    double (*f)(double);
    double lo, hi;
    double root;  // reference
    double tolX;
    const char* source;
};

double NormalMinus08(double x) {
    return NormalCdf(x) - 0.8;
}
double CubicMinus2(double x) {
    return x * x * x - 2;
}
double CosMinusX(double x) {
    return std::cos(x) - x;
}
double StepLike(double x) {
    return std::atan(50 * (x - 3.7));
}
double PowerLike(double x) {
    return NormalCdf(std::sqrt(x / 2) * 0.5 - 1.959964) - 0.9;
}

TEST(ZeroInFn, FindsKnownRoots) {
    const RootCase cases[] = {
        {"Phi(x) - 0.8", NormalMinus08, -10, 10, 0.8416212335729143, 1e-5, "R qnorm(0.8)"},
        {"x^3 - 2", CubicMinus2, 0, 5, 1.2599210498948732, 1e-5, "closed form 2^(1/3)"},
        {"cos x - x", CosMinusX, 0, 1, 0.7390851332151607, 1e-5, "Dottie number"},
        {"steep atan", StepLike, 0, 100, 3.7, 1e-5, "closed form"},
        // n/2 * 0.25 = (z_.975 + z_.9)^2 -> n = 8 (1.959964 + 1.281552)^2 = 84.0592
        {"normal sample size", PowerLike, 2, 10000, 84.05923, 1e-3, "closed form"},
    };
    for (const auto& c : cases) {
        int iter = -1;
        double x = 0, fx = 0;
        DIMROOT::ZeroInFn(c.lo, c.hi, 1e-5, 500, iter, x, fx, c.f);
        EXPECT_NEAR(x, c.root, c.tolX) << c.name << " (" << c.source << ")";
        EXPECT_LE(std::fabs(fx), 0.001) << c.name;
        EXPECT_EQ(DIMROOT::AcceptRoot(x, fx), x) << c.name;
        EXPECT_GT(iter, 0) << c.name;
        EXPECT_LT(iter, 100) << c.name;
    }
}

TEST(ZeroInFn, RootAtUpperEndReturnsAtOnce) {
    int calls = 0;
    auto f = [&](double x) {
        ++calls;
        return x - 2.0;
    };
    int iter = -1;
    double x = 0, fx = 1;
    DIMROOT::ZeroInFn(-1, 2, 1e-5, 500, iter, x, fx, f);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(iter, 1);
    EXPECT_EQ(calls, 2);
}

TEST(ZeroInFn, RootAtLowerEndReturnsOnFirstPass) {
    auto f = [](double x) { return x + 1.0; };
    int iter = -1;
    double x = 0, fx = 1;
    DIMROOT::ZeroInFn(-1, 2, 1e-5, 500, iter, x, fx, f);
    EXPECT_EQ(x, -1.0);
    EXPECT_EQ(fx, 0.0);
    EXPECT_EQ(iter, 1);
}

TEST(ZeroInFn, NoPassWhenMaxIterBelowOne) {
    int iter = -1;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(-10, 10, 1e-5, 0, iter, x, fx, NormalMinus08);
    EXPECT_EQ(iter, 0);
    EXPECT_EQ(x, 10.0);
    EXPECT_DOUBLE_EQ(fx, NormalCdf(10) - 0.8);
}

TEST(ZeroInFn, SameSignStaysInsideAndIsRefused) {
    struct Case {
        double lo, hi;
        double (*f)(double);
    };
    auto allPositive = [](double x) { return 1.0 + x * x; };
    auto increasingAboveZero = [](double x) { return NormalCdf(x) + 0.1; };
    const Case cases[] = {{-3, 5, +allPositive}, {-10, 10, +increasingAboveZero}};
    for (const auto& c : cases) {
        std::vector<double> seen;
        auto f = [&](double x) {
            seen.push_back(x);
            return c.f(x);
        };
        int iter = 0;
        double x = 0, fx = 0;
        DIMROOT::ZeroInFn(c.lo, c.hi, 1e-5, 500, iter, x, fx, f);
        EXPECT_GT(std::fabs(fx), 0.001);
        EXPECT_EQ(DIMROOT::AcceptRoot(x, fx), DIMGNRL::kNoSolution);
        EXPECT_LE(seen.size(), 502u);
        for (double s : seen) {
            EXPECT_GE(s, c.lo);
            EXPECT_LE(s, c.hi);
        }
    }
}

// An objective without a value (NaN) at an end of the interval, as a distribution routine beyond
// its range gives: the end moves inward until the objective has one, and the root is found.
TEST(ZeroInFn, AnEndWithoutAValueMovesInward) {
    const double nan = std::nan("");
    const struct {
        double lo, hi;
        double (*f)(double);
    } cases[] = {
        {0, 1e5, [](double x) { return x > 1000 ? std::nan("") : NormalCdf(x - 3) - 0.5; }},
        {-1e5, 10, [](double x) { return x < -50 ? std::nan("") : NormalCdf(x - 3) - 0.5; }},
    };
    for (const auto& c : cases) {
        const DIMROOT::Outcome out = DIMROOT::Solve(c.lo, c.hi, 1e-9, 500, c.f);
        EXPECT_NEAR(out.x, 3, 1e-8);
        EXPECT_TRUE(out.signChange);
        EXPECT_FALSE(std::isnan(out.fLow) || std::isnan(out.fHigh));
    }
    // No value anywhere: no root.
    const DIMROOT::Outcome none = DIMROOT::Solve(0, 1, 1e-9, 500, [nan](double) { return nan; });
    EXPECT_FALSE(none.signChange);
}

TEST(ZeroInFn, EvaluationsBoundedByMaxIterPlusTwo) {
    int calls = 0;
    auto f = [&](double x) {
        ++calls;
        return std::exp(x) - 1e-300;  // never reaches zero inside the interval
    };
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(-5, 5, 1e-12, 7, iter, x, fx, f);
    EXPECT_LE(calls, 9);
    EXPECT_LE(iter, 7);
}

// Started from a point near the root, on either side: a bracket in a step or two, then a handful
// of passes; the root within the tolerance. Without a sign change, or with the start outside the
// interval, nothing is searched and the caller searches the whole interval.
TEST(ZeroInFrom, BracketsTheRootFromTheStart) {
    const struct {
        double (*f)(double);
        double lo, hi, start, root;
    } cases[] = {
        {PowerLike, 2, 99999, 50, 84.059385},  // 8 (1.959964 + 1.2815516)^2 (closed form)
        {PowerLike, 2, 99999, 120, 84.059385},
        {CubicMinus2, -10, 10, 0.5, std::cbrt(2.0)},
        {CosMinusX, -10, 10, 3, 0.7390851332151607},      // Dottie number
        {NormalMinus08, -10, 10, 0, 0.8416212335729143},  // R qnorm(0.8); start 0 steps 0.02
    };
    for (const auto& c : cases) {
        int calls = 0;
        auto f = [&](double x) {
            ++calls;
            return c.f(x);
        };
        int iter = 0;
        double x = 0, fx = 0;
        ASSERT_TRUE(DIMROOT::ZeroInFrom(c.lo, c.hi, c.start, 1e-5, 500, iter, x, fx, f));
        EXPECT_NEAR(x, c.root, 1e-4) << c.start;
        EXPECT_LE(calls, 16) << c.start;
    }
    int iter = 0;
    double x = 7, fx = 7;
    EXPECT_FALSE(DIMROOT::ZeroInFrom(-1, 1, 0.3, 1e-5, 500, iter, x, fx, CubicMinus2));
    EXPECT_FALSE(DIMROOT::ZeroInFrom(-10, 10, 11, 1e-5, 500, iter, x, fx, CubicMinus2));
    EXPECT_EQ(x, 7.0);
    EXPECT_EQ(fx, 7.0);
}

// A start on a plateau (a criterion capped at its level far from the root) shows no direction:
// two evaluations, no walk to an end of the interval, and the caller searches the whole interval.
TEST(ZeroInFrom, PlateauAtTheStartTellsNoDirection) {
    int calls = 0;
    auto capped = [&](double x) {
        ++calls;
        return std::min(x - 0.1, 0.15);  // the root 0.1, flat from 0.25 on
    };
    int iter = 0;
    double x = 7, fx = 7;
    EXPECT_FALSE(DIMROOT::ZeroInFrom(0.05, 9999, 1, 1e-9, 500, iter, x, fx, capped));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(x, 7.0);
}

TEST(AcceptRoot, ResidualLimitIsInclusive) {
    EXPECT_EQ(DIMROOT::AcceptRoot(3.5, 0.001), 3.5);
    EXPECT_EQ(DIMROOT::AcceptRoot(3.5, -0.001), 3.5);
    EXPECT_EQ(DIMROOT::AcceptRoot(3.5, 0.0011), DIMGNRL::kNoSolution);
    EXPECT_EQ(DIMROOT::AcceptRoot(3.5, std::nan("")), DIMGNRL::kNoSolution);
}

// A root is a value whatever its digits: 6666.2 or 9999.9 is no failure code.
TEST(AcceptCriticalValue, AcceptsEveryRootOnItsResidual) {
    const double roots[] = {66666.5, 6666.2, 66667.0, 9999.9};
    for (double m : roots) EXPECT_EQ(DIMROOT::AcceptCriticalValue(m, 0), m);
    EXPECT_EQ(DIMROOT::AcceptCriticalValue(1.358, 0.0005), 1.358);
    EXPECT_EQ(DIMROOT::AcceptCriticalValue(1.358, 0.5), DIMGNRL::kNoSolution);
}

}  // namespace

#include "model/DIMGLOB.h"

namespace {

class ZeroInAbort : public ::testing::Test {
  protected:
    void SetUp() override { ResetDimGlob(); }
    void TearDown() override { ResetDimGlob(); }
};

// Cancel pressed while the first point is evaluated: the search is cut short and its output can
// never pass for a root, even when the caller started from x = fx = 0.
TEST_F(ZeroInAbort, CancelDuringFirstPointIsNoResult) {
    int calls = 0;
    auto f = [&](double x) {
        ++calls;
        DIMGLOB.AbortFlag = true;
        return x - 1;
    };
    int iter = -7;
    double x = 0, fx = 0;
    DIMROOT::ZeroIn(0, 2, 1e-5, 500, iter, x, fx, f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(x, 0.0);  // left as the caller had it
    EXPECT_EQ(fx, DIMGNRL::kNoSolution);
    EXPECT_EQ(DIMROOT::AcceptRoot(x, fx), DIMGNRL::kNoSolution);
    EXPECT_TRUE(DIMGLOB.AbortFlag);  // the caller reads and clears it
}

TEST_F(ZeroInAbort, CancelDuringLaterPointEndsAfterThatEvaluation) {
    for (bool fnForm : {false, true}) {
        ResetDimGlob();
        int calls = 0;
        auto f = [&](double x) {
            if (++calls == 4) DIMGLOB.AbortFlag = true;
            return NormalCdf(x) - 0.8;
        };
        int iter = 0;
        double x = 123, fx = 0;
        if (fnForm) {
            DIMROOT::ZeroInFn(-10, 10, 1e-5, 500, iter, x, fx, f);
        } else {
            DIMROOT::ZeroIn(-10, 10, 1e-5, 500, iter, x, fx, f);
        }
        EXPECT_EQ(calls, 4) << fnForm;
        EXPECT_EQ(fx, DIMGNRL::kNoSolution) << fnForm;
        EXPECT_EQ(x, 123.0) << fnForm;
    }
}

TEST_F(ZeroInAbort, FnFormEvaluatesBothEndsBeforeTestingTheFlag) {
    DIMGLOB.AbortFlag = true;
    int calls = 0;
    auto f = [&](double x) {
        ++calls;
        return NormalCdf(x) - 0.8;
    };
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroInFn(-10, 10, 1e-5, 500, iter, x, fx, f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(fx, DIMGNRL::kNoSolution);
}

}  // namespace

#include "dispatch/SELLIST.h"

namespace {

// Achieved "power" Phi(row 2) against the required power of row 1.
double EvaluateStandIn() {
    return NormalCdf(DIMGLOB.ParValue[2]) - DIMGLOB.ParValue[1];
}

TEST(ZeroInActiveAnalysis, SolvesTheOpenRowThroughTheTestsEvaluate) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 0;  // routed to TESTSTUD.Evaluate
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.Evaluate", &EvaluateStandIn));
    DIMGLOB.ParValue[1] = 0.8;
    DIMGLOB.CalcParPos = 2;
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroIn(-10, 10, 1e-5, 500, iter, x, fx);
    EXPECT_NEAR(DIMROOT::AcceptRoot(x, fx), 0.8416212335729143, 1e-5);  // R qnorm(0.8)
    EXPECT_EQ(DIMGLOB.ParValue[2], x);  // the last trial stays in the open row
    SELLIST::ResetRoutes();
    ResetDimGlob();
}

TEST(ZeroInActiveAnalysis, NoEvaluateIsNoSolution) {
    ResetDimGlob();
    SELLIST::ResetRoutes();
    DIMGLOB.IsTestAnalysis = true;
    DIMGLOB.TestNo = 46;  // a test that routes no Evaluate
    DIMGLOB.CalcParPos = 2;
    int iter = 0;
    double x = 0, fx = 0;
    DIMROOT::ZeroIn(-10, 10, 1e-5, 500, iter, x, fx);
    EXPECT_EQ(DIMROOT::AcceptRoot(x, fx), DIMGNRL::kNoSolution);
    ResetDimGlob();
}

}  // namespace
