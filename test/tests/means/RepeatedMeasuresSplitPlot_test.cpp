// Split-plot repeated-measures analysis of variance (test 13): between A, within B and the
// interaction under compound symmetry, autocorrelation and error terms, the contrasts, the rows
// and search intervals, the panel rules, and the grids as a user opens them.
//
// Reference values: R 4.x. pw(d1, d2, ncp) = 1 - pf(qf(0.95, d1, d2), d1, d2, ncp); gg(S) and
// sw(S) the Greenhouse-Geisser epsilon, g1 and within error SD of S as in the one-within-factor
// tests (eigen of C S C', C = t(contr.poly(b))); contrasts by power.t.test or pt with ncp.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "MeansFixture.h"
#include "ProgramFixture.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "tests/means/TESTANOVAREPMEAS1B1W.h"

namespace {

class SplitPlot : public MeansTest {
  protected:
    // effect 0 between, 1 within, 2 interaction; structure 0 CS, 1 AR, 2 general; form of the
    // other groups' size 0 value, 1 difference, 2 ratio.
    static void Start(int tails, int contrast, int effect, int structure, int size = 2,
                      int effectSize = 0) {
        DIMGLOB.CheckValue[kContrastBox] = contrast;
        DIMGLOB.CheckValue[kLinCombBox] = contrast;
        DIMGLOB.CheckValue[kCovBox] = 0;
        DIMGLOB.OptGroupValue[43] = effect;
        DIMGLOB.OptGroupValue[17] = effectSize;
        DIMGLOB.OptGroupValue[39] = structure;
        DIMGLOB.OptGroupValue[18] = size;
        StartTest(13, 3, tails);
        DIMGLOB.NoOfTails = tails;
        ListRows();
    }
};

TEST_F(SplitPlot, PowersOfTheThreeEffectsAndTheContrasts) {
    struct Case {
        const char* what;
        int tails, contrast, effect, structure, effectSize;
        std::vector<double> rows;  // from row 2
        double power;              // R
    };
    // clang-format off
    const Case cases[] = {
        // d, SD, rho, a, b, n1, nk / n1. sigmaW sqrt(0.5), ncp 30, df (2, 36): R pw(2, 36, 30)
        {"within CS",   2, 0, 1, 0, 0, {0.5, 1, 0.5, 2, 3, 10, 1},   0.9983376961},
        // The interaction: df1 (a - 1)(b - 1) = 2, the same ncp.
        {"inter CS",    2, 0, 2, 0, 0, {0.5, 1, 0.5, 2, 3, 10, 1},   0.9983376961},
        // "Any Mean Differ.": N / 2 for B; for the interaction the least favourable pair of
        // interaction terms d apart in groups of N / a, (N / a) m / (2 (m - 1)), m = max(a, b) = 3:
        // ncp 0.5 * 10 * 3 / 4 = 3.75 (the old b N / 2 gave 15, more than any table of cell means
        // within d can carry). R pw(2, 36, 3.75), (2, 36, 5)
        {"inter any",   2, 0, 2, 0, 1, {0.5, 1, 0.5, 2, 3, 10, 1},   0.3643211359},
        {"within any",  2, 0, 1, 0, 1, {0.5, 1, 0.5, 2, 3, 10, 1},   0.4691548062},
        // "Min Mean Differ.": one cell apart by d in groups of N / a, N r (a - 1)(b - 1) / (a^2 b).
        // R pw(2, 36, 5 / 3)
        {"inter min",   2, 0, 2, 0, 2, {0.5, 1, 0.5, 2, 3, 10, 1},   0.1815407165},
        // Groups of unequal size: the least favourable interaction of the weighted profiles,
        // ncp sum_i n_i |C (mu_i - sum_k n_k mu_k / N)|^2 / sigmaW^2, in R over the cells p, q of
        // an a x b table (x column-major, groups as rows):
        //   Q <- kronecker(diag(b) - 1/b, diag(n) - outer(n, n) / N)
        //   B <- eigen(kronecker(diag(b) - 1/b, diag(a) - 1/a))$vectors[, 1:((a-1)*(b-1))]
        //   any: min over p < q of d^2 / (t(v) %*% solve(t(B) %*% Q %*% B) %*% v), v = t(B) (e_p - e_q)
        //   min: min over p of d^2 t(e_p) %*% Q %*% e_p
        // (the minimising table's terms lie within d; 50000 random tables of range d never fall
        // below it). Groups of N / a gave R pw(2, 76, 7.5) 0.6691734, pw(2, 76, 10/3) 0.3410354;
        // pw(4, 74, 5) 0.3729541, pw(4, 74, 10/3) 0.2278976; pw(6, 111, 5) 0.2831828.
        // a 2, b 3, n 10 and 30: any 5.625, min 2.5. R pw(2, 76, 5.625), pw(2, 76, 2.5)
        {"inter any 10/30",  2, 0, 2, 0, 1, {0.5, 1, 0.5, 2, 3, 10, 3},   0.5374113301},
        {"inter min 10/30",  2, 0, 2, 0, 2, {0.5, 1, 0.5, 2, 3, 10, 3},   0.2642259897},
        // a 3, b 3, n 10, 15, 15: any 4.21875, min 2.5. R pw(4, 74, 4.21875), pw(4, 74, 2.5)
        {"inter any 10/15",  2, 0, 2, 0, 1, {0.5, 1, 0.5, 3, 3, 10, 1.5}, 0.3170143601},
        {"inter min 10/15",  2, 0, 2, 0, 2, {0.5, 1, 0.5, 3, 3, 10, 1.5}, 0.1961253144},
        // a 3, b 4, n 20, 10, 10: any 10/3, min 2.8125. R pw(6, 111, 10/3), pw(6, 111, 2.8125)
        {"inter any 20/10",  2, 0, 2, 0, 1, {0.5, 1, 0.5, 3, 4, 20, 0.5}, 0.2152893228},
        {"inter min 20/10",  2, 0, 2, 0, 2, {0.5, 1, 0.5, 3, 4, 20, 0.5}, 0.184889745},
        // Between A, "Any Mean Differ.", a 3, n 20, 10, 10 (group 1 the larger): the least
        // favourable pair is two groups of 10, ncp (0.3 / sB)^2 10 / 2, sigmaB^2 2/3 (group 1
        // and another gave (0.3 / sB)^2 20 / 3 = 0.9: 0.1177686). R pw(2, 37, 0.675)
        {"between any 20/10", 2, 0, 0, 0, 1, {0.3, 1, 0.5, 3, 3, 20, 0.5}, 0.09990706283},
        // sigmaB sqrt(0.6), ncp 2.5, df (1, 22): R pw(1, 22, 2.5)
        {"between CS",  2, 0, 0, 0, 0, {0.25, 1, 0.4, 2, 3, 12, 1},  0.3274695313},
        // a 3, n1 10, ratio 1.5: N 40, sigmaB sqrt(2/3). R pw(2, 37, (0.3 / sB)^2 40)
        {"between 3",   2, 0, 0, 0, 0, {0.3, 1, 0.5, 3, 3, 10, 1.5}, 0.5018128266},
        // b 10 under autocorrelation: eps 0.78706, g1 -5.77157, epsA 0.48329. R gg(ar(10, 1, .4))
        {"within AR",   2, 0, 1, 1, 0, {0.15, 1, 0.4, 2, 10, 10, 1}, 0.18830439},
        // b 4, autocorrelation 0 (tied eigenvalues) and 1e-5 (apart): eps 1, g1 the limit -10/3,
        // N 20, epsA 1 - (10/3) / 19, ncp 0.09 4 20 epsA. R pw(3 e, 54 e, 7.2 e) (with the tied
        // pairs left out, g1 -4/3: 0.5462768583)
        {"within AR 0", 2, 0, 1, 1, 0, {0.3, 1, 0, 2, 4, 10, 1},     0.5106929902},
        {"within AR 1e-5", 2, 0, 1, 1, 0, {0.3, 1, 1e-5, 2, 4, 10, 1}, 0.5106929902},
        // Error terms: d, sw, eps, g1, a, b, n1, nk; g1 -1 with N 21: epsA = eps - 0.05.
        // R pw(2.25, 40.5, 0.09 * 4 * 21 * 0.75)
        {"within GM",   2, 0, 1, 2, 0, {0.3, 1, 0.8, -1, 3, 4, 7, 1}, 0.5047063019},
        // Contrast of B under CS: mean, SD, rho, a, b, n1, nk; sdC sqrt(0.5), N 20.
        // R power.t.test(n = 20, delta = 0.5, sd = sqrt(0.5), type = "one.sample", strict = TRUE)
        {"within c",    2, 1, 1, 0, 0, {0.5, 1, 0.5, 2, 3, 10, 1},   0.8506049224},
        // Contrast of A: mean, SD, rho, a, b, n per group; se sqrt(0.6 / 12), df 22, two-sided.
        {"between c",   2, 1, 0, 0, 0, {0.5, 1, 0.4, 2, 3, 12},      0.5706233815},
        // Two one-sided tests of A: L, U, mean, SD, rho, a, b, n per group.
        {"between tost", 3, 1, 0, 0, 0, {-0.5, 0.5, 0.1, 1, 0.4, 2, 3, 12}, 0.3653875488},
    };
    // clang-format on
    for (const Case& c : cases) {
        Start(c.tails, c.contrast, c.effect, c.structure, 2, c.effectSize);
        Type(0, 0.05);
        for (size_t i = 0; i < c.rows.size(); ++i) Type(static_cast<int>(i) + 2, c.rows[i]);
        EXPECT_NEAR(Solve(1), c.power, 0.002) << c.what;
    }
    EXPECT_TRUE(Messages().empty());
    Start(2, 0, 1, 1);
    TypeRows({{0, 0.05}, {2, 0.15}, {3, 1}, {4, 0.4}, {5, 2}, {6, 10}, {7, 10}, {8, 1}});
    Solve(1);
    EXPECT_NEAR(TESTANOVAREPMEAS1B1W::state().Epsilon, 0.7870590469, 1e-5);
}

TEST_F(SplitPlot, SubjectMeansSD) {
    using TESTANOVAREPMEAS1B1W::SubjectMeansSD;
    // R sqrt(sum(ar(3, 1, 0.5))) / 3; compound symmetry sqrt((2 rho + 1) / 3).
    EXPECT_NEAR(SubjectMeansSD(3, 1, 0.5, 1), 0.78173596, 1e-6);
    EXPECT_NEAR(SubjectMeansSD(3, 1, 0.4, 0), std::sqrt(0.6), 1e-6);
    // At or below -1 / (b - 1) no variance is left.
    EXPECT_FLOAT_EQ(SubjectMeansSD(3, 1, -0.5, 0), 0.00001f);
    EXPECT_FLOAT_EQ(SubjectMeansSD(4, 1, -0.4, 0), 0.00001f);
    // A negative rho with a non-whole b takes the rounded exponent: R sqrt(sum(ar(3, 1, -.3)))/3.
    EXPECT_NEAR(SubjectMeansSD(3, 1, -0.3, 1), std::sqrt(3 - 4 * 0.3 + 2 * 0.09) / 3, 1e-6);
    EXPECT_EQ(SubjectMeansSD(3, 1, 0.5, 2), 0);
}

TEST_F(SplitPlot, RowsAndSearchIntervals) {
    struct Layout {
        int tails, contrast, effect, structure;
        std::vector<int> ids;
    };
    // clang-format off
    const Layout layouts[] = {
        {2, 0, 0, 0, {0, 1, 34, 2, 220, 238, 239, 4, 151}},
        {2, 0, 2, 1, {0, 1, 34, 2, 220, 238, 239, 4, 151}},
        {2, 0, 0, 2, {0, 1, 34, 253, 238, 239, 4, 151}},
        {2, 0, 1, 2, {0, 1, 34, 251, 249, 252, 238, 239, 4, 151}},
        {2, 1, 0, 0, {0, 1, 247, 2, 220, 238, 239, 326}},
        {2, 1, 0, 2, {0, 1, 247, 253, 238, 239, 326}},
        {2, 1, 1, 0, {0, 1, 247, 2, 220, 238, 239, 4, 151}},
        {1, 1, 1, 1, {0, 1, 247, 137, 2, 220, 238, 239, 4, 151}},
        {2, 1, 1, 2, {0, 1, 247, 137, 238, 239, 4, 151}},
        {3, 1, 0, 1, {0, 1, 6, 7, 247, 2, 220, 238, 239, 326}},
        {3, 1, 0, 2, {0, 1, 6, 7, 247, 253, 238, 239, 326}},
        {3, 1, 1, 0, {0, 1, 6, 7, 247, 2, 220, 238, 239, 4, 151}},
        {3, 1, 1, 1, {0, 1, 6, 7, 247, 137, 2, 220, 238, 239, 4, 151}},
        {3, 1, 1, 2, {0, 1, 6, 7, 247, 137, 238, 239, 4, 151}},
    };
    // clang-format on
    for (const Layout& l : layouts) {
        Start(l.tails, l.contrast, l.effect, l.structure);
        EXPECT_EQ(RowIds(), l.ids)
            << l.tails << " " << l.contrast << " " << l.effect << " " << l.structure;
    }
    // The longest layout ends at row 11.
    Start(3, 1, 1, 1);
    EXPECT_EQ(DIMGLOB.LastParPos, 11);
    // The other groups' size as a value or a difference.
    Start(2, 0, 1, 0, 0);
    EXPECT_EQ(RowIds().back(), 149);
    Start(2, 0, 1, 0, 1);
    EXPECT_EQ(RowIds().back(), 150);

    // b 4 keeps a sought correlation above -1/3; the A levels are pinned.
    Start(2, 0, 1, 0);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 1}, {4, 0.5}, {5, 2}, {6, 4}, {7, 10}, {8, 1}});
    EXPECT_NEAR(Interval(4).first, -1.0 / 3, 1e-12);
    auto pinned = Interval(5);
    EXPECT_NEAR(pinned.first, 2, 1e-12);
    EXPECT_LT(pinned.second - pinned.first, 1e-4);
    // Error terms: epsilon sought with g1 -0.2, b 5 and N 20 within [0.25 + 0.2 / 19, 1] (the
    // expected estimate epsilon + g1 / (N - 1) within [1 / (b - 1), 1]).
    Start(2, 0, 1, 2);
    TypeRows({{0, 0.05},
              {1, 0.8},
              {2, 0.3},
              {3, 1},
              {4, 0.9},
              {5, -0.2},
              {6, 2},
              {7, 5},
              {8, 10},
              {9, 1}});
    EXPECT_NEAR(Interval(4).first, 0.25 + 0.2 / 19, 1e-12);
    EXPECT_NEAR(Interval(4).second, 1, 1e-12);
    // Held at 0.9, where the power to the B effect was computed, epsilon solves back to it.
    Type(1, Power());
    EXPECT_NEAR(Solve(4), 0.9, 1e-4);
    EXPECT_TRUE(Messages().empty());
    // A contrast of B: b pinned.
    Start(2, 1, 1, 0);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 1}, {4, 0.5}, {5, 2}, {6, 3}, {7, 10}, {8, 1}});
    pinned = Interval(6);
    EXPECT_LT(pinned.second - pinned.first, 1e-4);

    // The other groups' size outside the range of the first: refused.
    Start(2, 0, 1, 0, 1);
    TypeRows({{0, 0.05}, {1, 0.8}, {2, 0.5}, {3, 1}, {4, 0.5}, {5, 2}, {6, 3}, {7, 10}, {8, -9}});
    EXPECT_TRUE(std::isnan(Solve(1)));
    EXPECT_FALSE(Messages().empty());
}

// ---- As a user drives it

class SplitPlotProgram : public MeansProgramTest {
  protected:
    static double Value(int row) { return platform::Val(Shown(row)); }
    static void Choose(int group, int option) { panel().optIntPar(group)[option].UserClick(); }
    static void Box(int box, bool on) {
        if ((panel().chkCheck[box].Value() == platform::vbChecked) != on)
            panel().chkCheck[box].UserClick();
    }
};

TEST_F(SplitPlotProgram, PanelRulesAndPowerFromTheMenu) {
    StartFromMenu("mnuANOVAREP", 1);
    EXPECT_EQ(DIMGLOB.TestNo, 13);
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse &Contrast");
    EXPECT_FALSE(panel().chkCheck[1].Enabled());
    EXPECT_FALSE(panel().optTails[0].Enabled());
    // Within B under autocorrelation: a linear combination.
    Choose(0, 1);
    Choose(2, 1);
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse Linear &Combination");
    Choose(0, 0);
    EXPECT_EQ(panel().chkCheck[0].Caption(), "Analyse &Contrast");
    // The contrast withdraws the interaction and offers one-sided and equivalence tests.
    Choose(0, 2);
    EXPECT_FALSE(panel().chkCheck[0].Enabled());
    Choose(0, 0);
    Box(0, true);
    EXPECT_FALSE(panel().optIntPar(0)[2].Enabled());
    EXPECT_TRUE(panel().optTails[2].Enabled());
    EXPECT_FALSE(panel().fraIntPar[3].Enabled());
    Box(0, false);
    EXPECT_TRUE(panel().optIntPar(0)[2].Enabled());
    // The covariance box only with a general matrix; ticked, it withdraws the interaction.
    Choose(2, 2);
    EXPECT_TRUE(panel().chkCheck[1].Enabled());
    Choose(0, 2);
    Box(1, true);
    EXPECT_FALSE(panel().optIntPar(0)[2].Enabled());
    EXPECT_TRUE(panel().optIntPar(0)[0].Value());
    Box(1, false);
    Choose(2, 0);
    Choose(0, 1);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 220, 238, 239, 4, 151}));
    TypeRows({"0.05", "", "0.5", "1", "0.5", "2", "3", "10", "1"});
    // R pw(2, 36, 30)
    EXPECT_NEAR(Compute(1), 0.9983376961, 0.002);
}

TEST_F(SplitPlotProgram, BetweenAndInteractionGrids) {
    // Between A, general matrix: SDs 1 and 1 and correlation 0.5 give sqrt(3) / 2.
    StartFromMenu("mnuANOVAREP", 1);
    Choose(0, 0);
    Choose(2, 2);
    Box(0, false);
    Box(1, false);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 253, 238, 239, 4, 151}));
    TypeRows({"0.05", "", "0.25", "", "2", "2", "12", "1"});
    platform::ModalScript two;
    two.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "&Next");
        Fill({{"1", "1"}})(f);
    });
    two.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "C&alculate");
        Fill({{"1", "0.5"}, {"0.5", "1"}})(f);
    });
    window().txtParValue[3].UserDblClick();
    ASSERT_EQ(two.Shown().size(), 2u);
    EXPECT_EQ(Shown(3), "0.866025");  // sqrt(3) / 2 = 0.8660254, to six decimals
    // The A means 1 and 2 (groups equal): SD 0.5.
    platform::ModalScript means;
    means.Then(Fill({{"1", "2"}}));
    window().txtParValue[2].UserDblClick();
    EXPECT_NEAR(Value(2), 0.5, 1e-5);
    // With the covariance box: one grid.
    StartFromMenu("mnuANOVAREP", 1);
    Box(1, true);
    Accept();
    TypeRows({"0.05", "", "0.25", "", "2", "2", "12", "1"});
    platform::ModalScript one;
    one.Then(Fill({{"1", "0.5"}, {"0.5", "1"}}));
    window().txtParValue[3].UserDblClick();
    ASSERT_EQ(one.Shown().size(), 1u);
    EXPECT_EQ(Shown(3), "0.866025");

    // The interaction with a general matrix: row 2 the cell means, rows 3 to 5 the B grids.
    StartFromMenu("mnuANOVAREP", 1);
    Box(1, false);
    Choose(0, 2);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 251, 249, 252, 238, 239, 4, 151}));
    TypeRows({"0.05", "", "", "", "", "", "2", "3", "10", "1"});
    platform::ModalScript cells;
    cells.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells.Rows(), 2);
        EXPECT_EQ(DIMGLOB.GridCells.Cols(), 3);
        Fill({{"1", "2", "3"}, {"1", "2", "3"}})(f);
    });
    window().txtParValue[2].UserDblClick();
    ASSERT_EQ(cells.Shown().size(), 1u);
    EXPECT_NEAR(Value(2), 0, 1e-6);  // no interaction in parallel profiles
    platform::ModalScript within;
    within.Then(Fill({{"2", "2", "2"}}));
    within.Then(Fill({{"1", "0.5", "0.25"}, {"0.5", "1", "0.5"}, {"0.25", "0.5", "1"}}));
    window().txtParValue[4].UserDblClick();
    ASSERT_EQ(within.Shown().size(), 2u);
    // SD 2 with autocorrelation 0.5: R sw and gg of 4 ar(3, 1, .5).
    EXPECT_NEAR(Value(3), 1.527525232, 1e-4);
    EXPECT_NEAR(Value(4), 0.9245283019, 1e-4);
    EXPECT_NEAR(Value(5), -1.160085171, 1e-4);
}

// The interaction's cell means of groups of unequal size: the spread is that of the profiles about
// their size-weighted mean profile, so that b N d^2 is the noncentrality the power takes. In R:
//   ncpSP <- function(mu, n) { N <- sum(n); g <- mu - rowMeans(mu)
//     w <- colSums(n * g) / N; sum(n * rowSums(sweep(g, 2, w)^2)) }
// and d = sqrt(ncpSP(mu, n) / (b N)). The unweighted spread of the terms, 0.25 for the first
// table, gave ncp 10 for groups of 10 and 30, where the table carries 7.5 (power 0.8689530 by
// R 1 - pf(qf(0.95, 1, 38), 1, 38, ncp = 10), not 0.7608).
TEST_F(SplitPlotProgram, InteractionGridWeighsTheGroupsBySize) {
    struct Case {
        std::vector<std::string> rows;  // d, SD, rho, a, b, n1, nk / n1
        std::vector<std::vector<std::string>> cells;
        double sd, power;
        const char* source;
    };
    const Case cases[] = {
        {{"", "1", "0.5", "2", "2", "10", "3"},
         {{"1", "0"}, {"0", "0"}},
         0.2165063509,
         0.7607986843,
         "R sqrt(ncpSP(rbind(c(1, 0), c(0, 0)), c(10, 30)) / 80); "
         "1 - pf(qf(0.95, 1, 38), 1, 38, ncp = 7.5)"},
        {{"", "1", "0.5", "3", "3", "10", "1.5"},
         {{"1", "2", "4"}, {"0", "1", "1"}, {"2", "0", "1"}},
         0.7569125885,
         -1,
         "R sqrt(ncpSP(rbind(c(1, 2, 4), c(0, 1, 1), c(2, 0, 1)), c(10, 15, 15)) / 120)"},
    };
    for (const Case& c : cases) {
        StartFromMenu("mnuANOVAREP", 1);
        Choose(0, 2);
        Choose(2, 0);
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 34, 2, 220, 238, 239, 4, 151}));
        std::vector<std::string> typed = {"0.05", ""};
        typed.insert(typed.end(), c.rows.begin(), c.rows.end());
        TypeRows(typed);
        platform::ModalScript cells;
        cells.Then(Fill(c.cells));
        window().txtParValue[2].UserDblClick();
        ASSERT_EQ(cells.Shown().size(), 1u) << c.source;
        EXPECT_NEAR(Value(2), c.sd, 1e-5) << c.source;
        if (c.power >= 0) {
            EXPECT_NEAR(Compute(1), c.power, 0.001) << c.source;
        }
    }
}

}  // namespace
