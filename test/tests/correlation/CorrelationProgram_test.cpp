// The correlation, reliability and regression tests driven as a user drives the program: the
// test chosen from the menu, the options panel set and accepted, values typed into the
// Calculation window's rows and the open quantity asked for by a click on its label; and the
// simulated tests run from the simulation panel of a Monte Carlo window.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CorrelationFixture.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

// Powers as the rows show them: half a unit of the fifth decimal (the distributions are exact).
constexpr double kQuantileTolerance = 5.1e-6;
constexpr double kLawTolerance = 5.1e-6;

struct MenuItem {
    const char* array;
    int index;
};
// clang-format off
constexpr MenuItem kPearson{"mnuTest", 210}, kSpearman{"mnuCorrel", 0}, kKendall{"mnuCorrel", 1},
    kIntraclass{"mnuReliab", 0}, kCronbach{"mnuReliab", 1}, kConcordance{"mnuReliab", 4},
    kSlope{"mnuLinReg", 0}, kMultiple{"mnuLinReg", 1}, kLogisticContinuous{"mnuLogReg", 0},
    kLogisticBinary{"mnuLogReg", 1}, kPoissonContinuous{"mnuPoissReg", 0},
    kPoissonBinary{"mnuPoissReg", 1};
// clang-format on

class CorrelationProgram : public ProgramTest {
  protected:
    void ResetModules() override { ResetCorrelationModules(); }

    static void StartFromMenu(MenuItem item) { ProgramTest::StartFromMenu(item.array, item.index); }
    // The same in a new Monte Carlo Simulation window.
    static void StartSimulationFromMenu(MenuItem item) {
        main().mnuFile[3].UserClick();
        main().Menu(item.array, item.index).UserClick();
    }
    static void Tick(int box) {
        if (panel().chkCheck[box].Value() != platform::vbChecked) panel().chkCheck[box].UserClick();
    }
    static void Untick(int box) {
        if (panel().chkCheck[box].Value() == platform::vbChecked) panel().chkCheck[box].UserClick();
    }
    static std::string Label(int row) { return window().cmdParLabel[row].Caption(); }

    // The simulation panel: the rows it shows (in order), the size of the one analysis, the
    // number of studies and the seed typed, then its OK. Returns the simulated power.
    static double Simulate(std::vector<std::string> rows, const std::string& size, int studies) {
        frmShowIntPar& p = platform::Instance<frmShowIntPar>();
        for (size_t k = 0; k < rows.size(); ++k)
            p.txtParValue[static_cast<int>(k)].SetText(rows[k]);
        p.txtSize1[0].SetText(size);
        p.txtMaxNoOfSim.SetText(std::to_string(studies));
        p.txtSeed.SetText("17");
        p.cmdOK.UserClick();
        const DimGlob& g = DIMGLOB;
        EXPECT_EQ(POWERINT::SimCount, studies);
        return g.SimRejectH1[g.NoOfStages + 1] / studies;
    }
    static double SimulatedLevel(int studies) {
        const DimGlob& g = DIMGLOB;
        return g.SimRejectH0[g.NoOfStages + 1] / studies;
    }
};

// ---------------------------------------------------------------------------------------------
// Row lists at the panel's start-up choices

TEST_F(CorrelationProgram, RowListsFollowTheOptions) {
    struct Case {
        const char* what;
        MenuItem item;
        int samples;  // 0: as the test sets it
        int tails;    // 0: as the test sets it
        std::vector<int> boxes;
        std::vector<int> rows;
    };
    // clang-format off
    const Case cases[] = {
        {"Pearson, one sample", kPearson, 1, 2, {}, {0, 1, 185, 186, 14}},
        {"Pearson, two samples", kPearson, 2, 2, {}, {0, 1, 190, 193, 39, 5}},
        {"Pearson, equivalence", kPearson, 1, 3, {}, {0, 1, 71, 72, 186, 14}},
        {"Spearman", kSpearman, 0, 2, {}, {0, 1, 185, 186, 14}},
        {"Kendall", kKendall, 0, 2, {}, {0, 1, 315, 14}},
        {"intraclass correlation", kIntraclass, 0, 2, {}, {0, 1, 28, 32, 223, 224}},
        {"Cronbach, one sample", kCronbach, 1, 2, {}, {0, 1, 271, 272, 280, 14}},
        {"Cronbach, independent", kCronbach, 2, 2, {}, {0, 1, 275, 276, 277, 281, 284, 39, 5}},
        {"Cronbach, dependent", kCronbach, 2, 2, {0}, {0, 1, 275, 276, 277, 281, 284, 220, 14}},
        {"concordance, scale", kConcordance, 0, 2, {}, {0, 1, 295, 296, 303, 304, 185, 186, 85}},
        {"slope, one line", kSlope, 1, 2, {}, {0, 1, 203, 204, 212, 213, 85}},
        {"slope, two lines", kSlope, 2, 2, {}, {0, 1, 207, 208, 211, 212, 214, 222, 4, 5}},
        {"multiple regression", kMultiple, 0, 0, {}, {0, 1, 268, 267, 266, 265, 85}},
        {"logistic, continuous", kLogisticContinuous, 0, 2, {}, {0, 1, 20, 200, 25, 85}},
        {"logistic, binary", kLogisticBinary, 0, 2, {}, {0, 1, 257, 200, 259, 25, 85}},
        {"Poisson, continuous", kPoissonContinuous, 0, 2, {}, {0, 1, 260, 261, 25, 170, 85}},
        {"Poisson, binary", kPoissonBinary, 0, 2, {}, {0, 1, 262, 263, 259, 25, 170, 85}},
        {"Poisson, binary, overdispersion", kPoissonBinary, 0, 2, {0},
         {0, 1, 262, 263, 259, 25, 170, 85, 367}},
    };
    // clang-format on
    const auto groups = DIMGLOB.OptGroupValue;
    const auto boxes = DIMGLOB.CheckValue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DIMGLOB.OptGroupValue = groups;
        DIMGLOB.CheckValue = boxes;
        StartFromMenu(c.item);
        if (c.samples > 0) panel().optSamples[c.samples - 1].UserClick();
        if (c.tails > 0) panel().optTails[c.tails - 1].UserClick();
        for (int box : c.boxes) Tick(box);
        Accept();
        EXPECT_EQ(Rows(), c.rows);
    }
    EXPECT_TRUE(Prompts().empty());
}

// ---------------------------------------------------------------------------------------------
// Calculations

TEST_F(CorrelationProgram, CorrelationPowers) {
    // Pearson, one sample, 0 against 0.4, n 50, two-sided: R's closed form of Fisher's z
    // (pwr.r.test's 0.8339 adds a bias term).
    StartFromMenu(kPearson);
    panel().optSamples[0].UserClick();
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();
    Accept();
    EXPECT_EQ(DIMGLOB.TestNo, 61);
    TypeRows({{0, "0.05"}, {2, "0"}, {3, "0.4"}, {4, "50"}});
    EXPECT_NEAR(Compute(1), 0.8275247662, kQuantileTolerance);
    EXPECT_FALSE(panel().optSamples[2].Enabled());

    // Spearman, 0.3 against 0.6, n 50, one-sided: R, qt and pt of the same approximation.
    StartFromMenu(kSpearman);
    EXPECT_EQ(DIMGLOB.TestNo, 62);
    panel().optTails[0].UserClick();
    panel().optIntPar0[0].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {2, "0.3"}, {3, "0.6"}, {4, "50"}});
    EXPECT_NEAR(Compute(1), 0.8139302711, kLawTolerance);

    // Kendall, tau 0.2, n 50, two-sided: R, the normal power with the null SD.
    StartFromMenu(kKendall);
    EXPECT_EQ(DIMGLOB.TestNo, 63);
    EXPECT_FALSE(panel().optTails[2].Enabled());
    EXPECT_FALSE(panel().optIntPar0[2].Visible());
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();
    Accept();
    EXPECT_EQ(Label(2), "H1: &Rank Correlation tau");
    TypeRows({{0, "0.05"}, {2, "0.2"}, {3, "50"}});
    EXPECT_NEAR(Compute(1), 0.5356588289, kQuantileTolerance);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(CorrelationProgram, ReliabilityPowers) {
    // Intraclass correlation 0.3 against 0.6, 3 raters, 30 subjects, one-sided:
    // R 1 - pf(R qf(.95, 29, 60), 29, 60).
    StartFromMenu(kIntraclass);
    EXPECT_EQ(DIMGLOB.TestNo, 64);
    panel().optTails[0].UserClick();
    panel().optIntPar0[0].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {2, "0.3"}, {3, "0.6"}, {4, "3"}, {5, "30"}});
    EXPECT_NEAR(Compute(1), 0.8634815859, kLawTolerance);

    // Cronbach, one sample, 0.7 against 0.8, 10 items, n 50, one-sided: R pf, qf.
    StartFromMenu(kCronbach);
    EXPECT_EQ(DIMGLOB.TestNo, 65);
    panel().optSamples[0].UserClick();
    panel().optTails[0].UserClick();
    panel().optIntPar0[0].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {2, "0.7"}, {3, "0.8"}, {4, "10"}, {5, "50"}});
    EXPECT_NEAR(Compute(1), 0.6250800858, kLawTolerance);

    // Two independent samples of 40 and 60, 10 items each, 0.7 against 0.8, two-sided: the
    // moment-matched F(36.497, 50.757) (R pf, qf).
    StartFromMenu(kCronbach);
    panel().optSamples[1].UserClick();
    panel().optTails[1].UserClick();
    Untick(0);
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[0].UserClick();
    panel().optIntPar2[0].UserClick();
    Accept();
    TypeRows({{0, "0.05"},
              {2, "0"},
              {3, "0.7"},
              {4, "0.8"},
              {5, "10"},
              {6, "10"},
              {7, "40"},
              {8, "60"}});
    EXPECT_NEAR(Compute(1), 0.24557831, kLawTolerance);
    // A second size of 5 is refused; nothing typed is lost.
    TypeInto(8, "5");
    EXPECT_EQ(ComputeText(1), window().txtParValue[1].Text());
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0], "Sample Size 2 Has To Be Greater Than or Equal to 6.");
    EXPECT_EQ(window().txtParValue[8].Text(), "5");
}

TEST_F(CorrelationProgram, DependentSamplesDropTheSecondSizeGroup) {
    StartFromMenu(kCronbach);
    panel().optSamples[1].UserClick();
    panel().optTails[1].UserClick();
    Untick(0);
    ASSERT_EQ(panel().chkCheck[0].Caption(), "&Dependent Samples");
    EXPECT_TRUE(panel().fraIntPar[2].Visible());
    EXPECT_EQ(panel().fraIntPar[2].Caption(), DIMGLOB.OptGroupTitle[2]);
    Tick(0);
    EXPECT_FALSE(panel().fraIntPar[2].Visible());
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 2);
    Untick(0);
    EXPECT_TRUE(panel().fraIntPar[2].Visible());
    EXPECT_EQ(panel().optIntPar2[0].Caption(), "Sample Size 2");
}

TEST_F(CorrelationProgram, ConcordanceBoxesChooseTheComponents) {
    StartFromMenu(kConcordance);
    EXPECT_EQ(DIMGLOB.TestNo, 67);
    panel().optTails[1].UserClick();
    Untick(0);
    Untick(1);
    EXPECT_EQ(panel().fraIntPar[1].Caption(), "Scale Shift");
    Tick(0);  // location shift
    EXPECT_EQ(panel().fraIntPar[0].Caption(), "Concordance Coeff.");
    EXPECT_EQ(panel().fraIntPar[1].Caption(), "Location Shift");
    EXPECT_EQ(panel().optIntPar1[0].Caption(), "H1:Location Shift");
    Tick(1);  // scale and location: the boxes exclude each other
    EXPECT_EQ(panel().chkCheck[0].Value(), platform::vbUnchecked);
    EXPECT_EQ(panel().fraIntPar[0].Caption(), "Location Shift");
    EXPECT_EQ(panel().fraIntPar[1].Caption(), "Scale Shift");
    Accept();
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 299, 300, 303, 304, 185, 186, 85}));
    // u 0 and v 1 under both hypotheses: rc = rho, 0.5 against 0.7, n 50, two-sided; R pnorm
    // with the standard errors sqrt((1 - rho^2) / (n - 2)) of Fisher's z.
    TypeRows(
        {{0, "0.05"}, {2, "0"}, {3, "0"}, {4, "1"}, {5, "1"}, {6, "0.5"}, {7, "0.7"}, {8, "50"}});
    const double z = std::atanh(0.7) - std::atanh(0.5);
    const double se0 = std::sqrt(1 / 48.0), se1 = se0;
    const double q = 1.959963985;
    const double expected = std::erfc(-(z - se0 * q) / se1 / std::sqrt(2.0)) / 2 +
                            std::erfc((z + se0 * q) / se1 / std::sqrt(2.0)) / 2;
    EXPECT_NEAR(Compute(1), expected, kQuantileTolerance);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(CorrelationProgram, RegressionPowersAndSizes) {
    // One line, slope 0.5 against 0, SDs 1, n 30, two-sided: R's exact noncentral t.
    StartFromMenu(kSlope);
    EXPECT_EQ(DIMGLOB.TestNo, 54);
    panel().optSamples[0].UserClick();
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "1"}, {6, "30"}});
    EXPECT_NEAR(Compute(1), 0.7529230345, kLawTolerance);

    // Multiple regression, p 2, p + q 5, n 60, R_f 0.5, R_r 0.3: R noncentral F, lambda n f^2.
    StartFromMenu(kMultiple);
    EXPECT_EQ(DIMGLOB.TestNo, 55);
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().chkLeftTail.Enabled());
    Accept();
    TypeRows({{0, "0.05"}, {2, "2"}, {3, "5"}, {4, "0.3"}, {5, "0.5"}, {6, "60"}});
    EXPECT_NEAR(Compute(1), 0.8859112718, kLawTolerance);
    // The next test offers the left tail again.
    StartFromMenu(kLogisticContinuous);
    EXPECT_TRUE(panel().chkLeftTail.Enabled());

    // Logistic, continuous, p0 0.3, odds ratio 1.5 per SD, R 0, two-sided, power 0.8: R's closed
    // form of the sample size, 270.87.
    EXPECT_EQ(DIMGLOB.TestNo, 56);
    EXPECT_EQ(panel().optIntPar0[0].Caption(), "P(Event at m+SD)");
    panel().optTails[1].UserClick();
    panel().optIntPar0[1].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0.3"}, {3, "1.5"}, {4, "0"}});
    EXPECT_NEAR(Compute(5), 270.8653732, 0.2);

    // Logistic, binary, p0 0.1, odds ratio 5 (no longer refused above 3), half with X1 = 1:
    // R uniroot of the two-sided power of Hsieh, Bloch and Larsen's two proportions (the pw of
    // LogisticBinaryCovariateIsTwoProportions), 81.32285.
    StartFromMenu(kLogisticBinary);
    panel().optTails[1].UserClick();
    panel().optIntPar0[1].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0.1"}, {3, "5"}, {4, "0.5"}, {5, "0"}});
    EXPECT_NEAR(Compute(6), 81.32285218, 0.005);

    // Poisson, continuous, r0 1, rate ratio 1.3 per SD, T 1, R 0, two-sided, power 0.8: 112.86.
    StartFromMenu(kPoissonContinuous);
    EXPECT_EQ(DIMGLOB.TestNo, 58);
    panel().optTails[1].UserClick();
    panel().optIntPar0[1].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "1"}, {3, "1.3"}, {4, "0"}, {5, "1"}});
    EXPECT_NEAR(Compute(6), 112.8586803, 0.1);
    EXPECT_TRUE(Prompts().empty());
}

// The exact rejection probability of the two-sided Wald test of the logistic regression of the
// outcome on a binary covariate, n0 subjects at X1 = 0 with event probability p0 and n1 at
// X1 = 1 with p1: its estimate is logit(y1 / n1) - logit(y0 / n0) with the variance
// 1 / (y1 (1 - y1 / n1)) + 1 / (y0 (1 - y0 / n0)), summed over every pair of counts (a count of 0
// or all, which has no finite estimate, rejects nothing, as R's glm gives no significance there).
double ExactLogisticWaldPower(int n0, int n1, double p0, double p1, double z) {
    const auto masses = [](int n, double p) {
        std::vector<double> f(static_cast<size_t>(n) + 1);
        for (int y = 0; y <= n; ++y)
            f[static_cast<size_t>(y)] =
                std::exp(std::lgamma(n + 1.0) - std::lgamma(y + 1.0) - std::lgamma(n - y + 1.0) +
                         y * std::log(p) + (n - y) * std::log1p(-p));
        return f;
    };
    const std::vector<double> f0 = masses(n0, p0), f1 = masses(n1, p1);
    double power = 0;
    for (int y0 = 1; y0 < n0; ++y0)
        for (int y1 = 1; y1 < n1; ++y1) {
            const double q0 = static_cast<double>(y0) / n0, q1 = static_cast<double>(y1) / n1;
            const double beta = std::log(q1 / (1 - q1)) - std::log(q0 / (1 - q0));
            const double se = std::sqrt(1 / (y1 * (1 - q1)) + 1 / (y0 * (1 - q0)));
            if (std::fabs(beta / se) > z)
                power += f0[static_cast<size_t>(y0)] * f1[static_cast<size_t>(y1)];
        }
    return power;
}

// Logistic regression with a binary covariate is planned as the comparison of the event
// probabilities of its two groups (Hsieh, Bloch and Larsen 1998, with the inflation 1 / (1 - R^2)),
// the form they recommend over one with a two-point covariate's variances, which over-sizes by
// 20 to 45 %. References: the closed form in R (the pw of Regression_test.cpp),
//   (qnorm(.975) * sqrt(P * (1 - P) / B) + qnorm(.8) * sqrt(p0 * (1 - p0) + p1 * (1 - p1) *
//   (1 - B) / B))^2 / ((p0 - p1)^2 * (1 - B)),
// and the exact power of the Wald test above; R's glm over 10000 simulated studies (set.seed(57),
// fixed group sizes) rejects 0.8058 +- 0.0078 at n 281 and 0.7974 +- 0.0079 at n 431.
TEST_F(CorrelationProgram, LogisticBinaryCovariateIsTwoProportions) {
    struct Case {
        const char* p0;
        const char* oddsRatio;
        const char* share;
        double size;  // R uniroot of the two-sided power, the far tail counted
        const char* at;
        int n0, n1;    // the groups at that size, R round(n * (1 - B)) and the rest
        double power;  // R pw(at, p0, OR, B)
    };
    const Case cases[] = {
        // Closed form 281.3114948; the program showed 339.64 and, at 281, 0.71256.
        {"0.3", "2", "0.5", 281.3109771, "281", 140, 141, 0.7995617857},
        // Closed form 431.3062594; the program showed 626.51.
        {"0.1", "2.5", "0.2", 431.2834309, "431", 345, 86, 0.7997714184},
    };
    const double z = 1.959963984540054;  // R qnorm(.975)
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p0);
        StartFromMenu(kLogisticBinary);
        panel().optTails[1].UserClick();
        panel().optIntPar0[1].UserClick();
        Accept();
        TypeRows({{0, "0.05"}, {1, "0.8"}, {2, c.p0}, {3, c.oddsRatio}, {4, c.share}, {5, "0"}});
        EXPECT_NEAR(Compute(6), c.size, 0.005);
        TypeInto(6, c.at);
        const double power = Compute(1);
        EXPECT_NEAR(power, c.power, kQuantileTolerance);
        const double p0 = platform::Val(c.p0), odds = platform::Val(c.oddsRatio) * p0 / (1 - p0);
        const double p1 = odds / (1 + odds);
        // The approximation within half a percent of the exact power of the Wald test (the same
        // sum in R: 0.7980231207 and 0.7965593560).
        EXPECT_NEAR(power, ExactLogisticWaldPower(c.n0, c.n1, p0, p1, z), 0.005);
    }
    // Other covariates with R = 0.5 take 4/3 of the size: R uniroot of pw(n, .3, 2, .5, .5).
    TypeRows({{1, "0.8"}, {2, "0.3"}, {3, "2"}, {4, "0.5"}, {5, "0.5"}});
    EXPECT_NEAR(Compute(6), 375.0813027, 0.005);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(CorrelationProgram, BadInputGetsItsMessageAndLosesNothing) {
    struct Case {
        const char* what;
        MenuItem item;
        int samples, tails;
        std::vector<std::pair<int, int>> buttons;  // (frame, option)
        std::vector<std::pair<int, std::string>> rows;
        int open;
        std::string message;
    };
    // clang-format off
    const Case cases[] = {
        {"Pearson, H1 beyond the range", kPearson, 1, 2, {{0, 1}}, {{2, "0.5"}, {3, "0.6"}}, 1,
         "H1: Corr.Coeff. - H0: Corr.Coeff. Has To Be Less Than or Equal to 0.49999."},
        {"Pearson, limits in the wrong order", kPearson, 1, 3, {}, {{2, "0.3"}, {3, "-0.3"}}, 1,
         "H0: Left Equivalence Limit Has To Be Less Than or Equal to -0.3."},
        {"intraclass, H1 above 1", kIntraclass, 1, 2, {{0, 2}}, {{2, "0.5"}, {3, "2.5"}}, 1,
         "H1:Intra. Corr. / H0:Intra. Corr. Has To Be Less Than or Equal to 1.99998."},
        {"Cronbach, items 2 out of range", kCronbach, 2, 2, {{0, 0}, {1, 1}},
         {{5, "10"}, {6, "-9"}}, 1,
         "No of Items 2 - No of Items 1 Has To Be Greater Than or Equal to -8."},
        {"slope, limits in the wrong order", kSlope, 1, 3, {}, {{2, "1"}, {3, "0"}}, 1,
         "H0: Left Equivalence Limit Has To Be Less Than or Equal to 0."},
        {"multiple regression, R_r above R_f", kMultiple, 0, 0, {}, {{4, "0.6"}, {5, "0.5"}}, 1,
         "Mult. Corr. of Y with Xp+1 to Xp+q Has To Be Less Than or Equal to 0.5."},
        {"multiple regression, n below p + q + 1", kMultiple, 0, 0, {}, {{3, "5"}, {4, "0.3"}, {5, "0.5"}, {6, "5"}}, 1,
         "Sample Size Has To Be Greater Than or Equal to 6."},
        {"logistic, odds ratio above 3", kLogisticContinuous, 0, 2, {{0, 1}}, {{3, "3.5"}}, 1,
         "H1: Odds Ratio Has To Be Less Than or Equal to 3."},
        {"concordance, H1 concordance beyond 1", kConcordance, 0, 2, {{0, 1}},
         {{2, "0.5"}, {3, "0.6"}}, 1,
         "H1: Conc.Coeff. - H0: Conc.Coeff. Has To Be Less Than or Equal to 0.49999."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromMenu(c.item);
        if (c.samples > 0) panel().optSamples[c.samples - 1].UserClick();
        if (c.tails > 0) panel().optTails[c.tails - 1].UserClick();
        for (int box = 0; box < DIMGLOB.NoOfChecks; ++box) Untick(box);
        for (const auto& [frame, option] : c.buttons) panel().optIntPar(frame)[option].UserClick();
        Accept();
        const size_t before = Prompts().size();
        TypeRows(c.rows);
        window().cmdParLabel[c.open].UserClick();
        ASSERT_EQ(Prompts().size(), before + 1);
        EXPECT_EQ(Prompts().back(), c.message);
        for (const auto& [row, text] : c.rows) EXPECT_EQ(window().txtParValue[row].Text(), text);
    }
}

TEST_F(CorrelationProgram, OverdispersionOfThePoissonTests) {
    // Test 59: the box shows the rate distribution; after OK the last row is the overdispersion
    // adjustment (constant rates) or the shape (gamma-distributed rates).
    StartFromMenu(kPoissonBinary);
    EXPECT_EQ(DIMGLOB.TestNo, 59);
    Untick(0);
    EXPECT_FALSE(panel().fraIntPar[1].Visible());
    Tick(0);
    ASSERT_TRUE(panel().fraIntPar[1].Visible());
    EXPECT_EQ(panel().fraIntPar[1].Caption(), "Rate Distribution");
    EXPECT_FALSE(panel().optIntPar1[2].Visible());
    panel().optIntPar1[0].UserClick();
    Accept();
    EXPECT_EQ(Rows().back(), 367);
    EXPECT_EQ(Rows().size(), 9u);
    panel().optIntPar1[1].UserClick();
    Accept();
    EXPECT_EQ(Rows().back(), 329);
    EXPECT_EQ(Label(8), "&Shape");

    // Test 58: no group, the adjustment in row 7. An overdispersion of 2 doubles the size.
    StartFromMenu(kPoissonContinuous);
    Tick(0);
    EXPECT_FALSE(panel().fraIntPar[1].Visible());
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 1);
    panel().optTails[1].UserClick();
    panel().optIntPar0[1].UserClick();
    Accept();
    EXPECT_EQ(DIMGLOB.ParId[7], 367);
    TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "1"}, {3, "1.3"}, {4, "0"}, {5, "1"}, {7, "2"}});
    EXPECT_NEAR(Compute(6), 2 * 112.8586803, 0.1);
    EXPECT_TRUE(Prompts().empty());
}

// "Use Var(H1) under H0" moves the power of the Poisson regression, and its statement says which
// variance the test takes for its null distribution, ticked or not (the title, which files hold,
// names neither). Continuous covariate, 30 subjects over 5 units of time, rate 0.5 at the mean and
// 0.65 at the mean plus a standard deviation, R 0, two-sided 0.05; with b = log(1.3),
// V0 = 1 / 75 and V1 = exp(-b^2 / 2) / 75 in R:
//   pnorm((b - qnorm(.975) * sqrt(V0)) / sqrt(V1)) + pnorm((-b - qnorm(.975) * sqrt(V0)) /
//   sqrt(V1)) = 0.6246126, and with V1 for V0 too 0.6374467.
TEST_F(CorrelationProgram, ThePoissonStatementSaysWhichVarianceTheTestTakes) {
    struct Case {
        bool varianceH1;
        double power;
        const char* said;
    } const cases[] = {
        {false, 0.6246126,
         " The test takes the variance of the estimate under H0 for its null distribution and "
         "the one under H1 for its power."},
        {true, 0.6374467,
         " The test takes the variance of the estimate under H1 for its null distribution as "
         "well as for its power."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.varianceH1);
        StartFromMenu(kPoissonContinuous);
        panel().optTails[1].UserClick();
        if (c.varianceH1)
            Tick(1);
        else
            Untick(1);
        Accept();
        TypeRows({{0, "0.05"}, {2, "0.5"}, {3, "0.65"}, {4, "0"}, {5, "5"}, {6, "30"}});
        EXPECT_NEAR(Compute(1), c.power, 1e-5);
        std::string summary;
        DIMPRINTCOPY::ComposeSummary(summary);
        EXPECT_NE(summary.find("(continuous covariate, two-sided) at the significance level 0.05." +
                               std::string(c.said) + " The calculation is based on"),
                  std::string::npos)
            << summary;
        EXPECT_EQ(DIMGLOB.AnalysisTitle, "Poisson Regression, Continuous covariate, two-sided.");
    }
}

// Gamma-distributed subject rates make the counts negative binomial: a group's log rate has the
// variance (1 / (r T) + 1 / shape) / n, the heterogeneity term not shrinking with the study time,
// and a larger shape (less heterogeneity) raises the power. Rate 0.5 at X1 = 0, ratio 1.5, half
// with X1 = 1, R 0, two-sided 0.05. In R:
//   pw <- function(n, s, T = 2) { k <- 1 / s; v <- function(r) 1 / (r * T) + k
//     v0 <- v(.5) * (2 / n + 2 / n); v1 <- v(.5) * 2 / n + v(.75) * 2 / n
//     pnorm((log(1.5) - qnorm(.975) * sqrt(v0)) / sqrt(v1)) +
//       pnorm((-log(1.5) - qnorm(.975) * sqrt(v0)) / sqrt(v1)) }
// A simulation of 20000 negative binomial trials (rnbinom(100, size = 2, mu = 0.5 * 2) against
// mu = 0.75 * 2, Wald test of the log ratio of the group means with their sample variances,
// set.seed(58)) rejects 0.7063 +- 0.0063, above the normal form's 0.6569 as the form's null
// variance lets expect (with Var(H1) under H0 the form gives 0.6995).
TEST_F(CorrelationProgram, GammaRatesOfThePoissonTestAreNegativeBinomial) {
    StartFromMenu(kPoissonBinary);
    panel().optTails[1].UserClick();
    panel().optIntPar0[1].UserClick();
    Tick(0);
    Untick(1);
    panel().optIntPar1[1].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 262, 368, 259, 25, 170, 85, 329}));
    TypeRows({{0, "0.05"},
              {1, "0.8"},
              {2, "0.5"},
              {3, "1.5"},
              {4, "0.5"},
              {5, "0"},
              {6, "2"},
              {7, "200"},
              {8, "2"}});
    struct Case {
        const char* shape;
        const char* time;
        double power;
        const char* source;
    };
    const Case cases[] = {
        {"2", "2", 0.6569332454, "R pw(200, 2)"},
        {"0.5", "2", 0.3770529697, "R pw(200, 0.5)"},
        {"99", "2", 0.8357072548, "R pw(200, 99), near the Poisson limit 0.8398"},
        {"2", "1", 0.4374318904, "R pw(200, 2, T = 1)"},
    };
    for (const Case& c : cases) {
        TypeRows({{6, c.time}, {8, c.shape}});
        EXPECT_NEAR(Compute(1), c.power, kQuantileTolerance) << c.source;
    }
    TypeRows({{6, "2"}, {8, "2"}, {1, "0.8"}});
    // R uniroot(function(n) pw(n, 2) - 0.8, c(10, 2000))$root
    EXPECT_NEAR(Compute(7), 276.6935398, 0.005);
    // R uniroot(function(s) pw(200, s) - 0.6, c(0.01, 100))$root
    TypeRows({{1, "0.6"}, {7, "200"}});
    EXPECT_NEAR(Compute(8), 1.433616888, 5e-5);
    EXPECT_TRUE(Prompts().empty());

    // A shape of 0 is no gamma law: refused, the row kept as typed.
    TypeRows({{8, "0"}});
    window().cmdParLabel[1].UserClick();
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts().back(), "Shape Has To Be Greater Than or Equal to 0.00001.");
    EXPECT_EQ(Shown(8), "0");
}

// The summary statement of a Poisson regression names every row the user entered: the study time
// (the sample size after it took the opening's place) and what the shape is the shape of were
// left out. The sizes are those of GammaRatesOfThePoissonTestAreNegativeBinomial (R uniroot of
// pw(n, 2) - 0.8: 276.69) and OverdispersionOfThePoissonTests (2 * 112.86 = 225.72).
TEST_F(CorrelationProgram, PoissonStatementNamesTheStudyTimeAndTheShape) {
    const struct {
        MenuItem test;
        int rateDistribution;  // -1: not offered
        std::vector<std::pair<int, std::string>> rows;
        int open;
        const char* assumptions;
    } cases[] = {
        {kPoissonBinary,
         1,
         {{0, "0.05"},
          {1, "0.8"},
          {2, "0.5"},
          {3, "1.5"},
          {4, "0.5"},
          {5, "0"},
          {6, "2"},
          {8, "2"}},
         7,
         " With a sample size of 277, the power is @ when testing the null hypothesis H0: rate "
         "ratio = 1 against the alternative hypothesis H1: rate at x1=0 = 0.5 and rate ratio = "
         "1.5. "
         "The test used is a Poisson Regression test (binary covariate, two-sided) at the "
         "significance level 0.05. The test takes the variance of the estimate under H0 for its "
         "null distribution and the one under H1 for its power. The calculation is based on the "
         "assumptions that the "
         "proportion of sample with x1 = 1 is 0.5, multiple correlation coefficient of x1 with x2 "
         "to xp is 0, study time is 2, and the shape of the gamma-distributed rates is 2."},
        {kPoissonContinuous,
         -1,
         {{0, "0.05"}, {1, "0.8"}, {2, "1"}, {3, "1.3"}, {4, "0"}, {5, "1"}, {7, "2"}},
         6,
         " With a sample size of 226, the power is @ when testing the null hypothesis H0: rate "
         "ratio = 1 against the alternative hypothesis H1: rate at mean = 1 and rate ratio = 1.3. "
         "The test used is a Poisson Regression test (continuous covariate, two-sided) at the "
         "significance level 0.05. The test takes the variance of the estimate under H0 for its "
         "null distribution and the one under H1 for its power. The calculation is based on the "
         "assumptions that the multiple correlation coefficient of x1 with x2 to xp is 0, study "
         "time is 1, and the overdispersion adjustment is 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.test.index);
        StartFromMenu(c.test);
        panel().optTails[1].UserClick();
        panel().optIntPar0[1].UserClick();  // the effect as a rate ratio
        Tick(0);
        Untick(1);
        if (c.rateDistribution >= 0) panel().optIntPar1[c.rateDistribution].UserClick();
        Accept();
        TypeRows(c.rows);
        const double solved = Compute(c.open);
        std::string text;
        DIMPRINTCOPY::ComposeSummary(text);
        // The power stated is the one at the whole size named, as the window computes it there.
        TypeRows({{c.open, std::to_string(static_cast<long>(std::ceil(solved - 1e-5)))}});
        std::string expected = c.assumptions;
        expected.replace(expected.find('@'), 1, ComputeText(1));
        EXPECT_EQ(text, expected + "\r\n ");
    }
}

// ---------------------------------------------------------------------------------------------
// Monte Carlo windows

TEST_F(CorrelationProgram, KendallInAMonteCarloWindowTakesACorrelation) {
    StartSimulationFromMenu(kKendall);
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 0);
    EXPECT_FALSE(panel().fraIntPar[0].Visible());
    Accept();
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 186, 14}));
}

// A run of each simulated test from its panel: the simulated level near the significance level
// and the simulated power near the power of the same design (the closed forms above, or R's
// simulations), within three standard errors of the shares and the references' own.
TEST_F(CorrelationProgram, SimulatedStudiesOfTheSimulatedTests) {
    constexpr int kStudies = 4000;
    const double levelSe = std::sqrt(0.05 * 0.95 / kStudies);
    struct Case {
        const char* what;
        MenuItem item;
        std::vector<std::string> rows;
        const char* size;
        double power, referenceSe, level;
    };
    // clang-format off
    const Case cases[] = {
        // R, 1e5 studies (set.seed(20261214)) of 50 normal pairs with correlation 0.4 (and 0):
        // 2 * pnorm(-abs(atanh(cor(x, y)) * sqrt(47))) below 0.05: 0.83614 (level 0.04957).
        {"Pearson", kPearson, {"0", "0.4"}, "50", 0.83614, 0.0012, 0.04957},
        // R, 1e5 studies of 30 pairs with correlation 0.5 (and 0), the p of
        // cor.test(method = "spearman", exact = FALSE), t of cor(rank(x), rank(y)): 0.77146
        // (level: 4e5 studies of four seeds pooled, 0.0507).
        {"Spearman", kSpearman, {"0", "0.5"}, "30", 0.77146, 0.0013, 0.0507},
        // R, the same studies with cor.test(method = "kendall", exact = FALSE, continuity =
        // FALSE), z of cor(x, y, method = "kendall"): 0.76598 (level: 4e5 studies of four seeds
        // pooled, 0.0494).
        {"Kendall", kKendall, {"0.5"}, "30", 0.76598, 0.0013, 0.0494},
        // R, 2e4 studies with random covariates, H0 0.2, H1 0.6, SDs 1, n 30: 0.538.
        {"slope", kSlope, {"0.2", "0.6", "1", "1"}, "30", 0.538, 0.0025, 0.05},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartSimulationFromMenu(c.item);
        panel().optSamples[0].UserClick();
        panel().optTails[1].UserClick();
        if (DIMGLOB.NoOfOptGroups > 0) panel().optIntPar0[0].UserClick();
        Accept();
        const double power = Simulate(c.rows, c.size, kStudies);
        const double se =
            std::sqrt(c.power * (1 - c.power) / kStudies + c.referenceSe * c.referenceSe);
        EXPECT_NEAR(power, c.power, 3 * se);
        EXPECT_NEAR(SimulatedLevel(kStudies), c.level, 3 * levelSe + 0.002);
    }
    EXPECT_TRUE(Prompts().empty());
}

// One interim analysis, both analyses at p below 0.0294: the second stage adds its pairs to the
// first stage's. R, simulated studies (set.seed(20261214)) of normal pairs, the test of the first
// stage's pairs and of all pairs; the rejections at the interim and the final analysis and over
// all, under the H1 correlation and under 0.
TEST_F(CorrelationProgram, InterimAnalysesAddThePairsOfEachStage) {
    struct Case {
        const char* what;
        MenuItem item;
        std::vector<std::string> rows;
        const char *first, *all;
        double power[3], level[3];
    };
    // clang-format off
    const Case cases[] = {
        // 4 x 10^5 studies, Fisher's z of 25 and of 50 pairs, correlation 0.4.
        {"Pearson", kPearson, {"0", "0.4"}, "25", "50",
         {0.439990, 0.355017, 0.795007}, {0.0303825, 0.0215900, 0.0519725}},
        // 2 x 10^5 studies, cor.test(method = "spearman", exact = FALSE) of 15 and of 30 pairs,
        // correlation 0.5.
        {"Spearman", kSpearman, {"0", "0.5"}, "15", "30",
         {0.346995, 0.376610, 0.723605}, {0.031425, 0.021795, 0.053220}},
    };
    // clang-format on
    constexpr int kStudies = 20000;
    const auto tolerance = [](double q) { return 3 * std::sqrt(q * (1 - q) / kStudies) + 0.002; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartSimulationFromMenu(c.item);
        panel().optSamples[0].UserClick();
        panel().optTails[1].UserClick();
        panel().optInterim[1].UserClick();
        panel().optIntPar0[0].UserClick();
        Accept();
        frmShowIntPar& p = platform::Instance<frmShowIntPar>();
        ASSERT_TRUE(p.Loaded());
        for (size_t k = 0; k < c.rows.size(); ++k)
            p.txtParValue[static_cast<int>(k)].SetText(c.rows[k]);
        p.txtSize1[0].SetText(c.first);
        p.txtRejectH0[0].SetText("0.0294");
        p.txtAcceptH0[0].SetText("1.0");
        p.txtSize1[1].SetText(c.all);
        p.txtRejectH0[1].SetText("0.0294");
        p.txtMaxNoOfSim.SetText(std::to_string(kStudies));
        p.txtSeed.SetText("23");
        p.cmdOK.UserClick();
        frmMonte& w = *frmMonte::Current();
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(ShownEstimate(w.lblPowerEstimate[i]), c.power[i], tolerance(c.power[i]))
                << i;
            EXPECT_NEAR(ShownEstimate(w.lblSignEstimate[i]), c.level[i], tolerance(c.level[i]))
                << i;
        }
    }
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
