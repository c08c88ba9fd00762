// A new window of an analysis takes its rows as their texts stand: a Monte Carlo window opened
// after a Graph of the same test shows the X row at the first value of the Graph's range (the text
// the series leaves in the row) and the other rows as typed, never the last value the series
// computed.

#include <gtest/gtest.h>

#include <string>

#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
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

}  // namespace
