#include "output/DISTRPLOT.h"

#include <algorithm>
#include <string>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Runtime.h"
#include "ui/frmDistrGraph.h"

namespace DISTRPLOT {

namespace {

// Points of every curve of a continuous graph: 50 intervals.
constexpr int kPoints = 51;
constexpr double kMissing = DIMGNRL::kNoSolution;

float AxisValue(const std::string& text) {
    return static_cast<float>(DIMGNRL::ValLocale(text));
}

void SetTitle(const std::string& title) {
    DimGlob& g = DIMGLOB;
    if (g.OutHeadLine.empty()) g.OutHeadLine.resize(1);
    g.OutHeadLine[0] = title;
}

// Count upper bound N of DistrMassTable (0 when it holds none).
int LastCount() {
    return std::max(0, DIMGLOB.DistrMassTable.Cols());
}

double Mass(int k, int count) {
    const numerics::Matrix& t = DIMGLOB.DistrMassTable;
    return k <= t.Rows() && count <= t.Cols() ? t(k, count) : 0.0;
}

// The function of kind `kind` of distribution k at x, drawn after the point previousX; 99999
// where it has no value to draw.
double CurveValue(int kind, double x, double previousX, int k) {
    const DimGlob& g = DIMGLOB;
    const double p1 = g.DistrGraphPar1[k], p2 = g.DistrGraphPar2[k];
    const int code = g.DistrGraphCode[k];
    switch (kind) {
        case 0: {
            const double f = DISTRTABLE::DistrPdf(x, p1, p2, code, previousX);
            return f < kMissing ? f : kMissing;
        }
        case 1:
            return DISTRTABLE::DistrCdf(x, p1, p2, code);
        case 2: {
            const double F = DISTRTABLE::DistrCdf(x, p1, p2, code);
            const double f = DISTRTABLE::DistrPdf(x, p1, p2, code, previousX);
            return F < 1 && f < kMissing ? f / (1 - F) : kMissing;
        }
        default:
            return 0;
    }
}

// The x range of the distributions into GraphXAxis(1) and (2).
void XRange(float& xmin, float& xmax) {
    DimGlob& g = DIMGLOB;
    SELLIST::DistrPlotData(g.DistrGraphPar1, g.DistrGraphPar2, g.DistrGraphCode, xmin, xmax);
}

}  // namespace

int CurveCount() {
    const DimGlob& g = DIMGLOB;
    const int n = std::min({static_cast<int>(g.DistrGraphCode.size()),
                            static_cast<int>(g.DistrGraphPar1.size()),
                            static_cast<int>(g.DistrGraphPar2.size())}) -
                  1;
    return std::clamp(g.DistrGraphCount, 0, std::max(n, 0));
}

bool IsDiscrete() {
    const DimGlob& g = DIMGLOB;
    if (CurveCount() < 1) return false;
    const int code = g.DistrGraphCode[1];
    return code >= 11 && code != 15;
}

void ShowDistributionGraph(int& kind) {
    DimGlob& g = DIMGLOB;
    if (kind < 0 || kind > 2) kind = 0;
    const bool discrete = IsDiscrete();
    if (discrete && kind == 2) kind = 0;  // no hazard function for counts
    g.DistrGraphKind = kind;
    g.DistrGraphDiscrete = discrete;
    // Set up before the window is referred to: its first layout already draws the graph.
    if (discrete)
        SetupDiscreteGraph();
    else
        SetupContinuousGraph();

    frmDistrGraph& w = platform::Loaded<frmDistrGraph>();
    w.optPlotDistr[2].SetEnabled(!discrete);
    // Selecting another option raises its click, which draws the same kind once more.
    w.optPlotDistr[g.DistrGraphKind].SetValue(true);
    DIMCALC::DrawGraph(w, w.picDistrGraph.canvas(), w.txtDistrGraph, g.DistrGraphDiscrete);
    w.SetCaption("Distribution Graph");
}

void SetupContinuousGraph() {
    DimGlob& g = DIMGLOB;
    float xmin = 0, xmax = 0;
    XRange(xmin, xmax);
    ComputeContinuousCurves();
    g.GraphXAxis[0] = "x-value";
    g.GraphXAxis[1] = platform::StrSingle(xmin);
    g.GraphXAxis[2] = platform::StrSingle(xmax);
    g.GraphXAxis[3] = platform::StrSingle((xmax - xmin) / 5);  // five x intervals
    g.GraphYAxis = {"", "0", "", ""};
    g.GraphZLabel.clear();
    switch (g.DistrGraphKind) {
        case 0:
            SetTitle("Probability Density Function");
            break;
        case 1:
            SetTitle("Cumulative Distribution Function");
            g.GraphYAxis[2] = "1.2";
            g.GraphYAxis[3] = "0.2";
            break;
        case 2:
            SetTitle("Hazard Function");
            break;
        default:
            break;
    }
}

void SetupDiscreteGraph() {
    DimGlob& g = DIMGLOB;
    float xmin = 0, xmax = 0;
    XRange(xmin, xmax);
    ComputeDiscreteCurves();
    g.GraphXAxis[0] = "x-value";
    // The counts' axis gets a whole tick of its own and the y axis starts at 0, rather than
    // keeping what an earlier graph of the analysis left in these texts.
    g.GraphXAxis[3] = platform::StrSingle(static_cast<float>(DIMCALC::ReadableTick(xmin, xmax, 1)));
    g.GraphYAxis[0].clear();
    g.GraphYAxis[1] = "0";
    g.GraphYAxis[3].clear();
    g.GraphZLabel.clear();
    switch (g.DistrGraphKind) {
        case 0:
            SetTitle("Probability Mass Function");
            g.GraphYAxis[2].clear();
            break;
        case 1:
            SetTitle("Cumulative Distribution Function");
            g.GraphYAxis[2] = "1.2";
            g.GraphYAxis[3] = "0.2";
            break;
        default:
            break;
    }
}

// x_i = xmin + (i - 1) step, each computed from i (never accumulated), so every curve has exactly
// its 51 points and no point is left at (0, 0); a range of zero width gives 51 points at xmin.
void ComputeContinuousCurves() {
    DimGlob& g = DIMGLOB;
    const int n = CurveCount();
    const float xmin = AxisValue(g.GraphXAxis[1]);
    const float xmax = AxisValue(g.GraphXAxis[2]);
    const float step = (xmax - xmin) / (kPoints - 1);
    g.RandBuf.assign(kPoints + 1, 0.0);
    g.RandBuf2.Redim(kPoints, n);
    for (int i = 1; i <= kPoints; ++i)
        g.RandBuf[i] = static_cast<double>(xmin) + (i - 1) * static_cast<double>(step);
    for (int k = 1; k <= n; ++k)
        for (int i = 1; i <= kPoints; ++i)
            g.RandBuf2(i, k) =
                CurveValue(g.DistrGraphKind, g.RandBuf[i], g.RandBuf[std::max(i - 1, 1)], k);
}

void ComputeDiscreteCurves() {
    DimGlob& g = DIMGLOB;
    const int n = CurveCount();
    const int N = LastCount();
    g.RandBuf.assign(N + 2, 0.0);
    g.RandBuf2.Redim(N + 1, n);
    for (int j = 1; j <= N; ++j) g.RandBuf[j] = j - 1;
    g.RandBuf[N + 1] = N;  // the closing point, of height 0 on every curve
    for (int k = 1; k <= n; ++k) {
        float sum = 0;  // restarts for every curve
        for (int j = 1; j <= N; ++j) {
            const double mass = Mass(k, j - 1);
            switch (g.DistrGraphKind) {
                case 0:
                    g.RandBuf2(j, k) = mass;
                    break;
                case 1:
                    sum += static_cast<float>(mass);
                    g.RandBuf2(j, k) = sum;
                    break;
                default:
                    break;
            }
        }
    }
}

void ComputeCurves() {
    if (DIMGLOB.DistrGraphDiscrete)
        ComputeDiscreteCurves();
    else
        ComputeContinuousCurves();
}

}  // namespace DISTRPLOT
