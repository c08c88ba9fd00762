// Student's t tests in Table and Graph windows, driven as a user drives the program: File, New
// Table (or New Graph), the test from the menu, the options accepted, the roles chosen on the
// Table and Graph parameter panel, the range and the curve values typed, OK. The series are
// checked against R's power.t.test (strict = TRUE, two-sided, sd = 1, sig.level = 0.05).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "MeansFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Canvas.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/SeriesFixture.h"
#include "ui/frmGraph.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"
#include "ui/frmTable.h"

namespace {

class TTestSeries : public SeriesTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }

    // A new window of the kind with the unpaired two-sided t test set up in it (options accepted).
    static void Start(int kind) {
        OpenWindow(kind);
        main().Menu("mnuStudent", kUnpaired).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
    }
};

// Power over sample size 1 for two differences (acceptance table); R: power.t.test(n = 20, 40,
// 60, delta = 0.4 and 1, sd = 1, sig.level = 0.05, strict = TRUE).
TEST_F(TTestSeries, PowerOverSampleSizeForTwoDifferences) {
    Start(kTableWindow);
    Choose(kY, "Power");
    Choose(kX, "Sample Size 1");
    Choose(kZ, "H1: Mean 2 - Mean 1");
    Range("20", "60", "20");
    Curves("0.4 1");
    Type(Box("Significance Level"), "0.05");
    Type(Box("H0: Mean 2 - Mean 1"), "0");
    Type(Box("Standard Deviation"), "1");
    Type(Box("Sample Size 2 / Sample Size 1"), "1");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    const double r[2][3] = {{0.2343494, 0.4235212, 0.5843823}, {0.868953, 0.9929848, 0.9997419}};
    for (int c = 1; c <= 2; ++c)
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(Y(k, c), r[c - 1][k - 1], 2e-4) << k << "," << c;
    EXPECT_EQ(DIMGLOB.RandBuf, (std::vector<double>{0, 20, 40, 60}));
    // The drawn table with three automatic decimals: lines of X and the two Y values.
    const auto texts = DrawnTexts(frmTable::Current()->PicTable.canvas());
    const size_t first = texts.size() - 9;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(texts[first + 3 * (k - 1)], std::to_string(20 * k));
        for (int c = 1; c <= 2; ++c) {
            const std::string& shown = texts[first + 3 * (k - 1) + c];
            EXPECT_EQ(shown.size(), 5u) << shown;
            EXPECT_NEAR(platform::Val(shown), r[c - 1][k - 1], 0.002) << shown;
        }
    }
    EXPECT_TRUE(Shows(texts, "0.4"));
    EXPECT_TRUE(Shows(texts, "1.0"));
    EXPECT_TRUE(Shows(texts, "Power as a function of Sample Size 1 and H1: Mean 2 - Mean 1."));
    EXPECT_TRUE(frmTable::Current()->cmdEditTable.Visible());
    EXPECT_TRUE(Prompts().empty());
}

// Sample size 1 over the difference at power 0.85; R: power.t.test(power = 0.85, delta = 0.25,
// ..., 1.5, sd = 1, sig.level = 0.05, strict = TRUE)$n.
TEST_F(TTestSeries, SampleSizeOverTheDifference) {
    Start(kTableWindow);
    Choose(kY, "Sample Size 1");
    Choose(kX, "H1: Mean 2 - Mean 1");
    Choose(kZ, "Power");
    Range("0.25", "1.5", "0.25");
    Curves("0.85");
    Type(Box("Significance Level"), "0.05");
    Type(Box("Standard Deviation"), "1");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    // The root is accepted within 0.001 of the power, which at n = 288 is 0.1 of a size.
    const double n[] = {288.272, 72.80046, 32.91263, 18.96853, 12.53213, 9.053686};
    const auto texts = DrawnTexts(frmTable::Current()->PicTable.canvas());
    const size_t first = texts.size() - 12;  // the last lines: X and Y of each point
    for (int k = 1; k <= 6; ++k) {
        EXPECT_NEAR(Y(k, 1), n[k - 1], 0.15) << k;
        // shown with one decimal
        const std::string& shown = texts[first + 2 * (k - 1) + 1];
        EXPECT_EQ(shown, platform::Format(Y(k, 1), "0.0")) << k;
    }
}

// The summary statement of a table of sizes states every row the sizes rest on and the series
// does not vary: the power and the significance level.
TEST_F(TTestSeries, SummaryOfSizesStatesThePowerAndTheLevelTheyHoldAt) {
    Start(kTableWindow);
    Choose(kY, "Sample Size 1");
    Choose(kX, "H1: Mean 2 - Mean 1");
    Choose(kZ, "Standard Deviation");
    Range("0.25", "1.5", "0.25");
    Curves("1 2");
    Type(Box("Significance Level"), "0.05");
    Type(Box("Power"), "0.8");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    main().mnuGetInfo[3].UserClick();
    const std::string s = platform::Replace(DIMGLOB.SummaryText, "\r\n", " ");
    EXPECT_NE(s.find(" with standard deviation set to 1 and 2, the sample size 1 will be ranging "
                     "from "),
              std::string::npos)
        << s;
    EXPECT_NE(s.find(" for a power of 0.8 when testing "), std::string::npos) << s;
    EXPECT_NE(s.find(" at the significance level 0.05."), std::string::npos) << s;
}

// Power over the difference for two sample sizes, drawn as a graph; R: power.t.test(n = 20 and
// 50, delta = 0.25, 0.75, 1.5, sd = 1, sig.level = 0.05, strict = TRUE).
TEST_F(TTestSeries, PowerCurvesOverTheDifference) {
    Start(kGraphWindow);
    Choose(kY, "Power");
    Choose(kX, "H1: Mean 2 - Mean 1");
    Choose(kZ, "Sample Size 1");
    Range("0", "1.5", "0.05");
    Curves("20 50");
    Type(Box("Significance Level"), "0.05");
    Type(Box("Standard Deviation"), "1");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid) << (Prompts().empty() ? "" : Prompts().back());
    ASSERT_EQ(DIMGLOB.RandBuf.size(), 32u);
    const double r[2][3] = {{0.1203354, 0.6374017, 0.9960997}, {0.2357797, 0.9602025, 1.0}};
    const int at[] = {6, 16, 31};  // x = 0.25, 0.75, 1.5
    for (int c = 1; c <= 2; ++c)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(Y(at[i], c), r[c - 1][i], 2e-3) << at[i];
    const DimGlob& g = DIMGLOB;
    // The panel's range with the readable tick; the Y axis 0 to 1 by 0.1.
    EXPECT_EQ(g.GraphXAxis,
              (std::array<std::string, 4>{"H1: Mean 2 - Mean 1", "0", "1.5", "0.25"}));
    EXPECT_EQ(g.GraphYAxis, (std::array<std::string, 4>{"Power", "0", "1", "0.1"}));
    EXPECT_EQ(g.GraphZLabel, "Sample Size 1");
    EXPECT_EQ(g.CurveLabel, (std::vector<std::string>{"", "20", "50"}));
    const platform::Canvas& plot = frmGraph::Current()->picPlot.canvas();
    const auto texts = DrawnTexts(plot);
    for (const char* label : {".0", ".25", ".5", ".75", "1.0", "1.25", "1.5", "20", "50"})
        EXPECT_TRUE(Shows(texts, label)) << label;
    // Two curves of different colour and style: black solid and blue dashed, each with its
    // legend line; the Z title one turned line, not a stack of letters.
    int black = 0, blueDashed = 0;
    for (const auto& op : plot.Ops()) {
        if (op.kind != platform::DrawOp::Kind::Line) continue;
        black +=
            op.color == platform::RGB(0, 0, 0) && op.width == 1 && op.x1 != op.x2 && op.y1 != op.y2;
        blueDashed += op.color == platform::RGB(0, 0, 128) && op.style == platform::vbDash;
    }
    EXPECT_GT(black, 20);
    EXPECT_GT(blueDashed, 20);
    const auto turned = [&](const std::string& title) {
        return std::any_of(plot.Ops().begin(), plot.Ops().end(), [&](const auto& op) {
            return op.kind == platform::DrawOp::Kind::Text && op.turned && op.text == title;
        });
    };
    EXPECT_TRUE(turned("Sample Size 1"));
    EXPECT_TRUE(turned(g.GraphYAxis[0])) << g.GraphYAxis[0];
    EXPECT_FALSE(Shows(texts, "S"));
    EXPECT_TRUE(Prompts().empty());
}

TEST_F(TTestSeries, RefusedRangesComputeNothing) {
    struct Case {
        const char *lo, *hi, *step;
        const char* message;
    } const cases[] = {
        {"10", "0", "1", "Xmin Must Be < Xmax If Xstep > 0."},
        {"0", "10", "-1", "Xmin Must Be > Xmax If Xstep < 0."},
        {"0", "10", "0", "Xstep Must Be # 0."},
        {"1", "101", "1", "Maximum Number of Steps Is 100."},
    };
    Start(kTableWindow);
    Choose(kX, "Sample Size 1");
    Curves("0.5");
    for (const Case& c : cases) {
        boxes.Clear();
        Range(c.lo, c.hi, c.step);
        OK();
        ASSERT_EQ(Prompts(), std::vector<std::string>{c.message}) << c.lo << " " << c.step;
        EXPECT_FALSE(DIMGLOB.ResultValid);
        EXPECT_FALSE(DIMGLOB.AbortFlag);
        EXPECT_TRUE(DIMGLOB.RandBuf.empty()) << "nothing computed";
    }
    boxes.Clear();
    Range("3", "102", "1");  // exactly 100 steps (a size below 3 leaves no degrees of freedom)
    OK();
    EXPECT_TRUE(Prompts().empty()) << Prompts().front();
    EXPECT_EQ(DIMGLOB.RandBuf.size(), 101u);
}

TEST_F(TTestSeries, OnePointEmptyCurvesAndCurveLegends) {
    Start(kGraphWindow);
    Choose(kX, "Sample Size 1");
    Choose(kZ, "H1: Mean 2 - Mean 1");
    Range("20", "20", "5");
    Curves("0.5 10");
    OK();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    EXPECT_EQ(DIMGLOB.RandBuf.size(), 2u) << "one point per curve";
    EXPECT_EQ(DIMGLOB.CurveLabel, (std::vector<std::string>{"", ".5", "10"}));

    Curves("");
    OK();
    EXPECT_FALSE(DIMGLOB.ResultValid);
    ASSERT_FALSE(Prompts().empty());
    EXPECT_EQ(Prompts().back(), "Can't Be Calculated For Any x-value.");
}

}  // namespace
