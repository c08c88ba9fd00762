#include "output/DIMPRINTCOPY_CalcOutput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrinterPage.h"
#include "model/DIMGLOB.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "ui/frmMonteGroupSeq.h"

namespace {

using namespace DIMPRINTCOPY;
using platform::DrawOp;

// The headless metrics: every character of 9-point regular text is 90 twips (6 pixels) wide and a
// line 216 twips (14.4 pixels) high.
void UseOutputFont(platform::Canvas& c) {
    c.SetFont(platform::Font{"Arial", 9, false});
}

class CalcOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SetCalcOutputRowsSource(nullptr);
        platform::Instance<frmMonteGroupSeq>().Unload();
        picture.SetScaleMode(platform::vbPixels);
        UseOutputFont(picture);
        DIMGLOB.OutHeadLine = {"One Sample t-Test, two-sided."};
    }
    void TearDown() override {
        SetCalcOutputRowsSource(nullptr);
        platform::Instance<frmMonteGroupSeq>().Unload();
    }

    static CalcOutputRows ThreeRows() {
        DIMGLOB.LastParPos = 2;
        return {{"S&ignificance Level", "&Power", "Sample Si&ze"},
                {"0.05", "0.8", "30"},
                "One Sample t-Test, two-sided."};
    }

    static std::vector<const DrawOp*> Texts(const platform::Canvas& c) {
        std::vector<const DrawOp*> out;
        for (const DrawOp& op : c.Ops())
            if (op.kind == DrawOp::Kind::Text) out.push_back(&op);
        return out;
    }
    static std::vector<const DrawOp*> Lines(const platform::Canvas& c) {
        std::vector<const DrawOp*> out;
        for (const DrawOp& op : c.Ops())
            if (op.kind == DrawOp::Kind::Line) out.push_back(&op);
        return out;
    }

    platform::Canvas picture;
};

// Widths in characters: entries padded to the widest label with its colon (19), then to the
// widest entry with tab and value (24); the pair of entries (49) is wider than the heading (29),
// so the heading gets ten blanks on each side and the rule 49 underscores.
TEST_F(CalcOutput, TextFormOfThreeRows) {
    const std::string rule(49, '_');
    const std::string expected = "\r\n" + std::string(10, ' ') + "One Sample t-Test, two-sided." +
                                 std::string(10, ' ') + "\r\n\r\n" + rule + "\r\n" +
                                 "Significance Level:\t0.05" + "\t" + "Power:             \t0.8 " +
                                 "\r\n" + "Sample Size:       \t30  " + "\r\n" + rule + "\r\n";
    EXPECT_EQ(CalcOutputText(picture, ThreeRows()), expected);
}

TEST_F(CalcOutput, EvenRowCountLeavesAnEmptyLineBeforeTheRule) {
    DIMGLOB.LastParPos = 3;
    CalcOutputRows rows{{"A", "B", "C", "D"}, {"1", "2", "3", "4"}, "H"};
    const std::string text = CalcOutputText(picture, rows);
    // entries "A:\t1" ... are all four characters wide; the heading is padded to the pair
    EXPECT_NE(text.find("A:\t1\tB:\t2\r\nC:\t3\tD:\t4\r\n\r\n_________\r\n"), std::string::npos)
        << text;
}

TEST_F(CalcOutput, DrawnFormLaysOutTwoColumns) {
    const CalcOutputRows rows = ThreeRows();
    DrawCalcOutput(picture, rows);

    // in pixels: labels 20 characters wide with ": ", values 4, a gap of 9 blanks
    const int labelWidth = 120, valueWidth = 24, gap = 54;
    const int W = 2 * labelWidth + 2 * valueWidth + gap;
    EXPECT_DOUBLE_EQ(picture.Width(), W * 15.0);
    // heading line 0 + 2 \ 2 + 6 lines of 14 pixels
    EXPECT_DOUBLE_EQ(picture.Height(), 7 * 14 * 15.0);

    struct Expected {
        const char* text;
        double x;  // pixels
    } const cells[] = {
        {"Significance Level: ", 0},
        {"0.05", labelWidth},
        {"Power: ", labelWidth + valueWidth + gap},
        {"0.8", 2 * labelWidth + valueWidth + gap},
        {"Sample Size: ", 0},
        {"30", labelWidth},
    };
    const auto texts = Texts(picture);
    for (const auto& cell : cells) {
        bool found = false;
        for (const DrawOp* op : texts)
            if (op->text == cell.text) {
                found = true;
                EXPECT_DOUBLE_EQ(op->x1, cell.x * 15) << cell.text;
            }
        EXPECT_TRUE(found) << cell.text;
    }
    for (const DrawOp* op : texts) EXPECT_EQ(op->text.find('&'), std::string::npos) << op->text;

    // two rules across the whole width, the second below the rows
    const auto rules = Lines(picture);
    ASSERT_EQ(rules.size(), 2u);
    for (const DrawOp* r : rules) {
        EXPECT_DOUBLE_EQ(r->x1, 0);
        EXPECT_DOUBLE_EQ(r->x2, W * 15.0);
    }
    double lastRowY = 0;
    for (const DrawOp* op : texts) lastRowY = std::max(lastRowY, op->y1);
    EXPECT_GT(rules[1]->y1, lastRowY);
    EXPECT_LT(rules[0]->y1, texts[1]->y1);
}

TEST_F(CalcOutput, WideHeadingSetsTheWidthRowsStayLeft) {
    CalcOutputRows rows = ThreeRows();
    rows.Heading = std::string(70, 'h') + "\r\n" + "short";
    DrawCalcOutput(picture, rows);
    EXPECT_DOUBLE_EQ(picture.Width(), 70 * 6 * 15.0);  // the wider line
    for (const DrawOp* op : Texts(picture))
        if (op->text == "Significance Level: ") {
            EXPECT_DOUBLE_EQ(op->x1, 0);
        }
    // the heading label itself is never printed, only the heading lines
    for (const DrawOp* op : Texts(picture)) EXPECT_EQ(op->text.find("hhh"), std::string::npos);
}

TEST_F(CalcOutput, HeaderCentresLinesAndSplitsADerivedFirstLine) {
    DIMGLOB.TableDerived = true;
    DIMGLOB.OutHeadLine = {"abcd\r\nab", "abcdef"};
    DrawHeader(picture, 60);
    const auto texts = Texts(picture);
    ASSERT_EQ(texts.size(), 3u);
    // centre 30 pixels: widths 24, 12 and 36
    EXPECT_EQ(texts[0]->text, "abcd");
    EXPECT_DOUBLE_EQ(texts[0]->x1, (30 - 12) * 15.0);
    EXPECT_EQ(texts[1]->text, "ab");
    EXPECT_DOUBLE_EQ(texts[1]->x1, (30 - 6) * 15.0);
    EXPECT_DOUBLE_EQ(texts[1]->y1, 14 * 15.0);
    EXPECT_EQ(texts[2]->text, "abcdef");
    EXPECT_DOUBLE_EQ(texts[2]->x1, (30 - 18) * 15.0);
    EXPECT_DOUBLE_EQ(texts[2]->y1, 2 * 14 * 15.0);  // moved down by the split line

    // a line wider than the band starts at x = 1 at the least
    picture.Cls();
    DIMGLOB.TableDerived = false;
    DIMGLOB.OutHeadLine = {"x", std::string(30, 'w')};
    DrawHeader(picture, 60);
    EXPECT_DOUBLE_EQ(Texts(picture)[1]->x1, 1 * 15.0);
}

TEST_F(CalcOutput, PrinterCentresTheBlockOnThePage) {
    RecordedPrinterPage page;
    platform::PrinterDevice& printer = page.printer;
    DrawCalcOutput(printer, ThreeRows());
    // in twips the block is (2 x 20 + 2 x 4 + 9) characters of 90 twips
    const double W = 57 * 90;
    EXPECT_DOUBLE_EQ(printer.ScaleLeft(), -(printer.Width() - W) / 2);
    EXPECT_DOUBLE_EQ(printer.Width(), platform::PageSetup{}.PaperWidth);  // the page stays
}

TEST_F(CalcOutput, RowsDefaultToTheWorkingCopy) {
    DIMGLOB.LastParPos = 1;
    DIMGLOB.ParId[0] = 0;
    DIMGLOB.ParId[1] = 1;
    DIMGLOB.AnalysisTitle = "Title";
    const CalcOutputRows rows = CurrentCalcOutputRows();
    EXPECT_EQ(rows.Labels, (std::vector<std::string>{"S&ignificance Level", "&Power"}));
    EXPECT_EQ(rows.Values.size(), 2u);
    EXPECT_EQ(rows.Heading, "Title");
    SetCalcOutputRowsSource([] { return CalcOutputRows{{"X"}, {"1"}, "From the window"}; });
    EXPECT_EQ(CurrentCalcOutputRows().Heading, "From the window");
}

// A group-sequential design appends the output of its stop-probability panel: no heading and no
// result line of its own.
TEST_F(CalcOutput, GroupSequentialOutputFollows) {
    DIMGLOB.IsGroupSeq = true;
    const std::string without = CalcOutputText(picture, ThreeRows());
    frmMonteGroupSeq& panel = platform::Loaded<frmMonteGroupSeq>();
    panel.lblSignEstimate[0].SetCaption(" 0.0250");
    const std::string text = CalcOutputText(picture, ThreeRows());
    ASSERT_EQ(text.substr(0, without.size()), without);
    const std::string appended = text.substr(without.size());
    EXPECT_NE(appended.find("Pr(Cross Bound. | H0 true)"), std::string::npos);
    EXPECT_NE(appended.find("0.0250"), std::string::npos);
    EXPECT_EQ(appended.find("Results of"), std::string::npos);
    DrawCalcOutput(picture, ThreeRows());
    EXPECT_GT(picture.CurrentY(), 0);
}

TEST_F(CalcOutput, OutputSourceWritesTheWorkingCopyAsText) {
    DIMGLOB.LastParPos = 1;
    DIMGLOB.ParId[0] = 0;
    DIMGLOB.ParId[1] = 1;
    const OutputSource source = CalcOutputSource();
    ASSERT_TRUE(source.Text && source.Print);
    const std::string text = source.Text();
    EXPECT_EQ(text.rfind("\r\n", 0), 0u);
    EXPECT_NE(text.find("Significance Level:"), std::string::npos);
    EXPECT_EQ(text.find('&'), std::string::npos);
}

}  // namespace
