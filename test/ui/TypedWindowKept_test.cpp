// Every analysis window keeps what was typed into it, computed or not, refused or not: another
// window activated and this one again, its analysis comes back as it was left (the Table and
// Graph panel's rows, choices, range and curve values; a Calculation window's rows and its
// design's panel; a simulation panel's rows), without a result. A Table or Graph whose options
// were accepted but not computed, or whose series was refused, lost its analysis (its record holds
// none until a series is computed), and one computed before came back as computed; a design whose
// first calculation was cancelled lost its analysis too. What a window keeps is no result: its
// record, and so a file saved from it, and its changed flag stay the last computation's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TypedWindowFixture.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/FormHost.h"
#include "support/ProgramFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

constexpr int kCalculation = 0, kTable = 1, kGraph = 2, kMonteCarlo = 3;

class TypedWindowKept : public TypedWindowTest {
  protected:
    static frmShowPar& par() { return platform::Instance<frmShowPar>(); }

    // The t test's Table or Graph: Power over Sample Size 1 from 20 to 60 (the step `step`) for
    // the differences 0.2 and 0.4, at the level 0.01 and the standard deviation 1.
    static std::function<void()> TypedSeries(std::string step) {
        return [step] {
            par().cbYXZPar[1].UserSelect(5);
            TypeBox(par().txtXminValue, "20");
            TypeBox(par().txtXmaxValue, "60");
            TypeBox(par().txtXstepValue, step);
            TypeBox(par().txtZValue, "0.2 0.4");
            for (int k = 0; k < frmShowPar::kBoxes; ++k) {
                const std::string label = par().lblParLabel[k].Caption();
                if (label == "S&ignificance Level") TypeBox(par().txtParValue[k], "0.01");
                if (label == "&Standard Deviation") TypeBox(par().txtParValue[k], "1");
            }
        };
    }
    // The normal means design's Sample Size 1 computed with the boundary family `family` chosen
    // (-1: the dialog of the boundaries cancelled).
    static void ComputeDesign(int family) {
        platform::ModalScript script;
        script.Then([family](platform::Form&) {
            frmShiftModel& boundaries = platform::Instance<frmShiftModel>();
            if (family < 0) return boundaries.cmdCancel.UserClick();
            boundaries.OptDistribution[family].UserClick();
            boundaries.cmdOK.UserClick();
        });
        if (family >= 0) script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        ComputeText(5);
        EXPECT_EQ(script.Pending(), 0u);
    }
};

TEST_F(TypedWindowKept, AWindowKeepsWhatWasTypedComputedOrNotRefusedOrNot) {
    struct Case {
        const char* what;
        int kind;
        std::function<void()> open;  // the analysis set up in the new window of its kind
        bool computeFirst;
        std::function<void()> type;
        std::function<void()> compute;
        const char* refusal;         // nullptr: typed and not computed; "": no message
        std::function<void()> mend;  // what makes it computable
    };
    const auto tTest = [] {
        main().Menu("mnuStudent", 0).UserClick();
        Accept();
    };
    const auto series = [] { par().cmdOK.UserClick(); };
    // A design of normal means with two interim analyses: accepted, its first calculation ends
    // with the dialog of its boundaries cancelled.
    const auto design = [] {
        main().Menu("mnuGrpSeqNorm", 0).UserClick();
        panel().optSamples[1].UserClick();
        panel().optTails[1].UserClick();
        panel().optInterim[2].UserClick();
        platform::ModalScript script;
        script.ThenClick("cmdCancel");
        Accept();
        EXPECT_EQ(script.Shown(), std::vector<std::string>{"frmShiftModel"});
    };
    int family = -1;  // the boundaries the design's calculation chooses (-1: none, cancelled)
    const auto typedDesign = [] {
        TypeRowsFromTop({"0.05", "0.9", "0", "0.5", "1", "", "1"});
        TypeBox(sim().txtSize1[1], "15");  // the design's panel: its second analysis earlier
    };
    const auto typedSimulation = [] {
        TypeBox(SimBox("Standard Deviation"), "1");
        TypeBox(sim().txtSize1[0], "21.5");
        TypeBox(sim().txtMaxNoOfSim, "20");
        TypeBox(sim().txtSeed, "3");
    };
    const char* const xstep = "Xstep Must Be # 0.";
    const std::function<void()> stepTen = [] { TypeBox(par().txtXstepValue, "10"); };
    const Case cases[] = {
        {"Table, accepted, not computed",
         kTable,
         tTest,
         false,
         TypedSeries("10"),
         series,
         nullptr,
         {}},
        {"Table, refused", kTable, tTest, false, TypedSeries("0"), series, xstep, stepTen},
        {"Table, computed before, refused", kTable, tTest, true, TypedSeries("0"), series, xstep,
         stepTen},
        {"Graph, accepted, not computed",
         kGraph,
         tTest,
         false,
         TypedSeries("10"),
         series,
         nullptr,
         {}},
        {"Graph, refused", kGraph, tTest, false, TypedSeries("0"), series, xstep, stepTen},
        {"Graph, computed before, typed",
         kGraph,
         tTest,
         true,
         TypedSeries("10"),
         series,
         nullptr,
         {}},
        {"Calculation, typed over its result",
         kCalculation,
         tTest,
         false,
         [] {
             TypeRows({{0, "0.01"}, {4, "1"}});
         },
         [] { ComputeText(5); },
         nullptr,
         {}},
        {"design, its boundaries cancelled", kCalculation, design, false, typedDesign,
         [&family] { ComputeDesign(family); }, "", [&family] { family = 0; }},
        {"simulation, not run", kMonteCarlo, tTest, false, typedSimulation,
         [] { sim().cmdOK.UserClick(); },
         "Sample Size 1 at Final Analysis Must Be a Whole Number, Not 21.5.",
         [] { TypeBox(sim().txtSize1[0], "21"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int other = AfreshBesideAnotherWindow(c.kind);
        c.open();
        const int n = DIMGLOB.CurWin;
        if (c.computeFirst) {
            c.compute();
            ASSERT_TRUE(DIMGLOB.ResultValid);
        }
        const std::vector<uint8_t> stored = RecordBytes(n);
        const bool changed = DIMGLOB.WinChanged[n].Changed;

        c.type();
        boxes.Clear();
        if (c.refusal) {
            c.compute();
            EXPECT_EQ(Prompts(), *c.refusal ? std::vector<std::string>{c.refusal}
                                            : std::vector<std::string>{});
        }
        const std::vector<std::string> typed = InputTexts();
        ASSERT_FALSE(DIMGLOB.ResultValid);

        // Another window and this one again: what was typed, without a result.
        boxes.Clear();
        ASSERT_NO_FATAL_FAILURE(AwayAndBack(other, n));
        EXPECT_EQ(InputTexts(), typed);
        EXPECT_EQ(Prompts(), std::vector<std::string>{}) << "nothing computed on activation";
        EXPECT_GT(DIMGLOB.LastParPos, 0);
        ExpectNoResult(n, stored, changed);
        if (c.kind == kCalculation) {
            EXPECT_NE(window().txtParValue[DIMGLOB.CalcParPos].BackColor(),
                      platform::vbWindowBackground)
                << "the open row shows no result";
        }

        // The next computation takes what was typed, and its result comes back with the window.
        if (c.mend) c.mend();
        c.compute();
        const std::vector<std::string> computed = InputTexts();
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
        EXPECT_TRUE(DIMGLOB.ResultValid);
        EXPECT_NE(RecordBytes(n), stored);
        if (c.kind == kTable || c.kind == kGraph) {
            EXPECT_EQ(DIMGLOB.RandBuf, (std::vector<double>{0, 20, 30, 40, 50, 60}));
        }
        ASSERT_NO_FATAL_FAILURE(AwayAndBack(other, n));
        EXPECT_TRUE(DIMGLOB.ResultValid) << "the computation's own result";
        EXPECT_EQ(InputTexts(), computed);
    }
}

}  // namespace
