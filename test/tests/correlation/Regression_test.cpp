// The slope, multiple, logistic and Poisson regression tests: powers and sample sizes against R
// (the noncentral t and F laws, the normal closed forms), the value forms, input checks and
// search intervals, and the slope test's simulated studies against R simulations.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CorrelationFixture.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "tests/correlation/TESTPOREGR.h"
#include "tests/correlation/TESTREGR.h"

namespace {

constexpr int kSlopeTest = 54, kMultipleTest = 55, kLogisticContinuousTest = 56,
              kLogisticBinaryTest = 57, kPoissonContinuousTest = 58, kPoissonBinaryTest = 59;
constexpr double kRegressionTolerance = 3e-4;
// Noncentral t and F powers through the library's routines.
constexpr double kNoncentralTolerance = 5e-4;

using Slope = CorrelationTest;
using Multiple = CorrelationTest;
using Logistic = CorrelationTest;
using Poisson = CorrelationTest;

// ---------------------------------------------------------------------------------------------
// Slope

TEST_F(Slope, OneLinePowerIsTheNoncentralT) {
    Choose(27, 0);
    SetUpRows(kSlopeTest, 1, 2, {{0, 0.05}, {2, 0}, {3, 0.5}, {4, 1}, {5, 1}, {6, 30}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 203, 204, 212, 213, 85}));
    // R 1 - pt(qt(.975, 28), 28, ncp = .5 * sqrt(30)) + pt(-qt(.975, 28), 28, ncp = ...)
    EXPECT_NEAR(Power(), 0.7529230345, kNoncentralTolerance);
    // H1 = H0: the level, one-sided.
    Type(3, 0);
    DIMGLOB.NoOfTails = 1;
    EXPECT_NEAR(Power(), 0.05, kNoncentralTolerance);
}

TEST_F(Slope, DifferenceFormHasNoSolutionForTheH0Slope) {
    Choose(27, 1);
    SetUpRows(kSlopeTest, 1, 2, {{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.5}, {4, 1}, {5, 1}, {6, 30}});
    EXPECT_EQ(DIMGLOB.ParId[3], 205);
    EXPECT_EQ(Solve(2), DIMGNRL::kNoSolution);
}

// Equal covariate SDs and sizes: the standard error sigma sqrt(2 / (n sx^2)) in every two-line
// variant, so every variant gives the power of the same noncentral t.
TEST_F(Slope, TwoLinesWithEqualSpreadsAndSizes) {
    struct Case {
        const char* what;
        int tails, slopeForm;
        std::vector<std::pair<int, double>> rows;
        double power;  // R with df 56, standard error se = sqrt(2 / 30)
    };
    // clang-format off
    const Case cases[] = {
        // 1 - pt(qt(.975, 56), 56, ncp = .4 / se) + pt(-qt(.975, 56), 56, ncp = .4 / se)
        {"slopes as values", 2, 0, {{2, 0}, {3, 0.2}, {4, 0.6}, {5, 1}, {6, 1}, {7, 1}, {8, 30},
                                    {9, 30}}, 0.3311910517},
        {"slope 2 as a ratio", 2, 2, {{2, 0}, {3, 0.2}, {4, 3}, {5, 1}, {6, 1}, {7, 1}, {8, 30},
                                      {9, 30}}, 0.3311910517},
        {"the difference", 2, 1, {{2, 0}, {3, 0.4}, {4, 1}, {5, 1}, {6, 1}, {7, 30}, {8, 30}},
         0.3311910517},
        // The exact probability that both one-sided tests reject (t = qt(.95, 56)):
        //   integrate(function(v) (pnorm(.6/se - t*v) + pnorm(.4/se - t*v) - 1) *
        //             2*56*v*dchisq(56*v^2, 56), 0, 1 / (2*se*t), rel.tol = 1e-13)$value
        {"equivalence, slopes", 3, 0, {{2, -0.5}, {3, 0.5}, {4, 0.2}, {5, 0.3}, {6, 1}, {7, 1},
                                       {8, 1}, {9, 30}, {10, 30}}, 0.1991441262},
        {"equivalence, the difference", 3, 1, {{2, -0.5}, {3, 0.5}, {4, 0.1}, {5, 1}, {6, 1},
                                               {7, 1}, {8, 30}, {9, 30}}, 0.1991441262},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(28, c.slopeForm);
        Choose(29, 0);
        Choose(2, 0);
        SetUpRows(kSlopeTest, 2, c.tails, {{0, 0.05}});
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Power(), c.power, kNoncentralTolerance);
    }
}

TEST_F(Slope, TwoLineRowsAndChecks) {
    // Start-up choices: slope 2, SD 2 and size 2 as ratios.
    StartTest(kSlopeTest, 2, 2);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 207, 208, 211, 212, 214, 222, 4, 5}));
    // Sample size 2 as a ratio that takes it below 3 is refused.
    TypeRows({{8, 20}, {9, 0.1}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Sample Size 2 / Sample Size 1 Has To Be Greater Than or Equal to 0.15.");
}

// Simulated one-line studies drawn on the original scale: with the H0 slope 1 = the H1 slope,
// covariate SD 2 and residual SD 1 they reject at the level (R, 1e5 studies with random
// covariates: 0.0498); with H0 0.2 and H1 0.6, SDs 1, n 30, two-sided, R gives 0.538 (standard
// error 0.0025). Within three combined standard errors.
TEST_F(Slope, SimulatedStudiesOnTheOriginalScale) {
    constexpr int kReplicates = 20000;
    struct Case {
        double h0, h1, sdX, rate, rSe;
    };
    const Case cases[] = {{1, 1, 2, 0.0498, 0.0007}, {0.2, 0.6, 1, 0.538, 0.0025}};
    for (const Case& c : cases) {
        Choose(27, 0);
        SetUpRows(kSlopeTest, 1, 2, {{0, 0.05}, {2, c.h0}, {3, c.h1}, {4, 1}, {5, c.sdX}, {6, 30}});
        double slot[10] = {};
        TESTREGR::SimParams(slot[0], slot[1], slot[2], slot[3], slot[4], slot[5], slot[6], slot[7],
                            slot[8], slot[9]);
        EXPECT_EQ(slot[6], c.h1);  // the H1 draw's slope, not a correlation
        const double rate = RejectionRate(41, kReplicates, 0.05, [&] {
            double s[10] = {};
            int n = 30, none = 0;
            double p = 1;
            TESTREGR::SimDraw(n, none, slot[6], slot[7], s[0], s[1], s[2], s[3], s[4], s[5], s[6],
                              s[7], s[8], s[9]);
            TESTREGR::SimTest(n, none, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9],
                              slot[0], slot[1], slot[2], slot[3], slot[8], slot[9], p);
            return p;
        });
        const double se = std::sqrt(c.rate * (1 - c.rate) / kReplicates + c.rSe * c.rSe);
        EXPECT_NEAR(rate, c.rate, 3 * se) << c.h0 << " " << c.h1;
    }
}

TEST_F(Slope, SimulatedStudiesWithoutResidualDegreesOfFreedomDoNotReject) {
    struct Case {
        int samples, n1, n2;
    };
    const Case cases[] = {{1, 0, 0}, {1, 2, 0}, {2, 0, 10}, {2, 2, 2}, {2, 10, 1}};
    for (const Case& c : cases) {
        DIMGLOB.NoOfSamples = c.samples;
        DIMGLOB.NoOfTails = 2;
        TESTREGR::SetDrawSpreads(1, 1, 1);
        double s[10] = {};
        int n1 = c.n1, n2 = c.n2;
        double b1 = 5, b2 = 5, h0 = 0, h1 = 0, p = -1;
        TESTREGR::SimDraw(n1, n2, b1, b2, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8],
                          s[9]);
        TESTREGR::SimTest(n1, n2, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], h0,
                          h0, h1, h1, h0, h0, p);
        EXPECT_EQ(p, 1) << c.samples << " " << c.n1 << " " << c.n2;
    }
    // A line whose covariate values coincide.
    DIMGLOB.NoOfSamples = 1;
    int n = 5, none = 0;
    double sums[10] = {5, 3, 5, 9, 3}, zero = 0, p = -1;  // five pairs at x = 1
    TESTREGR::SimTest(n, none, sums[0], sums[1], sums[2], sums[3], sums[4], sums[5], sums[6],
                      sums[7], sums[8], sums[9], zero, zero, zero, zero, zero, zero, p);
    EXPECT_EQ(p, 1);
}

// ---------------------------------------------------------------------------------------------
// Multiple regression

TEST_F(Multiple, PowerIsTheNoncentralFWithLambdaNF2) {
    SetUpRows(kMultipleTest, 1, 2, {{0, 0.05}, {2, 2}, {3, 5}, {4, 0.3}, {5, 0.5}, {6, 60}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 268, 267, 266, 265, 85}));
    // R 1 - pf(qf(.95, 2, 54), 2, 54, ncp = 60 * (.25 - .09) / .75); pwr.f2.test, with
    // (n - q) f^2, gives 0.868540.
    EXPECT_NEAR(Power(), 0.8859112718, kNoncentralTolerance);
    // R_f = R_r: lambda raised to 1e-5, the level (R with ncp = 1e-5: 0.0500007).
    Type(4, 0.5);
    EXPECT_NEAR(Power(), 0.05, kNoncentralTolerance);
    // p 2, p + q 5, n 5000: the 4994 denominator degrees of freedom are capped at 999 before the
    // noncentral law (R: 0.0899841 with 4994, 0.0898836 with 999).
    TypeRows({{4, 0.1}, {5, std::sqrt(0.0101)}, {6, 5000}});
    EXPECT_NEAR(Power(), 0.08988362497, kNoncentralTolerance);
}

TEST_F(Multiple, ChecksAndSearchIntervals) {
    SetUpRows(kMultipleTest, 1, 2, {{0, 0.05}, {2, 2}, {3, 5}, {4, 0.6}, {5, 0.5}, {6, 60}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Mult. Corr. of Y with Xp+1 to Xp+q Has To Be Less Than or Equal to 0.5.");
    TypeRows({{4, 0.3}, {6, 5}});
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_EQ(Messages().back(), "Sample Size Has To Be Greater Than or Equal to 6.");
    Type(6, 9);
    EXPECT_TRUE(SELLIST::CheckInput());
    EXPECT_EQ(Interval(6).first, 6);
    EXPECT_EQ(Interval(3), (std::pair<double, double>{2, 7}));  // from p to n - 2
    // The panel offers no one-sided test and no left tail.
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().chkLeftTail.Enabled());
}

// ---------------------------------------------------------------------------------------------
// Logistic regression

TEST_F(Logistic, PowerOfBothCovariateKinds) {
    struct Case {
        const char* what;
        int testNo, tails, form;
        std::vector<std::pair<int, double>> rows;
        double power;
    };
    // clang-format off
    const Case cases[] = {
        // Continuous, OR 2 per SD, p0 .3, n 100: R, b = 1, s = exp(-beta^2 / 4),
        // delta = (1 + (1 + beta^2) exp(5 beta^2 / 4)) / (1 + exp(-beta^2 / 4)) = 1.96048868.
        {"continuous", kLogisticContinuousTest, 2, 1, {{2, 0.3}, {3, 2}, {4, 0}, {5, 100}},
         0.7554874514},
        // Binary, pi .5, OR 2, n 200: Hsieh, Bloch and Larsen's two proportions, p1 = 6/13. R:
        // pw <- function(n, p0, or, B, R = 0) { o <- or * p0 / (1 - p0); p1 <- o / (1 + o)
        //   P <- (1 - B) * p0 + B * p1; d <- (p1 - p0) * sqrt(n * (1 - R^2))
        //   b <- sqrt(P * (1 - P) * (1 / B + 1 / (1 - B)))
        //   s <- sqrt(p0 * (1 - p0) / (1 - B) + p1 * (1 - p1) / B)
        //   pnorm((abs(d) - b * qnorm(.975)) / s) + pnorm((-abs(d) - b * qnorm(.975)) / s) }
        // pw(200, .3, 2, .5)
        {"binary", kLogisticBinaryTest, 2, 1, {{2, 0.3}, {3, 2}, {4, 0.5}, {5, 0}, {6, 200}},
         0.6546687542},
        // Odds ratio 1: the level for both kinds, one- and two-sided.
        {"continuous, no effect", kLogisticContinuousTest, 1, 1, {{2, 0.3}, {3, 1}, {4, 0}, {5, 100}},
         0.05},
        {"binary, no effect", kLogisticBinaryTest, 2, 0, {{2, 0.3}, {3, 0.3}, {4, 0.4}, {5, 0.2},
                                                      {6, 100}}, 0.05},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(32, c.form);
        SetUpRows(c.testNo, 1, c.tails, {{0, 0.05}});
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Power(), c.power, kRegressionTolerance);
    }
}

TEST_F(Logistic, SampleSizeAndItsInflation) {
    Choose(32, 1);
    SetUpRows(kLogisticContinuousTest, 1, 2, {{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 1.5}, {4, 0}});
    // R (qnorm(.975) + qnorm(.8) exp(-beta^2 / 4))^2 (1 + 2 p0 delta) / (p0 beta^2), beta = ln 1.5
    // (the far tail of the two-sided test left out).
    const double n = Solve(5);
    EXPECT_NEAR(n, 270.8653732, 0.2);
    // R = 0.5 multiplies the size by 1 / (1 - 0.25).
    Type(4, 0.5);
    EXPECT_NEAR(Solve(5), n * 4 / 3, 0.01);
}

TEST_F(Logistic, OddsRatioOfAContinuousCovariateLimitedTo3) {
    Choose(32, 1);
    SetUpRows(kLogisticContinuousTest, 1, 2, {{2, 0.3}, {3, 3.5}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    Choose(32, 0);
    SetUpRows(kLogisticContinuousTest, 1, 2, {{2, 0.5}, {3, 0.76}});
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "H1: Odds Ratio Has To Be Less Than or Equal to 3.",
                  "H1: Prob (Event at Mean+StdDev) Has To Be Less Than or Equal to 0.75."}));
    // As far below: an odds ratio under 1/3, a probability of a third of p0's odds.
    Choose(32, 1);
    SetUpRows(kLogisticContinuousTest, 1, 2, {{2, 0.3}, {3, 0.25}});
    ClearMessages();
    EXPECT_FALSE(SELLIST::CheckInput());
    Choose(32, 0);
    SetUpRows(kLogisticContinuousTest, 1, 2, {{2, 0.5}, {3, 0.24}});
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "H1: Odds Ratio Has To Be Greater Than or Equal to 0.333333.",
                  "H1: Prob (Event at Mean+StdDev) Has To Be Greater Than or Equal to 0.25."}));
    // The odds ratio open, right tail: within [1, 3]; left tail: within [1/3, 1] (the side of
    // the power's peak that holds the value narrows them further).
    Choose(32, 1);
    SetUpRows(kLogisticContinuousTest, 1, 1, {{2, 0.3}, {3, 2}});
    const auto [rightLo, rightHi] = Interval(3);
    EXPECT_GE(rightLo, 1);
    EXPECT_LE(rightHi, 3);
    DIMGLOB.RejectLeftTail = true;
    const auto [leftLo, leftHi] = Interval(3);
    EXPECT_GE(leftLo, 1.0 / 3);
    EXPECT_LE(leftHi, 1);
    // p0 open with the odds ratio on the wrong side of 1 for the tail: no solution.
    auto [lo, hi] = Interval(2);
    EXPECT_GE(lo, hi);
}

// The continuous covariate's formula depends on beta^2 and its power falls again beyond an odds
// ratio of 3 (or below 1/3), so a left-tail search must keep to [1/3, 1] as the right tail keeps
// to [1, 3]: there it found the far root 0.2017 (R: the same uniroot over [0.01, 1/3]). In R,
//   pw <- function(or, n = 200, P = 0.8) { b <- log(or)
//     d <- (1 + (1 + b^2) * exp(5 * b^2 / 4)) / (1 + exp(-b^2 / 4))
//     pnorm((abs(b) * sqrt(n * P / (1 + 2 * P * d)) - qnorm(0.95)) / exp(-b^2 / 4)) }
TEST_F(Logistic, LeftTailSearchFindsTheNearOddsRatio) {
    struct Case {
        int form, row;
        double value;
        const char* source;
    };
    const Case cases[] = {
        {1, 3, 0.7202233151, "R uniroot(function(o) pw(o) - 0.8, c(1/3, 1))$root"},
        {1, 3, 1 / 1.388458245, "R 1 / uniroot(function(o) pw(o) - 0.8, c(1, 3))$root"},
        {0, 3, 0.7423273631, "R o <- 0.7202233151 * 0.8 / 0.2; o / (1 + o)"},
    };
    for (const Case& c : cases) {
        Choose(32, c.form);
        SetUpRows(kLogisticContinuousTest, 1, 1,
                  {{0, 0.05}, {1, 0.8}, {2, 0.8}, {3, 0.5}, {4, 0}, {5, 200}});
        DIMGLOB.RejectLeftTail = true;
        EXPECT_NEAR(Solve(c.row), c.value, 1e-5) << c.source;
    }
    EXPECT_TRUE(Messages().empty());
}

// The binary covariate's formula holds for any odds ratio: none is refused, and the open odds
// ratio or H1 probability is searched up to the catalogue's end.
TEST_F(Logistic, BinaryCovariateTakesAnyOddsRatio) {
    Choose(32, 1);
    SetUpRows(kLogisticBinaryTest, 1, 2, {{0, 0.05}, {1, 0.8}, {2, 0.1}, {3, 5}, {4, 0.5}, {5, 0}});
    DIMGLOB.CalcParPos = 6;
    EXPECT_TRUE(SELLIST::CheckInput());
    // R: uniroot(function(n) pw(n, 0.1, 5, 0.5) - 0.8, c(10, 1e4), tol = 1e-10)$root, pw the
    // two-sided power of the two proportions as above.
    EXPECT_NEAR(Solve(6), 81.32285218, 1e-4);
    EXPECT_EQ(Interval(3), (std::pair<double, double>{1, 99999}));
    Choose(32, 0);
    SetUpRows(kLogisticBinaryTest, 1, 2, {{2, 0.2}, {3, 0.6}});
    EXPECT_EQ(Interval(3), (std::pair<double, double>{0.2, DIMGLOB.ParMax[258]}));
    EXPECT_EQ(Interval(2).first, DIMGLOB.ParMin[257]);
    EXPECT_TRUE(Messages().empty());
}

// ---------------------------------------------------------------------------------------------
// Poisson regression

TEST_F(Poisson, PowerOfBothCovariateKinds) {
    struct Case {
        const char* what;
        int testNo, form;
        bool overdispersion, varH1, gamma;
        std::vector<std::pair<int, double>> rows;
        double power;  // R, Signorini's variances and the normal power, two-sided
    };
    // clang-format off
    const Case cases[] = {
        // r0 .5, r1 .7, R .3, T 2, n 60: V0 = 1 / A, V1 = exp(-beta^2 / 2) / A, A = n T r0 (1 - R^2)
        {"continuous", kPoissonContinuousTest, 0, false, false, false,
         {{2, 0.5}, {3, 0.7}, {4, 0.3}, {5, 2}, {6, 60}}, 0.705886087},
        {"continuous, Var(H1) under H0", kPoissonContinuousTest, 0, false, true, false,
         {{2, 0.5}, {3, 0.7}, {4, 0.3}, {5, 2}, {6, 60}}, 0.7249714212},
        // r0 1, RR 1.5, pi .4, R 0, T 1, n 100, gamma rates of shape 2: k = 1/2 added to
        // 1/(r T) in both variances.
        {"binary, gamma rates", kPoissonBinaryTest, 1, true, false, true,
         {{2, 1}, {3, 1.5}, {4, 0.4}, {5, 0}, {6, 1}, {7, 100}, {8, 2}}, 0.3582943284},
        // Rate ratio 1: the level, with and without Var(H1).
        {"no effect", kPoissonBinaryTest, 1, false, false, false,
         {{2, 1}, {3, 1}, {4, 0.4}, {5, 0}, {6, 1}, {7, 100}}, 0.05},
        {"no effect, Var(H1)", kPoissonContinuousTest, 1, false, true, false,
         {{2, 1}, {3, 1}, {4, 0}, {5, 1}, {6, 100}}, 0.05},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choose(40, c.form);
        Choose(58, c.gamma ? 1 : 0);
        Tick(37, c.overdispersion);
        Tick(39, c.varH1);
        SetUpRows(c.testNo, 1, 2, {{0, 0.05}});
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Power(), c.power, kRegressionTolerance);
    }
}

TEST_F(Poisson, SampleSizeWithOverdispersion) {
    Choose(40, 1);
    SetUpRows(kPoissonContinuousTest, 1, 2,
              {{0, 0.05}, {1, 0.8}, {2, 1}, {3, 1.3}, {4, 0}, {5, 1}});
    // R (qnorm(.975) + qnorm(.8) exp(-beta^2 / 4))^2 / beta^2, beta = ln 1.3.
    const double n = Solve(6);
    EXPECT_NEAR(n, 112.8586803, 0.1);
    // An overdispersion factor of 2 doubles both variances, and the size.
    Tick(37);
    SetUpRows(kPoissonContinuousTest, 1, 2,
              {{0, 0.05}, {1, 0.8}, {2, 1}, {3, 1.3}, {4, 0}, {5, 1}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 260, 368, 25, 170, 85, 367}));
    Type(7, 2);
    EXPECT_NEAR(Solve(6), 2 * n, 0.01);
}

TEST_F(Poisson, GammaRatesListTheShapeRow) {
    Tick(37);
    Choose(58, 1);
    StartTest(kPoissonBinaryTest, 1, 2);
    EXPECT_EQ(GroupIds(), (std::vector<int>{40, 58}));
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 262, 263, 259, 25, 170, 85, 329}));
    // Constant rates: the overdispersion factor.
    Choose(58, 0);
    ListRows();
    EXPECT_EQ(RowIds().back(), 367);
    // The continuous covariate never offers the rate distribution.
    StartTest(kPoissonContinuousTest, 1, 2);
    EXPECT_EQ(GroupIds(), (std::vector<int>{40}));
}

}  // namespace
