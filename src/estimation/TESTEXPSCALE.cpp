#include "estimation/TESTEXPSCALE.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "estimation/EstimationFrame.h"
#include "estimation/TESTEXPLOC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/Random.h"

namespace TESTEXPSCALE {

namespace {

using EstimationFrame::FQ;
using EstimationFrame::Size2Id;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;

bool LocationKnown() {
    return DIMGLOB.ParVariant == 1;
}
double Cdf(double x, double d) {
    return PROBDIST::ChiSquareCdf(x, d);
}
double Q(double p, double d) {
    return PROBDIST::ChiSquareQuantile(p, d);
}
double FCdf(double x, double d2, double d1) {
    return PROBDIST::FCdf(x, d2, d1);
}

// The row of sample size 1 (two samples).
int Size1Row() {
    const int first = DIMGNRL::IsEquivalence() ? 4 : 3;
    return first + (state().ScaleForm == 1 ? 1 : 2);
}

// Degrees of freedom of both samples from the size rows.
struct Dfs {
    double d1, d2;
};
Dfs SampleDfs() {
    const int r = Size1Row();
    const double n1 = V(r), n2 = DIMGNRL::RowInForm(r + 1, n1, DIMGLOB.SampleSize2Form);
    return {ScaleDf(n1), ScaleDf(n2)};
}

// The H1 ratio of two samples from the row at `row`: the ratio, or scale 2 / scale 1.
double H1Ratio(int row) {
    const State& st = state();
    if (st.ScaleForm == 1) return V(row);
    const double s1 = V(row);
    return DIMGNRL::RowInForm(row + 1, s1, st.ScaleForm) / s1;
}

}  // namespace

double ScaleDf(double n, bool locationKnown) {
    return locationKnown ? 2 * n : 2 * (n - 1);
}

double ScaleEstimate(int n, double sum, double min, bool locationKnown) {
    return locationKnown ? sum / n : (sum - n * min) / (n - 1);
}

double ScaleDf(double n) {
    return ScaleDf(n, LocationKnown());
}

double ScaleEstimate(int n, double sum, double min) {
    return ScaleEstimate(n, sum, min, LocationKnown());
}

void Setup() {
    const DimGlob& g = DIMGLOB;
    if (!TwoSamples()) {
        DIMGNRL::ShowOptionGroups({});
        if (g.NoOfTails == 1 || g.NoOfTails == 2) DIMGNRL::ShowOptionGroups({15});
        return;
    }
    DIMGNRL::ShowOptionGroups({16, 2});
    DIMGNRL::ShowOption(0, 2, false);
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.ScaleForm = DIMGNRL::ShownGroupChoice(0);
    const bool equivalence = DIMGNRL::IsEquivalence();
    if (!TwoSamples()) {
        if (equivalence)
            DIMGNRL::ListRows({0, 1, 116, 117, 124, 85});
        else
            DIMGNRL::ListRows({0, 1, 142, DIMGNRL::Choose3(st.ScaleForm, 124, 125, 126), 85});
        return;
    }
    if (st.ScaleForm > 1) st.ScaleForm = 0;
    g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    const int n2 = Size2Id();
    if (equivalence) {
        st.ScaleForm == 1 ? DIMGNRL::ListRows({0, 1, 116, 117, 128, 4, n2})
                          : DIMGNRL::ListRows({0, 1, 116, 117, 26, 141, 4, n2});
    } else {
        st.ScaleForm == 1 ? DIMGNRL::ListRows({0, 1, 127, 128, 4, n2})
                          : DIMGNRL::ListRows({0, 1, 127, 26, 141, 4, n2});
    }
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (TwoSamples()) {
        const int r = Size1Row();
        if (!CHECKSEARCH::CheckParRangeOfBase(r, r + 1, g.SampleSize2Form)) return false;
    }
    if (DIMGNRL::IsEquivalence()) return CHECKSEARCH::CheckParLimitsPrev(3);
    return true;
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int row = g.CalcParPos;
    const bool equivalence = DIMGNRL::IsEquivalence();
    if (!TwoSamples()) {
        if (!equivalence) {
            if (row == 2 && st.ScaleForm == 2) {
                // With the H1 scale a ratio to H0 the power does not depend on the H0 scale.
                CHECKSEARCH::ResultDoesNotDepend(lo, hi);
                return;
            }
            if (row == 2 || row == 3) {
                const DIMGNRL::RowRange b = DIMGNRL::RowBounds(2);
                CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, b.min, b.max, st.ScaleForm);
            }
            return;
        }
        if (row == 4) CHECKSEARCH::ClipSearchHigh(lo, hi, DIMGNRL::SqrProduct(V(2), V(3)));
        CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
        return;
    }
    const int size1 = Size1Row();
    if (!equivalence) {
        if (row >= 2 && row < size1) CHECKSEARCH::SearchBoundsRatioTriple(lo, hi, 2, st.ScaleForm);
    } else {
        if (st.ScaleForm == 0 && (row == 4 || row == 5))
            CHECKSEARCH::SearchBoundsGrouped(lo, hi, std::sqrt(V(3) * V(2)), 3, st.ScaleForm);
        if (st.ScaleForm == 1 && row == 4)
            CHECKSEARCH::ClipSearchHigh(lo, hi, DIMGNRL::SqrProduct(V(2), V(3)));
    }
    if (row == size1) CHECKSEARCH::SearchLowForMinSize(size1 + 1, lo, hi);
    if (row == size1 + 1) CHECKSEARCH::SearchLowForSizeLink(size1, lo, hi);
    if (equivalence) CHECKSEARCH::SearchBoundFromNeighbour(2, lo, hi);
}

Inputs ReadInputs() {
    Inputs p;
    p.plan = POWEREQ::CurrentPlan();
    p.twoSamples = TwoSamples();
    const int tails = p.plan.tails;
    if (tails < 1 || tails > 3) return p;
    const bool equivalence = tails == 3;
    if (equivalence) {
        p.lower = V(2);
        p.upper = V(3);
    }
    if (!p.twoSamples) {
        if (equivalence) {
            p.h1 = V(4);
            p.d1 = ScaleDf(V(5));
        } else {
            p.h0 = V(2);
            p.h1 = DIMGNRL::RowInForm(3, p.h0, state().ScaleForm);
            p.d1 = ScaleDf(V(4));
        }
        return p;
    }
    const Dfs f = SampleDfs();
    p.d1 = f.d1;
    p.d2 = f.d2;
    if (equivalence) {
        p.h1 = H1Ratio(4);
    } else {
        p.h0 = V(2);
        p.h1 = H1Ratio(3);
    }
    return p;
}

double Power(const Inputs& p) {
    const double a = p.plan.alpha;
    const int tails = p.plan.tails;
    const bool left = p.plan.rejectLeft;
    if (!p.twoSamples) {
        const double d = p.d1;
        // Both one-sided tests reject only between their critical values; where those cross
        // (too few observations for the limits), they never both reject: the power is 0.
        if (tails == 3)
            return std::max(
                0.0, Cdf(p.upper * Q(a, d) / p.h1, d) - Cdf(p.lower * Q(1 - a, d) / p.h1, d));
        const double r = p.h0 / p.h1;
        if (tails == 1) return left ? Cdf(r * Q(a, d), d) : 1 - Cdf(r * Q(1 - a, d), d);
        return Cdf(r * Q(a / 2, d), d) + 1 - Cdf(r * Q(1 - a / 2, d), d);
    }
    const double d1 = p.d1, d2 = p.d2;
    if (tails == 3)
        return std::max(0.0, FCdf(p.upper * FQ(a, d2, d1) / p.h1, d2, d1) -
                                 FCdf(p.lower * FQ(1 - a, d2, d1) / p.h1, d2, d1));
    const double R = p.h1 / p.h0;
    auto upper = [&](double q) { return 1 - FCdf(FQ(q, d2, d1) / R, d2, d1); };
    auto lower = [&](double q) { return FCdf(FQ(q, d2, d1) / R, d2, d1); };
    if (tails == 1) return left ? lower(a) : upper(1 - a);
    return lower(a / 2) + upper(1 - a / 2);
}

double Evaluate() {
    const Inputs in = ReadInputs();
    if (in.plan.tails < 1 || in.plan.tails > 3) return 0;
    return Power(in) - in.plan.power;
}

double ExponentialDraw(double scale, double u) {
    return -scale * std::log(1.0 - u);
}

void SimParams(double& h0, double& h1, double& lo, double& hi) {
    State& st = state();
    st.ScaleForm = DIMGNRL::ShownGroupChoice(0);
    if (TwoSamples() && st.ScaleForm > 1) st.ScaleForm = 0;
    if (DIMGNRL::IsEquivalence()) {
        lo = V(2);
        hi = V(3);
        h0 = lo;
        h1 = TwoSamples() ? H1Ratio(4) : V(4);
        return;
    }
    h0 = V(2);
    h1 = TwoSamples() ? H1Ratio(3) : DIMGNRL::RowInForm(3, h0, st.ScaleForm);
}

void DrawStudy(bool locationKnown, bool twoSamples, int n1, int n2, double scale1, double scale2,
               Study& study) {
    const bool track = !locationKnown;
    // U in [0, 1) with 24 bits: 1 - U is exact in double and at least 2^-24, so no observation is
    // infinite.
    auto draw = [track](int n, double scale, double& sum, double& min) {
        // Local copies stay in registers across the generator's calls; the same additions in the
        // same order.
        double total = sum, least = min;
        for (int i = 0; i < n; ++i) {
            const double x = ExponentialDraw(scale, platform::Rnd());
            total += x;
            if (track && x < least) least = x;
        }
        sum = total;
        min = least;
    };
    if (!twoSamples) {
        draw(n1, scale2, study.sum1, study.min1);
        return;
    }
    if (track && (n1 < 1 || n2 < 1)) return;
    draw(n1, scale1, study.sum1, study.min1);
    draw(n2, scale2, study.sum2, study.min2);
}

void SimDraw(int& n1, int& n2, double& scale1, double& scale2, double& sum1, double& sum2,
             double& min1, double& min2) {
    const int v = DIMGLOB.ParVariant;
    if (v != 1 && v != 2) return;
    Study s{n1, n2, sum1, sum2, min1, min2};
    DrawStudy(v == 1, TwoSamples(), n1, n2, scale1, scale2, s);
    sum1 = s.sum1;
    sum2 = s.sum2;
    min1 = s.min1;
    min2 = s.min2;
}

double StudyPValue(const POWEREQ::Plan& plan, bool locationKnown, bool twoSamples,
                   const Study& study, double h0, double lo, double hi) {
    const int n1 = study.n1, n2 = study.n2;
    // The location-unknown estimate needs two observations per sample.
    const int least = locationKnown ? 1 : 2;
    if (n1 < least || (twoSamples && n2 < least)) return 1;
    const double d1 = ScaleDf(n1, locationKnown);
    const double s1 = ScaleEstimate(n1, study.sum1, study.min1, locationKnown);
    if (!twoSamples) return POWEREQ::ChiSquareRatioProb(plan, d1 * s1, h0, lo, hi, d1);
    const double d2 = ScaleDf(n2, locationKnown);
    const double ratio = ScaleEstimate(n2, study.sum2, study.min2, locationKnown) / s1;
    return POWEREQ::FRatioProb(plan, ratio, h0, lo, hi, d1, d2);
}

void SimTest(int& n1, int& n2, double& sum1, double& sum2, double& min1, double& min2, double& h0,
             double& lo, double& hi, double& p) {
    p = StudyPValue(POWEREQ::CurrentPlan(), LocationKnown(), TwoSamples(),
                    {n1, n2, sum1, sum2, min1, min2}, h0, lo, hi);
}

bool DistrParams() {
    DimGlob& g = DIMGLOB;
    if (g.ProcedureKind != 0) return false;
    if (g.DistrGraphPar1.size() < 3) g.DistrGraphPar1.resize(3, 0.0);
    if (g.DistrGraphPar2.size() < 3) g.DistrGraphPar2.resize(3, 0.0);
    if (g.ParVariant == 0) {
        double h0 = 0, h1 = 0, s0 = 0, s1 = 0, lo = 0, hi = 0;
        TESTEXPLOC::SimParams(h0, h1, s0, s1, lo, hi);
        g.DistrGraphPar1[1] = h0;
        g.DistrGraphPar2[1] = s0;
        g.DistrGraphPar1[2] = h1;
        g.DistrGraphPar2[2] = s1;
        return true;
    }
    double h0 = 0, h1 = 0, lo = 0, hi = 0;
    SimParams(h0, h1, lo, hi);
    g.DistrGraphPar1[1] = g.DistrGraphPar1[2] = 0;
    g.DistrGraphPar2[1] = h0;
    g.DistrGraphPar2[2] = h1;
    return true;
}

void Register() {
    SELLIST::RegisterProcedure("TESTEXPSCALE.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTEXPSCALE.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("TESTEXPSCALE.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTEXPSCALE.DistrParams", &DistrParams);
}

}  // namespace TESTEXPSCALE
