#include "tests/nonparametric/TESTSAVAGE.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "tests/nonparametric/RankFramework.h"
#include "tests/nonparametric/TESTSIEGEL.h"

namespace TESTSAVAGE {

namespace {

using DIMGNRL::RowValue;

constexpr int kShape = 329;
constexpr int kExponential = 2, kWeibull = 5, kLognormal = 8, kGamma = 10;

// The Savage scores of N observations (element 0 unused).
const std::vector<double>& Scores(int n) {
    // cache: the scores of the last N, per thread (a simulation asks for a few N many times).
    thread_local std::vector<double> scores;
    thread_local int scoresOf = -1;
    if (n != scoresOf) {
        scores.assign(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
        double c = 0;
        for (int i = 1; i <= n; ++i) {
            c += 1.0 / (n - i + 1);
            scores[static_cast<std::size_t>(i)] = c - 1;
        }
        scoresOf = n;
    }
    return scores;
}

// The scale ratio of the rows: row 2 in the ratio form, row 3 / row 2 in the value form.
double Ratio() {
    return state().ScaleForm == 1 ? RowValue(2) : RowValue(3) / RowValue(2);
}

}  // namespace

void Setup() {
    TESTSIEGEL::Setup();
}

int ShapeRow() {
    return state().ScaleForm == 1 ? 3 : 4;
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    state().ScaleForm = DIMGNRL::ShownGroupChoice(0);
    TESTSIEGEL::SetParList();
    if (!DIMGNRL::InMonteCarloWindow()) return;
    std::vector<int> ids(g.ParId.begin(), g.ParId.begin() + g.LastParPos + 1);
    ids.insert(ids.begin() + ShapeRow(), kShape);
    DIMGNRL::ListRows(ids);
}

bool CheckInput() {
    if (!DIMGNRL::InMonteCarloWindow()) return TESTSIEGEL::CheckInput();
    const DimGlob& g = DIMGLOB;
    const int s1 = ShapeRow() + 1;
    return CHECKSEARCH::CheckParRangeOfBase(s1, s1 + 1, g.SampleSize2Form);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    if (st.ScaleForm == 1) {
        if (row == 2) {
            CHECKSEARCH::ClipSearchHigh(lo, hi, 1.0);
        } else if (row == 3) {
            CHECKSEARCH::SearchLowForMinSize(4, lo, hi);
        } else if (row == 4) {
            CHECKSEARCH::SearchLowForSizeLink(3, lo, hi);
        }
        return;
    }
    if (row == 2 || row == 3) {
        CHECKSEARCH::SearchBoundsPairDiffOfBase(lo, hi, 2, st.ScaleForm);
    } else if (row == 4) {
        CHECKSEARCH::SearchLowForMinSize(5, lo, hi);
    } else if (row == 5) {
        CHECKSEARCH::SearchLowForSizeLink(4, lo, hi);
    }
}

Inputs ReadInputs() {
    Inputs in;
    in.plan = POWEREQ::CurrentPlan();
    int size2Row;
    if (state().ScaleForm == 1) {
        in.s1 = 1.0;
        in.s2 = RowValue(2);
        in.n1 = RowValue(3);
        size2Row = 4;
    } else {
        in.s1 = RowValue(2);
        in.s2 = RowValue(3);
        in.n1 = RowValue(4);
        size2Row = 5;
    }
    in.n2 = DIMGNRL::RowInForm(size2Row, in.n1, DIMGLOB.SampleSize2Form);
    return in;
}

POWEREQ::NormalStatistic Design(const Inputs& in) {
    const double n1 = in.n1, n2 = in.n2;
    const double h1 = 1 / in.s1, h2 = 1 / in.s2;
    const double pooled = (n1 * h1 + n2 * h2) / (n1 + n2);
    return {.d = h1 - h2,
            .b = pooled * std::sqrt(1 / n1 + 1 / n2),
            .s = std::sqrt(h1 * h1 / n1 + h2 * h2 / n2)};
}

double PowerResidual(const Inputs& in) {
    return POWEREQ::PowerResidualNormal(in.plan, Design(in));
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

// ---------------------------------------------------------------------------------------------
// Simulation

bool SimPrepare(int& /*mode*/) {
    DimGlob& g = DIMGLOB;
    state().ScaleForm = DIMGNRL::ShownGroupChoice(0);
    const int shapeRow = ShapeRow();
    // The families draw with the shape and the lognormal divides by it.
    if (!CHECKSEARCH::CheckValueInRange(shapeRow, 1e-5, g.ParMax[kShape])) return false;
    DISTRTABLE::ChooseScaleShape(1);
    // A family not chosen draws nothing: the rows stay as typed (the exponential's shape of 1
    // below belongs to a family chosen).
    if (g.AbortFlag) return false;
    if (g.DistrGraphCode.size() < 3) g.DistrGraphCode.resize(3, 0);
    g.DistrGraphPar1.resize(std::max<std::size_t>(g.DistrGraphPar1.size(), 3), 0.0);
    g.DistrGraphPar2.resize(std::max<std::size_t>(g.DistrGraphPar2.size(), 3), 0.0);
    g.OutHeadLine.resize(std::max<std::size_t>(g.OutHeadLine.size(), 3));
    g.CurveLabel.resize(std::max<std::size_t>(g.CurveLabel.size(), 3));
    const int family = g.DistrGraphCode[1];
    g.DistrGraphCode[2] = family;
    double shape = RowValue(shapeRow);
    const double ratio = Ratio();
    switch (family) {
        case kWeibull:
        case kGamma:
            g.DistrGraphPar1[1] = g.DistrGraphPar1[2] = shape;
            g.DistrGraphPar2[1] = 1;
            g.DistrGraphPar2[2] = ratio;
            break;
        case kLognormal:
            g.DistrGraphPar1[1] = 0;
            g.DistrGraphPar1[2] = std::log(ratio);
            g.DistrGraphPar2[1] = g.DistrGraphPar2[2] = 1 / shape;
            break;
        case kExponential:
        default:
            g.DistrGraphPar1[1] = g.DistrGraphPar1[2] = 0;
            g.DistrGraphPar2[1] = 1;
            g.DistrGraphPar2[2] = ratio;
            if (family == kExponential && DIMGNRL::InMonteCarloWindow()) {
                // The exponential has no shape of its own: the row shows 1.
                shape = 1;
                g.ParValue[shapeRow] = 1;
                DIMGNRL::TableValuesText({0, shapeRow}, {0, 1.0}, shapeRow);
            }
            break;
    }
    const std::string d1 =
        DISTRTABLE::DistrDescription(g.DistrGraphPar1[1], g.DistrGraphPar2[1], family);
    const std::string d2 =
        DISTRTABLE::DistrDescription(g.DistrGraphPar1[2], g.DistrGraphPar2[2], family);
    SELLIST::BuildAnalysisTitle();
    g.AnalysisTitle += " " + d1 + " vs " + d2 + ".";
    g.OutHeadLine[1] = "H0: " + d1;
    g.OutHeadLine[2] = "H1: " + d2;
    g.CurveLabel[1] = "H0: ";
    g.CurveLabel[2] = "H1: ";
    g.DistrGraphCount = 2;
    g.NoOfDataTables = 1;
    return !g.AbortFlag;
}

void SimParams(double& /*notWritten*/, double& scale1, double& scale2, int& stages,
               std::vector<int>& n1, std::vector<int>& n2) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    TESTSIEGEL::SimParams(scale1, scale2);
    st.ScaleForm = TESTSIEGEL::state().ScaleForm;
    g.ShiftPar1 = static_cast<float>(RowValue(ShapeRow()));
    RankFramework::StageMoments(stages, n1, n2, SavageScore, st.NullMean, st.NullVar);
}

double SavageScore(int i, int n) {
    return Scores(n)[static_cast<std::size_t>(i)];
}

double SavageStatistic(const std::vector<double>& values, const std::vector<double>& labels,
                       int n) {
    return RankFramework::ScoreSum(values, labels, n, SavageScore);
}

void SimDraw(int& m1, int& m2, double& /*notUsed*/, double& scale1, double& scale2,
             std::vector<double>& values, std::vector<double>& labels, double& stat) {
    if (!RankFramework::AppendTwoSamples(m1, m2, 0, scale1, scale2, values, labels)) return;
    stat = SavageStatistic(values, labels, RankFramework::HeldCount(values));
}

void SimTest(int& n1, int& n2, double& t, double& p, int& k) {
    const State& st = state();
    const RankFramework::Moments m = RankFramework::StageMomentsAt(st.NullMean, st.NullVar, k);
    p = RankFramework::PValue(n1, n2, t, m.mean, std::sqrt(m.variance));
}

void Register() {
    SELLIST::RegisterProcedure("TESTSAVAGE.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTSAVAGE.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTSAVAGE.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTSAVAGE.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTSAVAGE.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTSAVAGE.SimPrepare", &SimPrepare);
    SELLIST::RegisterProcedure("TESTSAVAGE.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTSAVAGE.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTSAVAGE.SimTest", &SimTest);
}

}  // namespace TESTSAVAGE
