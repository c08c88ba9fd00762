// What a computed group-sequential design shows: the per-analysis sizes and levels of its interim
// panel and the stopping probabilities, boundaries and average sizes of its result panel, composed
// into the panel models; for a t design the power recomputed analysis by analysis first.
#include "sequential/GroupSeq_Output.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "platform/Runtime.h"

namespace GroupSeq {

int SizeKind = 0, TimeFractions = 0, LogRankTableFlag = 0;
int SizeRow1 = 0, SizeRow2 = 0;
InterimPanelModel InterimPanel;
ResultPanelModel ResultPanel;

namespace {

constexpr double kNone = -100;  // a cell value left out
const std::string kCellFormat = "#0.000";

int Stages() {
    return std::clamp(DIMGLOB.NoOfStages, 1, kMaxAnalyses);
}

// The text a size box holds: 7 significant digits, no leading blank, ".5" below 1.
std::string PlainText(double x) {
    return platform::LTrim(platform::StrSingle(static_cast<float>(x)));
}

// |x| rounded to 4 decimals as a single, which the cell format then takes at its 7 digits.
float Rounded4(double x) {
    return DIMGNRL::RoundToDecimals(static_cast<float>(std::fabs(x)), -4);
}

int Sign(double x) {
    return (x > 0) - (x < 0);
}

std::string LevelText(double p) {
    return platform::Format(p, DIMGNRL::ValueFormat(p));
}

bool Fits(const std::vector<double>& v, int k) {
    return k >= 0 && k < static_cast<int>(v.size());
}

// The interim fraction of analysis k as the interim table holds it: for a log-rank design with
// fixed interim times a fraction of time, which the design's fractions then no longer are.
double TableFraction(int k, int K) {
    if (k >= K) return 1;
    const DimGlob& g = DIMGLOB;
    if (CurrentDesign().kind == 3 && TimeFractions == 1 && g.DataMat1.Rows() >= 1 &&
        k <= g.DataMat1.Cols())
        return g.DataMat1(1, k);
    return CurrentDesign().infoFrac[k];
}

bool LogRankBySizeWithInformation() {
    return CurrentDesign().kind == 3 && SizeKind == 0 && TimeFractions == 0;
}

// The whole size that a solved size stands for: the smallest whole number not below it (a size
// computed as 30.000001 is 30), the size at which the design reaches its power.
double WholeSize(double n) {
    return std::floor(n - static_cast<double>(0.00001f)) + 1;
}

// The sizes of the design a result stands for: the final analysis has the whole size at or above
// the row's (the size that reaches the power when the size was solved; a typed fraction, which
// the summary states as the next whole size, likewise), each interim analysis its fraction of
// it, so that the panels, the averages and the summary show one design.
void SolvedSizes() {
    const DimGlob& g = DIMGLOB;
    if (SELLIST::IsSurvivalAnalysis() || (CurrentDesign().kind == 3 && TimeFractions == 0)) return;
    const int K = Stages();
    if (SizeRow1 > 0) {
        const double n = WholeSize(g.ParValue[SizeRow1]);
        for (int k = 1; k <= K; ++k)
            InterimPanel.Size1[k - 1] =
                PlainText(k == K ? n
                                 : DIMGNRL::RoundToDecimals(
                                       static_cast<float>(CurrentDesign().infoFrac[k] * n), 0));
    }
    // A second size entered as a size (not a difference or a ratio): the interim arrays take
    // their fractions of it.
    if (g.CalcParPos == SizeRow2 && SizeRow2 > 0 && g.NoOfSamples >= 2 && g.SampleSize2Form == 0)
        InterimPanel.Size2.fill(PlainText(WholeSize(g.ParValue[SizeRow2])));
}

}  // namespace

std::string FormatCell(double x, const std::string& format, const std::string& prefix) {
    const float f = std::fabs(static_cast<float>(x));
    if (f == static_cast<float>(kNoBoundary) || DIMGNRL::IsNoSolution(f)) return "    ";
    return prefix + platform::Format(Rounded4(x), format) + " ";
}

std::string FormatCellTriple(double x0, double x1, double x2, const std::string& format,
                             const std::string& prefix) {
    const auto value = [&](double x) {
        return prefix + platform::Format(static_cast<float>(Sign(x)) * Rounded4(x), format);
    };
    std::string text = value(x0);
    text += static_cast<float>(x1) == kNone ? "   " : "      " + value(x1);
    if (static_cast<float>(x2) != kNone) text += "      " + value(x2);
    return text;
}

void OutputHeaderTexts(bool& single, std::string& sign, std::string& power, std::string& bound) {
    double p2 = 0;
    DISTRTABLE::GetBoundaryChoice(CurrentDesign().family, CurrentDesign().familyPar, p2);
    if (CurrentDesign().family == 8 || CurrentDesign().family == 9) {
        single = false;
        sign = power = "Rej.H0    Acc.H0    Either";
        bound = "Reject H0      Accept H0";
    } else {
        single = true;
        sign = power = bound = "Reject H0";
    }
}

std::string SizeHeaderText() {
    if (CurrentDesign().kind != 3) return "";
    if (SizeKind == 1) return "Average No of Events";
    if (SizeKind == 2) return "Average Time at Risk";
    return "";
}

void FindSizeRows(int& row1, int& row2) {
    const DimGlob& g = DIMGLOB;
    const int last = std::clamp(g.LastParPos, 0, kMaxParPos);
    for (int r = 2; r <= last; ++r) {
        switch (DIMGNRL::SampleSizeParKind(g.ParId[r])) {
            case 1:
            case 3:
            case 5:
            case 7:
            case 8:
            case 10:
            case 11:
                row1 = r;
                break;
            case 2:
            case 4:
            case 6:
            case 9:
                row2 = r;
                break;
            default:
                break;
        }
    }
}

std::string SetInterimSizes(double n1, double r2) {
    const DimGlob& g = DIMGLOB;
    const int K = Stages();
    const bool survival = SELLIST::IsSurvivalAnalysis();
    const float size1 = static_cast<float>(n1);
    const std::string second = PlainText(r2);
    for (int k = 1; k <= K; ++k) {
        const double v = size1 * TableFraction(k, K);
        InterimPanel.Size1[k - 1] =
            survival ? PlainText(v) : PlainText(DIMGNRL::RoundToDecimals(static_cast<float>(v), 0));
        if (!g.FreeInterimTimes)
            InterimPanel.Size2[k - 1] = second;
        else if (SizeKind == 0 && Fits(g.StageTimeAtRisk, k))
            InterimPanel.Size2[k - 1] = PlainText(g.StageTimeAtRisk[k]);
    }
    return ReadInterimSizes();
}

std::string ReadInterimSizes() {
    const int K = Stages();
    SELLIST::InterimTexts texts;
    for (int k = 1; k <= K; ++k) {
        texts.Size1[k - 1] = InterimPanel.Size1[k - 1];
        texts.Size2[k - 1] = InterimPanel.Size2[k - 1];
        texts.Factor2[k - 1] = k < K ? CurrentDesign().infoFrac[k] : 1;
    }
    const std::string message = SELLIST::ReadInterimTexts(texts);
    static std::vector<double> totals;
    totals.assign(K + 1, 0.0);
    SELLIST::InterimTotals(totals);
    CurrentDesign().stageN.fill(0);
    for (int k = 1; k <= K; ++k) CurrentDesign().stageN[k] = totals[k];
    return message;
}

namespace {

// NoOfInterim and NoOfStages back to the whole design on every way out.
struct CutDesignRestore {
    int interim, stages;
    ~CutDesignRestore() {
        DIMGLOB.NoOfInterim = interim;
        DIMGLOB.NoOfStages = stages;
    }
};

}  // namespace

bool RecomputeTPower() {
    DimGlob& g = DIMGLOB;
    const Design& design = CurrentDesign();
    const int K = Stages();
    const double f = g.NoOfTails == 2 ? 2 : 1;
    const double theta =
        g.NoOfTails == 3 ? std::min(design.equivLower, design.equivUpper) : design.effect;
    const double s = design.se;

    StageArray alphaBy{}, factor{};
    double cumulative = 0;
    for (int k = 1; k <= K; ++k) {
        cumulative += RejectProbH0[k - 1];
        alphaBy[k] = cumulative;
    }
    {
        CutDesignRestore restore{g.NoOfInterim, g.NoOfStages};
        const StageArray& t = design.infoFrac;
        for (int k = 1; k <= K; ++k) {
            // The design cut after analysis k.
            g.NoOfInterim = k - 1;
            Design cut = design;
            cut.infoFrac.fill(0);
            for (int i = 1; i <= k; ++i) cut.infoFrac[i] = t[i] / t[k];
            factor[k] = InflationFactor(cut, theta, s / std::sqrt(t[k]), alphaBy[k]);
            if (g.AbortFlag) return false;
        }
    }

    double S = 0, power = DIMGNRL::kNoSolution;
    for (int k = 1; k <= K; ++k) {
        const double df = design.stageN[k] - 1 - (g.NoOfSamples == 2 ? 1 : 0);
        // A stage without an inflation factor or without degrees of freedom is not calculable.
        if (!(factor[k] > 0) || !(df >= 1) || !(alphaBy[k] > 0 && alphaBy[k] < f)) {
            RejectProb[k - 1] = DIMGNRL::kNoSolution;
            UpperBound[k] = ShownUpperBound[k] = DIMGNRL::kNoSolution;
            if (k == K) power = DIMGNRL::kNoSolution;
            continue;
        }
        const double delta = theta * std::sqrt(Info[k] / factor[k]);
        const double c = PROBDIST::TQuantile(1 - alphaBy[k] / f, df);
        double P = 1 - PROBDIST::NoncentralTCdfApprox(c, df, delta);
        if (g.NoOfTails == 2) P += PROBDIST::NoncentralTCdfApprox(-c, df, delta);
        RejectProb[k - 1] = P - S;
        S += RejectProb[k - 1];
        if (k == K) power = P;
        UpperBound[k] = ShownUpperBound[k] = PROBDIST::TQuantile(1 - g.StageAlpha[k] / f, df);
    }
    RejectProb[K] = power;
    if (!DIMGNRL::IsNoSolution(power)) {
        // The power shown and stored is the rounded t value.
        const int id = g.ParId[1];
        const std::string text = platform::Format(power, DIMGNRL::ValueFormat(power));
        if (id >= 0 && id <= kMaxParId) g.ParValueText[id] = text;
        g.ParValue[1] = DIMGNRL::ValLocale(DIMGNRL::ReplaceChar(text, ",", "."));
    }
    return true;
}

void ComposeResults() {
    const DimGlob& g = DIMGLOB;
    const int K = Stages();
    const int rows = K > 1 ? K + 1 : 1;
    ResultPanel = ResultPanelModel{};
    ResultPanel.Rows = rows;
    bool single = true;
    OutputHeaderTexts(single, ResultPanel.SignHeader, ResultPanel.PowerHeader,
                      ResultPanel.BoundHeader);
    ResultPanel.Single = single;
    ResultPanel.SizeHeader = SizeHeaderText();

    // Row j at index j - 1, as in the probability arrays (analysis k at k - 1, the Over-All row at
    // K). The "Either" value of an analysis: stopped there through either boundary; none in the
    // last row.
    const auto stopH0 = [](int i) { return AcceptProbH0[i] + RejectProbH0[i]; };
    const auto stopH1 = [](int i) { return AcceptProb[i] + RejectProb[i]; };
    for (int i = 0; i < rows; ++i) {
        if (single) {
            ResultPanel.Sign[i] = FormatCell(RejectProbH0[i], kCellFormat, "");
            ResultPanel.Power[i] = FormatCell(RejectProb[i], kCellFormat, "");
        } else {
            const bool last = i == rows - 1;
            ResultPanel.Sign[i] = FormatCellTriple(RejectProbH0[i], AcceptProbH0[i],
                                                   last ? kNone : stopH0(i), kCellFormat, "");
            ResultPanel.Power[i] = FormatCellTriple(RejectProb[i], AcceptProb[i],
                                                    last ? kNone : stopH1(i), kCellFormat, "");
        }
    }
    const std::string prefix = g.NoOfTails == 2 ? "+/- " : g.RejectLeftTail ? " -" : "  ";
    for (int k = 1; k <= K; ++k)
        ResultPanel.Bound[k - 1] = single ? FormatCell(ShownUpperBound[k], kCellFormat, prefix)
                                          : FormatCellTriple(ShownUpperBound[k], kNone,
                                                             LowerBound[k], kCellFormat, prefix);

    if (LogRankBySizeWithInformation())
        for (int k = 1; k <= K; ++k)
            if (Fits(g.StageEvents, k)) InterimPanel.Size1[k - 1] = PlainText(g.StageEvents[k]);

    SolvedSizes();
    if (K <= 1) return;
    // Average sizes, from the sizes of the interim panel: the last analysis is reached with the
    // probability the earlier ones leave over.
    ReadInterimSizes();
    const auto average = [&](auto stop, bool h0) {
        double asn = 0;
        float reached = 0;
        for (int k = 1; k <= K; ++k) {
            double w = CurrentDesign().stageN[k];
            if (h0 && LogRankBySizeWithInformation())
                w = Fits(g.StageTimeAtRisk, k) ? g.StageTimeAtRisk[k] : 0;
            if (k < K) {
                asn += w * stop(k - 1);
                reached += static_cast<float>(stop(k - 1));
            } else {
                asn += w * (1 - reached);
            }
        }
        return asn;
    };
    const double asn0 = average(stopH0, true), asn1 = average(stopH1, false);
    const std::string format = "            " + DIMGNRL::ValueFormat(asn0);
    ResultPanel.ASNH0 = platform::Format(asn0, format);
    ResultPanel.ASNH1 = platform::Format(asn1, format);
}

void ComposeInterimPanel() {
    const DimGlob& g = DIMGLOB;
    const int N = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    InterimPanel.LevelsEditable = CurrentDesign().family == 8;
    const bool survival = SELLIST::IsSurvivalAnalysis();
    SolvedSizes();
    for (int i = 0; i <= N; ++i) {
        if (!(CurrentDesign().kind == 3 && TimeFractions == 0)) {
            if (g.CalcParPos == SizeRow1 && SizeRow1 > 0 && survival) {
                const double v = CurrentDesign().infoFrac[i + 1] * g.ParValue[SizeRow1];
                InterimPanel.Size1[i] = platform::Format(v, DIMGNRL::ValueFormat(v));
            }
            if (g.NoOfSamples >= 2 && SizeRow2 > 0) {
                double r2 = g.ParValue[SizeRow2];
                if (g.CalcParPos == SizeRow2 && !survival) r2 = WholeSize(r2);
                InterimPanel.Size2[i] =
                    g.SampleSize2Form != 0
                        ? PlainText(r2)
                        : PlainText(std::nearbyint(CurrentDesign().infoFrac[i + 1] * r2));
            }
        }
        InterimPanel.RejectH0[i] = LevelText(g.StageAlpha[i + 1]);
        InterimPanel.AcceptH0[i] = LevelText(g.StageAcceptH0[i + 1]);
    }
}

}  // namespace GroupSeq
