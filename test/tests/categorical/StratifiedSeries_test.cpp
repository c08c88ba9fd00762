// The stratified tests in Table windows, driven as a user drives the program: File, New Table,
// the test from its menu item, the options accepted, the roles chosen on the Table and Graph
// parameter panel, a row filled from its grid, OK.

#include <gtest/gtest.h>

#include "CategoricalFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "support/SeriesFixture.h"
#include "ui/frmShowSmp.h"

namespace {

class StratifiedSeries : public SeriesTest {
  protected:
    void ResetModules() override { ResetCategoricalModules(); }
    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }
};

// A grid filled as a user fills it, as the Calculation windows' tests do.
struct GridKeys : ProgramTest {
    using ProgramTest::Fill;
};

// Sums filled from the strata grid on the parameter panel are used whole, though their boxes show
// five decimals. R (Woolson, Bean and Rojas), with D 0.0375, S0 0.05609375 and S1 0.0546875:
// pnorm((D - z sqrt(S0/N)) / sqrt(S1/N)) + pnorm((-D - z sqrt(S0/N)) / sqrt(S1/N)) at N 300 and
// 400 = 0.7859537486 and 0.8891711202 (0.7859678075 and 0.8891783829 from the shown sums).
TEST_F(StratifiedSeries, MantelHaenszelPowersUseTheWholeSumsOfTheGrid) {
    OpenWindow(kTableWindow);
    main().Menu("mnuTest", 120).UserClick();
    options().optTails[1].UserClick();
    options().cmdOK.UserClick();
    Choose(kY, "Power");
    Choose(kX, "Total Sample Size");
    Choose(kZ, "Significance Level");
    Range("300", "400", "100");
    Curves("0.05");
    Type(Box("Number of Strata"), "2");
    platform::ModalScript script;
    script.Then(GridKeys::Fill({{"0.2", "0.4"}, {"0.35", "0.55"}, {"0.5", "0.5"}, {"1", "1"}}));
    Box("H1:Sum Of Diff. in Proportions").UserDblClick();
    ASSERT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(Box("H0:Sum Of Std.Dev.of Proportions").Text(), "0.05609");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    EXPECT_NEAR(Y(1, 1), 0.7859537486, 1e-6);
    EXPECT_NEAR(Y(2, 1), 0.8891711202, 1e-6);
}

}  // namespace
