#include "sequential/GROUPSEQCP.h"

#include <algorithm>
#include <cmath>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace GROUPSEQCP {

namespace {

using DIMGNRL::Choose3;
using DIMGNRL::IsEquivalence;
using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

// clang-format off
constexpr int kMeans = 0, kProportions = 1, kLogRank = 2;
constexpr int kDesign = 0, kTrend = 1;
// Option groups: the slope projection, the H1 value of one sample (means, proportions) and of two
// samples (means, proportions), the second sample size.
constexpr int kSlopeGroup = 56;
constexpr int kOneMeanGroup = 0, kOnePropGroup = 11, kTwoMeanGroup = 1, kTwoPropGroup = 12;
constexpr int kSize2Group = 2;
// Parameter ids of the rows.
constexpr int kAlpha = 0, kConditional = 361, kPredictive = 366;
constexpr int kFraction = 358;
constexpr int kSize2[3] = {37, 38, 5};
// An H1 or observed proportion is refused outside these bounds (the square roots of p (1 - p)).
constexpr double kMinProp = 0.00001, kMaxProp = 0.99999;
// clang-format on

bool TwoSamples() {
    return DIMGLOB.NoOfSamples == 2;
}

// The H1 value of two samples of means is entered as a difference (two rows fewer ahead of it).
bool MeanDifferenceForm() {
    const State& st = state();
    return st.DataKind == kMeans && st.RelMode == 1;
}

// Row of the first sample size of two samples (the second follows it); -1 without a check.
int FirstSizeRow() {
    if (!TwoSamples() || state().DataKind == kLogRank) return -1;
    return MeanDifferenceForm() ? 7 : 8;
}

// Row of the observed effect (the observed difference of two proportions) and its null value.
int ObservedRow() {
    const State& st = state();
    if (st.DataKind == kLogRank) return 4;
    if (!TwoSamples()) return st.DataKind == kMeans ? 6 : 5;
    if (st.DataKind == kProportions) return 7;
    return MeanDifferenceForm() ? 6 : 7;
}
double ObservedNull() {
    return state().DataKind == kLogRank ? 1.0 : RowValue(2);
}

double Catalogue(bool max, int row) {
    const DimGlob& g = DIMGLOB;
    const int id = g.ParId[row];
    return max ? g.ParMax[id] : g.ParMin[id];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up and rows

void Setup() {
    State& st = state();
    bool predictive = false;
    SELLIST::GroupSeqCPKind(st.DataKind, predictive);
    st.Predictive = predictive ? 1 : 0;
    if (IsEquivalence()) {
        // Two one-sided tests are not offered: choosing two-sided sets the analysis up again,
        // which lays out the panel. Only a panel that takes no choice now stays at two rows.
        DIMGNRL::SelectTails(1);
        return;
    }
    DIMGNRL::PresetOneOrTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    if (st.DataKind == kLogRank) {
        DIMGNRL::PresetTwoSamples();
        DIMGNRL::ShowOptionGroups({kSlopeGroup});
    } else if (!TwoSamples()) {
        DIMGNRL::ShowOptionGroups(
            {kSlopeGroup, st.DataKind == kMeans ? kOneMeanGroup : kOnePropGroup});
    } else {
        DIMGNRL::ShowOptionGroups(
            {kSlopeGroup, st.DataKind == kMeans ? kTwoMeanGroup : kTwoPropGroup, kSize2Group});
    }
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const int power = st.Predictive != 0 ? kPredictive : kConditional;
    st.SlopeProjection = DIMGNRL::ShownGroupChoice(0);
    st.RelMode = DIMGNRL::ShownGroupChoice(1);
    if (IsEquivalence()) {
        DIMGNRL::ListRows({kAlpha, power});
        return;
    }
    if (TwoSamples() && st.DataKind != kLogRank) g.SampleSize2Form = DIMGNRL::ShownGroupChoice(2);
    const int size2 = Choose3(g.SampleSize2Form, kSize2[0], kSize2[1], kSize2[2]);
    if (st.DataKind == kLogRank) {
        DIMGNRL::ListRows({kAlpha, power, 264, kFraction, 362, 99, 5});
    } else if (!TwoSamples() && st.DataKind == kMeans) {
        DIMGNRL::ListRows(
            {kAlpha, power, 57, Choose3(st.RelMode, 58, 59, 60), 2, kFraction, 359, 85});
    } else if (!TwoSamples()) {
        DIMGNRL::ListRows({kAlpha, power, 35, Choose3(st.RelMode, 83, 40, 41), kFraction, 363, 85});
    } else if (st.DataKind == kProportions) {
        DIMGNRL::ListRows(
            {kAlpha, power, 51, 8, Choose3(st.RelMode, 69, 52, 70), kFraction, 365, 364, 4, size2});
    } else if (MeanDifferenceForm()) {
        DIMGNRL::ListRows({kAlpha, power, 61, 62, 2, kFraction, 360, 4, size2});
    } else {
        DIMGNRL::ListRows(
            {kAlpha, power, 61, 86, Choose3(st.RelMode, 87, 87, 88), 2, kFraction, 360, 4, size2});
    }
}

// ---------------------------------------------------------------------------------------------
// Checks and search intervals

bool CheckInput() {
    const State& st = state();
    if (IsEquivalence()) return true;
    if (st.DataKind == kProportions) {
        // Every proportion under a square root stays strictly inside (0, 1).
        const int base = TwoSamples() ? 3 : 2;
        if (!CHECKSEARCH::CheckParRange(base, base + 1, kMinProp, kMaxProp, st.RelMode))
            return false;
        if (TwoSamples() && !CHECKSEARCH::CheckParRange(6, 7, kMinProp, kMaxProp, 1)) return false;
    }
    const int b = FirstSizeRow();
    if (b < 0) return true;
    return CHECKSEARCH::CheckParRange(b, b + 1, Catalogue(false, b), Catalogue(true, b),
                                      DIMGLOB.SampleSize2Form);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    if (IsEquivalence()) return;
    const int c = g.CalcParPos;
    // Under the Trend projection an observed effect on the far side of its null value is a drift
    // against a one-sided test (no power): the search stays on the tested side, where the root is.
    if (st.SlopeProjection == kTrend && g.NoOfTails == 1 && c == ObservedRow())
        CHECKSEARCH::ClipSearchHigh(lo, hi, ObservedNull());
    // The power turns with the observed effect and with the information fraction (two-sided, it
    // is least where the final mean B + (1 - t) theta is 0; the log-rank B falls back to 0 for a
    // hazard ratio near 0, whose interim standard error grows): the root nearest the row's value
    // is the one sought.
    if (c == ObservedRow() || g.ParId[c] == kFraction) CHECKSEARCH::SuggestSearchStart(RowValue(c));
    if (st.DataKind == kLogRank) {
        // The allocation ratio (row 6): the events' information peaks near an even allocation
        // and falls towards either extreme.
        if (c == 6) CHECKSEARCH::ClipToSideOfPeak(lo, hi);
        // A hazard ratio and its inverse alike: the rows stop at 100 above 1, and so a left tail,
        // which mirrors the right, stops at 1 / 100 below it (beyond, the interim's events of
        // group 2 vanish and the power turns back to its target a second time).
        if ((c == 2 || c == 4) && g.NoOfTails == 1 && g.RejectLeftTail && hi > 1)
            lo = std::max(lo, 1 / Catalogue(true, c));
        // The design's drift log(h) / se(h) turns with the H1 ratio: it vanishes for a ratio
        // near 0 and for a large one (the events of one group vanish), peaking on either side of
        // 1; two-sided, the power also has a valley where the final mean is 0. The root on the
        // held value's side of the turn between the roots is the one sought.
        if (c == 2 && st.SlopeProjection == kDesign) CHECKSEARCH::ClipToSideOfPeak(lo, hi);
        return;
    }
    if (!TwoSamples()) {
        if (c == 2 && st.DataKind == kMeans && st.RelMode == 1) {
            // With a difference given the power does not depend on the H0 mean.
            CHECKSEARCH::ResultDoesNotDepend(lo, hi);
        } else if (c == 2 || c == 3) {
            CHECKSEARCH::SearchBoundsPairDiff(lo, hi, 2, Catalogue(false, 2), Catalogue(true, 2),
                                              st.RelMode);
        }
        return;
    }
    const int b = FirstSizeRow();
    if (MeanDifferenceForm()) {
        if (c == 2) CHECKSEARCH::ClipSearchLow(lo, hi, RowValue(3));
        if (c == 3) CHECKSEARCH::ClipSearchHigh(lo, hi, RowValue(2));
    } else if (c >= 2 && c <= 4) {
        const bool means = st.DataKind == kMeans;
        CHECKSEARCH::SearchBoundsTriple(
            lo, hi, RowValue(2), 2, means ? -DIMGNRL::kNoSolution : Catalogue(false, 3),
            means ? DIMGNRL::kNoSolution : Catalogue(true, 3), st.RelMode);
        // Proportion 1 and its image across the largest variance give one power.
        if (c == 3 && !means && st.RelMode == 1) CHECKSEARCH::ClipToSideOfValley(lo, hi);
    } else if (st.DataKind == kProportions && (c == 6 || c == 7)) {
        CHECKSEARCH::SearchBoundsPair(lo, hi, 6, Catalogue(false, 6), Catalogue(true, 6), 1);
    }
    if (c == b) CHECKSEARCH::SearchLowForMinSize(b + 1, lo, hi);
    if (c == b + 1) CHECKSEARCH::SearchLowForSizeLink(b, lo, hi);
}

// ---------------------------------------------------------------------------------------------
// Power

namespace {

// The design effect, its standard error at the final analysis, the information fraction, the
// observed effect and its standard error at the interim analysis.
struct Effects {
    double delta = 0;
    double se1 = 1;
    double t = 0.5;
    double observed = 0;
    double seObserved = 1;
};

double TwoSampleSe(double sd, int firstSizeRow) {
    const double n1 = RowValue(firstSizeRow);
    const double n2 = RowInForm(firstSizeRow + 1, n1, DIMGLOB.SampleSize2Form);
    return sd * std::sqrt(1 / n2 + 1 / n1);
}

Effects ReadEffects() {
    const State& st = state();
    Effects e;
    if (st.DataKind == kLogRank) {
        // Expected events per group at the final analysis (D) and, for the observed ratio, at the
        // interim (t D).
        const double hr = RowValue(2), observedHr = RowValue(4);
        const double events = RowValue(5), ratio = RowValue(6);
        e.t = RowValue(3);
        const double f = 1 / (1 + ratio * hr), fObserved = 1 / (1 + ratio * observedHr);
        e.delta = std::log(hr);
        e.se1 = std::sqrt(1 / (events * f) + 1 / (events * (1 - f)));
        e.observed = std::log(observedHr);
        const double interim = e.t * events;
        e.seObserved = std::sqrt(1 / (interim * fObserved) + 1 / (interim * (1 - fObserved)));
    } else if (!TwoSamples() && st.DataKind == kMeans) {
        const double mu0 = RowValue(2), mu1 = RowInForm(3, mu0, st.RelMode);
        e.delta = mu1 - mu0;
        e.se1 = RowValue(4) / std::sqrt(RowValue(7));
        e.t = RowValue(5);
        e.observed = RowValue(6) - mu0;
        e.seObserved = e.se1;
    } else if (!TwoSamples()) {
        const double p0 = RowValue(2), p1 = RowInForm(3, p0, st.RelMode);
        const double n = RowValue(6), observed = RowValue(5);
        e.delta = p1 - p0;
        e.se1 = std::sqrt(p1 * (1 - p1) / n);
        e.t = RowValue(4);
        e.observed = observed - p0;
        e.seObserved = std::sqrt(observed * (1 - observed) / n);
    } else if (st.DataKind == kProportions) {
        const double p1 = RowValue(3), p2 = RowInForm(4, p1, st.RelMode);
        const double n1 = RowValue(8), n2 = RowInForm(9, n1, DIMGLOB.SampleSize2Form);
        const double q1 = RowValue(6), q2 = q1 + RowValue(7);
        e.delta = p2 - p1 - RowValue(2);
        e.se1 = std::sqrt(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2);
        e.t = RowValue(5);
        e.observed = RowValue(7) - RowValue(2);
        e.seObserved = std::sqrt(q2 * (1 - q2) / n2 + q1 * (1 - q1) / n1);
    } else if (MeanDifferenceForm()) {
        e.delta = RowValue(3) - RowValue(2);
        e.se1 = TwoSampleSe(RowValue(4), 7);
        e.t = RowValue(5);
        e.observed = RowValue(6) - RowValue(2);
        e.seObserved = e.se1;
    } else {
        const double mu1 = RowValue(3), mu2 = RowInForm(4, mu1, st.RelMode);
        e.delta = mu2 - mu1 - RowValue(2);
        e.se1 = TwoSampleSe(RowValue(5), 8);
        e.t = RowValue(6);
        e.observed = RowValue(7) - RowValue(2);
        e.seObserved = e.se1;
    }
    // The observed effect of means and proportions is estimated at the interim analysis, from t
    // of the planned sizes: its standard error is the final one over sqrt(t). (The log-rank kind
    // already forms it from the t D events observed.)
    if (st.DataKind != kLogRank) e.seObserved /= std::sqrt(e.t);
    return e;
}

}  // namespace

double Evaluate() {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    // Two one-sided tests have no conditional power (Setup switches to two-sided; an analysis
    // that still holds them, say from a file, gets no value rather than a residual of 0 that
    // the search would take for a root at its first point).
    if (IsEquivalence()) return DIMGNRL::kNoSolution;
    const Effects e = ReadEffects();
    const double t = e.t;
    // The interim B-value and the drift keep their signs: a two-sided final test rejects in either
    // tail, so an interim trend against the design effect makes a rejection less likely, not as
    // likely as the same trend in its favour.
    const double b = std::sqrt(t) * (e.observed / e.seObserved);
    double theta = 0;
    if (st.SlopeProjection == kDesign) {
        theta = e.delta / e.se1;
    } else if (st.SlopeProjection == kTrend) {
        theta = b / t;
    }
    if (g.NoOfTails == 1 && (g.RejectLeftTail ? theta > 0 : theta < 0)) {
        return DIMGNRL::kNoSolution;
    }
    // Given B and the drift, B(1) is normal with mean B + (1 - t) theta and variance 1 - t. Only
    // the Trend drift is estimated from the interim data: the predictive power averages over its
    // flat-prior posterior N(B / t, 1 / t), which widens the variance to (1 - t) / t. The Design
    // and Null drifts are fixed values, so their predictive power is the conditional power at that
    // drift.
    const double mean = b + (1 - t) * theta;
    const bool averaged = st.Predictive != 0 && st.SlopeProjection == kTrend;
    const double sd = averaged ? std::sqrt((1 - t) / t) : std::sqrt(1 - t);
    // Two-sided, the power is Phi((mean - c) / sd) + Phi((-c - mean) / sd), even in the mean.
    return POWEREQ::PowerResidualNormal(POWEREQ::CurrentPlan(), {.d = mean, .b = 1, .s = sd});
}

void Register() {
    SELLIST::RegisterProcedure("GROUPSEQCP.Setup", &Setup);
    SELLIST::RegisterProcedure("GROUPSEQCP.SetParList", &SetParList);
    SELLIST::RegisterProcedure("GROUPSEQCP.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("GROUPSEQCP.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("GROUPSEQCP.Evaluate", &Evaluate);
}

}  // namespace GROUPSEQCP
