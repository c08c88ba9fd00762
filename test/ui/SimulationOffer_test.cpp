// File > New Monte Carlo Simulation offers what a simulation can run: from a simulation window,
// that simulation again (its rows, its sizes and the limits of every analysis, not sizes spread
// evenly up to its final size and the final level at each analysis, which ran at another level);
// for a test without a simulation, nothing but a message saying so.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "support/ProgramFixture.h"
#include "ui/MenuTable.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"

namespace {

class SimulationOffer : public ProgramTest {
  protected:
    static frmShowIntPar& sim() { return platform::Instance<frmShowIntPar>(); }

    // The chi-square test of two proportions with one interim analysis, in a new Monte Carlo
    // window.
    static void NewChiSquareSimulation(int interim) {
        main().mnuFile[3].UserClick();
        main().Menu("mnuChi2", 1).UserClick();
        panel().optInterim[interim].UserClick();
        Accept();
    }
    // Every text of the panel a run reads: the rows, and per analysis the sizes and limits.
    static std::vector<std::string> PanelTexts() {
        std::vector<std::string> texts;
        for (int k = 0; k < frmShowIntPar::kRows; ++k)
            if (sim().txtParValue[k].Visible()) texts.push_back(sim().txtParValue[k].Text());
        for (int j = 0; j <= DIMGLOB.NoOfInterim; ++j)
            for (auto* column :
                 {&sim().txtSize1, &sim().txtSize2, &sim().txtRejectH0, &sim().txtAcceptH0})
                if ((*column)[j].Visible()) texts.push_back((*column)[j].Text());
        return texts;
    }
    static std::vector<std::string> Estimates() {
        std::vector<std::string> shown;
        const frmMonte& w = *frmMonte::Current();
        for (int r = 0; r <= DIMGLOB.NoOfInterim + 1; ++r) {
            shown.push_back(w.lblSignEstimate[r].Caption());
            shown.push_back(w.lblPowerEstimate[r].Caption());
        }
        return shown;
    }
};

// Chi-square test > 2 x 2 table, two-sided, 1 interim analysis; 0.3 and 0.3 + 0.15; interim 93
// (reject H0 if p < 0.02151, accept if p > 0.33269), final 185 (0.04536); 20000 studies, seed 11.
// A new window of the same item offered 92, 0.04536 and 1.0 at the interim analysis, and run as
// offered its level was 0.0759 where the first window's is 0.0476: the same studies now give the
// same estimates. Typed and not run, the window's texts are offered the same way; another number
// of analyses is another simulation, offered from the rows.
TEST_F(SimulationOffer, ASimulationOfferedFromASimulationWindowIsThatSimulation) {
    for (const bool run : {true, false}) {
        SCOPED_TRACE(run ? "run" : "typed, not run");
        NewChiSquareSimulation(1);
        TypeBox(SimBox("H1: Proportion 1"), "0.3");
        TypeBox(SimBox("H1: Proportion 2 - Proportion 1"), "0.15");
        TypeBox(sim().txtSize1[0], "93");
        TypeBox(sim().txtSize1[1], "185");
        TypeBox(sim().txtRejectH0[0], "0.02151");
        TypeBox(sim().txtAcceptH0[0], "0.33269");
        TypeBox(sim().txtRejectH0[1], "0.04536");
        TypeBox(sim().txtMaxNoOfSim, "20000");
        TypeBox(sim().txtSeed, "11");
        std::vector<std::string> estimates;
        if (run) {
            sim().cmdOK.UserClick();
            ASSERT_TRUE(DIMGLOB.ResultValid);
            estimates = Estimates();
        }
        const std::vector<std::string> first = PanelTexts();
        ASSERT_EQ(first, (std::vector<std::string>{"0.3", "0.15", "93", "1", "0.02151", "0.33269",
                                                   "185", "1", "0.04536"}));

        NewChiSquareSimulation(1);
        EXPECT_EQ(PanelTexts(), first);
        if (run) {
            sim().cmdOK.UserClick();
            ASSERT_TRUE(DIMGLOB.ResultValid);
            EXPECT_EQ(Estimates(), estimates);
        }

        // Two interim analyses: evenly spaced sizes up to the final one, the level at each.
        NewChiSquareSimulation(2);
        EXPECT_EQ(sim().txtSize1[0].Text(), "62");
        EXPECT_EQ(sim().txtRejectH0[0].Text(), "0.04536");
        EXPECT_EQ(sim().txtAcceptH0[0].Text(), "1.0");
        // Back to one interim analysis in the same window: the offer again.
        panel().optInterim[1].UserClick();
        Accept();
        EXPECT_EQ(PanelTexts(), first);
        boxes.Clear();
    }
}

// Every test item without a simulation, computed in a Calculation window, then File > New Monte
// Carlo Simulation and OK on the options panel the Calculation left: one message naming the test,
// and no simulation panel (the log-rank tests by Schoenfeld's and Freedman's formulas gave
// "Can't Be Calculated For Any x-value." at the simulation's OK, a group-sequential design a panel
// with no rows whose OK did nothing).
TEST_F(SimulationOffer, ATestWithoutASimulationSaysSo) {
    int items = 0;
    for (const MenuTable::Row& row : MenuTable::Rows()) {
        if (row.kind != MenuTable::Kind::Test || row.MenuCode == MenuTable::kNoCode ||
            !SELLIST::HasNoSimulation(row.MenuCode) ||
            SELLIST::IsSimulationOnlyTest(SELLIST::MenuCodeToTest(row.MenuCode)))
            continue;
        const std::string title = DIMGNRL::StripAmpersand(MenuTable::TitleOf(row.MenuCode));
        SCOPED_TRACE(title);
        Restart();
        StartFromMenu(row.Array, row.Index);
        Accept();
        main().mnuFile[3].UserClick();
        ASSERT_EQ(SELLIST::ActiveWindowKind(), SELLIST::kMonteCarloWindow);
        boxes.Clear();
        Accept();
        EXPECT_EQ(Prompts(),
                  std::vector<std::string>{title + " Is Not Available as Monte Carlo Simulation."});
        EXPECT_FALSE(frmShowIntPar::IfLoaded());
        EXPECT_EQ(DIMGLOB.LastParPos, 0);
        ++items;
    }
    EXPECT_GE(items, 40);
}

}  // namespace
