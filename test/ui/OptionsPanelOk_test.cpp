// What the options panel's OK, and a dialog a row's label opens, leave of a Calculation window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TypedWindowFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "ui/frmShowIntPar.h"

namespace {

class OptionsPanelOk : public TypedWindowTest {};

// The same options give the same rows: Cox regression with a binary covariate, "Medians" unticked
// and ticked again (the group of the proportions, whose third button is chosen as it opens,
// shown between), then OK: the row is "H1: Median 1" again, not "H1: Median 2", and the power is
// the one the window showed.
TEST_F(OptionsPanelOk, OptionsClickedBackGiveTheSameRows) {
    StartFromMenu("mnuCoxRegr", 1);
    if (panel().chkCheck[1].Value() != platform::vbChecked) panel().chkCheck[1].UserClick();
    Accept();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    const std::vector<int> rows = Rows();
    const std::string power = Shown(1);
    ASSERT_EQ(Label(7), "H1: Median 1");
    boxes.Clear();
    for (int i = 0; i < 2; ++i) panel().chkCheck[1].UserClick();
    Accept();
    EXPECT_EQ(Label(7), "H1: Median 1");
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(Shown(1), power);
    // Ticked with the proportion's choice, and the medians' own choice kept, from a record too.
    panel().chkCheck[1].UserClick();
    panel().optIntPar1[1].UserClick();
    Accept();
    panel().chkCheck[1].UserClick();
    Accept();
    EXPECT_EQ(Label(7), "H1: Median 1");
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
}

// A value typed and not computed yet is not replaced by the record's at the panel's OK: the
// t test's level typed 0.01 at the defaults (difference 0.3, standard deviation 0.3, 30 in each
// group), the same options accepted, gives the power at 0.01, not the one at 0.05; so after other
// rows typed and computed.
TEST_F(OptionsPanelOk, AnOkComputesWithTheValueTyped) {
    StartFromMenu("mnuStudent", 0);
    Accept();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    EXPECT_NEAR(platform::Val(Shown(1)), 0.96771, 5e-6) << "R: power.t.test(n=30, delta=1)";
    TypeInto(0, "0.01");
    boxes.Clear();
    Accept();
    EXPECT_EQ(Shown(0), "0.01");
    EXPECT_NEAR(platform::Val(Shown(1)), 0.88209, 5e-6)
        << "R: power.t.test(n=30, delta=1, sig.level=0.01)";
    EXPECT_TRUE(DIMGLOB.ResultValid);
    EXPECT_EQ(Prompts(), std::vector<std::string>{});

    TypeRows({{0, "0.05"}, {3, "1"}, {4, "1"}, {5, "20"}});
    ComputeText(1);
    EXPECT_NEAR(platform::Val(Shown(1)), 0.86895, 5e-6) << "R: power.t.test(n=20, delta=1)";
    TypeInto(0, "0.01");
    Accept();
    EXPECT_EQ(Shown(0), "0.01");
    EXPECT_NEAR(platform::Val(Shown(1)), 0.67288, 5e-6)
        << "R: power.t.test(n=20, delta=1, sig.level=0.01)";
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
}

// A typed value below the analysis's own bound is not raised to it in silence at the OK (the rows
// listed again lift a gamma shape carried over from a Weibull model to 1): the Life Table test's
// gamma shape typed 0.9 stays 0.9 and the OK's calculation refuses it with its message.
TEST_F(OptionsPanelOk, AValueTypedBelowTheBoundIsRefusedNotRaised) {
    StartFromMenu("mnuLifeTable", 2);
    Accept();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    TypeInto(4, "0.9");
    boxes.Clear();
    Accept();
    EXPECT_EQ(Shown(4), "0.9");
    EXPECT_EQ(Shown(1), "-");  // as after the same calculation refused from the row's label
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Shape Has To Be Greater Than or Equal to 1."});
}

// The simulation panel's boxes typed and not run, then an option clicked away and back (the click
// into the options panel unloads the panel until its OK) and OK: the boxes show what was typed.
// Student's t-test, Unpaired, in a fresh Monte Carlo Simulation window, before any run.
TEST_F(OptionsPanelOk, TheSimulationPanelKeepsWhatWasTypedBeforeAnyRun) {
    main().mnuFile[3].UserClick();
    main().Menu("mnuStudent", 0).UserClick();
    Accept();
    ASSERT_TRUE(frmShowIntPar::IfLoaded());
    TypeBox(sim().txtSize1[0], "27");
    TypeBox(sim().txtMaxNoOfSim, "20000");
    TypeBox(sim().txtSeed, "7");
    int uneq = -1;
    for (int k = 0; k < 5 && uneq < 0; ++k)
        if (panel().chkCheck[k].Visible() &&
            panel().chkCheck[k].Caption().find("Uneq") != std::string::npos)
            uneq = k;
    ASSERT_GE(uneq, 0);
    for (int i = 0; i < 2; ++i) {
        panel().chkCheck[uneq].UserGotFocus();
        panel().chkCheck[uneq].UserClick();
    }
    Accept();
    ASSERT_TRUE(frmShowIntPar::IfLoaded());
    EXPECT_EQ(sim().txtSize1[0].Text(), "27");
    EXPECT_EQ(sim().txtMaxNoOfSim.Text(), "20000");
    EXPECT_EQ(sim().txtSeed.Text(), "7");
}

}  // namespace
