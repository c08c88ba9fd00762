// Repeated-measures analysis of variance with one within factor (test 12): the corrected F test
// under compound symmetry, autocorrelation and a general matrix, the contrast's t tests, the rows
// and search intervals, and the analysis driven as a user drives it (menu, panel, the grids of
// means, standard deviations and correlations or covariances opened by a double-click).
//
// Reference values: R 4.x.
//   gg(S): C = t(contr.poly(k)), l = eigen(C S C')$values, eps = sum(l)^2 / sum(l^2) / (k - 1);
//     g1 = sum f2(l) l^2 + sum over i != j of f1(l_i) l_i l_j / (l_i - l_j), f1 and f2 the first
//     and second derivatives of eps in l_i (written out again in R from the formula); tied
//     eigenvalues as the limit over l + h (1:m), h -> 0, which under compound symmetry is
//     -(k - 2)(k + 1) / (k - 1).
//   pwF(k, n, d, sw, eps, g1, form), Muller and Barton (1989): e = eps + g1 / (n - 1) the expected
//     estimated epsilon, lambda0 = (d / sw)^2 times k n, n / 2 or (k - 1) n / k:
//     1 - pf(qf(0.95, max((k - 1) e, 1), max((k - 1)(n - 1) e, 1)), (k - 1) eps,
//     (k - 1)(n - 1) eps, lambda0 eps): the critical value at the expected estimate, the noncentral
//     F at the true epsilon. The pinned values were those of e in all three places (0.5275114297,
//     0.4312793323, 0.7542121256, n 32.05559048, 0.1387663417).
//   Contrasts: power.t.test(type = "one.sample", strict = TRUE); two one-sided tests
//     pt(-t, df, (m - U) / se) - pt(t, df, (m - L) / se), t = qt(0.95, df).
//   Sizes: uniroot(function(n) pwF(...) - 0.8, tol = 1e-10).

#include <gtest/gtest.h>

#include <algorithm>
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
#include "tests/means/TESTANOVAREPMEAS1W.h"

namespace {

constexpr int kEffectGroup = 17;
constexpr int kStructureGroup = 39;

class RepeatedMeasures : public MeansTest {
  protected:
    static void Start(int tails, int contrast, int structure, int effect = 0, int cov = 0) {
        DIMGLOB.CheckValue[kContrastBox] = contrast;
        DIMGLOB.CheckValue[kLinCombBox] = contrast;
        DIMGLOB.CheckValue[kCovBox] = cov;
        DIMGLOB.OptGroupValue[kEffectGroup] = effect;
        DIMGLOB.OptGroupValue[kStructureGroup] = structure;
        StartTest(12, 1, tails);
        DIMGLOB.NoOfTails = tails;
        ListRows();
    }
};

TEST_F(RepeatedMeasures, PowersOfTheCorrectedFTestAndOfTheContrast) {
    struct Case {
        const char* what;
        int tails, contrast, structure, effect;
        std::vector<double> rows;  // from row 2
        double power;              // R
    };
    // clang-format off
    const Case cases[] = {
        // Effect, SD, rho, k, n. g1 -2, e = 1 - 2/11: critical df (1.636, 18), noncentral F
        // (2, 22) with ncp 6.48: R pwF(3, 12, 0.3, sqrt(0.5), 1, -2)
        {"CS k 3",   2, 0, 0, 0, {0.3, 1, 0.5, 3, 12},   0.5092628598},
        // eps 0.92453, g1 -1.16009, sw 0.76376: R pwF(3, 16, 0.25, sw, gg(ar(3, 1, .5)))
        {"AR k 3",   2, 0, 1, 0, {0.25, 1, 0.5, 3, 16},  0.4346190545},
        // Ten levels: g1 -88/9, e 0.48538. R pwF(10, 20, 0.2, sqrt(0.5), 1, -88/9)
        {"CS k 10",  2, 0, 0, 0, {0.2, 1, 0.5, 10, 20},  0.6043910443},
        // Two levels: epsilon 1, g1 0, df (1, 9). R 1 - pf(qf(.95, 1, 9), 1, 9, 10)
        {"CS k 2",   2, 0, 0, 0, {0.5, 1, 0.5, 2, 10},   0.8030968568},
        // General matrix: within error, epsilon, g1, k, n; epsilon 1 and g1 0 the uncorrected
        // test. R 1 - pf(qf(.95, 3, 27), 3, 27, 10)
        {"GM",       2, 0, 2, 0, {0.5, 1, 1, 0, 4, 10},  0.6922388559},
        // "Any Mean Differ.": lambda0 2.5 for any k. R 1 - pf(qf(.95, 3, 57), 3, 57, 2.5)
        {"any k 4",  2, 0, 2, 1, {0.5, 1, 1, 0, 4, 20},  0.2195180877},
        // R 1 - pf(qf(.95, 5, 95), 5, 95, 2.5)
        {"any k 6",  2, 0, 2, 1, {0.5, 1, 1, 0, 6, 20},  0.1799249094},
        // "Min Mean Differ.": lambda0 (k - 1) n / k (d / sw)^2. R pwF(4, 20, .5, 1, 1, 0, 2)
        {"min k 4",  2, 0, 2, 2, {0.5, 1, 1, 0, 4, 20},  0.3169342626},
        // Contrast under CS: sdC = sqrt(0.5); mean, SD, rho, k, n.
        // R power.t.test(n = 12, delta = 1, sd = sqrt(0.5), type = "one.sample", strict = TRUE)
        {"contrast", 2, 1, 0, 0, {1, 1, 0.5, 3, 12},     0.9933979919},
        // Linear combination under AR: mean, its SD, SD, rho, k, n.
        // R power.t.test(n = 20, delta = 0.5, sd = 1, type = "one.sample", "one.sided")
        {"comb AR",  1, 1, 1, 0, {0.5, 1, 3, 0.2, 4, 20}, 0.6951493382},
        // Two one-sided tests: L, U, mean, its SD, k, n under a general matrix; R se
        // sqrt(0.5 / 20), df 19.
        {"TOST",     3, 1, 2, 0, {-0.5, 0.5, 0.1, 0.7071067812, 3, 20}, 0.7639732385},
    };
    // clang-format on
    for (const Case& c : cases) {
        Start(c.tails, c.contrast, c.structure, c.effect);
        Type(0, 0.05);
        for (size_t i = 0; i < c.rows.size(); ++i) Type(static_cast<int>(i) + 2, c.rows[i]);
        EXPECT_NEAR(Solve(1), c.power, 0.002) << c.what;
    }
    EXPECT_TRUE(Messages().empty());

    // The epsilon and g1 the autocorrelation power used: R gg(ar(3, 1, 0.5)).
    Start(2, 0, 1);
    TypeRows({{0, 0.05}, {2, 0.25}, {3, 1}, {4, 0.5}, {5, 3}, {6, 16}});
    Solve(1);
    EXPECT_NEAR(TESTANOVAREPMEAS1W::state().Epsilon, 0.9245283019, 1e-5);
    EXPECT_NEAR(TESTANOVAREPMEAS1W::state().G1, -1.160085171, 1e-4);

    // Nine levels under autocorrelation (R gg: eps 0.7050505, g1 -3.887103): power 0.8 at R's
    // uniroot n 30.29781, and n for it (the power rises by about 0.016 per subject there, so
    // 0.002 in power is 0.12 in n).
    Start(2, 0, 1);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.25}, {3, 1}, {4, 0.5}, {5, 9}, {6, 30.29781431}});
    EXPECT_NEAR(Solve(1), 0.8, 0.002);
    Type(1, 0.8);
    EXPECT_NEAR(Solve(6), 30.29781431, 0.12);
}

TEST_F(RepeatedMeasures, RowsAndSearchIntervals) {
    struct Layout {
        int tails, contrast, structure;
        std::vector<int> ids;
    };
    // clang-format off
    const Layout layouts[] = {
        {2, 0, 0, {0, 1, 34, 2, 220, 256, 85}},
        {2, 0, 1, {0, 1, 34, 2, 220, 256, 85}},
        {2, 0, 2, {0, 1, 34, 251, 249, 252, 256, 85}},
        {2, 1, 0, {0, 1, 247, 2, 220, 256, 85}},
        {1, 1, 1, {0, 1, 247, 137, 2, 220, 256, 85}},
        {2, 1, 2, {0, 1, 247, 137, 256, 85}},
        {3, 1, 0, {0, 1, 6, 7, 247, 2, 220, 256, 85}},
        {3, 1, 1, {0, 1, 6, 7, 247, 137, 2, 220, 256, 85}},
        {3, 1, 2, {0, 1, 6, 7, 247, 137, 256, 85}},
    };
    // clang-format on
    for (const Layout& l : layouts) {
        Start(l.tails, l.contrast, l.structure);
        EXPECT_EQ(RowIds(), l.ids) << l.tails << " " << l.contrast << " " << l.structure;
        EXPECT_EQ(DIMGLOB.NoOfSamples, l.contrast == 1 ? 2 : 1);
    }
    // The effect row by the effect-size option.
    Start(2, 0, 0, 1);
    EXPECT_EQ(RowIds()[2], 147);
    Start(2, 0, 0, 2);
    EXPECT_EQ(RowIds()[2], 148);

    // The expected estimate epsilon + g1 / (n - 1) within [1 / (k - 1), 1]: epsilon with g1 -0.2,
    // k 5 and n 20 within [0.25 + 0.2 / 19, 1]; g1 with epsilon 0.9 within 19 (0.25 - 0.9) and
    // 19 (1 - 0.9).
    Start(2, 0, 2);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.3}, {3, 1}, {4, 0.9}, {5, -0.2}, {6, 5}, {7, 20}});
    auto interval = Interval(4);
    EXPECT_NEAR(interval.first, 0.25 + 0.2 / 19, 1e-12);
    EXPECT_NEAR(interval.second, 1, 1e-12);
    interval = Interval(5);
    EXPECT_NEAR(interval.first, -12.35, 1e-12);
    EXPECT_NEAR(interval.second, 1.9, 1e-12);

    // A combination under autocorrelation: SD, correlation and k pinned to their values.
    Start(2, 1, 1);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 1}, {4, 1}, {5, 0.5}, {6, 4}, {7, 20}});
    for (int row : {4, 5, 6}) {
        interval = Interval(row);
        EXPECT_NEAR(interval.first, DIMGLOB.ParValue[row], 1e-12) << row;
        EXPECT_LT(interval.second - interval.first, 1e-4) << row;
    }
    EXPECT_EQ(Interval(2).first, 0);
    // Without the contrast k is sought: ten levels of compound symmetry give the power.
    Start(2, 0, 0);
    TypeRows({{0, 0.05}, {1, 0.5}, {2, 0.3}, {3, 1}, {4, 0.5}, {5, 3}, {6, 12}});
    EXPECT_GT(Interval(5).second - Interval(5).first, 5);

    // Two one-sided tests: the left limit above the right one is refused.
    Start(3, 1, 0);
    TypeRows(
        {{0, 0.05}, {1, 0.8}, {2, 0.6}, {3, 0.5}, {4, 0.1}, {5, 1}, {6, 0.5}, {7, 3}, {8, 20}});
    EXPECT_TRUE(std::isnan(Solve(1)));
    EXPECT_EQ(Messages().back(), "H0: Left Equivalence Limit Has To Be Less Than or Equal to 0.5.");
}

// ---- As a user drives it

class RepeatedMeasuresProgram : public MeansProgramTest {
  protected:
    static double Value(int row) { return platform::Val(Shown(row)); }
    // Test 12 from the menu with the structure chosen (0, 1, 2) and the boxes clicked.
    static void Open(int structure, bool contrast = false, bool cov = false) {
        StartFromMenu("mnuANOVAREP", 0);
        panel().optIntPar(1)[structure].UserClick();
        // The boxes keep their state from the analysis before: clicked only where it differs.
        for (const auto& [box, on] : {std::pair{0, contrast}, std::pair{1, cov}})
            if ((panel().chkCheck[box].Value() == platform::vbChecked) != on)
                panel().chkCheck[box].UserClick();
        Accept();
    }
};

// Muller and Barton's power of the Greenhouse-Geisser test (the header's pwF), form 0.
double GreenhouseGeisserPower(double k, double n, double d, double sw, double eps, double g1) {
    const double e = eps + g1 / (n - 1), lambda = (d / sw) * (d / sw) * k * n * eps;
    const boost::math::fisher_f null(std::max((k - 1) * e, 1.0),
                                     std::max((k - 1) * (n - 1) * e, 1.0));
    const boost::math::non_central_f h1(std::max((k - 1) * eps, 1.0),
                                        std::max((k - 1) * (n - 1) * eps, 1.0), lambda);
    return boost::math::cdf(boost::math::complement(h1, boost::math::quantile(null, 0.95)));
}

// A general matrix as it opens (effect 0.1, within error 0.3, epsilon 0.5, g1 -1, 5 levels, 30
// subjects: the expected estimate 0.5 - 1 / 29 lies inside [1 / 4, 1]), its power computed, then
// epsilon and g1 solved from values about their own: each gives the power back, at the one root
// of the power (which rises with both) found by halving on the power above.
TEST_F(RepeatedMeasuresProgram, EpsilonAndG1SolvedFromValuesAboutTheirOwn) {
    Open(2);
    ASSERT_EQ(Label(4), "Greenhouse-Geisser Epsilon");
    ASSERT_EQ(Label(5), "Epsilon Bias Factor g1");
    const double power = platform::Val(ComputeText(1));
    EXPECT_NEAR(power, GreenhouseGeisserPower(5, 30, 0.1, 0.3, 0.5, -1), 2e-5);
    const auto rootIn = [&](int row, double a, double b) {
        for (int i = 0; i < 80; ++i) {
            const double m = (a + b) / 2;
            const double p = row == 4 ? GreenhouseGeisserPower(5, 30, 0.1, 0.3, m, -1)
                                      : GreenhouseGeisserPower(5, 30, 0.1, 0.3, 0.5, m);
            (p < power ? a : b) = m;
        }
        return (a + b) / 2;
    };
    const struct {
        int row;
        double a, b;  // a bracket of the power's root
        std::vector<std::string> helds;
    } rows[] = {{4, 0.3, 1, {"0.5", "0.25", "0.4", "0.625", "1"}},
                {5, -7, 14, {"-1", "-0.5", "-2", "-0.8", "5"}}};
    for (const auto& r : rows) {
        const double root = rootIn(r.row, r.a, r.b);
        for (const std::string& held : r.helds) {
            TypeInto(4, "0.5");
            TypeInto(5, "-1");
            TypeInto(r.row, held);
            const std::string got = ComputeText(r.row);
            EXPECT_NEAR(platform::Val(got), root, 2e-4) << Label(r.row) << " from " << held;
            EXPECT_TRUE(Prompts().empty()) << Prompts().front();
            boxes.Clear();
        }
    }
}

TEST_F(RepeatedMeasuresProgram, PanelAndPowerFromTheMenu) {
    StartFromMenu("mnuANOVAREP", 0);
    EXPECT_EQ(DIMGLOB.TestNo, 12);
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse &Contrast");
    EXPECT_FALSE(panel().chkCheck[1].Enabled());
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().optTails[2].Enabled());
    panel().optIntPar(1)[1].UserClick();
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse Linear &Combination");
    EXPECT_FALSE(panel().chkCheck[1].Enabled());
    panel().optIntPar(1)[2].UserClick();
    EXPECT_TRUE(panel().chkCheck[1].Enabled());
    panel().optIntPar(1)[0].UserClick();
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse &Contrast");
    panel().chkCheck[0].UserClick();
    EXPECT_TRUE(panel().optTails[0].Enabled());
    EXPECT_TRUE(panel().optTails[2].Enabled());
    EXPECT_FALSE(panel().fraIntPar[0].Enabled());
    panel().chkCheck[0].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 220, 256, 85}));
    TypeRows({"0.05", "", "0.3", "1", "0.5", "3", "12"});
    // R pwF(3, 12, 0.3, sqrt(0.5), 1, -2)
    EXPECT_NEAR(Compute(1), 0.5092628598, 0.002);
    // Its sample size back: n 12 for that power.
    TypeInto(1, "0.5092628598");
    EXPECT_NEAR(Compute(6), 12, 0.02);
}

// One covariance, one size: the identity reached as compound symmetry 0, autocorrelation 0 or
// autocorrelation 1e-5 (whose eigenvalues are apart) gives g1 -10/3 and the same size, as does a
// typed matrix with two tied eigenvalues against its limit. SD of means 0.25, SD 1, 4 levels,
// power 0.8: R uniroot of pwF(4, n, 0.25, sw, eps, g1) - 0.8.
TEST_F(RepeatedMeasuresProgram, TiedEigenvaluesGiveTheSizeOfTheirNeighbours) {
    struct Case {
        const char* what;
        int structure;
        const char* rho;
        double size;
    };
    const Case cases[] = {
        {"autocorrelation 1e-5", 1, "0.00001", 46.06668112},  // R gg(ar(4, 1e-5)), sw 0.9999975
        {"autocorrelation 0", 1, "0", 46.06689869},           // eps 1, g1 -10/3 (was 45.37)
        {"compound symmetry 0", 0, "0", 46.06689869},         // the same matrix
        {"compound symmetry 0.5", 0, "0.5", 24.35681195},     // sw sqrt(0.5) (was 23.60)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.structure);
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 220, 256, 85}));
        TypeRows({"0.05", "0.8", "0.25", "1", c.rho, "4", ""});
        EXPECT_NEAR(Compute(6), c.size, 0.005);
    }
    // A typed matrix I + 2 v v', v the linear contrast: eigenvalues 3, 1, 1 of C S C'. R gg:
    // epsilon 0.7575757576, g1 -0.8509892312 (-0.7132 with the tied pair left out), sw
    // sqrt(1.5 + 1/6); the size R uniroot of pwF(4, n, 0.25, sw, eps, g1) - 0.8.
    Open(2, false, true);
    TypeRows({"0.05", "0.8", "0.25", "", "", "", "4", ""});
    platform::ModalScript cov;
    cov.Then(Fill({{"1.9", "0.3", "-0.3", "-0.9"},
                   {"0.3", "1.1", "-0.1", "-0.3"},
                   {"-0.3", "-0.1", "1.1", "0.3"},
                   {"-0.9", "-0.3", "0.3", "1.9"}}));
    window().txtParValue[4].UserDblClick();
    ASSERT_EQ(cov.Shown().size(), 1u);
    EXPECT_NEAR(Value(3), 1.290994449, 1e-5);
    EXPECT_NEAR(Value(4), 0.7575757576, 1e-5);
    EXPECT_NEAR(Value(5), -0.8509892312, 1e-4);
    EXPECT_NEAR(Compute(7), 89.91221545, 0.01);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(RepeatedMeasuresProgram, MeansAndContrastGrids) {
    Open(0);
    TypeRows({"0.05", "", "", "1", "0.5", "3", "12"});
    // Means 1, 2, 3: SD with divisor 3, sqrt(2/3).
    platform::ModalScript means;
    means.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "C&alculate");
        Fill({{"1", "2", "3"}})(f);
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(means.Shown().size(), 1u);
    EXPECT_NEAR(Value(2), 0.8164965809, 1e-5);

    // k 8: no grid, its message.
    TypeInto(5, "8");
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(Prompts().back(), "Number of Within Factors Must Be <=7.");
    EXPECT_NEAR(Value(2), 0.8164965809, 1e-5);

    // The contrast under compound symmetry: -1, 0, 1 (the last left empty completes the sum):
    // 2 / sqrt(2).
    Open(0, true);
    TypeRows({"0.05", "", "", "1", "0.5", "3", "12"});
    platform::ModalScript contrast;
    contrast.Then([](platform::Form&) {
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        for (const char* v : {"1", "2", "3", "-1", "0"}) TypeCell(v);
        TypeCell("");
        EXPECT_EQ(DIMGLOB.GridCells(2, 3), "1");
        grid().cmdOK.UserClick();
    });
    window().txtParValue[2].UserDblClick();
    EXPECT_NEAR(Value(2), 1.414213562, 1e-5);
    // Coefficients that do not sum to 0: refused, the row unchanged.
    platform::ModalScript unbalanced;
    unbalanced.Then(Fill({{"1", "2", "3"}, {"1", "1", "1"}}));
    window().txtParValue[2].UserDblClick();
    EXPECT_EQ(Prompts().back(), "Sum of Coefficients Must Be = 0.");
    EXPECT_NEAR(Value(2), 1.414213562, 1e-5);

    // Autocorrelation, k 3, SD 1, rho 0.5, coefficients 1, 1, 1: only the means grid; its mean
    // 6 and SD sqrt(3 + 2 (0.5 + 0.25 + 0.5)) = sqrt(5.5).
    Open(1, true);
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 247, 137, 2, 220, 256, 85}));
    TypeRows({"0.05", "", "", "", "1", "0.5", "3", "20"});
    platform::ModalScript combination;
    combination.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "C&alculate");
        Fill({{"1", "2", "3"}, {"1", "1", "1"}})(f);
    });
    window().txtParValue[3].UserDblClick();
    ASSERT_EQ(combination.Shown().size(), 1u);
    EXPECT_NEAR(Value(2), 6, 1e-5);
    EXPECT_NEAR(Value(3), 2.345207880, 1e-5);
}

TEST_F(RepeatedMeasuresProgram, CovarianceGridsWriteTheErrorTermEpsilonAndG1) {
    Open(2, false, true);
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 251, 249, 252, 256, 85}));
    TypeRows({"0.05", "", "0.25", "", "", "", "3", "16"});
    // The covariance box on: one grid. R gg and sw of 4, 2, 1 / 2, 4, 2 / 1, 2, 4.
    platform::ModalScript cov;
    cov.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "C&alculate");
        Fill({{"4", "2", "1"}, {"2", "4", "2"}, {"1", "2", "4"}})(f);
    });
    window().txtParValue[4].UserDblClick();
    ASSERT_EQ(cov.Shown().size(), 1u);
    EXPECT_NEAR(Value(3), 1.527525232, 1e-4);
    EXPECT_NEAR(Value(4), 0.9245283019, 1e-4);
    EXPECT_NEAR(Value(5), -1.160085171, 1e-4);

    // Compound symmetry typed as a matrix (variances 4, covariances 2): 2 sqrt(0.5), epsilon 1,
    // g1 the limit of the tied pair, -(k - 2)(k + 1) / (k - 1) = -2.
    platform::ModalScript cs;
    cs.Then(Fill({{"4", "2", "2"}, {"2", "4", "2"}, {"2", "2", "4"}}));
    window().txtParValue[3].UserDblClick();
    EXPECT_NEAR(Value(3), 1.414213562, 1e-4);
    EXPECT_NEAR(Value(4), 1, 1e-5);
    EXPECT_NEAR(Value(5), -2, 1e-4);

    // All cells equal: no variation between the levels; covariances above the variances: no
    // within error. Both refused, the rows unchanged.
    platform::ModalScript equal;
    equal.Then(Fill({{"1", "1", "1"}, {"1", "1", "1"}, {"1", "1", "1"}}));
    window().txtParValue[3].UserDblClick();
    EXPECT_EQ(Prompts().back(), "Can't Calculate. Matrix Is Singular.");
    EXPECT_NEAR(Value(3), 1.414213562, 1e-4);
    // Diagonal 1 and 4 refuse 2.5 off the diagonal (implied correlation 1.25).
    platform::ModalScript invalid;
    invalid.Then([this](platform::Form&) {
        for (const char* v : {"1", "2.5", "2.5", "4"}) TypeCell(v);
        EXPECT_EQ(Prompts().back().rfind("Invalid Covariance Matrix.", 0), 0u);
        grid().cmdCancel.UserClick();
    });
    TypeInto(6, "2");
    window().txtParValue[3].UserDblClick();
    EXPECT_NEAR(Value(3), 1.414213562, 1e-4);

    // k 2.5 opens 2 columns, 3.5 four (halves to even).
    for (const auto& [k, cols] : std::vector<std::pair<std::string, int>>{{"2.5", 2}, {"3.5", 4}}) {
        TypeInto(6, k);
        platform::ModalScript half;
        half.Then([cols](platform::Form&) {
            EXPECT_EQ(DIMGLOB.GridCells.Cols(), cols);
            grid().cmdCancel.UserClick();
        });
        window().txtParValue[3].UserDblClick();
        EXPECT_EQ(half.Shown().size(), 1u);
    }

    // The covariance box off: standard deviations, then correlations (mirrored; a diagonal other
    // than 1 refused); cancelling the correlations leaves the rows as they were.
    Open(2);
    TypeRows({"0.05", "", "0.25", "", "", "", "3", "16"});
    platform::ModalScript three;
    three.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "&Next");
        Fill({{"2", "2", "2"}})(f);
    });
    three.Then([this](platform::Form&) {
        EXPECT_EQ(grid().cmdOK.Caption(), "C&alculate");
        TypeCell("0.9");
        EXPECT_EQ(Prompts().back(), "Correlation Must Be 1.");
        for (const char* v : {"1", "0.5"}) TypeCell(v);
        EXPECT_EQ(DIMGLOB.GridCells(2, 1), "0.5");
        for (const char* v : {"0.25", "0.5", "1", "0.5", "0.25", "0.5", "1"}) TypeCell(v);
        grid().cmdOK.UserClick();
    });
    window().txtParValue[3].UserDblClick();
    ASSERT_EQ(three.Shown().size(), 2u);
    // The autocorrelation matrix of SD 2 and rho 0.5: the error term twice that of SD 1.
    EXPECT_NEAR(Value(3), 1.527525232, 1e-4);
    EXPECT_NEAR(Value(4), 0.9245283019, 1e-4);
    // R pwF(3, 16, 0.25, 1.527525, 0.9245283, -1.160085)
    EXPECT_NEAR(Compute(1), 0.1330209127, 0.002);

    platform::ModalScript cancelled;
    cancelled.Then(Fill({{"1", "1", "1"}}));
    cancelled.Then(Cancel());
    window().txtParValue[3].UserDblClick();
    EXPECT_EQ(cancelled.Shown().size(), 2u);
    EXPECT_NEAR(Value(3), 1.527525232, 1e-4);
}

}  // namespace
