/*
 * Plans studies of a proportion, or of the difference of two, sampled without replacement: the
 * test is handed to TESTHYPER, while the estimates go through PARBIN's residual with a
 * finite-population factor built into their spread. Setup offers the choices, SetParList copies
 * them into the shared state and lists the rows, and CheckInput, SetBounds and Evaluate then
 * interpret those rows through the stored forms, so SetParList has to run before them. The
 * interval of two samples is accepted only in a Monte Carlo window, where SimParams supplies the
 * true values and SimEstimate judges a simulated study.
 */
#include "estimation/PARHYPER.h"

#include <cmath>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "estimation/EstimationFrame.h"
#include "estimation/PARBIN.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/Runtime.h"
#include "tests/categorical/TESTHYPER.h"

namespace PARHYPER {

namespace {

using EstimationFrame::Continuity;
using EstimationFrame::FirstModelRow;
using EstimationFrame::Interval;
using EstimationFrame::IntervalZ;
using EstimationFrame::IsTest;
using EstimationFrame::Size2Id;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;

// Population sizes of a simulation are whole numbers up to this.
constexpr double kLargestPopulation = 32767;

// Forms 1 and 2 pick the identifiers just after the base, and other values fall back to the base:
// base 197 gives 199 for form 2 and 197 for form 0.
int FormId(int base, int form) {
    return base + (form == 1 || form == 2 ? form : 0);
}

// Finite-population factor of a sample of n from N.
double Factor(double N, double n) {
    // Falls from 1 for a single draw to 0 for a census: N = 100 with n = 20 gives 80/99, about
    // 0.81, and n = 100 gives 0, which removes the sampling variance.
    return (N - n) / (N - 1);
}

// The spread of the estimate from the rows: the true proportion and size of sample 1, the standard
// error with each sample's finite-population factor, the continuity term, and (one sample) the
// factor its interval's width carries as its spread does.
void SpreadFromRows(PARBIN::Estimate& e) {
    const State& st = state();
    const int r = FirstModelRow();
    if (!TwoSamples()) {
        e.p1 = V(r);
        e.n1 = V(r + 1);
        e.factor = Factor(V(r + 2), e.n1);
        // With P 0.5, n 20 and N 100 the variance is 0.25 x 0.808 / 20, a standard error of 0.1005
        // where the binomial one would be 0.1118.
        e.se = std::sqrt(e.p1 * (1 - e.p1) * e.factor / e.n1);
        e.cc = Continuity(st.ContCorr, e.n1);
        return;
    }
    e.p1 = V(r);
    // Row r + 1 may hold a proportion, a difference or a ratio, so it is resolved against P1
    // before it can enter a variance. The second sample size and population size below are
    // resolved the same way.
    const double p2 = DIMGNRL::RowInForm(r + 1, e.p1, st.Prop2Form);
    e.n1 = V(r + 2);
    const double n2 = DIMGNRL::RowInForm(r + 3, e.n1, DIMGLOB.SampleSize2Form);
    const double N1 = V(r + 4), N2 = DIMGNRL::RowInForm(r + 5, N1, st.PopSize2Form);
    // The variances of the two samples add, each reduced by the factor of its own population. No
    // common factor exists here, so e.factor keeps its default.
    e.se = std::sqrt(e.p1 * (1 - e.p1) * Factor(N1, e.n1) / e.n1 +
                     p2 * (1 - p2) * Factor(N2, n2) / n2);
    e.cc = Continuity(st.ContCorr, e.n1, n2);
}

}  // namespace

void Setup() {
    DIMGNRL::PresetOneOrTwoSamples();
    if (IsTest()) {
        TESTHYPER::Setup();
        return;
    }
    DIMGNRL::ShowChecks({1});
    // The order of these groups is a contract with SetParList, which reads them back by position:
    // 0 the second proportion, 1 the second sample size, 2 the second population size.
    if (TwoSamples())
        DIMGNRL::ShowOptionGroups({12, 2, 25});
    else
        DIMGNRL::ShowOptionGroups({});
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const bool two = TwoSamples();
    if (g.NoOfSamples == 1 || two)
        g.EstimTitle = two ? "Proportion 2 - Proportion 1" : "Proportion";
    if (IsTest()) {
        TESTHYPER::SetParList();
        return;
    }
    // Stops before any choice is stored or any row listed, so a refused analysis leaves the state
    // as it was.
    if (two && Interval() && !DIMGNRL::InMonteCarloWindow()) {
        DIMGNRL::MsgMonteCarloOnly();
        g.AbortFlag = true;
        return;
    }
    st.ContCorr = DIMGNRL::ShownCheckState(0);
    // With one sample the stored forms keep their earlier values, which is harmless to the list
    // because only the two-sample rows use P2 and POP2.
    if (two) {
        st.Prop2Form = DIMGNRL::ShownGroupChoice(0);
        g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
        st.PopSize2Form = DIMGNRL::ShownGroupChoice(2);
    }
    const int E = g.NoOfTails == 1 ? 19 : 18;
    const int P2 = FormId(104, st.Prop2Form), POP2 = FormId(197, st.PopSize2Form);
    if (!Interval())
        two ? DIMGNRL::ListRows({143, E, 103, P2, 4, Size2Id(), 196, POP2})
            : DIMGNRL::ListRows({143, E, 102, 85, 31});
    else
        two ? DIMGNRL::ListRows({22, 101, 100, 103, P2, 4, Size2Id(), 196, POP2})
            : DIMGNRL::ListRows({22, 101, 100, 102, 85, 31});
}

bool CheckInput() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (IsTest()) return TESTHYPER::CheckInput();
    if (g.ProcedureKind != 1 && g.ProcedureKind != 2) return true;
    const int r = FirstModelRow();
    // Compares the sample size row with the population row just below it. The two-sample branch
    // stops at the first failing check, so the proportions are judged before the sizes.
    if (!TwoSamples()) return CHECKSEARCH::CheckParLimits(r + 1, r + 2);
    return CHECKSEARCH::CheckParRangeOfBase(r, r + 1, st.Prop2Form) &&
           CHECKSEARCH::CheckParAndPartners(r + 2, st.PopSize2Form);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (IsTest()) {
        TESTHYPER::SetBounds(lo, hi);
        return;
    }
    const int open = g.CalcParPos, r = FirstModelRow();
    if (TwoSamples()) {
        // The two-sample interval is simulated rather than solved, so the caller's range stays
        // untouched.
        if (Interval()) return;
        if (open == 2 || open == 3) {
            const DIMGNRL::RowRange b = DIMGNRL::RowBounds(2);
            CHECKSEARCH::SearchBoundsPair(lo, hi, 2, b.min, b.max, st.Prop2Form);
        }
        // Rows 4 to 7 of the point estimate are the two sample sizes and the two population sizes,
        // which limit one another and so share one bounding call.
        if (open >= 4 && open <= 7) CHECKSEARCH::SearchBoundsFinite(4, lo, hi, st.PopSize2Form);
        return;
    }
    // The sample stays below its population, the population above its sample.
    if (open == r + 1) hi = V(r + 2) - 1;
    // The mirror of the rule above: with n = 20 the search for N starts at 21, where the factor is
    // 1/20 and still positive.
    if (open == r + 2) lo = V(r + 1) + 1;
    // P and 1 - P give the same variance (0.3 and 0.7 both give 0.21), so a search across 0.5
    // could meet two solutions.
    if (open == r) PARBIN::ClipToSideOf(0.5, V(r), lo, hi);
    // Beyond z sqrt(f / n) even the widest interval (at P^ 0.5) is narrower than w.
    if (Interval() && open == 2) {
        // Row 4 is the sample size and row 5 the population. For n = 20, N = 100 and z = 1.96 the
        // limit is 1.96 x sqrt(0.808 / 20), about 0.39; a factor of 0 would collapse the range,
        // hence the test.
        const double f = Factor(V(5), V(4));
        if (f > 0) hi = std::fmin(hi, IntervalZ(V(0)) * std::sqrt(f / V(4)));
    }
}

PARBIN::Estimate ReadEstimate() {
    PARBIN::Estimate e;
    EstimationFrame::ReadCriterionAndSides(e);
    // The two-sample interval returns with its criterion only, because its spread belongs to the
    // simulation.
    if (e.interval && e.twoSamples) return e;
    // The interval P^ +- (z sqrt(P^ (1 - P^) f / n) + cc) carries the factor in its width as its
    // spread does.
    SpreadFromRows(e);
    return e;
}

double Evaluate() {
    if (IsTest()) return TESTHYPER::Evaluate();
    return PARBIN::Residual(ReadEstimate());
}

// Fills only what the sample count needs: with one sample N2 and p2 are left as the caller passed
// them. After a refusal no output has been written, so the caller has to look at AbortFlag first.
void SimParams(int& N1, int& N2, double& p1, double& p2, double& width) {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    if (!TwoSamples()) {
        if (!CHECKSEARCH::CheckValueInRange(5, DIMGNRL::RowBounds(5).min, kLargestPopulation)) {
            g.AbortFlag = true;
            return;
        }
        width = V(2);
        p1 = V(3);
        N1 = platform::CInt(V(5));
        return;
    }
    const double lowest = DIMGNRL::RowBounds(7).min;
    // The first population is checked before the second because the second may be derived from it:
    // 20000 with a ratio of 2 means 40000 and is refused, although both entries are below the
    // limit.
    if (!CHECKSEARCH::CheckValueInRange(7, lowest, kLargestPopulation) ||
        !CHECKSEARCH::CheckParRange(7, 8, lowest, kLargestPopulation, st.PopSize2Form)) {
        g.AbortFlag = true;
        return;
    }
    width = V(2);
    p1 = V(3);
    p2 = DIMGNRL::RowInForm(4, p1, st.Prop2Form);
    N1 = platform::CInt(V(7));
    N2 = platform::CInt(DIMGNRL::RowInForm(8, V(7), st.PopSize2Form));
}

// The integer sizes widen to double on entering Factor, so 80/99 stays 0.808 and is not cut to 0.
// The factors are recomputed from the n1 and n2 of the call, since they depend on the sizes
// reached at that analysis.
void SimEstimate(int& N1, int& N2, int& n1, int& n2, double& x1, double& x2, double& p1, double& p2,
                 double& level, int& covered, double& width) {
    // An empty sample forms no interval: its factor is never used.
    const double f1 = n1 > 0 ? Factor(N1, n1) : 0, f2 = n2 > 0 ? Factor(N2, n2) : 0;
    PARBIN::JudgeProportions(TwoSamples(), n1, n2, x1, x2, f1, f2, p1, p2, level, state().ContCorr,
                             covered, width);
}

void Register() {
    SELLIST::RegisterProcedure("PARHYPER.Setup", &Setup);
    SELLIST::RegisterProcedure("PARHYPER.SetParList", &SetParList);
    SELLIST::RegisterProcedure("PARHYPER.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("PARHYPER.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("PARHYPER.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("PARHYPER.SimParams", &SimParams);
    SELLIST::RegisterProcedure("PARHYPER.SimEstimate", &SimEstimate);
}

}  // namespace PARHYPER
