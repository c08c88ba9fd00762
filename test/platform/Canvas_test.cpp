// Drawing surfaces: the recorded display list, the text position after printing, scales, the
// fixed headless text metrics, the printer's pages and the clipboard.
#include "platform/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Clipboard.h"
#include "platform/Printer.h"
#include "platform/ScopedService.h"
#include "platform/TextMetrics.h"

using namespace platform;

namespace {

Font Arial9() {
    Font f;
    f.Name = "Arial";
    f.Size = 9;
    return f;
}

// A 600 x 400 pixel surface with 9-point text: 90 twips (6 px) per character, 216 twips
// (14.4 px) per line under the fixed metrics.
struct Surface : ::testing::Test {
    Canvas c;
    void SetUp() override {
        c.SetDeviceSize(600 * 15, 400 * 15);
        c.SetFont(Arial9());
    }
};

TEST_F(Surface, FixedMetricsAreHalfAnEmWideAndOnePointTwoEmsHigh) {
    struct Case {
        const char* text;
        bool bold;
        double width, height;  // twips; exact by the documented rule
    } cases[] = {
        {"Hello", false, 450, 216},
        {"Hello", true, 495, 216},
        {"", false, 0, 216},                     // an empty text is one line high
        {"ab\r\nlonger", false, 540, 432},       // the widest line, lines times the line height
        {"\xc3\xa9t\xc3\xa9", false, 270, 216},  // characters, not bytes
    };
    for (const Case& k : cases) {
        c.SetFontBold(k.bold);
        EXPECT_DOUBLE_EQ(c.TextWidth(k.text), k.width) << k.text;
        EXPECT_DOUBLE_EQ(c.TextHeight(k.text), k.height) << k.text;
    }
    c.SetFontBold(false);
    c.SetScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(c.TextWidth("Hello"), 30);
    EXPECT_DOUBLE_EQ(c.TextHeight("H"), 14.4);
}

TEST_F(Surface, PrintEndsTheLineUnlessContinued) {
    c.SetScaleMode(vbPixels);
    c.SetCurrentX(100);
    c.SetCurrentY(20);
    c.PrintContinue("abc");
    EXPECT_DOUBLE_EQ(c.CurrentX(), 118);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 20);
    c.Print("de");  // ends the line: left edge, one line down
    EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 34.4);
    c.SetCurrentX(50);
    c.PrintContinue("x\r\n");  // a line break inside the text moves down without ending the line
    EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 48.8);
    c.Print();  // an empty Print only ends the line
    EXPECT_DOUBLE_EQ(c.CurrentY(), 63.2);

    ASSERT_EQ(c.Ops().size(), 3u);
    const DrawOp& de = c.Ops()[1];
    EXPECT_EQ(de.kind, DrawOp::Kind::Text);
    EXPECT_EQ(de.text, "de");
    EXPECT_DOUBLE_EQ(de.x1, 118 * 15);  // recorded in device twips
    EXPECT_DOUBLE_EQ(de.y1, 20 * 15);
    EXPECT_EQ(de.font.Name, "Arial");
}

TEST_F(Surface, UserScaleMapsDataOntoTheDevice) {
    // y grows upwards: the top edge is 1, the bottom edge 0, as a graph sets it.
    c.Scale(-1, 1, 9, 0);
    EXPECT_DOUBLE_EQ(c.ScaleLeft(), -1);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 10);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), -1);
    c.SetForeColor(vbRed);
    c.SetDrawWidth(3);
    c.SetDrawStyle(vbDot);
    c.Line(-1, 0, 9, 1);
    const DrawOp& op = c.Ops().back();
    EXPECT_DOUBLE_EQ(op.x1, 0);
    EXPECT_DOUBLE_EQ(op.y1, 400 * 15);
    EXPECT_DOUBLE_EQ(op.x2, 600 * 15);
    EXPECT_DOUBLE_EQ(op.y2, 0);
    EXPECT_EQ(op.color, vbRed);
    EXPECT_EQ(op.width, 3);
    EXPECT_EQ(op.style, vbDot);
    // The current position is the line's end, in the user scale.
    EXPECT_DOUBLE_EQ(c.CurrentX(), 9);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 1);
    // Text extents come back in user units (positive).
    EXPECT_NEAR(c.TextWidth("Hello"), 450.0 / 9000 * 10, 1e-12);
    EXPECT_NEAR(c.TextHeight("H"), 216.0 / 6000, 1e-12);
    // Back to twips: the origin returns to the top-left corner.
    c.ScaleDefault();
    EXPECT_DOUBLE_EQ(c.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(c.ScaleWidth(), 9000);
    EXPECT_DOUBLE_EQ(c.ScaleX(15, vbTwips, vbPixels), 1);
}

TEST_F(Surface, BoxesColoursAndClearing) {
    c.SetScaleMode(vbPixels);
    c.Line(10, 10, 20, 30, vbBlue, LineShape::Box);
    c.Line(0, 0, 5, 5, kForeColor, LineShape::FilledBox);
    ASSERT_EQ(c.Ops().size(), 2u);
    EXPECT_EQ(c.Ops()[0].kind, DrawOp::Kind::Box);
    EXPECT_EQ(c.Ops()[0].color, vbBlue);
    EXPECT_EQ(c.Ops()[1].kind, DrawOp::Kind::FilledBox);
    EXPECT_EQ(c.Ops()[1].color, c.ForeColor());
    Picture p = c.Image();
    EXPECT_EQ(p.Ops.size(), 2u);
    EXPECT_DOUBLE_EQ(p.Width, 9000);
    c.Cls();
    EXPECT_TRUE(c.Ops().empty());
    EXPECT_DOUBLE_EQ(c.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(c.CurrentY(), 0);
    c.Print("kept");
    c.SetBackColor(vbWhite);  // a new background erases the drawing
    EXPECT_TRUE(c.Ops().empty());
    EXPECT_EQ(c.Image().BackColor, vbWhite);
}

TEST_F(Surface, AZeroSizedSurfaceNeverDividesByZero) {
    c.SetDeviceSize(0, 0);
    c.Scale(0, 1, 1, 0);
    c.Line(0, 0, 1, 1);
    EXPECT_TRUE(std::isfinite(c.Ops().back().x2));
    EXPECT_TRUE(std::isfinite(c.TextWidth("x")));
    c.SetScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(c.ScaleHeight(), 0);
}

TEST(Printing, PagesAreRecordedAsOneJobAtEndDoc) {
    ScopedService<RecordingPrinter, PrinterBackend, SetPrinterBackend> printer;
    PrinterDevice& prn = Printer();
    EXPECT_TRUE(prn.IsPrinter());
    EXPECT_DOUBLE_EQ(prn.Width(), 11906);
    prn.SetWidth(2000);  // the page keeps its size
    EXPECT_DOUBLE_EQ(prn.Width(), 11906);
    EXPECT_TRUE(prn.EndDoc().Printed);  // nothing drawn: nothing printed
    EXPECT_TRUE(printer.Jobs.empty());

    prn.SetCopies(2);
    prn.Print("page one");
    prn.NewPage();
    EXPECT_DOUBLE_EQ(prn.CurrentY(), 0);
    prn.Line(0, 0, 1440, 1440);
    EXPECT_EQ(prn.Page(), 2);
    EXPECT_TRUE(prn.EndDoc().Printed);
    ASSERT_EQ(printer.Jobs.size(), 1u);
    EXPECT_EQ(printer.Jobs[0].Copies, 2);
    ASSERT_EQ(printer.Jobs[0].Pages.size(), 2u);
    EXPECT_EQ(printer.Jobs[0].Pages[0].Ops[0].text, "page one");
    EXPECT_EQ(printer.Jobs[0].Pages[1].Ops[0].kind, DrawOp::Kind::Line);
    EXPECT_FALSE(prn.JobOpen());

    printer.Dialog = [](int& copies) {
        copies = 3;
        return true;
    };
    EXPECT_TRUE(prn.ShowPrintDialog());
    EXPECT_EQ(prn.Copies(), 3);
    printer.Dialog = [](int&) { return false; };
    EXPECT_FALSE(prn.ShowPrintDialog());
    EXPECT_EQ(prn.Copies(), 3);
    prn.SetCopies(1);
}

TEST(Clipboard, HoldsTheFormatsSetSinceTheLastClear) {
    ScopedService<RecordingClipboard, ClipboardBackend, SetClipboardBackend> clip;
    Clipboard().SetText("old");
    Clipboard().Clear();
    Clipboard().SetRichText("{\\rtf0 x}");
    EXPECT_EQ(clip.Clears, 1);
    EXPECT_FALSE(clip.Text.has_value());
    EXPECT_EQ(clip.RichText, "{\\rtf0 x}");
    Canvas c;
    c.SetDeviceSize(300, 300);
    c.Line(0, 0, 300, 300);
    Clipboard().SetPicture(c.Image());
    ASSERT_TRUE(clip.Image.has_value());
    EXPECT_EQ(clip.Image->Ops.size(), 1u);
}

TEST(EncodingPictures, GoesThroughTheInstalledWriter) {
    ScopedService<RecordingPictureWriter, PictureWriter, SetPictureWriter> writer;
    Canvas c;
    c.Line(0, 0, 300, 300);
    EXPECT_EQ(EncodePicture(c.Image()), std::optional<std::string>(writer.Bytes));
    writer.Result = false;
    EXPECT_EQ(EncodePicture(c.Image()), std::nullopt);
    ASSERT_EQ(writer.Encoded.size(), 2u);
    EXPECT_EQ(writer.Encoded[0].Ops.size(), 1u);
}

}  // namespace
