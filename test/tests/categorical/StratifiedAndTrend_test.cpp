// The Mantel-Haenszel test of stratified 2 x 2 tables and the Cochran-Armitage trend test: their
// design sums from the strata and groups grids, the normal powers, and the statistics of simulated
// data, against R.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CategoricalFixture.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "ui/AnalysisWindow.h"

namespace {

using Stratified = CategoricalTest;

// R: z = qnorm(1 - alpha / 2); pnorm((|d| - m - b z) / s) + pnorm((-|d| - m - b z) / s).
TEST_F(Stratified, MantelHaenszelPowerFromItsSums) {
    SetUpRows(kMantelHaenszel, 1, 2,
              {{0, 0.05}, {2, 0.05}, {3, 0.0625}, {4, 0.0625}, {5, 2}, {6, 100}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 307, 308, 309, 310, 320}));
    EXPECT_NEAR(Power(), 0.516005274, kQuantileTolerance);
    // The sums of two strata (p1 0.2 / 0.4, p2 0.35 / 0.55, equal shares, size ratio 1), N 300,
    // without and with the continuity term 0.5 / N.
    TypeRows({{2, 0.0375}, {3, 0.05609375}, {4, 0.0546875}, {6, 300}});
    EXPECT_NEAR(Power(), 0.7859537486, kQuantileTolerance);
    DIMGLOB.CheckValue[1] = 1;
    ListRows();
    TypeRows({{0, 0.05}, {2, 0.0375}, {3, 0.05609375}, {4, 0.0546875}, {5, 2}, {6, 300}});
    EXPECT_NEAR(Power(), 0.7482572554, 1e-9);
    // More strata than the total size: refused.
    Type(5, 400);
    EXPECT_TRUE(std::isnan(Solve(1)));
}

// The summary states the hypotheses of the test: a sum of differences of 0 against the typed sum;
// the two sums of variances are values the power rests on, not hypotheses, and no standard
// deviations.
TEST_F(CategoricalProgram, MantelHaenszelSummaryStatesItsHypothesesAndAssumptions) {
    StartFromMenu("mnuTest", 120);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 307, 308, 309, 310, 320}));
    TypeRows({"0.05", "0.8", "0.0375", "0.05609", "0.05469", "2", "300"});
    // R: (qnorm(0.975) sqrt(0.05609) + qnorm(0.8) sqrt(0.05469))^2 / 0.0375^2 = 310.704.
    EXPECT_EQ(ComputeText(6), "310.7");
    const std::string s = Statement();
    EXPECT_NE(s.find("testing the null hypothesis H0: sum of difference in proportions = 0 (equal "
                     "proportions in every stratum) against the alternative hypothesis H1: sum of "
                     "difference in proportions = 0.0375."),
              std::string::npos)
        << s;
    EXPECT_NE(s.find("The calculation is based on the assumptions that the weighted sum of the "
                     "variances of the proportions is 0.05609 under H0 and 0.05469 under H1 and "
                     "the number of strata is 2."),
              std::string::npos)
        << s;
    EXPECT_EQ(s.find("standard deviation"), std::string::npos) << s;
}

TEST_F(Stratified, MantelHaenszelSumsOfTheStrata) {
    const auto s = TESTMH::StratumSums({{0.2, 0.35, 0.5, 1}, {0.4, 0.55, 0.5, 1}});
    EXPECT_NEAR(s.D, 0.0375, 1e-12);
    EXPECT_NEAR(s.S0, 0.05609375, 1e-12);
    EXPECT_NEAR(s.S1, 0.0546875, 1e-12);
    // Odds ratio 1 keeps the proportion; so do proportions 0 and 1, whose odds do not exist.
    EXPECT_NEAR(TESTMH::ProportionFromOddsRatio(0.3, 1), 0.3, 1e-12);
    EXPECT_EQ(TESTMH::ProportionFromOddsRatio(0, 2), 0);
    EXPECT_EQ(TESTMH::ProportionFromOddsRatio(1, 2), 1);
    EXPECT_NEAR(TESTMH::ProportionFromOddsRatio(0.5, 3), 0.75, 1e-12);
}

TEST_F(Stratified, MantelHaenszelStatisticEqualsR) {
    // R: mantelhaen.test(array(c(5,15,12,8, 10,30,18,22), c(2,2,2)), correct = FALSE / TRUE):
    // X-squared 7.906938282 and 6.887821792; group 2 has more successes, so z > 0.
    const std::vector<TESTMH::StratumCounts> strata = {{5, 20, 12, 20}, {10, 40, 18, 40}};
    EXPECT_NEAR(TESTMH::MHStatistic(strata, false), std::sqrt(7.906938282), 1e-8);
    EXPECT_NEAR(TESTMH::MHStatistic(strata, true), std::sqrt(6.887821792), 1e-8);
    // The correction shrinks |U| towards 0 in either direction.
    const std::vector<TESTMH::StratumCounts> mirrored = {{12, 20, 5, 20}, {18, 40, 10, 40}};
    EXPECT_NEAR(TESTMH::MHStatistic(mirrored, true), -std::sqrt(6.887821792), 1e-8);
    // No variance: 0.
    EXPECT_EQ(TESTMH::MHStatistic({{0, 10, 0, 10}}, false), 0);
}

TEST_F(Stratified, TrendSumsAndSpacing) {
    const auto two = TESTCA::GroupSums({{0.2, 0, 0.5}, {0.4, 1, 0.5}});
    EXPECT_NEAR(two.pbar, 0.3, 1e-12);
    EXPECT_NEAR(two.T, 0.05, 1e-12);
    EXPECT_NEAR(two.VL, 0.25, 1e-12);
    EXPECT_NEAR(two.VT, 0.05, 1e-12);
    const auto four =
        TESTCA::GroupSums({{0.2, 0, 0.25}, {0.25, 1, 0.25}, {0.3, 2, 0.25}, {0.35, 3, 0.25}});
    EXPECT_NEAR(four.T, 0.0625, 1e-12);
    EXPECT_NEAR(four.pbar, 0.275, 1e-12);
    EXPECT_NEAR(four.VL, 1.25, 1e-12);
    EXPECT_NEAR(four.VT, 0.2428125, 1e-12);
    // Equally spaced as typed: decimals whose gaps differ in their last bits as doubles
    // (0.9 - 0.6 is 0.30000000000000004) or as singles, as a grid gives them back, in any order.
    struct Spacing {
        std::vector<double> levels;
        double spacing;
    };
    const auto typed = [](std::vector<double> v) {
        for (double& x : v) x = DIMGNRL::TypedDecimal(static_cast<float>(x));
        return v;
    };
    const Spacing cases[] = {
        {{1, 2, 3, 4}, 1},
        {{1, 2, 4}, 0},
        {{4, 2, 3, 1}, 1},
        {{5}, 0},
        {{0, 0.3, 0.6, 0.9, 1.2, 1.5}, 0.3},
        {typed({0, 0.3, 0.6, 0.9, 1.2, 1.5}), 0.3},
        {typed({0.5, 0.2, 0.4, 0.3, 0.1, 0}), 0.1},
        {typed({0, 0.7, 1.4, 2.1, 2.8, 3.5}), 0.7},
        {typed({0, 1.1, 2.2, 3.3, 4.4, 5.5}), 1.1},
        {typed({-0.25, 0.05, 0.35}), 0.3},
        {typed({1e-5, 2e-5, 3e-5}), 1e-5},
        {typed({100, 250.5, 401}), 150.5},
        {typed({0, 0.3, 0.6, 0.9000001}), 0},
        {typed({0, 0.3, 0.6, 0.6}), 0},
        {{2, 2}, 0},
        // Ten levels, the most a grid holds; none of more.
        {typed({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1}), 0.1},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0},
    };
    for (const Spacing& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.levels));
        EXPECT_EQ(TESTCA::LevelSpacing(c.levels), c.spacing);
    }
}

TEST_F(Stratified, TrendPowerTypedRowsHaveNoCorrection) {
    SetUpRows(kTrend, 1, 2,
              {{0, 0.05}, {2, 0.0625}, {3, 0.275}, {4, 1.25}, {5, 0.2428125}, {6, 4}, {7, 400}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 311, 312, 314, 313, 17, 320}));
    EXPECT_NEAR(Power(), 0.7092137796, kQuantileTolerance);  // spacing 0
    // A stored grid of another analysis does not lend its spacing.
    DIMGLOB.NoOfDataTables = 1;
    DIMGLOB.DataTestNo = 23;
    DIMGLOB.DataMat4.Redim(3, 4);
    for (int c = 1; c <= 4; ++c) DIMGLOB.DataMat4(2, c) = static_cast<float>(c);
    EXPECT_NEAR(Power(), 0.7092137796, kQuantileTolerance);
    // A grid of the test that the analysis does not claim (an earlier analysis left it) neither.
    DIMGLOB.DataTestNo = kTrend;
    EXPECT_NEAR(Power(), 0.7092137796, kQuantileTolerance);
    // Its own grid with levels 0 to 3: spacing 1, continuity 0.5 / N.
    DIMGLOB.TableDerived = true;
    EXPECT_NEAR(Power(), 0.6915880684, kQuantileTolerance);
}

TEST_F(Stratified, TrendStatisticEqualsR) {
    // R: prop.trend.test(c(10, 20, 30), c(50, 50, 50), score = c(1, 2, 4)): X-squared 16.071429.
    EXPECT_NEAR(TESTCA::TrendStatistic({10, 20, 30}, {50, 50, 50}, {1, 2, 4}, 0),
                std::sqrt(16.071429), 1e-6);
    // Decreasing proportions: negative.
    EXPECT_NEAR(TESTCA::TrendStatistic({30, 20, 10}, {50, 50, 50}, {1, 2, 4}, 0),
                -std::sqrt(16.071429), 1e-6);
    // Nothing observed yet, or no variance: 0.
    EXPECT_EQ(TESTCA::TrendStatistic({0, 0}, {0, 0}, {0, 1}, 0), 0);
    EXPECT_EQ(TESTCA::TrendStatistic({0, 0}, {10, 10}, {0, 1}, 0), 0);
}

// ---------------------------------------------------------------------------------------------
// As a user drives them

TEST_F(CategoricalProgram, MantelHaenszelFromTheStrataGrid) {
    StartFromMenu("mnuTest", 120);
    EXPECT_EQ(DIMGLOB.TestNo, kMantelHaenszel);
    panel().optTails[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 307, 308, 309, 310, 320}));
    TypeRows({"0.05", "", "", "", "", "2", "300"});
    platform::ModalScript script;
    script.Then([](platform::Form&) {
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 4);
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 2);
        TypeCell("0.2");
        TypeCell("0.4");
        TypeCell("0.35");
        TypeCell("0.55");
        TypeCell("0.5");
        TypeCell("");  // completed to 0.5
        TypeCell("1");
        TypeCell("-1");  // refused
        EXPECT_EQ(grid().txtText.Text(), "");
        TypeCell("1");
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(Prompts().back(), "Ratio in Cell  (4, 2)  Must Be > 0.");
    EXPECT_NEAR(platform::Val(Shown(2)), 0.0375, 1e-6);
    EXPECT_NEAR(platform::Val(Shown(3)), 0.05609375, 1e-5);  // shown to five decimals
    EXPECT_NEAR(platform::Val(Shown(4)), 0.0546875, 1e-5);
    EXPECT_NEAR(Compute(1), 0.7859537486, 1e-3);  // R, as in the role test
}

// Sums filled from the strata grid are used whole, though their rows show five decimals (the help
// page's grid example). R, Woolson, Bean and Rojas: (qnorm(0.975) sqrt(S0) + qnorm(0.8)
// sqrt(S1))^2 / D^2 = 310.714748 with S0 0.05609375 and S1 0.0546875 (310.7043898 from the shown
// 0.05609 and 0.05469); the power at 300, pnorm((D - z sqrt(S0/N)) / sqrt(S1/N)) +
// pnorm((-D - z sqrt(S0/N)) / sqrt(S1/N)) = 0.7859537486 (0.7859678075 from the shown sums). The
// whole values go with the window to another window and back; a sum typed over one is taken as
// typed: S0 0.0561 with S1 whole gives 310.7390598.
TEST_F(CategoricalProgram, MantelHaenszelSumsFromTheGridAreUsedWhole) {
    StartFromMenu("mnuTest", 120);
    panel().optTails[1].UserClick();
    Accept();
    TypeRows({"0.05", "0.8", "", "", "", "2", "300"});
    platform::ModalScript script;
    script.Then(Fill({{"0.2", "0.4"}, {"0.35", "0.55"}, {"0.5", "0.5"}, {"1", "1"}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(Shown(3), "0.05609");
    EXPECT_EQ(Shown(4), "0.05469");
    EXPECT_EQ(ComputeText(1), "0.78595");
    TypeInto(1, "0.8");
    EXPECT_EQ(ComputeText(6), "310.71");
    EXPECT_NEAR(DIMGLOB.ParValue[6], 310.714748, 1e-3);
    const int first = DIMGLOB.CurWin;
    OpenWindow(0);
    AnalysisWindowOf(first)->UserActivate();
    ASSERT_EQ(DIMGLOB.CurWin, first);
    TypeInto(6, "300");
    EXPECT_EQ(ComputeText(1), "0.78595");
    TypeInto(1, "0.8");
    EXPECT_EQ(ComputeText(6), "310.71");
    TypeInto(3, "0.0561");
    EXPECT_EQ(ComputeText(6), "310.74");
}

TEST_F(CategoricalProgram, TrendFromTheGroupsGrid) {
    StartFromMenu("mnuTest", 130);
    EXPECT_EQ(DIMGLOB.TestNo, kTrend);
    panel().optTails[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 311, 312, 314, 313, 17, 320}));
    TypeRows({"0.05", "", "", "", "", "", "4", "400"});
    platform::ModalScript script;
    // Levels typed out of order: sorted, spacing 1.
    script.Then(
        Fill({{"0.2", "0.25", "0.3", "0.35"}, {"0", "1", "2", "3"}, {"0.25", "0.25", "0.25", ""}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_NEAR(platform::Val(Shown(2)), 0.0625, 1e-6);
    EXPECT_NEAR(platform::Val(Shown(3)), 0.275, 1e-6);
    EXPECT_NEAR(platform::Val(Shown(4)), 1.25, 1e-6);
    EXPECT_NEAR(platform::Val(Shown(5)), 0.2428125, 1e-5);  // shown to five decimals
    EXPECT_NEAR(Compute(1), 0.6915880684, 1e-3);            // R, spacing 1
}

// The statement of a size solved from rows its grid filled names the whole size and the power
// there, computed with those rows whole as the Power row computes it, not with the digits they
// show. Cochran-Armitage, one-sided, alpha 0.025, power 0.8, proportions 0.10 / 0.15 / 0.20 / 0.30
// at levels 0 / 0.1 / 0.2 / 0.3, shares 0.25 (spacing 0.1, continuity 0.05 / N): T = 0.008125, pbar
// = 0.1875, VL = 0.0125, VT = 0.0018671875 (shown 0.00187). R: b = sqrt(pbar (1 - pbar) VL / N), s
// = sqrt(VT / N); uniroot(pnorm((T - 0.05 / N - b qnorm(0.975)) / s) - 0.8) = 237.2280561; at 238
// the power is 0.8013494864 (0.801171891 with the shown 0.00187). Mantel-Haenszel, two-sided, the
// strata grid of the help page: R (qnorm(0.975) sqrt(S0) + qnorm(0.8) sqrt(S1))^2 / D^2 =
// 310.714748; at 311, pnorm((D - z sqrt(S0/N)) / sqrt(S1/N)) + pnorm((-D - z sqrt(S0/N)) /
// sqrt(S1/N)) = 0.8003637107 (0.8003768786 with the shown 0.05609 and 0.05469).
TEST_F(CategoricalProgram, StatementTakesTheGridFilledRowsWhole) {
    struct Case {
        int menu, tails;
        std::vector<std::string> rows;
        CellTexts cells;
        std::string size, named, power;
    };
    const Case cases[] = {
        {130,
         0,
         {"0.025", "0.8", "", "", "", "", "4", ""},
         {{"0.1", "0.15", "0.2", "0.3"}, {"0", "0.1", "0.2", "0.3"}, {"0.25", "0.25", "0.25", ""}},
         "237.23",
         "total sample size of 238",
         "the power is 0.80135"},
        {120,
         1,
         {"0.05", "0.8", "", "", "", "2", ""},
         {{"0.2", "0.4"}, {"0.35", "0.55"}, {"0.5", "0.5"}, {"1", "1"}},
         "310.71",
         "total sample size of 311",
         "the power is 0.80036"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        StartFromMenu("mnuTest", c.menu);
        panel().optTails[c.tails].UserClick();
        Accept();
        TypeRows(c.rows);
        platform::ModalScript script;
        script.Then(Fill(c.cells));
        window().txtParValue[2].UserDblClick();
        ASSERT_EQ(script.Shown().size(), 1u);
        const int size = DIMGLOB.LastParPos;
        EXPECT_EQ(ComputeText(size), c.size);
        const std::string s = Statement();
        EXPECT_NE(s.find("With a " + c.named + ", " + c.power), std::string::npos) << s;
        // The Power row at the whole size says the same.
        TypeInto(size, platform::Mid(c.named, c.named.rfind(' ') + 2));
        EXPECT_EQ("the power is " + ComputeText(1), c.power);
    }
}

// One stage of a simulated study as a plain function: the subjects split by the shares of the
// strata (groups), round(m f), and within a stratum round(ms / (ratio + 1)) into group 1, half to
// even; with success probabilities 1 and 0 the successes show the split exactly.
TEST(StratifiedPlain, AStageSplitsItsSubjectsByTheShares) {
    const std::vector<double> one = {0, 1, 1}, none = {0, 0, 0};
    const std::vector<double> fraction = {0, 0.3, 0.7}, ratio = {0, 1, 3};
    std::vector<TESTMH::StratumCounts> counts(3, {0, 0, 0, 0});
    TESTMH::AddStage(100, 2, {one, none, fraction, ratio}, counts);
    // Stratum 1: 30 subjects, 15 and 15; stratum 2: 70, 70 / 4 = 17.5 rounds to 18, and 52.
    EXPECT_EQ(counts[1].n1, 15);
    EXPECT_EQ(counts[1].n2, 15);
    EXPECT_EQ(counts[2].n1, 18);
    EXPECT_EQ(counts[2].n2, 52);
    EXPECT_EQ(counts[2].x1, 18);
    EXPECT_EQ(counts[2].x2, 0);
    EXPECT_EQ(counts[0].n1 + counts[0].n2, 0);  // stratum 0 stays empty
    // Cochran-Armitage: 40 subjects, shares 0.25 / 0.75: 10 and 30 more in each group.
    std::vector<double> successes(2, 0), sizes(2, 5);
    TESTCA::AddStage(40, 2, one, std::vector<double>{0, 0.25, 0.75}, successes, sizes);
    EXPECT_EQ(sizes, (std::vector<double>{15, 35}));
    EXPECT_EQ(successes, (std::vector<double>{10, 30}));
}

}  // namespace
