// The general crossover trial: the design variance against linear models fitted by R, the power
// of the F test and of a linear combination against R's noncentral F and t, the refused designs
// and inputs with their messages, and the analysis driven as a user drives it (menu, check boxes,
// a double-click that opens the treatment and design grids, a click on the open row's label).
//
// Reference values: R 4.x.
//   Delta and v of a design D (S x P, one subject per sequence), means m, with n = 2 replicates
//   per sequence so that lm has residual degrees of freedom:
//     f <- data.frame(seq, per, trt = D[seq, per], car = D[seq, per - 1] or 0 in period 1)
//     Delta = deviance(lm(m[trt] ~ seq + per [+ car], f)) / n   (the treatment sum of squares of
//             noise-free data, per subject and sequence)
//     v     = n * t(L) %*% (vcov(fit) / sigma(fit)^2)[trt, trt] %*% L,
//             fit <- lm(rnorm(N) ~ seq + per + trt [+ car], f, contrasts = list(trt = "contr.sum"))
//             and L the combination's coefficients on the effect-coded treatments; the
//             combination (1, 0) with contr.sum for every factor and the intercept in L; with
//             washouts the treatment and carryover columns coded by hand (1, -1, 0 for none).
//   F power: df2 <- S n (P - 1) - (P - 1) - (T - 1) - c (T - 1);
//            1 - pf(qf(0.95, T - 1, df2), T - 1, df2, n Delta / sd^2)
//   t power: pw2 <- function(d, se, df) { t <- qt(0.975, df); 1 - pt(t, df, d/se) + pt(-t, df,
//            d/se) }, pw1 the one-sided 1 - pt(qt(0.95, df), df, d/se), tost the two one-sided
//            tests pt(-t, df, (lr - U)/se) - pt(t, df, (lr - L)/se), t = qt(0.95, df).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MeansFixture.h"
#include "ProgramFixture.h"
#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"
#include "platform/FormHost.h"
#include "tests/means/XOVER.h"

namespace {

using Design = std::vector<std::vector<double>>;

numerics::MatrixSng DesignMatrix(const Design& d) {
    numerics::MatrixSng m(static_cast<int>(d.size()), static_cast<int>(d[0].size()));
    for (size_t i = 0; i < d.size(); ++i)
        for (size_t j = 0; j < d[i].size(); ++j)
            m(static_cast<int>(i + 1), static_cast<int>(j + 1)) = static_cast<float>(d[i][j]);
    return m;
}

// Index 0 unused, as the design routines read them.
std::vector<double> FromOne(std::vector<double> v) {
    v.insert(v.begin(), 0.0);
    return v;
}

const Design kTwoByTwo = {{1, 2}, {2, 1}};
const Design kCyclic = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};
const Design kWilliams = {{1, 2, 4, 3}, {2, 3, 1, 4}, {3, 4, 2, 1}, {4, 1, 3, 2}};
// Washout periods (0): no treatment column, and no carryover column in the period after.
const Design kWashout = {{1, 0, 2}, {2, 1, 0}, {0, 2, 1}};

class CrossoverDesign : public MeansTest {};

TEST_F(CrossoverDesign, DeltaAndCombinationVarianceAgainstLinearModels) {
    struct Case {
        const Design* design;
        int treatments;
        bool carryover;
        std::vector<double> means;
        double delta;                     // R deviance of the reduced model / n
        std::vector<double> combination;  // empty: none
        double variance;                  // R n L' vcov L / sigma^2
    };
    const std::vector<double> none;
    // clang-format off
    const Case cases[] = {
        {&kTwoByTwo, 2, false, {0, 1},       1,           {1, -1},        1},
        {&kTwoByTwo, 2, false, {0, 1},       1,           {1, 0},         0.5},
        {&kCyclic,   3, false, {0, 1, 2},    6,           {1, -1, 0},     2.0 / 3},
        {&kCyclic,   3, true,  {0, 1, 2},    1.2,         {1, -1, 0},     10.0 / 3},
        {&kCyclic,   3, false, {std::log(1.0), std::log(1.2), std::log(1.5)},
                                             0.2474361485, none,          0},
        {&kWilliams, 4, false, {0, 1, 2, 3}, 20,          {1, -1, 0, 0},  0.5},
        {&kWilliams, 4, true,  {0, 1, 2, 3}, 18.18181818, {1, -1, 0, 0},  0.55},
        {&kWilliams, 4, true,  {0, 1, 2, 3}, 18.18181818, {1, 1, -1, -1}, 1.1},
        // R with the treatment and carryover columns coded 1, -1 and 0 for a washout.
        {&kWashout,  2, false, {0, 1},       1.5,         {1, -1},        2.0 / 3},
        {&kWashout,  2, true,  {0, 1},       1.2,         {1, -1},        5.0 / 6},
    };
    // clang-format on
    for (const Case& c : cases) {
        const numerics::MatrixSng d = DesignMatrix(*c.design);
        const int s = d.Rows(), p = d.Cols();
        const auto means = FromOne(c.means);
        const XOVER::DesignResult all =
            XOVER::AnalyseDesign(d, s, p, c.treatments, c.carryover, means, nullptr);
        ASSERT_EQ(all.status, XOVER::DesignStatus::Ok);
        EXPECT_NEAR(all.delta, c.delta, 1e-4) << s << " " << c.carryover;
        if (c.combination.empty()) continue;
        const auto coefficients = FromOne(c.combination);
        const XOVER::DesignResult one =
            XOVER::AnalyseDesign(d, s, p, c.treatments, c.carryover, means, &coefficients);
        ASSERT_EQ(one.status, XOVER::DesignStatus::Ok);
        EXPECT_NEAR(one.variance, c.variance, 1e-4) << s << " " << c.carryover;
    }
    // A cell 2.4 counts as treatment 2: the cyclic design again.
    const numerics::MatrixSng near = DesignMatrix({{1, 2.4, 3}, {2, 3, 1}, {3, 1, 2}});
    EXPECT_NEAR(XOVER::AnalyseDesign(near, 3, 3, 3, false, FromOne({0, 1, 2}), nullptr).delta, 6,
                1e-4);
}

// DesignVariance reads the stored grids: refusals with their messages, AbortFlag and 0.
TEST_F(CrossoverDesign, RefusedDesignsAndTables) {
    struct Case {
        Design design;
        int treatments;
        int sequences, periods;  // what the rows asked for when the grids were opened
        std::vector<float> means;
        const char* message;
    };
    const std::vector<float> two = {0, 1}, three = {0, 1, 2};
    // clang-format off
    const Case cases[] = {
        {{{1, 2}, {1, 2}},           2, 2, 2, two,   "Improper Crossover Design. Design Matrix Is Singular."},
        {{{1, 2}, {2, 1}},           3, 2, 2, three, "Treatment Numbers Must Be Consecutive up to 3."},
        {{{1, 2, 4}, {2, 3, 1}, {3, 1, 2}}, 3, 3, 3, three,
                                                     "Improper Treatment Numbers. Must Be 1,..., 3 and  Washout = 0."},
        {{{1, 2, 3}, {2, 99999, 1}, {3, 1, 2}}, 3, 3, 3, three, "Some Cells Were Empty."},
        // The stored design is 2 x 2, the rows now ask for 3 sequences.
        {{{1, 2}, {2, 1}},           2, 3, 2, two,
                  "The Design Table Is Not a Table of 3 Sequences by 2 Periods. Enter It Again."},
    };
    // clang-format on
    for (const Case& c : cases) {
        DIMGLOB.DataMat7 = DesignMatrix(c.design);
        DIMGLOB.DataMat1.Redim(1, c.treatments);
        for (int k = 1; k <= c.treatments; ++k) DIMGLOB.DataMat1(1, k) = c.means[k - 1];
        XOVER::state().NoOfSequences = c.sequences;
        XOVER::state().NoOfPeriods = c.periods;
        XOVER::state().NoOfTreatments = c.treatments;
        DIMGLOB.AbortFlag = false;
        EXPECT_EQ(XOVER::DesignVariance(0, 0, 0), 0);
        EXPECT_TRUE(DIMGLOB.AbortFlag);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), c.message);
    }
    // Medians on the multiplicative scale must be positive.
    DIMGLOB.DataMat7 = DesignMatrix(kTwoByTwo);
    DIMGLOB.DataMat1.Redim(1, 2);
    DIMGLOB.DataMat1(1, 1) = 0;
    DIMGLOB.DataMat1(1, 2) = 1;
    XOVER::state().NoOfSequences = XOVER::state().NoOfPeriods = 2;
    XOVER::state().NoOfTreatments = 2;
    EXPECT_EQ(XOVER::DesignVariance(1, 0, 0), 0);
    EXPECT_EQ(Messages().back(), "Medians Must Be Greater Than 0.");
}

// In a Table or Graph window a design count on an axis opens no grid: the axis message.
TEST_F(CrossoverDesign, ADesignCountOnATableAxisOpensNoGrid) {
    StartTest(71, 3, 2);
    ListRows();
    DimGlob& g = DIMGLOB;
    g.WinAnalysis.resize(2);
    g.WinChanged.resize(2);
    g.CurWin = 1;
    g.WinAnalysis[1].WinKind = 1;
    // Y the power, X the number of sequences (row 4), Z the level.
    const int order[] = {1, 4, 0, 2, 3, 5, 6, 7};
    for (int j = 0; j < 8; ++j) g.ParOrder[j] = order[j];
    platform::ModalScript none;
    int row = 2;
    EXPECT_FALSE(SELLIST::ParFromTable(row));
    EXPECT_TRUE(none.Shown().empty());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Can't Be Calculated When No of Sequences Is the X-, Y-, or Z-axis.");
}

// ---- The rows, checks, search intervals and power through the dispatchers

TEST_F(CrossoverDesign, PowerOfTheFTestAndOfACombination) {
    struct Case {
        int test, tails;
        bool carryover, combination;
        std::vector<std::pair<int, double>> rows;
        double power;  // R
    };
    // clang-format off
    const Case cases[] = {
        // F test: Delta, sd, S, P, T, n.           R pf: df2 32, 30, 54, 6
        {71, 2, false, false, {{2, 6}, {3, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 6}}, 0.9996583447},
        {71, 2, true,  false, {{2, 6}, {3, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 6}}, 0.9996334912},
        {71, 2, false, false, {{2, 20}, {3, 2}, {4, 4}, {5, 4}, {6, 4}, {7, 5}}, 0.9891927712},
        {71, 2, false, false, {{2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 2}, {7, 4}}, 0.391060672},
        // Log medians 1, 1.2, 1.5 on the cyclic design: Delta 0.2474361, sd 0.4, n 6, df2 32.
        {72, 2, false, false, {{2, 0.2474361485}, {3, 0.4}, {4, 3}, {5, 3}, {6, 3}, {7, 6}},
                                                                                 0.741940411},
        // Combination: mean, sd, v, S, P, T, n.    Williams, (1, -1, 0, 0): se 0.632456, df 54
        {71, 2, false, true, {{2, -1}, {3, 2}, {4, 0.5}, {5, 4}, {6, 4}, {7, 4}, {8, 5}},
                                                                                 0.3422548065},
        // One-sided with carryover: v 0.55, se 0.663325, df 51.  R pw1(1, se, 51)
        {71, 1, true, true, {{2, 1}, {3, 2}, {4, 0.55}, {5, 4}, {6, 4}, {7, 4}, {8, 5}},
                                                                                 0.4374941113},
        // Two one-sided tests of a median product 1.05 within 0.80 and 1.25: se 0.0447214,
        // df 114.  R tost(log(1.05), log(0.8), log(1.25), se, 114)
        {72, 3, false, true, {{2, 0.8}, {3, 1.25}, {4, 1.05}, {5, 0.2}, {6, 0.5}, {7, 4},
                              {8, 4}, {9, 4}, {10, 10}},                         0.98713820646},
    };
    // clang-format on
    for (const Case& c : cases) {
        StartTest(c.test, 3, c.tails);
        DIMGLOB.CheckValue[17] = c.carryover;
        DIMGLOB.CheckValue[14] = c.combination;
        ListRows();
        TypeRows({{0, 0.05}});
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Solve(1), c.power, 0.001) << c.test << " " << c.tails << " " << c.power;
    }
    EXPECT_TRUE(Messages().empty());
    // The error degrees of freedom of the 2 x 2 design with 4 per sequence.
    EXPECT_NEAR(XOVER::ErrorDf(2, 2, 2, 4, 0), 6, 1e-12);

    // The size per sequence for power 0.9, Williams design, Delta 20, sd 2: R uniroot 3.2017.
    StartTest(71, 3, 2);
    DIMGLOB.CheckValue[17] = DIMGLOB.CheckValue[14] = 0;
    ListRows();
    TypeRows({{0, 0.05}, {1, 0.9}, {2, 20}, {3, 2}, {4, 4}, {5, 4}, {6, 4}});
    EXPECT_NEAR(Solve(7), 3.201699625, 0.03);
}

TEST_F(CrossoverDesign, RowsIntervalsAndRefusedInputs) {
    StartTest(71, 3, 2);
    EXPECT_EQ(GroupIds().size(), 0u);
    EXPECT_EQ(DIMGLOB.NoOfChecks, 2);
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 254, 212, 285, 286, 288, 289}));
    // The number of treatments is never sought: only the value it has.
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 6}, {3, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 6}});
    EXPECT_EQ(Solve(6), 99999);
    Type(6, 3);
    const auto pinned = Interval(6);
    EXPECT_NEAR(pinned.first, 3, 1e-12);
    EXPECT_NEAR(pinned.second, 3.000005, 1e-9);
    // Sequences and periods stay within what the data tables hold.
    EXPECT_EQ(Interval(4).second, 10);

    // S, P or T above 10, and the 2 x 2 x 2 design with carryover: their messages.
    struct Refusal {
        int row;
        double value;
        bool carryover;
        const char* message;
    };
    // clang-format off
    const Refusal refusals[] = {
        {4, 11, false, "No of Sequences Has To Be Less Than or Equal to 10."},
        {5, 12, false, "No of Periods Has To Be Less Than or Equal to 10."},
        {6, 11, false, "Number of Treatments Has To Be Less Than or Equal to 10."},
        {4, 2,  true,  "Improper Crossover Design. Design Matrix Is Singular."},
    };
    // clang-format on
    for (const Refusal& r : refusals) {
        DIMGLOB.CheckValue[17] = r.carryover;
        ListRows();
        TypeRows({{0, 0.05}, {1, 0.8}, {2, 6}, {3, 1}, {4, 3}, {5, 3}, {6, 3}, {7, 6}});
        if (r.carryover) TypeRows({{4, 2}, {5, 2}, {6, 2}});
        Type(r.row, r.value);
        EXPECT_TRUE(std::isnan(Solve(7)));
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), r.message);
    }
    // The cyclic 3 x 3 design with carryover is a design.
    TypeRows({{4, 3}, {5, 3}, {6, 3}});
    const size_t refused = Messages().size();
    EXPECT_FALSE(std::isnan(Solve(1)));
    EXPECT_EQ(Messages().size(), refused);

    // Test 72, two one-sided tests of a combination: the median product open searches from the
    // geometric centre 1 of 0.80 and 1.25; the left limit above the right one is refused.
    StartTest(72, 3, 3);
    DIMGLOB.CheckValue[17] = 0;
    DIMGLOB.CheckValue[14] = 1;
    ListRows();
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 29, 30, 290, 155, 287, 285, 286, 288, 289}));
    EXPECT_EQ(DIMGLOB.NoOfSamples, 1);
    TypeRows({{2, 0.8}, {3, 1.25}});
    EXPECT_NEAR(Interval(4).first, 1.0, 1e-12);
    EXPECT_NEAR(Interval(9).second, DIMGLOB.ParValue[9] + 0.000005, 1e-9);
    Type(2, 1.3);
    EXPECT_TRUE(std::isnan(Solve(1)));
    EXPECT_EQ(Messages().back(),
              "H0: Left Equivalence Limit Has To Be Less Than or Equal to 1.25.");
}

// ---- As a user drives it

class CrossoverProgram : public MeansProgramTest {
  protected:
    static constexpr int kAdditive = 0;  // items of "General Crossover &Design"
    static constexpr int kMultiplicative = 1;
};

TEST_F(CrossoverProgram, FTestDeltaFromTheGridsThenPower) {
    StartFromMenu("mnuGenXO", kAdditive);
    EXPECT_EQ(DIMGLOB.TestNo, 71);
    EXPECT_EQ(panel().chkCheck[0].Caption(), "&Carryover Effect");
    EXPECT_EQ(panel().chkCheck[1].Caption(), "Analyse Linear &Combination");
    // Without a combination only the two-sided test.
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().optTails[2].Enabled());
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 254, 212, 285, 286, 288, 289}));
    TypeRows({"0.05", "", "", "2", "4", "4", "4", "5"});

    // The Williams design: means, Next, then the design, Calculate.
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of H1: Mahalanobis Distance");
        EXPECT_EQ(grid().cmdOK.Caption(), "&Next");
        Fill({{"0", "1", "2", "3"}})(f);
    });
    script.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 4);
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 4);
        Fill({{"1", "2", "4", "3"},
              {"2", "3", "1", "4"},
              {"3", "4", "2", "1"},
              {"4", "1", "3", "2"}})(f);
    });
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(script.Shown().size(), 2u);
    // R: Delta 20 of the Williams design with means 0, 1, 2, 3.
    EXPECT_NEAR(platform::Val(Shown(2)), 20, 1e-4);
    EXPECT_EQ(DIMGLOB.DataMat7.Rows(), 4);
    // R pf: df2 54, power 0.98919.
    EXPECT_NEAR(Compute(1), 0.9891927712, 0.001);

    // A cancelled grid leaves the row as it was; so does an empty design cell, after its message.
    platform::ModalScript cancel;
    cancel.Then(Cancel());
    window().txtParValue[2].UserDblClick();
    EXPECT_NEAR(platform::Val(Shown(2)), 20, 1e-4);
    platform::ModalScript empty;
    empty.Then(Fill({{"0", "1", "2", "5"}}));
    empty.Then(Fill(
        {{"1", "2", "4", "3"}, {"2", "3", "1", "4"}, {"3", "4", "2", "1"}, {"4", "1", "3", ""}}));
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(Prompts().back(),
              "Some Cells Were Empty.\r\nThe First Empty Cell Is in Row 4, Column 4.");
    EXPECT_NEAR(platform::Val(Shown(2)), 20, 1e-4);
    EXPECT_FALSE(DIMGLOB.AbortFlag);

    // More than 10 sequences: the range message, no grid.
    TypeInto(4, "12");
    platform::ModalScript none;
    window().txtParValue[2].UserDblClick();
    EXPECT_TRUE(none.Shown().empty());
    EXPECT_EQ(Prompts().back(), "No of Sequences Has To Be Less Than or Equal to 10.");
}

TEST_F(CrossoverProgram, CombinationMeanAndVarianceFromTheGrids) {
    StartFromMenu("mnuGenXO", kMultiplicative);
    EXPECT_EQ(DIMGLOB.TestNo, 72);
    panel().chkCheck[0].UserClick();  // carryover
    panel().chkCheck[1].UserClick();  // a linear combination
    EXPECT_TRUE(panel().optTails[0].Enabled());
    EXPECT_TRUE(panel().optTails[2].Enabled());
    panel().optTails[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 290, 155, 287, 285, 286, 288, 289}));
    TypeRows({"0.05", "", "", "0.8", "", "4", "4", "4", "5"});

    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        // Medians 1, 2, 4, 8 and the combination Median1 / Median2.
        Fill({{"1", "2", "4", "8"}, {"1", "-1", "0", "0"}})(f);
    });
    script.Then(Fill(
        {{"1", "2", "4", "3"}, {"2", "3", "1", "4"}, {"3", "4", "2", "1"}, {"4", "1", "3", "2"}}));
    window().txtParValue[4].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 2u);
    // The median product 1 / 2 into its row and v 0.55 (R, with carryover) into the clicked row.
    EXPECT_NEAR(platform::Val(Shown(2)), 0.5, 1e-6);
    EXPECT_NEAR(platform::Val(Shown(4)), 0.55, 1e-4);
    EXPECT_TRUE(Prompts().empty());
    // ln 0.5 = -0.693147, se 0.8 sqrt(0.55 / 5) = 0.265330, df 51: R pw2.
    EXPECT_NEAR(Compute(1), 0.7267385604, 0.001);
}

}  // namespace
