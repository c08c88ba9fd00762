// The result graph: round-number axes, label patterns, the placement of frame, titles, ticks and
// legend on a recorded canvas, the curves' colours, widths and styles, clipping, and the guards
// of axes without extent.

#include "output/XYZPLOT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"
#include "output/Scale.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "platform/Runtime.h"

namespace {

using platform::DrawOp;
constexpr double kTw = 15;  // twips per pixel of the recorded canvas

TEST(NiceAxis, RoundLimitsAroundTheData) {
    // Hand-worked from the rule: the smallest of 1, 2, 5, 10, 20 x 10^e that fits, data centred.
    struct Case {
        float lo, hi;
        int n;
        float axisLo, axisHi;
    } const cases[] = {
        {0, 0.83f, 10, 0, 1},    {0, 0.71f, 10, -0.1f, 0.9f}, {20, 100, 11, 0, 110},
        {0, 237, 10, -100, 400}, {-3.2f, 7.9f, 10, -8, 12},   {10, 20, 10, 10, 20},
        {1, 9, 9, 1, 10},        {0, 0.1f, 10, 0, 0.1f},      {0, 100, 9, -40, 140},
    };
    for (const Case& c : cases) {
        float lo = 0, hi = 0;
        Scale::NiceAxis(c.lo, c.hi, c.n, lo, hi);
        EXPECT_NEAR(lo, c.axisLo, 1e-6) << c.lo << ".." << c.hi << " in " << c.n;
        EXPECT_NEAR(hi, c.axisHi, 1e-6) << c.lo << ".." << c.hi << " in " << c.n;
    }
}

TEST(TickLabels, PatternsFollowTheLongestFraction) {
    EXPECT_EQ(XYZPLOT::XLabelPattern(10, 20, 0, 10), "##0");
    EXPECT_EQ(XYZPLOT::XLabelPattern(0, 1, 0, 1), "#0.0#");
    EXPECT_EQ(XYZPLOT::XLabelPattern(0, 0.1f, 0, 0.1f), "##.0#");
    EXPECT_EQ(XYZPLOT::XLabelPattern(-40, 140, 0, 180), "###0");
    EXPECT_EQ(XYZPLOT::XLabelPattern(0, 1.5f, 0.25f, 1.5f), "##.0#");
    EXPECT_EQ(XYZPLOT::YLabelPattern(0, 400, 0, 400), "###.0#");
    EXPECT_EQ(XYZPLOT::YLabelPattern(0, 1, 0, 1), "##.0#####");
}

// A tick label shows its tick's value with the decimals it needs: a pattern is widened to the
// decimals of the tick step (an axis 0 to 11 in steps of 2.2 has whole-number limits and a range
// of 10 or more, whose pattern alone writes 2.2, 4.4, 6.6 and 8.8 as 2, 4, 7 and 9).
TEST(TickLabels, PatternsHoldTheDecimalsOfTheTickStep) {
    struct Case {
        const char* pattern;
        float step;
        const char* widened;
    } const cases[] = {
        {"##0", 2.2f, "##0.0"},    {"##0", 2, "##0"},       {"###0", 20, "###0"},
        {"#0.0#", 0.05f, "#0.0#"}, {".0", 0.25f, ".0#"},    {"###.0#", 0.001f, "###.0##"},
        {"##0", 1.4f, "##0.0"},    {"##0", -0.5f, "##0.0"}, {"##0", 1.0f / 3, "##0.0#####"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XYZPLOT::WithStepDecimals(c.pattern, c.step), c.widened)
            << c.pattern << " " << c.step;
}

// An axis from a whole number to a whole number in whole steps is labelled in whole numbers:
// its limits' pattern alone carried one decimal ("80.0, 72.0"). A step or a limit with decimals
// keeps them, as many as the step needs.
TEST(TickLabels, WholeStepsBetweenWholeLimitsHaveNoDecimals) {
    struct Case {
        const char* pattern;
        float lo, hi, step;
        const char* format;
        float value;
        const char* label;
    } const cases[] = {
        {"###.0#", 0, 400, 40, "##0", 80, "80"},
        {"###.0#", 0, 96, 8, "##0", 72, "72"},
        {".0", 0, 5, 1, "0", 0, "0"},
        {"#0.0#", 0, 3, 1, "#0", 2, "2"},
        {"##0", 10, 20, 2, "##0", 12, "12"},
        {"###0", -40, 140, 20, "###0", -20, "-20"},
        {".0", 0, 5, 0.5f, ".0", 2.5f, "2.5"},
        {"###.0#", 0, 8.5f, 1, "###.0#", 2, "2.0"},
        {"#.0", 0.5f, 10.5f, 1, "#.0", 1.5f, "1.5"},
        {"##0", 0, 11, 2.2f, "##0.0", 4.4f, "4.4"},
        {"##.0#####", 0, 1, 0.1f, "##.0#####", 0.3f, ".3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.step));
        const std::string format = XYZPLOT::TickLabelFormat(c.pattern, c.lo, c.hi, c.step);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(platform::Format(c.value, format), c.label);
    }
}

TEST(CurveColours, FourteenColoursThenAgain) {
    const int expected[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 0, 1};
    for (int j = 1; j <= 16; ++j) EXPECT_EQ(XYZPLOT::CurveColorNumber(j), expected[j - 1]) << j;
}

// A recorded 600 x 400 picture with two title lines and text 13 pixels high.
class GraphDrawing : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        DimGlob& g = DIMGLOB;
        g.OutHeadLine = {"A Title", "a=1"};
        g.GraphXAxis = {"X Title", "", "", ""};
        g.GraphYAxis = {"Power", "", "", ""};
        g.GraphZLabel = "Z";
        g.CurveWidth = 0;
        canvas.SetDeviceSize(600 * kTw, 400 * kTw);
        canvas.SetFontSize(8.125);  // 8.125 x 24 twips = 13 pixels a line
        canvas.SetFontBold(false);
    }

    // m curves of n points x = 1 .. n with y(i, j) = f(i, j), labelled by their number.
    void Series(int n, int m, double (*f)(int, int)) {
        DimGlob& g = DIMGLOB;
        g.RandBuf.assign(n + 1, 0.0);
        g.RandBuf2.Redim(n, m);
        for (int i = 1; i <= n; ++i) {
            g.RandBuf[i] = i;
            for (int j = 1; j <= m; ++j) g.RandBuf2(i, j) = f(i, j);
        }
        g.CurveLabel.assign(m + 1, "");
        for (int j = 1; j <= m; ++j) g.CurveLabel[j] = std::to_string(j);
    }

    bool Draw(XYZPLOT::AxisLimits limits = {}) {
        return XYZPLOT::DrawGraph(nullptr, canvas, limits, DIMGLOB.RandBuf, DIMGLOB.RandBuf2,
                                  false);
    }

    std::vector<DrawOp> Ops(DrawOp::Kind kind) const {
        std::vector<DrawOp> ops;
        for (const DrawOp& op : canvas.Ops())
            if (op.kind == kind) ops.push_back(op);
        return ops;
    }
    const DrawOp* TextOp(const std::string& text) const {
        for (const DrawOp& op : canvas.Ops())
            if (op.kind == DrawOp::Kind::Text && op.text == text) return &op;
        return nullptr;
    }
    // Lines in the colour of a curve (the legend's sample line and the curve's segments).
    std::vector<DrawOp> LinesIn(platform::Color c) const {
        std::vector<DrawOp> lines;
        for (const DrawOp& op : Ops(DrawOp::Kind::Line))
            if (op.color == c) lines.push_back(op);
        return lines;
    }

    platform::Canvas canvas;
    platform::ScopedMsgBoxRecorder boxes;
};

TEST_F(GraphDrawing, FrameTitlesAndLegendArePlaced) {
    Series(5, 2, [](int i, int j) { return 0.1 * i + 0.05 * j; });
    ASSERT_TRUE(Draw());
    // The frame: L 60, W 450, R 509; T 32.5, H 328.5, B 360.
    const auto boxesDrawn = Ops(DrawOp::Kind::Box);
    ASSERT_EQ(boxesDrawn.size(), 1u);
    EXPECT_NEAR(boxesDrawn[0].x1 / kTw, 60, 1e-3);
    EXPECT_NEAR(boxesDrawn[0].y1 / kTw, 32.5, 1e-3);
    EXPECT_NEAR(boxesDrawn[0].x2 / kTw, 509, 1e-3);
    EXPECT_NEAR(boxesDrawn[0].y2 / kTw, 360, 1e-3);
    // Title lines at 0 and 13; X labels at 366, the X title at 381.
    EXPECT_NEAR(TextOp("A Title")->y1 / kTw, 0, 1e-3);
    EXPECT_NEAR(TextOp("a=1")->y1 / kTw, 13, 1e-3);
    EXPECT_NEAR(TextOp("X Title")->y1 / kTw, 381, 1e-3);
    int xLabels = 0;
    for (const DrawOp& op : Ops(DrawOp::Kind::Text)) xLabels += std::fabs(op.y1 / kTw - 366) < 1e-3;
    EXPECT_GE(xLabels, 2);
    // The legend from x 518 (right of the frame, where the X axis has a label "1" too); the Z
    // title turned to read upwards, its line centred on 581.
    const DrawOp* legend1 = nullptr;
    for (const DrawOp& op : Ops(DrawOp::Kind::Text))
        if (op.text == "1" && op.x1 / kTw > 509) legend1 = &op;
    ASSERT_NE(legend1, nullptr);
    EXPECT_NEAR(legend1->x1 / kTw, 518, 1e-3);
    const DrawOp* z = TextOp("Z");
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->turned);
    EXPECT_NEAR((z->x1 + canvas.TextHeight("Z") / 2) / kTw, 581, 1.0);
    // Nothing outside the picture.
    for (const DrawOp& op : canvas.Ops()) {
        EXPECT_GE(std::min(op.x1, op.x2), 0) << op.text;
        EXPECT_LE(std::max(op.x1, op.x2), 600 * kTw) << op.text;
        EXPECT_GE(std::min(op.y1, op.y2), 0) << op.text;
        EXPECT_LE(std::max(op.y1, op.y2), 400 * kTw) << op.text;
    }
    // The limits used come back: X 0 to 5 (element 0 counts); Y centred in ten intervals of 0.1
    // (-0.2 to 0.8), then drawn from 0, the lower bound of a power.
    EXPECT_EQ(DIMGLOB.GraphXMin, 0);
    EXPECT_EQ(DIMGLOB.GraphXMax, 5);
    EXPECT_EQ(DIMGLOB.GraphYMin, 0);
    EXPECT_NEAR(DIMGLOB.GraphYMax, 0.8, 1e-6);
}

TEST_F(GraphDrawing, CurvesHaveTheirColourWidthAndStyle) {
    Series(3, 15, [](int i, int j) { return 0.01 * i + 0.05 * j; });
    ASSERT_TRUE(Draw());
    struct Case {
        int curve;
        platform::Color colour;
        int style;
    } const cases[] = {
        {3, platform::RGB(0, 128, 0), platform::vbDot},
        {8, platform::RGB(128, 128, 128), platform::vbDot},
        {15, platform::RGB(0, 0, 0), platform::vbDashDotDot},
    };
    for (const Case& c : cases) {
        int segments = 0;
        for (const DrawOp& op : LinesIn(c.colour)) {
            if (op.width != c.curve) continue;
            EXPECT_EQ(op.style, c.style) << c.curve;
            ++segments;
        }
        EXPECT_EQ(segments, 3) << "curve " << c.curve << ": sample line and two segments";
    }
    // A given width draws every curve with it.
    DIMGLOB.CurveWidth = 2;
    canvas.Cls();
    ASSERT_TRUE(Draw());
    for (const DrawOp& op : LinesIn(platform::RGB(0, 128, 0))) EXPECT_EQ(op.width, 2);
}

TEST_F(GraphDrawing, SegmentsAreClippedAndMissingPointsBreakTheCurve) {
    // x 1..6 with y 0.5, 1.5, 0, 0, missing, 0.5.
    const double y[] = {0, 0.5, 1.5, 0, 0, 99999, 0.5};
    Series(6, 1, [](int, int) { return 0.0; });
    for (int i = 1; i <= 6; ++i) DIMGLOB.RandBuf2(i, 1) = y[i];
    XYZPLOT::AxisLimits limits;
    limits.XMin = 1, limits.XMax = 6, limits.XTick = 1;
    limits.YMin = 0, limits.YMax = 1, limits.YTick = 0.1;
    ASSERT_TRUE(Draw(limits));
    // Data to pixels through the data coordinates of the picture: the axis limits on the frame
    // (L 60, R 509, T 32.5, B 360), with the text height 13 and two title lines.
    const double SW = 600, SH = 400, fl = 0.1, fr = 0.85, ft = 2.5 * 13 / SH, fb = 1 - 39 / SH;
    const double WX = 509 - 60 - 1 + 1e-5, HY = 360 - 32.5 - 1 + 1e-5;
    const double uX = SW * 5 / WX, uY = SH * 1 / HY;
    const double left = 1 - uX * fl, right = 6 + (1 - fr) * uX;
    const double top = 1 + ft * uY, bottom = 0 - (1 - fb) * uY;
    auto px = [&](double x) { return (x - left) / (right - left) * SW; };
    auto py = [&](double v) { return (top - v) / (top - bottom) * SH; };
    std::vector<DrawOp> segments, marks;
    for (const DrawOp& op : LinesIn(platform::RGB(0, 0, 0))) {
        if (op.width != 1 || op.x1 / kTw > 515) continue;  // the legend's sample line
        if (op.x1 == op.x2 || op.y1 == op.y2)
            marks.push_back(op);
        else if (op.x1 / kTw > 60 && op.x2 / kTw < 509.5)
            segments.push_back(op);
    }
    // 1-2 cut where it crosses the top (x = 1.5); 2-3 from where it comes down through the top
    // (x = 2 + 0.5 / 1.5) to the bottom; 3-4 flat on the bottom: not drawn; 4-5 and 5-6 end at
    // the missing point. Point 6 has a value but no neighbour with one: a cross of 3 pixels
    // either way (of the frame's pixels, which the data span a little more than) marks it.
    ASSERT_EQ(segments.size(), 2u);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_NEAR(marks[0].x1 / kTw, px(6) - 3, 0.05);
    EXPECT_NEAR(marks[0].x2 / kTw, px(6) + 3, 0.05);
    EXPECT_NEAR(marks[0].y1 / kTw, py(0.5), 0.01);
    EXPECT_NEAR(marks[1].x1 / kTw, px(6), 0.01);
    EXPECT_NEAR(marks[1].y1 / kTw, py(0.5) + 3, 0.05);
    EXPECT_NEAR(marks[1].y2 / kTw, py(0.5) - 3, 0.05);
    EXPECT_NEAR(segments[0].x1 / kTw, px(1), 0.01);
    EXPECT_NEAR(segments[0].y1 / kTw, py(0.5), 0.01);
    EXPECT_NEAR(segments[0].x2 / kTw, px(1.5), 0.01);
    EXPECT_NEAR(segments[0].y2 / kTw, py(1), 0.01);
    EXPECT_NEAR(segments[1].x1 / kTw, px(2 + 0.5 / 1.5), 0.01);
    EXPECT_NEAR(segments[1].y1 / kTw, py(1), 0.01);
    EXPECT_NEAR(segments[1].x2 / kTw, px(3), 0.01);
    EXPECT_NEAR(segments[1].y2 / kTw, py(0), 0.01);
}

// No curve is left out unseen: a curve none of whose points has a value keeps its legend entry with
// "no value" in place of its sample line, and draws nothing; a point with a value between missing
// ones is marked (a bar graph's masses have no missing points and no marks).
TEST_F(GraphDrawing, ACurveWithoutAValueSaysSoInTheLegend) {
    // Curve 1: 0.1 i; curve 2: missing everywhere; curve 3: only point 3.
    Series(5, 3, [](int i, int j) { return j == 1 ? 0.1 * i : j == 3 && i == 3 ? 0.3 : 99999.0; });
    ASSERT_TRUE(Draw());
    const DrawOp* label2 = nullptr;
    for (const DrawOp& op : Ops(DrawOp::Kind::Text))
        if (op.text == "2" && op.x1 / kTw > 509) label2 = &op;
    ASSERT_NE(label2, nullptr);
    const DrawOp* noValue = TextOp("no value");
    ASSERT_NE(noValue, nullptr);
    EXPECT_EQ(noValue->x1, label2->x1);
    EXPECT_NEAR(noValue->y1 - label2->y1, canvas.TextHeight("H"), 1e-6);
    int noValues = 0;
    for (const DrawOp& op : Ops(DrawOp::Kind::Text)) noValues += op.text == "no value";
    EXPECT_EQ(noValues, 1);
    // Curve 2 (blue) draws nothing, not even a sample line; curve 3 (green) its sample line and
    // the cross at its one point.
    EXPECT_TRUE(LinesIn(platform::RGB(0, 0, 128)).empty());
    EXPECT_EQ(LinesIn(platform::RGB(0, 128, 0)).size(), 3u);
    canvas.Cls();
    XYZPLOT::AxisLimits limits;
    ASSERT_TRUE(
        XYZPLOT::DrawGraph(nullptr, canvas, limits, DIMGLOB.RandBuf, DIMGLOB.RandBuf2, true));
    EXPECT_EQ(LinesIn(platform::RGB(0, 128, 0)).size(), 1u) << "the sample line only";
}

// The distribution graph's X axis: given 0 to 11 in five steps of 2.2.
TEST_F(GraphDrawing, TickLabelsShowTheirValues) {
    Series(11, 1, [](int i, int) { return 0.05 * i; });
    XYZPLOT::AxisLimits limits;
    limits.XMin = 0, limits.XMax = 11, limits.XTick = 2.2;
    ASSERT_TRUE(Draw(limits));
    for (const char* label : {"0.0", "2.2", "4.4", "6.6", "8.8", "11.0"})
        EXPECT_NE(TextOp(label), nullptr) << label;
    for (const char* label : {"2", "4", "7", "9"}) EXPECT_EQ(TextOp(label), nullptr) << label;
}

TEST_F(GraphDrawing, CrowdedXLabelsLeaveTheFirstAndTheLast) {
    canvas.SetDeviceSize(150 * kTw, 400 * kTw);
    Series(3, 1, [](int i, int) { return 0.1 * i; });
    XYZPLOT::AxisLimits limits;
    limits.XMin = 1000, limits.XMax = 2000, limits.XTick = 100;
    ASSERT_TRUE(Draw(limits));
    const double labelsY = Ops(DrawOp::Kind::Box)[0].y2 / kTw + 4 + 2;
    std::vector<std::string> labels;
    int ticks = 0;
    for (const DrawOp& op : canvas.Ops()) {
        if (op.kind == DrawOp::Kind::Text && std::fabs(op.y1 / kTw - labelsY) < 1e-3)
            labels.push_back(op.text);
        if (op.kind == DrawOp::Kind::Line && op.x1 == op.x2 && op.y2 > op.y1 &&
            std::fabs((op.y2 - op.y1) / kTw - 4) < 1e-3)
            ++ticks;
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"1000", "2000"}));
    EXPECT_EQ(ticks, 11) << "every tick is drawn";
}

TEST_F(GraphDrawing, AnAxisOfSizesStartsAtZero) {
    // Y of a quantity bounded below by 0 to 4, from 0 to 237: -100 .. 400 becomes 0 .. 400 by 40.
    DimGlob& g = DIMGLOB;
    g.CalcParPos = 1;
    g.ParId[1] = 4;
    g.ParMin[4] = 2;
    Series(2, 1, [](int i, int) { return i == 1 ? 0.0 : 237.0; });
    ASSERT_TRUE(Draw());
    EXPECT_EQ(g.GraphYMin, 0);
    EXPECT_EQ(g.GraphYMax, 400);
    EXPECT_EQ(g.GraphYStep, 40);
    // Whole steps between whole limits: whole labels (they read ".0", "40.0", "400.0").
    EXPECT_NE(TextOp("0"), nullptr);
    EXPECT_NE(TextOp("40"), nullptr);
    EXPECT_NE(TextOp("400"), nullptr);
    EXPECT_EQ(TextOp("40.0"), nullptr);
}

TEST_F(GraphDrawing, AxesWithoutExtent) {
    DimGlob& g = DIMGLOB;
    g.GraphXMin = 123;  // what an earlier drawing left
    // Every Y missing: the Y message, nothing drawn or written.
    Series(3, 1, [](int, int) { return 99999.0; });
    EXPECT_FALSE(Draw());
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, "Insufficient Resolution in the Y-direction.");
    EXPECT_EQ(boxes.Last().buttons, platform::vbOKOnly | platform::vbInformation);
    EXPECT_TRUE(canvas.Ops().empty());
    EXPECT_EQ(g.GraphXMin, 123);
    // Equal given limits: the X message.
    Series(3, 1, [](int i, int) { return 0.1 * i; });
    XYZPLOT::AxisLimits equal;
    equal.XMin = equal.XMax = 5;
    EXPECT_FALSE(Draw(equal));
    EXPECT_EQ(boxes.Last().prompt, "Insufficient Resolution in the X-direction.");
    // A constant curve at 0 and the only X at 0 are widened around their value and drawn.
    Series(1, 1, [](int, int) { return 0.0; });
    g.RandBuf[1] = 0;
    boxes.Clear();
    EXPECT_TRUE(Draw());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_LT(g.GraphXMin, 0);
    EXPECT_GT(g.GraphXMax, 0);
    EXPECT_GT(g.GraphYMax, g.GraphYMin);
    // A minimised picture: nothing at all.
    canvas.Cls();
    canvas.SetDeviceSize(600 * kTw, 0);
    g.GraphXMin = 123;
    EXPECT_FALSE(Draw());
    EXPECT_TRUE(canvas.Ops().empty());
    EXPECT_EQ(g.GraphXMin, 123);
}

TEST_F(GraphDrawing, GivenYLimitsStillTakeXFromTheData) {
    Series(4, 1, [](int i, int) { return 0.2 * i; });
    XYZPLOT::AxisLimits limits;
    limits.YMin = 0, limits.YMax = 1;
    ASSERT_TRUE(Draw(limits));
    EXPECT_EQ(DIMGLOB.GraphXMin, 0);
    EXPECT_EQ(DIMGLOB.GraphXMax, 4);
    EXPECT_EQ(DIMGLOB.GraphYMax, 1);
}

// The printed graph keeps the window's shape, also while the window is minimised.
class GraphWindowStandIn : public platform::Form {
  public:
    GraphWindowStandIn() : Form("frmGraphStandIn", platform::FormRole::Dialog) {}
};

TEST_F(GraphDrawing, PrintedGraphKeepsTheWindowsShape) {
    Series(5, 1, [](int i, int) { return 0.1 * i; });
    GraphWindowStandIn window;
    window.SetClientSize(8000, 4000);  // twice as wide as high, a portrait page
    platform::PrinterDevice printer;
    const double SW = printer.ScaleWidth(), SH = printer.ScaleHeight();
    const auto frameOf = [&] {
        XYZPLOT::AxisLimits limits;
        printer.Cls();
        EXPECT_TRUE(
            XYZPLOT::DrawGraph(&window, printer, limits, DIMGLOB.RandBuf, DIMGLOB.RandBuf2, false));
        for (const DrawOp& op : printer.Ops())
            if (op.kind == DrawOp::Kind::Box) return op;
        return DrawOp{};
    };
    const DrawOp normal = frameOf();
    // Graph area 10 % to 90 % of the width; frame from 10 % of it in, 15 % before its right end.
    EXPECT_NEAR(normal.x1, 0.2 * SW, 1);
    EXPECT_NEAR(normal.x2, 0.75 * SW - 1, 1);
    const double bottom = 0.1 + 0.8 * 0.5 / (SH / SW);
    const double th = printer.TextHeight("H");
    EXPECT_NEAR(normal.y2, bottom * SH - 3 * th - 1, 1);
    window.SetWindowState(platform::vbMinimized);
    const DrawOp minimised = frameOf();
    EXPECT_NEAR(minimised.x1, normal.x1, 1e-6);
    EXPECT_NEAR(minimised.y2, normal.y2, 1e-6);
    window.Unload();
}

}  // namespace
