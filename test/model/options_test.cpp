// The option-group and check-box tables as start-up builds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "model/DIMGLOB.h"

namespace {

// The tables are global and one of the tests changes them, so each test starts from a fresh reset.
class OptionTables : public ::testing::Test {
  protected:
    void SetUp() override { ResetDimGlob(); }
};

// The value is the number of the button chosen at start, counted from 0. An empty b2 marks a group
// with two buttons, such as 10.
struct GroupRow {
    int id;
    const char* title;
    const char* b0;
    const char* b1;
    const char* b2;
    int value;
};

// Rows copied from the designed option-group table, irregular texts included.
const GroupRow kGroups[] = {
    {0, "", "H1:Mean", "H1:Mean-H0:Mean", "H1:Mean/H0:Mean", 0},
    {2, "", "Sample Size 2", "Size 2 - Size 1", "Size 2 / Size 1", 2},
    {10, "H1:", "Median 2", "Median2/Median1", "", 1},
    {11, "", "H1:Proportion", "H1:Prop.- H0:Prop.", "H1:Prop./ H0:Prop", 0},
    {14, "", "H1:Location", "H1:Loc.- H0:Loc.", "H1:Loc./ H0:Loc.", 1},
    {17, "H1: Effect Size", "Std.Dev of Means", "Any Mean Differ.", "Min Mean Differ.", 0},
    {21, "", "H1:Mean of Diff.", "H1:Mean-H0:Mean", "H1:Mean/H0:Mean", 0},
    {32, "H1:", "P(Event at m+SD)", "Odds Ratio", "", 1},
    {37, "H1: Effect Size", "Std.Dev of Prop.", "Any p(i,j) - p(k,j)", "Min p(i,j) - p(k,j)", 0},
    {39, "Correlation Matrix", "Comp.Symmetry", "Auto Correlation", "General Matrix", 0},
    {45, "H1:Cronbach's alpha", "Alpha 2", "Alpha 2 - Alpha 1", "Alpha 2 / Alpha 1", 0},
    {47, "Parameterization", "Treat+Per+Carry", "Treat+Per+Trt * Per", "Seq+Treat+Per", 2},
    {49, "Concordance Coeff.", "H1:Coefficient", "H1:Coef-H0:Coeff", "H1:Coef/H0:Coeff", 0},
    {54, "Power definitions", "Disjunctive Power", "Conjunctive Power", "Average Power", 0},
    {58, "Rate Distribution", "Constant", "Gamma Distributed", "", 0},
};

TEST_F(OptionTables, RepresentativeGroupsAsDesigned) {
    for (const GroupRow& g : kGroups) {
        SCOPED_TRACE(g.id);
        EXPECT_EQ(DIMGLOB.OptGroupTitle[g.id], g.title);
        EXPECT_EQ(DIMGLOB.OptGroupCaption[g.id][0], g.b0);
        EXPECT_EQ(DIMGLOB.OptGroupCaption[g.id][1], g.b1);
        EXPECT_EQ(DIMGLOB.OptGroupCaption[g.id][2], g.b2);
        // The fourth caption slot exists but is empty in these groups.
        EXPECT_EQ(DIMGLOB.OptGroupCaption[g.id][3], "");
        EXPECT_EQ(DIMGLOB.OptGroupValue[g.id], g.value);
    }
}

TEST_F(OptionTables, StartUpChoicesOfEveryGroup) {
    // Groups named in neither of the first two sets start on button 0. No group of onButton2 is in
    // twoButtons, since it would then start on a button without a caption.
    const std::set<int> onButton2 = {2, 5, 7, 8, 18, 22, 24, 25, 28, 29, 30, 31, 41, 46, 47, 53};
    const std::set<int> onButton1 = {1, 10, 12, 13, 14, 16, 20, 32, 52};
    const std::set<int> twoButtons = {10, 13, 16, 19, 26, 32, 40, 42, 52, 57, 58};
    for (int id = 0; id <= kMaxOptGroupId; ++id) {
        SCOPED_TRACE(id);
        // Group 46 is expected on button 2, group 14 on button 1 and group 0 on button 0.
        const int expected = onButton2.count(id) ? 2 : onButton1.count(id) ? 1 : 0;
        EXPECT_EQ(DIMGLOB.OptGroupValue[id], expected);
        // The check works both ways: a third caption must be missing in the listed groups and
        // present in all others.
        EXPECT_EQ(DIMGLOB.OptGroupCaption[id][2].empty(), twoButtons.count(id) == 1);
        EXPECT_FALSE(DIMGLOB.OptGroupCaption[id][0].empty());
        EXPECT_FALSE(DIMGLOB.OptGroupCaption[id][1].empty());
        EXPECT_TRUE(DIMGLOB.OptGroupCaption[id][3].empty());
    }
}

TEST_F(OptionTables, CheckBoxes) {
    for (int id = 0; id <= kMaxCheckId; ++id) {
        SCOPED_TRACE(id);
        // Boxes 11 and 12 start ticked and the others clear.
        EXPECT_EQ(DIMGLOB.CheckValue[id], (id == 11 || id == 12) ? 1 : 0);
        const std::string& c = DIMGLOB.CheckCaption[id];
        // One ampersand per caption gives each box exactly one access key.
        EXPECT_EQ(std::count(c.begin(), c.end(), '&'), 1);
    }
    EXPECT_EQ(DIMGLOB.CheckCaption[0], "&Degrees Of Freedom");
    EXPECT_EQ(DIMGLOB.CheckCaption[1], "&Continuity Correction");
    EXPECT_EQ(DIMGLOB.CheckCaption[2], "Arc Si&ne Transformation");
    EXPECT_EQ(DIMGLOB.CheckCaption[6], "&Wilcoxon-Mann-Whitney test");
    EXPECT_EQ(DIMGLOB.CheckCaption[11], "Additive &Effects");
    EXPECT_EQ(DIMGLOB.CheckCaption[12], "&Medians");
    EXPECT_EQ(DIMGLOB.CheckCaption[16], "&Uneq.Std.Dev.Satterthwaite");
    EXPECT_EQ(DIMGLOB.CheckCaption[36], "T&wo-sided Conf. Interval");
    EXPECT_EQ(DIMGLOB.CheckCaption[39], "&Use Var(H1) under H0");
}

TEST_F(OptionTables, ChoicesPersistUntilReset) {
    // A choice belongs to the identifier and stays until changed; only a reset restores it.
    DIMGLOB.OptGroupValue[2] = 0;
    // The start value is 1, so the change to 0 can be told apart from the state after the reset.
    DIMGLOB.CheckValue[11] = 0;
    DIMGLOB.OptGroupCaption[32][0] = "P(Event at X=1)";
    // Read before the reset to show that the choice stays where it was put.
    EXPECT_EQ(DIMGLOB.OptGroupValue[2], 0);
    ResetDimGlob();
    EXPECT_EQ(DIMGLOB.OptGroupValue[2], 2);
    EXPECT_EQ(DIMGLOB.CheckValue[11], 1);
    // The reset restores captions too, so a text replaced while the program runs does not outlast
    // it.
    EXPECT_EQ(DIMGLOB.OptGroupCaption[32][0], "P(Event at m+SD)");
}

}  // namespace
