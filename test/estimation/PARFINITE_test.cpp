// The finite-population problem through the program: the rows of every layout, the mean's z test,
// point estimate and interval with the factor 1 - n/N against R, a census (accepted by the
// estimates, refused by the Test), a very large population against the plain z procedures, the
// refusals, the mean refused in a Monte Carlo window and the proportion handed to the
// hypergeometric problem.
#include "estimation/PARFINITE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EstimationFixture.h"
#include "estimation/PARFINNOR.h"
#include "estimation/PARNORM.h"
#include "model/DIMGLOB.h"
#include "numerics/PROBDIST.h"

namespace {

inline constexpr int kFinite = 8;
inline constexpr int kMean = 0;
inline constexpr int kProportion = 1;

class ParFinite : public EstimationProgram {
  protected:
    // Writes the rows as the window would hold them (the open one too) and evaluates.
    static double EvaluateAt(const std::vector<double>& values) {
        return EvaluateRows(&PARFINITE::Evaluate, values);
    }
    static double NormalEvaluateAt(const std::vector<double>& values) {
        return EvaluateRows(&PARNORM::Evaluate, values);
    }
    std::string LastPrompt() const { return Prompts().empty() ? "" : Prompts().back(); }
};

TEST_F(ParFinite, RowsOfEveryLayout) {
    struct Case {
        Choice choice;
        std::vector<int> rows;
        const char* title;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{kTest, kMean, 1, 2},                         {0, 1, 57, 58, 2, 85, 31},                 "Mean"},
        {{kTest, kMean, 1, 1, {{0, 1}}},               {0, 1, 57, 59, 2, 85, 31},                 "Mean"},
        {{kTest, kMean, 1, 2, {{0, 2}}},               {0, 1, 57, 60, 2, 85, 31},                 "Mean"},
        {{kTest, kMean, 2, 2, {{0, 1}, {1, 0}, {2, 0}}}, {0, 1, 61, 62, 2, 4, 37, 196, 197},      "Mean2 - Mean1"},
        {{kTest, kMean, 2, 2, {{0, 0}, {1, 1}, {2, 1}}}, {0, 1, 61, 86, 87, 2, 4, 38, 196, 198},  "Mean2 - Mean1"},
        {{kTest, kMean, 2, 2, {{0, 2}, {1, 2}, {2, 2}}}, {0, 1, 61, 86, 88, 2, 4, 5, 196, 199},   "Mean2 - Mean1"},
        {{kTest, kMean, 1, 3},                         {0, 1, 6, 7, 58, 2, 85, 31},               "Mean"},
        {{kTest, kMean, 2, 3, {{0, 1}, {1, 0}, {2, 0}}}, {0, 1, 6, 7, 62, 2, 4, 37, 196, 197},    "Mean2 - Mean1"},
        {{kTest, kMean, 2, 3, {{0, 2}, {1, 0}, {2, 0}}}, {0, 1, 6, 7, 86, 88, 2, 4, 37, 196, 197}, "Mean2 - Mean1"},
        {{kPointEstimate, kMean, 1, 2},                {143, 18, 2, 85, 31},                      "Mean"},
        {{kPointEstimate, kMean, 1, 1},                {143, 19, 2, 85, 31},                      "Mean"},
        {{kPointEstimate, kMean, 2, 2, {{0, 1}, {1, 2}}}, {143, 18, 2, 4, 38, 196, 199},          "Mean2 - Mean1"},
        {{kInterval, kMean, 1, 2},                     {22, 100, 2, 85, 31},                      "Mean"},
        {{kInterval, kMean, 2, 2, {{0, 0}, {1, 1}}},   {22, 100, 2, 4, 37, 196, 198},             "Mean2 - Mean1"},
        // The proportion is the hypergeometric problem's.
        {{kPointEstimate, kProportion, 1, 2},          {143, 18, 102, 85, 31},                    "Proportion"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Open(kFinite, c.choice);
        EXPECT_TRUE(Prompts().empty()) << LastPrompt();
        EXPECT_EQ(Rows(), c.rows) << c.rows.size();
        EXPECT_EQ(DIMGLOB.EstimTitle, c.title);
    }
}

TEST_F(ParFinite, MeanAgainstR) {
    struct Case {
        Choice choice;
        std::vector<std::string> rows;
        int open;
        double expected, tolerance;
        const char* source;
    };
    // clang-format off
    const std::vector<Case> cases = {
        // Interval: the root of w = 2 z sqrt(1 - n/1000) / sqrt(n), n = 1 / (w^2 / (4 z^2) + 1/N).
        {{kInterval, kMean, 1, 2}, {"0.95", "0.2", "1", "100", "1000"}, 3, 277.5328, 0.2,
         "R: 1/(0.2^2/(4*qnorm(0.975)^2) + 1/1000)"},
        {{kPointEstimate, kMean, 1, 1}, {"0.05", "0.1", "1", "100", "1000"}, 3, 212.942, 0.2,
         "R: 1/(0.1^2/qnorm(0.95)^2 + 1/1000)"},
        // R: se1 <- function(n, N) sqrt((1 - n/N)/n); uniroot of
        // pnorm(0.3/se1(n, 500) - qnorm(0.975)) + 1 - pnorm(0.3/se1(n, 500) + qnorm(0.975)) - 0.8.
        {{kTest, kMean, 1, 2}, {"0.05", "0.8", "0", "0.3", "1", "30", "500"}, 5, 74.25761, 0.05,
         "R uniroot, two-sided"},
        // Powers within the error of the fast normal quantile.
        {{kTest, kMean, 1, 2}, {"0.05", "0.8", "0", "0.3", "1", "60", "500"}, 1, 0.6974978, 5e-4,
         "R pnorm, two-sided power"},
        // H1 as the ratio 1.05 of H0 10: d 0.5, SD 4, n 150 of 2000: pnorm(0.5/se - qnorm(0.95)).
        {{kTest, kMean, 1, 1, {{0, 2}}}, {"0.05", "0.8", "10", "1.05", "4", "150", "2000"}, 1,
         0.4788392, 5e-4, "R pnorm, one-sided"},
        // Two samples, d 0.5, n2 = n1 (ratio 1), N1 200, N2 300: uniroot of the two-sided power
        // with sqrt(se1(n, 200)^2 + se1(n, 300)^2) - 0.9.
        {{kTest, kMean, 2, 2, {{0, 1}, {1, 2}, {2, 0}}},
         {"0.05", "0.9", "0", "0.5", "1", "30", "1", "200", "300"}, 5, 62.25478, 0.05,
         "R uniroot, two samples"},
        // Two one-sided tests, limits -0.5, 0.5, true mean 0.1, N 400: uniroot of
        // pnorm(0.6/s - qnorm(0.95)) + pnorm(0.4/s - qnorm(0.95)) - 1 - 0.8, s = se1(n, 400).
        {{kTest, kMean, 1, 3}, {"0.05", "0.8", "-0.5", "0.5", "0.1", "1", "30", "400"}, 6,
         36.67382, 0.05, "R uniroot, equivalence"},
        // Point estimate of two samples, n2 = n1 + 10, N2 = 2 N1 = 1000, E 0.2: uniroot of
        // qnorm(0.975) sqrt(se1(n, 500)^2 + se1(n + 10, 1000)^2) - 0.2.
        {{kPointEstimate, kMean, 2, 2, {{0, 1}, {1, 2}}},
         {"0.05", "0.2", "1", "30", "10", "500", "2"}, 3, 144.2798, 0.1, "R uniroot, two samples"},
    };
    // clang-format on
    for (const Case& c : cases) {
        Open(kFinite, c.choice);
        TypeRowsFromTop(c.rows);
        EXPECT_NEAR(Compute(c.open), c.expected, c.tolerance) << c.source;
        EXPECT_TRUE(Prompts().empty()) << LastPrompt();
    }
}

TEST_F(ParFinite, FactorOfTheMeanIsOneMinusTheSamplingFraction) {
    // Not (N - n) / (N - 1): n 10 of N 11 gives 1/11, not 1/10.
    EXPECT_NEAR(PARFINNOR::StandardError(2, 10, 11), 2 / std::sqrt(10.0) * std::sqrt(1 / 11.0),
                1e-12);
    Open(kFinite, {kInterval, kMean, 1, 2});
    const double z = PROBDIST::NormalQuantileFast(0.975);
    EXPECT_NEAR(EvaluateAt({0.95, 0.5, 1, 20, 100}), 0.5 - 2 * z * std::sqrt(0.8 / 20), 1e-9);
}

TEST_F(ParFinite, CensusAcceptedByTheEstimates) {
    // No sampling error: the interval's criterion is w, the point estimate's -E.
    Open(kFinite, {kInterval, kMean, 1, 2});
    EXPECT_NEAR(EvaluateAt({0.95, 0.3, 1, 200, 200}), 0.3, 1e-12);
    DIMGLOB.CalcParPos = 3;
    double lo = 3, hi = 99999;
    PARFINITE::SetBounds(lo, hi);
    EXPECT_EQ(hi, 199);
    DIMGLOB.CalcParPos = 4;
    lo = 3, hi = 99999;
    PARFINITE::SetBounds(lo, hi);
    EXPECT_EQ(lo, 201);
    Open(kFinite, {kPointEstimate, kMean, 1, 2});
    EXPECT_NEAR(EvaluateAt({0.05, 0.1, 1, 200, 200}), -0.1, 1e-12);
    // Typed and solved for the error: a census needs none.
    TypeRowsFromTop({"0.05", "0.1", "1", "200", "200"});
    EXPECT_TRUE(PARFINITE::CheckInput());
}

TEST_F(ParFinite, TestRefusesACensus) {
    struct Case {
        Choice choice;
        std::vector<std::string> rows;
        const char* message;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {{kTest, kMean, 1, 2}, {"0.05", "0.8", "0", "0.3", "1", "500", "500"},
         "Sample Size Has To Be Less Than or Equal to 499.99999."},
        {{kTest, kMean, 1, 2}, {"0.05", "0.8", "0", "0.3", "1", "600", "500"},
         "Sample Size Has To Be Less Than or Equal to 499.99999."},
        {{kTest, kMean, 1, 3}, {"0.05", "0.8", "-0.5", "0.5", "0", "1", "400", "400"},
         "Sample Size Has To Be Less Than or Equal to 399.99999."},
        // n1 = N1; then n2 = n1 + 100 = N2 = N1 + 100 (both in their difference forms).
        {{kTest, kMean, 2, 2, {{0, 1}, {1, 0}, {2, 0}}},
         {"0.05", "0.8", "0", "0.5", "1", "200", "50", "200", "300"},
         "Sample Size 1 Has To Be Less Than or Equal to 199.99999."},
        {{kTest, kMean, 2, 2, {{0, 1}, {1, 1}, {2, 1}}},
         {"0.05", "0.8", "0", "0.5", "1", "50", "100", "200", "-50"},
         "Sample Size 2 - Sample Size 1 Has To Be Less Than or Equal to 99.99999."},
    };
    // clang-format on
    for (const Case& c : cases) {
        Open(kFinite, c.choice);
        TypeRowsFromTop(c.rows);
        // Solving the power: the message, and every entered row as typed.
        EXPECT_EQ(ComputeText(1), "-");
        EXPECT_EQ(LastPrompt(), c.message);
        for (size_t r = 2; r < c.rows.size(); ++r) EXPECT_EQ(Shown(static_cast<int>(r)), c.rows[r]);
        boxes.Clear();
    }
    // Solving n, the search stops short of N by 0.00001.
    Open(kFinite, {kTest, kMean, 1, 2});
    DIMGLOB.CalcParPos = 5;
    EvaluateAt({0.05, 0.8, 0, 0.3, 1, 30, 500});
    double lo = 3, hi = 99999;
    PARFINITE::SetBounds(lo, hi);
    EXPECT_NEAR(hi, 500 - 1e-5, 1e-9);
}

TEST_F(ParFinite, VeryLargePopulationIsThePlainZProcedure) {
    // With N 99999 every criterion equals the normal problem's (known standard deviation) with
    // the standard error times sqrt(1 - n/N), that is at the sample size n / (1 - n/N).
    const double n = 80, N = 99999, effective = n / (1 - n / N);
    Open(kFinite, {kTest, kMean, 1, 2});
    const double test = EvaluateAt({0.05, 0.8, 0, 0.3, 1, n, N});
    Open(kFinite, {kTest, kMean, 1, 3});
    const double equivalence = EvaluateAt({0.05, 0.8, -0.5, 0.5, 0.1, 1, n, N});
    Open(kFinite, {kPointEstimate, kMean, 1, 2});
    const double point = EvaluateAt({0.05, 0.1, 1, n, N});
    Open(kFinite, {kInterval, kMean, 1, 2});
    const double interval = EvaluateAt({0.95, 0.5, 1, n, N});

    Open(kNormal, {kTest, 0, 1, 2});
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 57, 58, 2, 85}));
    EXPECT_NEAR(test, NormalEvaluateAt({0.05, 0.8, 0, 0.3, 1, effective}), 1e-6);
    Open(kNormal, {kTest, 0, 1, 3});
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 6, 7, 58, 2, 85}));
    EXPECT_NEAR(equivalence, NormalEvaluateAt({0.05, 0.8, -0.5, 0.5, 0.1, 1, effective}), 1e-6);
    Open(kNormal, {kPointEstimate, 0, 1, 2});
    EXPECT_NEAR(point, NormalEvaluateAt({0.05, 0.1, 1, effective}), 1e-6);
    Open(kNormal, {kInterval, 0, 1, 2});
    EXPECT_NEAR(interval, NormalEvaluateAt({0.95, 0.5, 1, effective}), 1e-6);
}

TEST_F(ParFinite, BadInputIsRefused) {
    // Two one-sided tests with the left limit above the right one.
    Open(kFinite, {kTest, kMean, 1, 3});
    TypeRowsFromTop({"0.05", "0.8", "0.5", "-0.5", "0", "1", "30", "400"});
    EXPECT_EQ(ComputeText(6), "-");
    EXPECT_EQ(LastPrompt(), "H0: Left Equivalence Limit Has To Be Less Than or Equal to -0.5.");
    EXPECT_EQ(Shown(2), "0.5");
    // A second population given as a difference that leaves it below its sample.
    Open(kFinite, {kInterval, kMean, 2, 2, {{0, 0}, {1, 1}}});
    TypeRowsFromTop({"0.95", "0.3", "1", "50", "60", "200", "-150"});
    ComputeText(3);
    EXPECT_NE(LastPrompt().find("Popul. Size 2 - Popul. Size 1 Has To Be Greater Than or Equal"),
              std::string::npos)
        << LastPrompt();
    // A sample larger than its population in an estimate.
    Open(kFinite, {kPointEstimate, kMean, 1, 2});
    TypeRowsFromTop({"0.05", "0.1", "1", "300", "200"});
    ComputeText(1);
    EXPECT_EQ(LastPrompt(), "Sample Size Has To Be Less Than or Equal to 200.");
}

TEST_F(ParFinite, NullMeanOfADifferenceIsNotSolved) {
    Open(kFinite, {kTest, kMean, 1, 2, {{0, 1}}});
    TypeRowsFromTop({"0.05", "0.8", "0", "0.3", "1", "60", "500"});
    EXPECT_EQ(ComputeText(2), "-");
}

TEST_F(ParFinite, MeanIsNotSimulated) {
    for (const int procedure : {kTest, kInterval}) {
        OpenMonteCarlo(kFinite, {procedure, kMean, 1, 2});
        EXPECT_EQ(LastPrompt(), "Not Available As Monte Carlo Simulation.") << procedure;
        // No rows: the options stay open to be chosen again.
        EXPECT_LE(DIMGLOB.LastParPos, 0);
        boxes.Clear();
    }
    // The proportion is simulated as the hypergeometric problem's.
    OpenMonteCarlo(kFinite, {kInterval, kProportion, 1, 2});
    EXPECT_TRUE(Prompts().empty()) << LastPrompt();
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 100, 102, 85, 31}));
}

TEST_F(ParFinite, ProportionIsTheHypergeometricProblem) {
    // R: uniroot in n of qnorm(0.975) sqrt(0.21 (1000 - n) / 999 / n) - 0.05: 244.1453.
    Open(kFinite, {kPointEstimate, kProportion, 1, 2});
    TypeRowsFromTop({"0.05", "0.05", "0.3", "100", "1000"});
    EXPECT_NEAR(Compute(3), 244.1453, 0.3);
    // Its Test is the hypergeometric test's.
    Open(kFinite, {kTest, kProportion, 1, 2});
    const std::vector<int> finite = Rows();
    Open(5, {kTest, 0, 1, 2});
    EXPECT_EQ(finite, Rows());
}

}  // namespace
