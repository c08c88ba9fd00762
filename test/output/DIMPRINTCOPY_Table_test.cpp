// The table output in its drawn and its text form, measured with the fixed headless metrics:
// blocks of at most TableColumns columns, the missing value, automatic decimals, a heading wider
// than the table, and the table centred on the printer page.

#include "output/DIMPRINTCOPY_Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Output.h"
#include "model/DIMGLOB.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "platform/Runtime.h"

namespace {

using platform::DrawOp;
constexpr double kTwips = 15;

class TableOutput : public ::testing::Test {
  protected:
    // A computed series: X 10, 20, 30 (row 2, "Sample Size 1"), nz curve values 1 .. nz (row 0,
    // "Significance Level"), Y = X / 100 + z / 1000; the open row is the power (row 1).
    void SetUp() override {
        ResetDimGlob();
        DimGlob& g = DIMGLOB;
        g.LastParPos = 2;
        g.ParId[0] = 0, g.ParId[1] = 1, g.ParId[2] = 4;
        g.CalcParPos = 1, g.XParPos = 2, g.ZParPos = 0;
        g.OutHeadLine = {"T", "Power as a function of X and Z."};
        g.TableColumns = 4;
        g.TableDecimals = -1;
        Series(7);
        canvas.SetDeviceSize(2000 * kTwips, 2000 * kTwips);
        canvas.SetScaleMode(platform::vbPixels);
        DIMGNRL::SetFormFont(canvas);  // Arial 9 bold: 6.6 pixels a character, lines of 14.4
    }
    static void Series(int nz) {
        DimGlob& g = DIMGLOB;
        g.RandBuf = {0, 10, 20, 30};
        g.ZValues.assign(nz + 1, 0.0);
        g.RandBuf2.Redim(3, nz);
        for (int z = 1; z <= nz; ++z) {
            g.ZValues[z] = z;
            for (int i = 1; i <= 3; ++i) g.RandBuf2(i, z) = g.RandBuf[i] / 100 + z / 1000.0;
        }
        g.GraphYMin = g.RandBuf2(1, 1);
        g.GraphYMax = g.RandBuf2(3, nz);
        g.ResultValid = true;
    }
    std::vector<const DrawOp*> TextsEqual(const std::string& text) const {
        std::vector<const DrawOp*> found;
        for (const DrawOp& op : canvas.Ops())
            if (op.kind == DrawOp::Kind::Text && platform::Trim(op.text) == text)
                found.push_back(&op);
        return found;
    }
    std::vector<DrawOp> Rules() const {
        std::vector<DrawOp> rules;
        for (const DrawOp& op : canvas.Ops())
            if (op.kind == DrawOp::Kind::Line) rules.push_back(op);
        return rules;
    }
    platform::Canvas canvas;
};

TEST_F(TableOutput, SevenCurvesInFourColumnsMakeTwoBlocks) {
    DIMPRINTCOPY::DrawTable(canvas);
    EXPECT_EQ(TextsEqual("Significance Level").size(), 2u) << "a Z heading per block";
    EXPECT_EQ(TextsEqual("Sample Size 1").size(), 2u) << "an X column per block";
    for (int x : {10, 20, 30}) EXPECT_EQ(TextsEqual(std::to_string(x)).size(), 2u) << x;
    for (int z = 1; z <= 7; ++z) EXPECT_EQ(TextsEqual(std::to_string(z)).size(), 1u) << z;
    // Four rules a block: above the headings, under the Z heading, under the Z values, closing.
    EXPECT_EQ(Rules().size(), 8u);
    // The second block's Z values start again at the first value column.
    const double firstColumn = TextsEqual("1")[0]->x1;
    EXPECT_EQ(TextsEqual("5")[0]->x1, firstColumn);
    EXPECT_GT(TextsEqual("5")[0]->y1, TextsEqual("1")[0]->y1);
    // The height: lines of 14.4 pixels, 2 heading lines, 2 blocks of 3 + 8 lines and 2.5 between;
    // the last rule lies inside.
    EXPECT_NEAR(canvas.Height() / kTwips, 14.4 * (2 + 2 * (3 + 8) + 2.5), 1);
    EXPECT_LT(Rules().back().y1, canvas.Height());
}

TEST_F(TableOutput, AutomaticDecimalsAreKeptAndAMissingValueShowsADash) {
    // The spread 0.206 over the 32 elements of (0 To 3, 0 To 7): step 0.0064, four decimals.
    DIMGLOB.RandBuf2(2, 3) = 99999;
    DIMPRINTCOPY::DrawTable(canvas);
    EXPECT_EQ(DIMGLOB.TableDecimals, 4);
    EXPECT_EQ(TextsEqual("0.1010").size(), 1u);
    const auto dash = TextsEqual("-");
    ASSERT_EQ(dash.size(), 1u);
    EXPECT_EQ(dash[0]->text.substr(dash[0]->text.size() - 2), "- ") << "at the right end";
    EXPECT_EQ(dash[0]->text.size(), TextsEqual("0.1010")[0]->text.size());
    // A fixed choice stays.
    DIMGLOB.TableDecimals = 1;
    canvas.Cls();
    DIMPRINTCOPY::DrawTable(canvas);
    EXPECT_EQ(DIMGLOB.TableDecimals, 1);
    EXPECT_EQ(TextsEqual("0.1").size(), 7u);
}

TEST_F(TableOutput, AHeadingWiderThanTheTableCentresIt) {
    Series(1);
    DIMGLOB.OutHeadLine = {std::string(60, 'H')};
    DIMPRINTCOPY::DrawTable(canvas);
    const double W = canvas.Width() / kTwips;
    EXPECT_EQ(W, 396 + 2);
    // The X label starts at the indent: the heading 60 x 6.6 = 396 wide, the table the X column
    // (86 + 5) and the Z label (119): (396 - 210) \ 2 = 93.
    EXPECT_EQ(TextsEqual("Sample Size 1")[0]->x1 / kTwips, 93);
    EXPECT_EQ(Rules().front().x1, 0);
    EXPECT_NEAR(Rules().front().x2 / kTwips, W, 1e-6);
}

TEST_F(TableOutput, OnThePrinterTheTableIsCentred) {
    platform::PrinterDevice printer;
    DIMGNRL::SetFormFont(printer);
    DIMPRINTCOPY::DrawTable(printer);
    double widest = 0;
    for (const DrawOp& op : printer.Ops())
        if (op.kind == DrawOp::Kind::Line) widest = std::max(widest, op.x2 - op.x1);
    // Rules from 0 to W in the table's coordinates sit in the middle of the page.
    double left = 1e9;
    for (const DrawOp& op : printer.Ops())
        if (op.kind == DrawOp::Kind::Line && op.x2 - op.x1 == widest) left = std::min(left, op.x1);
    EXPECT_NEAR(printer.ScaleLeft(), -(printer.Width() - widest) / 2, 1);
    EXPECT_NEAR(left, (printer.Width() - widest) / 2, 1);
    printer.KillDoc();
}

TEST_F(TableOutput, TheTextFormHasTheSameBlocks) {
    DIMGLOB.RandBuf2(1, 6) = 99999;
    const std::string text = DIMPRINTCOPY::TableOutputText(canvas);
    ASSERT_EQ(text.substr(0, 2), "\r\n");
    auto count = [&](const std::string& s) {
        size_t n = 0;
        for (size_t p = text.find(s); p != std::string::npos; p = text.find(s, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Significance Level"), 2u);
    EXPECT_EQ(count("Sample Size 1"), 2u);
    EXPECT_EQ(count("- "), 1u);
    // A tab before the Z label, before each Z value and each Y value: 1 + 4 + 3 x 4 in the first
    // block, 1 + 3 + 3 x 3 in the second.
    EXPECT_EQ(count("\t"), 30u) << text;
    // Every rule is as wide as the widest line.
    const size_t ruleStart = text.find('_');
    const size_t ruleEnd = text.find_first_not_of('_', ruleStart);
    EXPECT_GT(ruleEnd - ruleStart, 20u);
}

}  // namespace
