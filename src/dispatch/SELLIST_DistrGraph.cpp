// The Distribution Graph command: the analysis's distributions, their legends and heading lines,
// and their x range; and the integrand of the one-variable integration by test and distribution.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "output/DISTRPLOT.h"
#include "platform/Runtime.h"

namespace SELLIST {

namespace {

// Ends of the x range as the 16-bit whole numbers they are kept as.
constexpr double kMaxEnd = 32767;
// A value this close to a whole number (relative to its size) counts as that number: single-
// precision parameters such as 0.7 + 3 x 0.1 must not push an end one unit further out.
constexpr double kWholeTolerance = 1e-5;

double Tolerance(double v) {
    return kWholeTolerance * std::max(1.0, std::fabs(v));
}
double Down(double v) {
    return std::clamp(std::floor(v + Tolerance(v)), -kMaxEnd, kMaxEnd);
}
double Up(double v) {
    return std::clamp(std::ceil(v - Tolerance(v)), -kMaxEnd, kMaxEnd);
}

std::string ParameterText(double p) {
    return platform::Format(static_cast<float>(p), DIMGNRL::ValueFormat(p));
}

// Each row's value read again from the current text of its parameter.
void RereadRowValues() {
    DimGlob& g = DIMGLOB;
    const int last = std::min(g.LastParPos, static_cast<int>(g.ParValue.size()) - 1);
    for (int r = 0; r <= last; ++r) {
        const int id = g.ParId[r];
        if (id < 0 || id >= static_cast<int>(g.ParValueText.size())) continue;
        g.ParValue[r] = platform::Val(DIMGNRL::ReplaceChar(g.ParValueText[id], ",", "."));
    }
}

}  // namespace

void ShowDistributionGraph() {
    DimGlob& g = DIMGLOB;
    g.DistrGraphCode.assign(3, 0);
    g.DistrGraphPar1.assign(3, 0.0);
    g.DistrGraphPar2.assign(3, 0.0);
    g.CurveLabel.assign(3, "");
    g.OutHeadLine.assign(3, "");
    g.DistrGraphCount = 2;
    if (g.NoOfSamples == 1) {
        g.CurveLabel[1] = "H0: ";
        g.CurveLabel[2] = "H1: ";
    } else {
        g.CurveLabel[1] = "Distr.1: ";
        g.CurveLabel[2] = "Distr.2: ";
    }
    RereadRowValues();
    const int family = DistrGraphFamily();
    if (family < 0) return;  // no graph of this analysis
    g.DistrGraphCode[1] = family;
    if (!Dispatch<DistrParamsProc>(Role::DistrParams, IfUnbuilt::Refuse, false)) return;
    g.DistrGraphCode[2] = g.DistrGraphCode[1];  // both distributions belong to one family
    const int code = g.DistrGraphCode[1];
    for (int j = 1; j <= 2; ++j) {
        std::string parameters;
        if (code == 13)
            parameters = " (" + ParameterText(g.DistrGraphPar1[j]) + ")";
        else if (code != 7)
            parameters = " (" + ParameterText(g.DistrGraphPar1[j]) + "; " +
                         ParameterText(g.DistrGraphPar2[j]) + ")";
        g.OutHeadLine[j] = g.CurveLabel[j] + DISTRTABLE::ItemName(code) + parameters;
    }
    DISTRPLOT::ShowDistributionGraph(g.DistrGraphKind);
}

void ShowStoredDistributions() {
    DISTRPLOT::ShowDistributionGraph(DIMGLOB.DistrGraphKind);
}

void DistrPlotData(std::vector<double>& par1, std::vector<double>& par2, std::vector<int>& code,
                   float& xmin, float& xmax) {
    DimGlob& g = DIMGLOB;
    double lo = DIMGNRL::kNoSolution, hi = -DIMGNRL::kNoSolution;
    const int n = std::min({static_cast<int>(code.size()), static_cast<int>(par1.size()),
                            static_cast<int>(par2.size())}) -
                  1;
    for (int i = 1; i <= n; ++i) {
        const auto p1 = static_cast<float>(par1[i]);
        const auto p2 = static_cast<float>(par2[i]);
        double top = 0;
        switch (code[i]) {
            case 0:
            case 1:
            case 3:
            case 4:
            case 6:
            case 9:
                lo = std::min(lo, Down(p1 - 3 * p2));
                top = Up(p1 + 3 * p2);
                break;
            case 5:
                lo = 0;
                top = Up(std::min(2 * p2, 20.0f));
                break;
            case 8:
                lo = 0;
                top = Up(std::min(2 * DIMGNRL::SafeExp(p1), 20.0));
                break;
            case 2:
            case 7:
            case 10:
            case 15:
                lo = 0;
                top = Up(3 * p2 + p1);
                break;
            case 11:
            case 12:
            case 13:
            case 14:
                lo = 0;
                top = std::max(0, g.DistrMassTable.Cols());
                break;
            default:
                continue;
        }
        hi = std::max(hi, top);
    }
    if (lo > hi) lo = hi = 0;  // no distribution of the list
    if (hi <= lo) hi = lo + 1;
    xmin = static_cast<float>(lo);
    xmax = static_cast<float>(hi);
    g.GraphXAxis[1] = platform::StrSingle(xmin);
    g.GraphXAxis[2] = platform::StrSingle(xmax);
}

void IntegrandByTest(double x, double& result) {
    const DimGlob& g = DIMGLOB;
    const auto p1 = static_cast<float>(g.ShiftPar1);
    const auto p2 = static_cast<float>(g.ShiftPar2);
    const double d = static_cast<double>(p1) / p2;
    const int family = g.ShiftDistr;
    if (g.TestNo == 51) {
        result = DISTRTABLE::SignedRankLogisticKernel(x, d);
    } else if (g.TestNo == 41 && family == 6) {
        result = DISTRTABLE::RankSumLogisticKernel(x, d);
    } else if (g.TestNo == 41 && family == 9) {
        result = DISTRTABLE::RankSumExtremeValueKernel(x, p1, p2);
    } else if (family == 10) {
        // x^(s - 1) e^(-x): pow gives 0^0 = 1 at shape 1; a shape below 1 has its integrable
        // singularity at 0, where the integration's end point counts as 0.
        if (x < 0 || (x == 0 && p1 < 1))
            result = 0;
        else
            result = std::pow(x, p1 - 1.0) * std::exp(-x);
    } else {
        result = DIMGNRL::kNaN;
    }
}

}  // namespace SELLIST
