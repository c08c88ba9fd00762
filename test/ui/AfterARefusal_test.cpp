// A refusal stops its own calculation and nothing else: after each kind of refusal (a checked
// input, a value below its bound, a cancelled grid, a refused range, a refused run) the next
// analysis a user opens lists its rows and computes at once, with no message.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/frmShowPar.h"

namespace {

class AfterARefusal : public ProgramTest {
  protected:
    void ResetModules() override {
        DIMGLOB.CheckValue.fill(0);
        SELLIST::ResetRoutes();
        SELLIST::ResetModuleStates();
        DIMGNRL::ResetMessages();
    }
    // The log-rank test of the hazard approach, its accrual from a table or not.
    static void StartLogRank(bool accrualTable) {
        StartFromMenu("mnuLogRankExp", 0);
        for (int i = 0; i < 5; ++i) {
            platform::CheckBox& box = panel().chkCheck[i];
            if (box.Visible() && box.Caption() == "&User Defined Accrual" &&
                (box.Value() == platform::vbChecked) != accrualTable)
                box.UserClick();
        }
        Accept();
    }
};

TEST_F(AfterARefusal, TheNextAnalysisOpensReadyToCompute) {
    struct Case {
        const char* what;
        std::function<void()> refuse;
        const char* message;  // the refusal's own ("" when it shows none)
    };
    platform::ModalScript script;
    const Case cases[] = {
        {"too few accrual intervals",
         [] {
             StartLogRank(true);
             TypeRows({{1, "0.8"}, {5, "1"}});
             ComputeText(9);
         },
         "Number of Accrual Intervals Must Be >=2."},
        {"the accrual grid cancelled",
         [&] {
             StartLogRank(true);
             TypeRows({{1, "0.8"}, {5, "3"}});
             boxes.Clear();  // the refusal above, again as the options are accepted
             script.Then(Cancel());
             ComputeText(9);
         },
         ""},
        {"a value below its bound",
         [] {
             StartLogRank(false);
             TypeRows({{1, "0.8"}, {2, "0"}});
             ComputeText(9);
         },
         "H1: Hazard Rate 1 Has To Be Greater Than or Equal to 0.00001."},
        {"a refused range of a table",
         [] {
             main().mnuFile[1].UserClick();
             main().Menu("mnuStudent", 0).UserClick();
             Accept();
             frmShowPar& series = platform::Instance<frmShowPar>();
             TypeBox(series.txtXminValue, "1");
             TypeBox(series.txtXmaxValue, "0");
             series.cmdOK.UserClick();
         },
         "Xmin Must Be < Xmax If Xstep > 0."},
        {"the grid of a run cancelled",
         [&] {
             main().mnuFile[3].UserClick();
             main().Menu("mnuMW", 1).UserClick();
             Accept();
             script.Then(Cancel());
             platform::Instance<frmShowIntPar>().cmdOK.UserClick();
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.refuse();
        EXPECT_EQ(Prompts(),
                  *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        boxes.Clear();
        StartFromMenu("mnuStudent", 0);
        Accept();
        EXPECT_EQ(DIMGLOB.LastParPos, 6);
        EXPECT_TRUE(window().ResultShown()) << Shown(1);
        EXPECT_TRUE(Prompts().empty()) << Prompts().front();
        EXPECT_EQ(script.Pending(), 0u);
        boxes.Clear();
    }
}

}  // namespace
