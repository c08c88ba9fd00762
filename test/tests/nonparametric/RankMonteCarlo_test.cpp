// The rank tests in a Monte Carlo Simulation window as a user runs them: the analysis from its
// menu item, the simulated model chosen in its dialog when the run starts, the rows typed into the
// simulation panel, and the estimated level and power read from the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "NonparametricFixture.h"
#include "engine/POWERINT.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "support/ProgramFixture.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace {

class RankMonteCarlo : public ProgramTest {
  protected:
    void ResetModules() override { ResetNonparametricModules(); }

    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }
    static frmShowIntPar& panel() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& window() { return *frmMonte::Current(); }
    static frmShiftModel& dialog() { return platform::Instance<frmShiftModel>(); }
    static std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int k = 0; k < frmShowIntPar::kRows; ++k) {
            if (!panel().lblParName[k].Visible()) continue;
            std::string caption = panel().lblParName[k].Caption();
            caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
            labels.push_back(caption);
        }
        return labels;
    }
    // The analysis of a menu item in a new Monte Carlo window.
    static void Start(const char* array, int index) {
        main().mnuFile[3].UserClick();
        main().Menu(array, index).UserClick();
        options().cmdOK.UserClick();
        ASSERT_TRUE(panel().Loaded());
    }
    // A seeded run of `runs` studies of sizes n1 and n2; the dialog the run opens is answered by
    // choosing option `pos` with the two values.
    static std::vector<std::string> Run(const std::string& n1, const std::string& n2, int pos,
                                        const std::string& a, const std::string& b,
                                        const std::string& runs = "20000") {
        TypeBox(panel().txtSize1[0], n1);
        TypeBox(panel().txtSize2[0], n2);
        TypeBox(panel().txtRejectH0[0], "0.05");
        TypeBox(panel().txtMaxNoOfSim, runs);
        TypeBox(panel().txtSeed, "34");
        platform::ModalScript script;
        script.Then([=](platform::Form&) {
            dialog().OptDistribution[pos].UserClick();
            dialog().txtDistrPar[0].SetText(a);
            dialog().txtDistrPar[1].SetText(b);
            dialog().cmdOK.UserClick();
        });
        panel().cmdOK.UserClick();
        return script.Shown();
    }
};

// Test 41 from a normal shift of 0.7 with scale 1, 30 and 30: the R simulation of the rank-sum
// test gives 0.7364 (standard error 0.0031; TESTMW_test.cpp), the level 0.05.
TEST_F(RankMonteCarlo, WilcoxonMannWhitneyFromTheShiftModelOfItsRow) {
    Start("mnuMW", 0);
    EXPECT_EQ(Labels().front(), "H1: Prob (Sample2 > Sample1)");
    const auto shown = Run("30", "1", 1, "0,7", "1");  // the second size as a ratio
    EXPECT_EQ(shown, std::vector<std::string>{"frmShiftModel"});
    EXPECT_NEAR(platform::Val(SimBox("H1: Prob (Sample2 > Sample1)").Text()), 0.689691, 1e-5);
    EXPECT_EQ(POWERINT::SimCount, 20000);
    EXPECT_NEAR(ShownEstimate(window().lblPowerEstimate[0]), 0.7364, 3 * 0.0044);
    EXPECT_NEAR(ShownEstimate(window().lblSignEstimate[0]), 0.05, 0.005);
    EXPECT_TRUE(Prompts().empty());
}

// The Savage test's Shape row exists in a Monte Carlo window only; a Shape of 0 is refused before
// any dialog; the exponential family sets it to 1; equal scales give the level.
TEST_F(RankMonteCarlo, SavageShapeRow) {
    Start("mnuNonParTest", 350);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"H1: Scale 2 / Scale 1", "Shape"}));
    TypeBox(SimBox("H1: Scale 2 / Scale 1"), "2");
    TypeBox(SimBox("Shape"), "0");
    platform::ModalScript none;
    TypeBox(panel().txtSize1[0], "20");
    TypeBox(panel().txtSize2[0], "1");
    panel().cmdOK.UserClick();
    EXPECT_TRUE(none.Shown().empty());
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Shape Has To Be Greater Than or Equal to 0.00001.");

    TypeBox(SimBox("Shape"), "3");
    // The exponential is the first scale/shape family.
    Run("20", "1", 0, "1", "1", "4000");
    EXPECT_EQ(SimBox("Shape").Text(), "1");
    EXPECT_NEAR(ShownEstimate(window().lblSignEstimate[0]), 0.05, 0.0105);
    EXPECT_GT(ShownEstimate(window().lblPowerEstimate[0]), 0.3);
}

}  // namespace
