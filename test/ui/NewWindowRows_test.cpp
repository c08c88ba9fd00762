// A new window of an analysis takes its rows as their texts stand: a Monte Carlo window opened
// after a Graph of the same test shows the X row at the first value of the Graph's range (the text
// the series leaves in the row) and the other rows as typed, never the last value the series
// computed. Its levels are the simulation dialog's own: the levels of the last run (0.05 at
// start-up), not the text of the level row.

#include <gtest/gtest.h>

#include <string>

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

using NewWindowRows = ProgramTest;

TEST_F(NewWindowRows, AMonteCarloWindowAfterAGraphStartsFromTheRowsTexts) {
    main().mnuFile[2].UserClick();  // New Graph
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    // The Graph's X row is H0's difference, from -0.3 to 0.3 by its defaults.
    frmShowPar& graphPanel = platform::Instance<frmShowPar>();
    const double xmin = platform::Val(graphPanel.txtXminValue.Text());
    const double xmax = platform::Val(graphPanel.txtXmaxValue.Text());
    ASSERT_LT(xmin, xmax);
    graphPanel.cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    const int xRow = DIMGLOB.XParPos;
    std::string xLabel = DIMGLOB.ParLabel[DIMGLOB.ParId[xRow]];
    std::erase(xLabel, '&');
    ASSERT_NEAR(DIMGLOB.ParValue[xRow], xmax, 1e-6) << "the series ends at the last x";

    main().mnuFile[3].UserClick();  // New Monte Carlo Simulation
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    EXPECT_NEAR(platform::Val(SimBox(xLabel).Text()), xmin, 1e-6);
}

TEST_F(NewWindowRows, AMonteCarloWindowRejectsAtTheLevelsOfTheLastRunNotAtTheLevelRow) {
    const auto startSimulation = [] {
        main().mnuFile[3].UserClick();  // New Monte Carlo Simulation
        main().Menu("mnuStudent", 0).UserClick();
        Accept();
    };
    frmShowIntPar& sim = platform::Instance<frmShowIntPar>();
    main().mnuFile[2].UserClick();  // New Graph, its curves over the significance level
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    frmShowPar& graphPanel = platform::Instance<frmShowPar>();
    ASSERT_EQ(DIMGLOB.ZParPos, 0) << "the curves are the level row's";
    TypeBox(graphPanel.txtZValue, "0.001 0.05 0.1");
    graphPanel.cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    const int levelId = DIMGLOB.ParId[0];
    ASSERT_DOUBLE_EQ(platform::Val(DIMGLOB.ParValueText[levelId]), 0.001) << "the first curve";

    // No run yet: the start-up level, whatever the row says.
    startSimulation();
    EXPECT_EQ(sim.txtRejectH0[0].Text(), "0.05");

    // A run at a typed level: it is the level the run used, the level the next window offers, and
    // the level row's text from then on.
    TypeBox(sim.txtRejectH0[0], "0.01");
    TypeBox(sim.txtMaxNoOfSim, "20");
    TypeBox(sim.txtSeed, "7");
    sim.cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    EXPECT_DOUBLE_EQ(DIMGLOB.ParValue[0], 0.01);
    EXPECT_EQ(DIMGLOB.ParValueText[levelId], "0.01");
    startSimulation();
    EXPECT_EQ(sim.txtRejectH0[0].Text(), "0.01");
}

}  // namespace
