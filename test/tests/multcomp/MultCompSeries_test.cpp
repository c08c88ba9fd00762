// The exact simultaneous intervals in Table and Graph windows: the adjustment method is chosen
// once, before the first point of the series, and every point is computed with it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/INTEGRA2.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "support/SeriesFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "ui/frmMain.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

namespace {

constexpr int kTable = 1, kGraph = 2;  // File menu items

class MultCompSeries : public SeriesTest {
  protected:
    void ResetModules() override { ResetMultCompModules(); }
};

TEST_F(MultCompSeries, TheMethodIsChosenBeforeTheFirstPointOnly) {
    // All pairs of 3 groups of 20, s 1, level 0.95, Tukey: the exact probabilities of the
    // Calculation window (R: the nested integrals named in MultComp_test.cpp).
    const double expected[] = {0.683265, 0.852536, 0.925139};
    for (int kind : {kTable, kGraph}) {
        SCOPED_TRACE(kind);
        OpenWindow(kind);
        main().Menu("mnuANOVACI", 1).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        Choose(kY, "Prob (Coverage and Width < w)");
        Choose(kX, "Width of Interval (w)");
        Range("1.6", "1.8", "0.1");
        Choose(kZ, "Confidence Level");
        Curves("0.95");
        Type(Box("Standard Deviation"), "1");
        Type(Box("No of A-factor Levels"), "3");
        Type(Box("Sample Size per Group"), "20");
        platform::ModalScript script;
        script.Then([](platform::Form&) {
            frmShiftModel& choice = platform::Instance<frmShiftModel>();
            choice.OptDistribution[0].UserClick();
            choice.cmdOK.UserClick();
        });
        OK();
        EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmShiftModel"});
        ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(Y(k, 1), expected[k - 1], 2e-3) << k;
        EXPECT_EQ(TESTMULTCOMP::state().CIMethod, 0);
    }
}

}  // namespace
