// The tests of proportions and the confidence-interval analyses driven as a user drives the
// program: the analysis chosen from the menu, the options panel set and accepted, values typed
// into the Calculation window's rows and the open quantity asked for by a click on its label.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ProportionsFixture.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT_File.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "support/ExactPowers.h"
#include "support/ProgramFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmNewWindow.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

// Results are shown to five decimals.
constexpr double kShown = 5e-6;

// The standard normal distribution function, for closed forms written beside R's pnorm.
double NormalCdf(double z) {
    return 0.5 * std::erfc(-z / std::sqrt(2.0));
}

struct MenuItem {
    const char* array;
    int index;
};
constexpr MenuItem kMcNemar{"mnuTest", 70}, kPaired{"mnuTest", 80}, kFisher{"mnuTest", 100},
    kChiSquare{"mnuChi2", 1};
constexpr MenuItem kEquivMeans{"mnuEquivCI", 0}, kEquivProportions{"mnuEquivCI", 2},
    kEquivPaired{"mnuEquivCI", 3};
constexpr MenuItem kNonInfMeans{"mnuNonInf", 0}, kNonInfProportions{"mnuNonInf", 2},
    kNonInfPaired{"mnuNonInf", 3};
constexpr MenuItem kUnpairedT{"mnuStudent", 0};
constexpr MenuItem kBioequivalenceTest{"mnuBioEquiv", 0}, kBioequivalenceInterval{"mnuBioEquiv", 1};

class ProportionsProgram : public ProgramTest {
  protected:
    void ResetModules() override { ResetProportionModules(); }

    static void StartFromMenu(MenuItem item) { ProgramTest::StartFromMenu(item.array, item.index); }
    static void Tick(int box) {
        if (panel().chkCheck[box].Value() != platform::vbChecked) panel().chkCheck[box].UserClick();
    }
    static void Untick(int box) {
        if (panel().chkCheck[box].Value() == platform::vbChecked) panel().chkCheck[box].UserClick();
    }
    static std::string Label(int row) { return window().cmdParLabel[row].Caption(); }
};

// ---------------------------------------------------------------------------------------------
// Row lists

TEST_F(ProportionsProgram, RowListsFollowTheOptions) {
    struct Case {
        const char* what;
        MenuItem item;
        std::vector<int> boxes;                   // ticked
        std::vector<std::pair<int, int>> groups;  // (frame, option) clicked
        int tails;                                // 0: as the analysis sets it
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"chi-square", kChiSquare, {}, {}, 0, {0, 1, 8, 52, 4, 5}},
        {"Fisher with odds", kFisher, {0}, {}, 0, {0, 1, 229, 230, 4, 5}},
        {"McNemar", kMcNemar, {}, {}, 0, {0, 1, 52, 15, 85}},
        {"McNemar, p11 and proportion 2",
         kMcNemar,
         {},
         {{1, 0}, {0, 0}},
         0,
         {0, 1, 8, 69, 123, 85}},
        {"paired, two-sided", kPaired, {}, {}, 2, {0, 1, 51, 52, 15, 85}},
        {"paired, equivalence", kPaired, {}, {}, 3, {0, 1, 71, 72, 52, 15, 85}},
        {"equivalence of two proportions",
         kEquivProportions,
         {},
         {},
         0,
         {321, 318, 71, 72, 8, 52, 4, 5}},
        {"non-inferiority of two proportions",
         kNonInfProportions,
         {},
         {},
         0,
         {22, 318, 317, 8, 52, 4, 5}},
        {"equivalence of paired proportions",
         kEquivPaired,
         {},
         {},
         0,
         {321, 318, 71, 72, 52, 15, 85}},
        {"non-inferiority of paired proportions",
         kNonInfPaired,
         {},
         {},
         0,
         {22, 318, 317, 52, 15, 85}},
    };
    const auto groups = DIMGLOB.OptGroupValue;
    const auto boxes = DIMGLOB.CheckValue;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The panel at its start-up choices.
        DIMGLOB.OptGroupValue = groups;
        DIMGLOB.CheckValue = boxes;
        StartFromMenu(c.item);
        if (c.tails > 0) panel().optTails[c.tails - 1].UserClick();
        for (int box : c.boxes) Tick(box);
        for (const auto& [frame, option] : c.groups) panel().optIntPar(frame)[option].UserClick();
        Accept();
        EXPECT_EQ(Rows(), c.rows);
    }
    EXPECT_TRUE(Prompts().empty());
}

// ---------------------------------------------------------------------------------------------
// Chi-square and Fisher

TEST_F(ProportionsProgram, ChiSquarePowerAndBadInput) {
    StartFromMenu(kChiSquare);
    EXPECT_EQ(DIMGLOB.TestNo, 21);
    panel().optIntPar0[0].UserClick();  // proportion 2 as a value
    panel().optIntPar1[0].UserClick();  // sample size 2 as a value
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 8, 69, 4, 37}));
    TypeRows({{0, "0.05"}, {2, "0.3"}, {3, "0.5"}, {4, "100"}, {5, "100"}});
    EXPECT_NEAR(Compute(1), 0.8281094027, 5e-4);  // R power.prop.test(n = 100, 0.3, 0.5)
    EXPECT_TRUE(Prompts().empty());

    // Proportion 2 as a difference that leaves the range of proportion 1.
    StartFromMenu(kChiSquare);
    panel().optIntPar0[1].UserClick();
    Accept();
    TypeRows({{2, "0.5"}, {3, "0.6"}});
    EXPECT_EQ(ComputeText(1), "-");
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_EQ(Prompts()[0],
              "H1: Proportion 2 - Proportion 1 Has To Be Less Than or Equal to 0.49999.");
    EXPECT_EQ(window().txtParValue[3].Text(), "0.6") << "nothing typed is lost";
}

// The chi-square test with the continuity correction, two-sided, the second proportion as a
// difference: the corrected test rejects when |p2 - p1| - m >= z s0, m = (1/n1 + 1/n2) / 2, so
// the power is pnorm((|d| - m - z s0) / s1) + pnorm((-|d| - m - z s0) / s1), which rises with |d|
// from below the level.
TEST_F(ProportionsProgram, CorrectedTwoSidedChiSquarePowerRisesFromBelowTheLevel) {
    const auto start = [] {
        StartFromMenu(kChiSquare);
        panel().optTails[1].UserClick();
        panel().optIntPar0[1].UserClick();  // proportion 2 as a difference
        panel().optIntPar1[2].UserClick();  // sample size 2 as a ratio
        Tick(0);                            // continuity correction
        Accept();
        ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 8, 52, 4, 5}));
    };
    start();
    // p1 0.3, 20 a group. R: s0 <- function(p1, d) { p <- p1 + d / 2; sqrt(p * (1 - p) / 10) };
    // s1 <- function(p1, d) sqrt((p1 * (1 - p1) + (p1 + d) * (1 - p1 - d)) / 20);
    // pw <- function(d) pnorm((d - .05 - qnorm(.975) * s0(.3, d)) / s1(.3, d)) +
    //   pnorm((-d - .05 - qnorm(.975) * s0(.3, d)) / s1(.3, d))
    // A simulation of the corrected test at no effect (chisq.test(correct = TRUE), 20000 tables)
    // rejects 0.0226.
    struct Case {
        const char* d;
        double power;
    };
    for (const Case& c : {Case{"0", 0.0211667546}, Case{"0.05", 0.0289958767},
                          Case{"0.1", 0.0522491570}, Case{"-0.1", 0.0522491570}}) {
        TypeRows({{0, "0.05"}, {2, c.d[0] == '-' ? "0.4" : "0.3"}, {3, c.d}, {4, "20"}, {5, "1"}});
        EXPECT_NEAR(Compute(1), c.power, kShown) << c.d;
    }
    // At no effect, over p1, the size n1 and the allocation (so over m = (1/n1 + 1/n2) / 2): the
    // power never exceeds the level. R: 2 * pnorm(-m / s - qnorm(.975)),
    // s = sqrt(p (1 - p) (1/n1 + 1/n2)).
    for (const char* p : {"0.01", "0.1", "0.3", "0.5", "0.8", "0.99"})
        for (const char* n : {"5", "20", "100", "1000"})
            for (const char* ratio : {"1", "3"}) {
                TypeRows({{2, p}, {3, "0"}, {4, n}, {5, ratio}});
                const double n1 = std::stod(n), n2 = n1 * std::stod(ratio), q = std::stod(p);
                const double m = (1 / n1 + 1 / n2) / 2;
                const double sd = std::sqrt(q * (1 - q) * (1 / n1 + 1 / n2));
                const double power = Compute(1);
                EXPECT_LE(power, 0.05) << p << " " << n << " " << ratio;
                // The power row holds values from 0.00001 on.
                EXPECT_NEAR(power, std::max(2 * NormalCdf(-m / sd - 1.959963984540054), 0.00001),
                            kShown)
                    << p << " " << n << " " << ratio;
            }
    EXPECT_TRUE(Prompts().empty());
}

// Proportion 2 as a difference d: with equal groups the power at p1 is the power at 1 - d - p1
// (successes and failures change places), so a power solved back has two roots, one on each side
// of (1 - d) / 2. The one on the side of the value the row held is the answer.
TEST_F(ProportionsProgram, ProportionOneSolvedBackOnTheSideOfItsValue) {
    StartFromMenu(kChiSquare);
    panel().optTails[1].UserClick();
    panel().optIntPar0[1].UserClick();  // proportion 2 as a difference
    panel().optIntPar1[2].UserClick();  // sample size 2 as a ratio
    Untick(0);
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 8, 52, 4, 5}));
    // R: pw <- function(p1, d = .15, n = 120) { p2 <- p1 + d; pb <- (p1 + p2) / 2;
    //   b <- sqrt(pb * (1 - pb) * 2 / n); s <- sqrt((p1 * (1 - p1) + p2 * (1 - p2)) / n);
    //   pnorm((d - qnorm(.975) * b) / s) + pnorm((-d - qnorm(.975) * b) / s) }
    // pw(.7) = 0.7984415; uniroot(function(p) pw(p) - .79844, ...) gives 0.6999988 above
    // (1 - .15) / 2 and 0.1500012 below it.
    TypeRows({{0, "0.05"}, {2, "0.7"}, {3, "0.15"}, {4, "120"}, {5, "1"}});
    EXPECT_NEAR(Compute(1), 0.7984415, kShown);
    EXPECT_EQ(ComputeText(2), "0.7");
    TypeInto(2, "0.1");
    EXPECT_EQ(ComputeText(2), "0.15");
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(ProportionsProgram, FisherExactPowerAndWholeSampleSize) {
    StartFromMenu(kFisher);
    EXPECT_EQ(DIMGLOB.TestNo, 19);
    EXPECT_FALSE(panel().optTails[2].Enabled()) << "no equivalence";
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[0].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {2, "0.2"}, {3, "0.6"}, {4, "20"}, {5, "20"}});
    // R enumeration with fisher.test p-values.
    EXPECT_NEAR(Compute(1), 0.6502249209, kShown);
    panel().optTails[0].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {2, "0.2"}, {3, "0.6"}, {4, "20"}, {5, "20"}});
    EXPECT_NEAR(Compute(1), 0.7534893295, kShown);

    // Two-sided, sample size 2 as the ratio 1: the smallest whole n1 with exact power 0.8 is 27.
    StartFromMenu(kFisher);
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[2].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0.2"}, {3, "0.6"}, {5, "1"}});
    EXPECT_EQ(ComputeText(4), "27");
    EXPECT_TRUE(Prompts().empty());
}

// Fisher's exact test beyond 50 per group: the size found is the smallest whole size whose exact
// power reaches the target, whichever size is open and in every form of the second value and the
// second size; every whole size below it falls short (the exact power, which FisherPlain holds
// to an enumeration written apart with Boost.Math: 0.7448 at 54 per group in the first case, as
// R's enumeration gives, 0.7927 at 59, 0.8009 at 60).
TEST_F(ProportionsProgram, FisherSampleSizeIsTheSmallestWholeSizeWithTheExactPower) {
    struct Case {
        const char* what;
        int sided;                            // optTails: 0 one-sided, 1 two-sided
        int secondValueForm, secondSizeForm;  // optIntPar0, optIntPar1
        std::vector<std::pair<int, std::string>> rows;
        int open;
        double p1, p2, alpha, power;
        std::function<std::pair<int, int>(int)> sizes;  // of a whole count of the open row
        const char* shown;                              // where known
    };
    const Case cases[] = {
        {"one-sided 0.01, 0.15 and 0.42, equal groups",
         0,
         0,
         2,
         {{0, "0.01"}, {1, "0.8"}, {2, "0.15"}, {3, "0.42"}, {5, "1"}},
         4,
         0.15,
         0.42,
         0.01,
         0.8,
         [](int n) {
             return std::pair{n, n};
         },
         "60"},
        {"two-sided, difference 0.1, twice as many in group 2",
         1,
         1,
         2,
         {{0, "0.05"}, {1, "0.9"}, {2, "0.3"}, {3, "0.1"}, {5, "2"}},
         4,
         0.3,
         0.4,
         0.05,
         0.9,
         [](int n) {
             return std::pair{n, 2 * n};
         },
         nullptr},
        {"two-sided, ratio 0.7, group 2 larger by 20",
         1,
         2,
         1,
         {{0, "0.05"}, {1, "0.8"}, {2, "0.5"}, {3, "0.7"}, {5, "20"}},
         4,
         0.5,
         0.35,
         0.05,
         0.8,
         [](int n) {
             return std::pair{n, n + 20};
         },
         nullptr},
        {"one-sided 0.025, sample size 2 open at 300 in group 1",
         0,
         0,
         0,
         {{0, "0.025"}, {1, "0.8"}, {2, "0.2"}, {3, "0.3"}, {4, "300"}},
         5,
         0.2,
         0.3,
         0.025,
         0.8,
         [](int n) {
             return std::pair{300, n};
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromMenu(kFisher);
        panel().optTails[c.sided].UserClick();
        panel().optIntPar0[c.secondValueForm].UserClick();
        panel().optIntPar1[c.secondSizeForm].UserClick();
        Accept();
        TypeRows(c.rows);
        const std::string shown = ComputeText(c.open);
        if (c.shown) {
            EXPECT_EQ(shown, c.shown);
        }
        const int count = static_cast<int>(std::lround(platform::Val(shown)));
        ASSERT_GT(count, 50);
        const auto power = [&](int k) {
            const auto [a, b] = c.sizes(k);
            return TESTFISHER::ExactPower(a, b, c.p1, c.p2, c.alpha, c.sided == 0 ? 1 : 2,
                                          DIMGLOB.RejectLeftTail);
        };
        EXPECT_GE(power(count), c.power);
        for (int k = 1; k < count; ++k) ASSERT_LT(power(k), c.power) << k;
        EXPECT_TRUE(Prompts().empty());
    }
}

// Fisher's exact power steps up with the level by whole tables, at 200 per group as at 20: the
// level found is shown to its digits on the side that reaches the power, one unit of its last
// digit less falls short.
TEST_F(ProportionsProgram, FisherLevelAtLargerSizesIsWhereThePowerStepsUp) {
    StartFromMenu(kFisher);
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[0].UserClick();
    Accept();
    TypeRows({{1, "0.8"}, {2, "0.3"}, {3, "0.45"}, {4, "200"}, {5, "200"}});
    const std::string shown = ComputeText(0);
    ASSERT_NE(shown, "-");
    const size_t point = shown.find('.');
    ASSERT_NE(point, std::string::npos);
    const double level = platform::Val(shown);
    const double unit = std::pow(10.0, -static_cast<double>(shown.size() - point - 1));
    const auto power = [](double alpha) {
        return TESTFISHER::ExactPower(200, 200, 0.3, 0.45, alpha, 2, false);
    };
    EXPECT_GE(power(level), 0.8) << shown;
    EXPECT_LT(power(level - unit), 0.8) << shown;
    EXPECT_TRUE(Prompts().empty());
}

// The statement and the output's heading name the arc sine approximation exactly where the power
// the window shows is that approximation: a group of more than 1000.
TEST_F(ProportionsProgram, FisherStatementNamesTheApproximationWhereThePowerIsIt) {
    const auto statement = [] {
        std::string text;
        DIMPRINTCOPY::ComposeSummary(text);
        return text;
    };
    const std::string note =
        "The power is the test's exact power where both groups hold at most 1000 and its arc "
        "sine approximation where a group holds more.";
    StartFromMenu(kFisher);
    panel().optTails[0].UserClick();
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[2].UserClick();
    Accept();
    TypeRows({{0, "0.01"}, {1, "0.8"}, {2, "0.15"}, {3, "0.42"}, {5, "1"}});
    ASSERT_EQ(ComputeText(4), "60");
    std::string text = statement();
    EXPECT_NE(text.find("(60 in sample 1 and 60 in sample 2), the power is"), std::string::npos)
        << text;
    EXPECT_NE(text.find("The test used is a Fisher's Exact test (one-sided)"), std::string::npos);
    EXPECT_EQ(text.find("arc sine"), std::string::npos) << text;
    EXPECT_EQ(DIMINIT::CalcHeadLines().size(), 1u);

    struct Case {
        const char* size;
        bool approximated;
    };
    for (const Case c : {Case{"1000", false}, Case{"1001", true}}) {
        SCOPED_TRACE(c.size);
        TypeRows({{4, c.size}});
        Compute(1);
        text = statement();
        EXPECT_EQ(text.find(note) != std::string::npos, c.approximated) << text;
        const std::vector<std::string> heading = DIMINIT::CalcHeadLines();
        EXPECT_EQ(heading.size(), c.approximated ? 2u : 1u);
        EXPECT_EQ(heading.back() == note, c.approximated);
    }
    // A size found above the exact range, by the approximation.
    TypeRows({{3, "0.2"}});
    EXPECT_GT(Compute(4), 1000);
    EXPECT_NE(statement().find(note), std::string::npos);
    EXPECT_TRUE(Prompts().empty());
}

// ---------------------------------------------------------------------------------------------
// McNemar and paired proportions

TEST_F(ProportionsProgram, McNemarApproachesAndExactNumberOfPairs) {
    struct Case {
        int box;  // -1 none
        double power, tolerance;
        const char* source;
    };
    const Case cases[] = {
        {-1, 0.6151868369, kQuantileTolerance, "R first order"},
        {0, 0.6139828678, kQuantileTolerance, "R second order"},
        {1, 0.6105871982, kQuantileTolerance, "R multinomial"},
        {2, 0.5645729285, kShown, "R exact enumeration with binom.test"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        StartFromMenu(kMcNemar);
        EXPECT_EQ(DIMGLOB.TestNo, 20);
        EXPECT_FALSE(panel().optSamples[1].Enabled());
        EXPECT_FALSE(panel().optIntPar1[2].Visible()) << "no ratio of the discordant cells";
        for (int b = 0; b < 3; ++b) Untick(b);
        if (c.box >= 0) Tick(c.box);
        Accept();
        TypeRows({{0, "0.05"}, {2, "0.1"}, {3, "0.3"}, {4, "150"}});
        EXPECT_NEAR(Compute(1), c.power, c.tolerance);
    }
    // Exact: 129 pairs (R: 128 gives 0.79960, 129 gives 0.80310).
    TypeRows({{1, "0.8"}, {2, "0.15"}, {3, "0.35"}});
    EXPECT_EQ(ComputeText(4), "129");
    EXPECT_TRUE(Prompts().empty());
    // More than 200 pairs: difference 0.08, discordant 0.3. R, the binomial test of the (0, 1)
    // pairs at every number k of discordant pairs weighted by dbinom(k, n, .3): 0.7932456 at
    // 380 pairs, 0.7998879 at 386 and 0.8009786 at 387, the smallest number that reaches 0.8.
    TypeRows({{1, "0.8"}, {2, "0.08"}, {3, "0.3"}, {4, "380"}});
    EXPECT_NEAR(Compute(1), 0.7932456, kShown);
    TypeInto(1, "0.8");
    EXPECT_EQ(ComputeText(4), "387");
    TypeInto(4, "386");
    EXPECT_NEAR(Compute(1), 0.7998879, kShown);
    // Beyond 200 discordant pairs and 1000 pairs the power is still the exact test's, and the
    // number of pairs the smallest whole number that reaches it: difference 0.03, discordant 0.3
    // (the enumeration of ExactPowers.h: 0.79989 at 2676, 0.80004 at 2677; a normal form of the
    // test with normal weights gave 2676.7). At 900 pairs, differences 0.01 and 0: 0.07569 and
    // 0.04350 (that normal form 0.07533 and 0.04329).
    testsupport::exact::McNemar reference(0.135, 0.165, 0.05, 2, false);
    TypeRows({{1, "0.8"}, {2, "0.03"}, {3, "0.3"}});
    EXPECT_EQ(ComputeText(4), "2677");
    EXPECT_GE(reference.Power(2677), 0.8);
    for (long n = 2000; n < 2677; ++n) ASSERT_LT(reference.Power(n), 0.8) << n;
    EXPECT_NEAR(Compute(1), reference.Power(2677), kShown);
    for (const auto& [d, p01] : {std::pair{"0.01", 0.155}, std::pair{"0", 0.15}}) {
        TypeRows({{2, d}, {4, "900"}});
        EXPECT_NEAR(Compute(1),
                    testsupport::exact::McNemar(0.3 - p01, p01, 0.05, 2, false).Power(900), kShown)
            << d;
    }
    EXPECT_TRUE(Prompts().empty());
    // No difference: no number of pairs reaches the power.
    TypeRows({{1, "0.8"}, {2, "0"}});
    EXPECT_EQ(ComputeText(4), "-");
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_NE(Prompts()[0].find("Can't Be Calculated"), std::string::npos);
}

TEST_F(ProportionsProgram, PairedProportionsPower) {
    StartFromMenu(kPaired);
    EXPECT_EQ(DIMGLOB.TestNo, 120);
    panel().optTails[1].UserClick();
    Accept();
    // d0 0, d 0.1, ps 0.3, 150 pairs: the restricted ML test is McNemar's (multinomial power).
    TypeRows({{0, "0.05"}, {2, "0"}, {3, "0.1"}, {4, "0.3"}, {5, "150"}});
    EXPECT_NEAR(Compute(1), 0.6105871982, kQuantileTolerance);
    // The score test.
    Tick(2);
    Accept();
    TypeRows({{0, "0.05"}, {2, "0"}, {3, "0.1"}, {4, "0.3"}, {5, "150"}});
    // R: the score's null sd sqrt(n / ps), H1 sd sqrt(n (ps - d^2)) / ps (the restricted ML power).
    EXPECT_NEAR(Compute(1), 0.6105872461, kQuantileTolerance);
    EXPECT_TRUE(Prompts().empty());
}

// The paired test's power at a null difference d0, two-sided at 0.05 (restricted ML variance
// under H0, the unrestricted one under H1), written out again: the restricted estimate of p10
// maximises the likelihood of the expected pairs (x10 = n p10, x01 = n p01) with p01 = p10 + d0,
// found by golden section.
double PairedPowerAtNull(double d0, double d, double ps, double n) {
    const double p10 = (ps - d) / 2, p01 = (ps + d) / 2;
    const auto logLik = [&](double q) {
        return p10 * std::log(q) + p01 * std::log(q + d0) + (1 - ps) * std::log(1 - 2 * q - d0);
    };
    double a = std::max(0.0, -d0) + 1e-12, b = (1 - d0) / 2 - 1e-12;
    const double g = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 200; ++i) {
        const double x1 = b - g * (b - a), x2 = a + g * (b - a);
        (logLik(x1) < logLik(x2) ? a : b) = logLik(x1) < logLik(x2) ? x1 : x2;
    }
    const double r10 = (a + b) / 2;
    const double se0 = std::sqrt((2 * r10 + d0 - d0 * d0) / n), se1 = std::sqrt((ps - d * d) / n);
    const double z = 1.959963984540054;
    return NormalCdf((d - d0 - z * se0) / se1) + NormalCdf((-(d - d0) - z * se0) / se1);
}

// The null difference solved, two-sided, at the power of the rows as they open (d0 0, d 0.3,
// discordant sum 0.5, 30 pairs): the power is least at d0 = d and rises on either side, so it is
// reached at 0 and at a d0 above 0.3; each value held gives the root on its side of 0.3, the
// roots found by halving on the power above.
TEST_F(ProportionsProgram, PairedNullDifferenceOnItsSideOfTheAlternative) {
    StartFromMenu(kPaired);
    panel().optTails[1].UserClick();
    Accept();
    TypeRows({{0, "0.05"}, {2, "0"}, {3, "0.3"}, {4, "0.5"}, {5, "30"}});
    const std::string shown = ComputeText(1);
    const double power = platform::Val(shown);
    EXPECT_NEAR(power, PairedPowerAtNull(0, 0.3, 0.5, 30), kShown);
    const auto root = [&](double a, double b) {  // the power falls from a to b
        for (int i = 0; i < 80; ++i) {
            const double m = (a + b) / 2;
            (PairedPowerAtNull(m, 0.3, 0.5, 30) > power ? a : b) = m;
        }
        return (a + b) / 2;
    };
    const double below = root(-0.5, 0.3), above = root(0.95, 0.3);
    EXPECT_NEAR(below, 0, 1e-4);
    const struct {
        const char* held;
        double root;
    } cases[] = {{"0.5", above}, {"0.35", above}, {"0.9", above},
                 {"0.1", below}, {"-0.1", below}, {"-0.5", below}};
    for (const auto& c : cases) {
        TypeRows({{1, shown}, {2, c.held}});
        EXPECT_NEAR(Compute(2), c.root, 2e-5) << c.held;
    }
    EXPECT_NEAR(above, 0.55532, 1e-5);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(ProportionsProgram, PairedScoreTestSampleSizeIsNams) {
    // Non-inferiority by the score test: d0 -0.1, d 0, ps 0.2, one-sided 0.025, power 0.8. Nam's
    // (1997) sample size (n - 1 pairs fall short of the power), R:
    //   r10 <- optimize(function(x) -(0.1*log(x) + 0.1*log(x-0.1) + 0.8*log(1-2*x+0.1)),
    //     c(0.1+1e-12, 0.55-1e-12), tol=1e-14)$minimum
    //   (qnorm(0.975)*sqrt(2*r10-0.1-0.01) + qnorm(0.8)*sqrt(0.2))^2/0.1^2    # 170.13
    StartFromMenu(kPaired);
    panel().optTails[0].UserClick();
    Tick(2);
    Accept();
    TypeRows({{0, "0.025"}, {1, "0.8"}, {2, "-0.1"}, {3, "0"}, {4, "0.2"}});
    EXPECT_NEAR(Compute(5), 170.13247477, 0.02);
    EXPECT_TRUE(Prompts().empty());
}

// ---------------------------------------------------------------------------------------------
// Confidence intervals

TEST_F(ProportionsProgram, EquivalenceOfTwoProportions) {
    StartFromMenu(kEquivProportions);
    EXPECT_EQ(DIMGLOB.TestNo, 76);
    EXPECT_TRUE(panel().optTails[2].Value());
    EXPECT_FALSE(panel().optTails[0].Enabled());
    EXPECT_FALSE(panel().optTails[1].Enabled());
    EXPECT_FALSE(panel().optSamples[0].Enabled());
    Accept();
    EXPECT_EQ(Label(0), "Confidence &Level");
    EXPECT_EQ(Label(1), "P&rob (Conf.Interval within Limits)");
    // Level 0.90: two one-sided tests at 0.05. Limits -0.3 and 0.3, p1 0.5, p2 - p1 0.05, 50 and
    // 50: R pnorm((0.35 - z s) / s) + pnorm((0.25 - z s) / s) - 1, s unpooled, z = qnorm(0.95).
    TypeRows({{0, "0.9"}, {2, "-0.3"}, {3, "0.3"}, {4, "0.5"}, {5, "0.05"}, {6, "50"}, {7, "1"}});
    EXPECT_NEAR(Compute(1), 0.7743307774, kQuantileTolerance);
    EXPECT_EQ(DIMGLOB.ParValue[0], 0.9) << "row 0 holds the confidence level again";
    EXPECT_EQ(window().txtParValue[0].Text(), "0.9");
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(ProportionsProgram, NonInferiorityOfTwoProportions) {
    StartFromMenu(kNonInfProportions);
    EXPECT_EQ(DIMGLOB.TestNo, 83);
    EXPECT_TRUE(panel().optTails[0].Value());
    EXPECT_FALSE(panel().optTails[1].Enabled());
    EXPECT_FALSE(panel().optTails[2].Enabled());
    // The arc sine is shown disabled and unticked; the two-sided-interval box comes last.
    EXPECT_EQ(panel().chkCheck[1].Caption(), "Arc Si&ne Transformation");
    EXPECT_FALSE(panel().chkCheck[1].Enabled());
    EXPECT_EQ(panel().chkCheck[1].Value(), platform::vbUnchecked);
    EXPECT_EQ(panel().chkCheck[2].Caption(), "T&wo-sided Conf. Interval");
    Accept();
    EXPECT_EQ(Label(2), "H0: &Non-Inferiority Limit");
    EXPECT_EQ(window().txtParValue[2].Text(), "-0.3");
    // Level 0.95, limit -0.1, p1 0.5, p2 - p1 0.05, 100 and 100, right tail: without the
    // two-sided box at 0.05, with it at 0.025 (R pnorm((0.15 - qnorm(1 - a) s) / s)).
    const std::vector<std::pair<int, std::string>> values = {{0, "0.95"}, {2, "-0.1"}, {3, "0.5"},
                                                             {4, "0.05"}, {5, "100"},  {6, "1"}};
    TypeRows(values);
    EXPECT_NEAR(Compute(1), 0.6850224288, kQuantileTolerance);
    Tick(2);
    Accept();
    TypeRows(values);
    EXPECT_NEAR(Compute(1), 0.5661889331, kQuantileTolerance);
    // The size for 0.8: R uniroot, 173.547.
    TypeInto(1, "0.8");
    EXPECT_NEAR(Compute(5), 173.5474519, 0.1);  // shown to one decimal
    // A failed search leaves the level in row 0 too.
    TypeRows({{4, "-0.2"}});
    EXPECT_EQ(ComputeText(5), "-");
    EXPECT_EQ(DIMGLOB.ParValue[0], 0.95);
}

TEST_F(ProportionsProgram, EquivalenceOfMeansIsTheTTestsTwoOneSidedTests) {
    // The t test itself, two one-sided tests at 0.05.
    StartFromMenu(kUnpairedT);
    panel().optTails[2].UserClick();
    panel().optIntPar0[1].UserClick();
    panel().optIntPar1[2].UserClick();
    Accept();
    const std::vector<std::pair<int, std::string>> values = {{2, "-0.5"}, {3, "0.6"}, {4, "0.1"},
                                                             {5, "1"},    {6, "40"},  {7, "1"}};
    TypeRows({{0, "0.05"}});
    TypeRows(values);
    const double tPower = Compute(1);
    ASSERT_GT(tPower, 0.5);

    StartFromMenu(kEquivMeans);
    EXPECT_EQ(DIMGLOB.TestNo, 74);
    panel().optIntPar0[1].UserClick();
    panel().optIntPar1[2].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{321, 318, 6, 7, 62, 2, 4, 5}));
    TypeRows({{0, "0.9"}});
    TypeRows(values);
    EXPECT_NEAR(Compute(1), tPower, kShown);

    // Non-inferiority at 0.95 without the two-sided box: the one-sided t test at 0.05.
    StartFromMenu(kNonInfMeans);
    EXPECT_EQ(DIMGLOB.TestNo, 81);
    EXPECT_EQ(panel().chkCheck[3].Caption(), "T&wo-sided Conf. Interval");
    Accept();
    EXPECT_EQ(Rows()[0], 22);
    EXPECT_EQ(Rows()[2], 330);
    EXPECT_TRUE(Prompts().empty());
}

// The interval analysis of the 2 x 2 crossover at level 0.90 is the bioequivalence test's two
// one-sided tests at 0.05, whatever the design.
TEST_F(ProportionsProgram, CrossoverIntervalIsTheBioequivalenceTest) {
    const std::vector<std::pair<int, std::string>> values = {{2, "0.85"}, {3, "1.2"}, {4, "1.05"},
                                                             {5, "0.25"}, {6, "24"},  {7, "1"}};
    StartFromMenu(kBioequivalenceTest);
    EXPECT_EQ(DIMGLOB.TestNo, 78);
    Accept();
    TypeRows({{0, "0.05"}});
    TypeRows(values);
    const double testPower = Compute(1);
    ASSERT_GT(testPower, 0.1);

    StartFromMenu(kBioequivalenceInterval);
    EXPECT_EQ(DIMGLOB.TestNo, 79);
    Accept();
    EXPECT_EQ(Label(0), "Confidence &Level");
    TypeRows({{0, "0.9"}});
    TypeRows(values);
    EXPECT_NEAR(Compute(1), testPower, kShown);
    EXPECT_EQ(window().txtParValue[0].Text(), "0.9");
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(ProportionsProgram, PairedProportionsIntervalsHaveOneSampleAndNoSimulation) {
    StartFromMenu(kEquivPaired);
    EXPECT_EQ(DIMGLOB.TestNo, 121);
    EXPECT_TRUE(panel().optSamples[0].Value());
    EXPECT_FALSE(panel().optSamples[1].Enabled());
    Accept();
    TypeRows({{0, "0.9"}, {1, "0.8"}, {2, "-0.1"}, {3, "0.1"}, {4, "0"}, {5, "0.2"}});
    EXPECT_GT(Compute(6), 3);
    SELLIST::SetupNewWindowForm(803);
    EXPECT_FALSE(platform::Instance<frmNewWindow>().optWindow[3].Enabled());
    SELLIST::SetupNewWindowForm(833);
    EXPECT_FALSE(platform::Instance<frmNewWindow>().optWindow[3].Enabled());
    EXPECT_TRUE(Prompts().empty());
}

// ---------------------------------------------------------------------------------------------
// Monte Carlo windows: the analysis started in a new Monte Carlo window, its options accepted, the
// simulation panel's rows, sizes, number of studies and seed typed, and OK clicked. The simulated
// rejection rates agree with R's (simulations of 10^6 studies, or the exact enumeration) within
// three combined standard errors.

class ProportionsMonteCarlo : public ProportionsProgram {
  protected:
    static constexpr int kStudies = 20000;

    static frmShowIntPar& simulation() { return platform::Instance<frmShowIntPar>(); }
    static void StartInMonteCarloWindow(MenuItem item) {
        main().mnuFile[3].UserClick();
        main().Menu(item.array, item.index).UserClick();
    }
    // Types into the panel's box of parameter row `row`.
    static void TypeSimRow(int row, const std::string& text) {
        for (int k = 0; k < frmShowIntPar::kRows; ++k) {
            if (simulation().txtParValue[k].Visible() && DIMGLOB.ParOrder[k] == row) {
                TypeBox(simulation().txtParValue[k], text);
                return;
            }
        }
        ADD_FAILURE() << "no box shows row " << row;
    }
    // One analysis of n1 and n2 (n2 empty for one sample), kStudies studies (or those given) from
    // seed 1.
    static void Run(const std::string& n1, const std::string& n2, int studies = kStudies) {
        TypeBox(simulation().txtSize1[0], n1);
        if (!n2.empty()) TypeBox(simulation().txtSize2[0], n2);
        TypeBox(simulation().txtMaxNoOfSim, std::to_string(studies));
        TypeBox(simulation().txtSeed, "1");
        simulation().cmdOK.UserClick();
    }
    static double RateH0() {
        return DIMGLOB.SimRejectH0[1] / static_cast<double>(POWERINT::SimCount);
    }
    static double RateH1() {
        return DIMGLOB.SimRejectH1[1] / static_cast<double>(POWERINT::SimCount);
    }
    // Three combined standard errors of a simulated rate and a reference with its own error.
    static double Tolerance(double rate, double referenceSE, int studies = kStudies) {
        return 3 * std::sqrt(referenceSE * referenceSE + rate * (1 - rate) / studies);
    }
};

TEST_F(ProportionsMonteCarlo, TwoIndependentProportions) {
    struct Case {
        const char* what;
        MenuItem item;
        std::vector<std::pair<int, std::string>> rows;
        std::string n1, n2;
        double h0, h0SE, h1, h1SE;
        const char* source;
    };
    const Case cases[] = {
        {"chi-square, 100 and 100, 0.3 and 0.5",
         kChiSquare,
         {{2, "0.3"}, {3, "0.5"}},
         "100",
         "100",
         0.05120,
         0.00022,
         0.83136,
         0.00037,
         "R: 10^6 studies, rbinom, pooled z test without correction, seed 20261214"},
        {"Fisher, 20 and 20, 0.2 and 0.6",
         kFisher,
         {{2, "0.2"}, {3, "0.6"}},
         "20",
         "20",
         0.023775,
         0,
         0.650225,
         0,
         "R: enumeration of every table, 2 min(one-sided fisher.test p) < 0.05, H0 at 0.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartInMonteCarloWindow(c.item);
        panel().optTails[1].UserClick();
        panel().optIntPar0[0].UserClick();  // proportion 2 as a value
        panel().optIntPar1[0].UserClick();  // sample size 2 as a value
        Accept();
        for (const auto& [row, text] : c.rows) TypeSimRow(row, text);
        Run(c.n1, c.n2);
        ASSERT_EQ(POWERINT::SimCount, kStudies) << c.source;
        EXPECT_NEAR(RateH0(), c.h0, Tolerance(c.h0, c.h0SE)) << c.source;
        EXPECT_NEAR(RateH1(), c.h1, Tolerance(c.h1, c.h1SE)) << c.source;
        ASSERT_NE(frmMonte::Current(), nullptr);
        EXPECT_NE(frmMonte::Current()->lblPowerEstimate[0].Caption(), "");
    }
    EXPECT_TRUE(Prompts().empty());
}

// Fisher's exact test simulated beyond 50 per group agrees with its exact power: one-sided 0.01,
// 54 and 54, p 0.15 and 0.42 (0.74478, R's enumeration 0.7448); under H0 both at their mean
// 0.285, the exact size of the test there.
TEST_F(ProportionsMonteCarlo, FisherSimulatedPowerAgreesWithTheExactPower) {
    StartInMonteCarloWindow(kFisher);
    panel().optTails[0].UserClick();
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[0].UserClick();
    Accept();
    TypeSimRow(2, "0.15");
    TypeSimRow(3, "0.42");
    TypeBox(simulation().txtRejectH0[0], "0.01");
    Run("54", "54");
    ASSERT_EQ(POWERINT::SimCount, kStudies);
    const bool left = DIMGLOB.RejectLeftTail;
    const double h1 = TESTFISHER::ExactPower(54, 54, 0.15, 0.42, 0.01, 1, left);
    const double h0 = TESTFISHER::ExactPower(54, 54, 0.285, 0.285, 0.01, 1, left);
    EXPECT_NEAR(h1, 0.744784198009, 1e-11) << "the tail the simulation rejects in";
    EXPECT_NEAR(RateH1(), h1, Tolerance(h1, 0));
    EXPECT_NEAR(RateH0(), h0, Tolerance(h0, 0));
    EXPECT_TRUE(Prompts().empty());
}

// Stages of more than 1000 in a group are judged by Fisher's test too, the test the statement
// names: two-sided 0.05, 1001 and 1001, p 0.02 and 0.035 (the enumeration of ExactPowers.h, with
// Boost.Math: 0.48511; under H0 both at 0.0275, 0.03572), where the chi-square test rejected
// 0.54085 and 0.05300 of 20000 studies. 5000 studies tell them apart by eight standard errors.
TEST_F(ProportionsMonteCarlo, FisherSimulatedBeyondAThousandAGroupIsFishersTest) {
    constexpr int kFewer = 5000;
    StartInMonteCarloWindow(kFisher);
    panel().optTails[1].UserClick();
    panel().optIntPar0[0].UserClick();
    panel().optIntPar1[0].UserClick();
    Accept();
    TypeSimRow(2, "0.02");
    TypeSimRow(3, "0.035");
    TypeBox(simulation().txtRejectH0[0], "0.05");
    Run("1001", "1001", kFewer);
    ASSERT_EQ(POWERINT::SimCount, kFewer);
    using testsupport::exact::FisherPower;
    const double h1 = FisherPower(1001, 1001, 0.02, 0.035, 0.05, 2, false);
    const double h0 = FisherPower(1001, 1001, 0.0275, 0.0275, 0.05, 2, false);
    EXPECT_NEAR(h1, 0.485107, 5e-7);
    EXPECT_NEAR(RateH1(), h1, Tolerance(h1, 0, kFewer));
    EXPECT_NEAR(RateH0(), h0, Tolerance(h0, 0, kFewer));
    std::string text;
    DIMPRINTCOPY::ComposeSummary(text);
    EXPECT_NE(text.find("The test used is a Fisher's Exact test (two-sided)"), std::string::npos)
        << text;
    EXPECT_TRUE(Prompts().empty());
}

// A chi-square design solved at a ratio of sizes 0.6 (p1 0.5, p2 0.3, two-sided 0.05, power 0.9:
// 165.75, R below) is offered to a Monte Carlo window as 166 with the ratio 0.60241, the digits of
// 100 / 166 that give 100, and runs at 166 and 100 (every digit of the ratio gave 99.99999999999999
// and was refused).
TEST_F(ProportionsMonteCarlo, ASolvedRatioOfSizesRunsAtTheSizesOffered) {
    // R: k <- 0.6; pb <- (0.5 + k * 0.3) / (1 + k); (qnorm(0.975) * sqrt(pb * (1 - pb) *
    // (1 + 1 / k)) + qnorm(0.9) * sqrt(0.25 + 0.21 / k))^2 / 0.2^2 = 165.7506
    const auto choose = [] {
        panel().optTails[1].UserClick();
        panel().optIntPar0[0].UserClick();  // proportion 2 as a value
        panel().optIntPar1[2].UserClick();  // sample size 2 as a ratio
        Accept();
    };
    StartFromMenu(kChiSquare);
    choose();
    TypeRows({{0, "0.05"}, {1, "0.9"}, {2, "0.5"}, {3, "0.3"}, {5, "0.6"}});
    EXPECT_NEAR(Compute(4), 165.7506, 0.01);
    StartInMonteCarloWindow(kChiSquare);
    choose();
    EXPECT_EQ(simulation().txtSize1[0].Text(), "166");
    EXPECT_EQ(simulation().txtSize2[0].Text(), "0.60241");
    TypeBox(simulation().txtMaxNoOfSim, "20");
    TypeBox(simulation().txtSeed, "1");
    simulation().cmdOK.UserClick();
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(POWERINT::SimCount, 20);
    EXPECT_EQ(SELLIST::InterimSize1.at(1), 166);
    EXPECT_EQ(SELLIST::InterimSize2.at(1), 100);
}

TEST_F(ProportionsMonteCarlo, PairedProportions) {
    // Cells p00 0.3, p01 0.2, p10 0.1, p11 0.4 (d 0.1, ps 0.3), 150 pairs, two-sided, uncorrected.
    // R: 10^6 studies, rmultinom, (x01 - x10) / sqrt(x01 + x10): H1 0.61630 (standard error
    // 0.00049); H0 (p01 = p10 = 0.15) 0.04926 (0.00022).
    StartInMonteCarloWindow(kMcNemar);
    panel().optIntPar0[1].UserClick();  // the second margin as a difference
    panel().optIntPar1[1].UserClick();  // the discordant sum
    for (int b = 0; b < 3; ++b) Untick(b);
    Accept();
    TypeSimRow(2, "0.1");
    TypeSimRow(3, "0.3");
    Run("150", "");
    ASSERT_EQ(POWERINT::SimCount, kStudies);
    EXPECT_NEAR(RateH1(), 0.61630, Tolerance(0.61630, 0.00049));
    EXPECT_NEAR(RateH0(), 0.04926, Tolerance(0.04926, 0.00022));

    // The paired test with H0 difference 0 and the restricted ML variance is McNemar's test.
    StartInMonteCarloWindow(kPaired);
    panel().optTails[1].UserClick();
    Accept();
    TypeSimRow(2, "0");
    TypeSimRow(3, "0.1");
    TypeSimRow(4, "0.3");
    Run("150", "");
    ASSERT_EQ(POWERINT::SimCount, kStudies);
    EXPECT_NEAR(RateH1(), 0.61630, Tolerance(0.61630, 0.00049));
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(ProportionsMonteCarlo, EquivalenceIntervalOfTwoProportions) {
    // Confidence level 0.90: the interval lies within (-0.3, 0.3) when both one-sided tests at 0.05
    // reject. p1 0.5, p2 - p1 0.05, 50 and 50; H0 at the left limit around the same mean (0.675,
    // 0.375). R: 10^6 studies, rbinom, unpooled standard errors: H1 0.75794 (0.00043), H0 0.04008
    // (0.00020).
    StartInMonteCarloWindow(kEquivProportions);
    panel().optIntPar1[0].UserClick();  // sample size 2 as a value
    Accept();
    EXPECT_TRUE(DIMGLOB.MonteCIWithinLimits);
    TypeSimRow(2, "-0.3");
    TypeSimRow(3, "0.3");
    TypeSimRow(4, "0.5");
    TypeSimRow(5, "0.05");
    TypeBox(simulation().txtRejectH0[0], "0.9");
    Run("50", "50");
    ASSERT_EQ(POWERINT::SimCount, kStudies);
    EXPECT_NEAR(DIMGLOB.StageAlpha[1], 0.05, 1e-12) << "the level of each one-sided test";
    EXPECT_NEAR(RateH1(), 0.75794, Tolerance(0.75794, 0.00043));
    EXPECT_NEAR(RateH0(), 0.04008, Tolerance(0.04008, 0.00020));
    EXPECT_TRUE(Prompts().empty());
}

}  // namespace
