// McNemar's test (20) and the paired-proportions test (120) by their roles through the
// dispatchers, and the paired-proportions core they share.

#include "tests/proportions/TESTMCN.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ProportionsFixture.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Random.h"
#include "support/ExactPowers.h"
#include "tests/proportions/TESTPAIRBIN.h"

namespace {

constexpr int kMcNemarTest = 20, kPairedTest = 120;

class Paired : public ProportionsTest {
  protected:
    // The analysis with the second margin in `marginForm` (group 12), the row after it `what`
    // (group 20: 0 p11, 1 the discordant sum) and the boxes ticked (ids).
    static void Start(int testNo, int tails, int marginForm, int what,
                      std::initializer_list<int> ticked,
                      std::initializer_list<std::pair<int, double>> rows) {
        for (int id : {1, 7, 25, 26, 27, 30}) DIMGLOB.CheckValue[id] = 0;
        for (int id : ticked) DIMGLOB.CheckValue[id] = 1;
        DIMGLOB.OptGroupValue[12] = marginForm;
        DIMGLOB.OptGroupValue[20] = what;
        SetUpRows(testNo, 1, tails, rows);
    }
    static double Power() {
        DIMGLOB.ParValue[1] = 0;
        return SELLIST::Evaluate();
    }
};

// ---------------------------------------------------------------------------------------------
// The core

TEST(PairedCore, SmallRoutines) {
    EXPECT_NEAR(TESTMCN::DiscordantSum(0.5, 0.6, 0.4), 0.3, 1e-15);
    EXPECT_EQ(TESTMCN::DiscordantSum(0.5, 0.5, 0.5), 1e-5);
    double p1 = 0.3, p2 = 0.6;
    std::array<double, 5> cells{};
    TESTMCN::CellProbabilities(p1, p2, 0.4, cells);
    EXPECT_NEAR(p1, 0.4, 1e-15);
    EXPECT_NEAR(p2, 0.7, 1e-15);
    EXPECT_NEAR(cells[1], 0.3, 1e-15);  // p00
    EXPECT_NEAR(cells[2], 0.3, 1e-15);  // p01
    EXPECT_NEAR(cells[3], 0.0, 1e-15);  // p10
    EXPECT_NEAR(cells[4], 0.4, 1e-15);  // p11
}

TEST(PairedCore, RestrictedMaximumLikelihoodEstimates) {
    struct Case {
        double p10, p01, d0, estimate;
        const char* source;
    };
    // The maximum over x of p10 log x + p01 log(x + d0) + (1 - p10 - p01) log(1 - 2x - d0), the
    // multinomial log-likelihood under the H0 condition (R uniroot on its derivative; R optimize
    // agrees to 3e-9).
    const Case cases[] = {
        {0.1, 0.2, -0.05, 0.183168970025, "R uniroot"},
        {0.15, 0.1, 0.1, 0.0941750414531, "R uniroot"},
        {0.1, 0.2, 0, 0.15, "the mean of the discordant cells"},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TESTMCN::RestrictedMLE(c.p10, c.d0, c.p01 - c.p10), c.estimate, 1e-9)
            << c.source;
        // The same proportions as counts, also beyond 16-bit products (n = 20000).
        for (int n : {1000, 20000}) {
            const int x10 = static_cast<int>(std::lround(n * c.p10));
            const int x01 = static_cast<int>(std::lround(n * c.p01));
            EXPECT_NEAR(TESTMCN::RestrictedMLECounts(n, x10, x01, c.d0), c.estimate, 1e-9)
                << c.source << ", n " << n;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// McNemar

TEST_F(Paired, McNemarDesignFromTheMarginsAndP11) {
    // p1 0.5, p2 0.6, p11 0.4: ps 0.3, p10 0.1, p01 0.2, the same power as d 0.1 and ps 0.3.
    Start(kMcNemarTest, 2, 0, 0, {}, {{0, 0.05}, {2, 0.5}, {3, 0.6}, {4, 0.4}, {5, 150}});
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 8, 69, 123, 85}));
    const double fromMargins = Power();
    const auto [lo, hi] = Interval(4);
    EXPECT_NEAR(lo, 0.10001, 1e-12);
    EXPECT_NEAR(hi, 0.49999, 1e-12);
    Start(kMcNemarTest, 2, 1, 1, {}, {{0, 0.05}, {2, 0.1}, {3, 0.3}, {4, 150}});
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 52, 15, 85}));
    EXPECT_NEAR(Power(), fromMargins, 1e-12);
}

TEST_F(Paired, McNemarPowers) {
    struct Case {
        std::initializer_list<int> boxes;
        double power, tolerance;
        const char* source;
    };
    // p10 0.1, p01 0.2, 150 pairs, two-sided 0.05.
    const Case cases[] = {
        {{}, 0.6151868369, kQuantileTolerance, "R first order: V = 4 n p01 p10 / ps"},
        {{25}, 0.6139828678, kQuantileTolerance, "R second order"},
        {{26}, 0.6105871982, kQuantileTolerance, "R multinomial: V = n (ps - d^2)"},
        {{25, 26}, 0.6105871982, kQuantileTolerance, "both: multinomial"},
        {{7}, 0.5645729285, 1e-9, "R: binom.test tails at 0.025 over the discordant pairs"},
    };
    for (const Case& c : cases) {
        Start(kMcNemarTest, 2, 1, 1, c.boxes, {{0, 0.05}, {2, 0.1}, {3, 0.3}, {4, 150}});
        EXPECT_NEAR(Power(), c.power, c.tolerance) << c.source;
    }
}

TEST_F(Paired, McNemarExactNumberOfPairs) {
    // p10 0.1, p01 0.25. R enumeration: 128 pairs 0.7996031, 129 pairs 0.8030988, and no
    // number below 129 reaches 0.8.
    Start(kMcNemarTest, 2, 1, 1, {7}, {{0, 0.05}, {1, 0.8}, {2, 0.15}, {3, 0.35}});
    EXPECT_EQ(Interval(4), std::make_pair(3.0, 99999.0));
    EXPECT_EQ(Solve(4), 129);
    // p10 0.1, p01 0.15 needs more than 200 pairs: R ex(n, .1, .15, .05, 'two') is 0.7997757
    // at 816 and 0.8002746 at 817, and at most 0.7326 below 700.
    TypeRows({{2, 0.05}, {3, 0.25}});
    EXPECT_EQ(Solve(4), 817);
}

TEST_F(Paired, McNemarWithoutDifferenceHasThePowerOfItsLevel) {
    Start(kMcNemarTest, 2, 1, 1, {}, {{0, 0.05}, {1, 0.8}, {2, 0}, {3, 0.3}, {4, 100}});
    EXPECT_NEAR(Power(), 0.05, 1e-15);
    Type(1, 0.8);
    EXPECT_TRUE(DIMGNRL::IsNoSolution(Solve(4)));
}

TEST_F(Paired, InconsistentRowsAreRefused) {
    // p11 above proportion 1.
    Start(kMcNemarTest, 2, 0, 0, {}, {{2, 0.5}, {3, 0.6}, {4, 0.55}, {5, 100}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    // The discordant sum below |d|.
    Start(kMcNemarTest, 2, 1, 1, {}, {{2, 0.2}, {3, 0.15}, {4, 100}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "H1: Proportion 11 Has To Be Less Than or Equal to 0.5.");
    EXPECT_EQ(Messages()[1],
              "H1: Proportion 10 + Proportion 01 Has To Be Greater Than or Equal to 0.2.");
}

TEST_F(Paired, TheRatioOfTheDiscordantCellsIsNotOffered) {
    DIMGLOB.OptGroupValue[20] = 2;
    StartTest(kMcNemarTest, 1, 2);
    EXPECT_EQ(DIMGLOB.OptGroupValue[20], 1);
    EXPECT_FALSE(panel().optIntPar1[2].Visible());
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 52, 15, 85}));
}

TEST_F(Paired, SimulatedPairsAlwaysAddUpToTheStage) {
    // Cells summing to slightly less than 1: a uniform beyond the last sum is a pair of cell 4.
    const std::array<double, 5> cells{0, 0.3, 0.2, 0.1, 0.3999};
    std::array<int, 5> counts{};
    platform::RandomizeSeed(3);
    TESTMCN::DrawPairs(10000, cells, counts);
    EXPECT_EQ(counts[1] + counts[2] + counts[3] + counts[4], 10000);
    TESTMCN::DrawPairs(0, cells, counts);
    EXPECT_EQ(counts[1] + counts[2] + counts[3] + counts[4], 10000);
}

TEST_F(Paired, McNemarSimulationAgreesWithR) {
    // R: 10^5 studies of 150 pairs, cells p00 0.3, p01 0.2, p10 0.1, p11 0.4 (rmultinom,
    // set.seed(1)), uncorrected two-sided statistic: rejection rate 0.61495 (standard error
    // 0.0015).
    Start(kMcNemarTest, 2, 0, 0, {}, {{2, 0.5}, {3, 0.6}, {4, 0.4}, {5, 150}});
    std::array<double, 5> h0{}, h1{};
    double lower = 0, upper = 0;
    TESTMCN::PairedSimParams(h0, h1, lower, upper, 0);
    EXPECT_NEAR(h1[2], 0.2, 1e-15);
    EXPECT_NEAR(h0[2], h0[3], 1e-15) << "H0 splits the discordant pairs evenly";
    EXPECT_NEAR(h0[4], 0.4, 1e-15);
    platform::RandomizeSeed(11);
    constexpr int kStudies = 20000;
    int rejected = 0;
    for (int i = 0; i < kStudies; ++i) {
        std::array<int, 5> counts{};
        TESTMCN::DrawPairs(150, h1, counts);
        rejected += TESTMCN::McNemarPValue(counts, lower, upper) < 0.05;
    }
    const double rate = static_cast<double>(rejected) / kStudies;
    const double se = std::sqrt(0.0015 * 0.0015 + rate * (1 - rate) / kStudies);
    EXPECT_NEAR(rate, 0.61495, 3 * se);
    const std::array<int, 5> none{0, 40, 0, 0, 60};
    EXPECT_EQ(TESTMCN::McNemarPValue(none, lower, upper), 1);
}

// ---------------------------------------------------------------------------------------------
// Paired-proportions test

TEST_F(Paired, PairedRowLists) {
    Start(kPairedTest, 2, 1, 1, {}, {});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 51, 52, 15, 85}));
    Start(kPairedTest, 3, 1, 1, {}, {});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 71, 72, 52, 15, 85}));
    Start(kPairedTest, 1, 0, 0, {}, {});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 51, 8, 69, 123, 85}));
}

TEST_F(Paired, PairedPowers) {
    struct Case {
        std::initializer_list<int> boxes;
        int tails;
        double d0, power;
        const char* source;
    };
    // p10 0.1, p01 0.2, 150 pairs, level 0.05.
    const Case cases[] = {
        // Restricted ML with d0 = 0: SE0 = sqrt(ps / n), SE1 = sqrt((ps - d^2) / n), the McNemar
        // multinomial power.
        {{}, 2, 0, 0.6105871982, "R: McNemar multinomial"},
        {{}, 1, -0.05, 0.9554645473, "R: restricted estimate by the quadratic, one-sided"},
        // The score is n (d - d0) / V0 (V0 = ps here): null sd sqrt(n / V0), H1 sd
        // sqrt(n (ps - d^2)) / V0; without a continuity term the power is the restricted ML one.
        {{27}, 2, 0, 0.6105872461, "R: score U / its standard deviations"},
        {{27, 1}, 2, 0, 0.5930390085, "R: the same with a continuity term of 1"},
    };
    for (const Case& c : cases) {
        Start(kPairedTest, c.tails, 1, 1, c.boxes,
              {{0, 0.05}, {2, c.d0}, {3, 0.1}, {4, 0.3}, {5, 150}});
        EXPECT_NEAR(Power(), c.power, kQuantileTolerance) << c.source;
    }
    // Boxes 27 and 30 (set directly: the panel lets only one be ticked): the power by the score.
    Start(kPairedTest, 2, 1, 1, {27}, {{0, 0.05}, {2, 0}, {3, 0.1}, {4, 0.3}, {5, 150}});
    const double score = Power();
    TESTMCN::state().ChkUnrestrictedML = 1;
    EXPECT_EQ(Power(), score);
}

TEST_F(Paired, ScoreTestPowerIsNams) {
    // The power of the score test (Nam 1997, Tango's statistic) at level a:
    //   Phi((sqrt(n) (d - d0) - qnorm(1 - a) sqrt(V0)) / sqrt(ps - d^2)),
    // V0 = 2 p~10 + d0 - d0^2 with p~10 the restricted ML estimate of p10 under d0, and for two
    // one-sided tests the sum of the two sides' powers minus 1. In R:
    //   rmle <- function(p10, p01, d0) optimize(function(x) -(p10*log(x) + p01*log(x+d0) +
    //     (1-p10-p01)*log(1-2*x-d0)), c(max(0,-d0)+1e-12, (1-d0)/2-1e-12), tol=1e-14)$minimum
    //   v0 <- function(d0, d, ps) 2*rmle((ps-d)/2, (ps+d)/2, d0) + d0 - d0^2
    //   nam1 <- function(n, d0, d, ps, a)
    //     pnorm((sqrt(n)*(d-d0) - qnorm(1-a)*sqrt(v0(d0,d,ps)))/sqrt(ps-d^2))
    //   nameq <- function(n, dL, dU, d, ps, a) nam1(n, dL, d, ps, a) +
    //     pnorm((sqrt(n)*(dU-d) - qnorm(1-a)*sqrt(v0(dU,d,ps)))/sqrt(ps-d^2)) - 1
    // Nam's sample size for d0 -0.1, d 0, ps 0.2, one-sided 0.025 and power 0.8 is 170.13; a
    // simulation of Tango's test (20000 studies) gave power 0.807 at 170 pairs, 0.841 at 182.
    struct Case {
        int tails;
        std::initializer_list<std::pair<int, double>> rows;
        double power;
        const char* source;
    };
    const Case cases[] = {
        {1,
         {{0, 0.025}, {2, -0.1}, {3, 0}, {4, 0.2}, {5, 170}},
         0.7996818839,
         "R: nam1(170, -0.1, 0, 0.2, 0.025)"},
        {1,
         {{0, 0.05}, {2, -0.05}, {3, 0.05}, {4, 0.3}, {5, 100}},
         0.56276362,
         "R: nam1(100, -0.05, 0.05, 0.3, 0.05)"},
        {3,
         {{0, 0.05}, {2, -0.15}, {3, 0.15}, {4, 0.02}, {5, 0.22}, {6, 200}},
         0.9840399482,
         "R: nameq(200, -0.15, 0.15, 0.02, 0.22, 0.05)"},
        {3,
         {{0, 0.05}, {2, -0.1}, {3, 0.12}, {4, -0.01}, {5, 0.3}, {6, 300}},
         0.8721476313,
         "R: nameq(300, -0.1, 0.12, -0.01, 0.3, 0.05)"},
    };
    for (const Case& c : cases) {
        Start(kPairedTest, c.tails, 1, 1, {27}, c.rows);
        EXPECT_NEAR(Power(), c.power, kQuantileTolerance) << c.source;
    }
    // Two one-sided tests with a continuity term of 1 on each side's score: R
    //   vL <- v0(-0.15, 0.02, 0.22); vU <- v0(0.15, 0.02, 0.22); s1 <- sqrt(200*(0.22-0.02^2))
    //   pnorm((200*0.17/vL - 1 - qnorm(0.95)*sqrt(200/vL))/(s1/vL)) +
    //     pnorm((200*0.13/vU - 1 - qnorm(0.95)*sqrt(200/vU))/(s1/vU)) - 1
    Start(kPairedTest, 3, 1, 1, {27, 1},
          {{0, 0.05}, {2, -0.15}, {3, 0.15}, {4, 0.02}, {5, 0.22}, {6, 200}});
    EXPECT_NEAR(Power(), 0.9824187598, kQuantileTolerance);
}

TEST_F(Paired, ScoreTestOfEquivalenceIsTheRestrictedFormAtBothLimits) {
    // For the expected data each limit's score at its restricted estimates is n (d - dk) / Vk, so
    // without a continuity term the two one-sided score tests have the power of the restricted
    // form at both limits alike: no limit's estimate may be moved off the maximum. The number of
    // pairs 213.7145 gives probability 0.8 for limits -0.1 and 0.1, d 0.02, ps 0.2 and level 0.05
    // (R: nameq(213.7145382, -0.1, 0.1, 0.02, 0.2, 0.05) = 0.8 with nameq of the test above).
    struct Case {
        double dL, dU, d, ps, n;
    };
    const Case cases[] = {{-0.1, 0.1, 0.02, 0.2, 213.7145382},
                          {-0.15, 0.15, 0.02, 0.22, 40},
                          {-0.1, 0.12, -0.01, 0.3, 300}};
    for (const Case& c : cases) {
        const std::initializer_list<std::pair<int, double>> rows = {{0, 0.05}, {2, c.dL}, {3, c.dU},
                                                                    {4, c.d},  {5, c.ps}, {6, c.n}};
        Start(kPairedTest, 3, 1, 1, {}, rows);
        const double restricted = Power();
        Start(kPairedTest, 3, 1, 1, {27}, rows);
        EXPECT_NEAR(Power(), restricted, 1e-9) << c.n << " pairs";
    }
    Start(kPairedTest, 3, 1, 1, {27},
          {{0, 0.05}, {2, -0.1}, {3, 0.1}, {4, 0.02}, {5, 0.2}, {6, 213.7145382}});
    EXPECT_NEAR(Power(), 0.8, kQuantileTolerance);
}

TEST_F(Paired, PairedSimulatedStatistic) {
    DIMGLOB.NoOfTails = 2;
    const std::array<int, 5> counts{0, 50, 30, 15, 55};
    // d0 = 0 without boxes: McNemar's (x01 - x10) / sqrt(x01 + x10).
    EXPECT_NEAR(TESTMCN::PairedPValue(counts, 0, 0, 0), TESTMCN::McNemarPValue(counts, 0, 0),
                1e-12);
    // Boxes 27 and 30: the simulation by the unrestricted ML variance.
    TESTMCN::state().ChkUnrestrictedML = 1;
    const double unrestricted = TESTMCN::PairedPValue(counts, 0, 0, 0);
    TESTMCN::state().ChkScore = 1;
    EXPECT_EQ(TESTMCN::PairedPValue(counts, 0, 0, 0), unrestricted);
    const std::array<int, 5> empty{};
    EXPECT_EQ(TESTMCN::PairedPValue(empty, 0, 0, 0), 1);
}

TEST_F(Paired, EquivalenceLimitsInTheWrongOrderAreRefusedAfterTheCoreChecks) {
    Start(kPairedTest, 3, 1, 1, {}, {{2, 0.2}, {3, -0.2}, {4, 0.1}, {5, 0.3}, {6, 100}});
    DIMGLOB.CalcParPos = 1;
    EXPECT_FALSE(SELLIST::CheckInput());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "H0: Left Equivalence Limit Has To Be Less Than or Equal to -0.2.");
    // Both checks run: a core failure and the order are both reported.
    TypeRows({{5, 0.05}});
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_EQ(Messages().size(), 3u);
    // Equal limits pass the order check.
    TypeRows({{2, 0.1}, {3, 0.1}, {5, 0.3}});
    EXPECT_TRUE(SELLIST::CheckInput());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The plain functions, with the plan written by hand (no working copy)

namespace {

// A paired design of n pairs with discordant cells p10 and p01 and the H0 difference d0 (or the
// limits lower and upper).
TESTMCN::Inputs PairsOf(int variant, POWEREQ::Plan plan, double n, double p10, double p01,
                        double d0 = 0, double lower = 0, double upper = 0) {
    TESTMCN::Inputs in;
    in.plan = plan;
    in.variant = variant;
    in.n = n;
    in.p10 = p10;
    in.p01 = p01;
    in.ps = p10 + p01;
    in.d = p01 - p10;
    in.d0 = d0;
    in.lower = lower;
    in.upper = upper;
    return in;
}

// R, for the restricted estimates of the paired test:
//   rmle <- function(p10, p01, d0) optimize(function(x) -(p10*log(x) + p01*log(x+d0) +
//     (1-p10-p01)*log(1-2*x-d0)), c(max(0,-d0)+1e-12, (1-d0)/2-1e-12), tol=1e-14)$minimum
//   v0 <- function(d0, d, ps) 2*rmle((ps-d)/2, (ps+d)/2, d0) + d0 - d0^2
// and McNemar's exact power, the binomial test of the (0, 1) pairs given k discordant ones
// weighted by dbinom(k, n, ps):
//   ex(n, p10, p01, a, side): sum over k in 1:n of dbinom(k, n, p10 + p01) times the power of
//   the test with critical counts from pbinom(., k, .5) at a (a / 2 each side when two-sided)
//   under binomial(k, p01 / (p10 + p01)).
TEST(PairedPlain, PowerOfEachApproachAndSidedness) {
    struct Case {
        TESTMCN::Inputs in;
        double power, tolerance;
        const char* source;
    };
    auto with = [](TESTMCN::Inputs in, auto&& change) {
        change(in);
        return in;
    };
    const Case cases[] = {
        {PairsOf(0, PlanAt(0.025, 1), 150, 0.1, 0.2), 0.615182554643, 1e-8,
         "R: pnorm((.1 - qnorm(.975) sqrt(.3/150)) / (sqrt(4 * 150 * .2 * .1 / .3) / 150))"},
        {with(PairsOf(0, PlanAt(0.05, 2), 120, 0.08, 0.2), [](auto& in) { in.secondOrder = true; }),
         0.715274375049, 1e-8,
         "R: V <- n (ps^2 - d^2 (ps + 3) / 4) / ps; b <- sqrt(ps / n); s <- sqrt(V) / n; "
         "pnorm((d - qnorm(.975) b) / s) + pnorm((-d - qnorm(.975) b) / s)"},
        {with(PairsOf(0, PlanAt(0.05, 1, true), 100, 0.25, 0.1),
              [](auto& in) { in.multinomial = true; }),
         0.821395007865, 1e-8,
         "R: pnorm((.15 - qnorm(.95) sqrt(.35/100)) / sqrt((.35 - .15^2)/100))"},
        {with(PairsOf(0, PlanAt(0.05, 1), 60, 0.1, 0.25), [](auto& in) { in.exact = true; }),
         0.563315037641, 1e-9, "R: ex(60, .1, .25, .05, 'upper')"},
        {with(PairsOf(0, PlanAt(0.05, 1, true), 80, 0.2, 0.08), [](auto& in) { in.exact = true; }),
         0.590687612222, 1e-9, "R: ex(80, .2, .08, .05, 'lower')"},
        // From 200 discordant pairs on too, the binomial test at every k (a normal form of the
        // test with the continuity correction 1/2 took over there: 0.07533 and 0.04329). The
        // enumeration of ExactPowers.h with Boost.Math.
        {with(PairsOf(0, PlanAt(0.05, 2), 900, 0.145, 0.155), [](auto& in) { in.exact = true; }),
         0.075687956193, 1e-11, "ex(900, .145, .155, .05, 'two')"},
        // No difference: below the level.
        {with(PairsOf(0, PlanAt(0.05, 2), 900, 0.15, 0.15), [](auto& in) { in.exact = true; }),
         0.043499208061, 1e-11, "ex(900, .15, .15, .05, 'two')"},
        {PairsOf(1, PlanAt(0.025, 1), 170, 0.1, 0.1, -0.1), 0.799681883945, 1e-8,
         "R: pnorm((.1 - qnorm(.975) sqrt(v0(-.1, 0, .2)/170)) / sqrt(.2/170))"},
        {with(PairsOf(1, PlanAt(0.05, 1), 150, 0.1, 0.2), [](auto& in) { in.contCorr = true; }),
         0.700386166474, 1e-8,
         "R: pnorm((.1 - .5/150 - qnorm(.95) sqrt(v0(0, .1, .3)/150)) / sqrt((.3 - .01)/150))"},
        // R: d0 0 restricts both discordant cells to ps / 2: b <- sqrt(.3/100);
        // s <- sqrt((.3 - .04^2)/100); pnorm((.04 - .5/100 - qnorm(.975) b) / s) +
        // pnorm((-.04 - .5/100 - qnorm(.975) b) / s)
        {with(PairsOf(1, PlanAt(0.05, 2), 100, 0.13, 0.17), [](auto& in) { in.contCorr = true; }),
         0.0953136031, 1e-9, "R: corrected two-sided paired test"},
        {PairsOf(2, PlanAt(0.05, 3), 200, 0.1, 0.12, -0.15, -0.15, 0.15), 0.984039948207, 1e-8,
         "R: s <- sqrt((.22 - .02^2)/200); pnorm((.17 - qnorm(.95) sqrt(v0(-.15, .02, .22)/200)) "
         "/ s) + pnorm((.13 - qnorm(.95) sqrt(v0(.15, .02, .22)/200)) / s) - 1"},
        {with(PairsOf(2, PlanAt(0.05, 3), 200, 0.1, 0.12, -0.15, -0.15, 0.15),
              [](auto& in) { in.unrestrictedML = true; }),
         0.988401887563, 1e-8,
         "R: pnorm(.17/s - qnorm(.95)) + pnorm(.13/s - qnorm(.95)) - 1, s as above"},
    };
    for (const Case& c : cases) {
        ExpectPowerResidual([](const TESTMCN::Inputs& in) { return TESTMCN::PowerResidual(in); },
                            c.in, c.power, c.tolerance, c.source);
    }
}

// McNemar's exact power carried from one number of discordant pairs to the next equals the
// enumeration of ExactPowers.h (Boost.Math: each critical count by halving, each conditional
// power from Boost's binomial) at every size, to a hundred thousand pairs; both tails, two
// sides, all discordant pairs of one kind, and a level a tail equals (P(X <= 0 | 4) = 1/16).
TEST(McNemarPlain, ExactPowerEqualsAnIndependentEnumeration) {
    struct Case {
        double alpha;
        int tails;
        bool left;
        long n;
        double p10, p01;
    };
    const Case cases[] = {
        {0.05, 2, false, 150, 0.1, 0.2},       {0.05, 1, false, 60, 0.1, 0.25},
        {0.05, 1, true, 80, 0.2, 0.08},        {0.05, 2, false, 900, 0.145, 0.155},
        {0.01, 1, false, 5000, 0.03, 0.04},    {0.05, 2, false, 20000, 0.25, 0.255},
        {0.025, 1, true, 99999, 0.004, 0.003}, {0.05, 2, false, 3000, 0.3, 0.3},
        {0.05, 1, false, 40, 0, 0.2},          {0.05, 1, true, 40, 0, 0.2},
        {0.0625, 1, true, 12, 0.3, 0.1},       {0.1, 2, false, 2, 0.5, 0.2},
    };
    for (const Case& c : cases) {
        const double ps = c.p10 + c.p01, d = c.p01 - c.p10;
        const double reference =
            testsupport::exact::McNemar(c.p10, c.p01, c.alpha, c.tails, c.left).Power(c.n);
        const TESTMCN::ExactPowers p =
            TESTMCN::ExactTestPowers(PlanAt(c.alpha, c.tails, c.left), c.n, d, ps);
        EXPECT_NEAR(p.power, reference, 1e-11) << c.n << " " << c.p10 << " " << c.p01;
        EXPECT_GE(p.bounds.rising + p.bounds.falling, p.power - 1e-12) << c.n;
    }
    EXPECT_TRUE(DIMGNRL::IsNoSolution(TESTMCN::ExactPower(PlanAt(0.05, 3), 100, 0.1, 0.3)));
    EXPECT_TRUE(DIMGNRL::IsNoSolution(TESTMCN::ExactPower(PlanAt(0.05, 2), 2e6, 0.1, 0.3)));
}

// The search for the number of pairs starts from the first number whose bounds reach the target:
// their sum never lies below the power, the rising one never falls and the falling one never
// grows as the number of pairs grows, for effects on either side, one- and two-sided.
TEST(McNemarPlain, TheSearchBoundsNeverLieBelowThePowerAndMoveOneWay) {
    struct Case {
        double alpha;
        int tails;
        bool left;
        double d, ps;
    };
    const Case cases[] = {{0.05, 2, false, 0.05, 0.3},  {0.05, 2, false, -0.1, 0.25},
                          {0.025, 1, false, 0.08, 0.2}, {0.05, 1, true, -0.03, 0.5},
                          {0.05, 1, true, 0.03, 0.5},   {0.05, 2, false, 0, 0.4}};
    for (const Case& c : cases) {
        DIMROOT::CountBounds before{0, 1};
        for (int n = 1; n <= 600; ++n) {
            const TESTMCN::ExactPowers p =
                TESTMCN::ExactTestPowers(PlanAt(c.alpha, c.tails, c.left), n, c.d, c.ps);
            EXPECT_GE(p.bounds.rising + p.bounds.falling, p.power - 1e-12) << n;
            // (Binomial weights that add up to 1 within some 1e-12.)
            EXPECT_GE(p.bounds.rising, before.rising - 1e-10) << n;
            EXPECT_LE(p.bounds.falling, before.falling + 1e-10) << n;
            before = p.bounds;
        }
    }
}

TEST(PairedPlain, SimulatedPValuesAtThePlan) {
    // Counts 1 to 4: p00, p01, p10, p11.
    const std::array<int, 5> few{0, 40, 14, 5, 41}, many{0, 50, 30, 15, 55};
    TESTMCN::SimChoices choices;
    choices.plan = PlanAt(0.05, 2);
    choices.exact = true;
    // R: binom.test(14, 19, 0.5)$p.value
    EXPECT_NEAR(TESTMCN::McNemarPValue(choices, few, 0, 0), 0.0635681152344, 1e-9);
    choices.exact = false;
    // R: mcnemar.test(matrix(c(50, 15, 30, 55), 2), correct = FALSE)$p.value; one-sided
    // pnorm(-15 / sqrt(45)).
    EXPECT_NEAR(TESTMCN::McNemarPValue(choices, many, 0, 0), 0.0253473186775, 1e-9);
    choices.plan = PlanAt(0.05, 1);
    EXPECT_NEAR(TESTMCN::McNemarPValue(choices, many, 0, 0), 0.0126736593387, 1e-9);
    // The paired test against d0 -0.05 with the restricted estimate of the counts: R
    //   r10 <- optimize(function(x) -(15*log(x) + 30*log(x-.05) + 105*log(1-2*x+.05)),
    //                   c(.05+1e-12, .525-1e-12), tol=1e-14)$minimum
    //   1 - pnorm((15 + 150*.05) / sqrt(150*(2*r10 - .05 - .05^2)))
    EXPECT_NEAR(TESTMCN::PairedPValue(choices, many, -0.05, 0, 0), 0.000520282658258, 1e-8);
    // Unrestricted, two-sided against 0.05: R q01 <- .2; q10 <- .1;
    //   2 pnorm(-abs(15 - 7.5) / sqrt(150 (q01 + q10 - (q01 - q10)^2)))
    choices.plan = PlanAt(0.05, 2);
    choices.unrestrictedML = true;
    EXPECT_NEAR(TESTMCN::PairedPValue(choices, many, 0.05, 0, 0), 0.255476811455, 1e-9);
}

}  // namespace
