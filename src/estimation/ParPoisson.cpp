/*
 * Serves the roles of the Poisson estimates and hands over to the *Test procedures when the
 * analysis is a test. SetParList stores the user's choices in state() and DIMGLOB and fixes the
 * order of the rows; the later roles read values by that position, so list and readers must change
 * together. Evaluate turns the rows into an Estimate and returns a residual that is zero at the
 * solution, while SetBounds narrows the range of the open row. A simulation takes its true means
 * from SimParams, accumulates counts through SimDraw and judges each study's interval in
 * SimEstimate.
 */
#include "estimation/ParPoisson.h"

#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "estimation/EstimationFrame.h"
#include "estimation/PARBIN.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/RANDDIST.h"

namespace ParPoisson {

namespace {

using EstimationFrame::Continuity;
using EstimationFrame::FirstModelRow;
using EstimationFrame::Interval;
using EstimationFrame::IntervalZ;
using EstimationFrame::IsTest;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;

bool Rate() {
    return DIMGLOB.ParVariant == 1;
}

struct Model {
    double m1 = 0, m2 = 0, n1 = 0, n2 = 0, cc = 0;
};
// Reads the model rows by position from FirstModelRow: mean and size for one sample; first mean,
// second mean, first size, second size for two. Each second value may be entered as a difference
// or ratio, so its first value has to be read before it.
Model FromRows() {
    const State& st = state();
    Model s;
    const int r = FirstModelRow();
    s.m1 = V(r);
    if (!TwoSamples()) {
        s.n1 = V(r + 1);
        s.cc = Continuity(st.ChkContCorr, s.n1);
        return s;
    }
    s.m2 = DIMGNRL::RowInForm(r + 1, s.m1, st.SelSecondForm);
    s.n1 = V(r + 2);
    s.n2 = DIMGNRL::RowInForm(r + 3, s.n1, DIMGLOB.SampleSize2Form);
    s.cc = Continuity(st.ChkContCorr, s.n1, s.n2);
    return s;
}

// The probability that the interval of level c is narrower than w: its width 2 z SE^ + 2 cc is
// below w exactly when the estimated variance is below h^2, h = (w - 2 cc) / (2 z); that variance
// is taken as normal about its expectation v with standard deviation sd.
double NarrowerProbability(double v, double sd, double w, double c, double cc) {
    // Worked case: w = 1, cc = 0.05 and z = 1.96 give reach 0.9 and h = 0.9 / 3.92 = 0.23, so the
    // estimated variance must stay below 0.053.
    const double reach = w - 2 * cc;
    // The continuity term alone makes every interval at least w wide.
    if (reach <= 0) return 0;
    const double h = reach / (2 * IntervalZ(c));
    return PROBDIST::NormalCdf((h * h - v) / sd);
}

}  // namespace

void Setup() {
    DIMGNRL::PresetOneOrTwoSamples();
    if (IsTest()) {
        SetupTest();
        return;
    }
    DIMGNRL::ShowChecks({1});
    // SetParList reads these groups back by their place here: the first gives the form of the
    // second mean, the second the form of the second size.
    if (TwoSamples())
        Rate() ? DIMGNRL::ShowOptionGroups({5, 22}) : DIMGNRL::ShowOptionGroups({1, 2});
    else
        DIMGNRL::ShowOptionGroups({});
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const bool two = TwoSamples();
    static const char* const kTitles[2][2] = {{"Mean", "Mean2 - Mean1"},
                                              {"Hazard Rate", "Rate2 - Rate1"}};
    // The guard keeps ParVariant inside the table; with another variant the title stays as it was.
    if ((g.NoOfSamples == 1 || two) && (g.ParVariant == 0 || g.ParVariant == 1))
        g.EstimTitle = kTitles[g.ParVariant][two];
    if (IsTest()) {
        SetParListTest();
        return;
    }
    // The box and the forms are stored before the rows are built, because the forms pick the row
    // ids below.
    st.ChkContCorr = DIMGNRL::ShownCheckState(0);
    if (two) {
        st.SelSecondForm = DIMGNRL::ShownGroupChoice(0);
        g.SampleSize2Form = DIMGNRL::ShownGroupChoice(1);
    }
    // The criterion rows come first and the model rows are appended after them, three for an
    // interval and two for a point estimate.
    std::vector<int> rows = Interval() ? std::vector<int>{22, 101, 100}
                                       : std::vector<int>{143, g.NoOfTails == 1 ? 19 : 18};
    const int form = st.SelSecondForm, size2 = g.SampleSize2Form;
    if (!two && !Rate()) rows.insert(rows.end(), {175, 163});
    if (!two && Rate()) rows.insert(rows.end(), {180, 170});
    if (two && !Rate())
        rows.insert(rows.end(), {176, DIMGNRL::Choose3(form, 177, 178, 179), 164,
                                 DIMGNRL::Choose3(size2, 165, 38, 5)});
    if (two && Rate())
        rows.insert(rows.end(), {181, DIMGNRL::Choose3(form, 182, 183, 184), 171,
                                 DIMGNRL::Choose3(size2, 172, 173, 174)});
    DIMGNRL::ListRows(rows);
}

bool CheckInput() {
    if (IsTest()) return CheckInputTest();
    if (!TwoSamples()) return true;
    const int r = FirstModelRow();
    // The second mean is checked against the first, then the second size against the first; a
    // failure in the means skips the check of the sizes.
    return CHECKSEARCH::CheckParRangeOfBase(r, r + 1, state().SelSecondForm) &&
           CHECKSEARCH::CheckParRangeOfBase(r + 2, r + 3, DIMGLOB.SampleSize2Form);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    if (IsTest()) {
        SetBoundsTest(lo, hi);
        return;
    }
    const int open = DIMGLOB.CalcParPos, r = FirstModelRow();
    // With the continuity term the point estimate's criterion q sqrt(c1 / n) - E - c2 / n (n the
    // first size, the second a ratio of it) rises with n up to n = 4 c2^2 / (q^2 c1) and falls
    // after it: the size sought lies beyond.
    const bool sizeByRatio = !TwoSamples() || DIMGLOB.SampleSize2Form == 2;
    const int sizeRow = TwoSamples() ? r + 2 : r + 1;
    // Only when the second size is a ratio does the whole variance scale as c1 / n and the
    // continuity term as c2 / n; a second size given otherwise does not follow this formula.
    if (open == sizeRow && sizeByRatio && !Interval() && st.ChkContCorr == 1) {
        const double a = V(0);
        const double q = PROBDIST::NormalQuantileFast(DIMGLOB.NoOfTails == 1 ? 1 - a : 1 - a / 2);
        const Model s = FromRows();
        // The ratio is taken from its own row, since the size it multiplies is the open value.
        const double ratio = TwoSamples() ? V(r + 3) : 0;
        const double c1 = TwoSamples() ? s.m1 + s.m2 / ratio : s.m1;
        const double c2 = TwoSamples() ? (1 + 1 / ratio) / 2 : 0.5;
        // With m1 = 1, m2 = 3, ratio 2 and q = 1.96, c1 = 2.5 and c2 = 0.75, so the search starts
        // no lower than 2.25 / 9.6 = 0.23. The conditions keep the divisors positive.
        if (q > 0 && c1 > 0 && (!TwoSamples() || ratio > 0))
            lo = std::fmax(lo, 4 * c2 * c2 / (q * q * c1));
    }
    if (!TwoSamples()) return;
    // The second mean m1 + d stays positive.
    if (open == r && st.SelSecondForm == 1) lo = std::fmax(lo, DIMGNRL::MaxSng(1e-5, -V(r + 1)));
    // Here the difference itself is open: with m1 = 3 it may not go below -3.
    if (open == r + 1 && st.SelSecondForm == 1) lo = std::fmax(lo, -V(r));
    if (open == r + 2 || open == r + 3)
        CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, r + 2, DIMGLOB.SampleSize2Form);
}

Estimate ReadEstimate() {
    Estimate e;
    EstimationFrame::ReadCriterionAndSides(e);
    const Model s = FromRows();
    e.m1 = s.m1;
    e.m2 = s.m2;
    e.n1 = s.n1;
    e.n2 = s.n2;
    e.cc = s.cc;
    return e;
}

double Residual(const Estimate& e) {
    const double v = e.twoSamples ? e.m1 / e.n1 + e.m2 / e.n2 : e.m1 / e.n1;
    if (!e.interval) return PARBIN::PointResidual(e.level, e.error, e.tails, std::sqrt(v), e.cc);
    // The standard deviation of the estimated variance e1 / n1 + e2 / n2.
    const double sd = e.twoSamples
                          ? std::sqrt(e.m1 / (e.n1 * e.n1 * e.n1) + e.m2 / (e.n2 * e.n2 * e.n2))
                          : std::sqrt(e.m1 / (e.n1 * e.n1 * e.n1));
    return NarrowerProbability(v, sd, e.width, e.level, e.cc) - e.probability;
}

double Evaluate() {
    if (IsTest()) return EvaluateTest();
    return Residual(ReadEstimate());
}

void SimParams(double& m1, double& m2, double& width) {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    // The second mean is checked only after the first has passed. On refusal the outputs are left
    // unassigned, so callers have to look at AbortFlag first.
    if (!CHECKSEARCH::CheckValueInRange(3, kSmallestSimMean, kLargestSimMean) ||
        (TwoSamples() &&
         !CHECKSEARCH::CheckParRange(3, 4, kSmallestSimMean, kLargestSimMean, st.SelSecondForm))) {
        g.AbortFlag = true;
        return;
    }
    width = V(2);
    m1 = V(3);
    if (TwoSamples()) m2 = DIMGNRL::RowInForm(4, m1, st.SelSecondForm);
}

namespace {
// A Poisson count of mean mu (the sum of the counts of the units added), drawn into buf.
double Count(double mu, RANDDIST::SampleBuffer& buf) {
    // The draw is read from index 1, so the buffer needs two elements.
    buf.assign(2, 0.0);
    RANDDIST::RandPoisson(buf, static_cast<float>(mu));
    return buf[1];
}
}  // namespace

// Independent Poisson counts add up to a Poisson count, so drawing only the added units is enough:
// 10 and then 5 units at mean 2 give draws of mean 20 and 10, a total of mean 30. A sample that
// gained no units keeps its total.
void DrawCounts(bool twoSamples, double n1, double n2, double m1, double m2, double& x1, double& x2,
                RANDDIST::SampleBuffer& buf) {
    if (!twoSamples) {
        if (n1 <= 0) return;
        x1 += Count(n1 * m1, buf);
        x2 = 0;
        return;
    }
    if (n1 > 0) x1 += Count(n1 * m1, buf);
    if (n2 > 0) x2 += Count(n2 * m2, buf);
}

void SimDraw(double& n1, double& n2, double& m1, double& m2, double& x1, double& x2) {
    DrawCounts(DIMGLOB.NoOfSamples == 2, n1, n2, m1, m2, x1, x2, DIMGLOB.RandBuf);
}

StudyInterval IntervalOfStudy(bool twoSamples, int contCorr, double n1, double n2, double x1,
                              double x2, double m1, double m2, double level) {
    StudyInterval out;
    if (!twoSamples) {
        if (n1 <= 0) {
            out.width = DIMGNRL::kNoSolution;
            return out;
        }
        // The standard error comes from the estimate, not from the true mean m1, which serves only
        // to judge coverage. A total of 50 over 100 units gives e = 0.5 and a standard error of
        // 0.071.
        const double e = x1 / n1;
        PARBIN::JudgeInterval(e, m1, std::sqrt(e / n1), Continuity(contCorr, n1), level,
                              out.covered, out.width);
        return out;
    }
    if (n1 <= 0 || n2 <= 0) {
        out.width = DIMGNRL::kNoSolution;
        return out;
    }
    const double e1 = x1 / n1, e2 = x2 / n2;
    // Estimate and true value are both second minus first; the order must match or coverage would
    // be judged against the wrong sign.
    PARBIN::JudgeInterval(e2 - e1, m2 - m1, std::sqrt(e1 / n1 + e2 / n2),
                          Continuity(contCorr, n1, n2), level, out.covered, out.width);
    return out;
}

void SimEstimate(double& n1, double& n2, double& x1, double& x2, double& m1, double& m2,
                 double& level, int& covered, double& width) {
    const StudyInterval r =
        IntervalOfStudy(TwoSamples(), state().ChkContCorr, n1, n2, x1, x2, m1, m2, level);
    covered = r.covered;
    width = r.width;
}

void NullRates(double a, double b, double d, double& lo, double& hi) {
    // Solves lo + hi = a + b with hi - lo = d: means 2 and 4 with d = 1 give 2.5 and 3.5. For a =
    // b = 1 and d = 3, lo would be -0.5, so the pair becomes 1e-5 and 3 and the total is no longer
    // kept.
    lo = (a + b - d) / 2;
    hi = (a + b + d) / 2;
    // Compared in single precision, as the means are held.
    if (static_cast<float>(lo) < 1e-5f) {
        lo = 1e-5;
        hi = d;
    }
}

// The procedures are registered under these strings, so renaming a function leaves its key
// unchanged unless the string is edited too.
void Register() {
    SELLIST::RegisterProcedure("ParPoisson.Setup", &Setup);
    SELLIST::RegisterProcedure("ParPoisson.SetParList", &SetParList);
    SELLIST::RegisterProcedure("ParPoisson.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("ParPoisson.CheckInputTest", &CheckInputTest);
    SELLIST::RegisterProcedure("ParPoisson.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("ParPoisson.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("ParPoisson.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("ParPoisson.SimParams", &SimParams);
    SELLIST::RegisterProcedure("ParPoisson.SimParamsTest", &SimParamsTest);
    SELLIST::RegisterProcedure("ParPoisson.SimDraw", &SimDraw);
    SELLIST::RegisterProcedure("ParPoisson.SimTest", &SimTest);
    SELLIST::RegisterProcedure("ParPoisson.SimEstimate", &SimEstimate);
    SELLIST::RegisterProcedure("ParPoisson.DistrParams", &DistrParams);
}

}  // namespace ParPoisson
