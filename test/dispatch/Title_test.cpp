/*
 * Sets up analysis settings in the global DIMGLOB, has SELLIST::BuildAnalysisTitle compose the
 * title from them, and compares the whole string, so that punctuation, blanks and the order of the
 * parts all count. The fixture starts from test 0 with two tails, and a case that needs another
 * test calls StartTest before giving its own settings. Check boxes also go through the shared
 * frmShowSmp panel, which holds their captions. The last test leaves titles aside and checks the
 * list of estimable quantities that FillEstimList puts into the same panel.
 */
#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace {

class Titles : public DispatchTest {
  protected:
    void SetUp() override {
        DispatchTest::SetUp();
        StartTest(0);
        DIMGLOB.TestTitle = "Student's t-test, Unpaired";
        DIMGLOB.NoOfTails = 2;
    }
    void TearDown() override {
        // The handler set by the last test captures a local vector by reference, and the panel
        // outlives that test. It is dropped before Unload so that no later click can write to a
        // vector that is gone.
        panel().lstParList.OnClick = nullptr;
        panel().Unload();
        DispatchTest::TearDown();
    }
    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }

    // Shows check box `box` with identifier id, ticked or not, captioned as the panel fills it.
    static void ShowCheck(int box, int id, bool ticked) {
        // The count follows the box last shown, so boxes must be shown in ascending order: box 0
        // after box 1 would set the count back to 1. Box position indexes CheckId and the panel's
        // captions, while the tick and the catalogue caption are indexed by the identifier.
        DIMGLOB.NoOfChecks = box + 1;
        DIMGLOB.CheckId[box] = id;
        DIMGLOB.CheckValue[id] = ticked ? 1 : 0;
        panel().chkCheck[box].SetCaption(DIMGLOB.CheckCaption[id]);
    }
    // Builds the title afresh on each call, so a test can change one setting and ask again.
    static std::string Title() {
        SELLIST::BuildAnalysisTitle();
        return DIMGLOB.AnalysisTitle;
    }
};

TEST_F(Titles, SidednessAndTickedMethods) {
    EXPECT_EQ(Title(), "Student's t-test, Unpaired, two-sided.");
    ShowCheck(0, 16, true);
    EXPECT_EQ(Title(), "Student's t-test, Unpaired, two-sided, Uneq.Std.Dev.Satterthwaite.");
    ShowCheck(0, 16, false);
    EXPECT_EQ(Title(), "Student's t-test, Unpaired, two-sided.");
    ShowCheck(0, 0, true);  // degrees of freedom never enter the title
    EXPECT_EQ(Title(), "Student's t-test, Unpaired, two-sided.");
    // Takes the box out of the count, so the next titles differ by their sidedness alone.
    DIMGLOB.NoOfChecks = 0;
    DIMGLOB.NoOfTails = 1;
    EXPECT_EQ(Title(), "Student's t-test, Unpaired, one-sided.");
    DIMGLOB.NoOfTails = 3;
    EXPECT_EQ(Title(), "Student's t-test, Unpaired, two one-sided.");
    // A multiple comparison of one analysis adds no period of its own; the ending adds one only
    // where the title does not already end in one.
    StartTest(137);
    DIMGLOB.IsMultComp = true;
    DIMGLOB.NoOfTails = 0;
    // The blanks after the period must go too, or the ending would not see that the title already
    // has one.
    DIMGLOB.TestTitle = "Comparison With the Best.  ";
    EXPECT_EQ(Title(), "Comparison With the Best.");
    DIMGLOB.TestTitle = "Comparison With the Best";
    EXPECT_EQ(Title(), "Comparison With the Best.");
    DIMGLOB.NoOfStages = 2;
    EXPECT_EQ(Title(), "Comparison With the Best.");
}

TEST_F(Titles, GroupSequentialDesignsCountTheirInterimAnalyses) {
    StartTest(124);
    DIMGLOB.TestTitle = "Normal Distribution Means, Design";
    DIMGLOB.IsGroupSeq = true;
    const char* endings[] = {", two-sided, No Interim Analyses.",
                             ", two-sided, 1 Interim Analysis.", ", two-sided, 2 Interim Analyses.",
                             ", two-sided, 5 Interim Analyses."};
    // Runs parallel to endings: 0 is written as "No", 1 takes the singular and larger counts the
    // plural.
    const int counts[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) {
        DIMGLOB.NoOfInterim = counts[i];
        EXPECT_EQ(Title(), std::string("Normal Distribution Means, Design") + endings[i]);
    }
}

TEST_F(Titles, ConfidenceIntervalsOfDistributionProblems) {
    // The title now comes from DistrName and EstimTitle; the TestTitle left by SetUp must not
    // appear. ProcedureKind picks the words between them.
    DIMGLOB.IsTestAnalysis = false;
    DIMGLOB.DistrName = "Normal Distribution";
    DIMGLOB.EstimTitle = "Mean (Std.Dev. known)";
    DIMGLOB.ProcedureKind = 2;
    // Three tails read "two sided CI" for an interval, but "two one-sided" for a test.
    DIMGLOB.NoOfTails = 3;
    EXPECT_EQ(Title(),
              "Normal Distribution. Conf. Interval for Mean (Std.Dev. known), two sided CI.");
    DIMGLOB.ProcedureKind = 1;
    DIMGLOB.NoOfTails = 2;
    EXPECT_EQ(Title(), "Normal Distribution. Point Estimate of Mean (Std.Dev. known), two-sided.");
    DIMGLOB.ProcedureKind = 0;
    DIMGLOB.NoOfTails = 1;
    EXPECT_EQ(Title(), "Normal Distribution. Test of Mean (Std.Dev. known), one-sided.");
}

TEST_F(Titles, TwoSidedIntervalBoxRewritesTheSidedness) {
    StartTest(81);
    DIMGLOB.TestTitle = "Difference of Means";
    DIMGLOB.NoOfTails = 2;
    ShowCheck(0, 1, true);
    // Box 36 adds no term of its own. Unticked, it turns the "two-sided" of NoOfTails = 2 into
    // "one-sided", and "CI" goes to the end of the title, behind the other ticked terms.
    ShowCheck(1, 36, false);
    EXPECT_EQ(Title(), "Difference of Means, one-sided, Continuity Correction CI.");
    DIMGLOB.CheckValue[36] = 1;
    EXPECT_EQ(Title(), "Difference of Means, two-sided, Continuity Correction CI.");
    DIMGLOB.NoOfTails = 0;  // no "sided" in the title: the box changes nothing
    EXPECT_EQ(Title(), "Difference of Means, Continuity Correction.");
    // A title that names a confidence interval has its sidedness name it already: once.
    DIMGLOB.TestTitle = "Non-inferiority, Confidence Interval, Difference of Means";
    DIMGLOB.NoOfTails = 2;
    DIMGLOB.CheckValue[36] = 0;
    EXPECT_EQ(Title(),
              "Non-inferiority, Confidence Interval, Difference of Means, one-sided CI, "
              "Continuity Correction.");
    DIMGLOB.CheckValue[36] = 1;
    EXPECT_EQ(Title(),
              "Non-inferiority, Confidence Interval, Difference of Means, two-sided CI, "
              "Continuity Correction.");
}

TEST_F(Titles, ModelTermsOfDesigns) {
    StartTest(69);
    DIMGLOB.TestTitle = "Two-way Crossover Design, Additive Model";
    DIMGLOB.OptGroupId[1] = 47;
    const char* effects[] = {"treatment, period, carryover",
                             "treatment, period, treatment by period",
                             "sequence, treatment, period"};
    for (int button = 0; button < 3; ++button) {
        // The button's index alone selects the list of effects; the two blanks before "Fixed"
        // belong to the expected text.
        DIMGLOB.OptGroupValue[47] = button;
        EXPECT_EQ(Title(), std::string("Two-way Crossover Design, Additive Model, two-sided,  "
                                       "Fixed effects for ") +
                               effects[button] + ".");
    }
    StartTest(3);
    DIMGLOB.TestTitle = "Two-way ANOVA";
    DIMGLOB.OptGroupId[0] = 5;
    DIMGLOB.OptGroupCaption[5][1] = "Interaction";
    // The value indexes the group's captions, so 1 picks "Interaction".
    DIMGLOB.OptGroupValue[5] = 1;
    EXPECT_EQ(Title(), "Two-way ANOVA, two-sided, Interaction.");

    StartTest(50);
    DIMGLOB.TestTitle = "Savage test";
    EXPECT_EQ(Title(), "Savage test, two-sided, Exponential distribution.");
    // Entry 1 must exist before CurWin points to it.
    DIMGLOB.WinAnalysis.resize(2);
    DIMGLOB.CurWin = 1;
    DIMGLOB.WinAnalysis[1].WinKind = 3;  // a simulation names no distribution for test 50 ...
    EXPECT_EQ(Title(), "Savage test, two-sided.");
    StartTest(62);  // ... but does for the rank correlations
    DIMGLOB.TestTitle = "Spearman's rho";
    EXPECT_EQ(Title(), "Spearman's rho, two-sided, Normal distribution.");
}

TEST_F(Titles, ConditionalPowerNamesItsKind) {
    StartTest(401);
    DIMGLOB.TestTitle = "Normal Distribution Means, Predictive Power";
    DIMGLOB.OptGroupId[0] = 7;
    DIMGLOB.OptGroupCaption[7][2] = "Under H1";
    // Here the chosen caption stands in parentheses before the sidedness, not after it as in the
    // ANOVA title.
    DIMGLOB.OptGroupValue[7] = 2;
    DIMGLOB.NoOfTails = 1;
    EXPECT_EQ(Title(), "Normal Distribution Means, Predictive Power (Under H1), one-sided.");
}

TEST_F(Titles, EstimableQuantitiesAndTheirSelection) {
    std::vector<int> clicks;
    panel().lstParList.OnClick = [&] { clicks.push_back(panel().lstParList.ListIndex()); };
    // Out of range for a list of two, so the selection falls back to 0, and the handler must see
    // exactly one click, at index 0.
    DIMGLOB.ParVariant = 3;
    SELLIST::FillEstimList(1);  // lognormal: two quantities
    EXPECT_EQ(DIMGLOB.EstimQuantity,
              (std::vector<std::string>{"median (shape known)", "median (shape unknown)"}));
    EXPECT_EQ(DIMGLOB.ParVariant, 0);
    EXPECT_EQ(panel().lstParList.ListCount(), 2);
    EXPECT_EQ(clicks, std::vector<int>{0});

    // The last index of a list of three is still valid and is kept.
    DIMGLOB.ParVariant = 2;
    SELLIST::FillEstimList(2);
    EXPECT_EQ(panel().lstParList.List(2), "scale (location unknown)");
    EXPECT_EQ(panel().lstParList.ListIndex(), 2);
    EXPECT_EQ(DIMGLOB.EstimQuantity.size(), 3u);
    SELLIST::FillEstimList(10);
    EXPECT_EQ(panel().lstParList.List(3), "regression coefficient");
}

}  // namespace
