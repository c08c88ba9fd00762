// Every Monte Carlo analysis of the menus, run in its window, then put through the actions that
// must change nothing: every dialog a new run opens (grids, distribution and method choices)
// edited and closed in turn by its Cancel button, by Escape and by its close box (the dialogs
// before it edited and confirmed); and the output previewed and cancelled, printed, copied as
// text and as a picture, and saved as text. After each, the summary statement, the printed
// output and the saved analysis file must be as they were before it, and after a dialog closed
// so, what the panels show of the analysis too.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "platform/ScopedService.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "support/OutputServices.h"
#include "support/PanelWalk.h"
#include "ui/frmEditTable.h"
#include "ui/frmGridTable.h"
#include "ui/frmGridTable0.h"
#include "ui/frmOutput.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"

namespace {

using menuwalk::Item;

// The ways a user closes a dialog without confirming it.
enum class Dismiss { CancelButton, Escape, CloseBox };
constexpr Dismiss kDismissals[] = {Dismiss::CancelButton, Dismiss::Escape, Dismiss::CloseBox};
const char* NameOf(Dismiss d) {
    switch (d) {
        case Dismiss::CancelButton:
            return "Cancel";
        case Dismiss::Escape:
            return "Escape";
        default:
            return "close box";
    }
}

class MonteCarloKeeps : public PanelWalk {
  protected:
    // What an action that changes nothing must leave as it was.
    struct Standing {
        std::string statement;
        std::string file;
        std::string printout;
    };

    // The statement (Current Analysis > Summary Statement), the analysis saved, and the output
    // printed (File > Print Output, Print in its preview): the texts the printer was given.
    Standing Now() {
        Standing s;
        s.statement = StatementShown();
        s.file = SaveBytes("standing.dim");
        const size_t jobs = devices_.printer.Jobs.size();
        Output(9, ClickOn("cmdPrintOutput"));
        if (devices_.printer.Jobs.size() == jobs) {
            s.printout = "(nothing printed)";
        } else {
            for (const platform::Picture& page : devices_.printer.Jobs.back().Pages)
                for (const platform::DrawOp& op : page.Ops)
                    if (op.kind == platform::DrawOp::Kind::Text) s.printout += op.text + "\n";
        }
        return s;
    }

    void ExpectSame(const Standing& after, const Standing& before, const std::string& what) {
        EXPECT_EQ(after.statement, before.statement) << what;
        EXPECT_EQ(FirstDifference(after.file, before.file), "") << what;
        EXPECT_EQ(after.printout, before.printout) << what;
    }

    // A dialog edited, then closed without confirming it.
    static void EditAndDismiss(platform::Form& f, Dismiss how) {
        Edit(f);
        switch (how) {
            case Dismiss::CancelButton:
                if (platform::CommandButton* b = f.CancelButton()) b->UserClick();
                break;
            case Dismiss::Escape:
                f.UserPressEscape();
                break;
            case Dismiss::CloseBox:
                f.UserClose();
                break;
        }
        EXPECT_FALSE(f.Loaded() && f.Visible()) << f.Name() << " stays open";
    }
    // A dialog edited: a grid's first cell typed over (a value the grid may refuse), another
    // entry of a list chosen.
    static void Edit(platform::Form& f) {
        platform::ScopedMsgBoxRecorder refused;
        if (f.Name() == "frmGridTable") {
            TypeOverFirstCell();
        } else if (f.Name() == "frmShiftModel") {
            ChooseNextEntry(static_cast<frmShiftModel&>(f));
        }
    }

    // OK on the simulation panel, the dialog at position `at` of the run's sequence edited and
    // closed without confirming it (those before it edited and confirmed; none past its end,
    // when the run goes ahead); the names of the dialogs shown.
    static std::vector<std::string> RunDismissingAt(size_t at, Dismiss how) {
        std::vector<std::string> shown;
        const int testNo = DIMGLOB.TestNo;
        const platform::ModalRunner previous =
            platform::SetModalRunner([&shown, at, how, testNo](platform::Form& f) {
                const size_t position = shown.size();
                shown.push_back(f.Name());
                if (position == at) {
                    EditAndDismiss(f, how);
                } else {
                    Edit(f);
                    ConfirmDialog(f, testNo);
                }
            });
        platform::Instance<frmShowIntPar>().cmdOK.UserClick();
        platform::SetModalRunner(previous);
        return shown;
    }

    // What the panels show beside the outputs: the simulation panel's caption (the title) and
    // the height of the docked table of a multiple comparison's rejection rates (0: folded away).
    static std::string Panels() {
        const frmGridTable0& table = platform::Instance<frmGridTable0>();
        return platform::Instance<frmShowIntPar>().Caption() + " | " +
               std::to_string(table.Loaded() ? table.Height() : 0);
    }

    // Opens the item in a Monte Carlo window and runs it; false when it does not run.
    bool OpenAndRun(const Item& item) {
        const menuwalk::Outcome out = Open(item, menuwalk::kMonteCarlo);
        return out.computed;
    }

    testsupport::RecordedOutputDevices devices_;
};

// Each dialog of a run's sequence dismissed in each way, the dialogs before it confirmed with
// other values.
TEST_F(MonteCarloKeeps, ADismissedRunDialogLeavesStatementPrintoutAndFile) {
    int n = 0, items = 0, dismissals = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kMonteCarlo) || n++ % menuwalk::Stride() != 0) continue;
        SCOPED_TRACE(item.path);
        if (!OpenAndRun(item)) continue;
        bool opensDialogs = false;
        Standing before = Now();
        for (size_t at = 0;; ++at) {
            bool past = false;
            for (const Dismiss how : kDismissals) {
                boxes.Clear();
                const std::string panels = Panels();
                const std::vector<std::string> shown = RunDismissingAt(at, how);
                if (shown.size() <= at) {
                    past = true;
                    break;
                }
                opensDialogs = true;
                ++dismissals;
                const std::string what = std::string(NameOf(how)) + " in dialog " +
                                         std::to_string(at + 1) + " of " + Joined(shown);
                EXPECT_EQ(Joined(Prompts()), "") << what;
                EXPECT_FALSE(DIMGLOB.AbortFlag) << what;
                EXPECT_EQ(Panels(), panels) << what;
                Standing after = Now();
                ExpectSame(after, before, what);
                // Each dismissal is judged on the analysis as it was run.
                if (HasFailure()) {
                    OpenAndRun(item);
                    after = Now();
                }
                before = std::move(after);
            }
            if (past) break;
        }
        items += opensDialogs;
    }
    EXPECT_GT(items * menuwalk::Stride(), 35);
    EXPECT_GT(dismissals * menuwalk::Stride(), 140);
}

// The output of every run previewed and cancelled (by its Cancel button and by its close box),
// printed (also after its heading was edited in the preview), copied as text and as a picture,
// and saved as text.
TEST_F(MonteCarloKeeps, PrintPreviewAndCopyLeaveStatementPrintoutAndFile) {
    struct Action {
        const char* name;
        std::function<void()> act;
    };
    const Action actions[] = {
        {"printed", [this] { Output(9, ClickOn("cmdPrintOutput")); }},
        {"previewed, then cancelled", [this] { Output(9, ClickOn("cmdCancel")); }},
        {"previewed for a copy, then closed",
         [this] { Output(10, [](platform::Form& f) { f.UserClose(); }); }},
        {"heading edited in the preview, then printed",
         [this] {
             Output(9, [](platform::Form& f) {
                 f.FindControl("cmdEditOutput")->UserClick();
                 f.FindControl("cmdPrintOutput")->UserClick();
             });
         }},
        {"copied as text",
         [this] {
             devices_.clipboard.RichText.reset();
             Output(10, ClickOn("cmdCopyOutput"));
             EXPECT_TRUE(devices_.clipboard.RichText.has_value());
         }},
        {"copied as a picture",
         [this] {
             devices_.clipboard.Image.reset();
             Output(10, ClickOn("cmdCopyOutput"), false);
             EXPECT_TRUE(devices_.clipboard.Image.has_value());
         }},
        {"saved as text",
         [this] {
             dialogs.Answer(Path("output.rtf"));
             Output(11, ClickOn("cmdCopyOutput"));
             EXPECT_TRUE(std::filesystem::exists(Path("output.rtf")));
         }},
    };
    int n = 0, runs = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kMonteCarlo) || n++ % menuwalk::Stride() != 0) continue;
        SCOPED_TRACE(item.path);
        if (!OpenAndRun(item)) continue;
        ++runs;
        Standing before = Now();
        EXPECT_NE(before.printout, "(nothing printed)");
        for (const Action& a : actions) {
            a.act();
            Standing after = Now();
            ExpectSame(after, before, a.name);
            std::filesystem::remove(Path("output.rtf"));
            // Each action is judged on the analysis as it was run.
            if (HasFailure()) {
                OpenAndRun(item);
                after = Now();
            }
            before = std::move(after);
        }
    }
    EXPECT_GT(runs * menuwalk::Stride(), 140);
}

}  // namespace
