#include "ui/frmSummary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "output/DIMPRINTCOPY_Summary.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/Printer.h"
#include "platform/Runtime.h"
#include "platform/ScopedService.h"
#include "support/ComputedTTest.h"
#include "support/OutputServices.h"
#include "support/UiFixture.h"
#include "ui/frmEditTable.h"

namespace {

// The output font is 9-point bold: 99 twips (6.6 pixels) a character headless, lines 216 twips
// (14 pixels for "H", rounded).
constexpr double kCharPx = 6.6;
constexpr int kLinePx = 14;
constexpr double kLineSpacingPx = 14.4;  // 216 twips, the spacing of printed lines

// The lines of a printed text, at its line breaks.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    for (size_t start = 0;;) {
        const size_t end = text.find("\r\n", start);
        out.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return out;
        start = end + 2;
    }
}

class SummaryWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        DIMPRINTCOPY::ResetSummaryState();
        previousMenu = frmSummary::ShowOutputMenu;
        frmSummary::ShowOutputMenu = [this] { ++menus; };
        DIMGLOB.WinAnalysis.resize(2);
        DIMGLOB.CurWin = 1;
        SetUpComputedTTest();
    }
    void TearDown() override {
        Window().Unload();
        frmSummary::ShowOutputMenu = previousMenu;
        platform::Instance<frmEditTable>().Unload();
    }

    static frmSummary& Window() { return platform::Instance<frmSummary>(); }

    // The Current Analysis command.
    static void SummaryStatement() {
        DIMGLOB.SummaryShown = true;
        DIMGLOB.SummaryText.clear();
        frmSummary::ShowStatement();
    }

    static std::string Printed() {
        std::string all;
        for (const auto& op : Window().picSummary.canvas().Ops())
            if (op.kind == platform::DrawOp::Kind::Text) all += op.text + "|";
        return all;
    }

    int menus = 0;
    std::function<void()> previousMenu;
};

TEST_F(SummaryWindow, ShowsTheStatementOfAComputedTTest) {
    SummaryStatement();
    frmSummary& f = Window();
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.Caption(), "Summary");
    // The blank before the statement belongs to its rich text: the window starts with the text.
    EXPECT_EQ(Printed().rfind("With a sample size of 30, the power is 0.8 when testing", 0), 0u)
        << Printed();

    // The picture holds the widest line (the last one too) and all lines with a margin of half a
    // line on every side; the window follows its height.
    size_t widest = 0, lines = 0;
    for (const auto& op : f.picSummary.canvas().Ops())
        if (op.kind == platform::DrawOp::Kind::Text) {
            widest = std::max(widest, op.text.size());
            ++lines;
        }
    EXPECT_EQ(lines, 4u);
    const int margin = kLinePx / 2;
    const int widthPx = platform::CInt(widest * kCharPx) + 2 * margin;
    EXPECT_NEAR(f.picSummary.Width(), widthPx * 15, 15);
    const int heightPx = platform::CInt(static_cast<double>(lines) * kLineSpacingPx) + 2 * margin;
    EXPECT_EQ(f.picSummary.Height(), heightPx * 15);
    EXPECT_EQ(f.Height(), heightPx * 20 + 585);
    // Every line stands clear of the picture's edges, the descenders of the last one included.
    const platform::Canvas& c = f.picSummary.canvas();
    for (const auto& op : c.Ops()) {
        if (op.kind != platform::DrawOp::Kind::Text) continue;
        SCOPED_TRACE(op.text);
        EXPECT_GE(op.x1, margin * 15.0);
        EXPECT_LE(op.x1 + c.TextWidth(op.text) * 15, f.picSummary.Width() - margin * 15.0 + 15);
        EXPECT_LE(op.y1 + kLineSpacingPx * 15, f.picSummary.Height() - margin * 15.0 + 15);
    }
}

TEST_F(SummaryWindow, WideStatementScrollsItsFullWidth) {
    DIMGLOB.OutFontSize = "12";  // lines of 80 characters wider than the window
    SummaryStatement();
    frmSummary& f = Window();
    // wider than the window's inside: the horizontal bar shows and reaches minus the width
    ASSERT_GT(f.picSummary.Width() + f.VScroll1.Width(), f.InnerWidth());
    EXPECT_TRUE(f.HScroll1.Visible());
    EXPECT_EQ(f.HScroll1.Max(), -f.picSummary.Width() / 15);
    f.HScroll1.UserChange(f.HScroll1.Max());
    EXPECT_EQ(f.picSummary.Left(), (f.HScroll1.Max() + 5) * 15);
    // a resize shows the statement from its top left corner again
    f.UserResize(f.InnerWidth() + 150, f.InnerHeight());
    EXPECT_EQ(f.HScroll1.Value(), 0);
    EXPECT_EQ(f.picSummary.Left(), 5 * 15);
}

TEST_F(SummaryWindow, RightClickShowsTheOutputMenu) {
    SummaryStatement();
    frmSummary& f = Window();
    DIMGLOB.ResultValid = false;
    f.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    EXPECT_EQ(menus, 0);  // the background, results not valid
    f.picSummary.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    EXPECT_EQ(menus, 1);  // the text, always
    DIMGLOB.ResultValid = true;
    f.UserMouseDown(platform::vbRightButton, 0, 10, 10);
    EXPECT_EQ(menus, 2);
}

TEST_F(SummaryWindow, EditCancelLeavesTheStatement) {
    SummaryStatement();
    const std::string before = DIMGLOB.SummaryText;
    const std::string printed = Printed();
    platform::ModalScript editor;
    editor.Then([](platform::Form& f) {
        auto& e = static_cast<frmEditTable&>(f);
        e.txtTitle[0].SetText("Something else");
        e.cmdCancel.UserClick();
    });
    Window().cmdEditSummary.UserClick();
    EXPECT_EQ(editor.Shown(), std::vector<std::string>{"frmEditTable"});
    EXPECT_EQ(DIMGLOB.SummaryText, before);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_EQ(Printed(), printed);
}

TEST_F(SummaryWindow, EditOkShowsTheRewrappedTextAndKeepsTheTyped) {
    SummaryStatement();
    const std::string typed = "First line\r\n" + std::string(100, 'x') + " end\r\n";
    platform::ModalScript editor;
    editor.Then([typed](platform::Form& f) {
        auto& e = static_cast<frmEditTable&>(f);
        e.txtTitle[0].SetText(typed);
        e.cmdOK.UserClick();
    });
    Window().cmdEditSummary.UserClick();
    EXPECT_EQ(DIMGLOB.SummaryText, typed);
    const std::string printed = Printed();
    // the user's break stays, the long word is shown whole
    EXPECT_EQ(printed.rfind("First line|", 0), 0u) << printed;
    std::string xs;
    for (char ch : printed)
        if (ch == 'x') xs += ch;
    EXPECT_EQ(xs, std::string(100, 'x'));
    // every printed line lies inside the picture
    const auto& c = Window().picSummary.canvas();
    for (const auto& op : c.Ops())
        if (op.kind == platform::DrawOp::Kind::Text) {
            EXPECT_LT(op.y1, Window().picSummary.Height());
        }
}

TEST_F(SummaryWindow, ASecondStatementReplacesTheFirst) {
    SummaryStatement();
    const std::string first = Printed();
    SummaryStatement();
    EXPECT_EQ(Printed(), first);
}

TEST_F(SummaryWindow, PrintOutputPrintsTheShownStatement) {
    platform::ScopedService<platform::RecordingPrinter, platform::PrinterBackend,
                            platform::SetPrinterBackend>
        backend;
    SummaryStatement();
    DIMPRINTCOPY::PrintOutput();
    ASSERT_EQ(backend.Jobs.size(), 1u);
    ASSERT_FALSE(backend.Jobs[0].Pages.empty());
    std::string printed;
    for (const auto& op : backend.Jobs[0].Pages[0].Ops)
        if (op.kind == platform::DrawOp::Kind::Text) printed += op.text;
    EXPECT_EQ(printed.rfind("With a sample size of 30, the power is 0.8 when", 0), 0u) << printed;
    // the window on the screen keeps its size
    EXPECT_LT(Window().Height(), 20000);
    // the picture is what a copy as a bitmap takes
    EXPECT_TRUE(DIMPRINTCOPY::Source(DIMPRINTCOPY::OutputKind::Summary).Picture().has_value());
}

// ---- Reached from the main window's Current Analysis menu

class SummaryCommand : public UiTest {};

TEST_F(SummaryCommand, CurrentAnalysisSummaryStatementShowsTheWindow) {
    OpenWindow(0);
    SetUpComputedTTest();
    DIMGLOB.WinChanged[DIMGLOB.CurWin].Changed = true;

    main().mnuGetInfo_Click(3);
    frmSummary& f = platform::Instance<frmSummary>();
    ASSERT_TRUE(f.Loaded());
    EXPECT_TRUE(DIMGLOB.SummaryShown);
    EXPECT_EQ(DIMGLOB.SummaryText.rfind(" With a sample size of 30, the power is 0.8 when", 0), 0u)
        << DIMGLOB.SummaryText;
    EXPECT_FALSE(f.picSummary.canvas().Ops().empty());
}

// A statement goes into a protocol by print, copy and save, in any order and as often as the user
// likes: it prints in lines of about 80 characters each time (none cut short by the lines of a
// print before), and copies and saves as the paragraph it is, in plain text and rich text alike.
TEST_F(SummaryCommand, PrintCopyAndSaveTakeTheStatementAsOneParagraph) {
    testsupport::RecordedOutputServices services;
    OpenWindow(0);
    SetUpComputedTTest();
    DIMGLOB.WinChanged[DIMGLOB.CurWin].Changed = true;
    main().mnuGetInfo_Click(3);
    ASSERT_TRUE(DIMGLOB.SummaryShown);
    const std::string statement =
        "With a sample size of 30, the power is 0.8 when testing the null hypothesis H0: mean = "
        "0 (equal means) against the alternative hypothesis H1: mean = 0.5. The test used is a One "
        "Sample "
        "t-Test (two-sided) at the significance level 0.05. The calculation is based on the "
        "assumption that the standard deviation is 1.";
    char tmpl[] = "/tmp/quantorel-summary-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string rtfPath = std::string(tmpl) + "/s.rtf";
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        const size_t job = services.printer.Jobs.size();
        main().mnuFile[9].UserClick();  // Print Summary
        ASSERT_EQ(services.printer.Jobs.size(), job + 1);
        std::vector<std::string> lines;
        for (const auto& op : services.printer.Jobs.back().Pages.at(0).Ops)
            if (op.kind == platform::DrawOp::Kind::Text) {
                for (const std::string& line : SplitLines(op.text))
                    if (!platform::Trim(line).empty()) lines.push_back(platform::Trim(line));
            }
        ASSERT_EQ(lines.size(), 4u);
        std::string joined;
        for (size_t k = 0; k < lines.size(); ++k) {
            // every line but the last runs to the first blank from its 80th character
            if (k + 1 < lines.size()) {
                EXPECT_GE(lines[k].size(), 76u) << lines[k];
            }
            joined += (k ? " " : "") + lines[k];
        }
        EXPECT_EQ(joined, statement);

        platform::ModalScript choice;
        choice.Then(testsupport::ChooseTextOutput);
        main().mnuFile[10].UserClick();  // Copy Summary, as text
        ASSERT_TRUE(services.clipboard.Text.has_value());
        EXPECT_EQ(*services.clipboard.Text, statement + "\r\n");
        ASSERT_TRUE(services.clipboard.RichText.has_value());
        const std::string& rtf = *services.clipboard.RichText;
        EXPECT_NE(rtf.find("\\b " + statement + "\\par}}"), std::string::npos) << rtf;
        EXPECT_EQ(rtf.find("\\par"), rtf.find(statement) + statement.size()) << rtf;

        platform::ModalScript save;
        save.Then(testsupport::ChooseTextOutput);
        services.dialogs.Answer(rtfPath);
        main().mnuFile[11].UserClick();  // Save Summary, as text
        std::ifstream in(rtfPath, std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        EXPECT_EQ(file, rtf + "\r\n");
    }
    std::filesystem::remove_all(tmpl);
}

}  // namespace
