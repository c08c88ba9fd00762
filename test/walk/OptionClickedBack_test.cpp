// Every analysis of the menus computed in every window kind it offers, then every option its
// options panel offers (a sidedness, a number of samples or of interim analyses, a procedure, an
// estimated quantity, a button of an option group, a check box) clicked away and clicked back, and
// the panel's OK: the options are those of the result shown, so the window must stand as it stood
// (its result valid, the commands that save, print, copy and state it, a run's status line, what
// its panels show, and its record, so the file saved from it). A Monte Carlo run of the t test,
// "Uneq.Std.Dev.Satterthwaite" ticked and unticked, came back ended with its File commands greyed:
// the click away had laid out a further option group, and the record of the window then held a
// slot the analysis does not show.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/MsgBox.h"
#include "support/MenuWalk.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

using menuwalk::Item;

class OptionClickedBack : public MenuWalk {
  protected:
    struct Standing {
        bool valid = false;
        std::vector<bool> commands;
        std::string status;
        std::vector<std::string> boxes;
        std::vector<uint8_t> record;
        bool operator==(const Standing&) const = default;
    };

    static Standing Now() {
        Standing s;
        s.valid = DIMGLOB.ResultValid;
        main().mnuFileHead.UserClick();
        for (int i : {7, 9, 10, 11}) s.commands.push_back(main().mnuFile[i].Enabled());
        s.commands.push_back(main().mnuGetInfo[3].Enabled());
        if (const frmMonte* w = frmMonte::Current();
            w && SELLIST::OpenWindowKind() == menuwalk::kMonteCarlo)
            s.status = w->lblRunState.Caption();
        s.boxes = ShownValueBoxes();
        EXPECT_TRUE(
            DIMGNRL::EncodeAnalysisRecord(DIMGLOB.WinAnalysis[DIMGLOB.CurWin], s.record).ok());
        return s;
    }
};

TEST_F(OptionClickedBack, EveryOptionClickedAwayAndBackLeavesEveryWindowKindAsItWas) {
    menuwalk::Options shortRun;
    shortRun.simulations = "200";
    shortRun.seed = "7";
    int actions = 0, n = 0;
    for (const Item& item : Items())
        for (const int kind : item.kinds) {
            if (n++ % menuwalk::Stride() != 0) continue;
            const menuwalk::Outcome out = Open(item, kind, shortRun);
            if (!out.computed || !DIMGLOB.ResultValid) continue;
            for (const OptionClick& click : OptionClicks()) {
                SCOPED_TRACE(item.path + " [" + menuwalk::KindName(kind) + "], " + click.what);
                const Standing before = Now();
                platform::ScopedMsgBoxRecorder shown;
                std::vector<std::string> modals;
                const platform::ModalRunner previous =
                    platform::SetModalRunner([&modals, testNo = DIMGLOB.TestNo](platform::Form& f) {
                        modals.push_back(f.Name());
                        ConfirmDialog(f, testNo);
                    });
                const PanelChoices chosen = Chosen();
                click.away();
                click.back();
                // A choice the click away moved with it (a number of samples or a procedure the
                // other quantity does not offer) is clicked back too.
                RestoreChoices(chosen);
                EXPECT_EQ(Chosen(), chosen) << "the panel's choices clicked back";
                Accept();
                platform::SetModalRunner(previous);
                ++actions;
                const Standing after = Now();
                EXPECT_TRUE(after.valid);
                EXPECT_EQ(after.commands, before.commands);
                EXPECT_EQ(after.status, before.status);
                EXPECT_EQ(after.boxes, before.boxes);
                EXPECT_TRUE(after.record == before.record) << "the record, and so its file";
                EXPECT_EQ(shown.Count(), 0u);
                EXPECT_EQ(modals, std::vector<std::string>{});
                // A failure leaves the window in another state: the item's next option starts
                // from the item opened again.
                if (!(after == before)) Open(item, kind, shortRun);
            }
        }
    EXPECT_GT(actions * menuwalk::Stride(), 4000);
}

// Every option of every Calculation window changed (not clicked back), then OK: the window
// computes its open row with the options now chosen, as a click on that row's label does, or says
// why it cannot. The stratified log-rank tests, the piecewise exponential life-table test, the
// ordered categories and the Kolmogorov-Smirnov goodness of fit showed "-" without a word while
// the window counted as computed; the lognormal median's unequal-variance test kept the number of
// the options before.
TEST_F(OptionClickedBack, EveryOptionChangedIsComputedAtTheOk) {
    int changes = 0, n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kCalculation) || n++ % menuwalk::Stride() != 0) continue;
        if (!Open(item, menuwalk::kCalculation).computed) continue;
        const size_t count = OptionClicks().size();
        for (size_t c = 0; c < count; ++c) {
            if (c > 0 && !Open(item, menuwalk::kCalculation).computed) break;
            const std::vector<OptionClick> clicks = OptionClicks();
            if (c >= clicks.size()) break;
            SCOPED_TRACE(item.path + ", " + clicks[c].what);
            platform::ScopedMsgBoxRecorder shown;
            // A grid the walk has no values for is cancelled: no calculation was asked for then.
            bool cancelled = false;
            const platform::ModalRunner previous =
                platform::SetModalRunner([&cancelled, testNo = DIMGLOB.TestNo](platform::Form& f) {
                    if (f.Name() == "frmGridTable" && menuwalk::GridsOf(testNo).empty())
                        cancelled = true;
                    ConfirmDialog(f, testNo);
                });
            clicks[c].away();
            Accept();
            ++changes;
            const bool said = shown.Count() > 0 || cancelled;
            const int open = DIMGLOB.CalcParPos;
            const std::string atOk = window().txtParValue[open].Text();
            if (!DIMGLOB.ResultValid || said) {
                platform::SetModalRunner(previous);
                continue;
            }
            EXPECT_NE(atOk, "-") << "a computed window without a value or a word";
            window().cmdParLabel[open].UserClick();
            platform::SetModalRunner(previous);
            EXPECT_EQ(window().txtParValue[open].Text(), atOk) << "the row computed again";
        }
    }
    EXPECT_GT(changes * menuwalk::Stride(), 1000);
}

}  // namespace
