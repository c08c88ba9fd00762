// The score test of the intraclass kappa and the test of Cohen's kappa: the restricted proportion,
// score, information and variances against numerical likelihoods and the delta method, the powers
// against R, and Cohen's two grids entered, derived, saved and reopened.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "CategoricalFixture.h"
#include "dispatch/DIMGNRL_File.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"

namespace {

constexpr int kIntraclass = 66, kDichotomous = 118, kGeneral = 119;

using Agreement = CategoricalTest;

TEST_F(Agreement, IntraclassKappaScoreQuantities) {
    struct Case {
        double k0, k1, pi, K, score, information, variance;
    };
    // K: R optimize() of the H1-expected log-likelihood of the three classes under kappa0; score
    // and information: numerical derivatives of that likelihood (the information for kappa with
    // pi a nuisance, 1 / [I^-1]_kk). The H1 variance: that of U - c V under H1, U and V the
    // numerical scores for kappa and pi at (kappa0, K), c = E[dU/dpi] / E[dV/dpi] under H1, less
    // the squared mean score. It was the second moment with null information identities
    // (0.963719 and 0.889378 for the first two cases); an exact trinomial enumeration in R of the
    // score at the restricted estimate (n 3000, 0.2 / 0.6 / 0.2) gives n Var 0.853710.
    // clang-format off
    const Case cases[] = {
        {0.4, 0.6, 0.5, 0.49999999, 0.23809524, 1.19047619, 0.90702949},
        {0.3, 0.5, 0.3, 0.29159639, 0.19201767, 0.94328722, 0.87177332},
        {0.2, 0.6, 0.2, 0.18389413, 0.31844293, 0.74432069, 0.85374561},
        {0.0, 0.3, 0.4, 0.39999999, 0.30000000, 1.00000000, 0.93975001},
        {0.6, 0.4, 0.3, 0.31176015, -0.26030948, 1.33159920, 1.64439675},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_NEAR(TESTKAPPA::RestrictedProportion(c.k0, c.k1, c.pi), c.K, 2e-6);
        EXPECT_NEAR(TESTKAPPA::ExpectedScore(c.k0, c.k1, c.pi), c.score, 2e-6);
        EXPECT_NEAR(TESTKAPPA::NullInformation(c.k0, c.k1, c.pi), c.information, 2e-6);
        EXPECT_NEAR(TESTKAPPA::ScoreVarianceH1(c.k0, c.k1, c.pi), c.variance, 2e-6);
    }
    EXPECT_NEAR(TESTKAPPA::ArcCos(1.5), 0, 1e-12);
    EXPECT_NEAR(TESTKAPPA::ArcCos(-1), 3.141592653589793, 1e-12);
}

TEST_F(Agreement, IntraclassKappaPowers) {
    SetUpRows(kIntraclass, 1, 1, {{0, 0.05}, {2, 0.4}, {3, 0.6}, {4, 0.5}, {5, 100}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 291, 292, 102, 224}));
    // R: pnorm((d - qnorm(0.95) b) / s), d, b, s from the numerical likelihood above.
    EXPECT_NEAR(Power(), 0.7309152441, kQuantileTolerance);
    // The H1 kappa as a difference 0.2 or a ratio 1.5: the same.
    for (const auto& [form, value] : {std::pair{1, 0.2}, std::pair{2, 1.5}}) {
        DIMGLOB.OptGroupValue[48] = form;
        SetUpRows(kIntraclass, 1, 1, {{0, 0.05}, {2, 0.4}, {3, value}, {4, 0.5}, {5, 100}});
        EXPECT_NEAR(Power(), 0.7309152441, kQuantileTolerance) << form;
    }
    // Negative kappas are refused.
    DIMGLOB.OptGroupValue[48] = 0;
    SetUpRows(kIntraclass, 1, 1, {{0, 0.05}, {1, 0.8}, {2, -0.1}, {3, 0.6}, {4, 0.5}});
    EXPECT_TRUE(std::isnan(Solve(5)));
    TypeRows({{2, 0.4}, {3, -0.2}});
    EXPECT_TRUE(std::isnan(Solve(5)));
    EXPECT_EQ(Messages().size(), 2u);
    // Kappa 0 under H0 is admitted.
    Type(2, 0);
    Type(3, 0.3);
    EXPECT_FALSE(std::isnan(Solve(5)));
}

TEST_F(Agreement, IntraclassKappaEquivalence) {
    SetUpRows(kIntraclass, 1, 3, {{0, 0.05}, {2, 0.4}, {3, 0.8}, {4, 0.6}, {5, 0.3}, {6, 200}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 47, 48, 292, 102, 224}));
    // R: V(k) = (1-k)((1-k)(1-2k) + k(2-k)/(2 pi (1-pi))); pnorm((U-k1-z bU)/s) +
    // pnorm((k1-L-z bL)/s) - 1 = 0.8904601694. An R simulation of the Wald test (n 200): 0.8818,
    // standard error 0.0007; the approximation stays within 0.015 of it.
    const double power = Power();
    EXPECT_NEAR(power, 0.8904601694, kQuantileTolerance);
    EXPECT_NEAR(power, 0.8818, 0.015);
    // Limits in the wrong order: refused.
    TypeRows({{2, 0.8}, {3, 0.4}, {1, 0.8}});
    EXPECT_TRUE(std::isnan(Solve(6)));
}

TEST_F(Agreement, CohenVarianceEqualsTheDeltaMethod) {
    // R: the delta-method variance g' (diag(p) - p p') g of the kappa of the implied 2 x 2 table,
    // g its numerical gradient.
    struct Case {
        double p1, p2, k, V;
    };
    for (const Case c : {Case{0.5, 0.5, 0.4, 0.84}, Case{0.5, 0.5, 0.6, 0.64},
                         Case{0.3, 0.4, 0.5, 0.7797731570}, Case{0.3, 0.4, 0.2, 0.9647183366}})
        EXPECT_NEAR(TESTCOHEN::DichotomousVariance(c.p1, c.p2, c.k), c.V, 1e-8) << c.k;

    numerics::Matrix t(3, 3);
    const double cells[3][3] = {{0.2, 0.05, 0.05}, {0.05, 0.3, 0.05}, {0.02, 0.03, 0.25}};
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) t(i, j) = cells[i - 1][j - 1];
    double k = 0, V = 0;
    TESTCOHEN::KappaAndVariance(t, 3, k, V);
    EXPECT_NEAR(k, 0.6223564955, 1e-9);  // R, the same delta method on the 3 x 3 table
    EXPECT_NEAR(V, 0.4238958194, 1e-9);
    // A second call on the same table gives the same; so does the transpose.
    double k2 = 0, V2 = 0;
    TESTCOHEN::KappaAndVariance(t, 3, k2, V2);
    EXPECT_EQ(k2, k);
    EXPECT_EQ(V2, V);
    numerics::Matrix tt(3, 3);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) tt(i, j) = t(j, i);
    TESTCOHEN::KappaAndVariance(tt, 3, k2, V2);
    EXPECT_NEAR(k2, k, 1e-12);
    EXPECT_NEAR(V2, V, 1e-12);
}

TEST_F(Agreement, CohenPowers) {
    // At start-up proportion 2 is a difference to proportion 1.
    StartTest(kDichotomous, 1, 2);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 291, 292, 103, 105, 224}));
    DIMGLOB.OptGroupValue[12] = 0;
    SetUpRows(kDichotomous, 1, 2, {{0, 0.05}, {2, 0.4}, {3, 0.6}, {4, 0.5}, {5, 0.5}, {6, 100}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 291, 292, 103, 104, 224}));
    // R: b = sqrt(0.84 / 100), s = sqrt(0.64 / 100), two-sided: 0.6004769659.
    EXPECT_NEAR(Power(), 0.6004769659, kQuantileTolerance);
    // The general rating with the same variance components typed.
    SetUpRows(kGeneral, 1, 2,
              {{0, 0.05}, {2, 0.4}, {3, 0.6}, {4, 0.84}, {5, 0.64}, {6, 2}, {7, 100}});
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 291, 292, 337, 338, 201, 224}));
    EXPECT_NEAR(Power(), 0.6004769659, kQuantileTolerance);
    // Equivalence of a dichotomous rating: one option group, the form of proportion 2.
    StartTest(kDichotomous, 1, 3);
    EXPECT_EQ(GroupIds(), (std::vector<int>{12}));
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 47, 48, 292, 103, 104, 224}));
    // L 0.3, U 0.7, kappa1 0.5, p 0.5 / 0.5, n 200. R: the delta-method V at 0.3, 0.5 and 0.7
    // (0.91, 0.75, 0.51); pnorm((U - k1 - z bU) / s) + pnorm((k1 - L - z bL) / s) - 1.
    DIMGLOB.OptGroupValue[12] = 0;
    SetUpRows(kDichotomous, 1, 3,
              {{0, 0.05}, {2, 0.3}, {3, 0.7}, {4, 0.5}, {5, 0.5}, {6, 0.5}, {7, 200}});
    EXPECT_NEAR(Power(), 0.8989565591, kQuantileTolerance);
}

TEST_F(Agreement, CohenKappaRangeOfTwoRatersProportions) {
    // R: the kappas of every 2 x 2 table with these margins, the both-positive cell a stepped over
    // seq(max(0, p1 + p2 - 1), min(p1, p2), length.out = 200001); the range's ends. The largest is
    // (sum(pmin(p, q)) - pe) / (1 - pe).
    struct Case {
        double p1, p2, min, max;
    };
    for (const Case c : {Case{0.5, 0.8, -0.4, 0.4}, Case{0.3, 0.4, -0.5217391304, 0.7826086957},
                         Case{0.5, 0.5, -1, 1}, Case{0.2, 0.9, -0.2162162162, 0.0540540541},
                         Case{0.9, 0.15, -0.2179487179, 0.0384615385}}) {
        const TESTCOHEN::KappaRange r = TESTCOHEN::DichotomousKappaRange(c.p1, c.p2);
        EXPECT_NEAR(r.min, c.min, 1e-9) << c.p1 << " " << c.p2;
        EXPECT_NEAR(r.max, c.max, 1e-9) << c.p1 << " " << c.p2;
        const double pe = c.p1 * c.p2 + (1 - c.p1) * (1 - c.p2);
        EXPECT_NEAR(r.max, (std::min(c.p1, c.p2) + std::min(1 - c.p1, 1 - c.p2) - pe) / (1 - pe),
                    1e-12);
    }
    // The default rows: proportions 0.5 and 0.8 allow no H1 kappa of 0.5.
    TESTCOHEN::DichotomousInputs in{.k0 = 0.3, .k1 = 0.5, .p1 = 0.5, .p2 = 0.8, .n = 30};
    EXPECT_FALSE(TESTCOHEN::KappasAllowed(in));
    in.k1 = 0.4;
    EXPECT_TRUE(TESTCOHEN::KappasAllowed(in));
    in.k0 = -0.41;
    EXPECT_FALSE(TESTCOHEN::KappasAllowed(in));
}

TEST_F(Agreement, CohenStatisticsOfThePlainFunctions) {
    // R: V the delta-method variance of the implied 2 x 2 table (as above); b = sqrt(V0 / n),
    // s = sqrt(V1 / n); the two-sided power pnorm((d - z b) / s) + 1 - pnorm((d + z b) / s).
    const TESTCOHEN::KappaStatistic t =
        TESTCOHEN::DichotomousStatistic({.k0 = 0.3, .k1 = 0.4, .p1 = 0.5, .p2 = 0.8, .n = 30});
    EXPECT_NEAR(t.d, 0.1, 1e-12);
    EXPECT_NEAR(t.b, std::sqrt(0.5824 / 30), 1e-9);  // R: V(0.5, 0.8, 0.3) = 0.5824
    EXPECT_NEAR(t.s, std::sqrt(0.5376 / 30), 1e-9);  // R: V(0.5, 0.8, 0.4) = 0.5376
    // R: pw2(0.3, 0.4, 0.5, 0.8, 30)
    EXPECT_NEAR(POWEREQ::NormalPowerTwoSided(t.d, t.b, t.s, 1.959963984540054), 0.1006692696, 1e-9);
    // Equivalence: the standard errors at the limits and at the H1 kappa (V 0.91, 0.75 and 0.51
    // at 0.3, 0.5 and 0.7 with both proportions 0.5, as in CohenPowers).
    const TESTCOHEN::KappaStatistic e = TESTCOHEN::DichotomousStatistic(
        {.k1 = 0.5, .L = 0.3, .U = 0.7, .p1 = 0.5, .p2 = 0.5, .n = 200, .equivalence = true});
    EXPECT_NEAR(e.dL, 0.2, 1e-12);
    EXPECT_NEAR(e.dU, 0.2, 1e-12);
    EXPECT_NEAR(e.bL, std::sqrt(0.91 / 200), 1e-9);
    EXPECT_NEAR(e.bU, std::sqrt(0.51 / 200), 1e-9);
    EXPECT_NEAR(e.s, std::sqrt(0.75 / 200), 1e-9);
    const TESTCOHEN::KappaStatistic g =
        TESTCOHEN::GeneralStatistic({.k0 = 0.4, .k1 = 0.6, .V0 = 0.84, .V1 = 0.64, .n = 100});
    EXPECT_NEAR(g.b, std::sqrt(0.0084), 1e-12);
    EXPECT_NEAR(g.s, std::sqrt(0.0064), 1e-12);
}

// ---------------------------------------------------------------------------------------------
// As a user drives it

TEST_F(CategoricalProgram, IntraclassKappaSubjectsForPower) {
    // R: uniroot(function(n) pw(k0, k1, pi, n, tails) - power), pw the normal power of the mean
    // score with d, I and S from the numerical likelihood (see the score quantities above).
    struct Case {
        int tails;
        const char *power, *k0, *k1, *pi;
        double n;
    };
    const Case cases[] = {
        {0, "0.8", "0.4", "0.6", "0.5", 118.9005169},
        {0, "0.8", "0.3", "0.5", "0.3", 154.0602144},
        {1, "0.9", "0.2", "0.6", "0.2", 81.51428337},
        {1, "0.8", "0.6", "0.4", "0.3", 164.721772},
    };
    for (const Case& c : cases) {
        StartFromMenu("mnuReliab", 2);
        ASSERT_EQ(DIMGLOB.TestNo, kIntraclass);
        panel().optTails[c.tails].UserClick();
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 291, 292, 102, 224}));
        TypeRows({"0.05", c.power, c.k0, c.k1, c.pi});
        EXPECT_NEAR(Compute(5), c.n, 0.02) << c.k0 << " " << c.k1 << " " << c.pi;
    }
}

TEST_F(CategoricalProgram, CohenGeneralRatingFromTwoGridsSavedAndReopened) {
    StartFromMenu("mnuCohen", 1);
    ASSERT_EQ(DIMGLOB.TestNo, kGeneral);
    panel().optTails[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 291, 292, 337, 338, 201, 224}));
    TypeRows({"0.05", "", "", "", "", "", "3", "100"});

    // H0 a symmetric table of kappa 0.545455, H1 the table of kappa 0.622356 (R, the delta
    // method as above: V 0.4773505149 and 0.4238958194).
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(grid().cmdOK.Caption(), "&Next");
        Fill({{"0.2", "0.05", "0.05"}, {"0.05", "0.3", "0.05"}, {"0.05", "0.05", "0.2"}})(f);
    });
    script.Then(Fill({{"0.2", "0.05", "0.05"}, {"0.05", "0.3", "0.05"}, {"0.02", "0.03", ""}}));
    window().txtParValue[4].UserDblClick();
    ASSERT_EQ(script.Shown().size(), 2u);
    EXPECT_NEAR(platform::Val(Shown(2)), 0.5454545455, 1e-5);
    EXPECT_NEAR(platform::Val(Shown(3)), 0.6223564955, 1e-5);
    EXPECT_NEAR(platform::Val(Shown(4)), 0.4773505149, 1e-5);
    EXPECT_NEAR(platform::Val(Shown(5)), 0.4238958194, 1e-5);
    EXPECT_EQ(DIMGLOB.NoOfDataTables, 2);
    // R: pnorm((d - z b) / s) + 1 - pnorm((d + z b) / s), d the difference of the kappas.
    EXPECT_NEAR(Compute(1), 0.1849566108, 1e-3);

    // A table summing to 0.999 is refused: the rows keep their values.
    const std::string before = Shown(2);
    platform::ModalScript refused;
    refused.Then(
        Fill({{"0.2", "0.05", "0.05"}, {"0.05", "0.3", "0.05"}, {"0.05", "0.05", "0.199"}}));
    window().txtParValue[4].UserDblClick();
    EXPECT_EQ(Prompts().back(), "Sum of Proportions in Table Must Equal 1.");
    EXPECT_EQ(Shown(2), before);

    // Saved and reopened: both tables come back.
    const auto path = std::filesystem::temp_directory_path() / "quantorel_cohen_grids.dim";
    ASSERT_TRUE(DIMGNRL::SaveAnalysisFile(path.string()));
    ASSERT_TRUE(DIMGNRL::OpenAnalysisFile(path.string()));
    std::filesystem::remove(path);
    EXPECT_EQ(DIMGLOB.NoOfDataTables, 2);
    ASSERT_EQ(DIMGLOB.DataMat4.Rows(), 3);
    ASSERT_EQ(DIMGLOB.DataMat5.Rows(), 3);
    EXPECT_NEAR(DIMGLOB.DataMat4(3, 1), 0.05, 1e-6);
    EXPECT_NEAR(DIMGLOB.DataMat5(3, 1), 0.02, 1e-6);
    EXPECT_NEAR(DIMGLOB.DataMat5(3, 3), 0.25, 1e-6);
}

TEST_F(CategoricalProgram, CohenKappaBeyondWhatTheProportionsAllowIsRefused) {
    // Proportion 1 0.5 and proportion 2 0.3 above it: no 2 x 2 table of margins 0.5 and 0.8 has
    // a kappa above 0.4 (the table an H1 kappa of 0.5 implies has a negative cell), so the power
    // is refused, not computed from that table.
    StartFromMenu("mnuCohen", 0);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 291, 292, 103, 105, 224}));
    // It opens computed at H0 kappa 0.3, H1 kappa 0.5, proportions 0.5 and 0.6.
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(Shown(3), "0.5");
    EXPECT_EQ(Shown(5), "0.1");
    ProgramTest::TypeRows({{4, "0.5"}, {5, "0.3"}, {6, "30"}});
    EXPECT_EQ(ComputeText(1), "-");
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(),
              "H1: Kappa Has To Be Less Than or Equal to 0.4: Raters' Proportions of 0.5 and 0.8 "
              "Allow a Kappa from -0.4 to 0.4.");
    // On the bound: computed. R: pw2(0.3, 0.4, 0.5, 0.8, 30), the delta-method power above.
    TypeInto(3, "0.4");
    EXPECT_NEAR(Compute(1), 0.1006692696, 2e-4);
    // An H0 kappa below the range, and the H1 kappa as a difference beyond it.
    const size_t shown = Prompts().size();
    ProgramTest::TypeRows({{3, "0.35"}, {2, "-0.5"}});
    EXPECT_EQ(ComputeText(1), "-");
    ASSERT_EQ(Prompts().size(), shown + 1);
    EXPECT_EQ(Prompts().back(),
              "H0: Kappa Has To Be Greater Than or Equal to -0.4: Raters' Proportions of 0.5 and "
              "0.8 Allow a Kappa from -0.4 to 0.4.");
}

TEST_F(CategoricalProgram, CohenSearchesKeepToTheKappasTheProportionsAllow) {
    StartFromMenu("mnuCohen", 0);
    Accept();
    // R: uniroot(function(n) pw2(0.3, 0.35, 0.5, 0.8, n) - 0.8), two-sided.
    ProgramTest::TypeRows({{2, "0.3"}, {3, "0.35"}, {4, "0.5"}, {5, "0.3"}, {1, "0.8"}});
    EXPECT_NEAR(Compute(6), 1808.72968365, 0.05);
    // Proportion 2 solved back: the search keeps to proportions that allow a kappa of 0.35 (a
    // difference of at most 0.325) and finds the one it held.
    EXPECT_NEAR(Compute(5), 0.3, 1e-3);
    // The H1 kappa for 2000 subjects: R uniroot(function(k) pw2(0.3, k, 0.5, 0.8, 2000) - 0.8,
    // c(0.3001, 0.4)).
    TypeInto(6, "2000");
    EXPECT_NEAR(Compute(3), 0.3475627045, 1e-4);
    // For 30 subjects no kappa up to 0.4 reaches the power: no value, never one the proportions
    // do not allow.
    TypeInto(6, "30");
    const double k1 = Compute(3);
    EXPECT_FALSE(k1 > 0.4) << k1;
}

// An H1 kappa the margins cannot reach: the message names the largest (rejecting in the left
// tail, the smallest) kappa they allow, not the row's own limit. H0 kappa 0.1, proportions 0.5
// and 0.8 (kappas from -0.4 to 0.4: the table with p11 0.5 has observed agreement 0.7 against the
// chance agreement 0.5, the one with p11 0.3 agreement 0.3), power 0.9, which the bound falls
// short of at the size typed. Two-sided, the power is reached on the other side of H0: that
// kappa is the answer, and no message says there is none.
TEST_F(CategoricalProgram, CohenKappaBeyondTheMarginsNamesTheirBound) {
    struct Case {
        int tails;
        bool leftTail;
        const char *kappa, *size, *message;
    };
    const Case cases[] = {
        {1, false, "0.4", "50",
         "H1: Kappa Can't Be Calculated Because It Would Have To Be Greater Than 0.4: Raters' "
         "Proportions of 0.5 and 0.8 Allow a Kappa from -0.4 to 0.4."},
        {1, true, "-0.4", "15",
         "H1: Kappa Can't Be Calculated Because It Would Have To Be Less Than -0.4: Raters' "
         "Proportions of 0.5 and 0.8 Allow a Kappa from -0.4 to 0.4."},
        {2, false, "0.4", "50", ""},
    };
    for (const Case& c : cases) {
        StartFromMenu("mnuCohen", 0);
        panel().optTails[c.tails - 1].UserClick();
        if (c.leftTail) panel().chkLeftTail.UserClick();
        Accept();
        ProgramTest::TypeRows({{2, "0.1"}, {3, c.kappa}, {4, "0.5"}, {5, "0.3"}, {6, c.size}});
        EXPECT_LT(Compute(1), 0.9) << c.kappa;
        TypeInto(1, "0.9");
        if (*c.message) {
            EXPECT_EQ(ComputeText(3), "-") << c.kappa;
            ASSERT_FALSE(Prompts().empty());
            EXPECT_EQ(Prompts().back(), c.message);
            continue;
        }
        boxes.Clear();
        const std::string below = ComputeText(3);
        EXPECT_TRUE(Prompts().empty()) << Prompts().back();
        EXPECT_LT(platform::Val(below), 0.1);
        EXPECT_GE(platform::Val(below), -0.4);
        TypeInto(3, below);
        EXPECT_NEAR(Compute(1), 0.9, 1e-4);
    }
}

}  // namespace
