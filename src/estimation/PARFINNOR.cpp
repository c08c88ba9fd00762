#include "estimation/PARFINNOR.h"

#include <cmath>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "estimation/PARBIN.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace PARFINNOR {

namespace {

using EstimationFrame::Interval;
using EstimationFrame::IntervalZ;
using EstimationFrame::Size2Id;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;

// A sample stays this far below its population in the Test: a census has no sampling error, so
// no test statistic.
constexpr double kBelowCensus = 1e-5;

int Pop2Id() {
    return DIMGNRL::Choose3(state().PopSize2Form, 197, 198, 199);
}

// The alternative of two samples is the difference itself (MeanForm 1), not a pair of means.
bool DifferenceEntered() {
    return state().MeanForm == 1;
}

// The standard deviation's row; the sample sizes follow it, then the population sizes.
int SdRow() {
    if (DIMGLOB.ProcedureKind != 0) return 2;
    return 4 + (DIMGNRL::IsEquivalence() ? 1 : 0) + (TwoSamples() && !DifferenceEntered() ? 1 : 0);
}

// The standard error of the estimated mean (one sample) or difference of means (two) from the
// rows from the standard deviation on.
double SEFromRows() {
    const int s = SdRow();
    const double sd = V(s), n1 = V(s + 1);
    if (!TwoSamples()) return StandardError(sd, n1, V(s + 2));
    const double n2 = DIMGNRL::RowInForm(s + 2, n1, DIMGLOB.SampleSize2Form);
    const double N1 = V(s + 3), N2 = DIMGNRL::RowInForm(s + 4, N1, state().PopSize2Form);
    const double se1 = StandardError(sd, n1, N1), se2 = StandardError(sd, n2, N2);
    return std::sqrt(se1 * se1 + se2 * se2);
}

// The sample of row n strictly below its population of row N: the ordinary range message of the
// sample-size row, its upper bound N - 0.00001. True while either is the open row.
bool BelowCensus(int n, int N) {
    const DimGlob& g = DIMGLOB;
    if (g.CalcParPos == n || g.CalcParPos == N) return true;
    return CHECKSEARCH::CheckValueInRange(n, DIMGNRL::RowBounds(n).min, V(N) - kBelowCensus);
}

// Two samples from row r on (n1, n2 in SampleSize2Form, N1, N2 in PopSize2Form): each within its
// population, then strictly below it.
bool SamplesBelowCensus(int r) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (!CHECKSEARCH::CheckParAndPartners(r, st.PopSize2Form)) return false;
    if (!BelowCensus(r, r + 2)) return false;
    if (g.CalcParPos == r + 2 || g.CalcParPos == r + 3) return true;
    const double N2 = DIMGNRL::RowInForm(r + 3, V(r + 2), st.PopSize2Form);
    return CHECKSEARCH::CheckParRange(r, r + 1, DIMGNRL::RowBounds(r).min, N2 - kBelowCensus,
                                      g.SampleSize2Form);
}

void ListEstimateRows(int criterion, int target) {
    if (TwoSamples())
        DIMGNRL::ListRows({criterion, target, 2, 4, Size2Id(), 196, Pop2Id()});
    else
        DIMGNRL::ListRows({criterion, target, 2, 85, 31});
}

void ReadEstimateForms() {
    if (!TwoSamples()) return;
    DIMGLOB.SampleSize2Form = DIMGNRL::ShownGroupChoice(0);
    state().PopSize2Form = DIMGNRL::ShownGroupChoice(1);
}

}  // namespace

double StandardError(double sd, double n, double N) {
    const double factor = 1 - n / N;
    return factor > 0 ? sd / std::sqrt(n) * std::sqrt(factor) : 0;
}

void SetupTest() {
    if (TwoSamples())
        DIMGNRL::ShowOptionGroups({1, 2, 25});
    else if (!DIMGNRL::IsEquivalence())
        DIMGNRL::ShowOptionGroups({0});
    else
        DIMGNRL::ShowOptionGroups({});
}

void SetupEstimate() {
    if (TwoSamples())
        DIMGNRL::ShowOptionGroups({2, 25});
    else
        DIMGNRL::ShowOptionGroups({});
}

void SetParListTest() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const bool equivalence = DIMGNRL::IsEquivalence();
    st.MeanForm = DIMGNRL::ShownGroupChoice(0);
    if (!TwoSamples()) {
        if (equivalence)
            DIMGNRL::ListRows({0, 1, 6, 7, 58, 2, 85, 31});
        else
            DIMGNRL::ListRows({0, 1, 57, DIMGNRL::Choose3(st.MeanForm, 58, 59, 60), 2, 85, 31});
        return;
    }
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    st.PopSize2Form = DIMGNRL::ShownGroupChoice(2);
    // The null difference, or the two equivalence limits; then the alternative.
    std::vector<int> ids = equivalence ? std::vector<int>{0, 1, 6, 7} : std::vector<int>{0, 1, 61};
    if (DifferenceEntered()) {
        ids.push_back(62);
    } else {
        ids.push_back(86);
        ids.push_back(st.MeanForm == 2 ? 88 : 87);
    }
    for (const int id : {2, 4, Size2Id(), 196, Pop2Id()}) ids.push_back(id);
    DIMGNRL::ListRows(ids);
}

void SetParListPoint() {
    ReadEstimateForms();
    ListEstimateRows(143, DIMGLOB.NoOfTails == 1 ? 19 : 18);
}

void SetParListInterval() {
    ReadEstimateForms();
    ListEstimateRows(22, 100);
}

bool CheckInputTest() {
    const int n = SdRow() + 1;
    if (!TwoSamples()) {
        if (!BelowCensus(n, n + 1)) return false;
        return !DIMGNRL::IsEquivalence() || CHECKSEARCH::CheckParLimitsPrev(3);
    }
    const bool samples = SamplesBelowCensus(n);
    if (!DIMGNRL::IsEquivalence()) return samples;
    // Both messages when both fail.
    const bool limits = CHECKSEARCH::CheckParLimitsPrev(3);
    return samples && limits;
}

bool CheckInputEstimate() {
    if (TwoSamples()) return CHECKSEARCH::CheckParAndPartners(3, state().PopSize2Form);
    return CHECKSEARCH::CheckParLimits(3, 4);
}

void SetBoundsTest(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int open = g.CalcParPos, n = SdRow() + 1;
    if (!TwoSamples()) {
        if (open == n) hi = V(n + 1) - kBelowCensus;
        if (open == n + 1) lo = V(n) + kBelowCensus;
    } else if (open >= n && open <= n + 3) {
        CHECKSEARCH::SearchBoundsFinite(n, lo, hi, st.PopSize2Form);
    }
    if (!DIMGNRL::IsEquivalence()) {
        if (!TwoSamples()) {
            // With the alternative given as a difference the power does not depend on the null
            // mean: nothing to solve.
            if (open == 2 && DifferenceEntered()) CHECKSEARCH::ResultDoesNotDepend(lo, hi);
            if ((open == 2 && !DifferenceEntered()) || open == 3)
                CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, -DIMGNRL::kNoSolution,
                                                  DIMGNRL::kNoSolution, st.MeanForm);
        } else if (DifferenceEntered()) {
            if (open == 2) CHECKSEARCH::ClipSearchLow(lo, hi, V(3));
            if (open == 3) CHECKSEARCH::ClipSearchHigh(lo, hi, V(2));
        } else if (open >= 2 && open <= 4) {
            CHECKSEARCH::SearchBoundsTriple(lo, hi, V(2), 2, -DIMGNRL::kNoSolution,
                                            DIMGNRL::kNoSolution, st.MeanForm);
        }
        return;
    }
    const double middle = (V(2) + V(3)) / 2;
    if (!TwoSamples() || DifferenceEntered()) {
        if (open == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, middle);
    } else if (open == 4 || open == 5) {
        const DIMGNRL::RowRange b = DIMGNRL::RowBounds(4);
        CHECKSEARCH::SearchBoundsTriple(lo, hi, middle, 3, b.min, b.max, st.MeanForm);
    }
    CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

void SetBoundsEstimate(double& lo, double& hi) {
    const int open = DIMGLOB.CalcParPos;
    if (TwoSamples()) {
        if (open >= 3 && open <= 6)
            CHECKSEARCH::SearchBoundsFinite(3, lo, hi, state().PopSize2Form);
        return;
    }
    // The estimates accept a census; the search stops one short of it.
    if (open == 3) hi = V(4) - 1;
    if (open == 4) lo = V(3) + 1;
}

EstimationFrame::EffectPlan ReadTestPlan() {
    const State& st = state();
    EstimationFrame::EffectPlan p;
    p.se = SEFromRows();
    p.plan = POWEREQ::CurrentPlan();
    if (p.Equivalence()) {
        p.lower = V(2);
        p.upper = V(3);
        const double m = V(4);
        p.effect =
            TwoSamples() && !DifferenceEntered() ? DIMGNRL::RowInForm(5, m, st.MeanForm) - m : m;
        return p;
    }
    if (!TwoSamples()) {
        const double h0 = V(2);
        p.effect = DIMGNRL::RowInForm(3, h0, st.MeanForm) - h0;
    } else if (DifferenceEntered()) {
        p.effect = V(3) - V(2);
    } else {
        const double m1 = V(3);
        p.effect = (DIMGNRL::RowInForm(4, m1, st.MeanForm) - m1) - V(2);
    }
    return p;
}

Estimate ReadEstimate() {
    Estimate e;
    e.tails = DIMGLOB.NoOfTails;
    e.level = V(0);
    e.bound = V(1);
    e.se = SEFromRows();
    return e;
}

double PointResidual(const Estimate& e) {
    return PARBIN::PointResidual(e.level, e.bound, e.tails, e.se, 0);
}

double IntervalResidual(const Estimate& e) {
    return e.bound - 2 * IntervalZ(e.level) * e.se;
}

double EvaluateTest() {
    return EstimationFrame::NormalPowerResidual(ReadTestPlan());
}

double EvaluatePoint() {
    return PointResidual(ReadEstimate());
}

double EvaluateInterval() {
    return IntervalResidual(ReadEstimate());
}

}  // namespace PARFINNOR
