// Print, Copy and Save Output of a Calculation window through the output preview.

#include "ui/frmOutput.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_CalcOutput.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "platform/FormHost.h"
#include "platform/Printer.h"
#include "support/OutputServices.h"
#include "support/UiFixture.h"
#include "ui/frmEditTable.h"
#include "ui/frmGraphOrText.h"

namespace {

namespace fs = std::filesystem;

// Drives Print, Copy and Save Output from the File menu of a Calculation window and checks what
// reaches the printer, the clipboard or a file. The fixture fills DIMGLOB with a finished
// one-sample result, so no calculation runs first. A test queues its modal steps in a ModalScript
// and then clicks the menu item; the steps answer the dialogs in the order queued. The recording
// services stand in for the real devices and keep what they were given for the checks that follow.
class OutputPreview : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/quantorel-preview-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // A computed t test in Calculation window 1.
        OpenWindow(0);
        DimGlob& g = DIMGLOB;
        g.TestTitle = "Student's t-test";
        g.AnalysisTitle = "One-sample t-test, two-sided.";
        // LastParPos is the last index of ParId, and ParValueText is indexed by the id found
        // there: position 3 holds id 85, so the text "30" goes into slot 85.
        g.LastParPos = 3;
        g.ParId = {0, 1, 2, 85};
        g.ParValueText[85] = "30";
        g.ResultValid = true;
    }
    void TearDown() override {
        UiTest::TearDown();
        fs::remove_all(dir_);
    }

    // Holds plain copies of what the preview showed, because the form is already unloaded when the
    // test body gets to its checks.
    struct Seen {
        bool print = false, copy = false;
        std::string copyCaption;
        int help = 0;
        size_t ops = 0;
    };
    // A modal step that notes what the preview shows, then clicks a button of it.
    static std::function<void(platform::Form&)> Preview(Seen& seen, const char* button) {
        // The step runs later and writes through the reference, so the Seen must outlive the
        // script's run.
        return [&seen, button](platform::Form& f) {
            auto& p = static_cast<frmOutput&>(f);
            seen.print = p.cmdPrintOutput.Visible();
            seen.copy = p.cmdCopyOutput.Visible();
            seen.copyCaption = p.cmdCopyOutput.Caption();
            seen.help = p.HelpContextID();
            seen.ops = p.picOutput.canvas().Ops().size();
            // The click comes last: it can open the next dialog and close the preview, after which
            // the readings above would no longer describe what the user saw.
            p.FindControl(button)->UserClick();
        };
    }

    fs::path dir_;
    // Must stay ahead of the three references below, which bind to its members and are initialised
    // in declaration order.
    testsupport::RecordedOutputServices services;
    platform::ScopedFileDialogRecorder& dialogs = services.dialogs;
    platform::RecordingClipboard& clipboard = services.clipboard;
    platform::RecordingPrinter& printer = services.printer;
};

TEST_F(OutputPreview, CopyAsTextGoesThroughThePreview) {
    platform::ModalScript script;
    Seen seen;
    // The Copy button raises a second dialog, frmGraphOrText, which the second step answers with
    // text.
    script.Then(Preview(seen, "cmdCopyOutput")).Then(testsupport::ChooseTextOutput);
    main().mnuFile[10].UserClick();
    EXPECT_EQ(script.Shown(), (std::vector<std::string>{"frmOutput", "frmGraphOrText"}));
    EXPECT_FALSE(seen.print);
    EXPECT_TRUE(seen.copy);
    EXPECT_EQ(seen.copyCaption, "Copy");
    EXPECT_EQ(seen.help, 1011);
    EXPECT_GT(seen.ops, 0u) << "the output is drawn on the preview";
    ASSERT_TRUE(clipboard.RichText.has_value());
    EXPECT_NE(clipboard.RichText->find("One-sample t-test, two-sided."), std::string::npos)
        << *clipboard.RichText;
    EXPECT_NE(clipboard.RichText->find("Sample Size:"), std::string::npos);
    // rfind from position 0 can match at the very start alone, so this is a prefix check.
    EXPECT_EQ(clipboard.RichText->rfind("{\\rtf0\\ansi", 0), 0u);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(platform::Instance<frmOutput>().Loaded());
}

TEST_F(OutputPreview, CopyAsPictureTakesThePreviewsPicture) {
    platform::ModalScript script;
    Seen seen;
    script.Then(Preview(seen, "cmdCopyOutput")).ThenClick("cmdOK");
    main().mnuFile[10].UserClick();
    ASSERT_TRUE(clipboard.Image.has_value());
    // The count was taken just before the click, so equal numbers show that the picture has as
    // many drawing operations as the preview had.
    EXPECT_EQ(clipboard.Image->Ops.size(), seen.ops);
}

TEST_F(OutputPreview, SaveAsTextProposesTheWindowsName) {
    platform::ModalScript script;
    Seen seen;
    script.Then(Preview(seen, "cmdCopyOutput")).Then(testsupport::ChooseTextOutput);
    // Queued before the menu click, since the file dialog asks for its answer while that click is
    // still running. The answer differs from the proposed name, so both can be checked separately.
    dialogs.Answer((dir_ / "c.rtf").string());
    main().mnuFile[11].UserClick();
    EXPECT_EQ(seen.copyCaption, "Save");
    EXPECT_EQ(dialogs.Last().request.fileName, "Calc1.rtf");
    std::ifstream in(dir_ / "c.rtf", std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(file.rfind("{\\rtf0\\ansi", 0), 0u);
    EXPECT_EQ(clipboard.Clears, 0);
}

TEST_F(OutputPreview, PrintPrintsOnePageAndCancelOrCloseDoNothing) {
    platform::ModalScript script;
    Seen seen;
    // One step for each of the three menu clicks below: Print is accepted, the second Print is
    // cancelled, and Copy is closed by its close box.
    script.Then(Preview(seen, "cmdPrintOutput")).Then(Preview(seen, "cmdCancel")).ThenClose();
    main().mnuFile[9].UserClick();
    // Checked before the next menu click, because the second step writes into the same Seen.
    EXPECT_TRUE(seen.print);
    EXPECT_FALSE(seen.copy);
    ASSERT_EQ(printer.Jobs.size(), 1u);
    EXPECT_EQ(printer.Jobs[0].Pages.size(), 1u);
    main().mnuFile[9].UserClick();
    main().mnuFile[10].UserClick();
    // Still the one job of the first click; the cancelled Print added none.
    EXPECT_EQ(printer.Jobs.size(), 1u);
    EXPECT_EQ(clipboard.Clears, 0);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Edit Output goes through the format editor: its heading lines and font, without the table's
// lists; OK redraws the preview, which stays open; Cancel leaves it as it was.
TEST_F(OutputPreview, EditOutputThroughTheFormatEditor) {
    platform::ModalScript script;
    std::string caption;
    bool listsShown = true;
    size_t before = 0, edited = 0;
    std::vector<std::string> heading;
    const std::vector<std::string> own = DIMGLOB.OutHeadLine;
    // The two clicks on Edit Output open the editor while this step is still running, so the
    // second and third steps of the script are used up inside it.
    script.Then([&](platform::Form& f) {
        auto& p = static_cast<frmOutput&>(f);
        before = p.picOutput.canvas().Ops().size();
        p.cmdEditOutput.UserClick();
        edited = p.picOutput.canvas().Ops().size();
        // Read while the preview is open, because the heading is back to its own lines once the
        // preview has closed.
        heading = DIMGLOB.OutHeadLine;
        EXPECT_TRUE(p.Visible()) << "the preview stays open";
        p.cmdEditOutput.UserClick();  // then Cancel
        EXPECT_EQ(p.picOutput.canvas().Ops().size(), edited);
        p.cmdCancel.UserClick();
    });
    script.Then([&](platform::Form& f) {
        auto& e = static_cast<frmEditTable&>(f);
        caption = e.Caption();
        listsShown = e.cmbCol.Visible() || e.cmbDec.Visible();
        // The closing line break adds no empty third line: the heading read back has two entries.
        e.txtTitle[0].SetText("First line\r\nSecond line\r\n");
        e.cmdOK.UserClick();
    });
    script.ThenClick("cmdCancel");
    main().mnuFile[9].UserClick();
    EXPECT_EQ(caption, "Edit Output");
    EXPECT_FALSE(listsShown);
    EXPECT_EQ(heading, (std::vector<std::string>{"First line", "Second line"}));
    EXPECT_EQ(DIMGLOB.OutHeadLine, own) << "the edited heading is the output's alone";
    EXPECT_EQ(edited, before + 1) << "one heading line more";
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

}  // namespace
