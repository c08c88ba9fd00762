#include "model/DIMINIT.h"

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/SELLIST.h"
#include "numerics/DIMGNRL.h"

namespace DIMINIT {
namespace {

struct OptGroupRow {
    int Id;
    const char* Title;
    const char* Caption[3];  // buttons 0, 1, 2; an empty third caption: a group of two buttons
    int Default;             // the button chosen at start-up
};

// clang-format off
constexpr OptGroupRow kOptGroups[kMaxOptGroupId + 1] = {
    {0, "", {"H1:Mean", "H1:Mean-H0:Mean", "H1:Mean/H0:Mean"}, 0},
    {1, "H1:", {"Mean 2", "Mean 2 - Mean 1", "Mean 2 / Mean 1"}, 1},
    {2, "", {"Sample Size 2", "Size 2 - Size 1", "Size 2 / Size 1"}, 2},
    {3, "", {"H1:Std.Deviation", "H1:StD.- H0:StD.", "H1:StD./ H0:StD."}, 0},
    {4, "", {"H1:Hazard Rate", "H1:Haz.- H0:Haz.", "H1:Haz./ H0:Haz."}, 0},
    {5, "H1:", {"Hazard Rate 2", "Hazard2 - Hazard1", "Hazard2 / Hazard1"}, 2},
    {6, "", {"H1:Incidence", "H1:Inc.- H0:Inc.", "H1:Inc./ H0:Inc."}, 0},
    {7, "H1:", {"Incidence 2", "Incide.2 - Incide.1", "Incide.2 / Incide.1"}, 2},
    {8, "", {"Loss Rate 2", "Loss 2 - Loss 1", "Loss 2 / Loss 1"}, 2},
    {9, "", {"H1:Median", "H1:Med.- H0:Med.", "H1:Med./ H0:Med."}, 0},
    {10, "H1:", {"Median 2", "Median2/Median1", ""}, 1},
    {11, "", {"H1:Proportion", "H1:Prop.- H0:Prop.", "H1:Prop./ H0:Prop"}, 0},
    {12, "H1:", {"Proportion 2", "Prop.2 - Prop.1", "Prop.2 / Prop.1"}, 1},
    {13, "H1:", {"Std.Deviation 2", "StdDev2/StdDev1", ""}, 1},
    {14, "", {"H1:Location", "H1:Loc.- H0:Loc.", "H1:Loc./ H0:Loc."}, 1},
    {15, "", {"H1:Scale", "H1:Scal.- H0:Scal.", "H1:Scal./ H0:Scal."}, 0},
    {16, "H1:", {"Scale 2", "Scale 2 / Scale 1", ""}, 1},
    {17, "H1: Effect Size", {"Std.Dev of Means", "Any Mean Differ.", "Min Mean Differ."}, 0},
    {18, "", {"Sample Size k", "Size k - Size 1", "Size k / Size 1"}, 2},
    {19, "", {"Std. Deviation", "Coeff.of Variation", ""}, 0},
    {20, "H1:", {"Proportion 11", "Prop.10 + Prop.01", "Prop.10 / Prop.01"}, 1},
    {21, "", {"H1:Mean of Diff.", "H1:Mean-H0:Mean", "H1:Mean/H0:Mean"}, 0},
    {22, "", {"Study Time 2", "Time 2 - Time 1", "Time 2 / Time 1"}, 2},
    {23, "", {"H1:Correl. Coeff.", "H1:Corr.-H0:Corr.", "H1:Corr./H0:Corr."}, 0},
    {24, "H1:", {"Corr. Coeff.2", "Corr.2 - Corr.1", "Corr.2 / Corr.1"}, 2},
    {25, "", {"Population Size 2", "Popul.2 - Popul.1", "Popul.2 / Popul.1"}, 2},
    {26, "H1:", {"Diff. Aver.Prop.", "Equal Aver.Prop.", ""}, 0},
    {27, "", {"H1:Regress.Coeff.", "H1:Regr.-H0:Regr.", "H1:Regr./H0:Regr."}, 0},
    {28, "H1:", {"Regr. Coeff.2", "Regr.2 - Regr.1", "Regr.2 / Regr.1"}, 2},
    {29, "", {"Std.Deviation 2", "StdDev2-StdDev1", "StdDev2/StdDev1"}, 2},
    {30, "", {"Loss Incidence 2", "Loss 2 - Loss 1", "Loss 2 / Loss 1"}, 2},
    {31, "", {"Shape 2", "Shape2-Shape1", "Shape2/Shape1"}, 2},
    {32, "H1:", {"P(Event at m+SD)", "Odds Ratio", ""}, 1},
    {33, "", {"H1:Intra.Corr.", "H1:Intra-H0:Intra", "H1:Intra/H0:Intra"}, 0},
    {34, "", {"H1:Odds", "H1:Odds-H0:Odds", "H1:Odds/H0:Odds"}, 0},
    {35, "H1:", {"Odds 2", "Odds 2 - Odds 1", "Odds 2 / Odds 1"}, 0},
    {36, "H0:", {"Main Effect A", "Main Effect B", "Interaction AxB"}, 0},
    {37, "H1: Effect Size", {"Std.Dev of Prop.", "Any p(i,j) - p(k,j)", "Min p(i,j) - p(k,j)"}, 0},
    {38, "H0:", {"Main Effect A", "Main Effect B", "Main Effect C"}, 0},
    {39, "Correlation Matrix", {"Comp.Symmetry", "Auto Correlation", "General Matrix"}, 0},
    {40, "H1:", {"Rate at m+SD", "Rate Ratio", ""}, 0},
    {41, "H1:", {"Proportion 1", "Proportion 2", "Proportion"}, 2},
    {42, "H1:", {"Median 1", "Median 2", ""}, 0},
    {43, "H0:", {"Between Factor A", "Within Factor B", "Interaction AxB"}, 0},
    {44, "Cronbach's alpha", {"H1:Alpha", "H1:Alpha-H0:Alpha", "H1:Alpha/H0:Alpha"}, 0},
    {45, "H1:Cronbach's alpha", {"Alpha 2", "Alpha 2 - Alpha 1", "Alpha 2 / Alpha 1"}, 0},
    {46, "No Of Items", {"Items 2", "Items 2 - Items 1", "Items 2 / Items 1"}, 2},
    {47, "Parameterization", {"Treat+Per+Carry", "Treat+Per+Trt * Per", "Seq+Treat+Per"}, 2},
    {48, "", {"H1:Kappa", "H1:Kapp-H0:Kapp", "H1:Kapp/H0:Kapp"}, 0},
    {49, "Concordance Coeff.", {"H1:Coefficient", "H1:Coef-H0:Coeff", "H1:Coef/H0:Coeff"}, 0},
    {50, "Location Shift", {"H1:Location Shift", "H1:Loc.-H0:Loc.", "H1:Loc./H0:Loc."}, 0},
    {51, "Scale Shift", {"H1:Scale Shift", "H1:Scal-H0:Scale", "H1:Scal/H0:Scale"}, 0},
    {52, "H1:", {"Rank Correlation", "Pr (Concordance)", ""}, 1},
    {53, "", {"Sample Seq. 2", "Seq. 2 - Seq. 1", "Seq. 2 / Seq. 1"}, 2},
    {54, "Power definitions", {"Disjunctive Power", "Conjunctive Power", "Average Power"}, 0},
    {55, "", {"Sample Size", "Number of Events", "Time at Risk"}, 0},
    {56, "Slope Projection", {"Design", "Trend", "Null"}, 0},
    {57, "H1:", {"Regress. Coeff.", "Hazard Ratio", ""}, 0},
    {58, "Rate Distribution", {"Constant", "Gamma Distributed", ""}, 0},
};
// clang-format on

}  // namespace

void SetDefaultOptions() {
    DIMGLOB.LastParPos = 0;
    DIMGLOB.NoOfSamples = 2;
    DIMGLOB.NoOfTails = 2;
    DIMGLOB.RejectLeftTail = false;
    DIMGLOB.ParVariant = 0;
    DIMGLOB.ProcedureKind = 0;
    DIMGLOB.NoOfInterim = 0;
    DIMGLOB.CalcParPos = 1;
    DIMGLOB.XParPos = 2;
    DIMGLOB.ZParPos = 0;
}

void SetCalcWinDefaults() {
    const int cur = DIMGLOB.CurWin;
    if (cur < 0 || cur >= static_cast<int>(DIMGLOB.WinAnalysis.size())) return;
    if (DIMGLOB.WinAnalysis[cur].WinKind != SELLIST::kCalculationWindow) return;
    DIMGLOB.CalcParPos = 1;
    DIMGLOB.XParPos = 2;
    DIMGLOB.ZParPos = 3;
}

void ResetDataMatrices() {
    numerics::MatrixSng* mats[] = {&DIMGLOB.DataMat1, &DIMGLOB.DataMat2, &DIMGLOB.DataMat3,
                                   &DIMGLOB.DataMat4, &DIMGLOB.DataMat5, &DIMGLOB.DataMat6,
                                   &DIMGLOB.DataMat7, &DIMGLOB.DataMat8, &DIMGLOB.DataMat9};
    for (numerics::MatrixSng* m : mats) {
        m->Redim(1, 1);
        (*m)(1, 1) = (m == &DIMGLOB.DataMat3 || m == &DIMGLOB.DataMat7)
                         ? 1.0f
                         : static_cast<float>(DIMGNRL::kNoSolution);
    }
    DIMGLOB.DataText.Redim(1, 1);
}

void InitOptGroups() {
    for (const OptGroupRow& row : kOptGroups) {
        DIMGLOB.OptGroupTitle[row.Id] = row.Title;
        for (int b = 0; b < 3; ++b) DIMGLOB.OptGroupCaption[row.Id][b] = row.Caption[b];
        DIMGLOB.OptGroupValue[row.Id] = row.Default;
    }
}

void SetStartDistributionChoice() {
    DIMGLOB.ShiftDistr = 1;  // the normal distribution of the shared list
    DIMGLOB.ShiftPar1 = 0.3;
    DIMGLOB.ShiftPar2 = 1.0;
}

void SetStartChoices() {
    DIMGLOB.OptGroupValue.fill(0);
    for (const OptGroupRow& row : kOptGroups) DIMGLOB.OptGroupValue[row.Id] = row.Default;
    SELLIST::SetStartCheckValues();
}

}  // namespace DIMINIT
