// The survival tests under Weibull, gamma and lognormal survival, headless: the life-table tests
// 27-29, the life-table approximation of the log-rank items 32-34, their checks, simulation inputs
// and Distribution Graph parameters.
//
// References: R 4, the life-table walk re-implemented from its definition (qnorm, pnorm), the
// interval probabilities from pweibull,
// pgamma and plnorm (meanlog ln(scale), sdlog 1 / shape) over the grid 0, L, 2L, ... ending at
// the study time, solved by uniroot (no packaged implementation of this approximation exists).
#include <cmath>
#include <string>
#include <vector>

#include "SurvivalFixture.h"
#include "engine/DIMCALC.h"

namespace {

class LawSurvival : public SurvivalTest {
  protected:
    // Test `testNo` by sample size: scale 2 as a ratio, loss 2 and size 2 as ratios, two-sided
    // 0.05, power 0.9, accrual 2, no loss, equal groups of 60; the life-table tests (27-29) with
    // the interval length L, the log-rank items (32 on) in a Calculation window without it.
    static void Design(int testNo, double shape, double scale1, double ratio, double T, double L,
                       const std::vector<int>& ticked = {}) {
        StartTest(testNo, 2, 2, {{16, 1}, {10, 1}, {8, 2}, {2, 2}}, ticked);
        ListRows();
        TypeRows({{0, 0.05}, {1, 0.9}, {2, scale1}, {3, ratio}, {4, shape}, {5, 2}, {6, T}});
        const int k = testNo < 32 ? 1 : 0;  // the interval-length row
        if (k == 1) Type(7, L);
        TypeRows({{7 + k, 0}, {8 + k, 1}, {9 + k, 60}, {10 + k, 1}});
    }
};

TEST_F(LawSurvival, SampleSizesAgainstAnIndependentWalk) {
    struct Case {
        int testNo;
        double shape, scale1, ratio, T, L;
        double n1;  // R, as in the file's head
    };
    // clang-format off
    const Case cases[] = {
        {27, 1.5, 2, 1.5, 5, 0.5, 69.90689}, {28, 2, 1, 2, 5, 0.5, 30.15529},
        {29, 1, 2, 2, 5, 0.5, 58.88995},
        // The grid reaches the study time 5.4: its sixth interval is (5, 5.4] (R stopping at 5:
        // 69.7101).
        {27, 1.5, 2, 1.5, 5.4, 1, 69.62896},
        // Shape 1: the exponential law of test 26 with hazards 0.5 and 0.25.
        {27, 1, 2, 2, 5, 0.5, 61.16459}, {28, 1, 2, 2, 5, 0.5, 61.16459},
        // The log-rank items by intervals of 0.1 (the length row is not theirs).
        {32, 1.5, 2, 1.5, 5.4, 0, 68.11329}, {32, 1, 2, 2, 5, 0, 61.23643},
        {33, 1, 2, 2, 5, 0, 61.23643}, {34, 1, 2, 2, 5, 0, 59.26847},
    };
    // clang-format on
    for (const Case& c : cases) {
        Design(c.testNo, c.shape, c.scale1, c.ratio, c.T, c.L);
        EXPECT_NEAR(Solve(c.testNo >= 32 ? 9 : 10) / c.n1, 1, 1e-6) << c.testNo << " " << c.T;
        EXPECT_TRUE(Messages().empty());
    }
    // The identity with test 26 as the program computes it: hazards 0.5 and 0.25, interval 0.5.
    StartTest(26, 2, 2, {{5, 2}, {8, 2}, {2, 2}});
    ListRows();
    TypeRows({{0, 0.05},
              {1, 0.9},
              {2, 0.5},
              {3, 0.5},
              {4, 2},
              {5, 5},
              {6, 0.5},
              {7, 0},
              {8, 1},
              {9, 60},
              {10, 1}});
    const double exponential = Solve(9);
    Design(28, 1, 2, 2, 5, 0.5);
    EXPECT_NEAR(Solve(10) / exponential, 1, 1e-4);
}

TEST_F(LawSurvival, MediansLossesAndTotals) {
    // Weibull medians 1.2 and 1.8 with shape 1.5 are the scales 1.2 / (ln 2)^(1 / 1.5) and
    // 1.8 / (ln 2)^(1 / 1.5): R 66.26139.
    Design(27, 1.5, 1.2, 1.5, 5, 0.5, {12});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 94, 96, 329, 10, 11, 12, 13, 49, 4, 5}));
    EXPECT_NEAR(Solve(10) / 66.26139, 1, 1e-6);
    // Lognormal with loss 0.1 and 0.2 (the ratio form): R 67.84104.
    Design(29, 1, 2, 2, 5, 0.5);
    Type(8, 0.1);
    Type(9, 2);
    EXPECT_NEAR(Solve(10) / 67.84104, 1, 1e-6);
    // A total of 25 with ratio 1 is 12.5 in each group (R power 0.2652288), not rounded.
    Design(27, 1.5, 2, 1.5, 5, 0.5, {35});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 26, 128, 329, 10, 11, 12, 13, 49, 320, 5}));
    TypeRows({{10, 25}, {11, 1}});
    EXPECT_NEAR(Power(), 0.2652288, 1e-7);
    // "Scale 2" as a value: row 3 is the second scale itself.
    StartTest(28, 2, 2, {{16, 0}, {8, 2}, {2, 2}});
    ListRows();
    EXPECT_EQ(TESTLIFETABLEWEIB::state().ScaleRel, 0);
    EXPECT_EQ(RowIds()[3], 141);
}

TEST_F(LawSurvival, OptionsAndRows) {
    // The Weibull items offer "&Medians" before the total box; the others the total box alone.
    // The scale groups have two options, the second stored as 2.
    struct Case {
        int testNo;
        std::vector<int> checks;
    };
    const Case cases[] = {{27, {12, 35}}, {28, {35}}, {29, {35}}, {32, {12, 35}},
                          {33, {35}},     {34, {35}}, {86, {35}}, {103, {35}}};
    for (const Case& c : cases) {
        StartTest(c.testNo, 2, 2, {{16, 1}, {8, 2}, {2, 2}});
        EXPECT_EQ(CheckIds(), c.checks) << c.testNo;
        EXPECT_EQ(GroupIds(), (std::vector<int>{16, 8, 2})) << c.testNo;
        ListRows();
        EXPECT_EQ(RowIds()[3], 128) << c.testNo;
    }
    EXPECT_EQ(TESTLOGRANKWEIB::state().ScaleRel, 2);
    // A Monte Carlo window has the accrual-rate row; the total box stored (as an analysis opened
    // from a file holds it) lists the total and the ratio.
    DIMGLOB.WinAnalysis.resize(2);
    DIMGLOB.WinAnalysis[1].WinKind = 3;
    DIMGLOB.CurWin = 1;
    StartTest(33, 2, 2, {{16, 1}, {8, 2}, {2, 0}}, {35});
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 26, 128, 329, 10, 33, 11, 13, 49, 320, 5}));
    EXPECT_EQ(TESTLOGRANKWEIB::state().TotalSizeMode, 1);
    EXPECT_EQ(GroupIds(), (std::vector<int>{16, 8}));
}

TEST_F(LawSurvival, ShapeAndRangeChecks) {
    struct Case {
        int testNo;
        double shape;
        const char* message;  // "" when accepted
    };
    const Case cases[] = {
        {32, 0.04, "Shape Has To Be Greater Than or Equal to 0.05."},
        {32, 0.05, ""},
        {33, 0.9, "Shape Has To Be Greater Than or Equal to 1."},
        {27, 0.04, "Shape Has To Be Greater Than or Equal to 0.05."},
        {28, 0.9, "Shape Has To Be Greater Than or Equal to 1."},
        {29, 0.04, ""},
        {29, 0, "Shape Has To Be Greater Than or Equal to 0.00001."},
        {34, 0.9, ""},
        {34, 0, "Shape Has To Be Greater Than or Equal to 0.00001."},
        {87, 0.04, ""},
        {103, 0, "Shape Has To Be Greater Than or Equal to 0.00001."},
    };
    for (const Case& c : cases) {
        Design(c.testNo, c.shape, 2, 1.5, 5, 0.5);
        ClearMessages();
        const bool ok = SELLIST::CheckInput();
        EXPECT_EQ(ok, std::string(c.message).empty()) << c.testNo << " " << c.shape;
        EXPECT_EQ(Messages(), ok ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.testNo;
    }
    // A study time below the accrual time is refused by the life-table tests; the shape of the
    // open row is searched above the law's bound only.
    Design(29, 1, 2, 2, 1.5, 0.5);
    ClearMessages();
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_EQ(Messages().size(), 1u);
    Design(28, 2, 1, 2, 5, 0.5);
    EXPECT_EQ(Interval(4).first, 1);
}

TEST_F(LawSurvival, GridAndIntervalProbabilities) {
    // The grid ends at the study time: 5 with length 1.5 gives 0, 1.5, 3, 4.5, 5; 4.6 with 1 the
    // last interval (4, 4.6].
    std::vector<double> t;
    ASSERT_EQ(TESTLOGRANKWEIB::StudyGrid(5, 1.5, t), 4);
    EXPECT_EQ(t, (std::vector<double>{0, 0, 1.5, 3, 4.5, 5}));
    ASSERT_EQ(TESTLOGRANKWEIB::StudyGrid(4.6, 1, t), 5);
    EXPECT_EQ(t[6], 4.6);
    // Beyond 500 intervals the last one runs from 49.9 to the study time, and the power stays a
    // number.
    std::vector<double> capped;
    ASSERT_EQ(TESTLOGRANKWEIB::StudyGrid(60, 0.1, capped), 500);
    EXPECT_NEAR(capped[500], 49.9, 1e-9);
    EXPECT_EQ(capped[501], 60);
    DIMGLOB.ShiftDistr = 5;
    DIMGLOB.ParValue[1] = 0.9;
    const double residual = TESTLOGRANKWEIB::LawLifeTablePower(60, 60, 2, 60, 0.1, 2, 3, 1.5, 0, 0);
    EXPECT_TRUE(residual > -1 && residual < 0.1) << residual;
    // R: Weibull shape 1.5 scale 2, (4, 4.6] given survival to 4 0.4829913, (0.5, 1] 0.2043162;
    // loss 0.2 over 0.6 0.1130796.
    std::vector<double> q, w;
    DIMGLOB.ShiftDistr = 5;
    TESTLOGRANKWEIB::LawFailureProbs(5, 2, 1.5, t, 5, q);
    EXPECT_NEAR(q[5], 0.4829913, 1e-7);
    EXPECT_NEAR(q[1] + 0, 1 - std::exp(-std::pow(0.5, 1.5)), 1e-7);
    TESTLOGRANKWEIB::LossProbs(0.2, t, 5, w);
    EXPECT_NEAR(w[5], 0.1130796, 1e-7);
    EXPECT_NEAR(w[1], 1 - std::exp(-0.2), 1e-7);
    // No loss: 0.00001 in every interval.
    TESTLOGRANKWEIB::LossProbs(0, t, 5, w);
    EXPECT_EQ(w[3], 0.00001);
    std::vector<double> half;
    TESTLOGRANKWEIB::StudyGrid(5, 0.5, half);
    TESTLOGRANKWEIB::LawFailureProbs(5, 2, 1.5, half, 10, q);
    EXPECT_NEAR(q[2], 0.2043162, 1e-7);
    // R: gamma shape 2 scale 1, (1, 1.5] given survival to 1 0.2418367; lognormal shape 0.7
    // scale 2 0.1551010.
    TESTLOGRANKWEIB::LawFailureProbs(10, 1, 2, half, 10, q);
    EXPECT_NEAR(q[3], 0.2418367, 1e-6);
    TESTLOGRANKWEIB::LawFailureProbs(8, 2, 0.7, half, 10, q);
    EXPECT_NEAR(q[3], 0.1551010, 1e-6);
    // Gamma of shape 1 is the exponential law: every interval 1 - exp(-0.1 / 2), also far out
    // (without the running survival they would fall from interval to interval).
    std::vector<double> fine;
    TESTLOGRANKWEIB::StudyGrid(20, 0.1, fine);
    TESTLOGRANKWEIB::LawFailureProbs(10, 2, 1, fine, 200, q);
    for (int j : {1, 50, 200}) EXPECT_NEAR(q[static_cast<size_t>(j)], -std::expm1(-0.05), 1e-6);
}

TEST_F(LawSurvival, TableOfSampleSizes) {
    // Test 28 in a Table window: gamma shape 2, scales 1 and 2, accrual 2, intervals of 0.1,
    // sample size 1 over the study times 3 and 3.05 (X) for the powers 0.9 and 0.95 (Z). R:
    // 43.49538 and 53.99125 at 3, 53.07853 at 3.05 with 0.95.
    StartTest(28, 2, 2, {{16, 1}, {8, 2}, {2, 2}});
    ListRows();
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.resize(2);
    g.WinChanged.resize(2);
    g.WinAnalysis[1].WinKind = 1;
    g.CurWin = 1;
    const char* texts[] = {"0.05", "0.9", "1", "2", "2", "2", "3", "0.1", "0", "1", "30", "1"};
    for (int r = 0; r <= 11; ++r) g.ParValueText[g.ParId[r]] = texts[r];
    g.CalcParPos = 10, g.XParPos = 6, g.ZParPos = 1;
    const int order[] = {10, 6, 1, 0, 2, 3, 4, 5, 7, 8, 9, 11};
    for (int k = 0; k <= 11; ++k) g.ParOrder[k] = order[k];
    g.ParXmin[11] = "3", g.ParXmax[11] = "3.05", g.ParXstep[11] = "0.05";
    g.ParZValues[1] = "0.9 0.95";
    g.ResultValid = false;
    DIMCALC::CalcTableGraph();
    ASSERT_GE(g.RandBuf2.Rows(), 2);
    EXPECT_NEAR(g.RandBuf2(1, 1) / 43.49538, 1, 1e-6);
    EXPECT_NEAR(g.RandBuf2(1, 2) / 53.99125, 1, 1e-6);
    EXPECT_NEAR(g.RandBuf2(2, 2) / 53.07853, 1, 1e-6);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LawSurvival, SimulationInputs) {
    // Test 32 in a Monte Carlo window: medians 1.2 and 2 x 1.2 with shape 0.3 are the scales
    // 4.071581 and 8.143161 (R: 1.2 / log(2)^(1 / 0.3)); H0 both at their mean; a total of 25
    // with ratio 1 gives 12 (12.5 to the even neighbour) and 13.
    DIMGLOB.WinAnalysis.resize(2);
    DIMGLOB.WinAnalysis[1].WinKind = 3;
    DIMGLOB.CurWin = 1;
    StartTest(32, 2, 2, {{16, 1}, {10, 1}, {8, 2}, {2, 2}}, {12, 35});
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 94, 96, 329, 10, 33, 11, 13, 49, 320, 5}));
    TypeRows({{2, 1.2},
              {3, 2},
              {4, 0.3},
              {5, 2},
              {6, 0.5},
              {7, 5},
              {8, 0.1},
              {9, 2},
              {10, 25},
              {11, 1}});
    TESTLOGRANK::state().ParamKind = 1;
    TESTLOGRANK::state().MediansFlag = 1;
    int n1 = 0, n2 = 0;
    double h0m1 = 0, h0m2 = 0, h1m1 = 0, h1m2 = 0, l1 = 0, l2 = 0, accrual = 0, rate = 0;
    TESTLOGRANKWEIB::SimParams(n1, n2, h0m1, h0m2, h1m1, h1m2, l1, l2, accrual, rate);
    EXPECT_EQ(n1, 12);
    EXPECT_EQ(n2, 13);
    EXPECT_NEAR(h1m1, 4.071581, 1e-5);
    EXPECT_NEAR(h1m2, 8.143161, 1e-5);
    EXPECT_NEAR(h0m1, (h1m1 + h1m2) / 2, 1e-9);
    EXPECT_EQ(h0m1, h0m2);
    EXPECT_EQ(l1, 0.1);
    EXPECT_NEAR(l2, 0.2, 1e-12);
    EXPECT_EQ(accrual, 2);
    EXPECT_EQ(rate, 0.5);
    EXPECT_EQ(DIMGLOB.ShiftDistr, 5);
    EXPECT_EQ(DIMGLOB.ShiftPar1, 0.3);
    // The shared replicate steps draw by sample size and keep the statistic's sign.
    EXPECT_EQ(TESTLOGRANK::state().ParamKind, 0);
    EXPECT_EQ(TESTLOGRANK::state().MediansFlag, 0);
    // Sizes beyond 16 bits run as they are.
    TypeRows({{10, 80000}});
    TESTLOGRANKWEIB::SimParams(n1, n2, h0m1, h0m2, h1m1, h1m2, l1, l2, accrual, rate);
    EXPECT_EQ(n1, 40000);
    EXPECT_EQ(n2, 40000);

    // Test 28: uniform entry whatever the last run used, the grid of the simulated life table.
    StartTest(28, 2, 2, {{16, 1}, {8, 2}, {2, 2}});
    ListRows();
    TypeRows({{2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 4.6}, {7, 1}, {8, 0}, {9, 1}, {10, 31}, {11, 1}});
    double length = 0;
    rate = 3;
    TESTLIFETABLEWEIB::SimParams(n1, n2, h0m1, h0m2, h1m1, h1m2, l1, l2, accrual, rate, length);
    EXPECT_EQ(rate, 0);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(n1, 31);
    EXPECT_EQ(n2, 31);
    EXPECT_EQ(h0m1, 1.5);
    EXPECT_EQ(DIMGLOB.ShiftDistr, 10);
    EXPECT_EQ(TESTLIFETABLEWEIB::state().NIntervals, 5);
    EXPECT_EQ(TESTLIFETABLEWEIB::state().IntervalStarts,
              (std::vector<double>{0, 0, 1, 2, 3, 4, 5}));
}

TEST_F(LawSurvival, DistributionGraphParameters) {
    struct Case {
        int testNo;
        double shape;
        double par1[2], par2[2];
    };
    // Scales 2 and 3 (ratio 1.5), shape 1.5; the lognormal items ln(scale) and 1 / shape.
    const Case cases[] = {
        {27, 1.5, {1.5, 1.5}, {2, 3}},
        {33, 1.5, {1.5, 1.5}, {2, 3}},
        {29, 1.5, {std::log(2.0), std::log(3.0)}, {1 / 1.5, 1 / 1.5}},
        {98, 1.5, {std::log(2.0), std::log(3.0)}, {1 / 1.5, 1 / 1.5}},
    };
    for (const Case& c : cases) {
        Design(c.testNo, c.shape, 2, 1.5, 5, 0.5);
        const bool lognormal = SELLIST::DistrGraphFamily() == 8;
        ASSERT_TRUE(lognormal ? TESTLOGRANKWEIB::DistrParamsLognormal()
                              : TESTLOGRANKWEIB::DistrParams());
        for (size_t k = 1; k <= 2; ++k) {
            EXPECT_NEAR(DIMGLOB.DistrGraphPar1[k], c.par1[k - 1], 1e-12) << c.testNo;
            EXPECT_NEAR(DIMGLOB.DistrGraphPar2[k], c.par2[k - 1], 1e-12) << c.testNo;
        }
    }
    // Shape 0: no graph and no division by it.
    Design(34, 0, 2, 1.5, 5, 0);
    EXPECT_FALSE(TESTLOGRANKWEIB::DistrParamsLognormal());
    EXPECT_EQ(SELLIST::Evaluate(), 99999);
}

}  // namespace
