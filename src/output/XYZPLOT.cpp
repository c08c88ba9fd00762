#include "output/XYZPLOT.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "dispatch/DIMGNRL_Entry.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "output/Scale.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"

namespace XYZPLOT {

namespace {

// A Y value of this magnitude or more is a point without a value.
constexpr auto kMissing = static_cast<float>(DIMGNRL::kNoSolution);
// The legend's word for a curve none of whose points has a value (a Table shows "-" there).
constexpr const char* kNoValue = "no value";
// Given tick spacings that would make more intervals than the graph editor allows are ignored.
constexpr float kMaxIntervals = 200.0f;
constexpr platform::Color kGridGrey = platform::RGB(192, 192, 192);
// Optional digits of the tick-label patterns.
const std::string kDigits = "##############";

// A segment of a curve, from (x0, y0) to (x1, y1) with x0 < x1.
struct Segment {
    float x0, y0, x1, y1;
};

// The part of a segment within the axis limits: cut to [xLo, xHi] along its slope, then to
// [yLo, yHi] at the bound it enters through and the one it leaves through (the lower and the
// upper for a rising segment, the upper and the lower for a falling one); none where no part of
// it lies inside.
std::optional<Segment> ClipSegment(Segment seg, float xLo, float xHi, float yLo, float yHi) {
    auto [x0, y0, x1, y1] = seg;
    if (x1 < xLo || x0 > xHi) return std::nullopt;
    const float s = (seg.y1 - seg.y0) / (seg.x1 - seg.x0);
    if (seg.x0 < xLo) {
        x0 = xLo;
        y0 = seg.y0 + (xLo - seg.x0) * s;
    }
    if (seg.x1 > xHi) {
        x1 = xHi;
        y1 = seg.y0 + (xHi - seg.x0) * s;
    }
    const float s2 = (y1 - y0) / (x1 - x0);
    const bool rising = y0 <= y1;
    const float enter = rising ? yLo : yHi, leave = rising ? yHi : yLo;
    // a before b along the segment's direction of travel in y.
    const auto before = [rising](float a, float b) { return rising ? a < b : a > b; };
    const auto notAfter = [rising](float a, float b) { return rising ? a <= b : a >= b; };
    if (notAfter(y1, enter) || notAfter(leave, y0)) return std::nullopt;
    float nx0 = x0, ny0 = y0;
    if (before(y0, enter)) {
        nx0 = x0 + (enter - y0) / s2;
        ny0 = enter;
    }
    if (before(leave, y1)) {
        x1 = x0 + (leave - y0) / s2;
        y1 = leave;
    }
    return Segment{nx0, ny0, x1, y1};
}

// w \ 2: w rounded to a whole unit, then halved with the remainder dropped.
float Half(float w) {
    return static_cast<float>(platform::CInt(w) / 2);
}

float Whole(float w) {
    return static_cast<float>(platform::CInt(w));
}

std::string Left(int k) {
    return kDigits.substr(0, static_cast<size_t>(std::clamp(k, 0, 14)));
}

// Length of a single's plain number text without its leading blank: ".25" is 3, "-3" is 2.
int TextLength(float v) {
    return static_cast<int>(platform::LTrim(platform::StrSingle(v)).size());
}
// Length of the text of v's fractional part rounded to 1E-7 ("0" for none).
int FractionLength(float v) {
    const auto frac = static_cast<float>(v - platform::Fix(v));
    return TextLength(DIMGNRL::RoundToDecimals(frac, -7));
}
int IntegerLength(float v) {
    return TextLength(static_cast<float>(platform::Fix(v)));
}

// The value whose fractional text is longest of the mid-point and the two limits (the mid-point
// only when it is strictly longer than both, then the lower limit when longer than the upper).
float PatternReference(float mid, float lo, float hi) {
    const int m = FractionLength(mid), l = FractionLength(lo), h = FractionLength(hi);
    if (m > l && m > h) return mid;
    return l > h ? lo : hi;
}

}  // namespace

std::string XLabelPattern(float xMin, float xMax, float xTick, float xRange) {
    const float mid = DIMGNRL::RoundToDecimals((xMax + xMin) * 0.5f, -10);
    const float ref = PatternReference(mid, xMin, xMax);
    const int fl = FractionLength(ref);
    const int il = IntegerLength(ref);
    if (fl > 2) return Left(il + 1) + ".0" + Left(fl - 2);
    std::string pattern = Left(il) + "0";
    const bool wholeLabels = (std::fabs(xMax) > 1 || std::fabs(xMin) > 1) &&
                             (xTick == 0 || std::fabs(xTick) >= 1) && std::fabs(xRange) >= 10;
    if (!wholeLabels) pattern += ".0#";
    return pattern;
}

std::string YLabelPattern(float yMin, float yMax, float yTick, float ySpan) {
    // The added 0.00001 gives the mid-point of an axis of small values a long fractional text.
    const float mid = DIMGNRL::RoundToDecimals((yMax + yMin + 0.00001f) * 0.5f, -10);
    const float ref = PatternReference(mid, yMin, yMax);
    const int fl = FractionLength(ref);
    const int il = IntegerLength(ref);
    if (fl > 1) return Left(il + 1) + ".0" + Left(fl - 2);
    if ((std::fabs(yMax) > 1 || std::fabs(yMin) > 1) && (yTick == 0 || std::fabs(yTick) >= 1) &&
        std::fabs(ySpan) >= 10)
        return Left(il) + ".0#";
    return ".0";
}

std::string WithStepDecimals(std::string pattern, float step) {
    constexpr int kMostDecimals = 6;
    double v = std::fabs(static_cast<double>(step));
    if (!(v > 0) || !std::isfinite(v)) return pattern;
    int needed = 0;
    for (; needed < kMostDecimals; ++needed, v *= 10)
        if (std::fabs(v - std::nearbyint(v)) <= 1e-6 * std::max(1.0, v)) break;
    const size_t point = pattern.find('.');
    const int held = point == std::string::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
    if (needed <= held) return pattern;
    if (point == std::string::npos) {
        pattern += ".0";
        return pattern + Left(needed - 1);
    }
    return pattern + Left(needed - held);
}

std::string TickLabelFormat(std::string pattern, float lo, float hi, float step) {
    const auto whole = [](float v) {
        const double d = std::fabs(static_cast<double>(v));
        return std::isfinite(d) && std::fabs(d - std::nearbyint(d)) <= 1e-6 * std::max(1.0, d);
    };
    if (!(whole(lo) && whole(hi) && whole(step) && std::fabs(step) >= 1))
        return WithStepDecimals(std::move(pattern), step);
    std::string digits = pattern.substr(0, pattern.find('.'));
    // The units digit is always written, so that 0 reads "0".
    if (digits.empty()) return "0";
    digits.back() = '0';
    return digits;
}

namespace {

float Finite(double v) {
    const auto f = static_cast<float>(v);
    return std::isfinite(f) ? f : 0.0f;
}

// The inside of the graph window, for the shape of the printed graph: its normal size while it
// is minimised. 0 when unknown.
double InsideRatio(const platform::Form* form) {
    if (!form) return 0;
    double w = form->InnerWidth();
    double h = form->InnerHeight();
    if (w <= 0 || h <= 0) {
        w = form->Width() - form->NonClientWidth();
        h = form->Height() - form->NonClientHeight();
    }
    return w > 0 && h > 0 ? h / w : 0;
}

// The interval count of a given tick, or 0 when the tick cannot be used.
float IntervalsOf(float span, float tick) {
    if (tick == 0) return 0;
    const float n = span / tick;
    if (!std::isfinite(n) || std::fabs(n) > kMaxIntervals || std::fabs(n) < 1e-6f) return 0;
    return n;
}

void PrintAt(platform::Canvas& t, float x, float y, const std::string& text) {
    t.SetCurrentX(x);
    t.SetCurrentY(y);
    t.Print(text);
}

// A title turned to read upwards, its line centred on x and its length on middle.
void PrintTurned(platform::Canvas& t, float x, float middle, const std::string& text) {
    t.SetCurrentX(x - Half(static_cast<float>(t.TextHeight(text))));
    t.SetCurrentY(middle + Half(static_cast<float>(t.TextWidth(text))));
    t.PrintTurned(text);
}

}  // namespace

int CurveColorNumber(int j) {
    if (j < 1) return 0;
    // 0..6, 8..14: fourteen colours, repeated.
    const int k = (j - 1) % 14;
    return k < 7 ? k : k + 1;
}

bool DrawGraph(const platform::Form* form, platform::Canvas& t, AxisLimits& limits,
               const std::vector<double>& X, const numerics::Matrix& Y, bool discrete) {
    DimGlob& g = DIMGLOB;
    if (t.ScaleHeight() == 0) return false;  // a minimised window

    const float XMax = Finite(limits.XMax), XMin = Finite(limits.XMin);
    const float XTick = Finite(limits.XTick);
    const float YMax = Finite(limits.YMax), YMin = Finite(limits.YMin);
    float YTick = Finite(limits.YTick);
    const bool xGiven = XMin != 0 || XMax != 0;
    const bool yGiven = YMin != 0 || YMax != 0;

    // ---- Set-up of the surface and the placement of the graph area.
    const bool printer = t.IsPrinter();
    float tick, top, left, right, bottom, y0text;
    if (printer) {
        t.SetScaleMode(platform::vbTwips);
        tick = 40;
        top = 0.1f;
        y0text = static_cast<float>(0.1 * t.ScaleHeight());
        const double rPage = t.ScaleHeight() / t.ScaleWidth();
        double rWin = InsideRatio(form);
        if (rWin <= 0) rWin = rPage;
        if (rWin < rPage) {
            left = 0.1f;
            right = 0.9f;
            bottom = static_cast<float>(0.1 + 0.8 * rWin / rPage);
        } else {
            const double r = rPage / rWin;
            bottom = 0.9f;
            left = static_cast<float>(0.1 + 0.8 * (1 - r) / 2);
            right = static_cast<float>((1 - r) / 2 + 0.9 * r);
        }
    } else {
        t.SetScaleMode(platform::vbPixels);
        tick = 4;
        top = y0text = left = 0;
        right = bottom = 1;
    }
    const auto th = static_cast<float>(t.TextHeight("H"));
    const int U = std::max(0, static_cast<int>(g.OutHeadLine.size()) - 1);
    const auto SW = static_cast<float>(t.ScaleWidth());
    const auto SH = static_cast<float>(t.ScaleHeight());
    const float fl = left + 0.1f;
    const float fr = right - 0.15f;
    const float ft = top + (static_cast<float>(U) + 1.5f) * th / SH;
    const float fb = bottom - 3 * th / SH;
    const float L = static_cast<float>(t.ScaleLeft()) + SW * fl;
    const float W = (fr - fl) * SW;
    const float T = static_cast<float>(t.ScaleTop()) + SH * ft;
    const float H = (fb - ft) * SH;
    const float R = W + L - 1;
    const float B = T + H - 1;
    const float WX = R - L - 1 + 0.00001f;
    const float HY = B - T - 1 + 0.00001f;
    const float legW = SW * (right - fr);

    // ---- Data extents. X is scanned in every case (element 0 counts, so 0 is always inside);
    // Y only when its limits are not given.
    const int ux = static_cast<int>(X.size()) - 1;
    const int m = Y.Cols();
    float xLoData = kMissing, xHiData = -kMissing, yLoData = kMissing, yHiData = -kMissing;
    bool anyY = false;
    for (int i = 0; i <= ux; ++i) {
        const auto x = static_cast<float>(X[i]);
        xLoData = std::min(xLoData, x);
        xHiData = std::max(xHiData, x);
        if (yGiven || i > Y.Rows()) continue;
        for (int j = 1; j <= m; ++j) {
            const auto y = static_cast<float>(Y(i, j));
            if (!(std::fabs(y) < kMissing)) continue;
            yLoData = std::min(yLoData, y);
            yHiData = std::max(yHiData, y);
            anyY = anyY || i >= 1;
        }
    }

    // Extents without width: widened around their value when there are points, else refused.
    const auto widen = [](float& lo, float& hi) {
        if (std::fabs(hi - lo) >= 1e-10f) return;
        lo -= 0.5f;
        hi += 0.5f;
    };
    const auto refuse = [](const char* direction) {
        platform::MsgBox(std::string("Insufficient Resolution in the ") + direction + "-direction.",
                         platform::vbOKOnly | platform::vbInformation, "");
        return false;
    };
    if (!xGiven) {
        if (ux < 1) return refuse("X");
        widen(xLoData, xHiData);
    }
    if (!yGiven) {
        if (!anyY) return refuse("Y");
        widen(yLoData, yHiData);
    }

    // ---- Limits: given ones as they are, the others round numbers around the data.
    const float NX0 = ux < 21 ? static_cast<float>(std::max(ux, 1)) : 10.0f;
    const int NXnice = ux < 21 ? std::max(ux, 1) : 20;
    float xMin, xMax, yMin, yMax, xRange;
    if (xGiven) {
        xMin = XMin;
        xMax = XMax;
        xRange = xMax - xMin;
    } else {
        Scale::NiceAxis(xLoData, xHiData, NXnice, xMin, xMax);
        xMin = DIMGNRL::RoundToDecimals(xMin, -10);
        xMax = DIMGNRL::RoundToDecimals(xMax, -10);
        xRange = xMax - xMin + (xMin == 0 || xMax == 0 ? 1.0f : 0.0f);
    }
    if (yGiven) {
        yMin = YMin;
        yMax = YMax;
    } else {
        Scale::NiceAxis(yLoData, yHiData, 10, yMin, yMax);
        yMin = DIMGNRL::RoundToDecimals(yMin, -10);
        yMax = DIMGNRL::RoundToDecimals(yMax, -10);
        if (limits.YFromZero && yMin < 0) {
            if (YTick == 0) YTick = DIMGNRL::RoundToDecimals((yMax - yMin) / 10, -10);
            yMin = 0;
        }
        // A quantity bounded below by 0 to 4 (sizes, probabilities) is drawn from 0.
        const int row = g.CalcParPos;
        const int id = row >= 0 && row <= kMaxParPos ? g.ParId[row] : -1;
        if (id >= 0 && id <= kMaxParId && g.ParMin[id] >= 0 && g.ParMin[id] <= 4) yMin = 0;
    }
    const float XSPAN = xMax - xMin;
    const float YSPAN = yMax - yMin;
    // Equal given limits: nothing to spread over the axis.
    if (!(std::fabs(XSPAN) >= 1e-10f)) return refuse("X");
    if (!(std::fabs(YSPAN) >= 1e-10f)) return refuse("Y");

    // ---- Titles.
    for (int i = 0; i < static_cast<int>(g.OutHeadLine.size()); ++i) {
        const std::string& line = g.OutHeadLine[i];
        PrintAt(t, L + Half(W) - Half(static_cast<float>(t.TextWidth(line))),
                y0text + static_cast<float>(i) * th, line);
    }
    const std::string& xTitle = g.GraphXAxis[0];
    PrintAt(t, L + Half(W) - Half(static_cast<float>(t.TextWidth(xTitle))), B + th + tick + 4,
            xTitle);

    // ---- X axis: ticks, labels and vertical grid lines.
    float NX = NX0;
    float xStep;
    if (const float n = IntervalsOf(XSPAN, XTick); n != 0) {
        NX = n;
        xStep = XTick;
    } else {
        xStep = XSPAN / NX;
    }
    const float pxX = WX / NX;
    const std::string XFMT =
        TickLabelFormat(XLabelPattern(xMin, xMax, XTick, xRange), xMin, xMax, xStep);
    const auto xAt = [&](int k) { return k == 0 ? L : L + 1 + pxX * static_cast<float>(k); };
    const auto xLabel = [&](int k) {
        return platform::Format(xMin + xStep * static_cast<float>(k), XFMT);
    };
    const std::string lastXLabel = platform::Format(xMax, XFMT);
    const float lastXLeft = R - Half(static_cast<float>(t.TextWidth(lastXLabel)));
    bool crowded = false;
    float prevRight = 0;
    for (int k = 0; k == 0 || static_cast<float>(k) < NX; ++k) {
        const float w2 = Half(static_cast<float>(t.TextWidth(xLabel(k))));
        if (xAt(k) - w2 <= prevRight + 1) crowded = true;
        prevRight = xAt(k) + w2;
    }
    for (int k = 0; k == 0 || static_cast<float>(k) < NX; ++k) {
        const float xk = xAt(k);
        const std::string label = xLabel(k);
        const float w2 = Half(static_cast<float>(t.TextWidth(label)));
        // A label running into the last one (a fraction of an interval before the end) is left
        // out as crowded labels are; its tick and grid line stay.
        const bool clearsLast = k == 0 || xk + w2 + 1 < lastXLeft;
        if (!(crowded && k > 0) && clearsLast) PrintAt(t, xk - w2, B + tick + 2, label);
        t.Line(xk, B, xk, B + tick);
        t.Line(xk, B, xk, T, kGridGrey);
    }
    t.Line(R, B, R, B + tick);
    PrintAt(t, lastXLeft, B + tick + 2, lastXLabel);

    // ---- Y axis: ticks, labels (right-aligned, each only where it clears the one below) and
    // horizontal grid lines.
    float NY = 10;
    float yStep;
    if (const float n = IntervalsOf(YSPAN, YTick); n != 0) {
        NY = n;
        yStep = YTick;
    } else {
        yStep = YSPAN / 10;
    }
    const float pxY = HY / NY;
    const std::string YFMT =
        TickLabelFormat(YLabelPattern(yMin, yMax, YTick, YSPAN), yMin, yMax, yStep);
    float leftmost = Whole(L);
    float prevTop = 0;
    const std::string lastYLabel = platform::Format(yMax, YFMT);
    const float lastYTop = T - Half(th);
    const auto printY = [&](float y, const std::string& label) {
        const float x = L - tick - static_cast<float>(t.TextWidth(label)) - 2;
        PrintAt(t, x, y, label);
        if (x < leftmost) leftmost = Whole(x);
    };
    for (int k = 0; k == 0 || static_cast<float>(k) < HY / pxY; ++k) {
        const float yk = k == 0 ? B : (B - 1) - pxY * static_cast<float>(k) + 1;
        const float labelTop = yk - Half(th);
        const bool clearsLast = k == 0 || labelTop >= lastYTop + th;
        if ((k == 0 || labelTop + th < prevTop) && clearsLast)
            printY(labelTop, platform::Format(yMin + yStep * static_cast<float>(k), YFMT));
        prevTop = Whole(labelTop);
        t.Line(L - tick, yk, L, yk);
        t.Line(R, yk, L, yk, kGridGrey);
    }
    t.Line(L - tick, T, L, T);
    printY(lastYTop, lastYLabel);

    // ---- Vertical titles, turned: Y left of the widest Y label, Z in the legend column.
    PrintTurned(t, leftmost - static_cast<float>(t.TextWidth("0")), T + Half(HY), g.GraphYAxis[0]);
    PrintTurned(t, R + 0.8f * legW, T + Half(HY), g.GraphZLabel);

    // ---- Legend: the curve value and a sample line in the curve's colour, style and width; a
    // curve without a point that has a value says so in place of its line.
    const auto widthOf = [&](int j) { return g.CurveWidth != 0 ? g.CurveWidth : j; };
    const auto labelOf = [&](int j) -> std::string {
        return j < static_cast<int>(g.CurveLabel.size()) ? g.CurveLabel[j] : std::string();
    };
    const int last = std::min(Y.Rows(), ux);
    const auto valueAt = [&](int i, int j) {
        return i >= 1 && i <= last && std::fabs(static_cast<float>(Y(i, j))) < kMissing;
    };
    for (int j = 1; j <= m; ++j) {
        t.SetDrawStyle((j - 1) % 5);
        t.SetDrawWidth(widthOf(j));
        const float yj =
            T + static_cast<float>(platform::CInt(static_cast<float>(j) * HY) / (m + 1));
        const float x0 = R + 0.1f * legW;
        const std::string label = labelOf(j);
        if (platform::LTrim(label).empty()) continue;
        PrintAt(t, x0, yj, label);
        bool drawn = false;
        for (int i = 1; i <= last && !drawn; ++i) drawn = valueAt(i, j);
        if (!drawn) {
            PrintAt(t, x0, yj + th, kNoValue);
            continue;
        }
        const float ys = yj + th + static_cast<float>(t.DrawWidth());
        t.Line(x0, ys, x0 + 0.5f * legW, ys, platform::QBColor(CurveColorNumber(j)));
    }

    // ---- Frame, over the ends of the grid lines.
    t.SetDrawWidth(1);
    t.SetDrawStyle(platform::vbSolid);
    t.Line(L, T, R, B, platform::kForeColor, platform::LineShape::Box);

    // ---- Data coordinates: the axis limits fall on the frame.
    const float uX = SW * XSPAN / WX;
    const float uY = SH * YSPAN / HY;
    t.Scale(xMin - uX * fl, yMax + ft * uY, xMax + (1 - fr) * uX, yMin - (1 - fb) * uY);

    // ---- Curves, clipped to the axis limits.
    const float xLo = std::min(xMin, xMax), xHi = std::max(xMin, xMax);
    const float yLo = yMin, yHi = yMax;
    // A point with a value but no neighbour that has one is no segment: it is marked by a small
    // cross, three pixels (45 twips on the printer) either way, so that no value is left out.
    const float arm = printer ? 45.0f : 3.0f;
    const float armX = arm * XSPAN / WX, armY = arm * YSPAN / HY;
    for (int j = 1; j <= m; ++j) {
        t.SetDrawWidth(widthOf(j));
        const platform::Color color = platform::QBColor(CurveColorNumber(j));
        if (!discrete) {
            t.SetDrawStyle(platform::vbSolid);
            for (int i = 1; i <= last; ++i) {
                if (!valueAt(i, j) || valueAt(i - 1, j) || valueAt(i + 1, j)) continue;
                const auto x = static_cast<float>(X[i]), y = static_cast<float>(Y(i, j));
                if (x < xLo || x > xHi || y < yLo || y > yHi) continue;
                t.Line(x - armX, y, x + armX, y, color);
                t.Line(x, y - armY, x, y + armY, color);
            }
        }
        t.SetDrawStyle(platform::LTrim(labelOf(j)).empty() ? platform::vbSolid : (j - 1) % 5);
        for (int i = 1; i <= std::min(last, ux - 1); ++i) {
            const auto xa = static_cast<float>(X[i]), xb = static_cast<float>(X[i + 1]);
            const auto ya = static_cast<float>(Y(i, j)), yb = static_cast<float>(Y(i + 1, j));
            if (!(std::fabs(ya) < kMissing) || !(std::fabs(yb) < kMissing)) continue;
            const std::optional<Segment> cut = ClipSegment({xa, ya, xb, yb}, xLo, xHi, yLo, yHi);
            if (!cut) continue;
            const auto [x0, y0, x1, y1] = *cut;
            if (discrete) {
                float xbar = x0 + static_cast<float>(j - 1) * 0.3f;
                if (ya > yb && j == 1) xbar += 0.01f;
                t.Line(xbar, 0, xbar, y0, color);
            } else {
                t.Line(x0, y0, x1, y1, color);
            }
        }
    }

    t.SetDrawWidth(1);
    t.SetDrawStyle(platform::vbSolid);
    t.SetScaleMode(platform::vbTwips);

    g.GraphXMin = xMin;
    g.GraphXMax = xMax;
    g.GraphXStep = xStep;
    g.GraphYMin = yMin;
    g.GraphYMax = yMax;
    g.GraphYStep = yStep;
    return true;
}

void LayoutGraphWindow(platform::Form& form, platform::PictureBox& picture,
                       platform::CommandButton& button, platform::TextBox& cover) {
    (void)picture;
    button.Move(form.Width() - button.Width() - 100, form.Height() - 450 - button.Height());
    cover.SetTop(0);
    cover.SetWidth(form.Width());
    cover.SetHeight(form.Height());
}

}  // namespace XYZPLOT
