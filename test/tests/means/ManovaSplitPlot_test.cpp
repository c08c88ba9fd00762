// The multivariate split-plot design (test 17): between A by the F test of the subjects' means,
// within B and the interaction by Hotelling's T2 on successive differences, the combination's t
// test, the rows, refusals and intervals, and its grids as a user opens them.
//
// Reference values: R 4.x. pw(d1, d2, ncp) = 1 - pf(qf(0.95, d1, d2), d1, d2, ncp); D2 by
// mahalanobis(m %*% C, 0, t(C) %*% S %*% C), C the successive differences; the combination by
// power.t.test(type = "one.sample", strict = TRUE).

#include <gtest/gtest.h>

#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/non_central_f.hpp>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MeansFixture.h"
#include "ProgramFixture.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"

namespace {

class ManovaSplitPlot : public MeansTest {
  protected:
    static void Start(int tails, int contrast, int effect, int size = 2) {
        DIMGLOB.CheckValue[10] = contrast;
        DIMGLOB.CheckValue[14] = contrast;
        DIMGLOB.CheckValue[22] = 0;
        DIMGLOB.OptGroupValue[43] = effect;
        DIMGLOB.OptGroupValue[17] = 0;
        DIMGLOB.OptGroupValue[2] = size;
        StartTest(17, 3, tails);
        DIMGLOB.NoOfTails = tails;
        ListRows();
    }
};

TEST_F(ManovaSplitPlot, PowersRowsAndRefusals) {
    struct Case {
        const char* what;
        int tails, contrast, effect, size;
        std::vector<double> rows;  // from row 2
        double power;              // R
    };
    // clang-format off
    const Case cases[] = {
        // The covariance is pooled within the a groups (N - a degrees of freedom), so F has
        // N - a - b + 2; the pinned values were those of N - b + 1 (0.4298179859, 0.7107771257,
        // 0.8077775013 with the combination's N - 1).
        // D2, a, b, n1, nk: groups of 10 and 30, b 3: the two-sample factor 7.5, ncp 4.5, df
        // (2, 37). R pw(2, 37, 4.5); N D2 / 4 would give pw(2, 37, 6).
        {"interaction", 2, 0, 2, 0, {0.6, 2, 3, 10, 30},  0.4290124498},
        // a 3, n1 10, nk 12, b 4: N 34, df (3, 29), ncp 34 D2. R pw(3, 29, 10.2)
        {"within",      2, 0, 1, 0, {0.3, 3, 4, 10, 12},  0.7065950870},
        // N 6 with 10 B levels: df2 held at 1. R pw(9, 1, 12)
        {"small N",     2, 0, 1, 0, {2, 2, 10, 3, 3},     0.07696541005},
        // The combination: mean, SD, a, b, n1, nk: N 34, df 31. R t <- qt(0.975, 31);
        // 1 - pt(t, 31, 0.5*sqrt(34)) + pt(-t, 31, 0.5*sqrt(34))
        {"combination", 2, 1, 1, 0, {0.5, 1, 3, 4, 10, 12}, 0.8062458007},
        // Between A: SD of means, between error, a, b, n1, nk / n1. R pw(1, 22, 2.5)
        {"between",     2, 0, 0, 2, {0.25, 0.7745966692, 2, 3, 12, 1}, 0.3274695313},
    };
    // clang-format on
    for (const Case& c : cases) {
        Start(c.tails, c.contrast, c.effect, c.size);
        Type(0, 0.05);
        for (size_t i = 0; i < c.rows.size(); ++i) Type(static_cast<int>(i) + 2, c.rows[i]);
        EXPECT_NEAR(Solve(1), c.power, 0.002) << c.what;
    }
    EXPECT_TRUE(Messages().empty());

    // clang-format off
    const std::pair<std::vector<int>, std::vector<int>> layouts[] = {
        {{2, 0, 0}, {0, 1, 34, 253, 238, 239, 4, 151}},
        {{2, 0, 1}, {0, 1, 254, 238, 239, 4, 151}},
        {{2, 0, 2}, {0, 1, 254, 238, 239, 4, 151}},
        {{2, 1, 0}, {0, 1, 247, 253, 238, 239, 326}},
        {{2, 1, 1}, {0, 1, 247, 137, 238, 239, 4, 151}},
        {{3, 1, 0}, {0, 1, 6, 7, 247, 253, 238, 239, 326}},
        {{3, 1, 1}, {0, 1, 6, 7, 247, 137, 238, 239, 4, 151}},
    };
    // clang-format on
    for (const auto& [options, ids] : layouts) {
        Start(options[0], options[1], options[2]);
        EXPECT_EQ(RowIds(), ids) << options[0] << options[1] << options[2];
    }

    // The interaction of three groups is refused.
    Start(2, 0, 2, 0);
    TypeRows({{0, 0.05}, {2, 0.6}, {3, 3}, {4, 3}, {5, 10}, {6, 30}});
    EXPECT_TRUE(std::isnan(Solve(1)));
    EXPECT_EQ(Messages().back(), "No of A-factor Levels Has To Be Equal to 2.");
    // For the between effect the B levels are pinned.
    Start(2, 0, 0);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.25}, {3, 0.8}, {4, 2}, {5, 3}, {6, 12}, {7, 1}});
    const auto pinned = Interval(5);
    EXPECT_NEAR(pinned.first, 3, 1e-12);
    EXPECT_LT(pinned.second - pinned.first, 1e-4);
}

class ManovaSplitPlotProgram : public MeansProgramTest {
  protected:
    static double Value(int row) { return platform::Val(Shown(row)); }
    static void Box(int box, bool on) {
        if ((panel().chkCheck[box].Value() == platform::vbChecked) != on)
            panel().chkCheck[box].UserClick();
    }
};

TEST_F(ManovaSplitPlotProgram, GridsFromTheMenu) {
    // Between A: the error term from the covariances [[1, 0.5], [0.5, 1]], sqrt(3) / 2.
    StartFromMenu("mnuMANOVAREP", 1);
    EXPECT_EQ(DIMGLOB.TestNo, 17);
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse &Contrast");
    EXPECT_TRUE(panel().chkCheck[1].Enabled());
    Box(1, true);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 253, 238, 239, 4, 151}));
    TypeRows({"0.05", "", "0.25", "", "2", "2", "12", "1"});
    platform::ModalScript cov;
    cov.Then(Fill({{"1", "0.5"}, {"0.5", "1"}}));
    window().txtParValue[3].UserDblClick();
    ASSERT_EQ(cov.Shown().size(), 1u);
    EXPECT_EQ(Shown(3), "0.866025");  // sqrt(3) / 2 = 0.8660254, to six decimals

    // The between contrast (1, -1, 0) of the means (10, 12, 11): -2 / sqrt(2) = -1.4142136, shown
    // to six decimals.
    StartFromMenu("mnuMANOVAREP", 1);
    Box(0, true);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 247, 253, 238, 239, 326}));
    TypeRows({"0.05", "", "", "1", "3", "2", "12"});
    platform::ModalScript contrast;
    contrast.Then(Fill({{"10", "12", "11"}, {"1", "-1", "0"}}));
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(Shown(2), "-1.414214");

    // The interaction: cell means of two groups over 3 B levels, profiles differing by (0, 1, 1),
    // the autocorrelation matrix of rho 0.5: R mahalanobis 1.06667.
    StartFromMenu("mnuMANOVAREP", 1);
    Box(0, false);
    Box(1, false);
    panel().optIntPar(0)[2].UserClick();
    EXPECT_EQ(panel().chkCheck[0].Enabled(), false);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 254, 238, 239, 4, 151}));
    TypeRows({"0.05", "", "", "2", "3", "10", "3"});
    platform::ModalScript profiles;
    profiles.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "&Next");
        Fill({{"1", "1", "1"}, {"1", "2", "2"}})(f);
    });
    profiles.Then(Fill({{"1", "1", "1"}}));
    profiles.Then(Fill({{"1", "0.5", "0.25"}, {"0.5", "1", "0.5"}, {"0.25", "0.5", "1"}}));
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(profiles.Shown().size(), 3u);
    EXPECT_NEAR(Value(2), 1.066666667, 1e-4);
    // Groups of 10 and 30: R pw(2, 37, 7.5 * 16 / 15)
    EXPECT_NEAR(Compute(1), 0.6796179897, 0.0005);
}

// The interaction compares the profiles of two groups: chosen on the panel, it opens with two A
// levels (the catalogue's five, which the between and within tests take, were refused: "No of
// A-factor Levels Has To Be Equal to 2."). Its power at the defaults (D2 0.3, 30 + 30, five B
// levels): Hotelling's T2 on 4 differences, F with 4 and 55 degrees of freedom, noncentrality
// 30 * 30 / 60 * 0.3 = 4.5 (Boost.Math's noncentral F).
TEST_F(ManovaSplitPlotProgram, TheInteractionOpensOnTwoGroups) {
    StartFromMenu("mnuMANOVAREP", 1);
    Box(0, false);
    Box(1, false);
    panel().optIntPar(0)[2].UserClick();
    Accept();
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 254, 238, 239, 4, 151}));
    EXPECT_EQ(Shown(3), "2");
    const boost::math::fisher_f central(4, 55);
    const double critical = boost::math::quantile(complement(central, 0.05));
    const boost::math::non_central_f shifted(4, 55, 4.5);
    EXPECT_NEAR(Value(1), boost::math::cdf(complement(shifted, critical)), 2e-4);
}

TEST_F(ManovaSplitPlotProgram, WithinEffectSizeWithTheCovariancePooledWithinGroups) {
    // Three groups measured at four B levels, D2 0.3, equal groups, power 0.8: R uniroot(
    // function(n) pw(3, 3*n - 5, 0.9*n) - 0.8, c(3, 1000), tol = 1e-12)$root = 13.52680
    // (13.45537 with the N - b + 1 error degrees of freedom of a single group).
    StartFromMenu("mnuMANOVAREP", 1);
    Box(0, false);
    Box(1, false);
    panel().optIntPar(0)[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 254, 238, 239, 4, 151}));
    TypeRows({"0.05", "0.8", "0.3", "3", "4", "", "1"});
    EXPECT_NEAR(Compute(5), 13.5268, 0.002);
}

}  // namespace
