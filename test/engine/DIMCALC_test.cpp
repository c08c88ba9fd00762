// The calculation of one value in a Calculation window: the root of the test's Evaluate between
// the narrowed bounds, the result rules, the refused input, and the help topic of an analysis.

#include "engine/DIMCALC.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(CalcResult, RefusesTheMissingValueAndTheMarkerIntegerParts) {
    const struct {
        double x;
        bool found;
    } cases[] = {
        {15.7, true},      {0, true},        {-3.5, true},       {99998.9, true},
        {99999, false},    {-99999, false},  {99999.001, false},  // as a single it is 99999
        {9999, false},     {9999.99, false}, {6666.5, false},    {66666, false},
        {66667.25, false}, {9998.999, true}, {10000, true},      {-9999, true},  // floor is -9999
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

TEST_F(CalcWindowTest, SolvesPowerAndReadsADecimalComma) {
    frmCalc& w = OpenAnalysis({"0,05", "0.8", "15.69776", "1"}, 1);
    DIMCALC::CalcCalcWindow();
    EXPECT_EQ(DIMGLOB.ParValue[0], 0.05);
    // At the sample size of 80 % power the power is 0.8 (closed form, as above).
    EXPECT_NEAR(platform::Val(w.txtParValue[1].Text()), 0.8, 1e-4);
}

TEST_F(CalcWindowTest, RootsOnTheMissingValueOrItsMarkersAreNoSolution) {
    // Roots placed by the stand-in exactly on 99999 and inside [9999, 10000).
    for (double root : {99999.0, 9999.5, 6666.25}) {
        SCOPED_TRACE(root);
        boxes.Clear();
        Stand().setBounds = [](double& lo, double& hi) {
            lo = 2;
            hi = 200000;
        };
        Stand().evaluate = [root] { return (DIMGLOB.ParValue[2] - root) / 1e6; };
        frmCalc& w = OpenAnalysis();
        DIMGLOB.ParMax[4] = 200000;
        DIMCALC::CalcCalcWindow();
        EXPECT_EQ(w.txtParValue[2].Text(), "-");
        EXPECT_EQ(DIMGLOB.ParValueText[4], "-");
        EXPECT_EQ(Prompts(), std::vector<std::string>{kNoSolution});
        // Still a completed run: the box has the window background and the result counts.
        EXPECT_EQ(w.txtParValue[2].BackColor(), platform::vbWindowBackground);
        EXPECT_TRUE(DIMGLOB.ResultValid);
    }
}

TEST_F(CalcWindowTest, AResidualOfExactlyTheLimitIsAccepted) {
    const struct {
        double residual;
        bool found;
    } cases[] = {{0.001, true}, {-0.001, true}, {0.0010001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.residual);
        boxes.Clear();
        Stand().evaluate = [r = c.residual] { return r; };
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
    const DIMCALC::CalcHooks before = DIMCALC::SetCalcHooks({[&] { ++built; }});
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
// the started search's own root cannot be trusted to round the same way).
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
        // The started search alone stops elsewhere: on a boundary it may round the other way.
        int iter = 0;
        double x = 0, fx = 0;
        auto f = [](double n) {
            DIMGLOB.ParValue[2] = n;
            return Stand().evaluate();
        };
        if (DIMROOT::ZeroInFrom(2, 10000, c.start, 1e-5, 500, iter, x, fx, f) &&
            platform::Format(x, DIMGNRL::ValueFormat(x)) != shown[0])
            ++roundedElsewhere;
    }
    EXPECT_GT(roundedElsewhere, 0);
    // No sign change from the start to the end: the whole search decides (no solution here).
    Stand().evaluate = [] { return 0.5; };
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

}  // namespace
