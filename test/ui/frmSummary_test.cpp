#include "ui/frmSummary.h"

#include <gtest/gtest.h>

#include <functional>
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
#include "support/UiFixture.h"
#include "ui/frmEditTable.h"

namespace {

// The output font is 9-point bold: 99 twips (6.6 pixels) a character headless, lines 216 twips
// (14 pixels for "H", rounded).
constexpr double kCharPx = 6.6;
constexpr int kLinePx = 14;
constexpr double kLineSpacingPx = 14.4;  // 216 twips, the spacing of printed lines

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
    const std::string& text = DIMGLOB.SummaryText;
    size_t widest = 0, lines = 0, start = 0;
    for (size_t k; (k = text.find("\r\n", start)) != std::string::npos; start = k + 2, ++lines)
        widest = std::max(widest, k - start - (start == 0 ? 1 : 0));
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
    EXPECT_EQ(printed.rfind(" With a sample size of 30, the power is 0.8 when", 0), 0u) << printed;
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

}  // namespace
