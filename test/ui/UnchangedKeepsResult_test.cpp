// A result on screen stays the result until a new computation replaces it: an OK of the options
// panel with no option changed (none clicked, or one clicked and clicked back), the window's panel
// closed by its close box, a role of the Table and Graph panel chosen again for its own row, each
// followed by another window activated and this one again, leave every window kind its result:
// valid, with the commands that save, print, copy and state it, what its panels show, a Monte
// Carlo run's status line, and its record (so the file saved from it). A finished run of 20000
// studies from seed 7 came back, after an unchanged OK and its panel closed, as "Run Stopped:
// 20000 Studies. Seeded From the Clock." with its sizes, level, count and seed empty and the File
// commands greyed; its panel closed alone emptied them from its record; a design's unchanged OK
// asked for its boundaries again; a role chosen again greyed a series' commands.

#include <gtest/gtest.h>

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
#include "ui/frmMonte.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace {

constexpr int kCalculationKind = 0, kTableKind = 1, kGraphKind = 2, kMonteCarloKind = 3;

class UnchangedKeepsResult : public TypedWindowTest {
  protected:
    static frmShowPar& seriesPanel() { return platform::Instance<frmShowPar>(); }

    // What a user sees of a result: whether it is valid, the File commands (Save Analysis, Print,
    // Copy and Save Output) and the Summary Statement, a run's status line, and what the window
    // and its panels show of its input.
    struct Standing {
        bool valid = false;
        std::vector<bool> commands;
        std::string status;
        std::vector<std::string> boxes;
    };
    static Standing Now() {
        Standing s;
        s.valid = DIMGLOB.ResultValid;
        main().mnuFileHead.UserClick();
        for (int i : {7, 9, 10, 11}) s.commands.push_back(main().mnuFile[i].Enabled());
        s.commands.push_back(AnalysisMenuItem(3));
        if (const frmMonte* w = frmMonte::Current();
            w && SELLIST::OpenWindowKind() == kMonteCarloKind)
            s.status = w->lblRunState.Caption();
        s.boxes = InputTexts();
        return s;
    }

    // Window n's result, computed, left as it was by `action`: valid, with its commands and its
    // status line at once, and after window `other` and window n again with what its panels show
    // and its record too.
    void ExpectResultKept(const std::function<void()>& action, int other, int n) {
        ASSERT_TRUE(DIMGLOB.ResultValid);
        boxes.Clear();
        const Standing computed = Now();
        const std::vector<uint8_t> stored = RecordBytes(n);
        action();
        const Standing after = Now();
        EXPECT_TRUE(after.valid);
        EXPECT_EQ(after.commands, computed.commands);
        EXPECT_EQ(after.status, computed.status);
        ASSERT_NO_FATAL_FAILURE(AwayAndBack(other, n));
        const Standing back = Now();
        EXPECT_TRUE(back.valid);
        EXPECT_EQ(back.commands, computed.commands);
        EXPECT_EQ(back.status, computed.status);
        EXPECT_EQ(back.boxes, computed.boxes);
        EXPECT_TRUE(RecordBytes(n) == stored) << "the record, and so its file";
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
    }
};

TEST_F(UnchangedKeepsResult, NothingChangedKeepsTheResultInEveryWindowKind) {
    struct Kind {
        const char* what;
        int kind;
        std::function<void()> compute;  // in the new window of its kind
        platform::Form* (*panel)();     // the panel a user may close
    };
    const auto tTest = [] {
        main().Menu("mnuStudent", 0).UserClick();
        Accept();
    };
    const auto series = [tTest] {
        tTest();
        seriesPanel().cbYXZPar[1].UserSelect(5);
        TypeBox(seriesPanel().txtXminValue, "20");
        TypeBox(seriesPanel().txtXmaxValue, "60");
        TypeBox(seriesPanel().txtXstepValue, "10");
        TypeBox(seriesPanel().txtZValue, "0.2 0.4");
        seriesPanel().cmdOK.UserClick();
    };
    const auto seriesPanelIfLoaded = []() -> platform::Form* { return frmShowPar::IfLoaded(); };
    const auto simPanelIfLoaded = []() -> platform::Form* { return frmShowIntPar::IfLoaded(); };
    const Kind kinds[] = {
        {"Calculation", kCalculationKind,
         [tTest] {
             tTest();
             TypeRows({{0, "0.01"}, {4, "1"}});
             ComputeText(5);
         },
         []() -> platform::Form* { return nullptr; }},
        {"Table", kTableKind, series, seriesPanelIfLoaded},
        {"Graph", kGraphKind, series, seriesPanelIfLoaded},
        {"Monte Carlo", kMonteCarloKind,
         [tTest] {
             tTest();
             TypeBox(sim().txtMaxNoOfSim, "20000");
             TypeBox(sim().txtSeed, "7");
             sim().cmdOK.UserClick();
         },
         simPanelIfLoaded},
        {"Monte Carlo, two interim analyses", kMonteCarloKind,
         [] {
             main().Menu("mnuStudent", 0).UserClick();
             panel().optInterim[2].UserClick();
             Accept();
             TypeBox(sim().txtSize1[0], "12");
             TypeBox(sim().txtMaxNoOfSim, "2000");
             TypeBox(sim().txtSeed, "7");
             sim().cmdOK.UserClick();
         },
         simPanelIfLoaded},
        {"design of normal means", kCalculationKind, [] { ComputeNormalMeansDesign(0); },
         simPanelIfLoaded},
    };
    struct Action {
        const char* what;
        std::function<void(platform::Form* (*)())> act;
    };
    const Action actions[] = {
        {"options OK", [](auto) { Accept(); }},
        {"options OK, a sidedness clicked and clicked back",
         [](auto) {
             panel().optTails[0].UserClick();
             panel().optTails[1].UserClick();
             Accept();
         }},
        {"options OK, a box ticked and unticked (one that lays out another option group)",
         [](auto) {
             // "Uneq.Std.Dev.Satterthwaite" of the t test adds a group while it is ticked.
             if (panel().chkCheck[2].Visible() && panel().chkCheck[2].Enabled()) {
                 panel().chkCheck[2].UserClick();
                 panel().chkCheck[2].UserClick();
             }
             Accept();
         }},
        {"options OK, then the panel closed",
         [](platform::Form* (*panelOf)()) {
             Accept();
             if (platform::Form* p = panelOf()) p->UserClose();
         }},
        {"the panel closed",
         [](platform::Form* (*panelOf)()) {
             if (platform::Form* p = panelOf()) p->UserClose();
         }},
        {"each role of the Table and Graph panel chosen again for its own row",
         [](auto) {
             if (frmShowPar* p = frmShowPar::IfLoaded())
                 for (int k = 0; k < 3; ++k) p->cbYXZPar[k].UserSelect(p->cbYXZPar[k].ListIndex());
         }},
    };
    for (const Kind& k : kinds) {
        for (const Action& a : actions) {
            SCOPED_TRACE(std::string(k.what) + ", " + a.what);
            const int other = AfreshBesideAnotherWindow(k.kind);
            k.compute();
            ExpectResultKept([&] { a.act(k.panel); }, other, DIMGLOB.CurWin);
        }
    }
}

// A row's tables asked for again in a result's window: every dialog confirmed as it stands leaves
// the result (a row that the test wrote in its own form before the double-click wrote it in the
// row's, "0.584" then "0.583998", and a design's tables entered again, had ended it); a dialog
// confirmed with another value ends it.
TEST_F(UnchangedKeepsResult, TablesConfirmedAsTheyStandKeepTheResultOthersEndIt) {
    using Step = std::function<void(platform::Form&)>;
    const Step confirm = [](platform::Form& f) {
        if (f.Name() == "frmGridTable") return grid().cmdOK.UserClick();
        static_cast<frmShiftModel&>(f).cmdOK.UserClick();
    };
    const Step otherShift = [](platform::Form& f) {
        auto& dialog = static_cast<frmShiftModel&>(f);
        TypeBox(dialog.txtDistrPar[0], "0.5");
        dialog.cmdOK.UserClick();
    };
    const Step otherFamily = [](platform::Form& f) {
        auto& dialog = static_cast<frmShiftModel&>(f);
        dialog.OptDistribution[0].UserClick();
        dialog.cmdOK.UserClick();
    };
    // The Wilcoxon-Mann-Whitney test's value box of its probability, in its window's kind.
    const auto probabilityBox = []() -> platform::TextBox& {
        if (frmShowPar* p = frmShowPar::IfLoaded())
            for (int k = 0; k < frmShowPar::kBoxes; ++k)
                if (p->lblParLabel[k].Caption() == "H1: P&rob (Sample2 > Sample1)")
                    return p->txtParValue[k];
        return window().txtParValue[2];
    };
    const auto derive = [probabilityBox](std::vector<Step> steps) {
        platform::ModalScript script;
        for (const Step& step : steps) script.Then(step);
        probabilityBox().UserDblClick();
        EXPECT_EQ(script.Pending(), 0u);
    };
    struct Case {
        const char* what;
        int kind;
        std::function<void()> compute;  // the analysis computed with its tables in its window
        std::function<void(std::vector<Step>)> enter;  // its tables asked for, the steps taken
        std::vector<Step> asTheyStand, other;
    };
    const Case cases[] = {
        {"Calculation, distribution dialog",
         kCalculationKind,
         [derive] {
             main().Menu("mnuMW", 0).UserClick();
             Accept();
             derive({[](platform::Form& f) { static_cast<frmShiftModel&>(f).cmdOK.UserClick(); }});
             ComputeText(1);
         },
         derive,
         {confirm},
         {otherShift}},
        {"Table, distribution dialog",
         kTableKind,
         [derive] {
             main().Menu("mnuMW", 0).UserClick();
             Accept();
             seriesPanel().cbYXZPar[1].UserSelect(3);  // sample size 1 along X
             seriesPanel().cbYXZPar[2].UserSelect(4);  // curves of the size ratio
             derive({[](platform::Form& f) { static_cast<frmShiftModel&>(f).cmdOK.UserClick(); }});
             seriesPanel().cmdOK.UserClick();
         },
         derive,
         {confirm},
         {otherShift}},
        {"design, family dialog and interim table",
         kCalculationKind,
         [] { ComputeNormalMeansDesign(1); },
         [](std::vector<Step> steps) {
             platform::ModalScript script;
             for (const Step& step : steps) script.Then(step);
             window().txtParValue[4].UserGotFocus();
             window().txtParValue[4].UserKeyDown('A', platform::vbCtrlMask);
             EXPECT_EQ(script.Pending(), 0u);
         },
         {confirm, confirm},
         {otherFamily, confirm}},
        {"Table of a design, family dialog and interim table",
         kTableKind,
         [] {
             main().Menu("mnuGrpSeqNorm", 0).UserClick();
             panel().optSamples[1].UserClick();
             panel().optTails[1].UserClick();
             panel().optInterim[2].UserClick();
             Accept();
             platform::ModalScript script;
             script.Then([](platform::Form& f) {
                 auto& dialog = static_cast<frmShiftModel&>(f);
                 dialog.OptDistribution[1].UserClick();  // O'Brien and Fleming
                 dialog.cmdOK.UserClick();
             });
             script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
             seriesPanel().cmdOK.UserClick();
             EXPECT_EQ(script.Pending(), 0u);
         },
         [](std::vector<Step> steps) {
             platform::ModalScript script;
             for (const Step& step : steps) script.Then(step);
             seriesPanel().txtParValue[0].UserDblClick();
             EXPECT_EQ(script.Pending(), 0u);
         },
         {confirm, confirm},
         {otherFamily, confirm}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int other = AfreshBesideAnotherWindow(c.kind);
        c.compute();
        ExpectResultKept([&] { c.enter(c.asTheyStand); }, other, DIMGLOB.CurWin);

        c.enter(c.other);
        EXPECT_FALSE(DIMGLOB.ResultValid) << "a dialog confirmed with another value";
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
    }
}

// A calculation refused after a result leaves the rows as typed, which its record does not hold:
// the OK of the same options sets them up again as typed, not the result the record holds.
TEST_F(UnchangedKeepsResult, AnOkAfterARefusedCalculationKeepsTheRowsAsTyped) {
    StartFromMenu("mnuStudent", 0);
    Accept();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    TypeInto(4, "0");
    boxes.Clear();
    EXPECT_EQ(ComputeText(5), "-");
    ASSERT_EQ(Prompts().size(), 1u) << "the refusal";
    Accept();
    EXPECT_EQ(Shown(4), "0");
}

}  // namespace
