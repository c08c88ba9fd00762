// Conditional and predictive power at an interim analysis as a user reaches them: the menu items
// of the three Group Sequential submenus, the options panel, typed rows and a click on the open
// row's label. Reference values are the closed forms of the B-value (Lan and Wittes 1988): given
// B = Z_t sqrt(t) and the drift theta, the final B(1) is N(B + (1 - t) theta, 1 - t) (conditional)
// and, with the Trend drift averaged over its flat-prior posterior N(B / t, 1 / t), N(B / t,
// (1 - t) / t) (predictive); each computed in R from the rows typed, by the function cp of the
// comments:
//   cp <- function(B, th, t, a, tails, left = FALSE, pred = FALSE) {
//     m <- B + (1 - t) * th; s <- if (pred) sqrt((1 - t) / t) else sqrt(1 - t)
//     if (tails == 2) { z <- qnorm(1 - a / 2); return(pnorm((m - z) / s) + pnorm((-z - m) / s)) }
//     z <- qnorm(1 - a); if (left) pnorm((-z - m) / s) else pnorm((m - z) / s) }

#include "sequential/GROUPSEQCP.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"

namespace {

// The shown power keeps 5 decimals: one unit of the last.
constexpr double kShownDigit = 1e-5;

struct MenuItem {
    const char* array;
    int index;
    int testNo;
};
// clang-format off
constexpr MenuItem kMeansCP{"mnuGrpSeqNorm", 1, 400}, kMeansPP{"mnuGrpSeqNorm", 2, 401},
    kPropCP{"mnuGrpSeqProp", 1, 402}, kPropPP{"mnuGrpSeqProp", 2, 403},
    kLogRankCP{"mnuGrpSeqSurv", 1, 404}, kLogRankPP{"mnuGrpSeqSurv", 2, 405};
// clang-format on

// The options as a user sets them: samples and tails (1-based, 0 leaves them), the left-tail box,
// and the choice of each option frame (-1 leaves it).
struct Options {
    int samples = 0;
    int tails = 0;
    bool leftTail = false;
    int frame0 = -1, frame1 = -1, frame2 = -1;
};

class ConditionalPowerProgram : public ProgramTest {
  protected:
    void ResetModules() override {
        SELLIST::ResetRoutes();
        DIMGNRL::ResetMessages();
        GROUPSEQCP::state.Reset();
    }

    static void Open(const MenuItem& item, const Options& o) {
        StartFromMenu(item.array, item.index);
        ASSERT_EQ(DIMGLOB.TestNo, item.testNo);
        if (o.samples > 0) panel().optSamples[o.samples - 1].UserClick();
        if (o.tails > 0) panel().optTails[o.tails - 1].UserClick();
        const bool ticked = panel().chkLeftTail.Value() == platform::vbChecked;
        if (ticked != o.leftTail) panel().chkLeftTail.UserClick();
        if (o.frame0 >= 0) panel().optIntPar0[o.frame0].UserClick();
        if (o.frame1 >= 0) panel().optIntPar1[o.frame1].UserClick();
        if (o.frame2 >= 0) panel().optIntPar2[o.frame2].UserClick();
        Accept();
    }
};

// ---------------------------------------------------------------------------------------------
// Rows

TEST_F(ConditionalPowerProgram, RowsFollowTheOptions) {
    struct Case {
        const char* what;
        MenuItem item;
        Options options;
        std::vector<int> rows;
    };
    // clang-format off
    const Case cases[] = {
        {"means, one sample, H1 mean", kMeansCP, {1, 1, false, 0, 0}, {0, 361, 57, 58, 2, 358, 359, 85}},
        {"means, one sample, difference", kMeansCP, {1, 1, false, 1, 1}, {0, 361, 57, 59, 2, 358, 359, 85}},
        {"means, one sample, ratio", kMeansPP, {1, 2, false, 2, 2}, {0, 366, 57, 60, 2, 358, 359, 85}},
        {"means, two samples, difference, size 2", kMeansCP, {2, 2, false, 0, 1, 0},
         {0, 361, 61, 62, 2, 358, 360, 4, 37}},
        {"means, two samples, mean 2, size difference", kMeansCP, {2, 2, false, 0, 0, 1},
         {0, 361, 61, 86, 87, 2, 358, 360, 4, 38}},
        {"means, two samples, ratio, size ratio", kMeansPP, {2, 1, false, 1, 2, 2},
         {0, 366, 61, 86, 88, 2, 358, 360, 4, 5}},
        {"proportions, one sample", kPropCP, {1, 1, false, 0, 0}, {0, 361, 35, 83, 358, 363, 85}},
        {"proportions, one sample, ratio", kPropPP, {1, 1, false, 0, 2}, {0, 366, 35, 41, 358, 363, 85}},
        {"proportions, two samples, difference", kPropCP, {2, 2, false, 0, 1, 2},
         {0, 361, 51, 8, 52, 358, 365, 364, 4, 5}},
        {"proportions, two samples, proportion 2", kPropPP, {2, 2, false, 0, 0, 0},
         {0, 366, 51, 8, 69, 358, 365, 364, 4, 37}},
        {"log-rank", kLogRankCP, {0, 1, false, 2}, {0, 361, 264, 358, 362, 99, 5}},
        {"log-rank, predictive", kLogRankPP, {0, 2, false, 1}, {0, 366, 264, 358, 362, 99, 5}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.item, c.options);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_FALSE(panel().optTails[2].Enabled());
        EXPECT_FALSE(panel().optSamples[2].Enabled());
        EXPECT_EQ(panel().fraIntPar[0].Caption(), "Slope Projection");
        EXPECT_FALSE(DIMGLOB.IsGroupSeq);
    }
    // The log-rank test has two samples only.
    Open(kLogRankCP, {});
    EXPECT_FALSE(panel().optSamples[0].Enabled());
    EXPECT_EQ(DIMGLOB.NoOfSamples, 2);
}

// ---------------------------------------------------------------------------------------------
// Powers

TEST_F(ConditionalPowerProgram, PowersAgainstTheClosedForms) {
    struct Case {
        const char* what;
        MenuItem item;
        Options options;
        std::vector<std::string> rows;  // from row 0; row 1 is solved
        double expected;                // R, cp(...) of the comment
    };
    // clang-format off
    const Case cases[] = {
        // One sample of means: mu0 0, sigma 1, N 100, t 0.5, observed mean 0.1, one-sided 0.05;
        // the observed mean's standard error at the interim is 0.1 / sqrt(.5): B = .5 * 0.1 / 0.1.
        {"means, Null", kMeansCP, {1, 1, false, 2, 0}, {"0.05", "", "0", "0.25", "1", "0.5", "0.1", "100"},
         0.0527163675},   // cp(B, 0, .5, .05, 1)
        {"means, Trend", kMeansCP, {1, 1, false, 1, 0}, {"0.05", "", "0", "0.25", "1", "0.5", "0.1", "100"},
         0.1808946912},   // cp(B, B / .5, .5, .05, 1)
        // Observed mean 0.2 at half of N 100, one-sided 0.025: Z_t = 0.2 / (1 / sqrt(50)), B = 1.
        {"means, Trend, observed 0.2", kMeansCP, {1, 1, false, 1, 0},
         {"0.025", "", "0", "0.25", "1", "0.5", "0.2", "100"},
         0.5225758401},   // cp(1, 1 / .5, .5, .025, 1)
        {"means, Trend, predictive", kMeansPP, {1, 1, false, 1, 0},
         {"0.05", "", "0", "0.25", "1", "0.5", "0.1", "100"},
         0.2595110228},   // cp(B, B / .5, .5, .05, 1, pred = TRUE)
        {"means, Design", kMeansCP, {1, 1, false, 0, 0}, {"0.05", "", "0", "0.25", "1", "0.5", "0.1", "100"},
         0.5591045932},   // cp(B, 0.25 / 0.1, .5, .05, 1)
        // The Design drift is fixed: its predictive power is the conditional power.
        {"means, Design, difference form, predictive", kMeansPP, {1, 1, false, 0, 1},
         {"0.05", "", "0", "0.25", "1", "0.5", "0.1", "100"},
         0.5591045932},   // cp(B, 0.25 / 0.1, .5, .05, 1)
        // Two samples of means, difference 0 against 0.5, sd 1, N1 50, N2 1.2 N1, t 0.4, observed
        // difference 0.3, two-sided: se = sqrt(1/60 + 1/50), B = .4 * 0.3 / se.
        {"two means, Design", kMeansCP, {2, 2, false, 0, 1, 2},
         {"0.05", "", "0", "0.5", "1", "0.4", "0.3", "50", "1.2"},
         0.6184211997},   // cp(B, 0.5 / se, .4, .05, 2)
        {"two means, mean 2 form, Trend", kMeansCP, {2, 2, false, 1, 0, 0},
         {"0.05", "", "0", "1", "1.5", "1", "0.4", "0.3", "50", "60"},
         0.3058334549},   // cp(B, B / .4, .4, .05, 2)
        {"two means, ratio form, Null", kMeansCP, {2, 2, false, 2, 2, 1},
         {"0.05", "", "0", "1", "1.5", "1", "0.4", "0.3", "50", "10"},
         0.0430214592},   // cp(B, 0, .4, .05, 2)
        // Two proportions 0.3 and 0.45, N 100 each, t 0.5, observed 0.32 and 0.42, one-sided:
        // se1 from p1, p2, so from q1, q2, B = .5 * 0.1 / so.
        {"two proportions, Design, predictive", kPropPP, {2, 1, false, 0, 0, 2},
         {"0.05", "", "0", "0.3", "0.45", "0.5", "0.32", "0.1", "100", "1"},
         0.6114750752},   // cp(B, 0.15 / se1, .5, .05, 1): a fixed drift
        {"two proportions, difference form, Design", kPropCP, {2, 1, false, 0, 1, 1},
         {"0.05", "", "0", "0.3", "0.15", "0.5", "0.32", "0.1", "100", "0"},
         0.6114750752},   // cp(B, 0.15 / se1, .5, .05, 1)
        {"two proportions, ratio form, Trend, predictive", kPropPP, {2, 1, false, 1, 2, 2},
         {"0.05", "", "0", "0.3", "1.5", "0.5", "0.32", "0.1", "100", "1"},
         0.4315798264},   // cp(B, B / .5, .5, .05, 1, pred = TRUE)
        // One proportion 0.5 against 0.6, N 200, t 0.3, observed 0.55, one-sided.
        {"one proportion, Null, predictive", kPropPP, {1, 1, false, 2, 1},
         {"0.05", "", "0.5", "0.1", "0.3", "0.55", "200"},
         0.0726508570},   // cp(B, 0, .3, .05, 1): a fixed drift; B = .3 * 0.05 / so, so from 0.55
        {"one proportion, Design", kPropCP, {1, 1, false, 0, 0}, {"0.05", "", "0.5", "0.6", "0.3", "0.55", "200"},
         0.8311955726},   // cp(B, 0.1 / sqrt(.6 * .4 / 200), .3, .05, 1)
        // Log-rank, HR 0.7, t 0.5, observed HR 0.8, 200 events, equal allocation, left tail
        // 0.025: se1 from D f and D (1 - f), the observed one from t D.
        {"log-rank, Design, left tail", kLogRankCP, {0, 1, true, 0},
         {"0.025", "", "0.7", "0.5", "0.8", "200", "1"},
         0.5368050558},   // cp(B, log(.7) / se1, .5, .025, 1, left = TRUE)
        {"log-rank, Trend, left tail", kLogRankCP, {0, 1, true, 1},
         {"0.025", "", "0.7", "0.5", "0.8", "200", "1"},
         0.2897246821},   // cp(B, B / .5, .5, .025, 1, left = TRUE)
        {"log-rank, Null, right tail", kLogRankCP, {0, 1, false, 2},
         {"0.025", "", "0.7", "0.5", "0.8", "200", "1"},
         0.0000520959},   // cp(B, 0, .5, .025, 1)
        // Two-sided, the final test rejects in either tail: P = Phi((m - c) / s) + Phi((-c - m) / s)
        // with m = B + (1 - t) theta, B and theta with their signs (Lan and Wittes 1988; Jennison
        // and Turnbull 2000, ch. 10). An interim trend against the design effect lowers it; the
        // same trend with the design is favourable.
        // Log-rank, HR 0.7 planned, 200 events, equal allocation, t 0.5; lr(hr, o) of R gives
        // B = sqrt(.5) log(o) / so and theta = log(hr) / se1 as in the page of the analysis.
        {"log-rank, observed HR 1.25", kLogRankCP, {0, 2, false, 0},
         {"0.05", "", "0.7", "0.5", "1.25", "200", "1"},
         0.0170986585},   // cp(0.7840465, -2.4824911, .5, .05, 2)
        {"log-rank, observed HR 0.8", kLogRankCP, {0, 2, false, 0},
         {"0.05", "", "0.7", "0.5", "0.8", "200", "1"},
         0.5368050645},   // cp(-0.7840465, -2.4824911, .5, .05, 2)
        {"log-rank predictive, Design drift, observed HR 1.25", kLogRankPP, {0, 2, false, 0},
         {"0.05", "", "0.7", "0.5", "1.25", "200", "1"},
         0.0170986585},   // the fixed drift: as the conditional power
        // One sample of means, design 0.25 (se1 0.1), observed -0.1 at t 0.5: B = -0.5.
        {"one mean, observed against", kMeansCP, {1, 2, false, 0, 0},
         {"0.05", "", "0", "0.25", "1", "0.5", "-0.1", "100"},
         0.0435903780},   // cp(-.5, 2.5, .5, .05, 2)
        {"one mean, negative design, observed with it", kMeansCP, {1, 2, false, 0, 0},
         {"0.05", "", "0", "-0.25", "1", "0.5", "-0.1", "100"},
         0.3832585590},   // cp(-.5, -2.5, .5, .05, 2)
        // Two samples of means as above, observed difference -0.3: B = -.4 * 0.3 / se.
        {"two means, observed against", kMeansCP, {2, 2, false, 0, 1, 2},
         {"0.05", "", "0", "0.5", "1", "0.4", "-0.3", "50", "1.2"},
         0.0940530205},   // cp(-.4 * .3 / se, .5 / se, .4, .05, 2)
        // Two proportions 0.3 and 0.45, observed 0.32 and 0.27 (and 0.37) at t 0.5.
        {"two proportions, observed against", kPropCP, {2, 2, false, 0, 1, 2},
         {"0.05", "", "0", "0.3", "0.15", "0.5", "0.32", "-0.05", "100", "1"},
         0.0399016072},   // cp(sqrt(.5) * -.05 / so, .15 / se1, .5, .05, 2)
        {"two proportions, observed with", kPropCP, {2, 2, false, 0, 1, 2},
         {"0.05", "", "0", "0.3", "0.15", "0.5", "0.32", "0.05", "100", "1"},
         0.2491890478},   // cp(sqrt(.5) * .05 / so, .15 / se1, .5, .05, 2)
        // One proportion 0.5 against 0.6, N 200, observed 0.45 at t 0.3.
        {"one proportion, observed against", kPropCP, {1, 2, false, 0, 0},
         {"0.05", "", "0.5", "0.6", "0.3", "0.45", "200"},
         0.3310581959},   // cp(sqrt(.3) * -.05 / so, .1 / sqrt(.6 * .4 / 200), .3, .05, 2)
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.item, c.options);
        TypeRowsFromTop(c.rows);
        const size_t before = Prompts().size();
        EXPECT_NEAR(Compute(1), c.expected, kShownDigit);
        EXPECT_EQ(Prompts().size(), before);
    }
}

TEST_F(ConditionalPowerProgram, OpenRowsAreSolved) {
    // Trend projection, one sample of means as above: the observed mean that gives conditional
    // power 0.8 (R uniroot of cp(.5 o / .1, .5 o / .1 / .5, .5, .05, 1) - 0.8 on (0, 1)):
    // 0.2239969708. Only the tested side of the H0 mean is searched.
    Open(kMeansCP, {1, 1, false, 1, 0});
    TypeRowsFromTop({"0.05", "0.8", "0", "0.25", "1", "0.5", "0.1", "100"});
    EXPECT_NEAR(Compute(6), 0.2239969708, 1e-4);
    // Back: the power of the solved row is the target.
    EXPECT_NEAR(Compute(1), 0.8, 1e-4);

    // Rejecting in the left tail, the observed mean is found below the H0 mean: by symmetry
    // -0.2239969708.
    Open(kMeansCP, {1, 1, true, 1, 0});
    TypeRowsFromTop({"0.05", "0.8", "0", "-0.25", "1", "0.5", "-0.1", "100"});
    EXPECT_NEAR(Compute(6), -0.2239969708, 1e-4);

    // The sample size for Design conditional power 0.9 (R uniroot of
    // cp(.5 0.1 sqrt(N), 0.25 sqrt(N), .5, .05, 1) - 0.9): 212.5009955.
    Open(kMeansCP, {1, 1, false, 0, 0});
    TypeRowsFromTop({"0.05", "0.9", "0", "0.25", "1", "0.5", "0.1", ""});
    EXPECT_NEAR(Compute(7), 212.5009955, 0.005);

    // With the H1 mean given as a difference, the power does not depend on the H0 mean: no value,
    // and the message says why.
    Open(kMeansCP, {1, 1, false, 0, 1});
    TypeRowsFromTop({"0.05", "0.8", "0", "0.25", "1", "0.5", "0.1", "100"});
    EXPECT_EQ(ComputeText(2), "-");
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[DIMGLOB.ParId[2]]) +
                                    " Can't Be Calculated Because Conditional Power Does Not "
                                    "Depend on It.");
}

TEST_F(ConditionalPowerProgram, DriftAgainstTheTestedSideHasNoPower) {
    // Log-rank with a hazard ratio below 1, one-sided in the right tail: the Design and Trend
    // drifts point away from the tested side.
    for (int projection : {0, 1}) {
        SCOPED_TRACE(projection);
        Open(kLogRankCP, {0, 1, false, projection});
        TypeRowsFromTop({"0.025", "", "0.7", "0.5", "0.8", "200", "1"});
        EXPECT_EQ(ComputeText(1), "-");
        ASSERT_FALSE(Prompts().empty());
        EXPECT_EQ(Prompts().back().rfind("Can't Be Calculated", 0), 0u);
    }
}
}  // namespace

namespace {

TEST_F(ConditionalPowerProgram, TwoOneSidedTestsGiveWayToTwoSided) {
    // An analysis with two one-sided tests chosen, then conditional power opened: it switches to
    // two-sided before anything else and lists every row (it used to keep two rows and answer 0
    // for every value, so a root search took its first point as the answer).
    StartFromMenu("mnuTest", 0);
    panel().optTails[2].UserClick();
    ASSERT_EQ(DIMGLOB.NoOfTails, 3);
    Open(kMeansCP, {1, 0, false, 2, 0});
    EXPECT_EQ(DIMGLOB.NoOfTails, 2);
    EXPECT_TRUE(panel().optTails[1].Value());
    EXPECT_FALSE(panel().optTails[2].Enabled());
    EXPECT_EQ(Rows(), (std::vector<int>{0, 361, 57, 58, 2, 358, 359, 85}));
    // Null projection, two-sided: R cp(.5 * 1.5, 0, .5, .05, 2) = 0.0435903779.
    TypeRowsFromTop({"0.05", "", "0", "0.25", "1", "0.5", "0.15", "100"});
    EXPECT_NEAR(Compute(1), 0.0435903779, kShownDigit);

    // An analysis that still holds two one-sided tests (the panel took no choice) has two rows
    // and no value, never a residual of 0 for every point.
    DIMGLOB.NoOfTails = 3;
    GROUPSEQCP::SetParList();
    EXPECT_EQ(Rows(), (std::vector<int>{0, 361}));
    EXPECT_TRUE(GROUPSEQCP::CheckInput());
    EXPECT_EQ(GROUPSEQCP::Evaluate(), DIMGNRL::kNoSolution);
    DIMGLOB.NoOfTails = 2;
}

TEST_F(ConditionalPowerProgram, OutOfRangeEntriesAreRefused) {
    struct Case {
        const char* what;
        MenuItem item;
        Options options;
        std::vector<std::string> rows;
        int refusedRow;
        const char* message;
    };
    // clang-format off
    const Case cases[] = {
        // An H1 proportion of 1 or more made p (1 - p) negative under the square root.
        {"H1 proportion", kPropCP, {1, 1, false, 0, 0}, {"0.05", "", "0.5", "1.2", "0.3", "0.55", "200"},
         3, "H1: Proportion Has To Be Less Than or Equal to 0.99999."},
        {"H1 proportion as a ratio", kPropCP, {1, 1, false, 0, 2}, {"0.05", "", "0.5", "0.00001", "0.3", "0.55", "200"},
         3, "H1:Proportion / H0:Proportion Has To Be Greater Than or Equal to 0.00002."},
        {"H1 proportion 2", kPropCP, {2, 1, false, 0, 1, 2},
         {"0.05", "", "0", "0.3", "0.8", "0.5", "0.32", "0.1", "100", "1"},
         4, "H1: Proportion 2 - Proportion 1 Has To Be Less Than or Equal to 0.69999."},
        // The observed second proportion q1 + difference beyond 1.
        {"observed proportion 2", kPropCP, {2, 1, false, 0, 1, 2},
         {"0.05", "", "0", "0.3", "0.15", "0.5", "0.95", "0.1", "100", "1"},
         7, "Observed Prop.2 - Prop.1 Has To Be Less Than or Equal to 0.04999."},
        // A second sample size below the first's catalogue minimum of 3.
        {"second sample size", kMeansCP, {2, 2, false, 0, 1, 1},
         {"0.05", "", "0", "0.5", "1", "0.4", "0.3", "50", "-48"},
         8, "Sample Size 2 - Sample Size 1 Has To Be Greater Than or Equal to -47."},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.item, c.options);
        TypeRowsFromTop(c.rows);
        const size_t before = Prompts().size();
        EXPECT_EQ(ComputeText(1), "-");
        ASSERT_EQ(Prompts().size(), before + 1);
        EXPECT_EQ(Prompts().back(), c.message);
        EXPECT_EQ(Shown(c.refusedRow), c.rows[static_cast<size_t>(c.refusedRow)]);
    }
}

}  // namespace
