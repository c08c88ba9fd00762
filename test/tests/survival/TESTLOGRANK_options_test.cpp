// The options panel and the parameter rows of the exponential-survival tests, on the headless
// options panel, as the program sets them up and as clicks change them.

#include "SurvivalFixture.h"
#include "platform/Controls.h"

namespace {

class SurvivalOptions : public SurvivalTest {
  protected:
    // The analysis as a Monte Carlo Simulation window (kind 3) or a Calculation window holds it.
    static void InWindowOfKind(int kind) {
        DimGlob& g = DIMGLOB;
        g.WinAnalysis.resize(2);
        g.WinAnalysis[1].WinKind = kind;
        g.CurWin = 1;
    }
    static bool Ticked(int box) { return panel().chkCheck[box].Value() == platform::vbChecked; }
    static std::vector<int> VisibleChecks() {
        std::vector<int> shown;
        for (int i = 0; i < 5; ++i)
            if (panel().chkCheck[i].Visible()) shown.push_back(i);
        return shown;
    }
};

constexpr int kFree = -1;  // a row whose id depends on a form

TEST_F(SurvivalOptions, RowLayouts) {
    struct Case {
        const char* what;
        int testNo, samples, tails;
        std::vector<std::pair<int, int>> groups;  // stored choices (group id, option)
        std::vector<int> ticked;                  // check boxes ticked
        std::vector<int> rows;
        int offset;
    };
    // clang-format off
    const Case cases[] = {
        {"205, two samples, values", 205, 2, 2, {{5, 0}, {8, 0}, {2, 0}}, {},
         {0, 1, 332, 9, 73, 10, 33, 11, 13, 45, 4, 37}, 1},
        {"205, loss difference, size ratio", 205, 2, 2, {{5, 0}, {8, 1}, {2, 2}}, {},
         {0, 1, 332, 9, 73, 10, 33, 11, 13, 46, 4, 5}, 1},
        {"205, loss ratio, size difference", 205, 2, 2, {{5, 0}, {8, 2}, {2, 1}}, {},
         {0, 1, 332, 9, 73, 10, 33, 11, 13, 49, 4, 38}, 1},
        {"31, events, ratio", 31, 2, 2, {{55, 1}, {5, 2}}, {}, {0, 1, 264, 99, 5}, -1},
        {"31, events, hazard 1 and ratio", 31, 2, 2, {{55, 1}, {5, 0}}, {},
         {0, 1, 9, 264, 99, 5}, 0},
        {"31, time at risk", 31, 2, 2, {{55, 2}}, {}, {0, 1, 9, 264, 347, 5}, 0},
        {"31, sample size, incidence, accrual table", 31, 2, 2, {{55, 0}, {30, 2}, {2, 2}},
         {3, 28}, {0, 1, 53, 80, 10, 343, 11, 119, 122, 4, 5}, 0},
        {"31, total sample size", 31, 2, 2, {{55, 0}, {8, 2}}, {35},
         {0, 1, 9, 264, 10, 33, 11, 13, 49, 320, 5}, 0},
        {"203, one sample, equivalence", 203, 1, 3, {{55, 0}}, {},
         {0, 1, 166, 167, 81, 10, 33, 11, 84, 163}, 1},
        {"203, one sample, hazard difference", 203, 1, 2, {{55, 0}, {4, 1}}, {},
         {0, 1, 63, 43, 10, 33, 11, 84, 163}, 0},
        {"204, one sample, medians, events", 204, 1, 2, {{55, 1}, {9, 2}}, {12},
         {0, 1, 89, 92, 99}, 0},
        {"204, events, ratio: no group-1 row", 204, 2, 2, {{55, 1}, {5, 2}}, {},
         {0, 1, 332, 74, 99, 5}, 0},
        {"203, events, difference", 203, 2, 2, {{55, 1}, {5, 1}}, {},
         {0, 1, 64, 9, 65, 99, 5}, 1},
        {"205, equivalence, sample size", 205, 2, 3, {{55, 0}, {5, 2}, {8, 0}, {2, 2}}, {},
         {0, 1, 29, 30, 9, 74, 10, 33, 11, 13, 45, 4, 5}, 2},
        {"203, equivalence, medians", 203, 2, 3, {{55, 1}, {10, 0}}, {12},
         {0, 1, 77, 78, 94, 95, 99, 5}, 2},
        {"204, incidence, ratio", 204, 2, 2, {{55, 0}, {7, 2}, {30, 0}, {2, 0}}, {3},
         {0, 1, 333, 53, 80, 10, 33, 11, 119, 120, 4, 37}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        ResetDimGlob();
        UntickBoxes();
        ResetSurvivalModules();
        DimGlob& g = DIMGLOB;
        for (const auto& [id, option] : c.groups) g.OptGroupValue[id] = option;
        for (int id : c.ticked) g.CheckValue[id] = 1;
        g.IsTestAnalysis = true;
        g.TestNo = c.testNo;
        g.NoOfSamples = c.samples;
        g.NoOfTails = c.tails;
        g.TestTitle = "t";
        SELLIST::RedoSetup();
        ASSERT_EQ(g.NoOfSamples, c.samples) << c.what;
        ListRows();
        EXPECT_EQ(RowIds(), c.rows) << c.what;
        EXPECT_EQ(TESTLOGRANK::state().ParOffset, c.offset) << c.what;
    }
}

TEST_F(SurvivalOptions, PanelsByWindowAndDesign) {
    // A Monte Carlo Simulation window of the log-rank test: no accrual table.
    InWindowOfKind(3);
    StartTest(331, 2, 2, {}, {28});
    EXPECT_EQ(CheckIds(), (std::vector<int>{3, 12, 35}));
    ListRows();
    EXPECT_EQ(TESTLOGRANK::state().AccrualTableFlag, 0);
    EXPECT_EQ(DIMGLOB.ParId[5], 33) << "the accrual rate, not the number of intervals";
    // A simulated maximum-likelihood test is dimensioned by sample size only.
    DIMGLOB.OptGroupValue[55] = 2;
    StartTest(204, 2, 2);
    EXPECT_EQ(DIMGLOB.OptGroupValue[55], 0);
    EXPECT_FALSE(panel().optIntPar0[1].Enabled());
    EXPECT_FALSE(panel().optIntPar0[2].Enabled());
    EXPECT_EQ(CheckIds(), (std::vector<int>{3, 12, 35}));

    // The group-sequential log-rank design keeps its boundary family and adds "&Fixed Interim
    // Times"; its analyses are scheduled by information only without it.
    InWindowOfKind(0);
    DIMGLOB.IsGroupSeq = true;
    DIMGLOB.ShiftDistr = 4;
    StartTest(127, 2, 2);
    EXPECT_EQ(CheckIds(), (std::vector<int>{3, 12, 28, 35, 38}));
    ListRows();
    EXPECT_EQ(DIMGLOB.ShiftDistr, 4);
    EXPECT_TRUE(DIMGLOB.FreeInterimTimes);
    StartTest(127, 2, 2, {}, {38});
    ListRows();
    EXPECT_FALSE(DIMGLOB.FreeInterimTimes);
    EXPECT_EQ(TESTLOGRANK::state().FixedInterimTimes, 1);
}

TEST_F(SurvivalOptions, NumberOfEventsAndBackInTheLogRankTest) {
    StartTest(31, 2, 2);
    EXPECT_EQ(GroupIds(), (std::vector<int>{55, 8, 2}));
    EXPECT_EQ(VisibleChecks(), (std::vector<int>{0, 1, 2, 3}));
    panel().optIntPar0[1].UserClick();  // "Number of Events"
    EXPECT_EQ(GroupIds(), (std::vector<int>{55}));
    EXPECT_EQ(CheckIds(), (std::vector<int>{3, 12}));
    EXPECT_EQ(VisibleChecks(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(panel().fraIntPar[1].Visible());
    panel().optIntPar0[0].UserClick();  // back to "Sample Size"
    EXPECT_EQ(GroupIds(), (std::vector<int>{55, 8, 2}));
    EXPECT_EQ(VisibleChecks(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(panel().chkCheck[2].Caption(), "&User Defined Accrual");
    EXPECT_EQ(panel().optIntPar1[2].Caption(), "Loss 2 / Loss 1");
    // "&Total Sample Size" takes the size form group away.
    panel().chkCheck[3].UserClick();
    EXPECT_EQ(GroupIds(), (std::vector<int>{55, 8}));
    EXPECT_EQ(DIMGLOB.CheckValue[35], 1);
    // "I&ncidence" turns the loss group into the loss-incidence group.
    panel().chkCheck[0].UserClick();
    EXPECT_EQ(GroupIds(), (std::vector<int>{55, 30}));
    EXPECT_EQ(panel().optIntPar1[0].Caption(), "Loss Incidence 2");
}

TEST_F(SurvivalOptions, MediansInTheMaximumLikelihoodTest) {
    StartTest(205, 2, 2, {{5, 2}});
    EXPECT_EQ(GroupIds(), (std::vector<int>{55, 5, 8, 2}));
    EXPECT_TRUE(panel().optIntPar1[2].Value());  // "Hazard2 / Hazard1"
    panel().chkCheck[1].UserClick();             // "&Medians"
    EXPECT_EQ(DIMGLOB.OptGroupId[1], 10);
    EXPECT_FALSE(panel().optIntPar1[2].Visible());
    EXPECT_TRUE(panel().optIntPar1[1].Value());
    EXPECT_EQ(panel().optIntPar1[1].Caption(), "Median2/Median1");
    EXPECT_EQ(DIMGLOB.OptGroupValue[10], 1);
    ListRows();
    EXPECT_EQ(RowIds(), (std::vector<int>{0, 1, 93, 94, 96, 10, 33, 11, 13, 49, 4, 5}));
    // Both boxes: the medians win, the losses stay incidences.
    panel().chkCheck[0].UserClick();
    EXPECT_EQ(GroupIds(), (std::vector<int>{55, 10, 30, 2}));
    // One sample: the hazard group of medians.
    StartTest(205, 1, 2, {}, {12});
    EXPECT_EQ(GroupIds(), (std::vector<int>{55, 9}));
}

TEST_F(SurvivalOptions, OneSampleStaysChosen) {
    StartTest(203, 2, 2);
    panel().optSamples[0].UserClick();
    EXPECT_EQ(DIMGLOB.NoOfSamples, 1);
    EXPECT_TRUE(panel().optSamples[0].Value());
    EXPECT_FALSE(panel().optSamples[2].Enabled());
    EXPECT_EQ(GroupIds(), (std::vector<int>{55, 4}));
    // The log-rank tests are two-sample tests without two one-sided tests.
    panel().optTails[2].SetValue(true);
    StartTest(31, 1, 2);
    EXPECT_EQ(DIMGLOB.NoOfSamples, 2);
    EXPECT_TRUE(panel().optTails[1].Value());
    EXPECT_FALSE(panel().optTails[2].Enabled());
}

TEST_F(SurvivalOptions, TitleWords) {
    struct Case {
        int testNo, samples;
        std::vector<int> ticked;
        const char* menu;
        const char* title;
    };
    // clang-format off
    const Case cases[] = {
        {203, 1, {},   "Hazard Difference test (Lachin - Foulkes)", "Hazard Difference Approach (Lachin - Foulkes)"},
        {203, 1, {3},  "Hazard Difference test (Lachin - Foulkes)", "Incidence Difference Approach (Lachin - Foulkes)"},
        {204, 1, {12}, "Hazard Ratio test (George - Desu)",          "Median Ratio Approach (George - Desu)"},
        {204, 2, {12}, "Hazard Ratio test (George - Desu)",          "Median Ratio test (George - Desu)"},
        {202, 2, {12}, "LOG(Hazard) approach (George - Desu)",       "LOG(Hazard) approach (George - Desu)"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ResetDimGlob();
        StartTest(c.testNo, c.samples, 2, {}, c.ticked);
        DIMGLOB.TestTitle = c.menu;
        ListRows();
        EXPECT_EQ(DIMGLOB.TestTitle, c.title) << c.menu;
    }
}

}  // namespace
