#include "estimation/PARNOR2MEAN.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace PARNOR2MEAN {

namespace {

using EstimationFrame::V;

int Sd2Id() {
    return DIMGNRL::Choose3(state().SelSdForm, 217, 218, 219);
}
int SdRow() {
    return FirstSdRow();
}
// The standard error of the mean of the differences from the rows from the first SD on.
double SE(int sdRow) {
    const double s1 = V(sdRow), s2 = DIMGNRL::RowInForm(sdRow + 1, s1, state().SelSdForm);
    return SEDiff(V(sdRow + 3), s1, s2, V(sdRow + 2));
}
bool SdPairCheck(int sdRow) {
    return CHECKSEARCH::CheckParRangeOfBase(sdRow, sdRow + 1, state().SelSdForm);
}
void SdPairBounds(double& lo, double& hi, int sdRow) {
    CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, sdRow, state().SelSdForm);
}

}  // namespace

int FirstSdRow() {
    switch (DIMGLOB.ProcedureKind) {
        case 0:
            return DIMGNRL::IsEquivalence() ? 5 : 4;
        case 1:
            return 2;
        default:
            return 3;
    }
}

double SEDiff(double n, double s1, double s2, double rho) {
    return std::sqrt((s1 * s1 + s2 * s2 - 2 * s1 * s2 * rho) / n);
}

void SetupTest() {
    if (DIMGNRL::IsEquivalence())
        DIMGNRL::ShowOptionGroups({29});
    else
        DIMGNRL::ShowOptionGroups({21, 29});
}

void SetParListTest() {
    State& st = state();
    if (DIMGNRL::IsEquivalence()) {
        st.SelSdForm = DIMGNRL::ShownGroupChoice(0);
        DIMGNRL::ListRows({0, 1, 6, 7, 159, 216, Sd2Id(), 220, 85});
        return;
    }
    st.SelMeanForm = DIMGNRL::ShownGroupChoice(0);
    st.SelSdForm = DIMGNRL::ShownGroupChoice(1);
    DIMGNRL::ListRows(
        {0, 1, 157, DIMGNRL::Choose3(st.SelMeanForm, 158, 159, 160), 216, Sd2Id(), 220, 85});
}

void SetParListPoint() {
    state().SelSdForm = DIMGNRL::ShownGroupChoice(0);
    DIMGNRL::ListRows({143, DIMGLOB.NoOfTails == 1 ? 19 : 18, 216, Sd2Id(), 220, 85});
}

void SetParListCI() {
    state().SelSdForm = DIMGNRL::ShownGroupChoice(0);
    DIMGNRL::ListRows({22, 101, 100, 216, Sd2Id(), 220, 85});
}

bool CheckInputTest() {
    if (!DIMGNRL::IsEquivalence()) return SdPairCheck(4);
    return SdPairCheck(5) && CHECKSEARCH::CheckParLimitsPrev(3);
}

bool CheckInputEstimate() {
    return SdPairCheck(SdRow());
}

void SetBoundsTest(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    if (!DIMGNRL::IsEquivalence()) {
        if (row == 2 || row == 3) {
            const DIMGNRL::RowRange b = DIMGNRL::RowBounds(2);
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, b.min, b.max, state().SelMeanForm);
        }
        if (row == 4 || row == 5) SdPairBounds(lo, hi, 4);
        return;
    }
    if (row == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, (V(2) + V(3)) / 2);
    if (row == 5 || row == 6) SdPairBounds(lo, hi, 5);
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

void SetBoundsPoint(double& lo, double& hi) {
    const int row = DIMGLOB.CalcParPos;
    if (row == 2 || row == 3) SdPairBounds(lo, hi, 2);
}

void SetBoundsCI(double& lo, double& hi) {
    const int row = DIMGLOB.CalcParPos;
    if (row == 3 || row == 4) SdPairBounds(lo, hi, 3);
}

EstimationFrame::EffectPlan ReadTestPlan() {
    EstimationFrame::EffectPlan p;
    const int sd = SdRow();
    p.se = SE(sd);
    p.df = V(sd + 3) - 1;
    p.plan = POWEREQ::CurrentPlan();
    if (p.Equivalence()) {
        p.lower = V(2);
        p.upper = V(3);
        p.effect = V(4);
    } else {
        const double m0 = V(2);
        p.effect = DIMGNRL::RowInForm(3, m0, state().SelMeanForm) - m0;
    }
    return p;
}

EstimationFrame::TEstimate ReadEstimate() {
    // The variance of the differences is estimated from the n pairs: the t quantile with n - 1
    // degrees of freedom, as the normal mean with unknown standard deviation.
    EstimationFrame::TEstimate e;
    EstimationFrame::ReadCriterionRows(e);
    e.oneSided = DIMGLOB.NoOfTails == 1;
    const int sd = SdRow();
    e.se = SE(sd);
    e.df = V(sd + 3) - 1;
    return e;
}

double EvaluateTest() {
    return EstimationFrame::TPowerResidual(ReadTestPlan());
}

double EvaluatePoint() {
    return EstimationFrame::TResidual(ReadEstimate());
}

double EvaluateCI() {
    return EstimationFrame::TResidual(ReadEstimate());
}

void SimParamsTest(double& h0, double& h1, double& lo, double& hi, double& sd) {
    const State& st = state();
    const bool equivalence = DIMGNRL::IsEquivalence();
    const int s = SdRow();
    const double s1 = V(s), s2 = DIMGNRL::RowInForm(s + 1, s1, st.SelSdForm);
    float fh0, fh1, flo = static_cast<float>(lo), fhi = static_cast<float>(hi);
    float fsd = static_cast<float>(SEDiff(1, s1, s2, V(s + 2)));
    if (equivalence) {
        flo = static_cast<float>(V(2));
        fhi = static_cast<float>(V(3));
        fh0 = flo;
        fh1 = static_cast<float>(V(4));
    } else {
        fh0 = static_cast<float>(V(2));
        fh1 = DIMGNRL::ShiftedValue(3, fh0, st.SelMeanForm);
    }
    DIMGNRL::CenterAndCapEffect(fh0, fh1, flo, fhi, fsd);
    h0 = fh0;
    h1 = fh1;
    sd = fsd;
    if (equivalence) {
        lo = flo;
        hi = fhi;
    }
}

void SimParamsEstimate(double& mean, double& sd, double& w) {
    mean = 0;
    const double s1 = V(3), s2 = DIMGNRL::RowInForm(4, s1, state().SelSdForm);
    sd = SEDiff(1, s1, s2, V(5));
    w = V(2);
}

EstimationFrame::StudyInterval IntervalOfStudy(int n, double sum, double sumsq, double mean,
                                               double level) {
    EstimationFrame::StudyInterval out;
    // An SD of the differences needs two of them.
    if (n <= 1) {
        out.width = DIMGNRL::kNoSolution;
        return out;
    }
    const double m = sum / n;
    const double v = std::max(0.0, (sumsq - sum * sum / n) / (n - 1));
    const double half = PROBDIST::TQuantile(1 - (1 - level) / 2, n - 1) * std::sqrt(v / n);
    const double lower = m - half, upper = m + half;
    out.width = upper - lower;
    out.covered = lower < mean && mean < upper ? 1 : 0;
    return out;
}

void SimEstimate(int& n1, int& n2, double& sum1, double& sum2, double& sumsq1, double& sumsq2,
                 double& mean, double& sd, double& level, int& covered, double& width) {
    (void)n2;
    (void)sum2;
    (void)sumsq2;
    (void)sd;
    const EstimationFrame::StudyInterval r = IntervalOfStudy(n1, sum1, sumsq1, mean, level);
    covered = r.covered;
    width = r.width;
}

void Register() {
    SELLIST::RegisterProcedure("PARNOR2MEAN.SimParamsTest", &SimParamsTest);
    SELLIST::RegisterProcedure("PARNOR2MEAN.SimParamsEstimate", &SimParamsEstimate);
    SELLIST::RegisterProcedure("PARNOR2MEAN.SimEstimate", &SimEstimate);
}

}  // namespace PARNOR2MEAN
