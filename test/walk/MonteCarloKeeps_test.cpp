// Every Monte Carlo analysis of the menus, run in its window, then put through the actions that
// must change nothing: its output previewed and cancelled, printed, copied as text and as a
// picture, and saved as text. After each, the summary statement, the printed output and the saved
// analysis file must be as they were before it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Windows.h"
#include "model/DIMGLOB.h"
#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "platform/ScopedService.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "support/OutputServices.h"
#include "ui/frmEditTable.h"
#include "ui/frmOutput.h"

namespace {

using menuwalk::Item;

class MonteCarloKeeps : public AnalysisFileTest {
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
        DIMGLOB.SummaryShown = false;
        DIMGLOB.SummaryText.clear();
        main().mnuGetInfo[3].UserClick();
        s.statement = DIMGLOB.SummaryShown ? DIMGLOB.SummaryText : "(no statement)";
        DIMGNRL::CloseSummaryAndDistrGraph();
        s.file = SaveBytes("standing.dim");
        const size_t jobs = printer_.Jobs.size();
        Output(9, Click("cmdPrintOutput"));
        if (printer_.Jobs.size() == jobs) {
            s.printout = "(nothing printed)";
        } else {
            for (const platform::Picture& page : printer_.Jobs.back().Pages)
                for (const platform::DrawOp& op : page.Ops)
                    if (op.kind == platform::DrawOp::Kind::Text) s.printout += op.text + "\n";
        }
        return s;
    }

    // The File command (9 Print, 10 Copy, 11 Save Output) with its preview answered by `preview`,
    // the picture-or-text question (when asked) by text or picture.
    void Output(int command, const std::function<void(platform::Form&)>& preview,
                bool asText = true) {
        const platform::ModalRunner previous =
            platform::SetModalRunner([&preview, asText](platform::Form& f) {
                if (f.Name() == "frmOutput") {
                    preview(f);
                } else if (f.Name() == "frmGraphOrText") {
                    if (asText)
                        testsupport::ChooseTextOutput(f);
                    else
                        f.FindControl("cmdOK")->UserClick();
                } else if (f.Name() == "frmEditTable") {
                    // Edit Output: a heading line of the output's own, then OK.
                    auto& editor = static_cast<frmEditTable&>(f);
                    editor.txtTitle[0].SetText("An edited heading\r\n");
                    editor.cmdOK.UserClick();
                }
            });
        main().mnuFile[command].UserClick();
        platform::SetModalRunner(previous);
    }
    static std::function<void(platform::Form&)> Click(const char* button) {
        return [button](platform::Form& f) { f.FindControl(button)->UserClick(); };
    }

    void ExpectSame(const Standing& after, const Standing& before, const std::string& what) {
        EXPECT_EQ(after.statement, before.statement) << what;
        EXPECT_EQ(FirstDifference(after.file, before.file), "") << what;
        EXPECT_EQ(after.printout, before.printout) << what;
    }

    // Opens the item in a Monte Carlo window and runs it; false when it does not run.
    bool OpenAndRun(const Item& item) {
        const menuwalk::Outcome out = Open(item, menuwalk::kMonteCarlo);
        return out.computed;
    }

    platform::ScopedService<platform::RecordingPrinter, platform::PrinterBackend,
                            platform::SetPrinterBackend>
        printer_;
    platform::ScopedService<platform::RecordingClipboard, platform::ClipboardBackend,
                            platform::SetClipboardBackend>
        clipboard_;
};

// The output of every run previewed and cancelled (by its Cancel button and by its close box),
// printed (also after its heading was edited in the preview), copied as text and as a picture,
// and saved as text.
TEST_F(MonteCarloKeeps, PrintPreviewAndCopyLeaveStatementPrintoutAndFile) {
    struct Action {
        const char* name;
        std::function<void()> act;
    };
    const Action actions[] = {
        {"printed", [this] { Output(9, Click("cmdPrintOutput")); }},
        {"previewed, then cancelled", [this] { Output(9, Click("cmdCancel")); }},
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
             clipboard_.RichText.reset();
             Output(10, Click("cmdCopyOutput"));
             EXPECT_TRUE(clipboard_.RichText.has_value());
         }},
        {"copied as a picture",
         [this] {
             clipboard_.Image.reset();
             Output(10, Click("cmdCopyOutput"), false);
             EXPECT_TRUE(clipboard_.Image.has_value());
         }},
        {"saved as text",
         [this] {
             dialogs.Answer(Path("output.rtf"));
             Output(11, Click("cmdCopyOutput"));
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
