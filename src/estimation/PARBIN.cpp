#include "estimation/PARBIN.h"

#include <cmath>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "estimation/EstimationFrame.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTCHI2.h"

namespace PARBIN {

namespace {

using EstimationFrame::Continuity;
using EstimationFrame::FirstModelRow;
using EstimationFrame::Interval;
using EstimationFrame::IntervalZ;
using EstimationFrame::IsTest;
using EstimationFrame::Size2Id;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;

bool Odds() {
    return DIMGLOB.ParVariant == 1;
}

int Prop2Id() {
    const State& st = state();
    const int base = Odds() ? 235 : 104;
    return base + (st.Prop2Form == 1 || st.Prop2Form == 2 ? st.Prop2Form : 0);
}

double AsProportion(double v) {
    return Odds() ? TESTCHI2::OddsToProportion(v) : v;
}

// The true proportions, sizes, standard error and continuity term from the rows.
struct Spread {
    double p1 = 0, p2 = 0, n1 = 0, n2 = 0, se = 0, cc = 0;
};
Spread FromRows() {
    const State& st = state();
    Spread s;
    const int r = FirstModelRow();
    if (!TwoSamples()) {
        s.p1 = AsProportion(V(r));
        s.n1 = V(r + 1);
        s.se = std::sqrt(s.p1 * (1 - s.p1) / s.n1);
        s.cc = Continuity(st.ContCorr, s.n1);
        return s;
    }
    // The form applies to what is entered: odds are shifted as odds, then turned into proportions.
    const double v1 = V(r);
    s.p1 = AsProportion(v1);
    s.p2 = AsProportion(DIMGNRL::RowInForm(r + 1, v1, st.Prop2Form));
    s.n1 = V(r + 2);
    s.n2 = DIMGNRL::RowInForm(r + 3, s.n1, DIMGLOB.SampleSize2Form);
    s.se = std::sqrt(s.p1 * (1 - s.p1) / s.n1 + s.p2 * (1 - s.p2) / s.n2);
    s.cc = Continuity(st.ContCorr, s.n1, s.n2);
    return s;
}

}  // namespace

double PointResidual(double a, double e, int tails, double se, double cc) {
    double z = 0;
    if (tails == 1) z = PROBDIST::NormalQuantileFast(1 - static_cast<float>(a));
    if (tails == 2) z = PROBDIST::NormalQuantileFast(1 - a / 2);
    // The continuity term widens the error allowed to the discrete estimate.
    return z * se - e - cc;
}

double NarrowerProbability(double p, double se, double n, double w, double z, double cc) {
    const double half = (w - 2 * cc) / (2 * z);
    // No interval is narrower than its continuity term.
    if (half <= 0) return 0;
    const double r = std::sqrt(DIMGNRL::MaxSng(0.25 - n * half * half, 0));
    if (r == 0) return 1;
    return PROBDIST::NormalCdf((0.5 - r - p) / se) + 1 - PROBDIST::NormalCdf((0.5 + r - p) / se);
}

void Setup() {
    DIMGNRL::PresetOneOrTwoSamples();
    if (IsTest()) {
        TESTBIN::Setup();
        return;
    }
    DIMGNRL::ShowChecks({1});
    if (TwoSamples())
        DIMGNRL::ShowOptionGroups({Odds() ? 35 : 12, 2});
    else
        DIMGNRL::ShowOptionGroups({});
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const bool two = TwoSamples();
    static const char* const kTitles[2][2] = {
        {"Proportion", "Proportion 2 - Proportion 1"},
        {"Odds", "Odds2 / Odds 1"},
    };
    if ((g.NoOfSamples == 1 || two) && (g.ParVariant == 0 || g.ParVariant == 1))
        g.EstimTitle = kTitles[g.ParVariant][two];
    if (IsTest()) {
        TESTBIN::SetParList();
        return;
    }
    if (two && Interval() && !DIMGNRL::InMonteCarloWindow()) {
        DIMGNRL::MsgMonteCarloOnly();
        g.AbortFlag = true;
        return;
    }
    st.ContCorr = DIMGNRL::ShownCheckState(0);
    if (two) {
        st.Prop2Form = DIMGNRL::ShownGroupChoice(0);
        g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    }
    const int P = Odds() ? 233 : 102, P1 = Odds() ? 234 : 103;
    const int E = g.NoOfTails == 1 ? 19 : 18;
    if (!Interval())
        two ? DIMGNRL::ListRows({143, E, P1, Prop2Id(), 4, Size2Id()})
            : DIMGNRL::ListRows({143, E, P, 85});
    else
        two ? DIMGNRL::ListRows({22, 101, 100, P1, Prop2Id(), 4, Size2Id()})
            : DIMGNRL::ListRows({22, 101, 100, P, 85});
}

bool CheckInput() {
    const DimGlob& g = DIMGLOB;
    if (IsTest()) return TESTBIN::CheckInput();
    if (!TwoSamples()) return true;
    const int r = FirstModelRow();
    return CHECKSEARCH::CheckParRangeOfBase(r, r + 1, state().Prop2Form) &&
           CHECKSEARCH::CheckParRangeOfBase(r + 2, r + 3, g.SampleSize2Form);
}

void ClipToSideOf(double pivot, double value, double& lo, double& hi) {
    if (value > pivot)
        lo = std::fmax(lo, pivot);
    else
        hi = std::fmin(hi, pivot);
}

void SetBounds(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    if (IsTest()) {
        TESTBIN::SetBounds(lo, hi);
        return;
    }
    const int open = g.CalcParPos;
    // The error of an estimated odds is highest at one odds and falls on both sides of it: the
    // side that holds the value is searched.
    const bool oddsRow = g.ParVariant == 1 && (open == (Interval() ? 3 : 2) ||
                                               (TwoSamples() && !Interval() && open == 3));
    if (oddsRow && !Interval() && !TwoSamples()) CHECKSEARCH::ClipToSideOfPeak(lo, hi);
    // The chance of a narrow interval is least at odds 1 (the proportion 0.5, where the interval
    // is widest), and the same at odds o and 1/o: the side of 1 that holds the value is searched.
    if (oddsRow && Interval()) ClipToSideOf(1.0, V(open), lo, hi);
    if (!TwoSamples() && g.ParVariant == 0 && open == (Interval() ? 3 : 2))
        ClipToSideOf(0.5, V(open), lo, hi);
    if (TwoSamples()) {
        if (Interval()) return;
        if (open == 2 || open == 3) {
            const DIMGNRL::RowRange b = DIMGNRL::RowBounds(2);
            CHECKSEARCH::SearchBoundsPair(lo, hi, 2, b.min, b.max, state().Prop2Form);
            // The side of the peak within the pair's bounds, which would otherwise undo it.
            if (oddsRow) CHECKSEARCH::ClipToSideOfPeak(lo, hi);
        }
        if (open == 4) CHECKSEARCH::SearchLowForMinSize(5, lo, hi);
        if (open == 5) CHECKSEARCH::SearchLowForSizeLink(4, lo, hi);
        return;
    }
    if (!Interval()) return;
    // Beyond these points even the widest interval (P^ = 0.5, no continuity term, width
    // z / sqrt(n)) is narrower than w: the probability is 1 and no root lies there.
    const double w = V(2), n = V(4);
    if (open == 0) lo = std::fmax(lo, 2 * PROBDIST::NormalCdf(w * std::sqrt(n)) - 1);
    if (open == 2) hi = std::fmin(hi, IntervalZ(V(0)) / std::sqrt(n));
    if (open == 4) {
        const double z = IntervalZ(V(0));
        hi = std::fmin(hi, (z / w) * (z / w));
    }
}

Estimate ReadEstimate() {
    Estimate e;
    EstimationFrame::ReadCriterionAndSides(e);
    if (e.interval && e.twoSamples) return e;
    const Spread s = FromRows();
    e.p1 = s.p1;
    e.n1 = s.n1;
    e.se = s.se;
    e.cc = s.cc;
    return e;
}

double Residual(const Estimate& e) {
    if (!e.interval) return PointResidual(e.level, e.error, e.tails, e.se, e.cc);
    if (e.twoSamples) return 0;
    if (e.factor <= 0) return (e.width > 2 * e.cc ? 1 : 0) - e.probability;
    return NarrowerProbability(e.p1, e.se, e.n1 / e.factor, e.width, IntervalZ(e.level), e.cc) -
           e.probability;
}

double Evaluate() {
    if (IsTest()) return TESTBIN::Evaluate();
    return Residual(ReadEstimate());
}

void SimParams(double& p1, double& p2, double& width) {
    width = V(2);
    const double v1 = V(3);
    p1 = AsProportion(v1);
    if (TwoSamples()) p2 = AsProportion(DIMGNRL::RowInForm(4, v1, state().Prop2Form));
}

void SimEstimate(int& n1, int& n2, double& x1, double& x2, double& p1, double& p2, double& level,
                 int& covered, double& width) {
    JudgeProportions(TwoSamples(), n1, n2, x1, x2, 1, 1, p1, p2, level, state().ContCorr, covered,
                     width);
}

void JudgeProportions(bool twoSamples, int n1, int n2, double x1, double x2, double f1, double f2,
                      double p1, double p2, double level, int contCorr, int& covered,
                      double& width) {
    covered = 0;
    double estimate, truth, se, cc;
    if (!twoSamples) {
        if (n1 <= 0) {
            width = DIMGNRL::kNoSolution;
            return;
        }
        const double ph = x1 / n1;
        estimate = ph;
        truth = p1;
        se = std::sqrt(ph * (1 - ph) * f1 / n1);
        cc = Continuity(contCorr, n1);
    } else {
        const bool corner1 = x1 == 0 || x1 == n1, corner2 = x2 == 0 || x2 == n2;
        if (n1 <= 0 || n2 <= 0 || (corner1 && corner2)) {
            width = DIMGNRL::kNoSolution;
            return;
        }
        const double ph1 = x1 / n1, ph2 = x2 / n2;
        estimate = ph2 - ph1;
        truth = p2 - p1;
        se = std::sqrt(ph1 * (1 - ph1) * f1 / n1 + ph2 * (1 - ph2) * f2 / n2);
        cc = Continuity(contCorr, n1, n2);
    }
    JudgeInterval(estimate, truth, se, cc, level, covered, width);
}

void JudgeInterval(double estimate, double truth, double se, double cc, double level, int& covered,
                   double& width) {
    const double half = IntervalZ(level) * se + cc;
    const double lower = estimate - half, upper = estimate + half;
    width = upper - lower;
    covered = lower < truth && truth < upper ? 1 : 0;
}

void Register() {
    SELLIST::RegisterProcedure("PARBIN.Setup", &Setup);
    SELLIST::RegisterProcedure("PARBIN.SetParList", &SetParList);
    SELLIST::RegisterProcedure("PARBIN.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("PARBIN.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("PARBIN.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("PARBIN.SimParams", &SimParams);
    SELLIST::RegisterProcedure("PARBIN.SimEstimate", &SimEstimate);
}

}  // namespace PARBIN
