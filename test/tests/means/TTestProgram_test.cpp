// Student's t tests driven as a user drives the program: the test chosen from the menu, the
// options panel set and accepted, values typed into the Calculation window's rows and the open
// quantity asked for by a click on its label.

#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/tools/roots.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MeansFixture.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/OutputServices.h"
#include "support/ProgramFixture.h"
#include "support/UiFixture.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTSTUD.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

class TTestProgram : public ProgramTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }

    // A new Calculation window with the t test of the menu item started in it.
    static void StartFromMenu(int item) { ProgramTest::StartFromMenu("mnuStudent", item); }
    static int VisibleRows() {
        int n = 0;
        for (int i = 0; i < frmCalc::kRows; ++i) n += window().cmdParLabel[i].Visible();
        return n;
    }
    // The options of a new analysis as a user sets them: the sidedness (1 one-sided, 2 two-sided,
    // 3 two one-sided tests), exactly the check box `box` ticked (-1: none) and then the buttons
    // (frame, option) of the option groups.
    struct Options {
        int tails = 2;
        int box = -1;
        std::vector<std::pair<int, int>> buttons;
    };
    static void Choose(const Options& o) {
        panel().optTails[o.tails - 1].UserClick();
        for (int i = 0; i < DIMGLOB.NoOfChecks; ++i)
            if (i != o.box && panel().chkCheck[i].Value() == platform::vbChecked)
                panel().chkCheck[i].UserClick();
        if (o.box >= 0 && panel().chkCheck[o.box].Value() != platform::vbChecked)
            panel().chkCheck[o.box].UserClick();
        for (const auto& [frame, option] : o.buttons) panel().optIntPar(frame)[option].UserClick();
    }
    static int VisibleChecks() {
        int n = 0;
        for (int i = 0; i < 5; ++i) n += panel().chkCheck[i].Visible();
        return n;
    }
};

// Exact power of the two-sided t test (Boost.Math noncentral t).
double ExactTwoSidedPower(double df, double ncp) {
    namespace bm = boost::math;
    const double t = bm::quantile(bm::students_t(df), 0.975);
    const bm::non_central_t shifted(df, ncp);
    return bm::cdf(bm::complement(shifted, t)) + bm::cdf(shifted, -t);
}

// The root of f in [lo, hi] (Boost.Math TOMS 748), for the sizes that reach a power.
template <class F>
double Root(F f, double lo, double hi) {
    std::uintmax_t iterations = 200;
    const auto r = boost::math::tools::toms748_solve(
        f, lo, hi, boost::math::tools::eps_tolerance<double>(40), iterations);
    return (r.first + r.second) / 2;
}

// Power of two one-sided t tests at level alpha with limits L < U, true value x, standard error
// sd * sqrt(k / n) and df degrees of freedom (Boost.Math noncentral t).
double ExactEquivalencePower(double n, double k, double df, double L, double U, double x, double sd,
                             double alpha) {
    namespace bm = boost::math;
    const double se = sd * std::sqrt(k / n);
    const double t = bm::quantile(bm::students_t(df), 1 - alpha);
    return bm::cdf(bm::non_central_t(df, (x - U) / se), -t) -
           bm::cdf(bm::non_central_t(df, (x - L) / se), t);
}

TEST_F(TTestProgram, UnpairedSampleSize) {
    struct Case {
        std::string diff;
        double n, tolerance;  // R pwr.t.test(d, power = 0.8): per-group size
    };
    const Case cases[] = {{"0.5", 63.76561, 0.1}, {"1", 16.71477, 0.05}};
    StartFromMenu(kUnpaired);
    EXPECT_EQ(DIMGLOB.TestNo, 0);
    Accept();
    // Two-sided, difference of means, one standard deviation, sample size 2 as a ratio.
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 62, 2, 4, 5}));
    EXPECT_EQ(VisibleRows(), 7);
    EXPECT_EQ(window().cmdParLabel[2].Caption(), "H&0: Mean 2 - Mean 1");
    EXPECT_EQ(window().cmdParLabel[6].Caption(), "Sample Size &2 / Sample Size 1");
    for (const Case& c : cases) {
        TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, c.diff}, {4, "1"}, {6, "1"}});
        EXPECT_NEAR(Compute(5), c.n, c.tolerance) << c.diff;
    }
    EXPECT_TRUE(Prompts().empty());
}

// A shown result belongs to the rows it was computed from: once another row is edited, the value
// is struck through (kept, as is the record's) until it is computed again; a value typed into the
// open row, or one that has become an input by a click on another label, is never struck through.
TEST_F(TTestProgram, AnEditedRowStrikesThroughTheResultUntilItIsComputedAgain) {
    StartFromMenu(kUnpaired);
    Accept();  // the power is computed at once
    frmCalc& w = window();
    const int open = DIMGLOB.CalcParPos;
    ASSERT_TRUE(w.ResultShown());
    const std::string power = w.txtParValue[open].Text();
    const AnalysisRec stored = DIMGLOB.WinAnalysis[DIMGLOB.CurWin];
    EXPECT_FALSE(w.txtParValue[open].Font().Strikethru);

    TypeInto(3, "0.5");
    EXPECT_TRUE(w.ResultMarkedNotCurrent(open));
    EXPECT_TRUE(w.txtParValue[open].Font().Strikethru);
    EXPECT_EQ(w.txtParValue[open].Text(), power) << "the value stays, marked";
    EXPECT_EQ(DIMGLOB.WinAnalysis[DIMGLOB.CurWin].ParText, stored.ParText) << "so does the record";
    EXPECT_FALSE(main().mnuGetInfo[3].Enabled());

    // Left for another window and activated again: the edit comes back, and so does the mark.
    main().mnuFile[0].UserClick();
    AnalysisWindowOf(1)->SetFocus();
    ASSERT_EQ(&window(), &w);
    EXPECT_EQ(w.txtParValue[3].Text(), "0.5");
    EXPECT_TRUE(w.txtParValue[open].Font().Strikethru);

    Compute(open);
    EXPECT_FALSE(w.txtParValue[open].Font().Strikethru);
    EXPECT_NE(w.txtParValue[open].Text(), power);

    // A value typed into the open row is the user's: later edits leave it as it is.
    TypeInto(open, "0.9");
    TypeInto(3, "0.4");
    EXPECT_FALSE(w.ResultMarkedNotCurrent(open));
    EXPECT_EQ(w.txtParValue[open].Text(), "0.9");

    // A marked value that a click makes an input is no longer marked.
    Compute(open);
    TypeInto(3, "0.6");
    ASSERT_TRUE(w.ResultMarkedNotCurrent(open));
    Compute(5);
    EXPECT_FALSE(w.txtParValue[open].Font().Strikethru);
    EXPECT_TRUE(Prompts().empty());
}

// File, Open Analysis: the opened window is the active analysis at once, with its Summary
// Statement to be had without a click into it.
TEST_F(TTestProgram, AnOpenedAnalysisIsActiveAtOnce) {
    char tmpl[] = "/tmp/quantorel-opened-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string path = std::string(tmpl) + "/t.dim";
    platform::ScopedFileDialogRecorder dialogs;
    StartFromMenu(kUnpaired);
    Accept();
    dialogs.Answer(path);
    main().mnuFile[7].UserClick();  // Save Analysis
    main().mnuFile[0].UserClick();  // another window is active when the file is opened

    dialogs.Answer(path);
    main().mnuFile[5].UserClick();
    AnalysisWindow* opened = AnalysisWindowOf(DIMGLOB.CurWin);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(DIMGLOB.CurWin, 3);
    EXPECT_EQ(platform::ActiveMdiChild(), opened);
    EXPECT_TRUE(main().mnuGetInfo[3].Enabled()) << "Summary Statement";
    main().mnuGetInfo[3].UserClick();
    EXPECT_TRUE(DIMGLOB.SummaryShown);
    std::remove(path.c_str());
    ::rmdir(tmpl);
}

TEST_F(TTestProgram, WelchSatterthwaitePower) {
    StartFromMenu(kUnpaired);
    panel().chkCheck[2].UserClick();
    // Standard deviation 2 and sample size 2 entered as values.
    ASSERT_EQ(DIMGLOB.NoOfOptGroups, 3);
    EXPECT_TRUE(panel().fraIntPar[2].Visible());
    EXPECT_EQ(panel().optIntPar1[0].Caption(), "Std.Deviation 2");
    panel().optIntPar1[0].UserClick();
    panel().optIntPar2[0].UserClick();
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 62, 216, 217, 4, 37}));
    TypeRows({{0, "0.05"}, {2, "0"}, {3, "1"}, {4, "1"}, {5, "2"}, {6, "20"}, {7, "30"}});
    const double a = 1.0 / 20, b = 4.0 / 30;
    const double f = (a + b) * (a + b) / (a * a / 19 + b * b / 29);  // 45.139
    EXPECT_NEAR(Compute(1), ExactTwoSidedPower(f, 1 / std::sqrt(a + b)), 0.005);
    EXPECT_NEAR(Compute(1), 0.628, 0.005);
}

// A window whose analysis has the Welch box ticked gets its three option groups back when it is
// activated again, although the panel last showed the box cleared for another window.
TEST_F(TTestProgram, WelchChoiceComesBackWithItsWindow) {
    StartFromMenu(kUnpaired);
    const int twoGroupsHeight = panel().Height();
    panel().chkCheck[2].UserClick();
    EXPECT_GT(panel().Height(), twoGroupsHeight) << "the third group frame is laid out";
    Accept();
    frmCalc& first = window();
    const std::vector<int> welchRows = {0, 1, 61, 62, 216, 219, 4, 5};
    ASSERT_EQ(Rows(), welchRows);

    StartFromMenu(kUnpaired);
    panel().chkCheck[2].UserClick();  // cleared for the second window
    Accept();
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 62, 2, 4, 5}));

    first.SetFocus();
    EXPECT_EQ(std::vector<int>(DIMGLOB.OptGroupId.begin(), DIMGLOB.OptGroupId.begin() + 3),
              (std::vector<int>{1, 29, 2}));
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 3);
    EXPECT_EQ(panel().chkCheck[2].Value(), platform::vbChecked);
    EXPECT_EQ(Rows(), welchRows);
    Accept();
    EXPECT_EQ(Rows(), welchRows);
    EXPECT_TRUE(Prompts().empty());
}

// The power shown is the t power at exactly the degrees of freedom the rows call for.
TEST_F(TTestProgram, DegreesOfFreedomRows) {
    struct Case {
        const char* what;
        int item;
        int box;                          // check box ticked on the panel
        std::vector<int> rows;            // the rows listed
        std::vector<std::string> values;  // typed into rows 2, 3, ...
        double se, df;
    };
    const Case cases[] = {
        {"paired, degrees of freedom 20, n 10",
         kPaired,
         0,
         {0, 1, 157, 158, 3, 85, 36},
         {"0", "0.5", "1", "10", "20"},
         1 / std::sqrt(10.0),
         20},
        {"two samples, 4 groups, n1 10, n2 12",
         kUnpaired,
         1,
         {0, 1, 61, 62, 2, 4, 37, 17},
         {"0", "0.5", "1", "10", "12", "4"},
         std::sqrt(1 / 10.0 + 1 / 12.0),
         42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromMenu(c.item);
        panel().chkCheck[c.box].UserClick();
        if (c.item == kUnpaired) panel().optIntPar1[0].UserClick();  // sample size 2 as a value
        Accept();
        ASSERT_EQ(Rows(), c.rows);
        TypeInto(0, "0.05");
        for (size_t i = 0; i < c.values.size(); ++i) TypeInto(2 + static_cast<int>(i), c.values[i]);
        DIMGLOB.ParValue[0] = 0.05;
        DIMGLOB.ParValue[1] = 0;
        const double expected =
            POWEREQ::PowerResidualT(POWEREQ::CurrentPlan(), 0.5, c.se, 0, 0, c.df);
        EXPECT_NEAR(Compute(1), expected, 5e-6);  // shown to five decimals
    }
}

TEST_F(TTestProgram, PairedTestShowsOneCheckBoxWhichAddsTheDegreesOfFreedomRow) {
    StartFromMenu(kPaired);
    EXPECT_EQ(VisibleChecks(), 1);
    EXPECT_EQ(panel().chkCheck[0].Caption(), "&Degrees Of Freedom");
    EXPECT_TRUE(panel().optSamples[0].Value());
    Accept();
    EXPECT_EQ(VisibleRows(), 6);
    panel().chkCheck[0].UserClick();
    Accept();
    EXPECT_EQ(VisibleRows(), 7);
    ASSERT_EQ(DIMGLOB.LastParPos, 6);
    EXPECT_EQ(DIMGLOB.ParId[6], 36);
    EXPECT_EQ(window().cmdParLabel[6].Caption(), "Degrees of &Freedom");
}

// Each row of a computed analysis, asked for by its label, gives back the value it held.
TEST_F(TTestProgram, EveryRowGivesBackItsValue) {
    StartFromMenu(kUnpaired);
    panel().optTails[0].UserClick();  // one-sided
    Accept();
    TypeRows({{0, "0.025"}, {1, "0.9"}, {2, "0.1"}, {3, "0.6"}, {4, "1.2"}, {6, "1.5"}});
    const double n = Compute(5);
    ASSERT_GT(n, 3);
    std::vector<std::string> shown;
    for (int r = 0; r <= DIMGLOB.LastParPos; ++r) shown.push_back(window().txtParValue[r].Text());
    for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
        const double value = platform::Val(shown[r]);
        EXPECT_NEAR(Compute(r), value, 1e-3 * std::max(1.0, std::fabs(value))) << "row " << r;
        TypeInto(r, shown[r]);
    }
    EXPECT_TRUE(Prompts().empty());
}

// The rows a Calculation window lists for the options chosen on the panel.
TEST_F(TTestProgram, RowListsFollowTheOptions) {
    struct Case {
        const char* what;
        int item;
        Options options;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"unpaired, default forms", kUnpaired, {}, {0, 1, 61, 62, 2, 4, 5}},
        {"unpaired one-sided, mean 2 and size 2 as values",
         kUnpaired,
         {1, -1, {{0, 0}, {1, 0}}},
         {0, 1, 61, 86, 87, 2, 4, 37}},
        {"unpaired, mean 2 as a ratio, size 2 as a difference",
         kUnpaired,
         {2, -1, {{0, 2}, {1, 1}}},
         {0, 1, 61, 86, 88, 2, 4, 38}},
        {"unpaired, equivalence", kUnpaired, {3, -1, {{0, 1}, {1, 2}}}, {0, 1, 6, 7, 62, 2, 4, 5}},
        {"unpaired, difference, degrees of freedom in row 7",
         kUnpaired,
         {2, 0, {{0, 1}, {1, 2}}},
         {0, 1, 61, 62, 2, 4, 5, 36}},
        {"unpaired, mean 2 as a value, degrees of freedom in row 8",
         kUnpaired,
         {2, 0, {{0, 0}, {1, 2}}},
         {0, 1, 61, 86, 87, 2, 4, 5, 36}},
        {"unpaired, equivalence, groups in row 8",
         kUnpaired,
         {3, 1, {{0, 1}, {1, 2}}},
         {0, 1, 6, 7, 62, 2, 4, 5, 17}},
        {"unpaired, Welch, SD 2 as a difference",
         kUnpaired,
         {2, 2, {{0, 1}, {1, 1}, {2, 2}}},
         {0, 1, 61, 62, 216, 218, 4, 5}},
        {"paired, default form", kPaired, {}, {0, 1, 157, 158, 3, 85}},
        {"paired, H1 as a difference", kPaired, {1, -1, {{0, 1}}}, {0, 1, 157, 159, 3, 85}},
        {"paired, equivalence with degrees of freedom",
         kPaired,
         {3, 0, {}},
         {0, 1, 6, 7, 158, 3, 85, 36}},
    };
    for (const Case& c : cases) {
        StartFromMenu(c.item);
        Choose(c.options);
        Accept();
        EXPECT_EQ(Rows(), c.rows) << c.what;
        EXPECT_EQ(VisibleRows(), static_cast<int>(c.rows.size())) << c.what;
    }
    EXPECT_TRUE(Prompts().empty());
}

// Each row of a computed analysis, asked for by its label, gives back the value it held: with
// the Welch box, for two one-sided tests and with the degrees-of-freedom row.
TEST_F(TTestProgram, EveryRowGivesBackItsValueForEachForm) {
    struct Case {
        const char* what;
        int item;
        Options options;
        std::vector<std::pair<int, std::string>> values;
        int sizeRow;  // computed first
    };
    const Case cases[] = {
        {"unpaired, Welch",
         kUnpaired,
         {2, 2, {{0, 1}, {1, 2}, {2, 2}}},
         {{2, "0"}, {3, "0.7"}, {4, "1"}, {5, "1.5"}, {7, "2"}},
         6},
        {"unpaired, equivalence",
         kUnpaired,
         {3, -1, {{0, 1}, {1, 2}}},
         {{2, "-0.5"}, {3, "0.6"}, {4, "0.1"}, {5, "1"}, {7, "1"}},
         6},
        {"paired, degrees of freedom",
         kPaired,
         {1, 0, {}},
         {{2, "0"}, {3, "0.3"}, {4, "1"}, {6, "60"}},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromMenu(c.item);
        Choose(c.options);
        Accept();
        TypeRows({{0, "0.05"}, {1, "0.8"}});
        TypeRows(c.values);
        ASSERT_GT(Compute(c.sizeRow), 3);
        std::vector<std::string> shown;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            shown.push_back(window().txtParValue[r].Text());
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            // The degrees of freedom are a count the power barely depends on: not sought back.
            if (DIMGLOB.ParId[r] == 36) continue;
            const double value = platform::Val(shown[r]);
            EXPECT_NEAR(Compute(r), value, 1e-3 * std::max(1.0, std::fabs(value))) << "row " << r;
            TypeInto(r, shown[r]);
        }
    }
    EXPECT_TRUE(Prompts().empty());
}

// Two one-sided tests: the sample size shown reaches the power of the exact noncentral t.
TEST_F(TTestProgram, EquivalenceSampleSize) {
    struct Case {
        const char* what;
        int item;
        std::vector<std::pair<int, std::string>> values;  // limits, true value, SD
        int sizeRow;
        double L, U, x;
    };
    const Case cases[] = {
        {"paired", kPaired, {{2, "-0.3"}, {3, "0.3"}, {4, "0"}, {5, "1"}}, 6, -0.3, 0.3, 0},
        {"unpaired, equal groups",
         kUnpaired,
         {{2, "-0.5"}, {3, "0.6"}, {4, "0.1"}, {5, "1"}, {7, "1"}},
         6,
         -0.5,
         0.6,
         0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFromMenu(c.item);
        Choose({3, -1,
                c.item == kUnpaired ? std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}
                                    : std::vector<std::pair<int, int>>{}});
        Accept();
        TypeRows({{0, "0.05"}, {1, "0.8"}});
        TypeRows(c.values);
        const bool paired = c.item == kPaired;
        auto residual = [&](double n) {
            return ExactEquivalencePower(n, paired ? 1 : 2, paired ? n - 1 : 2 * n - 2, c.L, c.U,
                                         c.x, 1, 0.05) -
                   0.8;
        };
        // paired about 96.52, unpaired about 59.13 per group
        EXPECT_NEAR(Compute(c.sizeRow), Root(residual, 5.0, 1e4), 0.1);
    }
    EXPECT_TRUE(Prompts().empty());
}

// Equivalence by a confidence interval within the limits, difference of means: a study of 3 a
// group has a small chance of an interval within the limits, not "Can't Be Calculated." (the
// subtraction of both failure chances went below 0). Limits -0.5 and 0.5, difference 0.1, SD 1,
// 90% interval; R, the exact probability (se = sqrt(2/3), f = 4):
//   t = qt(0.95, 4); se = sqrt(2/3); vs = 1 / (2 * se * t)
//   integrate(function(v) (pnorm(0.6/se - t*v) + pnorm(0.4/se - t*v) - 1) * 8*v*dchisq(4*v^2, 4),
//             0, vs, rel.tol = 1e-13)$value = 0.00121078748896458
// and with 4 a group (se = sqrt(1/2), f = 6) 0.000658649422665354.
TEST_F(TTestProgram, EquivalenceIntervalOfAVerySmallStudyHasAProbability) {
    const struct {
        const char* n;
        double probability;
    } cases[] = {{"3", 0.00121078748896458}, {"4", 0.000658649422665354}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        ProgramTest::StartFromMenu("mnuEquivCI", 0);
        Accept();
        TypeRows({{0, "0.9"},
                  {1, "0.8"},
                  {2, "-0.5"},
                  {3, "0.5"},
                  {4, "0.1"},
                  {5, "1"},
                  {6, c.n},
                  {7, "1"}});
        const std::string shown = ComputeText(1);
        EXPECT_NEAR(DIMGLOB.ParValue[1], c.probability, 1e-6 * c.probability);
        EXPECT_NEAR(platform::Val(shown), c.probability, 5e-6) << shown;  // as rounded
        EXPECT_TRUE(Prompts().empty());
    }
}

// Sample size 2 open in each of its forms: the value, the difference and the ratio shown all give
// the size of group 2 that reaches the power of the exact noncentral t with n1 = 50.
TEST_F(TTestProgram, SampleSize2InEachForm) {
    auto residual = [](double n2) {
        return ExactTwoSidedPower(48 + n2, 0.5 / std::sqrt(1 / 50.0 + 1 / n2)) - 0.8;
    };
    const double n2 = Root(residual, 10.0, 1e4);  // about 88.6
    struct Case {
        int form;
        double shown;  // n2 in the form
    };
    const Case cases[] = {{0, n2}, {1, n2 - 50}, {2, n2 / 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        StartFromMenu(kUnpaired);
        Choose({2, -1, {{0, 1}, {1, c.form}}});
        Accept();
        TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "50"}});
        // Within 0.1 of group 2's size, as for the equal groups.
        EXPECT_NEAR(Compute(6), c.shown, c.form == 2 ? 0.1 / 50 : 0.1);
    }
    EXPECT_TRUE(Prompts().empty());
}

// A design that cannot be found has no summary statement and no output: the summary, the output
// entries of the File menu and the Output pop-up are offered for a computed value only.
TEST_F(TTestProgram, ADesignNeverFoundOffersNoSummaryOrOutput) {
    struct Case {
        int open;       // the row asked for
        bool computed;  // whether a value is found
    };
    // With 30 in group 1 the power of 0.8 is reached by no ratio of the group sizes within its
    // bounds; the size of group 1 for a ratio of 1 is found.
    const Case cases[] = {{6, false}, {5, true}};
    StartFromMenu(kUnpaired);
    Accept();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "30"}, {6, "1"}});
        boxes.Clear();
        window().cmdParLabel[c.open].UserClick();
        EXPECT_EQ(window().txtParValue[c.open].Text() != "-", c.computed);
        EXPECT_EQ(Prompts().empty(), c.computed) << "Can't Be Calculated.";

        EXPECT_EQ(main().mnuGetInfo[3].Enabled(), c.computed);
        main().mnuFileHead.UserClick();
        for (int i = 9; i <= 11; ++i) EXPECT_EQ(main().mnuFile[i].Enabled(), c.computed) << i;
        EXPECT_TRUE(main().mnuFile[7].Enabled()) << "the analysis itself can be saved";
        platform::ModalScript script;
        window().cmdParLabel[0].UserMouseDown(platform::vbRightButton, 0, 10, 10);
        EXPECT_EQ(script.PoppedUp().size(), c.computed ? 1u : 0u);
        // The command itself checks again.
        main().mnuGetInfo_Click(3);
        EXPECT_EQ(DIMGLOB.SummaryShown, c.computed);
        DIMGNRL::CloseSummaryAndDistrGraph();
    }
}

// A Table, Graph or Monte Carlo window holds its own result: a "-" that a Calculation window of
// the same test has shown does not take the output commands from it.
TEST_F(TTestProgram, TheOutputOfASeriesOrARunFollowsItsOwnWindow) {
    StartFromMenu(kUnpaired);
    Accept();
    TypeInto(5, "2");
    ASSERT_EQ(ComputeText(1), "-") << "the size is refused";
    testsupport::RecordedOutputServices out;
    platform::ModalScript script;
    for (const int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        main().mnuFile[kind].UserClick();
        main().Menu("mnuStudent", kUnpaired).UserClick();
        Accept();
        if (kind < 3) {
            frmShowPar& series = platform::Instance<frmShowPar>();
            for (int i = 0; i < frmShowPar::kBoxes; ++i)
                if (DIMGNRL::StripAmpersand(series.lblParLabel[i].Caption()) == "Sample Size 1")
                    TypeBox(series.txtParValue[i], "30");
            series.cmdOK.UserClick();
        } else {
            frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
            TypeBox(sim.txtSize1[0], "30");
            TypeBox(sim.txtMaxNoOfSim, "200");
            TypeBox(sim.txtSeed, "5");
            sim.cmdOK.UserClick();
        }
        ASSERT_TRUE(DIMGLOB.ResultValid) << ::testing::PrintToString(Prompts());
        main().mnuFileHead.UserClick();
        for (int i = 9; i <= 11; ++i) EXPECT_TRUE(main().mnuFile[i].Enabled()) << i;
        // The pop-up's Print: a table or graph at once, a run's output from its preview.
        const size_t jobs = out.printer.Jobs.size();
        if (kind == 3) script.ThenClick("cmdPrintOutput");
        main().mnuOutputOption_Click(3);
        EXPECT_EQ(out.printer.Jobs.size(), jobs + 1);
    }
}

// An analysis file whose rows hold a number beyond the range of a double ("1E400", which no box
// lets a user type), whatever the sign and whichever row, is refused at opening with one message:
// no window opens and the analysis on screen keeps its valid result. The file as saved opens with
// its result.
TEST_F(TTestProgram, ARowBeyondTheRangeOfADoubleIsRefusedAtOpening) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/quantorel-ttest-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    StartFromMenu(kUnpaired);
    Accept();
    TypeRows({{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {6, "1"}});
    Compute(5);
    const AnalysisRec computed = DIMGLOB.WinAnalysis[DIMGLOB.CurWin];
    ASSERT_EQ(computed.CalcParPos, 5);
    struct Case {
        int row;  // -1: the record as saved
        const char* text;
        const char* caption;  // the row's, as the message names it
    };
    const Case cases[] = {{-1, "", ""},
                          {3, "-1E400", "H1: Mean 2 - Mean 1"},
                          {3, "1E400", "H1: Mean 2 - Mean 1"},
                          {5, "-1E400", "Sample Size 1"},
                          {5, "1E400", "Sample Size 1"}};
    platform::ScopedFileDialogRecorder dialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.text);
        AnalysisRec rec = computed;
        if (c.row >= 0) rec.ParText[static_cast<size_t>(c.row)] = c.text;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(DIMGNRL::EncodeAnalysisRecord(rec, bytes).ok());
        const fs::path path = dir / "a.dim";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        const size_t windows = DIMGLOB.WinAnalysis.size();
        boxes.Clear();
        dialogs.Answer(path.string());
        main().mnuFile[5].UserClick();
        if (c.row < 0) {
            EXPECT_TRUE(boxes.Shown().empty());
            EXPECT_EQ(DIMGLOB.WinAnalysis.size(), windows + 1);
        } else {
            ASSERT_EQ(boxes.Count(), 1u);
            EXPECT_NE(boxes.Last().prompt.find("Is Not a Valid Analysis File: the row \"" +
                                               std::string(c.caption) + "\" holds \"" + c.text +
                                               "\", beyond the largest number a value box takes."),
                      std::string::npos)
                << boxes.Last().prompt;
            EXPECT_EQ(DIMGLOB.WinAnalysis.size(), windows);
        }
        ASSERT_EQ(window().txtParValue[5].Text(), computed.ParText[5]);
        EXPECT_TRUE(DIMGLOB.ResultValid);
        EXPECT_TRUE(window().ResultShown());
        main().mnuFileHead.UserClick();
        EXPECT_TRUE(main().mnuFile[10].Enabled());
        main().mnuGetInfo_Click(3);
        EXPECT_TRUE(DIMGLOB.SummaryShown);
        DIMGNRL::CloseSummaryAndDistrGraph();
    }
    fs::remove_all(dir);
}

// The non-inferiority of a lognormal median keeps the third option group (the second shape) when
// the Welch box is ticked and accepted, as the non-inferiority of a mean does: with two groups the
// second shape's form was read from the wrong group and every calculation was refused.
TEST_F(TTestProgram, NonInferiorityOfMediansWithUnequalSpreadsKeepsTheSecondShape) {
    ProgramTest::StartFromMenu("mnuNonInf", 1);  // Ratio of Medians. Lognormal distribution
    ASSERT_EQ(panel().chkCheck[2].Caption(), "&Uneq.Std.Dev.Satterthwaite");
    panel().chkCheck[2].UserClick();
    ASSERT_EQ(DIMGLOB.NoOfOptGroups, 3);
    Accept();
    ASSERT_EQ(DIMGLOB.NoOfOptGroups, 3);
    EXPECT_TRUE(panel().fraIntPar[2].Visible());
    EXPECT_EQ(Rows().size(), 8u);
    EXPECT_NE(ComputeText(1), "-");
}

// Distribution Parameters > Lognormal Distribution > median (shape unknown) > Test > 2 samples is
// the t test on the log scale: a click on its Welch box lays out the second shape's group (median
// ratio, shape 2, size 2), as its set-up does when the window is switched to again, and the rows
// are read in the forms they show. Before, the click laid out nothing: the OK read the second
// shape's form from the size group, and once the window was switched to again, the "Sample Size
// 2" row of 30 was read as a ratio (a power of 0.88715, that of 30 and 900). Level 0.05, medians
// 1 and 1.2, shape 1 0.3, 30 in sample 1; references in R (Welch's degrees of freedom,
// noncentral t, both tails):
//   w <- function(n1, n2, s1, s2) { v1 <- s1^2 / n1; v2 <- s2^2 / n2;
//     f <- (v1 + v2)^2 / (v1^2 / (n1 - 1) + v2^2 / (n2 - 1)); t <- qt(0.975, f);
//     d <- log(1.2) / sqrt(v1 + v2); 1 - pt(t, f, d) + pt(-t, f, d) }
//   w(30, 30, 0.3, 0.3) = 0.6385984025 (58 degrees of freedom: the t test's power,
//     power.t.test(n = 30, delta = log(1.2), sd = 0.3) 0.63859); w(30, 60, 0.3, 0.6) =
//     0.4764860076.
TEST_F(TTestProgram, LognormalMediansWithUnequalShapesReadTheFormsTheyShow) {
    struct Case {
        const char* shapeRatio;
        const char* sizeRatio;
        double exact;
    };
    for (const Case c : {Case{"1", "1", 0.6385984025}, Case{"2", "2", 0.4764860076}}) {
        SCOPED_TRACE(std::string("shape and size ratios ") + c.shapeRatio);
        ProgramTest::StartFromMenu("mnuPar", 1);
        panel().lstParList.UserSelect(1);  // median (shape unknown)
        panel().optProcedure[0].UserClick();
        panel().optSamples[1].UserClick();
        Accept();
        const int calcWindow = DIMGLOB.CurWin;
        ASSERT_EQ(panel().chkCheck[2].Caption(), "&Uneq.Std.Dev.Satterthwaite");
        // Cleared first: the panel keeps the state the last window left.
        if (panel().chkCheck[2].Value() == platform::vbChecked) panel().chkCheck[2].UserClick();
        EXPECT_EQ(DIMGLOB.NoOfOptGroups, 2);
        panel().chkCheck[2].UserClick();
        ASSERT_EQ(DIMGLOB.NoOfOptGroups, 3);
        EXPECT_TRUE(panel().fraIntPar[2].Visible());
        EXPECT_EQ(std::vector<int>(DIMGLOB.OptGroupId.begin(), DIMGLOB.OptGroupId.begin() + 3),
                  (std::vector<int>{TESTNOR::kMedian2Group, TESTNOR::kShape2Group,
                                    TESTNOR::kSize2Group}));
        panel().optIntPar1[2].UserClick();  // shape 2 / shape 1
        panel().optIntPar2[2].UserClick();  // size 2 / size 1
        Accept();
        const std::vector<int> rows = Rows();
        const std::vector<std::pair<int, std::string>> typed = {
            {0, "0.05"},       {2, "1"},  {3, "1.2"},      {4, "0.3"},
            {5, c.shapeRatio}, {6, "30"}, {7, c.sizeRatio}};
        TypeRows(typed);
        EXPECT_NEAR(Compute(1), c.exact, 5e-6);
        // Another window, and this one again: the same rows, read the same way.
        StartFromMenu(kUnpaired);
        Accept();
        AnalysisWindowOf(calcWindow)->SetFocus();
        ASSERT_EQ(DIMGLOB.CurWin, calcWindow);
        EXPECT_EQ(Rows(), rows);
        EXPECT_NEAR(Compute(1), c.exact, 5e-6);
        EXPECT_TRUE(Prompts().empty());
    }
}

}  // namespace
