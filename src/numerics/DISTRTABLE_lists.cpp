// The three shared lists, their names, and the texts built from a chosen entry.
#include <array>
#include <string>

#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmCalc.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace DISTRTABLE {

namespace {

constexpr std::array<const char*, kDistrCount> kDistrNames = {
    "Uniform",     "Normal",    "Exponential",    "Laplace",       "Cauchy", "Weibull",
    "Logistic",    "Piecewise", "Lognormal",      "Extreme Value", "Gamma",  "Binomial",
    "Multinomial", "Poisson",   "Hypergeometric", "Chi-square",
};

constexpr std::array<const char*, kBoundaryCount> kBoundaryNames = {
    "Pocock",
    "O'Brien and Fleming",
    "Wang and Tsiati",
    "Haybittle and Peto",
    "Lan-DeMets (Pocock)",
    "Lan-DeMets (O'Brien-Fleming)",
    "Gamma family (Hwang-Shih-DeCani)",
    "Rho family (Kim-DeMets)",
    "User defined",
    "Power family",
};

// Adjustment methods (rows) by comparison kind (columns for the kinds 0, 1, 3, 4, 5, 6 to 10 and
// 11; kind 2, the comparison with the best, names every method "Constrained MCB").
constexpr int kKindColumns = 7;
using MethodRow = std::array<const char*, kKindColumns>;
// clang-format off
constexpr std::array<MethodRow, kAdjustmentCount> kAdjustmentNames = {{
    // k = 0        k = 1         k = 3                   k = 4                   k = 5                          k = 6..10               k = 11
    {"Dunnett",    "Tukey",      "Weighted  Bonferroni", "Weighted  Bonferroni", "Weighted  Bonferroni",        "Weighted  Bonferroni", ""},
    {"Bonferroni", "Bonferroni", "Bonferroni",           "Bonferroni",           "Bonferroni",                  "Bonferroni",           "Bonferroni"},
    {"Sidak",      "Sidak",      "Sidak",                "Sidak",                "Sidak",                       "Sidak",                "Sidak"},
    {"Scheffe",    "Scheffe",    "Dunnett",              "Tukey",                "Studentized Maximum Modulus", "Scheffe",              "Scheffe"},
    {"Sequence",   "Sequence",   "Sequence",             "Sequence",             "Sequence",                    "Sequence",             "Sequence"},
    {"Holm",       "Holm",       "Holm",                 "Holm",                 "Holm",                        "Holm",                 "Holm"},
    {"Hochberg",   "Hochberg",   "Hochberg",             "Hochberg",             "Hochberg",                    "Hochberg",             "Hochberg"},
}};
// clang-format on

int KindColumn(int kind) {
    if (kind <= 1) return kind;
    if (kind <= 5) return kind - 1;
    if (kind <= 10) return 5;
    return 6;
}

// A number as the program writes a Single: "." decimal point, a blank before a non-negative value.
std::string Num(double v) {
    return platform::StrSingle(static_cast<float>(v));
}

// The five arrays of the record of chosen distributions, sized to entries 0..last; entries that
// exist are kept.
void SizeRecord(int last) {
    DimGlob& g = DIMGLOB;
    const auto n = static_cast<std::size_t>(last) + 1;
    g.DistrGraphCode.resize(n);
    g.DistrGraphPar1.resize(n);
    g.DistrGraphPar2.resize(n);
    g.CurveLabel.resize(n);
    g.OutHeadLine.resize(n);
}

}  // namespace

std::string DistrName(int index) {
    return index >= 0 && index < kDistrCount ? kDistrNames[index] : "";
}

std::string BoundaryName(int family) {
    return family >= 0 && family < kBoundaryCount ? kBoundaryNames[family] : "";
}

std::string AdjustmentName(int method, int compKind) {
    if (method < 0 || method >= kAdjustmentCount || compKind < 0) return "";
    if (compKind == 2) return "Constrained MCB";
    return kAdjustmentNames[method][KindColumn(compKind)];
}

std::string ItemName(int index) {
    if (DIMGLOB.IsGroupSeq) return BoundaryName(index);
    if (!DIMGLOB.IsMultComp) {
        const std::string name = DistrName(index);
        return name.empty() ? name : name + " Distribution";
    }
    return AdjustmentName(index, SELLIST::MultCompKind());
}

void ShownShiftPars(double& p1, double& p2) {
    p1 = DIMGLOB.ShiftPar1;
    p2 = DIMGLOB.ShiftPar2;
    SELLIST::ShiftModelRowParams(p1, p2);
}

// The number of values follows the entry's own family (its parameter captions in the current
// list); the rank tests that take location and scale from their rows always show two.
std::string DistrDescription(double p1, double p2, int index) {
    const std::string name = ItemName(index);
    const ParamCaptions captions = CaptionsFor(index);
    double rowP1 = 0, rowP2 = 0;
    const bool fromRows = SELLIST::ShiftModelRowParams(rowP1, rowP2);
    int count = captions.count >= 0 ? captions.count : DIMGLOB.DistrParCount;
    if (fromRows) count = 2;
    if (captions.first.empty() && !fromRows) return name;

    const std::string first = platform::LTrim(Num(p1));
    if (!DIMGLOB.IsGroupSeq) {
        if (count == 2) return name + " (" + first + "; " + Num(p2) + ")";
        return name + " (" + first + ")";
    }
    const std::size_t at = name.find("family");
    if (at == std::string::npos) return name + " (" + first + ")";
    // The value goes after the word "family"; the blank that followed it is dropped.
    const std::size_t rest = at + 7;
    return name.substr(0, at + 6) + " (" + first + ") " +
           (rest < name.size() ? name.substr(rest) : "");
}

void AppendModelToTitle() {
    DimGlob& g = DIMGLOB;
    if (!g.ShiftModelSet) return;
    std::string text;
    SELLIST::ShiftModelText(text);
    if (text.empty()) return;
    SELLIST::BuildAnalysisTitle();
    g.AnalysisTitle += g.NL + " " + text;

    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return;
    const std::string oneLine = platform::Replace(g.AnalysisTitle, g.NL, "");
    switch (g.WinAnalysis[g.CurWin].WinKind) {
        case SELLIST::kCalculationWindow:
            if (frmCalc* calc = frmCalc::OfWindow(g.CurWin))
                calc->lblHead1.SetCaption(g.AnalysisTitle);
            break;
        case SELLIST::kGraphWindow:
            if (frmShowPar* panel = frmShowPar::IfLoaded()) panel->SetCaption(oneLine);
            break;
        case SELLIST::kMonteCarloWindow:
            if (frmShowIntPar* panel = frmShowIntPar::IfLoaded()) panel->SetCaption(oneLine);
            if (auto* monte = dynamic_cast<frmMonte*>(AnalysisWindowOf(g.CurWin)))
                monte->lblHead1.SetCaption(g.AnalysisTitle);
            break;
        default:
            break;
    }
}

void HypothesisText() {
    DimGlob& g = DIMGLOB;
    SizeRecord(2);
    g.DistrGraphCode[2] = g.DistrGraphCode[1];
    g.DistrGraphPar1[2] = g.DistrGraphPar1[1];
    g.DistrGraphPar2[2] = g.DistrGraphPar2[1];
    g.OutHeadLine[2] = g.OutHeadLine[1];
    g.DistrGraphPar1[1] = 0;
    double p1 = 0, p2 = 0;
    ShownShiftPars(p1, p2);
    g.OutHeadLine[1] = "H0: " + DistrDescription(0, p2, g.ShiftDistr);
    g.CurveLabel[1] = "H0: ";
    g.CurveLabel[2] = "H1: ";
    g.DistrGraphCount = 2;
}

void HypothesisTextScale() {
    DimGlob& g = DIMGLOB;
    SizeRecord(2);
    g.DistrGraphCode[2] = g.DistrGraphCode[1];
    g.DistrGraphPar1[2] = g.DistrGraphPar1[1];
    if (g.NoOfTableParRows != 0) {
        g.DistrGraphPar2[1] = static_cast<float>(g.ParValue[2]);
        g.DistrGraphPar2[2] = static_cast<float>(g.ParValue[3]);
    } else {
        g.DistrGraphPar2[2] = g.DistrGraphPar2[1];
        g.DistrGraphPar2[1] = 1;
    }
    g.OutHeadLine[1] = "H0: " + DistrDescription(0, g.DistrGraphPar2[1], g.ShiftDistr);
    g.OutHeadLine[2] = "H1: " + DistrDescription(0, g.DistrGraphPar2[2], g.ShiftDistr);
    g.CurveLabel[1] = "H0: ";
    g.CurveLabel[2] = "H1: ";
    g.DistrGraphCount = 2;
}

void RecordDistrChoice(int step) {
    DimGlob& g = DIMGLOB;
    if (step == 1) {
        g.DistrGraphCode.clear();
        g.DistrGraphPar1.clear();
        g.DistrGraphPar2.clear();
        g.CurveLabel.clear();
        g.OutHeadLine.clear();
        SizeRecord(1);
        g.CurveLabel[1] = "H1: ";
        g.DistrGraphCode[1] = g.ShiftDistr;
        g.DistrGraphPar1[1] = g.ShiftPar1;
        g.DistrGraphPar2[1] = g.ShiftPar2;
        g.DistrGraphCount = 1;
        g.DistrName =
            DistrDescription(g.DistrGraphPar1[1], g.DistrGraphPar2[1], g.DistrGraphCode[1]);
    } else {
        SizeRecord(2);
        g.CurveLabel[1] = "H0: ";
        g.CurveLabel[2] = "H1: ";
        g.DistrGraphCode[2] = g.ShiftDistr;
        g.DistrGraphPar1[2] = g.ShiftPar1;
        g.DistrGraphPar2[2] = g.ShiftPar2;
        g.DistrGraphCount = 2;
        g.OutHeadLine[2] = "H1: " + DistrDescription(g.DistrGraphPar1[2], g.DistrGraphPar2[2],
                                                     g.DistrGraphCode[2]);
    }
    g.DistrParNo = g.DistrGraphCode[1];
    g.OutHeadLine[1] = g.CurveLabel[1] + g.DistrName;
    SELLIST::EnableAnalysisMenu();
    g.ShiftModelSet = true;
}

}  // namespace DISTRTABLE
