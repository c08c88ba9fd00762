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
#include "ui/frmShowPar.h"

namespace {

class GroupSeqReopen : public AnalysisFileTest {
  protected:
    static frmShiftModel& families() { return platform::Instance<frmShiftModel>(); }
    using Step = std::function<void(platform::Form&)>;
    static Step Family(int index) {
        return [index](platform::Form&) {
            families().OptDistribution[index].UserClick();
            families().cmdOK.UserClick();
        };
    }
    // A design as a user enters it: its menu item, its samples and sides (two of each where not
    // given), the interim analyses, the options' check boxes ticked (where given), the rows typed,
    // then the open row computed through the family dialog and the grids.
    struct Design {
        const char* what;
        const char* menu;
        int interim;
        std::vector<std::string> rows;
        int open;
        std::vector<Step> dialogs;
        int samples = 2, tails = 2;
        std::vector<int> ticked = {};
    };
    static std::string Enter(const Design& d) {
        StartFromMenu(d.menu, 0);
        panel().optSamples[d.samples - 1].UserClick();
        panel().optTails[d.tails - 1].UserClick();
        panel().optInterim[d.interim].UserClick();
        for (const int i : d.ticked)
            if (panel().chkCheck[i].Value() != platform::vbChecked) panel().chkCheck[i].UserClick();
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
        // Its second group follows the allocation ratio, no size row: its panel showed the value
        // of the row another design had as the second size (the level, ".05", in a program
        // afresh; "0" after a means design), and a file opened computed another record.
        {"log-rank, analyses at fixed times, Pocock, size",
         "mnuGrpSeqSurv",
         2,
         {"0.05", "0.9", "0.5", "0.8", "3.9", "0", "5", "0", "1", "", "1"},
         9,
         {Family(0), acceptGrid},
         2,
         2,
         {4}},
    };
    for (const Design& d : designs) {
        SCOPED_TRACE(d.what);
        Restart();
        const std::string solved = Enter(d);
        ASSERT_NE(solved, "-");
        const Shown computed = WhatIsShown();
        const std::string first = SaveBytes("design.dim");

        Restart();
        boxes.Clear();
        OpenFile("design.dim");
        EXPECT_EQ(Joined(Prompts()), "");
        EXPECT_TRUE(computed == WhatIsShown());
        ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
        EXPECT_TRUE(frmMonteGroupSeq::IfLoaded()->Visible());
        EXPECT_EQ(FirstDifference(SaveBytes("again.dim"), first), "");

        // Asked again, the same design, with no dialog and no message, and nothing to save: Exit
        // asks nothing.
        platform::ModalScript none;
        EXPECT_EQ(ComputeText(d.open), solved);
        EXPECT_TRUE(none.Shown().empty());
        EXPECT_EQ(Joined(Prompts()), "");
        EXPECT_TRUE(computed == WhatIsShown());
        EXPECT_FALSE(DIMGLOB.WinChanged[DIMGLOB.CurWin].Changed);
        if (d.open != 1) {
            EXPECT_EQ(ComputeText(1), computed.rows[1]);
        }
        EXPECT_EQ(Joined(Prompts()), "");
    }
}

// A user-defined design computes with its nominal levels as typed, every decimal of them: in its
// Calculation, from its panel's OK, from its level grid opened again, from its file opened in a
// program afresh, and in a Table saved and opened so; its panel shows them as typed. The panel
// showed them to five decimals (0.00056 for 0.000561), the panel's OK and the file computed with
// those (one sample: 27.132 for 27.126), and a Table's file kept none (computed afresh with the
// level 0.05 at every analysis: 10.91 for 27.13).
//
// References (R, mvtnorm 1.1-3): the boundaries b = qnorm(1 - p) (two-sided qnorm(1 - p / 2), a
// crossing of -b accepting H0), t the fractions, S <- outer(t, t, function(a, c) sqrt(pmin(a, c) /
// pmax(a, c))), the drift th of the power by uniroot(tol = 1e-13) on, one-sided,
//   1 - pmvnorm(upper = b, mean = th * sqrt(t), corr = S, algorithm = Miwa(steps = 4096)),
// two-sided the sum over k of pmnorm(lower = c(-b[1:(k-1)], b[k]), upper = c(b[1:(k-1)], Inf)),
// and the size (th / es)^2, two samples 2 (th / es)^2, es the difference over the sd. The levels
// cut to five decimals give 27.1324365502, 80.1408370632 and 49.8233270547.
TEST_F(GroupSeqReopen, UserDefinedLevelsKeepEveryDecimalTyped) {
    const Step acceptGrid = [](platform::Form&) { grid().cmdOK.UserClick(); };
    struct Case {
        Design design;                       // its dialogs from the levels and fractions below
        std::vector<std::string> levels;     // reject H0 if p < (accept H0 if p > 1)
        std::vector<std::string> fractions;  // of the interim analyses
        const char* shown;
        double reference;  // R, above
    };
    const Case cases[] = {
        {{"one sample, one-sided",
          "mnuGrpSeqNorm",
          1,
          {"0.05", "0.75", "0", "1.77", "2.64"},
          5,
          {},
          1,
          1},
         {"0.000561", "0.002333"},
         {"0.7"},
         "27.126",
         27.1259124784},
        {{"two samples, two-sided",
          "mnuGrpSeqNorm",
          3,
          {"0.05", "0.8", "0", "0.5", "1", "", "1"},
          5,
          {}},
         {"0.0006080044", "0.00175344", "0.01051164", "0.01807579"},
         {"0.25", "0.5", "0.75"},
         "80.144",
         80.1441418902},
        {{"two samples, one-sided",
          "mnuGrpSeqNorm",
          1,
          {"0.05", "0.75", "0", "1.77", "2.64", "", "1"},
          5,
          {},
          2,
          1},
         {"0.00263437", "0.00359363"},
         {"0.19"},
         "49.813",
         49.8127686311},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.what);
        const std::vector<std::string> accept(c.levels.size(), "1");
        Design d = c.design;
        d.dialogs = {Family(8), Fill({c.levels, accept}), Fill({c.fractions})};
        Restart();
        ASSERT_EQ(Enter(d), c.shown);
        const double n = DIMGLOB.ParValue[d.open];
        EXPECT_NEAR(n, c.reference, 2e-6 * c.reference);
        frmShowIntPar* p = frmShowIntPar::IfLoaded();
        ASSERT_NE(p, nullptr);
        for (size_t i = 0; i < c.levels.size(); ++i)
            EXPECT_EQ(p->txtRejectH0[static_cast<int>(i)].Text(), c.levels[i]) << i;

        // The panel's OK computes the design from the levels it shows.
        p->cmdOK.UserClick();
        EXPECT_EQ(DIMGLOB.ParValue[d.open], n);
        // The level grid opened again offers them as typed; confirmed, the same design.
        {
            platform::ModalScript script;
            script.Then(Family(8));
            script.Then([&c](platform::Form&) {
                for (size_t k = 1; k <= c.levels.size(); ++k)
                    EXPECT_EQ(DIMGLOB.GridCells(1, static_cast<int>(k)), c.levels[k - 1]) << k;
                grid().cmdOK.UserClick();
            });
            script.Then(acceptGrid);
            window().txtParValue[2].UserDblClick();
            EXPECT_EQ(script.Shown().size(), 3u);
        }
        EXPECT_EQ(ComputeText(d.open), c.shown);
        EXPECT_EQ(DIMGLOB.ParValue[d.open], n);

        SaveBytes("design.dim");
        Restart();
        OpenFile("design.dim");
        EXPECT_EQ(ComputeText(d.open), c.shown);
        EXPECT_EQ(DIMGLOB.ParValue[d.open], n);
        EXPECT_EQ(Joined(Prompts()), "");
    }

    // A Table of the first design's size over the power (0.75 and 0.8), saved and opened in a
    // program afresh.
    const Case& c = cases[0];
    Restart();
    OpenWindow(SELLIST::kTableWindow);
    main().Menu("mnuGrpSeqNorm", 0).UserClick();
    panel().optSamples[0].UserClick();
    panel().optTails[0].UserClick();
    panel().optInterim[1].UserClick();
    Accept();
    frmShowPar& table = platform::Instance<frmShowPar>();
    const auto choose = [&table](int role, const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (table.cbYXZPar[role].List(r) == label) return table.cbYXZPar[role].UserSelect(r);
        ADD_FAILURE() << "no row " << label;
    };
    const auto type = [&table](const std::string& label, const std::string& text) {
        for (int k = 0; k < frmShowPar::kBoxes; ++k)
            if (table.lblParLabel[k].Visible() &&
                platform::Replace(table.lblParLabel[k].Caption(), "&", "") == label)
                return TypeBox(table.txtParValue[k], text);
        ADD_FAILURE() << "no box " << label;
    };
    choose(0, "Sample Size");
    choose(1, "Power");
    choose(2, "Standard Deviation");
    TypeBox(table.txtXminValue, "0.75");
    TypeBox(table.txtXmaxValue, "0.8");
    TypeBox(table.txtXstepValue, "0.05");
    TypeBox(table.txtZValue, "2.64");
    type("Significance Level", "0.05");
    type("H0: Mean", "0");
    type("H1: Mean", "1.77");
    {
        platform::ModalScript script;
        script.Then(Family(8));
        script.Then(Fill({c.levels, {"1", "1"}}));
        script.Then(Fill({c.fractions}));
        table.cmdOK.UserClick();
    }
    ASSERT_TRUE(DIMGLOB.ResultValid);
    EXPECT_NEAR(DIMGLOB.RandBuf2(1, 1), c.reference, 2e-6 * c.reference);
    ExpectReopenedAsSaved(menuwalk::kTable, SaveComputed());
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
    Restart();
    const Design at067{"0.67", "mnuGrpSeqNorm", 1, rows, 1, {Family(1), Fill({{"0.67"}})}};
    ASSERT_EQ(Enter(at067), "0.97034");
    SaveBytes("design.dim");
    for (const bool another : {false, true}) {
        SCOPED_TRACE(another ? "after a design at 0.5" : "first");
        Restart();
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
    Restart();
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
        Restart();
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
    Restart();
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
