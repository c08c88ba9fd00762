// The hypergeometric distribution parameters through the program: the binomial problem's
// procedures with the finite-population factor, its limits (a census, a very large population),
// the refusals, and the simulated interval drawn without replacement in a Monte Carlo window.
#include "estimation/PARHYPER.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EstimationFixture.h"
#include "estimation/PARBIN.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace {

class ParHyper : public EstimationProgram {
  protected:
    // Writes the rows as the window would hold them (the open one too) and evaluates.
    static double EvaluateAt(const std::vector<double>& values) {
        return EvaluateRows(&PARHYPER::Evaluate, values);
    }
};

TEST_F(ParHyper, PointEstimateWithTheFiniteFactor) {
    Open(kHypergeometric, {kPointEstimate, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 102, 85, 31}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Proportion");
    // R: uniroot in n of qnorm(0.975) sqrt(0.21 (1000 - n) / 999 / n) - 0.05: 244.1453.
    TypeRowsFromTop({"0.05", "0.05", "0.3", "100", "1000"});
    EXPECT_NEAR(Compute(3), 244.1453, 0.3);
}

// The proportion is solved on the side of one half that holds the row's value. R: the roots of
// qnorm(0.975) sqrt(p (1 - p) 900 / 999 / 100) = 0.08 are 0.2449113 and 0.7550887.
TEST_F(ParHyper, AProportionIsSolvedOnItsSideOfOneHalf) {
    Open(kHypergeometric, {kPointEstimate, 0, 1, 2});
    for (const char* held : {"0.2", "0.4", "0.6", "0.8"}) {
        SCOPED_TRACE(held);
        TypeRowsFromTop({"0.05", "0.08", held, "100", "1000"});
        EXPECT_NEAR(Compute(2), std::stod(held) < 0.5 ? 0.2449113 : 0.7550887, 0.002);
    }
}

TEST_F(ParHyper, CensusAndVeryLargePopulation) {
    Open(kHypergeometric, {kPointEstimate, 0, 1, 2});
    // A census: the factor 0 leaves -E.
    EXPECT_NEAR(EvaluateAt({0.05, 0.05, 0.3, 200, 200}), -0.05, 1e-12);
    // The sample-size search stops at N - 1.
    DIMGLOB.CalcParPos = 3;
    double lo = 3, hi = 99999;
    PARHYPER::SetBounds(lo, hi);
    EXPECT_EQ(hi, 199);
    // N = 99999, n = 100: the binomial criterion within 1e-4.
    const double hyper = EvaluateAt({0.05, 0.05, 0.3, 100, 99999});
    Open(kBinomial, {kPointEstimate, 0, 1, 2});
    EXPECT_NEAR(hyper, EvaluateRows(&PARBIN::Evaluate, {0.05, 0.05, 0.3, 100}), 1e-4);
    // The interval alike.
    Open(kHypergeometric, {kInterval, 0, 1, 2});
    const double hyperInterval = EvaluateAt({0.95, 0.5, 0.15, 0.3, 100, 99999});
    Open(kBinomial, {kInterval, 0, 1, 2});
    EXPECT_NEAR(hyperInterval, EvaluateRows(&PARBIN::Evaluate, {0.95, 0.5, 0.15, 0.3, 100}), 1e-4);
}

TEST_F(ParHyper, IntervalWidthCarriesTheFactorAsItsSpreadDoes) {
    // The interval P^ +- z sqrt(P^ (1 - P^) f / n) is narrower than w where P^ (1 - P^) <
    // (n / f) (w / (2 z))^2. R, with z <- qnorm(0.975):
    //   pr <- function(p, n, N, w) { f <- (N - n) / (N - 1); se <- sqrt(p * (1 - p) * f / n)
    //     r <- sqrt(max(0.25 - n * (w / (2 * z))^2 / f, 0))
    //     if (r == 0) 1 else pnorm((0.5 - r - p) / se) + 1 - pnorm((0.5 + r - p) / se) }
    // and by enumeration over the hypergeometric distribution (K <- round(N p), x <- 0:n):
    //   sum(dhyper(x, K, N - K, n) * (2 * z * sqrt(x / n * (1 - x / n) * f / n) < w))
    // Before, the width condition left the factor out: 4.1e-8 at n 100 of N 200, w 0.13.
    for (const int item : {kHypergeometric, 8}) {  // 8: Finite Population, population proportion
        SCOPED_TRACE(item);
        Open(item, {kInterval, item == 8 ? 1 : 0, 1, 2});
        EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 100, 102, 85, 31}));
        TypeRowsFromTop({"0.95", "0.9", "0.13", "0.3", "100", "200"});
        const double p = Compute(1);
        EXPECT_NEAR(p, 0.7658462, 1e-3);  // R: pr(0.3, 100, 200, 0.13)
        EXPECT_NEAR(p, 0.7797250, 0.03);  // R: the enumeration at the same rows
        // R: uniroot(function(n) pr(0.3, n, 200, 0.13) - 0.75, c(50, 150))$root
        TypeRowsFromTop({"0.95", "0.75", "0.13", "0.3", "100", "200"});
        EXPECT_NEAR(Compute(4), 99.8687, 0.05);
        // R: uniroot(function(N) pr(0.3, 100, N, 0.13) - 0.75, c(150, 250))$root
        TypeRowsFromTop({"0.95", "0.75", "0.13", "0.3", "100", "200"});
        EXPECT_NEAR(Compute(5), 200.5301, 0.1);
        // R: uniroot(function(n) pr(0.3, n, 2000, 0.1) - 0.9, c(50, 1000))$root
        TypeRowsFromTop({"0.95", "0.9", "0.1", "0.3", "100", "2000"});
        EXPECT_NEAR(Compute(4), 291.2217, 0.5);
    }
    Open(kHypergeometric, {kInterval, 0, 1, 2});
    // w at least z / sqrt(n) = 0.196: probability 1 whatever N.
    for (const double N : {120.0, 5000.0})
        EXPECT_NEAR(EvaluateAt({0.95, 0.9, 0.2, 0.3, 100, N}), 0.1, 1e-12) << N;
    // A census has no spread: its interval is narrower than any w above the continuity term.
    EXPECT_NEAR(EvaluateAt({0.95, 0.9, 0.01, 0.3, 100, 100}), 0.1, 1e-12);
}

TEST_F(ParHyper, SampleLargerThanItsPopulationIsRefused) {
    Open(kHypergeometric, {kPointEstimate, 0, 1, 2});
    TypeRowsFromTop({"0.05", "0.05", "0.3", "300", "200"});
    ComputeText(0);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_NE(Prompts().back().find("Has To Be"), std::string::npos) << Prompts().back();
}

TEST_F(ParHyper, IntervalOfTwoSamplesOnlyAsASimulation) {
    Open(kHypergeometric, {kInterval, 0, 2, 2});
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back().find("Only Available As Monte Carlo Simulation."), 0u);
    Open(kHypergeometric, {kPointEstimate, 0, 2, 2, {{0, 0}, {1, 2}, {2, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 103, 104, 4, 5, 196, 199}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Proportion 2 - Proportion 1");
}

TEST_F(ParHyper, ExactSampleAndPopulationSizesAreWholeNumbers) {
    // The exact test's power is a step function: the sample size is the smallest n whose power
    // reaches the target, the population size the last N (counting up from n + 1) before the
    // power first falls short. R, right tail (the left tail, two-sided and equivalence alike):
    //   pw <- function(N, n) { x <- 0:n; f <- function(p) dhyper(x, round(N*p), N-round(N*p), n)
    //     S <- rev(cumsum(rev(f(p0)))); c <- min(c(x[S <= a], n + 1)); sum(f(p1)[x >= c]) }
    //   ss: min n in 3..N-1 with pw(N, n) >= power; ps: first N from n + 1 with pw(N, n) < power,
    //   minus 1.
    struct Case {
        int problem, tails;
        bool left;
        std::vector<std::string> rows;  // from row 0; the open row's text is left alone
        int open;
        const char* expected;
        const char* reference;
    };
    constexpr int kFinite = 8;
    // clang-format off
    const Case cases[] = {
        {kHypergeometric, 1, false, {"0.05", "0.8", "0.3", "0.5", "", "100"}, 4, "27",
         "pw(100, 26) 0.75275, pw(100, 27) 0.81609"},
        {kHypergeometric, 1, false, {"0.05", "0.9", "0.3", "0.5", "30", ""}, 5, "52",
         "pw(52, 30) 0.92007, pw(53, 30) 0.89061, pw(54, 30) 0.91481"},
        {kFinite,         1, false, {"0.05", "0.8", "0.3", "0.5", "", "100"}, 4, "27", "as above"},
        {kFinite,         1, false, {"0.05", "0.9", "0.3", "0.5", "30", ""}, 5, "52", "as above"},
        {kHypergeometric, 2, false, {"0.05", "0.8", "0.3", "0.5", "", "100"}, 4, "33",
         "pw(100, 32) 0.73974, pw(100, 33) 0.80242"},
        {kHypergeometric, 2, false, {"0.05", "0.8", "0.3", "0.5", "30", ""}, 5, "61",
         "pw(61, 30) 0.87597, pw(62, 30) 0.77692"},
        {kHypergeometric, 1, true,  {"0.05", "0.8", "0.5", "0.3", "", "100"}, 4, "29", "left tail"},
        {kHypergeometric, 1, true,  {"0.05", "0.8", "0.5", "0.3", "30", ""}, 5, "64", "left tail"},
        {kHypergeometric, 3, false, {"0.05", "0.8", "0.2", "0.6", "0.4", "", "200"}, 5, "42",
         "pw(200, 41) 0.78561, pw(200, 42) 0.84223"},
        {kHypergeometric, 3, false, {"0.05", "0.8", "0.2", "0.6", "0.4", "40", ""}, 6, "153",
         "equivalence, n 40"},
        // H1 = H0: the power stays at most alpha, no population reaches it.
        {kHypergeometric, 1, false, {"0.05", "0.8", "0.3", "0.3", "30", ""}, 5, "-", "none"},
    };
    // clang-format on
    for (const Case& c : cases) {
        StartFromMenu("mnuPar", c.problem);
        Select({kTest, c.problem == kFinite ? 1 : 0, 1, c.tails});
        if (panel().chkCheck[1].Value() != platform::vbChecked) panel().chkCheck[1].UserClick();
        if (c.tails == 1 && (panel().chkLeftTail.Value() == platform::vbChecked) != c.left)
            panel().chkLeftTail.UserClick();
        Accept();
        TypeRowsFromTop(c.rows);
        EXPECT_EQ(ComputeText(c.open), c.expected)
            << c.problem << " " << c.tails << " row " << c.open << ": " << c.reference << " "
            << (Prompts().empty() ? "" : Prompts().back());
    }
}

TEST_F(ParHyper, SimulatedIntervalCarriesTheFactor) {
    DIMGLOB.NoOfSamples = 1;
    PARHYPER::state().ContCorr = 0;
    int N1 = 200, N2 = 0, n1 = 50, n2 = 0, covered = -1;
    double x1 = 15, x2 = 0, p1 = 0.3, p2 = 0, level = 0.95, width = -1;
    PARHYPER::SimEstimate(N1, N2, n1, n2, x1, x2, p1, p2, level, covered, width);
    const double se = std::sqrt(0.3 * 0.7 * (150.0 / 199) / 50);
    EXPECT_NEAR(width, 2 * PROBDIST::NormalQuantileFast(0.975) * se, 1e-9);
    EXPECT_EQ(covered, 1);
    n1 = 0;
    PARHYPER::SimEstimate(N1, N2, n1, n2, x1, x2, p1, p2, level, covered, width);
    EXPECT_EQ(width, DIMGNRL::kNoSolution);
    EXPECT_EQ(covered, 0);
}

TEST_F(ParHyper, SimulatedIntervalInAMonteCarloWindow) {
    // n 50 of N 200 with 60 successes, w 0.2, level 0.95. R: x <- 0:50; ph <- x / 50;
    // se <- sqrt(ph (1 - ph) (150 / 199) / 50); sum(dhyper(x, 60, 140, 50) *
    // (ph - qnorm(0.975) se < 0.3 & 0.3 < ph + qnorm(0.975) se)) = 0.9216278, and the same sum
    // with (2 qnorm(0.975) se < 0.2) = 0.1047048.
    OpenMonteCarlo(kHypergeometric, {kInterval, 0, 1, 2});
    EXPECT_TRUE(Prompts().empty());
    TypeSimRows({"0.2", "0.3", "200"});
    TypeAnalysis(0, "50", "", "0.95");
    Run("20000", "5");
    EXPECT_NEAR(Coverage(), 0.9216278, Tolerance(0.9216278, 20000));
    EXPECT_NEAR(NarrowerThanW(), 0.1047048, Tolerance(0.1047048, 20000));
}

TEST_F(ParHyper, SimulationOfAPopulationAbove32767IsRefused) {
    OpenMonteCarlo(kHypergeometric, {kInterval, 0, 1, 2});
    TypeSimRows({"0.2", "0.3", "32768"});
    TypeAnalysis(0, "50", "", "0.95");
    POWERINT::SimCount = 0;
    Run("1000", "5");
    ASSERT_FALSE(Prompts().empty());
    EXPECT_NE(Prompts().back().find(" Has To Be Less Than or Equal to 32767"), std::string::npos)
        << Prompts().back();
    EXPECT_EQ(POWERINT::SimCount, 0);
}

}  // namespace
