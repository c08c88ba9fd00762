// Hotelling's T2 test of one mean vector (test 14) and of two (test 15), and its linear
// combination: the powers against R's noncentral F and t, the sample sizes against R's root of
// the power, the rows, intervals and refused inputs, and the analysis driven as a user drives it
// (menu, check boxes, the grid sequence of means, standard deviations and correlations or the
// covariance matrix opened by a double-click, a click on the open row's label).
//
// Reference values: R 4.x.
//   pw(d1, d2, ncp) = 1 - pf(qf(0.95, d1, d2), d1, d2, ncp); one group d1 = k, d2 = n - k,
//   ncp = n D2; two groups d2 = n1 + n2 - k - 1, ncp = n1 n2 / (n1 + n2) D2.
//   The combination: power.t.test(n, delta, sd = 1, type = "one.sample" or "two.sample",
//   alternative, strict = TRUE); the two one-sided tests pt(-t, df, (m - U)/se) -
//   pt(t, df, (m - L)/se), t = qt(0.95, df).
//   D2: mahalanobis(means, 0, S); sizes: uniroot(function(n) pw(...) - 0.8, tol = 1e-10).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MeansFixture.h"
#include "ProgramFixture.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "tests/means/TESTHOTELLING1.h"
#include "tests/means/TESTMANOVAREPMEAS1W.h"

namespace {

constexpr int kLinComb = 14;
constexpr int kCovMatrix = 22;
constexpr int kSize2Form = 2;

class Hotelling : public MeansTest {
  protected:
    static void Start(int test, int tails, int combination, int form = 2) {
        DIMGLOB.CheckValue[kLinComb] = combination;
        DIMGLOB.CheckValue[kCovMatrix] = 0;
        DIMGLOB.OptGroupValue[kSize2Form] = form;
        StartTest(test, test == 14 ? 1 : 2, tails);
        DIMGLOB.NoOfTails = tails;
        ListRows();
    }
};

TEST_F(Hotelling, PowersOfTheT2TestAndOfTheCombination) {
    struct Case {
        int test, tails, combination;
        std::vector<std::pair<int, double>> rows;
        double power;  // R
    };
    // clang-format off
    const Case cases[] = {
        // T2: D2, k, n (n1, n2 / n1).                         R pw(2, 8, 20)
        {14, 2, 0, {{2, 2}, {3, 2}, {4, 10}},                  0.9141897947},
        //                                                     R pw(5, 25, 15)
        {14, 2, 0, {{2, 0.5}, {3, 5}, {4, 30}},                0.7720722483},
        //                                                     R pw(2, 21, 6)
        {15, 2, 0, {{2, 1}, {3, 2}, {4, 12}, {5, 1}},          0.5200416595},
        // n2 15 by the ratio 1.5.                             R pw(3, 21, 7.2)
        {15, 2, 0, {{2, 1.2}, {3, 3}, {4, 10}, {5, 1.5}},      0.5172287201},
        // Combination: mean, SD, k, n (n1, n2 / n1).
        // R power.t.test(n = 20, delta = 0.5, type = "one.sample", strict = TRUE)
        {14, 2, 1, {{2, 0.5}, {3, 1}, {4, 3}, {5, 20}},        0.5645044184},
        // R power.t.test(n = 12, delta = 0.5, strict = TRUE)
        {15, 2, 1, {{2, 0.5}, {3, 1}, {4, 3}, {5, 12}, {6, 1}}, 0.2161430735},
        // R the same, alternative = "one.sided"
        {15, 1, 1, {{2, 0.5}, {3, 1}, {4, 3}, {5, 12}, {6, 1}}, 0.3235624132},
        // Two one-sided tests of mean 0.1 within -0.5 and 0.5, n 20: R, the exact probability
        // that both reject (se 1/sqrt(20), df 19, t = qt(0.95, 19)):
        //   integrate(function(v) (pnorm(0.6/se - t*v) + pnorm(0.4/se - t*v) - 1) *
        //             2*19*v*dchisq(19*v^2, 19), 0, 1 / (2*se*t), rel.tol = 1e-13)$value
        {14, 3, 1, {{2, -0.5}, {3, 0.5}, {4, 0.1}, {5, 1}, {6, 3}, {7, 20}}, 0.361323113},
    };
    // clang-format on
    for (const Case& c : cases) {
        Start(c.test, c.tails, c.combination);
        TypeRows({{0, 0.05}});
        for (const auto& [row, value] : c.rows) Type(row, value);
        EXPECT_NEAR(Solve(1), c.power, 0.001) << c.test << " " << c.tails << " " << c.power;
    }
    EXPECT_TRUE(Messages().empty());

    // Sizes for power 0.8. One group, D2 0.5, k 5: R uniroot 31.4774.
    Start(14, 2, 0);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 5}});
    EXPECT_NEAR(Solve(4), 31.47744115, 0.02);
    // Two groups of equal size, D2 1, k 4: R uniroot 26.3541.
    Start(15, 2, 0);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 1}, {3, 4}, {5, 1}});
    EXPECT_NEAR(Solve(4), 26.35410961, 0.02);
}

TEST_F(Hotelling, RowsIntervalsAndRefusedInputs) {
    // The layouts and the design markers of the combination.
    struct Layout {
        int test, tails, combination;
        std::vector<int> ids;
        int samples;
    };
    // clang-format off
    const Layout layouts[] = {
        {14, 2, 0, {0, 1, 254, 256, 85},                1},
        {15, 2, 0, {0, 1, 254, 256, 4, 5},              2},
        {14, 2, 1, {0, 1, 269, 137, 256, 85},           0},
        {15, 1, 1, {0, 1, 269, 137, 256, 4, 5},         3},
        {14, 3, 1, {0, 1, 6, 7, 269, 137, 256, 85},     0},
        {15, 3, 1, {0, 1, 6, 7, 269, 137, 256, 4, 5},   3},
    };
    // clang-format on
    for (const Layout& l : layouts) {
        Start(l.test, l.tails, l.combination);
        EXPECT_EQ(RowIds(), l.ids) << l.test << " " << l.tails;
        EXPECT_EQ(DIMGLOB.NoOfSamples, l.samples) << l.test << " " << l.tails;
    }
    // The second size as a value or a difference.
    Start(15, 2, 0, 0);
    EXPECT_EQ(RowIds().back(), 37);
    Start(15, 2, 0, 1);
    EXPECT_EQ(RowIds().back(), 38);

    // One group, k 5, n 5: n must be at least 6, and a sought n starts there.
    Start(14, 2, 0);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 5}, {4, 5}});
    EXPECT_TRUE(std::isnan(Solve(1)));
    EXPECT_EQ(Messages().back(), "Sample Size Has To Be Greater Than or Equal to 6.");
    EXPECT_EQ(Interval(4).first, 6);
    EXPECT_EQ(Interval(3).second, 4);
    // Two groups, n1 sought with k 4: from 6 however large n2 is.
    Start(15, 2, 0, 0);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 1}, {3, 4}, {5, 100}});
    EXPECT_EQ(Interval(4).first, 6);
    // k above n1 + n2 - 2.
    TypeRows({{3, 10}, {4, 4}, {5, 4}});
    EXPECT_TRUE(std::isnan(Solve(1)));
    EXPECT_EQ(Messages().back(), "No of Within Factor Levels Has To Be Less Than or Equal to 6.");
    // The second size outside the range of the first.
    Start(15, 2, 0, 1);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 1}, {3, 2}, {4, 10}, {5, -9}});
    EXPECT_TRUE(std::isnan(Solve(1)));

    // With the combination k is pinned: the search only confirms its value.
    Start(14, 2, 1);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 1}, {4, 3}, {5, 20}});
    const auto pinned = Interval(4);
    EXPECT_NEAR(pinned.first, 3, 1e-12);
    EXPECT_NEAR(pinned.second, 3.000005, 1e-9);
    EXPECT_EQ(Interval(2).first, 0);
    // Two one-sided tests: the mean between the limits' centre and beyond; limits ordered.
    Start(15, 3, 1);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, -0.5}, {3, 0.5}, {4, 0.1}, {5, 1}, {6, 3}, {7, 20}, {8, 1}});
    EXPECT_NEAR(Interval(4).first, 0, 1e-12);
    Type(2, 0.6);
    EXPECT_TRUE(std::isnan(Solve(1)));
    EXPECT_EQ(Messages().back(), "H0: Left Equivalence Limit Has To Be Less Than or Equal to 0.5.");
}

// ---- The multivariate test of one within factor (test 16)

// D2 of the successive differences of the level means: R mahalanobis(m %*% C, 0, t(C) %*% S %*% C),
// C = cbind(c(1, -1, 0), c(0, 1, -1)).
TEST_F(Hotelling, WithinFactorDistanceOfTheSuccessiveDifferences) {
    const std::vector<double> m = {0, 1, 2, 3};
    struct Case {
        std::vector<std::vector<double>> s;
        double d2;  // R
    };
    // clang-format off
    const Case cases[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},       2},
        {{{1, 0.5, 0.25}, {0.5, 1, 0.5}, {0.25, 0.5, 1}}, 2.666666667},
        {{{4, 2, 1}, {2, 4, 2}, {1, 2, 4}},       0.6666666667},
    };
    // clang-format on
    for (const Case& c : cases) {
        numerics::Matrix s(3, 3);
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j) s(i, j) = c.s[i - 1][j - 1];
        double d2 = -1;
        ASSERT_TRUE(TESTMANOVAREPMEAS1W::ContrastDistance(m, s, d2));
        EXPECT_NEAR(d2, c.d2, 1e-5);
    }
    // Equal means: 0; a covariance matrix with equal columns: singular.
    numerics::Matrix s(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) s(i, j) = 1;
    double d2 = -1;
    EXPECT_FALSE(TESTMANOVAREPMEAS1W::ContrastDistance(m, s, d2));
}

TEST_F(Hotelling, WithinFactorPowerAndSampleSize) {
    Start(16, 2, 0);
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 254, 256, 85}));
    // k 3, n 10, D2 0.5: df (2, 8), noncentrality 5. R pw(2, 8, 5)
    TypeRows({{0, 0.05}, {2, 0.5}, {3, 3}, {4, 10}});
    EXPECT_NEAR(Solve(1), 0.3627690054, 0.001);
    // Equal means: the level.
    Type(2, 0);
    EXPECT_NEAR(Solve(1), 0.05, 1e-4);
    // n for power 0.8 with k 4, D2 0.5: R uniroot 25.8945.
    TypeRows({{1, 0.8}, {2, 0.5}, {3, 4}});
    EXPECT_NEAR(Solve(4), 25.8944583, 0.02);
    // The combination: the one-group t test whatever k is.
    // R power.t.test(n = 20, delta = 0.5, type = "one.sample", strict = TRUE)
    Start(16, 2, 1);
    ASSERT_EQ(RowIds(), (std::vector<int>{0, 1, 269, 137, 256, 85}));
    TypeRows({{0, 0.05}, {2, 0.5}, {3, 1}, {4, 7}, {5, 20}});
    EXPECT_NEAR(Solve(1), 0.5645044184, 0.001);
    EXPECT_TRUE(Messages().empty());
}

// ---- As a user drives it

class HotellingProgram : public MeansProgramTest {
  protected:
    static constexpr int kOneGroup = 0;  // items of "MANOVA &Hotelling's T2"
    static constexpr int kTwoGroups = 1;
    static double Value(int row) { return platform::Val(Shown(row)); }
};

TEST_F(HotellingProgram, DistanceFromTheGridsThenPower) {
    StartFromMenu("mnuMANOVA", kOneGroup);
    EXPECT_EQ(DIMGLOB.TestNo, 14);
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse Linear &Combination");
    EXPECT_EQ(panel().chkCheck[1].Caption(), "&Use Covariance Matrix");
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().optTails[2].Enabled());
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 254, 256, 85}));
    TypeRows({"0.05", "", "", "2", "10"});

    // Means (1, 1), standard deviations 1 and 1, the correlation 0 mirrored.
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of H1: Mahalanobis Distance");
        EXPECT_EQ(grid().cmdOK.Caption(), "&Next");
        Fill({{"1", "1"}})(f);
    });
    script.Then(Fill({{"1", "1"}}));
    script.Then([](platform::Form&) {
        EXPECT_EQ(grid().cmdOK.Caption(), "C&alculate");
        TypeCell("1");
        TypeCell("0.5");
        EXPECT_EQ(DIMGLOB.GridCells(2, 1), "0.5");
        TypeCell("0");
        TypeCell("1");
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 3u);
    // Each committed cell is mirrored, so (2, 1) typed 0 made the identity: R mahalanobis 2.
    EXPECT_NEAR(Value(2), 2, 1e-5);
    // R pw(2, 8, 20)
    EXPECT_NEAR(Compute(1), 0.9141897947, 0.001);

    // A cancelled standard-deviation grid fails the sequence: the row keeps its value.
    platform::ModalScript cancel;
    cancel.Then(Fill({{"5", "5"}}));
    cancel.Then(Cancel());
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(cancel.Shown().size(), 2u);
    EXPECT_NEAR(Value(2), 2, 1e-5);

    // A diagonal correlation other than 1 is refused in the grid.
    platform::ModalScript diagonal;
    diagonal.Then(Fill({{"1", "1"}}));
    diagonal.Then(Fill({{"1", "1"}}));
    diagonal.Then([this](platform::Form&) {
        TypeCell("0.9");
        EXPECT_EQ(Prompts().back(), "Correlation Must Be 1.");
        grid().cmdCancel.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    EXPECT_NEAR(Value(2), 2, 1e-5);
}

TEST_F(HotellingProgram, CovarianceGridsSingularMatricesAndTheCombination) {
    StartFromMenu("mnuMANOVA", kOneGroup);
    panel().chkCheck[1].UserClick();  // the covariance matrix
    Accept();
    TypeRows({"0.05", "", "", "3", "10"});

    // Means (1, 2, 3), covariances 4, 2, 1 / 2, 4, 2 / 1, 2, 4: two grids. R mahalanobis 7/3.
    platform::ModalScript script;
    script.Then(Fill({{"1", "2", "3"}}));
    script.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "C&alculate");
        Fill({{"4", "2", "1"}, {"2", "4", "2"}, {"1", "2", "4"}})(f);
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_NEAR(Value(2), 2.333333333, 1e-5);

    // Diagonal 1 and 4 refuse 2.5 off the diagonal (implied correlation 1.25).
    TypeInto(3, "2");
    platform::ModalScript invalid;
    invalid.Then(Fill({{"1", "1"}}));
    invalid.Then([this](platform::Form&) {
        for (const char* v : {"1", "2.5", "2.5", "4"}) TypeCell(v);
        EXPECT_EQ(Prompts().back().rfind("Invalid Covariance Matrix. Correlation Coefficient (", 0),
                  0u);
        grid().cmdCancel.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    EXPECT_NEAR(Value(2), 2.333333333, 1e-5);

    // A singular matrix (all covariances 1): its message, the row unchanged.
    platform::ModalScript singular;
    singular.Then(Fill({{"1", "2"}}));
    singular.Then(Fill({{"1", "1"}, {"1", "1"}}));
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(Prompts().back(), "Can't Calculate. Matrix Is Singular.");
    EXPECT_NEAR(Value(2), 2.333333333, 1e-5);
    EXPECT_FALSE(DIMGLOB.AbortFlag);

    // k on 2.5 opens grids of 2 columns (halves to even), k 1 none.
    TypeInto(3, "2.5");
    platform::ModalScript half;
    half.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 2);
        Fill({{"1", "1"}})(f);
    });
    half.Then(Fill({{"1", "0"}, {"0", "1"}}));
    window().txtParValue[2].UserDblClick();
    EXPECT_NEAR(Value(2), 2, 1e-5);

    // The combination: one-sided and equivalence tests offered; its mean and SD from the grids.
    StartFromMenu("mnuMANOVA", kOneGroup);
    panel().chkCheck[0].UserClick();
    EXPECT_TRUE(panel().optTails[0].Enabled());
    EXPECT_TRUE(panel().optTails[2].Enabled());
    panel().optTails[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 269, 137, 256, 85}));
    TypeRows({"0.05", "", "", "", "3", "20"});
    platform::ModalScript combination;
    combination.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        Fill({{"1", "2", "3"}, {"1", "-1", "1"}})(f);
    });
    combination.Then(Fill({{"4", "2", "1"}, {"2", "4", "2"}, {"1", "2", "4"}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(combination.Shown().size(), 2u);
    // c'm = 2, sqrt(c'Sc) = sqrt(6): R.
    EXPECT_NEAR(Value(2), 2, 1e-5);
    EXPECT_NEAR(Value(3), 2.449489743, 1e-4);
}

TEST_F(HotellingProgram, TwoGroupsFromTheMenu) {
    StartFromMenu("mnuMANOVA", kTwoGroups);
    EXPECT_EQ(DIMGLOB.TestNo, 15);
    // The combination offers one-sided and equivalence tests; without it only the T2 test.
    EXPECT_FALSE(panel().optTails[0].Enabled());
    panel().chkCheck[0].UserClick();
    EXPECT_TRUE(panel().optTails[0].Enabled());
    EXPECT_TRUE(panel().optTails[2].Enabled());
    EXPECT_TRUE(panel().chkLeftTail.Enabled());
    panel().chkCheck[0].UserClick();
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().optTails[2].Enabled());
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 254, 256, 4, 5}));
    TypeRows({"0.05", "", "", "2", "12", "1"});
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridStr1[1].empty(), true);
        Fill({{"1", "0"}})(f);
    });
    script.Then(Fill({{"1", "1"}}));
    script.Then(Fill({{"1", "0"}, {"0", "1"}}));
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(DIMGLOB.GridStr1[1], "Mean 2 - Mean 1");
    EXPECT_NEAR(Value(2), 1, 1e-5);
    // R pw(2, 21, 6)
    EXPECT_NEAR(Compute(1), 0.5200416595, 0.001);
}

TEST_F(HotellingProgram, WithinFactorDistanceFromTheGrids) {
    StartFromMenu("mnuMANOVAREP", 0);
    EXPECT_EQ(DIMGLOB.TestNo, 16);
    EXPECT_FALSE(panel().optTails[0].Enabled());
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 254, 256, 85}));
    TypeRows({"0.05", "", "", "3", "10"});
    // Means 1, 2, 3, standard deviations 1, autocorrelation 0.5: R mahalanobis 2.66667.
    platform::ModalScript script;
    script.Then(Fill({{"1", "2", "3"}}));
    script.Then(Fill({{"1", "1", "1"}}));
    script.Then(Fill({{"1", "0.5", "0.25"}, {"0.5", "1", "0.5"}, {"0.25", "0.5", "1"}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 3u);
    EXPECT_NEAR(Value(2), 2.666666667, 1e-4);
    // R pw(2, 8, 26.6667)
    EXPECT_NEAR(Compute(1), 0.9711285573, 0.001);

    // Correlations 1 everywhere: C' S C singular, its message, the row unchanged.
    platform::ModalScript singular;
    singular.Then(Fill({{"1", "2", "3"}}));
    singular.Then(Fill({{"1", "1", "1"}}));
    singular.Then(Fill({{"1", "1", "1"}, {"1", "1", "1"}, {"1", "1", "1"}}));
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(Prompts().back(), "Can't Calculate. Matrix Is Singular.");
    EXPECT_NEAR(Value(2), 2.666666667, 1e-4);
}

}  // namespace
