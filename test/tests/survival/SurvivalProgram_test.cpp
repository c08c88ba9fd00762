// The survival analyses driven as a user drives the program: the test chosen from the menu, the
// options panel set and accepted, values typed into the Calculation window's rows and the open
// quantity asked for by a click on its label. References as in the module tests (R, named there).

#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "SurvivalProgramFixture.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/POWERINT.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "support/RecordFile.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"

namespace {

// Results are shown to five decimals.
constexpr double kShown = 5e-6;

TEST_F(SurvivalProgram, LogRankSampleSizes) {
    struct Case {
        int item;   // "&Log-rank test", "&Parametric Approach"
        double n1;  // R (TESTLOGRANK_power_test.cpp)
        int testNo;
    };
    const Case cases[] = {{0, 62.9914, 31}, {1, 58.0903, 202}, {2, 60.2702, 37}};
    for (const Case& c : cases) {
        StartFromMenu("mnuLogRankExp", c.item);
        EXPECT_EQ(DIMGLOB.TestNo, c.testNo);
        Tick("&Medians", false);  // the program starts with medians ticked
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 9, 264, 10, 33, 11, 13, 49, 4, 5}));
        EXPECT_EQ(window().cmdParLabel[3].Caption(), "H1: H&azard Ratio");
        TypeRows({{0, "0.05"},
                  {1, "0.9"},
                  {2, "0.5"},
                  {3, "0.5"},
                  {4, "2"},
                  {5, "0"},
                  {6, "5"},
                  {7, "0"},
                  {8, "1"},
                  {10, "1"}});
        EXPECT_NEAR(Compute(9) / c.n1, 1, 1e-3) << c.testNo;
        EXPECT_TRUE(Prompts().empty()) << c.testNo;
    }
}

// An accrual time longer than the study would enrol subjects after the analysis: each parametric
// log-rank approach (and the maximum-likelihood tests of the same module) refuses it with the
// life-table tests' message and keeps the rows; an accrual as long as the study is a design.
TEST_F(SurvivalProgram, AccrualLongerThanTheStudyIsRefused) {
    struct Case {
        const char* menu;
        int item, testNo;
    };
    const Case cases[] = {{"mnuLogRankExp", 0, 31},
                          {"mnuLogRankExp", 1, 202},
                          {"mnuLogRankExp", 2, 37},
                          {"mnuExpML", 1, 204}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.testNo);
        StartFromMenu(c.menu, c.item);
        ASSERT_EQ(DIMGLOB.TestNo, c.testNo);
        Tick("&Medians", false);
        Accept();
        const int k = c.testNo == 204 ? 1 : 0;
        if (k == 1) TypeInto(2, "1");
        TypeRows({{0, "0.05"},
                  {1, "0.9"},
                  {k + 2, "0.5"},
                  {k + 3, "0.5"},
                  {k + 4, "8"},
                  {k + 5, "0"},
                  {k + 6, "6"},
                  {k + 7, "0"},
                  {k + 8, "1"},
                  {k + 10, "1"}});
        boxes.Clear();
        EXPECT_EQ(ComputeText(k + 9), "-");
        EXPECT_EQ(Prompts(),
                  std::vector<std::string>{"Accrual Time Has To Be Less Than or Equal to 6."});
        EXPECT_EQ(Shown(k + 4), "8");
        // Solving the accrual or the study time is no refusal: each is searched on its side.
        TypeInto(k + 4, "6");
        boxes.Clear();
        EXPECT_NE(ComputeText(k + 9), "-");
        EXPECT_TRUE(Prompts().empty());
    }
}

// The H1 hazard ratio solved in the left tail: the power rises from the level at ratio 1 and
// falls again at small ratios (group 2 then has too few events), so the root lies between 1 and
// the ratio of the highest power. One-sided 0.025 left tail, power 0.8, hazard 1 0.5, uniform
// accrual over 2, study time 5, no loss, equal groups. References: R, uniroot of the published
// power 1 - pnorm((log(h) + b qnorm(0.975)) / s) with s^2 = 1 / (n1 P(l1)) + 1 / (n2 P(l2)),
// P(l) = 1 - (exp(-3 l) - exp(-5 l)) / (2 l), and b = s (Rubenstein) or
// b^2 = (1 / n1 + 1 / n2) / P(lbar), lbar = (n1 l1 + n2 l2) / (n1 + n2) (George-Desu, and the
// maximum-likelihood test with the variance under H0), on (0.01, 0.9999), tol 1e-12. The power
// equation's normal quantile is the designed fast approximation (error below 4.5e-4), which moves
// the roots by up to 7e-5.
TEST_F(SurvivalProgram, HazardRatioSolvedInTheLeftTail) {
    struct Case {
        const char* menu;
        int item, testNo;
        const char* n1;
        double ratio;
    };
    const Case cases[] = {
        {"mnuLogRankExp", 1, 202, "80", 0.60690497}, {"mnuLogRankExp", 1, 202, "30", 0.42988656},
        {"mnuLogRankExp", 2, 37, "30", 0.41567516},  {"mnuExpML", 1, 204, "30", 0.42988656},
        {"mnuExpML", 1, 204, "200", 0.73320264},     {"mnuExpML", 2, 205, "30", 0.41567516},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.testNo) + " at " + c.n1);
        StartFromMenu(c.menu, c.item);
        ASSERT_EQ(DIMGLOB.TestNo, c.testNo);
        Tick("&Medians", false);
        panel().optTails[0].UserClick();
        if (panel().chkLeftTail.Value() == 0) panel().chkLeftTail.UserClick();
        Accept();
        // The maximum-likelihood tests have an H0 ratio (1) before the hazard of group 1.
        const int k = c.testNo >= 204 ? 1 : 0;
        if (k == 1) {
            ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 332, 9, 74, 10, 33, 11, 13, 49, 4, 5}));
            TypeInto(2, "1");
        } else {
            ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 9, 264, 10, 33, 11, 13, 49, 4, 5}));
        }
        TypeRows({{0, "0.025"},
                  {1, "0.8"},
                  {k + 2, "0.5"},
                  {k + 4, "2"},
                  {k + 5, "0"},
                  {k + 6, "5"},
                  {k + 7, "0"},
                  {k + 8, "1"},
                  {k + 9, c.n1},
                  {k + 10, "1"}});
        boxes.Clear();
        EXPECT_NEAR(Compute(k + 3), c.ratio, 1e-4);
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    }
}

TEST_F(SurvivalProgram, MaximumLikelihoodOneSample) {
    StartFromMenu("mnuExpML", 0);  // hazard difference, test 203
    EXPECT_EQ(DIMGLOB.TestNo, 203);
    Tick("&Medians", false);
    panel().optSamples[0].UserClick();
    panel().optIntPar1[0].UserClick();  // "H1:Hazard Rate"
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 63, 81, 10, 33, 11, 84, 163}));
    EXPECT_EQ(DIMGLOB.TestTitle,
              "Exponential Survival (MLE), Hazard Difference Approach (Lachin - Foulkes)");
    TypeRows(
        {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "0.3"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}});
    EXPECT_NEAR(Compute(8) / 46.2677, 1, 1e-3);
}

// The null difference of medians of the hazard difference test, right tail, as it opens (H1
// median 1.2 and ratio 1.2, accrual 2 of a study of 5, no loss, 30 + 30): Lachin and Foulkes'
// variance of an exponential hazard with uniform entry, phi(l) = l^2 / P(event), P(event) =
// 1 - (exp(-l (T - T0)) - exp(-l T)) / (l T0), written out again. Away from 0 the null
// difference delta0 = ln 2 / (1.2 + x) - l1 has the unpooled error s under H0 and H1, and the
// power Phi((delta0 - d) / s - z) reaches P at delta0 = d + s (z + Phi^-1(P)): that x from any
// value held off 0, where it had no value (-99999 lay in its interval, where group 2's null
// median is none). At 0 the test pools the hazards, which no other difference does: held there,
// where its power was computed, 0 is the value.
TEST_F(SurvivalProgram, NullDifferenceOfMediansFromValuesHeld) {
    StartFromMenu("mnuExpML", 0);
    Tick("&Medians", true);
    panel().optSamples[1].UserClick();
    panel().optTails[0].UserClick();
    Accept();
    ASSERT_EQ(DIMGLOB.LastParPos, 11);
    ASSERT_EQ(Label(2), "H0: Median 2 - Median 1");
    ASSERT_EQ(Label(4), "H1: Median 2 / Median 1");
    ASSERT_EQ(Label(10), "Sample Size 1");
    TypeRows({{0, "0.05"},
              {2, "0"},
              {3, "1.2"},
              {4, "1.2"},
              {5, "2"},
              {6, "0"},
              {7, "5"},
              {8, "0"},
              {9, "1"},
              {10, "30"},
              {11, "1"}});
    const std::string shown = ComputeText(1);
    const double power = platform::Val(shown);
    const auto phi = [](double l) {
        return l * l / (1 - (std::exp(-l * 3) - std::exp(-l * 5)) / (l * 2));
    };
    const double l1 = std::log(2.0) / 1.2, l2 = std::log(2.0) / 1.44, d = l2 - l1;
    const double s = std::sqrt(phi(l1) / 30 + phi(l2) / 30);
    const boost::math::normal normal;
    const double delta0 =
        d + s * (boost::math::quantile(normal, 0.95) + boost::math::quantile(normal, power));
    const double x = std::log(2.0) / (l1 + delta0) - 1.2;
    for (const char* held : {"0.5", "-0.1", "1", "0.25"}) {
        TypeRows({{1, shown}, {2, held}});
        boxes.Clear();
        EXPECT_NEAR(Compute(2), x, 2e-5) << held;
        EXPECT_TRUE(Prompts().empty()) << held << ": " << Prompts().front();
    }
    TypeRows({{1, shown}, {2, "0"}});
    EXPECT_EQ(ComputeText(2), "0");
}

TEST_F(SurvivalProgram, EventsFormulasAndCox) {
    StartFromMenu("mnuLogRankPropHaz", 0);  // Schoenfeld
    Tick("&Hazard Ratio", true);
    panel().optIntPar0[1].UserClick();  // "Number of Events"
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 264, 99, 5}));
    TypeRows({{0, "0.05"}, {1, "0.9"}, {2, "0.5"}, {4, "1"}});
    EXPECT_NEAR(Compute(3) / 87.4793, 1, 1e-3);

    StartFromMenu("mnuCoxRegr", 1);  // binary covariate
    Tick("&Number of Events", true);
    EXPECT_FALSE(panel().chkCheck[1].Enabled()) << "\"&Medians\" greyed out";
    panel().optIntPar0[1].UserClick();  // "Hazard Ratio"
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 264, 259, 25, 99}));
    TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "2"}, {3, "0.5"}, {4, "0.3"}});
    EXPECT_NEAR(Compute(5) / 71.8084, 1, 1e-3);
    EXPECT_TRUE(Prompts().empty());
}

// Cox regression with a binary covariate, the events from one group's event proportion or
// median: in h(t | x) = h0(t) exp(beta x) the group with X1 = 1 has HR times the hazard of the
// group with X1 = 0, so S1 = S2^HR and Median 1 = Median 2 / HR. R, with Schoenfeld's (1983)
// variance 1 / (D p (1 - p)) of beta:
//   n <- function(P, hr, p) uniroot(function(n) pnorm(log(hr) * sqrt(n * P * p * (1 - p)) -
//     qnorm(.975)) + pnorm(-log(hr) * sqrt(n * P * p * (1 - p)) - qnorm(.975)) - .8,
//     c(1, 1e6), tol = 1e-12)$root
//   Pm <- function(m, a = 2) { l <- log(2) / m; 1 - exp(-3 * l) * (1 - exp(-l * a)) / (l * a) }
// and without accrual every subject followed the whole 5: P0 <- function(m) 1 - 2^(-5 / m).
TEST_F(SurvivalProgram, CoxBinaryCovariateGroupsFollowTheHazardRatio) {
    struct Case {
        const char* what;
        bool medians;
        int form;  // the second option group: Proportion 1 / 2, or Median 1 / 2
        std::vector<std::pair<int, std::string>> typed;
        int open;
        double expected;
    };
    // clang-format off
    const Case cases[] = {
        {"Proportion 1, HR 2, p 0.3", false, 0,
         {{0, "0.05"}, {1, "0.8"}, {2, "2"}, {3, "0.3"}, {4, "0"}, {5, "0.6"}}, 6,
         177.8998819},  // n(.3 * .6 + .7 * (1 - .4^(1/2)), 2, .3)
        {"Proportion 2, HR 2, p 0.5", false, 1,
         {{0, "0.05"}, {1, "0.8"}, {2, "2"}, {3, "0.5"}, {4, "0"}, {5, "0.4"}}, 6,
         125.6644215},  // n(.5 * (1 - .6^2) + .5 * .4, 2, .5)
        {"Proportion 1, HR 0.5, p 0.5", false, 0,
         {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "0.5"}, {4, "0"}, {5, "0.3"}}, 6,
         161.3469116},  // n(.5 * .3 + .5 * (1 - .7^2), .5, .5)
        {"Median 1, HR 2, p 0.5", true, 0,
         {{0, "0.05"}, {1, "0.8"}, {2, "2"}, {3, "0.5"}, {4, "0"}, {5, "2"}, {6, "5"}, {7, "3"}}, 8,
         134.9769597},  // n((Pm(3) + Pm(6)) / 2, 2, .5)
        {"Median 2, HR 2, p 0.3", true, 1,
         {{0, "0.05"}, {1, "0.8"}, {2, "2"}, {3, "0.3"}, {4, "0"}, {5, "2"}, {6, "5"}, {7, "3"}}, 8,
         115.9728346},  // n(.3 * Pm(1.5) + .7 * Pm(3), 2, .3)
        {"Median 1, no accrual", true, 0,
         {{0, "0.05"}, {1, "0.8"}, {2, "2"}, {3, "0.5"}, {4, "0"}, {5, "0"}, {6, "5"}, {7, "3"}}, 8,
         116.2949911},  // n((P0(3) + P0(6)) / 2, 2, .5)
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromMenu("mnuCoxRegr", 1);
        panel().optTails[1].UserClick();
        Tick("&Number of Events", false);
        Tick("&Medians", c.medians);
        panel().optIntPar0[1].UserClick();  // "Hazard Ratio"
        panel().optIntPar1[c.form].UserClick();
        Accept();
        TypeRows(c.typed);
        EXPECT_NEAR(Compute(c.open) / c.expected, 1, 5e-5);  // five digits shown
        EXPECT_TRUE(Prompts().empty());
    }
}

// The other Calculation-window analyses, each set up on its panel as a user sets it. References
// as in the module tests: the closed forms of the events formulas and of Cox regression, the
// non-inferiority power equation and the one-sample variance formulas solved by R's uniroot, the
// events-driven power by R's pnorm (named in EventsFormulas_test.cpp and
// TESTLOGRANK_power_test.cpp).
TEST_F(SurvivalProgram, OtherAnalysesFromTheirMenus) {
    struct Case {
        const char* what;
        const char* menu;
        int item, testNo;
        std::function<void()> options;
        std::vector<int> rows;
        std::vector<std::pair<int, std::string>> typed;
        int open;
        double expected;
    };
    const auto events = [] { panel().optIntPar0[1].UserClick(); };
    const auto oneSample = [] {
        Tick("&Medians", false);
        panel().optSamples[0].UserClick();
        panel().optIntPar0[0].UserClick();  // "Sample Size"
        panel().optIntPar1[0].UserClick();  // "H1:Hazard Rate"
    };
    const std::vector<int> oneSampleRows{0, 1, 63, 81, 10, 33, 11, 84, 163};
    const std::vector<std::pair<int, std::string>> oneSampleDesign{
        {0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "0.3"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}};
    const Case cases[] = {
        {"Freedman's events",
         "mnuLogRankPropHaz",
         1,
         36,
         [&] {
             Tick("&Hazard Ratio", true);
             events();
         },
         {0, 1, 264, 99, 5},
         {{0, "0.05"}, {1, "0.9"}, {2, "0.5"}, {4, "1"}},
         3,
         94.5668},
        {"Schoenfeld's total from survival proportions",
         "mnuLogRankPropHaz",
         0,
         200,
         [] {
             Tick("&Hazard Ratio", true);
             panel().optIntPar0[0].UserClick();  // "Sample Size"
             Tick("&Total Sample Size", true);
         },
         {0, 1, 353, 264, 348, 320, 5},
         {{0, "0.05"}, {1, "0.9"}, {2, "0.5"}, {3, "0.5"}, {4, "0"}, {6, "1"}},
         5,
         220.6585},
        {"non-inferiority events",
         "mnuNonParTest",
         410,
         201,
         events,
         {0, 1, 350, 99, 5},
         {{0, "0.025"}, {1, "0.8"}, {2, "1.3"}, {4, "1"}},
         3,
         455.8416},
        {"Cox regression, continuous covariate",
         "mnuCoxRegr",
         0,
         38,
         [] { Tick("&Number of Events", true); },
         {0, 1, 204, 2, 25, 99},
         {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "1"}, {4, "0"}},
         5,
         31.3955},
        {"events-driven power of the hazard ratio",
         "mnuLogRankExp",
         2,
         37,
         [&] {
             Tick("&Medians", false);
             events();
         },
         {0, 1, 264, 99, 5},
         {{0, "0.05"}, {2, "0.5"}, {3, "100"}, {4, "1"}},
         1,
         0.90449},
        {"one sample, hazard ratio with the H0 variance", "mnuExpML", 1, 204, oneSample,
         oneSampleRows, oneSampleDesign, 8, 37.4200},
        {"one sample, hazard ratio with the H1 variance", "mnuExpML", 2, 205, oneSample,
         oneSampleRows, oneSampleDesign, 8, 43.3246},
    };
    for (const Case& c : cases) {
        StartFromMenu(c.menu, c.item);
        ASSERT_EQ(DIMGLOB.TestNo, c.testNo) << c.what;
        // Two-sided but the always one-sided non-inferiority test (the panel keeps the last
        // choice, so after that test it must be clicked again and be enabled again).
        if (c.testNo != 201) {
            EXPECT_TRUE(panel().optTails[1].Enabled()) << c.what;
            panel().optTails[1].UserClick();
        }
        c.options();
        Accept();
        ASSERT_EQ(Rows(), c.rows) << c.what;
        TypeRows(c.typed);
        boxes.Clear();
        EXPECT_NEAR(Compute(c.open) / c.expected, 1, 1e-3) << c.what;
        EXPECT_TRUE(Prompts().empty()) << c.what;
    }
}

// Non-inferiority of survival by a confidence interval (test 84, the log hazard ratio with its
// variance under H1), defaults with medians: median 1 1.2, median 2 / median 1 1.2, limit 0.8,
// level 0.95, 30 and 30 (or 30 events), accrual 2 of 5 years. The two-sided box belongs to the
// sample-size form; the events form offers only "Incidence" and "Medians", and its interval has
// the one-sided bound. The number is the same at the OK, at a click and in the window switched to
// again. References (R, the normal approximation, effect e = log(1.5)):
//   sample size: P <- function(l) 1 - (exp(-3 * l) - exp(-5 * l)) / (2 * l),
//     s <- sqrt(1 / (30 * P(log(2) / 1.2)) + 1 / (30 * P(log(2) / 1.44))),
//     pnorm(e / s - qnorm(0.95)) = 0.4289281502, pnorm(e / s - qnorm(0.975)) = 0.3105775171;
//   events: d1 <- 30 / (1 + 1 / 1.2), s <- sqrt(1 / d1 + 1 / (30 - d1)),
//     pnorm(e / s - qnorm(0.95)) = 0.2949297322 (two-sided bound: 0.1965109267).
TEST_F(SurvivalProgram, NonInferiorityIntervalHasOneNumberForOneSetting) {
    struct Case {
        const char* what;
        int form;       // the first option group: 0 sample size, 1 number of events
        bool twoSided;  // the two-sided box ticked, where it is offered
        bool offered;
        double expected;
    };
    const Case cases[] = {
        {"sample size, one-sided", 0, false, true, 0.4289281502},
        {"sample size, two-sided", 0, true, true, 0.3105775171},
        {"events", 1, false, false, 0.2949297322},
        {"events, the two-sided box ticked before", 1, true, false, 0.2949297322},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromMenu("mnuNonInf", 4);
        ASSERT_EQ(DIMGLOB.TestNo, 84);
        const int calcWindow = DIMGLOB.CurWin;
        Tick("&Medians", true);
        panel().optIntPar0[0].UserClick();  // the panel keeps the form chosen last
        Tick("T&wo-sided Conf. Interval", c.twoSided);
        panel().optIntPar0[c.form].UserClick();
        EXPECT_EQ(panel().chkCheck[4].Visible(), c.offered);
        Accept();
        EXPECT_NEAR(Value(Shown(1)), c.expected, kShown);
        EXPECT_NEAR(Compute(1), c.expected, kShown);
        // Another window, and this one again: its set-up lays the panel out as the clicks did.
        StartFromMenu("mnuStudent", 0);
        Accept();
        AnalysisWindowOf(calcWindow)->SetFocus();
        ASSERT_EQ(DIMGLOB.CurWin, calcWindow);
        EXPECT_EQ(panel().chkCheck[4].Visible(), c.offered);
        EXPECT_NEAR(Value(Shown(1)), c.expected, kShown);
        EXPECT_NEAR(Compute(1), c.expected, kShown);
        EXPECT_TRUE(Prompts().empty());
    }
}

TEST_F(SurvivalProgram, BadInputIsRefusedWithItsMessage) {
    StartFromMenu("mnuLogRankExp", 0);
    Tick("&Medians", false);
    panel().optIntPar0[1].UserClick();  // events, hazard ratio alone
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 264, 99, 5}));
    struct Case {
        int row;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {3, "", "Total No of Events Has No Value."},
        {3, "0", "Total No of Events Has To Be Greater Than or Equal to 3."},
        {2, "-0.5", "H1: Hazard Ratio Has To Be Greater Than or Equal to 0.00001."},
        {4, "0", "Sample Size 2 / Sample Size 1 Has To Be Greater Than or Equal to 0.00001."},
    };
    for (const Case& c : cases) {
        TypeRows({{0, "0.05"}, {1, "0.9"}, {2, "0.5"}, {3, "100"}, {4, "1"}});
        TypeInto(c.row, c.text);
        boxes.Clear();
        const std::string shown = ComputeText(1);
        EXPECT_EQ(shown, "-") << c.text;
        ASSERT_EQ(Prompts().size(), 1u) << c.text;
        EXPECT_EQ(Prompts()[0], c.message) << c.text;
        EXPECT_EQ(window().txtParValue[c.row].Text(), c.text) << "the typed value is kept";
    }
    // A letter is refused as the user types it; the value stays.
    TypeRows({{0, "0.05"}, {1, "0.9"}, {2, "0.5"}, {3, "100"}, {4, "1"}});
    boxes.Clear();
    window().txtParValue[3].UserGotFocus();
    window().txtParValue[3].UserKeyPress('E');
    EXPECT_EQ(window().txtParValue[3].Text(), "100");
    // R: 100 events, hazards 1 and 0.5 (only the ratio enters), d1 = 100 / 1.5,
    // s = sqrt(1 / d1 + 0.25 / (100 - d1)): power 0.91518.
    EXPECT_NEAR(Compute(1), 0.91518, 5e-4);
}

// The accrual grid from a Calculation window: Cancel refuses the calculation, and the window's
// analysis still saves and opens again.
TEST_F(SurvivalProgram, AccrualGridCancelledKeepsTheAnalysis) {
    char tmpl[] = "/tmp/quantorel-accrual-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string path = std::string(tmpl) + "/logrank.dim";
    platform::ScopedFileDialogRecorder dialogs;

    StartFromMenu("mnuLogRankExp", 0);
    Tick("&Medians", false);
    Tick("&User Defined Accrual", true);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 9, 264, 10, 343, 11, 13, 49, 4, 5}));
    TypeRows({{0, "0.05"},
              {1, "0.9"},
              {2, "0.5"},
              {3, "0.5"},
              {4, "2"},
              {5, "2"},
              {6, "5"},
              {7, "0"},
              {8, "1"},
              {10, "1"}});
    platform::ModalScript script;
    script.Then([](platform::Form& f) {
        EXPECT_EQ(f.Caption(), "Calculation of Number of Accrual Intervals");
        platform::Instance<frmGridTable>().cmdCancel.UserClick();
    });
    boxes.Clear();
    EXPECT_EQ(ComputeText(9), "-");
    EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmGridTable"});
    EXPECT_TRUE(Prompts().empty());
    EXPECT_GT(DIMGLOB.WinAnalysis[DIMGLOB.CurWin].LastParPos, 0) << "the record keeps its rows";

    // Entered then: the sample size of the table's accrual (R: 63.6585).
    platform::ModalScript entered;
    entered.Then([](platform::Form&) {
        frmGridTable& g = platform::Instance<frmGridTable>();
        for (const char* v : {"1", "0.4"}) {
            g.txtText.UserSelect(0, static_cast<int>(g.txtText.Text().size()));
            for (const char* ch = v; *ch; ++ch) g.txtText.UserKeyPress(*ch);
            int key = platform::vbKeyRight;
            g.txtText.UserKeyDown(key, 0);
        }
        g.cmdOK.UserClick();
    });
    EXPECT_NEAR(Compute(9) / 63.6585, 1, 1e-3);

    // A double-click into a value box: only the number of intervals opens the table, and the row
    // keeps its value.
    {
        platform::ModalScript none;
        window().txtParValue[1].UserDblClick();
        EXPECT_TRUE(none.Shown().empty());
        EXPECT_EQ(window().txtParValue[1].Text(), "0.9");
        platform::ModalScript again;
        again.ThenClick("cmdOK");
        window().txtParValue[5].UserDblClick();
        EXPECT_EQ(again.Shown(), std::vector<std::string>{"frmGridTable"});
        EXPECT_EQ(Value(window().txtParValue[5].Text()), 2);
    }

    dialogs.Answer(path);
    main().mnuFile[7].UserClick();  // Save Analysis
    dialogs.Answer(path);
    main().mnuFile[5].UserClick();  // Open Analysis
    EXPECT_EQ(Rows(), (std::vector<int>{0, 1, 9, 264, 10, 343, 11, 13, 49, 4, 5}));
    EXPECT_EQ(DIMGLOB.DataMat5(1, 2), 0.4f);
    std::remove(path.c_str());
    ::rmdir(tmpl);
}

TEST_F(SurvivalMonteCarlo, TwoSampleTestsUnderExponentialSurvival) {
    // 61 + 61 subjects, lambda1 0.5, hazard ratio 0.5, uniform accrual over 2, one analysis at 5,
    // no loss, two-sided 0.05 (the panel's defaults but the size). Reference: an independent
    // simulation in R of 2 x 10^4 studies with the textbook statistics (log-rank O - E with the
    // hypergeometric variance, Gehan's and Peto and Peto's scores with the permutation variance,
    // Cox's F on the exponential scores with F(2 d1, 2 d2), uniform entries and exponential
    // times drawn by runif and rexp, set.seed(7)): power 0.9107, 0.8651, 0.8720, 0.9095 and H0
    // rejections 0.052, 0.049, 0.049, 0.051. 4,000 studies lie within 0.015 of a power and 0.011 of
    // the level (three standard errors).
    struct Case {
        const char* menu;
        int testNo;
        double power;
    };
    const Case cases[] = {{"mnuLogRankMonte", 331, 0.9107},
                          {"mnuGeWilc", 85, 0.8651},
                          {"mnuCoxMant", 90, 0.9107},
                          {"mnuCoxF", 95, 0.9095},
                          {"mnuPetoPeto", 100, 0.8720}};
    for (const Case& c : cases) {
        StartMonteCarlo(c.menu, 0);
        ASSERT_EQ(DIMGLOB.TestNo, c.testNo);
        Accept();
        ASSERT_EQ(simPanel().lblSize1.Caption(), "   Study &Time");
        TypeBox(SimRow("Sample Size &1"), "61");
        boxes.Clear();
        Run("5", 4000, 2024);
        EXPECT_TRUE(Prompts().empty()) << c.testNo;
        EXPECT_EQ(Value(monte().lblSimValue.Caption()), 4000) << c.testNo;
        EXPECT_NEAR(Power(), c.power, 0.015) << c.testNo;
        EXPECT_NEAR(Level(), 0.050, 0.011) << c.testNo;
    }
    // The same seed repeats the run exactly.
    const std::string power = monte().lblPowerEstimate[0].Caption();
    const std::string level = monte().lblSignEstimate[0].Caption();
    Run("5", 4000, 2024);
    EXPECT_EQ(monte().lblPowerEstimate[0].Caption(), power);
    EXPECT_EQ(monte().lblSignEstimate[0].Caption(), level);
}

// A simulated survival trial has whole groups, as every other simulated study has whole samples:
// its size rows (value boxes of the panel) are refused when they give no whole group, where the
// log-rank test ran 100.5 as 100 while its statement said 202 (101 and 101). A total is split
// between the groups so that they make it up (201 at a ratio of 1: 100 and 101, where the run
// drew 100 and 100). The statement of a run names the sizes simulated.
TEST_F(SurvivalMonteCarlo, ASimulatedTrialHasWholeGroups) {
    struct Case {
        const char* menu;
        int item;
        bool total;  // "&Total Sample Size" ticked
        std::vector<std::pair<std::string, std::string>> typed;
        std::string message;  // "" when the run goes ahead
        int n1, n2;           // the groups of the run
        std::string stated;   // what the statement names
    };
    const std::string size1 = "Sample Size &1", ratio = "Sample Size &2 / Sample Size 1";
    const Case cases[] = {
        {"mnuLogRankMonte",
         0,
         false,
         {{size1, "100.5"}},
         "Sample Size 1 Must Be a Whole Number, Not 100.5.",
         0,
         0,
         ""},
        {"mnuLogRankMonte",
         0,
         false,
         {{size1, "71"}, {ratio, "1.5"}},
         "Sample Size 2 Must Be a Whole Number, Not 106.5 (71 x 1.5).",
         0,
         0,
         ""},
        {"mnuLogRankMonte",
         0,
         false,
         {{size1, "166"}, {ratio, "0.60241"}},
         "",
         166,
         100,
         "a total sample size of 266 (166 in sample 1 and 100 in sample 2)"},
        {"mnuLogRankMonte",
         0,
         true,
         {{"&Total Sample Size", "201"}, {ratio, "1"}},
         "",
         100,
         101,
         "a total sample size of 201"},
        {"mnuLogRankMonte",
         0,
         true,
         {{"&Total Sample Size", "200.5"}},
         "Total Sample Size Must Be a Whole Number, Not 200.5.",
         0,
         0,
         ""},
        {"mnuLogRankMonte",
         1,
         false,
         {{size1, "30.5"}},  // Weibull
         "Sample Size 1 Must Be a Whole Number, Not 30.5.",
         0,
         0,
         ""},
        {"mnuLogRankMonte",
         1,
         true,
         {{"&Total Sample Size", "61"}, {ratio, "1"}},
         "",
         30,
         31,
         "a total sample size of 61"},
        {"mnuLogRankMonte",
         4,
         false,
         {{size1, "30.5"}},  // piecewise exponential
         "Sample Size 1 Must Be a Whole Number, Not 30.5.",
         0,
         0,
         ""},
        {"mnuGeWilc",
         0,
         false,
         {{size1, "30"}, {ratio, "1.25"}},
         "Sample Size 2 Must Be a Whole Number, Not 37.5 (30 x 1.25).",
         0,
         0,
         ""},
        {"mnuLifeTable",
         0,
         false,
         {{size1, "30.5"}},
         "Sample Size 1 Must Be a Whole Number, Not 30.5.",
         0,
         0,
         ""},
        {"mnuLogRankStrat",
         2,
         false,
         {{"&Total Sample Size", "100.5"}},
         "Total Sample Size Must Be a Whole Number, Not 100.5.",
         0,
         0,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.item) + " " +
                     c.typed.front().second);
        StartMonteCarlo(c.menu, c.item);
        if (std::string_view(c.menu) != "mnuLogRankStrat") Tick("&Total Sample Size", c.total);
        Accept();
        for (const auto& [caption, text] : c.typed) TypeBox(SimRow(caption), text);
        boxes.Clear();
        POWERINT::SimCount = 0;
        Run("5", 20, 9);
        if (!c.message.empty()) {
            EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
            EXPECT_EQ(POWERINT::SimCount, 0) << "nothing is simulated";
            continue;
        }
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
        EXPECT_EQ(POWERINT::SimCount, 20);
        EXPECT_EQ(SELLIST::SimInputs.SimSurvSize1, c.n1);
        EXPECT_EQ(SELLIST::SimInputs.SimSurvSize2, c.n2);
        std::string summary;
        DIMPRINTCOPY::ComposeSummary(summary);
        EXPECT_NE(summary.find("With " + c.stated + ", the actual significance level"),
                  std::string::npos)
            << summary;
    }
    // A trial by events has a whole number of them at every analysis.
    StartMonteCarlo("mnuLogRankMonte", 0);
    Tick("&Total Sample Size", false);
    panel().optIntPar0[1].UserClick();  // "Number of Events"
    Accept();
    ASSERT_EQ(simPanel().lblSize1.Caption(), "&No of Events");
    boxes.Clear();
    Run("100.5", 20, 9);
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "No of Events at Final Analysis Must Be a Whole Number, Not 100.5."});
}

// After a Calculation solved a survival design's size (Lachin-Foulkes, medians 1.2 and 2.4,
// ratio 0.6: 81.737, the statement names 82 and 50), a new Monte Carlo window of the log-rank
// test offers the sizes the statement names, whole: 82 with the ratio that gives 50 (0.60976),
// and runs them; an analysis saved with a fractional size opens as saved and is refused at the run.
TEST_F(SurvivalMonteCarlo, TheSolvedSizesAreOfferedWhole) {
    StartFromMenu("mnuLogRankExp", 0);
    Tick("&Medians", true);
    Accept();
    ASSERT_EQ(Label(9), "Sample Size 1");
    TypeRows({{1, "0.9"}, {3, "2"}, {10, "0.6"}});
    const double solved = Compute(9);
    ASSERT_EQ(Shown(9), "81.737");
    const int n1 = static_cast<int>(std::ceil(solved)),
              n2 = static_cast<int>(std::ceil(solved * 0.6));
    ASSERT_EQ(n1, 82);
    ASSERT_EQ(n2, 50);
    StartMonteCarlo("mnuLogRankMonte", 0);
    Tick("&Medians", true);
    Accept();
    EXPECT_EQ(SimRow("Sample Size &1").Text(), "82");
    EXPECT_EQ(SimRow("Sample Size &2 / Sample Size 1").Text(), "0.60976");
    boxes.Clear();
    Run("5", 20, 9);
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
    EXPECT_EQ(SELLIST::SimInputs.SimSurvSize1, n1);
    EXPECT_EQ(SELLIST::SimInputs.SimSurvSize2, n2);

    // The same analysis saved with the design's size.
    AnalysisRec rec = DIMGLOB.WinAnalysis[DIMGLOB.CurWin];
    ASSERT_EQ(rec.ParId[9], 4);
    rec.ParText[9] = "81.737";
    testsupport::RecordFile(rec).Open();
    EXPECT_EQ(SimRow("Sample Size &1").Text(), "81.737");
    boxes.Clear();
    Run("5", 20, 9);
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"Sample Size 1 Must Be a Whole Number, Not 81.737."});
}

// A new Monte Carlo window of the log-rank test offers the sizes the run of the window before it
// simulated, however many windows follow one another: the whole sizes a solved size and its ratio
// reach, the second as the ratio of the fewest digits that gives it. Lachin and Foulkes, hazards
// 0.5 and 0.3, uniform accrual over 2, study 5, ratio 1.7, two-sided 0.05, power 0.8: N = (z(0.975)
// sqrt(phi(lbar) (1/Q1 + 1/Q2)) + z(0.8) sqrt(phi(l1)/Q1 + phi(l2)/Q2))^2 / (l1 - l2)^2 with
// phi(l) = l^2 / P(event), P(event) = 1 - (exp(-3 l) - exp(-5 l)) / (2 l): N1 = 61.036 and N2 =
// 103.761, so 62 and 104, offered as 104 / 62 = 1.67742. The next window took 62 x 1.67742 =
// 104.00004 up to 105 (1.69355), and so on. The same after a group-sequential design with fixed
// interim times at a ratio of 1.3: 138 and 180 (1.30435, 180.0003, had become 181).
TEST_F(SurvivalMonteCarlo, ASimulationsSizesAreOfferedAgainInTheNextWindow) {
    struct Case {
        const char* what;
        bool design;
        std::string power, hazardRatio, ratio;
        int n1, n2;
        std::string offeredRatio;
    };
    const Case cases[] = {
        {"calculation", false, "0.8", "0.6", "1.7", 62, 104, "1.67742"},
        {"design with fixed interim times", true, "0.9", "0.65", "1.3", 138, 180, "1.30435"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        platform::ModalScript script;
        if (!c.design) {
            StartFromMenu("mnuLogRankExp", 0);
            Accept();
        } else {
            StartFromMenu("mnuGrpSeqSurv", 0);
            panel().optTails[1].UserClick();
            panel().optInterim[1].UserClick();
            for (int i = 0; i < 5; ++i)
                if ((panel().chkCheck[i].Value() == platform::vbChecked) !=
                    (panel().chkCheck[i].Caption() == "&Fixed Interim Times"))
                    panel().chkCheck[i].UserClick();
            Accept();
            TypeRows(LogRankDesignRows());
            // Pocock's boundaries, the interim analysis at half the study time.
            script.Then([](platform::Form&) {
                platform::Instance<frmShiftModel>().OptDistribution[0].UserClick();
                platform::Instance<frmShiftModel>().cmdOK.UserClick();
            });
            script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        }
        ASSERT_EQ(Label(9), "Sample Size 1");
        TypeRows({{1, c.power}, {3, c.hazardRatio}, {10, c.ratio}});
        const double solved = Compute(9);
        if (!c.design) {
            EXPECT_NEAR(solved, 61.036, 2e-3);
        }
        ASSERT_EQ(std::ceil(solved), c.n1);
        ASSERT_EQ(std::ceil(solved * Value(c.ratio)), c.n2);
        for (int window = 1; window <= 3; ++window) {
            SCOPED_TRACE(window);
            StartMonteCarlo("mnuLogRankMonte", 0);
            Accept();
            EXPECT_EQ(SimRow("Sample Size &1").Text(), std::to_string(c.n1));
            EXPECT_EQ(SimRow("Sample Size &2 / Sample Size 1").Text(), c.offeredRatio);
            boxes.Clear();
            Run("5", 20, 9);
            EXPECT_EQ(Prompts(), std::vector<std::string>{});
            EXPECT_EQ(SELLIST::SimInputs.SimSurvSize1, c.n1);
            EXPECT_EQ(SELLIST::SimInputs.SimSurvSize2, c.n2);
        }
    }
}

// A simulated survival study with interim analyses is offered them where every patient has
// entered: equally spaced over the follow-up after the accrual (2 of a study of 5), the last at
// the study's end, which every analysis of the run takes. Equal steps from 0 put the first before
// the accrual's end (1.666667 of 5 with two interim analyses), which the run refused: "Accrual
// Time Has To Be Less Than or Equal to 1.666667, the Study Time at Interim Analysis 1."
TEST_F(SurvivalMonteCarlo, InterimAnalysesAreOfferedAfterTheAccrualEnds) {
    const struct {
        const char* menu;
        int item, interim;
        std::vector<std::string> times;
    } cases[] = {
        {"mnuLogRankMonte", 0, 1, {"3.5", "5"}},
        {"mnuLogRankMonte", 1, 2, {"3", "4", "5"}},
        {"mnuLifeTable", 2, 4, {"2.6", "3.2", "3.8", "4.4", "5"}},
        {"mnuLogRankExp", 0, 5, {"2.5", "3", "3.5", "4", "4.5", "5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.item));
        Restart();
        StartMonteCarlo(c.menu, c.item);
        panel().optInterim[c.interim].UserClick();
        Accept();
        ASSERT_EQ(SimBox("Accrual Time").Text(), "2");
        std::vector<std::string> times;
        for (int j = 0; j <= c.interim; ++j) times.push_back(simPanel().txtSize1[j].Text());
        EXPECT_EQ(times, c.times);
        boxes.Clear();
        TypeBox(simPanel().txtMaxNoOfSim, "20");
        TypeBox(simPanel().txtSeed, "3");
        simPanel().cmdOK.UserClick();
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
        EXPECT_EQ(Value(monte().lblSimValue.Caption()), 20);
    }
}

TEST_F(SurvivalMonteCarlo, EventsDrivenMaximumLikelihoodTest) {
    // Test 37, one analysis at 100 events, ratio 1, hazard ratio 0.5, two-sided 0.05. Exact
    // binomial enumeration of the events-driven test in R (the events split Bin(100, 2/3) under
    // H1, Bin(100, 1/2) under H0): power 0.9341, level 0.0569.
    StartMonteCarlo("mnuLogRankExp", 2);
    ASSERT_EQ(DIMGLOB.TestNo, 37);
    panel().optIntPar0[1].UserClick();  // "Number of Events"
    Accept();
    ASSERT_EQ(simPanel().lblSize1.Caption(), "&No of Events");
    EXPECT_EQ(SimRow("H1: H&azard Ratio").Text(), "0.5");
    boxes.Clear();
    Run("100", 4000, 7);
    EXPECT_TRUE(Prompts().empty());
    EXPECT_NEAR(Power(), 0.9341, 0.012);
    EXPECT_NEAR(Level(), 0.0569, 0.011);
}

// The life-table test under exponential survival (test 26). References: the life-table walk
// re-implemented in R from its definition (with qnorm and pnorm), solved by uniroot (no packaged
// implementation of this approximation exists).
TEST_F(SurvivalProgram, LifeTableTestUnderExponentialSurvival) {
    const auto start = [](bool incidence, bool total) {
        StartFromMenu("mnuLifeTable", 0);
        ASSERT_EQ(DIMGLOB.TestNo, 26);
        panel().optTails[1].UserClick();
        Tick("I&ncidence", incidence);
        Tick("&Total Sample Size", total);
        panel().optIntPar0[2].UserClick();  // group 2 as a ratio
        panel().optIntPar1[2].UserClick();
        if (!total) panel().optIntPar2[2].UserClick();
        Accept();
    };
    // hazard 1 0.5, ratio 0.5, accrual 2, study time 5, interval length, no loss, two-sided 0.05
    const auto design = [](const char* length) {
        TypeRows({{0, "0.05"},
                  {1, "0.9"},
                  {2, "0.5"},
                  {3, "0.5"},
                  {4, "2"},
                  {5, "5"},
                  {6, length},
                  {7, "0"},
                  {8, "1"},
                  {9, "60"},
                  {10, "1"}});
    };
    start(false, false);
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 9, 74, 10, 11, 12, 13, 49, 4, 5}));
    EXPECT_EQ(window().cmdParLabel[6].Caption(), "Time Interval &Length");
    design("0.1");
    EXPECT_NEAR(Compute(9) / 61.23643, 1, 1e-3);
    design("1");
    EXPECT_NEAR(Compute(9) / 61.53876, 1, 1e-3);
    // The accrual time and the study time of that design found again, each searched on its side
    // of the other.
    design("1");
    TypeInto(9, "61.53876");
    EXPECT_NEAR(Compute(4), 2, 2e-3);
    TypeInto(4, "2");
    EXPECT_NEAR(Compute(5), 5, 5e-3);
    EXPECT_TRUE(Prompts().empty());

    // Total of both groups: loss 0.05 in both, study time 2.4, length 0.1 -> 216.007 (R). Row 10
    // is the ratio (id 5) whatever the hidden size option says; 60 with ratio 2 are 20 and 40.
    start(false, true);
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 9, 74, 10, 11, 12, 13, 49, 320, 5}));
    TypeRows({{0, "0.05"},
              {1, "0.9"},
              {2, "0.5"},
              {3, "0.5"},
              {4, "2"},
              {5, "2.4"},
              {6, "0.1"},
              {7, "0.05"},
              {8, "1"},
              {9, "200"},
              {10, "1"}});
    EXPECT_NEAR(Compute(9) / 216.0071, 1, 1e-3);
    TypeRows({{5, "5"}, {7, "0"}, {9, "60"}, {10, "2"}});
    EXPECT_NEAR(Compute(1), 0.589841, 2e-3);  // R: 20 and 40

    // Incidences: 0.5 is the hazard ln 2, its ratio 0.5 the incidence 0.25 (R: power 0.962020
    // at 50 per group).
    start(true, false);
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 53, 80, 10, 11, 12, 119, 122, 4, 5}));
    design("0.1");
    TypeInto(9, "50");
    EXPECT_NEAR(Compute(1), 0.962020, 2e-3);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(SurvivalMonteCarlo, LifeTableTestUnderExponentialSurvival) {
    // 61 + 61 subjects, hazards 0.5 and 0.25, uniform accrual over 2, one analysis at 5,
    // intervals of 0.1, no loss, two-sided 0.05. Reference: an independent simulation in R of
    // 10^5 studies (runif entries, rexp times, the life-table statistic over the grid 0, 0.1, ...
    // 4.9 and an open end by findInterval/tabulate, set.seed(2026)): power 0.9082 (standard error
    // 0.0009), H0 (both groups at 0.375) 0.0509; the engine's analytic power at 61 is 0.899.
    StartMonteCarlo("mnuLifeTable", 0);
    ASSERT_EQ(DIMGLOB.TestNo, 26);
    Tick("I&ncidence", false);
    AcceptTwoSidedRatios(2);  // hazard 2 as a ratio
    TypeAndRun({{"H1: &Hazard Rate 1", "0.5"},
                {"H1: H&azard Rate 2 / Hazard Rate 1", "0.5"},
                {"A&ccrual Time", "2"},
                {"Time Interval &Length", "0.1"},
                {"&Loss Rate 1", "0"},
                {"L&oss Rate 2 / Loss Rate 1", "1"},
                {"Sample Size &1", "61"},
                {"Sample Size &2 / Sample Size 1", "1"}});
    EXPECT_NEAR(Power(), 0.9082, 0.015);
    EXPECT_NEAR(Level(), 0.0509, 0.011);
}

// The life-table tests under Weibull, gamma and lognormal survival (27-29) from their menu items.
// References: LawSurvival_test.cpp (R, the walk re-implemented with the laws' distribution
// functions).
TEST_F(SurvivalProgram, LifeTableTestsUnderWeibullGammaLognormal) {
    struct Case {
        int item, testNo;
        const char *shape, *scale1, *ratio;
        double n1;
    };
    const Case cases[] = {{1, 27, "1.5", "2", "1.5", 69.92502},
                          {2, 28, "2", "1", "2", 30.16288},
                          {3, 29, "1", "2", "2", 58.90520}};
    for (const Case& c : cases) {
        StartFromMenu("mnuLifeTable", c.item);
        ASSERT_EQ(DIMGLOB.TestNo, c.testNo);
        if (c.testNo == 27) Tick("&Medians", false);
        AcceptTwoSidedRatios(1);  // "Scale 2 / Scale 1"
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 26, 128, 329, 10, 11, 12, 13, 49, 4, 5}));
        TypeRows({{0, "0.05"},
                  {1, "0.9"},
                  {2, c.scale1},
                  {3, c.ratio},
                  {4, c.shape},
                  {5, "2"},
                  {6, "5"},
                  {7, "0,5"},
                  {8, "0"},
                  {9, "1"},
                  {10, "60"},
                  {11, "1"}});
        EXPECT_NEAR(Compute(10) / c.n1, 1, 2e-3) << c.testNo;
        EXPECT_TRUE(Prompts().empty()) << c.testNo;
    }
    // A lognormal shape of 0 is refused with its message and nothing is computed; the typed
    // value stays.
    TypeInto(4, "0");
    boxes.Clear();
    EXPECT_EQ(ComputeText(10), "-");
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"Shape Has To Be Greater Than or Equal to 0.00001."});
    EXPECT_EQ(window().txtParValue[4].Text(), "0");
    // The options confirmed as they stand, the rows listed again keep the shape as typed (it is
    // not raised to the bound in silence) and the calculation the OK starts refuses it the same
    // way.
    boxes.Clear();
    Accept();
    EXPECT_EQ(window().txtParValue[4].Text(), "0");
    EXPECT_EQ(Prompts(),
              std::vector<std::string>{"Shape Has To Be Greater Than or Equal to 0.00001."});
}

TEST_F(SurvivalMonteCarlo, LogRankFamilyUnderWeibullGammaLognormal) {
    // Test 32: Weibull shape 1.5, scales 2 and 3 (H0 both 2.5), 70 + 70, uniform accrual over 2,
    // one analysis at 5, no loss, two-sided 0.05. Reference: an independent simulation in R of
    // 2 x 10^4 studies with the standard log-rank test (runif entries, rweibull times, O - E with
    // the hypergeometric variance, set.seed(2026)): power 0.9164 (standard error 0.0020), H0
    // 0.0506. The Gehan-Wilcoxon, Cox-Mantel, Cox F and Peto-Peto items of the same design keep
    // their level.
    struct Case {
        const char* menu;
        int testNo;
    };
    const Case cases[] = {{"mnuLogRankMonte", 32},
                          {"mnuGeWilc", 86},
                          {"mnuCoxMant", 91},
                          {"mnuCoxF", 96},
                          {"mnuPetoPeto", 101}};
    for (const Case& c : cases) {
        StartMonteCarlo(c.menu, 1);
        ASSERT_EQ(DIMGLOB.TestNo, c.testNo);
        if (c.testNo == 32) Tick("&Medians", false);
        AcceptTwoSidedRatios(1);
        TypeAndRun({{"H1: &Scale 1", "2"},
                    {"H1: &Scale 2 / Scale 1", "1.5"},
                    {"&Shape", "1.5"},
                    {"A&ccrual Time", "2"},
                    {"Acc&rual Rate", "0"},
                    {"&Loss Rate 1", "0"},
                    {"L&oss Rate 2 / Loss Rate 1", "1"},
                    {"Sample Size &1", "70"},
                    {"Sample Size &2 / Sample Size 1", "1"}});
        if (c.testNo == 32) {
            EXPECT_NEAR(Power(), 0.9164, 0.015);
        }
        EXPECT_NEAR(Level(), 0.050, 0.011) << c.testNo;
    }
}

TEST_F(SurvivalMonteCarlo, LifeTableTestUnderGammaSurvival) {
    // Test 28: gamma shape 2, scales 1 and 2 (H0 both 1.5), 31 + 31, uniform accrual over 2, one
    // analysis at 5, intervals of 0.5, no loss, two-sided 0.05. Reference: an independent
    // simulation in R of 2 x 10^4 studies (runif entries, rgamma times, the life-table statistic
    // over the grid 0, 0.5, ..., 5 by findInterval/tabulate with half the withdrawals at risk,
    // set.seed(2027)): power 0.9307 (standard error 0.0018), H0 0.0536.
    StartMonteCarlo("mnuLifeTable", 2);
    ASSERT_EQ(DIMGLOB.TestNo, 28);
    AcceptTwoSidedRatios(1);
    TypeAndRun({{"H1: &Scale 1", "1"},
                {"H1: &Scale 2 / Scale 1", "2"},
                {"&Shape", "2"},
                {"A&ccrual Time", "2"},
                {"Time Interval &Length", "0.5"},
                {"&Loss Rate 1", "0"},
                {"L&oss Rate 2 / Loss Rate 1", "1"},
                {"Sample Size &1", "31"},
                {"Sample Size &2 / Sample Size 1", "1"}});
    EXPECT_NEAR(Power(), 0.9307, 0.015);
    EXPECT_NEAR(Level(), 0.0536, 0.011);
}

}  // namespace
