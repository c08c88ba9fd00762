// The binomial distribution parameters through the program: the rows of each problem, the point
// estimate and the one-sample interval solved for the open row against R, the odds variant, the
// refusals, the Test through the binomial test and the simulated intervals in a Monte Carlo window.
#include "estimation/PARBIN.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <string>
#include <vector>

#include "EstimationFixture.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "sequential/GroupSeq.h"
#include "support/ExactPowers.h"
#include "ui/frmDistrGraph.h"
#include "ui/frmShiftModel.h"

namespace {

class ParBin : public EstimationProgram {
  protected:
    // A new Calculation window with the options chosen and "&Continuity Correction" ticked.
    static void OpenCorrected(const Choice& c) {
        StartFromMenu("mnuPar", kBinomial);
        Select(c);
        panel().chkCheck[0].UserClick();
        Accept();
    }
};

TEST_F(ParBin, PointEstimateOfOneProportion) {
    Open(kBinomial, {kPointEstimate, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 102, 85}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Proportion");
    // R: qnorm(0.975)^2 * 0.21 / 0.05^2 = 322.6825 (the fast quantile 1.96039 gives 322.8).
    TypeRowsFromTop({"0.05", "0.05", "0.3", "100"});
    const double plain = Compute(3);
    EXPECT_NEAR(plain, 322.8, 0.3);
    // The continuity term widens the allowed error: a smaller n. R: uniroot of
    // qnorm(0.975) sqrt(0.21 / n) - 0.05 - 1 / (2 n): 302.3518.
    OpenCorrected({kPointEstimate, 0, 1, 2});
    ASSERT_EQ(PARBIN::state().ContCorr, 1);
    TypeRowsFromTop({"0.05", "0.05", "0.3", "100"});
    EXPECT_NEAR(Compute(3), 302.3518, 0.3);
    // One-sided: the upper error row.
    Open(kBinomial, {kPointEstimate, 0, 1, 1});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 19, 102, 85}));
}

TEST_F(ParBin, OddsOneIsTheProportionOneHalf) {
    Open(kBinomial, {kPointEstimate, 0, 1, 2});
    TypeRowsFromTop({"0.05", "0.04", "0.5", "100"});
    const double byProportion = Compute(3);
    Open(kBinomial, {kPointEstimate, 1, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 233, 85}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Odds");
    TypeRowsFromTop({"0.05", "0.04", "1", "100"});
    EXPECT_NEAR(Compute(3), byProportion, 1e-3);
    // R: qnorm(0.975)^2 * 0.25 / 0.04^2 = 600.2279.
    EXPECT_NEAR(byProportion, 600.2279, 0.6);
}

TEST_F(ParBin, PointEstimateOfADifferenceAndTheRangeOfTheSecondProportion) {
    // Proportion 2 as a value, sample size 2 as a ratio to sample size 1.
    Open(kBinomial, {kPointEstimate, 0, 2, 2, {{0, 0}, {1, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 103, 104, 4, 5}));
    EXPECT_EQ(DIMGLOB.EstimTitle, "Proportion 2 - Proportion 1");
    // R: qnorm(0.975)^2 * (0.21 + 0.24) / 0.05^2 = 691.4626.
    TypeRowsFromTop({"0.05", "0.05", "0.3", "0.4", "100", "1"});
    EXPECT_NEAR(Compute(4), 691.4626, 0.7);
    // The second proportion as a difference: 0.9 + 0.2 leaves the range of proportion 1.
    Open(kBinomial, {kPointEstimate, 0, 2, 2, {{0, 1}, {1, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{143, 18, 103, 105, 4, 5}));
    TypeRowsFromTop({"0.05", "0.05", "0.9", "0.2", "100", "1"});
    ComputeText(4);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_NE(Prompts().back().find("Has To Be"), std::string::npos) << Prompts().back();
}

TEST_F(ParBin, IntervalOfOneProportion) {
    Open(kBinomial, {kInterval, 0, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 100, 102, 85}));
    // R: r = sqrt(max(0.25 - n (w / (2 z))^2, 0)), se = sqrt(0.21 / n), z = qnorm(0.975);
    // uniroot in n of pnorm((0.5 - r - 0.3) / se) + 1 - pnorm((0.5 + r - 0.3) / se) - 0.9:
    // 340.6832.
    TypeRowsFromTop({"0.95", "0.9", "0.1", "0.3", "100"});
    EXPECT_NEAR(Compute(4), 340.6832, 0.5);
    // The same probability at n = 300: 0.09930231.
    TypeRowsFromTop({"", "", "", "", "300"});
    EXPECT_NEAR(Compute(1), 0.09930231, 2e-3);
    // Once w reaches z / sqrt(n) even the widest interval is narrower: probability 1, whatever
    // the proportion (the row shows its catalogue top 0.99999); the search for n stops at
    // (z / w)^2.
    TypeRowsFromTop({"", "", "0.2", "0.5", "97"});
    EXPECT_NEAR(Compute(1), 1, 1e-5);
    DIMGLOB.CalcParPos = 4;
    double lo = 1, hi = 99999;
    PARBIN::SetBounds(lo, hi);
    const double z = PROBDIST::NormalQuantileFast(0.975);
    EXPECT_NEAR(hi, (z / 0.2) * (z / 0.2), 1e-9);
}

TEST_F(ParBin, IntervalWithTheContinuityCorrectionNeedsMore) {
    OpenCorrected({kInterval, 0, 1, 2});
    ASSERT_EQ(PARBIN::state().ContCorr, 1);
    // R: as above with w - 2 cc, cc = 1 / (2 n): 359.9579.
    TypeRowsFromTop({"0.95", "0.9", "0.1", "0.3", "100"});
    EXPECT_NEAR(Compute(4), 359.9579, 0.5);
    // No interval is narrower than its continuity term 2 cc = 1 / n: at n 30, w 0.02 < 1/30
    // the probability is 0 (shown at the row's lowest value, 0.00001).
    TypeRowsFromTop({"0.95", "0.9", "0.02", "0.3", "30"});
    EXPECT_LE(Compute(1), 1e-5);
}

TEST_F(ParBin, OddsOfAnIntervalAreSearchedOnTheirSideOfOne) {
    // The chance of a narrow interval is least at odds 1 (the proportion 0.5) and the same at odds
    // o and 1/o: the odds are solved on the side of 1 that holds the row's value. R, z <-
    // qnorm(0.975): pr <- function(p, n, w) { se <- sqrt(p * (1 - p) / n)
    //   r <- sqrt(max(0.25 - n * (w / (2 * z))^2, 0))
    //   pnorm((0.5 - r - p) / se) + 1 - pnorm((0.5 + r - p) / se) }
    // pr(0.75, 100, 0.17) = 0.510703 (odds 3 and 1/3); pr(0.5, 100, 0.19) = 0.0141024, the least.
    Open(kBinomial, {kInterval, 1, 1, 2});
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 100, 233, 85}));
    const struct {
        const char *p, *w, *held;
        double odds, tolerance;
    } cases[] = {
        {"0.510703", "0.17", "2", 3, 0.002},
        {"0.510703", "0.17", "5", 3, 0.002},
        {"0.510703", "0.17", "0.5", 1.0 / 3, 0.0005},
        {"0.0141024", "0.19", "1", 1, 0.05},  // the least: a double root
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        TypeRowsFromTop({"0.95", c.p, c.w, c.held, "100"});
        EXPECT_NEAR(Compute(3), c.odds, c.tolerance);
        EXPECT_TRUE(Prompts().empty()) << Prompts().back();
    }
}

// A proportion's error, and its interval's width, are the same at p and 1 - p: the proportion is
// solved on the side of one half that holds the row's value, not as its mirror. R, with pr as
// above: pr(0.7, 100, 0.17) = 0.1432717; the point estimate's roots of
// qnorm(0.975) * sqrt(p * (1 - p) / 100) = 0.09 are 0.3021551 and 0.6978449.
TEST_F(ParBin, AProportionIsSolvedOnItsSideOfOneHalf) {
    const struct {
        const char* held;
        double p;
    } sides[] = {{"0.8", 0.7}, {"0.6", 0.7}, {"0.2", 0.3}, {"0.4", 0.3}};
    Open(kBinomial, {kInterval, 0, 1, 2});
    for (const auto& c : sides) {
        SCOPED_TRACE(c.held);
        TypeRowsFromTop({"0.95", "0.1432717", "0.17", c.held, "100"});
        EXPECT_NEAR(Compute(3), c.p, 0.002);
    }
    Open(kBinomial, {kPointEstimate, 0, 1, 2});
    for (const auto& c : sides) {
        SCOPED_TRACE(c.held);
        TypeRowsFromTop({"0.05", "0.09", c.held, "100"});
        EXPECT_NEAR(Compute(2), c.p < 0.5 ? 0.3021551 : 0.6978449, 0.002);
    }
}

// Two samples, right tail, as they open (H0 difference 0, p1 0.5, difference 0.3, 30 + 30): at a
// null difference of 0 the test pools the proportions, as at no other difference, whose error is
// the unpooled s under H0 and H1 alike, so there the power Phi((d - d0) / s - z) reaches P at
// d0 = d - s (z + Phi^-1(P)). Held at 0, where the power was computed, the difference is 0
// itself (its neighbours' powers lie some 0.02 above); held elsewhere, the root beyond it.
TEST_F(ParBin, NullDifferenceHeldAtItsOwnRootIsKept) {
    Open(kBinomial, {kTest, 0, 2, 1, {{0, 1}}});
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 51, 8, 52, 4, 5}));
    TypeRowsFromTop({"0.05", "", "0", "0.5", "0.3", "30", "1"});
    const std::string shown = ComputeText(1);
    const double power = platform::Val(shown);
    // The pooled test at 0: b from the pooled 0.65.
    const double s = std::sqrt((0.25 + 0.16) / 30), b = std::sqrt(0.65 * 0.35 * 2 / 30);
    const boost::math::normal normal;
    const double z = boost::math::quantile(normal, 0.95);
    EXPECT_NEAR(power, boost::math::cdf(normal, (0.3 - z * b) / s), 5e-6);
    TypeInto(1, shown);
    EXPECT_EQ(ComputeText(2), "0");
    const double d0 = 0.3 - s * (z + boost::math::quantile(normal, power));
    for (const char* held : {"0.1", "0.05", "0.2"}) {
        TypeInto(1, shown);
        TypeInto(2, held);
        EXPECT_NEAR(Compute(2), d0, 2e-5) << held;
    }
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(ParBin, IntervalOfTwoSamplesOnlyAsASimulation) {
    Open(kBinomial, {kInterval, 0, 2, 2});
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back().find("Only Available As Monte Carlo Simulation."), 0u);
    OpenMonteCarlo(kBinomial, {kInterval, 0, 2, 2, {{0, 0}, {1, 2}}});
    EXPECT_EQ(Rows(), (std::vector<int>{22, 101, 100, 103, 104, 4, 5}));
}

// Two samples, proportion 2 as a difference d: with equal groups the power at p1 is the power at
// 1 - d - p1, and a power solved back for proportion 1 has a root on either side of (1 - d) / 2;
// the search keeps to the side of the value the row held.
TEST_F(ParBin, ProportionOneOfTwoSamplesSolvedBackOnTheSideOfItsValue) {
    Open(kBinomial, {kTest, 0, 2, 2, {{0, 1}}});
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 51, 8, 52, 4, 5}));
    // H0 difference 0: the chi-square test's power. R: pw <- function(p1, d = .15, n = 120) {
    //   p2 <- p1 + d; pb <- (p1 + p2) / 2; b <- sqrt(pb * (1 - pb) * 2 / n);
    //   s <- sqrt((p1 * (1 - p1) + p2 * (1 - p2)) / n);
    //   pnorm((d - qnorm(.975) * b) / s) + pnorm((-d - qnorm(.975) * b) / s) }
    // pw(.7) = 0.7984415; pw(p) = .79844 at 0.6999988 and at 0.1500012.
    TypeRowsFromTop({"0.05", "0.8", "0", "0.7", "0.15", "120", "1"});
    EXPECT_NEAR(Compute(1), 0.7984415, 5e-6);
    EXPECT_EQ(ComputeText(3), "0.7");
    TypeInto(3, "0.1");
    EXPECT_EQ(ComputeText(3), "0.15");
    EXPECT_TRUE(Prompts().empty());
}

// The odds test of one sample has one size: its search reads no second size, so the size it
// solves does not depend on a second size (and its form) that an analysis of two samples left in
// the working copy. Odds 1 against 1.5 (proportions 0.5 and 0.6), two-sided 0.05, power 0.8:
// R (qnorm(0.975) * sqrt(0.25) + qnorm(0.8) * sqrt(0.24))^2 / 0.1^2 = 193.8476.
TEST_F(ParBin, TheOddsTestOfOneSampleSolvesItsSizeWhateverASecondSizeLeft) {
    const auto solveSize = [] {
        Open(kBinomial, {kTest, 1, 1, 2});
        EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 225, 226, 85}));
        TypeRowsFromTop({"0.05", "0.8", "1", "1.5"});
        return Compute(4);
    };
    const double fresh = solveSize();
    EXPECT_NEAR(fresh, 193.8476, 0.05);
    // The odds test of two samples, its second size a ratio to the first, 0.001 (row 5).
    Open(kBinomial, {kTest, 1, 2, 2, {{1, 2}}});
    ASSERT_EQ(DIMGLOB.SampleSize2Form, 2);
    TypeRowsFromTop({"0.05", "", "1", "1.5", "20000", "0.001"});
    Compute(1);
    ASSERT_EQ(DIMGLOB.ParValue[5], 0.001);
    EXPECT_EQ(solveSize(), fresh);
    EXPECT_TRUE(Prompts().empty());
}

// With "&Exact Calculation" the Test's power is the exact binomial test's at every size the row
// takes, and its size the smallest whole size whose exact power reaches the target: the
// enumeration of ExactPowers.h (Boost.Math), every size below it falling short. Above 1000 units
// the normal approximation took over, unsaid: 1224.02 for the first case, where the exact power at
// 1225 is 0.78896.
TEST_F(ParBin, TheExactTestsSizeIsItsOwnAtEverySize) {
    struct Case {
        int tails;
        bool left;
        std::vector<std::string> rows;  // from the top, the size row left out
        double p0, pB, p1, level, target;
        long size;
    };
    const Case cases[] = {
        {2, false, {"0.05", "0.8", "0.5", "0.54"}, 0.5, 0, 0.54, 0.05, 0.8, 1232},
        {1, false, {"0.025", "0.8", "0.05", "0.065"}, 0.05, 0, 0.065, 0.025, 0.8, 1870},
        {1, true, {"0.05", "0.9", "0.3", "0.27"}, 0.3, 0, 0.27, 0.05, 0.9, 1949},
        {3, false, {"0.05", "0.9", "0.45", "0.55", "0.5"}, 0.45, 0.55, 0.5, 0.05, 0.9, 1092},
    };
    using testsupport::exact::OneSamplePower;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        StartFromMenu("mnuPar", kBinomial);
        Select({kTest, 0, 1, c.tails});
        if ((panel().chkLeftTail.Value() == platform::vbChecked) != c.left)
            panel().chkLeftTail.UserClick();
        ASSERT_EQ(panel().chkCheck[2].Caption(), "&Exact Calculation");
        if (panel().chkCheck[2].Value() != platform::vbChecked) panel().chkCheck[2].UserClick();
        Accept();
        const auto power = [&](long n) {
            return OneSamplePower(n, c.p0, c.p1, c.level, c.tails, c.left, c.pB);
        };
        TypeRowsFromTop(c.rows);
        const int sizeRow = static_cast<int>(c.rows.size());
        EXPECT_EQ(ComputeText(sizeRow), std::to_string(c.size));
        EXPECT_GE(power(c.size), c.target);
        for (long n = 1; n < c.size; ++n) ASSERT_LT(power(n), c.target) << n;
        EXPECT_NEAR(Compute(1), power(c.size), 5e-6);
        TypeInto(sizeRow, "1001");
        EXPECT_NEAR(Compute(1), power(1001), 5e-6);
    }
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(ParBin, DistributionGraphOfTheTestsTwoBinomials) {
    // The Test goes through the binomial test, whose graph draws the counts under H0 and H1.
    Open(kBinomial, {kTest, 0, 1, 2});
    TypeRowsFromTop({"0.05", "0.9", "0.3", "0.5", "20"});
    Compute(1);
    main().mnuGetInfo[4].UserClick();
    ASSERT_TRUE(platform::Instance<frmDistrGraph>().Loaded());
    EXPECT_TRUE(Prompts().empty());
    const DimGlob& g = DIMGLOB;
    ASSERT_GE(g.DistrMassTable.Cols(), 20);
    EXPECT_NEAR(g.DistrMassTable(1, 6), 0.1916389828, 1e-9);  // R dbinom(6, 20, 0.3)
    EXPECT_NEAR(g.DistrMassTable(2, 10), 0.176197052, 1e-9);  // R dbinom(10, 20, 0.5)
}

TEST_F(ParBin, SimulatedIntervalsOfOneSample) {
    DIMGLOB.NoOfSamples = 1;
    PARBIN::state().ContCorr = 0;
    struct Case {
        int n;
        double x, p, level;
        int covered;
        double width;
    };
    const double z = PROBDIST::NormalQuantileFast(0.975);
    // clang-format off
    const Case cases[] = {
        {0,  0,  0.3, 0.95, 0, DIMGNRL::kNoSolution},          // no sample: no interval
        {20, 0,  0.3, 0.95, 0, 0},                             // no successes: width 0
        {20, 20, 0.3, 0.95, 0, 0},                             // only successes
        {20, 6,  0.3, 0.95, 1, 2 * z * std::sqrt(0.21 / 20)},  // closed form
    };
    // clang-format on
    for (const Case& c : cases) {
        int n1 = c.n, n2 = 0, covered = -1;
        double x1 = c.x, x2 = 0, p1 = c.p, p2 = 0, level = c.level, width = -1;
        PARBIN::SimEstimate(n1, n2, x1, x2, p1, p2, level, covered, width);
        EXPECT_EQ(covered, c.covered) << c.n << " " << c.x;
        EXPECT_NEAR(width, c.width, 1e-9) << c.n << " " << c.x;
    }
    // A true value exactly on a limit is not covered: x = 0 with the continuity correction gives
    // [-1/(2n), 1/(2n)], the truth 1/(2n) on its upper limit.
    PARBIN::state().ContCorr = 1;
    int n1 = 10, n2 = 0, covered = -1;
    double x1 = 0, x2 = 0, p1 = 0.05, p2 = 0, level = 0.95, width = -1;
    PARBIN::SimEstimate(n1, n2, x1, x2, p1, p2, level, covered, width);
    EXPECT_NEAR(width, 0.1, 1e-12);
    EXPECT_EQ(covered, 0);
    PARBIN::state().ContCorr = 0;
}

TEST_F(ParBin, TwoSamplesAtTheCornersFormNoInterval) {
    DIMGLOB.NoOfSamples = 2;
    PARBIN::state().ContCorr = 0;
    const double corners[4][2] = {{0, 0}, {10, 12}, {0, 12}, {10, 0}};
    for (const auto& xy : corners) {
        int n1 = 10, n2 = 12, covered = -1;
        double x1 = xy[0], x2 = xy[1], p1 = 0.3, p2 = 0.4, level = 0.95, width = -1;
        PARBIN::SimEstimate(n1, n2, x1, x2, p1, p2, level, covered, width);
        EXPECT_EQ(width, DIMGNRL::kNoSolution);
        EXPECT_EQ(covered, 0);
    }
    // R: SE = sqrt(0.3 * 0.7 / 10 + 0.5 * 0.5 / 12), estimate 0.2, truth 0.1: covered.
    int n1 = 10, n2 = 12, covered = -1;
    double x1 = 3, x2 = 6, p1 = 0.3, p2 = 0.4, level = 0.95, width = -1;
    PARBIN::SimEstimate(n1, n2, x1, x2, p1, p2, level, covered, width);
    const double se = std::sqrt(0.21 / 10 + 0.25 / 12);
    EXPECT_NEAR(width, 2 * PROBDIST::NormalQuantileFast(0.975) * se, 1e-9);
    EXPECT_EQ(covered, 1);
}

TEST_F(ParBin, SimulatedIntervalInAMonteCarloWindow) {
    // n 50, p 0.3, w 0.25, level 0.95. R: x <- 0:50; ph <- x / 50; se <- sqrt(ph (1 - ph) / 50);
    // sum(dbinom(x, 50, 0.3) * (ph - 1.96 se < 0.3 & 0.3 < ph + 1.96 se)) = 0.9346813, and
    // sum(dbinom(x, 50, 0.3) * (2 * 1.96 se < 0.25)) = 0.4468316.
    OpenMonteCarlo(kBinomial, {kInterval, 0, 1, 2});
    EXPECT_TRUE(Prompts().empty());
    TypeSimRows({"0.25", "0.3"});
    TypeAnalysis(0, "50", "", "0.95");
    Run("20000", "7");
    EXPECT_NEAR(Coverage(), 0.9346813, Tolerance(0.9346813, 20000));
    EXPECT_NEAR(NarrowerThanW(), 0.4468316, Tolerance(0.4468316, 20000));
}

}  // namespace

namespace {

// The group-sequential design of proportions runs through the binomial problem's roles.
class ParBinDesign : public EstimationProgram {
  protected:
    void ResetModules() override {
        EstimationProgram::ResetModules();
        GroupSeq::ResetBoundaryCache();
        GroupSeq::LastGridInterim = 0;
    }
    static void OpenDesign(int interim) {
        StartFromMenu("mnuGrpSeqProp", 0);
        ASSERT_EQ(DIMGLOB.TestNo, 126);
        panel().optSamples[1].UserClick();
        panel().optTails[1].UserClick();
        panel().optInterim[interim].UserClick();
    }
};

// R: (qnorm(0.975) + qnorm(0.9))^2 * (0.3 * 0.7 + 0.5 * 0.5) / 0.2^2 = 120.8354 per group.
constexpr double kFixedSize = 120.8354;

TEST_F(ParBinDesign, WithoutInterimAnalysesTheNormalTestsSize) {
    OpenDesign(0);
    Accept();
    // H0 difference, proportion 1, the H1 difference, the sizes.
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 51, 8, 52, 4, 5}));
    TypeRowsFromTop({"0.05", "0.9", "0", "0.3", "0.2", "", "1"});
    EXPECT_NEAR(Compute(5), kFixedSize, kFixedSize * 0.003);
}

TEST_F(ParBinDesign, PocockInflatesTheFixedSize) {
    OpenDesign(2);
    platform::ModalScript script;
    script.Then([](platform::Form&) {
        platform::Instance<frmShiftModel>().OptDistribution[0].UserClick();
        platform::Instance<frmShiftModel>().cmdOK.UserClick();
    });
    script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
    Accept();
    TypeRowsFromTop({"0.05", "0.9", "0", "0.3", "0.2", "", "1"});
    // rpact getDesignCharacteristics(getDesignGroupSequential(kMax = 3, typeOfDesign = "P",
    // alpha = 0.05, sided = 2, beta = 0.1))$inflationFactor = 1.1506.
    EXPECT_NEAR(Compute(5), kFixedSize * 1.1506, kFixedSize * 1.1506 * 0.003);
}

}  // namespace
