// A saved group-sequential design opened in a program started afresh (every window closed, the
// working copy and every module as the program starts them): active at once, showing the design
// it was saved with, computing to the same design without its dialogs, and saved back unchanged
// as the same record.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "platform/Runtime.h"
#include "support/AnalysisFiles.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"

namespace {

class GroupSeqReopen : public AnalysisFileTest {
  protected:
    static void FreshProgram() {
        Restart();
        SELLIST::ResetModuleStates();
    }
    static frmShiftModel& families() { return platform::Instance<frmShiftModel>(); }
    using Step = std::function<void(platform::Form&)>;
    static Step Family(int index) {
        return [index](platform::Form&) {
            families().OptDistribution[index].UserClick();
            families().cmdOK.UserClick();
        };
    }
    // A design as a user enters it: its menu item, two samples, two-sided, the interim analyses,
    // the rows typed, then the open row computed through the family dialog and the grids.
    struct Design {
        const char* what;
        const char* menu;
        int interim;
        std::vector<std::string> rows;
        int open;
        std::vector<Step> dialogs;
    };
    static std::string Enter(const Design& d) {
        StartFromMenu(d.menu, 0);
        panel().optSamples[1].UserClick();
        panel().optTails[1].UserClick();
        panel().optInterim[d.interim].UserClick();
        Accept();
        TypeRowsFromTop(d.rows);
        platform::ModalScript script;
        for (const Step& step : d.dialogs) script.Then(step);
        return ComputeText(d.open);
    }

    // What the window shows of the design: its rows, the interim panel, the result panel.
    struct Shown {
        std::vector<std::string> rows, interim, results;
        bool operator==(const Shown&) const = default;
    };
    static Shown WhatIsShown() {
        Shown s;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            s.rows.push_back(window().txtParValue[r].Text());
        if (const frmShowIntPar* p = frmShowIntPar::IfLoaded())
            for (int i = 0; i <= DIMGLOB.NoOfInterim; ++i)
                for (const auto* box :
                     {&p->txtSize1[i], &p->txtSize2[i], &p->txtRejectH0[i], &p->txtAcceptH0[i]})
                    s.interim.push_back(box->Text());
        if (const frmMonteGroupSeq* w = frmMonteGroupSeq::IfLoaded()) {
            for (int j = 0; j <= DIMGLOB.NoOfInterim + 1; ++j)
                for (const auto* label :
                     {&w->lblSignEstimate[j], &w->lblPowerEstimate[j], &w->lblPrAcceptEstimate[j]})
                    s.results.push_back(label->Caption());
            s.results.push_back(w->lblASNH0Est.Caption());
            s.results.push_back(w->lblASNH1Est.Caption());
        }
        return s;
    }
};

TEST_F(GroupSeqReopen, ADesignOpensInAFreshProgramAndComputesToItself) {
    const Step acceptGrid = [](platform::Form&) { grid().cmdOK.UserClick(); };
    const Design designs[] = {
        // O'Brien and Fleming, 3 analyses, power 0.9 for difference 0.5 and sd 1: 85.414 per
        // group (R: GroupSeqProgram.TheFinalAnalysisHasTheWholeSizeThatReachesThePower).
        {"normal means, O'Brien and Fleming, size",
         "mnuGrpSeqNorm",
         2,
         {"0.05", "0.9", "0", "0.5", "1", "", "1"},
         5,
         {Family(1), acceptGrid}},
        {"normal means, Lan-DeMets (O'Brien-Fleming), power",
         "mnuGrpSeqNorm",
         3,
         {"0.05", "", "0", "0.5", "1", "60", "1"},
         1,
         {Family(5), acceptGrid}},
        {"normal means, user defined, size",
         "mnuGrpSeqNorm",
         1,
         {"0.05", "0.8", "0", "0.5", "1", "", "1"},
         5,
         {Family(8), Fill({{"0.01", "0.04"}, {"0.5", "1"}}), Fill({{"0.5"}})}},
        {"normal means, no interim analysis, size",
         "mnuGrpSeqNorm",
         0,
         {"0.05", "0.9", "0", "0.5", "1", "", "1"},
         5,
         {}},
        {"proportions, Pocock, size",
         "mnuGrpSeqProp",
         2,
         {"0.05", "0.8"},
         5,
         {Family(0), acceptGrid}},
    };
    for (const Design& d : designs) {
        SCOPED_TRACE(d.what);
        FreshProgram();
        const std::string solved = Enter(d);
        ASSERT_NE(solved, "-");
        const Shown computed = WhatIsShown();
        const std::string first = SaveBytes("design.dim");

        FreshProgram();
        boxes.Clear();
        OpenFile("design.dim");
        EXPECT_EQ(Joined(Prompts()), "");
        EXPECT_TRUE(computed == WhatIsShown());
        ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
        EXPECT_TRUE(frmMonteGroupSeq::IfLoaded()->Visible());
        EXPECT_EQ(FirstDifference(SaveBytes("again.dim"), first), "");

        // Asked again, the same design, with no dialog and no message.
        platform::ModalScript none;
        EXPECT_EQ(ComputeText(d.open), solved);
        EXPECT_TRUE(none.Shown().empty());
        EXPECT_EQ(Joined(Prompts()), "");
        EXPECT_TRUE(computed == WhatIsShown());
        if (d.open != 1) {
            EXPECT_EQ(ComputeText(1), computed.rows[1]);
        }
        EXPECT_EQ(Joined(Prompts()), "");
    }
}

// The design of a window is its own, not the last one the program computed: a design with one
// interim analysis at 0.67 (O'Brien and Fleming, two-sided 0.05, difference 0.3, sd 0.3, 30 per
// group) has the power 0.97034 whether the program computed a design at 0.5 before it or none.
// R (the recursion of GroupSeqProgram.SpendingDesignsSpendEvenTheSmallestIncrementExactly):
//   t <- c(0.67, 1); C <- uniroot(function(C) sum(cross(C / sqrt(t), t, 0)) - 0.025, c(1, 4),
//   tol = 1e-13)$root; sum(cross(C / sqrt(t), t, sqrt(15))) = 0.9703401 (0.9713333 at 0.5).
TEST_F(GroupSeqReopen, ADesignComputesWithItsOwnInterimTable) {
    const Step acceptGrid = [](platform::Form&) { grid().cmdOK.UserClick(); };
    const std::vector<std::string> rows = {"0.05", "", "0", "0.3", "0.3", "30", "1"};
    FreshProgram();
    const Design at067{"0.67", "mnuGrpSeqNorm", 1, rows, 1, {Family(1), Fill({{"0.67"}})}};
    ASSERT_EQ(Enter(at067), "0.97034");
    SaveBytes("design.dim");
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "after a design at 0.5" : "first");
        FreshProgram();
        if (another) {
            const Design at05{"0.5", "mnuGrpSeqNorm", 1, rows, 1, {Family(1), acceptGrid}};
            ASSERT_EQ(Enter(at05), "0.97133");
        }
        OpenFile("design.dim");
        platform::ModalScript none;
        EXPECT_EQ(ComputeText(1), "0.97034");
        EXPECT_TRUE(none.Shown().empty());
        EXPECT_EQ(Joined(Prompts()), "");
    }
}

// An opened design states the sizes of its analyses as its file holds them and its interim panel
// shows them, whatever design the program evaluated last, and a cancelled dialog of the design
// leaves them stated so. O'Brien and Fleming, three analyses at thirds of the information, two
// samples, power 0.9 for difference 0.5 and sd 1: the final analysis takes the whole size that
// reaches the power, and the interim analyses its thirds, rounded: 86 x 1/3 = 28.67 and
// 86 x 2/3 = 57.33 (the second group as large as the first).
TEST_F(GroupSeqReopen, AnOpenedDesignStatesItsSizesAndACancelledDialogLeavesThem) {
    const auto statement = [] {
        DIMGLOB.SummaryShown = false;
        DIMGLOB.SummaryText.clear();
        main().mnuGetInfo[3].UserClick();
        DIMGNRL::CloseSummaryAndDistrGraph();
        return DIMGNRL::ReplaceText(DIMGLOB.SummaryText, "\r\n", " ");
    };
    const Step acceptGrid = [](platform::Form&) { grid().cmdOK.UserClick(); };
    const Design obf{
        "O'Brien and Fleming",  "mnuGrpSeqNorm", 2, {"0.05", "0.9", "0", "0.5", "1", "", "1"}, 5,
        {Family(1), acceptGrid}};
    FreshProgram();
    const double n = platform::Val(Enter(obf));
    ASSERT_NEAR(n, 85.4, 0.5);
    const long whole = std::lround(std::ceil(n));
    ASSERT_EQ(whole, 86);
    const std::string sizes = "at the interim analyses are (29, 29), (57, 57), and (86, 86).";
    const std::string computed = statement();
    EXPECT_NE(computed.find(sizes), std::string::npos) << computed;
    SaveBytes("design.dim");

    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "after another design" : "first");
        FreshProgram();
        if (another) {
            // A Pocock design of another size evaluated last, in a window of its own.
            const Design pocock{"Pocock", "mnuGrpSeqNorm",
                                2,        {"0.05", "0.8", "0", "0.5", "1", "", "1"},
                                5,        {Family(0), acceptGrid}};
            ASSERT_NE(Enter(pocock), "-");
        }
        OpenFile("design.dim");
        const Shown opened = WhatIsShown();
        EXPECT_EQ(statement(), computed);
        if (another) {
            DIMGNRL::AnalysisWindowForm(1)->UserActivate();
            DIMGNRL::AnalysisWindowForm(2)->UserActivate();
            EXPECT_EQ(statement(), computed);
        }

        // The design's dialogs from its H0 row: the family confirmed, a fraction typed over, the
        // grid cancelled.
        platform::ModalScript script;
        script.Then(Family(1));
        script.Then([](platform::Form&) {
            TypeCell("0.5");
            grid().cmdCancel.UserClick();
        });
        int key = platform::vbKeyA;
        window().txtParValue[2].UserKeyDown(key, platform::vbCtrlMask);
        EXPECT_EQ(script.Shown().size(), 2u);
        EXPECT_EQ(statement(), computed);
        EXPECT_TRUE(WhatIsShown() == opened);
    }
}

// The interim panel and the stop-probability panel of a design belong to its window: another
// window activated, a new one opened or another analysis opened from a file, neither is on
// screen; the design's window activated again, both come back with its design.
TEST_F(GroupSeqReopen, TheDesignsPanelsGoAndComeBackWithItsWindow) {
    const Step acceptGrid = [](platform::Form&) { grid().cmdOK.UserClick(); };
    FreshProgram();
    ASSERT_NE(Enter({"Pocock",
                     "mnuGrpSeqNorm",
                     2,
                     {"0.05", "0.9", "0", "0.5", "1", "", "1"},
                     5,
                     {Family(0), acceptGrid}}),
              "-");
    const Shown design = WhatIsShown();
    ASSERT_FALSE(design.interim.empty());
    ASSERT_FALSE(design.results.empty());
    const auto panelsShown = [] {
        const frmShowIntPar* interim = frmShowIntPar::IfLoaded();
        const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
        return std::pair{interim && interim->Visible(), results && results->Visible()};
    };
    const auto designBack = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(panelsShown(), std::pair(false, false));
        DIMGNRL::AnalysisWindowForm(1)->UserActivate();
        EXPECT_EQ(panelsShown(), std::pair(true, true));
        EXPECT_TRUE(WhatIsShown() == design);
    };
    StartFromMenu("mnuStudent", 0);  // window 2, a t test
    Accept();
    designBack("a t test opened");
    DIMGNRL::AnalysisWindowForm(2)->UserActivate();
    designBack("the t test's window activated");
    OpenWindow(0);  // window 3, no test chosen
    designBack("a new window");
    SaveBytes("design.dim");
    OpenFile("design.dim");  // window 4, the design again
    EXPECT_EQ(panelsShown(), std::pair(true, true));
    DIMGNRL::AnalysisWindowForm(2)->UserActivate();
    designBack("the t test's window activated after a second design");
}

}  // namespace
