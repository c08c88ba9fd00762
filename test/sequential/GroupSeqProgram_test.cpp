// The group-sequential design of normal means as a user drives it: menu, options panel with the
// number of interim analyses, the boundary-family dialog and the interim table, typed rows and a
// click on the open row's label.
#include "sequential/GroupSeq.h"
#include "tests/means/ProgramFixture.h"
#include "ui/frmProgress.h"
#include "ui/frmShiftModel.h"

namespace {

class GroupSeqProgram : public MeansProgramTest {
  protected:
    void ResetModules() override {
        MeansProgramTest::ResetModules();
        GroupSeq::ResetBoundaryCache();
        GroupSeq::LastGridInterim = 0;
    }
    static frmShiftModel& families() { return platform::Instance<frmShiftModel>(); }
};

TEST_F(GroupSeqProgram, PocockSampleSizeOfTwoMeans) {
    StartFromMenu("mnuGrpSeqNorm", 0);
    EXPECT_EQ(DIMGLOB.TestNo, 124);
    EXPECT_TRUE(DIMGLOB.IsGroupSeq);
    panel().optSamples[1].UserClick();
    panel().optTails[1].UserClick();
    panel().optInterim[2].UserClick();
    Accept();
    ASSERT_EQ(DIMGLOB.NoOfInterim, 2);
    ASSERT_EQ(Rows(), (std::vector<int>{0, 1, 61, 62, 2, 4, 5}));
    TypeRows({"0.05", "0.9", "0", "0.5", "1", "", "1"});

    // Pocock in the family dialog, then the interim table with its defaults.
    platform::ModalScript script;
    script.Then([](platform::Form&) {
        EXPECT_EQ(families().OptDistribution[0].Caption(), "Pocock");
        families().OptDistribution[0].UserClick();
        families().cmdOK.UserClick();
    });
    script.Then([](platform::Form& f) {
        EXPECT_EQ(DIMGLOB.GridCells(1, 1), "0.333");
        EXPECT_EQ(DIMGLOB.GridCells(1, 2), "0.667");
        (void)f;
        grid().cmdOK.UserClick();
    });
    // rpact getSampleSizeMeans(getDesignGroupSequential(kMax = 3, typeOfDesign = "P",
    // alpha = 0.05, sided = 2, beta = 0.1), alternative = 0.5, stDev = 1,
    // normalApproximation = TRUE): 96.72 per group.
    EXPECT_NEAR(Compute(5), 96.72, 96.72 * 0.003);
    EXPECT_EQ(script.Shown().size(), 2u);
    for (int k = 1; k <= 3; ++k) EXPECT_NEAR(GroupSeq::UpperBound[k], 2.2895, 2e-3) << k;
    EXPECT_FALSE(platform::Instance<frmProgress>().Loaded());  // closed with the result
    EXPECT_FALSE(DIMGLOB.Calculating);
}

TEST_F(GroupSeqProgram, InterimTableRefusesFractionsOfNoInterimAnalysis) {
    StartFromMenu("mnuGrpSeqNorm", 0);
    panel().optSamples[1].UserClick();
    panel().optTails[1].UserClick();
    panel().optInterim[2].UserClick();
    // clang-format off
    struct Case { std::vector<std::string> cells; std::string message; bool refused; };
    const Case cases[] = {
        {{"0", "0.5"}, "Probability in Cell  (1, 1)  Must Be > 0 and < 1.", false},
        {{"0.5", "1"}, "Probability in Cell  (1, 2)  Must Be > 0 and < 1.", true},
        {{"0.5", "0.5"}, "Numbers in Row 1 Must Be Strictly Increasing.", true},
    };
    // clang-format on
    for (const Case& c : cases) {
        platform::ModalScript script;
        script.Then([](platform::Form&) { families().cmdOK.UserClick(); });
        script.Then(Fill({c.cells}));
        const size_t before = Prompts().size();
        Accept();
        const std::vector<std::string> shown = Prompts();
        ASSERT_GT(shown.size(), before);
        EXPECT_EQ(shown[before], c.message);
        if (c.refused) {
            EXPECT_EQ(Shown(1), "-") << c.message;  // no power from refused fractions
        } else {
            // The refused cell stays where the edit box is: the next entry replaces it.
            EXPECT_NEAR(GroupSeq::InfoFrac[1], 0.5, 1e-6);
            EXPECT_NEAR(GroupSeq::InfoFrac[2], 0.667, 1e-6);
        }
    }
}

}  // namespace
