// What a computed group-sequential design shows: the per-analysis sizes and levels of its interim
// panel and the stopping probabilities, boundaries and average sizes of its result panel, composed
// into the panel models; for a t design the power recomputed analysis by analysis first.
#include "sequential/GroupSeq_Output.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "platform/Runtime.h"

namespace GroupSeq {

namespace {

constexpr double kNone = -100;  // a cell value left out
const std::string kCellFormat = "#0.000";

int Stages(const Design& d) {
    return std::clamp(d.K, 1, kMaxAnalyses);
}

// The text a size box holds: 7 significant digits, no leading blank, ".5" below 1.
std::string PlainText(double x) {
    return platform::LTrim(platform::StrSingle(static_cast<float>(x)));
}

// x rounded to the 7 significant digits a size box shows, once: a survival design's interim size
// is the total times the table's fraction, and a product near the middle of two seventh digits,
// taken to a single first, could round the wrong way (30 x 0.33 with the fraction as a single
// came out 9.9000004, as a single 9.900001, where the box is to show 9.9).
double ToShownDigits(double x) {
    if (x == 0 || !std::isfinite(x)) return x;
    const double scale = std::pow(10.0, 6 - std::floor(std::log10(std::fabs(x))));
    return std::round(x * scale) / scale;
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
double TableFraction(const Design& d, int k) {
    if (k >= Stages(d)) return 1;
    const DimGlob& g = DIMGLOB;
    if (d.kind == DesignKind::kLogRank && TimeFractions == 1 && g.DataMat1.Rows() >= 1 &&
        k <= g.DataMat1.Cols())
        return DIMGNRL::TypedDecimal(g.DataMat1(1, k));
    return d.infoFrac[k];
}

bool LogRankBySizeWithInformation(const Design& d) {
    return d.kind == DesignKind::kLogRank && SizeKind == 0 && TimeFractions == 0;
}

// The sizes of the design a result stands for: the final analysis has the whole size at or above
// the row's (the size that reaches the power when the size was solved; a typed fraction, which
// the summary states as the next whole size with the power there, likewise), each interim analysis
// its fraction of it, so that the panels, the averages and the summary show one design.
void SolvedSizes(const Design& d) {
    const DimGlob& g = DIMGLOB;
    if (SELLIST::IsSurvivalAnalysis() || (d.kind == DesignKind::kLogRank && TimeFractions == 0))
        return;
    const int K = Stages(d);
    if (SizeRow1 > 0) {
        const double n = DIMCALC::WholeSize(g.ParValue[SizeRow1]);
        for (int k = 1; k <= K; ++k)
            InterimPanel.Size1[k - 1] = PlainText(
                k == K ? n : DIMGNRL::RoundToDecimals(static_cast<float>(d.infoFrac[k] * n), 0));
    }
    // A second size entered as a size (not a difference or a ratio): the interim arrays take
    // their fractions of it.
    if (g.CalcParPos == SizeRow2 && SizeRow2 > 0 && g.NoOfSamples >= 2 && g.SampleSize2Form == 0)
        InterimPanel.Size2.fill(PlainText(DIMCALC::WholeSize(g.ParValue[SizeRow2])));
}

// The sizes of K analyses read into the interim arrays and their totals into stageN.
std::string ReadSizes(int K, const SELLIST::InterimValues& values, StageArray& stageN) {
    const std::string message = SELLIST::ReadInterimValues(values);
    stageN.fill(0);
    SELLIST::InterimTotals(std::span<double>(stageN).first(static_cast<size_t>(K) + 1));
    return message;
}

}  // namespace

std::string FormatCell(double x, const std::string& format, const std::string& prefix) {
    const float f = std::fabs(static_cast<float>(x));
    if (f == static_cast<float>(kNoBoundary) || DIMGNRL::IsNoSolution(f)) return "    ";
    return prefix + platform::Format(Rounded4(x), format) + " ";
}

std::string FormatCellTriple(double x0, double x1, double x2, const std::string& format,
                             const std::string& prefix) {
    // A prefix that ends in a minus (a left-tail design's " -") mirrors the values: it stands for
    // the sign of a value above 0, and a value at or below 0 shows its magnitude behind blanks as
    // wide as the prefix (an accept boundary of -0.317 lies at +0.317 in the left tail).
    const bool mirrored = !prefix.empty() && prefix.back() == '-';
    const std::string blanks(prefix.size(), ' ');
    const auto value = [&](double x) {
        const float shown = static_cast<float>(Sign(x)) * Rounded4(x);
        if (mirrored) return (shown > 0 ? prefix : blanks) + platform::Format(Rounded4(x), format);
        return prefix + platform::Format(shown, format);
    };
    std::string text = value(x0);
    text += static_cast<float>(x1) == kNone ? "   " : "      " + value(x1);
    if (static_cast<float>(x2) != kNone) text += "      " + value(x2);
    return text;
}

void OutputHeaderTexts(bool& single, std::string& sign, std::string& power, std::string& bound) {
    int code = 0;
    double p1 = 0, p2 = 0;
    DISTRTABLE::GetBoundaryChoice(code, p1, p2);
    // A design without interim analyses is the fixed design, whichever family was chosen last
    // (as the engine computes it): one boundary.
    if (DIMGLOB.NoOfInterim <= 0) code = 0;
    Family family = Family::kPocock;
    if (FamilyOfCode(code, family) &&
        (family == Family::kUserDefined || family == Family::kPowerFamily)) {
        single = false;
        sign = power = "Rej.H0    Acc.H0    Either";
        bound = "Reject H0      Accept H0";
    } else {
        single = true;
        sign = power = bound = "Reject H0";
    }
}

std::string TypedLevelText(double p) {
    const std::string typed = DIMGNRL::TypedText(p);
    // A text typed into a box of kValueBoxWidth characters, with a 0 put before its point.
    if (!typed.empty() && typed.size() <= static_cast<size_t>(DIMGNRL::kValueBoxWidth) + 1)
        return typed;
    return platform::Format(p, "0.#####");
}

std::string SizeHeaderText() {
    if (DesignKindOf(SELLIST::GroupSeqDesignKind()) != DesignKind::kLogRank) return "";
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

void WriteInterimSizes() {
    for (int k = 0; k < kMaxAnalyses; ++k) {
        for (auto [pending, text] :
             {std::pair{&InterimPanel.PendingSize1[k], &InterimPanel.Size1[k]},
              std::pair{&InterimPanel.PendingSize2[k], &InterimPanel.Size2[k]}}) {
            if (!pending->has_value()) continue;
            *text = PlainText(**pending);
            pending->reset();
        }
    }
}

std::string SetInterimSizes(const Design& d, double n1, double r2, StageArray& stageN) {
    const DimGlob& g = DIMGLOB;
    const int K = Stages(d);
    const bool survival = SELLIST::IsSurvivalAnalysis();
    const float size1 = static_cast<float>(n1);
    SELLIST::InterimValues values;
    for (int k = 1; k <= K; ++k) {
        const double v = size1 * TableFraction(d, k);
        auto& shown1 = InterimPanel.PendingSize1[k - 1];
        shown1 = survival ? static_cast<float>(ToShownDigits(v))
                          : DIMGNRL::RoundToDecimals(static_cast<float>(v), 0);
        auto& shown2 = InterimPanel.PendingSize2[k - 1];
        if (!g.FreeInterimTimes && std::isnan(r2)) {
            shown2.reset();  // no second size
            InterimPanel.Size2[k - 1].clear();
        } else if (!g.FreeInterimTimes) {
            shown2 = static_cast<float>(r2);
        } else if (SizeKind == 0 && Fits(g.StageTimeAtRisk, k)) {
            shown2 = static_cast<float>(g.StageTimeAtRisk[k]);
        }
        // Each size as its text reads.
        values.Size1[k - 1] = platform::StrSingleValue(*shown1);
        values.Size2[k - 1] = shown2 ? platform::StrSingleValue(*shown2)
                                     : DIMGNRL::ValLocale(InterimPanel.Size2[k - 1]);
        values.Factor2[k - 1] = k < K ? d.infoFrac[k] : 1;
    }
    return ReadSizes(K, values, stageN);
}

std::string ReadInterimSizes(const Design& d, StageArray& stageN) {
    WriteInterimSizes();
    const int K = Stages(d);
    SELLIST::InterimValues values;
    for (int k = 1; k <= K; ++k) {
        values.Size1[k - 1] = DIMGNRL::ValLocale(InterimPanel.Size1[k - 1]);
        values.Size2[k - 1] = DIMGNRL::ValLocale(InterimPanel.Size2[k - 1]);
        values.Factor2[k - 1] = k < K ? d.infoFrac[k] : 1;
    }
    return ReadSizes(K, values, stageN);
}

bool RecomputeTPower(DesignResult& r) {
    DimGlob& g = DIMGLOB;
    const Design& design = r.design;
    const int K = Stages(design);
    const double f = r.tails == 2 ? 2 : 1;
    const double theta =
        r.tails == 3 ? std::min(design.equivLower, design.equivUpper) : design.effect;
    const double s = design.se;

    StageArray alphaBy{}, factor{};
    double cumulative = 0;
    for (int k = 1; k <= K; ++k) {
        cumulative += r.bounds.rejectH0[k - 1];
        alphaBy[k] = cumulative;
    }
    // The design cut after each analysis k, at the level it has spent by then; the last cut is
    // the whole design, whose boundaries and probabilities under H0 the output then shows.
    Inflation whole;
    const StageArray& t = design.infoFrac;
    for (int k = 1; k <= K; ++k) {
        Design cut = design;
        cut.tails = r.tails;
        cut.K = k;
        cut.infoFrac.fill(0);
        for (int i = 1; i <= k; ++i) cut.infoFrac[i] = t[i] / t[k];
        whole = InflationFactor(cut, theta, s / std::sqrt(t[k]), alphaBy[k]);
        if (g.AbortFlag) return false;
        factor[k] = whole.factor;
    }
    r.bounds = whole.bounds;
    r.crossing.accept = whole.crossing.accept;
    r.crossing.lower = whole.crossing.lower;
    r.crossing.info = whole.crossing.info;
    if (design.family != Family::kUserDefined) {
        for (int k = 1; k <= K; ++k) {
            g.StageAlpha[k] = whole.bounds.nominalReject[k];
            g.StageAcceptH0[k] = whole.bounds.nominalAccept[k];
        }
    }

    double S = 0, power = DIMGNRL::kNoSolution;
    for (int k = 1; k <= K; ++k) {
        const double df = design.stageN[k] - 1 - (design.samples == 2 ? 1 : 0);
        // A stage without an inflation factor or without degrees of freedom is not calculable.
        if (!(factor[k] > 0) || !(df >= 1) || !(alphaBy[k] > 0 && alphaBy[k] < f)) {
            r.crossing.reject[k - 1] = DIMGNRL::kNoSolution;
            r.shownUpper[k] = DIMGNRL::kNoSolution;
            if (k == K) power = DIMGNRL::kNoSolution;
            continue;
        }
        const double delta = theta * std::sqrt(whole.crossing.info[k] / factor[k]);
        const double c = PROBDIST::TQuantile(1 - alphaBy[k] / f, df);
        double P = 1 - PROBDIST::NoncentralTCdfApprox(c, df, delta);
        if (r.tails == 2) P += PROBDIST::NoncentralTCdfApprox(-c, df, delta);
        r.crossing.reject[k - 1] = P - S;
        S += r.crossing.reject[k - 1];
        if (k == K) power = P;
        r.shownUpper[k] = PROBDIST::TQuantile(1 - whole.bounds.nominalReject[k] / f, df);
    }
    r.crossing.reject[K] = power;
    if (!DIMGNRL::IsNoSolution(power)) {
        // The power shown and stored is the rounded t value.
        const int id = g.ParId[1];
        const std::string text = platform::Format(power, DIMGNRL::ValueFormat(power));
        if (id >= 0 && id <= kMaxParId) g.ParValueText[id] = text;
        g.ParValue[1] = DIMGNRL::ValLocale(DIMGNRL::ReplaceChar(text, ",", "."));
    }
    return true;
}

std::optional<double> ShownPower() {
    if (!DIMGLOB.IsGroupSeq) return std::nullopt;
    DesignResult r = LastResult();
    // The power family's boundaries are built for the power asked for: the power the design has
    // at other sizes is the one its integration gave, not that target moved by the residual.
    if (r.design.family == Family::kPowerFamily && r.design.kind != DesignKind::kTTest)
        return DIMGNRL::IsNoSolution(r.crossing.total) ? std::nan("") : r.crossing.total;
    if (r.design.kind != DesignKind::kTTest) return std::nullopt;
    if (!RecomputeTPower(r)) return std::nan("");
    const double power = r.crossing.reject[Stages(r.design)];
    return DIMGNRL::IsNoSolution(power) ? std::nan("") : power;
}

void ComposeResults(const DesignResult& r) {
    WriteInterimSizes();
    const DimGlob& g = DIMGLOB;
    const int K = Stages(r.design);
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
    const Boundaries& b = r.bounds;
    const Crossing& c = r.crossing;
    const auto stopH0 = [&b](int i) { return b.acceptH0[i] + b.rejectH0[i]; };
    const auto stopH1 = [&c](int i) { return c.accept[i] + c.reject[i]; };
    for (int i = 0; i < rows; ++i) {
        if (single) {
            ResultPanel.Sign[i] = FormatCell(b.rejectH0[i], kCellFormat, "");
            ResultPanel.Power[i] = FormatCell(c.reject[i], kCellFormat, "");
        } else {
            const bool last = i == rows - 1;
            ResultPanel.Sign[i] = FormatCellTriple(b.rejectH0[i], b.acceptH0[i],
                                                   last ? kNone : stopH0(i), kCellFormat, "");
            ResultPanel.Power[i] = FormatCellTriple(c.reject[i], c.accept[i],
                                                    last ? kNone : stopH1(i), kCellFormat, "");
        }
    }
    const std::string prefix = r.tails == 2 ? "+/- " : r.rejectLeft ? " -" : "  ";
    for (int k = 1; k <= K; ++k)
        ResultPanel.Bound[k - 1] =
            single ? FormatCell(r.shownUpper[k], kCellFormat, prefix)
                   : FormatCellTriple(r.shownUpper[k], kNone, c.lower[k], kCellFormat, prefix);

    if (LogRankBySizeWithInformation(r.design))
        for (int k = 1; k <= K; ++k)
            if (Fits(g.StageEvents, k)) InterimPanel.Size1[k - 1] = PlainText(g.StageEvents[k]);

    SolvedSizes(r.design);
    if (K <= 1) return;
    // Average sizes, from the sizes of the interim panel: the last analysis is reached with the
    // probability the earlier ones leave over.
    StageArray stageN{};
    ReadInterimSizes(r.design, stageN);
    const auto average = [&](auto stop, bool h0) {
        double asn = 0;
        float reached = 0;
        for (int k = 1; k <= K; ++k) {
            double w = stageN[k];
            if (h0 && LogRankBySizeWithInformation(r.design))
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

void ComposeInterimPanel(const DesignResult& r) {
    WriteInterimSizes();
    const DimGlob& g = DIMGLOB;
    const Design& d = r.design;
    const int N = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    InterimPanel.LevelsEditable = d.family == Family::kUserDefined;
    const bool survival = SELLIST::IsSurvivalAnalysis();
    SolvedSizes(d);
    for (int i = 0; i <= N; ++i) {
        if (!(d.kind == DesignKind::kLogRank && TimeFractions == 0)) {
            if (g.CalcParPos == SizeRow1 && SizeRow1 > 0 && survival) {
                const double v = d.infoFrac[i + 1] * g.ParValue[SizeRow1];
                InterimPanel.Size1[i] = platform::Format(v, DIMGNRL::ValueFormat(v));
            }
            if (g.NoOfSamples >= 2 && SizeRow2 > 0) {
                double r2 = g.ParValue[SizeRow2];
                if (g.CalcParPos == SizeRow2 && !survival) r2 = DIMCALC::WholeSize(r2);
                InterimPanel.Size2[i] = g.SampleSize2Form != 0
                                            ? PlainText(r2)
                                            : PlainText(std::nearbyint(d.infoFrac[i + 1] * r2));
            }
        }
        // The user-defined levels are the design's input, shown as typed: the panel's OK, a saved
        // file and the level grid read them back from these texts.
        const auto level = d.family == Family::kUserDefined ? TypedLevelText : LevelText;
        InterimPanel.RejectH0[i] = level(g.StageAlpha[i + 1]);
        InterimPanel.AcceptH0[i] = level(g.StageAcceptH0[i + 1]);
    }
}

}  // namespace GroupSeq
