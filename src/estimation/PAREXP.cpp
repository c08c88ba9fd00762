#include "estimation/PAREXP.h"

#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "estimation/EstimationFrame.h"
#include "estimation/PARNORM.h"
#include "estimation/TESTEXPLOC.h"
#include "estimation/TESTEXPSCALE.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"

namespace PAREXP {

namespace {

using EstimationFrame::FQ;
using EstimationFrame::Interval;
using EstimationFrame::IsTest;
using EstimationFrame::Size2Id;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;

bool Location() {
    return DIMGLOB.ParVariant == 0;
}
double Df(double n) {
    return TESTEXPSCALE::ScaleDf(n);
}
// The sample-size-1 row of two samples.
int Size1Row() {
    return EstimationFrame::FirstModelRow();
}

}  // namespace

void Setup() {
    DIMGNRL::PresetOneOrTwoSamples();
    // The location is planned from one sample only.
    if (Location()) DIMGNRL::PresetOneSample();
    if (IsTest()) {
        if (Location())
            TESTEXPLOC::Setup();
        else
            TESTEXPSCALE::Setup();
        return;
    }
    if (TwoSamples())
        DIMGNRL::ShowOptionGroups({2});
    else
        DIMGNRL::ShowOptionGroups({});
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    const bool two = TwoSamples();
    static const char* const kTitles[3][2] = {
        {"Location (Scale known)", "Location (Scale known)"},
        {"Scale (Location known)", "Scale2 / Scale1 (Location known)"},
        {"Scale (Location unknown)", "Scale2 / Scale1 (Location unknown)"},
    };
    if (g.ParVariant >= 0 && g.ParVariant <= 2) g.EstimTitle = kTitles[g.ParVariant][two];
    if (IsTest()) {
        if (Location())
            TESTEXPLOC::SetParList();
        else
            TESTEXPSCALE::SetParList();
        return;
    }
    if (two) g.SampleSize2Form = DIMGNRL::ShownGroupChoice(0);
    const int n2 = Size2Id();
    const bool oneSided = g.NoOfTails == 1;
    if (!Interval()) {
        if (Location())
            DIMGNRL::ListRows({143, oneSided ? 19 : 18, 146, 85});
        else if (two)
            DIMGNRL::ListRows({143, oneSided ? 24 : 23, 4, n2});
        else
            DIMGNRL::ListRows({143, oneSided ? 24 : 23, 85});
        return;
    }
    if (Location())
        DIMGNRL::ListRows({22, 100, 146, 85});
    else if (two)
        DIMGNRL::ListRows({22, 101, 145, 4, n2});
    else
        DIMGNRL::ListRows({22, 101, 145, 85});
}

bool CheckInput() {
    if (IsTest()) return Location() ? TESTEXPLOC::CheckInput() : TESTEXPSCALE::CheckInput();
    if (!TwoSamples() || Location()) return true;
    const int r = Size1Row();
    return CHECKSEARCH::CheckParRangeOfBase(r, r + 1, DIMGLOB.SampleSize2Form);
}

void SetBounds(double& lo, double& hi) {
    if (IsTest()) {
        if (Location())
            TESTEXPLOC::SetBounds(lo, hi);
        else
            TESTEXPSCALE::SetBounds(lo, hi);
        return;
    }
    if (!TwoSamples() || Location()) return;
    const int r = Size1Row(), row = DIMGLOB.CalcParPos;
    if (row == r) CHECKSEARCH::SearchLowForMinSize(r + 1, lo, hi);
    if (row == r + 1) CHECKSEARCH::SearchLowForSizeLink(r, lo, hi);
}

Estimate ReadEstimate() {
    const DimGlob& g = DIMGLOB;
    Estimate e;
    e.interval = Interval();
    e.location = Location();
    e.twoSamples = TwoSamples();
    e.oneSided = g.NoOfTails == 1;
    e.alpha = e.interval ? 1 - V(0) : V(0);
    if (e.location) {
        e.bound = V(1);
        e.scale = V(2);
        e.n = V(3);
        return e;
    }
    if (e.interval) e.probability = V(1);
    e.bound = V(e.interval ? 2 : 1);
    const EstimationFrame::Sizes n = EstimationFrame::SampleSizes(EstimationFrame::FirstModelRow());
    e.d1 = Df(n.n1);
    if (e.twoSamples) e.d2 = Df(n.n2);
    return e;
}

double Residual(const Estimate& e) {
    if (e.location) return e.n * e.bound + e.scale * std::log(e.alpha);
    if (!e.interval)
        return PARNORM::RelativeErrorResidual(e.alpha, e.bound, e.d1, e.d2, e.twoSamples,
                                              e.oneSided);
    const double a = e.alpha, p = e.probability, w = e.bound, d1 = e.d1, d2 = e.d2;
    if (e.twoSamples) {
        const double flo = FQ(a / 2, d2, d1), fhi = FQ(1 - a / 2, d2, d1);
        // No finite upper end: the interval is never narrower than w.
        if (!(flo > 0)) return -p;
        return PROBDIST::FCdf(flo * w * fhi / (fhi - flo), d2, d1) - p;
    }
    const double qlo = PROBDIST::ChiSquareQuantile(a / 2, d1);
    const double qhi = PROBDIST::ChiSquareQuantile(1 - a / 2, d1);
    return PROBDIST::ChiSquareCdf(qlo * w * qhi / (qhi - qlo), d1) - p;
}

double Evaluate() {
    if (IsTest()) return Location() ? TESTEXPLOC::Evaluate() : TESTEXPSCALE::Evaluate();
    return Residual(ReadEstimate());
}

void SimParams(double& location, double& scale, double& target) {
    location = 0;
    if (Location()) {
        target = V(1);
        scale = V(2);
    } else {
        target = V(2);
        scale = 1;
    }
}

StudyInterval IntervalOfStudy(int variant, bool two, const Study& study, double location,
                              double scale, double level) {
    const int n1 = study.n1, n2 = study.n2;
    const bool location0 = variant == 0, locationKnown = variant == 1;
    StudyInterval out;
    // The location-unknown scale estimate needs two observations per sample.
    const int least = variant == 2 ? 2 : 1;
    if (n1 < least || (two && !location0 && n2 < least)) {
        out.width = DIMGNRL::kNoSolution;
        return out;
    }
    const double a = 1 - level;
    double lower, upper, truth;
    if (location0) {
        upper = study.min1;
        lower = study.min1 - scale / n1 * std::log(1 / a);
        out.width = upper - lower;
        truth = location;
    } else {
        // The scale test's estimates of the samples drawn about location 0.
        const double s1 = TESTEXPSCALE::ScaleEstimate(n1, study.sum1, study.min1, locationKnown);
        const double d1 = TESTEXPSCALE::ScaleDf(n1, locationKnown);
        if (two) {
            const double d2 = TESTEXPSCALE::ScaleDf(n2, locationKnown);
            const double r =
                TESTEXPSCALE::ScaleEstimate(n2, study.sum2, study.min2, locationKnown) / s1;
            lower = r / FQ(1 - a / 2, d2, d1);
            upper = r / FQ(a / 2, d2, d1);
        } else {
            lower = d1 * s1 / PROBDIST::ChiSquareQuantile(1 - a / 2, d1);
            upper = d1 * s1 / PROBDIST::ChiSquareQuantile(a / 2, d1);
        }
        out.width = (upper - lower) / scale;
        truth = scale;
    }
    out.covered = lower < truth && truth < upper ? 1 : 0;
    return out;
}

void SimEstimate(int& n1, int& n2, double& sum1, double& sum2, double& min1, double& min2,
                 double& location, double& scale, double& level, int& covered, double& width) {
    const StudyInterval r = IntervalOfStudy(
        DIMGLOB.ParVariant, TwoSamples(), {n1, n2, sum1, sum2, min1, min2}, location, scale, level);
    covered = r.covered;
    width = r.width;
}

void Register() {
    SELLIST::RegisterProcedure("PAREXP.Setup", &Setup);
    SELLIST::RegisterProcedure("PAREXP.SetParList", &SetParList);
    SELLIST::RegisterProcedure("PAREXP.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("PAREXP.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("PAREXP.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("PAREXP.SimParams", &SimParams);
    SELLIST::RegisterProcedure("PAREXP.SimEstimate", &SimEstimate);
}

}  // namespace PAREXP
