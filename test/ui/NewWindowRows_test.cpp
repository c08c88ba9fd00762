// A new window of an analysis takes its rows as their texts stand, and those texts are what a user
// typed or a calculation solved: the trial values of a Table or Graph series (its X range, its
// curve values) and the nominal levels of a group-sequential design stay with their own window.
// A simulation panel's levels start from the analysis's own significance level.

#include <gtest/gtest.h>

#include <string>

#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "support/ProgramFixture.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

class NewWindowRows : public ProgramTest {
  protected:
    // A design's interim table opens as at start-up (it remembers the last one shown).
    void ResetModules() override {
        GroupSeq::ResetBoundaryCache();
        GroupSeq::LastGridInterim = 0;
    }
    // Without interim analyses: one level to type.
    static void NewMonteCarloTTest() {
        main().mnuFile[3].UserClick();  // New Monte Carlo Simulation
        main().Menu("mnuStudent", 0).UserClick();
        panel().optInterim[0].UserClick();
        Accept();
    }
    // The box of the Table and Graph panel labelled `label`.
    static platform::TextBox& SeriesBox(const std::string& label) {
        frmShowPar& p = platform::Instance<frmShowPar>();
        for (int k = 0; k < frmShowPar::kBoxes; ++k)
            if (p.lblParLabel[k].Visible() &&
                platform::Replace(p.lblParLabel[k].Caption(), "&", "") == label)
                return p.txtParValue[k];
        ADD_FAILURE() << "no box " << label;
        return p.txtParValue[0];
    }
};

// A Graph of the t test whose curves run over the level (0.01 0.05 0.1) and whose X row is H0's
// difference (-0.3 to 0.3): after it every row the series varied holds the window's value again.
TEST_F(NewWindowRows, ASeriesLeavesTheRowsItVariedAtTheWindowsValues) {
    main().mnuFile[2].UserClick();  // New Graph
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    frmShowPar& graphPanel = platform::Instance<frmShowPar>();
    ASSERT_EQ(DIMGLOB.ZParPos, 0) << "the curves are the level row's";
    const int levelId = DIMGLOB.ParId[0];
    const int xRow = DIMGLOB.XParPos, yRow = DIMGLOB.CalcParPos;
    const int xId = DIMGLOB.ParId[xRow], yId = DIMGLOB.ParId[yRow];
    const std::string level = DIMGLOB.ParValueText[levelId], x = DIMGLOB.ParValueText[xId],
                      y = DIMGLOB.ParValueText[yId];
    ASSERT_EQ(level, "0.05");
    std::string xLabel = DIMGLOB.ParLabel[xId];
    std::erase(xLabel, '&');
    TypeBox(graphPanel.txtZValue, "0.01 0.05 0.1");
    graphPanel.cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    EXPECT_EQ(DIMGLOB.ParValueText[levelId], level);
    EXPECT_EQ(DIMGLOB.ParValueText[xId], x);
    EXPECT_EQ(DIMGLOB.ParValueText[yId], y);
    for (const int row : {0, xRow, yRow})
        EXPECT_DOUBLE_EQ(DIMGLOB.ParValue[row],
                         platform::Val(DIMGLOB.ParValueText[DIMGLOB.ParId[row]]))
            << "row " << row;

    // The curves over H1 instead: the level comes back to its own box as it was.
    graphPanel.cbYXZPar[2].UserSelect(3);
    ASSERT_NE(DIMGLOB.ZParPos, 0);
    EXPECT_EQ(SeriesBox("Significance Level").Text(), level);

    // A new Calculation window and a new Monte Carlo window start from the same rows.
    StartFromMenu("mnuStudent", 0);
    Accept();
    EXPECT_EQ(Shown(0), level);
    NewMonteCarloTTest();
    EXPECT_EQ(SimBox(xLabel).Text(), x);
    EXPECT_EQ(platform::Instance<frmShowIntPar>().txtRejectH0[0].Text(), level);
}

// The simulation panel's level is the analysis's own: not the nominal level of a design computed
// in another window, and a level typed, solved or run at is shared by the level row as designed.
TEST_F(NewWindowRows, ASimulationPanelStartsFromTheAnalysisOwnLevel) {
    frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
    // A Pocock design of three analyses: nominal level 2 (1 - pnorm(2.2895)) = 0.02205 each.
    ComputeNormalMeansDesign(0);
    ASSERT_TRUE(DIMGLOB.ResultValid);
    ASSERT_NEAR(platform::Val(sim.txtRejectH0[0].Text()), 0.02205, 5e-5);

    main().mnuFile[3].UserClick();
    main().Menu("mnuStudent", 0).UserClick();
    panel().optInterim[2].UserClick();
    Accept();
    for (int j = 0; j <= 2; ++j) EXPECT_EQ(sim.txtRejectH0[j].Text(), "0.05") << j;

    // A level typed and solved with in a Calculation window is the next panel's level.
    StartFromMenu("mnuStudent", 0);
    Accept();
    TypeRowsFromTop({"0.02", "0.8"});
    ComputeText(5);
    NewMonteCarloTTest();
    EXPECT_EQ(sim.txtRejectH0[0].Text(), "0.02");

    // A run at a typed level: the level row's text from then on, and so the next panel's level.
    TypeBox(sim.txtRejectH0[0], "0.01");
    TypeBox(sim.txtMaxNoOfSim, "20");
    TypeBox(sim.txtSeed, "7");
    sim.cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    EXPECT_DOUBLE_EQ(DIMGLOB.ParValue[0], 0.01);
    EXPECT_EQ(DIMGLOB.ParValueText[DIMGLOB.ParId[0]], "0.01");
    NewMonteCarloTTest();
    EXPECT_EQ(sim.txtRejectH0[0].Text(), "0.01");
}

}  // namespace
