// The calculation of one value in a Calculation window: the root of the test's Evaluate between
// the narrowed bounds, the result rules, the refused input, and the help topic of an analysis.

#include "engine/DIMCALC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Format.h"
#include "engine/CHECKSEARCH.h"
#include "engine/DIMROOT.h"
#include "model/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/Color.h"
#include "platform/Runtime.h"
#include "support/CalcFixture.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

using calcfixture::CalcWindowTest;
using calcfixture::Stand;

constexpr const char* kNoSolution = "Can't Be Calculated.";

// Only the missing value itself is no result: a value whose integer part is 6666, 9999, 66666 or
// 66667 is a value like any other (a paired t test needs 6666.1 pairs for a difference of
// 0.03432 with a standard deviation of 1.00004 at power 0.8).
TEST(CalcResult, RefusesOnlyTheMissingValue) {
    const struct {
        double x;
        bool found;
    } cases[] = {
        {15.7, true},          {0, true},        {-3.5, true},       {99998.9, true},
        {99999, false},        {-99999, false},  {99999.001, false},  // as a single it is 99999
        {9999, true},          {9999.99, true},  {6666.5, true},     {66666, true},
        {66667.25, true},      {9998.999, true}, {10000, true},      {-9999, true},
        {std::nan(""), false},
    };
    for (const auto& c : cases) EXPECT_EQ(DIMCALC::IsCalcResult(c.x), c.found) << c.x;
}

TEST(HelpKey, TestAndDistributionTopics) {
    ResetDimGlob();
    DimGlob& g = DIMGLOB;
    const struct {
        bool test;
        int no, samples, tails, variant, kind;
        double key;
    } cases[] = {
        {true, 0, 2, 2, 0, 0, 2200},
        {true, 405, 2, 2, 0, 0, 4052200},  // beyond 16 bits: no overflow
        {true, 31, 1, 1, 3, 2, 311100},    // variant and procedure do not count for a test
        {false, 4, 1, 2, 1, 2, 41222},     // 40000 + 1000 + 200 + (1 + 1) * 10 + 2
        {false, 10, 3, 3, 0, 0, 103310},
    };
    for (const auto& c : cases) {
        g.IsTestAnalysis = c.test;
        (c.test ? g.TestNo : g.DistrParNo) = c.no;
        g.NoOfSamples = c.samples;
        g.NoOfTails = c.tails;
        g.ParVariant = c.variant;
        g.ProcedureKind = c.kind;
        DIMCALC::SetHelpKey();
        EXPECT_EQ(g.HelpContext, c.key) << c.no;
    }
}

TEST_F(CalcWindowTest, SolvesTheSampleSizeOfTheNormalPowerEquation) {
    frmCalc& w = OpenAnalysis();
    DIMCALC::CalcCalcWindow();
    const DimGlob& g = DIMGLOB;
    // Closed form 2 (z.975 + z.8)^2 = 15.698 (R: 2 * (qnorm(0.975) + qnorm(0.8))^2).
    EXPECT_NEAR(platform::Val(w.txtParValue[2].Text()), 15.698, 0.02);
    EXPECT_EQ(w.txtParValue[2].Text(),
              platform::Format(platform::Val(w.txtParValue[2].Text()), "0.0##"));
    EXPECT_EQ(g.ParValueText[4], w.txtParValue[2].Text());
    EXPECT_TRUE(g.ResultValid);
    EXPECT_EQ(w.txtParValue[2].BackColor(), platform::vbWindowBackground);
    EXPECT_TRUE(Prompts().empty());
    // A second request while the result is valid changes nothing.
    const int evaluations = Stand().evaluations;
    DIMCALC::CalcCalcWindow();
    EXPECT_EQ(Stand().evaluations, evaluations);
}

// Every row solved shows the digits of the exact root of the equation: the search stops within
// far less than half a unit of the last digit the window shows, at every magnitude the window
// formats (five decimals below 1, five significant digits above). The stand-in's equation is
// exact (erfc and Boost.Math's normal quantile); the references are R's, to 1e-14:
//   f <- function(a, p, n, d) pnorm(d * sqrt(n / 2) - qnorm(1 - a / 2)) - p
//   uniroot(function(x) f(...), interval, tol = 1e-14)$root
// A search to 1e-5 shows a wrong last digit in several of these. Where the digits nearer the root
// give a power short of the target by more than half a unit of the last digit the target shows
// (f at the nearer digits: 0.05 -1.672e-5, 0.01234 -4.778e-5, 0.44444 -7.358e-6, 1234.5
// -1.749e-5, each below -5e-6), the row shows the next digits, on the side that reaches it, and
// holds them; 0.72336 (-5.3e-6 of a target that shows as 0.8) and 55.555 (-3.4e-7) stay.
TEST_F(CalcWindowTest, EveryRowSolvedShowsTheDigitsOfTheExactRoot) {
    constexpr double kHeld = std::numeric_limits<double>::quiet_NaN();
    Stand().setBounds = [](double& lo, double& hi) {
        if (DIMGLOB.CalcParPos == 2) lo = 2, hi = 99999;
    };
    const struct {
        std::vector<std::string> rows;  // alpha, power, n, delta
        int open;
        const char* shown;
        double root;  // R; NaN where the row holds the digits it shows
    } cases[] = {
        {{"0.05", "0.8", "-", "1"}, 2, "15.698", 15.6977594686982},
        {{"0.05", "0.8", "-", "0.1"}, 2, "1569.8", 1569.77594686982},
        {{"0.05", "0.9", "-", "0.03"}, 2, "23350", 23349.8290254236},
        {{"0.01", "0.9", "-", "0.3"}, 2, "330.65", 330.653048205523},
        {{"0.01", "0.95", "-", "0.7"}, 2, "72.711", 72.7108751012947},
        {{"0.05", "0.8", "30", "-"}, 3, "0.72337", 0.723366192848827},
        {{"0.05", "0.8", "3000", "-"}, 3, "0.07234", 0.0723366192848827},
        {{"0.05", "0.9", "5", "-"}, 3, "2.0501", 2.05011444182422},
        {{"-", "0.5", "30", "0.5"}, 0, "0.05281", 0.0528075114161118},
        {{"-", "0.3", "20", "0.5"}, 0, "0.03524", 0.0352443863814894},
        {{"-", "0.9", "30", "1"}, 0, "0.00956", 0.00955774891290697},
        // pnorm(0.5 * sqrt(15) - qnorm(0.975))
        {{"0.05", "-", "30", "0.5"}, 1, "0.49064", 0.490636762335554},
        // Roots a few millionths from a rounding boundary: the power typed to 15 digits is
        // signif(f(a, 0, n, d), 15) at the root named, which R's uniroot finds again.
        {{"-", "0.490653480592842", "30", "0.5"}, 0, "0.05001", kHeld},  // root 0.0500049
        {{"-", "0.490654162941865", "30", "0.5"}, 0, "0.05001", 0.0500051},
        {{"-", "0.285820237534586", "30", "0.5"}, 0, "0.01235", kHeld},  // root 0.0123449
        {{"-", "0.285822187401197", "30", "0.5"}, 0, "0.01235", 0.0123451},
        {{"0.05", "0.799998598176765", "30", "-"}, 3, "0.72336", 0.7233649},
        {{"0.05", "0.799998815035179", "30", "-"}, 3, "0.72337", 0.7233651},
        {{"0.05", "0.405693811873009", "30", "-"}, 3, "0.44445", kHeld},  // root 0.4444449
        {{"0.05", "0.405694112217581", "30", "-"}, 3, "0.44445", 0.4444451},
        {{"0.05", "0.700047792064197", "-", "0.1"}, 2, "1234.6", kHeld},  // root 1234.549995
        {{"0.05", "0.70004779556256", "-", "0.1"}, 2, "1234.6", 1234.550005},
        {{"0.05", "0.0759406403202457", "-", "0.1"}, 2, "55.555", 55.5554999},
        {{"0.05", "0.0759406404558187", "-", "0.1"}, 2, "55.556", 55.5555001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        boxes.Clear();
        frmCalc& w = OpenAnalysis(c.rows, c.open);
        DIMCALC::CalcCalcWindow();
        EXPECT_EQ(w.txtParValue[c.open].Text(), c.shown);
        // The search's own root, closer than the digits need, or the digits shown.
        const double held = std::isnan(c.root) ? platform::Val(c.shown) : c.root;
        EXPECT_NEAR(DIMGLOB.ParValue[c.open], held, 1e-8 * std::max(1.0, held));
    }
}

TEST_F(CalcWindowTest, SolvesPowerAndReadsADecimalComma) {
    frmCalc& w = OpenAnalysis({"0,05", "0.8", "15.69776", "1"}, 1);
    DIMCALC::CalcCalcWindow();
    EXPECT_EQ(DIMGLOB.ParValue[0], 0.05);
    // At the sample size of 80 % power the power is 0.8 (closed form, as above).
    EXPECT_NEAR(platform::Val(w.txtParValue[1].Text()), 0.8, 1e-4);
}

// A root on the missing value 99999 cannot be shown as a value; roots in [9999, 10000) and
// [6666, 6667) are values like any other.
TEST_F(CalcWindowTest, OnlyARootOnTheMissingValueIsNoSolution) {
    const struct {
        double root;
        const char* shown;
    } cases[] = {{99999, "-"}, {9999.5, "9999.5"}, {6666.3, "6666.3"}, {66666.7, "66667"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        boxes.Clear();
        Stand().setBounds = [](double& lo, double& hi) {
            lo = 2;
            hi = 200000;
        };
        Stand().evaluate = [root = c.root] { return (DIMGLOB.ParValue[2] - root) / 1e6; };
        frmCalc& w = OpenAnalysis();
        DIMGLOB.ParMax[4] = 200000;
        DIMCALC::CalcCalcWindow();
        const bool found = std::string(c.shown) != "-";
        EXPECT_EQ(w.txtParValue[2].Text(), c.shown);
        EXPECT_EQ(DIMGLOB.ParValueText[4], c.shown);
        EXPECT_EQ(Prompts(),
                  found ? std::vector<std::string>{} : std::vector<std::string>{kNoSolution});
        // A completed run either way: the box has the window background and the result counts.
        EXPECT_EQ(w.txtParValue[2].BackColor(), platform::vbWindowBackground);
        EXPECT_TRUE(DIMGLOB.ResultValid);
    }
}

// A residual that jumps across 0 at 50 from -r to r: a root where r is at most 0.001, a jump of
// the criterion across its target where it is larger.
TEST_F(CalcWindowTest, AResidualOfExactlyTheLimitIsAccepted) {
    const struct {
        double residual;
        bool found;
    } cases[] = {{0.001, true}, {-0.001, true}, {0.0010001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.residual);
        boxes.Clear();
        Stand().evaluate = [r = c.residual] { return DIMGLOB.ParValue[2] < 50 ? -r : r; };
        frmCalc& w = OpenAnalysis();
        DIMCALC::CalcCalcWindow();
        EXPECT_EQ(w.txtParValue[2].Text() != "-", c.found);
        EXPECT_EQ(Prompts().empty(), c.found);
    }
}

TEST_F(CalcWindowTest, EmptyOrReversedBoundsAreNoSolutionWithoutASearch) {
    Stand().setBounds = [](double& lo, double& hi) { hi = lo = 50; };
    frmCalc& w = OpenAnalysis();
    DIMCALC::CalcCalcWindow();
    EXPECT_EQ(Stand().evaluations, 0);
    EXPECT_EQ(w.txtParValue[2].Text(), "-");
    EXPECT_EQ(Prompts(), std::vector<std::string>{kNoSolution});
}

// A row the result does not depend on cannot be solved for, and the message says why; a result
// that moves with it by more than 1e-4 over the interval gets the message of a search that found
// no root. Row 2 (the sample size) is open; the stand-in's rows are labelled by the catalogue.
// A result that equals its target all over the interval (a residual of 0 everywhere) is no
// value either: no end or other point of the interval is shown as one.
TEST_F(CalcWindowTest, ARowTheResultDoesNotDependOnSaysSo) {
    const struct {
        double offset, slope;  // of the residual over the sample size's interval [2, 10000]
        const char* message;
    } cases[] = {
        {0.3, 0, "Sample Size 1 Can't Be Calculated Because Power Does Not Depend on It."},
        {0.3, 0.5e-4 / 10000,
         "Sample Size 1 Can't Be Calculated Because Power Does Not Depend on It."},
        {0.3, 2e-4 / 10000, kNoSolution},
        {0, 0, "Sample Size 1 Can't Be Calculated Because Power Does Not Depend on It."},
        {-1e-7, 1e-9, "Sample Size 1 Can't Be Calculated Because Power Does Not Depend on It."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slope);
        boxes.Clear();
        Stand().evaluate = [c] { return c.offset + c.slope * DIMGLOB.ParValue[2]; };
        frmCalc& w = OpenAnalysis();
        DIMCALC::CalcCalcWindow();
        EXPECT_EQ(w.txtParValue[2].Text(), "-");
        EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
    }
}

// An end of the search interval is the open row's value without a change of sign only where the
// criterion there shows its target (0.8) to the digits the target shows (half a unit of the fifth
// decimal) and moves with the row: a row's value on its bound, solved back. Where it shows its
// target on a stretch up to the end on which it does not move (a probability 1e-8 short of its
// target from a size of 1000 up, or down, as the probability of coverage and width is the
// confidence level in single precision where the width does not bind), the value is the other end
// of the stretch, where the criterion comes within half a unit of the target's last digit: the
// end of the search is no value of its own. Where it misses its target there by more, though by
// 1e-4 at most (a size 5e-5 short at its lower end 3), the target is reached only beyond the end,
// and the message says the row would have to pass it where that end is the row's own (an end the
// test set says nothing of what lies beyond it); a search that stops at an end farther off met a
// bound. The residual of the sample size (searched from 3 to its limit 99999) falls
// linearly from `low` at 3 to `high` at 99999, or lies `level` below its target on a stretch from
// 1000 up (or down to the lower end) and falls away beyond it by 1e-5 a unit. The result row
// shows its bound (a power of 0.999996 as the 0.99999 of its row).
TEST_F(CalcWindowTest, AnEndOfTheIntervalIsABoundNeverAValue) {
    const std::string above =
        "Sample Size 1 Can't Be Calculated Because It Would Have To Be Greater Than 99999.";
    const std::string below =
        "Sample Size 1 Can't Be Calculated Because It Would Have To Be Less Than 3.";
    const auto linear = [](double low, double high) {
        return [=] { return low + (high - low) * (DIMGLOB.ParValue[2] - 3) / (99999 - 3); };
    };
    const auto plateau = [](bool up, double level) {
        return [=] {
            const double n = DIMGLOB.ParValue[2];
            const bool on = up ? n >= 1000 : n <= 1000;
            return on ? level : level - std::fabs(n - 1000) * 1e-5;
        };
    };
    const struct {
        const char* what;
        std::function<double()> residual;
        const char *shown, *message;
        double lowEnd = 3;  // the catalogue's, or one the test sets above it
    } cases[] = {
        {"met at the lower end to the digits shown", linear(-2e-6, -0.5), "3", nullptr},
        {"met at the lower end, to 1e-4", linear(-5e-5, -0.5), "-", below.c_str()},
        // An end the test set says nothing of what lies beyond it (a peak of the power).
        {"met at an end the test set, to 1e-4", linear(-5e-5, -0.5), "-", kNoSolution, 3.001},
        {"within 0.001 of it, no more: a bound", linear(-5e-4, -0.5), "-", kNoSolution},
        {"met at the upper end, to 1e-4", linear(-0.5, -5e-5), "-", above.c_str()},
        {"a size beyond the limit", linear(-0.5, -5e-4), "-", above.c_str()},
        {"far beyond it", linear(-0.5, -0.2), "-", above.c_str()},
        // The other end of the stretch: 1000 -+ 0.499, where the residual is -5e-6.
        {"a stretch up to the limit", plateau(true, -1e-8), "999.5", nullptr},
        {"a stretch down to the lower end", plateau(false, -1e-8), "1000.5", nullptr},
        {"a stretch short of the target", plateau(true, -2e-5), "-", above.c_str()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        Stand().setBounds = [end = c.lowEnd](double& lo, double&) {
            if (DIMGLOB.CalcParPos == 2) lo = end;
        };
        Stand().evaluate = c.residual;
        frmCalc& w = OpenAnalysis();
        DIMCALC::CalcCalcWindow();
        EXPECT_EQ(w.txtParValue[2].Text(), c.shown);
        EXPECT_EQ(Prompts(),
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
    // The power row open: a power of 0.999996 beyond its bound 0.99999 shows as the bound.
    boxes.Clear();
    Stand().evaluate = [] { return 0.999996 - DIMGLOB.ParValue[1]; };
    frmCalc& w = OpenAnalysis({"0.05", "0.5", "30", "1"}, 1);
    DIMCALC::CalcCalcWindow();
    EXPECT_EQ(w.txtParValue[1].Text(), "0.99999");
    EXPECT_TRUE(Prompts().empty());
}

// A search over the whole interval that finds no root looks again where the criterion has one:
// a criterion that keeps one sign at both ends of the sample size's interval [2, 10000] but turns
// inside and crosses its target on either side (roots 50 and 150 around a valley at 100) is
// solved on the side of the value the row held; one whose upper end has no value (the marker a
// test gives beyond its range) is solved where it crosses between values.
TEST_F(CalcWindowTest, ARootBesideATurnOrBeforeAnEndWithoutValueIsFound) {
    const auto valley = [] {
        const double u = (DIMGLOB.ParValue[2] - 100) / 50;
        return u * u - 1;
    };
    const auto cut = [] {
        const double x = DIMGLOB.ParValue[2];
        return x < 1000 ? (x - 500) / 1000 : DIMGNRL::kNoSolution;
    };
    const struct {
        std::function<double()> residual;
        const char* held;
        double root;
    } cases[] = {{valley, "30", 50}, {valley, "170", 150}, {valley, "101", 150}, {cut, "30", 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        boxes.Clear();
        Stand().evaluate = c.residual;
        frmCalc& w = OpenAnalysis({"0.05", "0.8", c.held, "1"});
        DIMCALC::CalcCalcWindow();
        EXPECT_NEAR(platform::Val(w.txtParValue[2].Text()), c.root, 0.01);
        EXPECT_TRUE(Prompts().empty());
    }
}

// A search whose ends lie on one side of the target may stop inside the interval where the
// criterion comes near it without meeting it (a power that peaks 5e-4 above the required one
// between its ends, and falls below it only further on): that point is no value. The residual on
// the sample size's interval [2, 10000], u = (n - 5001) / 4999: 5e-4 + 0.1 u^2, less a dip of
// 0.05 (1 - ((u - 0.4) / 0.1)^2) on 0.3 < u < 0.5, so its roots are the two sides of the dip.
TEST_F(CalcWindowTest, APointNearTheTargetWithoutMeetingItIsNoRoot) {
    const auto residual = [] {
        const double u = (DIMGLOB.ParValue[2] - 5001) / 4999, v = (u - 0.4) / 0.1;
        return 5e-4 + 0.1 * u * u - 0.05 * std::max(0.0, 1 - v * v);
    };
    // R: uniroot(function(u) 5e-4 + 0.1 * u^2 - 0.05 * (1 - ((u - 0.4) / 0.1)^2), c(0.4, 0.5))
    // $root = 0.473583 (n = 7368.44), on c(0.3, 0.4) 0.310731 (n = 6554.35). Before, the search
    // showed 5001.5, where the residual is 5e-4.
    const struct {
        const char* held;
        double root;
    } cases[] = {{"7300", 7368.44}, {"9000", 7368.44}, {"6500", 6554.35}, {"5001", 6554.35}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        boxes.Clear();
        Stand().evaluate = residual;
        frmCalc& w = OpenAnalysis({"0.05", "0.8", c.held, "1"});
        DIMCALC::CalcCalcWindow();
        EXPECT_NEAR(platform::Val(w.txtParValue[2].Text()), c.root, 0.5);
    }
}

TEST_F(CalcWindowTest, RefusedInputStaysGreyAndIsNotStored) {
    Stand().checkInput = [] {
        platform::MsgBox("Refused.", platform::vbExclamation, "");
        return false;
    };
    int stores = 0;
    DIMINIT::FileCommandSeams seams = DIMINIT::FileSeams();
    seams.StoreAnalysis = [&] { ++stores; };
    const DIMINIT::FileCommandSeams before = DIMINIT::SetFileCommandSeams(seams);
    frmCalc& w = OpenAnalysis();
    stores = 0;
    DIMCALC::CalcCalcWindow();
    DIMINIT::SetFileCommandSeams(before);
    EXPECT_EQ(w.txtParValue[2].Text(), "-");
    EXPECT_EQ(w.txtParValue[2].BackColor(), frmCalc::kGrey);
    EXPECT_EQ(DIMGLOB.ParValueText[4], "-");
    EXPECT_EQ(Stand().evaluations, 0);
    EXPECT_EQ(stores, 0);
    EXPECT_TRUE(DIMGLOB.ResultValid);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Refused."});
}

TEST_F(CalcWindowTest, ARowOutOfItsCatalogueBoundsIsRefusedBeforeTheTest) {
    frmCalc& w = OpenAnalysis({"0.05", "1.5", "30", "1"});  // a power of 1.5
    DIMCALC::CalcCalcWindow();
    EXPECT_EQ(w.txtParValue[2].Text(), "-");
    ASSERT_EQ(Prompts().size(), 1u);
    EXPECT_NE(Prompts()[0].find("Power"), std::string::npos) << Prompts()[0];
    EXPECT_EQ(Stand().evaluations, 0);
}

TEST_F(CalcWindowTest, AnEvaluateThatEndsTheSearchThroughTheAbortFlagGivesNoResult) {
    Stand().evaluate = [] {
        DIMGLOB.AbortFlag = true;
        return 0.0;
    };
    frmCalc& w = OpenAnalysis();
    DIMCALC::CalcCalcWindow();
    EXPECT_EQ(w.txtParValue[2].Text(), "-");
    EXPECT_EQ(w.txtParValue[2].BackColor(), frmCalc::kGrey);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(CalcWindowTest, AFoundResultIsStoredAndClosesTheSummary) {
    int stores = 0;
    DIMINIT::FileCommandSeams seams = DIMINIT::FileSeams();
    seams.StoreAnalysis = [&] { ++stores; };
    const DIMINIT::FileCommandSeams before = DIMINIT::SetFileCommandSeams(seams);
    OpenAnalysis();
    stores = 0;
    DIMGLOB.SummaryShown = true;
    DIMCALC::CalcCalcWindow();
    DIMINIT::SetFileCommandSeams(before);
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(DIMGLOB.SummaryShown);
    EXPECT_TRUE(main().mnuGetInfo[3].Enabled()) << "the Summary Statement follows the result";
}

TEST_F(CalcWindowTest, TheBusyStateShutsTheWindowsAndTheOptionsPanelAndComesBack) {
    frmCalc& w = OpenAnalysis();
    auto& panel = platform::Loaded<frmShowPar>();
    frmShowSmp& options = platform::Loaded<frmShowSmp>();
    DIMCALC::BeginBusy(0);
    EXPECT_TRUE(DIMGLOB.Calculating);
    EXPECT_EQ(panel.pgrProgress.Max(), 1) << "at least one step";
    EXPECT_EQ(panel.pgrProgress.Value(), 0);
    EXPECT_TRUE(panel.pgrProgress.Visible());
    EXPECT_TRUE(panel.lblProgress.Visible());
    EXPECT_EQ(panel.cmdOK.Caption(), "Cancel");
    EXPECT_FALSE(w.Enabled());
    EXPECT_FALSE(options.Enabled());
    DIMCALC::BeginBusy(25);
    EXPECT_EQ(panel.pgrProgress.Max(), 25);
    DIMCALC::EndBusy();
    EXPECT_FALSE(DIMGLOB.Calculating);
    EXPECT_FALSE(panel.pgrProgress.Visible());
    EXPECT_FALSE(panel.lblProgress.Visible());
    EXPECT_EQ(panel.cmdOK.Caption(), "OK");
    EXPECT_TRUE(w.Enabled());
    EXPECT_TRUE(options.Enabled());
    panel.Unload();
}

bool NoTable(int& row) {
    (void)row;
    return false;
}

TEST_F(CalcWindowTest, GroupSequentialAndMultipleComparisonPaths) {
    // The design's input check asks for its boundary table: there is none here.
    ASSERT_TRUE(SELLIST::RegisterProcedure("GroupSeq.ParFromTable", &NoTable));
    int built = 0;
    DIMCALC::CalcHooks counting;
    counting.BuildGroupSeqOutput = [&] { ++built; };
    const DIMCALC::CalcHooks before = DIMCALC::SetCalcHooks(counting);
    DimGlob& g = DIMGLOB;

    // A design found: its output is built and the row shows the point evaluated last.
    frmCalc& w = OpenAnalysis();
    g.IsGroupSeq = true;
    DIMCALC::CalcCalcWindow();
    EXPECT_TRUE(Prompts().empty());
    EXPECT_EQ(built, 1);
    EXPECT_EQ(w.txtParValue[2].Text(), platform::Format(g.ParValue[2], "0.0##"));
    EXPECT_TRUE(g.ResultValid);

    // Cancelled during the search (found or not): no output, nothing stored, the flag cleared.
    for (double residual : {0.0, 1.0}) {
        Stand().evaluate = [residual] {
            DIMGLOB.AbortFlag = true;
            return residual;
        };
        OpenAnalysis();
        g.IsGroupSeq = true;
        DIMCALC::CalcCalcWindow();
        EXPECT_EQ(built, 1) << residual;
        EXPECT_FALSE(g.AbortFlag) << residual;
        EXPECT_FALSE(g.ResultValid) << residual;
    }

    // A refused input of a group-sequential or multiple-comparison analysis is asked again.
    Stand().checkInput = [] { return false; };
    for (bool groupSeq : {true, false}) {
        OpenAnalysis();
        g.IsGroupSeq = groupSeq;
        g.IsMultComp = !groupSeq;
        g.TableDerived = true;
        DIMCALC::CalcCalcWindow();
        EXPECT_FALSE(g.ResultValid) << groupSeq;
        EXPECT_EQ(g.TableDerived, groupSeq) << "a multiple comparison derives its tables again";
    }

    // A multiple comparison leaves the busy state at the end of its calculation.
    Stand().checkInput = [] { return true; };
    Stand().evaluate = calcfixture::NormalPowerResidual;
    OpenAnalysis();
    g.IsGroupSeq = false;
    g.IsMultComp = true;
    g.Calculating = true;
    DIMCALC::CalcCalcWindow();
    EXPECT_FALSE(g.Calculating);
    EXPECT_TRUE(g.ResultValid);
    DIMCALC::SetCalcHooks(before);
}

// A search start suggested by the test: the root is bracketed from there in a handful of
// evaluations, and the window shows what the search over the whole interval shows, also where
// the two stop on different sides of a rounding boundary (roots placed on such boundaries, where
// the started search's own root cannot be trusted to round the same way): the digits of the
// root itself, whichever side of the boundary a search stopped on.
TEST_F(CalcWindowTest, ASuggestedStartShowsWhatTheWholeSearchShows) {
    struct Case {
        double root;  // of a slowly rising residual, or 0: the normal power
        double start;
    };
    int roundedElsewhere = 0;
    const Case cases[] = {
        {0, 14},        {0, 30},         {0, 2.5},       {0, 9000},  // closed form 15.698
        {15.6985, 15},  {16.0, 15.2},    {9.99995, 9},   {100.0005, 90},
        {40.12345, 41}, {1234.55, 1000}, {7.77775, 7.7}, {0, 1e6},  // start outside: plain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.root << " from " << c.start);
        if (c.root > 0) {
            // Slope 1e-4 a unit: the residual stays within 0.001 while the point moves by 10.
            Stand().evaluate = [r = c.root] { return std::atan(DIMGLOB.ParValue[2] - r) * 1e-4; };
        } else {
            Stand().evaluate = calcfixture::NormalPowerResidual;
        }
        std::string shown[2];
        for (int started : {0, 1}) {
            Stand().setBounds = [&c, started](double& lo, double& hi) {
                lo = 2;
                hi = 10000;
                if (started) CHECKSEARCH::SuggestSearchStart(c.start);
            };
            frmCalc& w = OpenAnalysis();
            DIMCALC::CalcCalcWindow();
            shown[started] = w.txtParValue[2].Text();
        }
        EXPECT_EQ(shown[1], shown[0]);
        EXPECT_NE(shown[1], "-");
        if (c.root > 0) {
            EXPECT_EQ(shown[0], platform::Format(c.root, DIMGNRL::ValueFormat(c.root)));
            // The root lies on a boundary: a point as near as the search closes in shows other
            // digits on one side of it.
            const double near[] = {c.root - 2e-9, c.root + 2e-9};
            for (const double x : near)
                if (platform::Format(x, DIMGNRL::ValueFormat(x)) != shown[0]) ++roundedElsewhere;
        }
    }
    EXPECT_GT(roundedElsewhere, 0);
    // No sign change from the start to the end: the whole search decides (no solution here).
    Stand().evaluate = [] { return 0.5 + DIMGLOB.ParValue[2] / 10000; };
    Stand().setBounds = [](double& lo, double& hi) {
        lo = 2;
        hi = 10000;
        CHECKSEARCH::SuggestSearchStart(20);
    };
    frmCalc& w = OpenAnalysis();
    DIMCALC::CalcCalcWindow();
    EXPECT_EQ(w.txtParValue[2].Text(), "-");
    EXPECT_EQ(Prompts(), std::vector<std::string>{kNoSolution});
}

// The side rule: an effect is sought beyond its null value (here 5000, the sample size's interval
// [3, 10000]) on the side a one-sided test rejects on, or for two sides and equivalence on the
// side of the value the row held ("-": the side the left-tail option names); where that side
// holds no root, a test that rejects on both sides takes the one on the other, a one-sided test
// none. The residuals: a valley at the null with roots 2500 and 7500; a root at 7500 or at 2500
// only, the other side falling short of the target; no root at all.
TEST_F(CalcWindowTest, TheSideRuleSeeksTheRowsSideAndTheOtherWhereBothReject) {
    const auto both = [] {
        const double u = (DIMGLOB.ParValue[2] - 5000) / 2500;
        return u * u - 1;
    };
    const auto above = [] {
        const double x = DIMGLOB.ParValue[2];
        return x > 5000 ? (x - 7500) / 2500 : -1 - (5000 - x) / 10000;
    };
    const auto below = [] {
        const double x = DIMGLOB.ParValue[2];
        return x < 5000 ? (2500 - x) / 2500 : -1 - (x - 5000) / 10000;
    };
    const auto none = [] { return -0.5 - std::fabs(DIMGLOB.ParValue[2] - 5000) / 10000; };
    const std::string hint =
        "Can't Be Calculated. Please Check if TickBox 'Reject in Left Tail' Should Be Ticked.";
    const struct {
        int tails;
        bool left;
        const char* held;
        std::function<double()> residual;
        double root;  // 0: none, with the message
        const char* message;
    } cases[] = {
        // One-sided: the side the test rejects on, whatever the row holds; no other side.
        {1, false, "3000", above, 7500, nullptr},
        {1, false, "3000", both, 7500, nullptr},
        {1, true, "7000", both, 2500, nullptr},
        {1, true, "7000", below, 2500, nullptr},
        {1, false, "7000", below, 0, hint.c_str()},
        // Two-sided: the side of the row's value, the left-tail option unread.
        {2, false, "7000", both, 7500, nullptr},
        {2, false, "3000", both, 2500, nullptr},
        {2, true, "7000", both, 7500, nullptr},
        {3, false, "3000", both, 2500, nullptr},
        // ... and the other side where the row's side has no root.
        {2, false, "7000", below, 2500, nullptr},
        {2, true, "3000", above, 7500, nullptr},
        {3, false, "3000", above, 7500, nullptr},
        // A row without a number, or on the null value itself: the side the option names first.
        {2, false, "-", both, 7500, nullptr},
        {2, true, "-", both, 2500, nullptr},
        {2, false, "5000", both, 7500, nullptr},
        {2, false, "-", below, 2500, nullptr},
        // No root on either side, both nearest their target where they meet (the criterion
        // peaks at the null value, short of its target): no value gives the target. (The
        // stand-in's residual is no power less its target: how near it comes is not said.)
        {2, false, "7000", none, 0,
         "Sample Size 1 Can't Be Calculated Because No Value Gives Power 0.8."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tails) + (c.left ? " left " : " right ") + c.held + " " +
                     std::to_string(c.root));
        boxes.Clear();
        DIMGNRL::ResetMessages();
        Stand().evaluate = c.residual;
        Stand().setBounds = [](double& lo, double& hi) {
            lo = 2;
            hi = 10000;
            CHECKSEARCH::ClipSearchHigh(lo, hi, 5000);
        };
        frmCalc& w = OpenAnalysis({"0.05", "0.8", c.held, "1"});
        DIMGLOB.NoOfTails = c.tails;
        DIMGLOB.RejectLeftTail = c.left;
        DIMCALC::CalcCalcWindow();
        if (c.root > 0) {
            EXPECT_NEAR(platform::Val(w.txtParValue[2].Text()), c.root, 0.01);
            EXPECT_TRUE(Prompts().empty());
        } else {
            EXPECT_EQ(w.txtParValue[2].Text(), "-");
            EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
        }
    }
}

}  // namespace
