#include "output/DIMPRINTCOPY_DataBlock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrinterPage.h"
#include "model/DIMGLOB.h"
#include "platform/Canvas.h"
#include "platform/Printer.h"
#include "support/RestartFixture.h"

namespace {

using namespace DIMPRINTCOPY;
using platform::DrawOp;

// Headless metrics, 9-point regular: 6 pixels a character, 14 pixels a line ("H" rounded).
class DataBlock : public RestartableTest {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SetDistrDescriptionSource(nullptr);
        picture.SetScaleMode(platform::vbPixels);
        picture.SetFont(platform::Font{"Arial", 9, false});
        DIMGLOB.TableDerived = true;
        DIMGLOB.NoOfDataTables = 1;
    }
    void TearDown() override { SetDistrDescriptionSource(nullptr); }

    // Slot 1: rows x cols values r + c / 10 in DataMat1.
    static void Table(int rows, int cols, const std::string& head1, const std::string& head2,
                      bool numbered = false) {
        DIMGLOB.GridInt1[1] = rows;
        DIMGLOB.GridInt2[1] = cols;
        DIMGLOB.GridInt3[1] = 1;
        DIMGLOB.GridStr1[1] = head1;
        DIMGLOB.GridStr2[1] = head2;
        DIMGLOB.GridBool[1] = numbered;
        DIMGLOB.DataMat1.Redim(rows, cols);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) DIMGLOB.DataMat1(r, c) = r + c / 10.0f;
    }

    std::vector<std::string> DrawnTexts() const {
        std::vector<std::string> out;
        for (const DrawOp& op : picture.Ops())
            if (op.kind == DrawOp::Kind::Text) out.push_back(op.text);
        return out;
    }
    const DrawOp* DrawnText(const std::string& text) const {
        for (const DrawOp& op : picture.Ops())
            if (op.kind == DrawOp::Kind::Text && op.text == text) return &op;
        return nullptr;
    }

    platform::Canvas picture;
};

TEST_F(DataBlock, NothingWithoutDerivedValues) {
    Table(2, 2, "", "Means");
    DIMGLOB.GridText = "Mean: 1;";
    DIMGLOB.TableDerived = false;
    DrawDataBlock(picture);
    EXPECT_TRUE(picture.Ops().empty());
    EXPECT_EQ(DataBlockText(picture), "");
}

TEST_F(DataBlock, EmptySlotIsSkipped) {
    Table(0, 3, "", "Means");
    DrawDataBlock(picture);
    EXPECT_TRUE(picture.Ops().empty());
    EXPECT_EQ(DataBlockText(picture), "\r\n");
}

TEST_F(DataBlock, TitleAndColumnLabels) {
    Table(2, 3, "A,B", "Means/x,y,z");
    DrawDataBlock(picture);
    // drawn: the title alone, centred over the columns, the labels as column headings
    const DrawOp* title = DrawnText("Means");
    ASSERT_NE(title, nullptr);
    // label width "A00" 18, number width 24, three cells of 60: middle at 18 + 24 + 90
    EXPECT_DOUBLE_EQ(title->x1, (18 + 24 + 90 - 15) * 15.0);
    for (const char* label : {"x", "y", "z", "A", "B", " 1.1", " 2.3"})
        EXPECT_NE(DrawnText(label), nullptr) << label;
    EXPECT_EQ(DrawnText(" 1 "), nullptr);

    // text: the whole heading text as the title, the columns numbered
    const std::string text = DataBlockText(picture);
    EXPECT_NE(text.find("Means/x,y,z"), std::string::npos) << text;
    EXPECT_NE(text.find("\t1       \t2       \t3       \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("1.1     \t1.2     \t1.3     \r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Values Calculated"), std::string::npos);
}

TEST_F(DataBlock, VerticalLabelRunsDownTheLeftEdge) {
    Table(2, 1, "Factor A", "T", true);
    const double before = picture.Height();
    DrawDataBlock(picture);
    // the label starts on the title line ((2 - 8) \ 2 + 4 = 1) and takes six table lines; the
    // last two characters follow on lines of their own; the picture grows by 8 lines
    EXPECT_DOUBLE_EQ(picture.Height() - before, 8 * 14 * 15.0);
    std::string label;
    double lastY = -1;
    for (const DrawOp& op : picture.Ops())
        if (op.kind == DrawOp::Kind::Text && op.text.size() == 1 && op.x1 < 15 * 5) {
            EXPECT_GT(op.y1, lastY) << op.text;
            lastY = op.y1;
            label += op.text;
        }
    EXPECT_EQ(label, "Factor A");

    // the text form writes a missing vertical label as blanks as wide as "00"; the analysis
    // keeps its label as it was (a copy of the output changes nothing)
    DIMGLOB.GridStr1[1] = "  ";
    const std::string withBlanks = DataBlockText(picture);
    DIMGLOB.GridStr1[1] = "";
    EXPECT_EQ(DataBlockText(picture), withBlanks);
    EXPECT_EQ(DIMGLOB.GridStr1[1], "");
}

TEST_F(DataBlock, SingleRowHeadingStandsOnTheMiddleRow) {
    struct Case {
        int rows;
        int headingRow;
    } const cases[] = {{4, 2}, {5, 3}, {1, 1}};
    for (const auto& c : cases) {
        Restart();
        picture.Cls();
        Table(c.rows, 1, "Group", "Means/a");  // a column label, so " 1 " is a row number
        DrawDataBlock(picture);
        const DrawOp* heading = DrawnText("Group");
        ASSERT_NE(heading, nullptr);
        // the row's value (r + 0.1) stands on the same line
        const std::string value = " " + std::to_string(c.headingRow) + ".1";
        const DrawOp* cell = DrawnText(value);
        ASSERT_NE(cell, nullptr) << value;
        EXPECT_DOUBLE_EQ(heading->y1, cell->y1) << c.rows;
        // one row: no row number
        EXPECT_EQ(DrawnText(" 1 ") != nullptr, c.rows > 1) << c.rows;
    }
}

TEST_F(DataBlock, FootnoteListsTheDerivedValues) {
    Table(1, 2, "", "Means");
    DIMGLOB.GridText = "Mean 1: 1.5; Mean 2: 2;";
    DrawDataBlock(picture);
    const auto texts = DrawnTexts();
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[texts.size() - 3], "Values Calculated from Table(s).");
    EXPECT_EQ(texts[texts.size() - 2], "Mean 1: 1.5");
    EXPECT_EQ(texts[texts.size() - 1], "Mean 2: 2");

    // a shift model names its distribution, and the text form then writes no tables
    DIMGLOB.ShiftModelSet = true;
    DIMGLOB.GridStr1[1] = "Normal";
    const std::string text = DataBlockText(picture);
    EXPECT_EQ(text,
              "\r\n\r\nValues Calculated from Normal distribution.\r\nMean 1: 1.5\r\nMean 2: "
              "2\r\n");
    // drawn, a one-row first table still says Table(s)
    picture.Cls();
    DrawDataBlock(picture);
    EXPECT_NE(DrawnText("Values Calculated from Table(s)."), nullptr);
}

TEST_F(DataBlock, PrinterCentresEachTable) {
    RecordedPrinterPage page;
    platform::PrinterDevice& printer = page.printer;
    Table(2, 2, "", "Means");
    DrawDataBlock(printer);
    // label "00" 180 twips, number 360, two cells of 900
    const double blockWidth = 180 + 360 + 1800;
    EXPECT_DOUBLE_EQ(printer.ScaleLeft(), -(printer.Width() - blockWidth) / 2);
}

TEST_F(DataBlock, MultipleComparisonCellsShowDistributionNames) {
    DIMGLOB.IsMultComp = true;
    Table(1, 1, "", "Models");
    DIMGLOB.GridInt3[1] = 6;
    DIMGLOB.DataMat6.Redim(1, 1);
    DIMGLOB.DataMat6(1, 1) = 1;
    SetDistrDescriptionSource([](float, float, int code) {
        return code == 1 ? std::string("Normal (0.3, 1)") : std::string("?");
    });
    DrawDataBlock(picture);
    EXPECT_NE(DrawnText("Normal (0."), nullptr);  // ten characters of the description
    EXPECT_NE(DataBlockText(picture).find("1       "), std::string::npos);  // the code as a number
}

}  // namespace
