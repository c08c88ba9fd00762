// The simulation panel of a Monte Carlo window marks a row whose value comes from a data table as
// the Calculation window does: blue text, the tool tip on its box and label, and the hint line
// under the panel, which grows by the hint's height once. A panel without such a row shows no hint
// and keeps the height of its rows and analyses.

#include "ui/frmShowIntPar.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dispatch/DIMGNRL_Derived.h"
#include "model/DIMGLOB.h"
#include "platform/Color.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"

namespace {

class SimulationPanel : public ProgramTest {
  protected:
    static frmShowIntPar& sim() { return platform::Instance<frmShowIntPar>(); }
    // A new Monte Carlo window with the analysis of menu item (array, index), its options as
    // preset.
    static void StartSimulation(std::string_view array, int index) {
        main().mnuFile[3].UserClick();  // New Monte Carlo Simulation
        main().Menu(array, index).UserClick();
        Accept();
        ASSERT_TRUE(sim().Loaded());
    }
    static int RowsShown() { return DIMGLOB.NoOfTableParRows + 1; }
    // Two rows to a line, one line per analysis, the run settings below them.
    static int RowsHeight() {
        const int shown = RowsShown();
        const int lines = shown > 0 ? (shown - 1) / 2 + 1 : 0;
        return lines * 360 + 1550 + 360;
    }
};

TEST_F(SimulationPanel, ARowFromAGridIsMarkedAndTheHintGrowsThePanelOnce) {
    StartSimulation("mnuANOVA", 0);  // One-way, fixed effects: its effect comes from the means
    const std::string label = "H1: Standard Deviation of Means";
    platform::TextBox& box = SimBox(label);
    EXPECT_EQ(box.ForeColor(), platform::vbBlue);
    EXPECT_EQ(box.ToolTipText(), DIMGNRL::DerivedToolTip);
    int k = 0;
    while (&sim().txtParValue[k] != &box) ++k;
    EXPECT_EQ(sim().lblParName[k].ToolTipText(), DIMGNRL::DerivedToolTip);
    EXPECT_EQ(SimBox("Standard Deviation").ForeColor(), platform::vbWindowText);
    EXPECT_EQ(SimBox("Standard Deviation").ToolTipText(), "");

    EXPECT_TRUE(sim().lblGetCalc.Visible());
    EXPECT_EQ(sim().lblGetCalc.Caption(),
              "Double-click Blue Text to Calculate the Value from Table(s).");
    const int height = RowsHeight() + sim().lblGetCalc.Height();
    EXPECT_EQ(sim().Height(), height);
    EXPECT_EQ(sim().lblGetCalc.Top(), RowsHeight() - sim().NonClientHeight())
        << "under the run settings";
    EXPECT_EQ(sim().lblGetCalc.Top() + sim().lblGetCalc.Height(), sim().InnerHeight())
        << "inside the grown panel";

    Accept();  // the options accepted again refill the panel
    EXPECT_EQ(sim().Height(), height) << "the hint grows the panel once";
    EXPECT_TRUE(sim().lblGetCalc.Visible());
}

TEST_F(SimulationPanel, WithoutARowFromATableThereIsNoHint) {
    StartSimulation("mnuStudent", 0);
    EXPECT_FALSE(sim().lblGetCalc.Visible());
    EXPECT_EQ(sim().Height(), RowsHeight());
    for (int k = 0; k < RowsShown(); ++k) {
        EXPECT_EQ(sim().txtParValue[k].ForeColor(), platform::vbWindowText) << k;
        EXPECT_EQ(sim().txtParValue[k].ToolTipText(), "") << k;
    }
}

}  // namespace
